// Arithmetic IFs as logical IF-GOTOs (a NaN still goes to the label of a
// positive value, as the compiled statement sends it), and the block of
// labels the translator picks for itself.
#pragma once

namespace zolt {

// Every arithmetic IF from entry first on becomes IF-GOTO statements: a
// test per target but the last, then a GOTO to the last unless it follows.
void ARTHIF(int first);
// Picks a block of 1000 labels clashing with no label of the unit, moves
// the labels invented while parsing into it and gives the inner one of two
// loops ending on one label a fresh label.
void LABCNF();
// ARTHIF(1) and then LABCNF, with one walk of the list for both when the
// unit holds no arithmetic IF.
void rewriteArithmeticIfsAndPickLabels();

}  // namespace zolt
