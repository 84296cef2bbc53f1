// Transformational calls inside the items of input/output implied DOs.
#pragma once

namespace zolt {

// Evaluates the first call to expand of ITEM, an item of the list of
// statement S at implied-DO depth D (1: the list itself), with code in front
// of S. Levels 2..D of VARS, STARTS, ENDS and STEPS are the enclosing
// implied DOs (expression ids; step 0 when absent). A call that uses none of
// their variables is evaluated once; one that does goes into a temporary
// with a dimension per implied DO it uses, filled by loops that repeat
// them. NEWITEM gets the rewritten item; FOLLOWUP, when not yet set, the
// first statement that still needs the block scan. Failure sets the give-up
// flag.
void AST2IO(int S, int ITEM, int& NEWITEM, int D, const int* VARS, const int* STARTS, const int* ENDS,
            const int* STEPS, int& FOLLOWUP);

}  // namespace zolt
