// Index-pattern simplification of a reverse Polish string.
// Least form until the expression algebra is built: the string stays as it
// is.
#pragma once

namespace zolt {

void IL1ADSE(int* TOK, int* PNT, int& count);

}  // namespace zolt
