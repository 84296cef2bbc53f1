// The statement buffer as the parsers read it: one character per position,
// '\0' at and past the end mark.
#pragma once

#include <string_view>

#include "core/cells.h"
#include "driver/stmtbuf.h"

namespace zolt {

inline char stmtChar(int k) {
    if (k < 1 || k >= STMT.NT) return '\0';
    const Cell c = STMT.TXT[k];
    if (c == EOS_MARK || c == EOI_MARK) return '\0';
    return charOf(c);
}

// Whether the characters from position k spell word.
inline bool stmtTextAt(int k, std::string_view word) {
    for (std::size_t i = 0; i < word.size(); ++i)
        if (stmtChar(k + static_cast<int>(i)) != word[i]) return false;
    return true;
}

}  // namespace zolt
