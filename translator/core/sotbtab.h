// The stride/offset table: subscript, stride, offset and bound strings,
// each stored once. An entry at p of L tokens: TOK[p] = L, TOK[p+1..p+L] the
// tokens; PNT[p] = CLEAN, PNT[p+1..p+L] the pointer words. The position is
// the entry's id. CLEAN is 0 for a clean string, the id of its clean copy,
// SOTB_NOT_SIMPLIFIED, or the negated id of a kept copy in the expression
// table.
#pragma once

#include <cstdint>

namespace zolt {

inline constexpr int SOTB_MAX = 24999;             // words 1..SOTB_MAX
inline constexpr int SOTB_ADD_LIMIT = 24998;       // count + n above it is full
inline constexpr int SOTB_COLLECT_AT = 17500;      // seven tenths of the table
inline constexpr int SOTB_NOT_SIMPLIFIED = 100000;
inline constexpr int SOTB_FREED = -123;            // first token of a freed entry

struct Sotb {
    std::int32_t TOK[SOTB_MAX + 1] = {};
    std::int32_t PNT[SOTB_MAX + 1] = {};
    int count = 0;           // last word in use
    bool collected = false;  // entries were freed in this unit

    // The token count of the entry at p.
    std::int32_t& LEN(int p) { return TOK[p]; }
    // The CLEAN word of the entry at p.
    std::int32_t& CLEAN(int p) { return PNT[p]; }
};

extern Sotb SOTB;

// The tokens of a string where they stand in the table: tok/pnt[1..n].
struct SotbView {
    const std::int32_t* tok;
    const std::int32_t* pnt;
    int n;
};

// String id read in place, n as SOTGET copies it (0 when id names no entry
// of positive length): for a reader of 1..n that adds nothing to the table
// while it reads.
SotbView sotbView(int id);

}  // namespace zolt
