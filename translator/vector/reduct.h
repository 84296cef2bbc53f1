// Reductions on a carried scalar: one statement V = V op e of the loop
// body is rewritten so that V is combined once with a reduction over the
// whole iteration space (SUM, PRODUCT, MAXVAL, MINVAL, COUNT, ANY, ALL,
// DOT_PRODUCT, or e times the iteration count).
#pragma once

namespace zolt {

// The statement defining and using the variable (token kind, pointer:
// NIDENT symbol or NARRCN array-table entry) is rewritten in place; SKIP
// is set when it is not, and the statement keeps its form.
void REDUCT(int kind, int operand, int statement);

// A MAX/MIN search with its index on a definition and a use (maxloc.cpp);
// result 0 when rewritten, 1 when the pair was not taken.
void IXMXMN(int first, int second, int& result);

struct ReductWords {
    bool SKIP = false;  // the last statement offered could not be handled
    // A sum taken in place in a loop whose count may be 0: the statement
    // (0 none), its loop and roll-back mark, and the zero stores deferred.
    int BARE = 0, BARELOOP = 0, BAREMARK = 0;
    int NBAREINIT = 0;
    int BAREINIT[4] = {};
};

extern ReductWords RDW;

// Load state: nothing skipped, no sum taken in place.
void resetReductWords();

// Called where the zero-trip guard of the current loop would go around the
// entries from first up to end: true when they hold only a sum taken in
// place, which needs no guard (a sum over no element is 0). Otherwise the
// zero stores that sum dropped are kept, so that it still starts from 0.
bool REDUNGUARDED(int first, int end);

// Bit of an XIL entry's BITS1: a statement rewritten as a reduction.

}  // namespace zolt
