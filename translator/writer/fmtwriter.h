// FORMAT statements: the keyword and the edit list written piece by piece
// from the list's token string, with the renumbered label.
#pragma once

namespace zolt {

// The FORMAT statement of the edit list expression id (0: empty list) into
// the current statement.
void WFTDYF(int list);

// The XFORMT entry: its renumbered label in the label field and the
// statement text; the caller flushes it.
void OUTFMT(int entry);

// The label's digits right-justified in the label field.
void TDYLAB(int label);

}  // namespace zolt
