// Calls checked against the argument information of procedures translated
// earlier in the run: number of arguments, types, shapes, and constants or
// expressions passed where the procedure may change its dummy.
#pragma once

namespace zolt {

inline constexpr int REPORTED_MAX = 100;  // procedures given the shape warning per unit

// State 4 when argument information exists for the called symbol, else -1.
void IPABUILD(int& state, int sym);

// Checks every CALL and every function reference of an assignment, an IF
// condition or a CALL argument of the unit.
void GFXTRN();

}  // namespace zolt
