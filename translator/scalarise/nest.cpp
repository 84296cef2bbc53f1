/*
 * Builds DO loops into the entry chain around generated code, and walks or trims that chain for
 * its callers. NEST carries the state between calls: ASDOBK fills CHNXDO and CHNCNT, ASDONS
 * replaces the inner part of that list, and ASXILI reads it to find where the next entry of the
 * body goes. A nest must therefore be built before ASXILI can fill it, and building another one
 * redirects later insertions. XDO and XENDDO entries keep their loop number in P1, which leads
 * from the list to the DO table.
 */
#include "scalarise/nest.h"

#include <algorithm>
#include <cstdlib>

#include "core/bits.h"
#include "core/dotb.h"
#include "core/msg.h"
#include "core/symbits.h"
#include "core/trace.h"
#include "core/xil.h"
#include "scalarise/shape.h"

namespace zolt {

NestWords NEST;

void resetNestWords() { NEST = NestWords{}; }

namespace {


// The line and include-file words of S on entry e.
void lineOf(int e, int S) {
    if (!xilSlot(e) || !xilSlot(S)) return;
    // The entry keeps its own sequence word and takes over the line of S.
    XIL.LINSEQ[e] = packWide(SEQ(e), LIN(S));
    XIL.FLLN[e] = XIL.FLLN[S];
}

void markGenerated(int loop, int xdo, int xed) {
    XIL.P1[xdo] = loop;
    XIL.P1[xed] = loop;
    setBit(DO(DOBITS, loop), DOBITS_GENERATED);
    clearBit(DO(DODIRS, loop), DIR_LSTVAL);
}

int loopOf(int xdo) { return xilSlot(xdo) ? XIL.P1[xdo] : 0; }

bool isDoOpener(int op) { return op == XDO || op == XDOWHL || op == XDOUNT || op == XDOFVR; }

int closerOf(int op) {
    switch (op) {
        case XWHERE: return XENDWH;
        case XTHEN: return XENDIF;
        case XSLCT: return XNSLCT;
        case XDO: return XENDDO;
        case XFORAL: return XE4ALL;
        case XBGNTR: return XENDTR;
        default: return 0;
    }
}

// The entry closing the construct after E: OPEN raises the depth, CLOSE
// answers at depth 0.
int forward(int E, int open, int close) {
    if (!xilSlot(E)) return AS_NOT_FOUND;
    int depth = 0;
    // The step count ends the walk even if the chain runs in a circle.
    for (int e = XIL.NXT[E], steps = 0; xilSlot(e) && steps <= XILT_MAX; e = XIL.NXT[e], ++steps) {
        const int op = XIL.OPR[e];
        if (op == XENDTK) break;
        // A nested opener takes the depth to 1 and its closer back to 0, so the next closer is the
        // answer.
        if (op == open) {
            ++depth;
        } else if (op == close) {
            if (depth == 0) return e;
            --depth;
        }
    }
    return AS_NOT_FOUND;
}

}  // namespace

int UTDOPT(int E) {
    if (!xilSlot(E)) return 1;
    // The nearest opener earlier in the text counts even when its loop is already closed; loop 1
    // is the answer when none precedes E.
    for (int e = XIL.LST[E], steps = 0; e >= 2 && xilSlot(e) && steps <= XILT_MAX; e = XIL.LST[e], ++steps)
        if (isDoOpener(XIL.OPR[e])) return XIL.P1[e];
    return 1;
}

void ASDOBK(int S, int RANK, const int* EXTENTS) {
    Trace trace{"ASDOBK"};
    int P = UTDOPT(S);
    NEST.CHNCNT = 0;
    const int r = std::min(std::abs(RANK), CHNXDO_MAX);
    int E = S;
    // Dimension r comes first and E moves to its XENDDO, so the next pair lands inside it. For
    // rank 2 the entries read XDO(2) XDO(1) XENDDO XENDDO, and CHNXDO[1] is dimension 2.
    for (int k = r; k >= 1; --k) {
        const int j = indexVariable(k);
        if (j == 0) {
            MESOUT(MSG_W, 41, "ASDOBK", -1);
            continue;
        }
        int xdo = 0, xed = 0;
        XILBEF(E, XDO, 0, 0, 0, 0, xdo);
        if (!xilSlot(xdo)) return;
        XILBEF(E, XENDDO, 0, 0, 0, 0, xed);
        if (!xilSlot(xed)) return;
        E = xed;
        lineOf(xdo, S);
        lineOf(xed, S);
        if (NEST.CHNCNT >= CHNXDO_MAX) {
            MESOUT(MSG_T, 11, "CHNXDO", -1);
            return;
        }
        NEST.CHNXDO[++NEST.CHNCNT] = xdo;
        const int L = DONSRT(P, -1, j, SOTB_ONE, EXTENTS[k], SOTB_ONE, EXTENTS[k], xdo, xed);
        if (L < 1) return;
        markGenerated(L, xdo, xed);
        P = L;
    }
    ASW.INDEXCOUNT = std::max(ASW.INDEXCOUNT, r);
    // E is now the innermost XENDDO, so the IF pair encloses the place where ASXILI inserts.
    if (NEST.MASKED) {
        int t = 0, f = 0;
        XILBEF(E, XTHEN, NEST.MASK, 0, 0, 0, t);
        XILBEF(E, XENDIF, 0, 0, 0, 0, f);
        lineOf(t, S);
        lineOf(f, S);
    }
}

// For K = 2 of 3 loops, loop 1 ends up holding the old loops 2 and 3 followed by copies of both,
// and the list names loop 1 and the copies.
void ASDONS(int K, int S) {
    Trace trace{"ASDONS"};
    const int n = NEST.CHNCNT;
    if (K < 1 || K > n) return;
    int L = loopOf(NEST.CHNXDO[K]);
    if (!doSlot(L)) return;
    int A = DO(XED, L);
    if (!xilSlot(A)) return;
    int B = XIL.NXT[A];
    // Taken before the list is rewritten: the copies enter the DO chain after the old innermost
    // loop.
    int P = loopOf(NEST.CHNXDO[n]);
    for (int i = K; i <= n && doSlot(L); ++i) {
        int xdo = 0, xed = 0;
        XILINS(A, XDO, 0, 0, 0, 0, xdo);
        if (!xilSlot(xdo)) return;
        XILBEF(B, XENDDO, 0, 0, 0, 0, xed);
        if (!xilSlot(xed)) return;
        A = xdo;
        B = xed;
        lineOf(xdo, S);
        lineOf(xed, S);
        const int fresh = DONSRT(P, -1, DO(INDX, L), DO(STR, L), DO(END, L), DO(INC, L), DO(VL, L), xdo, xed);
        if (fresh < 1) return;
        markGenerated(fresh, xdo, xed);
        NEST.CHNXDO[i] = xdo;
        P = fresh;
        // NEXT leads to the next old loop to copy, since CHNXDO[i] already names the copy.
        L = DO(NEXT, L);
    }
    for (int i = 1; i <= K; ++i) {
        const int loop = loopOf(NEST.CHNXDO[i]);
        if (doSlot(loop)) lineOf(DO(XED, loop), S);
    }
    if (NEST.MASKED) {
        int t = 0, f = 0;
        XILBEF(B, XTHEN, NEST.MASK, 0, 0, 0, t);
        XILBEF(B, XENDIF, 0, 0, 0, 0, f);
        for (const int e : {t, f}) {
            if (!xilSlot(e)) continue;
            lineOf(e, S);
            setBit(XIL.BITS2[e], BITS2_SCALARISER_IF);
        }
    }
}

void ASXILI(int S, int OPCODE, int P1, int P2, int P3, int CD, int& NEW) {
    Trace trace{"ASXILI"};
    int position = S;
    if (NEST.CHNCNT > 0) {
        const int loop = loopOf(NEST.CHNXDO[NEST.CHNCNT]);
        if (doSlot(loop)) position = DO(XED, loop);
    }
    // The entry before the innermost XENDDO is the mask's XENDIF, so the new entry falls inside
    // the IF and successive calls keep their order.
    if (NEST.MASKED && xilSlot(position)) position = XIL.LST[position];
    NEW = 0;
    XILBEF(position, OPCODE, P1, P2, P3, CD, NEW);
    lineOf(NEW, S);
    for (int i = 1; i <= NEST.CHNCNT; ++i) {
        const int loop = loopOf(NEST.CHNXDO[i]);
        if (doSlot(loop)) lineOf(DO(XED, loop), S);
    }
}

void ASDOCK(const int* LIST, int N) {
    for (int i = 1; i <= N; ++i) {
        const int e = LIST[i];
        bool there = false;
        for (int k = 1; k <= NEST.CHEKNO && !there; ++k) there = NEST.DOCK[k] == e;
        if (there) continue;
        if (NEST.CHEKNO >= DOCK_MAX) {
            MESOUT(MSG_T, 11, "DOCK", -1);
            return;
        }
        NEST.DOCK[++NEST.CHEKNO] = e;
    }
}

int ASNXBL(int E, int OPCODE) {
    const int close = closerOf(OPCODE);
    return close == 0 ? E : forward(E, OPCODE, close);
}

// The walk starts after E, so an XTHEN passed as E gets its own XENDIF.
int ASNXED(int E) { return forward(E, XTHEN, XENDIF); }
int ASNXEW(int E) { return forward(E, XWHERE, XENDWH); }

int ASLSTH(int E) {
    if (!xilSlot(E)) return AS_NOT_FOUND;
    int depth = 0;
    // Going backward, an XENDIF enters a nested block and an XTHEN leaves it.
    for (int e = XIL.LST[E], steps = 0; e >= 1 && xilSlot(e) && steps <= XILT_MAX; e = XIL.LST[e], ++steps) {
        const int op = XIL.OPR[e];
        if (op == XENDIF) {
            ++depth;
        } else if (op == XTHEN) {
            if (depth == 0) return e;
            --depth;
        }
    }
    return AS_NOT_FOUND;
}

void ASXLDL(int FIRST, int LAST) {
    Trace trace{"ASXLDL"};
    for (int e = FIRST, steps = 0; xilSlot(e) && steps <= XILT_MAX; ++steps) {
        // Read before XILDEL takes the entry out of the chain.
        const int next = XIL.NXT[e];
        if (XIL.OPR[e] == XDO) {
            // The loop number must be read while the entry still exists; loop 1 and slots marked
            // as holes are left alone.
            const int loop = XIL.P1[e];
            if (doSlot(loop) && loop >= 2 && DO(PRB, loop) != PRB_HOLE) DODLET(loop, loop);
        }
        XILDEL(e);
        if (e == LAST) break;
        e = next;
    }
}

void ASBERD(int FIRST, int LAST) {
    for (int e = FIRST, steps = 0; xilSlot(e) && e != LAST && steps <= XILT_MAX; ++steps) {
        const int next = XIL.NXT[e];
        if (XIL.OPR[e] == XBGNTR || XIL.OPR[e] == XENDTR) XILDEL(e);
        e = next;
    }
}

}  // namespace zolt
