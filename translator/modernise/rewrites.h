// The Fortran 77 to Fortran 90 rewrites and checks of the modernisation
// passes that the middle-pass chain runs.
#pragma once

#include "modernise/eqremove.h"
#include "modernise/f77idiom.h"
#include "modernise/f90data.h"
#include "modernise/f90checks.h"
#include "modernise/initvalues.h"
#include "modernise/untyped.h"
#include "modernise/vaxstruct.h"

namespace zolt {

// Under the Fortran 90 statement switch: the heading's XPROCD names the
// unit, a STOP or RETURN is put before the END of a main program or
// procedure that lacks one, OPEN states its sequential POSITION, PRINT
// becomes WRITE and a READ without unit reads unit 5.
void SBF90MDS();

inline constexpr int CLSTMY_STACK = 400;  // levels of UTCLSTMY's walk

// In the argument list under tree node root, an array written with bare
// colons only (A(:,:)) becomes the array itself; root follows when it is
// replaced. 0, or -1 after message 41 when the walk is too deep.
int UTCLSTMY(int& root);

// A function s whose interface comes from a file of its own (".inf"
// missing) under the interface-by-USE switch.
bool LEXTOUT(int s);

}  // namespace zolt
