// IFs of one loop version simplified under a condition known to hold
// there: the unswitched IF itself and every IF whose outcome follows from
// it.
#pragma once

namespace zolt {

// Answers of UTLGCM: the value of b when a is true.
inline constexpr int LG_TRUE = 1, LG_FALSE = 3, LG_UNKNOWN = 5;
// Answers of UVCMPN.
inline constexpr int CMP_UNKNOWN = 0, CMP_EQUAL = 1, CMP_GREATER = 2, CMP_SMALLER = 3;

// The version of loop L in which the IF's condition holds: the other IFs
// simplified, then the IF removed keeping its THEN branch.
void KNKPTR(int L, int ifEntry);
// The version in which the condition fails: the IF keeps its ELSE branch.
void KNKPFL(int L, int ifEntry);
// Simplifies every IF of L other than ifEntry under condition c.
void KNDDIF(int c, int ifEntry, int L);
// Deletes the IF construct at ifEntry keeping its THEN branch (mode 1) or
// its ELSE branch (other modes); next gets the entry to go on with. The
// loops of a deleted branch leave the DO table.
void UTDLIF(int ifEntry, int mode, int& next);
// The value of condition b when condition a holds (expression ids).
int UTLGCM(int a, int b);
// Order of two numeric constants (constant-table positions).
int UVCMPN(int c1, int c2);
// The decision for relationals ra, rb, comparison code cmp (1..3) and
// operand case (1..4): LG_TRUE, LG_FALSE or LG_UNKNOWN.
int UVLGDP(int ra, int rb, int cmp, int kase);
// True when the assignment may read what it writes.
bool UTLONR(int s);

}  // namespace zolt
