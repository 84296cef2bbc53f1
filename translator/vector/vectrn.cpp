/*
 * Takes one loop through vectorisation. VECTRN has VCINIT reset the state, runs VCVLEN, VCSCRN and
 * VCXFRM on a working copy appended to the entry table, then has VCTYUP point the loop at that
 * copy, or rolls the copy back. The steps communicate through the shared words of VCW: GOON lets
 * the chain continue, FAILED reports a refusal, and MARK, COPYST and COPYND locate the copy. When
 * FUSREDO is set, a failed attempt may be repeated with another pass or without fusion. VCRSET
 * closes each attempt.
 */
#include "vector/vectrn.h"

#include <algorithm>

#include "core/sotbtab.h"
#include "core/symbits.h"
#include "core/artb.h"
#include "core/bits.h"
#include "core/ctab.h"
#include "core/dotb.h"
#include "core/dumpform.h"
#include "core/exptab.h"
#include "core/loopwords.h"
#include "core/msg.h"
#include "core/options.h"
#include "core/runstate.h"
#include "core/symtab.h"
#include "core/tmptab.h"
#include "core/tokens.h"
#include "core/trace.h"
#include "core/xil.h"
#include "core/xiledit.h"
#include "expr/sotb.h"
#include "loops/lixaft.h"
#include "loops/scaldep.h"
#include "loops/subdep.h"
#include "vector/fusion.h"
#include "vector/kernels.h"
#include "vector/reduct.h"
#include "vector/vcscrn.h"
#include "vector/vcxfrm.h"
#include "vector/vecline.h"
#include "core/vecwords.h"

namespace zolt {

namespace {

constexpr int EXPTAB_NEST_LIMIT = 92136;  // 80 % of the expression table
constexpr int RETRY_MAX = 4;

// Raises a failure count; a negative state stays.
void raise(int loop) {
    if (doSlot(loop) && DO(PRB, loop) >= 0) DO(PRB, loop) += 1;
}

// With WHLNST on, the failure also counts against the enclosing loops, found through POU; the
// guard ends the walk if that chain ever runs in a circle.
void raiseWithOuter(int loop) {
    raise(loop);
    if (!VCW.WHLNST) return;
    for (int o = DO(POU, loop), guard = 0; doSlot(o) && guard <= DOTB_MAX; o = DO(POU, o), ++guard) raise(o);
}

// Roll-back after VCVLEN or VCSCRN: the copy is dropped from the table end.
void rollBack(int loop) {
    if (VCW.MARK >= 1) XIL.OPR[0] = std::min(xilCount(), VCW.MARK - 1);
    XIL.XILTAL = VCW.SAVEND;
    // The bracket entries are made after the cut, since entries added before it would be dropped
    // with the copy.
    if (!BITTST(DO(DOBITS, loop), DOBITS_BRACKET)) return;
    int made = 0;
    if (xilSlot(DO(XST, loop))) XILBEF(DO(XST, loop), XBGNTR, 0, 0, 0, 0, made);
    if (xilSlot(DO(XED, loop))) XILINS(DO(XED, loop), XENDTR, 0, 0, 0, 0, made);
}

// The directive switches of the loop, from its DODIRS word.
void loadSwitches(int loop) {
    const std::int32_t d = DO(DODIRS, loop);
    // A dependence test or second trial turns this on even when the loop's own directive bit is
    // off.
    OPT.VECTORDIR = BITTST(d, DIR_VECTOR) || VCW.DEPTEST || LPW.TRIAL2;
    OPT.DEPCHK = BITTST(d, DIR_DEPCHK);
    OPT.SPLIT = BITTST(d, DIR_SPLIT);
    OPT.LSTVAL = BITTST(d, DIR_LSTVAL);
    OPT.DBGDMP = BITTST(d, DIR_DBGDMP);
    OPT.CNCALLDIR = BITTST(d, DIR_CNCALL);
    OPT.SPARSEDIR = BITTST(d, DIR_SPARSE);
    OPT.ASSOC = BITTST(d, DIR_ASSOC);
    OPT.EQVCHK = BITTST(d, DIR_EQVCHK);
    OPT.SHORTLOOP = BITTST(d, DIR_SHORTLOOP);
    OPT.ALTCODE = BITTST(d, DIR_ALTCODE);
    OPT.CONDDEP = BITTST(d, DIR_CONDDEP);
}

bool isAnalysisKind(int kind) { return kind == KCII || kind == KPRPSC || kind == KUSCA || kind == KCARRY; }

}  // namespace

void VECTRN(int& L) {
    Trace trace{"VECTRN"};
    DOTB.DOCUR = L;
    if (!doSlot(L)) return;
    int retries = 0;
    bool withFusion = true;
    bool fromInit = false;

    // This message does not end the routine: control drops past the else branch to the common
    // refusal at the bottom, as it does for the nest that lacks table space.
    if (DO(INC, L) < 0) {
        AtEntry at{DO(XST, L)};
        MESOUT(MSG_T, 97, " ", 0);
    } else if (DO(NST, L) > 1 && EXPTAB.fill - 1 > EXPTAB_NEST_LIMIT && !LPW.TRIAL2) {
        // Too little of the expression table is left for a nest.
    } else {
        VCW.PASS = PASS_FIRST;
        VCW.FUSREDO = false;
        for (;;) {
            // The scalariser's FORALL test analyses its nests as they stand.
            if (!fromInit && withFusion && !LPW.TRIAL2 && !LPW.FORALLTEST && OPT.FUSION && !BITTST(DO(DOBIT3, L), DOBIT3_MARKED))
                VCFUSE(L);
            fromInit = false;
            bool failure = false;
            VCINIT();
            if (VCW.FAILED) {
                failure = true;
            } else {
                VCVLEN();
                if (VCW.GOON) VCSCRN();
                if (!VCW.GOON) {
                    rollBack(L);
                    failure = true;
                } else {
                    const bool aggressive = OPT.AGGRVECTOR;
                    // The setting is raised for VCXFRM alone and put back straight after, so a
                    // reopened kernel loop does not change how later loops are treated.
                    if (kernelReopened(L)) OPT.AGGRVECTOR = true;
                    VCXFRM();
                    OPT.AGGRVECTOR = aggressive;
                    if (VCW.GOON) {
                        VCTYUP();
                        if (OPT.MATMULKERNEL && DO(NST, DOTB.DOCUR) > 1) VECKRN(DOTB.DOCUR);
                        if (OPT.MATMULKERNEL && DO(NST, DOTB.DOCUR) == 1) VKOPEN(DOTB.DOCUR);
                    }
                }
            }
            if (failure) {
                VCW.FAILED = true;
                RUN.GIVEUP = false;
                // With FUSREDO set the failure is not counted here, because the loop may get
                // another attempt.
                if (!VCW.FUSREDO) raiseWithOuter(L);
            }
            // Runs before the FUSREDO test so that the index symbol and dependence state are reset
            // for a repeat as well as for a return.
            VCRSET();
            if (!VCW.FUSREDO) return;
            VCFUSX(L);
            // Failures one to four may go round again; the fifth returns with FAILED still set for
            // the caller.
            if (!VCW.FAILED || ++retries > RETRY_MAX) return;
            VCW.FAILED = false;
            const int fused = VCW.NFUSED;
            // The next attempt depends on how many loops were fused: with 4 or more it is pass 3,
            // with 3 it is pass 2, with 2 VCFUSE is skipped, and with fewer there is nothing left
            // to try.
            if (fused > 3) {
                VCW.PASS = 3;
                VCW.FUSREDO = false;
            } else if (fused == 3) {
                VCW.PASS = 2;
            } else if (fused == 2) {
                withFusion = false;
                fromInit = true;
            } else {
                return;
            }
        }
    }
    // Refused before any step ran.
    VCW.FAILED = true;
    RUN.GIVEUP = false;
    raiseWithOuter(L);
    VCRSET();
}

void VCINIT() {
    Trace trace{"VCINIT"};
    const int L = DOTB.DOCUR;
    makeCurrent(DO(XST, L));
    if (OPT.DBGDMP && OPT.DUMP_Z) {
        dumpReserve(4);
        dumpLine(" ============");
        dumpFmt("(' VECTORIZING DO',I7,' AT LINE',I7)", {DO(LABL, L), LIN(DO(XST, L))});
        dumpLine(" ============");
        if (OPT.DUMP_B) {
            dumpLine("   LOOP  LABL  INDX   STR   END   INC    VL   XST   XED   PRB   NST    LV");
            dumpFmt("(12I6)", {L, DO(LABL, L), DO(INDX, L), DO(STR, L), DO(END, L), DO(INC, L), DO(VL, L),
                               DO(XST, L), DO(XED, L), DO(PRB, L), DO(NST, L), DO(LV, L)});
        }
    }
    VCW.GOON = true;
    RUN.GIVEUP = false;
    VCW.FAILED = false;
    VCW.FORALL = false;
    VCW.CONSTLEN = false;
    VCW.DEPFOUND = false;
    VCW.IXCOND = false;
    VCW.PACKED = false;
    VCW.MAXEXT = false;
    VCW.PROFAIL = false;
    VCW.SYNCNT = 0;
    VCW.STRIPVL = 0;
    VCW.PEELFRONT = VCW.PEELBACK = VCW.PEELVL = 0;
    VCW.VLEN = 0;
    // Marks where this loop's own temporaries begin: with 5 array temporaries present FIRSTAT is
    // 6, and VCTYUP knows that some were added once acount reaches 6.
    VCW.FIRSTAT = TMPTAB.acount + 1;
    VCW.FIRSTST = TMPTAB.scount + 1;
    VCW.OUTER = VCW.WHLNST && DO(POU, L) > 0;

    // Keeps the bounds of the loop as it stood, because VCTYUP later overwrites XST and XED with
    // those of the copy.
    DO(DO_OXST, L) = DO(XST, L);
    DO(DO_OXED, L) = DO(XED, L);
    if (VCW.WHLNST)
        for (int t = 1; t <= TMPTAB.acount && t <= TMPARR_MAX; ++t) VCW.SAVORD[t] = TMPTAB.ORDER[t];

    VCW.SAVXDO = DO(XST, L);
    VCW.SAVEND = DO(XED, L);
    // The first entry past the present table: with 100 entries MARK is 101, and a roll-back cuts
    // the count to 100 again.
    VCW.MARK = xilCount() + 1;
    VCW.COPYST = VCW.VBEND = VCW.COPYND = 0;
    ARTB.count = 0;
    DSRSET();
    DVW.CNT = 0;
    VCW.NDEFER = 0;
    VCW.NLISTED = 0;

    // The early exits from here on set FAILED but leave GOON true, so the caller has to test
    // FAILED first.
    if (DO(PRB, L) == PRB_HOLE) {
        VCW.FAILED = true;
        return;
    }
    int e = xilSlot(DO(XST, L)) ? XIL.NXT[DO(XST, L)] : 0;
    for (int guard = 0; xilSlot(e) && (XIL.OPR[e] == XNOOP || XIL.OPR[e] == XFORMT) && guard <= XILT_MAX; ++guard)
        e = XIL.NXT[e];
    if (!xilSlot(e)) {
        VCW.FAILED = true;
        return;
    }
    // Leading XNOOP and XFORMT entries were skipped, so a body made of nothing else also counts as
    // empty.
    if (e == DO(XED, L)) {
        MESOUT(MSG_T, 132, " ", 0);
        raise(L);
        VCW.FAILED = true;
        return;
    }
    loadSwitches(L);
}

void VCRSET() {
    Trace trace{"VCRSET"};
    const int index = doSlot(DOTB.DOCUR) ? DO(INDX, DOTB.DOCUR) : 0;
    // An index still in one of the four analysis kinds becomes a plain KSCA again; other kinds are
    // left alone.
    if (index >= 1 && index <= SYM_MAX && SYM.Kd[index] != KFUNC && isAnalysisKind(SYM.Kd[index]))
        SYM.Kd[index] = KSCA;
    DSRSET();
    XIL.CURSEQ = 0;
    RUN.GIVEUP = false;
}

void VCTYUP() {
    Trace trace{"VCTYUP"};
    const int L = DOTB.DOCUR;
    XIL.XILTAL = VCW.COPYND;
    const int prb = DO(PRB, L);
    // In this mode a loop is marked optimised whatever its failure count, except in the two named
    // states; the next line otherwise does so for a count of zero outside WHLNST.
    if (OPT.OLDNEWMODE && !OPT.LOOPOPTFIRST && prb != PRB_DATADEP && prb != PRB_NOTCHOSEN) DO(PRB, L) = PRB_OPTIMIZED;
    if (!VCW.WHLNST && DO(PRB, L) == 0) DO(PRB, L) = PRB_OPTIMIZED;
    DO(DO_NVDREF, L) = 0;
    VCW.STRIPVL = 0;
    // STRIPVL stays 0 unless the length is a single constant token; an expression of several
    // tokens does not qualify.
    if (VCW.VLEN == 1 && VCW.VTOK[1] == NCONST) VCW.STRIPVL = VCW.VPNT[1];
    if (xilSlot(VCW.MARK) && XIL.OPR[VCW.MARK] == XBGNVB) {
        const SotbView vl = sotbView(DO(VL, L));
        const int length = vl.n >= 1 ? EXPADD(vl.n, vl.tok, vl.pnt) : 0;
        const int lastArray = TMPTAB.acount >= VCW.FIRSTAT ? TMPTAB.acount : 0;
        const int firstArray = lastArray > 0 ? VCW.FIRSTAT : 0;
        // The block's opening entry is completed now that its temporaries are known. First and
        // last array temporary share one word: 3 and 5 give 3 * 65536 + 5 = 196613, and none gives
        // 0.
        XILMOD(VCW.MARK, XBGNVB, L, length, firstArray * 65536 + lastArray, 0);
        DO(DO_TSF, L) = TMPTAB.scount >= VCW.FIRSTST ? VCW.FIRSTST : 0;
        DO(DO_TSL, L) = TMPTAB.scount >= VCW.FIRSTST ? TMPTAB.scount : 0;
        DO(DO_ALTV, L) = 0;
    }
    // Has to run before MARK is moved to COPYST below, since for an IF loop VCLEZR finds its
    // insertion point from the old MARK.
    if (!OPT.ALTCODE) VCLEZR();
    DO(XST, L) = VCW.COPYST;
    DO(XED, L) = VCW.COPYND;
    VCW.MARK = VCW.COPYST;
    for (int k = 1; k <= VCW.NDEFER && k <= DEFERRED_MAX; ++k) {
        const int e = VCW.DEFER[k];
        if (!xilSlot(e)) continue;
        const int s = XIL.NXT[e];
        // The two words move to the following entry before the deletion, but as a pair and just
        // when that entry has neither, so nothing it already holds is overwritten.
        if ((XIL.ECRL[e] != 0 || XIL.CMCHN[e] != 0) && xilSlot(s) && XIL.ECRL[s] == 0 && XIL.CMCHN[s] == 0) {
            XIL.ECRL[s] = XIL.ECRL[e];
            XIL.CMCHN[s] = XIL.CMCHN[e];
            XIL.ECRL[e] = 0;
            XIL.CMCHN[e] = 0;
        }
        XILDEL(e);
    }
    VCW.NDEFER = 0;
    if (DO(NST, L) > 1) VECXDO();
}

// Encloses the copy's body in a test that the iteration count exceeds zero. The many returns
// before the insertion are cases where no test is added; DOBIT3_COUNT_TEST records that one was,
// and a later call then adds no second.
void VCLEZR() {
    Trace trace{"VCLEZR"};
    const int L = DOTB.DOCUR;
    if (BITTST(DO(DOBIT3, L), DOBIT3_COUNT_TEST)) {
        REDUNGUARDED(0, 0);
        return;
    }
    const int index = DO(INDX, L);
    // LIXAFT answers true when the index may be used after the loop.
    const bool indexMatters = BITTST(DO(DODIRS, L), DODIRS_IF_LOOP) ||
                              (index >= 1 && index <= SYM_MAX && BITTST(SYM.Bits2[index], BS2INTRN)) ||
                              (OPT.DEADNOLAST && LIXAFT(L));
    if (indexMatters && !BITTST(DO(DOBITS, L), DOBITS_REDUCTION) && xilSlot(VCW.VBEND)) {
        // No test is added when the vector block is followed directly by the copy's end, or by one
        // XENDIF and then that end.
        const int after = XIL.NXT[VCW.VBEND];
        if (after == VCW.COPYND) return;
        if (xilSlot(after) && XIL.OPR[after] == XENDIF && XIL.NXT[after] == VCW.COPYND) return;
    }
    if (BITTST(DO(DOBIT4, L), DOBIT4_CONST_COUNT) || OPT.ONETRIP || BITTST(DO(DODIRS, L), DODIRS_BOTTOM_TEST)) return;
    // Nor is one added when an enclosing loop's DO_OVL is the same stored string as this loop's
    // length; the comparison is by string number.
    for (int o = DO(POU, L), guard = 0; doSlot(o) && guard <= DOTB_MAX; o = DO(POU, o), ++guard)
        if (DO(DO_OVL, o) == DO(VL, L)) return;
    int at = VCW.COPYST;
    if (BITTST(DO(DODIRS, L), DODIRS_IF_LOOP)) {
        at = xilSlot(VCW.MARK) ? XIL.LST[VCW.MARK] : 0;
    } else if (xilSlot(at)) {
        const int s = XIL.NXT[at];
        // The test goes in after the label or start assignment, so an index start value is set
        // even when the count is zero.
        if (xilSlot(s) && (XIL.OPR[s] == XLABEL || XIL.OPR[s] == XASSGN)) at = s;
        // The start values of the other indices of a fusion group follow.
        for (int n = XIL.NXT[at], g = 0; at == s && xilSlot(n) && XIL.OPR[n] == XASSGN && XIL.P3[n] == -1 &&
                                         XIL.P3[at] == -1 && g <= XILT_MAX;
             n = XIL.NXT[n], ++g)
            at = n;
    }
    // Peeled iterations carry their own tests; the block runs over the rest.
    const bool peeled = VCW.PEELVL > 0;
    if (xilSlot(VCW.PEELFRONT)) at = VCW.PEELFRONT;
    if (!xilSlot(at) || XIL.NXT[at] == VCW.COPYND) return;
    if (REDUNGUARDED(XIL.NXT[at], xilSlot(VCW.PEELBACK) ? VCW.PEELBACK : VCW.COPYND)) return;
    const int count =
        peeled || BITTST(DO(DOBITS, L), DOBITS_COUNT_VL) || BITTST(XIL.BITS1[at], BITS1_KEEP_FRONT) ? DO(VL, L) : DO(DO_OVL, L);
    TokenCopy c = sotbCopy(count);
    const int n = c.n;
    if (n < 1) return;
    // The tokens are in postfix order, so a one-token count N grows to three tokens, N 0 NGT,
    // meaning N > 0. The two extra places are the spare room sotbCopy provides.
    c.tok[static_cast<std::size_t>(n) + 1] = NCONST;
    c.pnt[static_cast<std::size_t>(n) + 1] = CT_INT_ZERO;
    c.tok[static_cast<std::size_t>(n) + 2] = NGT;
    c.pnt[static_cast<std::size_t>(n) + 2] = 0;
    const int test = EXPADD(n + 2, c.tok.data(), c.pnt.data());
    if (test < 1) return;
    int made = 0;
    XILINS(at, XTHEN, test, 0, 0, 0, made);
    // The test closes ahead of the back peel when there is one, leaving those iterations outside
    // it.
    XILBEF(xilSlot(VCW.PEELBACK) ? VCW.PEELBACK : VCW.COPYND, XENDIF, 0, 0, 0, 0, made);
    // By now made refers to the XENDIF, the XTHEN's number having been replaced by the second
    // call.
    if (xilSlot(made)) BITSET(XIL.BITS1[made], BITS1_COUNT_TEST_END);
    BITSET(DO(DOBIT3, L), DOBIT3_COUNT_TEST);
}

// Points the loops of a nest at their entries in the copy, reading from MARK, which VCTYUP has set
// to COPYST, through COPYND itself. It must follow the deferred deletions so that it sees the
// final chain.
void VECXDO() {
    Trace trace{"VECXDO"};
    const int stop = xilSlot(VCW.COPYND) ? XIL.NXT[VCW.COPYND] : 0;
    int depth = 0;
    for (int e = VCW.MARK, guard = 0; xilSlot(e) && e != stop && guard <= XILT_MAX; e = XIL.NXT[e], ++guard) {
        const int op = XIL.OPR[e];
        const int p1 = XIL.P1[e];
        if (op == XBGNTR && p1 > 0) {
            ++depth;
            // The outermost bracket has depth 1 and is passed over, while one nested in it has
            // depth 2 and sets its loop's start. On the way out the nested end leaves depth 1 and
            // is recorded; the outer end leaves 0 and is not.
            if (depth > 1 && doSlot(p1)) DO(XST, p1) = e;
        } else if (op == XENDTR && p1 > 0 && XIL.P2[e] != 1) {
            --depth;
            if (depth > 0 && doSlot(p1)) DO(XED, p1) = e;
        } else if ((op == XDO || op == XDOWHL) && doSlot(p1)) {
            DO(XST, p1) = e;
        } else if (op == XENDDO && doSlot(p1)) {
            DO(XED, p1) = e;
        }
    }
}

}  // namespace zolt
