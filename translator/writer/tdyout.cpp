#include "writer/tdyout.h"

#include <cctype>
#include <string>

#include "core/trace.h"
#include "driver/echo.h"
#include "writer/calledlist.h"
#include "writer/opndtext.h"
#include "writer/tdybuf.h"

namespace zolt {

WriterUnitWords WUW;

void resetWriterUnitWords() {
    WUW = WriterUnitWords{};
    resetCalledRoutines();
}

void TDYOUT(int, int) {
    Trace trace{"TDYOUT", TraceClass::Major};
    if (EKO.EKOCNT >= 1) EKOCPY(1, EKO.EKOCNT, 0);
}

void TDYNEWTY() { Trace trace{"TDYNEWTY", TraceClass::Major}; }

void TDINCI() { Trace trace{"TDINCI"}; }

void TDMOVLIN() { Trace trace{"TDMOVLIN"}; }

void XLCMNT() { Trace trace{"XLCMNT"}; }

void TDYSCR(int) {
    Trace trace{"TDYSCR"};
    WUW.STMTXT.clear();
    WUW.STMLEN = 0;
}

namespace {

// A piece may end after text[k]: after a comma or a parenthesis, or after
// an operator character that is not followed by the rest of its operator
// ("**", "//", "=>", "(/", "/)") and is not the sign of an exponent.
bool breakAfter(const std::string& text, std::size_t k) {
    const char c = text[k];
    const char next = k + 1 < text.size() ? text[k + 1] : ' ';
    const char prev = k > 0 ? text[k - 1] : ' ';
    switch (c) {
        case ',': case ')': return true;
        case '(': return next != '/';
        case '*': case '/': return next != c && next != ')';
        case '=': return next != '>' && next != '=';
        case '+': case '-': {
            const bool exponent = (prev == 'E' || prev == 'D' || prev == 'Q' || prev == 'e' || prev == 'd' ||
                                   prev == 'q') && k >= 2 && (std::isdigit(static_cast<unsigned char>(text[k - 2])) ||
                                                              text[k - 2] == '.');
            return !exponent;
        }
        default: return false;
    }
}

}  // namespace

void TDYSCR(const int* TOK, const int* PNT, int n) {
    Trace trace{"TDYSCR"};
    if (n < 1) return;
    const std::string text = sourceText(TOK, PNT, n);
    std::string piece;
    char quote = 0;
    for (std::size_t k = 0; k < text.size(); ++k) {
        const char c = text[k];
        piece.push_back(c);
        if (quote != 0) {
            if (c == quote) quote = 0;
            continue;
        }
        if (c == '\'' || c == '"') {
            quote = c;
            continue;
        }
        if (breakAfter(text, k)) {
            tdyToken(piece);
            piece.clear();
        }
    }
    if (!piece.empty()) tdyToken(piece);
}

int TDYLRN(int label) { return label; }

void TDYTRC(int, int, int, int) { Trace trace{"TDYTRC"}; }

}  // namespace zolt
