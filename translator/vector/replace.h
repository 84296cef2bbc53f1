// The final rewriting of a translated loop's working copy: every
// expression of the copy is written in the forms the output writer prints
// (array names with sections, substituted indices, scalar statements inside
// scalar sub-blocks).
#pragma once

namespace zolt {

// Rewrites the working copy of the current loop. A form that has no
// rewriting yet (whole-nest mode, reductions, FORALL triplets, iteration
// operands used as values) gives the loop up.
void REPLAC();

// Rewrites one stored expression; result := the new expression, or e when
// nothing changed or e is not positive.
void REPLAY(int e, int& result);

// One rewriting of the input string (TKT) into the output string (RPNBUF);
// changed := 1 when anything was rewritten.
void REPLFN(int& changed);

}  // namespace zolt
