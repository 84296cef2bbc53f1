// ALLOCATE and DEALLOCATE statements of the array temporaries of a
// translated block, the fill assignments of temporaries stored in another
// temporary, and the end of a translated block.
#pragma once

namespace zolt {

inline constexpr int ALLOC_LINES_MAX = 19;  // lines of one ALLOCATE statement

// ALLOCATE statements for temporaries first..last, then TDYFVW.
void TDYALL(int& first, int& last);
// The same as TDYALL, under the name its other callers use.
void TDYALX(int& first, int& last);

// The fill assignment of every member temporary of first..last.
void TDYFVW(int& first, int& last);

// DEALLOCATE of the current block's temporaries (allocation on only).
void TDYDAL();

// End of a translated block (endop not 0): DEALLOCATE and the enclosing
// block's context restored.
void TDYETB(int& a1, int& a2, int& allocated, int& depth, int& endop, int& entry, int& next);

}  // namespace zolt
