// Matrix-product kernels of a translated nest: marking the kernel
// statements after a nest loop is translated, and writing them as MATMUL
// when the nest's block is finished.
#pragma once

#include <vector>

#include "core/exptab.h"

namespace zolt {

// Marks the kernel statement of the translated nest L (two or three tight
// loops, one statement) and L as a kernel nest.
void VECKRN(int loop);
// A zero assignment of the same section by the nest just before L: the
// kernel is then written as a plain assignment.
void VECDELIN(int L, int I);
// The zero assignment just before the nest L sets exactly the target's
// section (its left side is the target's tokens).
bool zeroStartMatches(int L, const ExprTokens& target);
// Writes the marked statement of kernel nest L as MATMUL; false when it
// cannot be written (the statement keeps its mark).
bool KRNGEN(int L);
// Every kernel nest from first to last: written, or its statement put back
// in its summed form.
void kernelsOfRange(int first, int last);
// After the levels of a whole nest are translated: a middle loop whose
// kernel waited for its enclosing loop is marked now when that loop was not
// translated.
void markWaitingKernels(const std::vector<int>& loops);
// After the innermost loop I of a nest is translated in whole-nest mode:
// when its statement will be a kernel once the enclosing loops are
// translated, those loops are opened again for translation.
void VKOPEN(int I);

// A loop opened again by VKOPEN whose block is not finished: it is
// translated as under the aggressive option (its operands may run through
// other loops than the target's).
bool kernelReopened(int L);

// Loops whose indices stay in generated kernel statements (filled by the
// generator, consumed by KRNMOV).
inline constexpr int KEPT_LOOPS_MAX = 20;
struct KeptLoops {
    int count = 0;
    int loop[KEPT_LOOPS_MAX] = {};
};
extern KeptLoops KEPT;

// After kernel statement S of the loop X spanning the kernel is generated:
// inside a block IF that closes before X ends, X's region loses its
// vector-block, sub-block and synchronisation marks (next = S); otherwise S
// is bracketed by a sub-block for each kept loop, outermost outside (next =
// the entry after S as it was).
void KRNMOV(int S, int X, int& next);

// The nest driver keeps (kernelNestKept) or puts back (kernelNestPutBack,
// before the loops' positions are recorded again) the block of the current
// nest.

// Kept: a loop that a kernel's absorbed start took out is deleted.
void kernelNestKept();
// Put back: that loop goes back into the loop chain.
void kernelNestPutBack();

// Load state: no kept loops, no marks, nothing reopened, merged or taken
// out.
void resetKernels();

}  // namespace zolt
