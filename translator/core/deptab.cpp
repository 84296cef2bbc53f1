#include "core/deptab.h"

namespace zolt {

ScalarDepTable DSTB;
DepLinks DDL;

void resetScalarDeps() {
    DSTB = ScalarDepTable{};
    DDL = DepLinks{};
}

void startLoopScalarDeps() {
    for (int e = 1; e <= DSTB.NUMB && e <= DSTB_MAX + 1; ++e) {
        const int s = DSTB.BASE[e];
        if (s >= 1 && s <= SYM_MAX) DSTB.Dsent[s] = 0;
    }
    DSTB.NUMB = 0;
    DDL.count = 0;
}

}  // namespace zolt
