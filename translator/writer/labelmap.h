// The label map of the unit being written: every label the written unit
// carries (a FORMAT label plus 9000000) with the number it is written with,
// statement and FORMAT labels numbered in two ascending series in the
// order their statements stand; and the move of FORMATs before END.
#pragma once

#include <vector>

namespace zolt {

inline constexpr int LBL_MAX = 750;           // entries of the map
inline constexpr int LBL_FORMAT = 9000000;    // added to a FORMAT label in the map
inline constexpr int DOSTK_MAX = 800;         // open strip-block ends during the walk

struct LabelMap {
    int count = 0;
    int OLD[LBL_MAX + 1] = {};
    int NEW[LBL_MAX + 1] = {};
    int inventedBase = -1;  // the unit's largest label, found on first need
    std::vector<int> invented;  // the numbers of the invented labels, in order
};

extern LabelMap TDYLBL;

// Load state: no labels mapped or invented.
void resetLabelMap();

// Moves FORMATs before END (-rf), gives the loop and block ends their
// generated labels and builds the map with the new numbers.
void TDYRNM();

// The number label is written with: from the map while a renumbering is on
// (a label not in it is kept and reported as missing), else the label.
// Without renumbering a label the translator invented (negative) is
// written as a number above every label of the unit, or, when that would
// pass 99999, as the highest number the unit leaves free.
int TDYLRN(int label);
// True for a label the translator invented for the unit (negative).
bool inventedLabel(int label);

// Forgets the unit's largest label before the next unit is written.
void resetInventedLabels();

}  // namespace zolt
