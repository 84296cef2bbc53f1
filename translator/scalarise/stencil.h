// Shift-stencil special forms of array assignments.
#pragma once

namespace zolt {

// The special pattern of assignment E (RX: its right side holds a call to
// expand, SL its left shape): 1 for a shift stencil, else 0.
int ASSPCL(bool RX, int SL, int E);

// Applies special form P to the scalar assignment NEW.
void ASSP2S(int P, int NEW);

// True when the expression is a special function reference.
bool ASSPFN(int EXPRESSION);

}  // namespace zolt
