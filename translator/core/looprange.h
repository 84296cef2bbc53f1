// The loop working range: the XIL entry before the working copy of the loop
// under translation and the end entry of that range.
// The vectoriser sets them when it makes the working copy (vcxfrm) and
// moves them with the copy (comsub); 0 while no loop is under translation.
#pragma once

namespace zolt {

struct LoopRange {
    int BEFORE = 0;  // entry before the working copy
    int END = 0;     // end entry of the range
};

extern LoopRange LRANGE;

// Load state: no loop under translation.
void resetLoopRange();

}  // namespace zolt
