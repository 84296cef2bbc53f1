// Services of the vectoriser the scalar transformations call, in their
// least forms until the vectoriser provides them: none delivers a result,
// and a caller that needs one gives the loop up.
#pragma once

namespace zolt {

// The temporary holding the condition of an IF-type entry (XTHEN, XWHERE,
// XELSE, XOTHRW) as an expression id. Least form: 0, no temporary.
int WHRTMP(int entry);
// Replaces every operand (kind, pointer) in the statement's expressions by
// (new kind, new pointer). Least form: replaces nothing and gives the loop
// up.
void REPLTK(int statement, int kind, int pointer, int newKind, int newPointer);

}  // namespace zolt
