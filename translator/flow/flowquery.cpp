/*
 * Answers where variables are read, set or still needed, and which statements reach or dominate
 * others, from the use/definition table and the block links of the last build. Variable queries
 * follow a symbol's chain from SYM.Globl or scan a block's own run of entries; path queries map a
 * SEQ to its block and then walk the graph. The liveness queries join both: they judge the start
 * block first and then walk its successors. A failed walk makes the path, dominance and liveness
 * queries answer false. Work buffers are static, so a query must not be started from inside
 * itself.
 */
#include "flow/flowquery.h"

#include <algorithm>
#include <cstdint>

#include "core/passmarks.h"

#include "core/adtab.h"
#include "core/artb.h"
#include "core/bits.h"
#include "core/exptab.h"
#include "flow/bbtab.h"
#include "core/dotb.h"
#include "core/options.h"
#include "core/rpnbuf.h"
#include "core/msg.h"
#include "core/sftb.h"
#include "core/symbits.h"
#include "core/symtab.h"
#include "core/tokens.h"
#include "core/trace.h"
#include "flow/udtab.h"
#include "core/xil.h"
#include "flow/flowgraph.h"
#include "flow/prune.h"
#include "flow/udbuild.h"
#include "parser/equivalence.h"

namespace zolt {

namespace {

bool symbolOk(int s) { return s >= 1 && s <= SYM_MAX; }

// The sign of LINK marks a definition while its low 16 bits hold the next entry, so the two are
// read apart: a LINK of -65531 is a definition whose next entry is 5, not 65531.
bool definition(int e) { return UDT.LINK[e] < 0; }
int nextOf(int e) { return UDT.LINK[e] & 0xffff; }
bool argument(int e) { return BITTST(UDT.ARG[e], UDA_ACTUAL); }

}  // namespace

void UTHREF(int sym, int& used, int& defined, int& argumentOut) {
    Trace trace{"UTHREF"};
    used = defined = argumentOut = 0;
    if (!symbolOk(sym)) return;
    int e = SYM.Globl[sym];
    for (int steps = 0; e >= 1 && e <= UDT.count; ++steps) {
        // The chain cannot be longer than the table, so more steps than that mean it runs in a
        // circle; the flags found so far are left in place.
        if (steps >= UDTAB_MAX) {
            MESOUT(MSG_T, 41, "UTHREF-UDP", -1);
            return;
        }
        // The argument mark is tested first, so an entry that carries it sets only argumentOut,
        // whatever its sign says.
        if (argument(e))
            argumentOut = 1;
        else if (definition(e))
            defined = 1;
        else
            used = 1;
        e = nextOf(e);
    }
    // An integer scalar that is a dummy argument or of storage class 4 may also be read through
    // the bounds of an array, which the chain does not show. UTUSEDIM can only raise the flag, and
    // it also marks the symbol.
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
    // The range starts out empty (1..0) and both forms are turned into SEQ limits, because
    // UDT.LINE is compared with them below. A last outside the XIL becomes the end of the last
    // block, or 0 without blocks, which matches nothing.
    if (sym >= 0) {
        low = first >= 1 && first <= XILT_MAX ? SEQ(first) : 1;
        high = last >= 1 && last <= XILT_MAX ? SEQ(last) : (FLW.BBCNT >= 1 ? BBT.SEQED[FLW.BBCNT] : 0);
    } else {
        if (first < 1 || first > UDT.count || last < 1 || last > UDT.count) return false;
        low = UDT.LINE[first];
        high = UDT.LINE[last];
    }
    // Mode -1 looks for definitions like mode 1 and lets argument entries pass as well; mode 0
    // takes every entry that is not a definition, arguments included.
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
    // Storage shared by EQUIVALENCE is set or read under other names too, so each other member of
    // the class is asked in turn. The negative form stays valid for them, since first and last
    // only supply statement limits and need not belong to the member's chain.
    for (int k = 1; k <= EQVT.NEQ && k <= EQVTAB_MAX; ++k) {
        if (EQVT.CLASS[k] != SYM.Equv[s] || EQVT.SYM[k] == s) continue;
        if (UTISUD1(sym < 0 ? -EQVT.SYM[k] : EQVT.SYM[k], first, last, mode)) return true;
    }
    return false;
}

void UTUSEDIM(int sym, int& used) {
    if (ADTAB.next < 2 || !symbolOk(sym)) return;
    static int tok[SFTB_MAX + 1], pnt[SFTB_MAX + 1];
    // Each array's bounds take one head entry and one entry per dimension, so the next head is
    // NDIM + 1 further on: a two-dimensional array at 1 is followed by one at 4.
    for (int p = 1, g = 0; p < ADTAB.next && p <= ADTAB_MAX && g <= ADTAB_MAX; p += NDIM(p) + 1, ++g) {
        if (NDIM(p) < 1) break;
        for (int d = 1; d <= NDIM(p) && p + d <= ADTAB_MAX; ++d) {
            for (int bound : {ADTAB.PSTRT[p + d], ADTAB.PEND[p + d]}) {
                // Only a negative bound names a token string, under its negated number; the others
                // hold no identifier to look for.
                if (bound >= 0) continue;
                int n = 0;
                SFTGET(-bound, tok, pnt, n);
                for (int k = 1; k <= n; ++k) {
                    if (tok[k] != NIDENT || pnt[k] != sym) continue;
                    // A bound counts only when some array using this very bounds entry has
                    // use/definition entries itself. The first such array settles the question.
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

bool UTISUDEX(int count, const std::int32_t* tok, const std::int32_t* pnt, int first, int last, int mode) {
    Trace trace{"UTISUDEX"};
    for (int k = 1; k <= count; ++k) {
        if (tok[k] != NIDENT) continue;
        const int p = pnt[k];
        // Short-circuit order matters here: the block count is tested first, and one identifier
        // that passes is enough to end the scan.
        if (p >= 1 && p <= SYM_MAX && symBit(4, p, BS4ZLTID)) return true;
        // Without a flow graph nothing is known: the cautious answer.
        if (FLW.BBCNT < 1 || UTISUD(p, first, last, mode)) return true;
    }
    return false;
}

bool UTUSEFST(const std::int32_t* tok, const std::int32_t* pnt, int length, int first, int last) {
    Trace trace{"UTUSEFST"};
    if (first < 1 || length < 1) return false;
    static std::int32_t st[RPN_MAX + 2], sp[RPN_MAX + 2];
    // Expands expression id into the static buffers and looks for the wanted string inside it; an
    // id below 1 or an expression shorter than the string cannot hold it.
    auto holds = [&](int id) {
        int n = 0;
        if (id < 1) return false;
        EXPOUT(id, st, sp, n);
        return n >= length && UTKIDX(st, sp, n, tok, pnt, length) > 0;
    };
    for (int e = first, g = 0; xilSlot(e) && g <= XILT_MAX; e = XIL.NXT[e], ++g) {
        const int op = XIL.OPR[e];
        // The value side is tested before the target because it is evaluated first: in A(I) = A(I)
        // + 1 the string A(I) counts as used, although it is also the target.
        if (op == XASSGN || op == XVASGN) {
            if (holds(XIL.P2[e])) return true;
            if (holds(XIL.P1[e])) return false;
        } else if (op == XWHERE && holds(XIL.P1[e])) {
            return true;
        }
        // The test comes after the statement has been examined, so last itself belongs to the
        // range.
        if (e == last || XIL.NXT[e] == 0) return false;
    }
    return false;
}

}  // namespace zolt

namespace zolt {

namespace {

constexpr int PRED_OPEN_MAX = 200;

enum class Step { Go, EndPath, Found };

// Forward walk from the successors of block start; visit(b) says whether
// the path goes on through b, ends there, or the answer is found. Returns
// 1 found, 0 walked to the end, -1 failed.
template <class Visit>
int walkForward(int start, Visit visit) {
    // These buffers are shared by all walks made with the same visitor type, so a visitor must not
    // start a walk of its own type.
    static int state[WALK_STACK_MAX + 1], blk[WALK_STACK_MAX + 1];
    static PassMarks<BBTAB_MAX> seen;
    seen.clear();
    int top = 1, visits = 2;
    state[1] = 3;
    blk[1] = WALK_SENTINEL;
    state[2] = 1;
    blk[2] = start;
    top = 2;
    // The start is marked as expanded but not visited: a loop back to it still calls visit, yet
    // its successors are not followed a second time.
    seen.set(static_cast<std::size_t>(start));
    while (top > 1) {
        const int next = nextSuccessor(state, blk, top);
        if (next == SUCCESSOR_POPPED || next == 0) continue;
        if (next < 1 || next > FLW.BBCNT) {
            MESOUT(MSG_T, 41, "GFTRVS", -1);
            return -1;
        }
        if (++visits > WALK_DONE_MAX) {
            if (OPT.FLOWNOTES) MESOUT(MSG_W, 73, "DONE", -1);
            return -1;
        }
        // The visit comes before the seen test, so it is called once for each link that leads to a
        // block, not once per block. GFWALK adds its own marks for callers that want a single
        // call.
        const Step step = visit(next);
        if (step == Step::Found) return 1;
        if (step == Step::EndPath || seen.test(static_cast<std::size_t>(next))) continue;
        if (top >= WALK_STACK_MAX) {
            if (OPT.FLOWNOTES) MESOUT(MSG_W, 73, "STAK", -1);
            return -1;
        }
        seen.set(static_cast<std::size_t>(next));
        ++top;
        blk[top] = next;
        // A block without a left successor starts in state 2 instead of 1.
        state[top] = BBT.LSCSR[next] == 0 ? 2 : 1;
    }
    return 0;
}

// True when going round one block from a meets b before c. With a=30, b=10, c=20 the path leaves
// the block, comes back at its top and passes 10 before 20, so the answer is true; a=10, b=30,
// c=20 meets c first and gives false.
bool cyclic(int a, int b, int c) { return (a < b && b < c) || (b < c && c < a) || (c < a && a < b); }

// The answers the block positions alone give: 1 true, 0 false, -1 walk.
int sameBlockRules(int a, int b, int c, int ba, int bb, int bc, bool strictBC) {
    // The order of the rules matters, since the later ones assume the three are not all in one
    // block. Then b at or after a in a's block is passed on the way out, b before c in c's block
    // is passed on the way in, and c after a in one block is reached without b. For b equal to c
    // outside a's block, GFDMN9 answers at once while GFDMN8 leaves it to the walk.
    if (ba == bb && bb == bc) return cyclic(a, b, c) ? 1 : 0;
    if (ba == bb && a <= b) return 1;
    if (bb == bc && (strictBC ? b < c : b <= c)) return 1;
    if (bc == ba && a < c) return 0;
    return -1;
}

}  // namespace

namespace {

// The first block ending at or after seq among block ends in rising order.
int firstEndingBy(int seq) {
    const std::int32_t* first = BBT.SEQED + 1;
    // With block ends 5, 9 and 14, seq 9 gives block 2, seq 10 gives block 3 and seq 15 gives 0.
    const std::int32_t* found = std::lower_bound(first, first + FLW.BBCNT, seq);
    return found == first + FLW.BBCNT ? 0 : static_cast<int>(found - first) + 1;
}

}  // namespace

int blockOfSeq(int seq) {
    if (FLW.BBCNT <= 0 || seq < 1) return 0;
    // Halving is valid only while the ends rise; otherwise the first block in number order whose
    // end is not before seq is taken.
    if (BBT.seqedRising) return firstEndingBy(seq);
    for (int b = 1; b <= FLW.BBCNT; ++b)
        if (BBT.SEQED[b] >= seq) return b;
    return 0;
}

bool GFPATH(int a, int b) {
    Trace trace{"GFPATH"};
    const int ba = blockOfSeq(a), bb = blockOfSeq(b);
    if (ba == 0 || bb == 0) return false;
    // Later in the same block needs no walk. For b at or before a the walk must come back to the
    // block through a loop, which works because the start block is visited again.
    if (ba == bb && a < b) return true;
    return walkForward(ba, [&](int x) { return x == bb ? Step::Found : Step::Go; }) == 1;
}

PathsFrom::PathsFrom(int a) : a_(a), block_(blockOfSeq(a)) {
    // A walk that fails says so each time GFPATH makes it: with the listing
    // of such failures, or a successor outside the graph, every answer asks
    // GFPATH itself.
    exact_ = !OPT.FLOWNOTES;
    for (int b = 1; exact_ && b <= FLW.BBCNT; ++b)
        for (const int next : {BBT.LSCSR[b], BBT.RSCSR[b]})
            if (next != SUCCESSOR_POPPED && next != 0 && (next < 1 || next > FLW.BBCNT)) exact_ = false;
    if (!exact_ || block_ == 0) return;
    ordered_ = true;
    for (int b = 2; ordered_ && b <= FLW.BBCNT; ++b) ordered_ = BBT.SEQED[b - 1] <= BBT.SEQED[b];
    met_.assign(static_cast<std::size_t>(FLW.BBCNT) + 1, 0);
    int step = 0;
    // Even a walk that breaks off at a limit leaves the right answers: a block met before the
    // break is one GFPATH would have found, and for one not met GFPATH would fail at the same step
    // and answer false.
    walkForward(block_, [&](int x) {
        int& m = met_[static_cast<std::size_t>(x)];
        if (m == 0) m = ++step;
        return Step::Go;
    });
}

bool PathsFrom::to(int b) const {
    if (!exact_) return GFPATH(a_, b);
    // Block ends in order: the first block ending at or after b by halving.
    int bb = 0;
    if (ordered_) {
        if (b >= 1) bb = firstEndingBy(b);
    } else {
        bb = blockOfSeq(b);
    }
    // This test also guards met_, which stays empty when a lies in no block.
    if (block_ == 0 || bb == 0) return false;
    if (block_ == bb && a_ < b) return true;
    return met_[static_cast<std::size_t>(bb)] != 0;
}

PathsTo::PathsTo(int b) : b_(b) {}

void PathsTo::build() const {
    built_ = true;
    block_ = blockOfSeq(b_);
    // A walk meets each successor link at most once per block it enters:
    // within these counts it never fails.
    const int blocks = FLW.BBCNT;
    // Each block is expanded at most once and gives at most two links, so visits, which start at
    // 2, cannot pass 2 + 2 * blocks; the stack holds the sentinel and each block at most once.
    // With a visit limit of 2400, 1199 blocks is the largest graph that passes the first test.
    exact_ = block_ != 0 && 2 + 2 * blocks <= WALK_DONE_MAX && blocks + 1 < WALK_STACK_MAX;
    // The links backwards, in one array: the blocks before y are
    // from[start[y]] .. from[start[y + 1] - 1]. Kept from call to call.
    static std::vector<int> start, from, open;
    start.assign(static_cast<std::size_t>(blocks) + 2, 0);
    for (int x = 1; exact_ && x <= blocks; ++x)
        for (const int next : {BBT.LSCSR[x], BBT.RSCSR[x]}) {
            if (next == 0 || next == SUCCESSOR_POPPED) continue;
            if (next < 1 || next > blocks) {
                exact_ = false;  // the walk reports it
                break;
            }
            // Counting one place further on lets the running sum give start positions. For links
            // 1->2, 1->3 and 2->3 the sums are start[2]=0, start[3]=1 and start[4]=3, so block 2
            // owns from[0] and block 3 owns from[1] and from[2].
            ++start[static_cast<std::size_t>(next) + 1];
        }
    if (!exact_) return;
    for (int y = 1; y <= blocks + 1; ++y) start[static_cast<std::size_t>(y)] += start[static_cast<std::size_t>(y) - 1];
    from.assign(static_cast<std::size_t>(start[static_cast<std::size_t>(blocks) + 1]), 0);
    {
        // A copy serves as the moving write positions, because start itself is needed unchanged by
        // the backward search.
        std::vector<int> fill(start.begin(), start.end() - 1);
        for (int x = 1; x <= blocks; ++x)
            for (const int next : {BBT.LSCSR[x], BBT.RSCSR[x]})
                if (next != 0 && next != SUCCESSOR_POPPED)
                    from[static_cast<std::size_t>(fill[static_cast<std::size_t>(next)]++)] = x;
    }
    reaches_.assign(static_cast<std::size_t>(blocks) + 1, 0);
    // The target block is opened without being marked, so it is marked only when a loop leads back
    // to it; this matches GFPATH for a statement at or after b in b's own block.
    open.assign(1, block_);
    while (!open.empty()) {
        const int y = open.back();
        open.pop_back();
        for (int k = start[static_cast<std::size_t>(y)]; k < start[static_cast<std::size_t>(y) + 1]; ++k) {
            const int x = from[static_cast<std::size_t>(k)];
            char& r = reaches_[static_cast<std::size_t>(x)];
            if (r != 0) continue;
            r = 1;
            open.push_back(x);
        }
    }
}

bool PathsTo::from(int a) const {
    // The graph is read at the first question, not at construction, and the result is kept for all
    // later ones.
    if (!built_) build();
    if (!exact_) return GFPATH(a, b_);
    const int ba = blockOfSeq(a);
    if (ba == 0) return false;
    if (ba == block_ && a < b_) return true;
    return reaches_[static_cast<std::size_t>(ba)] != 0;
}

bool GFDMN8(int a, int b, int c) {
    Trace trace{"GFDMN8"};
    const int ba = blockOfSeq(a), bb = blockOfSeq(b), bc = blockOfSeq(c);
    if (ba == 0 || bb == 0 || bc == 0) return false;
    if (const int r = sameBlockRules(a, b, c, ba, bb, bc, true); r >= 0) return r == 1;
    const int w = walkForward(ba, [&](int x) {
        // The test for b's block must come before that for c's: a path that reaches b is settled
        // there. Finding c first disproves dominance. When no path leads from a to c at all, the
        // walk ends with 0 and the answer is true.
        if (x == bb) return Step::EndPath;
        if (x == bc) return Step::Found;
        if (BBT.LSCSR[x] == 0 && BBT.RSCSR[x] == 0) return Step::EndPath;
        return Step::Go;
    });
    return w == 0;
}

bool GFDMN9(int a, int b, int c) {
    Trace trace{"GFDMN9"};
    const int ba = blockOfSeq(a), bb = blockOfSeq(b), bc = blockOfSeq(c);
    if (ba == 0 || bb == 0 || bc == 0) return false;
    if (const int r = sameBlockRules(a, b, c, ba, bb, bc, false); r >= 0) return r == 1;
    static PassMarks<BBTAB_MAX> seen;
    seen.clear();
    int open[PRED_OPEN_MAX + 1];  // read only where written
    int depth = 0, visited = 1;
    seen.set(static_cast<std::size_t>(bc));
    open[++depth] = bc;  // list positions still to read
    auto failed = [] {
        if (OPT.FLOWNOTES) MESOUT(MSG_W, 74, " ", -1);
        return false;
    };
    while (depth > 0) {
        const int blockHere = open[depth--];
        if (BBT.NPRED[blockHere] == 0) return false;
        // A predecessor list starts in the slot with the block's own number and goes on through
        // PNEXT, so p is a list position, not a block, after the first step.
        for (int p = blockHere, g = 0; p != 0 && g <= PRED_MAX; p = BBT.PNEXT[p], ++g) {
            const int x = BBT.PRDBLK[p];
            if (x < 1 || x > FLW.BBCNT) return false;
            // Going back stops at b's block, as everything before it passes b. Reaching a's block,
            // or a block without predecessors, means c can be entered without b.
            if (x == bb) continue;
            if (x == ba || BBT.NPRED[x] == 0) return false;
            if (seen.test(static_cast<std::size_t>(x))) continue;
            if (++visited > WALK_DONE_MAX) return failed();
            if (depth >= PRED_OPEN_MAX) return failed();
            seen.set(static_cast<std::size_t>(x));
            open[++depth] = x;
        }
    }
    return true;
}

int GFAOUT(int sym, int loop) {
    Trace trace{"GFAOUT"};
    if (!symbolOk(sym) || !doSlot(loop)) return 3;
    const bool local = SYM.St[sym] == 1;
    const int xst = DO(XST, loop), xed = DO(XED, loop);
    if (xst < 1 || xst > XILT_MAX || xed < 1 || xed > XILT_MAX) return 3;
    const int low = SEQ(xst), high = SEQ(xed);
    int uses = 0, defs = 0;
    for (int e = SYM.Globl[sym], g = 0; e >= 1 && e <= UDT.count && g <= UDTAB_MAX; e = nextOf(e), ++g) {
        // Entries inside the loop, both end statements included, do not count. The sum of 1 for
        // uses and 2 for definitions gives 3 when both occur outside.
        if (UDT.LINE[e] >= low && UDT.LINE[e] <= high) continue;
        if (definition(e))
            defs = 2;
        else
            uses = 1;
    }
    return local ? uses + defs : 3;
}

}  // namespace zolt

namespace zolt {

DeadQueryWords DQW;

void resetDeadQueryWords() { DQW = DeadQueryWords{}; }

namespace {

constexpr int NO_STOP = 999999;

bool localPlain(int s) { return SYM.St[s] == 1 && !symBit(1, s, BS1DATA); }

// A block holding a call ends the question for a variable a callee may read.
bool callerReads(int s, int position, int b) {
    return (symBit(3, s, BS3DUMAR) || SYM.St[s] == 2 || SYM.St[s] == 4) && position != 0 && BBT.XTRNL[b] != 0;
}

}  // namespace

static bool deadAfter(int kind, int sym, int position) {
    Trace trace{"GFDED2"};
    const int k = kind < 0 ? -kind : kind;
    const int s = sym < 0 ? -sym : sym;
    if (k == 4) {
        if (s < 1 || s > ARTB_MAX) return false;
        // For an array reference the position is ignored: it is dead only when its array is a
        // local with no entries at all outside the current loop.
        return GFAOUT(ARTB.PT[s], DOTB.DOCUR) == 0;
    }
    if (k != 1 || !symbolOk(s)) return false;
    const bool stopGiven = DQW.stopSeq > 0 && DQW.stopSeq != NO_STOP;
    if (SYM.Kd[s] == KARRAY && (symBit(1, s, BS1DATA) || SYM.St[s] != 1)) return false;
    if (FLW.BBCNT <= 0) return false;
    // Only the symbol's own entries are searched below, so a read under an equivalenced name would
    // be missed; such a variable is accepted only with a stop statement.
    if (!stopGiven && SYM.Equv[s] != 0) return false;
    if (SYM.Globl[s] < 1 || SYM.Globl[s] > UDT.count) return false;
    if (!stopGiven && SYM.St[s] != 1 && SYM.St[s] != 2 && SYM.St[s] != 3 && SYM.St[s] != 4 &&
        !symBit(3, s, BS3DUMAR))
        return false;
    if (symBit(2, s, BS2INTRN)) return true;
    // Defining one element leaves the others alive, so for an array a definition neither proves
    // the value dead nor ends a path.
    const bool arrayMode = SYM.Kd[s] == KARRAY;

    int start = 0;
    if (position >= 1) {
        start = blockOfSeq(position);
    } else if (position == 0) {
        // The unit's entry is the block of the first XEXEC statement, or block 1 when none gives a
        // block number.
        start = 1;
        for (int e = 1, g = 0; e >= 1 && e <= XILT_MAX && g <= XILT_MAX; e = XIL.NXT[e], ++g)
            if (XIL.OPR[e] == XEXEC) {
                if (const int b = lowHalf(XIL.BB[e]); b >= 1) start = b;
                break;
            }
    } else {
        const int b = -position;
        if (b > FLW.BBCNT) return false;
        start = BBT.LSCSR[b];
        // Without a left successor the path leaves the unit, where only a plain local loses its
        // value.
        if (start == 0) return localPlain(s);
    }
    if (start < 1 || start > FLW.BBCNT) return false;
    const int stopBlock = stopGiven ? blockOfSeq(DQW.stopSeq) : 0;

    // Entries of the start block after the position.
    const int first = BBT.UDPNT[start], count = BBT.NUD[start];
    for (int e = first; count > 0 && e < first + count && e <= UDT.count; ++e) {
        if (UDT.SPNT[e] != s) continue;
        // The position's own entry is normally skipped by the next test. With a positive sym and a
        // position that ends its block, the symbol's first entry there decides alone.
        if (UDT.LINE[e] == position && sym > 0 && position == BBT.SEQED[start]) return definition(e);
        if (position >= 1 && UDT.LINE[e] <= position) continue;
        // The first later entry decides: a read keeps the value alive, unless it is an argument
        // and kind is negative, and a definition of a scalar kills it.
        if (!definition(e)) {
            if (kind < 0 && argument(e)) return true;
            return false;
        }
        if (!arrayMode) return true;
    }
    // Asked only after the block's entries, so a scalar redefined after the position is already
    // dead here. In the walk below the call is tested first, since XTRNL tells that a block holds
    // a call but not where.
    if (callerReads(s, position, start)) return false;
    if (BBT.LSCSR[start] == 0 && BBT.RSCSR[start] == 0) return localPlain(s) || position == 0;

    bool stopReached = false, answerFalse = false;
    // When a loop leads back to the start block, all its entries are examined, including those
    // before the position that were skipped above.
    const int w = walkForward(start, [&](int b) {
        if (b == stopBlock) {
            stopReached = true;
            return Step::EndPath;
        }
        if (callerReads(s, position, b)) {
            answerFalse = true;
            return Step::Found;
        }
        const int f = BBT.UDPNT[b], n = BBT.NUD[b];
        for (int e = f; n > 0 && e < f + n && e <= UDT.count; ++e) {
            if (UDT.SPNT[e] != s) continue;
            if (!definition(e)) {
                if (kind < 0 && argument(e)) return Step::EndPath;
                answerFalse = true;
                return Step::Found;
            }
            if (!arrayMode) return Step::EndPath;
        }
        if (BBT.LSCSR[b] == 0 && BBT.RSCSR[b] == 0) {
            // Leaving the unit makes any variable but a plain local visible outside, so its value
            // is still needed; a question from the unit's entry does not count this.
            if (position != 0 && !localPlain(s)) {
                answerFalse = true;
                return Step::Found;
            }
            return Step::EndPath;
        }
        return Step::Go;
    });
    if (w < 0 || answerFalse) return false;
    // With a stop statement, true also requires that no path reached its block; stopResult becomes
    // 0 either way, but stays untouched on the earlier returns.
    if (stopGiven) {
        DQW.stopResult = 0;
        return !stopReached;
    }
    return true;
}

}  // namespace zolt

namespace zolt {

int GFWALK(int start, BlockVisit visit) {
    if (start < 1 || start > FLW.BBCNT) return -1;
    // The start block is entered again when a loop leads back to it.
    static PassMarks<BBTAB_MAX> entered;
    entered.clear();
    return walkForward(start, [&](int b) {
        // The first entry calls the visitor; a later link to the same block ends its path here.
        // The marks are static, so a visitor must not call GFWALK itself.
        if (!entered.insert(static_cast<std::size_t>(b))) return Step::EndPath;
        const int r = visit(b);
        return r == WALK_FOUND ? Step::Found : r == WALK_END ? Step::EndPath : Step::Go;
    });
}

int GFBACK(int start, BlockVisit visit) {
    if (start < 1 || start > FLW.BBCNT) return -1;
    static PassMarks<BBTAB_MAX> seen;
    seen.clear();
    int open[PRED_OPEN_MAX + 1];  // read only where written
    // The start block is visited when a loop leads back to it.
    int depth = 0, visited = 1;
    // The start is opened but not marked as seen, so a loop can bring it to the visitor once. Its
    // list is then read again, but all blocks in it are already marked.
    open[++depth] = start;
    auto failed = [] {
        if (OPT.FLOWNOTES) MESOUT(MSG_W, 74, " ", -1);
        return -1;
    };
    while (depth > 0) {
        const int here = open[depth--];
        if (BBT.NPRED[here] == 0) continue;
        for (int p = here, g = 0; p != 0 && g <= PRED_MAX; p = BBT.PNEXT[p], ++g) {
            const int x = BBT.PRDBLK[p];
            if (x < 1 || x > FLW.BBCNT) {
                MESOUT(MSG_T, 41, "GFTRVS", -1);
                return -1;
            }
            if (seen.test(static_cast<std::size_t>(x))) continue;
            if (++visited > WALK_DONE_MAX) return failed();
            seen.set(static_cast<std::size_t>(x));
            // The visitor is asked before the stack limit is tested, so an answer found at this
            // block still counts when the block could not be opened.
            const int r = visit(x);
            if (r == WALK_FOUND) return 1;
            if (r == WALK_END || BBT.NPRED[x] == 0) continue;
            if (depth >= PRED_OPEN_MAX) return failed();
            open[++depth] = x;
        }
    }
    return 0;
}

}  // namespace zolt

namespace zolt {

bool GFENTRYDEAD(int sym) {
    Trace trace{"GFENTRYDEAD"};
    if (!symbolOk(sym) || FLW.BBCNT <= 0 || SYM.Kd[sym] != KSCA) return false;
    if (SYM.Globl[sym] < 1 || SYM.Globl[sym] > UDT.count) return false;
    int start = 0;
    for (int e = 1, g = 0; e >= 1 && e <= XILT_MAX && g <= XILT_MAX; e = XIL.NXT[e], ++g) {
        // The scan goes on after XEXEC has been found, because an XENTRY may stand anywhere in the
        // list.
        if (XIL.OPR[e] == XENTRY) return false;
        if (XIL.OPR[e] == XEXEC && start == 0) start = lowHalf(XIL.BB[e]);
    }
    if (start < 1 || start > FLW.BBCNT) return false;
    // 1 defined first, 0 read first or gone out, -1 nothing in the block.
    auto decide = [&](int b) {
        const int f = BBT.UDPNT[b], n = BBT.NUD[b];
        for (int e = f; n > 0 && e < f + n && e <= UDT.count; ++e) {
            if (UDT.SPNT[e] != sym) continue;
            // Only the symbol's first entry in the block matters. An argument is not taken as a
            // definition, since the callee may read the incoming value. A block that ends the unit
            // without any entry lets that value out and so counts as a read.
            return definition(e) && !argument(e) ? 1 : 0;
        }
        return BBT.LSCSR[b] == 0 && BBT.RSCSR[b] == 0 ? 0 : -1;
    };
    // The walk begins at the successors, so the start block has to be judged separately.
    const int first = decide(start);
    if (first >= 0) return first == 1;
    bool seen = false;
    const int w = GFWALK(start, [&](int b) {
        const int r = decide(b);
        if (r == 0) {
            seen = true;
            return WALK_FOUND;
        }
        return r == 1 ? WALK_END : WALK_GO;
    });
    return w == 0 && !seen;
}

}  // namespace zolt

#include "core/exptab.h"
#include "flow/deadarr.h"

namespace zolt {

namespace {
constexpr int EXPTAB_SCAN = 2500;  // longest string FDAPPR reads
}  // namespace

bool FDAPPR(int token, int pointer, int first, int end, int) {
    Trace trace{"FDAPPR"};
    static std::int32_t tok[EXPTAB_SCAN + 3], pnt[EXPTAB_SCAN + 3];
    auto holds = [&](int id) {
        if (id < 1) return false;
        int start = 0, len = 0;
        EXPGET(id, start, len);
        // The length is checked before EXPOUT fills the fixed arrays.
        if (len < 1 || len > EXPTAB_SCAN) return false;
        int n = 0;
        EXPOUT(id, tok, pnt, n);
        for (int k = 1; k <= n; ++k)
            if (tok[k] == token && pnt[k] == pointer) return true;
        return false;
    };
    for (int e = first, g = 0; e >= 1 && e <= XILT_MAX && e != end && g <= XILT_MAX; e = XIL.NXT[e], ++g) {
        switch (XIL.OPR[e]) {
            // Operands are looked up only for statement kinds whose layout is known here: both for
            // assignments, calls and computed GO TO, the first alone for conditions and masks.
            case XASSGN: case XVASGN: case XCALL: case XCGOTO:
                if (holds(XIL.P1[e]) || holds(XIL.P2[e])) return true;
                break;
            case XIFGO: case XTHEN: case XELSIF: case XWHERE:
                if (holds(XIL.P1[e])) return true;
                break;
            case XDO: case XDOWHL: case XDOUNT:
                // Loop headers and other statements: cautiously present.
                return true;
            default:
                // These kinds are passed over as holding no operand; any kind not listed counts as
                // holding it.
                if (XIL.OPR[e] != XNOOP && XIL.OPR[e] != XLABEL && XIL.OPR[e] != XENDDO && XIL.OPR[e] != XENDIF &&
                    XIL.OPR[e] != XELSE && XIL.OPR[e] != XBGNTR && XIL.OPR[e] != XENDTR && XIL.OPR[e] != XGOTO)
                    return true;
                break;
        }
    }
    return false;
}

bool GFDED2(int kind, int sym, int position) {
    if (!deadAfter(kind, sym, position)) return false;
    // During fusion the graph's answer is not enough: the statements after XRNGND up to and
    // including fusedLoop must not mention the variable either. FDAPPR leaves out its end, hence
    // the NXT. An XRNGND out of range gives from 0, an empty scan that keeps the answer true.
    if (!FQW.FUSING || FQW.fusedLoop < 1 || FQW.fusedLoop > XILT_MAX) return true;
    const int from = XIL.XRNGND >= 1 && XIL.XRNGND <= XILT_MAX ? XIL.NXT[XIL.XRNGND] : 0;
    const int to = XIL.NXT[FQW.fusedLoop];
    const int k = kind < 0 ? -kind : kind;
    const int s = sym < 0 ? -sym : sym;
    // For kind 4, sym is an array-table entry, so the symbol to search for is taken from ARTB.PT.
    const int pointer = k == 4 && s >= 1 && s <= ARTB_MAX ? ARTB.PT[s] : s;
    return !FDAPPR(NIDENT, pointer, from, to, 0);
}

}  // namespace zolt
