// Stride/offset strings read in place by the flow passes, which add no
// entry while they read one.
#pragma once

#include "core/sotbtab.h"

namespace zolt {

// The tokens and pointer words of entry id, in place, as arrays indexed
// 1..n; gives n, its token count, or 0 (tok and pnt unset) when id names no
// entry.
inline int sotTokens(int id, const int*& tok, const int*& pnt) {
    if (id < 1 || id > SOTB.count) return 0;
    const int n = SOTB.LEN(id);
    if (n < 0 || id + n > SOTB.count) return 0;
    tok = &SOTB.TOK[id];
    pnt = &SOTB.PNT[id];
    return n;
}

}  // namespace zolt
