#include "vector/codegen.h"

#include "core/bits.h"
#include "core/dotb.h"
#include "core/options.h"
#include "core/runstate.h"
#include "core/tmptab.h"
#include "core/trace.h"
#include "core/xil.h"
#include "vector/condlink.h"
#include "vector/vecwords.h"

namespace zolt {

namespace {

constexpr int KERNEL_BIT = 29;  // DOBIT3: a recognised matrix-product kernel

// The loop made a temporary that is still in use.
bool liveTemporaries() {
    for (int t = VCW.FIRSTAT; t >= 1 && t <= TMPTAB.acount && t <= TMPARR_MAX; ++t)
        if (TMPTAB.TYPE[t] != 0) return true;
    for (int t = VCW.FIRSTST; t >= 1 && t <= TMPTAB.scount && t <= TMPSCL_MAX; ++t)
        if (TMPTAB.TYP[t] != 0) return true;
    return false;
}

}  // namespace

void VC4ALL() {
    Trace trace{"VC4ALL"};
    RUN.GIVEUP = true;
}

void VCCGEN(int& status) {
    Trace trace{"VCCGEN"};
    status = 0;
    const int L = DOTB.DOCUR;
    if (!doSlot(L) || BITTST(DO(DOBIT3, L), KERNEL_BIT)) {
        RUN.GIVEUP = true;
        return;
    }
    if (OPT.XON_4) {
        const int after = xilSlot(VCW.VBEND) ? XIL.NXT[VCW.VBEND] : 0;
        const int base = xilSlot(VCW.MARK) ? XIL.CD[VCW.MARK] : 0;
        WHRSET(VCW.MARK, after, base);
        if (RUN.GIVEUP) return;
    }
    // Temporaries need declarations, allocation and sizing that are not
    // written yet: such a loop stays a loop.
    if (liveTemporaries()) RUN.GIVEUP = true;
}

void RCLEAN(int, int) {
    Trace trace{"RCLEAN"};
    RUN.GIVEUP = true;
}

}  // namespace zolt
