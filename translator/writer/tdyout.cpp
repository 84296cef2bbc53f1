#include "writer/tdyout.h"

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

void TDYSCR(const int* TOK, const int* PNT, int n) {
    Trace trace{"TDYSCR"};
    if (n < 1) return;
    const std::string text = sourceText(TOK, PNT, n);
    std::string piece;
    char quote = 0;
    for (char c : text) {
        piece.push_back(c);
        if (quote != 0) {
            if (c == quote) quote = 0;
            continue;
        }
        if (c == '\'' || c == '"') {
            quote = c;
            continue;
        }
        if (c == ',' || c == '(' || c == ')' || c == '+' || c == '-' || c == '*' || c == '/' || c == '=') {
            tdyToken(piece);
            piece.clear();
        }
    }
    if (!piece.empty()) tdyToken(piece);
}

int TDYLRN(int label) { return label; }

void TDYTRC(int, int, int, int) { Trace trace{"TDYTRC"}; }

}  // namespace zolt
