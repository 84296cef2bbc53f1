// The I/O statement writer: TDYKYO writes the parenthesised control list of
// an I/O statement from its control-list string, each item with its keyword
// from the I/O keyword table, labels renumbered.
#pragma once

namespace zolt {

// Appends "(", the items and ")" of the control list (expression id).
void TDYKYO(int list);

}  // namespace zolt
