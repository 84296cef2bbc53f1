// CSHIFT and EOSHIFT in an array statement expanded into loops split along
// the shift dimension, and SPREAD into a loop nest over the result that
// copies SOURCE with the index variables moved past the new dimension.
#pragma once

namespace zolt {

// Expands the SPREAD call ASW.PTR2SC (code 733) of statement S; H is the
// result's shape entry, LEFT the assignment's left side or 0. RESULT: the
// rewritten expression, or -99 when the result went straight into the
// left side. A DIM known only at run time chooses among one nest per
// dimension. Failure sets the give-up flag.
void AST2SP(int H, int S, int LEFT, int code, int& RESULT);

// Expands the CSHIFT or EOSHIFT call ASW.PTR2SC (codes 744, 745, 746) of
// statement S; LEFT is the assignment's left side or 0. RESULT: the
// rewritten expression, or -98 when the result went straight into the
// left side. Failure sets the give-up flag.
void AST2ES(int H, int S, int LEFT, int code, int& RESULT);

}  // namespace zolt
