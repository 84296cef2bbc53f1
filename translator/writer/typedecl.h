// Type declarations and attribute statements written from their XIL
// entries, with the attributes rebuilt from the symbols of the list; the
// bounds list of an array symbol; and the argument list of a CALL, ENTRY
// or NULLIFY statement.
#pragma once

namespace zolt {

inline constexpr int DTY_NOTHING = 110, DTY_BUILT = 750;

// The statement of XDTYPE entry I; STATUS DTY_NOTHING or DTY_BUILT.
void TDYDTY(int I, int p1, int p2, int p3, int& status);

// Adds the attributes of the list's symbols to the pending keyword.
void TDYATTR(int I, int p1, int p2);

// True when the list names a pointer.
bool TDYDPT(int list);

// The bounds list of array SYM into the statement; full is set false.
void TDYDCL(bool& full, int sym, int what, bool orig);

// The pending name or keyword, then the parenthesised argument list.
void TDYARL(int opr, int args);

}  // namespace zolt
