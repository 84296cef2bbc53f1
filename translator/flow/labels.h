// Statement labels the translator picks for itself: a block of 1000 labels
// that clashes with no label of the unit (LABCNF).
#pragma once

namespace zolt {

inline constexpr int PICKED_LABELS = 1000;

struct PickedLabels {
    int LABBLK = 0;  // first label of the block; 0 while none is picked
};

extern PickedLabels PLB;

void resetPickedLabels();

// True when the label is one of the translator's own.
inline bool isPickedLabel(int label) {
    return PLB.LABBLK > 0 && label >= PLB.LABBLK && label < PLB.LABBLK + PICKED_LABELS;
}

}  // namespace zolt
