#include "scalarise/ascf8x.h"

#include "core/trace.h"
#include "core/tokens.h"

namespace zolt {

ShapeWords SHAPEW;

void resetShapeWords() { SHAPEW = ShapeWords{}; }

void ASCF8X(const int* TOK, const int* PNT, int LENGTH, int COUNTER, int& RANK, int& STATUS) {
    Trace trace{"ASCF8X"};
    (void)PNT;
    (void)COUNTER;
    RANK = 0;
    STATUS = 0;
    int depth = 0;
    bool section = false;
    for (int k = 1; k <= LENGTH; ++k) {
        const int t = TOK[k];
        if (t == NLPRN || t == TK_SUBSTR) {
            ++depth;
        } else if (t == NRPRN) {
            if (depth == 1) {
                RANK += section ? 1 : 0;
                return;
            }
            --depth;
        } else if (t == NCOMMA && depth == 1) {
            RANK += section ? 1 : 0;
            section = false;
        } else if (t == NCOLON && depth == 1) {
            section = true;
        }
    }
}

}  // namespace zolt
