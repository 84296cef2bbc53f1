#include "scalarise/assclz.h"

#include <string>

#include "core/dotb.h"
#include "core/dumps.h"
#include "core/intrtab.h"
#include "core/tokens.h"
#include "core/units.h"
#include "core/exptab.h"
#include "core/msg.h"
#include "core/options.h"
#include "core/readwords.h"
#include "core/runstate.h"
#include "core/symbits.h"
#include "core/symnames.h"
#include "core/trace.h"
#include "core/unitwords.h"
#include "core/xil.h"
#include "flow/flowgraph.h"
#include "parser/stmtexpr.h"
#include "scalarise/as8xsx.h"
#include "scalarise/asblok.h"
#include "scalarise/deadmot.h"
#include "scalarise/depsafe.h"
#include "scalarise/extcopy.h"
#include "scalarise/asiols.h"
#include "scalarise/iolist90.h"
#include "core/bits.h"
#include "core/xiledit.h"
#include "scalarise/forall.h"
#include "scalarise/nest.h"
#include "scalarise/shape.h"
#include "scalarise/unitpass.h"

namespace zolt {

namespace {

constexpr int EXPTAB_COLLECT = 92136;
constexpr int EXPTAB_COLLECT_EARLY = 57585;
constexpr int XIL_COLLECT = 9500;

bool dumpMode() { return OPT.DBGMODE && OPT.DUMP_P; }

void traceLine(const std::string& text) {
    if (dumpMode()) TERMINAL.line(text);
}

// The blocks of the unit, one ASBLOK call each; false when the abort flag
// ended them.
bool scalariseBlocks(int firstLevel, int maxRank) {
    int start = 1, counter = 1;
    for (int guard = 0; guard <= XILT_MAX; ++guard) {
        NEST.CHEKNO = 0;
        RUN.GIVEUP = false;
        int next = 0, first = AS_NO_REGION, last = AS_NO_REGION, bgorig = 0, edorig = 0;
        ASBLOK(start, next, first, last, bgorig, edorig, firstLevel, maxRank);
        traceLine("+++assclz, after asblok, nxtxl, lstxl= " + std::to_string(start) + " " + std::to_string(next));
        if (RUN.ABANDON) return false;
        if (NEST.CHEKNO == 0 || ASBNLZ(NEST.DOCK, NEST.CHEKNO) == 0) {
            XIL.XRNGFS = first;
            XIL.XRNGND = last;
        } else if (xilSlot(first) && xilSlot(last) && xilSlot(bgorig) && xilSlot(edorig)) {
            // The generated loops may carry a dependence: the statements go
            // back as they were written and the second pass takes them.
            const int before = XIL.LST[first], after = XIL.NXT[last];
            XIL.NXT[before] = bgorig;
            XIL.LST[bgorig] = before;
            XIL.NXT[edorig] = after;
            if (xilSlot(after)) XIL.LST[after] = edorig;
            XIL.LST[first] = 0;
            XIL.NXT[last] = 0;
            ASXLDL(first, last);
            if (counter == 1 && EXPTAB.fill > EXPTAB_COLLECT_EARLY) {
                EXPGBC();
                counter = 0;
            }
            traceLine("+++asbnlz not= 0, bgorig,edorig " + std::to_string(bgorig) + " " + std::to_string(edorig));
            RUN.GIVEUP = false;
            ASBKDD(bgorig, edorig, firstLevel, maxRank);
            if (next == last || next == after) next = after;
        }
        if (RUN.ABANDON) return false;
        if (EXPTAB.fill > EXPTAB_COLLECT) EXPGBC();
        if (xilCount() > XIL_COLLECT) XILGBC();
        ++counter;
        if (!xilSlot(next) || XIL.OPR[next] == XENDTK) return true;
        start = next;
    }
    return true;
}

// True when a statement of the unit still holds array syntax.
bool arraySyntaxLeft() {
    for (int e = 1, g = 0; xilSlot(e) && g <= XILT_MAX; e = XIL.NXT[e], ++g) {
        const int op = XIL.OPR[e];
        if (op == XENDTK) break;
        if (op == XWHERE || op == XOTHRW || op == XENDWH || op == XFORAL || op == XE4ALL || op == XVASGN) return true;
        if (op == XDO && doSlot(XIL.P1[e]) && bitOn(DO(DOBIT4, XIL.P1[e]), DOBIT4_ARRAY_PARAMS)) return true;
        if (arraySyntaxMark(e) && op != XASSGN && op != XBGNTR && op != XENDTR) return true;
    }
    return false;
}

// The DATA lists that name sections, marked by the parser for Fortran 77
// output: each rewritten in DATA mode with implied DOs over the elements.
// A DATA statement stands among the declarations, where no statement can
// go before it: a rewrite that needed one (or failed) is taken back, and
// the list keeps its mark and its sections.
void dataLists() {
    for (int e = 1, g = 0; xilSlot(e) && g <= XILT_MAX; e = XIL.NXT[e], ++g) {
        if (XIL.OPR[e] == XENDTK) break;
        if (XIL.OPR[e] != XDATA3 || !arraySyntaxMark(e)) continue;
        const int before = XIL.LST[e];
        IOLW.DATAMODE = true;
        int list = 0, first = 0, follow = 0;
        bool rewritten = ASIO90(e, XIL.P1[e], list, first, follow) && list > 0;
        IOLW.DATAMODE = false;
        RUN.GIVEUP = RUN.SYNERR;
        // Only the bracket the rewrite opened may stand before the entry.
        const int placed = XIL.NXT[before];
        const bool bracketOnly = placed == e || (XIL.OPR[placed] == XBGNTR && XIL.NXT[placed] == e);
        if (placed != e && xilSlot(placed)) XILDLR(placed, XIL.LST[e]);
        rewritten = rewritten && bracketOnly;
        if (!rewritten) continue;
        XIL.P1[e] = list;
        clearBit(XIL.BITS2[e], ARRAY_SYNTAX_MARK);
    }
}

}  // namespace

void ASSCLZ() {
    Trace trace{"ASSCLZ", TraceClass::Major};
    ASW.CHECKPASS = true;
    ASW.REWRITE = ASW.FINDCALL = ASW.MATMUL = ASW.RANKONLY = false;
    for (int r = 1; r <= AS_INDEX_MAX; ++r) ASW.J[r] = 0;
    const bool dump = dumpMode();
    if (dump) XILDMP();
    RUN.GIVEUP = false;
    // Copies of bound variables are made by the checks; a unit left as
    // written must not keep them, nor the names they took.
    const NameCounters names = NIDC;
    int maxRank = 0, firstLevel = AS_NO_LEVEL;
    bool checkError = false;
    AS8XSX(maxRank, checkError, firstLevel);
    ASW.CHECKPASS = false;
    // Where the checks left off: a unit given up is reported there.
    const int line = XIL.CURLIN, current = XIL.XILCUR, sourceLine = SRC.LINCNT;
    bool keepsLoops = false;
    if (checkError || RUN.ABANDON) {
        RUN.GIVEUP = true;
    } else {
        if (firstLevel <= 0 && maxRank > 0) makeIndexVariables(maxRank);
        if (f77Output() || !OPT.VECTORDIR) dataLists();
        const bool finished = scalariseBlocks(firstLevel, maxRank);
        UNITW.PROCLV = 0;
        if (RUN.SYNERR) RUN.GIVEUP = true;
        if (finished && !RUN.GIVEUP) {
            AS4ALL();
            ASXCLN();
            XILGBC();
            GFBUILD(2);
            if (OPT.XON2_4 && !RUN.GIVEUP) {
                int changed = 0;
                ASDMOT(changed);
                if (changed != 0) {
                    ASXCLN();
                    GFBUILD(2);
                }
            }
            ASNODEP();
            ASDOSM();
            keepsLoops = !RUN.GIVEUP;
        }
        if (keepsLoops && f77Output() && arraySyntaxLeft()) {
            // Fortran 77 output cannot hold what is left as written.
            XIL.CURLIN = line;
            XIL.XILCUR = current;
            SRC.LINCNT = sourceLine;
            MESOUT(MSG_W, 116, "array syntax", -1);
            RUN.GIVEUP = true;
            keepsLoops = false;
        }
    }
    if (!keepsLoops) {
        dropExtentCopies();
        NIDC = names;
    }
    for (int r = ASW.INDEXCOUNT + 1; r <= AS_INDEX_MAX; ++r)
        if (ASW.J[r] > 0) clearSymBit(2, ASW.J[r], BS2NDDCL);
    for (int r = 1; r <= AS_INDEX_MAX; ++r) ASW.J[r] = 0;
    ASW.INDEXCOUNT = 0;
    if (dump) {
        XILDMP();
        DMPSO();
    }
}

}  // namespace zolt
