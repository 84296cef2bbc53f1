// Gather loops for sparse masks.
#pragma once

namespace zolt {

// The sparse transformation of the current loop's working copy. Each WHERE
// block (an ELSEWHERE part split off under the negated, saved mask) whose
// statements are vector assignments of references running with the loop
// becomes: the positions where the mask holds packed into an INTEGER index
// vector (an XPACK of the iteration values; the vector's extent temporary
// receives their count), a vector-length bracket of that count, and the
// statements with every reference taken through the index vector. Only in
// the Fortran 90 output with allocated array temporaries (-x R), for a
// loop translated on its own whose array temporaries follow its iterations
// (they are taken through the index vector too); a loop with no block
// gathered keeps its WHERE form and gets warning 578. A reduction left in a
// block that could not be gathered gives the loop up (message 103).
void SPARSE();

// The sparse step will try to gather the current loop's WHERE blocks (the
// SPARSE directive at optimisation level 3, the output form above): its
// reductions are then left in their blocks to be gathered with them.
bool sparseMayGather();

}  // namespace zolt
