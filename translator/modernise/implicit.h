// IMPLICIT statements of regenerated Fortran 77 declarations: the unit's
// implicit typing rules written back, neighbouring letters of one type and
// length in one statement.
#pragma once

namespace zolt {

// Writes the unit's IMPLICIT statements (IMPLICIT NONE when letter A has
// no type); written is true when an IMPLICIT type statement was written.
void DCRIMP(bool& written);

// One IMPLICIT statement for letter classes first..last of type code t
// with length word len (a length position for CHARACTER, the derived type
// for type 21).
void DCRIMP2(int first, int last, int t, int len);

}  // namespace zolt
