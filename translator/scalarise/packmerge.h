// MERGE in an array statement expanded into a loop nest over the result
// with an IF-ELSE per element.
#pragma once

namespace zolt {

// Expands the MERGE call ASW.PTR2SC (code 727) of statement S; H is the
// result's shape entry, LEFT the assignment's left side or 0. RESULT: the
// rewritten expression, or -99 when the result went straight into the
// left side. Failure sets the give-up flag.
void AST2MG(int H, int S, int LEFT, int code, int& RESULT);

}  // namespace zolt
