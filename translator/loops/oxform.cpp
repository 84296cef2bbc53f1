/*
 * Rewrites a nest in the statement list XIL and the DO table together: wrapping, distribution,
 * collapse, moving loops in or out, and hoisting of indirect references, run in that order by
 * OXFORM. Strip mining (OXBKLP) and the merging of like expressions (OXUNRDCT) are entered
 * separately. A pass must keep a loop's bracket entries, its XST and XED, the NEXT, LAST and POU
 * links, and NST and LV in step, since other passes walk them. Failure goes through RUN.GIVEUP,
 * which may leave the nest half changed; RSW.TRANSFORMED tells that something was altered.
 */
#include "loops/oxform.h"

#include <algorithm>
#include <string_view>
#include <vector>

#include "core/bits.h"
#include "core/ctab.h"
#include "core/dotb.h"
#include "core/dumps.h"
#include "core/exptab.h"
#include "core/msg.h"
#include "core/order.h"
#include "core/pairmap.h"
#include "core/runstate.h"
#include "core/symbits.h"
#include "core/symtab.h"
#include "core/symnames.h"
#include "core/adtab.h"
#include "core/tmptab.h"
#include "core/tokens.h"
#include "core/trace.h"
#include "core/xil.h"
#include "core/xiledit.h"
#include "loops/deptab.h"
#include "loops/doops.h"
#include "loops/olsnap.h"
#include "loops/olwork.h"

namespace zolt {

namespace {

constexpr int KIND4 = 4;
// Most DATA and FORMAT statements OXTRBK moves out of one wrapped nest; further ones stay in place
// with a warning.
constexpr int MOVED_MAX = 100;
// Longest first expression, in tokens, that OXUNRDCT merges others into; the merged string itself
// may grow beyond it.
constexpr int UNRDCT_MAX = 55;
constexpr int INTERNAL_A = 147, INTERNAL_B = 157;

bool isLoopBracket(int e, int opr, int loop) { return xilSlot(e) && XIL.OPR[e] == opr && XIL.P1[e] == loop; }

// The entry with the opcode naming the loop, from e along the links (back
// when backward), before the stop entry; 0 when none.
int findEntry(int e, int opr, int loop, bool backward, int stop) {
    // The stop entry is itself tested before the search ends, so a bracket standing at stop is
    // still found. The count g ends the walk even if the links ran in a circle.
    for (int g = 0; xilSlot(e) && g <= XILT_MAX; ++g) {
        if (isLoopBracket(e, opr, loop)) return e;
        if (e == stop) return 0;
        e = backward ? XIL.LST[e] : XIL.NXT[e];
    }
    return 0;
}

void giveUp() { RUN.GIVEUP = true; }

// Inserts after a; false (and the give-up flag) when the list is full.
bool insertAfter(int a, int opr, int p1, int p2, int p3, int& made) {
    made = 0;
    XILINS(a, opr, p1, p2, p3, 0, made);
    // An abandoned run counts as failure even when an entry was made, so callers need only test
    // the result and return.
    if (!xilSlot(made) || RUN.ABANDON) {
        giveUp();
        return false;
    }
    return true;
}

void noteAt(int loop, int number) {
    // The note goes to the loop's start before translation when it has one. Loops made here have
    // DO_OXST_COL set to 0 and fall back on XST; with neither, the message is issued without a
    // statement.
    const int at = xilSlot(DO(DO_OXST_COL, loop)) ? DO(DO_OXST_COL, loop) : DO(XST, loop);
    if (xilSlot(at))
        messageAt(at, MSG_N, number, " ", DO(INDX, loop));
    else
        MESOUT(MSG_N, number, " ", DO(INDX, loop));
}

// The loop carries nothing that a changed loop order could break: the
// vectoriser accepted it and found no carried or synchronised dependence.
bool orderFree(int loop) {
    // PRB above 0 is refused at once, and PRB_DATADEP is tested by name besides. One loop failing
    // this is enough for the callers to leave the whole nest as it stands, so the test is made
    // before any link is touched.
    return doSlot(loop) && DO(PRB, loop) <= 0 && DO(PRB, loop) != PRB_DATADEP && !dobit(DOBIT3, loop, DOBIT3_OUTER_DEP) &&
           DO(DEPP, loop) == 0 && !dobit(DOBITC, loop, DOBITC_NO_CHOICE) && DO(COL_SYNC, loop) < 1;
}

// Replaces the loops of a temporary's order through the map function.
template <class F>
bool reorderTemp(int tmp, F&& map) {
    if (tmp < 1 || tmp > TMPARR_MAX) return false;
    // ORDER points at an order in ORDT whose loops stand in the words after p, from p + 1 to p +
    // n.
    const int p = TMPTAB.ORDER[tmp];
    const int n = p >= 1 ? orderLength(p) : 0;
    if (n < 1) return false;
    std::vector<std::int32_t> loops;
    bool changed = false;
    for (int k = 1; k <= n && p + k <= ORDT_MAX; ++k) {
        const int l = ORDT.W[p + k];
        const int m = map(l);
        if (m != l) changed = true;
        // A map result of 0 drops the loop: with loop 5 collapsed, OXCLEX turns the order (3, 5,
        // 7) into (3, 7).
        if (m > 0) loops.push_back(m);
    }
    // An order that would lose all its loops is left as it was, and the caller sees no change.
    if (!changed || loops.empty()) return false;
    const int fresh = CFENOR(loops.data(), static_cast<int>(loops.size()));
    if (fresh < 1) {
        giveUp();
        return false;
    }
    // Only this temporary's word is switched to the new order; the words of the old one are not
    // overwritten, so another temporary using it is not disturbed. A second expression holding the
    // same temporary then finds nothing left to map.
    TMPTAB.ORDER[tmp] = fresh;
    return true;
}

}  // namespace

// ---- wrapper -------------------------------------------------------------

void OXTRBK() {
    // Puts an outer XBGNTR/XENDTR pair, with P1 0 and the loop in P3, around each outermost loop
    // that holds others, and marks the loops inside as wrapped. DATA and FORMAT statements met on
    // the way are collected and moved behind the loop's end, so that they do not stand between
    // brackets the later passes rearrange.
    Trace trace{"OXTRBK"};
    int wrapped = 0;
    std::vector<int> listed;
    const int end = XIL.XRNGND;
    for (int e = XIL.XRNGFS, g = 0; xilSlot(e) && g <= XILT_MAX; ++g) {
        // Read before anything is inserted, so the walk goes on with the old successor and does
        // not meet the entries added after e.
        const int next = XIL.NXT[e];
        const int op = XIL.OPR[e];
        if (op == XBGNTR && XIL.P1[e] > 0 && doSlot(XIL.P1[e])) {
            const int L = XIL.P1[e];
            // Only a loop met while no wrapper is open starts one; loops inside it take the branch
            // below and just get the mark. A single loop (NST 1) is not wrapped.
            if (wrapped == 0 && DO(NST, L) > 1) {
                int made = 0;
                XILBEF(e, XBGNTR, 0, KIND4, L, 0, made);
                if (!xilSlot(made)) return giveUp();
                setDobit(DOBITC, L, DOBITC_WRAPPED);
                wrapped = L;
                RSW.TRANSFORMED = true;
            } else if (wrapped != 0) {
                setDobit(DOBITC, L, DOBITC_WRAPPED);
            }
        } else if (wrapped != 0 && (op == XDATA || op == XDATA2 || op == XDATA3 || op == XFORMT)) {
            if (static_cast<int>(listed.size()) < MOVED_MAX) {
                listed.push_back(e);
            } else {
                messageAt(e, MSG_W, 41, "OXTRBK", 0);
            }
        } else if (op == XENDTR && wrapped != 0 && XIL.P1[e] == wrapped && XIL.P2[e] != 1) {
            int made = 0;
            // The closing entry goes right after the loop's own XENDTR. The listed statements are
            // then moved after that same XENDTR, which puts them ahead of the closing entry.
            if (!insertAfter(e, XENDTR, 0, KIND4, wrapped, made)) return;
            // Taken last to first because each one lands directly behind e: moving s3, then s2,
            // then s1 gives e, s1, s2, s3, the order they had.
            for (auto it = listed.rbegin(); it != listed.rend(); ++it) {
                const int s = *it;
                int pair = 0, close = 0;
                // An empty pair with loop 0 is left where the statement stood. It must go in
                // before the move, while s still marks the place.
                XILBEF(s, XBGNTR, 0, 0, 0, 0, pair);
                if (!xilSlot(pair)) return giveUp();
                XILINS(pair, XENDTR, 0, 0, 0, 0, close);
                if (!xilSlot(close)) return giveUp();
                XILMOV(s, e);
            }
            listed.clear();
            wrapped = 0;
            if (e == end) return;
            e = next;
            continue;
        }
        if (e == end) return;
        e = next;
    }
}

// ---- distribution --------------------------------------------------------

int OXRELP(int expression, int oldLoop, int newLoop) {
    // Index tokens are changed in the local string, but a temporary's order is changed in TMPTAB
    // itself, so that part takes effect for each expression using the temporary. The id returned
    // is the old one when nothing mentioned oldLoop.
    OlToks t = olFromExpr(expression);
    bool changed = false;
    for (int k = 1; k <= t.n; ++k) {
        int& tk = t.tok[static_cast<std::size_t>(k)];
        int& p = t.pnt[static_cast<std::size_t>(k)];
        if (isLoopIndexToken(tk) && p == oldLoop) {
            p = newLoop;
            changed = true;
        } else if (tk == NTEMP && p < 0) {
            if (reorderTemp(-p, [&](int l) { return l == oldLoop ? newLoop : l; })) changed = true;
        }
    }
    if (!changed) return expression;
    const int id = olToExpr(t);
    if (id < 1) {
        giveUp();
        return expression;
    }
    return id;
}

namespace {
// Renames the loop in the expressions from first to last, both included. Bracket entries are not
// touched: OXDCHP sets their P1 itself. A call has only P2 rewritten, a condition only P1, an
// assignment both sides.
void retarget(int first, int last, int oldLoop, int newLoop) {
    for (int e = first, g = 0; xilSlot(e) && g <= XILT_MAX; e = XIL.NXT[e], ++g) {
        const int op = XIL.OPR[e];
        if (op == XASSGN || op == XVASGN || op == XWHERE || op == XTHEN || op == XCALL || op == XIFGO) {
            if (XIL.P1[e] > 0 && op != XCALL) XIL.P1[e] = OXRELP(XIL.P1[e], oldLoop, newLoop);
            if (XIL.P2[e] > 0 && (op == XASSGN || op == XVASGN || op == XCALL))
                XIL.P2[e] = OXRELP(XIL.P2[e], oldLoop, newLoop);
        }
        if (e == last) break;
    }
}

// Statements directly in L (outside inner brackets) assign only array
// elements: no scalar carries a value from one piece to the next.
bool piecesIndependent(int L) {
    for (int l : olLoopNest(L))
        if (!orderFree(l)) return false;
    // Depth counts the brackets of loops other than L, so statements of inner loops are skipped.
    // The XENDTR that brings it back to 0 is itself examined, which is why brackets are on the
    // accepted list.
    int depth = 0;
    const int end = DO(XED, L);
    for (int e = xilSlot(DO(XST, L)) ? XIL.NXT[DO(XST, L)] : 0, g = 0; xilSlot(e) && e != end && g <= XILT_MAX;
         e = XIL.NXT[e], ++g) {
        const int op = XIL.OPR[e];
        if (op == XBGNTR && XIL.P1[e] > 0 && XIL.P1[e] != L) ++depth;
        if (op == XENDTR && XIL.P1[e] > 0 && XIL.P1[e] != L) --depth;
        if (depth != 0) continue;
        if (op == XASSGN || op == XVASGN) {
            const OlToks t = olFromExpr(XIL.P1[e]);
            // An array element starts with a name followed by a left parenthesis; a bare scalar
            // target fails on the second token. Anything that is neither an assignment nor a
            // bracket nor XNOOP also forbids distribution.
            if (t.n < 2 || t.tok[1] != NIDENT || t.tok[2] != NLPRN) return false;
        } else if (op != XBGNVB && op != XENDVB && op != XNOOP && op != XBGNTR && op != XENDTR) {
            return false;
        }
    }
    return true;
}
}  // namespace

// Cuts loop L behind the entry cut and returns the new loop M that runs the rest, or 0. L keeps
// its opening brackets and gets new closing ones; M gets new opening brackets and takes over L's
// old closing ones. The loop named by before is the last one, in NEXT order, that stays on L's
// side.
int OXDCHP(int L, int cut, int before, int end) {
    Trace trace{"OXDCHP"};
    (void)end;
    const int oldEnd = DO(XED, L);
    const int oldVb = findEntry(xilSlot(oldEnd) ? XIL.LST[oldEnd] : 0, XENDVB, L, true, DO(XST, L));
    const int vb = findEntry(DO(XST, L), XBGNVB, L, false, oldEnd);
    if (!xilSlot(oldVb) || !xilSlot(vb)) {
        messageAt(DO(XST, L), MSG_F, 41, "OXDCHP ", 0);
        return 0;
    }
    const int M = DOHOLE();
    if (!doSlot(M)) {
        giveUp();
        return 0;
    }
    // M starts as a full copy of L, so it has the same bounds, count and marks. The words for the
    // entries before translation are cleared, since M has none of its own.
    for (int c = 0; c < DOTB_COLS; ++c) DO(c, M) = DO(c, L);
    DO(DO_OXST_COL, M) = 0;
    DO(DO_OXED_COL, M) = 0;
    clearDobit(DOBITS, M, DOBITS_COPY);
    const int after = DO(NEXT, before);
    DO(NEXT, M) = after;
    if (doSlot(after)) DO(LAST, after) = M;
    DO(NEXT, before) = M;
    DO(LAST, M) = before;
    if (before == DOTB.DONSTE) DOTB.DONSTE = M;
    int e1 = 0, e2 = 0, e3 = 0, e4 = 0;
    // After the cut the list reads: end of L's block, end of L, start of M, start of M's block.
    // Each insertion hangs on the one before, and the block start repeats the operands of L's so
    // that both loops run the same count.
    if (!insertAfter(cut, XENDVB, L, 0, 0, e1) || !insertAfter(e1, XENDTR, L, 0, 0, e2) ||
        !insertAfter(e2, XBGNTR, M, 0, 0, e3) || !insertAfter(e3, XBGNVB, M, XIL.P2[vb], XIL.P3[vb], e4))
        return 0;
    XIL.P1[oldEnd] = M;
    DO(XST, M) = e3;
    DO(XED, M) = oldEnd;
    XIL.P1[oldVb] = M;
    DO(XED, L) = e2;
    const int oldNest = DO(NST, L);
    // M is already on the NEXT chain, so counting from L up to M gives L and the inner loops it
    // keeps. With L holding A and B (NST 3) and the cut behind A, the chain is L, A, M, B: L gets
    // 2 and M gets 3 - 2 + 1 = 2.
    int count = 0;
    for (int l = L, g = 0; doSlot(l) && l != M && g <= DOTB_MAX; l = DO(NEXT, l), ++g) ++count;
    for (int l = DO(NEXT, M), g = 0; doSlot(l) && g < oldNest; l = DO(NEXT, l), ++g) {
        if (!olEncloses(L, l) && DO(POU, l) != L) break;
        if (DO(POU, l) == L) DO(POU, l) = M;
    }
    retarget(e4, oldEnd, L, M);
    DO(NST, L) = count;
    DO(NST, M) = oldNest - count + 1;
    // The loops around L gain just one loop, however many statements or inner loops changed sides.
    for (int o = DO(POU, L), g = 0; doSlot(o) && g <= DOTB_MAX; o = DO(POU, o), ++g) DO(NST, o) += 1;
    setDobit(DOBITC, L, DOBITC_TIGHTALL);
    setDobit(DOBITC, M, DOBITC_TIGHTALL);
    // The pair table records which loop M was split from. When it is full the cut still stands,
    // but the two loops are not marked as paired.
    if (LPM.count < LOOPPAIR_MAX) {
        ++LPM.count;
        LPM.LATER[LPM.count] = M;
        LPM.PARTNER[LPM.count] = L;
        setDobit(DOBITS, L, DOBITS_PAIRED);
        setDobit(DOBITS, M, DOBITS_PAIRED);
    }
    RSW.TRANSFORMED = true;
    return M;
}

void OXDSTP(int) {
    // Scalar expansion is not made: a request for it gives up the nest.
    giveUp();
}

void OXDSLP(int L) {
    Trace trace{"OXDSLP"};
    const int start = DO(XST, L);
    // The block start must directly follow the loop start; otherwise the loop is left
    // undistributed, without giving up the nest.
    if (!xilSlot(start) || !isLoopBracket(XIL.NXT[start], XBGNVB, L)) return;
    if (dobit(DOBITC, L, DOBITC_TEMPS)) {
        OXDSTP(L);
        return;
    }
    // Where the dependence test cannot clear the new order, the loop stays.
    if (!piecesIndependent(L)) return;
    // Listed before the first cut, because OXDCHP changes NST and the NEXT chain that the walk
    // relies on.
    const std::vector<int> nest = olLoopNest(L);
    const int endLoop = nest.empty() ? 0 : DO(NEXT, nest.back());
    const int childLevel = DO(LV, L) + 1;
    std::vector<int> children;
    for (int l : nest)
        if (l != L && DO(LV, l) == childLevel) children.push_back(l);
    std::vector<int> pieces{L};
    // L always names the piece still to be cut. Statements s1, A, s2, B, s3 with inner loops A and
    // B go through four cuts: s1 | A s2 B s3, then A | s2 B s3, then s2 | B s3, then B | s3,
    // leaving five pieces that hold either plain statements or one inner loop.
    for (int C : children) {
        const int vb = findEntry(DO(XST, L), XBGNVB, L, false, DO(XED, L));
        // Something stands between the block start and C, so it is cut off first; the new L then
        // begins with C. When C comes first there is nothing to cut, which avoids an empty piece.
        if (XIL.LST[DO(XST, C)] != vb) {
            L = OXDCHP(L, XIL.LST[DO(XST, C)], DO(LAST, C), endLoop);
            if (L == 0 || RUN.GIVEUP || RUN.ABANDON) return;
            pieces.push_back(L);
        }
        // C closes the block, so no piece is left behind it.
        if (isLoopBracket(XIL.NXT[DO(XED, C)], XENDVB, L)) break;
        L = OXDCHP(L, DO(XED, C), DOINNR(C), endLoop);
        if (L == 0 || RUN.GIVEUP || RUN.ABANDON) return;
        pieces.push_back(L);
    }
    // The pieces of a loop not chosen that hold no inner loop are
    // vectorised over it.
    for (int p : pieces)
        if (DO(PRB, p) == PRB_NOTCHOSEN && DO(NST, p) == 1) {
            DO(PRB, p) = PRB_OPTIMIZED;
            setDobit(DOBITC, p, DOBITC_CHOSEN);
        }
    for (int l : olLoopNest(nest.front())) DO(DO_PARTNER, l) = 0;
}

void OXDIST() {
    Trace trace{"OXDIST"};
    // The list is taken once and walked backwards, so inner loops are distributed before the loops
    // around them, and loops made by the cuts are not visited. NST is read at the visit, since an
    // earlier cut may have changed it.
    const std::vector<int> loops = olNestLoops();
    for (auto it = loops.rbegin(); it != loops.rend(); ++it) {
        if (dobit(DOBITC, *it, DOBITC_DISTRIB) && DO(NST, *it) > 1) OXDSLP(*it);
        if (RUN.GIVEUP || RUN.ABANDON) return;
    }
}

// ---- collapse ------------------------------------------------------------

void OXCLEX(int& expression, int L, int& flag) {
    // Rewrites subscripts for a nest collapsed into L: in each array reference the first index of
    // a collapsed loop becomes L's index and the further ones become 0. A reference A(i, j) over
    // both loops thus turns into A(l, 0), with l running over the product of the counts. Index
    // tokens outside an array reference are not changed.
    flag = 0;
    OlToks t = olFromExpr(expression);
    bool changed = false;
    for (int k = 1; k <= t.n; ++k) {
        if (t.tok[static_cast<std::size_t>(k)] == NTEMP && t.pnt[static_cast<std::size_t>(k)] < 0) {
            // The collapsed loops leave the temporary's order as well; L takes their place in the
            // iteration.
            if (reorderTemp(-t.pnt[static_cast<std::size_t>(k)],
                            [](int l) { return doSlot(l) && DO(PRB, l) == PRB_COLLAPSED ? 0 : l; }))
                changed = true;
            continue;
        }
        if (t.tok[static_cast<std::size_t>(k)] != NIDENT || k + 1 > t.n || t.tok[static_cast<std::size_t>(k) + 1] != NLPRN)
            continue;
        int depth = 0;
        bool first = true;
        for (int m = k + 1; m <= t.n; ++m) {
            int& tk = t.tok[static_cast<std::size_t>(m)];
            int& p = t.pnt[static_cast<std::size_t>(m)];
            if (tk == NLPRN) ++depth;
            // Depth returns to 0 at the parenthesis closing this reference, so the rule of one
            // index and then zeros starts afresh for the next one.
            if (tk == NRPRN && --depth == 0) break;
            if (isLoopIndexToken(tk) && dobit(DOBITS, p, DOBITS_COLLAPSED)) {
                if (first) {
                    tk = TK_LOOPIDX1;
                    p = L;
                    first = false;
                } else {
                    tk = NCONST;
                    p = CT_INT_ZERO;
                }
                changed = true;
            }
        }
    }
    if (!changed) return;
    const int id = olToExpr(t);
    if (id < 1) return giveUp();
    expression = id;
}

void OXCLLP(int L) {
    Trace trace{"OXCLLP"};
    // Collapsing changes the iteration order: only loops the dependence
    // analysis left free of carried dependences.
    for (int l : olLoopNest(L))
        if (!orderFree(l)) return;
    // The count is built in postfix: L's count, then each collapsed loop's count followed by a
    // multiplication. Counts 10 and 20 give 10 20 *, with an expected count of 200.
    OlToks trip = olFromSotb(DO(VL, L));
    if (trip.n < 1) return;
    long long expected = DO(COL_EXPECT, L) > 0 ? DO(COL_EXPECT, L) : 0;
    int removed = 0;
    int vbL = 0;
    const int end = DO(XED, L);
    for (int e = DO(XST, L), g = 0; xilSlot(e) && e != end && g <= XILT_MAX; ++g) {
        // Read before XILDEL takes e off the list.
        const int next = XIL.NXT[e];
        const int op = XIL.OPR[e];
        const int K = XIL.P1[e];
        const bool collapsed = doSlot(K) && K != L && DO(PRB, K) == PRB_COLLAPSED;
        if ((op == XBGNTR || op == XENDTR) && collapsed) {
            if (op == XBGNTR) {
                // The entry is about to be deleted, so the DO table keeps the negated LIN value in
                // its place; it has to be read while the entry still exists.
                DO(XST, K) = -LIN(e);
                ++removed;
            } else {
                DO(XED, K) = -LIN(e);
            }
            XILDEL(e);
        } else if (op == XBGNVB && collapsed) {
            const OlToks kt = olFromSotb(DO(VL, K));
            if (kt.n < 1) return giveUp();
            for (int k = 1; k <= kt.n; ++k) trip.push(kt.tok[static_cast<std::size_t>(k)], kt.pnt[static_cast<std::size_t>(k)]);
            trip.push(NTIMES, 0);
            // A count that is not known makes the product 0, and 0 stays 0 through later factors.
            // A known product is capped at 1 << 30 so that it fits the int column it is stored in.
            expected = DO(COL_EXPECT, K) > 0 ? std::min<long long>(expected * DO(COL_EXPECT, K), 1 << 30) : 0;
            XILDEL(e);
        } else if (op == XENDVB && collapsed) {
            XILDEL(e);
        } else if (op == XBGNVB && K == L) {
            vbL = e;
        } else if (op == XASSGN) {
            int f = 0, p2 = XIL.P2[e], p1 = XIL.P1[e];
            OXCLEX(p2, L, f);
            OXCLEX(p1, L, f);
            XIL.P2[e] = p2;
            XIL.P1[e] = p1;
        } else if ((op == XCNAWT || op == XCNADV) && XIL.P3[e] >= 0) {
            int f = 0, p2 = XIL.P2[e];
            OXCLEX(p2, L, f);
            XIL.P2[e] = p2;
        } else if (op == XTHEN) {
            int f = 0, p1 = XIL.P1[e];
            OXCLEX(p1, L, f);
            XIL.P1[e] = p1;
        }
        if (RUN.GIVEUP) return;
        e = next;
    }
    RSW.TRANSFORMED = true;
    // Two copies because olToExpr resizes its argument and writes the end token into it.
    OlToks tripCopy = trip;
    const int vl = olToSotb(trip);
    const int id = olToExpr(tripCopy);
    if (vl < 1 || id < 1) return giveUp();
    DO(VL, L) = vl;
    if (xilSlot(vbL)) {
        XIL.P2[vbL] = id;
        // Packs acount + 1 into the high half and acount into the low half: with acount 5 the word
        // is 6 * 65536 + 5 = 393221.
        XIL.P3[vbL] = (TMPTAB.acount + 1) * 65536 + TMPTAB.acount;
    }
    DO(COL_EXPECT, L) = static_cast<int>(expected);
    DO(COL_KNOWNVL, L) = static_cast<int>(expected);
    DO(COL_NONUNIT, L) = 0;
    // Must come before NST is lowered: olLoopNest walks NST loops, so with the smaller count it
    // would stop early and take a collapsed loop for the one after the nest.
    const std::vector<int> nest = olLoopNest(L);
    const int afterNest = nest.empty() ? 0 : DO(NEXT, nest.back());
    const bool lastInside = std::find(nest.begin(), nest.end(), DOTB.DONSTE) != nest.end();
    DO(NST, L) -= removed;
    for (int o = DO(POU, L), g = 0; doSlot(o) && g <= DOTB_MAX; o = DO(POU, o), ++g) DO(NST, o) -= removed;
    // Linking L straight to the loop after the nest takes the inner loops off the chain. If the
    // nest's last loop was among them, L becomes the last.
    DO(NEXT, L) = afterNest;
    if (doSlot(afterNest)) DO(LAST, afterNest) = L;
    if (lastInside) DOTB.DONSTE = L;
    noteAt(L, 593);
}

void OXCLPS() {
    Trace trace{"OXCLPS"};
    for (int l : olNestLoops()) {
        if (dobit(DOBITC, l, DOBITC_COLLAPSE)) OXCLLP(l);
        if (RUN.ABANDON || RUN.GIVEUP) return;
    }
}

// ---- loop moves ----------------------------------------------------------

void OXMVIN(int I, int O, int& resume) {
    Trace trace{"OXMVIN"};
    // Turns O( I( body ) ) into I( O( body ) ) by moving only O's brackets; the body stays where
    // it is. The value 0 left in resume tells OXMOVE that nothing was moved.
    resume = 0;
    const int ivb = findEntry(DO(XST, I), XBGNVB, I, false, DO(XED, I));
    const int ovb = findEntry(DO(XST, O), XBGNVB, O, false, DO(XED, O));
    const int ove = findEntry(DO(XED, O), XENDVB, O, true, DO(XST, O));
    const int ive = findEntry(DO(XED, I), XENDVB, I, true, DO(XST, I));
    if (!ivb || !ovb || !ove || !ive) {
        messageAt(DO(XST, O), MSG_F, 41, "OXMVIN ", 0);
        return;
    }
    // The new order must be one the dependence analysis allows.
    for (int l = I, g = 0; doSlot(l) && g <= DOTB_MAX; l = DO(POU, l), ++g) {
        if (!orderFree(l)) return;
        if (l == O) break;
    }
    const int obt = DO(XST, O), oet = DO(XED, O);
    if (XIL.NXT[ivb] == ive) return;  // an empty block is left to the vectoriser
    // Found before the move, while it still follows O's block start: the walk in OXMOVE has to go
    // on from an entry that keeps its place, not from O's bracket, which is about to sit deeper.
    resume = XIL.NXT[ovb];
    const auto marker = [](int e) {
        const int op = XIL.OPR[e];
        return op == XENDSB || op == XBGNSB || op == XCNAWT || op == XCNADV;
    };
    // The marker entries directly behind O's block start travel with it, as do those directly
    // before its block end. The tail is gathered walking backwards, so each is put in front to
    // keep the order.
    std::vector<int> head{obt, ovb}, tail;
    for (int e = XIL.NXT[ovb], g = 0; xilSlot(e) && marker(e) && g <= XILT_MAX; e = XIL.NXT[e], ++g) head.push_back(e);
    for (int e = XIL.LST[ove], g = 0; xilSlot(e) && marker(e) && g <= XILT_MAX; e = XIL.LST[e], ++g)
        tail.insert(tail.begin(), e);
    tail.push_back(ove);
    tail.push_back(oet);
    // The first entry was a marker and is moved too, so the walk resumes behind the last moved
    // one.
    if (resume == head.back() || std::find(head.begin(), head.end(), resume) != head.end()) resume = XIL.NXT[head.back()];
    // Each entry is placed behind the one moved before it, which keeps the order within head and
    // tail.
    int at = ivb;
    for (int e : head) {
        XILMOV(e, at);
        at = e;
    }
    // The last entry inside I's block. The empty block was ruled out above, so this is a body
    // entry and O closes right behind it.
    const int stop = XIL.LST[ive];
    at = stop;
    for (int e : tail) {
        XILMOV(e, at);
        at = e;
    }
    XIL.CMCHN[obt] = 0;
    // DO table: O leaves its place and goes right after I.
    const int firstInner = DO(NEXT, O);
    if (O == DOTB.DONEST) DOTB.DONEST = firstInner;
    if (I == DOTB.DONSTE) DOTB.DONSTE = O;
    const int oldPou = DO(POU, O);
    for (int l = firstInner, g = 0; doSlot(l) && g <= DOTB_MAX; l = DO(NEXT, l), ++g) {
        if (DO(POU, l) == O) DO(POU, l) = oldPou;
        DO(NST, l) += 1;
        DO(LV, l) -= 1;
        if (l == I) break;
    }
    // Uses the values just updated for I, so it has to follow the loop above.
    const int newNst = DO(NST, I) - 1, newLv = DO(LV, I) + 1;
    DO(NST, I) = DO(NST, I);
    const int prev = DO(LAST, O), afterI = DO(NEXT, I);
    if (doSlot(prev)) DO(NEXT, prev) = firstInner;
    DO(LAST, firstInner) = prev;
    DO(NEXT, I) = O;
    DO(LAST, O) = I;
    DO(NEXT, O) = afterI;
    if (doSlot(afterI)) DO(LAST, afterI) = O;
    DO(POU, O) = I;
    DO(NST, O) = newNst;
    DO(LV, O) = newLv;
    for (int l : {I, O}) {
        setDobit(DOBITC, l, DOBITC_CHOSEN);
        setDobit(DOBITS, l, DOBITS_MOVED);
    }
    RSW.TRANSFORMED = true;
    noteAt(O, 589);
}

void OXMVOT(int O, int L, int& resume) {
    Trace trace{"OXMVOT"};
    // Turns O( L( body ) ) into L( O( body ) ) by moving L's four brackets outside O's. L must
    // hold no other loop, and each loop from L out to O must be free of dependences.
    resume = 0;
    const int lvb = findEntry(DO(XST, L), XBGNVB, L, false, DO(XED, L));
    const int lve = findEntry(DO(XED, L), XENDVB, L, true, DO(XST, L));
    if (!lvb || !lve || DO(NST, L) != 1) return;
    for (int l = L, g = 0; doSlot(l) && g <= DOTB_MAX; l = DO(POU, l), ++g) {
        if (!orderFree(l)) return;
        if (l == O) break;
    }
    const int lbt = DO(XST, L), let = DO(XED, L);
    // The first entry of L's body keeps its place, so OXMOVE goes on from there and does not pass
    // O's start again.
    resume = XIL.NXT[lvb];
    // L's start goes ahead of O's start, its block start behind it; the two closing brackets go
    // behind O's end, block end first.
    XILMOV(lbt, XIL.LST[DO(XST, O)]);
    XILMOV(lvb, lbt);
    XILMOV(lve, DO(XED, O));
    XILMOV(let, lve);
    XIL.CMCHN[lbt] = 0;
    if (O == DOTB.DONEST) DOTB.DONEST = L;
    const int before = DO(LAST, L), after = DO(NEXT, L);
    if (L == DOTB.DONSTE) DOTB.DONSTE = before;
    // Walks the old chain from O to L, so it has to run before the links change. For O, A, L with
    // NST 3, 2, 1 and LV 1, 2, 3, O and A go to NST 2, 1 and LV 2, 3; L then gets NST 2 + 1 = 3
    // and LV 2 - 1 = 1.
    for (int l = O, g = 0; doSlot(l) && l != L && g <= DOTB_MAX; l = DO(NEXT, l), ++g) {
        DO(NST, l) -= 1;
        DO(LV, l) += 1;
    }
    // O's parent is read here before O is put under L in the next line. Loops between O and L keep
    // their parents.
    DO(POU, L) = DO(POU, O);
    DO(POU, O) = L;
    if (doSlot(before)) DO(NEXT, before) = after;
    if (doSlot(after)) DO(LAST, after) = before;
    const int prevO = DO(LAST, O);
    if (doSlot(prevO)) DO(NEXT, prevO) = L;
    DO(LAST, L) = prevO;
    DO(NEXT, L) = O;
    DO(LAST, O) = L;
    DO(NST, L) = DO(NST, O) + 1;
    DO(LV, L) = DO(LV, O) - 1;
    for (int l : {O, L}) {
        setDobit(DOBITC, l, DOBITC_CHOSEN);
        setDobit(DOBITS, l, DOBITS_MOVED);
    }
    RSW.TRANSFORMED = true;
    noteAt(L, 590);
}

void OXMOVE() {
    // Walks the nest's entries and tries one move per marked loop, the first that its bits allow:
    // all the way in, one level in, all the way out, one level out. The moves may refuse without
    // an error, and the walk then simply steps on.
    Trace trace{"OXMOVE"};
    const int first = DOTB.DONEST, last = DOTB.DONSTE;
    if (!doSlot(first) || !doSlot(last)) return;
    const int stop = DO(XED, last);
    for (int e = DO(XST, first), g = 0; xilSlot(e) && g <= XILT_MAX; ++g) {
        int resume = 0;
        const int L = XIL.P1[e];
        if (XIL.OPR[e] == XBGNTR && doSlot(L) && dobit(DOBITC, L, DOBITC_MOVE)) {
            if (dobit(DOBITC, L, DOBITC_MVINALL) && dobit(DOBITC, L, DOBITC_TIGHTALL) && DO(NST, L) > 1) {
                OXMVIN(DOINNR(L), L, resume);
            } else if (dobit(DOBITC, L, DOBITC_MVIN1) && dobit(DOBITC, L, DOBITC_TIGHT1) && DO(NST, L) > 1) {
                OXMVIN(DO(NEXT, L), L, resume);
            } else if (dobit(DOBITC, L, DOBITC_MVOUTALL)) {
                int O = 0;
                // Climbs while the enclosing loops carry the mark that allows it, and keeps the
                // last one reached; if the direct parent lacks it, O stays 0 and no move is tried.
                for (int o = DO(POU, L), q = 0; doSlot(o) && dobit(DOBITC, o, DOBITC_OUTSIDE1) && q <= DOTB_MAX;
                     o = DO(POU, o), ++q)
                    O = o;
                if (O != 0) OXMVOT(O, L, resume);
            } else if (dobit(DOBITC, L, DOBITC_MVOUT) && dobit(DOBITC, DO(POU, L), DOBITC_TIGHT1)) {
                OXMVOT(DO(POU, L), L, resume);
            }
            if (RUN.ABANDON || RUN.GIVEUP) return;
        }
        if (e == stop) return;
        // After a move the next link of e lies in the new order, so the entry the move handed back
        // is used instead.
        e = xilSlot(resume) ? resume : XIL.NXT[e];
    }
}

// ---- invariant index-array references ------------------------------------

namespace {

// Nothing that may alias an assigned variable: a local or saved array or
// scalar, outside COMMON and EQUIVALENCE.
bool plainLocal(int s) {
    if (s < 1 || s > SYM_MAX) return false;
    // A named constant cannot be assigned, so it passes without the storage tests below.
    if (SYM.Kd[s] == KCPARM) return true;
    if (SYM.Kd[s] != KARRAY && SYM.Kd[s] != KSCA) return false;
    if (SYM.St[s] != 1 && SYM.St[s] != 3) return false;
    return SYM.Equv[s] == 0 && SYM.Commn[s] == 0 && SYM.Ty[s] != TCHAR;
}

// The new loop before O that computes the hoisted references of L; 0 when
// it cannot be made (the give-up flag is then set).
int hoistLoop(int L, int O) {
    // Builds an empty loop N directly ahead of O, at O's level and with L's count. OXIVEX then
    // fills its block with the assignments that compute the hoisted elements once.
    const int vb = findEntry(DO(XST, L), XBGNVB, L, false, DO(XED, L));
    const int at = xilSlot(DO(XST, O)) ? XIL.LST[DO(XST, O)] : 0;
    const int N = DOHOLE();
    if (!xilSlot(vb) || !xilSlot(at) || !doSlot(N)) {
        giveUp();
        return 0;
    }
    // Bounds, count and index come with the copy from L, while parent and level are taken from O,
    // because N stands beside O and not inside it.
    for (int c = 0; c < DOTB_COLS; ++c) DO(c, N) = DO(c, L);
    DO(DO_OXST_COL, N) = 0;
    DO(DO_OXED_COL, N) = 0;
    for (int b : {8, 9, 10, 13, 18, 19}) clearDobit(DOBITC, N, b);
    DO(POU, N) = DO(POU, O);
    DO(PRB, N) = PRB_OPTIMIZED;
    DO(NST, N) = 1;
    DO(LV, N) = DO(LV, O);
    const int prev = DO(LAST, O);
    DO(LAST, N) = prev;
    DO(NEXT, N) = O;
    if (doSlot(prev)) DO(NEXT, prev) = N;
    DO(LAST, O) = N;
    // The nest now begins with N, and the loops around O hold one more. The statement range is
    // moved in the same way below when it started at O.
    if (O == DOTB.DONEST) DOTB.DONEST = N;
    for (int o = DO(POU, O), g = 0; doSlot(o) && g <= DOTB_MAX; o = DO(POU, o), ++g) DO(NST, o) += 1;
    int e1 = 0, e2 = 0, e3 = 0, e4 = 0;
    if (!insertAfter(at, XBGNTR, N, 0, 0, e1) || !insertAfter(e1, XBGNVB, N, XIL.P2[vb], XIL.P3[vb], e2) ||
        !insertAfter(e2, XENDVB, N, 0, 0, e3) || !insertAfter(e3, XENDTR, N, 0, 0, e4))
        return 0;
    DO(XST, N) = e1;
    DO(XED, N) = e4;
    if (XIL.XRNGFS == DO(XST, O)) XIL.XRNGFS = e1;
    for (int l : {N, O, L}) setDobit(DOBITS, l, DOBITS_BRACKET);
    RSW.TRANSFORMED = true;
    return N;
}

// T(index of loop + 1): an element of a hoisted array.
void pushElement(OlToks& o, int T, int indexTok, int loop) {
    // Written in postfix, name ( index 1 + ). The index counts from 0, so the first iteration uses
    // element 1, the lower bound the array is declared with.
    o.push(NIDENT, T);
    o.push(NLPRN, 0);
    o.push(indexTok, loop);
    o.push(NCONST, CT_INT_ONE);
    o.push(NPLUS, 0);
    o.push(NRPRN, 0);
}

// s is the index of O or of a loop inside O: its value changes while O runs.
bool indexWithin(int s, int O) {
    for (int l = 1; l <= DOTB.count && l <= DOTB_MAX; ++l) {
        if (DO(INDX, l) != s) continue;
        // Follows the parents from each loop that uses s as its index, starting with the loop
        // itself, so O's own index counts as changing.
        for (int o = l, g = 0; doSlot(o) && g <= DOTB_MAX; o = DO(POU, o), ++g)
            if (o == O) return true;
    }
    return false;
}

// L's bounds are fixed before O starts: constants and named constants only.
bool fixedBounds(int L) {
    // N evaluates its bounds before O is entered, while L did so inside. Names other than
    // constants could have another value by then, so they are refused, as is an empty bound.
    for (int c : {STR, END, INC}) {
        const OlToks b = olFromSotb(DO(c, L));
        if (b.n < 1) return false;
        for (int k = 1; k <= b.n; ++k) {
            const int tk = b.tok[static_cast<std::size_t>(k)], p = b.pnt[static_cast<std::size_t>(k)];
            const bool ok = tk == NCONST || tk == NPLUS || tk == NMINUS || tk == NTIMES ||
                            (tk == NIDENT && p >= 1 && p <= SYM_MAX && SYM.Kd[p] == KCPARM);
            if (!ok) return false;
        }
    }
    return true;
}

}  // namespace

int OXIVEX(int expression, int mode, int L, int O, int& newLoop, int& lastLoop) {
    OlToks t = olFromExpr(expression);
    // The new array is as long as L runs: its count must be known, and O
    // must run at least once, since the hoisted loop runs regardless.
    const int count = DO(COL_EXPECT, L);
    // Both count columns must hold the same positive value, because the array is declared with
    // exactly that many elements.
    if (count <= 0 || DO(COL_KNOWNVL, L) != count || !doSlot(O) || DO(COL_KNOWNVL, O) <= 0 || !fixedBounds(L))
        return -1;
    // A reference such as A(IX(i)) in L, with O around it, is fetched once per i into a new array:
    // N runs T(i + 1) = A(IX(i)) ahead of O, and L reads T(i + 1). The result is the new
    // expression's id, or -1 when the old one stays.
    bool changed = false;
    for (int k = 1; k + 1 <= t.n; ++k) {
        if (t.tok[static_cast<std::size_t>(k)] != NIDENT || t.tok[static_cast<std::size_t>(k) + 1] != NLPRN) continue;
        int depth = 0, close = 0, indexTok = 0;
        bool other = false, candidate = false, temp = false;
        std::vector<int> idents{t.pnt[static_cast<std::size_t>(k)]};
        for (int m = k + 1; m <= t.n; ++m) {
            const int tk = t.tok[static_cast<std::size_t>(m)], p = t.pnt[static_cast<std::size_t>(m)];
            if (tk == NLPRN) ++depth;
            if (tk == NRPRN && --depth == 0) {
                close = m;
                break;
            }
            if (isLoopIndexToken(tk) && p != L) other = true;
            // Depth 1 is the reference's own parenthesis; L's index at depth 2 or more lies inside
            // a nested one, as in A(IX(i)). A direct A(i) gains nothing and is no candidate.
            if (isLoopIndexToken(tk) && p == L && depth >= 2) {
                candidate = true;
                indexTok = tk;
            }
            if (tk == NTEMP) temp = true;
            if (tk == NIDENT) idents.push_back(p);
        }
        // Another loop's index would make the value vary with more than L, and a temporary cannot
        // be followed here, so such references stay.
        if (close == 0 || other || !candidate || temp) continue;
        // The names within the reference are tested too, not only the array read: an index array
        // that shares storage could change without appearing as a target.
        bool plain = SYM.Kd[idents.front()] == KARRAY;
        for (int s : idents) plain = plain && plainLocal(s);
        if (!plain) continue;
        // Nothing the reference reads may be assigned inside O, the indices
        // of O and of its loops among them.
        bool assigned = false;
        for (int s : idents) assigned = assigned || indexWithin(s, O);
        for (int e = xilSlot(DO(XST, O)) ? XIL.NXT[DO(XST, O)] : 0, g = 0; xilSlot(e) && !assigned && g <= XILT_MAX;
             e = XIL.NXT[e], ++g) {
            if (e == DO(XED, O)) break;
            const int op = XIL.OPR[e];
            if (op == XASSGN || op == XVASGN) {
                int p = 0;
                const int tk = olFirstToken(XIL.P1[e], &p);
                // A target that is not a plain name could be any variable, so it counts as an
                // assignment to the reference. The same holds for a statement kind not listed
                // below.
                if (tk != NIDENT || std::find(idents.begin(), idents.end(), p) != idents.end()) assigned = true;
            } else if (op != XBGNTR && op != XENDTR && op != XBGNVB && op != XENDVB && op != XBGNSB &&
                       op != XENDSB && op != XNOOP) {
                assigned = true;
            }
        }
        if (assigned) continue;
        // With mode 0 the call only answers whether a reference could be hoisted, and changes
        // nothing.
        if (mode == 0) return 1;
        // References from the same L share one hoisted loop: the caller keeps newLoop and lastLoop
        // between calls, and a new loop is made only when L changes.
        if (lastLoop != L) {
            newLoop = hoistLoop(L, O);
            if (!doSlot(newLoop)) return -1;
            lastLoop = L;
        }
        const int N = newLoop;
        const int A = idents.front();
        // The new array takes the type of the array it stands for.
        const int T = GETNID(-SYM.Ty[A]);
        if (T <= 0) {
            giveUp();
            return -1;
        }
        // Slot 0 is unused; slot 1 describes the single dimension, from 1 to count.
        std::int32_t pdim[2] = {0, ECINT(count)}, pstrt[2] = {0, CT_INT_ONE}, pend[2] = {};
        const int desc = UTADAR(pdim, pstrt, pend, 1);
        if (desc <= 0) {
            giveUp();
            return -1;
        }
        RSW.MADE.push_back(T);
        SYM.Ptkd[T] = static_cast<std::int16_t>(desc);
        SYM.Kd[T] = KARRAY;
        SYM.Bits3[T] &= ~(std::int32_t{1} << BS3ADJDM);
        // T(index of N + 1) = the reference over N.
        OlToks lhs, rhs;
        pushElement(lhs, T, indexTok, N);
        for (int m = k; m <= close; ++m) {
            const int tk = t.tok[static_cast<std::size_t>(m)], p = t.pnt[static_cast<std::size_t>(m)];
            rhs.push(tk, isLoopIndexToken(tk) && p == L ? N : p);
        }
        const int le = olToExpr(lhs), re = olToExpr(rhs);
        // Two steps back from N's end: past its block end to the last entry of the block. A new
        // assignment thus goes behind those already hoisted.
        const int body = xilSlot(DO(XED, N)) ? XIL.LST[XIL.LST[DO(XED, N)]] : 0;
        int made = 0;
        if (le < 1 || re < 1 || !xilSlot(body) || !insertAfter(body, XASSGN, le, re, 0, made)) {
            giveUp();
            return -1;
        }
        // The reference becomes T(index of L + 1).
        OlToks out;
        for (int m = 1; m < k; ++m) out.push(t.tok[static_cast<std::size_t>(m)], t.pnt[static_cast<std::size_t>(m)]);
        pushElement(out, T, indexTok, L);
        // Position of the last token of the new element, taken before the rest is appended, so the
        // search goes on behind the replacement in the shorter or longer string.
        const int resume = out.n;
        for (int m = close + 1; m <= t.n; ++m) out.push(t.tok[static_cast<std::size_t>(m)], t.pnt[static_cast<std::size_t>(m)]);
        t = out;
        k = resume;
        changed = true;
        noteAt(L, 591);
    }
    if (!changed) return -1;
    const int id = olToExpr(t);
    if (id < 1) giveUp();
    return id < 1 ? -1 : id;
}

void OXRMIV() {
    Trace trace{"OXRMIV"};
    const int first = DOTB.DONEST, last = DOTB.DONSTE;
    if (!doSlot(first) || !doSlot(last)) return;
    const int stop = DO(XED, last);
    // Kept outside the walk so that all statements of one loop hoist into the same new loop.
    int newLoop = 0, lastLoop = 0;
    for (int e = DO(XST, first), g = 0; xilSlot(e) && g <= XILT_MAX; ++g) {
        const int L = XIL.P1[e];
        if (XIL.OPR[e] == XBGNVB && doSlot(L) && dobit(DOBITC, L, DOBITC_INVAR)) {
            // The loop directly around L is the one the references are lifted out of; OXIVEX
            // refuses when there is none.
            const int O = DO(POU, L);
            for (int f = DO(XST, L), q = 0; xilSlot(f) && q <= XILT_MAX; f = XIL.NXT[f], ++q) {
                if (XIL.CD[f] < 1) {
                    int r = -1;
                    if (XIL.OPR[f] == XASSGN || XIL.OPR[f] == XVASGN) {
                        r = OXIVEX(XIL.P2[f], 1, L, O, newLoop, lastLoop);
                        // Only a positive result is an expression id; -1 leaves the statement as
                        // it is.
                        if (r > 0) XIL.P2[f] = r;
                    } else if (XIL.OPR[f] == XWHERE || XIL.OPR[f] == XTHEN) {
                        r = OXIVEX(XIL.P1[f], 1, L, O, newLoop, lastLoop);
                        if (r > 0) XIL.P1[f] = r;
                    }
                    if (RUN.GIVEUP || RUN.ABANDON) return;
                }
                if (f == DO(XED, L)) break;
            }
            e = xilSlot(DO(XED, L)) ? XIL.NXT[DO(XED, L)] : 0;
            continue;
        }
        if (e == stop) return;
        e = XIL.NXT[e];
    }
}

// ---- strip mining --------------------------------------------------------

namespace {

// Room for n more statement entries without touching the list.
bool xilRoom(int n) {
    const int count = xilCount();
    // Counts the entries never used and, once the list is long enough for reuse, those with
    // neither link set. The scan ends as soon as n are found.
    int free = XILT_MAX - count;
    if (free < n && count >= XILT_REUSE_FROM)
        for (int k = 2; k <= count && k <= XILT_MAX && free < n; ++k)
            if (XIL.NXT[k] == 0 && XIL.LST[k] == 0) ++free;
    return free >= n;
}

// The slot the next new loop takes (as DOHOLE picks it), 0 when the
// table is full; nothing is taken.
int nextLoopSlot() {
    // Must choose the same slot as DOHOLE would, since OXBKLP writes this number into strings
    // before the strip loop exists.
    if (doHoles() != 0)
        for (int k = 2; k <= DOTB.count && k <= DOTB_MAX; ++k)
            if (DO(PRB, k) == PRB_HOLE && DO(LSTP, k) < 1) return k;
    return DOTB.count + 1 <= DOTB_MAX ? DOTB.count + 1 : 0;
}

void append(OlToks& to, const OlToks& from) {
    for (int k = 1; k <= from.n; ++k) to.push(from.tok[static_cast<std::size_t>(k)], from.pnt[static_cast<std::size_t>(k)]);
}

// The strip offset in iterations: strip loop's count from 0 times the length.
void pushOffset(OlToks& t, int strip, int lengthConst) {
    // With a length of 64, strip 2 gives an offset of 2 * 64 = 128 iterations.
    t.push(TK_LOOPIDX1, strip);
    t.push(NCONST, lengthConst);
    t.push(NTIMES, 0);
}

bool holdsIndexOf(const OlToks& t, int loop) {
    for (int k = 1; k <= t.n; ++k)
        if (isLoopIndexToken(t.tok[static_cast<std::size_t>(k)]) && t.pnt[static_cast<std::size_t>(k)] == loop) return true;
    return false;
}

// Each loop from L out to O is the only thing in its enclosing loop's block.
bool tightDownTo(int O, int L) {
    // The brackets have to be direct neighbours on both sides, so even an XNOOP between them makes
    // the nest not tight.
    for (int c = L, g = 0; c != O && g <= DOTB_MAX; c = DO(POU, c), ++g) {
        const int p = DO(POU, c);
        if (!doSlot(p) || !xilSlot(DO(XST, p)) || !xilSlot(DO(XST, c)) || !xilSlot(DO(XED, c))) return false;
        const int vb = XIL.NXT[DO(XST, p)];
        if (!isLoopBracket(vb, XBGNVB, p) || XIL.NXT[vb] != DO(XST, c)) return false;
        const int ve = XIL.NXT[DO(XED, c)];
        if (!isLoopBracket(ve, XENDVB, p) || XIL.NXT[ve] != DO(XED, p)) return false;
    }
    return true;
}

// L's trip count can be computed once before O: constants, named
// constants and scalars that nothing in O assigns.
bool countHoistable(const OlToks& vl, int O) {
    if (vl.n < 1) return false;
    for (int k = 1; k <= vl.n; ++k) {
        const int tk = vl.tok[static_cast<std::size_t>(k)], p = vl.pnt[static_cast<std::size_t>(k)];
        // Constants and these operators cannot change during O. Each name is then checked on its
        // own, and a scalar must be an integer without EQUIVALENCE.
        if (tk == NCONST || tk == NPLUS || tk == NMINUS || tk == NTIMES || tk == NDIVID || tk == NUMNUS ||
            tk == NMIN0 || tk == NMAX0)
            continue;
        if (tk != NIDENT || p < 1 || p > SYM_MAX) return false;
        if (SYM.Kd[p] == KCPARM) continue;
        if (SYM.Kd[p] != KSCA || SYM.Equv[p] != 0 || SYM.Ty[p] != TINT) return false;
        // Looks for assignments only. Other statements that could change the scalar are refused
        // later in OXBKLP by stripStatement, and a tight nest holds nothing but brackets outside
        // L.
        for (int e = DO(XST, O), g = 0; xilSlot(e) && g <= XILT_MAX; e = XIL.NXT[e], ++g) {
            if (XIL.OPR[e] == XASSGN || XIL.OPR[e] == XVASGN) {
                int s = 0;
                if (olFirstToken(XIL.P1[e], &s) != NIDENT || s == p) return false;
            }
            if (e == DO(XED, O)) break;
        }
    }
    return true;
}

// A statement whose expressions the strip offset reaches: (P1, P2) held.
bool stripStatement(int op, bool& p1, bool& p2) {
    p1 = p2 = false;
    switch (op) {
    case XASSGN: case XVASGN: p1 = p2 = true; return true;
    case XWHERE: case XTHEN: case XELSIF: p1 = true; return true;
    case XBGNTR: case XENDTR: case XBGNVB: case XENDVB: case XNOOP: case XOTHRW: case XENDWH: case XELSE:
    case XENDIF: return true;
    // A statement kind not listed stops the strip mining, because its operands would keep the
    // index without the offset.
    default: return false;
    }
}

}  // namespace

int OXBKAD(int expression, int L, int strip, int lengthConst) {
    const OlToks t = olFromExpr(expression);
    OlToks out;
    bool changed = false;
    for (int k = 1; k <= t.n; ++k) {
        const int tk = t.tok[static_cast<std::size_t>(k)], p = t.pnt[static_cast<std::size_t>(k)];
        // The index i is copied and the offset added behind it, giving i s 64 * + in postfix for a
        // length of 64. An expression without L's index comes back with its own id, and 0 means
        // the new string could not be stored.
        out.push(tk, p);
        if (isLoopIndexToken(tk) && p == L) {
            pushOffset(out, strip, lengthConst);
            out.push(NPLUS, 0);
            changed = true;
        }
    }
    if (!changed) return expression;
    const int id = olToExpr(out);
    return id > 0 ? id : 0;
}

int OXBKLP(int L, int O) {
    Trace trace{"OXBKLP"};
    // Splits L into strips and puts a new loop over the strips around O, so that O repeats for one
    // strip of L at a time. Returns the strip loop or 0. Up to the call of DONEWV a refusal leaves
    // the nest untouched; after it a failure has to give up the nest.
    if (!doSlot(L) || !doSlot(O) || L == O || !olEncloses(O, L) || !tightDownTo(O, L)) return 0;
    for (int l : olLoopNest(O))
        if (!orderFree(l)) return 0;
    const int index = DO(INDX, L);
    if (index < 1 || index > SYM_MAX || SYM.Ty[index] != TINT) return 0;
    const OlToks vl = olFromSotb(DO(VL, L));
    if (!countHoistable(vl, O)) return 0;
    const int vbL = XIL.NXT[DO(XST, L)];
    if (!isLoopBracket(vbL, XBGNVB, L)) return 0;

    // Every new string is made before anything changes, naming the slot
    // the strip loop will take.
    const int length = OPT.SPACE;
    const int lengthConst = ECINT(length), lengthLess1 = ECINT(length - 1), one = ECINT(1);
    const int S = nextLoopSlot();
    // Room for four entries, as many as the brackets of one loop, is checked in advance so that
    // the list cannot run full halfway through.
    if (length < 1 || lengthConst < 1 || lengthLess1 < 1 || one < 1 || !xilRoom(4) || S < 1) return 0;
    // Collects the changes instead of making them: a later statement may still refuse, and the
    // words are only written once the strip loop is in place.
    std::vector<std::pair<int*, int>> rewritten;  // operand word, new id
    for (int e = DO(XST, L), g = 0; xilSlot(e) && g <= XILT_MAX; e = XIL.NXT[e], ++g) {
        bool p1 = false, p2 = false;
        const int op = XIL.OPR[e];
        if (!stripStatement(op, p1, p2)) return 0;
        if (op == XBGNVB && XIL.P1[e] != L) {
            const int K = XIL.P1[e];
            // The count of an inner loop that depends on L's index would need the offset as well,
            // and it is not rewritten here.
            if (holdsIndexOf(olFromExpr(XIL.P2[e]), L) || (doSlot(K) && holdsIndexOf(olFromSotb(DO(VL, K)), L)))
                return 0;
        }
        for (int* x : {p1 ? &XIL.P1[e] : nullptr, p2 ? &XIL.P2[e] : nullptr}) {
            if (x == nullptr || *x < 1) continue;
            const OlToks xt = olFromExpr(*x);
            for (int k = 1; k <= xt.n; ++k)
                if (xt.tok[static_cast<std::size_t>(k)] == NTEMP) return 0;
            if (!holdsIndexOf(xt, L)) continue;
            const int id = OXBKAD(*x, L, S, lengthConst);
            if (id < 1) return 0;
            rewritten.emplace_back(x, id);
        }
        if (e == DO(XED, L)) break;
    }
    // The strip count, (count + length - 1) / length; L's count in a strip,
    // MIN0(count - offset, length); its first and last index values.
    OlToks count = vl, unit;
    count.push(NCONST, lengthLess1);
    count.push(NPLUS, 0);
    count.push(NCONST, lengthConst);
    count.push(NDIVID, 0);
    unit.push(NCONST, one);
    const OlToks str = olFromSotb(DO(STR, L)), inc = olFromSotb(DO(INC, L));
    if (str.n < 1 || inc.n < 1) return 0;
    OlToks c = vl;
    pushOffset(c, S, lengthConst);
    c.push(NMINUS, 0);
    c.push(NCONST, lengthConst);
    c.push(NMIN0, 0);
    // First value: start + offset * step. Last value: first + (count in strip - 1) * step. With
    // start 1, step 2 and the counts above, strip 1 goes from 1 + 64 * 2 = 129 to 129 + 35 * 2 =
    // 199, the last value of the undivided loop.
    OlToks first = str;
    pushOffset(first, S, lengthConst);
    append(first, inc);
    first.push(NTIMES, 0);
    first.push(NPLUS, 0);
    OlToks last = first;
    append(last, c);
    last.push(NCONST, one);
    last.push(NMINUS, 0);
    append(last, inc);
    last.push(NTIMES, 0);
    last.push(NPLUS, 0);
    OlToks cx = c;
    const int vlId = olToSotb(c), exprId = olToExpr(cx), strId = olToSotb(first), endId = olToSotb(last);
    const int countSotb = olToSotb(count), oneSotb = olToSotb(unit);
    if (vlId < 1 || exprId < 1 || strId < 1 || endId < 1 || countSotb < 1 || oneSotb < 1) return 0;
    const int sIndex = GETNID(-TINT);
    if (sIndex < 1) return 0;

    // The strip loop around O.
    const int oStart = DO(XST, O), oEnd = DO(XED, O);
    const int around = DO(POU, O);
    // Noted while DONEST and the range ends still name O, so that they can be passed on to the
    // strip loop below.
    const bool outermost = O == DOTB.DONEST, rangeStart = XIL.XRNGFS == oStart, rangeEnd = XIL.XRNGND == oEnd;
    const int strip = DONEWV(O, O, sIndex, oneSotb, countSotb, countSotb, oneSotb, oStart, oEnd, 0);
    // The new strings already name slot S; a strip loop in another slot would leave the offsets
    // tied to the wrong loop.
    if (strip != S) {
        giveUp();
        return 0;
    }
    RSW.MADE.push_back(sIndex);
    // The copied words of O name the strip loop itself as its enclosing loop.
    DO(POU, strip) = around;
    DO(PRB, strip) = PRB_NOTCHOSEN;
    DO(DO_OXST_COL, strip) = 0;
    DO(DO_OXED_COL, strip) = 0;
    // Of O's marks only the wrapped one is passed on: the others describe choices and dependences
    // of O, not of the new loop.
    DO(DOBITC, strip) = dobit(DOBITC, O, DOBITC_WRAPPED) ? 1 << DOBITC_WRAPPED : 0;
    DO(DOBITS, strip) &= std::int32_t{1} << DOBITS_COPY;  // only the mark of a made loop
    DO(DOBIT3, strip) = 0;
    DO(DOBIT4, strip) = 0;
    DO(DOBIT5, strip) = 0;
    DO(PDP, strip) = 0;
    DO(COL_SYNC, strip) = 0;
    DO(DO_COUNT0, strip) = countSotb;
    // O's temporaries, label and alternative code stay O's.
    for (int col : {DO_TMPFST, DO_TMPLST, DO_LABEL0, DO_OPTCNT, DO_ALTCODE}) DO(col, strip) = 0;
    // Rounds up as the generated count does, and keeps 0 for a count that is not known.
    const auto strips = [&](int n) { return n > 0 ? (n + length - 1) / length : 0; };
    DO(COL_EXPECT, strip) = strips(DO(COL_EXPECT, L));
    DO(COL_KNOWNVL, strip) = strips(DO(COL_KNOWNVL, L));
    // The strip loop now encloses O, so the nest and the statement range have to begin and end
    // with it; otherwise walks would start inside it.
    if (outermost) DOTB.DONEST = strip;
    if (rangeStart) XIL.XRNGFS = DO(XST, strip);
    if (rangeEnd) XIL.XRNGND = DO(XED, strip);

    // L runs over one strip; its index tokens gain the strip offset.
    for (const auto& [x, id] : rewritten) *x = id;
    DO(VL, L) = vlId;
    XIL.P2[vbL] = exprId;
    DO(STR, L) = strId;
    DO(END, L) = endId;
    // An expected count is cut to one strip. A known count above the length is cleared, since the
    // last strip may be shorter (64, then 36 for 100); one that fits a single strip stays valid.
    if (DO(COL_EXPECT, L) > length) DO(COL_EXPECT, L) = length;
    if (DO(COL_KNOWNVL, L) > length) DO(COL_KNOWNVL, L) = 0;
    setDobit(DOBIT3, L, DOBIT3_LENGTH_TEST);
    setDobit(DOBIT4, L, DOBIT4_KEEP_START);
    setDobit(DOBIT5, L, DOBIT5_VARTRIP);
    for (int l : {strip, O, L}) setDobit(DOBITS, l, DOBITS_BRACKET);
    setDobit(DOBIT5, strip, DOBIT5_STRIP_LOOP);
    RSW.TRANSFORMED = true;
    noteAt(L, 395);
    return strip;
}

// ---- the driver ----------------------------------------------------------

void OXFORM(int& status) {
    Trace trace{"OXFORM"};
    status = 0;
    bool skipped = false;
    // Each pass is started only while neither flag is set, because a pass that stopped may have
    // left brackets and DO table out of step.
    const auto stopped = [] { return RUN.GIVEUP || RUN.ABANDON; };
    const auto dump = [](std::string_view title) {
        if (OPT.DBGMODE && OPT.DUMP_G2) VCXDMP(title);
    };
    dump("TOP OF OXFORM");
    OXTRBK();
    if (!stopped()) OXDIST();
    dump("OXDIST");
    if (!stopped()) OXCLPS(); else skipped = true;
    dump("OXCLPS");
    if (!stopped()) OXMOVE(); else skipped = true;
    dump("OXMOVE");
    if (!stopped()) OXRMIV(); else skipped = true;
    dump("OXRMIV");
    if (skipped || RUN.GIVEUP)
        status = -1;
    else
        status = RUN.ABANDON ? -1 : 0;
}

void OXUNRDCT(int& count, const int* operators, int* expressions) {
    Trace trace{"OXUNRDCT"};
    // Joins several updates of one item by one operator into the first expression: S a + and S b +
    // become S a + b +. On success count is 1; on a refusal count and expressions are unchanged,
    // because they are written last.
    if (count < 2) return;
    const int op = operators[0];
    if (op != NPLUS && op != NMINUS && op != NTIMES && op != NMAX0 && op != NMIN0) return;
    for (int k = 1; k < count; ++k)
        if (operators[k] != op) return;
    OlToks merged = olFromExpr(expressions[0]);
    // In postfix the last token is the outermost operator, so this makes sure the expression
    // really ends in the operator it is listed under.
    if (merged.n < 1 || merged.n > UNRDCT_MAX || merged.tok[static_cast<std::size_t>(merged.n)] != op) return;
    for (int k = 1; k <= merged.n; ++k) {
        const int tk = merged.tok[static_cast<std::size_t>(k)];
        if (tk == INTERNAL_A || tk == INTERNAL_B) return;
    }
    const int head = merged.tok[1], headp = merged.pnt[1];
    for (int c = 1; c < count; ++c) {
        const OlToks t = olFromExpr(expressions[c]);
        // The first operand must be the same token with the same pointer, and at least one more
        // operand and the operator must follow it.
        if (t.n < 3 || t.tok[1] != head || t.pnt[1] != headp || t.tok[static_cast<std::size_t>(t.n)] != op) return;
        // Starts at the second token: the value built so far takes the place of the repeated first
        // operand.
        for (int k = 2; k <= t.n; ++k) merged.push(t.tok[static_cast<std::size_t>(k)], t.pnt[static_cast<std::size_t>(k)]);
    }
    const int id = olToExpr(merged);
    if (id < 1) return;
    expressions[0] = id;
    count = 1;
}

}  // namespace zolt
