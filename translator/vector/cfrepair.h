// Conformability repairs: one side of an array statement rewritten so that
// every array operand runs its loops in the statement's target order. A
// swap of two loops becomes TRANSPOSE, a permutation RESHAPE with ORDER,
// missing loops SPREAD, a mixture both; anything else is copied into a
// temporary filled inside scalar sub-blocks or by a FORALL.
#pragma once

#include "vector/cftokens.h"

namespace zolt {

// Makes one side conformable with target. place > 0: a left side, place is
// the entry after the statement (where a temporary is stored back); 0: a
// right side or a mask (temporaries are filled before the repair point);
// < 0: a left side inside a WHERE block (no temporary allowed). The id is
// replaced when the side was rewritten; on a give-up the side is unchanged.
void CFXFRM(int& id, int target, int place, int keyTok, int keyPnt);

// The whole side at once when every array operand has the same order: -1
// with the rewritten side in out, else 0.
int CFXFPP(int id, int target, CfString& out);

// Appends TRANSPOSE (two loops) or RESHAPE of the operand from order held
// to order wanted.
void CFRSHP(int held, int wanted, const CfString& operand, CfString& out);

// Appends the operand and one SPREAD per loop of wanted that held lacks.
void CFSPRD(int held, int wanted, const CfString& operand, CfString& out);

// RESHAPE (or TRANSPOSE) to wanted's sequence, then SPREAD.
void CFRSSP(int held, int wanted, const CfString& operand, CfString& out);

// Copies the operand into a new array temporary filled inside scalar
// sub-blocks; the operand (tok, pnt) becomes that temporary. k is the
// operand's place in the side.
void CFSPTP(int place, int k, int& tok, int& pnt, int order, int pattern);

// Copies the operand into a new array temporary filled by a FORALL.
void CFSP4L(int place, int k, int& tok, int& pnt, int wanted);

}  // namespace zolt
