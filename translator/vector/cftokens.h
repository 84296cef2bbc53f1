// Helpers of the conformability pass: the token strings it builds and
// the loops an order holds.
#pragma once

#include "core/exptab.h"

namespace zolt {

using CfString = ExprTokens;

// An expression's tokens where they stand in the table: tok/pnt[1..n].
struct CfView {
    const std::int32_t* tok;
    const std::int32_t* pnt;
    int n;
};

// Expression id read in place, n as exprTokens(id) gives it: for a reader
// of 1..n that stores no expression while it reads.
CfView cfExprView(int id);

// The k-th loop of the order at position p.
int cfLoopAt(int p, int k);
// True when the order at p holds the loop.
bool cfHolds(int p, int loop);
// The tokens of SOTB string id: SOTB.TOK/PNT[start..start+len-1]; false
// for an id that names none.
bool cfSotbString(int id, int& start, int& len);
// True when orders a and b hold the same loops (as many, each of b in a).
bool cfSameLoops(int a, int b);

}  // namespace zolt
