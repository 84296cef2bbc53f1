/*
 * Marks certain unreferenced symbols as unused, then gathers the comments and directives of the
 * declaration part in front of it, in their original order and without adjacent repeats. The
 * second pass works on the entry chain between XBDECL and XNDDCL.
 */
#include "writer/tdyout.h"

#include "core/symbits.h"
#include "core/bits.h"
#include "core/symtab.h"
#include "core/trace.h"
#include "core/xil.h"
#include "core/xiledit.h"
#include "core/tokens.h"

namespace zolt {

namespace {

bool inXil(int e) { return e >= 1 && e <= XILT_MAX; }

constexpr int ST_COMMON = 2;
constexpr int ST_UNUSED = 14;  // storage class and kind of an unreferenced symbol
constexpr int KD_UNUSED = 21;

bool sameEntry(int a, int b) {
    return inXil(a) && inXil(b) && XIL.OPR[a] == XIL.OPR[b] && XIL.P1[a] == XIL.P1[b] && XIL.P2[a] == XIL.P2[b] &&
           XIL.P3[a] == XIL.P3[b];
}

}  // namespace

void XLCMNT() {
    Trace trace{"XLCMNT"};
    for (int s = 2; s <= SYM.SYMCNT && s <= SYM_MAX; ++s) {
        if (!BITTST(SYM.Bits4[s], BS4CLS14A) && !BITTST(SYM.Bits4[s], BS4CLS14B)) continue;
        // Arrays, common members and symbols with a nonzero Globl keep their class and kind even
        // when a class bit is set.
        if (SYM.Kd[s] == KARRAY || SYM.St[s] == ST_COMMON || SYM.Globl[s] != 0) continue;
        SYM.St[s] = ST_UNUSED;
        SYM.Kd[s] = KD_UNUSED;
    }
    int bdecl = 0;
    for (int e = 1, guard = 0; inXil(e) && guard < XILT_MAX; e = XIL.NXT[e], ++guard) {
        if (XIL.OPR[e] == XBDECL) {
            bdecl = e;
            break;
        }
    }
    if (bdecl == 0 || !inXil(XIL.LST[bdecl])) return;
    int previous = XIL.LST[bdecl];
    for (int e = bdecl, guard = 0; inXil(e) && XIL.OPR[e] != XNDDCL && guard < XILT_MAX; ++guard) {
        // The successor is read first because deleting or moving e changes its links.
        const int next = XIL.NXT[e];
        const int op = XIL.OPR[e];
        if (op == XCMMNT || op == XDIREC) {
            // Only a repeat of the last one kept is dropped: A, A, B becomes A, B, while A, B, A
            // stays whole.
            if (sameEntry(e, previous)) {
                XILDEL(e);
            } else {
                XILMOV(e, previous);
                previous = e;
            }
        }
        e = next;
    }
}

}  // namespace zolt
