// The expression walk: UTCHEX hands every expression of a range of XIL
// statements to a visitor and stores what the visitor returns in its
// place; NEWEXP applies the expression examiner to every expression of the
// unit.
//
// Least form until the walk is built with the statement layouts of the
// XIL: it knows no statement that holds an expression, so it hands
// nothing to the visitor and reports no failure. Units reach it only once
// the parser can fill the XIL.
#pragma once

namespace zolt {

inline constexpr int UTCHEX_ARGS = 5;

// A visitor: the expression's id, the statement being walked (it may be
// changed to move the walk), the caller's words a[1..5]; the id to keep.
using ExprVisitor = int (*)(int expr, int& stmt, int* args);

// Walks the XIL from entry |first| along the links up to last (0: to the
// end). status: non-zero when the walk failed.
void UTCHEX(int first, int last, ExprVisitor visitor, int* args, int& status);

// The expression examiner: the expression's (possibly new) id.
int EXAMXP(int expr, int& stmt, int* args);

// EXAMXP over every expression of the unit.
void NEWEXP();

}  // namespace zolt
