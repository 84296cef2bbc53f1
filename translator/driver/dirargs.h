// Directive arguments.
#pragma once

#include "core/cells.h"

namespace zolt {

// Sets the alternate-code threshold ALTEXPR (scope 1 loop, 2 routine,
// 3 global) from the argument text cells[0..count-1] with its parentheses,
// or from MINVL when there is no text.
void EALTCD(int scope, bool value, const Cell* cells, int count);

}  // namespace zolt
