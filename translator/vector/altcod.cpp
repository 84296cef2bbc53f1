#include "vector/altcod.h"

#include "core/dotb.h"
#include "core/trace.h"
#include "core/xil.h"
#include "loops/looppass.h"
#include "vector/nestdrv.h"
#include "vector/vecwords.h"

namespace zolt {

void ALTCOD(int L) {
    Trace trace{"ALTCOD"};
    if (!doSlot(L) || DO(PRB, L) != PRB_OPTIMIZED) return;
    if (DO(PDP, L) <= 0 && DO(DO_PDPV, L) <= 0 && DO(DO_ALTX, L) == 0) return;
    const int first = DO(XST, L), last = DO(XED, L);
    if (!xilSlot(first) || !xilSlot(last) || XIL.OPR[first] != XBGNTR || XIL.OPR[last] != XENDTR) return;
    linkOriginal(L, first, last);
    const int inner = XIL.NXT[first];
    if (inner != last && xilSlot(inner)) {
        const int lastInner = XIL.LST[last];
        XIL.LST[inner] = 0;
        XIL.NXT[lastInner] = 0;
        for (int f = inner, guard = 0; xilSlot(f) && guard <= XILT_MAX; ++guard) {
            const int n = XIL.NXT[f];
            XIL.ECRL[f] = 0;
            XILDEL(f);
            if (f == lastInner) break;
            f = n;
        }
    }
    DO(XST, L) = DO(DO_OXST, L);
    DO(XED, L) = DO(DO_OXED, L);
    FNDFMT(DO(DO_OXST, L), DO(DO_OXED, L));
    DO(PRB, L) = 1;
}

}  // namespace zolt
