// The Fortran 90 value lists of DATA statements (under -xd in the Fortran 77
// to Fortran 90 direction): repeats expanded, an array constructor of the
// values, RESHAPE to the first object's shape when it has rank 2 or more.
// The lists are entered in the expression table; the DATA statements keep
// the value lists they were given, so the output is unchanged.
#pragma once

namespace zolt {

inline constexpr int F90DATA_TOKENS = 2400;  // tokens of one converted list

// The converted value list of the XDATA3 entry e: its expression id, or 0
// when the entry needs none (no array constructor in its objects; no "(/",
// ":" or whole array in its values) or the list cannot be converted (more
// than F90DATA_TOKENS tokens, a repeat count that is not a positive
// integer constant, a list the conversion refuses).
int f90DataValues(int e);

// Walks the XIL and converts the value list of every XDATA3 entry that
// needs it.
void F90DATA();

}  // namespace zolt
