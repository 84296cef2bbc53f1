// Which COMMON blocks of a unit become modules, and whether a module that
// an earlier unit or run wrote for a block can be used unchanged: its
// description file is read back and its block compared with the unit's.
// The result is left in marks on the block symbols for the USE lines.
#pragma once

#include <string>

namespace zolt {

// Decides every COMMON block of the unit.
void F90MODCK();

// Compares the block of COMMON table run k with the block read back from a
// description file (the scratch symbols below top); status 4 when the
// module is usable, -1 when not. only and rename tell what the unit's USE
// line must carry; the USE name lists are filled.
void F90CMPCM(int k, int top, int& status, bool& only, bool& rename);

// True when a member of the block (n members from members) is given DATA
// values or equivalenced in the unit: the block stays a COMMON block here
// (a name taken from a module can be neither). The block's messages are
// given as for a block that becomes a module.
bool keptCommon(const int* members, int n, int b);

// The unit's symbol of that name (never a scratch one), found or, with
// create, entered; 0 when none.
int unitSymbol(const std::string& name, bool create);

// Both arrays with equal declarators (the same entry, or the same rank and
// bounds), or neither an array.
bool sameShape(int u, int f);

// True when the unit uses the symbol. Until the use/definition chains are
// built every symbol counts as used, so that no member of another type or
// name is taken for the unit's own.
bool unitUses(int s);

// The scratch symbol a re-read gave the file itself (a main program of no
// heading), which declares nothing.
bool readUnitName(int s);

}  // namespace zolt
