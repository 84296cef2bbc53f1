// Initial values written in a vendor STRUCTURE become DATA statements for
// the records that use them, once the structure is a derived type.
#pragma once

namespace zolt {

inline constexpr int VAX_DATA_MADE = 0;
inline constexpr int VAX_DATA_NONE = -1;    // nothing made, after a warning
inline constexpr int VAX_DATA_EXPAND = -2;  // the statement needs the scalariser's expansion

// The initial value of qualified component m: its own, else its
// component's (0 none; a constant-table position, or an SFTB entry negated).
int vaxInitialValue(int m);

// The DATA statement for the initial value of qualified component m (its
// parent record or record component in Strcu, its component in Strcr),
// inserted before XIL entry `entry`: VAX_DATA_MADE, or VAX_DATA_NONE after
// a warning. An array of records gets the component in all its records.
int XVAXSTAT(int m, int entry);

// The value-list case of XVAXSTAT: an array component given a list of
// values, one DATA statement per element, each over all the records.
int XVAXSTAU(int m, int entry);

}  // namespace zolt
