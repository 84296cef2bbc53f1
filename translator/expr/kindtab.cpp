#include "expr/kindtab.h"

#include "core/tokens.h"

namespace zolt {

namespace {

//                              0  1  2  3  4  5  6  7  8  9 10  11 12 13 14 15 16 17 18 19  20 21
constexpr int KIND_OF[22] = {0, 4, 4, 8, 4, 1, 1, 1, 4, 1, 2, 16, 1, 1, 2, 8, 1, 1, 1, 8, 16, 1};

// Kind for a count of decimal digits: up to 2, 4, 9, 19 digits.
int digitsKind(int n) { return n <= 2 ? 1 : n <= 4 ? 2 : n <= 9 ? 4 : n <= 19 ? 8 : 16; }

}  // namespace

int typeKind(int type) { return type >= 1 && type <= TDERIV ? KIND_OF[type] : 0; }

int selectedIntKind(int r) { return r >= 20 ? -1 : digitsKind(r); }

int selectedRealKind(int p) { return digitsKind(p); }

}  // namespace zolt
