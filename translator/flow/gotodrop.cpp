#include "flow/gotodrop.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "core/dotb.h"
#include "core/exptab.h"
#include "core/options.h"
#include "core/runstate.h"
#include "core/scope.h"
#include "core/symtab.h"
#include "core/tokens.h"
#include "core/trace.h"
#include "core/xil.h"
#include "core/gendecl.h"
#include "flow/flowgraph.h"
#include "flow/ifblock.h"

namespace zolt {

namespace {

// Statements that neither act nor end a part: passed over when looking
// for what follows.
constexpr bool passedOver(int op) { return op == XNOOP || op == XBGNTR || op == XENDTR; }

int nextActive(int e) {
    int n = XIL.NXT[e];
    for (int g = 0; xilSlot(n) && passedOver(XIL.OPR[n]) && g <= XILT_MAX; ++g) n = XIL.NXT[n];
    return n;
}

int previousActive(int e) {
    int p = XIL.LST[e];
    for (int g = 0; xilSlot(p) && passedOver(XIL.OPR[p]) && g <= XILT_MAX; ++g) p = XIL.LST[p];
    return p;
}

bool endsLoop(int label) {
    for (int l = DO(NEXT, 1), g = 0; doSlot(l) && g <= DOTB_MAX; l = DO(NEXT, l), ++g)
        if (DO(LABL, l) == label) return true;
    return false;
}

// The END IF of the construct whose ELSE IF or ELSE part is e; 0 when
// none closes it first.
int constructEnd(int e) {
    for (int g = 0; xilSlot(e) && XIL.OPR[e] != XENDIF && g <= XILT_MAX; ++g) e = nextBranchEnd(e, 0);
    return xilSlot(e) ? e : 0;
}

// The first statement that acts from s on, passing over labels (each
// handed to label), END IFs, and ELSE parts to their END IF: where
// falling through from before s goes.
template <class F>
int reachedFrom(int s, F&& label) {
    for (int g = 0; xilSlot(s) && g <= XILT_MAX; ++g) {
        const int op = XIL.OPR[s];
        if (op == XLABEL) {
            label(XIL.P1[s]);
        } else if (op == XELSIF || op == XELSE) {
            s = constructEnd(s);
            if (!xilSlot(s)) return 0;
        } else if (!passedOver(op) && op != XENDIF) {
            return s;
        }
        s = XIL.NXT[s];
    }
    return 0;
}

// The statement before label statement e, over other labels; 0 when none.
int beforeLabels(int e) {
    int p = previousActive(e);
    for (int g = 0; xilSlot(p) && XIL.OPR[p] == XLABEL && g <= XILT_MAX; ++g) p = previousActive(p);
    return xilSlot(p) ? XIL.OPR[p] : 0;
}

// The statement before label statement e is a GO TO, an IF-GOTO or the end
// of a DO loop.
bool afterLoopOrBranch(int e) {
    const int op = beforeLabels(e);
    return op == XGOTO || op == XIFGO || op == XENDDO;
}

// A jump's target: where the rewrite may go, and the assignments of its
// tail, copied in front of the RETURN.
struct ExitTail {
    int label = 0;
    int count = 0;      // assignments, at most two
    int assign[2] = {};
};

// Fall-through from s: the first statement that acts, labels passed over;
// 0 when a passed label ends a DO loop.
int fallsTo(int s) {
    bool loopLabel = false;
    const int r = reachedFrom(s, [&](int l) { loopLabel = loopLabel || endsLoop(l); });
    return loopLabel ? 0 : r;
}

// A RETURN without alternate-return value or the END of the unit.
bool plainExit(int r) {
    return xilSlot(r) && ((XIL.OPR[r] == XRETRN && XIL.P1[r] == 0) || XIL.OPR[r] == XEPROC);
}

// The symbol of a one-token expression naming a scalar variable (or, for
// a right side, a named constant); 0 for anything else.
int plainScalar(int id, bool value) {
    int tok = 0, pnt = 0;
    if (!singleTokenOf(id, tok, pnt) || tok != NIDENT || pnt < 1 || pnt > SYM_LAST) return 0;
    const int kind = SYM.Kd[pnt];
    return kind == KSCA || (value && kind == KCPARM) ? pnt : 0;
}

// A constant, optionally negated: one NCONST token, or NCONST then NUMNUS.
bool plainConstant(int id) {
    int start = 0, len = 0;
    if (!liveExprSpan(id, start, len)) return false;
    if (len == 1) return EXPTAB.TOK[start] == NCONST;
    return len == 2 && EXPTAB.TOK[start] == NCONST && EXPTAB.TOK[start + 1] == NUMNUS;
}

// The index of a DO loop of the unit: a copy inside that loop would
// redefine it.
bool loopIndex(int s) {
    for (int l = DO(NEXT, 1), g = 0; doSlot(l) && g <= DOTB_MAX; l = DO(NEXT, l), ++g)
        if (DO(INDX, l) == s) return true;
    return false;
}

// s = c or s = v of scalars, s no loop index, v not assigned earlier in
// the tail; an assignment that carries a condition or a mark of a later
// pass is no plain one.
bool plainAssignment(int e, const ExitTail& tail) {
    if (!xilSlot(e) || XIL.OPR[e] != XASSGN || XIL.P3[e] != 0 || XIL.CD[e] != 0) return false;
    const int s = plainScalar(XIL.P1[e], false);
    if (s == 0 || loopIndex(s)) return false;
    if (plainConstant(XIL.P2[e])) return true;
    const int v = plainScalar(XIL.P2[e], true);
    if (v == 0) return false;
    for (int k = 0; k < tail.count; ++k)
        if (plainScalar(XIL.P1[tail.assign[k]], false) == v) return false;
    return true;
}

// The tail from label statement e, through other labels (CONTINUE) and
// ends of block IFs: at most two plain assignments (only with copies
// allowed), then a plain RETURN or the END of the unit.
bool exitTail(int e, bool copies, ExitTail& tail) {
    tail.label = XIL.P1[e];
    tail.count = 0;
    for (int r = fallsTo(e);; r = fallsTo(XIL.NXT[r])) {
        if (plainExit(r)) return true;
        if (!copies || tail.count == 2 || !plainAssignment(r, tail)) return false;
        tail.assign[tail.count++] = r;
    }
}

bool holdsEntry() {
    for (int e = 1, g = 0; xilSlot(e) && g <= XILT_MAX; e = XIL.NXT[e], ++g)
        if (XIL.OPR[e] == XENTRY) return true;
    return false;
}

// Deletes the entries after a up to last.
void dropInserted(int a, int last) {
    for (int p = last, g = 0; xilSlot(p) && p != a && g <= XILT_MAX; ++g) {
        const int before = XIL.LST[p];
        XILDEL(p);
        p = before;
    }
}

// The assignments of tail copied after a (after one another); the last
// copy, or 0 with nothing left inserted when the list is full.
int copyTail(int a, const ExitTail& tail) {
    int at = a;
    for (int k = 0; k < tail.count; ++k) {
        const int t = tail.assign[k];
        const int left = storeTokens(exprTokens(XIL.P1[t]));
        const int right = storeTokens(exprTokens(XIL.P2[t]));
        int n = 0;
        if (left > 0 && right > 0) XILINS(at, XASSGN, left, right, 0, 0, n);
        if (!xilSlot(n)) {
            dropInserted(a, at);
            return 0;
        }
        at = n;
    }
    return at;
}

// GO TO L and IF (c) GO TO L, L leading to a RETURN, made RETURN and
// IF (c) RETURN; L leading through one or two plain assignments to a
// RETURN, those assignments copied in front of it when tails is set. The
// labels so freed into freed. Before the loop passes, a label right after a GO TO, an
// IF-GOTO or the end of a DO loop is left: it may be the exit of a loop,
// which the IF-loop and EXIT rewrites look for.
bool gotosToReturn(std::vector<int>& freed, bool beforeLoops, bool tails) {
    if (!inSubprogram()) return false;
    // An ENTRY makes a tail a way into another entry's statements.
    const bool copies = tails && !holdsEntry();
    std::vector<ExitTail> exits;
    for (int e = 1, g = 0; xilSlot(e) && g <= XILT_MAX; e = XIL.NXT[e], ++g) {
        const int op = XIL.OPR[e];
        if (op == XENDTK) break;
        if (op == XCONTS) break;  // internal procedures end the unit's own statements
        if (op != XLABEL || XIL.P1[e] <= 0) continue;
        if (beforeLoops && afterLoopOrBranch(e)) continue;
        // A label right after a loop is that loop's EXIT, when EXIT is made.
        ExitTail tail;
        if (exitTail(e, copies && beforeLabels(e) != XENDDO, tail)) exits.push_back(tail);
    }
    if (exits.empty()) return false;
    std::sort(exits.begin(), exits.end(), [](const ExitTail& a, const ExitTail& b) { return a.label < b.label; });
    auto exitAt = [&](int label) -> const ExitTail* {
        const auto at = std::lower_bound(exits.begin(), exits.end(), label,
                                         [](const ExitTail& t, int l) { return t.label < l; });
        return at != exits.end() && at->label == label ? &*at : nullptr;
    };
    bool changed = false;
    for (int e = 1, g = 0; xilSlot(e) && g <= XILT_MAX; e = XIL.NXT[e], ++g) {
        const int op = XIL.OPR[e];
        if (op == XENDTK || op == XCONTS) break;
        if (op == XGOTO) {
            const ExitTail* tail = exitAt(XIL.P1[e]);
            if (tail == nullptr) continue;
            // The copies go after the GO TO, which then becomes the RETURN.
            const int last = tail->count > 0 ? copyTail(e, *tail) : e;
            if (last == 0) return changed;
            freed.push_back(tail->label);
            if (last != e) {
                int r = 0;
                XILINS(last, XRETRN, 0, 0, 0, 0, r);
                if (!xilSlot(r)) {
                    dropInserted(e, last);
                    freed.pop_back();
                    return changed;
                }
                XILDEL(e);
                e = r;
            } else {
                XILMOD(e, XRETRN, 0, 0, 0, 0);
            }
            changed = true;
        } else if (op == XIFGO) {
            const ExitTail* tail = exitAt(XIL.P2[e]);
            if (tail == nullptr) continue;
            // IF (c) RETURN: the IF-GOTO becomes the head of a block of the
            // copies and the RETURN; a full list leaves it as it was.
            const int last = tail->count > 0 ? copyTail(e, *tail) : e;
            if (last == 0) return changed;
            int r = 0, end = 0;
            XILINS(last, XRETRN, 0, 0, 0, 0, r);
            if (xilSlot(r)) XILINS(r, XENDIF, 0, 0, 0, 0, end);
            if (!xilSlot(end)) {
                dropInserted(e, xilSlot(r) ? r : last);
                return changed;
            }
            freed.push_back(tail->label);
            XILMOD(e, XTHEN, XIL.P1[e], 0, 0, 0);
            e = end;
            changed = true;
        }
    }
    return changed;
}

// GO TO L closing a part of a block IF, when L follows the construct.
bool closingGotosDropped(std::vector<int>& freed) {
    std::vector<int> closing;
    std::vector<std::pair<int, int>> labels;  // (label, its statement)
    for (int e = 1, g = 0; xilSlot(e) && g <= XILT_MAX; e = XIL.NXT[e], ++g) {
        const int op = XIL.OPR[e];
        if (op == XENDTK) break;
        if (op == XLABEL) labels.emplace_back(XIL.P1[e], e);
        if (op != XGOTO) continue;
        const int next = nextActive(e), prev = previousActive(e);
        if (!xilSlot(next) || !xilSlot(prev)) continue;
        const int nop = XIL.OPR[next], pop = XIL.OPR[prev];
        // The part keeps a statement of its own.
        if ((nop == XELSIF || nop == XELSE || nop == XENDIF) && pop != XTHEN && pop != XELSIF && pop != XELSE)
            closing.push_back(e);
    }
    if (closing.empty()) return false;
    std::sort(labels.begin(), labels.end());
    bool changed = false;
    for (int e : closing) {
        const auto at = std::lower_bound(labels.begin(), labels.end(), std::make_pair(XIL.P1[e], 0));
        if (at == labels.end() || at->first != XIL.P1[e] || !partEndLeadsTo(nextActive(e), at->second)) continue;
        freed.push_back(XIL.P1[e]);
        XIL.OPR[e] = XNOOP;
        changed = true;
    }
    return changed;
}

}  // namespace

namespace {

// The unit changed: the graph rebuilt and the labels no branch reaches
// any more dropped.
void labelsFreed(std::vector<int>& freed) {
    RUN.UNITCHG = true;
    GFBUILD(3);
    std::sort(freed.begin(), freed.end());
    freed.erase(std::unique(freed.begin(), freed.end()), freed.end());
    bool dropped = false;
    for (int l : freed) dropped |= dropUnreachedLabel(l);
    if (dropped) GFBUILD(3);
}

// Copied lines keep their statements as read; every rewrite starts from a
// GO TO or an IF-GOTO.
bool rewritable() { return !(OPT.COPYTHRU && !GDS.GENMODE) && holdsGoto(); }

}  // namespace

bool gotosLeadingOn(bool beforeLoops) {
    Trace trace{"GOTOLEAD"};
    if (!rewritable()) return false;
    std::vector<int> freed;
    bool changed = gotosToReturn(freed, beforeLoops, false);
    changed |= closingGotosDropped(freed);
    if (!changed) return false;
    labelsFreed(freed);
    return true;
}

bool exitTailsCopied() {
    Trace trace{"GOTOTAIL"};
    if (!rewritable()) return false;
    std::vector<int> freed;
    if (!gotosToReturn(freed, false, true)) return false;
    labelsFreed(freed);
    return true;
}

}  // namespace zolt
