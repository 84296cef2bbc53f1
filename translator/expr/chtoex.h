// Conversion of a character text to a stored expression.
#pragma once

#include "core/cells.h"

namespace zolt {

// Tokenises cells[0..count-1] through the statement buffer (left empty)
// and stores the expression; its position, or 0 with the give-up flag set
// when it could not be converted.
int CHTOEX(const Cell* cells, int count);

}  // namespace zolt
