// The dependence test of a block's generated loops and the second pass
// that scalarises a block whose loops may carry a dependence.
#pragma once

namespace zolt {

// 0 when no loop of the list LIST[1..N] (XDO entries) carries a
// dependence, else 1.
int ASBNLZ(const int* LIST, int N);

// Scalarises the statements FIRST .. LAST again, keeping every statement
// that cannot be made safe as written.
void ASBKDD(int FIRST, int LAST, int FIRSTLEVEL, int INDEXCOUNT);

}  // namespace zolt
