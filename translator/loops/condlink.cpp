/*
 * Keeps the links between statements and the block IF and WHERE constructs around them. CD names
 * the header an entry stands under, P2 of a header the next header or the end of its construct,
 * and P3 a logical temporary holding its condition. WHRSET rebuilds CD and P2 over a range; WHRTMP
 * supplies P3 on demand; IFCHOP takes a statement out of its construct, calling WHRTMP when the
 * condition must outlive the original test. All of them edit the shared XIL table in place and
 * walk it through NXT, LST and CD, so these must be sound on entry.
 */
#include "loops/condlink.h"

#include <cstdlib>

#include "core/bits.h"
#include "core/ctab.h"
#include "core/dotb.h"
#include "core/exptab.h"
#include "core/msg.h"
#include "core/order.h"
#include "core/runstate.h"
#include "core/tmptab.h"
#include "core/tokens.h"
#include "core/trace.h"
#include "core/xil.h"
#include "core/xiledit.h"
#include "loops/scaldep.h"
#include "core/vecwords.h"

namespace zolt {

namespace {

bool isHead(int op) { return op == XTHEN || op == XWHERE; }
bool isMiddle(int op) { return op == XELSIF || op == XELSE || op == XOTHRW; }
bool isEnd(int op) { return op == XENDIF || op == XENDWH; }

int opOf(int e) { return xilSlot(e) ? XIL.OPR[e] : 0; }

// The sign of the pointer tells the kinds apart: temporary 5 is written 5 as a scalar and -5 as an
// array. WHRTMP tests that sign later.
int tempExpr(int t, bool array) {
    const std::int32_t tok[2] = {0, NTEMP};
    const std::int32_t pnt[2] = {0, array ? -t : t};
    return EXPADD(1, tok, pnt);
}

// The operand is the signed temporary pointer, not an expression number; the operator follows its
// operand in the string.
int notExpr(int operand) {
    const std::int32_t tok[3] = {0, NTEMP, NNOT};
    const std::int32_t pnt[3] = {0, operand, 0};
    return EXPADD(2, tok, pnt);
}

int falseExpr() {
    if (EXPFALSE > 0) return EXPFALSE;
    const std::int32_t tok[2] = {0, NCONST};
    const std::int32_t pnt[2] = {0, CT_FALSE};
    return EXPADD(1, tok, pnt);
}

bool nestOrders() { return VCW.WHLNST || ORDT.NESTPASS; }

// The index order of a stored condition (mode 2).
int conditionOrder(int cond) {
    int start = 0, len = 0;
    EXPGET(cond, start, len);
    if (len < 1) return 0;
    // The strings are read from element 1, hence the start - 1.
    return CFFDOR(len, &EXPTAB.TOK[start - 1], &EXPTAB.PNT[start - 1], 2);
}

// Puts the .FALSE. start of a nested temporary in place: after the copy's
// XBGNVB, or before the outermost construct around the head when a nest is
// translated as a whole or no XBGNVB marks the copy.
int insertFalse(int head, int texpr, bool array, bool afterBlockStart) {
    const int op = array ? XVASGN : XASSGN;
    int n = 0;
    const bool blockStart = xilSlot(VCW.MARK) && XIL.OPR[VCW.MARK] == XBGNVB;
    const bool nested = nestOrders() && doSlot(DOTB.DOCUR) && DO(NST, DOTB.DOCUR) > 1;
    // The assignment of a nested temporary runs only when the enclosing branch is taken. Its
    // .FALSE. start must therefore stand where no condition controls it, which is what WHRNOT
    // finds.
    if (blockStart && (afterBlockStart || !nested))
        XILINS(VCW.MARK, op, texpr, falseExpr(), 0, 0, n);
    else
        XILBEF(WHRNOT(head), op, texpr, falseExpr(), 0, 0, n);
    return n;
}

// Makes the head's temporary: assigned the condition before the head, which
// then tests it. The temporary's expression, 0 when none could be made.
int makeHeadTemp(int head, bool forceArray) {
    const int cond = XIL.P1[head];
    const int order = nestOrders() ? conditionOrder(cond) : 0;
    const bool array = forceArray || XIL.OPR[head] == XWHERE || order > 0;
    const int t = TMPENT(array ? TMP_ARRAY_CLASS : 1, TLOGIC, 0);
    if (t == 0) return 0;
    // An array temporary needs an index order here; when the condition yields none, the order
    // CFENOR gives for the current loop serves.
    if (array && nestOrders()) TMPTAB.ORDER[t] = order > 0 ? order : CFENOR(DOTB.DOCUR);
    const int texpr = tempExpr(t, array);
    if (texpr == 0) return 0;
    int assign = 0;
    XILBEF(head, array ? XVASGN : XASSGN, texpr, cond, 0, XIL.CD[head], assign);
    if (assign == 0) return 0;
    // P1 equal to P3 marks a header that already tests its temporary; WHRTMP relies on it to avoid
    // making a second one.
    XIL.P1[head] = XIL.P3[head] = texpr;
    if (XIL.CD[head] != 0) {
        const int init = insertFalse(head, texpr, array, false);
        if (init != 0) BITSET(XIL.BITS1[init], BITS1_COND_INIT);
    }
    DDRELK(cond, head, assign, 2);
    return texpr;
}

}  // namespace

// Returns the expression that stands for the branch condition of an entry, or 0 on failure; a
// negative entry forces an array temporary. The result is kept in P3, so a repeated call returns
// it without inserting anything.
int WHRTMP(int entry) {
    Trace trace{"WHRTMP"};
    const bool forceArray = entry < 0;
    const int e = std::abs(entry);
    if (!xilSlot(e)) return 0;
    const int op = XIL.OPR[e];
    const bool elseBranch = op == XELSE || op == XOTHRW;
    if ((XIL.P3[e] != 0 && XIL.P3[e] == XIL.P1[e]) || (elseBranch && XIL.P3[e] != 0)) return XIL.P3[e];
    int tok = 0, pnt = 0;
    // An outermost condition that is already a bare temporary is used as it stands. A nested one
    // goes on to makeHeadTemp, which also adds the .FALSE. start.
    if (isHead(op) && XIL.CD[e] == 0 && singleTokenOf(XIL.P1[e], tok, pnt) && tok == NTEMP &&
        (pnt > 0 || (-pnt <= TMPARR_MAX && TMPTAB.POINT[-pnt] <= 0))) {
        XIL.P3[e] = XIL.P1[e];
        return XIL.P3[e];
    }
    // CD of an ELSE or OTHERWISE is the header before it in the same construct. If that is an ELSE
    // IF, message 41 is given and the result is 0.
    const int head = elseBranch ? XIL.CD[e] : e;
    if (!isHead(opOf(head))) {
        MESOUT(MSG_T, 41, "WHRTMP", -1);
        return 0;
    }
    int texpr = 0;
    if (XIL.P3[head] != 0 && XIL.P3[head] == XIL.P1[head] && singleTokenOf(XIL.P3[head], tok, pnt))
        texpr = XIL.P3[head];
    else
        texpr = makeHeadTemp(head, forceArray);
    if (texpr == 0) return 0;
    int result = texpr;
    if (elseBranch) {
        singleTokenOf(texpr, tok, pnt);
        result = notExpr(pnt);
        // In a nested construct .NOT. t is not enough. With the outer condition false, t keeps its
        // .FALSE. start and .NOT. t would be true although the branch is not run. So a second
        // temporary u takes .NOT. t under the outer condition and starts .FALSE. itself.
        const int around = opOf(XIL.CD[head]);
        const bool nested = op == XOTHRW ? (around == XWHERE || around == XOTHRW)
                                         : (around == XTHEN || around == XELSIF || around == XELSE);
        if (nested) {
            const bool array = op == XOTHRW;
            const int u = TMPENT(array ? TMP_ARRAY_CLASS : 1, TLOGIC, 0);
            if (u == 0) return 0;
            if (array && nestOrders() && pnt < 0) TMPTAB.ORDER[u] = TMPTAB.ORDER[-pnt];
            const int uexpr = tempExpr(u, array);
            int assign = 0;
            XILBEF(head, array ? XVASGN : XASSGN, uexpr, result, 0, XIL.CD[head], assign);
            if (uexpr == 0 || assign == 0) return 0;
            insertFalse(head, uexpr, array, !array);
            result = uexpr;
        }
    }
    if (result == 0) return 0;
    XIL.P3[e] = result;
    return result;
}

// Walks from first up to, but not including, last with a stack of open headers. For THEN 10,
// statement 11, ELSE 12, statement 13, ENDIF 14 and base 0, CD becomes 0, 10, 10, 12, 12, while P2
// of 10 is 12 and P2 of 12 is 14. A negative first leaves CD unchanged at the base level.
void WHRSET(int first, int last, int base) {
    Trace trace{"WHRSET"};
    const bool keepOuter = first < 0;
    // Only levels 0..level are read, each written when it was reached.
    int stack[WHRSET_DEPTH + 1];
    int level = 1;
    stack[1] = base;
    // Level 0 is reached when the range holds the end of the base's own construct; entries after
    // it take the base's CD.
    stack[0] = base > 0 && xilSlot(base) ? XIL.CD[base] : 0;
    auto fail = [] { MESOUT(MSG_T, ORDT.NESTPASS ? 45 : 41, "WHRSET", -1); };
    int e = std::abs(first);
    for (int guard = 0; xilSlot(e) && e != last && guard <= XILT_MAX; ++guard) {
        const int op = XIL.OPR[e];
        int next = XIL.NXT[e];
        if (op != XPROCD && op != XDOINT && op != XEXTNS && (level != 1 || !keepOuter)) XIL.CD[e] = stack[level];
        if (isHead(op)) {
            const int end = op == XTHEN ? XENDIF : XENDWH, mid = op == XTHEN ? XELSE : XOTHRW;
            // Constructs without statements are deleted, with or without an ELSE part. The
            // successors are read before the deletions, and last is never deleted because it ends
            // the walk.
            const int a = next, b = xilSlot(a) ? XIL.NXT[a] : 0;
            if (opOf(a) == end && a != last) {
                XILDEL(e);
                XILDEL(a);
                e = b;
                continue;
            }
            if (opOf(a) == mid && opOf(b) == end && a != last && b != last) {
                next = XIL.NXT[b];
                XILDEL(e);
                XILDEL(a);
                XILDEL(b);
                e = next;
                continue;
            }
            if (level >= WHRSET_DEPTH) {
                fail();
                return;
            }
            stack[++level] = e;
        } else if (isMiddle(op)) {
            if (level < 1) {
                fail();
                return;
            }
            if (xilSlot(stack[level])) XIL.P2[stack[level]] = e;
            // A middle header replaces its predecessor on the same level, so the following
            // statements hang from it.
            stack[level] = e;
        } else if (isEnd(op)) {
            if (level < 1) {
                fail();
                return;
            }
            if (xilSlot(stack[level])) XIL.P2[stack[level]] = e;
            --level;
        }
        e = next;
    }
}

// Moves a statement out to the level of the enclosing header. Last in the construct, the end moves
// in front of it; first after the head, it moves before the head; otherwise the construct is
// closed before it and reopened after it. A negative statement forces the split.
void IFCHOP(int statement) {
    Trace trace{"IFCHOP", TraceClass::Major};
    const bool force = statement < 0;
    const int s = std::abs(statement);
    if (!xilSlot(s)) return;
    const int c = XIL.CD[s];
    if (!xilSlot(c)) return;
    const bool where = XIL.OPR[c] == XWHERE || XIL.OPR[c] == XOTHRW;
    const int closeOp = where ? XENDWH : XENDIF, reopenOp = where ? XWHERE : XTHEN;
    int h = c;
    for (int guard = 0; xilSlot(h) && !isHead(XIL.OPR[h]) && guard <= XILT_MAX; ++guard) h = XIL.CD[h];
    if (!xilSlot(h) || !isHead(XIL.OPR[h])) {
        MESOUT(MSG_T, 41, "IFCHOP", -1);
        return;
    }
    const int o = XIL.CD[h];
    const int before = XIL.LST[s], after = XIL.NXT[s];
    if (!force && opOf(after) == closeOp) {
        if (before != c) {
            XILMOV(after, before);  // the construct now ends before s
        } else {
            // s stands alone in its branch: drop the empty headers in front
            // of it, and the end when the head went too.
            int x = c;
            // With THEN, ELSE, s, ENDIF both headers go and then the end. With THEN, a, ELSE, s,
            // ENDIF only the ELSE goes, and the end moves up behind a.
            bool headGone = false;
            while (xilSlot(x) && XIL.LST[s] == x && (isHead(XIL.OPR[x]) || isMiddle(XIL.OPR[x]))) {
                const int op = XIL.OPR[x], prev = XIL.LST[x];
                XILDEL(x);
                if (isHead(op)) {
                    headGone = true;
                    break;
                }
                x = prev;
            }
            if (headGone) {
                XILDEL(after);
            } else {
                XILMOV(after, XIL.LST[s]);
            }
        }
        XIL.CD[s] = o;
        return;
    }
    if (!force && before == c && isHead(XIL.OPR[c])) {
        // The temporary comes first: its assignment lands before the head, and LST read afterwards
        // puts s behind that assignment, so s cannot disturb the condition.
        if (WHRTMP(c) == 0) return;
        XILMOV(s, XIL.LST[c]);
        XIL.CD[s] = o;
        return;
    }
    const int t = WHRTMP(c);
    if (t == 0) return;
    int close = 0, reopen = 0;
    XILBEF(s, closeOp, 0, 0, 0, c, close);
    if (close == 0) return;
    // The reopened part tests the saved value, as statements before it may have changed the
    // condition's operands. It takes over P2 of c, which must be read before it is overwritten
    // with the new end.
    XILINS(s, reopenOp, t, XIL.P2[c], t, o, reopen);
    if (reopen == 0) return;
    XIL.P2[c] = close;
    // Entries directly under c now belong to the reopened header, including a following ELSE or
    // the old end. Those inside inner constructs keep their own headers.
    for (int e = XIL.NXT[reopen], guard = 0; xilSlot(e) && e != VCW.VBEND && XIL.CD[e] != 0 && guard <= XILT_MAX;
         e = XIL.NXT[e], ++guard)
        if (XIL.CD[e] == c) XIL.CD[e] = reopen;
    XIL.CD[s] = o;
}

// Finds the entry before which unconditional code can go. Going back, the first entry with CD 0 is
// the outermost head; a block start or translation end met earlier gives the entry after it.
int WHRNOT(int statement) {
    if (!xilSlot(statement) || XIL.CD[statement] == 0) return statement;
    for (int e = XIL.LST[statement], guard = 0; xilSlot(e) && guard <= XILT_MAX; e = XIL.LST[e], ++guard) {
        if (e == VCW.COPYST && XIL.OPR[e] == XBGNTR) return statement;
        if (XIL.CD[e] == 0 && XIL.OPR[e] != XBGNVB && XIL.OPR[e] != XENDTR) return e;
        if (XIL.OPR[e] == XBGNVB || XIL.OPR[e] == XENDTR) return XIL.NXT[e];
    }
    return statement;
}

// The search begins with the statement itself, so a WHERE or OTHERWISE header returns itself; 0
// means none encloses it.
int WHRNXT(int statement) {
    for (int e = statement, guard = 0; xilSlot(e) && guard <= XILT_MAX; e = XIL.CD[e], ++guard)
        if (XIL.OPR[e] == XWHERE || XIL.OPR[e] == XOTHRW) return e;
    return 0;
}

// One optimized loop in the condition's index order is enough to choose the WHERE forms; otherwise
// the block IF forms are set.
void WHROOO(int n, const std::int32_t* tokens, const std::int32_t* pointers, int& head, int& middle, int& end) {
    const int order = CFFDOR(n, tokens, pointers, 2);
    bool translated = false;
    for (int k = 1; k <= orderLength(order); ++k) {
        const int l = ORDT.W[order + k];
        translated = translated || (doSlot(l) && DO(PRB, l) == PRB_OPTIMIZED);
    }
    head = translated ? XWHERE : XTHEN;
    middle = translated ? XOTHRW : XELSE;
    end = translated ? XENDWH : XENDIF;
}

// An entry that is not a middle header comes back unchanged. A broken CD chain gives an invalid
// slot, so the result needs checking.
int constructHead(int entry) {
    int c = entry;
    for (int g = 0; xilSlot(c) && g <= XILT_MAX; ++g) {
        const int op = XIL.OPR[c];
        if (op != XELSE && op != XOTHRW && op != XELSIF) break;
        c = XIL.CD[c];
    }
    return c;
}

}  // namespace zolt
