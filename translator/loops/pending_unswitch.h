// Services of other owners that unswitching and fusion call, in the least
// form they need until their owners' versions arrive.
#pragma once

namespace zolt {

// Replaces every operand (kind, pointer) by (newKind, newPointer) in all
// expressions of the statement and stores the rebuilt expressions.
void REPLTK(int statement, int kind, int pointer, int newKind, int newPointer);

}  // namespace zolt
