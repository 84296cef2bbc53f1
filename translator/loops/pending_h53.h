// The list of the loops joined by a fusion trial, in order, as the fusion
// step keeps it in the vectoriser's words.
#pragma once

namespace zolt {

// Loops joined by the fusion trial running now; 0 when not known.
int joinedLoopCount();
// The k-th joined loop (1-based), 0 when there is none.
int joinedLoop(int k);

}  // namespace zolt
