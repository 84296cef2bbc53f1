// The block of labels the translator picks for itself and the map of
// fresh labels for copied statements; flow/labels hands them out.
#pragma once

namespace zolt {

inline constexpr int PICKED_LABELS = 1000;
inline constexpr int PADMAP_MAX = 750;  // pairs of the fresh-label map
inline constexpr int LABEL_LAST = 99999;

struct PickedLabels {
    int LABBLK = 0;  // first label of the block; 0 while none is picked
    int padCount = 0;
    int padHigh = 0;  // most pairs held since the last reset
    int PADOLD[PADMAP_MAX + 1] = {};
    int PADNEW[PADMAP_MAX + 1] = {};
};

extern PickedLabels PLB;

// Load state: no labels picked, no fresh labels mapped.
void resetPickedLabels();

// True when the label is one of the translator's own.
inline bool isPickedLabel(int label) {
    return PLB.LABBLK > 0 && label >= PLB.LABBLK && label < PLB.LABBLK + PICKED_LABELS;
}

}  // namespace zolt
