/*
 * Keeps the picked-label record and, on reset, clears the pair map only as far as padHigh.
 */
#include "core/pickedlabels.h"

#include "core/colclear.h"

namespace zolt {

PickedLabels PLB;

void resetPickedLabels() {
    clearUnitFront(PLB.PADOLD, PLB.padHigh);
    clearUnitFront(PLB.PADNEW, PLB.padHigh);
    PLB.LABBLK = 0;
    PLB.padCount = 0;
    // Zeroed only after both clears, which take their extent from it.
    PLB.padHigh = 0;
}

}  // namespace zolt
