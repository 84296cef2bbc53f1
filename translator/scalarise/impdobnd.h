// Bounds of an implied DO inside an array constructor: constant
// expressions folded in place, every other bound moved into an INTEGER
// temporary assigned in front of the statement.
#pragma once

namespace zolt {

// Rewrites the bounds of the implied-DO control ASW.PTR2SC of statement S.
// RESULT: the rewritten expression; FOLLOWUP: the first assignment made
// that still holds array syntax (for the start, else the end, else the
// step), 0 when there is none.
void AST2IX(int S, int& RESULT, int& FOLLOWUP);

}  // namespace zolt
