// Control-flow rewrites that the middle-pass chain runs.
//
// Least forms until the restructuring passes are built: each changes
// nothing and says so; LABCNF picks no label block.
#pragma once

namespace zolt {

// Global constant propagation; called with -1.
void GCPROP(int mode);
// Prunes IF branches whose conditions are decided.
void LGPRUN(int mode, int flag, int work);
// IF ... GOTO patterns to block IF; changed is set when something changed.
void IFG2TH(int& changed);
// IF loops to DO or DO WHILE loops.
void IFLOOP(int& changed);
// CYCLE, EXIT and SELECT CASE; changed above 0 when something changed.
void CSAGEN(int& changed);
// IF merging.
void POMAIN();
// Arithmetic IF statements to IF and GOTO; mode 1.
void ARTHIF(int mode);
// A block of 1000 new labels clashing with no label of the unit.
void LABCNF();

}  // namespace zolt
