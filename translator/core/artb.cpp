#include "core/artb.h"

#include <algorithm>

#include "core/colclear.h"

namespace zolt {

Artb ARTB;

void resetArtb() { ARTB = Artb{}; }

void clearArtbUnit() {
    Artb& a = ARTB;
    // An entry is built one past the count before the count takes it. With
    // no entry counted since the last clear none was built, nor the scratch
    // entry copied into: the columns are clear already (mark -1: checking
    // builds look at them), and a unit without loops touches none of them.
    const bool none = a.high == 0 && a.count == 0;
    const int high = none ? -1 : std::min(std::max(a.high, a.count) + 1, ARTB_MAX);
    auto clear = [&](auto& column) {
        if (!none) column[ARTB_SCRATCH] = 0;
        clearUnitFront(column, high);
    };
    for (auto* column : {&a.PT, &a.KD, &a.OP, &a.SP, &a.ST, &a.VD, &a.NS, &a.LK, &a.LH, &a.RH, &a.FG}) clear(*column);
    for (auto& column : a.SS) clear(column);
    a.count = 0;
    a.high = 0;
}

void artbCopy(int from, int to) {
    if (!artbSlot(from) || !artbSlot(to)) return;
    ARTB.PT[to] = ARTB.PT[from];
    ARTB.KD[to] = ARTB.KD[from];
    ARTB.OP[to] = ARTB.OP[from];
    ARTB.SP[to] = ARTB.SP[from];
    ARTB.ST[to] = ARTB.ST[from];
    for (int k = 1; k <= ARTB_DIMS; ++k) ARTB.SS[k][to] = ARTB.SS[k][from];
    ARTB.VD[to] = ARTB.VD[from];
    ARTB.NS[to] = ARTB.NS[from];
    ARTB.LK[to] = ARTB.LK[from];
    ARTB.LH[to] = ARTB.LH[from];
    ARTB.RH[to] = ARTB.RH[from];
    ARTB.FG[to] = ARTB.FG[from];
}

}  // namespace zolt
