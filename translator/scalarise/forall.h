// FORALL statements and constructs into DO nests: one loop per index with
// the mask as an IF inside, and, where the nest may not run as plain loops,
// the split of the nest around each assignment through temporaries.
#pragma once

namespace zolt {

inline constexpr int FORALL_LOOPS_MAX = 30;     // loops of one FORALL nest under test
inline constexpr int FORALL_CONSTRUCTS_MAX = 59; // constructs enclosing one statement

// Converts every FORALL of the unit, then tests and splits the nests.
void AS4ALL();

// The DO loop of one FORALL index around FIRST .. LAST (the XFORAL and
// XE4ALL entries); INC may become the constant 1.
void AS4ADO(int IX, int ST, int ED, int& INC, int FIRST, int LAST);

// Tests every FORALL nest of the unit and splits those that need it.
void AS4ADD();

// True when a FORALL loop between the XDO FIRST and its XENDDO LAST cannot
// run as array operations.
bool AS4NLZ(int FIRST, int LAST);

// Splits the nest FIRST .. LAST around its assignments and masks.
void AS4SPLT(int FIRST, int LAST);

// The XDO and XTHEN entries enclosing STATEMENT inside the nest from FIRST,
// outermost first (an XTHEN whose ELSE part holds it negated); COUNT gets
// their number, FORALL_CONSTRUCTS_MAX + 1 when there are more.
void AS4DSTK(int STATEMENT, int FIRST, int& COUNT, int* LIST);

// True when the trip count of LOOP names none of the index variables of
// the first COUNT XDO entries of LIST.
bool AS4LNIN(int LOOP, const int* LIST, int COUNT);

// True when the mask MASK may stay where it is in the nest FIRST .. LAST.
bool AS4IDP(int MASK, int FIRST, int LAST);

// True when the assignment STATEMENT's target array occurs inside its own
// subscripts.
bool AS4IAAD(int STATEMENT);

// Turns ARRAY into an allocatable work array of rank N.
void F90ASAL(int N, int ARRAY);

}  // namespace zolt
