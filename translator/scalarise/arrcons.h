// Array constructors and their implied DOs expanded in front of an array
// statement: one assignment per element into a temporary or the left
// side, with loops for array-valued elements and implied DOs.
#pragma once

namespace zolt {

// Inserts before S a nest of N DO loops, entry N outermost: index
// variables VARS, trip counts COUNTS (stride/offset strings), starts, ends
// and steps as expression ids (step 0: 1). NEST.CHNXDO lists their XDO
// entries, outermost first. False when a loop could not be made.
bool ASDBK1(int S, int N, const int* COUNTS, const int* VARS, const int* STARTS, const int* ENDS,
            const int* STEPS);

// Expands the constructor ASW.PTR2SC (shape entry H) of statement S in
// front of it. LEFT: the assignment's left side, or 0. RESULT: the
// rewritten expression, or -98 when the elements went straight into the
// left side. Failure sets the give-up flag.
void AST2AC(int H, int S, int LEFT, int code, int& RESULT);

// The loops and assignments of implied-DO list LIST before S: counter K
// (a symbol) and D, the destination element in the first index variable.
bool AST2ID(int LIST, int S, int K, int D);

// One DO loop of implied-DO control CTL inserted before P, running
// VARIABLE; NEWP gets its XENDDO. False when it could not be made.
bool ASIDDO(int P, int CTL, int VARIABLE, int& NEWP);

}  // namespace zolt
