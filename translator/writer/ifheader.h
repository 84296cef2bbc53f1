// IF and ELSE IF headers: an empty IF block is dropped with its END IF, a
// block of one simple statement becomes a one-line logical IF, any other
// is a block IF header that raises the indentation.
#pragma once

namespace zolt {

// True when the statement at entry next can be the body of a one-line IF.
bool ONLNIF(int next);

// XTHEN (opcode 3) or XELSIF (5) at entry, next the entry after it. status
// 0: a complete header line; 1: go on without flushing (the block was
// empty, or the body of a one-line IF follows on the same line).
void TDYIFT(int entry, int next, int opcode, int& status);

}  // namespace zolt
