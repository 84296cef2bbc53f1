// Control-flow rewrites that the middle-pass chain runs.
//
// ARTHIF and LABCNF are built; the other passes are least forms until the
// restructuring passes are built: each changes nothing and says so.
#pragma once

namespace zolt {

// Every arithmetic IF from entry first on becomes IF-GOTO statements: a
// test per target but the last, then a GOTO to the last unless it follows.
void ARTHIF(int first);
// Picks a block of 1000 labels clashing with no label of the unit, moves
// the labels invented while parsing into it and gives the inner one of two
// loops ending on one label a fresh label.
void LABCNF();

}  // namespace zolt
