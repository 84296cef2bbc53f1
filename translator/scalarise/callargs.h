// Array syntax in CALL arguments, DO parameters and FORALL headers: the
// values that reduce to a scalar are moved into variables assigned in
// front of the statement.
#pragma once

namespace zolt {

inline constexpr int ASCALL_ARGS_MAX = 501;

// Scalarises the array syntax in the parameters of the DO at E: the
// parameters holding it become variables assigned in front of the DO, the
// whole bracketed by XBGNTR and XENDTR (after the loop's XENDDO). On
// failure nothing is left but message 50. True when the DO was rewritten.
bool ASSCDO(int E);

// Scalarises the array syntax in the header of the FORALL at E: its
// triplets are entered anew in the FORALL table with their array-valued
// parts replaced by variables. True when the statement was rewritten.
bool ASSCFA(int E);

// The CALL at E with the array-syntax mark: bracketed by XBGNTR and
// XENDTR, its scalar-valued array arguments moved into marked assignments
// in front of it, the mark cleared. The XBGNTR, where the block scan
// starts again; 0 when E is not such a call.
int ASCALL(int E);

// The argument list LIST of routine FN at entry E with each argument that
// holds array syntax and yields a scalar replaced by a new variable
// assigned in front of E (a marked assignment): the new list's id, 0 when
// the list stays unchanged (an array-valued argument with array syntax
// gives message 49). BEFORE and AFTER are not used.
int ASCALL(int BEFORE, int AFTER, int E, int LIST, int FN);

}  // namespace zolt
