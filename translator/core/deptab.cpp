#include "core/deptab.h"

#include <algorithm>

#include "core/colclear.h"

namespace zolt {

ScalarDepTable DSTB;
DepLinks DDL;

void resetScalarDeps() {
    // Entries and links only up to their marks; entry marks only for the
    // symbols made since the symbol table's last whole reset.
    const int entries = std::max(DSTB.high, DSTB.NUMB);
    for (auto* column : {&DSTB.BASE, &DSTB.LHS, &DSTB.RHS, &DSTB.FLG}) clearFront(*column, entries);
    clearEnds(DSTB.Dsent, std::max(SYM.SYMHIGH, SYM.SYMCNT), std::min(SYM.SYMLOW, SYM.SYMTOP));
    const int links = std::max(DDL.high, DDL.count);
    clearFront(DDL.POINT, links);
    clearFront(DDL.NEXT, links);
    DSTB.NUMB = DSTB.high = 0;
    DDL.count = DDL.high = 0;
}

void dropScalarDepCounts() {
    DSTB.high = std::max(DSTB.high, DSTB.NUMB);
    DDL.high = std::max(DDL.high, DDL.count);
    DSTB.NUMB = 0;
    DDL.count = 0;
}

void startLoopScalarDeps() {
    for (int e = 1; e <= DSTB.NUMB && e <= DSTB_MAX + 1; ++e) {
        const int s = DSTB.BASE[e];
        if (s >= 1 && s <= SYM_MAX) DSTB.Dsent[s] = 0;
    }
    dropScalarDepCounts();
}

}  // namespace zolt
