#include "flow/gotodrop.h"

#include <algorithm>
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

// True when the statement at label e, through other labels (CONTINUE),
// is a RETURN without alternate-return value or the END of the unit.
bool leadsToReturn(int e) {
    for (int s = e, g = 0; xilSlot(s) && g <= XILT_MAX; s = XIL.NXT[s], ++g) {
        const int op = XIL.OPR[s];
        if (op == XLABEL) {
            if (endsLoop(XIL.P1[s])) return false;
            continue;
        }
        if (passedOver(op)) continue;
        return (op == XRETRN && XIL.P1[s] == 0) || op == XEPROC;
    }
    return false;
}

// GO TO L and IF (c) GO TO L, L leading to a RETURN, made RETURN and
// IF (c) RETURN; the labels so freed into freed.
bool gotosToReturn(std::vector<int>& freed) {
    const int unit = PSCOPE.CURUNIT;
    if (unit < 1 || unit > SYM_LAST || (SYM.Kd[unit] != KSUB && SYM.Kd[unit] != KFUNC && SYM.St[unit] != 7)) return false;
    std::vector<int> returns;
    for (int e = 1, g = 0; xilSlot(e) && g <= XILT_MAX; e = XIL.NXT[e], ++g) {
        const int op = XIL.OPR[e];
        if (op == XENDTK) break;
        if (op == XCONTS) break;  // internal procedures end the unit's own statements
        if (op == XLABEL && XIL.P1[e] > 0 && leadsToReturn(e)) returns.push_back(XIL.P1[e]);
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
            freed.push_back(XIL.P2[e]);
            XILMOD(e, XTHEN, XIL.P1[e], 0, 0, 0);
            int r = 0, end = 0;
            XILINS(e, XRETRN, 0, 0, 0, 0, r);
            if (!xilSlot(r)) return changed;
            XILINS(r, XENDIF, 0, 0, 0, 0, end);
            if (!xilSlot(end)) return changed;
            e = end;
            changed = true;
        }
    }
    return changed;
}

// The END IF of the construct whose ELSE IF, ELSE or END IF part is e.
int constructEnd(int e) {
    int depth = 0;
    for (int s = e, g = 0; xilSlot(s) && g <= XILT_MAX; s = XIL.NXT[s], ++g) {
        const int op = XIL.OPR[s];
        if (op == XENDTK || op == XEPROC) return 0;
        if (op == XTHEN) ++depth;
        else if (op == XENDIF && depth-- == 0) return s;
    }
    return 0;
}

// True when leaving the part ending before e reaches the label statement
// of label: past the END IF of its construct, and of enclosing constructs
// whose parts end there too, over other labels.
bool partLeadsTo(int e, int label) {
    for (int s = e, g = 0; xilSlot(s) && g <= XILT_MAX; ++g) {
        const int op = XIL.OPR[s];
        if (op == XELSIF || op == XELSE || op == XENDIF) {
            s = constructEnd(s);
            if (!xilSlot(s)) return false;
            s = nextActive(s);
        } else if (op == XLABEL) {
            if (XIL.P1[s] == label) return true;
            if (endsLoop(XIL.P1[s])) return false;
            s = nextActive(s);
        } else {
            return false;
        }
    }
    return false;
}

// GO TO L closing a part of a block IF, when L follows the construct.
bool closingGotosDropped(std::vector<int>& freed) {
    bool changed = false;
    for (int e = 1, g = 0; xilSlot(e) && g <= XILT_MAX; e = XIL.NXT[e], ++g) {
        const int op = XIL.OPR[e];
        if (op == XENDTK) break;
        if (op != XGOTO) continue;
        const int next = nextActive(e), prev = previousActive(e);
        if (!xilSlot(next) || !xilSlot(prev)) continue;
        const int nop = XIL.OPR[next], pop = XIL.OPR[prev];
        if (nop != XELSIF && nop != XELSE && nop != XENDIF) continue;
        // The part keeps a statement of its own.
        if (pop == XTHEN || pop == XELSIF || pop == XELSE) continue;
        if (!partLeadsTo(next, XIL.P1[e])) continue;
        freed.push_back(XIL.P1[e]);
        XIL.OPR[e] = XNOOP;
        changed = true;
    }
    return changed;
}

}  // namespace

bool gotosLeadingOn() {
    Trace trace{"GOTOLEAD"};
    // Copied lines keep their statements as read.
    if (OPT.COPYTHRU && !GDS.GENMODE) return false;
    std::vector<int> freed;
    bool changed = gotosToReturn(freed);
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
