// The loop optimiser's services that the phases and the middle-pass chain
// call.
#pragma once

namespace zolt {

struct LoopPassWords {
    bool FUSED = false;  // loop fusion changed the loops
};

extern LoopPassWords LPS;

void resetLoopPassWords();

// Stamps each XIL statement with the directive bits of its loop.
void CPYBTS();

// Flagged DO WHILE and DO UNTIL loops to labelled IF-GOTO loops; a loop
// for which no fresh label is left stays as it is.
void CVRTDO();

// Deletes, for each FORMAT from first up to (not including) last, the
// FORMAT with the same label outside that range.
void FNDFMT(int first, int last);

// Early unrolling; late unrolling after translation.
void UNRFIRST();
void UNRAFTER();

}  // namespace zolt
