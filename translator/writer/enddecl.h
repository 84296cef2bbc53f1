// The end of a unit's declaration part: type statements for the symbols
// that still need a declaration, the compiler temporaries' declarations,
// and the comments the end-of-declarations entry carries.
#pragma once

namespace zolt {

// entry: the end-of-declarations entry.
void TDYDCM(int entry);

}  // namespace zolt
