#include "flow/flowquery.h"

#include "core/adtab.h"
#include "core/bbtab.h"
#include "core/msg.h"
#include "core/sftb.h"
#include "core/symbits.h"
#include "core/symtab.h"
#include "core/tokens.h"
#include "core/trace.h"
#include "core/udtab.h"
#include "core/xil.h"
#include "flow/flowgraph.h"
#include "parser/equivalence.h"

namespace zolt {

namespace {

bool symbolOk(int s) { return s >= 1 && s <= SYM_MAX; }

bool definition(int e) { return UDT.LINK[e] < 0; }
int nextOf(int e) { return UDT.LINK[e] & 0xffff; }
bool argument(int e) { return (UDT.ARG[e] & 2) != 0; }

}  // namespace

void UTHREF(int sym, int& used, int& defined, int& argumentOut) {
    Trace trace{"UTHREF"};
    used = defined = argumentOut = 0;
    if (!symbolOk(sym)) return;
    int e = SYM.Globl[sym];
    for (int steps = 0; e >= 1 && e <= UDT.count; ++steps) {
        if (steps >= UDTAB_MAX) {
            MESOUT(MSG_T, 41, "UTHREF-UDP", -1);
            return;
        }
        if (argument(e))
            argumentOut = 1;
        else if (definition(e))
            defined = 1;
        else
            used = 1;
        e = nextOf(e);
    }
    if ((used == 0 || defined != 0) && SYM.Kd[sym] == KSCA && SYM.Ty[sym] == TINT &&
        (symBit(3, sym, BS3DUMAR) || SYM.St[sym] == 4)) {
        int u = used;
        UTUSEDIM(sym, u);
        used = u;
    }
}

bool UTISUD1(int sym, int first, int last, int mode) {
    const int s = sym < 0 ? -sym : sym;
    if (!symbolOk(s) || SYM.Globl[s] < 1 || SYM.Globl[s] > UDT.count) return false;
    int low = 1, high = 0;
    if (sym >= 0) {
        low = first >= 1 && first <= XILT_MAX ? SEQ(first) : 1;
        high = last >= 1 && last <= XILT_MAX ? SEQ(last) : (FLW.BBCNT >= 1 ? BBT.SEQED[FLW.BBCNT] : 0);
    } else {
        if (first < 1 || first > UDT.count || last < 1 || last > UDT.count) return false;
        low = UDT.LINE[first];
        high = UDT.LINE[last];
    }
    const int want = mode < 0 ? -mode : mode;
    int e = SYM.Globl[s];
    for (int steps = 0; e >= 1 && e <= UDT.count && steps <= UDTAB_MAX; ++steps) {
        const int n = nextOf(e);
        if (n == e) return false;
        if (UDT.LINE[e] >= low && UDT.LINE[e] <= high) {
            if ((definition(e) ? 1 : 0) == want || (mode < 0 && argument(e))) return true;
        }
        e = n;
    }
    return false;
}

bool UTISUD(int sym, int first, int last, int mode) {
    Trace trace{"UTISUD"};
    // Without a flow graph nothing can be told: the variable may be set.
    if (FLW.BBCNT <= 0) return true;
    if (UTISUD1(sym, first, last, mode)) return true;
    const int s = sym < 0 ? -sym : sym;
    if (!symbolOk(s) || SYM.Equv[s] == 0) return false;
    for (int k = 1; k <= EQVT.NEQ && k <= EQVTAB_MAX; ++k) {
        if (EQVT.CLASS[k] != SYM.Equv[s] || EQVT.SYM[k] == s) continue;
        if (UTISUD1(sym < 0 ? -EQVT.SYM[k] : EQVT.SYM[k], first, last, mode)) return true;
    }
    return false;
}

void UTUSEDIM(int sym, int& used) {
    if (ADTAB.next < 2 || !symbolOk(sym)) return;
    static int tok[SFTB_MAX + 1], pnt[SFTB_MAX + 1];
    for (int p = 1, g = 0; p < ADTAB.next && p <= ADTAB_MAX && g <= ADTAB_MAX; p += NDIM(p) + 1, ++g) {
        if (NDIM(p) < 1) break;
        for (int d = 1; d <= NDIM(p) && p + d <= ADTAB_MAX; ++d) {
            for (int bound : {ADTAB.PSTRT[p + d], ADTAB.PEND[p + d]}) {
                if (bound >= 0) continue;
                int n = 0;
                SFTGET(-bound, tok, pnt, n);
                for (int k = 1; k <= n; ++k) {
                    if (tok[k] != NIDENT || pnt[k] != sym) continue;
                    for (int a = 2; a <= SYM.SYMCNT && a <= SYM_MAX; ++a)
                        if (SYM.Kd[a] == KARRAY && SYM.Globl[a] >= 1 && SYM.Ptkd[a] == p) {
                            used = 1;
                            setSymBit(1, sym, BS1DIMSN);
                            return;
                        }
                }
            }
        }
    }
}

bool UTISUDEX(int, int, int) {
    Trace trace{"UTISUDEX"};
    return true;
}

int WHTODO(WhileLoopWork&, int) {
    Trace trace{"WHTODO"};
    return -1;
}

}  // namespace zolt
