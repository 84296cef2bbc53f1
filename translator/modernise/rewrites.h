// The Fortran 77 to Fortran 90 rewrites and checks of the modernisation
// passes that the middle-pass chain runs.
//
// Least forms until the modernisation passes are built: each rewrites and
// reports nothing; F77XIL reports that the unit can go on. A unit reaches
// them only once the parser can fill the XIL.
#pragma once

namespace zolt {

void F77PRE();
void F77AFT();
// TYPE to PRINT and ACCEPT to READ; non-zero when the unit cannot go on.
int F77XIL();
void F90CHEK();
void F90DATA();
void F90INITY();
void EQRMVL();
void XVAX2F90();
void SBF90MDS();
void IMPNON();

}  // namespace zolt
