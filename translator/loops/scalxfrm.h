// Transformations of the loop's scalars: promoted scalars with their last
// values and folding, carried scalars (reductions, the counter idiom and
// synchronised regions), wrap-around scalars and scalar peeling.
#pragma once

#include <cstdint>

namespace zolt {

// Flag bits of an array temporary (TMPTAB.REFW).
// Tokens of the last-value form.
inline constexpr int TK_LOOPNUM = 204;  // the loop (pointer) whose last iteration is meant
inline constexpr int TK_LASTVAL = 190;  // the element of the last iteration

struct ScalarXfrmWords {
    bool GUARDRT = false;  // conditional last values by the guard of the definitions
    int ROUTATTR = 0;      // attribute word of the current routine
};

extern ScalarXfrmWords SXW;

// Load state: no guarded last values, no routine attributes.
void resetScalarXfrmWords();

// Propagates a promoted scalar (kind NIDENT) or kind-7 element (NARRCN):
// the last value after the loop, refusals of uses under other conditions.
void DSPROP(int kind, int operand, int defs, int uses, int temp);
// Promoted scalar of the flow route (scalar table entry).
void DSPRPF(int entry);
// Last-value code for a definition under a condition; result 0.
void DSPRPC(int kind, int operand, int condition, int condOperand, int temp, int condLength, int defs,
            int uses, int defLink, int& result);
// A temporary holding the guard of the variable's definitions; its
// expression id, 0 none.
int DSPRPG(int kind, int operand);
// Wrap-around scalars.
void DSWRAP();
// A carried scalar, element (NARRCN) or temporary (NTEMP).
void DSCARY(int kind, int operand, int defs, int uses);
// Folding of promoted scalars into their uses.
void DSFOLD();
// Scalars of a fusion trial.
void DSFUSE();
// Scalar peeling.
void DSPEEL();
// The counter idiom under a WHERE mask; status -1 not found, 4 rewritten.
void DSPACK(int sym, int defs, int uses, int& status);
// 1 when the expression reads a temporary or a variable stored in the loop.
int VCSTOR(int expression);

}  // namespace zolt
