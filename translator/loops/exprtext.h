// A stored expression read back into token and operand words, as the loop
// passes edit them.
#pragma once

#include <cstdint>

#include "core/exptab.h"
#include "core/rpnbuf.h"
#include "core/scratch.h"

namespace zolt {

struct ExprText {
    static constexpr int WORK = RPN_MAX + 2;
    ScratchInts tok{WORK + 1}, pnt{WORK + 1};
    int n = 0;
    // Borrowed room: only the head is cleared; a load writes 1..n+1.
    ExprText() {
        for (int k = 0; k <= 2; ++k) tok[k] = pnt[k] = 0;
    }
};

// The stored expression id into s (from position 1); false when it cannot
// be read whole.
inline bool loadExprText(int id, ExprText& s) {
    s.n = 0;
    if (id < 1) return false;
    int start = 0, len = 0;
    EXPGET(id, start, len);
    if (len < 1 || len > RPN_MAX) return false;
    EXPOUT(id, s.tok.data(), s.pnt.data(), s.n);
    return s.n == len;
}

}  // namespace zolt
