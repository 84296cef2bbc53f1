#include "modernise/dummyintent.h"

#include <algorithm>

#include "core/adtab.h"
#include "core/flowwords.h"
#include "core/exptab.h"
#include "core/sftb.h"
#include "core/symbits.h"
#include "core/symtab.h"
#include "core/tokens.h"
#include "core/trace.h"
#include "core/xil.h"
#include "flow/flowquery.h"
#include "writer/declbuf.h"

namespace zolt {

namespace {

// The identifiers of a bound or length word (a negative word names its
// stored expression).
void identifiersOf(int word, std::vector<int>& out) {
    if (word >= 0) return;
    static int tok[SFTB_MAX + 1], pnt[SFTB_MAX + 1];
    int n = 0;
    SFTGET(-word, tok, pnt, n);
    for (int k = 1; k <= n && k <= SFTB_MAX; ++k)
        if (tok[k] == NIDENT && pnt[k] >= 2 && pnt[k] <= SYM.SYMCNT) out.push_back(pnt[k]);
}

// A bound or character length of the unit's declarations names d.
bool namedByBound(int d) {
    std::vector<int> names;
    for (int s = 2; s <= SYM.SYMCNT && s <= SYM_MAX; ++s) {
        if (s == d || (SYM.Kd[s] != KARRAY && SYM.Ty[s] != TCHAR && SYM.Ty[s] != TNCHAR)) continue;
        names.clear();
        boundNames(s, names);
        if (std::find(names.begin(), names.end(), d) != names.end()) return true;
    }
    return false;
}

// An assignment of the statement list as it now stands sets d.
bool assignedNow(int d) {
    for (int e = XIL.NXT[1], g = 0; e >= 1 && e <= XILT_MAX && g <= XILT_MAX; e = XIL.NXT[e], ++g) {
        const int op = XIL.OPR[e];
        if (op == XENDTK) break;
        if (op != XASSGN && op != XVASGN) continue;
        int start = 0, len = 0;
        if (XIL.P1[e] < 1) continue;
        EXPGET(XIL.P1[e], start, len);
        if (len >= 1 && EXPTAB.TOK[start] == NIDENT && EXPTAB.PNT[start] == d) return true;
    }
    return false;
}

}  // namespace

void boundNames(int s, std::vector<int>& names) {
    if (s == 0) return;
    // A function's array result that is no array symbol keeps its bounds
    // apart, as its declaration writes them.
    const bool result = SYM.Kd[s] != KARRAY && symBit(3, s, BS3ARRAY);
    if (SYM.Kd[s] == KARRAY || result) {
        const int p = result ? SYM.Commn[s] : declarator(s);
        for (int k = 1; p > 0 && p <= ADTAB_MAX && k <= std::clamp(NDIM(p), 0, ARRAY_RANK_MAX); ++k) {
            identifiersOf(ADTAB.PSTRT[p + k], names);
            identifiersOf(ADTAB.PEND[p + k], names);
        }
    }
    if (SYM.Ty[s] == TCHAR || SYM.Ty[s] == TNCHAR) identifiersOf(SYM.Dlen[s], names);
}

int dummyIntent(int d, bool returnCode) {
    Trace trace{"dummyIntent"};
    if (d < 2 || d > SYM.SYMCNT || SYM.Kd[d] == KFUNC || SYM.St[d] == 6) return INTENT_NONE;
    // Without a flow graph the chains may be partial: nothing is claimed.
    if (FLW.BBCNT <= 0 && !symBit(1, d, BS1IN) && !symBit(1, d, BS1OUT)) return INTENT_NONE;
    int used = 0, defined = 0, passed = 0;
    UTHREF(d, used, defined, passed);
    bool read = used != 0, written = defined != 0 || returnCode, pointer = passed != 0;
    const bool givenIn = symBit(1, d, BS1IN), givenOut = symBit(1, d, BS1OUT);
    if (givenIn || givenOut) {
        pointer = false;
        read = read || givenIn;
        written = written || givenOut;
    }
    if (pointer) return INTENT_NONE;
    if (!written && !givenIn && assignedNow(d)) written = true;
    if (!read && !written) return INTENT_NONE;
    if (read && written && !symBit(1, d, BS1DIMSN) && !givenIn && GFDED2(1, d, 0)) read = false;
    // The value the dummy came in with may still reach the caller: OUT
    // would let it be lost.
    if (!read && written && !givenOut && !GFENTRYDEAD(d)) read = true;
    // A bound read on entry: not OUT.
    if (!read && written && !givenOut && namedByBound(d)) read = true;
    return read && written ? INTENT_IS_INOUT : read ? INTENT_IS_IN : INTENT_IS_OUT;
}

}  // namespace zolt
