// The loop-pair map: pairs of loops of one nest whose indices the
// dependence tests and the vectoriser treat as one (equal trip count and
// depth, statement ranges apart). Filled by LPIMAP (loops/looppair).
#pragma once

#include <cstdint>

namespace zolt {

inline constexpr int LOOPPAIR_MAX = 99;

struct LoopPairMap {
    int count = 0;
    std::int32_t LATER[LOOPPAIR_MAX + 1] = {};    // the later loop
    std::int32_t PARTNER[LOOPPAIR_MAX + 1] = {};  // its partner, an earlier loop
};

extern LoopPairMap LPM;

// Load state: no loop pairs.
void resetLoopPairMap();

}  // namespace zolt
