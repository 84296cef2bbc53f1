// Gather loops for sparse masks.
#pragma once

namespace zolt {

// The sparse transformation of the current loop's working copy. The WHERE
// blocks are normalised first; the gathered form (an index vector packed
// from the mask) has no written form yet, so every loop keeps its WHERE
// form and gets warning 578.
void SPARSE();

}  // namespace zolt
