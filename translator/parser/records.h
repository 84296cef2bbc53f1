// Vendor STRUCTURE and RECORD statements.
//
// Least form until vendor structures are built: no RECORD /name/
// specifier is taken.
#pragma once

namespace zolt {

// Reads the specifier RECORD /name/: status 0 when the name is a
// structure (length then the position of the closing "/"), left at -1
// otherwise.
void ERECRD(int& length, int& status);

}  // namespace zolt
