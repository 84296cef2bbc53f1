// Services of the vectoriser the scalar transformations call, in their
// least forms until the vectoriser provides them: what a form cannot do
// gives the loop up.
#pragma once

namespace zolt {

// The temporary holding the condition of an IF-type entry (XTHEN, XWHERE,
// XELSE, XOTHRW) as an expression id. Least form: 0, no temporary.
int WHRTMP(int entry);
// Replaces every operand (kind, pointer) in the statement's expressions by
// (new kind, new pointer). Least form: a plain substitution in every
// expression of an ordinary statement; a negative statement (left-hand
// variable kept) and the pack statements give the loop up.
void REPLTK(int statement, int kind, int pointer, int newKind, int newPointer);

}  // namespace zolt
