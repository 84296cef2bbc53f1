/*
 * Hands out unused statement labels from the unit's picked block and remembers which fresh label
 * stands for which old one, so a repeated request gets the same answer.
 */
#include "flow/labels.h"

#include "flow/flowgraph.h"

namespace zolt {

int FRESHLB() {
    if (PLB.LABBLK < 1) return 0;
    const int next = FLW.GENLAB + 1;
    // The counter moves only after these tests, so a refusal uses up no label.
    if (next < PLB.LABBLK || next >= PLB.LABBLK + PICKED_LABELS || next > LABEL_LAST) return 0;
    FLW.GENLAB = next;
    return next;
}

int XPADLB(int label) {
    for (int k = 1; k <= PLB.padCount; ++k)
        if (PLB.PADOLD[k] == label) return PLB.PADNEW[k];
    // Tested before FRESHLB, so a full map wastes no label.
    if (PLB.padCount >= PADMAP_MAX) return 0;
    const int fresh = FRESHLB();
    if (fresh == 0) return 0;
    ++PLB.padCount;
    PLB.PADOLD[PLB.padCount] = label;
    PLB.PADNEW[PLB.padCount] = fresh;
    if (PLB.padCount > PLB.padHigh) PLB.padHigh = PLB.padCount;
    return fresh;
}

}  // namespace zolt
