// MAX/MIN assignments: a logical IF that assigns one compared operand to
// the other (IF (X .LT. Y) X = Y) becomes one assignment from a MAX or MIN
// intrinsic; the rewrite is undone after parsing when the unit uses MIN or
// MAX as a name of its own. The rewritten entries are listed in
// PRS.MAXMIN / PRS.MAXMINE.
#pragma once

namespace zolt {

inline constexpr int MAXMIN_MAX = 100;  // rewrites that can be undone

// Intrinsic tokens of the rewrite.
inline constexpr int TK_MAX = 64, TK_MAX0 = 65, TK_AMAX1 = 66, TK_DMAX1 = 67;
inline constexpr int TK_MIN = 70, TK_MIN0 = 71, TK_AMIN1 = 72;

// Offered the assignment of a logical IF, whose right side is in the work
// string: result 1 when the IF's XTHEN became the assignment, else 0.
void PRMNMX(int left, int& result);

// Undoes the rewrite of entry e (an XASSGN of the list) back into XTHEN,
// XASSGN, XENDIF when its intrinsic is affected by the unit's names.
void PRUNMX(int e);

}  // namespace zolt
