// Initial values given in type declarations, for Fortran 77 output: an
// initialised variable keeps its value static, so its value becomes a DATA
// statement after the declarations (never an assignment on entry, which
// would lose the implied SAVE); the declaration loses its "= value".
#pragma once

namespace zolt {

// 0, or -6 when the unit was abandoned during the pass. Changes nothing
// where the output is Fortran 90: the declarations keep their values.
int F90INITY();

}  // namespace zolt
