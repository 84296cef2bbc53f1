// WHERE constructs in the block scalariser: the scalar-mask form, the
// tests the WHERE step makes on a construct's body, the negated mask of an
// ELSEWHERE part and the copy of a whole construct.
#pragma once

namespace zolt {

// Turns the WHERE construct at W (scalar mask) into an IF construct in
// place, bracketed by XBGNTR and XENDTR.
void ASWH2T(int W);

// True when the body of the WHERE at W calls a routine that takes arrays.
bool ASWHCALL(int W);

// Copies the construct from the WHERE at W to its END WHERE into a new
// unlinked chain FIRST .. LAST (FIRST 0 when it cannot be copied).
void ASWHSV(int W, int& FIRST, int& LAST);

// Moves the calls of routines that take arrays out of the WHERE at W: an
// END WHERE before each call and a WHERE on the same mask after it (on the
// negated mask in the ELSEWHERE part). MASK is the source mask, replaced by
// a mask temporary when the body may change what the mask reads; SAVED is
// set when it was. False when the mask would need a temporary that cannot
// be made: nothing is split.
bool ASWHSPLT(int W, int& MASK, bool& SAVED);

// The whole section T(:, ..., :) of the array T of rank RANK.
int wholeSection(int T, int RANK);

// The mask expression ID followed by .NOT., a new expression kept from the
// collection; ID itself when it cannot be made.
int negatedMask(int ID);

// True when an assignment of the WHERE construct at W assigns a variable
// that the mask MASK names (or one that may share its storage).
bool whereMaskConflict(int W, int MASK);

// True when every assignment of the WHERE construct at W can go into the
// construct's nests: both sides analysed and no reference to the assigned
// array inside the left side's subscripts.
bool whereBodyFits(int W);

}  // namespace zolt
