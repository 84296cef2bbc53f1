// The index table of the loop under translation (core/ixtab.h): the loop
// index, induction scalars and scalars linear in the iteration, with the
// last values they need after the loop.
#pragma once

namespace zolt {

// Adds an entry for the symbol at the current statement; start -1 marks
// an incomplete induction entry. Full table: message 38 "IXTB".
void IXADD(int symbol, int start, int step);
// Induction scalars (s = s + invariant) of the working copy.
void IXSELF();
// Makes the scalar assigned by the current statement an index scalar; on
// any failure sets the failed flag (not handled) and withdraws a give-up.
void IXOTHR(int left, int right, int condition);
// Assignments of the last values after the loop; status 0.
void IXLAST(int& status);
// The condition temporary of an IF-type entry and its one-token
// expression, made on first use.
void IFSTMP(int condition, int& temporary, int& expression);

// Type class of a type: 1 integer, 2 REAL, 3 double, 0 other.
int ixTypeClass(int type);

// Symbol kinds changed for the loop are noted and put back when the loop
// is done with.

// Notes the symbol's kind before the loop changes it.
void ixNoteKind(int symbol);
// Puts the noted kinds back, the latest first, and forgets them.
void ixRestoreKinds();
// Start of a loop: empty table, no kinds noted.
void ixStartLoop();

}  // namespace zolt
