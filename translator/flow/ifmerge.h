// Neighbouring IF statements on the same condition, or on a condition and
// its negation, joined into one block IF; two neighbouring one-assignment
// IF blocks doing the same assignment joined on the .OR. of their tests.
#pragma once

namespace zolt {

// Tokens of the two conditions of a same-assignment merge taken at most.
inline constexpr int IF_MERGE_TOKENS = 100;

// Walks the unit and merges neighbouring IFs.
void POMAIN();
// Merges the IF at entry with the IF before it: 4, else -1. entry becomes
// the statement the walk goes on from after a same-assignment merge.
int POIFMG(int& entry);
// Merges two one-assignment IF blocks doing the same assignment: 4, else -1.
int POIFSTC(int first, int& second);
// -1 when the symbol, or a member of its EQUIVALENCE class, occurs as an
// identifier of the token string, 4 otherwise.
int MVSYMEXP(int sym, int n, const int* tok, const int* pnt);

}  // namespace zolt
