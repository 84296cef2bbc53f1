// ALLOCATE and DEALLOCATE statements: the object list converted, the STAT=
// specifier taken apart, every object checked, and XALLC2 or XFREE2
// appended.
#pragma once

namespace zolt {

// The ALLOCATE statement in the buffer: STAT= taken apart, each object
// checked (allocatable, the right rank) and the list converted into an
// XALLC2 entry; status 0.
void PRALC8(int& status);
// The DEALLOCATE statement in the buffer: STAT= taken apart, the list
// converted and checked to hold names only, then an XFREE2 entry; status 0.
void PRDEAL(int& status);

}  // namespace zolt
