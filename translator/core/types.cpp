/*
 * Answers questions about types: which type an operand or a declared length has, which constant
 * stands for one, zero or minus one in a type, and how many bytes symbols occupy. Constants are
 * returned as constant-table positions. GETONE and GETCC spell a constant as source text and pass
 * it to enterText, which goes through the shared CTEXT buffer; GETCC leans on GETTYP for the types
 * of its parts and on GETONE for a missing one. SYBYSZ and UTNSIZ both multiply a unit size by the
 * element count from elements.
 */
#include "core/types.h"

#include <algorithm>
#include <string>
#include <string_view>

#include "core/adtab.h"
#include "core/msg.h"
#include "core/symtab.h"
#include "core/tmptab.h"
#include "core/trace.h"
#include "core/options.h"
#include "core/ctab.h"
#include "core/tokens.h"
#include "core/artb.h"

namespace zolt {

namespace {

//                                  0  1  2  3  4  5  6  7  8   9 10  11 12 13 14  15 16  17 18 19  20  21
constexpr int FAMILY[22] = {0, 1, 2, 2, 4, 0, 6, 0, 8, 0, 4, 2, 4, 4, 1, 8, 0, 6, 1, 1, 8, 0};
// Indexed by type code, with a blank at the unused position 0: TREAL (2) gives R.
constexpr char LETTERS[] = " JRDLHAOCNFEZBKXMPYGWU";

bool inTypes(int type) { return type >= 1 && type <= TYPE_CODES; }

bool isComplex(int type) { return type == TCMPLX || type == TDBLCX || type == TEXTCX; }

// Enters the text as a constant of the type; 0 when the table is full.
int enterText(std::string_view text, int type) {
    // Text longer than CTEXT_MAX is cut. CTEXT is filled from cell 1 and must be complete before
    // ECTAB is called, which takes only the length and the type.
    int n = std::min(static_cast<int>(text.size()), CTEXT_MAX);
    for (int k = 1; k <= n; ++k) CTEXT[k] = cellOf(text[static_cast<std::size_t>(k - 1)]);
    int pos = 0;
    ECTAB(n, type, pos);
    return pos;
}

// A constant's text as written: an integer in decimal, a character constant
// between apostrophes, any other constant its stored characters.
std::string constText(int pos) {
    if (!ctInRange(pos)) return {};
    if (ctIsInt(pos)) return std::to_string(ctValue(pos));
    std::string s;
    for (int k = 1; k <= ctLength(pos); ++k) s.push_back(charOf(ctChar(pos, k)));
    if (ctType(pos) == TCHAR) return "'" + s + "'";
    return s;
}

// The INTEGER value at a CTAB position; def when the position holds no
// integer constant.
int intValueAt(int pos, int def) {
    if (pos < 1 || !ctInRange(pos) || !ctIsInt(pos)) return def;
    return ctValue(pos);
}

// The element count of an array symbol, 1 for anything else.
int elements(int sym) {
    // The count is known only when the array's SIZE entry leads to an integer constant; an array
    // without one is counted as a single element, so sizes built on it cover just that element.
    if (SYM.Kd[sym] != KARRAY) return 1;
    int e = SYM.Ptkd[sym];
    if (e < 1 || e > ADTAB_MAX || SIZE(e) <= 0) return 1;
    return intValueAt(SIZE(e), 1);
}

void demoted(std::string_view family) { MESOUT(MSG_W, 757, family, -2); }

}  // namespace

// A code outside the table gives 0 here, where baseType would hand the code itself back.
int BASTYP(int type) { return inTypes(type) ? baseType(type) : 0; }

// Groups types by the declaration keyword that a length can modify: 1 integer, 2 real, 4 logical,
// 6 character, 8 complex, and 0 where no length applies. It differs from the base type: TDBLPR has
// base 3 but family 2.
int declFamily(int type) { return inTypes(type) ? FAMILY[type] : 0; }

char typeLetter(int type) { return inTypes(type) ? LETTERS[type] : 'J'; }

// Looks the type up in the table that the operand token selects. A pointer outside that table
// breaks out of the switch to the warning at the end and yields TUNTYPED.
int GETTYP(int kind, int pointer) {
    Trace trace{"GETTYP"};
    // Loop-index tokens are integers without any table entry, so they return from the next test
    // with TINT and no message.
    int def = kind >= 201 && kind <= 203 ? TINT : TUNTYPED;
    if (kind < 1 || kind > 5) return def;
    switch (kind) {
        case NIDENT:
            if (pointer >= 1 && pointer <= SYM_MAX) return SYM.Ty[pointer];
            break;
        case NCONST:
            if (pointer >= 1 && pointer <= CTAB_MAX) return ctType(pointer);
            break;
        case NVECC:
        case NARRCN:
            if (pointer >= 1 && pointer <= ARTB.count && pointer <= ARTB_MAX) {
                // Array-table entries carry no type of their own here; it comes from the symbol
                // the entry points to.
                int s = ARTB.PT[pointer];
                if (s >= 1 && s <= SYM_MAX) return SYM.Ty[s];
            }
            break;
        default:  // NTEMP
            if (pointer >= 1 && pointer <= TMPSCL_MAX + 1) return TMPTAB.TYP[pointer];
            // Array temporaries are numbered downwards, so pointer -3 reads TYPE[3].
            if (pointer >= -TMPARR_MAX && pointer <= 0) return TMPTAB.TYPE[-pointer];
            break;
    }
    MESOUT(MSG_W, 41, "GETTYP", -1);
    return def;
}

// Only the sign of mode counts: positive asks for one, zero for zero, negative for minus one. The
// result is a constant-table position, or 0 for a type that has no such constant.
int GETONE(int mode, int type) {
    Trace trace{"GETONE"};
    int t = type;
    int b = BASTYP(t);
    // Integer types fall back to their base, so minus one for TINT2 is entered as a TINT constant;
    // types outside these four bases keep their own code.
    int f = b == 1 || b == 4 || b == 6 || b == 17 ? b : t;
    if (mode > 0) mode = 1;
    if (mode < 0) mode = -1;
    // The text is put together in place: at most 15 characters.
    char buffer[16];
    int length = 0;
    auto put = [&](std::string_view part) {
        for (char c : part) buffer[length++] = c;
    };
    const std::string_view sign = mode == 1 ? "1.0" : mode == -1 ? "-1.0" : "0.0";
    if (f == 1) {
        // One and zero of the commonest types have fixed positions in the constant table, so
        // nothing is entered for them.
        if (mode == 1) return CT_INT_ONE;
        if (mode == 0) return CT_INT_ZERO;
        put("-1");
    } else if (t == TREAL) {
        if (mode == 1) return CT_REAL_ONE;
        if (mode == 0) return CT_REAL_ZERO;
        put("-1.0");
    } else if (t == TDBLPR || t == THALF || t == TEXTND) {
        const char e = t == TDBLPR ? 'D' : t == THALF ? 'S' : 'Q';
        // The last zero is dropped before the exponent letter is added: for TDBLPR, 1.0 becomes
        // 1.D0.
        put(sign.substr(0, sign.size() - 1));
        buffer[length++] = e;
        buffer[length++] = '0';
    } else if (t == TCMPLX) {
        put(mode == 1 ? "(1.0,0.0)" : mode == -1 ? "(-1.0,0.0)" : "(0.0,0.0)");
    } else if (t == TDBLCX || t == TEXTCX) {
        const char e = t == TDBLCX ? 'D' : 'Q';
        // For TDBLCX and minus one the pieces join to (-1.0D0,0.0D0), 14 characters.
        buffer[length++] = '(';
        put(sign);
        buffer[length++] = e;
        put("0,0.0");
        buffer[length++] = e;
        put("0)");
    } else if (f == 4) {
        // Logicals have no minus one, so any mode but zero gives true.
        return mode == 0 ? CT_FALSE : CT_TRUE;
    } else if (f == 6 || f == 17) {
        put(mode == 1 ? "1" : mode == -1 ? "-1" : " ");
    } else {
        return 0;  // no constant of this type is made
    }
    return enterText(std::string_view(buffer, static_cast<std::size_t>(length)), f);
}

int GETLTY(int type, int size) {
    Trace trace{"GETLTY"};
    if (!OPT.VENDOREXT && size >= 1000000) {
        MESOUT(MSG_S, 467, std::to_string(size), -2);
        return -1;
    }
    int family = declFamily(type);
    // A character length is no storage size, so it does not affect the type; this return comes
    // before the check for negative sizes.
    if (family == 6) return TCHAR;
    if (family == 0) return type;
    if (size < 0) {
        MESOUT(MSG_S, 467, std::to_string(size), -2);
        return -1;
    }
    // Sizes are rounded up to a power of two, with 32 as the ceiling: 0 gives 1, 3 gives 4 and 9
    // gives 16.
    int n = size <= 1 ? 1 : size == 2 ? 2 : size <= 4 ? 4 : size <= 8 ? 8 : size <= 16 ? 16 : 32;
    // For complex types the size is taken as that of one part: 8 doubles to 16 and selects TDBLCX.
    if (isComplex(type)) n = std::min(2 * n, 32);
    switch (family) {
        case 1:
            if (n == 1) return TINT1;
            if (n == 2) return TINT2;
            if (n == 8) return TINT8;  // eight-byte integers exist everywhere
            if (n > 4) demoted("integer");
            return TINT;
        case 2:
            if (n <= 4) return TREAL;
            if (n == 8) return TDBLPR;
            if (n == 32) demoted("real");
            return TEXTND;
        case 8:
            if (n <= 8) return TCMPLX;
            if (n == 16) return TDBLCX;
            if (size > 32) demoted("complex");
            return TEXTCX;
        default:  // logical
            if (n == 1) return TBIT;
            if (n == 2) return THALF;
            if (n > 4) demoted("logical");
            return TLOGIC;
    }
}

// Only the two single-precision types move up. Their results map to themselves, so a second call
// changes nothing.
int PROTYP(int type) {
    Trace trace{"PROTYP"};
    if (!OPT.PROMOTEREAL) return type;
    if (type == TREAL) return TDBLPR;
    if (type == TCMPLX) return TDBLCX;
    return type;
}

// Either position may be 0 for a missing part, which becomes a zero of the other part's type.
int GETCC(int re, int im) {
    Trace trace{"GETCC"};
    if (re == 0 && im == 0) return GETONE(0, TCMPLX);
    int given = re != 0 ? re : im;
    int t;
    if (re == 0 || im == 0) {
        t = GETTYP(NCONST, given);
        if (re == 0) re = GETONE(0, t);
        if (im == 0) im = GETONE(0, t);
    } else {
        // TREAL, TDBLPR and TEXTND have rising codes (2, 3, 11), so the larger code is the higher
        // precision. A TREAL 1.0 with a TDBLPR 2.D0 gives 3, and (1.0,2.D0) is entered as TDBLCX
        // with each part spelled as it was.
        t = std::max(GETTYP(NCONST, re), GETTYP(NCONST, im));
    }
    int ctype = t == TDBLPR ? TDBLCX : t == TEXTND ? TEXTCX : TCMPLX;
    // A first part that is complex already is returned unchanged and the second part is not used.
    if (isComplex(GETTYP(NCONST, given))) return re;
    if (isComplex(GETTYP(NCONST, im))) im = GETONE(0, GETTYP(NCONST, re));
    return enterText("(" + constText(re) + "," + constText(im) + ")", ctype);
}

int SYBYSZ(int sym) {
    Trace trace{"SYBYSZ"};
    if (sym < 1 || sym > SYM_MAX) return 0;
    int unit = typeBytes(SYM.Ty[sym]);
    if (SYM.Ty[sym] == TCHAR) {
        // The word after the position: an integer's value, a text's length.
        int d = SYM.Dlen[sym];
        // The bound is strict because the word read is at d + 1, which must stay within CTAB_MAX.
        unit = d >= 0 && d < CTAB_MAX ? CTAB.W[d + 1] : 0;
    }
    return unit * elements(sym);
}

// Adds up the bytes of the n symbols in a list indexed from 0, with no padding between them: a
// TREAL scalar and a TDBLPR array of 10 give 4 + 80 = 84. Positions outside the symbol table are
// skipped.
int UTNSIZ(const int* list, int n) {
    Trace trace{"UTNSIZ"};
    int total = 0;
    for (int i = 0; i < n; ++i) {
        int s = list[i];
        if (s < 1 || s > SYM_MAX) continue;
        int unit = 0;
        switch (SYM.Ty[s]) {
            case TBOOL: case TINT1: case TBIT: case TBYTE: unit = 1; break;
            case TINT2: case THALF: unit = 2; break;
            case TLOGIC: case TINT: case TREAL: unit = 4; break;
            case TVECTR: case TINT8: case TDBLPR: case TCMPLX: unit = 8; break;
            case TEXTND: case TDBLCX: unit = 16; break;
            case TEXTCX: unit = 32; break;
            case TCHAR:
            // A length that is not an integer constant counts as one byte per element.
            case TNCHAR: unit = SYM.Dlen[s] < 1 ? 1 : intValueAt(SYM.Dlen[s], 1); break;
            // typeBytes has 0 for a derived type, so its size comes from the symbol instead.
            case TDERIV: unit = SYM.Orgarl[s]; break;
            default: unit = 0; break;
        }
        total += unit * elements(s);
    }
    return total;
}

}  // namespace zolt
