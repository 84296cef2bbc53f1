// The flow graph of a unit and its use/definition chains, as far as the
// driver's passes call them.
//
// GFBUILD numbers the statements and deletes the dead code after each
// unconditional transfer; it makes no basic block yet, so the block count
// stays 0. No chain is built and nothing is reported; UTISUD cannot tell
// whether a variable is set and answers that it is, so that no unit is
// told that a value is never set.
#pragma once

namespace zolt {

inline constexpr int GENLAB_START = -9000;

struct FlowWords {
    int BBCNT = 0;               // basic blocks of the unit
    int GENLAB = GENLAB_START;   // next label of the translator's label-making passes
    int mode = 0;                // GFBUILD mode of the last build
};

extern FlowWords FLW;

void resetFlowWords();

// Builds (1) or rebuilds (2 after IF-loop and DO-loop changes, 3 after
// block-IF, SELECT CASE and fusion changes) the flow graph.
void GFBUILD(int mode);

// Use/definition chains and their reports.
void GFUDST();
void GFUDTR();

// True when the symbol is set somewhere in the unit.
bool UTISUD(int sym, int a, int b, int c);

}  // namespace zolt
