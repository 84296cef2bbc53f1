// Argument handlers of the ITERATIONS, COUNT, NODEPCHK and CNCALL
// directives, with the loop-iteration words they keep.
#pragma once

#include <string_view>

namespace zolt {

inline constexpr int ITRTBL_MAX = 20;

// Modes of ARGITR.
inline constexpr int ITR_ITERATIONS = 1;
inline constexpr int ITR_COUNT = 2;

// Modes of ARIGNR, and the directive codes of the XDIREC entries it makes
// (P1); the loop passes look the entries up by code.
inline constexpr int IGN_NODEPCHK = 1;
inline constexpr int IGN_MODE2 = 2;
inline constexpr int IGN_CNCALL = 3;
inline constexpr int IGN_MODE4 = 4;
inline constexpr int DIREC_NODEPCHK = 11;
inline constexpr int DIREC_MODE2 = 12;
inline constexpr int DIREC_MODE4 = 16;

struct IterationWords {
    int ITERCOUNT = 0, ITERCOUNT_U = 0, ITERCOUNT_G = 0;  // count for all loops
    int ITRCNT = 0;                                      // ITRTBL entries in use
    int ITRSYM[ITRTBL_MAX + 1] = {};                     // index symbol
    int ITRVAL[ITRTBL_MAX + 1] = {};                     // its count
};

extern IterationWords ITW;

// Load state: no iteration counts given.
void resetIterationWords();

// ITERATIONS (mode 1: name=value items into ITRTBL) and COUNT (mode 2: the
// count for all loops, at the levels of the scope); text is the normalised
// directive text, start the position (from 1) of the "(" after the keyword.
// A faulty argument gives message 77 (360 when ITRTBL is full); the items
// before it stay.
void ARGITR(int start, int mode, int scope, std::string_view text);

// Name lists of NODEPCHK (mode 1) and CNCALL (mode 3, no effect): at loop
// scope the names become an XDIREC entry (P1 the code, P2 the names as
// NIDENT operands) and a NODEPCHK list is marked pending for the next loop.
void ARIGNR(int start, int mode, int scope, std::string_view text);

}  // namespace zolt
