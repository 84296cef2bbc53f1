// ALLOCATE and DEALLOCATE statements: the object list converted, the STAT=
// specifier taken apart, every object checked, and XALLC2 or XFREE2
// appended.
#pragma once

namespace zolt {

void PRALC8(int& status);
void PRDEAL(int& status);

}  // namespace zolt
