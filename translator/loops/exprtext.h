// A stored expression read back into token and operand words, as the loop
// passes edit them.
#pragma once

#include <cstdint>
#include <vector>

#include "core/exptab.h"
#include "core/rpnbuf.h"

namespace zolt {

struct ExprText {
    static constexpr int WORK = RPN_MAX + 2;
    std::vector<std::int32_t> tok = std::vector<std::int32_t>(WORK + 1, 0);
    std::vector<std::int32_t> pnt = std::vector<std::int32_t>(WORK + 1, 0);
    int n = 0;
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
