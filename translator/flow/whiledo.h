// DO WHILE and DO UNTIL loops made into counted DO loops, with the
// loop-conversion work record that the IF-loop pass and DOCOMP fill.
#pragma once

namespace zolt {

// Capacity of the body-block list of the work record.
inline constexpr int LOOP_BODY_BLOCKS = 2400;

// The nearest live DO loop before the entry (the entry itself first),
// walking back along LST; 0 when the walk meets stop or the list start.
int UTFDDO(int entry, int stop);
// The innermost live DO loop around the entry; 0 when the walk back meets
// stop or the list start.
int UTFENC(int entry, int stop);

}  // namespace zolt
