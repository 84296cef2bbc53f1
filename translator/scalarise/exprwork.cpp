/*
 * Copies expressions from the shared table into work arrays counted from 1 and derives shapes,
 * element forms and names, with 0 standing for no answer.
 */
#include "scalarise/exprwork.h"

#include "core/exptab.h"
#include "core/symtab.h"
#include "core/tokens.h"
#include "scalarise/ascf8x.h"
#include "scalarise/temps.h"

namespace zolt {

int loadTokens(int id, int* tok, int* pnt) {
    int start = 0, len = 0;
    EXPGET(id, start, len);
    // An overlong expression gives 0 like an empty one, so the two functions below return 0 for it
    // and the buffers are not overrun.
    if (len < 1 || len > EXPR_WORK) return 0;
    EXPOUT(id, tok, pnt, len);
    return len;
}

int shapeOfTokens(int* tok, int* pnt, int len) {
    if (len < 1) return 0;
    int result = 0, status = 0;
    ASCF8X(tok, pnt, len, 0, result, status);
    return result;
}

int elementOfTokens(int* tok, int* pnt, int len) { return len < 1 ? 0 : ASC2SC(tok, pnt, len, 0); }

int leadingName(int id) {
    int start = 0, len = 0;
    EXPGET(id, start, len);
    return len > 0 && EXPTAB.TOK[start] == NIDENT ? EXPTAB.PNT[start] : 0;
}

bool namesSymbol(int id, int s) {
    if (s < 1 || s > SYM_LAST) return false;
    int start = 0, len = 0;
    EXPGET(id, start, len);
    for (int k = 0; k < len; ++k) {
        if (EXPTAB.TOK[start + k] != NIDENT) continue;
        const int t = EXPTAB.PNT[start + k];
        if (t == s || ASSYPTTG(t, s)) return true;
    }
    return false;
}

}  // namespace zolt
