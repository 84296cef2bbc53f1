// Services of the vectoriser that the dependence repairs and re-rolling
// call, in the least form this floor can hold until the vectoriser's own
// are reachable from here.
#pragma once

#include <cstdint>

namespace zolt {

inline constexpr int IXTB_MAX = 69;

// The vectoriser's scalar table as re-rolling reads and rewrites it: the
// loop index first, then the loop's index scalars, each with its start
// and step strings (SOTB). Nothing on this floor fills it.
struct IndexTable {
    int count = 0;
    std::int32_t IXSYM[IXTB_MAX + 1] = {};
    std::int32_t IXSTRT[IXTB_MAX + 1] = {};
    std::int32_t IXSTEP[IXTB_MAX + 1] = {};
};

extern IndexTable IXTB;

void resetIndexTable();

// Replaces every operand (kind, pointer) in the expressions of the
// statement by (new kind, new pointer). The least form substitutes
// between two vector operands only; any other change gives the loop up.
void REPLTK(int statement, int kind, int pointer, int newKind, int newPointer);

// The index order of the expression tokens[1..n]; 0 when none is known.
// The least form knows none.
int CFFDOR(int n, const std::int32_t* tokens, const std::int32_t* pointers, int mode);

}  // namespace zolt
