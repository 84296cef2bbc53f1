// Entity-oriented type declarations of a group of symbols (dummy
// arguments, local variables, external and statement functions, function
// entries), one type after another: type part with its kind parameter,
// attributes, "::" and the entities.
#pragma once

#include <string>

namespace zolt {

// Groups of symbols.
inline constexpr int GRP_NEEDDCL = 1, GRP_LOCAL = 2, GRP_PARAM = 3, GRP_DUMMY = 4, GRP_EXTFN = 5,
                     GRP_STMFN = 6, GRP_DUMMYARR = 7, GRP_DIMPARM = 8, GRP_FNENTRY = 9;

// Every type code of the group; status 0.
void F90DCTYP(int group, int& status, int file);

// The group's declarations of type code t.
void F90TMPDN(int t, int group, int file);

// A dummy procedure whose type statement carries the EXTERNAL attribute
// (so no EXTERNAL statement names it again).
bool dummyTypedExternal(int s);

// The unit's own function with a RESULT variable: its heading carries the
// type, so no type statement names it.
bool typedByHeading(int s);

// The declaration of a dummy of a generated internal procedure: its type,
// INTENT(IN), "::" and the name with its character length. For a function
// the procedure calls, its type declaration when the host declares it
// without EXTERNAL; false when nothing is written.
bool declareInternalDummy(int s);

}  // namespace zolt
