// Least forms of routines another helper is building at the same time.
#pragma once

namespace zolt {

// Folding of single-use temporaries of the given kinds (1 array, 2 scalar).
// Least form: nothing is folded.
void FOLDTP(int firstKind, int lastKind);

}  // namespace zolt
