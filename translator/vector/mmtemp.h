// Matrix-product kernels whose sum goes through a scalar: T = 0, the
// innermost loop T = T + A*B, then C = T (or C = C + T) after it. The three
// statements are merged into one accumulation of C before the enclosing
// loops are translated, and put back exactly when no kernel comes of it.
#pragma once

#include <cstdint>

#include "core/dotb.h"
#include "core/exptab.h"

namespace zolt {

// What MMTMPM changed: the innermost statement's old left and right side,
// the entry it inserted (always 0: an initialisation is absorbed, never
// rewritten into C), the initialisation it took out, and the statement U
// after the innermost loop that it took out (0: no merge).
struct MmUndo {
    int oldLeft = 0, oldRight = 0, inserted = 0, init = 0, use = 0;
    int initAfter = 0, useAfter = 0;  // where the two taken-out entries go back
};

// Merges the temporary T of the innermost translated loop I (one statement
// S, T = T +- SUM or T = SUM) with its initialisation before I and its use
// after I; undo.use is 0 when no merge was made. temp: T's symbol (a plain
// local of C's type; whether its value is read after the nest is the
// caller's question).
void MMTMPM(int I, int S, MmUndo& undo, int& temp);
// Puts back what MMTMPM changed.
void MMTMPR(int I, int S, const MmUndo& undo);

// The temporary form for the innermost loop I of the nest whose outer loop
// is L (two or three loops, the outer ones not translated yet): merged,
// the scalar dead after the nest and the kernel check passed (true), or
// left exactly as it was (false).
bool OLMTML(int L, int I);

}  // namespace zolt

namespace zolt {

// The accumulator's start before the innermost loop I of a kernel nest
// (I translated, its one statement S = C + SUM(...); the enclosing loops
// not yet): the last assignment to C before I in the enclosing loop's body,
// taken only when nothing between it and I reads or writes C. result: 1
// when it sets C to zero (absorbed: S becomes the sum alone and the
// assignment leaves the list), 0 when nothing is absorbed. init: the entry
// taken out; initAfter: the entry it followed.
// C(i,j) = C(i,j)*f gives result the node of the factor f (in the current
// tree), the start standing right before I: S becomes C*f + the sum.
void MMINT1(int I, int S, int& init, int& initAfter, int& result);

// The same for a start in the loop V that precedes the middle loop of the
// kernel nest of innermost loop I inside the outer loop: V (same count,
// start and step as the non-summed loop X or Y that is not the outer one)
// holds one assignment to C whose left side is S's (lhs) with V's index in
// the place of that loop's. C(v,j) = C(v,j) alone gives nothing. The
// assignment is taken out of the list (init, after initAfter).
void MMINT2(int I, int X, int Y, int type, int lhs, int& init, int& initAfter, int& result);

// Absorbs the zero start of the kernel nest L / I when the nest is tight
// once it is gone and the kernel check passes; otherwise leaves everything
// as it was.
bool absorbZeroStart(int L, int I);

// What absorbLoopStart changed: the loop V taken out (its DO-table row as
// it was, the entry its XDO followed), the start taken out of V, and the
// innermost statement's old right side.
inline constexpr int LOOP_START_DEPTH = 40;  // enclosing loops whose size is kept
struct LoopStart {
    int V = 0, init = 0, initAfter = 0, xdoAfter = 0, statement = 0, oldRight = 0;
    std::int32_t row[DOTB_COLS] = {};
    // The loops around V and their sizes (NST) before V was taken out.
    int outer[LOOP_START_DEPTH] = {}, size[LOOP_START_DEPTH] = {};
};
// The kernel nest L (outer), M, I (innermost, translated, its one statement
// C + SUM) whose start stands in the loop V just before M inside L: the
// start absorbed through MMINT2 and V, emptied, taken out of the
// statement list and the loop chain, so that the nest is tight; false
// leaves everything as it was.
bool absorbLoopStart(int L, int I, LoopStart& undo);
// Puts V back into the loop chain with its DO-table row as it was; with
// statements, V's entries and the start go back into the list too.
void restoreLoopStart(const LoopStart& undo, bool statements);
// The kernel was written: V leaves the DO table.
void dropLoopStart(const LoopStart& undo);

}  // namespace zolt

namespace zolt {

// A sum unrolled by hand or by the unroller: the outer loop L steps by u
// (2..20) and the statement of the innermost loop I adds a chain of u
// products whose subscripts in L's index run through consecutive offsets.
// Before L is translated (L's index still a name): whether the chain
// re-rolls into one product and the nest then passes the kernel check.
bool unrolledCandidate(int L, int I, int S);
// After L is translated (its sum a SUM over L): re-rolls the chain of S
// into one product over a loop u times as long and runs the kernel check;
// on success S's right side is the marked result and L's count (and its
// vector block's length) is multiplied by u. oldCount/oldLength: what they
// were, for putting back. S is left as it was when false.
bool VKUNRL(int L, int I, int S, int& oldCount, int& oldLength);

}  // namespace zolt
