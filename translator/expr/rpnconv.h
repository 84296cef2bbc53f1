// Helpers shared by the routines of the reverse Polish conversion.
#pragma once

#include "core/symtab.h"

namespace zolt {

inline constexpr int MSG_TOO_LARGE = 11;    // "Too large to translate ..."
inline constexpr int MSG_INTERNAL = 41;     // "Internal error detected ..."
inline constexpr int TKT_COPY_AT = 1251;    // the assignment processor's copy of the statement

// True when s is a symbol table position.
inline bool validSymbol(int s) { return s >= 1 && s <= SYM_LAST; }

// Appends a token to the work string, NEOL kept after it; message 11 of
// type F and false when the string is full.
bool rpnPut(int tok, int pnt);

// The rank of the symbol's dimension entry (through Commn for a name
// marked BS3ARRAY); 0 when it has none.
int symbolRank(int s);

}  // namespace zolt
