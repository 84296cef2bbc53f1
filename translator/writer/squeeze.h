// The two-line squeeze of fixed-form output: a statement that came out on
// two lines is joined into one when the blanks it can lose make room.
#pragma once

namespace zolt {

// Joins lines 1 and 2 of the statement buffer into line 1 when the joined
// line is shorter than line 1 was; leaves the buffer alone otherwise, and
// always when a blank could matter (an apostrophe, a FORMAT statement).
void TDYSQZ();

}  // namespace zolt
