// Statement labels in the output: TDYLAB places a label in the label field
// at the column and side the LABELS layout keyword gives, and OUTFMT writes
// a FORMAT statement with its label.
#pragma once

namespace zolt {

// The label's digits into the label field (columns 1-5).
void TDYLAB(int label);

// The XFORMT entry: its label, mapped, in the label field, then the
// keyword and the edit list; the caller flushes the statement.
void OUTFMT(int entry);

}  // namespace zolt
