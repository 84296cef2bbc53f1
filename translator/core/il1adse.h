// Index-pattern simplification of a reverse Polish string: u l - 1 + l + 1 -
// is u, and count becomes 1.
#pragma once

namespace zolt {

void IL1ADSE(int* TOK, int* PNT, int& count);

}  // namespace zolt
