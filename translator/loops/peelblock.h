// Peeling iterations off the loop under translation so that the vector
// block runs over the rest: the peeled iterations stand as plain code
// before the block (front) or after it (back), each under a test of the
// loop's count, and the block's length loses them.
#pragma once

namespace zolt {

// Peels n iterations off the front (front true) or the back of the loop
// under translation. 1 when peeled; -1 when the loop's body or count does
// not allow it, with nothing changed.
int peelForBlock(int n, bool front);

}  // namespace zolt
