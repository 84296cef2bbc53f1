// Directive words that the DO-table entry of the next loop consumes besides
// the iteration words of the directive handlers: the pending loop count
// (from a loop-level UNROLL directive) and the markers left by directive
// lines.
#pragma once

namespace zolt {

struct LoopDirectiveWords {
    bool DIRMRK = false;     // a directive line left its marker for the next loop
    bool NODEPLIST = false;  // a NODEPCHK name list waits for the next loop
    bool CNTPND = false;     // a loop-count directive waits for the next loop
    int CNTVAL = 0;          // its count
};

extern LoopDirectiveWords LDW;

// Load state: no loop count pending, no markers.
void resetLoopDirectiveWords();

}  // namespace zolt
