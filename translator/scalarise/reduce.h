// The reductions SUM, PRODUCT, MAXVAL, MINVAL, ALL, ANY and COUNT of an
// array statement expanded into loops over their argument, with or without
// DIM, and the test that lets SUM along DIM accumulate into the left side.
#pragma once

namespace zolt {

// Whole-array reduction (even codes 700..720) of the call ASW.PTR2SC whose
// argument has shape entry H, generated in front of S. RESULT: the
// rewritten expression. Failure sets the give-up flag.
void ASRDWH(int code, int H, int S, int& RESULT);

// Reduction along DIM (odd codes 701..721). LEFT: the assignment's left
// side or 0. RESULT: the rewritten expression, or -98 / -99 when the
// result went straight into the left side.
void ASRDDM(int code, int H, int S, int LEFT, int& RESULT);

// True when SUM along DIM may accumulate into the left side of S.
bool ASSDOK(int S);

}  // namespace zolt
