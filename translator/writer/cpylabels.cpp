/*
 * Keeps label pairs in slots 1 to count of one global table, searched in order; a reset only
 * zeroes count, which hides the old pairs.
 */
#include "writer/cpylabels.h"

namespace zolt {

CopyLabelMap CPYLBL;

void resetCopyLabelMap() { CPYLBL.count = 0; }

bool addCopyLabel(int oldLabel, int newLabel) {
    if (CPYLBL.count >= CPYLBL_MAX) return false;
    ++CPYLBL.count;
    CPYLBL.OLD[CPYLBL.count] = oldLabel;
    CPYLBL.NEW[CPYLBL.count] = newLabel;
    return true;
}

int copyLabelFor(int oldLabel) {
    // When a label was added twice, the first pair wins.
    for (int k = 1; k <= CPYLBL.count; ++k)
        if (CPYLBL.OLD[k] == oldLabel) return CPYLBL.NEW[k];
    return 0;
}

void markTranslatedLabel(int label) {
    for (int k = 1; k <= CPYLBL.count; ++k)
        if (CPYLBL.OLD[k] == label) CPYLBL.NEW[k] = -CPYLBL.NEW[k];
}

}  // namespace zolt
