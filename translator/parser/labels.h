// Statement labels of the executable part: PRLABL makes the XLABEL of a
// labelled statement (or records a FORMAT statement), and a DO loop whose
// terminal statement is branched to from inside the loop has that label
// replaced by an invented one in its branches (PLBLSUB), the pair kept in
// the relabel list for the writer.
#pragma once

#include <string>

namespace zolt {

inline constexpr int RLB_MAX = 399;

// The relabel list: invented label and the source label it replaced.
struct RelabelList {
    int count = 0;
    int NEWLBL[RLB_MAX + 1] = {};
    int OLDLBL[RLB_MAX + 1] = {};
};

extern RelabelList RLB;

// Load state: no labels replaced.
void resetRelabelList();

// Handles the label of the current statement; status 1 when the statement
// was a FORMAT statement and is finished.
void PRLABL(int& status);

// Replaces the old label by the new one in every branch from entry first
// along NXT, stopping before entry stop (0: to the end); found tells
// whether a branch was changed.
void PLBLSUB(int first, int stop, int oldLabel, int newLabel, bool& found);

// Marks the innermost open loop that ends at the label as branched to (its
// STR made negative).
void markBranchTarget(int label);

// The label's digits, as messages show it.
std::string labelDigits(int label);

// The next invented label.
int nextInventedLabel();

}  // namespace zolt
