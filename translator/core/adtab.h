// The array dimension table ADTAB: four parallel columns. An entry at word w
// of rank n has NDIM = n in column 1 and SIZE (the element count, a
// dimension reference) in column 4 at w, and per dimension d the extent,
// lower bound, upper bound and stride at w+d. The word after the last entry
// has NDIM 0.
#pragma once

#include <cstdint>

namespace zolt {

inline constexpr int ADTAB_MAX = 1000;

struct Adtab {
    std::int32_t PDIM[ADTAB_MAX + 1] = {};   // column 1: NDIM at a header
    std::int32_t PSTRT[ADTAB_MAX + 1] = {};  // column 2
    std::int32_t PEND[ADTAB_MAX + 1] = {};   // column 3
    std::int32_t PCUM[ADTAB_MAX + 1] = {};   // column 4: SIZE at a header
    int next = 1;                            // next free word
};

extern Adtab ADTAB;

void resetAdtab();

inline std::int32_t& NDIM(int w) { return ADTAB.PDIM[w]; }
inline std::int32_t& SIZE(int w) { return ADTAB.PCUM[w]; }

// An entry for a rank-|n| array from PDIM/PSTRT/PEND/PCUM[1..|n|] and the
// size in PCUM[|n|+1], shared
// with an equal entry; 0 when none can be made. With n negative the strides
// and the size are computed first into PCUM[1..|n|+1].
int ADDARR(int n, std::int32_t* pdim, std::int32_t* pstrt, std::int32_t* pend, std::int32_t* pcum);

}  // namespace zolt
