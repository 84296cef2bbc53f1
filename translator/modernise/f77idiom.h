// The frames of the Fortran 77 idiom rewrites: which rewrites run, when and
// in which order. F77XIL also turns TYPE into PRINT and ACCEPT into READ,
// and gives DATA lists fresh INTEGER names for the symbols that are not
// declared through.
#pragma once

namespace zolt {

// Phase 40, translation step (oldnew direction only); always 0.
int F77XIL();
// Phase 40, PREPO step (oldnew direction only).
void F77PRE();
// Phase 50, for every unit.
void F77AFT();

}  // namespace zolt
