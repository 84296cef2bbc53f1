// The kind table shared by declarations and expressions: the kind number
// of each type code, and the kinds that SELECTED_INT_KIND and
// SELECTED_REAL_KIND select. A default COMPLEX has the kind of its parts.
#pragma once

namespace zolt {

// Kind number of a type code (0 outside 1..21).
int typeKind(int type);

// SELECTED_INT_KIND(r): 1, 2, 4 or 8; -1 for r of 20 or more.
int selectedIntKind(int r);

// SELECTED_REAL_KIND(p): 1, 2, 4, 8 or 16.
int selectedRealKind(int p);

}  // namespace zolt
