// WHERE, ELSEWHERE and END WHERE of the executable part, with the
// one-line and negated forms of a WHERE block.
#pragma once

namespace zolt {

// The opcodes writeWhereStatement writes.
bool isWhereStatement(int op);

// Writes entry e of opcode op (mask p1 for WHERE) into the statement
// buffer; true when the driver is to flush it. May turn the following
// ELSEWHERE or END WHERE into a no-op when it is merged here.
bool writeWhereStatement(int e, int op, int p1);

}  // namespace zolt
