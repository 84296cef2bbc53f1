// IMPLICIT statements: CHDTYP updates the implicit tables from which new
// symbols take their type, length and storage class, retypes the symbols
// the heading made before it, and leaves the statement's effect in the
// token table for the statement's XIMPLC entry.
#pragma once

namespace zolt {

inline constexpr int IMPLICIT_NONE_TYPE = 90;  // no implicit type

// Reads the IMPLICIT statement in the statement buffer. none: IMPLICIT
// NONE; special: IMPLICIT NONE, or a statement naming a derived type.
void CHDTYP(bool& special, bool& none);

}  // namespace zolt
