/*
 * Holds the loop working range and sets both ends to 0.
 */
#include "core/looprange.h"

namespace zolt {

LoopRange LRANGE;

void resetLoopRange() { LRANGE = LoopRange{}; }

}  // namespace zolt
