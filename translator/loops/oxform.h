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
void OXDSLP(int loop);
// Cuts L after the cut entry; the new loop, 0 when it cannot be made.
int OXDCHP(int loop, int cut, int before, int end);
// Expands L's scalar temporaries (not made here: the request refuses).
void OXDSTP(int loop);
// Retargets loop-index tokens and temporaries' orders from one loop to
// another; the new id, or the old one when nothing changed.
int OXRELP(int expression, int oldLoop, int newLoop);
void OXCLPS();
void OXCLLP(int loop);
void OXCLEX(int& expression, int loop, int& flag);
void OXMOVE();
void OXMVIN(int inner, int outer, int& resume);
void OXMVOT(int outer, int loop, int& resume);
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
