/*
 * Operand replacement goes to UTOPRP once the slot and operation tests pass; failing either sets
 * RUN.GIVEUP and leaves the statement untouched, and WHRTMP ignores its entry.
 */
#include "loops/pending_guards.h"

#include "core/runstate.h"
#include "core/trace.h"
#include "core/xil.h"
#include "core/xiledit.h"

namespace zolt {

int WHRTMP(int) {
    Trace trace{"WHRTMP"};
    return 0;
}

void REPLTK(int statement, int kind, int pointer, int newKind, int newPointer) {
    Trace trace{"REPLTK"};
    if (!xilSlot(statement) || XIL.OPR[statement] == XPACK || XIL.OPR[statement] == XUNPCK) {
        RUN.GIVEUP = true;
        return;
    }
    int changed = 0;
    UTOPRP(kind, pointer, newKind, newPointer, statement, changed);
}

}  // namespace zolt
