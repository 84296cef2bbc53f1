// DATA and FORMAT statements met among the declarations, and IMPLICIT
// statements kept as entries: DCLDTA makes one XDATA3 entry per pair of an
// object list and a value list, DCLFMT an XFORMT or XIMPLC entry. SUBINT
// and GFDATA check a DATA pair before its entry is made.
#pragma once

namespace zolt {

inline constexpr int DATA_TOKEN_SAVE = 1500;  // tokens the object-list conversion saves
inline constexpr int DATA_SCALARS = 101;      // scalar objects of a pair counted

// The DATA statement in the buffer: one XDATA3 entry per pair of an object
// list and a value list, the names and values checked (not in an interface
// body).
void DCLDTA();

// The DATA entry e's object list with its sections listed element by
// element through implied DOs (the scalariser's list rewriting, in DATA
// mode); false when it stays as written, as it must when the rewriting
// would need a statement before it.
bool listDataSections(int e);
// Records a FORMAT statement (label and text, bracketed under copy-through)
// or an IMPLICIT statement (first line, line count, special flag) as an
// entry; an IMPLICIT kept in source layout joins the copied declarations.
void DCLFMT(int opcode, bool special);

// Subscripts of array elements in the converted object list (the work
// string) must be initialisation expressions.
void SUBINT();

// Checks the value list of a pair against its object list (expression ids);
// status is the word the character folding returns.
void GFDATA(int objects, int values, int& status);

}  // namespace zolt
