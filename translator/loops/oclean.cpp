/*
 * Decides which restructurings to request for a loop nest once its loops have been chosen, and
 * later turns unchosen loops back into sequential code. OCOPTS goes over the nest loops and tries
 * a collapse first, then a move or the hoisting of references, and leaves each request as bits in
 * the loop table. The collapse test runs from OCCLPS through OCCLOK and OCCLEX to OCCLAR, which
 * compare references through the shared lists in CL, so those lists must be reset before a new
 * check. OXRVRT is a separate pass over the statement chain that rewrites expressions and bounds
 * with OXRVEX and OXRVDO.
 */
#include "loops/oclean.h"

#include <algorithm>
#include <vector>

#include "core/adtab.h"
#include "core/bits.h"
#include "core/ctab.h"
#include "core/dotb.h"
#include "core/dumpform.h"
#include "core/exptab.h"
#include "core/options.h"
#include "core/order.h"
#include "core/pairmap.h"
#include "core/runstate.h"
#include "core/symtab.h"
#include "core/tmptab.h"
#include "core/tokens.h"
#include "core/trace.h"
#include "core/xil.h"
#include "loops/olsnap.h"
#include "loops/olwork.h"
#include "loops/oxform.h"

namespace zolt {

namespace {

constexpr int STACK_MAX = 17;
constexpr int REDUCT_FIRST = 145, REDUCT_LAST = 160, REDUCT_PRODUCT = 154;
constexpr int ARRINTR_FIRST = 139, ARRINTR_LAST = 147, ARRINTR_EXTRA = 156;

// Working state of one collapse check. The stack holds the loops open at the current statement,
// outermost first. Slot s records the s-th stacked index found in a reference and its subscript
// position, and slot 0 is not used. A negative nslots means that no reference has fixed the
// pattern yet.
struct CollapseLists {
    std::vector<int> stack;
    int slotLoop[STACK_MAX + 1] = {};
    int slotPos[STACK_MAX + 1] = {};
    int nslots = -1;
};
CollapseLists CL;

// A negative option counts as level 3, so it passes the test for a level above 2 in OCOPTS.
int optimisationLevel() { return OPT.OPTLEVEL < 0 ? 3 : OPT.OPTLEVEL; }

// A collapsed loop counts as chosen, because it runs as part of the loop it was collapsed into.
bool chosen(int loop) { return doSlot(loop) && (DO(PRB, loop) == PRB_OPTIMIZED || DO(PRB, loop) == PRB_COLLAPSED); }

bool stacked(int loop) { return std::find(CL.stack.begin(), CL.stack.end(), loop) != CL.stack.end(); }

int recordedCount() {
    int n = 0;
    for (int k = 1; k <= STACK_MAX; ++k)
        if (CL.slotLoop[k] > 0) ++n;
    return n;
}

// Empty slots are skipped, not counted as gaps: recorded positions 2 and 3 pass, 1 and 3 fail, and
// no recorded slot at all passes.
bool positionsConsecutive() {
    int prev = 0;
    for (int k = 1; k <= STACK_MAX; ++k) {
        if (CL.slotLoop[k] <= 0) continue;
        if (prev != 0 && CL.slotPos[k] != prev + 1) return false;
        prev = CL.slotPos[k];
    }
    return true;
}

// Follows PSTRT one step when it is set and takes the rank there. Anything out of range gives rank
// 0, which OCCLEX then refuses, since its stack holds at least the loop under test.
int arrayRank(int array) {
    if (array < 1 || array > SYM_MAX) return 0;
    int p = SYM.Ptkd[array];
    if (p >= 1 && p <= ADTAB_MAX && ADTAB.PSTRT[p] > 0) p = ADTAB.PSTRT[p];
    return p >= 1 && p <= ADTAB_MAX ? ADTAB.PDIM[p] : 0;
}

// Loops of an index order.
std::vector<int> orderLoops(int p) {
    // The entry at p is the header, and its loops stand in p+1 to p+n. A p below 1 gives an empty
    // list.
    std::vector<int> loops;
    const int n = p >= 1 ? orderLength(p) : 0;
    for (int k = 1; k <= n && p + k <= ORDT_MAX; ++k) loops.push_back(ORDT.W[p + k]);
    return loops;
}

// The matching NRPRN of the NLPRN at i, 0 when none.
int closingParen(const OlToks& t, int i) {
    // Nested parentheses are counted, so in A(B(I),J) the search from the first one ends at the
    // last token, not after I.
    int depth = 0;
    for (int k = i; k <= t.n; ++k) {
        const int tk = t.tok[static_cast<std::size_t>(k)];
        if (tk == NLPRN) ++depth;
        if (tk == NRPRN && --depth == 0) return k;
    }
    return 0;
}

bool isOne(int tok, int pnt) { return tok == NCONST && pnt >= 1 && pnt <= CTAB_MAX && ctIsInt(pnt) && ctValue(pnt) == 1; }

// The pair is matched in both directions, so the order of the arguments does not matter.
bool partnerLoops(int a, int b) {
    for (int k = 1; k <= LPM.count && k <= LOOPPAIR_MAX; ++k)
        if ((LPM.LATER[k] == a && LPM.PARTNER[k] == b) || (LPM.LATER[k] == b && LPM.PARTNER[k] == a)) return true;
    return false;
}

// Tells whether the index tokens of a loop must become its index variable. The answer depends on
// DOBITC_WITHOUTER, which OXRVRT sets at the loop's opening statement, so that statement must be
// handled before the body.
bool reverted(int loop) { return doSlot(loop) && !chosen(loop) && !dobit(DOBITC, loop, DOBITC_WITHOUTER); }

}  // namespace

void resetCollapseLists() { CL = CollapseLists{}; }

bool pushCollapseLoop(int loop) {
    // The limit equals the number of slots, so a full stack still has one slot for each of its
    // loops.
    if (static_cast<int>(CL.stack.size()) >= STACK_MAX) return false;
    CL.stack.push_back(loop);
    return true;
}

// Collects the stacked loop indices of one reference in order of appearance and compares them with
// the slots. The first reference fixes the pattern and later ones must repeat it: after A(I,J), a
// reference B(I,J) gives 4, but B(J,I) fails at the first slot. After a refusal the slots may be
// partly filled, so the lists need a reset before the next check.
int OCCLAR(const std::int32_t* tok, const std::int32_t* pnt, int first, int last) {
    int pos = 1, count = 0, depth = 0;
    int loops[STACK_MAX + 1] = {}, where[STACK_MAX + 1] = {};
    for (int k = first; k <= last; ++k) {
        const int tk = tok[k];
        if (tk == NLPRN) ++depth;
        if (tk == NRPRN) --depth;
        if (tk == NCOMMA && depth == 1) ++pos;
        if (tk == TK_LOOPIDX3 && stacked(pnt[k])) return -1;
        if (tk != TK_LOOPIDX1 || !stacked(pnt[k])) continue;
        // This test must come before the two stores below, which have room for 17 entries.
        if (++count > STACK_MAX) return -1;
        if (CL.slotLoop[count] > 0 && CL.slotLoop[count] != pnt[k]) return -1;
        loops[count] = pnt[k];
        where[count] = pos;
    }
    // The first reference with a stacked index sets the number of indices for those that follow.
    // With nslots at 2, a later reference holding only one stacked index is refused.
    if (CL.nslots < 0) {
        CL.nslots = count;
        for (int s = count + 1; s <= STACK_MAX; ++s) CL.slotLoop[s] = CL.slotPos[s] = 0;
    } else if (count != CL.nslots) {
        return -1;
    }
    for (int s = 1; s <= count; ++s) {
        // The collapsed indices must stand in neighbouring subscripts: A(I,5,J) gives positions 1
        // and 3 and is refused.
        if (s > 1 && where[s] != where[s - 1] + 1) return -1;
        if (CL.slotLoop[s] > 0 && CL.slotPos[s] != where[s]) return -1;
        CL.slotLoop[s] = loops[s];
        CL.slotPos[s] = where[s];
    }
    return 4;
}

void OCCLEX(int expression, int& flag) {
    flag = 0;
    const OlToks t = olFromExpr(expression);
    for (int k = 1; k <= t.n; ++k) {
        const int tk = t.tok[static_cast<std::size_t>(k)], p = t.pnt[static_cast<std::size_t>(k)];
        if (tk == TK_LOOPIDX2 || tk == TK_COMPSEL) {
            flag = -1;
            return;
        }
        if (tk == NTEMP && p < 0) {
            const int tmp = -p;
            if (tmp <= TMPARR_MAX) {
                int in = 0;
                const std::vector<int> order = orderLoops(TMPTAB.ORDER[tmp]);
                // An array temporary must run with all of the stacked loops or with none. With two
                // loops on the stack and one of them in its order, the count is 1 and the
                // expression is refused.
                for (int l : CL.stack) in += std::count(order.begin(), order.end(), l) > 0 ? 1 : 0;
                if (in > 0 && in < static_cast<int>(CL.stack.size())) {
                    flag = -1;
                    return;
                }
            }
        }
        if (tk != NIDENT || k + 1 > t.n || t.tok[static_cast<std::size_t>(k) + 1] != NLPRN) continue;
        const int close = closingParen(t, k + 1);
        if (close == 0) {
            flag = -1;
            return;
        }
        bool holds = false;
        for (int m = k + 1; m <= close; ++m)
            if (isLoopIndexToken(t.tok[static_cast<std::size_t>(m)]) && stacked(t.pnt[static_cast<std::size_t>(m)]))
                holds = true;
        // A name followed by parentheses that hold no stacked index does not vary with these loops
        // by way of its subscripts, so it puts no condition on the slots.
        if (!holds) continue;
        if (arrayRank(p) < static_cast<int>(CL.stack.size()) ||
            OCCLAR(t.tok.data(), t.pnt.data(), k + 1, close) != 4) {
            flag = -1;
            return;
        }
    }
    if (recordedCount() == 0) return;
    int lastLoop = 0;
    for (int s = 1; s <= STACK_MAX; ++s) {
        if (CL.slotLoop[s] <= 0) continue;
        if (lastLoop != 0 && !dobit(DOBIT5, lastLoop, DOBIT5_EXACT_FIT)) {
            flag = -1;
            return;
        }
        lastLoop = CL.slotLoop[s];
    }
    flag = dobit(DOBIT5, lastLoop, DOBIT5_COLLAPSIBLE) ? 0 : -1;
}

// Walks the statements of L from the one after its opening and keeps the loop stack in step with
// the loop brackets. The flag starts at -1 and becomes 0 only at the closing statement of L, so
// every early return is a refusal. The caller must have put L on the stack already.
void OCCLOK(int L, int& flag) {
    Trace trace{"OCCLOK"};
    flag = -1;
    const int end = DO(XED, L);
    for (int e = xilSlot(DO(XST, L)) ? XIL.NXT[DO(XST, L)] : 0, g = 0; xilSlot(e) && e != end && g <= XILT_MAX;
         e = XIL.NXT[e], ++g) {
        const int op = XIL.OPR[e];
        int f = 0;
        if (op == XASSGN || op == XVASGN) {
            OCCLEX(XIL.P2[e], f);
            if (f == 0) OCCLEX(XIL.P1[e], f);
        } else if (op == XWHERE || op == XTHEN) {
            OCCLEX(XIL.P1[e], f);
        } else if (op == XCALL) {
            return;
        } else if (op == XBGNVB && XIL.P1[e] != L) {
            const int K = XIL.P1[e];
            if (!doSlot(K) || dobit(DOBIT3, K, DOBIT3_NO_COLLAPSE) || dobit(DOBITS, K, DOBITS_DESELECTED) ||
                dobit(DOBITC, K, DOBITC_NO_CHOICE) || dobit(DOBIT5, K, DOBIT5_STMTVEC) || !pushCollapseLoop(K))
                return;
            // A deeper loop changes which indices a reference must hold, so the pattern is started
            // afresh for the statements inside it.
            for (int s = 0; s <= STACK_MAX; ++s) CL.slotLoop[s] = CL.slotPos[s] = 0;
            CL.nslots = -1;
        } else if (op == XENDVB) {
            const int K = XIL.P1[e];
            // At a loop end, each stacked loop must own a slot. A slot held by a partner loop is
            // renamed to the stacked loop and counts as found. A loop without a slot loses its
            // collapsible bit, and OCCLPS then leaves it out of the inner loops to be joined.
            for (int l : CL.stack) {
                bool found = false;
                for (int s = 1; s <= STACK_MAX && !found; ++s) {
                    const int r = CL.slotLoop[s];
                    if (r == l) found = true;
                    if (r > 0 && r != l && partnerLoops(r, l)) {
                        CL.slotLoop[s] = l;
                        found = true;
                    }
                }
                if (!found) clearDobit(DOBIT5, l, DOBIT5_COLLAPSIBLE);
            }
            if (!positionsConsecutive()) return;
            if (K == L) {
                flag = 0;
                return;
            }
            // The closed loop leaves the stack, and its slot is emptied if it is still
            // collapsible, so that it takes no part in the position check at the next loop end.
            if (!CL.stack.empty() && CL.stack.back() == K) CL.stack.pop_back();
            if (dobit(DOBIT5, K, DOBIT5_COLLAPSIBLE))
                for (int s = 1; s <= STACK_MAX; ++s)
                    if (CL.slotLoop[s] == K) CL.slotLoop[s] = CL.slotPos[s] = 0;
        }
        if (f != 0) return;
    }
}

// Goes from the innermost loop back to L through LAST and includes L itself. Loops that hold plain
// statements beside an inner loop can only be treated as tight after distribution, hence the
// request. The guard g ends the walk if the links should run in a circle.
void OCDSLP(int L) {
    Trace trace{"OCDSLP"};
    for (int l = DOINNR(L), g = 0; doSlot(l) && g <= DOTB_MAX; l = DO(LAST, l), ++g) {
        if (DO(NST, l) > 1 && dobit(DOBITC, l, DOBITC_WORSTPLAIN)) setDobit(DOBITC, l, DOBITC_DISTRIB);
        if (l == L) break;
    }
    setDobit(DOBITC, L, DOBITC_CHOSEN);
}

// Runs the cheap tests on bits and dependences first and the statement walk last. No PRB value or
// request bit is written until all of them have passed.
int OCCLPS(int L) {
    Trace trace{"OCCLPS"};
    RUN.GIVEUP = false;
    if (dobit(DOBITS, L, DOBITS_DESELECTED) || dobit(DOBIT3, L, DOBIT3_NO_COLLAPSE) || dobit(DOBITS, L, DOBITS_COLLAPSED) ||
        dobit(DOBIT5, L, DOBIT5_STMTVEC) || !dobit(DOBIT5, L, DOBIT5_COLLAPSIBLE))
        return -1;
    if (!dobit(DOBITC, L, DOBITC_TIGHTALL) && !dobit(DOBITC, L, DOBITC_WORSTPLAIN)) return -1;
    // An optimised loop further out already claims the nest, so L is not collapsed inside it.
    for (int o = DO(POU, L), g = 0; doSlot(o) && g <= DOTB_MAX; o = DO(POU, o), ++g)
        if (DO(PRB, o) == PRB_OPTIMIZED) return -1;
    // Collapsing is sound only when no loop of the nest carries a dependence.
    for (int l : olLoopNest(L))
        if (dobit(DOBIT3, l, DOBIT3_OUTER_DEP) || DO(DEPP, l) != 0 || dobit(DOBITC, l, DOBITC_NO_CHOICE) ||
            DO(PRB, l) == PRB_DATADEP)
            return -1;
    // The reset must come before the push, since it empties the stack as well as the slots. OCCLOK
    // relies on finding L there.
    resetCollapseLists();
    pushCollapseLoop(L);
    int flag = -1;
    OCCLOK(L, flag);
    if (flag != 0) return -1;
    // The list is built after OCCLOK, because that walk may have taken the collapsible bit from
    // some of the loops. With no inner loop left there is nothing to join to L.
    std::vector<int> inner;
    for (int l : olLoopNest(L))
        if (l != L && dobit(DOBIT5, l, DOBIT5_COLLAPSIBLE)) inner.push_back(l);
    if (inner.empty()) return -1;
    for (int l : inner) {
        // The choice passes outward: if an inner loop was the optimised one, L takes over that
        // state before the inner loop is marked as collapsed.
        if (DO(PRB, l) == PRB_OPTIMIZED && (DO(PRB, L) == 0 || DO(PRB, L) == PRB_NOTCHOSEN))
            DO(PRB, L) = PRB_OPTIMIZED;
        DO(PRB, l) = PRB_COLLAPSED;
        setDobit(DOBITS, l, DOBITS_COLLAPSED);
    }
    const int p = DO(PRB, L);
    if (p != -7 && p != PRB_OPTIMIZED && p != PRB_BLANK) DO(PRB, L) = PRB_OPTIMIZED;
    setDobit(DOBITC, L, DOBITC_COLLAPSE);
    OCDSLP(L);
    // With this bit on L and on the joined loops, OCOPTS passes over them when it reaches them
    // later.
    setDobit(DOBITS, L, DOBITS_COLLAPSED);
    return 4;
}

int OCSWIT(int L) {
    Trace trace{"OCSWIT"};
    if (dobit(DOBIT4, L, DOBIT4_NOSWAP)) return -1;
    // The loop state decides which column holds the pending value, and a value of 1 or more there
    // prevents the move.
    const int pending = DO(PRB, L) == PRB_BLANK ? DO(PDP, L) : DO(COL_SYNC, L);
    if (pending >= 1) return -1;
    if (dobit(DOBITC, L, DOBITC_TIGHTALL)) {
        setDobit(DOBITC, L, DOBITC_MOVE);
        setDobit(DOBITC, L, DOBITC_MVINALL);
        return 4;
    }
    // This nest is not tight, so the move is requested together with the distribution of its
    // loops. The tight case above needs no distribution.
    if (dobit(DOBITC, L, DOBITC_WORSTPLAIN)) {
        setDobit(DOBITC, L, DOBITC_MOVE);
        setDobit(DOBITC, L, DOBITC_MVINALL);
        OCDSLP(L);
        return 4;
    }
    return -1;
}

// Looks for one invariant reference in L that can be hoisted into the enclosing loop. The first
// hit settles the answer, because the request is a bit on the loop and not on a statement.
int OCRMIV(int L) {
    Trace trace{"OCRMIV"};
    const int O = DO(POU, L);
    if (DO(COL_KNOWNVL, L) <= 0 || DO(DEPP, L) >= 1 || !doSlot(O)) return -1;
    const int po = DO(PRB, O);
    // An enclosing loop the whole-nest vectoriser gave up (1) stays a plain
    // loop around the hoisted references.
    if (po >= 2 || po == PRB_DATADEP || po == PRB_TOOSHORT || dobit(DOBIT5, O, DOBIT5_STMTVEC)) return -1;
    const int end = DO(XED, L);
    for (int e = DO(XST, L), g = 0; xilSlot(e) && g <= XILT_MAX; e = XIL.NXT[e], ++g) {
        // Only statements without a condition are searched, since a reference under a condition
        // might not be evaluated at all in the original order. For assignments the search covers
        // P2 only.
        if (XIL.CD[e] < 1) {
            int expr = 0;
            if (XIL.OPR[e] == XASSGN || XIL.OPR[e] == XVASGN) expr = XIL.P2[e];
            if (XIL.OPR[e] == XWHERE || XIL.OPR[e] == XTHEN) expr = XIL.P1[e];
            int nl = 0, last = 0;
            if (expr > 0 && OXIVEX(expr, 0, L, O, nl, last) == 1) {
                setDobit(DOBITC, O, DOBITC_CHOSEN);
                setDobit(DOBITC, L, DOBITC_INVAR);
                return 4;
            }
        }
        if (e == end) break;
    }
    return -1;
}

// The result is the largest code seen: -1 when nothing was requested, 4 as soon as one loop made a
// request. A collapse has precedence, and the other options are tried for a loop only when it was
// not collapsed.
int OCOPTS() {
    Trace trace{"OCOPTS"};
    int result = -1, r = -1;
    for (int L : olNestLoops()) {
        if (dobit(DOBITC, L, DOBITC_NO_CHOICE) || dobit(DOBITS, L, DOBITS_COLLAPSED) || !xilSlot(DO(XST, L)) ||
            XIL.OPR[DO(XST, L)] != XBGNTR)
            continue;
        bool collapsed = false;
        if (OPT.COLLAPSE && DO(NST, L) > 1 && DO(DEPP, L) == 0 && !dobit(DOBITC, L, DOBITC_COLLAPSE)) {
            r = OCCLPS(L);
            result = std::max(result, r);
            collapsed = r == 4;
        }
        if (!collapsed && DO(PRB, L) == PRB_OPTIMIZED) {
            if (DO(NST, L) > 1) {
                r = OCSWIT(L);
                result = std::max(result, r);
            }
            const int O = DO(POU, L);
            if (doSlot(O) && optimisationLevel() > 2 && dobit(DOBIT4, O, DOBIT4_OUTER_ELEMENT)) {
                r = OCRMIV(L);
                result = std::max(result, r);
            }
        }
        // A root left unchosen around a chosen inner loop, with plain
        // assignments beside it: its pieces are distributed so that those
        // assignments are vectorised over it alone.
        if (!collapsed && DO(PRB, L) == PRB_NOTCHOSEN && DO(NST, L) > 1 && !doSlot(DO(POU, L)) &&
            DO(DEPP, L) == 0 && dobit(DOBITC, L, DOBITC_WORSTPLAIN) && !dobit(DOBITC, L, DOBITC_TEMPS)) {
            bool innerChosen = false;
            for (int l : olLoopNest(L))
                if (l != L && DO(PRB, l) == PRB_OPTIMIZED) innerChosen = true;
            if (innerChosen) {
                OCDSLP(L);
                r = 4;
                result = std::max(result, r);
            }
        }
        if (OPT.DBGMODE && OPT.DUMP_G5) {
            dumpEntry(2);
            dumpFmt("(' CLEAN-UP OF LOOP',I6,'  RESULT',I6)", {L, DO(PRB, L)});
            dumpFmt("(1X,31L2)", bitFlags(DO(DOBITC, L), 1, 31));
        }
        result = std::max(result, r);
    }
    return result;
}

// Goes outward from L and gathers the enclosing loops it can pass, stopping at the first that
// forbids it. If that is the direct parent, the result is -1 and no bit has been set. Otherwise L
// is moved outside the gathered loops only.
int OCOUTM(int L) {
    Trace trace{"OCOUTM"};
    std::vector<int> passed;
    for (int o = DO(POU, L), g = 0; doSlot(o) && g <= DOTB_MAX; o = DO(POU, o), ++g) {
        const bool open = DO(PRB, o) == 0 || DO(PRB, o) == PRB_DATADEP || DO(PRB, o) == PRB_NOTCHOSEN;
        const bool locked = dobit(DOBIT4, o, DOBIT4_NOSWAP) && DO(PRB, o) != -7;
        if (!open || !dobit(DOBITC, o, DOBITC_TIGHT1) || dobit(DOBITC, o, DOBITC_NO_CHOICE) || dobit(DOBIT3, o, DOBIT3_OUTER_DEP) ||
            locked)
            break;
        passed.push_back(o);
    }
    if (passed.empty()) return -1;
    for (int o : passed) {
        if (dobit(DOBITC, o, DOBITC_PLAIN)) OCDSLP(o);
        setDobit(DOBITC, o, DOBITC_OUTSIDE1);
        setDobit(DOBITC, o, DOBITC_CHOSEN);
    }
    setDobit(DOBITC, L, DOBITC_MOVE);
    setDobit(DOBITC, L, DOBITC_MVOUTALL);
    return 4;
}

// Copies the token list and replaces the index tokens of reverted loops. Such a token counts from
// zero, so it becomes the index variable minus one, written with the operator after its operands.
// On refusal the expression keeps its old id.
void OXRVEX(int& expression, int /*entry*/, int state, int& status) {
    status = 0;
    const OlToks in = olFromExpr(expression);
    if (in.n < 1) return;
    OlToks out;
    bool changed = false;
    for (int k = 1; k <= in.n; ++k) {
        const int tk = in.tok[static_cast<std::size_t>(k)], p = in.pnt[static_cast<std::size_t>(k)];
        if (isLoopIndexToken(tk) && reverted(p)) {
            const int index = DO(INDX, p);
            if (index < 1 || index > SYM_MAX) {
                status = -1;
                return;
            }
            changed = true;
            const bool nextOnePlus = k + 2 <= in.n && isOne(in.tok[static_cast<std::size_t>(k) + 1], in.pnt[static_cast<std::size_t>(k) + 1]) &&
                                     in.tok[static_cast<std::size_t>(k) + 2] == NPLUS;
            const bool prevOne = out.n >= 1 && isOne(out.tok[static_cast<std::size_t>(out.n)], out.pnt[static_cast<std::size_t>(out.n)]) &&
                                 k + 1 <= in.n && in.tok[static_cast<std::size_t>(k) + 1] == NPLUS;
            if (nextOnePlus) {
                out.push(NIDENT, index);
                k += 2;
            } else if (prevOne) {
                // Here the 1 came first and has already been copied, as in 1, loop index, NPLUS.
                // It is taken back from the output and the NPLUS is skipped, which again leaves
                // only I.
                --out.n;
                out.push(NIDENT, index);
                k += 1;
            } else {
                out.push(NIDENT, index);
                out.push(NCONST, CT_INT_ONE);
                out.push(NMINUS, 0);
            }
            continue;
        }
        if (tk == NTEMP) {
            // A temporary running with a reverted loop would need a new
            // order or a name: refused.
            if (p > 0) {
                status = -1;
                return;
            }
            const int tmp = -p;
            if (tmp <= TMPARR_MAX)
                for (int l : orderLoops(TMPTAB.ORDER[tmp]))
                    if (reverted(l)) {
                        status = -1;
                        return;
                    }
        }
        // A reduction marked with a reverted loop would lose the loop it runs over, so it cannot
        // be rewritten.
        if (tk >= REDUCT_FIRST && tk <= REDUCT_LAST && k + 1 <= in.n &&
            in.tok[static_cast<std::size_t>(k) + 1] == TK_LOOPMARK && reverted(in.pnt[static_cast<std::size_t>(k) + 1])) {
            status = -1;
            return;
        }
        if (state != 0 && ((tk >= ARRINTR_FIRST && tk <= ARRINTR_LAST) || tk == ARRINTR_EXTRA)) {
            status = -1;
            return;
        }
        out.push(tk, p);
    }
    // An expression without reverted indices keeps its id and no new entry is made, so callers can
    // compare ids to see whether something changed.
    if (!changed) return;
    const int id = olToExpr(out);
    if (id < 1) {
        status = -1;
        return;
    }
    expression = id;
}

// Turns the bound string into an expression, rewrites that, and turns it back. A single name or
// constant holds no loop index and is left at once. If a step fails, the bound stays as it was.
void OXRVDO(int& bound) {
    const OlToks t = olFromSotb(bound);
    if (t.n < 1) return;
    if (t.n == 1 && (t.tok[1] == NIDENT || t.tok[1] == NCONST)) return;
    OlToks copy = t;
    int id = olToExpr(copy);
    if (id < 1) return;
    const int old = id;
    int status = 0;
    OXRVEX(id, 0, 0, status);
    if (status != 0 || id == old) return;
    OlToks out = olFromExpr(id);
    const int s = olToSotb(out);
    if (s > 0) bound = s;
}

// Walks the current range once, opening a sub-block at each outermost unchosen loop and closing it
// at the loop end. A refusal stops the walk with status -1, and statements rewritten before it
// stay rewritten.
void OXRVRT(int& status) {
    Trace trace{"OXRVRT"};
    status = 0;
    std::vector<int> subBlocks;
    int e = XIL.XRNGFS;
    const int root = DOTB.DONEST;
    if (doSlot(root) && e == DO(XST, root)) {
        int l = root;
        // When the range starts at the root loop, the leading nests whose outer loop is chosen are
        // passed over. If the last nest is reached this way, there is nothing to revert. Otherwise
        // the walk begins at the first outer loop that was not chosen.
        for (int g = 0; doSlot(l) && chosen(l) && g <= DOTB_MAX; ++g) {
            if (l == DOTB.DONSTE) return;
            const std::vector<int> nest = olLoopNest(l);
            if (nest.empty() || nest.back() == DOTB.DONSTE) return;
            l = DO(NEXT, nest.back());
        }
        if (doSlot(l) && l != root && xilSlot(DO(XST, l))) e = DO(XST, l);
    }
    int depth = 0, vectorLoop = 0;
    const int end = XIL.XRNGND;
    for (int g = 0; xilSlot(e) && g <= XILT_MAX; ++g) {
        const int op = XIL.OPR[e];
        // The successor is read before the statement is handled, because the steps below may
        // delete it or insert beside it.
        const int next = XIL.NXT[e];
        if (op == XBGNTR) ++depth;
        if (op == XENDTR && XIL.P1[e] > 0) --depth;
        if (depth > 0) {
            int st = 0;
            if (op == XASSGN || op == XVASGN) {
                int p2 = XIL.P2[e], p1 = XIL.P1[e];
                OXRVEX(p2, e, 0, st);
                if (st == 0) OXRVEX(p1, e, 0, st);
                // Both sides are stored only when both were accepted, so an assignment is never
                // left half rewritten.
                if (st == 0) {
                    XIL.P2[e] = p2;
                    XIL.P1[e] = p1;
                }
            } else if (op == XWHERE || op == XTHEN) {
                int p1 = XIL.P1[e];
                OXRVEX(p1, e, 0, st);
                if (st == 0) XIL.P1[e] = p1;
            } else if (op == XCALL && XIL.P2[e] > 0) {
                int p2 = XIL.P2[e];
                OXRVEX(p2, e, 0, st);
                if (st == 0) XIL.P2[e] = p2;
            } else if (op == XBGNVB && doSlot(XIL.P1[e])) {
                const int L = XIL.P1[e];
                DOTB.DOCUR = L;
                if (!subBlocks.empty()) setDobit(DOBITC, L, DOBITC_CHOSEN);
                if (dobit(DOBIT5, L, DOBIT5_VARTRIP) && XIL.P2[e] > 0) {
                    int p2 = XIL.P2[e];
                    OXRVEX(p2, e, 0, st);
                    if (st == 0 && p2 != XIL.P2[e]) {
                        // The length is kept twice, as an expression in the statement and as a
                        // string in VL, and both must change together.
                        XIL.P2[e] = p2;
                        OlToks v = olFromExpr(p2);
                        const int s = olToSotb(v);
                        if (s > 0) DO(VL, L) = s;
                    }
                }
                if (st == 0 && dobit(DOBIT4, L, DOBIT4_KEEP_START)) {
                    int b = DO(STR, L);
                    OXRVDO(b);
                    DO(STR, L) = b;
                    b = DO(END, L);
                    OXRVDO(b);
                    DO(END, L) = b;
                    b = DO(INC, L);
                    OXRVDO(b);
                    DO(INC, L) = b;
                }
                if (chosen(L)) {
                    if (vectorLoop == 0) vectorLoop = L;
                } else if (!dobit(DOBIT5, L, DOBIT5_KEEP_SUBBLOCKS)) {
                    bool outerChosen = false;
                    for (int o = DO(POU, L), q = 0; doSlot(o) && q <= DOTB_MAX; o = DO(POU, o), ++q)
                        if (chosen(o)) outerChosen = true;
                    // An unchosen loop inside a chosen one gets the bit that makes reverted()
                    // false, so its index tokens in the body stay as they are. Without a chosen
                    // loop around it, it becomes a sub-block.
                    if (outerChosen) {
                        setDobit(DOBITC, L, DOBITC_WITHOUTER);
                    } else if (dobit(DOBIT5, L, DOBIT5_NEWINDEX)) {
                        st = -1;  // a new index variable is not made here
                    } else {
                        int made = 0;
                        XILINS(e, XBGNSB, DO(INDX, L), L, 0, XIL.CD[e], made);
                        if (!xilSlot(made)) {
                            st = -1;
                        } else {
                            subBlocks.push_back(L);
                            RSW.TRANSFORMED = true;
                        }
                    }
                }
            } else if (op == XENDVB && doSlot(XIL.P1[e])) {
                const int L = XIL.P1[e];
                DOTB.DOCUR = DO(POU, L);
                if (!chosen(L) && !dobit(DOBITC, L, DOBITC_WITHOUTER) && !dobit(DOBIT5, L, DOBIT5_KEEP_SUBBLOCKS) &&
                    !subBlocks.empty() && subBlocks.back() == L) {
                    int made = 0;
                    XILBEF(e, XENDSB, L, 0, 0, XIL.CD[e], made);
                    if (!xilSlot(made)) st = -1;
                    subBlocks.pop_back();
                }
                if (L == vectorLoop) vectorLoop = 0;
            } else if ((op == XCNAWT || op == XCNADV)) {
                // The loop number is in the low half of P1. For a reverted loop the statement is
                // removed, and for other loops only its P2 is rewritten.
                const int L = lowHalf(XIL.P1[e]);
                if (!chosen(L) && !dobit(DOBITC, L, DOBITC_WITHOUTER)) {
                    XILDEL(e);
                } else if (XIL.P2[e] > 0) {
                    int p2 = XIL.P2[e];
                    OXRVEX(p2, e, 0, st);
                    if (st == 0) XIL.P2[e] = p2;
                }
            }
            if (st != 0) {
                status = -1;
                return;
            }
        }
        if (e == end) break;
        e = next;
    }
}

}  // namespace zolt
