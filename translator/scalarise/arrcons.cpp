#include "scalarise/arrcons.h"

#include "core/dotb.h"
#include "core/exptab.h"
#include "core/symbits.h"
#include "core/tokens.h"
#include "core/trace.h"
#include "core/xil.h"
#include "expr/sotb.h"
#include "scalarise/nest.h"
#include "scalarise/xframe.h"

namespace zolt {

namespace {

constexpr int SOTB_ONE = 1;  // the stride/offset string of the integer 1

// The stride/offset string of expression ID; 0 when it cannot be made.
int sotbOf(int id) {
    static TokenString s;
    if (!s.load(id)) return 0;
    s.end();
    int n = s.n;
    return ESOTEXT(n, s.tok, s.pnt);
}

}  // namespace

bool ASDBK1(int S, int N, const int* COUNTS, const int* VARS, const int* STARTS, const int* ENDS,
            const int* STEPS) {
    Trace trace{"ASDBK1"};
    int P = UTDOPT(S);
    NEST.CHNCNT = 0;
    int E = S;
    for (int k = N; k >= 1; --k) {
        const int start = sotbOf(STARTS[k]), end = sotbOf(ENDS[k]);
        const int step = STEPS[k] == 0 ? SOTB_ONE : sotbOf(STEPS[k]);
        if (start < 1 || end < 1 || step < 1) return false;
        int xdo = 0, xed = 0;
        XILBEF(E, XDO, 0, 0, 0, 0, xdo);
        if (!xilSlot(xdo)) return false;
        XILBEF(E, XENDDO, 0, 0, 0, 0, xed);
        if (!xilSlot(xed)) return false;
        XIL.LINSEQ[xdo] = packWide(SEQ(xdo), LIN(S));
        XIL.LINSEQ[xed] = packWide(SEQ(xed), LIN(S));
        E = xed;
        if (NEST.CHNCNT >= CHNXDO_MAX) return false;
        NEST.CHNXDO[++NEST.CHNCNT] = xdo;
        const int L = DONSRT(P, -1, VARS[k], start, end, step, COUNTS[k], xdo, xed);
        if (L < 1) return false;
        XIL.P1[xdo] = L;
        XIL.P1[xed] = L;
        setBit(DO(DOBITS, L), DOBITS_GENERATED);
        clearBit(DO(DODIRS, L), DODIRS_LSTVAL);
        P = L;
    }
    return true;
}

}  // namespace zolt
