#include "parser/fndtyp.h"

#include <cctype>

#include "core/cells.h"
#include "core/msg.h"
#include "core/trace.h"
#include "core/types.h"
#include "core/stmtbuf.h"
#include "core/ctab.h"
#include "expr/evcexp.h"
#include "expr/expcln.h"
#include "core/rpnbuf.h"
#include "core/tokens.h"
#include "source/lexer.h"
#include "core/sftb.h"
#include "parser/dclpsr.h"
#include "parser/typeselect.h"
#include "parser/stmtchars.h"

namespace zolt {

bool IMPSEL = false;

TypeKeyword TYPKEY[TYPKEY_COUNT] = {
    {"DIMENSION", 90},       {"INTEGER*2", TINT2},  {"INTEGER*4", TINT},     {"INTEGER", TINT},
    {"REAL*8", TDBLPR},      {"REAL*16", TEXTND},   {"REAL*4", TREAL},       {"REAL", TREAL},
    {"DOUBLEPRECISION", TDBLPR}, {"DOUBLECOMPLEX", TDBLCX}, {"DOUBLE", TDBLPR}, {"COMPLEX*32", TEXTCX},
    {"COMPLEX*16", TDBLCX},  {"COMPLEX*8", TCMPLX}, {"COMPLEX", TCMPLX},     {"LOGICAL*2", THALF},
    {"LOGICAL*1", TBIT},     {"LOGICAL*4", TLOGIC}, {"LOGICAL", TLOGIC},     {"CHARACTER", TCHAR},
    {"HALFPRECISION", THALF}, {"BIT", TBIT},        {"BYTE", TBYTE},         {"NCHARACTER", TNCHAR},
    {"BOOLEAN", TBOOL},      {"INTEGER*1", TINT1},  {"INTEGER*8", TINT8},
};

void setDefaultIntegerKeywords(int type) {
    // Plain INTEGER: INTEGER*2 keeps its two bytes whatever the default.
    TYPKEY[3].type = type;
}

// The kind number of a type: a complex type's is its real part's, as the
// declarations take it (COMPLEX(8) is double complex); 0 for none.
int kindValue(int type) {
    switch (type) {
        case TINT: case TREAL: case TLOGIC: case TCMPLX: return 4;
        case TDBLPR: case TVECTR: case TDBLCX: case TINT8: return 8;
        case TNULL: return 32;
        case TEXTND: case TEXTCX: return 16;
        case TINT2: return 2;
        case TINT1: case TCHAR: return 1;
        default: return 0;
    }
}

namespace {

// INTEGER*1 and INTEGER*8 are tried before INTEGER.
constexpr int ORDER[TYPKEY_COUNT] = {0, 1, 2, 25, 26, 3, 4, 5, 6, 7, 8, 9, 10, 11,
                                     12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24};

// Characters the entry takes from position, zeros skipped; 0 when it does
// not match.
int matchEntry(const TypeKeyword& e, int position) {
    int k = position;
    for (std::size_t i = 0; i < e.text.size(); ++i) {
        while (stmtChar(k) == '0' && e.text[i] != '0') ++k;
        if (stmtChar(k) != e.text[i]) return 0;
        ++k;
    }
    return k - position;
}

// The integer spelled by digits from k on (at most to the scan limit);
// false when there are none or they pass the limit.
bool digitsAt(int& k, long long& value) {
    value = 0;
    const int first = k;
    while (std::isdigit(static_cast<unsigned char>(stmtChar(k)))) {
        if (k > TYPKEY_SCAN_LIMIT) return false;
        value = value * 10 + (stmtChar(k) - '0');
        if (value > 2147483647LL) value = 2147483647LL;
        ++k;
    }
    return k > first;
}

// The character constant "*" of an assumed length.
int assumedLength() {
    CTEXT[1] = cellOf('*');
    int pos = 0;
    ECTAB(1, TCHAR, pos);
    return pos;
}

// The length expression in parentheses from position k: a CTAB constant,
// or its token string in SFTB negated; end is the closing ")", 0 when the
// parenthesis is not closed before the scan limit.
int lengthExpression(int k, int& end) {
    end = 0;
    int depth = 0;
    for (int j = k; stmtChar(j) != '\0' && j <= TYPKEY_SCAN_LIMIT; ++j) {
        if (stmtChar(j) == '(') ++depth;
        if (stmtChar(j) == ')' && --depth == 0) {
            end = j;
            break;
        }
    }
    if (end == 0) return 0;
    LXANLZ(-(k + 1));
    const int n = TKT.MT - 1;
    if (n == 1 && TKT.TKN[1] == NCONST) return TKT.TKP[1];
    if (n < 1) return CT_INT_ONE;
    int tok[TKT_MAX + 1];
    int pnt[TKT_MAX + 1];
    for (int j = 1; j <= n; ++j) {
        tok[j] = TKT.TKN[j];
        pnt[j] = TKT.TKP[j];
    }
    const int pos = SFTADD(n, tok, pnt);
    return pos > 0 ? -pos : CT_INT_ONE;
}

}  // namespace

void FNDTYP(int position, int& type, int& charlen, int& count) {
    Trace trace{"FNDTYP"};
    type = 0;
    charlen = 0;
    count = 0;
    for (int i : ORDER) {
        const int n = matchEntry(TYPKEY[i], position);
        if (n == 0) continue;
        type = TYPKEY[i].type;
        count = n;
        break;
    }
    if (type != TCHAR && type != TNCHAR) return;

    charlen = CT_INT_ONE;
    const int P = position + count;
    if (stmtChar(P) == '(') {
        int length = CT_INT_ONE, kind = CT_INT_ONE, end = P, status = 0;
        CHARKIND(P, CHARKIND_IMPLICIT, length, kind, end, status);
        if (status == 4) {
            charlen = length;
            type = GETLTY(type, ctIsInt(kind) ? ctValue(kind) : 1);
            if (type < 1) type = TCHAR;
            IMPSEL = true;
            PRS.KINDSPEC = true;
            count = end - position + 1;
            return;
        }
    } else if (stmtChar(P) == '*') {
        int k = P + 1;
        long long value = 0;
        if (std::isdigit(static_cast<unsigned char>(stmtChar(k)))) {
            if (!digitsAt(k, value)) {
                type = count = 0;
                return;
            }
            charlen = ECINT(static_cast<int>(value));
            count = k - position;
        } else if (stmtChar(k) == '(' && stmtChar(k + 1) == '*' && stmtChar(k + 2) == ')') {
            charlen = assumedLength();
            count = k + 3 - position;
        } else if (stmtChar(k) == '(') {
            int end = 0;
            const int len = lengthExpression(k, end);
            if (end == 0) {
                type = count = 0;
                return;
            }
            charlen = len;
            count = end + 1 - position;
        }
    }
    if (stmtChar(position + count) == ',') {
        MESOUT(MSG_S, 32, " ", 0);
        ++count;
    }
}

void KINDRP(int& status, int& value) {
    Trace trace{"KINDRP"};
    status = 0;
    value = 0;
    int n = 0;
    for (int k = 1; k <= RPNBUF.RT; ++k) {
        const int tok = RPNBUF.RPN[k];
        // A type of no kind number keeps its KIND reference.
        const int kind = tok == TK_KIND && n >= 1 ? kindValue(GETTYP(RPNBUF.RPN[n], RPNBUF.RPP[n])) : 0;
        if (kind > 0) {
            RPNBUF.RPN[n] = NCONST;
            RPNBUF.RPP[n] = ECINT(kind);
            status = 4;
            continue;
        }
        ++n;
        RPNBUF.RPN[n] = tok;
        RPNBUF.RPP[n] = RPNBUF.RPP[k];
    }
    if (status != 4) return;
    RPNBUF.RT = n;
    RPNBUF.RPN[n + 1] = NEOL;
    RPNBUF.RPP[n + 1] = 0;
    int len = n;
    EXPCLN(RPNBUF.RPN, RPNBUF.RPP, len, 0);
    RPNBUF.RT = len;
    if (len >= 1 && RPNBUF.RPN[1] == NCONST && (len == 1 || RPNBUF.RPN[2] == NEOL)) {
        value = RPNBUF.RPP[1];
        return;
    }
    // An integer string the clean-up left is evaluated as it stands.
    int mode = EVC_RPN;
    int result = 0;
    EVCEXP(RPNBUF.RPN, RPNBUF.RPP, 1, result, mode);
    if (result > 0 && mode >= len) {
        value = result;
        return;
    }
    status = 0;
}

}  // namespace zolt
