// The array table ARTB: the array references of the loop under analysis.
// Operands of token kinds NVECC and NARRCN point into it.
#pragma once

#include <cstdint>

namespace zolt {

inline constexpr int ARTB_MAX = 798;

struct Artb {
    int count = 0;                        // entries in use
    std::int32_t PT[ARTB_MAX + 1] = {};   // the symbol of the array reference
};

extern Artb ARTB;

void resetArtb();

}  // namespace zolt
