// DO statement writers: one counted DO statement from its parts, and the
// writer of an XDO entry that takes the parts from the DO-loop table.
#pragma once

namespace zolt {

// The XDO entry of loop p1: listing echo of a changed loop, label,
// construct name and the DO statement. depth counts the open translated
// blocks.
void TDYDLP(int entry, int opcode, int p1, int p2, int next, int depth);

// One counted DO statement, flushed: mode 0 with the comments of the entry
// fetched last, mode 2 without. A labelled loop under layout letter 1 (and
// not copy-through) loses its label: label and the loop's LABL become -1.
// start, end and increment are SOTB positions; index a symbol, or <= 0 the
// negation of an operand pointer word.
void TDYDOS(int mode, int loop, int& label, int index, int start, int end, int increment);

}  // namespace zolt
