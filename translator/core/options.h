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
    bool CONDDEP = false, CONDDEP_U = false, CONDDEP_G = false;         // bit 24; XON=.W, level 2:
    // dependences that hold only under their statements' conditions tested as such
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

    // ---- OPTON / OPTOFF group (-e / -d); the letter is the switch's.
    bool SPARE_EB = false;            // B: no effect
    bool LOOPOPTFIRST = false;        // C: nests restructured by the loop optimiser before vectorising
    bool IFGOTOBLOCK = true;          // G: IF-GOTO rewritten as block IF (level 2, not under copy-through)
    bool KEEPINCLUDE = false;         // H: INCLUDE lines kept, not the lines they include
    bool INCDECLS = false;            // I: COMMON and PARAMETER declarations written to include files
    bool MATMULKERNEL = true;         // J: matrix products written as MATMUL kernels (level 2)
    bool SPARE_EK = true;             // K: no effect, kept per unit
    bool SPARE_EK_G = true;           //    its global word
    bool IFLOOPTODO = true;           // L: IF-GOTO loops rewritten as DO loops (level 3)
    bool ONETRIP = false;             // O: DO loops run at least once (-66)
    bool COLLAPSE = true;             // P: nests collapsed into one loop (level 2)
    bool SPARE_EQ = false;            // Q: no effect
    bool SYNCMERGE = false;           // S: synchronised regions merged pair by pair (level 3)
    bool WHOLENEST = true;            // T: whole nests translated, not only innermost loops
    bool ALLOCTEMPS = false;          // W: array temporaries allocatable, vector sections short
    bool OPTLEVEL3 = true;            // Z: the level-3 word itself
    bool ALLSHORT = false;            // 0: every loop taken as short
    bool F90INPUT = true;             // 1: the passes of Fortran 90 input
    bool SPARE_E2 = false;            // 2: no effect
    // KEEPINCLUDE as the options gave it (-xo, -eH and the letters that set it
    // with them); the direction a fixed-form input chooses leaves it alone.
    bool KEEPINCLUDE_GIVEN = false;
    // -eC/-dC given: the direction does not override LOOPOPTFIRST.
    bool LOOPOPTFIRST_GIVEN = false, LOOPOPTFIRST_USER = false;

    // ---- OPTON2 / OPTOF2 group (-g / -f).
    bool PROGRESS = true;             // A: unit names and a loops line per unit on the terminal
    bool KEEPCASE = false;            // C: names kept in the case they are written in
    bool SPARE_GC = false;            //    C's second word, read nowhere
    bool EQVREMOVE = false;           // Q: EQUIVALENCE removal
    bool SPARE_GR = false, SPARE_GR_U = false, SPARE_GR_G = false;  // R: no effect, kept per unit
    bool FORALLGEN = false;           // 5: FORALL statements and whole-nest reductions
    bool NESTXFORM = true;            // 9: collapse, distribution and interchange of nests
    bool USEIFACE = false, INCIFACE = true, IFACEFILE = true;
    bool CASESET = false;

    // ---- -x / -y group.
    bool EXTF77 = false;              // c: extended Fortran 77 (vendor array forms, wide fixed form)
    bool F90DECLS = true;             // d: Fortran 77 declarations rewritten as Fortran 90 ones
    bool SPARE_XG = true;             // g: no effect
    bool STRUCTSYNTAX = false;        // q: derived types written with STRUCTURE and RECORD
    bool AGGRVECTOR = false;          // r: aggressive vectorisation
    bool CGOTOCASE = true;            // s: computed GO TO rewritten as SELECT CASE
    bool IFCHAINCASE = true;          // t: IF chains on one variable rewritten as SELECT CASE
    bool SPARE_XU = true;             // u: no effect
    bool SPARE_XV = false;            // v: set when given, read nowhere
    bool MODULEALL = false;           // w: an include file's module holds all it declares
    bool CYCLEEXIT = true;            // x: GO TOs in loops rewritten as CYCLE and EXIT
    bool USEONLY = false;             // y: ONLY lists on the USE lines of generated modules
    bool VENDOREXT = false;           // z: vendor extensions of Fortran accepted
    bool SPARE_X3 = false;            // 3: no effect
    bool F90FORMAT = true;            // 5: FORMAT and I/O statements rewritten for Fortran 90
    bool INCMOD = true, COMMONMOD = true, VAXSTRUCT = false;

    // ---- XON / XOFF group, letters before "." or "/".
    bool SYMSUBTEST = true;           // B: symbolic tests of subscript differences (level 2)
    bool DEADNOLAST = true;           // D: indexes and scalars dead after their loop need no last value
    bool NESTTABLES = true;           // E: statement and expression tables collected after each nest
    bool F90STYLE = true;             // F: "::" in declarations, "$" replaced, FORMAT commas
    bool KEEPDOWHILE = true;          // H: IF loops with exits kept as DO WHILE loops
    bool WHEREINDEX = true;           // I: WHERE masks on the loop index rewritten as sections (level 3)
    bool FOLDPROMOTED = true;         // P: promoted scalars folded into their uses (level 2)
    bool SPARE_XONR = true;           // R: no effect
    bool DROPPARENS = false;          // S: the source's parentheses not kept
    bool SPARE_XONT = false;          // T: no effect
    bool WHILETODO = true;            // W: DO WHILE loops rewritten as counted DO loops
    bool PROMOTEREAL = false;         // X: REAL promoted to DOUBLE PRECISION
    bool WRAPAROUND = false;          // Y: wrap-around scalars (level 3)
    bool SIMPLIFY = true;             // Z: conditions and stride strings simplified
    bool IFLOOPNOTES = false;         // 1: notes on IF loops
    bool EARLYPRUNE = false;          // 2: unreachable blocks pruned when the flow graph is first built
    bool VECTORCSE = false;           // 3: common subexpressions of vector blocks (level 3)
    bool FOLDVECTEMPS = true;         // 4: vector temporaries folded into their uses
    bool BRANCHMASKS = true;          // 5: branches in loops converted to masks (level 3)
    bool FLOWDEPTEST = true;          // 6: scalar dependence tests through the flow graph
    bool SYNCHOIST = false;           // 8: statements moved out of synchronised regions (level 3)
    // ---- XON / XOFF group, letters after "." or "/" (W is with the directive words).
    bool CONSTPROP = false;           // C: constant propagation (level 2)
    bool FUSION = true;               // E: loop fusion (level 2)
    bool LISTFUNCS = false;           // F: check-only mode lists the functions each unit references
    bool SPARE_XON2H = false;         // H: no effect
    bool CONSTPRUNE = false;          // P: IF statements decided by propagated constants pruned
    bool POSTUNROLL = false;          // U: loops unrolled after translation
    bool SPARE_XON2V = false;         // V: no effect
    bool PATHCHECK = false;           // Y: set and use checks on every path
    bool ROLLBACK = true;             // 0: unrolled loop bodies rolled back (level 3)
    bool UNSWITCH = true;             // 3: loop unswitching (level 2)
    bool SCALDEADSTORE = true;        // 4: dead assignments of the scalariser's loops removed (level 3)
    bool FUSEACROSS = true;           // 8: loops fused across the statements between them

    // ---- Listing group (LSTON / LSTOFF, -p / -q).
    bool LINENUMBERS = true;          // B: listed lines carry their line number in columns 73-80
    bool LISTOUTPUT = true;           // D: output lines copied to the listing
    bool MSGCOUNTS = true;            // E: message counts in the unit summary
    bool LISTSOURCE = true;           // H: source lines in the listing
    bool LISTINCLUDE = true;          // I: lines of INCLUDE files in the listing
    bool FULLFILENAME = false;        // J: full input-file name in the page heading
    bool LISTCOPIED = true;           // N: source lines copied to the output also listed
    bool LOOPTABLE = true;            // P: loop table in the unit summary
    bool LISTLOOPS = false;           // R: changed and unrolled loops listed
    bool SUMMARYONLY = false;         // S: the unit summaries without the listing
    bool SHORTHEADING = false;        // T: short page heading, narrow listing
    bool HOLDMESSAGES = true;         // U: a unit's messages listed under its source lines
    bool FULLHEADING = false;         // X: full page heading with the option line
    bool CALLCHECK = false;           // 5: check-only mode with calls checked against interfaces
    bool BANNERS = true;              // 7: banner lines in the files written
    bool UNHANDLEDMSG = true;         // 8: a message for each statement not handled
    bool FLOWNOTES = false;           // 9: notes and warnings of the flow analysis

    // Message-type enables W S F T D L C N.
    bool MSGON_W = true, MSGON_S = true, MSGON_F = true, MSGON_T = true;
    bool MSGON_D = true, MSGON_L = false, MSGON_C = true, MSGON_N = false;

    // ---- TDYON / TDYOFF group (-r / -n): output layout.
    bool MOVECOMMENTS = true;         // A: inline comments moved as needed
    bool SUBSCOMMA = false;           // B: a blank after the commas of subscripts
    bool ARGCOMMA = true;             // C: a blank after the commas of argument lists
    bool INDENTDO = false;            // D: a DO statement indented with its body
    bool SPACEASSIGN = true;          // E: blanks around "="
    bool FORMATSLAST = false;         // F: FORMAT statements moved before END
    bool SUBSPARENS = false;          // G: blanks inside the parentheses of subscripts
    bool OWNCONTINUE = true;          // H: a label stands on a CONTINUE of its own
    bool INDENTIF = false;            // I: an IF statement indented with its block
    bool SPACEPOWCAT = false;         // J: blanks around "**" and "//"
    bool SPACELOGICAL = false;        // K: blanks around logical operators
    bool SQUEEZE = true;              // M: a two-line fixed-form statement squeezed into one
    bool SPACEPARENS = false;         // N: blanks inside parentheses that are not subscripts
    bool SPACERELOPS = false;         // O: blanks around every logical and relational operator
    bool SPACEADD = true;             // P: blanks around "+" and "-"
    bool SPACEIFREL = true;           // Q: blanks around a relational operator alone in an IF
    bool ROUTINELIST = false;         // R: a list of the routines called
    bool SPACESUBSOPS = false;        // S: operators inside subscripts spaced like the others
    bool SPACEMUL = false;            // T: blanks around "*" and "/"
    bool UNITFMT = false;             // U: UNIT= and FMT= added to I/O statements
    bool SPACEKEYEQ = false;          // V: blanks around "=" in keyword lists
    bool INDENTWHERE = false;         // W: a WHERE statement indented with its block
    bool USEENDDO = true;             // 1: DO loops ended by END DO
    bool USEENDDO_ASKED = true;       //    -r1 as given: the Fortran 77 directions keep it on only so
    bool ALIGNASSIGN = false;         // 2: the "=" of assignments aligned
    bool CASESET_G = false, LOWERCASE = false;

    // ---- MEMOPT group (-m).
    bool COMMONREORDER = false;       // A: misaligned COMMON blocks reordered
    bool PADAFTER = false;            // O: padding placed after the first array of a pair
    bool COMMONPAD = false;           // P: padding between large arrays of COMMON blocks
    bool EXTENTPAD = false;           // Q: first extents of arrays enlarged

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

// Every option the run knows, with its name and field, in table order.
std::span<const OptionEntry> optionRegistry();

// The entry of that name, or nullptr.
const OptionEntry* findOption(std::string_view name);

// The word's value as text: "T" or "F", a decimal number, the character, the text.
std::string optionValueText(const OptionWords& words, const OptionEntry& entry);

// The unit's declarations are written from its tables in Fortran 90, so
// that names the rewrites make are declared (not copied as read).
inline bool generatedNamesDeclared() { return OPT.OLDNEWMODE && OPT.F90DECLS && !OPT.TRACEMODE && !OPT.COPYTHRU; }

}  // namespace zolt
