// Subscripts and induction variables: expansion of index scalars,
// indirect references, subscript validation and scalar sub-blocks.
#pragma once

#include <cstdint>

#include "loops/depstr.h"

namespace zolt {

// The value of index-table entry's scalar at the current statement, start +
// step * iteration, into tokens/operands from position 1.
void IXXPND(int entry, int& length, std::int32_t* tokens, std::int32_t* operands);
// The reference at the top of the work string becomes an indirect one.
void INDADV();
// Validates the reference at the top of the work string.
void LINSUB();
// Opens a sub-block for the current loop after the statement (at the end
// of the XIL below 1).
void VSPLIT(int statement);

// Enters the string in SOTB: its position, 0 for an empty string.
int storeSotb(const DepStr& s);
// The same for tokens and pointers 1..n given as columns (n below the
// room of a dependence string).
int storeSotbTokens(const int* tok, const int* pnt, int n);
// Tokens first .. last - 1 of the work string.
DepStr workSpan(int first, int last);

}  // namespace zolt
