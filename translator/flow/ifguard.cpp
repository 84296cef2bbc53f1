/*
 * Replaces the forward branches and block IFs of one region by new block IFs worked out from
 * guards, a guard being the condition under which control reaches a point. RGOTOS lists the
 * region's assignments and labels, then walks the entries once with the current guard in
 * GRD.CUREXP. Each branch statement becomes a no-op, while removed() moves guard terms between
 * CUREXP, the guards of labels and those of the open block levels. Before ordinary code tail() has
 * RGBLIF open and close blocks to match the guard, and CLPSTH tidies the finished region. The
 * steps work on shared state in GRD, TREE and RUN.GIVEUP, so their order matters.
 */
#include "flow/ifguard.h"

#include <algorithm>
#include <string>
#include <vector>

#include "core/artb.h"
#include "core/dumpform.h"
#include "core/dumps.h"
#include "core/exptab.h"
#include "core/intrtab.h"
#include "core/msg.h"
#include "core/options.h"
#include "core/rpnbuf.h"
#include "core/runstate.h"
#include "core/scratch.h"
#include "core/tmptab.h"
#include "core/tokens.h"
#include "core/trace.h"
#include "core/xil.h"
#include "expr/expcln.h"
#include "expr/liketerm.h"
#include "expr/logsimp.h"
#include "expr/tree.h"
#include "flow/guard.h"
#include "flow/guardmin.h"

namespace zolt {

namespace {

constexpr int MSG_INTERNAL = 41;
constexpr int MSG_OVERLAP = 45;
constexpr int MSG_BRANCHING = 128;
constexpr int MSG_BRANCH_REMOVAL = 122;
constexpr int OWNER_WALK_LEVELS = 8;  // block-IF owners followed to their END IF

// One stack serves both guardTree and RGTRND; the first walk has ended before the second begins.
WalkStack factorWalk;

int regionStart() { return XIL.XRNGFS; }
int regionEnd() { return XIL.XRNGND; }

// The entry after e inside the region, 0 at its end.
int nextIn(int e) {
    if (!xilSlot(e)) return 0;
    const int n = XIL.NXT[e];
    // The region's end entry lies outside the region, so walks stop before it; with an end of 0
    // they run to the end of the list.
    return xilSlot(n) && n != regionEnd() ? n : 0;
}

// The entry stays in the list as a place to insert after; CLPSTH deletes the no-ops at the end.
void noop(int e) { XILMOD(e, XNOOP, 0, 0, 0, 0); }

bool reachable() { return !exprUnreachable(GRD.CUREXP); }

// Not a statement of the branch structure.
bool ordinary(int op, int prevOp) {
    switch (op) {
    case XTHEN: case XELSE: case XELSIF: case XENDIF: case XLABEL: case XIFGO: return false;
    // A GOTO straight after XQUIT is kept as it stands; branchesForward makes the same exception.
    case XGOTO: return prevOp == XQUIT;
    default: return true;
    }
}

// The next entry's opcode alone decides.
bool nextOrdinary(int next) {
    // The end of the list counts as ordinary, so that tail still brings the blocks into line
    // there.
    if (!xilSlot(next)) return true;
    switch (XIL.OPR[next]) {
    case XGOTO: case XIFGO: case XTHEN: case XENDIF: case XELSE: case XLABEL: case XELSIF: return false;
    default: return true;
    }
}

using Str = ExprTokens;

// The symbol a token names for the assignment list: a scalar, or the array
// of an array-table reference; 0 none.
int symbolOf(int tok, int pnt) {
    if (tok == NIDENT) return pnt;
    if ((tok == NVECC || tok == NARRCN) && pnt >= 1 && pnt <= ARTB.count && pnt <= ARTB_MAX) return ARTB.PT[pnt];
    return 0;
}

// The first symbol of the condition assigned in the region with a sequence
// number that passes the test; 0 none.
template <class SeqTest>
int assignedSymbol(int condition, SeqTest&& seqOk) {
    const Str s = exprTokens(condition);
    for (int k = 1; k <= s.n(); ++k) {
        const int sym = symbolOf(s.tok[static_cast<std::size_t>(k)], s.pnt[static_cast<std::size_t>(k)]);
        if (sym == 0) continue;
        for (int a = 1; a <= GRD.NASGN; ++a) {
            // The sign only marks how the target was written (see RGOTOS), so it is dropped for
            // the comparison.
            const int as = GRD.ASYM[a] < 0 ? -GRD.ASYM[a] : GRD.ASYM[a];
            if (as == sym && seqOk(GRD.ASEQ[a])) return sym;
        }
    }
    return 0;
}

// A division or a square root (in either intrinsic form).
bool divides(int id) {
    const Str s = exprTokens(id);
    for (int k = 1; k <= s.n(); ++k) {
        const int t = s.tok[static_cast<std::size_t>(k)];
        if (t == NDIVID || t == NSQRT || t == NDSQRT || (t > F90_ID_BASE && f90Name(t) == "SQRT")) return true;
    }
    return false;
}

// A LOGICAL scalar temporary and its one-token expression.
int logicalTemp() {
    const int t = TMPENT(1, TLOGIC, 0);
    if (t == 0) return 0;
    const std::int32_t tok[2] = {0, NTEMP}, pnt[2] = {0, t};
    return EXPADD(1, tok, pnt);
}

// Gives the temporary a value on paths that skip its real assignment, by an entry placed right
// after the region's first one.
void initFalse(int temp) {
    int n = 0;
    XILINS(regionStart(), XASSGN, temp, EXPFALSE, 0, 0, n);
}

// The label's XLABEL lies later in the region than entry e.
bool labelAfter(int e, int label) {
    for (int x = nextIn(e); x != 0; x = nextIn(x))
        if (XIL.OPR[x] == XLABEL && XIL.P1[x] == label) return true;
    return false;
}

// Place of the label in the region's label order, 0 when it is not there; a larger value means a
// later label.
int lastPosition(int label) {
    int p = 0;
    for (int k = 1; k <= GRD.NLBLS; ++k)
        if (GRD.LBLS[k] == label) p = k;
    return p;
}

// The owner of the newest condition at a GOTO to label.
void adjustOwner(int e, int label) {
    if (GRD.NCOND < 1) return;
    int& owner = GRD.COWNER[GRD.NCOND];
    // An owner below 0 is a block level, one above 0 a label. A condition owned by a level stays
    // with it when the target label comes before the next END IF; otherwise the jump leaves the
    // block and the condition has to live on until the label.
    if (owner < 0 && -owner <= OWNER_WALK_LEVELS) {
        for (int x = nextIn(e); x != 0; x = nextIn(x)) {
            if (XIL.OPR[x] == XENDIF) break;
            if (XIL.OPR[x] == XLABEL && XIL.P1[x] == label) return;
        }
        owner = label;
        return;
    }
    // Between two labels the later one wins, because the condition is needed until the last of
    // them is passed.
    if (lastPosition(label) > lastPosition(owner)) owner = label;
}

// Owner 0 marks a condition whose construct or label has been reached; tail then tries to get rid
// of it.
void closeOwned(int owner) {
    for (int c = 1; c <= GRD.NCOND; ++c)
        if (GRD.COWNER[c] == owner) GRD.COWNER[c] = 0;
}

// Inserts after the insertion point and moves it on.
void emit(int& at, int op, int p1, int p2) {
    int n = 0;
    XILINS(at, op, p1, p2, 0, 0, n);
    if (xilSlot(n) && n != at) at = n;
}

// The collected tree holds only references, AND and OR.
bool guardTree(int root) {
    bool ok = true;
    walkTree(
        root, factorWalk,
        [&](int n) {
            const int v = TREE.VARIETY[n];
            if (isTreeLeaf(n) ? v != NVECC : v != NTIMES && v != NPLUS) ok = false;
            // A wrong node ends the walk at once through -1.
            return ok ? WALK_LEFT | WALK_RIGHT : -1;
        },
        [](int) { return true; }, [](int) { return true; });
    return ok;
}

// The current guard as a collected tree: factors shared by its terms are
// taken out of them.
void guardToTree(int length) {
    // The guard is copied because the tree may have to be built from it twice. Collection matters
    // for the blocks: a AND b OR a AND c has an OR at its root and would give one factor, whereas
    // a AND (b OR c) gives the two factors a and b OR c, so a block already open for a can stay
    // open.
    std::vector<int> tok(RPNBUF.RPN, RPNBUF.RPN + length + 2), pnt(RPNBUF.RPP, RPNBUF.RPP + length + 2);
    TREBLD(tok.data(), pnt.data(), length, TREE.NODCNT);
    if (RUN.GIVEUP) return;
    const int plain = TREE.ROOT;
    const int savedTop = CLW.top;
    CLW.top = TREE.ROOT;
    TRCOLL(0);
    const int collected = CLW.top;
    // TRCOLL takes its root and hands back its result through CLW.top, so the former value is put
    // back for other users.
    CLW.top = savedTop;
    if (RUN.GIVEUP) return;
    TREE.ROOT = collected;
    if (isTreeNode(collected) && guardTree(collected)) return;
    // Collection made a form that is no guard; the plain one stands.
    TREBLD(tok.data(), pnt.data(), length, TREE.NODCNT);
    if (!isTreeNode(TREE.ROOT)) TREE.ROOT = plain;
}

// Handles a removed statement of the main pass by its opcode.
void removed(int e, int op, int p1, int p2) {
    const int L = GRD.NBLKF;
    const bool reach = reachable();
    // After a GOTO the rest of its part is unreachable, but the ELSE or END IF of that same level
    // can make code reachable again. A block opened inside the dead code has a higher level than
    // UNRLVL, so its ELSE and END IF change no guard.
    const bool sameLevel = GRD.UNRLVL == L;
    switch (op) {
    case XLABEL: {
        const int g = RGGTLB(p1);
        if (RUN.GIVEUP) return;
        // Control arrives at the label by falling through or by a jump, so the guard gathered from
        // the jumps is joined to the current one.
        RGDORX(GRD.CUREXP, g);
        RGVFRE(g);
        closeOwned(p1);
        return;
    }
    case XELSIF:
        if (!(reach || sameLevel) || L < 1) return;
        // What leaves the previous part waits in BENDIF for the END IF. The new condition is
        // tested only under BELSE, which is then split: the side where it holds is copied to
        // CUREXP for this part, the other side stays in BELSE for the parts that follow.
        RGDORX(GRD.BENDIF[L], GRD.CUREXP);
        RGVFRE(GRD.CUREXP);
        RGADCD(p1);
        if (RUN.GIVEUP) return;
        GRD.COWNER[GRD.NCOND] = -L;
        RGDAND(1, GRD.BELSE[L], false);
        RGTXDP(GRD.BELSE[L], GRD.CUREXP);
        RGDAND(0, GRD.BELSE[L], true);
        return;
    case XELSE:
        if (!(reach || sameLevel) || L < 1) return;
        RGDORX(GRD.BENDIF[L], GRD.CUREXP);
        RGVFRE(GRD.CUREXP);
        // The ELSE part runs under what no earlier part took; BELSE is emptied so that END IF does
        // not add it a second time.
        RGTXDP(GRD.BELSE[L], GRD.CUREXP);
        RGVFRE(GRD.BELSE[L]);
        return;
    case XENDIF:
        if (L < 1) return;
        GRD.NBLKF = L - 1;
        // A block opened in unreachable code still closes its level.
        if (!(reach || sameLevel)) return;
        // Joins the end of the last part, the path on which no part was taken (BELSE, empty after
        // an ELSE) and the ends of the earlier parts.
        RGDORX(GRD.CUREXP, GRD.BELSE[L]);
        RGDORX(GRD.CUREXP, GRD.BENDIF[L]);
        RGVFRE(GRD.BELSE[L]);
        RGVFRE(GRD.BENDIF[L]);
        closeOwned(-L);
        return;
    case XTHEN:
        if (L >= RG_BLKF) {
            MESOUT(MSG_T, MSG_OVERLAP, "BLKF", -1);
            return;
        }
        // The level is counted in unreachable code too, otherwise the matching END IF would close
        // the wrong one.
        GRD.NBLKF = L + 1;
        GRD.BENDIF[L + 1] = 0;
        GRD.BELSE[L + 1] = 0;
        if (!reach) return;
        RGVNEX(GRD.BENDIF[L + 1]);
        RGVNEX(GRD.BELSE[L + 1]);
        if (RUN.GIVEUP) return;
        RGADCD(p1);
        if (RUN.GIVEUP) return;
        GRD.COWNER[GRD.NCOND] = -(L + 1);
        // The side where the condition fails is copied to BELSE first; CUREXP then goes on with
        // the side where it holds.
        RGDAND(0, GRD.CUREXP, false);
        RGTXDP(GRD.CUREXP, GRD.BELSE[L + 1]);
        RGDAND(1, GRD.CUREXP, false);
        return;
    case XIFGO: {
        if (!reach) return;
        Str s = exprTokens(p1);
        // The length is taken before the vectors grow to give LOGNOT room for a longer result.
        int n = s.n();
        s.tok.resize(static_cast<std::size_t>(n) + 3);
        s.pnt.resize(s.tok.size());
        LOGNOT(n, s.tok.data(), s.pnt.data(), n + 1);
        const int negated = EXPADD(n, s.tok.data(), s.pnt.data());
        // The condition is entered negated, so that it holds on the path that falls through. For
        // IF (K.GT.0) GO TO 10 the new condition is K not above 0: its false side is added to the
        // guard of label 10, its true side becomes CUREXP.
        RGADCD(negated);
        if (RUN.GIVEUP) return;
        GRD.COWNER[GRD.NCOND] = p2;
        RGDAND(0, GRD.CUREXP, false);
        const int g = RGGTLB(p2);
        if (RUN.GIVEUP) return;
        RGDORX(g, GRD.CUREXP);
        RGDAND(1, GRD.CUREXP, false);
        return;
    }
    case XGOTO: {
        if (!reach) return;
        adjustOwner(e, p1);
        const int g = RGGTLB(p1);
        if (RUN.GIVEUP) return;
        // The whole current guard moves to the label, and CUREXP is left without terms, which is
        // how the code up to the next label, ELSE or END IF is known to be unreachable.
        RGDORX(g, GRD.CUREXP);
        RGVFRE(GRD.CUREXP);
        GRD.UNRLVL = L;
        GRD.START[GRD.CUREXP] = RG_FREE;
        GRD.NTERMS[GRD.CUREXP] = 0;
        return;
    }
    default:
        return;
    }
}

// After each removed statement; false to stop.
bool tail(int next) {
    RGDUMP();
    if (RUN.GIVEUP) return false;
    if (GRD.NCOND < 1 || !reachable()) return true;
    const bool nextOrd = nextOrdinary(next);
    // Guards are reduced only when the newest condition has served its purpose or when real code
    // follows and needs the guard; between adjacent branch statements the work is put off.
    if (GRD.COWNER[GRD.NCOND] == 0 || nextOrd) {
        RGQM();
        if (RUN.GIVEUP) return false;
        if (QMT.SURVIVE == 0) RGDROP();
        RGGDMP();
    }
    const int nop = xilSlot(next) ? XIL.OPR[next] : 0;
    // NCOND was at least 1 above, so 0 here means that the conditions have gone since. RGBLIF then
    // finds no factors and closes every open block before the GOTO or label.
    if (nextOrd || (GRD.NCOND == 0 && (nop == XGOTO || nop == XLABEL))) {
        // The guard's tree lives only until its factors are taken.
        const int savedNodes = TREE.NODCNT;
        if (GRD.NCOND > 0) {
            int length = 0;
            RGMKEX(length);
            guardToTree(length);
            if (RUN.GIVEUP) return false;
        }
        RGBLIF();
        TREE.NODCNT = savedNodes;
        RGGLDM();
        if (RUN.GIVEUP) return false;
    }
    return true;
}

// Branches the conversion cannot follow: to a label that is not later in
// the region, or through a computed or assigned GOTO.
bool branchesForward() {
    // Runs before the region is changed, so a refusal leaves it as it was.
    for (int e = regionStart(); e != 0; e = nextIn(e)) {
        const int op = XIL.OPR[e];
        const int target = op == XGOTO ? XIL.P1[e] : op == XIFGO ? XIL.P2[e] : 0;
        const bool quitGoto = op == XGOTO && xilSlot(XIL.LST[e]) && XIL.OPR[XIL.LST[e]] == XQUIT;
        if (op == XCGOTO || op == XAGOTO || (target != 0 && !quitGoto && !labelAfter(e, target))) {
            messageAt(e, MSG_T, MSG_BRANCHING, " ", 0);
            return false;
        }
    }
    return true;
}

}  // namespace

void RGADCD(int condition) {
    Trace trace{"RGADCD"};
    if (GRD.NCOND + 1 > RG_CONDS) {
        MESOUT(MSG_T, MSG_OVERLAP, "ADCD", -1);
        return;
    }
    const int c = ++GRD.NCOND;
    GRD.CDEFER[c] = 0;
    GRD.COWNER[c] = 0;
    GRD.CPTR[c] = condition;
    // A condition with a division or square root is refused with a message; callers look at
    // RUN.GIVEUP right after the call.
    if (divides(condition)) {
        MESOUT(MSG_T, MSG_OVERLAP, "RGADCD-SNGL", -1);
        return;
    }
    const int seq = xilSlot(GRD.CURENT) ? SEQ(GRD.CURENT) : 0;
    // When a variable of the condition is assigned here or later in the region, testing it again
    // further on could give another answer. A logical temporary stands for it then, and CDEFER
    // keeps the real condition until RGBLIF emits the assignment.
    if (assignedSymbol(condition, [&](int s) { return s >= seq; }) != 0) {
        const int temp = logicalTemp();
        if (temp == 0) return;
        GRD.CPTR[c] = temp;
        GRD.CDEFER[c] = condition;
    }
}

// The guard that gathers the jumps to a label, made without terms at the first request, whether
// that comes from a jump or from the label itself. 0 when the table is full or no guard can be
// had.
int RGGTLB(int label) {
    for (int k = 1; k <= GRD.NGTGT; ++k)
        if (GRD.GTLBL[k] == label) return GRD.GTEXP[k];
    if (GRD.NGTGT + 1 > RG_GTGT) {
        MESOUT(MSG_T, MSG_OVERLAP, "GTGT", -1);
        return 0;
    }
    int e = 0;
    RGVNEX(e);
    if (e == 0) return 0;
    GRD.START[e] = RG_FREE;
    const int k = ++GRD.NGTGT;
    GRD.GTLBL[k] = label;
    GRD.GTEXP[k] = e;
    return e;
}

// Splits the guard's tree at the ANDs (NTIMES) reached from its root and enters each part below
// them as an expression: a AND (b OR c) gives a and b OR c. An OR is not entered, since its
// operands cannot become nested blocks. Without a tree the list is left empty.
void RGTRND() {
    GRD.FACTORS.clear();
    if (!isTreeNode(TREE.ROOT)) return;
    const WalkEnd end = walkTree(
        TREE.ROOT, factorWalk,
        [&](int n) {
            if (!isTreeLeaf(n) && TREE.VARIETY[n] == NTIMES) return WALK_LEFT | WALK_RIGHT;
            ScratchInts tok(RPN_MAX + 2), pnt(RPN_MAX + 2);
            int len = 0;
            TRETRV(n, tok.data(), pnt.data(), len, RPN_MAX);
            tok[static_cast<std::size_t>(std::max(len, 0)) + 1] = pnt[static_cast<std::size_t>(std::max(len, 0)) + 1] = 0;
            if (len > 0) GRD.FACTORS.push_back(EXPADD(len, tok.data(), pnt.data()));
            return 0;
        },
        [](int) { return true; }, [](int) { return true; });
    if (end == WalkEnd::TooDeep || end == WalkEnd::BadLink) MESOUT(walkErrorType(), MSG_INTERNAL, "RGTRND", -1);
}

// Compares two guard expressions: 1 the same, -1 one the negation of the other, 0 neither. Single
// references are negations when their pointers differ only in sign, as 3 and -3; longer strings
// when one is the other with a .NOT. token at its end.
int RGCGET(int a, int b) {
    const Str x = exprTokens(a), y = exprTokens(b);
    const int la = x.n(), lb = y.n();
    auto tk = [](const Str& s, int k) { return s.tok[static_cast<std::size_t>(k)]; };
    auto pt = [](const Str& s, int k) { return s.pnt[static_cast<std::size_t>(k)]; };
    if (la - lb > 1 || lb - la > 1 || la < 1 || lb < 1) return 0;
    if (la == 1 && lb == 1) {
        if (tk(x, 1) != tk(y, 1)) return 0;
        if (pt(x, 1) == pt(y, 1)) return 1;
        return pt(x, 1) == -pt(y, 1) ? -1 : 0;
    }
    if (la != lb) {
        const Str& longer = la > lb ? x : y;
        if (tk(longer, longer.n()) != NNOT) return 0;
    }
    const int n = la < lb ? la : lb;
    bool equal = true;
    for (int k = 1; k <= n && equal; ++k) equal = tk(x, k) == tk(y, k) && pt(x, k) == pt(y, k);
    if (equal) return la == lb ? 1 : -1;
    if (la == 3 && lb == 3 && tk(x, 3) == tk(y, 3) && pt(x, 3) == pt(y, 3) && tk(x, 1) == tk(y, 2) &&
        pt(x, 1) == pt(y, 2) && tk(x, 2) == tk(y, 1) && pt(x, 2) == pt(y, 1))
        return 1;
    return 0;
}

void RGBLIF() {
    Trace trace{"RGBLIF"};
    GRD.FACTORS.clear();
    if (GRD.NCOND > 0) RGTRND();
    if (RUN.GIVEUP) return;
    int at = GRD.CURENT;
    // Open clauses are matched with the factors from the outermost inward, and the first one
    // without an equal factor decides what is closed. With A, B, C open and the factors A and
    // .NOT. B, A stays, an END IF closes C, and an ELSE turns B's block round. With the factors A
    // and D, two END IFs close C and B, and a block for D is opened inside A.
    std::vector<bool> used(GRD.FACTORS.size(), false);
    for (int k = 1; k <= GRD.NCLAUS; ++k) {
        int same = -1, negated = -1;
        for (std::size_t f = 0; f < GRD.FACTORS.size(); ++f) {
            if (used[f]) continue;
            const int r = RGCGET(GRD.FACTORS[f], GRD.CLAUSE[k]);
            if (r == 1) {
                same = static_cast<int>(f);
                break;
            }
            // Only a candidate: the search goes on because an equal factor later in the list takes
            // precedence. A clause already in its ELSE part cannot be turned again.
            if (r == -1 && !GRD.CLELSE[k] && negated < 0) negated = static_cast<int>(f);
        }
        if (same >= 0) {
            used[static_cast<std::size_t>(same)] = true;
            continue;
        }
        if (negated >= 0) {
            for (int j = GRD.NCLAUS; j > k; --j) emit(at, XENDIF, 0, 0);
            emit(at, XELSE, 0, 0);
            GRD.CLAUSE[k] = GRD.FACTORS[static_cast<std::size_t>(negated)];
            GRD.CLELSE[k] = true;
            GRD.NCLAUS = k;
            used[static_cast<std::size_t>(negated)] = true;
            break;
        }
        for (int j = GRD.NCLAUS; j >= k; --j) emit(at, XENDIF, 0, 0);
        GRD.NCLAUS = k - 1;
        break;
    }
    for (int c = 1; c <= GRD.NCOND; ++c) {
        if (GRD.CDEFER[c] == 0) continue;
        // Saved conditions are assigned after the old blocks close and before the new ones open,
        // since the new THENs may test them. With a clause still open the assignment may be
        // skipped at run time, hence the start value .FALSE.
        emit(at, XASSGN, GRD.CPTR[c], GRD.CDEFER[c]);
        GRD.CDEFER[c] = 0;
        if (GRD.NCLAUS > 0) initFalse(GRD.CPTR[c]);
    }
    for (std::size_t f = 0; f < GRD.FACTORS.size(); ++f) {
        if (used[f]) continue;
        if (GRD.NCLAUS + 1 > RG_CLAUSES) {
            MESOUT(MSG_T, MSG_OVERLAP, "BLKF", -1);
            return;
        }
        const int k = ++GRD.NCLAUS;
        // The clause keeps the factor as guard references for later comparison, while the emitted
        // THEN gets the expression made from it by RGCVEX.
        GRD.CLAUSE[k] = GRD.FACTORS[f];
        GRD.CLELSE[k] = false;
        const int cond = RGCVEX(GRD.FACTORS[f]);
        if (cond == 0) return;
        emit(at, XTHEN, cond, 0);
    }
}

void CLPSTH() {
    Trace trace{"CLPSTH"};
    const int start = regionStart();
    if (!xilSlot(start)) return;
    // The region's first entry is left even if it is a no-op, because XRNGFS still points to it.
    // The successor is read before the deletion.
    for (int e = nextIn(start); e != 0;) {
        const int n = nextIn(e);
        if (XIL.OPR[e] == XNOOP) XILDEL(e);
        e = n;
    }
    auto opens = [](int op) { return op == XTHEN || op == XWHERE; };
    auto closes = [](int op) { return op == XENDIF || op == XENDWH; };
    for (int a = start; xilSlot(a); a = nextIn(a)) {
        const int b = nextIn(a);
        if (!opens(XIL.OPR[a]) || b == 0 || !opens(XIL.OPR[b])) continue;
        int depth = 1, end = 0;
        for (int x = nextIn(b); x != 0; x = nextIn(x)) {
            const int op = XIL.OPR[x];
            // An ELSE part of the inner block rules out the merge, as it would then also run when
            // the outer condition fails.
            if (depth == 1 && (op == XELSE || op == XOTHRW || op == XELSIF)) break;
            if (opens(op)) ++depth;
            if (closes(op) && --depth == 0) {
                end = x;
                break;
            }
        }
        const int aEnd = end != 0 ? nextIn(end) : 0;
        // The outer block must close right after the inner one: a statement between the two END
        // IFs, or an outer ELSE, depends on the outer condition alone.
        if (aEnd == 0 || !closes(XIL.OPR[aEnd])) continue;
        if (XIL.OPR[end] == XENDWH) XIL.OPR[aEnd] = XENDWH;
        Str s = exprTokens(XIL.P1[a]);
        const Str t = exprTokens(XIL.P1[b]);
        for (int k = 1; k <= t.n(); ++k) {
            s.tok.push_back(t.tok[static_cast<std::size_t>(k)]);
            s.pnt.push_back(t.pnt[static_cast<std::size_t>(k)]);
        }
        // Expressions are in postfix order, so the tokens of a, those of b and then NAND, the
        // .AND. operator, form a .AND. b.
        s.tok.push_back(NAND);
        s.pnt.push_back(0);
        const int joined = EXPADD(s.n(), s.tok.data(), s.pnt.data());
        if (joined == 0) return;
        const int op = XIL.OPR[b] == XWHERE ? XWHERE : XIL.OPR[a];
        XILMOD(a, op, joined, XIL.P2[a], XIL.P3[a], XIL.CD[a]);
        XILDEL(b);
        XILDEL(end);
    }
}

void RGGLDM() {
    if (!guardDebug()) return;
    dumpReserve(1);
    dumpLine(" RG: AND CLAUSES - ");
    for (int k = 1; k <= GRD.NCLAUS; ++k) {
        const Str s = exprTokens(GRD.CLAUSE[k]);
        std::string line;
        for (int j = 1; j <= s.n(); ++j) {
            line += " " + std::to_string(s.tok[static_cast<std::size_t>(j)]) + " " +
                    std::to_string(s.pnt[static_cast<std::size_t>(j)]);
            // Token pairs are printed 25 to a line: 30 tokens give a line of 25 and one of 5.
            if (j % 25 == 0 || j == s.n()) {
                dumpEntry(1);
                dumpLine(line);
                line.clear();
            }
        }
    }
    XILDMP();
}

void RGOTOS() {
    Trace trace{"RGOTOS"};
    RGINIT();
    const bool debug = guardDebug();
    auto dumpAll = [&] {
        if (!debug) return;
        XILDMP();
        EXPDMP(1, EXPTAB.fill - 1);
    };
    dumpAll();
    const int start = regionStart();
    if (!xilSlot(start) || (regionEnd() != 0 && !xilSlot(regionEnd()))) {
        MESOUT(MSG_T, MSG_INTERNAL, "RGOTOS", -1);
        return;
    }
    if (!branchesForward()) return;

    for (int e = start; e != 0; e = nextIn(e)) {
        const int op = XIL.OPR[e];
        if (op == XASSGN) {
            if (GRD.NASGN + 1 > RG_ASGN) {
                MESOUT(MSG_T, MSG_OVERLAP, "ASGN", -1);
                return;
            }
            const Str t = exprTokens(XIL.P1[e]);
            const int sym = t.n() >= 1 ? symbolOf(t.tok[1], t.pnt[1]) : 0;
            const int a = ++GRD.NASGN;
            // A target of a single token is stored negated, any longer one, such as an array
            // element, positive.
            GRD.ASYM[a] = t.n() == 1 ? -sym : sym;
            GRD.ASEQ[a] = SEQ(e);
        } else if (op == XLABEL) {
            if (GRD.NLBLS + 1 > RG_LBLS) {
                MESOUT(MSG_T, MSG_OVERLAP, "LBLS", -1);
                return;
            }
            GRD.LBLS[++GRD.NLBLS] = XIL.P1[e];
        }
    }
    if (debug && GRD.NASGN > 0) {
        dumpReserve(1);
        dumpLine(" +++ RG - ASSIGNS");
        for (int a = 1; a <= GRD.NASGN; ++a) {
            dumpEntry(1);
            dumpFmt("(2I8)", {GRD.ASYM[a], GRD.ASEQ[a]});
        }
    }

    // Conditions read after an assignment are saved where they are tested.
    for (int e = start; e != 0; e = nextIn(e)) {
        const int op = XIL.OPR[e];
        if (op != XIFGO && op != XTHEN) continue;
        const int seq = SEQ(e);
        // Only assignments before the test matter here; RGADCD deals with those at or after it.
        // The assignment list is already complete, so the new temporary is not in it and RGADCD
        // has no cause to defer it.
        if (assignedSymbol(XIL.P1[e], [&](int s) { return s < seq; }) == 0) continue;
        const int temp = logicalTemp();
        if (temp == 0) return;
        int n = 0;
        XILBEF(e, XASSGN, temp, XIL.P1[e], 0, XIL.CD[e], n);
        initFalse(temp);
        XILMOD(e, op, temp, XIL.P2[e], 0, XIL.CD[e]);
    }

    int prevOp = 0;
    bool stopped = false;
    for (int e = start; e != 0 && !stopped;) {
        // The successor is read first, so the blocks that RGBLIF inserts after e are not visited
        // by this loop.
        const int next = nextIn(e);
        int op = 0, p1 = 0, p2 = 0, p3 = 0, cd = 0, nxt = 0;
        XILGET(e, op, p1, p2, p3, cd, nxt);
        GRD.CURENT = e;
        if (ordinary(op, prevOp)) {
            if (!reachable()) noop(e);
        } else {
            // The operands were read by XILGET, so the entry can be blanked before its meaning is
            // worked into the guards.
            noop(e);
            removed(e, op, p1, p2);
            // At the last entry the statement just past the region stands in as the next one.
            stopped = !tail(next != 0 ? next : regionEnd());
        }
        // Holds the opcode as it was before any blanking, which the test for a GOTO after XQUIT
        // relies on.
        prevOp = op;
        e = next;
    }
    // tail stops the pass only when RUN.GIVEUP is set; the region is then left partly rewritten
    // and its open clauses are not closed.
    if (!stopped) {
        // Clauses still open close before the region's end.
        int last = start;
        for (int e = start; e != 0; e = nextIn(e)) last = e;
        for (; GRD.NCLAUS > 0; --GRD.NCLAUS) emit(last, XENDIF, 0, 0);
        CLPSTH();
        // Each condition should have been dropped by the time its label or END IF was passed, so
        // one left over is reported as an internal error.
        if (GRD.NCOND > 0)
            MESOUT(MSG_T, MSG_INTERNAL, "RGOTOS", -1);
        else if (OPT.FLOWNOTES)
            MESOUT(MSG_N, MSG_BRANCH_REMOVAL, " ", 0);
    }
    dumpAll();
}

}  // namespace zolt
