// Data transfer and file statements: PRREAD, PRWRIT and PRPRNT read READ,
// WRITE, PRINT, TYPE and ACCEPT statements into XREAD, XWRITE, XPRINT,
// XTYPEX and XACCPT entries; PRFILE reads OPEN, CLOSE, INQUIRE, BACKSPACE,
// ENDFILE and REWIND. Each is given the cell of the statement buffer just
// after its keyword.
#pragma once

namespace zolt {

// An XREAD control word at or above this value is a control-list id plus it.
inline constexpr int READ_LIST_OFFSET = 9000000;

// Status 0 (the statement is done or in error: the statement-error flag
// tells).
void PRREAD(int& status, int cell);

// Status 0, or 1 when the control list is not closed (message 65).
void PRWRIT(int& status, int cell);

// PRINT (XPRINT), TYPE (XTYPEX) and ACCEPT (XACCPT); status 0.
void PRPRNT(int& status, int opcode, int cell);

// OPEN, CLOSE, INQUIRE (a control list always) and BACKSPACE, ENDFILE,
// REWIND (a control list when the statement goes on with "(", else a unit
// expression); status 0, or 1 when something follows the control list.
void PRFILE(int& status, int opcode, int cell);

}  // namespace zolt
