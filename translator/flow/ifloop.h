// IF loops (a label and a backward branch) made into DO WHILE loops, and
// counted DO loops where the DO WHILE conversion allows.
#pragma once

namespace zolt {

// Distance in statements from which a backward branch is not examined.
inline constexpr int IF_LOOP_SPAN_MAX = 4751;
// Statements an IF loop holding an inner loop may span.
inline constexpr int IF_LOOP_INNER_SPAN = 13;

// Finds IF loops over the blocks of the last build and rewrites each as a
// DO WHILE loop in the DO table; status := 1 when one was built.
void IFLOOP(int& status);
// The steps for the loop under conversion; a status set to nonzero refuses.
// IFLP1: the body checked (statements allowed, no way in but the head,
// block IFs balanced) and head..branch saved as a copy.
void IFLP1(int& status);
// IFLP2: for an unconditional back branch, the exit test (its condition
// negated becomes the loop's); a bottom test has none.
void IFLP2(int& status);
// IFLP3: the test moved to the top: the statements before it copied to the
// body's end, or a place made after the head for a bottom test.
void IFLP3(int& status);
// IFLP4: the DO WHILE built and entered in the DO table, made counted when
// the conversion allows; loopStatus := 1 when a loop was built.
void IFLP4(int& status, int& loopStatus);
// IFLP5: the exit label dropped when only the loop reaches it, else a GO TO
// to it after the loop.
void IFLP5();
// The loop put back as it was saved (mode 1 after the loop was entered).
void IFLPRS(int mode);
// Fixes the copied statements first..last for a second place in the unit
// (fresh labels, no marks); status -1 when the copy cannot be used.
void IFLPODO(int& status, int first, int last);

}  // namespace zolt
