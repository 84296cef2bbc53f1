// The index table IXTB of the loop under translation: every scalar whose
// value in iteration k is start + step * k with loop-invariant start and
// step. Entry 1 is the loop index.
#pragma once

#include <cstdint>

namespace zolt {

inline constexpr int IXTB_MAX = 69;

// IXFLAG: the induction increment holds a parenthesis.
inline constexpr int IXF_PAREN = 1;
// IXKIND: entered with a start (1) or as an induction update (2).
inline constexpr int IXK_PLAIN = 1, IXK_INDUCTION = 2;

struct IndexTable {
    int count = 0;
    std::int32_t IXSYM[IXTB_MAX + 1] = {};   // the scalar
    std::int32_t IXSTRT[IXTB_MAX + 1] = {};  // SOTB string of its value in iteration 0; -1 incomplete
    std::int32_t IXSTEP[IXTB_MAX + 1] = {};  // SOTB string of its increase per iteration
    std::int32_t IXSTMT[IXTB_MAX + 1] = {};  // the defining statement
    std::int32_t IXNEXT[IXTB_MAX + 1] = {};  // next entry of the same scalar, 0 last
    std::int32_t IXCOND[IXTB_MAX + 1] = {};  // condition temporary: >0 scalar, <0 negated mask
    std::int32_t IXLINE[IXTB_MAX + 1] = {};  // source line of the defining statement
    std::int32_t IXSEQ[IXTB_MAX + 1] = {};   // its sequence number
    std::int32_t IXKIND[IXTB_MAX + 1] = {};
    std::int32_t IXBITS[IXTB_MAX + 1] = {};  // BITS1 of the defining statement
    std::int32_t IXFLAG[IXTB_MAX + 1] = {};
};

extern IndexTable IXTB;

// Load state: no index variables.
void resetIndexTable();

// True when e is a position of the index table.
constexpr bool ixSlot(int e) { return e >= 1 && e <= IXTB_MAX; }

}  // namespace zolt
