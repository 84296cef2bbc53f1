#include "loops/peelblock.h"

#include <cstdint>
#include <utility>

#include "core/symbits.h"
#include "core/bits.h"
#include "core/ctab.h"
#include "core/dotb.h"
#include "core/ixtab.h"
#include "core/msg.h"
#include "core/options.h"
#include "core/readwords.h"
#include "core/runstate.h"
#include "core/symtab.h"
#include "core/tokens.h"
#include "core/trace.h"
#include "core/xil.h"
#include "loops/doops.h"
#include "loops/lixaft.h"
#include "loops/unroll.h"
#include "core/vecwords.h"

namespace zolt {

PeelRecord PEELREC;
void resetPeelRecord() { PEELREC = PeelRecord{}; }

namespace {

constexpr int PEEL_NOTE = 315;    // "Iterations peeled from loop in order to avoid dependence"

constexpr int CONST_TRIPS_MAX = 11;  // constant counts up to this are not peeled

bool listed(int e) { return xilSlot(e) && e <= xilCount(); }

// The assignments of the loop's body; -1 when the body holds anything but
// assignments, labels and no-ops (the peeled copies stand outside the
// block, where only plain statements are written).
int bodyAssignments(int L) {
    const int xst = DO(XST, L), xed = DO(XED, L);
    if (!listed(xst) || !listed(xed) || XIL.OPR[xst] != XDO || XIL.OPR[xed] != XENDDO) return -1;
    int a = 0;
    for (int e = XIL.NXT[xst], g = 0; e != xed; e = XIL.NXT[e], ++g) {
        if (!listed(e) || g > XILT_MAX) return -1;
        const int op = XIL.OPR[e];
        if (op == XASSGN) {
            if (XIL.CD[e] != 0) return -1;
            ++a;
        } else if (op != XNOOP && op != XLABEL) {
            return -1;
        }
    }
    return a;
}

bool indexNeededAfter(int L) {
    const int x = DO(INDX, L);
    return BITTST(DO(DODIRS, L), DODIRS_IF_LOOP) || (x >= 1 && x <= SYM_MAX && BITTST(SYM.Bits2[x], BS2INTRN)) ||
           LIXAFT(L);
}

// count >= k, as an expression.
int countTest(const Toks& count, int k) {
    Toks t = count;
    t.add(NCONST, ECINT(k)).add(NGE);
    return t.expr();
}

// Puts first..last (one peeled iteration) under IF (count >= k).
bool guard(int first, int last, const Toks& count, int k) {
    const int test = countTest(count, k);
    if (test < 1) return false;
    int head = 0, tail = 0;
    XILBEF(first, XTHEN, test, 0, 0, 0, head);
    if (!listed(head)) return false;
    XILINS(last, XENDIF, 0, 0, 0, head, tail);
    if (!listed(tail)) return false;
    for (int e = first;; e = XIL.NXT[e]) {
        if (XIL.CD[e] == 0) XIL.CD[e] = head;
        if (e == last) break;
    }
    return true;
}

}  // namespace

int peelForBlock(int n, bool front) {
    Trace trace{"PEELBLOCK"};
    const int L = DOTB.DOCUR;
    if (n < 1 || !doSlot(L) || DO(NST, L) != 1) return -1;
    if (!listed(VCW.COPYST) || !listed(VCW.MARK) || !listed(VCW.VBEND) || !listed(VCW.COPYND)) return -1;
    // Tests around the block that the peeled code could not follow.
    if (OPT.ALTCODE || OPT.ONETRIP || BITTST(DO(DODIRS, L), DODIRS_BOTTOM_TEST)) return -1;
    if (xilSlot(VCW.PEELFRONT) || xilSlot(VCW.PEELBACK)) return -1;
    // A body joined from several loops keeps their order only in array form:
    // one of its iterations run alone would not.
    if (VCW.FUSREDO) return -1;
    // A dependence query or a whole nest keeps no peel.
    if (VCW.DEPTEST || VCW.WHLNST) return -1;
    // Scalars advanced by the loop would start the block from a wrong value.
    if (IXTB.count != 1 || IXTB.IXSYM[1] != DO(INDX, L) || IXTB.IXSTRT[1] < 1) return -1;
    const int perIteration = bodyAssignments(L);
    if (perIteration < 1) return -1;
    const int inc = DO(INC, L);
    int step = 1;
    if (inc != 1 && !Toks::ofSotb(inc).intConstant(step)) return -1;
    // The last iteration is END itself only for a unit step.
    if (!front && inc != 1) return -1;
    const Toks count = Toks::ofSotb(DO(VL, L));
    if (count.n() < 1) return -1;
    int trips = 0;
    const bool constant = count.intConstant(trips);
    if (constant && trips <= CONST_TRIPS_MAX) return -1;
    if (indexNeededAfter(L)) return -1;

    const int oldVl = DO(VL, L);
    const std::int32_t dirs = DO(DODIRS, L);
    const int alt = DO(DO_ALTCODE, L);
    const int at = front ? XIL.LST[VCW.MARK] : XIL.LST[VCW.COPYND];
    const int stop = front ? VCW.MARK : VCW.COPYND;
    if (!listed(at) || XIL.NXT[at] != stop) return -1;
    const bool gaveUp = RUN.GIVEUP;
    PeelRecord rec;
    rec.loop = L;
    rec.count = oldVl;
    rec.bit5 = BITTST(DO(DOBIT3, L), DOBIT3_PEELED);
    for (int o = L, g = 0; doSlot(o) && g <= DOTB_MAX; o = DO(POU, o), ++g)
        if (!BITTST(DO(DOBIT3, o), DOBIT3_NEST_PEELED)) rec.bit22.push_back(o);
    const int held = MSG.NMSG;
    // A note printed at once could not be taken back: it waits.
    const bool notesOn = OPT.MSGON_N;
    rec.noteWaits = notesOn && !(OPT.LISTING && !OPT.DBGMODE && MSG.PENDING && OPT.HOLDMESSAGES);
    if (rec.noteWaits) OPT.MSGON_N = false;
    const int peeled = DOPEEL(n, front ? 1 : 2, L, at, ECINT(n));
    OPT.MSGON_N = notesOn;
    rec.noteEntry = XIL.XILCUR;
    rec.noteCurLine = XIL.CURLIN;
    rec.noteLine = SRC.LINCNT;
    if (peeled != 1) {
        RUN.GIVEUP = gaveUp;
        DO(VL, L) = oldVl;
        return -1;
    }
    if (MSG.NMSG == held + 1 && MSG.MSGBUF[MSG.NMSG].number == PEEL_NOTE) rec.note = MSG.NMSG;
    PEELREC = std::move(rec);
    // Each peeled iteration carries its own count test: no second version.
    DO(DODIRS, L) = dirs;
    DO(DO_ALTCODE, L) = alt;
    VCW.PEELVL = oldVl;

    // The iterations in order: perIteration assignments each.
    const int first = XIL.NXT[at];
    if (first == stop) {
        RUN.GIVEUP = true;
        return -1;
    }
    int k = 0, seen = 0, groupFirst = 0, last = 0;
    bool ok = true;
    for (int e = first, g = 0; e != stop && ok; ++g) {
        if (!listed(e) || g > XILT_MAX) {
            ok = false;
            break;
        }
        const int next = XIL.NXT[e];
        if (groupFirst == 0) groupFirst = e;
        if (XIL.OPR[e] == XASSGN) ++seen;
        const bool closes = seen == perIteration && (next == stop || XIL.OPR[next] == XASSGN);
        if (closes || next == stop) {
            ++k;
            // Iteration k of the front runs when count >= k; of the back
            // (values END - n + k), when count >= n - k + 1.
            if (!constant) ok = guard(groupFirst, e, count, front ? k : n - k + 1);
            last = e;
            groupFirst = 0;
            seen = 0;
            if (!constant && ok) last = XIL.NXT[e];
        }
        e = next;
    }
    if (!ok || k != n) {
        RUN.GIVEUP = true;
        return -1;
    }

    // The block's length and the index's start describe what remains.
    const Toks rest = Toks::ofSotb(DO(VL, L));
    VCW.VLEN = 0;
    for (int t = 1; t <= rest.n() && t <= VLIST_MAX; ++t) {
        VCW.VTOK[++VCW.VLEN] = rest.tok[t];
        VCW.VPNT[VCW.VLEN] = rest.pnt[t];
    }
    if (front) {
        Toks start = Toks::ofSotb(IXTB.IXSTRT[1]);
        start.add(NCONST, ECINT(n * step)).add(NPLUS);
        start.clean();
        const int id = start.sotb();
        if (id < 1) {
            RUN.GIVEUP = true;
            return -1;
        }
        IXTB.IXSTRT[1] = id;
        VCW.PEELFRONT = last;
    } else {
        VCW.PEELBACK = XIL.NXT[at];
        VCW.AFTER = VCW.PEELBACK;
    }
    return 1;
}

void undoPeel(int L) {
    if (PEELREC.loop == 0 || PEELREC.loop != L || VCW.PEELVL <= 0 || !doSlot(L)) return;
    DO(VL, L) = PEELREC.count;
    if (!PEELREC.bit5) BITCLR(DO(DOBIT3, L), DOBIT3_PEELED);
    for (int o : PEELREC.bit22)
        if (doSlot(o)) BITCLR(DO(DOBIT3, o), DOBIT3_NEST_PEELED);
    // The note said the loop was peeled: it goes with the peel.
    const int k = PEELREC.note;
    if (k >= 1 && k <= MSG.NMSG && k <= MSGBUF_MAX && MSG.MSGBUF[k].type == MSG_N &&
        MSG.MSGBUF[k].number == PEEL_NOTE) {
        for (int j = k; j < MSG.NMSG && j < MSGBUF_MAX; ++j) MSG.MSGBUF[j] = MSG.MSGBUF[j + 1];
        --MSG.NMSG;
    }
    PEELREC = PeelRecord{};
    VCW.PEELFRONT = VCW.PEELBACK = VCW.PEELVL = 0;
}

void keepPeel(int L) {
    if (PEELREC.loop == 0 || PEELREC.loop != L) return;
    if (PEELREC.noteWaits && VCW.PEELVL > 0 && doSlot(L)) {
        const int entry = XIL.XILCUR, curLine = XIL.CURLIN, line = SRC.LINCNT;
        XIL.XILCUR = PEELREC.noteEntry;
        XIL.CURLIN = PEELREC.noteCurLine;
        SRC.LINCNT = PEELREC.noteLine;
        MESOUT(MSG_N, PEEL_NOTE, " ", DO(INDX, L) > 0 ? DO(INDX, L) : 0);
        XIL.XILCUR = entry;
        XIL.CURLIN = curLine;
        SRC.LINCNT = line;
    }
    PEELREC = PeelRecord{};
}

void unpeeledCopy(int L, int M) {
    if (PEELREC.loop == 0 || PEELREC.loop != L || VCW.PEELVL <= 0 || !doSlot(M)) return;
    DO(VL, M) = PEELREC.count;
    if (!PEELREC.bit5) BITCLR(DO(DOBIT3, M), DOBIT3_PEELED);
    for (int o : PEELREC.bit22)
        if (o == L) BITCLR(DO(DOBIT3, M), DOBIT3_NEST_PEELED);
}

}  // namespace zolt
