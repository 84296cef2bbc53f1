// Conversions of constant-table entries: integer values, character counts,
// texts as cells, and the same constant in another numeric type.
#pragma once

#include "core/cells.h"

namespace zolt {

// The integer value of a constant whose base type is INTEGER; status 4 when
// valid, 0 when not (value then 0 unless a text overflowed).
void C2INT4(int constant, int& value, int& status);

// The length of a character constant as Fortran sees it: a backslash and
// the character after it count as one, except in Fortran 90 input without
// the extensions option. 0 for an INTEGER entry.
int CHARCNT(int constant);

// The characters of a text constant as cells[0..len-1]; result len (0 for an
// INTEGER entry or a position that names no entry). cells needs room for
// CTEXT_MAX cells.
int UTEXPCNS(int constant, Cell* cells);

// The INTEGER constant of the integer part of a numeric constant (an INTEGER
// constant is its own); -1 when there is none.
void UTC2IN(int constant, int& result);

// The same constant in the target type, among INTEGER, REAL, DOUBLE
// PRECISION, COMPLEX and their extended forms; -1 when not possible.
// Conversions that lose precision need allow.
void UTCNCV(int constant, int target, int& result, int allow);

}  // namespace zolt
