#include "flow/gotodrop.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "core/dotb.h"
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

// True when the statement at label e is, through other labels (CONTINUE)
// and ends of block IFs, a RETURN without alternate-return value or the
// END of the unit.
bool leadsToReturn(int e) {
    bool loopLabel = false;
    const int r = reachedFrom(e, [&](int l) { loopLabel = loopLabel || endsLoop(l); });
    if (loopLabel || !xilSlot(r)) return false;
    return (XIL.OPR[r] == XRETRN && XIL.P1[r] == 0) || XIL.OPR[r] == XEPROC;
}

// The statement before label statement e, over other labels, is a GO TO,
// an IF-GOTO or the end of a DO loop.
bool afterLoopOrBranch(int e) {
    int p = previousActive(e);
    for (int g = 0; xilSlot(p) && XIL.OPR[p] == XLABEL && g <= XILT_MAX; ++g) p = previousActive(p);
    return xilSlot(p) && (XIL.OPR[p] == XGOTO || XIL.OPR[p] == XIFGO || XIL.OPR[p] == XENDDO);
}

// GO TO L and IF (c) GO TO L, L leading to a RETURN, made RETURN and
// IF (c) RETURN; the labels so freed into freed. Before the loop passes,
// a label right after a GO TO, an IF-GOTO or the end of a DO loop is
// left: it may be the exit of a loop, which the IF-loop and EXIT rewrites
// look for.
bool gotosToReturn(std::vector<int>& freed, bool beforeLoops) {
    if (!inSubprogram()) return false;
    std::vector<int> returns;
    for (int e = 1, g = 0; xilSlot(e) && g <= XILT_MAX; e = XIL.NXT[e], ++g) {
        const int op = XIL.OPR[e];
        if (op == XENDTK) break;
        if (op == XCONTS) break;  // internal procedures end the unit's own statements
        if (op != XLABEL || XIL.P1[e] <= 0) continue;
        if (beforeLoops && afterLoopOrBranch(e)) continue;
        if (leadsToReturn(e)) returns.push_back(XIL.P1[e]);
    }
    if (returns.empty()) return false;
    std::sort(returns.begin(), returns.end());
    auto toReturn = [&](int label) { return std::binary_search(returns.begin(), returns.end(), label); };
    bool changed = false;
    for (int e = 1, g = 0; xilSlot(e) && g <= XILT_MAX; e = XIL.NXT[e], ++g) {
        const int op = XIL.OPR[e];
        if (op == XENDTK || op == XCONTS) break;
        if (op == XGOTO && toReturn(XIL.P1[e])) {
            freed.push_back(XIL.P1[e]);
            XILMOD(e, XRETRN, 0, 0, 0, 0);
            changed = true;
        } else if (op == XIFGO && toReturn(XIL.P2[e])) {
            // IF (c) RETURN: the IF-GOTO becomes the head of a one-statement
            // block; a full list leaves it as it was.
            int r = 0, end = 0;
            XILINS(e, XRETRN, 0, 0, 0, 0, r);
            if (!xilSlot(r)) return changed;
            XILINS(r, XENDIF, 0, 0, 0, 0, end);
            if (!xilSlot(end)) {
                XILDEL(r);
                return changed;
            }
            freed.push_back(XIL.P2[e]);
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

bool gotosLeadingOn(bool beforeLoops) {
    Trace trace{"GOTOLEAD"};
    // Copied lines keep their statements as read.
    if (OPT.COPYTHRU && !GDS.GENMODE) return false;
    // Both rewrites start from a GO TO or an IF-GOTO.
    if (!holdsGoto()) return false;
    std::vector<int> freed;
    bool changed = gotosToReturn(freed, beforeLoops);
    changed |= closingGotosDropped(freed);
    if (!changed) return false;
    RUN.UNITCHG = true;
    GFBUILD(3);
    std::sort(freed.begin(), freed.end());
    freed.erase(std::unique(freed.begin(), freed.end()), freed.end());
    bool dropped = false;
    for (int l : freed) dropped |= dropUnreachedLabel(l);
    if (dropped) GFBUILD(3);
    return true;
}

}  // namespace zolt
