// RESHAPE of an array statement expanded into a loop nest over the result
// that takes SOURCE's elements, then PAD's cyclically, in array element
// order.
#pragma once

namespace zolt {

// Expands the RESHAPE call ASW.PTR2SC (code 734..737) of statement S; H is
// SOURCE's shape entry, LEFT the assignment's left side or 0. RESULT: the
// rewritten expression, or -98 when the result went straight into the left
// side. Failure sets the give-up flag.
void AST2RS(int H, int S, int LEFT, int code, int& RESULT);

}  // namespace zolt
