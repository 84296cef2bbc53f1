// Derived-type blocks for the variants of a vendor structure: XVAX2XIL
// writes TYPE, SEQUENCE, the components of the variant, a BYTE filler up to
// the structure's size and END TYPE before the unit's XNDDCL entry, and one
// copy of the block per further combination of the variant types of its
// record components (XVAXCOPY decides which variant types are needed,
// XVAXFIND picks them).
#pragma once

#include <vector>

namespace zolt {

inline constexpr int VAX_COMBINATIONS = 20;  // components with several variant types in one block

// The declarator of sym (NIDENT name, with the bounds of sym when it is an
// array and bounds is true) as an expression id; 0 when it cannot be made.
int vaxDeclarator(int sym, int name, bool bounds);

// type: the type symbol; list: the component list (SFTB entry); column:
// the variant's column of VXM (0 without unions); rows: its length bound;
// size: the structure's byte size (0: no filler). Types made for further
// combinations are appended to types. False when a table filled up.
bool XVAX2XIL(int type, int list, int column, int rows, int size, std::vector<int>& types);

// count and mask (bits 1 .. 31) of the variant types of structure s that
// the records of type need for component c.
void XVAXCOPY(int type, int s, int c, int& count, int& mask);

// The n-th entry of the list among those whose position has its bit set in
// mask; the first entry when fewer bits are set.
int XVAXFIND(int list, int mask, int n);

}  // namespace zolt
