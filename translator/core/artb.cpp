#include "core/artb.h"

namespace zolt {

Artb ARTB;

void resetArtb() { ARTB = Artb{}; }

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
