// The reverse Polish work string: the string the conversion builds and the
// expression routines fill before they store a result. Positions 1..RT hold
// the tokens; NEOL with pointer word 0 follows the last one.
#pragma once

#include <cstdint>

#include "core/tokens.h"

namespace zolt {

inline constexpr int RPN_MAX = 2500;  // tokens before the closing NEOL

struct RpnBuffer {
    int RT = 0;                                // token count
    std::int32_t RPN[RPN_MAX + 2] = {};        // token codes, 1..RT+1
    std::int32_t RPP[RPN_MAX + 2] = {};        // pointer words
};

extern RpnBuffer RPNBUF;

// Load state: the work string empty.
void resetRpnBuffer();

// Appends a token and closes the string with NEOL; false, with nothing
// written, when the string is full.
inline bool rpnAppend(std::int32_t tok, std::int32_t pnt) {
    if (RPNBUF.RT >= RPN_MAX) return false;
    ++RPNBUF.RT;
    RPNBUF.RPN[RPNBUF.RT] = tok;
    RPNBUF.RPP[RPNBUF.RT] = pnt;
    RPNBUF.RPN[RPNBUF.RT + 1] = NEOL;
    RPNBUF.RPP[RPNBUF.RT + 1] = 0;
    return true;
}

}  // namespace zolt
