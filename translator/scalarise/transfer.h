// TRANSFER in an array statement turned into a call of the external byte
// copier TRANSFER_F90 in front of the statement.
#pragma once

namespace zolt {

// Expands the TRANSFER call ASW.PTR2SC of statement S; H is the result's
// shape entry (0 for a scalar result), LEFT the assignment's left side or
// 0. RESULT: the rewritten expression, or -98 when the call copies into the
// left side; FOLLOWUP: the CALL made. A derived-type or otherwise
// unsizable operand gives the statement up.
void AST2TRFR(int H, int S, int LEFT, int code, int& RESULT, int& FOLLOWUP);

}  // namespace zolt
