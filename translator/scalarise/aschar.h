// Statements the scalariser leaves alone: plain assignments, and array
// statements with CHARACTER operands.
#pragma once

namespace zolt {

// True when the statement at E must be left unchanged; NEXT gets the entry
// after it (for a WHERE, after its END WHERE). MODE 1 reports a CHARACTER
// operand with array-syntax record 41 (type T).
bool ASCHAR(int E, int& NEXT, int MODE);

// True when the expression ID has an operand of CHARACTER type.
bool characterOperand(int id);

}  // namespace zolt
