#include "flow/ifloop.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <vector>

#include "flow/bbtab.h"
#include "core/bits.h"
#include "core/dotb.h"
#include "core/ctab.h"
#include "core/dumps.h"
#include "core/exptab.h"
#include "core/msg.h"
#include "core/options.h"
#include "core/rpnbuf.h"
#include "core/runstate.h"
#include "core/tokens.h"
#include "core/trace.h"
#include "core/xil.h"
#include "core/xiledit.h"
#include "expr/sotb.h"
#include "flow/flowgraph.h"
#include "flow/flowquery.h"
#include "flow/ifblock.h"
#include "flow/labels.h"
#include "flow/whiledo.h"

namespace zolt {

namespace {


// The loop under conversion.
struct LoopWork {
    int head = 0, branch = 0, headBlock = 0, branchBlock = 0;
    int cond = 0, test = 0, end = 0;
    int exitLabel = 0, exitTarget = 0, exitBlock = 0, headLabel = 0;
    int savedFirst = 0, savedLast = 0, before = 0, after = 0;
    int loop = 0;
    int rotFirst = 0, rotLast = 0;  // statements before the exit test, copied to the loop end
    bool bottom = false;
    bool forever = false;  // DO WHILE (.TRUE.), left by the exits inside
};

LoopWork W;

int blockOf(int e) { return xilSlot(e) ? lowHalf(XIL.BB[e]) : 0; }

template <class F>
void forPreds(int b, F f) {
    if (b < 1 || b > FLW.BBCNT || BBT.NPRED[b] == 0) return;
    for (int p = b, g = 0; p != 0 && g <= PRED_MAX; p = BBT.PNEXT[p], ++g) f(BBT.PRDBLK[p]);
}

constexpr bool refused(int op) {
    return op == XRETRN || op == XSTOP || op == XREAD || op == XWRITE || op == XPRINT || op == XBCKSP ||
           op == XENDFL || op == XREWND || op == XINQRE || op == XOPEN || op == XCLOSE;
}

// Statements an IF loop's body may hold here: assignments, tests and
// branches inside it, labels, marks and FORMATs (CALLs under CNCALL).
bool bodyStatement(int op) {
    switch (op) {
        case XASSGN: case XNOOP: case XBGNTR: case XENDTR: case XFORMT: case XTHEN: case XELSE:
        case XELSIF: case XENDIF: case XGOTO: case XIFGO: case XLABEL:
        case XDO: case XDOWHL: case XDOUNT: case XDOFVR: case XENDDO: case XCYCLE: case XLEAVE:
            return true;
        case XCALL: return OPT.CNCALLDIR_U;
        default: return false;
    }
}

int nextStmt(int e) {
    int n = XIL.NXT[e];
    for (int g = 0; xilSlot(n) && XIL.OPR[n] == XNOOP && g <= XILT_MAX; ++g) n = XIL.NXT[n];
    return n;
}

// The body head..branch: every statement allowed, no way in but the head,
// no inner backward branch, block IFs balanced; without letter H one exit
// only (the loop's own test counts as one).
bool bodyAccepted() {
    const int hs = SEQ(W.head), bs = SEQ(W.branch);
    int ifs = 0, exits = W.bottom ? 1 : 0, innerLoops = 0, loopDepth = 0;
    for (int e = W.head, g = 0; g <= XILT_MAX; e = XIL.NXT[e], ++g) {
        if (!xilSlot(e)) return false;
        const int op = XIL.OPR[e];
        if (refused(op) || !bodyStatement(op)) return false;
        if (op == XTHEN) ++ifs;
        if (op == XENDIF && --ifs < 0) return false;
        // One inner loop, wholly inside, in a loop of at most 13 statements.
        if (op == XDO || op == XDOWHL || op == XDOUNT || op == XDOFVR) {
            const int loop = XIL.P1[e];
            if (++innerLoops > 1 || (op == XDO && UTFENC(W.head, 0) != 0) || bs - hs > IF_LOOP_INNER_SPAN ||
                !doSlot(loop) || !xilSlot(DO(XED, loop)) || SEQ(DO(XED, loop)) > bs)
                return false;
            ++loopDepth;
        }
        if (op == XENDDO && --loopDepth < 0) return false;
        if ((op == XCYCLE || op == XLEAVE) && loopDepth == 0) return false;
        if (op == XLABEL && e != W.head) {
            bool outside = false;
            forPreds(blockOf(e), [&](int p) { outside = outside || p < W.headBlock || p > W.branchBlock; });
            if (outside) return false;
        }
        if ((op == XGOTO || op == XIFGO) && e != W.branch) {
            const int t = XIL.CD[e];
            if (!xilSlot(t) || SEQ(t) <= SEQ(e)) return false;
            if ((SEQ(t) > bs || SEQ(t) < hs) && ++exits > 1 && !OPT.KEEPDOWHILE) return false;
        }
        if (e == W.branch) break;
    }
    return ifs == 0;
}


std::string fiveChars(int label) {
    char text[16];
    std::snprintf(text, sizeof text, "%5d", label);
    return text;
}

// The statements between the head and the exit test copied to the end of
// the body (A; IF (c) EXIT; B becomes A; DO WHILE (.NOT. c); B; A'; END DO).
bool rotate() {
    Trace trace{"IFLP3"};
    int cf = 0, cl = 0;
    XILCPY(W.rotFirst, W.rotLast, cf, cl);
    if (cl < 1 || RUN.ABANDON) return false;
    int st = 0;
    IFLPODO(st, cf, cl);
    if (st == -1) return false;
    const int p = XIL.LST[W.branch];
    XIL.NXT[p] = cf;
    XIL.LST[cf] = p;
    XIL.NXT[cl] = W.branch;
    XIL.LST[W.branch] = cl;
    return true;
}

// A loop tested after its body whose first trip cannot be peeled: DO WHILE
// (.TRUE.) with IF (.NOT. c) EXIT at the bottom of its body.
bool bottomExit() {
    const int neg = negatedCondition(W.cond);
    std::int32_t tok[3] = {0, NCONST, NEOL}, pnt[3] = {0, CT_TRUE, 0};
    int one = 1;
    const int always = CT_TRUE > 0 ? ESOTEXT(one, tok, pnt) : -1;
    if (neg < 1 || always < 1) return false;
    int t = 0, x = 0, f = 0;
    XILBEF(W.end, XTHEN, neg, 0, 0, 0, t);
    XILBEF(W.end, XLEAVE, W.loop, 0, 0, 0, x);
    XILBEF(W.end, XENDIF, 0, 0, 0, 0, f);
    if (!xilSlot(t) || !xilSlot(x) || !xilSlot(f)) return false;
    for (int e : {t, x, f}) XIL.LINSEQ[e] = XIL.LINSEQ[W.end];
    XIL.CD[x] = t;
    DO(END, W.loop) = always;
    return true;
}

// L: IF (c) THEN; body; GO TO L; END IF, the GO TO last in the block, read
// as the IF loop L: IF (.NOT. c) GO TO X; body; GO TO L; X: (the END IF
// becomes a fresh label X), which the steps below make DO WHILE (c). A
// loop they refuse keeps that equivalent form.
void whileBlock(int T, int E) {
    const int head = nextStmt(T);
    if (!xilSlot(head) || XIL.OPR[head] != XTHEN) return;
    int depth = 0, endif = 0;
    for (int e = XIL.NXT[head], g = 0; xilSlot(e) && g <= XILT_MAX; e = XIL.NXT[e], ++g) {
        const int op = XIL.OPR[e];
        if (op == XTHEN) ++depth;
        if ((op == XELSE || op == XELSIF) && depth == 0) return;
        if (op == XENDIF && depth-- == 0) {
            endif = e;
            break;
        }
    }
    if (endif == 0 || nextStmt(E) != endif || blockOf(head) != blockOf(T)) return;
    const int cond = negatedCondition(XIL.P1[head]);
    const int label = cond > 0 ? FRESHLB() : 0;
    if (label == 0) return;
    XILMOD(endif, XLABEL, label, 0, 0, 0);
    XILMOD(head, XIFGO, cond, label, 0, endif);
    XIL.CD[head] = endif;
}

// A loop with an unconditional back branch whose exit tests stand inside
// the body, at its top level: DO WHILE (.TRUE.) (Fortran 90 output with
// letter H); its exits become EXIT later. False when it has no such exit.
bool middleExit() {
    if (!(OPT.KEEPDOWHILE && OPT.OLDNEWMODE) || CT_TRUE < 1) return false;
    int depth = 0;
    bool exit = false;
    for (int e = nextStmt(W.head), g = 0; xilSlot(e) && e != W.branch && g <= XILT_MAX; e = nextStmt(e), ++g) {
        const int op = XIL.OPR[e];
        if (op == XTHEN || op == XDO || op == XDOWHL || op == XDOUNT || op == XDOFVR) ++depth;
        if (op == XENDIF || op == XENDDO) --depth;
        if (op == XIFGO && depth == 0 && xilSlot(XIL.CD[e]) && SEQ(XIL.CD[e]) > SEQ(W.branch)) exit = true;
    }
    std::int32_t tok[3] = {0, NCONST, NEOL}, pnt[3] = {0, CT_TRUE, 0};
    W.cond = exit ? EXPADD(1, tok, pnt) : 0;
    W.forever = W.cond > 0;
    return W.forever;
}

int placeAfter(int head);

// The target entries of a branching statement (CD as the build left it).
template <class F>
void forTargets(int e, F f) {
    const int cd = XIL.CD[e];
    switch (XIL.OPR[e]) {
        case XGOTO: case XIFGO: case XBCKSP: case XENDFL: case XREWND: case XINQRE: case XOPEN: case XCLOSE:
            if (cd > 0) f(cd);
            break;
        case XREAD: case XWRITE:
            if (cd > 0) {
                f(ioFirstTarget(cd));
                if (ioSecondTarget(cd) > 0) f(ioSecondTarget(cd));
            }
            break;
        case XCGOTO: case XAGOTO: case XCALL:
            if (cd > 0) {
                static std::int32_t tok[XILT_MAX + 2], pnt[XILT_MAX + 2];
                int n = 0, start = 0, len = 0;
                EXPGET(cd, start, len);
                if (len < 1 || len > XILT_MAX) break;
                EXPOUT(cd, tok, pnt, n);
                for (int k = 1; k <= n; ++k) f(tok[k]);
            }
            break;
        default: break;
    }
}

// By label entry, for the labels after the first one asked: the last GO TO
// or IF-GOTO naming it (UnitBranches).
int lastBranch[XILT_MAX + 1];

// What cycleLoop reads of the whole unit (the list up to its XENDTK),
// noted by one walk so that a label costs no walk of the unit: the last
// GO TO or IF-GOTO after each label that names it, and, made for the first
// label that has a region, the branches by their targets.
class UnitBranches {
public:
    // Forgets the notes: the list changed.
    void clear() { lastNoted_ = regionsNoted_ = false; }
    // The last GO TO or IF-GOTO after label statement T that names it, 0
    // when none. The labels are asked in list order from the last clear().
    int lastBranchTo(int T) {
        if (!lastNoted_) noteLast(T);
        return lastBranch[T];
    }
    // Some statement numbered outside lo..hi branches to one numbered
    // lo+1..hi, or a computed GO TO is numbered within lo..hi.
    bool enteredOrComputed(int lo, int hi) {
        if (!regionsNoted_) noteRegions();
        auto t = std::lower_bound(bySeq_.begin(), bySeq_.end(), Target{lo + 1, 0, 0, false});
        for (; t != bySeq_.end() && t->key <= hi; ++t)
            if (t->lowest < lo || t->highest > hi) return true;
        auto c = std::lower_bound(computed_.begin(), computed_.end(), lo);
        return c != computed_.end() && *c <= hi;
    }
    // Label statement T must stay once its loop over the statements
    // numbered lo..hi is made: an ASSIGN names it, or a statement other than
    // a GO TO or IF-GOTO, or one numbered outside lo..hi, branches to it.
    bool labelNeeded(int T, int lo, int hi) {
        if (!regionsNoted_) noteRegions();
        if (std::binary_search(assigned_.begin(), assigned_.end(), XIL.P1[T])) return true;
        auto t = std::lower_bound(byEntry_.begin(), byEntry_.end(), Target{T, 0, 0, false});
        return t != byEntry_.end() && t->key == T && (t->other || t->lowest < lo || t->highest > hi);
    }

private:
    // A branch target (by its number or its entry): the lowest and highest
    // number of the GO TOs and IF-GOTOs naming it (of every branch, by
    // number), and whether another statement names it.
    struct Target {
        int key, lowest, highest;
        bool other;
        bool operator<(const Target& o) const { return key < o.key; }
    };
    // From label statement T on, the labels being asked in list order: a
    // label's cell is cleared when the walk meets it, so that only the
    // branches after it stay.
    void noteLast(int T) {
        for (int e = T, g = 0; xilSlot(e) && g <= XILT_MAX; e = XIL.NXT[e], ++g) {
            const int op = XIL.OPR[e];
            if (op == XENDTK) break;
            if (op == XLABEL) lastBranch[e] = 0;
            if ((op == XGOTO || op == XIFGO) && xilSlot(XIL.CD[e]) && XIL.OPR[XIL.CD[e]] == XLABEL)
                lastBranch[XIL.CD[e]] = e;
        }
        lastNoted_ = true;
    }
    // Rows of one key merged, sorted by key.
    static void merge(std::vector<Target>& rows) {
        std::sort(rows.begin(), rows.end());
        std::size_t n = 0;
        for (const Target& r : rows) {
            if (n > 0 && rows[n - 1].key == r.key) {
                Target& m = rows[n - 1];
                m.lowest = std::min(m.lowest, r.lowest);
                m.highest = std::max(m.highest, r.highest);
                m.other = m.other || r.other;
            } else {
                rows[n++] = r;
            }
        }
        rows.resize(n);
    }
    void noteRegions() {
        bySeq_.clear();
        byEntry_.clear();
        computed_.clear();
        assigned_.clear();
        for (int e = 1, g = 0; xilSlot(e) && g <= XILT_MAX; e = XIL.NXT[e], ++g) {
            const int op = XIL.OPR[e], seq = SEQ(e);
            if (op == XENDTK) break;
            if (op == XASSNL) assigned_.push_back(XIL.P1[e]);
            if (op == XCGOTO) computed_.push_back(seq);
            const bool go = op == XGOTO || op == XIFGO;
            forTargets(e, [&](int t) {
                if (!xilSlot(t)) return;
                bySeq_.push_back({SEQ(t), seq, seq, false});
                byEntry_.push_back({t, go ? seq : INT32_MAX, go ? seq : INT32_MIN, !go});
            });
        }
        merge(bySeq_);
        merge(byEntry_);
        std::sort(computed_.begin(), computed_.end());
        std::sort(assigned_.begin(), assigned_.end());
        regionsNoted_ = true;
    }

    bool lastNoted_ = false, regionsNoted_ = false;
    std::vector<Target> bySeq_, byEntry_;
    std::vector<int> computed_;  // numbers of the computed GO TOs
    std::vector<int> assigned_;  // labels that ASSIGNs name
};

// The label statement T and the statements after it up to R, which the
// backward branches to T close: DO WHILE (.TRUE.) with the branches as
// CYCLE and an EXIT where the last statement falls out (Fortran 90 output
// with letter H). Nothing else may branch into T..R but to T itself, and
// no branch to T may stand in a loop inside. True when the loop was made.
bool cycleLoop(int T, UnitBranches& unit) {
    const int last = unit.lastBranchTo(T);
    if (last == 0) return false;
    // The region: from T to the end of the constructs open at the last branch.
    int depth = 0, loops = 0, R = 0;
    std::vector<int> backs;
    for (int e = XIL.NXT[T], g = 0; xilSlot(e) && g <= XILT_MAX; e = XIL.NXT[e], ++g) {
        const int op = XIL.OPR[e];
        if (op == XENDTK || op == XEPROC || op == XCONTS || op == XENTRY || op == XPROCD || op == XSLCT) return false;
        if (op == XTHEN) ++depth;
        if (op == XDO || op == XDOWHL || op == XDOUNT || op == XDOFVR) ++loops;
        if (op == XENDIF && --depth < 0) return false;
        if (op == XENDDO && --loops < 0) return false;
        if ((op == XGOTO || op == XIFGO) && XIL.CD[e] == T) {
            if (loops != 0) return false;
            backs.push_back(e);
        }
        if (SEQ(e) >= SEQ(last) && depth == 0 && loops == 0) {
            R = e;
            break;
        }
    }
    if (R == 0) return false;
    // No way into T..R but T.
    const int lo = SEQ(T), hi = SEQ(R);
    if (unit.enteredOrComputed(lo, hi)) return false;
    bool keepLabel = unit.labelNeeded(T, lo, hi);
    std::int32_t tok[3] = {0, NCONST, NEOL}, pnt[3] = {0, CT_TRUE, 0};
    int one = 1;
    const int always = CT_TRUE > 0 ? ESOTEXT(one, tok, pnt) : -1;
    if (always < 1) return false;
    int head = 0, end = 0;
    XILINS(T, XDOWHL, 0, 0, 0, 0, head);
    XILINS(R, XENDDO, 0, 0, 0, 0, end);
    if (!xilSlot(head) || !xilSlot(end)) return false;
    const int loop = DONSRT(placeAfter(T), -1, -1, -1, always, -1, -1, head, end);
    if (loop < 1 || RUN.ABANDON) {
        XILDEL(head);
        XILDEL(end);
        return false;
    }
    XIL.P1[head] = loop;
    XIL.P1[end] = loop;
    XIL.LINSEQ[head] = XIL.LINSEQ[T];
    XIL.LINSEQ[end] = XIL.LINSEQ[R];
    BITSET(DO(DODIRS, loop), DODIRS_IF_LOOP);
    // Falling out of the last statement leaves the loop.
    if (!(XIL.OPR[R] == XGOTO && XIL.CD[R] == T)) {
        int x = 0;
        XILBEF(end, XLEAVE, loop, 0, 0, 0, x);
        if (xilSlot(x)) XIL.LINSEQ[x] = XIL.LINSEQ[R];
    }
    for (int b : backs) {
        if (XIL.OPR[b] == XGOTO) {
            // The last statement going back is the loop's own end.
            if (b == R) XIL.OPR[b] = XNOOP;
            else XILMOD(b, XCYCLE, loop, 0, 0, 0);
            continue;
        }
        int t = 0, f = 0;
        XILBEF(b, XTHEN, XIL.P1[b], 0, 0, 0, t);
        XILMOD(b, XCYCLE, loop, 0, 0, t);
        XILINS(b, XENDIF, 0, 0, 0, 0, f);
        for (int e : {t, f})
            if (xilSlot(e)) XIL.LINSEQ[e] = XIL.LINSEQ[b];
    }
    int mark = 0;
    XILBEF(T, XBGNTR, 0, 0, 0, 0, mark);
    XILINS(end, XENDTR, 0, 0, 0, 0, mark);
    DOREPAIR(loop);
    for (int l = DO(NEXT, 1), g = 0; !keepLabel && doSlot(l) && g <= DOTB_MAX; l = DO(NEXT, l), ++g)
        if (DO(LABL, l) == XIL.P1[T]) keepLabel = true;
    // Only the branches now CYCLE named the label: it goes.
    if (!keepLabel) XIL.OPR[T] = XNOOP;
    return true;
}

// Every label still closing a loop by backward branches, tried once.
// resolved: no statement changed since the branch targets were last found.
bool cycleLoops(bool resolved) {
    if (!(OPT.KEEPDOWHILE && OPT.OLDNEWMODE) || OPT.COPYTHRU) return false;
    if (!resolved) CHKBR2();
    bool made = false;
    UnitBranches unit;
    for (int e = 1, g = 0; xilSlot(e) && g <= XILT_MAX; e = XIL.NXT[e], ++g) {
        if (XIL.OPR[e] == XENDTK) break;
        if (XIL.OPR[e] != XLABEL || BITTST(XIL.DIRS[e], DIR_SKIP)) continue;
        if (cycleLoop(e, unit)) {
            made = true;
            UTRSEQ();
            CHKBR2();
            unit.clear();
        }
    }
    if (made) RUN.UNITCHG = true;
    return made;
}

// The loop of the DO chain after which a loop starting at head is entered.
int placeAfter(int head) {
    int a = 1;
    for (int l = DO(NEXT, 1), g = 0; doSlot(l) && g <= DOTB_MAX; l = DO(NEXT, l), ++g) {
        const int xst = DO(XST, l);
        if (DO(PRB, l) == PRB_HOLE || !xilSlot(xst)) continue;
        if (SEQ(xst) > SEQ(head)) break;
        a = l;
    }
    return a;
}



}  // namespace

void IFLPRS(int mode) {
    Trace trace{"IFLPRS"};
    // Copies of loops never stand in the copied part (IFLPODO refuses
    // them), so mode 1 has no copied loop to remove besides the new one.
    (void)mode;
    XIL.NXT[W.before] = W.savedFirst;
    XIL.LST[W.savedFirst] = W.before;
    XIL.NXT[W.savedLast] = W.after;
    if (xilSlot(W.after)) XIL.LST[W.after] = W.savedLast;
    if (doSlot(W.loop)) DODLET(W.loop, W.loop);
    W.loop = 0;
    DOXLSTED(W.savedFirst, W.savedLast);
    CHKBR2();
}

void IFLP1(int& status) {
    Trace trace{"IFLP1"};
    if (!bodyAccepted()) {
        status = 1;
        return;
    }
    int sf = 0, sl = 0;
    XILCPY(W.head, W.branch, sf, sl);
    if (sl < 1 || RUN.ABANDON) {
        status = 1;
        return;
    }
    W.savedFirst = sf;
    W.savedLast = sl;
    W.before = XIL.LST[W.head];
    W.after = XIL.NXT[W.branch];
}

void IFLP2(int& status) {
    Trace trace{"IFLP2"};
    if (W.bottom) return;
    // Unconditional back branch: the exit test is the first statement of
    // the body that is not an assignment; the assignments before it move
    // to the body's end.
    const int T = W.head, E = W.branch;
    int x = nextStmt(T);
    for (int g = 0; xilSlot(x) && x != E && g <= XILT_MAX; ++g) {
        const int o = XIL.OPR[x];
        if (o != XASSGN && o != XBGNTR && o != XENDTR) break;
        if (o == XASSGN && BITTST(XIL.BITS1[x], BITS1_FUNCREF)) break;
        x = nextStmt(x);
    }
    const int target = xilSlot(x) ? XIL.CD[x] : 0;
    if (x == E || !xilSlot(x) || XIL.OPR[x] != XIFGO || !xilSlot(target) || SEQ(target) <= SEQ(E)) {
        // No test to move to the top: in Fortran 90 the loop may run
        // forever and leave by its exits where they stand.
        if (!middleExit()) status = 1;
        return;
    }
    if (x != nextStmt(T)) {
        W.rotFirst = XIL.NXT[T];
        W.rotLast = XIL.LST[x];
    }
    W.test = x;
    W.exitLabel = XIL.P2[x];
    W.exitTarget = target;
    W.exitBlock = blockOf(x);
    W.cond = negatedCondition(XIL.P1[W.test]);
    if (W.cond < 1) status = 1;
}

void IFLP3(int& status) {
    Trace trace{"IFLP3"};
    if (W.rotFirst != 0 && !rotate()) {
        IFLPRS(0);
        status = 1;
        return;
    }
    if (W.bottom || W.forever) {
        XILINS(W.head, XNOOP, 0, 0, 0, 0, W.test);
        if (!xilSlot(W.test)) {
            IFLPRS(0);
            status = 1;
        }
    }
}

void IFLP4(int& status, int& loopStatus) {
    Trace trace{"IFLP4"};
    const bool dropHead = !OPT.COPYTHRU && BBT.NPRED[W.headBlock] < 3 &&
                          (W.headBlock == 1 || BBT.LSCSR[W.headBlock - 1] == W.headBlock);
    XIL.OPR[W.branch] = XNOOP;
    XILINS(W.branch, XENDDO, 0, 0, 0, 0, W.end);
    if (!xilSlot(W.end)) {
        IFLPRS(1);
        status = 1;
        return;
    }
    XIL.LINSEQ[W.test] = XIL.LINSEQ[W.head];
    XIL.LINSEQ[W.end] = XIL.LINSEQ[W.branch];
    static std::int32_t tok[RPN_MAX + 2], pnt[RPN_MAX + 2];
    int n = 0;
    EXPOUT(W.cond, tok, pnt, n);
    const int endString = n > 0 ? ESOTEXT(n, tok, pnt) : -1;
    if (endString < 1) {
        IFLPRS(1);
        status = 1;
        return;
    }
    W.loop = DONSRT(placeAfter(W.head), -1, -1, -1, endString, -1, -1, W.test, W.end);
    if (W.loop < 1 || RUN.ABANDON) {
        W.loop = 0;
        IFLPRS(1);
        status = 1;
        return;
    }
    XILMOD(W.test, XDOWHL, W.loop, 0, 0, 0);
    XIL.P1[W.end] = W.loop;
    BITSET(DO(DODIRS, W.loop), DODIRS_IF_LOOP);
    BITSET(DO(DOBITS, W.loop), DOBITS_BRACKET);
    if (W.bottom) BITSET(DO(DODIRS, W.loop), DODIRS_BOTTOM_TEST);
    int mark = 0;
    XILBEF(W.head, XBGNTR, 0, 0, 0, 0, mark);
    XILINS(W.end, XENDTR, 0, 0, 0, 0, mark);
    if (dropHead) XIL.OPR[W.head] = XNOOP;
    if (OPT.WHILETODO) {
        WhileLoopWork w;
        w.xst = W.test;
        w.xed = W.end;
        w.cond = W.cond;
        w.loop = W.loop;
        w.bottom = W.bottom;
        WHL2DO(w);
    }
    // A loop that stays DO WHILE is kept only in Fortran 77 to 90 mode.
    if (DO(INDX, W.loop) < 1) {
        if (!(OPT.KEEPDOWHILE && OPT.OLDNEWMODE)) {
            IFLPRS(1);
            status = 1;
            return;
        }
        if (W.bottom) {
            const int first = nextStmt(W.test);
            if (first != W.branch) {
                bool peel = true;
                for (int e = first; e != W.branch; e = XIL.NXT[e])
                    if (XIL.OPR[e] == XLABEL) peel = false;
                int cf = 0, cl = 0, st = -1;
                if (peel) XILCPY(first, XIL.LST[W.branch], cf, cl);
                if (peel && cl >= 1) IFLPODO(st, cf, cl);
                if (st != -1) {
                    const int p = XIL.LST[W.test];
                    XIL.NXT[p] = cf;
                    XIL.LST[cf] = p;
                    XIL.NXT[cl] = W.test;
                    XIL.LST[W.test] = cl;
                } else if (!bottomExit()) {
                    // Neither peeled nor left at the bottom.
                    IFLPRS(1);
                    status = 1;
                    return;
                }
            }
            BITCLR(DO(DODIRS, W.loop), DODIRS_BOTTOM_TEST);
        }
    }
    DOREPAIR(W.loop);
    if (OPT.IFLOOPNOTES) {
        XIL.CURLIN = LIN(W.test);
        MESOUT(MSG_N, DO(INDX, W.loop) > 0 ? 91 : 94, fiveChars(W.headLabel), 0);
    }
    loopStatus = 1;
}

// The exit branch's label right after the loop goes when nothing else
// needs it; otherwise a GOTO after the loop continues at the exit target.
void IFLP5() {
    Trace trace{"IFLP5"};
    if (W.exitLabel == 0) return;
    if (!xilSlot(W.after)) {
        MESOUT(MSG_T, 41, "IFLP5", -1);
        return;
    }
    if (XIL.OPR[W.after] == XLABEL && XIL.P1[W.after] == W.exitLabel) {
        const int b = blockOf(W.after);
        bool alone = !OPT.COPYTHRU && BBT.NPRED[b] < 3;
        forPreds(b, [&](int p) { alone = alone && (p == W.exitBlock || p == b - 1); });
        if (alone) XILDEL(W.after);
        return;
    }
    int g = 0;
    XILINS(W.end, XGOTO, W.exitLabel, 0, 0, W.exitTarget, g);
}

void IFLPODO(int& status, int first, int last) {
    Trace trace{"IFLPODO"};
    status = 0;
    for (int e = last, g = 0; xilSlot(e) && g <= XILT_MAX; e = XIL.LST[e], ++g) {
        switch (XIL.OPR[e]) {
            case XDO: case XDOWHL: case XDOUNT: case XDOFVR: case XENDDO:
            case XIFGO: case XAGOTO: case XCGOTO: case XARTHF: case XACCPT: case XTYPEX: case XREAD: case XWRITE:
            case XPRINT: case XFORMT:
                status = -1;
                return;
            case XLABEL: {
                const int fresh = XPADLB(XIL.P1[e]);
                if (fresh == 0) {
                    status = -1;
                    return;
                }
                XIL.P1[e] = fresh;
                break;
            }
            case XBGNTR: case XENDTR: XIL.OPR[e] = XNOOP; break;
            default: break;
        }
        if (e == first) break;
    }
    // GOTOs to labels of the copy follow them to their fresh labels.
    for (int e = first, g = 0; xilSlot(e) && g <= XILT_MAX; e = XIL.NXT[e], ++g) {
        if (XIL.OPR[e] == XGOTO) {
            for (int k = 1; k <= PLB.padCount; ++k)
                if (PLB.PADOLD[k] == XIL.P1[e]) {
                    for (int x = first, h = 0; xilSlot(x) && h <= XILT_MAX; x = XIL.NXT[x], ++h) {
                        if (XIL.OPR[x] == XLABEL && XIL.P1[x] == PLB.PADNEW[k]) XIL.P1[e] = PLB.PADNEW[k];
                        if (x == last) break;
                    }
                }
        }
        if (e == last) break;
    }
}

void IFLOOP(int& status) {
    Trace trace{"IFLOOP", TraceClass::Major};
    status = 0;
    if (FLW.BBCNT < 1) return;
    CHKBR2();
    // Every loop made here closes with a GO TO or an IF-GOTO.
    if (!holdsGotoAfterBranchCheck()) {
        if (!RUN.ABANDON) DLNOPS();
        return;
    }
    std::vector<int> last(static_cast<std::size_t>(FLW.BBCNT) + 2, 0);
    for (int e = 1, g = 0; xilSlot(e) && g <= XILT_MAX; e = XIL.NXT[e], ++g) {
        const int b = blockOf(e);
        if (b >= 1 && b <= FLW.BBCNT && SEQ(e) == BBT.SEQED[b]) last[static_cast<std::size_t>(b)] = e;
    }
    const int firstSeq = xilSlot(XIL.NXT[1]) ? SEQ(XIL.NXT[1]) : 1;
    int lastEnd = 0;
    bool tried = false;  // a loop was tried: statements may have changed
    for (int b = 1; b <= FLW.BBCNT && !RUN.ABANDON && !RUN.GIVEUP; ++b) {
        const int E = last[static_cast<std::size_t>(b)];
        if (!xilSlot(E)) continue;
        const int op = XIL.OPR[E];
        if (op != XGOTO && op != XIFGO) continue;
        const int T = XIL.CD[E];
        if (!xilSlot(T) || XIL.OPR[T] != XLABEL) continue;
        if (SEQ(E) - SEQ(T) >= IF_LOOP_SPAN_MAX) {
            XIL.CURLIN = LIN(E);
            MESOUT(MSG_W, 11, "IF loop", 0);
            continue;
        }
        if (BITTST(XIL.DIRS[E], DIR_SKIP) || BITTST(XIL.DIRS[T], DIR_SKIP)) continue;
        if (SEQ(T) > BBT.SEQED[b] || SEQ(T) < lastEnd) continue;
        if (!GFDMN9(firstSeq, SEQ(T), SEQ(E))) continue;
        lastEnd = SEQ(E);
        tried = true;
        W = LoopWork{};
        W.head = T;
        W.branch = E;
        W.headBlock = blockOf(T);
        W.branchBlock = b;
        W.headLabel = XIL.P1[T];
        if (op == XIFGO) {
            W.bottom = true;
            W.cond = XIL.P1[E];
        } else {
            whileBlock(T, E);
        }
        int st = 0, built = 0;
        IFLP1(st);
        if (st == 0) IFLP2(st);
        if (st == 0 && !RUN.ABANDON) IFLP3(st);
        if (st == 0 && !RUN.ABANDON) IFLP4(st, built);
        if (st != 0 || built == 0) continue;
        IFLP5();
        if (flowDumps()) {
            XILDMP();
            DODUMP();
        }
        status = 1;
        RUN.UNITCHG = true;
    }
    if (!RUN.ABANDON && !RUN.GIVEUP && cycleLoops(!tried)) status = 1;
    if (!RUN.ABANDON) DLNOPS();
    if (status == 1) flowPassDump(true);
}

}  // namespace zolt
