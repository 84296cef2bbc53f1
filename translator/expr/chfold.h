// Character constant folding in the reverse Polish work string: substrings
// of constants ('ABCDEF'(2:4), also of a named character constant) and
// concatenations of constants become one character constant.
#pragma once

namespace zolt {

// Folds what it can in the work string; STATUS 4 when something was folded,
// else 0. Every fold marks the unit as changed.
void CHCNEX(int& STATUS);

// True when TOK/PNT[1..LEN] as the work string holds nothing CHCNEX looks
// at: no character constant and no named character constant.
bool chcnexQuiet(const int* TOK, const int* PNT, int LEN);
// The test of chcnexQuiet for one token (t, s).
bool chcnexQuietToken(int t, int s);

// Folds the substring whose constant stands at position P of the work
// string; FOLDED is true when the string was rewritten.
void CHCNSB(int P, bool& FOLDED);

// Folds the concatenation of the constants at P and P + 1 (NCNCAT at P + 2).
void CHCNCT(int P, bool& FOLDED);

}  // namespace zolt
