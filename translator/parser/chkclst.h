// Checks of I/O control lists: CHKCLST the combination of the specifiers
// of one statement (called by its processor), CHKCLST2 the types of their
// values, CHKIOLST the latter over every I/O statement of the unit.
#pragma once

namespace zolt {

// Checks the control list (expression id) of a statement of that opcode;
// true when the list has an NML item. Stops at its first message.
bool CHKCLST(int list, int opcode);

// Message 686 for the first specifier whose value has a type it may not
// have.
void CHKCLST2(int list);

// CHKCLST2 over the control list of every READ, WRITE, BACKSPACE,
// ENDFILE, REWIND, INQUIRE, OPEN and CLOSE entry.
void CHKIOLST();

}  // namespace zolt
