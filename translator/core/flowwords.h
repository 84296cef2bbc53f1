// The flow words: the block count of the unit's flow graph and the next
// label the translator's label-making passes invent. The flow graph build
// (flow/) sets them; the parser, the writer and the rewrites read them.
#pragma once

namespace zolt {

inline constexpr int GENLAB_START = -9000;

struct FlowWords {
    int BBCNT = 0;               // basic blocks of the unit; 0 = no usable graph
    int GENLAB = GENLAB_START;   // next label of the translator's label-making passes
    int mode = 0;                // GFBUILD mode of the last build
};

extern FlowWords FLW;

// Load state: no blocks counted, no label invented.
void resetFlowWords();

}  // namespace zolt
