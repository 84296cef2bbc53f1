#include "flow/flowgraph.h"

#include "core/dotb.h"
#include "core/trace.h"
#include "core/xil.h"
#include "core/xiledit.h"
#include "core/runstate.h"

namespace zolt {

FlowWords FLW;

void resetFlowWords() { FLW = FlowWords{}; }

namespace {

bool onList(int e) { return e >= 1 && e <= XILT_MAX; }

bool transfers(int op) { return op == XSTOP || op == XLEAVE || op == XCYCLE || op == XGOTO || op == XRETRN; }

bool opensLoop(int op) { return op == XDO || op == XDOWHL || op == XDOFVR || op == XDOUNT; }

// Statements at which a run of dead code ends (outside every construct
// opened in the run).
bool endsDeadRun(int op) {
    switch (op) {
        case XLABEL: case XENTRY: case XDATA: case XDATA2: case XDATA3: case XFORMT: case XENDTK:
        case XEPROC: case XCONTS: case XCASE: case XDFLT: case XNSLCT: case XENDIF: case XELSIF:
        case XELSE: case XENDDO: case XINCLD: case XNDINC: case XBGNTR: case XENDTR:
            return true;
        default:
            return false;
    }
}

// Statements a dead run must not hold: a label or an entry may be reached
// from elsewhere, and FORMAT, DATA and bracket statements are kept.
bool keptInRun(int op) {
    switch (op) {
        case XLABEL: case XENTRY: case XDATA: case XDATA2: case XDATA3: case XFORMT: case XENDTK:
        case XEPROC: case XCONTS: case XPROCD: case XINCLD: case XNDINC: case XBGNTR: case XENDTR:
        case XBINTF: case XEINTF:
            return true;
        default:
            return false;
    }
}

// A GO TO whose label follows inside a construct opened after it (a DO or
// block IF between the GO TO and the label that does not close first).
bool opensBeforeItsLabel(int s) {
    int loops = 0, ifs = 0;
    for (int e = XIL.NXT[s], guard = 0; onList(e) && guard <= XILT_MAX; e = XIL.NXT[e], ++guard) {
        const int op = XIL.OPR[e];
        if (op == XLABEL || XIL.P1[e] == XIL.P1[s]) return loops != 0 || ifs != 0;
        if (op == XDO || op == XDOWHL) ++loops;
        if (op == XENDDO) --loops;
        if (op == XTHEN) ++ifs;
        if (op == XENDIF) --ifs;
    }
    return loops != 0 || ifs != 0;
}

// The last statement of the dead run after the transfer s, 0 when there is
// none or the run holds a statement that must stay.
int deadRunEnd(int s) {
    int loops = 0, ifs = 0, selects = 0, last = 0;
    for (int e = XIL.NXT[s], guard = 0; onList(e) && guard <= XILT_MAX; e = XIL.NXT[e], ++guard) {
        const int op = XIL.OPR[e];
        if (loops <= 0 && ifs <= 0 && selects <= 0 && endsDeadRun(op)) return last;
        if (keptInRun(op)) return 0;
        if (opensLoop(op)) ++loops;
        if (op == XENDDO) --loops;
        if (op == XTHEN) ++ifs;
        if (op == XENDIF) --ifs;
        if (op == XSLCT) ++selects;
        if (op == XNSLCT) --selects;
        last = e;
    }
    return 0;
}

// Deletes the statements after each unconditional transfer up to the next
// statement that may be reached otherwise.
void deleteDeadCode() {
    int interfaces = 0;
    for (int s = 1, guard = 0; onList(s) && guard <= XILT_MAX; s = XIL.NXT[s], ++guard) {
        const int op = XIL.OPR[s];
        if (op == XBINTF) ++interfaces;
        if (op == XEINTF) --interfaces;
        if (!transfers(op) || interfaces > 0) continue;
        if (op == XGOTO && opensBeforeItsLabel(s)) continue;
        const int last = deadRunEnd(s);
        if (last == 0) continue;
        const int stop = XIL.NXT[last];
        for (int e = XIL.NXT[s], g = 0; onList(e) && e != stop && g <= XILT_MAX; ++g) {
            const int next = XIL.NXT[e];
            if (opensLoop(XIL.OPR[e]) && doSlot(XIL.P1[e])) DODLET(XIL.P1[e], DOINNR(XIL.P1[e]));
            XILDEL(e);
            e = next;
        }
    }
}

}  // namespace

void GFBUILD(int mode) {
    Trace trace{"GFBUILD", TraceClass::Major};
    FLW.mode = mode;
    FLW.BBCNT = 0;
    XIL.XRNGFS = 1;
    XIL.XRNGND = 0;
    UTRSEQ();
    deleteDeadCode();
    UTRSEQ();
}

void GFUDST() { Trace trace{"GFUDST"}; }

void GFUDTR() { Trace trace{"GFUDTR", TraceClass::Major}; }

bool UTISUD(int, int, int, int) {
    Trace trace{"UTISUD"};
    return true;
}

}  // namespace zolt
