// Vectorising, in place, a loop that the loop restructurer chose for array
// syntax and left as a translated block (XBGNTR ... XENDTR with its vector
// block): each statement is rewritten for the loop, IF blocks on array
// conditions become WHERE blocks, vectorised inner loops are wrapped in
// sub-blocks, then code generation and two-version code run.
#pragma once

namespace zolt {

inline constexpr int OLVECT_IF_LEVELS = 13;

// Vectorises the loop's translated block; resume is where the caller's walk
// goes on. A failure is left in RUN.GIVEUP.
void OLVECT(int loop, int& resume);

// Rewrites one expression for the current loop (kind 1 a left side, 2
// other); cls is 1 scalar, 2 per iteration, 3 array-valued.
void OLVEXP(int& id, int kind, int& cls);

// Rewrites the statements of a vectorised inner loop's block opened at
// entry; next is its XENDTR.
void OLTMIN(int& entry, int& next);

// Rewrites one expression of such an inner block.
void OLTMEX(int& id);

// The temporary that stands for t in the current loop (positive a scalar,
// negative an array temporary), 0 when t stays.
int OLVRMT(int t);

}  // namespace zolt
