// The statement checks run over a whole unit before anything is
// scalarised: WHERE and FORALL nesting, admissible statements inside them,
// conformable assignments and masks, scalar conditions and DO parameters,
// FORALL headers and PURE functions inside FORALL.
#pragma once

namespace zolt {

inline constexpr int AS_NO_LEVEL = 999999;

// Walks the unit: MAXRANK the highest rank of an array expression (at least
// 3 after a MATMUL of two matrices), CHECKERROR set when an error was
// reported, FIRSTLEVEL the lowest procedure level holding array syntax
// (AS_NO_LEVEL when none).
void AS8XSX(int& MAXRANK, bool& CHECKERROR, int& FIRSTLEVEL);

// Checks the header of the FORALL entry F: 0, or -1 after an error.
int ASFASX(int F);

// Checks the function calls of TOK/PNT[1..N], a string of entry E, for
// the PURE mark: 0, or -1 after an error.
int AS4PURE(int E, int N, const int* TOK, const int* PNT);

}  // namespace zolt
