// Temporaries of the scalariser: references in a left side's subscripts to
// the assigned array, and the aliasing and sizing tests.
#pragma once

namespace zolt {

inline constexpr int ASIADP_LEVELS = 400;

// The left side TOK/PNT[1..N] of S with every reference in it to the
// assigned array (or an array that may share its storage) evaluated into a
// temporary before S. RESULT: -99 nothing to do; the id of the rewritten
// left side; 0 when a temporary cannot be made.
void ASIADP(const int* TOK, const int* PNT, int N, int S, int& RESULT);

// True when the different arrays A and B may share storage through POINTER
// or TARGET.
bool ASSYPTTG(int A, int B);

// Whether a temporary may be sized by the extent string EXTENT: never.
bool ASAUTO(int EXTENT);

}  // namespace zolt
