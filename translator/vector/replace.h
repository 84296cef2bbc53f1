// The final rewriting of a translated loop's working copy: every
// expression of the copy is written in the forms the output writer prints
// (array names with sections, substituted indices, scalar statements inside
// scalar sub-blocks).
#pragma once

namespace zolt {

// Rewrites the working copy of the current loop. In whole-nest mode the
// statements become scalar statements over loop-index operands (rebuilt
// references, token 202 for the iteration), which the conformability pass
// turns into sections. A form that has no rewriting yet (reductions in
// scalar sub-blocks, iteration operands used as values) gives the loop up.
void REPLAC();

// Rewrites one stored expression; result := the new expression, or e when
// nothing changed or e is not positive.
void REPLAY(int e, int& result);

// One rewriting of the input string (TKT) into the output string (RPNBUF);
// changed := 1 when anything was rewritten.
void REPLFN(int& changed);

// The internal reduction operator at input position `position` in
// scalar-statement mode: its element form is written (a dot product as the
// product), a mask or count is left for REPLRM (the reduction request is
// set). A reduction of another loop is copied unchanged; locations and a
// reduction that makes the whole right side of a variable's assignment
// (its value before the loop would be lost) give the loop up.
void REPLRD(int position);

// Moves the references listed in VCW into array temporaries named by an
// IDENTIFY statement after the roll-back mark (outside whole-nest mode),
// and gives every listed entry its saved subscripts back as an element.
void REDIAG();

// The whole-nest form of REPLFN: references rebuilt over loop-index
// operands, the iteration as token 202 (203 in scalar-statement mode),
// reductions marked with their loop.
void REPLIM(int& changed);

}  // namespace zolt
