// Shift-stencil special forms of array assignments: B + CSHIFT(B, 1, 1)
// scalarised as if each shift were its ARRAY argument, the shifts then
// turned into index offsets on a narrowed loop with the first and last
// elements along the shifted dimension assigned on their own.
#pragma once

namespace zolt {

inline constexpr int SPECIAL_NONE = 0, SPECIAL_ASSIGNMENT = 1, SPECIAL_WHERE = 2;

// The special pattern of assignment or WHERE E (RX: its right side or mask
// holds a call to expand, SL its shape): 1 for a stencil assignment, 2 for
// a stencil WHERE, else 0.
int ASSPCL(bool RX, int SL, int E);

// True when assignment E is a shift stencil: every array call of its
// right side is a CSHIFT or EOSHIFT by 1 or -1 along one constant DIM, of
// an ARRAY holding no further call, and the right side is not itself a
// shift.
bool ASSPC1(bool RX, int SL, int E);

// True when WHERE construct E is a shift stencil: one assignment, whose
// sides hold no call, under a mask whose array calls are all such shifts,
// and no name shared by the mask and the two sides.
bool ASSPC2(bool RX, int SL, int E);

// True when some NIDENT operand of expression A is also one of B.
bool ASOVLP(int A, int B);

// Applies special form P: to the scalar assignment NEW just placed in the
// current nest (1), or to the current nest's mask IF at END WHERE (2).
void ASSP2S(int P, int NEW);

// The copy of TOK/PNT[1..N] in which every operand (TOKEN, POINTER) is
// replaced by RTOK/RPNT[1..RN], with sums of two constants folded: its id.
int ASSBST(int TOKEN, int POINTER, int N, const int* TOK, const int* PNT, int RN, const int* RTOK,
           const int* RPNT);

// One pass over the shift tree of the expression RIGHT: pass 1 finds the
// dimension d of its shifts and whether shifts by +1 and -1 occur (RIGHT,
// or 0 when a shift is not accepted); passes 2, 3 and 4 give the copy for
// the interior, the first element along d and the last (its id, 0 on
// failure).
int ASSPTT(int RIGHT, int PASS);

// True when the expression is a special function reference.
bool ASSPFN(int EXPRESSION);

// True when tree node NODE is an operator or an elemental or inquiry
// intrinsic whose simplified subtree is left with no operator from
// NNEQV on and no intrinsic: an expression that folds to plain operands.
bool ASCLBL(int NODE);

}  // namespace zolt
