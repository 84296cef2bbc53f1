#include "core/iftab.h"

#include "core/colclear.h"

#include "core/trace.h"
#include "core/scope.h"

namespace zolt {

InterfaceTable IFTAB;

void resetInterfaceTable() {
    // Entries are only added; a negative count (the overflow mark) may
    // follow a full table.
    const int high = IFTAB.count < 0 ? IFTAB_MAX : IFTAB.count;
    for (auto* column : {&IFTAB.Type, &IFTAB.Ptr, &IFTAB.Lst, &IFTAB.Private}) clearUnitFront(*column, high);
    IFTAB.count = 0;
}

int F90XTFND(int type, int ptr) {
    Trace trace{"F90XTFND"};
    for (int e = 1; e <= IFTAB.count && e <= IFTAB_MAX; ++e) {
        if (IFTAB.Type[e] != type || IFTAB.Ptr[e] != ptr) continue;
        // Only the first entry of that kind counts.
        return IFTAB.Private[e] <= 0 || IFTAB.Private[e] == PSCOPE.CURUNIT ? e : 0;
    }
    return 0;
}

}  // namespace zolt
