// The use/definition table of a unit: every use and definition of a
// scalar, array or function-result variable, chained per symbol from its
// Globl (newest first), with each block's range of entries.
#pragma once

namespace zolt {

// Entries the table takes; the one beyond drops the flow data (message 30).
inline constexpr int UD_ENTRIES = 23981;

// Builds the table after the blocks (nothing when there are none).
void GFUD();
// Appends one entry: a negative symbol is a definition, a positive one a
// use. Returns the entry made, 0 when none.
int GFADUD(int signedSym);
// The variables of a token string (tokens and pointer words 1..n): mode 0
// every operand, 1 all but the first (an assignment's target), 2 an
// argument list of a CALL.
void GFGTUS(const int* tok, const int* pnt, int n, int mode);
// The block holding the statement of that sequence number; block count + 1
// (message 41) when none does.
int GFGTBL(int seq);
// Unlinks the entry from the symbol's chain; the entry stays in the table.
void DELUD(int sym, int entry);

}  // namespace zolt
