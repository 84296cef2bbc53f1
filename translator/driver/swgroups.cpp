#include "driver/swgroups.h"

#include "core/trace.h"
#include "core/options.h"
#include "source/outfiles.h"
#include "driver/switches.h"

namespace zolt {

namespace {


bool endsItem(Cell c) { return c == cellOf(',') || c == cellOf(' '); }
bool isDotOrSlash(Cell c) { return c == cellOf('.') || c == cellOf('/'); }

// The letter (upper case) or digit of a cell; 0 for any other character.
char letterOf(Cell c) {
    char ch = charOf(c);
    if (ch >= 'a' && ch <= 'z') return static_cast<char>(ch - 'a' + 'A');
    if ((ch >= 'A' && ch <= 'Z') || (ch >= '0' && ch <= '9')) return ch;
    return 0;
}

// The first cell a reader reads: after an "=" and the blanks behind it
// when the reader takes one and it stands at pos, else the cell after pos.
int firstCell(bool takesEquals, int pos) {
    if (!takesEquals || !switchCellIs(pos, '=')) return pos + 1;
    int k = pos + 1;
    while (k <= SWT.SWLEN && switchCellIs(k, ' ')) ++k;
    return k;
}

// The "," or blank that ends the item containing cell k.
int endOfItem(int k) {
    while (!endsItem(switchCell(k))) ++k;
    return k;
}

void setThree(bool& active, bool& unit, bool& global, bool v) { active = unit = global = v; }

void setMessageEnables(bool v) {
    OPT.MSGON_W = OPT.MSGON_S = OPT.MSGON_F = OPT.MSGON_T = v;
    OPT.MSGON_D = OPT.MSGON_L = OPT.MSGON_C = OPT.MSGON_N = v;
}

void setWriteout(bool v) {
    OPT.WRITEOUT = v;
    if (!v) closeNamedOutputFile();
}

void setCheckOnly(bool v) {
    OPT.CHECKONLY = v;
    if (!v) return;
    OPT.FLOWCHECK = OPT.MSGON_N = OPT.RENUMBER = true;
    OPT.WRITEOUT = OPT.VECTORDIR_G = OPT.SKIP_G = OPT.OPTON_L = OPT.OPTON_G = false;
}

void optonLetter(char ch, bool v) {
    switch (ch) {
    case 'A': setThree(OPT.ASSOC, OPT.ASSOC_U, OPT.ASSOC_G, v); break;
    case 'B': OPT.OPTON_B = v; break;
    case 'C':
        OPT.OPTON_C = OPT.OPTON_C_USER = v;
        OPT.OPTON_C_GIVEN = true;
        break;
    case 'D': setThree(OPT.DEPCHK, OPT.DEPCHK_U, OPT.DEPCHK_G, v); break;
    case 'E': setThree(OPT.EQVCHK, OPT.EQVCHK_U, OPT.EQVCHK_G, v); break;
    case 'F': OPT.FREEIN = OPT.FREEOUT = v; break;
    case 'G': OPT.OPTON_G = v; break;
    case 'H': OPT.OPTON_H = OPT.OPTON_H_GIVEN = v; break;
    case 'I':
        OPT.OPTON_I = v;
        if (v) OPT.MEMOPT_G = OPT.OPTON_H = OPT.OPTON_H_GIVEN = true;
        break;
    case 'J': OPT.OPTON_J = v; break;
    case 'K': OPT.OPTON_K = OPT.OPTON_K_G = v; break;
    case 'L': OPT.OPTON_L = v; break;
    case 'M':
        setThree(OPT.ALTCODE, OPT.ALTCODE_U, OPT.ALTCODE_G, v);
        OPT.ALTCODE_MINVL = v;
        break;
    case 'N': setThree(OPT.SKIP, OPT.SKIP_U, OPT.SKIP_G, v); break;
    case 'O': OPT.OPTON_O = v; break;
    case 'P': OPT.OPTON_P = v; break;
    case 'Q': OPT.OPTON_Q = v; break;
    case 'R': setThree(OPT.SPLIT, OPT.SPLIT_U, OPT.SPLIT_G, v); break;
    case 'S': OPT.OPTON_S = v; break;
    case 'T': OPT.OPTON_T = v; break;
    case 'U': setThree(OPT.LSTVAL, OPT.LSTVAL_U, OPT.LSTVAL_G, v); break;
    case 'V':
        setThree(OPT.VECTORDIR, OPT.VECTORDIR_U, OPT.VECTORDIR_G, v);
        OPT.VECTORANY = OPT.VECTORANY || v;
        break;
    case 'W': OPT.OPTON_W = v; break;
    case 'X': setWriteout(v); break;
    case 'Y': OPT.COPYTHRU = v; break;
    case 'Z':
        // OPTOFF Z turns the level-3 words off as OPTON Z turns them on.
        OPT.OPTLEVEL = v ? 3 : 2;
        OPT.XON_2 = OPT.XON_I = OPT.XON_3 = OPT.XON2_4 = OPT.OPTON_Z = v;
        OPT.XON_8 = OPT.XON2_0 = OPT.XON_5 = OPT.XON_Y = v;
        break;
    case '0': OPT.OPTON_0 = v; break;
    case '1': OPT.OPTON_1 = v; break;
    case '2': OPT.OPTON_2 = v; break;
    default: break;
    }
}

void opton2Letter(char ch, bool v) {
    switch (ch) {
    case 'A': OPT.OPTON2_A = v; break;
    case 'C':
        OPT.OPTON2_C = OPT.OPTON2_C2 = v;
        if (v) OPT.CASESET = false;
        break;
    case 'Q': OPT.OPTON2_Q = v; break;
    case 'R': setThree(OPT.OPTON2_R, OPT.OPTON2_R_U, OPT.OPTON2_R_G, v); break;
    case 'U':
        OPT.WIDEFIXED = v;
        if (!OPT.FREEIN) {
            OPT.LINWID = v ? 132 : 72;
            OPT.RDFMT = "(A132)";
        }
        break;
    case '2':
        OPT.USEIFACE = v;
        if (v) OPT.INCIFACE = false;
        break;
    case '3': OPT.IFACEFILE = v; break;
    case '4':
        OPT.INCIFACE = v;
        if (v) OPT.USEIFACE = false;
        break;
    case '5': OPT.OPTON2_5 = v; break;
    case '9': OPT.OPTON2_9 = v; break;
    default: break;
    }
}

void f90Letter(char ch, bool v) {
    switch (ch) {
    case 'A':
        OPT.FREEIN_SET = true;
        OPT.RECLEN = 132;
        OPT.LINWID = 132;
        OPT.FREEIN = v;
        if (!v) OPT.LINWID = 72;
        OPT.RDFMT = "(A132)";
        break;
    case 'B':
        OPT.FREEOUT_SET = true;
        OPT.FREEOUT = v;
        break;
    case 'C':
        OPT.F90_C = v;
        if (!v) break;
        OPT.F90_R = true;
        OPT.F90_D = false;
        OPT.WIDEFIXED = true;
        OPT.OPTON_W = false;
        if (!OPT.FREEOUT_SET) {
            OPT.FREEOUT_SET = true;
            OPT.FREEOUT = false;
        }
        if (!OPT.FREEIN_SET) {
            OPT.FREEIN_SET = true;
            OPT.FREEIN = false;
            OPT.RDFMT = "(A132)";
            OPT.RECLEN = 132;
            OPT.LINWID = 132;
        }
        OPT.COMMONMOD = false;
        break;
    case 'D': OPT.F90_D = v; break;
    case 'E': setThree(OPT.EQVCHK, OPT.EQVCHK_U, OPT.EQVCHK_G, v); break;
    case 'F': OPT.IFACEFILE = v; break;
    case 'G': OPT.F90_G = v; break;
    case 'H': OPT.INCMOD = v; break;
    case 'I':
        OPT.OPTON_I = v;
        if (!v) break;
        OPT.MEMOPT_G = OPT.OPTON_H = OPT.OPTON_H_GIVEN = true;
        OPT.COMMONMOD = false;
        break;
    case 'J': OPT.VAXSTRUCT = v; break;
    case 'K': OPT.OPTON_K = v; break;
    case 'L': OPT.OPTON_L = v; break;
    case 'M':
        OPT.COMMONMOD = v;
        if (v) OPT.OPTON_I = false;
        break;
    case 'N': setThree(OPT.VECTORDIR, OPT.VECTORDIR_U, OPT.VECTORDIR_G, !v); break;
    case 'O': OPT.OPTON_H = OPT.OPTON_H_GIVEN = v; break;
    case 'P': setThree(OPT.DEPCHK, OPT.DEPCHK_U, OPT.DEPCHK_G, v); break;
    case 'Q': OPT.F90_Q = v; break;
    case 'R': OPT.F90_R = OPT.OPTON_S = OPT.XON_8 = OPT.XON_Y = OPT.XON2_3 = v; break;
    case 'S': OPT.F90_S = v; break;
    case 'T': OPT.F90_T = v; break;
    case 'U': OPT.F90_U = v; break;
    case 'V':
        OPT.F90_V = true;
        setThree(OPT.VECTORDIR, OPT.VECTORDIR_U, OPT.VECTORDIR_G, v);
        break;
    case 'W': OPT.F90_W = v; break;
    case 'X': OPT.F90_X = v; break;
    case 'Y': OPT.F90_Y = v; break;
    case 'Z': OPT.F90_Z = v; break;
    case '1':
        OPT.USEIFACE = v;
        if (v) OPT.INCIFACE = false;
        break;
    case '2':
        OPT.INCIFACE = v;
        if (v) OPT.USEIFACE = false;
        break;
    case '3': OPT.F90_3 = v; break;
    case '5': OPT.F90_5 = v; break;
    default: break;
    }
}

void xonLetter(char ch, bool v) {
    switch (ch) {
    case 'A':
        OPT.TRACEMODE = OPT.TRACEMODE2 = v;
        if (!v) break;
        OPT.LISTING_G = OPT.VECTORDIR_G = OPT.SKIP_G = false;
        OPT.OPTON_G = OPT.COPYTHRU = OPT.OPTON_L = false;
        break;
    case 'B': OPT.XON_B = v; break;
    case 'D': OPT.XON_D = v; break;
    case 'E': OPT.XON_E = v; break;
    case 'F': OPT.XON_F = v; break;
    case 'H': OPT.XON_H = v; break;
    case 'I': OPT.XON_I = v; break;
    case 'P': OPT.XON_P = v; break;
    case 'R': OPT.XON_R = v; break;
    case 'S': OPT.XON_S = v; break;
    case 'T': OPT.XON_T = v; break;
    case 'U': OPT.UNROLLDIR_G = OPT.UNROLLDIR_U = v; break;
    case 'W': OPT.XON_W = v; break;
    case 'X': OPT.XON_X = v; break;
    case 'Y': OPT.XON_Y = v; break;
    case 'Z': OPT.XON_Z = v; break;
    case '1': OPT.XON_1 = OPT.MSGON_N = v; break;
    case '2': OPT.XON_2 = v; break;
    case '3': OPT.XON_3 = v; break;
    case '4': OPT.XON_4 = v; break;
    case '5': OPT.XON_5 = v; break;
    case '6': OPT.XON_6 = v; break;
    case '8': OPT.XON_8 = v; break;
    default: break;
    }
}

void xon2Letter(char ch, bool v) {
    switch (ch) {
    case 'C': OPT.XON2_C = v; break;
    case 'E': OPT.XON2_E = v; break;
    case 'F': OPT.XON2_F = v; break;
    case 'H': OPT.XON2_H = v; break;
    case 'L':
        OPT.CHECKONLY = v;
        if (!v) break;
        OPT.FLOWCHECK = OPT.MSGON_N = OPT.RENUMBER = true;
        OPT.OPTON2_A = OPT.WRITEOUT = OPT.LSTON_T = OPT.LISTING_G = OPT.VECTORDIR_G = false;
        OPT.SKIP_G = OPT.OPTON_G = OPT.OPTON_L = OPT.LSTON_U = false;
        break;
    case 'P': OPT.XON2_P = v; break;
    case 'U': OPT.XON2_U = v; break;
    case 'V': OPT.XON2_V = v; break;
    case 'W': setThree(OPT.XON2_W, OPT.XON2_W_U, OPT.XON2_W_G, v); break;
    case 'Y': OPT.XON2_Y = v; break;
    case '0': OPT.XON2_0 = v; break;
    case '3': OPT.XON2_3 = v; break;
    case '4': OPT.XON2_4 = v; break;
    case '8': OPT.XON2_8 = v; break;
    default: break;
    }
}

void lstonLetter(char ch, bool v) {
    switch (ch) {
    case 'B': OPT.LSTON_B = v; break;
    case 'C': OPT.MSGON_D = v; break;
    case 'D': OPT.LSTON_D = v; break;
    case 'E': OPT.LSTON_E = v; break;
    case 'F': OPT.MSGON_F = v; break;
    case 'G': OPT.MSGON_T = v; break;
    case 'H':
        OPT.LSTON_H = v;
        if (!v) OPT.LSTON_U = false;
        break;
    case 'I': OPT.LSTON_I = v; break;
    case 'J': OPT.LSTON_J = v; break;
    case 'L':
        setThree(OPT.LISTING, OPT.LISTING_U, OPT.LISTING_G, v);
        if (!v) closeNamedListingFile();
        setMessageEnables(v);
        break;
    case 'M': setMessageEnables(v); break;
    case 'N': OPT.LSTON_N = v; break;
    case 'O': OPT.XON_1 = OPT.MSGON_N = v; break;
    case 'P': OPT.LSTON_P = v; break;
    case 'R': OPT.LSTON_R = v; break;
    case 'S':
        OPT.LSTON_S = v;
        if (!v) OPT.LISTING_U = OPT.LISTING_G;
        if (v) OPT.LISTING_G = false;
        OPT.MSGON_W = OPT.MSGON_S = OPT.MSGON_F = OPT.MSGON_T = OPT.MSGON_D = OPT.MSGON_N = !v;
        break;
    case 'T': OPT.LSTON_T = v; break;
    case 'U': OPT.LSTON_U = v; break;
    case 'W': OPT.MSGON_W = v; break;
    case 'X': OPT.LSTON_X = v; break;
    case '4': setCheckOnly(v); break;
    case '5':
        setCheckOnly(v);
        if (v) OPT.XON2_Y = OPT.LSTON_5 = true;
        break;
    case '7': OPT.LSTON_7 = v; break;
    case '8': OPT.LSTON_8 = v; break;
    case '9': OPT.LSTON_9 = v; break;
    default: break;
    }
}

void tdyonLetter(char ch, bool v) {
    switch (ch) {
    case 'A': OPT.TDYON_A = v; break;
    case 'B': OPT.TDYON_B = v; break;
    case 'C': OPT.TDYON_C = v; break;
    case 'D': OPT.TDYON_D = v; break;
    case 'E': OPT.TDYON_E = v; break;
    case 'F': OPT.TDYON_F = v; break;
    case 'G': OPT.TDYON_G = v; break;
    case 'H': OPT.TDYON_H = v; break;
    case 'I': OPT.TDYON_I = v; break;
    case 'J': OPT.TDYON_J = v; break;
    case 'K': OPT.TDYON_K = v; break;
    case 'L':
        OPT.CASESET_G = OPT.CASESET = true;
        OPT.LOWERCASE = v;
        break;
    case 'M': OPT.TDYON_M = v; break;
    case 'N': OPT.TDYON_N = v; break;
    case 'O': OPT.TDYON_O = v; break;
    case 'P': OPT.TDYON_P = v; break;
    case 'Q': OPT.TDYON_Q = v; break;
    case 'R': OPT.TDYON_R = v; break;
    case 'S': OPT.TDYON_S = v; break;
    case 'T': OPT.TDYON_T = v; break;
    case 'U': OPT.TDYON_U = v; break;
    case 'V': OPT.TDYON_V = v; break;
    case 'W': OPT.TDYON_W = v; break;
    case 'X':
        OPT.TDYON_R = v;
        if (!v) break;
        OPT.RENUMB = 100;
        OPT.RENUMB_STEP = 10;
        OPT.RENUMLAB = true;
        OPT.FORMAT = 900;
        OPT.FORMAT_STEP = 10;
        OPT.RENUMFMT = true;
        OPT.COPYTHRU = false;
        OPT.RENUMBER = true;
        break;
    case 'Y': OPT.COPYTHRU = v; break;
    case 'Z': setWriteout(v); break;
    case '1': OPT.TDYON_1 = OPT.TDYON_1B = v; break;
    case '2': OPT.TDYON_2 = v; break;
    default: break;
    }
}

// True when the letter has an action.
bool memoptLetter(char ch, bool v) {
    switch (ch) {
    case 'A': OPT.MEMOPT_A = v; return true;
    case 'E': OPT.MEMOPT_A = OPT.MEMOPT_P = OPT.MEMOPT_Q = v; return true;
    case 'G': OPT.MEMOPT_G = v; return true;
    case 'N':
        OPT.OPTON_I = v;
        if (v) OPT.OPTON_H = OPT.OPTON_H_GIVEN = true;
        return true;
    case 'O': OPT.MEMOPT_O = OPT.MEMOPT_P = v; return true;
    case 'P': OPT.MEMOPT_P = v; return true;
    case 'Q':
    case 'R': OPT.MEMOPT_Q = v; return true;
    default: return false;
    }
}

bool* dumpDigitWord(char digit) {
    bool* words[10] = {&OPT.DUMP_0, &OPT.DUMP_1, &OPT.DUMP_2, &OPT.DUMP_3, &OPT.DUMP_4,
                       &OPT.DUMP_5, &OPT.DUMP_6, &OPT.DUMP_7, &OPT.DUMP_8, &OPT.DUMP_9};
    return words[digit - '0'];
}

bool* dumpxDigitWord(char digit) {
    bool* words[10] = {&OPT.DUMPX_0, &OPT.DUMPX_1, &OPT.DUMPX_2, &OPT.DUMPX_3, &OPT.DUMPX_4,
                       &OPT.DUMPX_5, &OPT.DUMPX_6, &OPT.DUMPX_7, &OPT.DUMPX_8, &OPT.DUMPX_9};
    return words[digit - '0'];
}

void traceWordsOfW(bool v) {
    OPT.TRCMAJ = OPT.TRCVEC = OPT.DUMP_K = OPT.DUMP_5 = OPT.DUMPX_M = OPT.DUMPX_I = v;
    OPT.DUMP_W = OPT.DUMP2_2 = OPT.DUMP2_4 = OPT.DUMP2_5 = OPT.DUMP2_6 = v;
}

void dumpLetter(char ch, bool v) {
    if (ch >= '0' && ch <= '9') {
        bool* w = dumpDigitWord(ch);
        *w = ch == '7' ? !*w : v;
        return;
    }
    switch (ch) {
    case 'A': setThree(OPT.DBGDMP, OPT.DBGDMP_U, OPT.DBGDMP_G, v); break;
    case 'B': OPT.DUMP_B = v; break;
    case 'C': OPT.DUMP_C = v; break;
    case 'D': OPT.DUMP_D = v; break;
    case 'E':
        OPT.DUMP_Z = OPT.DUMP_L = OPT.DUMP_X = OPT.DUMP_O = OPT.DUMP_C = v;
        OPT.DUMP_R = OPT.DUMP_V = OPT.DUMP_B = OPT.DUMP_H = OPT.DUMP_T = v;
        OPT.DUMP_S = OPT.DUMP_Y = OPT.DUMP_D = OPT.DUMP_E = OPT.DUMP_SPARE = v;
        traceWordsOfW(v);
        break;
    case 'F': OPT.DUMP_F = OPT.DUMP_F2 = v; break;
    case 'G':
        OPT.DUMP_F = OPT.DUMP_G2 = OPT.DUMP_G3 = OPT.DUMP_G4 = OPT.DUMP_G5 = OPT.DUMP_G6 = v;
        OPT.DUMP_F2 = OPT.DUMP_G8 = OPT.DUMP_G9 = OPT.DUMP_G10 = OPT.DUMP_1 = v;
        break;
    case 'H': OPT.DUMP_H = v; break;
    case 'I': OPT.DUMP_E = v; break;
    case 'J':
        OPT.TRCALL = OPT.TRCMAJ = OPT.TRCVEC = v;
        if (v) OPT.LSTON_U = false;
        break;
    case 'K': OPT.DUMP_K = v; break;
    case 'L': OPT.DUMP_L = v; break;
    case 'M': OPT.DUMP_M = v; break;
    case 'N': OPT.DUMP_N = v; break;
    case 'O': OPT.DUMP_O = v; break;
    case 'P': OPT.DUMP_P = v; break;
    case 'R': OPT.DUMP_R = v; break;
    case 'S': OPT.DUMP_S = v; break;
    case 'T': OPT.DUMP_T = v; break;
    case 'U':
        OPT.TRCMAJ = OPT.TRCVEC = v;
        if (v) OPT.LSTON_U = false;
        break;
    case 'V': OPT.DUMP_V = v; break;
    case 'W':
        OPT.DUMP_L = OPT.DUMP_S = OPT.DUMP_C = OPT.DUMP_V = OPT.DUMP_D = v;
        traceWordsOfW(v);
        break;
    case 'X': OPT.DUMP_X = v; break;
    case 'Y': OPT.DUMP_Y = v; break;
    case 'Z': OPT.DUMP_Z = v; break;
    default: break;  // Q
    }
}

void dumpxLetter(char ch, bool v) {
    if (ch >= '0' && ch <= '9') {
        *dumpxDigitWord(ch) = v;
        return;
    }
    switch (ch) {
    case 'A':
        for (char d = '0'; d <= '9'; ++d) *dumpxDigitWord(d) = v;
        OPT.DUMPX_W = OPT.DUMPX_X = OPT.DUMPX_Y = OPT.DUMPX_Z = v;
        break;
    case 'B': OPT.DUMPX_B = v; break;
    case 'C': OPT.DUMPX_C = v; break;
    case 'D': OPT.DUMPX_D = v; break;
    case 'E': OPT.DUMPX_E = v; break;
    case 'F': OPT.DUMPX_F = v; break;
    case 'G': OPT.DUMPX_G = v; break;
    case 'H': OPT.DUMPX_H = v; break;
    case 'I': OPT.DUMPX_I = v; break;
    case 'J': OPT.DUMPX_J = v; break;
    case 'K': OPT.DUMPX_K = v; break;
    case 'M': OPT.DUMPX_M = v; break;
    case 'O': OPT.DUMPX_O = v; break;
    case 'P': OPT.DUMPX_P = v; break;
    case 'Q': OPT.DUMPX_Q = v; break;
    case 'R': OPT.DUMPX_R = v; break;
    case 'S': OPT.DUMPX_S = v; break;
    case 'T': OPT.DUMPX_T = v; break;
    case 'U':
        OPT.DUMPX_1 = OPT.DUMPX_3 = OPT.DUMPX_4 = OPT.DUMPX_9 = v;
        OPT.DUMPX_X = OPT.DUMPX_W = v;
        break;
    case 'V': OPT.DBGMODE = v; break;
    case 'W': OPT.DUMPX_W = v; break;
    case 'X': OPT.DUMPX_X = v; break;
    case 'Y': OPT.DUMPX_Y = v; break;
    case 'Z': OPT.DUMPX_Z = v; break;
    default: break;  // L, N
    }
}

void dump2Letter(char ch, bool v) {
    bool* phase[9] = {nullptr, &OPT.DUMP2_1, &OPT.DUMP2_2, &OPT.DUMP2_3, &OPT.DUMP2_4,
                      &OPT.DUMP2_5, &OPT.DUMP2_6, &OPT.DUMP2_7, &OPT.DUMP2_8};
    if (ch == 'A')
        setThree(OPT.DBGDMP, OPT.DBGDMP_U, OPT.DBGDMP_G, v);
    else if (ch >= '1' && ch <= '8')
        *phase[ch - '0'] = v;
    else if (ch == '0')
        for (int k = 1; k <= 8; ++k) *phase[k] = v;
}

// How a reader treats a "." or "/" and any other character that is neither
// a letter, a digit, "," nor blank.
enum class Stray { End, SkipItem };

// The common reading loop of the readers with one letter set.
template <typename Action>
void readLetters(int& pos, bool takesEquals, Stray dot, Stray other, Action action) {
    int k = firstCell(takesEquals, pos);
    for (;; ++k) {
        Cell c = switchCell(k);
        if (endsItem(c)) break;
        char ch = letterOf(c);
        if (ch == 0) {
            if ((isDotOrSlash(c) ? dot : other) == Stray::SkipItem) k = endOfItem(k);
            break;
        }
        action(ch);
    }
    pos = k;
}

// The loop of the readers with a second letter set after "." or "/".
template <typename First, typename Second>
void readTwoSets(int& pos, First first, Second second, char endsSecond) {
    int k = firstCell(true, pos);
    bool inSecond = false;
    for (;; ++k) {
        Cell c = switchCell(k);
        if (endsItem(c)) break;
        if (isDotOrSlash(c)) {
            if (inSecond) break;
            inSecond = true;
            continue;
        }
        char ch = letterOf(c);
        if (ch == 0) break;
        if (!inSecond) {
            first(ch);
        } else {
            if (ch == endsSecond) break;
            second(ch);
        }
    }
    pos = k;
}

}  // namespace

void RDSOPT(bool value, int& pos) {
    Trace trace{"RDSOPT", TraceClass::Major};
    readLetters(pos, true, Stray::End, Stray::End, [value](char ch) { optonLetter(ch, value); });
}

void RDSOP2(bool value, int& pos) {
    Trace trace{"RDSOP2", TraceClass::Major};
    readLetters(pos, true, Stray::SkipItem, Stray::SkipItem,
                [value](char ch) { opton2Letter(ch, value); });
}

void RDSF90(bool value, int& pos) {
    Trace trace{"RDSF90", TraceClass::Major};
    readLetters(pos, false, Stray::End, Stray::End, [value](char ch) { f90Letter(ch, value); });
}

void RDSXON(bool value, int& pos) {
    Trace trace{"RDSXON", TraceClass::Major};
    readTwoSets(
        pos, [value](char ch) { xonLetter(ch, value); },
        [value](char ch) { xon2Letter(ch, value); }, '9');
}

void RDSLST(bool value, int& pos) {
    Trace trace{"RDSLST", TraceClass::Major};
    readLetters(pos, true, Stray::End, Stray::End, [value](char ch) { lstonLetter(ch, value); });
}

void RDSTDY(bool value, int& pos) {
    Trace trace{"RDSTDY", TraceClass::Major};
    readLetters(pos, true, Stray::SkipItem, Stray::SkipItem,
                [value](char ch) { tdyonLetter(ch, value); });
}

void RDSMEM(bool value, int& pos) {
    Trace trace{"RDSMEM", TraceClass::Major};
    readLetters(pos, false, Stray::End, Stray::End, [value](char ch) {
        if (memoptLetter(ch, value) && value) OPT.MEMOPT_G = true;
    });
}

void RDDMP1(bool value, int& pos) {
    Trace trace{"RDDMP1"};
    readTwoSets(
        pos, [value](char ch) { dumpLetter(ch, value); },
        [value](char ch) { dumpxLetter(ch, value); }, 0);
}

void RDDMP2(bool value, int& pos) {
    Trace trace{"RDDMP2"};
    readLetters(pos, true, Stray::SkipItem, Stray::End,
                [value](char ch) { dump2Letter(ch, value); });
}

namespace {

void settleSteps(bool renumbStep, bool formatStep) {
    if (renumbStep && OPT.RENUMLAB && OPT.RENUMB_STEP == 0) OPT.RENUMB_STEP = 10;
    if (formatStep && OPT.RENUMFMT && OPT.FORMAT_STEP == 0) OPT.FORMAT_STEP = 10;
}

void renumberStatements(int start) {
    OPT.RENUMB = start;
    OPT.RENUMLAB = true;
    OPT.COPYTHRU = false;
}

void renumberFormats(int start) {
    OPT.FORMAT = start;
    OPT.RENUMFMT = true;
    OPT.COPYTHRU = false;
    if (OPT.RENUMB == 0) {
        OPT.RENUMB = 100;
        OPT.RENUMB_STEP = 0;
    }
}

}  // namespace

void RDSTDP(int keyword, int& pos) {
    Trace trace{"RDSTDP", TraceClass::Major};
    if (!switchCellIs(pos, '=')) return;
    bool colon = false;
    Cell next = switchCell(pos + 1);
    if (endsItem(next)) {
        // Defaults of the renumbering keywords.
        if (keyword == KW_RENUMB) {
            renumberStatements(100);
            OPT.RENUMB_STEP = 10;
        } else if (keyword == KW_FORMAT) {
            renumberFormats(900);
            OPT.FORMAT_STEP = 10;
        }
        if (next == cellOf(',')) pos += 1;
    } else if (next == cellOf(':')) {
        pos += 1;
        if (keyword == KW_RENUMB) {
            renumberStatements(100);
            colon = true;
        } else if (keyword == KW_FORMAT) {
            renumberFormats(900);
            colon = true;
        } else if (keyword == KW_LABELS) {
            OPT.LABELS = 5;
            OPT.LABELS_SIDE = switchCellIs(pos + 1, 'L') ? 1 : 2;
            pos += 1;
        } else {
            int ignored = 0;
            readSwitchNumber(pos, ignored);
            settleSteps(true, true);
        }
    } else {
        int n = 0;
        if (readSwitchNumber(pos, n)) {
            switch (keyword) {
            case KW_RENUMB: renumberStatements(n); break;
            case KW_FORMAT:
                renumberFormats(n);
                if (OPT.RENUMLAB) OPT.RENUMFMT = OPT.RENUMB != n;
                break;
            case KW_LABELS: OPT.LABELS = n; break;
            case KW_INDDO: OPT.INDDO = n; break;
            case KW_INDIF: OPT.INDIF = n; break;
            case KW_INDWH: OPT.INDWH = n; break;
            case KW_INDCN: OPT.INDCN = n; break;
            case KW_ILCCOL: OPT.ILCCOL = n; break;
            case KW_INDAL: OPT.INDDO = OPT.INDIF = OPT.INDWH = OPT.INDCN = n; break;
            case KW_LSTCOL: OPT.LSTCOL = n; break;
            case KW_ZLTLBL: OPT.ZLTLBL = n; break;
            default: break;
            }
            colon = (keyword == KW_RENUMB || keyword == KW_FORMAT || keyword == KW_LABELS) &&
                    switchCellIs(pos, ':');
        }
    }
    if (colon) {
        // pos stands on the ":".
        if (keyword == KW_LABELS) {
            OPT.LABELS_SIDE = OPT.LABELS == 0 ? 0 : switchCellIs(pos + 1, 'R') ? 2 : 1;
            pos += 1;
        } else {
            int step = 0;
            if (readSwitchNumber(pos, step))
                (keyword == KW_RENUMB ? OPT.RENUMB_STEP : OPT.FORMAT_STEP) = step;
            settleSteps(keyword == KW_RENUMB, keyword == KW_FORMAT);
        }
    }
    if (OPT.RENUMLAB) OPT.RENUMBER = true;
}

void setLevelWords(int level) {
    bool two = level >= 2;
    bool three = level >= 3;
    OPT.OPTON_P = OPT.XON_B = OPT.XON_P = OPT.XON2_C = OPT.OPTON_J = OPT.XON2_E = two;
    OPT.XON2_W = OPT.UNROLLDIR_U = OPT.XON2_3 = two;
    OPT.OPTON_G = two && !OPT.COPYTHRU;
    OPT.OPTON_L = OPT.XON_Y = OPT.XON_3 = OPT.XON_5 = OPT.XON_8 = three;
    OPT.OPTON_S = OPT.XON_I = OPT.OPTON_Z = OPT.XON2_0 = OPT.XON2_4 = three;
}

}  // namespace zolt
