// Temporaries of the scalariser: arrays for a WHERE mask and for the right
// side of an assignment, temporaries for references in a left side's
// subscripts to the assigned array, the bounds tree of a temporary's whole
// section, and the aliasing and sizing tests.
#pragma once

namespace zolt {

inline constexpr int ASIADP_LEVELS = 400;

// The expression tree of T(1:EXTENTS[1], ..., 1:EXTENTS[R]) (extents as
// stride/offset entries, R at most 7): its root. R below 1: message 41
// "ASBDTR-RANK", no tree, 0.
int ASBDTR(int T, int R, const int* EXTENTS);

// A LOGICAL temporary array of the shape of expression MASK, needed before
// statement S: its element at the index variables, 0 when it cannot be made
// (record 16 when an extent is not determinable).
int ASGTLT(int MASK, int S);

// A temporary array of rank R for the right side of assignment S, typed
// like its left side: its element at the index variables, 0 when it cannot
// be made (record 16, type T: the statement is given up).
int ASGTTP(int S, int R);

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

namespace zolt {

// Loop marks read by GETTMPAR.

// A temporary array modelled on array MODEL for the reference TOK/PNT[1..N]
// inside loops: PLAIN and LOOPREF (out) are T(subscripts as written) and
// T(subscripts with loop indices), a subscript that needs a loop of its own
// gets one (without XIL entries; its index variable is INDEXVARS[d], made
// when 0) and raises SUBSCRIPTED. A constant subscript drops its
// dimension; without dimensions T is a scalar. A size that is not constant
// is allocated around entries B..A.
void GETTMPAR(const int* TOK, const int* PNT, int N, int MODEL, int& PLAIN, int& LOOPREF, int B, int A,
              bool& SUBSCRIPTED, int* INDEXVARS);

}  // namespace zolt
