// Code generation of a translated loop: the WHERE set-up and the sizing of
// its vector temporaries. The final rewriting is in vector/replace.h.
#pragma once

#include "vector/replace.h"

namespace zolt {

// FORALL form of the working copy: its vector assignments become one
// FORALL construct over the loop's index; any other statement refuses the
// loop (T 141).
void VC4ALL();
// Code generation for the current loop; status := 0. A matrix-product
// kernel has no code yet: such a loop is given up.
void VCCGEN(int& status);
// Words (REAL-sized) per element over the loop's array temporaries; word
// := 0.
int YTPCNT(int& word);
// Sizes the loop's array temporaries; strip-mines the block when they do
// not fit in SPACE words. A non-positive word count sizes nothing.
void YTEMP();
// Strip mining of the block; length := the strip length.
void YSTRIP(int& length);

// Clean-up of the range after the final rewriting: IF blocks the
// vectoriser made on a constant condition keep only the branch taken, and
// vector-length brackets of no elements go.
void RCLEAN(int first, int last);

// Folding of single-use temporaries of the given kinds (1 array, 2 scalar):
// a temporary defined once and used once later in the same block, where
// the move of its expression is safe, is replaced by that expression and
// its definition deleted.
void FOLDTP(int firstKind, int lastKind);

}  // namespace zolt
