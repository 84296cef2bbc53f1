// MATMUL statements from marked kernel statements.
#pragma once

#include "core/exptab.h"
#include "core/tokens.h"

namespace zolt {

// Case codes: how the operands' index orders are turned into MATMUL.
inline constexpr int MM_PLAIN_CASE = 1;      // MATMUL(A, B)
inline constexpr int MM_TRANSPOSE_A = 2;     // MATMUL(TRANSPOSE(A), B); MATMUL(X, A) for a vector
inline constexpr int MM_TRANSPOSE_B = 3;     // MATMUL(A, TRANSPOSE(B))
inline constexpr int MM_TRANSPOSE_BOTH = 4;  // TRANSPOSE(MATMUL(B, A))

// A marked kernel statement read back as a tree (node numbers).
struct MmMarked {
    int root = 0, accum = 0, mark = 0, a = 0, b = 0, factor = 0, summed = 0;
    int scale = 0;  // the accumulator's factor f of C*f, 0 none
    int op = NPLUS;
    bool alone = false;  // the sum alone: the left side starts at zero
};

// Results of MMREPS.
inline constexpr int MMREPS_FAILED = -1, MMREPS_BOUNDS = 0, MMREPS_NO_LOWER = 1, MMREPS_WHOLE = 2;

// The section of one kernel subscript (dimension dim of array sym),
// appended to out: lower:upper[:stride], the lower bound omitted when it is
// the declared one, ":" for the whole dimension.
void MMREPS(int sym, int sub, int dim, ExprTokens& out, int& result);
// The sectioned reference: the kernel subscripts (those of the listed
// loops) become sections; the bare name when every dimension is whole.
bool MMARRF(int ref, const int* loops, int nloops, ExprTokens& out);
// The new left side (C's section) and right side (the MATMUL form for the
// case; plain: the product alone, else C [*f] +- product) of S.
bool MMGEN(int S, const MmMarked& m, int kase, bool plain, const ExprTokens& c, const ExprTokens& a,
           const ExprTokens& b, bool vector);

// The case for the dimensions of the row (column) index and the summed
// index in A (B).
int mmCase(int aRowDim, int aSumDim, int bColDim, int bSumDim);

// Rewrites a matrix-matrix kernel statement S of the nest L (outer), J
// (middle), I (innermost): its P1 and P2 become the sectioned left side and
// the MATMUL right side. false (S unchanged) when it cannot be written.
bool KRNMMM(int S, int L, int J, int I);
// The same for a matrix-vector kernel of the nest O, I.
bool KRNMM2(int S, int O, int I);

}  // namespace zolt
