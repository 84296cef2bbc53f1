// MATMUL statements from marked kernel statements.
#pragma once

namespace zolt {

// Case codes: how the operands' index orders are turned into MATMUL.
inline constexpr int MM_PLAIN_CASE = 1;      // MATMUL(A, B)
inline constexpr int MM_TRANSPOSE_A = 2;     // MATMUL(TRANSPOSE(A), B); MATMUL(X, A) for a vector
inline constexpr int MM_TRANSPOSE_B = 3;     // MATMUL(A, TRANSPOSE(B))
inline constexpr int MM_TRANSPOSE_BOTH = 4;  // TRANSPOSE(MATMUL(B, A))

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
