// The temporaries table TMPTAB: array temporaries 1..999 and scalar
// temporaries 1..598, with their type codes.
#pragma once

#include <cstdint>

namespace zolt {

inline constexpr int TMPARR_MAX = 999;
inline constexpr int TMPSCL_MAX = 598;

struct Tmptab {
    std::int32_t TYPE[TMPARR_MAX + 1] = {};  // array temporaries' types
    std::int32_t TYP[TMPSCL_MAX + 2] = {};   // scalar temporaries' types
    int acount = 0;                          // highest array temporary in use
    int scount = 0;                          // highest scalar temporary in use
};

extern Tmptab TMPTAB;

void resetTmptab();

}  // namespace zolt
