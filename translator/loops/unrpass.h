// The unrolling passes: which loops are unrolled and by how much (the early
// pass before translation, the late pass after it), the one body check
// that picks the factor, and the peeling of iterations. UNRFIRST and
// UNRAFTER are declared with the loop pass (loops/looppass.h), LPPEEL with
// the loop-index query (loops/lixaft.h).
#pragma once

namespace zolt {

// Unrolls the loop by its directive count.
void UNRDIRCT(int loop);
// Unrolls the loop when its trip count is a constant from 1 to the default
// count.
void UNRSHORT(int loop);
// Unrolls a loop heading a nest completely when it is short and small.
void UNRSOL(int loop);
// The late pass's choice for one loop.
void UNRPICK(int loop);
// Automatic unrolling of the loop's body between entries a and b.
void UNRBODY(int loop, int a, int b);
// Turns the sub-block a..b of the loop DOTB.DOCUR into a DO loop and
// unrolls it; out the entry now before the one that followed b.
void UNRSB(int a, int b, int& out);
// The loop's next sub-block after from, before to: 4 and its ends, or -1.
int UNRSBSE(int loop, int from, int to, int& a, int& b);
// Drops the no-ops between a and b; 4 when the body may be unrolled, -1 not.
int UNRXCHK(int loop, int a, int b);
// 4 when the loop may be unrolled, -1 not; trip its constant trip count or
// -1.
int UNRTSTLP(int loop, int& trip);
// 4 when the loop qualifies for the late pass, -1 not.
int UNRTESTV(int loop);
// Body check of first..last with the index and trip-count string: the
// factor to use (factor in: the one requested, 0 to choose, 9999 for the
// default) or a refusal (0 or negative), and whether labels and statements
// other than assignments must be handled.
void UNRCHK(int loop, int first, int last, int index, int trips, int& factor, bool& labels);
// -1 when a bound of the loop holds a colon, else 0.
int UNRDPC(int loop);
// flag 1 when an assignment between first and last holds (in its
// right-hand side, failing that its left-hand side) an array reference
// whose subscripts use the index of loop inner, not that of loop outer,
// and no array temporary; else 0.
void OUNROI(int first, int last, int outer, int inner, int& flag);

}  // namespace zolt
