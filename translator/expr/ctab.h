// The constant table.
#pragma once

#include "core/cells.h"

namespace zolt {

// Preset positions, fixed for every unit.
inline constexpr int CT_INT_ONE = 1;
inline constexpr int CT_INT_ZERO = 3;
inline constexpr int CT_REAL_ONE = 5;
inline constexpr int CT_REAL_ZERO = 8;

// Constant-text area: a caller puts a constant's characters in cells
// 1..length before calling ECTAB with that length.
inline constexpr int CTEXT_MAX = 3300;
extern Cell CTEXT[CTEXT_MAX + 1];

// Positions of the constants entered at the start of every unit.
extern int CT_TRUE, CT_FALSE, CT_BLANK, CT_BLANK2;

// Finds or enters a constant and gives its position. With a negative type,
// first is the value of an INTEGER constant; otherwise first is the length of
// the text in the constant-text area.
void ECTAB(int first, int type, int& position);

}  // namespace zolt
