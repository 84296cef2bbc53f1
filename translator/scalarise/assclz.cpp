/*
 * Turns a unit's array syntax into DO loops in two phases: a check pass by AS8XSX, then a walk
 * that scalarises one block at a time. A block's generated entries take the place of the original
 * ones in the linked statement list, and the originals are linked back when the dependence check
 * objects. Both phases share the ASW, NEST and RUN flags, so CHECKPASS must be dropped before the
 * walk starts. The clean-up, flow graph and loop passes run only for a unit not given up;
 * otherwise extent copies and name counters are rolled back.
 */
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
// Lower limit, tested only on the path that puts a block back.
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
        // These fields carry one block's verdict from ASBLOK to the test below, so they are
        // cleared before each call.
        NEST.CHEKNO = 0;
        NEST.REDO = false;
        RUN.GIVEUP = false;
        int next = 0, first = AS_NO_REGION, last = AS_NO_REGION, bgorig = 0, edorig = 0;
        ASBLOK(start, next, first, last, bgorig, edorig, firstLevel, maxRank);
        traceLine("+++assclz, after asblok, nxtxl, lstxl= " + std::to_string(start) + " " + std::to_string(next));
        if (RUN.ABANDON) return false;
        // ASBNLZ is asked only when ASBLOK left something to check and did not demand a redo
        // itself; 0 accepts the loops.
        if (!NEST.REDO && (NEST.CHEKNO == 0 || ASBNLZ(NEST.DOCK, NEST.CHEKNO) == 0)) {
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
            // Both ends are cut loose so that deleting the generated run cannot follow its links
            // into the restored statements.
            XIL.LST[first] = 0;
            XIL.NXT[last] = 0;
            ASXLDL(first, last);
            if (counter == 1 && EXPTAB.fill > EXPTAB_COLLECT_EARLY) {
                EXPGBC();
                // Becomes 1 again at the increment below, so the next block may collect early too.
                // Once a block passes without this reset, the counter moves beyond 1 and the early
                // limit no longer applies.
                counter = 0;
            }
            traceLine("+++asbnlz not= 0, bgorig,edorig " + std::to_string(bgorig) + " " + std::to_string(edorig));
            RUN.GIVEUP = false;
            ASBKDD(bgorig, edorig, firstLevel, maxRank);
            // The generated last entry has just been deleted, so a walk due to resume there goes
            // on behind the block instead.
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
    bool keepsLoops = false;
    if (checkError || RUN.ABANDON) {
        RUN.GIVEUP = true;
    } else {
        if (firstLevel <= 0 && maxRank > 0) makeIndexVariables(maxRank);
        const bool finished = scalariseBlocks(firstLevel, maxRank);
        UNITW.PROCLV = 0;
        if (RUN.SYNERR) RUN.GIVEUP = true;
        if (finished && !RUN.GIVEUP) {
            AS4ALL();
            ASXCLN();
            XILGBC();
            GFBUILD(2);
            if (OPT.SCALDEADSTORE && !RUN.GIVEUP) {
                int changed = 0;
                ASDMOT(changed);
                // A change by ASDMOT outdates the flow graph, so it is rebuilt before the passes
                // that follow.
                if (changed != 0) {
                    ASXCLN();
                    GFBUILD(2);
                }
            }
            ASNODEP();
            ASDOSM();
            keepsLoops = !RUN.GIVEUP;
        }
    }
    if (!keepsLoops) {
        dropExtentCopies();
        NIDC = names;
    }
    // Needs INDEXCOUNT and so runs before its reset: with a count of 3, slots 4 and up lose the
    // bit while 1 to 3 keep it.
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
