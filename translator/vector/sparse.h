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
// loop translated on its own that has made no array temporary; a loop with
// no block gathered keeps its WHERE form and gets warning 578.
void SPARSE();

}  // namespace zolt
