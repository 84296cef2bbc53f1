// SHAPE, SIZE, UBOUND and LBOUND replaced by values from the shape
// analysis or the array's declaration: a temporary takes the call's place
// and is assigned in front of the statement, without a loop nest.
#pragma once

namespace zolt {

// SHAPE (code 738) of the call ASW.PTR2SC in statement S; H is SOURCE's
// shape entry. RESULT: the rewritten expression. Failure sets the give-up
// flag.
void AST2SH(int H, int S, int code, int& RESULT);

// SIZE without DIM (739) or with it (740); the value of an extent is
// MAX(e, 0) unless it is a constant.
void AST2SZ(int H, int S, int code, int& RESULT);

// UBOUND (750, 751 with DIM) and LBOUND (752, 753 with DIM): the declared
// bounds of a whole array, the extents and 1 for any other array.
void AST2UB(int H, int S, int code, int& RESULT);

}  // namespace zolt
