// The use/definition table of a unit: every use and definition of a
// scalar, array or function-result variable, chained per symbol from its
// Globl (newest first), with each block's range of entries.
#pragma once

#include <cstdint>

#include "flow/udtab.h"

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
// Uses in an I/O control list (labels and untaken specifiers skipped; the
// internal file of a WRITE is defined, not used).
void GFGTRA(int id, int op);
// Definitions in an I/O control list (IOSTAT=, SIZE=, INQUIRE's answers,
// a WRITE's internal file).
void GFGTOP(int id, int op);
// Uses of the variables of one subtree of the current expression tree (the
// control part of an implied DO).
void GFGTRD(int node);
// An input list: definitions of its items.
void GFUDRD(int id);
// An output list: uses of its items.
void GFUDWR(int id);
// The implied-DO controls under root: uses of the bounds, definition of the
// index.
void GFUDR1(int root);
// The variables of one input item inside implied DOs: definitions.
void GFUDR2(int root);
// The variables of one output item inside implied DOs: uses.
void GFUDW2(int root);
// The declaration-part statements with values (DATA, COMMON, PARAMETER).
void GFDECLR(int entry);
// The block holding the statement of that sequence number; block count + 1
// (message 41) when none does.
int GFGTBL(int seq);
// Unlinks the entry from the symbol's chain; the entry stays in the table.
void DELUD(int sym, int entry);
// Beside the table: the XIL entry each entry was made for.
extern std::int32_t UD_ENTERED[UDTAB_MAX + 1];
// The XIL entry whose statement GFUD was entering when it made entry e; 0
// when none was noted.
inline int udStatement(int e) { return e >= 1 && e <= UDT.count && e <= UDTAB_MAX ? UD_ENTERED[e] : 0; }

}  // namespace zolt
