// Rewritten include files: under -xh without -xm every include file of a
// unit gets a Fortran 90 counterpart holding the declarations that came
// from it, named after its base name with "90" appended and made in the
// output directory; the unit names it in an INCLUDE line.
#pragma once

#include <string>

namespace zolt {

// The name of the counterpart of file k of the unit's file table (no
// directory).
std::string rewrittenIncludeName(int k);

// True when the unit's statement list holds an INCLUDE of file k.
bool unitIncludes(int k);

// True when it holds an INCLUDE of any file of the table.
bool unitIncludesAny();

// Writes the counterpart of file k from XINCLD entry `entry` (advanced as
// the declaration writer's walk leaves it); false when it could not be
// written (message 41: nothing listed, and the caller declares inline).
bool writeRewrittenInclude(int& entry, int k);

// The counterparts of the unit's include files not written yet, after the
// unit.
void F90INCLD(int first, int last);

}  // namespace zolt
