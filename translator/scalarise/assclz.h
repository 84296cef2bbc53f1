// The array-syntax scalariser.
#pragma once

namespace zolt {

// Scalarises the unit's array syntax. The statement checks run first over
// every statement: a unit with an error there is given up (its messages
// stand and it is copied as read). For Fortran 77 output, or when loops are
// not turned back into array syntax (-yv), the array statements then become
// DO nests block by block; a block whose loops may read what they write
// goes back as written. Fortran 77 output that still holds array syntax is
// given up with warning 116 ("array syntax") and copied as read. A type-S
// message anywhere in the unit gives it up as well.
void ASSCLZ();

}  // namespace zolt
