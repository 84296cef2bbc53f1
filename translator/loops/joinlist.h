// The loops a fusion trial joins into one body, in order, with the entry
// where each body starts in the joined range. The fusion step fills the
// list before it analyses the joined body and clears it after.
#pragma once

#include <cstdint>

namespace zolt {

inline constexpr int JOINED_MAX = 64;

struct JoinedLoops {
    int count = 0;
    std::int32_t LOOP[JOINED_MAX + 1] = {};   // the k-th joined loop
    std::int32_t START[JOINED_MAX + 1] = {};  // the first entry of its body; 0: its XST
};

extern JoinedLoops JNDL;

// Load state: no joined loops.
void resetJoinedLoops();
// Appends a loop and the entry that starts its body; false when full.
bool joinedLoopAdd(int loop, int start);
// Loops joined by the fusion trial running now; 0 when none is listed.
int joinedLoopCount();
// The k-th joined loop (1-based), 0 when there is none.
int joinedLoop(int k);
// The entry where the k-th body starts, 0 when not known.
int joinedBodyStart(int k);

}  // namespace zolt
