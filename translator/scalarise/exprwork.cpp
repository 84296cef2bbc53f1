#include "scalarise/exprwork.h"

#include "core/exptab.h"
#include "scalarise/ascf8x.h"

namespace zolt {

int loadTokens(int id, int* tok, int* pnt) {
    int start = 0, len = 0;
    EXPGET(id, start, len);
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

}  // namespace zolt
