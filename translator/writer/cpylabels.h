// The label map of copy-through output: pairs of a source label and the
// label it is written with. A new label made negative marks a label that
// is defined inside a translated region.
#pragma once

#include <cstdint>

namespace zolt {

inline constexpr int CPYLBL_MAX = 399;

struct CopyLabelMap {
    int count = 0;
    std::int32_t OLD[CPYLBL_MAX + 1] = {};
    std::int32_t NEW[CPYLBL_MAX + 1] = {};
};

extern CopyLabelMap CPYLBL;

// Empties the map (for every unit).
void resetCopyLabelMap();

// Adds the pair (old label, new label); false when the map is full.
bool addCopyLabel(int oldLabel, int newLabel);

// The new label paired with old label, or 0 when the map has none.
int copyLabelFor(int oldLabel);

// Negates the new label of every pair whose old label is label.
void markTranslatedLabel(int label);

}  // namespace zolt
