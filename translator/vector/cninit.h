// The CNCALL routine list: routines whose calls may stay inside translated
// loops.
#pragma once

namespace zolt {

// Marks each routine named in the list with the callable flag (Bits2 bit
// 11) when the unit knows it as a function or subroutine.
void CNINIT();

}  // namespace zolt
