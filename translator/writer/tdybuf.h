// The writer's statement line buffer. For now it holds only the number
// text that TDYI2C fills; the line texts and the other work texts join it
// with the statement writers.
#pragma once

#include <string_view>

namespace zolt {

inline constexpr int NUMTXT_LEN = 132;

struct TdyBuf {
    char NUMTXT[NUMTXT_LEN];  // digits of an integer, left-justified, blank-filled
    int NUMLEN = 0;           // characters in use

    TdyBuf();
};

extern TdyBuf TDYBUF;

void resetTdyBuf();

// The used part of the number text.
inline std::string_view numText() { return {TDYBUF.NUMTXT, static_cast<std::size_t>(TDYBUF.NUMLEN)}; }

}  // namespace zolt
