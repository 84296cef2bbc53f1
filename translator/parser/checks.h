// Checks of the parser over the symbol table and the XIL, run after the
// executable statements are parsed and by the middle passes; each family
// has its own header, gathered here with SAVEALL (CHKRDM is with the parser words).
#pragma once

#include "core/prswords.h"
#include "parser/chkattrb.h"
#include "parser/chkblk.h"
#include "parser/chkclst.h"
#include "parser/symchk.h"

namespace zolt {

// Every local symbol (storage class 1) not marked BS1NOSPC becomes saved
// (storage class 3).
void SAVEALL();

}  // namespace zolt
