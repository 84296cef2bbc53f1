// IF loops (a label and a backward branch) made into DO WHILE loops, and
// counted DO loops where the DO WHILE conversion allows.
#pragma once

namespace zolt {

// Distance in statements from which a backward branch is not examined.
inline constexpr int IF_LOOP_SPAN_MAX = 4751;

// Finds IF loops over the blocks of the last build and rewrites each as a
// DO WHILE loop in the DO table; status := 1 when one was built.
void IFLOOP(int& status);
// Fixes the copied statements first..last for a second place in the unit
// (fresh labels, no marks); status -1 when the copy cannot be used.
void IFLPODO(int& status, int first, int last);

}  // namespace zolt
