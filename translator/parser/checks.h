// Checks of the parser over the symbol table and the XIL, run after the
// executable statements are parsed and by the middle passes; each family
// has its own header, gathered here with CHKRDM and SAVEALL.
#pragma once

#include "parser/chkattrb.h"
#include "parser/chkblk.h"
#include "parser/chkclst.h"
#include "parser/symchk.h"

namespace zolt {

// 0, or -4 (array-syntax message 47) when redimensioning is asked for in a
// unit with array syntax, and -3 at once after that.
void CHKRDM(int& result);

// Every local symbol (storage class 1) not marked BS1NOSPC becomes saved
// (storage class 3).
void SAVEALL();

}  // namespace zolt
