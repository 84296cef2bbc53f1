/*
 * Holds the FORALL table; emptying it resets only the count, so stale rows stay above it.
 */
#include "core/f4lstk.h"

namespace zolt {

ForallTable F4LSTK;

void resetForallTable() { F4LSTK.count = 0; }

}  // namespace zolt
