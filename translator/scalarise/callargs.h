// Array syntax in CALL arguments, DO parameters and FORALL headers: the
// values that reduce to a scalar are moved into variables assigned in
// front of the statement.
#pragma once

namespace zolt {

struct TokenString;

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

// An array-valued actual argument (LEN tokens) prepared for a call at
// CALLPOS. MODE 0: RESULT is its first element (a section that is one
// block in array element order). Otherwise RESULT names a rank-1
// temporary of its type and size: unless KIND is 2 it is filled with
// PACK(argument, .TRUE.) before the call, and unless KIND is 1 the
// argument is assigned from it after the call (RESHAPE to its shape
// beyond rank 1); modes 1 and 2 first freeze the argument's subscripts
// (ASIXSB). Both assignments are marked array statements. The temporary
// needs constant extents (ALLOC and DEALLOC, the places of an allocation,
// are not used): false after array-syntax message 16, or 106 for a
// CHARACTER length that is not known.
bool ASACRG(int MODE, int LEN, const int* TOK, const int* PNT, int& RESULT, int ALLOC, int DEALLOC, int CALLPOS,
            int KIND);

// NAME ( item, ... ) with each subscript item that names a variable
// assigned to a new INTEGER variable in front of POSITION and replaced by
// it, into OUT (the rest copied); false when OUT would not hold it.
bool ASIXSB(int LEN, const int* TOK, const int* PNT, int POSITION, TokenString& OUT);

// Expression ID with every scalariser index variable that indexes no loop
// of the last generated nest replaced by 1: the new id, ID when nothing
// changed.
int ASIRID(int ID);

}  // namespace zolt
