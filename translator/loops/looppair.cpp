/*
 * Pairs loops under L that agree in VL and NST and whose statement ranges do not overlap, and
 * appends them to the shared map LPM. Each candidate a is held against the loops ahead of it in
 * NEXT order, so a becomes LATER and the earlier loop PARTNER.
 */
#include "loops/looppair.h"

#include "core/bits.h"
#include "core/dotb.h"
#include "core/trace.h"
#include "core/xil.h"

namespace zolt {

namespace {

int seqOf(int e) { return e >= 1 && e <= XILT_MAX ? SEQ(e) : 0; }

bool inRange(int x, int lo, int hi) { return x >= lo && x <= hi; }

bool paired(int a, int b) {
    for (int k = 1; k <= LPM.count; ++k)
        if (LPM.LATER[k] == a && LPM.PARTNER[k] == b) return true;
    return false;
}

}  // namespace

void LPIMAP(int L) {
    Trace trace{"LPIMAP"};
    if (!doSlot(L)) return;
    const int first = DO(NEXT, L);
    int a = doSlot(first) ? DO(NEXT, first) : 0;
    for (int guard = 0; doSlot(a) && DO(LV, a) > DO(LV, L) && guard <= DOTB_MAX; ++guard) {
        const int sa = seqOf(DO(XST, a)), ea = seqOf(DO(XED, a));
        for (int b = first, g = 0; doSlot(b) && b != a && g <= DOTB_MAX; b = DO(NEXT, b), ++g) {
            if (DO(VL, b) != DO(VL, a) || DO(NST, b) != DO(NST, a)) continue;
            const int sb = seqOf(DO(XST, b)), eb = seqOf(DO(XED, b));
            // The third test catches a lying inside b: with a at 10 to 20 and b at 5 to 30,
            // neither end of b falls within a.
            if (inRange(sb, sa, ea) || inRange(eb, sa, ea) || inRange(sa, sb, eb)) continue;
            // A pair already on the map ends the search for this a.
            if (paired(a, b)) break;
            if (LPM.count >= LOOPPAIR_MAX) return;
            ++LPM.count;
            LPM.LATER[LPM.count] = a;
            LPM.PARTNER[LPM.count] = b;
            BITSET(DO(DOBITS, a), DOBITS_PAIRED);
            BITSET(DO(DOBITS, b), DOBITS_PAIRED);
        }
        if (a == DOTB.DONSTE) return;
        a = DO(NEXT, a);
    }
}

}  // namespace zolt
