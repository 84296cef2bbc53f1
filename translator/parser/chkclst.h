// The combination check of an I/O control list against its statement.
//
// Least form until the post-parse statement checks are built: each
// specifier once, and the combinations of REC, ADVANCE, EOR, END, SIZE,
// NML, internal files, a required UNIT and INQUIRE's UNIT with FILE; the
// tests of named constants given where a variable is needed are not made.
#pragma once

namespace zolt {

// Checks the control list (expression id) of a statement of that opcode;
// true when the list has an NML item. Stops at its first message.
bool CHKCLST(int list, int opcode);

}  // namespace zolt
