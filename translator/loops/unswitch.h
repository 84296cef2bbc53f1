// Unswitching: a block IF whose condition does not change in a loop moves
// out of it, around two versions of the loop.
#pragma once

namespace zolt {

inline constexpr int KN_LABEL_PAIRS = 100;  // label pairs of one copy
inline constexpr int KN_SPAN = 81;          // loops spanning this many sequence numbers are left
inline constexpr int KN_DO_COUNT = 35;      // DO-table column: unswitchings of this loop version

// The label map of the copy under relabelling emptied.
void resetUnswitchMap();

// The pass over the unit.
void KNIIFR();
// The candidate IF of loop L (0 when none). mode 0: any invariant block IF
// of an innermost loop; mode 1: the IF hoisted before (BITS2 bit 1), with
// condition c, in an enclosing loop.
void KNDOCK(int L, int& ifEntry, int mode, int c);
// True when the IF's condition cannot change inside L.
bool KNIFND(int ifEntry, int L);
// True when a and b are the same expression or a symbol operand of a
// occurs in b.
bool KNUSED(int a, int b);
// True when L's range holds a CALL or a statement treated like one.
bool KNDOER(int L);
// Splits the ELSE IF at E into ELSE and a nested block IF; 4, or -1 when
// the chain from E reaches no END IF.
void KNCHEI(int E, int& status);
// Unswitches L on the IF.
void KNDIIR(int L, int ifEntry);
// The last statement of L's range with BITS2 bit 1, or 0.
int KNFBIT(int L);
// Fresh labels for the copy M: status 1 when a label changed, 999 when
// the map overflowed.
void KNRNDO(int M, int& status);
// The new label of a mapped old one (found 1), else the label itself.
void KNRLAB(int label, int& newLabel, int& found);
// DO-table entries for the loops nested in the copy first..last of M.
void KNDOUP(int M, int first, int last);
// Fresh construct names in the copied range first..last.
void CHGCONAM(int first, int last, int oldLoop, int newLoop);

// The next member of the block-IF chain after e (ELSE IF, ELSE or END
// IF at e's level); 0 when the list ends first.
int chainNext(int e);

}  // namespace zolt
