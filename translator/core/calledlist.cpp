#include "core/calledlist.h"

#include "core/msg.h"
#include "core/symtab.h"
#include "core/trace.h"
#include "core/options.h"

namespace zolt {

CalledRoutines CALLED;

void resetCalledRoutines() { CALLED = CalledRoutines{}; }

void TDYART(int symbol) {
    Trace trace{"TDYART"};
    for (int k = 1; k <= CALLED.count; ++k)
        if (CALLED.SYMS[k] == symbol) return;
    if (CALLED.count >= CALLED_MAX) {
        // The list keeps its 200 routines; the callers stop collecting.
        MESOUT(MSG_W, 41, "TDYART", -1);
        OPT.ROUTINELIST = false;
        return;
    }
    CALLED.SYMS[++CALLED.count] = symbol;
    if (symbol >= 1 && symbol <= SYM_LAST && SYM.Nlen[symbol] > 8) CALLED.LONGNM = true;
}

}  // namespace zolt
