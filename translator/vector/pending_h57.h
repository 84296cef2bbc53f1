// Least forms of routines that are being built elsewhere; replaced when
// their owners' work arrives. Each gives the loop up rather than claim a
// rewriting it cannot make.
#pragma once

#include <cstdint>

namespace zolt {

// Rewrites one side of a statement that becomes a FORALL (index replacement).
void REP4AL(int& expression);

}  // namespace zolt
