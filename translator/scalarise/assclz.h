// The array-syntax scalariser.
#pragma once

namespace zolt {

// Scalarises the unit's array syntax. The statement checks run first over
// every statement: a unit with an error there is given up (its messages
// stand and it is copied as read). Otherwise, until the loop builder is in,
// no statement is turned into loops: where the output is Fortran 90 the
// array assignments, WHERE and FORALL stay as written and the writer
// writes them back; where the output is Fortran 77 the unit is given up
// with warning 116 ("array syntax") and copied as read. A type-S message
// anywhere in the unit gives it up as well.
void ASSCLZ();

}  // namespace zolt
