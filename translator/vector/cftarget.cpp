/*
 * Gathers the loop orders of a statement's array operands in the list held by CFW, picks one as
 * target, and passes each side, or each mask and assignment of a WHERE block, to CFXFRM to be
 * brought to it. The list is shared state: clearList empties it, CFSXOR fills it in the sequence
 * of its calls, and CFCHOS reads it, so a left side collected first stands at entry 1. A left-side
 * temporary not yet stored as a whole may have its recorded order changed instead, which spares a
 * rewrite. Failures set RUN.GIVEUP, and callers stop on it.
 */
#include "vector/cftarget.h"

#include <algorithm>
#include <vector>

#include "core/artb.h"
#include "core/bits.h"
#include "core/exptab.h"
#include "core/msg.h"
#include "core/order.h"
#include "core/replwords.h"
#include "core/runstate.h"
#include "core/sotbtab.h"
#include "core/symtab.h"
#include "core/tmptab.h"
#include "core/tokens.h"
#include "core/trace.h"
#include "core/xil.h"
#include "vector/cfrepair.h"
#include "vector/cftokens.h"
#include "vector/cfwords.h"

namespace zolt {

namespace {

constexpr int TK_REDEND1 = 189, TK_REDEND2 = 190;

void giveUp() { RUN.GIVEUP = true; }

// An array temporary carries its table index negated in the pointer: -3 means temporary 3.
bool arrayTemp(int t, int p) { return t == NTEMP && p < 0 && -p <= TMPARR_MAX; }

void clearList() {
    CFW.NORD = 0;
    CFW.PATMAX = 0;
}

// Counts a repeated order instead of listing it twice: operands with orders 5, 8, 5 give entries
// 5, 8 with counts 2, 1. Entries keep the sequence in which they were first met, and CFLHS depends
// on that to find the left side's order at entry 1. Zero or less means no order and is ignored.
void addOrder(int o) {
    if (o <= 0) return;
    for (int i = 1; i <= CFW.NORD; ++i) {
        if (CFW.ORD[i] != o) continue;
        ++CFW.ORDCNT[i];
        return;
    }
    if (CFW.NORD >= CF_ORDERS) {
        MESOUT(MSG_T, 38, "CFSXOR", -1);
        return giveUp();
    }
    ++CFW.NORD;
    CFW.ORD[CFW.NORD] = o;
    CFW.ORDCNT[CFW.NORD] = 1;
}

// The order of one operand token; 0 for a token without one.
int operandOrder(int t, int p) {
    if (t == NVECC && artbSlot(p)) return ARTB.OP[p];
    if (arrayTemp(t, p)) return RPLW.SBCNT > 0 ? CFSPLT(TMPTAB.ORDER[-p]) : TMPTAB.ORDER[-p];
    if (t == TK_LOOPIDX2) return CFENOR(p);
    return 0;
}

// The order of the first operand of a left side.
int firstOrder(int id) {
    const CfView s = cfExprView(id);
    for (int k = 1; k <= s.n; ++k) {
        const int o = operandOrder(s.tok[k], s.pnt[k]);
        if (o > 0) return o;
    }
    return 0;
}

// The array temporary that a left side stores into as its first token, when
// it may still be given another order; 0 otherwise.
int freeLeftTemp(int left, int stmt) {
    const CfString s = exprTokens(left);
    if (s.n() < 1 || !arrayTemp(s.tok[1], s.pnt[1]) || RPLW.SBCNT != 0) return 0;
    const int t = -s.pnt[1];
    return cfAssignedBefore(t, stmt) ? 0 : t;
}

bool isReductionEnd(int t) { return t == TK_REDEND1 || t == TK_REDEND2; }

bool leftIsScalar(const CfString& s) {
    if (s.n() == 1) return s.tok[1] != NVECC && s.pnt[1] >= 0;
    for (int k = 1; k <= s.n(); ++k) {
        const int t = s.tok[k];
        if (t == TK_LOOPIDX1 || t == TK_LOOPIDX2 || t == NVECC || arrayTemp(t, s.pnt[k])) return false;
    }
    return true;
}

// The symbol an operand stores into or reads.
int operandSymbol(int t, int p) {
    if (t == NVECC && artbSlot(p)) return ARTB.PT[p];
    if (t == NIDENT) return p;
    if (arrayTemp(t, p)) return p - SYM_MAX;  // temporaries apart from symbols
    return 0;
}

// True when an assignment from first up to, not including, stop stores into
// an operand of expression mask.
bool storesMaskOperand(int first, int stop, int mask) {
    const CfString m = exprTokens(mask);
    std::vector<int> read;
    for (int k = 1; k <= m.n(); ++k) {
        const int s = operandSymbol(m.tok[k], m.pnt[k]);
        if (s != 0) read.push_back(s);
        if (m.tok[k] == NVECC && artbSlot(m.pnt[k])) {
            // Subscripts of the reference read their own operands.
            for (int d = 1; d <= std::min<int>(ARTB.NS[m.pnt[k]], ARTB_DIMS); ++d) {
                int start = 0, len = 0;
                if (!cfSotbString(ARTB.SS[d][m.pnt[k]], start, len)) continue;
                for (int i = 0; i < len; ++i) {
                    const int r = operandSymbol(SOTB.TOK[start + i], SOTB.PNT[start + i]);
                    if (r != 0) read.push_back(r);
                }
            }
        }
    }
    // Stores are compared by symbol and not by element, so a store into A(1) counts against a mask
    // that reads A(2). The guard bounds the walk should the chain run in a circle.
    for (int e = first, guard = 0; xilSlot(e) && e != stop && guard <= XILT_MAX; e = XIL.NXT[e], ++guard) {
        const int op = XIL.OPR[e];
        if (op != XVASGN && op != XASSGN) continue;
        const CfString l = exprTokens(XIL.P1[e]);
        if (l.n() < 1) continue;
        const int s = operandSymbol(l.tok[1], l.pnt[1]);
        if (s != 0 && std::find(read.begin(), read.end(), s) != read.end()) return true;
    }
    return false;
}

}  // namespace

bool cfAssignedBefore(int t, int stmt) {
    const int first = xilSlot(CFW.FIRSTXIL) ? XIL.NXT[CFW.FIRSTXIL] : 0;
    for (int e = first, guard = 0; xilSlot(e) && e != stmt && guard <= XILT_MAX; e = XIL.NXT[e], ++guard) {
        if (XIL.OPR[e] != XVASGN) continue;
        const CfString l = exprTokens(XIL.P1[e]);
        if (l.n() == 1 && l.tok[1] == NTEMP && l.pnt[1] == -t) return true;
    }
    return false;
}

void CFSXOR(int id) {
    Trace trace{"CFSXOR"};
    // Nothing below stores an expression.
    const CfView s = cfExprView(id);
    // A function reference has no order of its own and adds one more count to the order met last:
    // orders 5, 8 and then a reference count 5 once and 8 twice. A reference before any order adds
    // nothing.
    int last = 0;
    for (int k = 1; k <= s.n && !RUN.GIVEUP; ++k) {
        const int t = s.tok[k], p = s.pnt[k];
        if (t == TK_FUNCREF) {
            CFW.FORALLF = true;
            addOrder(last);
            continue;
        }
        if (t == NVECC && artbSlot(p)) CFW.PATMAX = std::max<int>(CFW.PATMAX, ARTB.SP[p]);
        const int o = operandOrder(t, p);
        if (o <= 0) continue;
        addOrder(o);
        last = o;
    }
}

// The longest order becomes the target. With reduced loops, an entry that holds one is first
// replaced by the order of its remaining loops, while the longest such entry is kept in its old
// form in cand. With K reduced, the entry (I,K,J) competes for target as (I,J) and for cand as
// (I,K,J). An entry made only of reduced loops becomes 0 and drops out, so target can stay 0.
void CFCHOS(int& target, int tie) {
    Trace trace{"CFCHOS"};
    target = 0;
    int targetCount = 0, cand = 0, candCount = 0;
    for (int i = 1; i <= CFW.NORD; ++i) {
        if (CFW.NRED > 0 && CFW.ORD[i] > 0) {
            const int o = CFW.ORD[i];
            std::int32_t kept[ORDER_LOOPS_MAX + 1] = {};
            int m = 0;
            for (int k = 1; k <= orderLength(o); ++k) {
                const int l = cfLoopAt(o, k);
                if (std::find(&CFW.RED[1], &CFW.RED[CFW.NRED + 1], l) == &CFW.RED[CFW.NRED + 1]) kept[++m] = l;
            }
            if (m != orderLength(o)) {
                if (orderLength(o) > orderLength(cand) ||
                    (orderLength(o) == orderLength(cand) && CFW.ORDCNT[i] > candCount)) {
                    cand = o;
                    candCount = CFW.ORDCNT[i];
                }
                CFW.ORD[i] = m == 0 ? 0 : CFENOR(&kept[1], m);
            }
        }
        const int o = CFW.ORD[i];
        if (o <= 0) continue;
        // On equal length, tie 0 lets the higher count win: two entries of length 2 with counts 1
        // and 3 choose the second. With tie 1 the first stays.
        if (orderLength(o) > orderLength(target) ||
            (tie == 0 && orderLength(o) == orderLength(target) && CFW.ORDCNT[i] > targetCount)) {
            target = o;
            targetCount = CFW.ORDCNT[i];
        }
    }
    if (target > 0) {
        for (int i = 1; i <= CFW.NORD && !RUN.GIVEUP; ++i)
            for (int k = 1; k <= orderLength(CFW.ORD[i]); ++k) CFORAW(target, cfLoopAt(CFW.ORD[i], k));
    }
    if (cand > 0)
        for (int r = 1; r <= CFW.NRED; ++r) CFORAW(cand, CFW.RED[r]);
    // Reduced loops must not stand between the target's loops in the full order. The scan matches
    // the target's loops one after another and stops at a reduced loop met too early; cand is then
    // rebuilt with the loops that target lacks in front. With target (I,J) and K reduced, (I,J,K)
    // passes, while (I,K,J) stops at K and becomes (K,I,J).
    if (cand > 0 && target > 0) {
        int j = 1;
        const int nt = orderLength(target);
        for (int k = 1; k <= orderLength(cand) && j <= nt; ++k) {
            const int l = cfLoopAt(cand, k);
            if (l == cfLoopAt(target, j))
                ++j;
            else if (std::find(&CFW.RED[1], &CFW.RED[CFW.NRED + 1], l) == &CFW.RED[CFW.NRED + 1])
                break;
        }
        if (j <= nt) {
            std::int32_t list[ORDER_LOOPS_MAX + 1] = {};
            int m = 0;
            for (int k = 1; k <= orderLength(cand); ++k)
                if (!cfHolds(target, cfLoopAt(cand, k)) && m < ORDER_LOOPS_MAX) list[++m] = cfLoopAt(cand, k);
            for (int k = 1; k <= nt && m < ORDER_LOOPS_MAX; ++k) list[++m] = cfLoopAt(target, k);
            cand = CFENOR(&list[1], m);
        }
    }
    CFW.FULL = cand > 0 ? cand : (CFW.NORD >= 1 ? CFW.ORD[1] : 0);
}

// Expects the list to have been filled from the left side first. When the left side is a free
// temporary and a later entry is at least as long as its order, the list is rebuilt from the right
// side alone to find the order preferred there. The temporary takes it only if the loops are the
// same: (I,J) may become (J,I) but not (J,K). Otherwise both sides are collected again, left
// first.
int CFLHS(int left, int right) {
    Trace trace{"CFLHS"};
    if (CFW.NORD < 1) return 0;
    const int first = CFW.ORD[1];
    const int t = freeLeftTemp(left, CFW.REPAIR);
    bool later = false;
    for (int i = 2; i <= CFW.NORD; ++i) later = later || orderLength(CFW.ORD[i]) >= orderLength(first);
    if (t == 0 || !later) return first;
    clearList();
    CFSXOR(right);
    int chosen = 0;
    CFCHOS(chosen, 0);
    if (chosen > 0 && cfSameLoops(chosen, TMPTAB.ORDER[t])) {
        TMPTAB.ORDER[t] = chosen;
        return chosen;
    }
    clearList();
    CFSXOR(left);
    CFSXOR(right);
    return CFW.NORD >= 1 ? CFW.ORD[1] : 0;
}

void CFASSN(int stmt, int& left, int& right) {
    Trace trace{"CFASSN"};
    CFW.REDUCT = false;
    clearList();
    CFW.NRED = 0;
    CFW.FULL = 0;
    CFW.KEYTOK = CFW.KEYPNT = 0;
    CFW.REPAIR = stmt;
    // The sign of right is the reduction mark; it is removed here, so the caller gets a positive
    // id back.
    if (right < 0) {
        right = -right;
        CFW.REDUCT = true;
    }
    bool mixed = false;
    CfString r = exprTokens(right);
    const bool endsReduction = isReductionEnd(r.last());
    // A loop mark names a loop to reduce unless NTRIPS follows it, and a loop named twice is
    // listed once. A mixed string, whose marks are followed by different tokens, cannot take the
    // scalar shortcut below unless it ends in a reduction end token.
    if (CFW.REDUCT) {
        int firstNext = -1;
        for (int k = 1; k <= r.n(); ++k) {
            if (r.tok[k] != TK_LOOPMARK) continue;
            const int next = k < r.n() ? r.tok[k + 1] : 0;
            if (firstNext < 0)
                firstNext = next;
            else if (next != firstNext)
                mixed = true;
            if (next == NTRIPS) continue;
            if (CFW.NRED >= CF_REDUCED) {
                MESOUT(MSG_T, 38, "CFASSN", -1);
                return giveUp();
            }
            if (std::find(&CFW.RED[1], &CFW.RED[CFW.NRED + 1], r.pnt[k]) == &CFW.RED[CFW.NRED + 1])
                CFW.RED[++CFW.NRED] = r.pnt[k];
        }
        if (endsReduction) mixed = false;
    }
    const CfString l = exprTokens(left);
    if (CFW.REDUCT && !mixed && leftIsScalar(l)) {
        CFW.NRED = 0;
        if (endsReduction) return;
        CfString stripped;
        // The first mark is dropped alone and each later one together with the token after it, so
        // one copy of that token remains: mark, X, mark, X, Y becomes X, Y. This relies on mixed
        // being false, which means the same token follows each mark.
        bool firstMark = true;
        for (int k = 1; k <= r.n(); ++k) {
            if (r.tok[k] != TK_LOOPMARK) {
                stripped.add(r.tok[k], r.pnt[k]);
                continue;
            }
            if (!firstMark) ++k;
            firstMark = false;
        }
        const int fresh = storeTokens(stripped);
        if (fresh < 1) return giveUp();
        right = fresh;
    } else if (l.n() >= 1) {
        CFW.KEYTOK = l.tok[1];
        CFW.KEYPNT = l.pnt[1];
    }
    CFSXOR(left);
    const bool leftOrder = CFW.NORD > 0;
    CFSXOR(right);
    if (RUN.GIVEUP) return;
    if (CFW.NRED == 0 && CFW.NORD == 0 && CFW.PATMAX == 0) return;
    int target = 0;
    // A reduction needs the full order that CFCHOS sets, so CFCHOS runs then even if the left side
    // gave an order; tie 1 keeps the left order against later ones of equal length.
    if (!leftOrder || CFW.NRED > 0)
        CFCHOS(target, leftOrder ? 1 : 0);
    else
        target = CFLHS(left, right);
    if (RUN.GIVEUP || (target <= 0 && CFW.NRED == 0)) return;
    CFXFRM(left, target, XIL.NXT[stmt], CFW.KEYTOK, CFW.KEYPNT);
    if (!RUN.GIVEUP) CFXFRM(right, target, 0, CFW.KEYTOK, CFW.KEYPNT);
}

int CFTMP1(int left, int target, int stmt) {
    const int t = freeLeftTemp(left, stmt);
    return t != 0 && cfSameLoops(TMPTAB.ORDER[t], target) ? -1 : 0;
}

int CFWHOR(int where, int first) {
    Trace trace{"CFWHOR"};
    const int left = XIL.P1[first];
    const int result = firstOrder(left);
    const int t = freeLeftTemp(left, first);
    if (t == 0) return result;
    // The mask is collected before the left side, so its order wins when length and count are
    // equal. Clearing the list also resets CFW.PATMAX, so CFWHRE has to test that value before it
    // calls this method.
    clearList();
    CFSXOR(XIL.P1[where]);
    CFSXOR(left);
    int chosen = 0;
    CFCHOS(chosen, 0);
    if (chosen > 0 && cfSameLoops(chosen, TMPTAB.ORDER[t])) {
        TMPTAB.ORDER[t] = chosen;
        return chosen;
    }
    return result;
}

void CFWHRE(int where, int& next) {
    Trace trace{"CFWHRE"};
    CFW.REPAIR = where;
    CFW.REDUCT = false;
    CFW.NRED = 0;
    CFW.KEYTOK = CFW.KEYPNT = 0;
    clearList();
    // The block's end: its XENDWH, nested blocks included.
    int end = 0, depth = 0, arrays = 0;
    // A nested WHERE raises depth and its XENDWH lowers it, so only the matching XENDWH ends the
    // scan. Nested masks and the sides of array assignments go into the same list.
    for (int e = where, guard = 0; xilSlot(e) && guard <= XILT_MAX; e = XIL.NXT[e], ++guard) {
        const int op = XIL.OPR[e];
        if (op == XWHERE) {
            ++depth;
            CFSXOR(XIL.P1[e]);
        } else if (op == XENDWH && --depth == 0) {
            end = e;
            break;
        } else if (op == XVASGN) {
            if (XIL.P2[e] < 0) XIL.P2[e] = -XIL.P2[e];
            const CfString l = exprTokens(XIL.P1[e]);
            const bool whole = l.n() == 1 && l.tok[1] == NIDENT;
            const bool array = !whole || (l.pnt[1] >= 1 && l.pnt[1] <= SYM_MAX && SYM.Kd[l.pnt[1]] == KARRAY);
            if (array) {
                ++arrays;
                CFSXOR(XIL.P1[e]);
                CFSXOR(XIL.P2[e]);
            }
        }
    }
    if (end == 0) {
        MESOUT(MSG_T, 41, "CFWHRE", -1);
        return giveUp();
    }
    next = XIL.NXT[end];
    if (RUN.GIVEUP) return;
    // Without an array assignment the block becomes an IF on the mask with NRANY appended, and
    // next moves to the first entry inside so that the walk goes on there. If that entry carries
    // BITS1_REDUCTION, the mask is left alone and next stays past the end.
    if (arrays == 0) {
        XIL.OPR[where] = XTHEN;
        XIL.OPR[end] = XENDIF;
        const int after = XIL.NXT[where];
        if (xilSlot(after) && BITTST(XIL.BITS1[after], BITS1_REDUCTION)) return;
        CfString c = exprTokens(XIL.P1[where]);
        c.add(NRANY, 0);
        const int cond = storeTokens(c);
        if (cond < 1) return giveUp();
        XIL.P1[where] = cond;
        next = after;
        return;
    }
    if (CFW.PATMAX == 0 && CFW.NORD == 1) return;
    int first = 0;
    for (int e = XIL.NXT[where], guard = 0; xilSlot(e) && e != end && guard <= XILT_MAX; e = XIL.NXT[e], ++guard)
        if (XIL.OPR[e] == XVASGN || XIL.OPR[e] == XASSGN) {
            first = e;
            break;
        }
    if (first == 0) return;
    int target = CFWHOR(where, first);
    int current = where;
    int maskAsRead = XIL.P1[where];
    int maskTemp = 0;
    int level = 0;           // WHERE blocks open at e, the current one included
    bool elsePart = false;   // e stands after the current block's ELSEWHERE
    for (int e = where, guard = 0; xilSlot(e) && guard <= XILT_MAX && !RUN.GIVEUP; ++guard) {
        const int op = XIL.OPR[e];
        if (e == end) break;
        if (op == XWHERE) ++level;
        else if (op == XENDWH) --level;
        else if (op == XOTHRW && level == 1) elsePart = true;
        if (op == XWHERE) {
            int mask = XIL.P1[e];
            CFXFRM(mask, target, 0, 0, 0);
            if (RUN.GIVEUP) return;
            XIL.P1[e] = mask;
        } else if (op == XVASGN) {
            const int left = XIL.P1[e];
            bool fits = firstOrder(left) == target;
            if (!fits && CFTMP1(left, target, e) == -1) {
                const CfString l = exprTokens(left);
                TMPTAB.ORDER[-l.pnt[1]] = target;
                fits = true;
            }
            if (!fits) {
                // Splitting before the block's first entry would leave an empty first half. After
                // a split, CFWHOR takes the new target from the statement itself, so that
                // statement fits when it is reached again.
                if (XIL.LST[e] == current) {
                    MESOUT(MSG_T, 41, "CFWHRE", -1);
                    return giveUp();
                }
                // The block is split before the statement; the second half
                // reads the mask as it stood before the block.
                if (maskTemp == 0 && storesMaskOperand(XIL.NXT[current], e, maskAsRead)) {
                    const int t = TMPENT(3, TLOGIC, 0);
                    if (t < 1) return giveUp();
                    TMPTAB.ORDER[t] = target;
                    CfString m;
                    m.add(NTEMP, -t);
                    maskTemp = storeTokens(m);
                    int made = 0;
                    XILBEF(where, XVASGN, maskTemp, XIL.P1[current], 0, XIL.CD[where], made);
                    if (maskTemp < 1 || !xilSlot(made)) return giveUp();
                    XIL.P1[current] = maskTemp;
                    maskAsRead = maskTemp;
                }
                // After the ELSEWHERE the second half runs where the mask
                // does not hold.
                int reopened = maskAsRead;
                if (elsePart) {
                    CfString m = exprTokens(maskAsRead);
                    m.add(NNOT, 0);
                    reopened = storeTokens(m);
                    if (reopened < 1) return giveUp();
                }
                // Both entries go in before e, which gives close, open, e. The old block is linked
                // to close, and the walk resumes at open so that the reopened mask is also
                // repaired for the new target.
                int close = 0, open = 0;
                XILBEF(e, XENDWH, 0, 0, 0, XIL.CD[current], close);
                XILBEF(e, XWHERE, reopened, end, 0, XIL.CD[current], open);
                if (!xilSlot(close) || !xilSlot(open)) return giveUp();
                XIL.P2[current] = close;
                current = open;
                target = CFWHOR(open, e);
                e = open;
                --level;  // the reopened block is counted again at e
                continue;
            }
            int l = XIL.P1[e], r = XIL.P2[e];
            CFXFRM(l, target, -1, 0, 0);
            if (!RUN.GIVEUP) CFXFRM(r, target, 0, 0, 0);
            if (RUN.GIVEUP) return;
            XIL.P1[e] = l;
            XIL.P2[e] = r;
        }
        e = XIL.NXT[e];
    }
}

}  // namespace zolt
