#include "core/pickedlabels.h"

#include "core/colclear.h"

namespace zolt {

PickedLabels PLB;

void resetPickedLabels() {
    clearFront(PLB.PADOLD, PLB.padHigh);
    clearFront(PLB.PADNEW, PLB.padHigh);
    PLB.LABBLK = 0;
    PLB.padCount = 0;
    PLB.padHigh = 0;
}

}  // namespace zolt
