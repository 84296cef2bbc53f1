// Operations on whole loops of the DO-loop table: copying loop chains,
// generated loops, peeling, DO WHILE conversion, directive checks, the
// summary's display code, and the renumbering of copied XIL ranges.
#pragma once

namespace zolt {

// Copies the loops first..last (along NEXT) into a chain of their own; the
// copy of first, -1 on error (a full table gives message 38: the loop is
// given up).
int DOCOPY(int first, int last);
// Gives the target the model's state, directives and optimiser words.
void DOSAME(int target, int model);
// Wraps the XIL entries first..last in a new generated loop inserted after
// the loop before `before` in the NEXT chain; its number, -1 on error.
int DONEWV(int model, int before, int index, int start, int end, int count, int increment,
           int first, int last, int strip);
// Peels iterations (LPPEEL) and records it; 1, or -1 when peeling failed.
int DOPEEL(int a, int b, int loop, int c, int d);
// Tries to turn DO WHILE and DO UNTIL loops into counted loops.
void DOCOMP(int& changed);
// Warns for each directive-selected loop that was not translated.
void DOCHEK();
// The loop's display code for the unit summary.
int DODISP(int loop);
// The summary word of a display code (-23..-1; blanks for the others).
const char* doDisplayWord(int code);
// The loop around an XIL entry.
void DOFNDOUT(int entry, int& outer, int& inner);
// Moves the loop and temporary references of a copied XIL range to the
// copies.
void DOCPXL(int first, int last);
// The expression with its loop-index and temporary leaves moved to the
// copies.
int DOCPRE(int expr);
// The expression with loop-index leaves replaced by index variables.
int DOCPIX(int expr, int all, int shift);
// Takes a trailing INT off the bounds of marked loops (while DOTB.RWSWITCH
// is set).
void RWUNDO();

}  // namespace zolt
