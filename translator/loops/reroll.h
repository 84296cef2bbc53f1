// Re-rolling of hand-unrolled loop bodies: a body that repeats one
// statement c times (c the loop's constant step), each copy one element
// further on, or a sum of c consecutive elements, becomes one statement
// over c times as many elements.
#pragma once

namespace zolt {

// Mode 1: the statement form; any other mode: the reduction form. The
// loop is changed in place or left exactly as it was.
void REROLL(int mode);
// 1 when expression b is expression a advanced by one element, else 0.
int RERCMP(int a, int b, int c);
// 1 when array-table entry b is entry a advanced by one element, else 0.
int RERRAY(int a, int b, int c);

}  // namespace zolt
