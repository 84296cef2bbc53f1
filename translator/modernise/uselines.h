// USE lines of a unit whose declarations are written in Fortran 90 form:
// the Modules box and the USE line of the kind module.
#pragma once

namespace zolt {

// The unit's USE lines; entry is the XIL entry the caller stands at.
void F90DCLUS(int entry);

// A three-line comment box with the title, written straight to the output
// (counted as one output line) and to the listing.
void commentBox(const char* title);

}  // namespace zolt
