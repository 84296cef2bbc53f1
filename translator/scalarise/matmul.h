// MATMUL, DOT_PRODUCT, MAXLOC and MINLOC of an array statement expanded
// into loops that accumulate a running value in front of the statement.
#pragma once

namespace zolt {

// Each expands the call ASW.PTR2SC of statement S; H is the shape entry
// the shape walk reported for it, LEFT the assignment's left side or 0.
// RESULT: the rewritten expression, or -98 when the product went straight
// into the left side (MATMUL only). Failure sets the give-up flag.

// MATMUL: the product summed (ANDed and ORed for LOGICAL) by a nest of
// loops before S, straight into the left side when it can take it, else
// into a new array that replaces the call.
void AST2MM(int H, int S, int LEFT, int code, int& RESULT);
// DOT_PRODUCT: a new scalar summed (ANDed and ORed for LOGICAL, the first
// operand conjugated for COMPLEX) over one loop before S.
void AST2DT(int H, int S, int LEFT, int code, int& RESULT);
// MAXLOC and MINLOC: a new INTEGER array of the array's rank set by loops
// before S to the location of the first greatest or least element (under
// the MASK).
void AST2ML(int H, int S, int LEFT, int code, int& RESULT);

}  // namespace zolt
