// Statement vectorisation of the working copy: every statement converted
// to its vector form in place.
#pragma once

#include "vector/subscr.h"

namespace zolt {

inline constexpr int SUBBLOCK_MAX = 20;  // open sub-blocks of a translated block

// Vectorises every statement of the working copy.
void VECTRZ();
// A leftover iteration operand in an expression.
void VECEXCHK(int expression);
// Drops IF (x .NE. 0) around v = v + x*p; ifEntry becomes 0 when it did.
void VCDELF(int condition, int& ifEntry, int next);
// Drops the guard n .GT. 0 around an inner translated loop.
void VCDVLT(int vectorBlock, int& condition);
// Moves an invariant scalar assignment behind the vector block; true when moved.
bool VECINV(int statement, int p1, int p2, int p3, int condition);
// A new scalar for the target of a scalar assignment: its left side (> 0),
// 0 nothing done, -1 the statement takes the vector path.
int VECTSC(int statement, int left);
// The first later assignment in the vector block with the same left side.
int FDLEFT(int first, int left);
// Promotes the target of an assignment to an array temporary.
void PRPSCA(int& left, int& right);

}  // namespace zolt
