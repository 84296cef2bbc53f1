#include "parser/fndtyp.h"

#include <string_view>

#include "core/trace.h"
#include "expr/ctab.h"
#include "expr/tokens.h"
#include "parser/stmtchars.h"

namespace zolt {

namespace {

struct Keyword {
    std::string_view text;
    int type;
};

// In the order tried: every sized entry before its plain keyword.
constexpr Keyword KEYWORDS[] = {
    {"DIMENSION", 90},           {"INTEGER*2", TINT2},        {"INTEGER*4", TINT},     {"INTEGER*1", TINT1},
    {"INTEGER*8", TINT8},        {"INTEGER", TINT},           {"REAL*8", TDBLPR},      {"REAL*16", TEXTND},
    {"REAL*4", TREAL},           {"REAL", TREAL},             {"DOUBLEPRECISION", TDBLPR}, {"DOUBLECOMPLEX", TDBLCX},
    {"DOUBLE", TDBLPR},          {"COMPLEX*32", TEXTCX},      {"COMPLEX*16", TDBLCX},  {"COMPLEX*8", TCMPLX},
    {"COMPLEX", TCMPLX},         {"LOGICAL*2", THALF},        {"LOGICAL*1", TBIT},     {"LOGICAL*4", TLOGIC},
    {"LOGICAL", TLOGIC},         {"CHARACTER", TCHAR},        {"HALFPRECISION", THALF}, {"BIT", TBIT},
    {"BYTE", TBYTE},             {"NCHARACTER", TNCHAR},      {"BOOLEAN", TBOOL},
};

int matchEntry(std::string_view text, int position) {
    int k = position;
    for (char c : text) {
        while (stmtChar(k) == '0' && c != '0') ++k;
        if (upperChar(stmtChar(k)) != c) return 0;
        ++k;
    }
    return k - position;
}

}  // namespace

void FNDTYP(int position, int& type, int& charlen, int& count) {
    Trace trace{"FNDTYP"};
    type = charlen = count = 0;
    for (const Keyword& k : KEYWORDS) {
        const int n = matchEntry(k.text, position);
        if (n == 0) continue;
        type = k.type;
        count = n;
        break;
    }
    if (type != TCHAR && type != TNCHAR) return;
    charlen = CT_INT_ONE;
    int k = position + count;
    if (stmtChar(k) != '*' || !isDigitChar(stmtChar(k + 1))) return;
    int value = 0;
    for (++k; isDigitChar(stmtChar(k)) && value < 100000000; ++k) value = value * 10 + (stmtChar(k) - '0');
    charlen = ECINT(value);
    count = k - position;
}

}  // namespace zolt
