// Filling the loop-pair map (core/pairmap) for a nest.
#pragma once

#include "core/pairmap.h"

namespace zolt {

// Enters the pairs of loops under the loop (its nest within DOTB.DONSTE).
void LPIMAP(int loop);

}  // namespace zolt
