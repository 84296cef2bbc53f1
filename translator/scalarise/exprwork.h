#pragma once

// Work copies of one expression's tokens for the scalariser's passes.

namespace zolt {

constexpr int EXPR_WORK = 2500;

// Copies expression ID's tokens to tok/pnt[1..] (each of EXPR_WORK + 2
// cells): their count, 0 when there are none or more than EXPR_WORK.
int loadTokens(int id, int* tok, int* pnt);
// The shape entry of the LEN tokens (0: a scalar or no tokens).
int shapeOfTokens(int* tok, int* pnt, int len);
// The element form of the LEN tokens; 0 when it cannot be made.
int elementOfTokens(int* tok, int* pnt, int len);

// The symbol expression ID begins with; 0 when it begins otherwise.
int leadingName(int id);
// True when expression ID names symbol S, or one that may share its storage.
bool namesSymbol(int id, int s);

}  // namespace zolt
