// The nest transformations of the restructuring strategy on a nest the
// vectoriser has bracketed: distribution, collapse, loop moves
// (interchange) and removal of invariant index-array references.
#pragma once

#include <cstdint>

namespace zolt {

// Runs the requested transformations; status 0, or -1 when one ended with
// the give-up or abort flag.
void OXFORM(int& status);
// Wraps the outermost bracketed multi-loop nest and moves DATA/FORMAT out.
void OXTRBK();
// Distributes every loop with the distribute request.
void OXDIST();
// Distributes loop L over its inner loops: L is cut before and after each
// inner loop at its own level (a loop with scalar temporaries is handed to
// OXDSTP); the pieces without an inner loop are chosen for vectorising.
// Nothing is done where the pieces' order cannot be shown independent.
void OXDSLP(int loop);
// Cuts L after the cut entry; the new loop, 0 when it cannot be made.
int OXDCHP(int loop, int cut, int before, int end);
// Expands L's scalar temporaries (not made here: the request refuses).
void OXDSTP(int loop);
// Retargets loop-index tokens and temporaries' orders from one loop to
// another; the new id, or the old one when nothing changed.
int OXRELP(int expression, int oldLoop, int newLoop);
// Collapses every loop of the nest with the collapse request.
void OXCLPS();
// Collapses the loops marked collapsed inside L into L: their brackets go,
// L's trip count becomes the product of theirs, and the subscripts are
// rewritten; only when no loop of the nest carries a dependence.
void OXCLLP(int loop);
// Rewrites an expression for a collapse into loop L: in each subscript list
// the first collapsed loop index becomes L's and the later ones zero, and
// temporaries drop the collapsed loops from their orders; flag is 0.
void OXCLEX(int& expression, int loop, int& flag);
// Makes the requested loop moves along the nest: a loop moved inside its
// innermost or next inner loop, or outside its enclosing loops.
void OXMOVE();
// Interchanges outer loop O with inner loop I, O going right inside I;
// resume is the entry the walk goes on from (0 when nothing moved).
void OXMVIN(int inner, int outer, int& resume);
// Moves loop L, holding no inner loop, outside outer loop O; resume is the
// entry the walk goes on from (0 when nothing moved).
void OXMVOT(int outer, int loop, int& resume);
// Hoists the invariant index-array references of the loops marked for it
// into a new loop before their outer loop.
void OXRMIV();
// Mode 0: 1 when the expression holds a hoistable invariant reference,
// else -1. Mode 1 hoists (not made here: gives up).
int OXIVEX(int expression, int mode, int loop, int outer, int& newLoop, int& lastLoop);
// Strip-mines L in strips of SPACE iterations and moves the strip loop
// outside O, which must hold L as its only work; the strip loop, or 0
// when refused (the nest then as it was).
int OXBKLP(int loop, int outer);
// The expression with the strip offset added after every index token of
// L (the old id when it has none, 0 when it cannot be entered).
int OXBKAD(int expression, int loop, int strip, int lengthConst);
// Merges unrolled copies of one reduction statement: the count becomes 1
// and expressions[0] the merged expression on success.
void OXUNRDCT(int& count, const int* operators, int* expressions);

}  // namespace zolt
