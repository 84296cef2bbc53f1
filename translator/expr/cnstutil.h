// Constant conversion and operand utilities: the constants of an array
// initial value converted to the variable's type (CNVTRE, CNVTRR, CNVCOM,
// CNVEFF), dimension references combined and tested (ICMBCNST, ISICNST),
// the round-trip check of implied-DO lists (IDCHEK), the operands that stop
// loop translation (LEVOPND) and names taken out of a list (UTDELNM).
#pragma once

namespace zolt {

inline constexpr int UTDELNM_MAX = 900;  // tokens of a list UTDELNM rebuilds

// True when TOKEN is an intrinsic whose result already has type TYPE.
bool CNVEFF(int TYPE, int TOKEN);

// Converts the constant (TOKEN, POINTER) at tree node NODE to the type of
// the variable SYMBOL, unless an intrinsic above it already gives that type.
void CNVCOM(int SYMBOL, int& TOKEN, int& POINTER, int NODE);

// Converts every constant below NODE (not inside implied-DO lists or nested
// RESHAPE forms); STATUS 4 when something changed.
void CNVTRR(int NODE, int SYMBOL, int& STATUS);

// Converts the constants of the array value in the work string from FIRST
// to LAST for the variable SYMBOL; LAST is lowered when the string shrank.
void CNVTRE(int FIRST, int& LAST, int SYMBOL);

// Dimension references a and b combined: operation 0 a + b - 1, 1 a * b,
// 2 b - a + 1. 0 for any other operation.
int ICMBCNST(int A, int B, int OPERATION);

// True when the dimension reference is an integer constant.
bool ISICNST(int REF);

// Builds the tree of the work string, writes it back and checks that the
// implied-DO lists kept their operand counts (message 106 otherwise).
void IDCHEK();

// True when the operand stops the translation of a loop (with its message).
bool LEVOPND(int TOKEN, int POINTER);

// The id of the comma list ID without the N symbols SYMS[0..N-1]; 0 when
// nothing is left.
int UTDELNM(int N, const int* SYMS, int ID);

}  // namespace zolt
