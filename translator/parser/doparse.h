// The counted DO statement: label, control variable, start, end and
// increment are read and checked, the iteration count is built, the four
// strings are kept in SOTB and the loop is entered in the DO-loop table.
#pragma once

namespace zolt {

inline constexpr int DO_PART_MAX = 50;    // tokens of the start and end strings
inline constexpr int DO_COUNT_MAX = 99;   // tokens of the converted control and of the count

// cell: the cell of the O of the keyword DO. status 0: no counted DO of
// this form; 1: the loop was entered (the DO-table count); 2: rejected
// with a message.
void DOPSR(int cell, int& status);

}  // namespace zolt
