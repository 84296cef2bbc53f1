// The reverse Polish work string: the string the conversion builds and the
// expression routines fill before they store a result. Positions 1..RT hold
// the tokens; NEOL with pointer word 0 follows the last one.
#pragma once

#include <cstdint>

namespace zolt {

inline constexpr int RPN_MAX = 2500;  // tokens before the closing NEOL

struct RpnBuffer {
    int RT = 0;                                // token count
    std::int32_t RPN[RPN_MAX + 2] = {};        // token codes, 1..RT+1
    std::int32_t RPP[RPN_MAX + 2] = {};        // pointer words
};

extern RpnBuffer RPNBUF;

void resetRpnBuffer();

}  // namespace zolt
