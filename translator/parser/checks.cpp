/*
 * Rewrites storage classes in place in one pass over the symbol table, so a second run finds
 * nothing to change.
 */
#include "parser/checks.h"

#include "core/msg.h"
#include "core/msgtext.h"
#include "core/symbits.h"
#include "core/symtab.h"
#include "core/trace.h"
#include "core/options.h"
#include "parser/dclpsr.h"

namespace zolt {

void SAVEALL() {
    Trace trace{"SAVEALL"};
    for (int s = 1; s <= SYM.SYMCNT && s <= SYM_MAX; ++s)
        if (SYM.St[s] == 1 && !symBit(1, s, BS1NOSPC)) SYM.St[s] = 3;
}

}  // namespace zolt
