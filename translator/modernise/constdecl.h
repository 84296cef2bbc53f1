// Fortran 90 declarations of named constants: one PARAMETER entity
// declaration, and the unit's own kind parameters when it does not take
// them from the kind module.
#pragma once

#include <string>

namespace zolt {

// The type part of a declaration of type code t in the Fortran 90 form:
// the keyword of its declaration row with the kind parameter in
// parentheses when the type takes one and it has been made; without the
// kind symbol the type's own keyword, so that no precision is lost.
// Derived types (21) read TYPE (name) of typeSym.
std::string typePart(int t, int typeSym);
// Appends typePart(t, typeSym) to out.
void appendTypePart(std::string& out, int t, int typeSym);

// sym's declaration "type, PARAMETER :: name = value"; status 0 when it was
// written, -3 otherwise.
void F90DPARM(int sym, int unused, int& status);

// One "integer, parameter :: KIND = selected_..._kind(n)" statement per kind
// parameter of the unit.
void F90KPARM();

}  // namespace zolt
