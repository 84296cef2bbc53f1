// Shape rules of the intrinsic calls that can be resolved by re-indexing
// the loops of the statement instead of being expanded: RESHAPE with a
// constant ORDER, TRANSPOSE and SPREAD along a constant DIM. Each checks
// its arguments, replaces their words on the shape stack by the call's,
// and in rewrite mode puts its rewritten argument in the call's place.
#pragma once

#include "scalarise/shapecmb.h"

namespace zolt {

// Every rule: CALL the call's node, st the walk's shape stack. RESULT gets
// the shape entry the expansion will need (find-call mode, expansion flag
// set); STATUS -4 after an error message, -2 after a table overflow, else
// unchanged.
void ASCFRS(int CALL, ShapeStack& st, int& RESULT, int& STATUS);
void ASCFTP(int CALL, ShapeStack& st, int& RESULT, int& STATUS);
void ASCFSP(int CALL, ShapeStack& st, int& RESULT, int& STATUS);

// The shape-table entries of MATRIX_A and MATRIX_B left by the last
// MATMUL rule for its expansion.
struct MatmulOperands {
    int A = 0;
    int B = 0;
};

extern MatmulOperands ASMMOP;

void resetMatmulOperands();

// The rules of the inquiry, location and rearranging intrinsics: SHAPE,
// SIZE, UBOUND, LBOUND, MAXLOC, MINLOC, MERGE, MATMUL, PACK, UNPACK,
// EOSHIFT, CSHIFT and TRANSFER. Each leaves one word for the call on the
// stack.
void ASCFSH(int CALL, ShapeStack& st, int& RESULT, int& STATUS);
void ASCFSZ(int CALL, ShapeStack& st, int& RESULT, int& STATUS);
void ASCFUB(int CALL, ShapeStack& st, int& RESULT, int& STATUS);
void ASCFML(int CALL, ShapeStack& st, int& RESULT, int& STATUS);
void ASCFMG(int CALL, ShapeStack& st, int& RESULT, int& STATUS);
void ASCFMM(int CALL, ShapeStack& st, int& RESULT, int& STATUS);
void ASCFPK(int CALL, ShapeStack& st, int& RESULT, int& STATUS);
void ASCFUP(int CALL, ShapeStack& st, int& RESULT, int& STATUS);
void ASCFES(int CALL, ShapeStack& st, int& RESULT, int& STATUS);
void ASCFTRFR(int CALL, ShapeStack& st, int& RESULT, int& STATUS);

// Runs the rule of the call's code among those above; false when the code
// has none.
bool ASCFXR(int CALL, ShapeStack& st, int& RESULT, int& STATUS);

// The stride/offset string of the integer constant VALUE.
int constantExtentOf(int value);

}  // namespace zolt
