// The assignment statement writer: ordinary, array and pointer assignments,
// with the "=" of consecutive assignments aligned under layout letter 2 and
// the vectoriser's last-value and last-true-index right sides.
#pragma once

namespace zolt {

// Vectoriser markers that end a right side.
inline constexpr int TK_LASTVALUE = 190;  // the last value of an array temporary
inline constexpr int TK_LASTTRUE = 189;   // the element after the last true index of a mask

// XASSGN, XVASGN or XPASGN entry: left side and right side expression ids.
void TDYASG(int opcode, int left, int right, int entry);

}  // namespace zolt
