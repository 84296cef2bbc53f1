// Expansion of transformational calls in array statements.
#pragma once

namespace zolt {

// Expands the first transformational call of TOK/PNT[1..LEN], an operand
// of statement STMT (OTHER: the assignment's left side, or 0), with code in
// front of STMT. RESULT gets the new expression (-98 or -99 when the whole
// statement was replaced), FOLLOWUP the first statement placed in front of
// STMT that still needs the scan, or 0. False when the call was not
// expanded: the caller removes what was placed in front of STMT (the give-up
// flag may be set) and the statement stays as written. The request for a
// temporary (ASX.TMPREQ) is cleared on every return.
bool AST2SC(int* TOK, int* PNT, int LEN, int STMT, int OTHER, int& RESULT, int& FOLLOWUP);

}  // namespace zolt
