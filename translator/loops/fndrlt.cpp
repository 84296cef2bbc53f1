/*
 * Finds the first recorded relation between two operands, returning its position, negated when
 * they are stored in swapped order.
 */
#include "loops/fndrlt.h"

#include "core/dotb.h"
#include "core/trace.h"
#include "core/dirargwords.h"
#include "core/options.h"

namespace zolt {

void FNDRLT(int a, int b, int& result) {
    Trace trace{"FNDRLT"};
    result = 0;
    for (int k = 1; k <= DARG.RELCNT; ++k) {
        // With RELLOOP on, only relations tagged for the next table row count.
        if (OPT.RELLOOP && DARG.RELLP[k] != DOTB.count + 1) continue;
        if (DARG.RELOP1[k] == a && DARG.RELOP2[k] == b) {
            result = k;
            return;
        }
        if (DARG.RELOP1[k] == b && DARG.RELOP2[k] == a) {
            result = -k;
            return;
        }
    }
}

}  // namespace zolt
