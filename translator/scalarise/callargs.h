// Array syntax in CALL arguments, DO parameters and FORALL headers.
#pragma once

namespace zolt {

// Scalarises the array syntax in the parameters of the DO at E. True when
// the statement was rewritten.
bool ASSCDO(int E);

// Scalarises the array syntax in the header of the FORALL at E. True when
// the statement was rewritten.
bool ASSCFA(int E);

// Moves the array-valued arguments of the CALL at E that yield a scalar
// into new variables assigned in front of it: the new argument list, 0 when
// nothing changed, -1 when the call cannot be handled (it stays as written).
int ASCALL(int E);

// The argument list LIST of the function reference FN in statement E
// (between BEFORE and AFTER) with its array-valued arguments placed in
// temporaries around E: the new list, 0 when nothing changed.
int ASCALL(int BEFORE, int AFTER, int E, int LIST, int FN);

}  // namespace zolt
