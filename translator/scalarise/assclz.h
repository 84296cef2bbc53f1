// The array-syntax scalariser.
#pragma once

namespace zolt {

// Scalarises the unit's array syntax into loops, IF blocks and
// temporaries. Least form until the scalariser is built: it turns no
// statement into loops. Where the output is Fortran 90 the array
// assignments, WHERE and FORALL stay as written (a statement the
// scalariser cannot make safe stands unchanged anyway) and the writer
// writes them back. Where the output is Fortran 77 the unit is given up
// with warning 116 ("array syntax"); a statement in error gives it up
// without a message of its own. The middle passes then stop and the unit
// is copied as read.
void ASSCLZ();

}  // namespace zolt
