// The PARAMETER statement of one named constant in Fortran 77 form,
// optionally preceded by its type statement.
#pragma once

namespace zolt {

// MODE 1 writes the type statement first. STATUS 0 when written, -3 when
// nothing was (an array or derived-type constant, or no usable value).
void REGPRM(int sym, int mode, int& status);

}  // namespace zolt
