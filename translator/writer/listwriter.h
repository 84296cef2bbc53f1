// The list writer: an infix token string (DATA lists, initial values,
// bounds, rename lists, array constructors) placed token by token into the
// statement, with the optional blanks of the spacing letters, and written
// again from its checkpoint when the statement hits the 100-line limit.
#pragma once

namespace zolt {

// Writes TOK/PNT[1..n]. On return REDOFL is set when the list had to be
// written again at least once.
void TDYLST(const int* TOK, const int* PNT, int n);

// The spelling of operator token t (15-33) into CNSTXT/CNSLEN, in the
// keyword case and without optional blanks.
void TDYOPR(int t);

}  // namespace zolt
