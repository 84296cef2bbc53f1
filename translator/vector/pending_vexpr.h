// Routines of the order table, condition links and index forms that the
// vector expressions call, in the least form they need here.
#pragma once

namespace zolt {

// Upper bound of a section: vector-length list, then s + (length - 1) * st
// into tokens/pointers from position 1; count its length.
void LRPCPY(int subscript, int stride, int* tokens, int* pointers, int& count);
// Replaces every (old kind, old pointer) by (new kind, new pointer) in the
// expressions of the statement; a negative statement keeps the first token
// of its left side.
void REPLTK(int statement, int oldKind, int oldPointer, int newKind, int newPointer);
// Place (1..n) of the loop in the order at position, 0 when absent.
int CFIPOS(int position, int loop);
// Appends the loop to the order unless it is there.
void CFORAW(int& position, int loop);
// Index order of an expression; gives the loop up where it cannot tell.
int CFFDOR(int count, const int* tokens, const int* pointers, int mode);
// Index order of an array-table reference; gives the loop up.
int CFFDAO(int entry);
// The order less the loops of the open sub-blocks; gives the loop up.
int CFSPLT(int order);
// 0 when the right side carries the left side's loops, else -1 with the
// give-up flag.
int CFNONAGR(int left, int right);
// The innermost XWHERE or XOTHRW on the statement's chain of conditions.
int WHRNXT(int statement);

}  // namespace zolt

namespace zolt {

// The nest-pass flag of the order table; nothing sets it yet.
inline bool nestPassFlag() { return false; }

}  // namespace zolt
