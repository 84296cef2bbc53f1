// The Fortran 77 to Fortran 90 rewrites and checks of the modernisation
// passes that the middle-pass chain runs.
//
// Least forms until the modernisation passes are built: each rewrites and
// reports nothing. A unit reaches them only once the parser can fill the
// XIL.
#pragma once

#include "modernise/eqremove.h"
#include "modernise/f77idiom.h"
#include "modernise/f90checks.h"
#include "modernise/initvalues.h"
#include "modernise/untyped.h"
#include "modernise/vaxstruct.h"

namespace zolt {

void F90DATA();
void SBF90MDS();

}  // namespace zolt
