// Statement labels the translator picks for itself: a block of 1000 labels
// that clashes with no label of the unit (LABCNF), the labels handed out
// from it, and the map of fresh labels for copied statements (XPADLB).
#pragma once

namespace zolt {

inline constexpr int PICKED_LABELS = 1000;
inline constexpr int PADMAP_MAX = 750;  // pairs of the fresh-label map
inline constexpr int LABEL_LAST = 99999;

struct PickedLabels {
    int LABBLK = 0;  // first label of the block; 0 while none is picked
    int padCount = 0;
    int PADOLD[PADMAP_MAX + 1] = {};
    int PADNEW[PADMAP_MAX + 1] = {};
};

extern PickedLabels PLB;

void resetPickedLabels();

// True when the label is one of the translator's own.
inline bool isPickedLabel(int label) {
    return PLB.LABBLK > 0 && label >= PLB.LABBLK && label < PLB.LABBLK + PICKED_LABELS;
}

// The next label of the unit's block (the label counter advanced); 0 when
// no block was picked or the block is used up: a caller then refuses its
// change.
int FRESHLB();

// The fresh label paired with label in the map, a new pair when the label
// has none; 0 when the map or the block is full.
int XPADLB(int label);

}  // namespace zolt
