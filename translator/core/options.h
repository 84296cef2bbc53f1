// Option words: the process-wide switches of the translator with their
// built-in defaults. Logical words are bool; integer words are int; a few
// words hold one character or a short text.
// The switch parser, directives and command line set them; every other
// subsystem reads them by name through OPT. Each word has exactly one name
// and lives only here; the registry (options.cpp) lists every word by that
// name, so a new word is added there as well.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <variant>

namespace zolt {

// "123456789." repeated, 99 marks.
std::string defaultContinuationMarks();

struct OptionWords {
    // ---- Directive-controlled words: active word, unit copy (_U), global word (_G).
    bool VECTORDIR = true, VECTORDIR_U = true, VECTORDIR_G = true;      // bit 1
    bool DEPCHK = true, DEPCHK_U = true, DEPCHK_G = true;               // bit 2
    bool SPLIT = false, SPLIT_U = false, SPLIT_G = false;               // bit 3
    bool LSTVAL = true, LSTVAL_U = true, LSTVAL_G = true;               // bit 4
    bool DBGDMP = false, DBGDMP_U = false, DBGDMP_G = false;            // bit 5
    bool CNCALLDIR = false, CNCALLDIR_U = false, CNCALLDIR_G = false;   // bit 9
    bool SPARSEDIR = false, SPARSEDIR_U = false, SPARSEDIR_G = false;   // bit 10
    bool ASSOC = true, ASSOC_U = true, ASSOC_G = true;                  // bit 11
    bool SELECT = false;                                                // bit 12, active only
    bool EQVCHK = true, EQVCHK_U = true, EQVCHK_G = true;               // bit 20
    bool SHORTLOOP = false, SHORTLOOP_U = false, SHORTLOOP_G = false;   // bit 21
    bool ALTCODE = false, ALTCODE_U = false, ALTCODE_G = false;         // bit 22
    bool SKIP = false, SKIP_U = false, SKIP_G = false;                  // bit 23
    bool XON2_W = false, XON2_W_U = false, XON2_W_G = false;            // bit 24; level 2
    bool UNROLLDIR = false, UNROLLDIR_U = false, UNROLLDIR_G = true;    // bit 31
    bool LISTING = false, LISTING_U = false, LISTING_G = false;         // the listing
    bool PRIVATEARRAY = false, PRIVATEARRAY_U = false, PRIVATEARRAY_G = false;

    bool VECTORANY = false;      // vector translation asked for somewhere in the unit
    bool NOSELECT = false;       // NOSELECT pending for the next loop
    bool UNROLLDIR_L = false;    // loop-scope UNROLL for the next loop
    bool UNROLLDIR_GS = false;   // a global UNROLL directive was given
    int UNROLLN = 9999;          // unroll factor of the next loop
    int UNROLLN_U = 4, UNROLLN_R = 4, UNROLLN_G = 4;
    int ALTEXPR = 0, ALTEXPR_U = 0;  // alternate-code threshold expression, 0 none
    bool ALTCODE_MINVL = false;  // every unit starts with the threshold built from MINVL
    bool RELLOOP = false;        // a loop-scope RELATION is being entered
    bool CNCALLLIST = false;     // a CNCALL routine list was given

    // ---- Keyword-valued words.
    int SPACE = 19999;
    int MINVL = 0;
    int DEPTH = 199;
    int PAGE = 56;               // lines per listing page
    int FUSE = 50;
    int FUSE_N = 50;
    int FUSE_40 = 20;            // 0.4 x FUSE rounded
    int FUSE_10 = 5;             // 0.1 x FUSE rounded, clamped to 2..30
    int MARGIN = 0;              // 0 until OLEN or the start-up layout sets it
    char INLCHR = '!';           // inline comment character
    char DOLLAR = '_';           // replaces "$" in names written out
    std::string CONMRK = defaultContinuationMarks();  // continuation marks, 99
    std::string CNCALLNAMES;     // CNCALL list: names separated by commas
    int CNCALLOVF = 0;           // 1 once a name did not fit the list

    // Output layout (RENUMB ... ZLTLBL).
    int RENUMB = 0, RENUMB_STEP = 10;
    bool RENUMLAB = false;
    int FORMAT = 0, FORMAT_STEP = 10;
    bool RENUMFMT = false;
    int LABELS = 5, LABELS_SIDE = 2;  // side: 1 left, 2 right, 0 none
    int INDDO = 3, INDIF = 3, INDWH = 3, INDCN = 3;
    int ILCCOL = 50;
    int LSTCOL = 31;
    int ZLTLBL = 0;

    // ---- Form and mode words.
    int OPTLEVEL = -1;           // -1 until a level is given or start-up makes it 3
    bool OPTLEVEL_SET = false;   // the command line gave a level
    bool FREEIN = false, FREEOUT = false;
    bool FREEIN_SET = false, FREEOUT_SET = false;
    bool WIDEFIXED = false;
    int LINWID = 72;             // last column read
    int RECLEN = 132;            // length of the input record read
    std::string RDFMT = "(A80)"; // input read format
    bool OLDNEWMODE = false, NEWOLDMODE = false, NEWNEWMODE = false;
    bool OLDOLDSEL = false, OLDNEWSEL = false, NEWNEWSEL = false, NEWOLDSEL = false;
    bool RENUMBER = false;
    bool CHECKONLY = false;
    bool WRITEOUT = true;
    bool COPYTHRU = false;
    bool FLOWCHECK = true;
    bool TRACEMODE = false, TRACEMODE2 = false;
    bool F90TYPE = false;
    bool MEMOPT_G = false;       // the memory-optimisation word (global)
    bool MEMOPT_U = false;       // its unit copy

    // ---- OPTON / OPTOFF group.
    bool OPTON_B = false, OPTON_C = false, OPTON_G = true, OPTON_H = false;
    bool OPTON_I = false, OPTON_J = true, OPTON_K = true, OPTON_K_G = true;
    bool OPTON_L = true, OPTON_O = false, OPTON_P = true, OPTON_Q = false;
    bool OPTON_S = false, OPTON_T = true, OPTON_W = false, OPTON_Z = true;
    bool OPTON_0 = false, OPTON_1 = true, OPTON_2 = false;
    // OPTON_H as the options gave it (-xo, -eH and the letters that set it
    // with them); the direction a fixed-form input chooses leaves it alone.
    bool OPTON_H_GIVEN = false;
    bool OPTON_C_GIVEN = false, OPTON_C_USER = false;  // -eC/-dC given: the direction does not override it

    // ---- OPTON2 / OPTOF2 group.
    bool OPTON2_A = true, OPTON2_C = false, OPTON2_C2 = false, OPTON2_Q = false;
    bool OPTON2_R = false, OPTON2_R_U = false, OPTON2_R_G = false;
    bool OPTON2_5 = false, OPTON2_9 = true;
    bool USEIFACE = false, INCIFACE = true, IFACEFILE = true;
    bool CASESET = false;

    // ---- -x / -y group.
    bool F90_C = false, F90_D = true, F90_G = true, F90_Q = false, F90_R = false;
    bool F90_S = true, F90_T = true, F90_U = true, F90_V = false, F90_W = false;
    bool F90_X = true, F90_Y = false, F90_Z = false, F90_3 = false, F90_5 = true;
    bool INCMOD = true, COMMONMOD = true, VAXSTRUCT = false;

    // ---- XON / XOFF group, first and second letter set.
    bool XON_B = true, XON_D = true, XON_E = true, XON_F = true, XON_H = true;
    bool XON_I = true, XON_P = true, XON_R = true, XON_S = false, XON_T = false;
    bool XON_W = true, XON_X = false, XON_Y = false, XON_Z = true;
    bool XON_1 = false, XON_2 = false, XON_3 = false, XON_4 = true, XON_5 = true;
    bool XON_6 = true, XON_8 = false;
    bool XON2_C = false, XON2_E = true, XON2_F = false, XON2_H = false, XON2_P = false;
    bool XON2_U = false, XON2_V = false, XON2_Y = false;
    bool XON2_0 = true, XON2_3 = true, XON2_4 = true, XON2_8 = true;

    // ---- Listing group (LSTON / LSTOFF).
    bool LSTON_B = true, LSTON_D = true, LSTON_E = true, LSTON_H = true;
    bool LSTON_I = true, LSTON_J = false, LSTON_N = true, LSTON_P = true;
    bool LSTON_R = false, LSTON_S = false;
    bool LSTON_T = false;  // banner switch: short page heading, narrow listing
    bool LSTON_U = true, LSTON_X = false, LSTON_5 = false, LSTON_7 = true;
    bool LSTON_8 = true, LSTON_9 = false;

    // Message-type enables W S F T D L C N.
    bool MSGON_W = true, MSGON_S = true, MSGON_F = true, MSGON_T = true;
    bool MSGON_D = true, MSGON_L = false, MSGON_C = true, MSGON_N = false;

    // ---- TDYON / TDYOFF group (output layout).
    bool TDYON_A = true, TDYON_B = false, TDYON_C = true, TDYON_D = false;
    bool TDYON_E = true, TDYON_F = false, TDYON_G = false, TDYON_H = true;
    bool TDYON_I = false, TDYON_J = false, TDYON_K = false, TDYON_M = true;
    bool TDYON_N = false, TDYON_O = false, TDYON_P = true, TDYON_Q = true;
    bool TDYON_R = false, TDYON_S = false, TDYON_T = false, TDYON_U = false;
    bool TDYON_V = false, TDYON_W = false;
    bool TDYON_1 = true, TDYON_1B = true, TDYON_2 = false;
    bool CASESET_G = false, LOWERCASE = false;

    // ---- MEMOPT group.
    bool MEMOPT_A = false, MEMOPT_O = false, MEMOPT_P = false, MEMOPT_Q = false;

    // ---- Debugging and tracing; DUMP and DUMP2 groups.
    bool DBGMODE = false, TRCALL = false, TRCMAJ = false, TRCVEC = false;
    bool DUMP_B = false, DUMP_C = false, DUMP_D = false, DUMP_E = false;
    bool DUMP_F = false, DUMP_F2 = false;
    bool DUMP_G2 = false, DUMP_G3 = false, DUMP_G4 = false, DUMP_G5 = false;
    bool DUMP_G6 = false, DUMP_G8 = false, DUMP_G9 = false, DUMP_G10 = false;
    bool DUMP_H = false, DUMP_K = false, DUMP_L = false, DUMP_M = false;
    bool DUMP_N = false, DUMP_O = false, DUMP_P = false, DUMP_R = false;
    bool DUMP_S = false, DUMP_T = false, DUMP_V = false, DUMP_W = false;
    bool DUMP_X = false, DUMP_Y = false, DUMP_Z = false;
    bool DUMP_0 = false, DUMP_1 = false, DUMP_2 = false, DUMP_3 = false;
    bool DUMP_4 = false, DUMP_5 = false, DUMP_6 = false, DUMP_7 = true;
    bool DUMP_8 = false, DUMP_9 = false;
    bool DUMP_SPARE = false;     // the table-dump word of letter E read nowhere
    bool DUMPX_B = false, DUMPX_C = false, DUMPX_D = false, DUMPX_E = false;
    bool DUMPX_F = false, DUMPX_G = false, DUMPX_H = false, DUMPX_I = false;
    bool DUMPX_J = false, DUMPX_K = false, DUMPX_M = false, DUMPX_O = false;
    bool DUMPX_P = false, DUMPX_Q = false, DUMPX_R = false, DUMPX_S = false;
    bool DUMPX_T = false, DUMPX_W = false, DUMPX_X = false, DUMPX_Y = false;
    bool DUMPX_Z = false;
    bool DUMPX_0 = false, DUMPX_1 = false, DUMPX_2 = false, DUMPX_3 = false;
    bool DUMPX_4 = false, DUMPX_5 = false, DUMPX_6 = false, DUMPX_7 = false;
    bool DUMPX_8 = false, DUMPX_9 = false;
    bool DUMP2_1 = false, DUMP2_2 = false, DUMP2_3 = false, DUMP2_4 = false;
    bool DUMP2_5 = false, DUMP2_6 = false, DUMP2_7 = false, DUMP2_8 = false;
    bool CTKEEP = true;  // constant-keeping word: while off, real and character constants are not entered
};

extern OptionWords OPT;

// Back to the built-in defaults (tests and a fresh run).
void resetOptionWords();

// FUSE_N, FUSE_40 and FUSE_10 from FUSE (single-precision rounding).
void deriveFuseWords();

// Start of a unit: the unit copy and the active word of every word of
// directive or unit scope (the switch table's scoped words) from its global
// word; VECTORANY and the unroll factors likewise.
void startUnitWords();

// After a statement: the active words of the scoped words from their unit
// copies, ALTEXPR from ALTEXPR_U; UNROLLDIR_L and SELECT cleared.
void restoreActiveWords();

// The registry: every option word by its name.
using LogicalWord = bool OptionWords::*;
using IntegerWord = int OptionWords::*;
using CharacterWord = char OptionWords::*;
using TextWord = std::string OptionWords::*;

struct OptionEntry {
    std::string_view name;
    std::variant<LogicalWord, IntegerWord, CharacterWord, TextWord> word;
};

std::span<const OptionEntry> optionRegistry();

// The entry of that name, or nullptr.
const OptionEntry* findOption(std::string_view name);

// The word's value as text: "T" or "F", a decimal number, the character, the text.
std::string optionValueText(const OptionWords& words, const OptionEntry& entry);

// The unit's declarations are written from its tables in Fortran 90, so
// that names the rewrites make are declared (not copied as read).
inline bool generatedNamesDeclared() { return OPT.OLDNEWMODE && OPT.F90_D && !OPT.TRACEMODE && !OPT.COPYTHRU; }

}  // namespace zolt
