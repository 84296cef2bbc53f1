// Index-pattern simplification of a reverse Polish string: u l - 1 + l + 1 -
// is u, and count becomes 1.
#pragma once

namespace zolt {

// Turns the nine-token string u l - 1 + l + 1 - into u alone (count 1);
// any other string is left as it is.
void IL1ADSE(int* TOK, int* PNT, int& count);

}  // namespace zolt
