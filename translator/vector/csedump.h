// The common subexpression tables, read out for the core table dump.
#pragma once

namespace zolt {

// Entry e of the table (OP, LEFT, RITE, XIL, TEMP); false past the entries in use.
bool cseEntry(int e, int (&words)[5]);
// Operand slot s (TOK, PNT); false past the last slot.
bool cseSlot(int s, int& tok, int& pnt);

}  // namespace zolt
