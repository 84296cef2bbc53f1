// GO TOs that lead where the code goes anyway: a GO TO (or the GO TO of an
// IF-GOTO) whose label leads straight to a RETURN or to the END of a
// subroutine or function becomes RETURN; a GO TO closing a part of a block
// IF whose label is the statement reached after the END IF anyway is
// dropped; last, jumps to a short exit tail get a copy of it. Labels
// nothing reaches any more go with them.
#pragma once

namespace zolt {

// Both rewrites over the unit; the flow graph is rebuilt (mode 3) when
// something changed. beforeLoops: the IF-loop rewrite is still to run, and
// labels that may be the exits of its loops are left. True when the unit
// changed.
bool gotosLeadingOn(bool beforeLoops);

// The jumps left after the block, loop and ELSE rewrites whose label leads
// to a RETURN or the END through one or two assignments of a constant or
// a scalar (none assigned by the tail before it is read) become copies of
// those assignments and RETURN; never in a main program or a unit with
// ENTRY. True when the unit changed.
bool exitTailsCopied();

}  // namespace zolt
