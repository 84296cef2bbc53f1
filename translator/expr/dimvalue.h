// The value of an array dimension reference that the declarations fix: a
// literal bound, or an expression of named constants (kept as written for
// Fortran 90 output, as in REAL A(N) with PARAMETER (N = 80)).
#pragma once

namespace zolt {

// The CTAB position of the integer constant that the dimension reference
// (a CTAB position, or an SFTB entry negated) stands for; 0 when it is no
// constant.
int dimensionConstant(int ref);
// Its value, -1 when it is no constant.
int dimensionValue(int ref);
// The ADTAB entry that describes an array's declared dimensions (a shared
// entry followed); 0 when the symbol has none.
int declaredDimensions(int sym);

}  // namespace zolt
