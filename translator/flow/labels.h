// Statement labels the translator picks for itself: a block of 1000 labels
// that clashes with no label of the unit (LABCNF), the labels handed out
// from it, and the map of fresh labels for copied statements (XPADLB).
#pragma once

#include "core/pickedlabels.h"

namespace zolt {

// The next label of the unit's block (the label counter advanced); 0 when
// no block was picked or the block is used up: a caller then refuses its
// change.
int FRESHLB();

// The fresh label paired with label in the map, a new pair when the label
// has none; 0 when the map or the block is full.
int XPADLB(int label);

}  // namespace zolt
