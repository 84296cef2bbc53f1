// Argument handlers of the ITERATIONS, COUNT, NODEPCHK and CNCALL
// directives, with the loop-iteration words they keep.
#pragma once

#include <string_view>

namespace zolt {

inline constexpr int ITRTBL_MAX = 20;

struct IterationWords {
    int ITERCOUNT = 0, ITERCOUNT_U = 0, ITERCOUNT_G = 0;  // count for all loops
    int ITRCNT = 0;                                      // ITRTBL entries in use
    int ITRSYM[ITRTBL_MAX + 1] = {};                     // index symbol
    int ITRVAL[ITRTBL_MAX + 1] = {};                     // its count
};

extern IterationWords ITW;

// Load state: no iteration counts given.
void resetIterationWords();

// ITERATIONS (mode 1) and COUNT (mode 2); text is the normalised directive
// text, start the position (from 1) of the "(" after the keyword.
void ARGITR(int start, int mode, int scope, std::string_view text);

// Name lists of NODEPCHK (mode 1) and CNCALL (mode 3).
void ARIGNR(int start, int mode, int scope, std::string_view text);

}  // namespace zolt
