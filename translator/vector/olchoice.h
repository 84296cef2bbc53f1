// The loop choice of the restructuring strategy: how tightly each loop
// wraps its inner loops, which loop of every chain of enclosing loops
// becomes array syntax, the final vectorisation of the chosen loops, and
// the stride profile and collapse marks the vectoriser asks for.
#pragma once

namespace zolt {

// Tightness marks for R's nest; 4 when R is tight down to its innermost loop.
int OLTHGT(int root);
// What lies between an inner loop's boundary and L's bracket: direction 3
// walks backward to L's XBGNTR, any other forward to its XENDTR; 1 nothing,
// 3 plain assignments, 5 assignments to temporaries, 7 anything else.
int OLTHCK(int direction, int start, int loop, int stop);
// Tightness class of a loop with several inner loops: 3, 5 or 7.
int OLTHMI(int loop);
// Chooses loops in the nest DONEST..DONSTE.
void OLPICK();
// The largest LV and NST of the open loops; propagates the kernel mark.
void OLPMXNST(int& maxLevel, int& maxNest);
// Clears DOBIT5 bit 14 of first..last where the trip count may be hoisted.
void OLVLCH(int first, int last, int mode);
// Clears DOBIT5 bit 14 of loop L when its trip count, made only of names,
// constants, operators and the indices of loops outside it that stay
// loops, may be computed before outer loop O.
void OLVLCK(int loop, int outer);
// The loop to vectorise of A and B (0 neither).
void OLCHCE(int a, int b, int& chosen);
// Parts of OLCHCE's estimate.

// The shortness penalties of two trip counts (0 unknown; expected counts
// flagged).
void olShortness(int tA, bool expA, int tB, bool expB, int& pA, int& pB);
// A loop's stride weight: its share of non-unit strides, raised for an even
// span (most for a power of two), lowered for an odd one.
int olStrideWeight(int loop);
// A loop's score: dependences, stride weight and penalty, and the work under
// WHERE masks, weighted.
int olScore(int loop, int penalty);
// -1 when L's nest holds a reduction that forbids choosing L, else 0.
int OLCHAS(int loop);
// Makes L the chosen loop.
void OLMKLP(int loop, int mode);
// Final marks after the choice.
void OLPKEP();
// Vectorises the chosen loops of the current range; 4 when one was, else -1.
void OLFVCT(int& status);
// Stride profile and collapse marks of DOCUR; status 2.
void OLSCNT(int& count);
// Collapse marks of DOCUR.
void VCCLPS();
// The XENDTR closing the bracket at start, before the range end.
void OLSKIN(int start, int& close);
// OLSWOK, marking O chosen when the interchange is allowed.
int OLSWCH(int outer, int inner);
// 0 when outer loop O and inner loop I may be interchanged (neither
// synchronised, carrying a dependence or a kernel, the loops between them
// tight), else -1.
int OLSWOK(int outer, int inner);

}  // namespace zolt
