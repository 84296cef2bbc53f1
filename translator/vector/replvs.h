// Iteration operands used as values (not as subscripts) written as array
// constructors: the operand, extended over the linear integer expression
// around it (A x i + B), becomes (/ (s, s = B, U, A) /) with U the value at
// the last iteration and s a new INTEGER variable.
#pragma once

namespace zolt {

// Rewrites the input string of the final rewriting (TKT, ended by NEOL).
// Nothing is done in scalar-statement mode. A form that cannot be written
// (not linear, strip-mined, too large) gives the loop up.
void REPLVS();

// The first leaf, left to right, that is the iteration operand (with the
// nest-pass flag on and OPTON letter C off, the loop-index operand 202);
// node := -1 when there is none.
void ZLTPLO(int& node);

// One replacement in the current tree; node := the operand replaced, or -1
// when nothing is left or the loop was given up.
void ZLTPSH(int& node);

// Rewrites the linear context at the current tree root (the marked operand
// in TREE.PIVNOD, its form in LINF) into a sequence node (first, last[,
// step]) that takes the context's place.
void ZLTPTB();

// Turns every sequence node of the current tree into an array constructor.
void ZLTF8X();

}  // namespace zolt
