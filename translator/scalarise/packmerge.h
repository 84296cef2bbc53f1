// PACK, UNPACK and MERGE in an array statement expanded into loop nests:
// PACK appends the selected elements at a running position, UNPACK takes
// the next element of VECTOR where MASK is true, MERGE an IF-ELSE per
// element.
#pragma once

namespace zolt {

// Expands the MERGE call ASW.PTR2SC (code 727) of statement S; H is the
// result's shape entry, LEFT the assignment's left side or 0. RESULT: the
// rewritten expression, or -99 when the result went straight into the
// left side. Failure sets the give-up flag.
void AST2MG(int H, int S, int LEFT, int code, int& RESULT);

// Expands the PACK call ASW.PTR2SC (codes 730, 731) of statement S; H is
// the result's shape entry. RESULT: the rewritten expression, or -98 when
// the result went straight into the left side.
void AST2PK(int H, int S, int LEFT, int code, int& RESULT);

// Expands the UNPACK call ASW.PTR2SC (code 732) of statement S; H is the
// result's shape entry. RESULT as for PACK.
void AST2UP(int H, int S, int LEFT, int code, int& RESULT);

}  // namespace zolt
