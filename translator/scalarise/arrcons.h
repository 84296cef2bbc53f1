// Array constructors and their implied DOs (the nest of given loops only).
#pragma once

namespace zolt {

// Inserts before S a nest of N DO loops, entry N outermost: index
// variables VARS, trip counts COUNTS (stride/offset strings), starts, ends
// and steps as expression ids (step 0: 1). NEST.CHNXDO lists their XDO
// entries, outermost first. False when a loop could not be made.
bool ASDBK1(int S, int N, const int* COUNTS, const int* VARS, const int* STARTS, const int* ENDS,
            const int* STEPS);

}  // namespace zolt
