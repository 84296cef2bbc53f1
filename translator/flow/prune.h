// Pruning of the blocks no path from an entry of the unit reaches.
#pragma once

namespace zolt {

// Walk tables of the forward walks.
inline constexpr int WALK_STACK_MAX = 1600;
inline constexpr int WALK_DONE_MAX = 2400;
inline constexpr int WALK_SENTINEL = 9999;

// Deletes the statements of unreached blocks and those standing in no
// block, each region bracketed by an empty XBGNTR/XENDTR pair; pruned is
// 1 when anything was deleted.
void GFPRUN(int& pruned);

// Deletes first..last along NXT (to the end of the chain when last is not
// met); DO loops among them leave the DO table; FORMAT, XENDTK and bracket
// statements stay.
void LGXDEL(int first, int last);

}  // namespace zolt
