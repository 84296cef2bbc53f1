/*
 * Holds the single shared loop-pair map and empties it on reset.
 */
#include "core/pairmap.h"

namespace zolt {

LoopPairMap LPM;

void resetLoopPairMap() { LPM = LoopPairMap{}; }

}  // namespace zolt
