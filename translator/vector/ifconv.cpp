#include "vector/ifconv.h"

#include "core/msg.h"
#include "core/runstate.h"
#include "core/trace.h"
#include "core/xil.h"
#include "vector/vecwords.h"
#include "vector/vecline.h"

namespace zolt {

namespace {

bool branches(int op) {
    return op == XTHEN || op == XELSIF || op == XELSE || op == XENDIF || op == XGOTO || op == XIFGO ||
           op == XCGOTO || op == XLEAVE || op == XCYCLE || op == XCASE || op == XWHERE;
}

}  // namespace

void IFTHEN() {
    Trace trace{"IFTHEN"};
    for (int e = xilSlot(VCW.MARK) ? XIL.NXT[VCW.MARK] : 0, guard = 0;
         xilSlot(e) && e != VCW.VBEND && guard <= XILT_MAX; e = XIL.NXT[e], ++guard) {
        if (!branches(XIL.OPR[e])) continue;
        AtEntry at{e};
        MESOUT(MSG_T, 128, " ", 0);
        return;
    }
}

void WHRONE(int) {
    Trace trace{"WHRONE"};
    // Nothing to flatten without WHERE blocks; blocks are not flattened yet.
    for (int e = xilSlot(VCW.MARK) ? XIL.NXT[VCW.MARK] : 0, guard = 0;
         xilSlot(e) && e != VCW.COPYND && guard <= XILT_MAX; e = XIL.NXT[e], ++guard) {
        if (XIL.OPR[e] == XWHERE) {
            RUN.GIVEUP = true;
            return;
        }
    }
}

}  // namespace zolt
