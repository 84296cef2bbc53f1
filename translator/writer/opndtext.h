// Operand text rendering: a short reverse Polish token string (a bound, a
// length, a vector length, a strip offset) as infix text without blanks,
// with the parentheses that operator priorities need.
#pragma once

#include <string>

#include "core/cells.h"

namespace zolt {

inline constexpr int SCRB_LEVELS = 455;  // levels of the walk stack

// Renders TOK/PNT[1..n] (n < 0: the expression tree already built, from
// its root) into out[0..count), at most capacity cells. A tree is built after
// the nodes in use, which are left as they were.
void TDYTXT(const int* TOK, const int* PNT, int n, Cell* out, int& count, int capacity);

// The same as a string.
std::string tdyText(const int* TOK, const int* PNT, int n);

// The same with constants spelled as the statement writers spell them
// (REAL .5 as 0.5, kind suffixes, the empty character constant).
std::string sourceText(const int* TOK, const int* PNT, int n);

}  // namespace zolt
