// The check that the specific procedures of one generic name or operator
// can always be told apart by their dummy arguments.
#pragma once

namespace zolt {

// Tests procs[0..n-1] pairwise; -1 after message 455 for the first pair no
// argument list could tell apart, else 0.
int F90CHKXF(const int* procs, int n);

}  // namespace zolt
