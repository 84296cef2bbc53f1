// Conformability pass over a translated nest: every array statement of the
// range gets operands that run their loops in one order (TRANSPOSE,
// RESHAPE, SPREAD, temporaries or FORALL), block IFs on array conditions
// become WHERE blocks, and the pass's temporaries are bracketed with
// ALLOCATE and DEALLOCATE.
#pragma once

#include <cstdint>
#include <vector>

namespace zolt {

// Runs the pass over the range XIL.XRNGFS .. XIL.XRNGND (the block's
// XBGNTR to its end); the range end moves when temporaries are bracketed
// after it. A give-up is left in RUN.GIVEUP.
void CFBLTY();

// Normalises one expression: array references whose subscripts are
// array-valued become NVECC operands. 0 no expression, 1 scalar, 3
// array-valued; id is replaced by a rebuilt expression, negated when it
// reduces over a loop.
int CFVEXP(int& id);

// -1 when the expression needs a FORALL against target (full order and
// left-side key for a statement reducing over loops), else 0.
int CF4ALL(int id, int target, int reduced, int full, int keyTok, int keyPnt);

// Appends one FORALL-table row per loop of the order: before is the table's
// count before them, rows their number.
void CF4ACL(int order, int& before, int& rows);

// A subscript of CFARRY: a token run (pointer words beside).
struct CfRun {
    std::vector<std::int32_t> tok, pnt;
};
// The array reference symbol(subscripts) becomes an ARTB entry, shared with
// an equal one: its number, 0 when the table is full (message 38 "ARTB").
int CFARRY(int symbol, const std::vector<CfRun>& subscripts);

}  // namespace zolt
