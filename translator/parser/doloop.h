// DO loops without a control variable (DO WHILE, DO n WHILE, DO n, DO)
// and the closing of labelled loops at their terminal statement.
#pragma once

namespace zolt {

// The DO statement without zero-level "=" whose loop part begins at cell
// p; status 0 when the loop was entered (its XDOWHL is the newest entry),
// 1 when the statement is no DO of these forms.
void PRDOWH(int p, int& status);

// Closes, innermost first, the open loops that end at the current
// statement's label.
void PRLOOP();

}  // namespace zolt
