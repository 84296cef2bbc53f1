// The loop optimiser's services that the phases and the middle-pass chain
// call.
#pragma once

namespace zolt {

struct LoopPassWords {
    bool FUSED = false;  // loop fusion changed the loops
};

extern LoopPassWords LPS;

// Load state: no loops fused.
void resetLoopPassWords();

// Stamps each XIL statement with the directive bits of its loop.
void CPYBTS();

// Flagged DO WHILE and DO UNTIL loops to labelled IF-GOTO loops; a loop
// for which no fresh label is left stays as it is.
void CVRTDO();

// Deletes, for each FORMAT from first up to (not including) last, the
// FORMAT with the same label outside that range.
void FNDFMT(int first, int last);

// Early unrolling, before translation: loops with an unroll directive, or
// short loops under the unrolling switches, from the last loop backward.
void UNRFIRST();
// Late unrolling after translation: innermost and optimised loops offered,
// from the last loop backward.
void UNRAFTER();

}  // namespace zolt
