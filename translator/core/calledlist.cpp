#include "core/calledlist.h"

#include <algorithm>

#include "core/msg.h"
#include "core/symtab.h"
#include "core/trace.h"
#include "core/options.h"

namespace zolt {

CalledRoutines CALLED;

void resetCalledRoutines() {
    // Only the listed entries are ever read or written.
    std::fill_n(CALLED.SYMS + 1, std::clamp(CALLED.count, 0, CALLED_MAX), 0);
    CALLED.count = 0;
    CALLED.LONGNM = false;
}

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
