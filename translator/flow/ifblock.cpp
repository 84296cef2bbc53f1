#include "flow/ifblock.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <utility>
#include <vector>

#include "flow/bbtab.h"
#include "core/dotb.h"
#include "core/exptab.h"
#include "core/msg.h"
#include "core/options.h"
#include "core/rpnbuf.h"
#include "core/runstate.h"
#include "core/tokens.h"
#include "core/trace.h"
#include "core/xil.h"
#include "core/xiledit.h"
#include "expr/logsimp.h"
#include "flow/casegen.h"
#include "flow/flowgraph.h"
#include "flow/gotodrop.h"
#include "flow/probeindex.h"
#include "flow/ifloop.h"
#include "flow/whiledo.h"

namespace zolt {

int negatedCondition(int id, bool exactOnly) {
    static std::int32_t tok[RPN_MAX + 2], pnt[RPN_MAX + 2];
    int n = 0;
    EXPOUT(id, tok, pnt, n);
    if (n < 1) return 0;
    if (n >= RPN_MAX) return 0;  // no room for the negation
    const int len = n, lastTok = tok[n];
    LOGNOT(n, tok, pnt);
    const bool ordering = lastTok == NLT || lastTok == NLE || lastTok == NGT || lastTok == NGE;
    if (exactOnly && ordering && n == len + 1 && tok[n] == NNOT) return 0;
    return EXPADD(n, tok, pnt);
}

namespace {

constexpr bool loopHead(int op) { return op == XDO || op == XDOWHL || op == XDOUNT || op == XDOFVR; }

int blockOf(int e) { return xilSlot(e) ? lowHalf(XIL.BB[e]) : 0; }

// The first and last statement of every block of the last build.
void blockEnds(std::vector<int>& first, std::vector<int>& last) {
    first.assign(static_cast<std::size_t>(FLW.BBCNT) + 2, 0);
    last.assign(static_cast<std::size_t>(FLW.BBCNT) + 2, 0);
    for (int e = 1, g = 0; xilSlot(e) && g <= XILT_MAX; e = XIL.NXT[e], ++g) {
        const int b = blockOf(e);
        if (b < 1 || b > FLW.BBCNT) continue;
        if (first[b] == 0 && SEQ(e) == BBT.SEQBG[b]) first[b] = e;
        if (SEQ(e) == BBT.SEQED[b]) last[b] = e;
    }
}

template <class F>
void forPreds(int b, F f) {
    if (b < 1 || b > FLW.BBCNT || BBT.NPRED[b] == 0) return;
    for (int p = b, g = 0; p != 0 && g <= PRED_MAX; p = BBT.PNEXT[p], ++g) f(BBT.PRDBLK[p]);
}

// Loops opened less loops closed from a up to (not including) b.
int loopBalance(int a, int b) {
    int n = 0;
    for (int e = a, g = 0; xilSlot(e) && e != b && g <= XILT_MAX; e = XIL.NXT[e], ++g) {
        if (loopHead(XIL.OPR[e])) ++n;
        else if (XIL.OPR[e] == XENDDO) --n;
    }
    return n;
}

// An ENTRY from a up to (not including) b: a way in that no block may hold.
bool entryBetween(int a, int b) {
    for (int e = a, g = 0; xilSlot(e) && e != b && g <= XILT_MAX; e = XIL.NXT[e], ++g)
        if (XIL.OPR[e] == XENTRY) return true;
    return false;
}

// Every predecessor of every block strictly between lo and hi lies in [lo, hi).
bool closedRange(int lo, int hi) {
    for (int k = lo + 1; k < hi; ++k) {
        bool ok = true;
        forPreds(k, [&](int p) { ok = ok && p >= lo && p < hi; });
        if (!ok) return false;
    }
    return true;
}

// The statement before e, passing over no-ops.
int before(int e) {
    int p = XIL.LST[e];
    for (int g = 0; xilSlot(p) && XIL.OPR[p] == XNOOP && g <= XILT_MAX; ++g) p = XIL.LST[p];
    return p;
}

void moveComments(int from) {
    const int to = XIL.NXT[from];
    if (!xilSlot(to) || (XIL.ECRL[from] == 0 && XIL.CMCHN[from] == 0)) return;
    if (XIL.ECRL[to] != 0 || XIL.CMCHN[to] != 0) return;
    XIL.ECRL[to] = XIL.ECRL[from];
    XIL.CMCHN[to] = XIL.CMCHN[from];
    XIL.ECRL[from] = 0;
    XIL.CMCHN[from] = 0;
}

// A label statement turned into the END IF of a construct.
void labelToEndif(int t) {
    moveComments(t);
    XILMOD(t, XENDIF, 0, 0, 0, 0);
}

int insertEndifBefore(int t) {
    int n = 0;
    XILBEF(t, XENDIF, 0, 0, 0, 0, n);
    return n;
}

// In copy-through mode the construct head..end is bracketed as a
// translated region, unless it already stands inside one.
void bracket(int head, int end) {
    const int after = XIL.NXT[end];
    if (xilSlot(after) && XIL.OPR[after] == XENDTR) {
        bool passedHead = false;
        int mark = 0;
        for (int e = end, g = 0; xilSlot(e) && g <= XILT_MAX; e = XIL.LST[e], ++g) {
            if (e == head) passedHead = true;
            if (XIL.OPR[e] == XBGNTR) {
                mark = e;
                break;
            }
        }
        if (mark != 0 && passedHead) return;
        if (mark != 0) {
            XILDEL(mark);
            XILDEL(after);
        }
    }
    int n = 0;
    XILBEF(head, XBGNTR, 0, 0, 0, 0, n);
    XILINS(end, XENDTR, 0, 0, 0, 0, n);
}

bool endsBlockOrLoop(int op) { return op == XDO || op == XTHEN || op == XELSE; }

// Statement e names entry T among its branch targets (falling into T aside):
// T's label must stay while e names it.
bool branchesTo(int e, int T) {
    if (!xilSlot(e)) return false;
    const int cd = XIL.CD[e];
    switch (XIL.OPR[e]) {
        case XGOTO: case XIFGO:
        case XBCKSP: case XENDFL: case XREWND: case XINQRE: case XOPEN: case XCLOSE:
            return cd == T;
        case XREAD: case XWRITE:
            return cd > 0 && (ioFirstTarget(cd) == T || ioSecondTarget(cd) == T);
        case XCGOTO: case XAGOTO: case XCALL: case XARTHF: {
            if (cd <= 0) return false;
            int start = 0, len = 0;
            EXPGET(cd, start, len);
            for (int k = 0; k < len; ++k)
                if (EXPTAB.TOK[start + k] == T) return true;
            return false;
        }
        default:
            return false;
    }
}

// The block before label statement T, whose last statement is l (0 for a
// block of branch targets), names T.
bool namedAtEnd(int l, int T) { return branchesTo(l, T) || branchesTo(before(T), T); }

// The last convert() turned the IF-GOTO into THEN and its label statement
// into the END IF, inserting and deleting nothing.
bool convertedInPlace = false;

// Tries the IF-GOTO at s (last statement of block i) whose target label
// statement is t; true when it became a block IF.
bool convert(int s, int i, const std::vector<int>& last) {
    convertedInPlace = false;
    const int T = XIL.CD[s];
    if (!xilSlot(T) || XIL.OPR[T] != XLABEL) return false;
    const int t = blockOf(T);
    if (t <= i || t > FLW.BBCNT) return false;
    if (loopBalance(s, T) != 0 || entryBetween(s, T)) return false;
    if (!closedRange(i, t)) return false;
    const int tl = t - 1;
    if (BBT.RSCSR[tl] != 0 && (BBT.RSCSR[tl] <= i || BBT.RSCSR[tl] > t)) return false;
    if (BBT.LSCSR[tl] != 0 && BBT.LSCSR[tl] <= i) return false;
    const bool pastLabel = BBT.LSCSR[tl] > t;
    bool elsewhere = false, bad = false;
    forPreds(t, [&](int p) {
        if (p < 1) bad = true;
        else if (p < i || p >= t) elsewhere = true;
        else if (p > i && p < tl && !endsBlockOrLoop(XIL.OPR[last[p]])) elsewhere = true;
        else if (p == tl && (XIL.OPR[before(T)] == XCGOTO || (p != i && namedAtEnd(last[p], T)))) elsewhere = true;
    });
    if (bad) return false;

    int head = s, end = 0;
    int G = 0, E2 = 0, e = 0;
    bool elseForm = false, elsewhere2 = false, keepLabel = elsewhere;
    if (pastLabel) {
        if (elsewhere) return false;
        G = before(T);
        if (xilSlot(G) && XIL.OPR[G] == XGOTO) {
            E2 = XIL.CD[G];
            e = blockOf(E2);
            const int g = blockOf(G);
            bool refuse = !xilSlot(E2) || XIL.OPR[E2] != XLABEL || e <= t || loopBalance(T, E2) != 0 ||
                          !closedRange(t, e);
            if (!refuse) {
                forPreds(e, [&](int p) {
                    if (p < 1 || (p >= i && p < e && p < g)) refuse = true;
                    else if (p < i || p >= e) elsewhere2 = true;
                    else if (p > g && p < e - 1 && !endsBlockOrLoop(XIL.OPR[last[p]])) elsewhere2 = true;
                    else if (p == e - 1 && p != g && namedAtEnd(last[p], E2)) elsewhere2 = true;
                });
            }
            if (refuse) keepLabel = elsewhere2;
            elseForm = !refuse;
        }
    }
    if (elseForm) {
        const bool emptyThen = before(G) == s;
        int cond = XIL.P1[s];
        if (!emptyThen) {
            cond = negatedCondition(cond);
            if (cond < 1) return false;
        }
        XILMOD(s, XTHEN, cond, 0, 0, T);
        XIL.CD[s] = T;
        XILDEL(T);
        if (emptyThen) {
            XILDEL(G);
        } else {
            XILMOD(G, XELSE, 0, 0, 0, 0);
        }
        if (elsewhere2) {
            end = insertEndifBefore(E2);
            if (!emptyThen) XIL.CD[G] = end;
        } else {
            labelToEndif(E2);
            end = E2;
        }
        XIL.CD[s] = emptyThen ? end : G;
    } else {
        const int cond = negatedCondition(XIL.P1[s]);
        if (cond < 1) return false;
        XILMOD(s, XTHEN, cond, 0, 0, T);
        if (keepLabel) {
            end = insertEndifBefore(T);
        } else {
            labelToEndif(T);
            end = T;
            convertedInPlace = !OPT.COPYTHRU;
        }
        XIL.CD[s] = end;
    }
    if (OPT.COPYTHRU) bracket(head, end);
    return true;
}

bool mark(int op) { return op == XBGNTR || op == XENDTR || op == XNOOP; }

// The next statement after e that is not a no-op or a region mark.
int nextReal(int e) {
    int n = XIL.NXT[e];
    for (int g = 0; xilSlot(n) && mark(XIL.OPR[n]) && g <= XILT_MAX; ++g) n = XIL.NXT[n];
    return n;
}

constexpr bool branchEnd(int op) { return op == XELSE || op == XELSIF || op == XENDIF; }

}  // namespace

int nextBranchEnd(int e, int stop) {
    int ifs = 0, loops = 0, selects = 0;
    for (int n = XIL.NXT[e], g = 0; xilSlot(n) && n != stop && g <= XILT_MAX; n = XIL.NXT[n], ++g) {
        const int op = XIL.OPR[n];
        if (op == XENDTK || op == XEPROC || op == XCONTS || op == XENTRY || op == XPROCD) return 0;
        if (op == XTHEN) ++ifs;
        else if (op == XENDIF && ifs > 0) --ifs;
        else if (ifs == 0 && branchEnd(op)) return loops == 0 && selects == 0 ? n : 0;
        else if (loopHead(op)) ++loops;
        else if (op == XENDDO && --loops < 0) return 0;
        else if (op == XSLCT) ++selects;
        else if (op == XNSLCT && --selects < 0) return 0;
        else if ((op == XCASE || op == XDFLT) && selects == 0) return 0;
    }
    return 0;
}

namespace {

// The unit holds an ASSIGN or an assigned GO TO, whose targets are no
// edges of the graph.
bool assignsLabels() {
    for (int e = 1, g = 0; xilSlot(e) && g <= XILT_MAX; e = XIL.NXT[e], ++g)
        if (XIL.OPR[e] == XAGOTO || XIL.OPR[e] == XASSNL) return true;
    return false;
}

}  // namespace

bool partEndLeadsTo(int E, int T) {
    for (int e = E, g = 0;; ++g) {
        while (XIL.OPR[e] != XENDIF) {
            e = nextBranchEnd(e, T);
            if (e == 0 || g++ > XILT_MAX) return false;
        }
        const int n = nextReal(e);
        if (n == T) return true;
        if (!xilSlot(n) || !branchEnd(XIL.OPR[n]) || g > XILT_MAX) return false;
        e = n;
    }
}

namespace {

// The IF-GOTO at s (last statement of block i) in a part of a block IF
// whose end, like the ends of the constructs around it, leads straight to
// the target label: IF (c) GO TO L; A; END IF; L ... The rest of the part
// becomes a block IF on the negated condition, IF (.NOT. c) THEN; A;
// END IF; END IF; L ..., when nothing but the IF-GOTO's own block and A
// reaches A. The label stays.
bool convertToPartEnd(int s, int i) {
    if (OPT.COPYTHRU) return false;
    const int T = XIL.CD[s];
    if (!xilSlot(T) || XIL.OPR[T] != XLABEL) return false;
    const int t = blockOf(T);
    if (t <= i || t > FLW.BBCNT || loopBalance(s, T) != 0) return false;
    const int E = nextBranchEnd(s, T);
    if (E == 0 || before(E) == s) return false;
    if (!partEndLeadsTo(E, T)) return false;
    const int bE = blockOf(E);
    if (bE <= i + 1 || !closedRange(i, bE)) return false;
    for (int e = XIL.NXT[s], g = 0; xilSlot(e) && e != E && g <= XILT_MAX; e = XIL.NXT[e], ++g)
        if (XIL.OPR[e] == XLABEL && assignsLabels()) return false;
    const int cond = negatedCondition(XIL.P1[s]);
    if (cond < 1) return false;
    XILMOD(s, XTHEN, cond, 0, 0, T);
    XIL.CD[s] = insertEndifBefore(E);
    return true;
}

struct Candidate {
    int stmt, label, depth;
};

// IF-GOTO chains whose targets are blocks that meet again.
constexpr int CHAIN_MAX = 50;         // IF-GOTOs of one chain
constexpr int CHAIN_WALK_MAX = 4000;  // statements walked for its blocks


// A condition that may be evaluated in another order or not at all: it
// references no function.
bool pureCondition(int id) {
    static std::int32_t tok[RPN_MAX + 2], pnt[RPN_MAX + 2];
    int n = 0;
    EXPOUT(id, tok, pnt, n);
    if (n < 1 || n >= RPN_MAX) return false;
    for (int k = 1; k <= n; ++k)
        if (tok[k] == TK_FUNCREF || tok[k] == TK_SFREF) return false;
    return true;
}

// a op b (op .AND. or .OR.) entered as a new expression; 0 when too long.
int joinConditions(int a, int b, int op) {
    static std::int32_t ta[RPN_MAX + 2], pa[RPN_MAX + 2], tb[RPN_MAX + 2], pb[RPN_MAX + 2];
    int na = 0, nb = 0;
    EXPOUT(a, ta, pa, na);
    EXPOUT(b, tb, pb, nb);
    if (na < 1 || nb < 1 || na + nb + 1 > RPN_MAX) return 0;
    for (int k = 1; k <= nb; ++k) {
        ta[na + k] = tb[k];
        pa[na + k] = pb[k];
    }
    ta[na + nb + 1] = op;
    pa[na + nb + 1] = 0;
    int n = na + nb + 1;
    // Comparisons of one integer joined: (K /= 1 .AND. K == 2) is K == 2.
    LGSMPL(n, ta, pa);
    return n >= 1 ? EXPADD(n, ta, pa) : 0;
}

struct Segment {
    int label = 0;          // target label (0: the statements falling out of the chain)
    int head = 0;           // its label statement (0 for the fall-through part)
    int first = 0, last = 0;  // its statements, without the head and the closing GO TO
    int jump = 0;           // the closing GO TO to the join label, 0 when it falls into it
    int firstBlock = 0, lastBlock = 0;
};

struct Decision {
    int cond = 0, label = 0;
};

// Statements of a part moved to just after pos; the new pos.
int movePart(const Segment& g, int pos) {
    if (g.first == 0) return pos;
    XILMVB(g.first, g.last, pos);
    return g.last;
}

// Statements that end the statements of a procedure.
constexpr bool unitEndOp(int op) {
    return op == XENDTK || op == XEPROC || op == XCONTS || op == XENTRY || op == XPROCD;
}
// Statements that end a chain's construct where an enclosing one goes on.
constexpr bool closesOuterOp(int op) {
    return op == XENDDO || op == XENDIF || op == XELSE || op == XELSIF || op == XNSLCT || op == XCASE || op == XDFLT;
}
// Statements that open and close a construct for a chain's walk.
constexpr bool opensOp(int op) { return loopHead(op) || op == XTHEN || op == XSLCT; }
constexpr bool closesOp(int op) { return op == XENDDO || op == XENDIF || op == XNSLCT; }

// Entry numbers by list position, for the walks of chainToBlockIf; made
// once the walks since the list last changed have gone as far as its
// entries (XIL.OPR[0]), so that a walk passes in one step over the
// statements between the labels it looks for. Positions count from 0 along
// the list; the depth is that of the walk (loops, block IFs and SELECTs
// opened less closed) before a statement.
class ChainWalkIndex {
public:
    // The index must be made again: the list changed.
    void clear() {
        made_ = usable_ = false;
        steps_ = 0;
    }
    // Counts a statement walked.
    void step() { ++steps_; }
    // True when the index may be read: made, or worth making now.
    bool ready() {
        if (!made_ && steps_ >= XIL.OPR[0]) make();
        return usable_;
    }
    // The statements on the list, the entry at position p, the position of
    // entry e.
    int count() const { return count_; }
    int entry(int p) const { return at[p].entry; }
    int position(int e) const { return positionOf[e]; }
    // The first statement from p on that ends a walk at p's depth: a unit
    // end, or a closing statement at that depth; count() when none.
    int stop(int p) const { return at[p].stop; }
    // The first label statement of value label from p on, before position
    // end, at p's depth; end when none.
    int label(int label, int p, int end) const;
    // The first statement counted by the walk from p on (neither a no-op,
    // a region mark nor a FORMAT); count() when none.
    int firstCounted(int p) const { return at[p].firstCounted; }
    // The last statement counted by the walk before position p; -1 when none.
    int lastCountedBefore(int p) const { return p > 0 ? at[p - 1].lastCounted : -1; }

private:
    struct Position {
        int entry, depth, stop, firstCounted, lastCounted;
    };
    // By position and by entry, read only where the last make() wrote.
    static Position at[XILT_MAX + 1];
    static int positionOf[XILT_MAX + 1];
    static int sameLabel[XILT_MAX + 1];  // by position: the next label of the value, -1 for none
    // By label: its first position + 1.
    static constinit ProbeIndex<8192> firstLabel;
    static constexpr std::size_t LABELS_MAX = 4096;  // half the index's slots
    // False when the unit has too many labels for the index.
    bool make();
    bool made_ = false, usable_ = false;
    int steps_ = 0;  // statements walked since the last clear()
    int count_ = 0;
    std::vector<int> labels_;  // positions of the label statements
    std::vector<int> next_;    // by depth: the next stop, for make()
};

ChainWalkIndex::Position ChainWalkIndex::at[XILT_MAX + 1];
int ChainWalkIndex::positionOf[XILT_MAX + 1];
int ChainWalkIndex::sameLabel[XILT_MAX + 1];
constinit ProbeIndex<8192> ChainWalkIndex::firstLabel;

bool ChainWalkIndex::make() {
    made_ = true;
    labels_.clear();
    int n = 0, d = 0, low = 0, high = 0, counted = -1;
    for (int e = 1; xilSlot(e) && n <= XILT_MAX; e = XIL.NXT[e], ++n) {
        const int op = XIL.OPR[e];
        positionOf[e] = n;
        if (op == XLABEL) labels_.push_back(n);
        if (!mark(op) && op != XFORMT) counted = n;
        at[n] = {e, d, 0, 0, counted};
        d += static_cast<int>(opensOp(op)) - static_cast<int>(closesOp(op));
        low = std::min(low, d);
        high = std::max(high, d);
    }
    count_ = n;
    if (labels_.size() > LABELS_MAX) return false;
    firstLabel.clear(labels_.size());
    for (std::size_t k = labels_.size(); k-- > 0;) {
        const int q = labels_[k];
        int& first = firstLabel[static_cast<std::uint64_t>(XIL.P1[at[q].entry])];
        sameLabel[q] = first - 1;
        first = q + 1;
    }
    // Backwards: the next stop at each depth, the next unit end, the next
    // statement counted.
    next_.assign(static_cast<std::size_t>(high - low + 1), n);
    int unitEnd = n;
    counted = n;
    for (int p = n - 1; p >= 0; --p) {
        Position& here = at[p];
        const int op = XIL.OPR[here.entry];
        int& next = next_[static_cast<std::size_t>(here.depth - low)];
        if (unitEndOp(op)) unitEnd = p;
        if (closesOuterOp(op)) next = p;
        if (!mark(op) && op != XFORMT) counted = p;
        here.stop = std::min(unitEnd, next);
        here.firstCounted = counted;
    }
    usable_ = true;
    return true;
}

int ChainWalkIndex::label(int label, int p, int end) const {
    if (label < 0) return end;
    for (int q = firstLabel.find(static_cast<std::uint64_t>(label), 0) - 1; q >= 0 && q < end; q = sameLabel[q])
        if (q >= p && at[q].depth == at[p].depth) return q;
    return end;
}

// The IF-GOTOs starting at s1, which jump forward to parts that end by
// jumping to one join label (the last part falling into it), made one
// IF / ELSE IF / ELSE construct; true when done.
bool chainToBlockIf(int s1, ChainWalkIndex& index) {
    std::vector<int> chain;
    for (int e = s1; xilSlot(e) && XIL.OPR[e] == XIFGO; e = nextReal(e)) {
        if (static_cast<int>(chain.size()) >= CHAIN_MAX) return false;
        chain.push_back(e);
    }
    const int sk = chain.back();
    std::vector<int> targets;
    for (int s : chain) {
        const int t = XIL.CD[s];
        if (!xilSlot(t) || XIL.OPR[t] != XLABEL || SEQ(t) <= SEQ(sk)) return false;
        bool known = false;
        for (int l : targets) known = known || l == XIL.P2[s];
        if (!known) targets.push_back(XIL.P2[s]);
    }
    auto isTarget = [&](int label) {
        for (int l : targets)
            if (l == label) return true;
        return false;
    };
    // The parts between the chain and the end of the construct. A part ends
    // by a GO TO to the join label (which goes), by another transfer (kept),
    // or, the last one, by falling into what follows.
    std::vector<Segment> parts(1);
    int join = 0, joinStmt = 0, depth = 0, lastReal = 0, seen = 0, defaultLabel = 0;
    const int allTargets = static_cast<int>(targets.size());
    // Closes the current part before endAt; false when it would fall into
    // the next part.
    auto close = [&](int endAt, bool regionEnd) {
        Segment& g = parts.back();
        if (g.first != 0 && g.last == 0) g.last = before(endAt);
        const int op = lastReal != 0 ? XIL.OPR[lastReal] : 0;
        if (op == XGOTO && XIL.P1[lastReal] != g.label) {
            const int l = XIL.P1[lastReal];
            if (parts.size() == 1 && g.first == lastReal && isTarget(l)) {
                // The statements falling out of the chain: a GO TO naming the default.
                defaultLabel = l;
                g.jump = lastReal;
                g.first = 0;
            } else if (!isTarget(l) && (join == 0 || join == l)) {
                join = l;
                g.jump = lastReal;
                if (g.first == lastReal) g.first = 0;
                else g.last = before(lastReal);
            }
            return true;
        }
        if (op == XCYCLE || op == XLEAVE || op == XRETRN || op == XSTOP) return true;
        if (parts.size() == 1 && g.first == 0 && !regionEnd) {
            // Nothing between the chain and a target: falling through names
            // the default.
            defaultLabel = XIL.P1[endAt];
            return true;
        }
        return regionEnd;
    };
    int walked = 0, endStmt = 0;
    for (int e = XIL.NXT[sk];; e = XIL.NXT[e]) {
        if (depth == 0 && xilSlot(e) && index.ready()) {
            // Over the statements before the next that the walk looks at:
            // a stop, a target label, or the join label once every target
            // is seen.
            const int p = index.position(e);
            int q = index.stop(p);
            for (int l : targets) q = index.label(l, p, q);
            if (seen == allTargets && join != 0) q = index.label(join, p, q);
            walked += q - p;
            if (q >= index.count() || walked > CHAIN_WALK_MAX) return false;
            if (index.firstCounted(p) < q) {
                Segment& g = parts.back();
                if (g.first == 0) g.first = index.entry(index.firstCounted(p));
                g.last = 0;
                lastReal = index.entry(index.lastCountedBefore(q));
            }
            e = index.entry(q);
        }
        if (!xilSlot(e) || ++walked > CHAIN_WALK_MAX) return false;
        index.step();
        const int op = XIL.OPR[e];
        const bool unitEnd = unitEndOp(op);
        const bool closesOuter = depth == 0 && closesOuterOp(op);
        if (unitEnd || closesOuter) {
            // The construct ends where an enclosing one does.
            if (seen != allTargets || join != 0 || !close(e, true)) return false;
            endStmt = e;
            break;
        }
        if (opensOp(op)) ++depth;
        if (closesOp(op)) --depth;
        if (depth == 0 && op == XLABEL) {
            if (isTarget(XIL.P1[e])) {
                if (!close(e, false)) return false;
                Segment n;
                n.label = XIL.P1[e];
                n.head = e;
                parts.push_back(n);
                ++seen;
                lastReal = 0;
                continue;
            }
            if (seen == allTargets && join != 0 && XIL.P1[e] == join) {
                if (!close(e, true)) return false;
                joinStmt = endStmt = e;
                break;
            }
        }
        if (mark(op) || op == XFORMT) continue;
        Segment& g = parts.back();
        if (g.first == 0) g.first = e;
        g.last = 0;
        lastReal = e;
    }
    if (isTarget(join) || parts.size() < 2) return false;
    Segment& p0 = parts.front();
    // Every part is entered only from the chain, and its blocks only from within.
    const int skBlock = blockOf(sk);
    for (auto& g : parts) {
        const int a = g.head != 0 ? g.head : (g.first != 0 ? g.first : g.jump);
        const int z = g.jump != 0 ? g.jump : g.last;
        if (a == 0) {
            g.firstBlock = g.lastBlock = 0;
            continue;
        }
        g.firstBlock = blockOf(a);
        g.lastBlock = blockOf(z != 0 ? z : a);
        if (g.firstBlock < 1 || g.lastBlock < g.firstBlock) return false;
        bool ok = true;
        forPreds(g.firstBlock, [&](int p) {
            if (g.head == 0) {
                // Blocks of region marks alone may stand between.
                ok = ok && p >= skBlock && p < g.firstBlock;
                return;
            }
            bool fromChain = false;
            for (int s : chain) fromChain = fromChain || (blockOf(s) == p && XIL.P2[s] == g.label);
            if (defaultLabel == g.label && p0.jump != 0 && blockOf(p0.jump) == p) fromChain = true;
            if (defaultLabel == g.label && p0.jump == 0 && p >= skBlock && p < g.firstBlock) fromChain = true;
            ok = ok && fromChain;
        });
        for (int b = g.firstBlock + 1; ok && b <= g.lastBlock; ++b)
            forPreds(b, [&](int p) { ok = ok && p >= g.firstBlock && p <= g.lastBlock; });
        if (!ok) return false;
    }
    // Parts moved out of their order must carry no loop.
    // The decisions, in the chain's order: neighbours to one label joined,
    // and those naming the default folded into the later tests.
    std::vector<Decision> dec;
    for (int s : chain) {
        // A label named before: its first test takes this one, which counts
        // only when the tests between fail (c1 .OR. (.NOT. c2 .AND. c3)).
        // Joined tests may be evaluated in either order, or not at all.
        std::size_t f = 0;
        while (f < dec.size() && dec[f].label != XIL.P2[s]) ++f;
        if (f == dec.size()) {
            dec.push_back({XIL.P1[s], XIL.P2[s]});
            continue;
        }
        if (!pureCondition(dec[f].cond) || !pureCondition(XIL.P1[s])) return false;
        int cond = XIL.P1[s];
        for (std::size_t j = f + 1; j < dec.size(); ++j) {
            const int n = pureCondition(dec[j].cond) ? negatedCondition(dec[j].cond) : 0;
            cond = n > 0 ? joinConditions(n, cond, NAND) : 0;
            if (cond < 1) return false;
        }
        dec[f].cond = joinConditions(dec[f].cond, cond, NOR);
        if (dec[f].cond < 1) return false;
    }
    int notBefore = 0;
    std::vector<Decision> kept;
    for (auto& d : dec) {
        if (d.label == defaultLabel) {
            if (!pureCondition(d.cond)) return false;
            const int n = negatedCondition(d.cond);
            if (n < 1) return false;
            notBefore = notBefore == 0 ? n : joinConditions(notBefore, n, NAND);
            if (notBefore < 1) return false;
            continue;
        }
        if (notBefore != 0) {
            if (!pureCondition(d.cond)) return false;
            d.cond = joinConditions(notBefore, d.cond, NAND);
            if (d.cond < 1) return false;
        }
        kept.push_back(d);
    }
    if (kept.empty()) return false;
    // Each part stands in one branch of the construct.
    for (std::size_t k = 0; k < kept.size(); ++k)
        for (std::size_t j = 0; j < k; ++j)
            if (kept[j].label == kept[k].label) return false;
    auto partOf = [&](int label) -> const Segment* {
        for (auto& g : parts)
            if (g.head != 0 && g.label == label) return &g;
        return nullptr;
    };
    const Segment* elsePart = defaultLabel != 0 ? partOf(defaultLabel) : &parts.front();
    if (elsePart == nullptr) return false;
    // Parts are laid out in the decisions' order; a loop inside one that
    // moves would leave the DO chain out of program order.
    std::vector<const Segment*> order;
    for (auto& d : kept) order.push_back(partOf(d.label));
    order.push_back(elsePart);
    int lastSeq = 0;
    bool moved = false;
    for (const Segment* g : order) {
        if (g == nullptr) return false;
        const int a = g->first != 0 ? g->first : g->head;
        if (a == 0) continue;
        if (SEQ(a) < lastSeq) moved = true;
        lastSeq = SEQ(a);
    }
    if (moved)
        for (auto& g : parts)
            for (int e = g.first; e != 0; e = XIL.NXT[e]) {
                if (loopHead(XIL.OPR[e])) return false;
                if (e == g.last) break;
            }

    // The join label goes when only the parts' jumps and the last part's
    // fall-through reach it.
    bool joinAlone = joinStmt != 0;
    const int joinBlock = joinStmt != 0 ? blockOf(joinStmt) : 0;
    forPreds(joinBlock, [&](int p) {
        bool ours = p == joinBlock - 1 && !namedAtEnd(BBT.LAST[p], joinStmt);
        for (auto& g : parts) ours = ours || (g.jump != 0 && blockOf(g.jump) == p);
        joinAlone = joinAlone && ours;
    });
    for (int l = DO(NEXT, 1), g = 0; joinAlone && doSlot(l) && g <= DOTB_MAX; l = DO(NEXT, l), ++g)
        if (DO(LABL, l) == join) joinAlone = false;

    // Rewrite: the first IF opens the construct.
    std::vector<int> drop(chain.begin() + 1, chain.end());
    for (auto& g : parts) {
        if (g.head != 0) drop.push_back(g.head);
        if (g.jump != 0) drop.push_back(g.jump);
    }
    XILMOD(s1, XTHEN, kept[0].cond, 0, 0, 0);
    int pos = movePart(*order[0], s1);
    for (std::size_t k = 1; k < kept.size(); ++k) {
        int n = 0;
        XILINS(pos, XELSIF, kept[k].cond, 0, 0, 0, n);
        if (!xilSlot(n)) return false;
        pos = movePart(*order[k], n);
    }
    if (elsePart->first != 0) {
        int n = 0;
        XILINS(pos, XELSE, 0, 0, 0, 0, n);
        if (!xilSlot(n)) return false;
        pos = movePart(*elsePart, n);
    }
    int endif = 0;
    XILINS(pos, XENDIF, 0, 0, 0, 0, endif);
    for (int e : drop) {
        moveComments(e);
        XILDEL(e);
    }
    if (joinAlone) {
        moveComments(joinStmt);
        XILDEL(joinStmt);
        joinStmt = 0;
    }
    // Region marks left between the construct and the join go.
    for (int e = XIL.NXT[endif], g = 0; xilSlot(e) && mark(XIL.OPR[e]) && g <= XILT_MAX; ++g) {
        const int n = XIL.NXT[e];
        if (XIL.OPR[e] != XNOOP) XILDEL(e);
        e = n;
    }
    return true;
}

// The list has changed since IFG2TH's last block build.
bool movedSinceBuild = false;
// IFG2TH left the list as its last block build made it, with a settled graph.
bool leftSettled = false;

// Every IF-GOTO chain of the unit tried once; true when one changed.
bool chainsToBlockIf() {
    if (OPT.COPYTHRU) return false;
    bool changed = false;
    ChainWalkIndex index;
    for (int e = 1, g = 0; xilSlot(e) && g <= XILT_MAX; e = XIL.NXT[e], ++g) {
        if (XIL.OPR[e] != XIFGO) continue;
        const int p = before(e);
        if (xilSlot(p) && XIL.OPR[p] == XIFGO) continue;
        if (chainToBlockIf(e, index)) {
            changed = true;
            index.clear();
            GFBBT(2);
            movedSinceBuild = false;
            if (FLW.BBCNT < 1) break;
        } else if (XIL.OPR[e] != XIFGO) {
            // Given up half made (a full list): its head was rewritten.
            index.clear();
            movedSinceBuild = true;
        }
    }
    return changed;
}

// The statement before e, past no-ops and region marks the passes made.
int beforeSkippingMarks(int e) {
    int p = xilSlot(e) ? XIL.LST[e] : 0;
    for (int g = 0; xilSlot(p) && g <= XILT_MAX; ++g) {
        const int op = XIL.OPR[p];
        if (op != XNOOP && !((op == XBGNTR || op == XENDTR) && XIL.P1[p] == 0)) break;
        p = XIL.LST[p];
    }
    return p;
}

constexpr bool leaves(int op) { return op == XGOTO || op == XRETRN || op == XSTOP || op == XCYCLE || op == XLEAVE; }

// The statement of label, 0 when the unit has none.
int labelStatement(int label) {
    for (int e = 1, g = 0; xilSlot(e) && g <= XILT_MAX; e = XIL.NXT[e], ++g) {
        if (XIL.OPR[e] == XENDTK) break;
        if (XIL.OPR[e] == XLABEL && XIL.P1[e] == label) return e;
    }
    return 0;
}

// IF (c) THEN; A; GO TO L; END IF; B; L ... with every branch of the
// construct ending in a jump and none falling into B but its missing ELSE:
// B becomes that ELSE part, IF (c) THEN; A; ELSE; B; END IF; L ... The
// statements of B must form whole constructs at the depth of the IF and
// hold no label (nothing may jump into the new ELSE part). B may also end
// with the part of a construct around the IF when that part's end leads
// straight to L.
bool elseFromClosingGoto(int head, std::vector<int>& joins) {
    std::vector<int> ends;  // the last statement of each branch
    int endif = 0;
    for (int e = XIL.NXT[head], depth = 0, g = 0; xilSlot(e) && g <= XILT_MAX; e = XIL.NXT[e], ++g) {
        const int op = XIL.OPR[e];
        if (op == XTHEN) ++depth;
        else if (op == XENDIF && depth > 0) --depth;
        else if (depth == 0 && op == XELSE) return false;
        else if (depth == 0 && (op == XELSIF || op == XENDIF)) {
            ends.push_back(beforeSkippingMarks(e));
            if (op == XENDIF) {
                endif = e;
                break;
            }
        }
    }
    if (endif == 0) return false;
    int label = 0;
    std::vector<int> gotos;
    for (int t : ends) {
        if (!xilSlot(t) || !leaves(XIL.OPR[t]) || t == head || XIL.OPR[t] == XTHEN || XIL.OPR[t] == XELSIF)
            return false;
        if (XIL.OPR[t] != XGOTO) continue;
        if (label != 0 && XIL.P1[t] != label) return false;
        label = XIL.P1[t];
        gotos.push_back(t);
    }
    if (label == 0) return false;
    // B: from the END IF to the label, whole constructs, and labels that
    // only B itself jumps to.
    int target = 0, stmts = 0, lo = 0, hi = 0;
    std::vector<int> inner;
    for (int e = XIL.NXT[endif], ifs = 0, loops = 0, selects = 0, g = 0; xilSlot(e) && g <= XILT_MAX;
         e = XIL.NXT[e], ++g) {
        const int op = XIL.OPR[e];
        if (op == XLABEL && XIL.P1[e] == label) {
            if (ifs != 0 || loops != 0 || selects != 0) return false;
            target = e;
            break;
        }
        if (const int b = blockOf(e); b >= 1 && b <= FLW.BBCNT) {
            if (lo == 0) lo = b;
            hi = b;
        }
        if (op == XLABEL) inner.push_back(e);
        if (op == XENDTK || op == XEPROC || op == XCONTS || op == XPROCD || op == XENTRY || op == XFORMT) return false;
        if ((op == XBGNTR || op == XENDTR) && XIL.P1[e] != 0) return false;
        if (ifs == 0 && branchEnd(op)) {
            // B ends with the part around the construct, whose end leads
            // straight to the label: the END IF goes before that end.
            if (loops != 0 || selects != 0 || !partEndLeadsTo(e, labelStatement(label))) return false;
            target = e;
            break;
        }
        if (op == XTHEN) ++ifs;
        else if (op == XENDIF) --ifs;
        else if (op == XSLCT) ++selects;
        else if (op == XNSLCT && --selects < 0) return false;
        else if ((op == XCASE || op == XDFLT) && selects == 0) return false;
        else if (loopHead(op)) ++loops;
        else if (op == XENDDO && --loops < 0) return false;
        if (op != XNOOP && op != XBGNTR && op != XENDTR) ++stmts;
    }
    if (target == 0 || stmts == 0) return false;
    if (!inner.empty() && assignsLabels()) return false;
    for (int e : inner) {
        const int b = blockOf(e);
        bool ok = b > lo && b <= hi;
        forPreds(b, [&](int p) { ok = ok && p >= lo && p <= hi; });
        if (!ok) return false;
    }
    // IF (c) THEN; GO TO L; END IF alone: B under the negated condition.
    const bool alone = ends.size() == 1 && beforeSkippingMarks(gotos[0]) == head;
    const int negated = alone ? negatedCondition(XIL.P1[head], true) : 0;
    for (int t : gotos) XILDEL(t);
    if (negated > 0) {
        XIL.P1[head] = negated;
        XILDEL(endif);
    } else {
        XILMOD(endif, XELSE, 0, 0, 0, 0);
    }
    int end = 0;
    XILBEF(target, XENDIF, 0, 0, 0, 0, end);
    joins.push_back(label);
    return true;
}

// Every block IF of the unit tried; true when one changed.
bool closingGotosToElse() {
    if (OPT.COPYTHRU) return false;
    std::vector<int> joins;
    for (int e = 1, g = 0; xilSlot(e) && g <= XILT_MAX; e = XIL.NXT[e], ++g) {
        if (XIL.OPR[e] == XENDTK) break;
        if (XIL.OPR[e] == XTHEN) elseFromClosingGoto(e, joins);
    }
    if (joins.empty()) return false;
    GFBUILD(3);
    for (int l : joins) dropUnreachedLabel(l);
    return true;
}

}  // namespace

void restructureLate(bool loops) {
    Trace trace{"IFG2TL"};
    // Fortran 90 output only; CYCLE, EXIT and SELECT CASE are made only
    // for Fortran 77 input.
    if (!(OPT.OLDNEWMODE || OPT.NEWNEWMODE) || !OPT.IFGOTOBLOCK || RUN.ABANDON || RUN.GIVEUP) return;
    if (!holdsGoto()) return;
    GFBUILD(3);
    if (FLW.BBCNT < 1) return;
    int changed = 0;
    // The list as the last build left it; IFLOOP, when it makes no loop,
    // may still drop no-ops.
    bool asBuilt = true;
    if (loops && OPT.IFLOOPTODO) {
        IFLOOP(changed);
        if (RUN.GIVEUP || RUN.ABANDON) return;
        if (changed != 0) GFBUILD(2);
        asBuilt = changed != 0;
        changed = 0;
    }
    IFG2TH(changed, asBuilt);
    if (changed != 0) rebuildAfterIfBlocks();
    // A rewrite there rebuilds the graph last.
    if (gotosLeadingOn(false)) {
        changed = 0;
        IFG2TH(changed, true);
        if (changed != 0) rebuildAfterIfBlocks();
    }
    int count = 0;
    if (OPT.OLDNEWMODE) CSAGEN(count);
    if (count > 0) GFBUILD(3);
    if (closingGotosToElse()) RUN.UNITCHG = true;
    if (exitTailsCopied()) {
        changed = 0;
        IFG2TH(changed, true);
        if (changed != 0) GFBUILD(3);
    }
}

bool dropUnreachedLabel(int label) {
    int t = 0;
    for (int e = 1, g = 0; xilSlot(e) && g <= XILT_MAX; e = XIL.NXT[e], ++g) {
        const int op = XIL.OPR[e];
        if (op == XENDTK) break;
        if (op == XLABEL && XIL.P1[e] == label) t = e;
        if (op == XASSNL && XIL.P1[e] == label) return false;
    }
    const int b = blockOf(t);
    if (t == 0 || b < 1 || b > FLW.BBCNT || SEQ(t) != BBT.SEQBG[b] || BBT.NPRED[b] > 1) return false;
    if (BBT.NPRED[b] == 1) {
        if (BBT.PRDBLK[b] != b - 1) return false;
        const int p = before(t);
        if (!xilSlot(p)) return false;
        switch (XIL.OPR[p]) {
            case XGOTO: case XIFGO: case XCGOTO: case XAGOTO: return false;
            case XCALL: case XREAD: case XWRITE:
                if (XIL.CD[p] != 0) return false;  // alternate returns, ERR= or END=
                break;
            default: break;
        }
    }
    for (int l = DO(NEXT, 1), g = 0; doSlot(l) && g <= DOTB_MAX; l = DO(NEXT, l), ++g)
        if (DO(LABL, l) == label) return false;
    moveComments(t);
    XILDEL(t);
    return true;
}

namespace {

// An unconditional transfer, after which the build deletes dead code.
constexpr bool transferOp(int op) { return op == XSTOP || op == XLEAVE || op == XCYCLE || op == XGOTO || op == XRETRN; }

// After an in-place conversion of the IF-GOTO s (now THEN) to label
// statement T (label value label, now its END IF): a block build would
// cut the same blocks with the same edges, numbers and links but for the
// labels inside the new construct, and would change no statement. That
// holds when no dead-code walk can reach s or T (a label stands between s
// and every transfer before it, and none lies between s and T), the
// constructs between them nest whole, the label names no loop and no
// ASSIGN names labels, the build prunes nothing, and the IF nesting stays
// within the build's stack.
bool blocksStayAfterInPlaceIf(int s, int T, int label, int thens, bool assigns) {
    // A pruning build may find more to prune once the IF is a construct.
    if (assigns || OPT.CONSTPRUNE || thens + 1 >= GF_IF_DEPTH || flowDumps() || traceWanted(TraceClass::Ordinary) ||
        traceWanted(TraceClass::Major))
        return false;
    for (int p = XIL.LST[s], g = 0; xilSlot(p) && p != 1; p = XIL.LST[p], ++g) {
        if (g > XILT_MAX || transferOp(XIL.OPR[p])) return false;
        if (XIL.OPR[p] == XLABEL) break;
    }
    for (int l = DO(NEXT, 1), g = 0; doSlot(l) && g <= DOTB_MAX; l = DO(NEXT, l), ++g)
        if (DO(LABL, l) == label) return false;
    int ifs = 0, selects = 0, g = 0;
    int e = XIL.NXT[s];
    for (; xilSlot(e) && e != T && g <= XILT_MAX; e = XIL.NXT[e], ++g) {
        const int op = XIL.OPR[e];
        if (transferOp(op) || op == XENDTK || op == XEPROC || op == XCONTS || op == XENTRY || op == XPROCD)
            return false;
        if (op == XTHEN) ++ifs;
        else if (op == XENDIF && --ifs < 0) return false;
        else if ((op == XELSE || op == XELSIF) && ifs == 0) return false;
        else if (op == XSLCT) ++selects;
        else if (op == XNSLCT && --selects < 0) return false;
        else if ((op == XCASE || op == XDFLT) && selects == 0) return false;
    }
    return e == T && ifs == 0 && selects == 0;
}

// What the build would set after such a conversion: the labels directly
// inside the new construct link to its THEN, and the words the build
// resets.
void linkInPlaceIf(int s, int T) {
    int ifs = 0;
    for (int e = XIL.NXT[s], g = 0; xilSlot(e) && e != T && g <= XILT_MAX; e = XIL.NXT[e], ++g) {
        const int op = XIL.OPR[e];
        if (op == XTHEN) ++ifs;
        else if (op == XENDIF) --ifs;
        else if (op == XLABEL && ifs == 0) XIL.CD[e] = s;
    }
    XIL.XRNGFS = 1;
    XIL.XRNGND = 0;
    RUN.GIVEUP = false;
}

// The graph and the statement words a block build sets, target lists by
// their contents, for the check of a skipped build against a real one.
std::vector<long long> buildImage() {
    std::vector<long long> v;
    v.push_back(FLW.BBCNT);
    for (int b = 1; b <= FLW.BBCNT; ++b) {
        for (const int w : {BBT.LSCSR[b], BBT.RSCSR[b], BBT.NPRED[b], BBT.SEQBG[b], BBT.SEQED[b], BBT.FIRST[b],
                            BBT.LAST[b], BBT.XTRNL[b]})
            v.push_back(w);
        if (BBT.NPRED[b] == 0) continue;
        for (int p = b, g = 0; p != 0 && g <= PRED_MAX; p = BBT.PNEXT[p], ++g) v.push_back(BBT.PRDBLK[p]);
    }
    for (int e = 1, g = 0; xilSlot(e) && g <= XILT_MAX; e = XIL.NXT[e], ++g) {
        const int op = XIL.OPR[e];
        for (const long long w : {static_cast<long long>(e), static_cast<long long>(op),
                                  static_cast<long long>(XIL.P1[e]), static_cast<long long>(XIL.P2[e]),
                                  static_cast<long long>(XIL.P3[e]), static_cast<long long>(XIL.BB[e]),
                                  static_cast<long long>(XIL.LINSEQ[e]), static_cast<long long>(XIL.BITS2[e])})
            v.push_back(w);
        if ((op == XCGOTO || op == XAGOTO || op == XARTHF || op == XCALL) && XIL.CD[e] > 0) {
            int start = 0, len = 0;
            EXPGET(XIL.CD[e], start, len);
            v.push_back(len);
            for (int k = 0; k < len; ++k) v.push_back(EXPTAB.TOK[start + k]);
        } else {
            v.push_back(XIL.CD[e]);
        }
    }
    v.push_back(XIL.XRNGFS);
    v.push_back(XIL.XRNGND);
    v.push_back(RUN.GIVEUP);
    v.push_back(blocksSettled());
    v.push_back(MSG.NMSG);
    return v;
}

// A real build made after a skipped one, which stored target lists taking
// stored expression words: the same graph and words, and the same growth
// of the expression table.
void checkSkippedBuild(int stored) {
    const std::vector<long long> skipped = buildImage();
    const int fill = EXPTAB.fill;
    GFBBT(2);
    if (buildImage() != skipped || EXPTAB.fill - fill != stored) {
        ++SKIPPED_BUILD_MISMATCHES;
#ifdef ZOLT_CHECK_RESETS
        std::fprintf(stderr, "zoltx: block build skipped after an IF-GOTO conversion differs from a real one\n");
        std::abort();
#endif
    }
}

}  // namespace

#ifdef ZOLT_CHECK_RESETS
bool CHECK_SKIPPED_BUILDS = true;
#else
bool CHECK_SKIPPED_BUILDS = false;
#endif
bool SKIP_IN_PLACE_BUILDS = true;
int SKIPPED_BUILDS = 0;
int SKIPPED_BUILD_MISMATCHES = 0;

void IFG2TH(int& status, bool asBuilt) {
    Trace trace{"IFG2TH", TraceClass::Major};
    leftSettled = false;
    movedSinceBuild = !asBuilt;
    // Every rewrite here starts from a GO TO or an IF-GOTO.
    if (FLW.BBCNT < 1 || !holdsGoto()) return;
    bool changed = false;
    if (chainsToBlockIf()) status = 1;
    if (FLW.BBCNT < 1) return;
    std::vector<int> first, last;
    std::vector<Candidate> cand;
    std::vector<int> open;
    std::vector<int> kept;  // labels left after the END IFs of converted parts
    int thens = -1;          // THEN statements on the list, counted at the first conversion
    bool assigns = false;    // the unit assigns labels
    // A skipped build leaves every statement, its block and its sequence
    // number as they were: the block ends stay.
    bool endsKept = false;
    for (int scan = 0; scan <= XILT_MAX && FLW.BBCNT > 0; ++scan) {
        if (!endsKept) blockEnds(first, last);
        endsKept = false;
        cand.clear();
        open.clear();
        for (int b = 1; b <= FLW.BBCNT; ++b) {
            const int f = first[b];
            if (xilSlot(f) && XIL.OPR[f] == XLABEL) {
                for (std::size_t k = open.size(); k-- > 0;)
                    if (cand[static_cast<std::size_t>(open[k])].label == XIL.P1[f])
                        open.erase(open.begin() + static_cast<std::ptrdiff_t>(k));
            }
            const int s = last[b];
            if (!xilSlot(s)) continue;
            const int op = XIL.OPR[s];
            const bool forward = (op == XIFGO && BBT.RSCSR[b] > b) || (op == XGOTO && BBT.LSCSR[b] > b);
            if (!forward || (OPT.COPYTHRU && UTFENC(s, 0) == 0)) continue;
            if (static_cast<int>(cand.size()) >= IFG2TH_CANDIDATES ||
                static_cast<int>(open.size()) >= IFG2TH_CANDIDATES)
                goto done;
            cand.push_back({s, op == XIFGO ? XIL.P2[s] : XIL.P1[s], 0});
            open.push_back(static_cast<int>(cand.size()) - 1);
            cand.back().depth = static_cast<int>(open.size());
        }
        if (!open.empty()) goto done;
        int inPlace = 0, inPlaceEnd = 0, inPlaceLabel = 0;
        for (;;) {
            int pick = -1;
            for (std::size_t k = 0; k < cand.size(); ++k)
                if (cand[k].depth > 0 && (pick < 0 || cand[k].depth > cand[static_cast<std::size_t>(pick)].depth))
                    pick = static_cast<int>(k);
            if (pick < 0) goto done;
            Candidate& c = cand[static_cast<std::size_t>(pick)];
            c.depth = 0;
            if (XIL.OPR[c.stmt] != XIFGO) continue;
            if (const int T = XIL.CD[c.stmt]; convert(c.stmt, blockOf(c.stmt), last)) {
                if (convertedInPlace) {
                    inPlace = c.stmt;
                    inPlaceEnd = T;
                    inPlaceLabel = c.label;
                }
                break;
            }
            if (convertToPartEnd(c.stmt, blockOf(c.stmt))) {
                kept.push_back(c.label);
                break;
            }
        }
        changed = true;
        status = 1;
        flowPassDump(false);
        if (thens < 0) {
            thens = 0;
            assigns = assignsLabels();
            for (int e = 1, g = 0; xilSlot(e) && g <= XILT_MAX; e = XIL.NXT[e], ++g) thens += XIL.OPR[e] == XTHEN;
        } else {
            ++thens;
        }
        // Blocks a build would cut as they are: the graph stays, with the
        // few words a build would set. The graph must be what a build makes
        // of the list before the conversion: nothing moved since the last
        // build, which left its graph settled.
        if (inPlace != 0 && SKIP_IN_PLACE_BUILDS && !movedSinceBuild && blocksSettled() &&
            blocksStayAfterInPlaceIf(inPlace, inPlaceEnd, inPlaceLabel, thens, assigns)) {
            const int fill = EXPTAB.fill;
            if (storeTargetListsAgain()) {
                linkInPlaceIf(inPlace, inPlaceEnd);
                ++SKIPPED_BUILDS;
                const int mismatches = SKIPPED_BUILD_MISMATCHES;
                if (CHECK_SKIPPED_BUILDS) checkSkippedBuild(EXPTAB.fill - fill);
                endsKept = SKIPPED_BUILD_MISMATCHES == mismatches;
                continue;
            }
        }
        GFBBT(2);
        movedSinceBuild = false;
    }
done:
    // A label that only the converted branches named goes.
    if (FLW.BBCNT > 0)
        for (int l : kept)
            if (dropUnreachedLabel(l)) movedSinceBuild = true;
    if (changed) flowPassDump(false);
    if (changed && OPT.COPYTHRU) {
        int st = 0;
        CNSLD8TR(st, 1, 0);
        movedSinceBuild = true;
    }
    leftSettled = !movedSinceBuild && !RUN.ABANDON && blocksSettled();
}

void rebuildAfterIfBlocks() {
    if (leftSettled)
        rebuildOnSettledBlocks();
    else
        GFBUILD(3);
    leftSettled = false;
}

void CNSLD8TR(int& status, int first, int last) {
    Trace trace{"CNSLD8TR"};
    status = 0;
    const int stop = xilSlot(last) ? XIL.NXT[last] : 0;
    int depth = 0, lastSeen = first;
    for (int e = first, g = 0; xilSlot(e) && e != stop && g <= XILT_MAX; e = XIL.NXT[e], ++g) {
        lastSeen = e;
        if (XIL.OPR[e] == XBGNTR) ++depth;
        else if (XIL.OPR[e] == XENDTR && --depth < 0) return;
    }
    if (depth != 0) {
        if (xilSlot(lastSeen)) XIL.CURLIN = LIN(lastSeen);
        MESOUT(MSG_W, 41, "CNSLD8TR", -1);
        return;
    }
    for (int e = first, g = 0; xilSlot(e) && e != stop && g <= XILT_MAX; ++g) {
        const int next = XIL.NXT[e];
        if (XIL.OPR[e] == XBGNTR) {
            ++depth;
            if (depth >= 2 && XIL.P1[e] == 0) {
                XILDEL(e);
                status = 4;
            }
        } else if (XIL.OPR[e] == XENDTR) {
            --depth;
            if (depth >= 1 && XIL.P1[e] == 0) {
                XILDEL(e);
                status = 4;
            }
        }
        e = next;
    }
}

int FNELSE(int head) {
    Trace trace{"FNELSE"};
    if (!xilSlot(head)) return 0;
    const int part = XIL.P2[head];
    if (!xilSlot(part)) return 0;
    const int op = XIL.OPR[part];
    if (op == XELSE || op == XOTHRW) return part;
    if (op != XENDIF && op != XENDWH) return 0;
    int n = 0;
    XILBEF(part, XIL.OPR[head] == XWHERE ? XOTHRW : XELSE, part, 0, 0, head, n);
    if (!xilSlot(n)) return 0;
    XIL.P2[head] = n;
    return n;
}

}  // namespace zolt
