// Token replacement in the expressions of one statement.
#pragma once

namespace zolt {

// In the expressions of the statement, replaces every token (oldKind,
// oldPointer) by (newKind, newPointer) and stores the changed expressions
// back. A negative statement leaves the first token of an assignment's left
// side (the assigned variable) as it is. An assignment that gets a vector
// operand (NVECC, or a negative pointer: an array temporary) where it had
// none becomes an array assignment. Expressions read: P1 of XTHEN, XWHERE,
// XRETRN, XUNPCK and of the assignments; P2 of XPACK, XBGNVB, XCGOTO,
// XADVCE, XCALL, XAWAIT and of the assignments.
void REPLTK(int statement, int oldKind, int oldPointer, int newKind, int newPointer);

}  // namespace zolt
