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

// RESHAPE: always marked for expansion.
void ASCFRS(int CALL, ShapeStack& st, int& RESULT, int& STATUS);
// TRANSPOSE of a rank-2 operand: the extents and the loop indices of the two
// dimensions exchanged.
void ASCFTP(int CALL, ShapeStack& st, int& RESULT, int& STATUS);
// SPREAD: the source's shape with an extent of NCOPIES inserted at DIM (a
// DIM that is no constant asks for expansion).
void ASCFSP(int CALL, ShapeStack& st, int& RESULT, int& STATUS);

// The shape-table entries of MATRIX_A and MATRIX_B left by the last
// MATMUL rule for its expansion.
struct MatmulOperands {
    int A = 0;
    int B = 0;
};

extern MatmulOperands ASMMOP;

// Load state: no operands.
void resetMatmulOperands();

// The rules of the inquiry, location and rearranging intrinsics: SHAPE,
// SIZE, UBOUND, LBOUND, MAXLOC, MINLOC, MERGE, MATMUL, PACK, UNPACK,
// EOSHIFT, CSHIFT and TRANSFER. Each leaves one word for the call on the
// stack.

// SHAPE: a rank-1 result of the source's rank.
void ASCFSH(int CALL, ShapeStack& st, int& RESULT, int& STATUS);
// SIZE: a scalar, the array and DIM checked.
void ASCFSZ(int CALL, ShapeStack& st, int& RESULT, int& STATUS);
// UBOUND and LBOUND: a scalar with DIM, else a rank-1 result of the array's
// rank.
void ASCFUB(int CALL, ShapeStack& st, int& RESULT, int& STATUS);
// MAXLOC and MINLOC: a rank-1 result of the array's rank, the MASK checked
// to conform with the array.
void ASCFML(int CALL, ShapeStack& st, int& RESULT, int& STATUS);
// MERGE: the shape of TSOURCE, FSOURCE or MASK, whichever is an array, the
// array ones checked to conform.
void ASCFMG(int CALL, ShapeStack& st, int& RESULT, int& STATUS);
// MATMUL: the operands' ranks and inner extents checked, the product's shape
// pushed and the operands kept in ASMMOP.
void ASCFMM(int CALL, ShapeStack& st, int& RESULT, int& STATUS);
// PACK: a rank-1 result, VECTOR's extent when given (else unknown), the
// MASK checked to conform with the array.
void ASCFPK(int CALL, ShapeStack& st, int& RESULT, int& STATUS);
// UNPACK of a rank-1 vector: the shape of the MASK (of FIELD for a MASK that
// is the constant true), FIELD checked to conform.
void ASCFUP(int CALL, ShapeStack& st, int& RESULT, int& STATUS);
// EOSHIFT and CSHIFT: the array's shape stays; SHIFT, BOUNDARY and DIM
// checked against its rank.
void ASCFES(int CALL, ShapeStack& st, int& RESULT, int& STATUS);
// TRANSFER: a scalar, or a rank-1 result of SIZE elements, or of as many
// elements of MOLD as the source's bytes fill; derived-type operands are
// left as written.
void ASCFTRFR(int CALL, ShapeStack& st, int& RESULT, int& STATUS);

// Runs the rule of the call's code among those above; false when the code
// has none.
bool ASCFXR(int CALL, ShapeStack& st, int& RESULT, int& STATUS);

// The stride/offset string of the integer constant VALUE.
int constantExtentOf(int value);

}  // namespace zolt
