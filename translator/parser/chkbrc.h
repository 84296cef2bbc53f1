// Label and branch checks after a unit is parsed: per procedure the
// labels are collected, DO loops without their end and duplicate labels
// reported, and every branch resolved to the XIL entry of its target (the
// branch's CD field; a target list in the expression table for branches
// with several targets). A jump to the next statement is removed, labels
// nothing refers to are removed, and a branch from outside a DO loop into
// its body is reported and marks the loop.
#pragma once

namespace zolt {

inline constexpr int CHKBRC_LABELS = 2500;
inline constexpr int CHKBRC_FORMATS = 1000;
inline constexpr int CHKBRC_ASSIGNS = 299;

// Checks all procedures of the unit; the argument is not used.
void CHKBRC(int mode);

// Reports and marks every DO loop that branch entry b enters from outside;
// label is the target's label, target its XLABEL entry.
void BRN2DO(int b, int target, int label);

}  // namespace zolt
