// Set and use diagnostics over the use/definition table: variables
// defined but never used, used but never defined, declared but unused,
// dummies used as DO variables, uses no definition reaches and
// definitions no use reaches.
#pragma once

namespace zolt {

// Bit of a use/definition entry's ARG word: the entry was reported, or its
// definition is known to be used.

// Per-symbol statistics (messages 161, 126, 229, 421, 422, 423); marks with
// BS4NOCHK the symbols it leaves out of the per-entry checks.
void GFUDST();
// Per-entry checks: a use no definition reaches (123, 342), a definition
// no use reaches (124).
void GFUDTR();
// Backward search for a reference reaching the use entry of sym in block;
// messages 123 or 342.
void GFUDTB(int sym, int block, int useEntry);
// Forward search for a use of the definition entry of sym in block;
// message 124 when the walk completes without one.
void GFUDTF(int sym, int block, int defEntry);
// GFUDST and then GFUDTR right after the build that made the use/definition
// table, the list unchanged since: each entry's statement is the one the
// build entered, with no map of the list by sequence number.
void setUseChecksAfterBuild();

}  // namespace zolt
