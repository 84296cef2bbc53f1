#include "flow/whiledo.h"

#include "core/dotb.h"
#include "core/trace.h"
#include "core/xil.h"

namespace zolt {

namespace {

bool liveDo(int e) {
    const int loop = XIL.P1[e];
    return XIL.OPR[e] == XDO && doSlot(loop) && DO(PRB, loop) != PRB_HOLE;
}

}  // namespace

int UTFDDO(int entry, int stop) {
    Trace trace{"UTFDDO"};
    for (int e = entry, g = 0; xilSlot(e) && g <= XILT_MAX; e = XIL.LST[e], ++g) {
        if (e == stop) return 0;
        if (liveDo(e)) return XIL.P1[e];
    }
    return 0;
}

int UTFENC(int entry, int stop) {
    Trace trace{"UTFENC"};
    if (!xilSlot(entry)) return 0;
    const int at = SEQ(entry);
    for (int e = entry, g = 0; xilSlot(e) && g <= XILT_MAX; e = XIL.LST[e], ++g) {
        if (e == stop) return 0;
        if (!liveDo(e)) continue;
        const int xed = DO(XED, XIL.P1[e]);
        if (xilSlot(xed) && SEQ(xed) > at) return XIL.P1[e];
    }
    return 0;
}

}  // namespace zolt
