// Screening of the loop under translation: its index and vector length, and
// its body against the statements a translated loop may hold, with the
// working copy appended to the XIL and linked in place of the loop.
#pragma once

namespace zolt {

// The vector length of the current loop; clears VCW.GOON on a refusal.
void VCVLEN();
// Screens the body and builds the working copy; clears VCW.GOON on a
// refusal.
void VCSCRN();
// How a CALL at the entry is handled: 0 it prevents translation, 1 it goes
// into a scalar sub-block, 2 it stays in the vector block.
void VCCALL(int& result, int entry);
// Rewrites a computed GOTO into logical IF-GOTOs appended to the copy; 0
// done, -1 when it cannot be rewritten.
int VCCGTO(int entry);

// The XIL opcodes a loop to be translated may hold.
bool allowedInLoop(int opr);

}  // namespace zolt
