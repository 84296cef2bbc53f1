// Repairs of a dependence found between two references of the loop:
// reordering the statements involved (or reading the fetched vector from a
// temporary copy), the index-set split of two references running towards
// each other, and the run-time conditions under which a conflict can
// really happen within one vector.
#pragma once

namespace zolt {

// Moves the fetching statement past the storing one, or copies the fetched
// vector into a temporary before the store. result: the statement after
// which the moved or inserted code stands; 0 when nothing was done, and
// then nothing changed.
void DVREOR(int a, int b, int d, int& result);
// 1 when the reorder table allows direction d (1..18) for order 1 or 2.
int dvReorderAllowed(int d, int order);
// Prepares the split conditions for two unit-stride references of
// dimension k moving towards each other.
void DVVCXS(int k, int a, int b);
// Extends the wait condition of the pair in dimension k.
void DVWAIT(int a, int b, int k);
// Extends the vector-length condition, or sets the loop's wait word to
// "no vector-length test".
void DVWTV(int a, int b, int k);

}  // namespace zolt
