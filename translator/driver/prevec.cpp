/*
 * Runs the rewriting passes between the checks and the loop translation as a fixed chain over the
 * current unit. SCPREVEC calls them in order, and each sets its status to CHAIN_STOP first and to
 * CHAIN_DONE only at its end, so an early return stops the chain. The passes share the XIL, the
 * RUN flags and the flow graph. PVGFLOW builds that graph, and later passes rebuild it after
 * changes that would leave it out of date.
 */
#include "driver/prevec.h"

#include "driver/phases.h"

#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "core/units.h"
#include "core/dotb.h"
#include "core/listing.h"
#include "core/msg.h"
#include "core/symtab.h"
#include "core/trace.h"
#include "core/xil.h"
#include "core/options.h"
#include "core/runstate.h"
#include "core/common.h"
#include "core/adtab.h"
#include "loops/doops.h"
#include "core/dumps.h"
#include "core/unitflags.h"
#include "core/exptab.h"
#include "core/tokens.h"
#include "expr/exrewrite.h"
#include "expr/utchex.h"
#include "flow/flowgraph.h"
#include "flow/cprop.h"
#include "flow/flowquery.h"
#include "flow/casegen.h"
#include "flow/gotodrop.h"
#include "flow/ifblock.h"
#include "flow/ifloop.h"
#include "flow/ifmerge.h"
#include "flow/ifprune.h"
#include "flow/restruct.h"
#include "flow/setuse.h"
#include "loops/looppass.h"
#include "vector/loopfuse.h"
#include "loops/unswitch.h"
#include "core/gendecl.h"
#include "modernise/genfiles.h"
#include "modernise/intfcheck.h"
#include "modernise/rewrites.h"
#include "parser/checks.h"
#include "parser/chkbrc.h"
#include "parser/dclpsr.h"
#include "core/scope.h"
#include "scalarise/assclz.h"
#include "vector/cninit.h"

namespace zolt {

namespace {

// Negative like PH_FAIL, so SCNALL's test for a status below 0 sees a stopped chain as a failure.
constexpr int CHAIN_STOP = -1;
constexpr int CHAIN_DONE = 4;

// Gives 0 for a unit number outside the symbol table, so callers test for a positive value before
// indexing.
int unitSymbol() { return PSCOPE.CURUNIT >= 1 && PSCOPE.CURUNIT <= SYM_LAST ? PSCOPE.CURUNIT : 0; }

bool unitIsModule() {
    const int u = unitSymbol();
    return u > 0 && SYM.Kd[u] == KMODULE;
}

bool unitIsFunction() {
    const int u = unitSymbol();
    return u > 0 && (SYM.Kd[u] == KFUNC || SYM.St[u] == 7);
}

// The variable holding the function's value: the RESULT variable the
// heading recorded in the function's Equv, else the function itself.
int functionResult() {
    // The recorded result variable wins. Otherwise a usable Equv link is followed, and a unit
    // without one stands for its own value.
    if (PSCOPE.CURRSLT > 0) return PSCOPE.CURRSLT;
    const int u = unitSymbol();
    if (u > 0 && SYM.Kd[u] == KFUNC && SYM.Equv[u] > 0 && SYM.Equv[u] <= SYM_LAST) return SYM.Equv[u];
    return u;
}

// An ENTRY name shares the function's value: its definitions set it too.
bool hasEntries() {
    // The step count bounds the walk by the table size, so a chain that loops back on itself still
    // ends.
    for (int e = 1, g = 0; xilSlot(e) && g <= XILT_MAX; e = XIL.NXT[e], ++g)
        if (XIL.OPR[e] == XENTRY) return true;
    return false;
}

bool stopped() { return RUN.GIVEUP || RUN.ABANDON || RUN.SYNERR; }

// The expressions the intent check's walk handed over, for the references'
// marks, which would walk the same statements again.
std::vector<int> VISITED;

// Has the same signature as CHKINTN2, so UTCHEX can take either. It keeps the returned expression,
// not the one passed in, because the check may put another in its place.
int checkIntentNoting(int expr, int& stmt, int* args) {
    const int r = CHKINTN2(expr, stmt, args);
    VISITED.push_back(r);
    return r;
}

std::string moduleFileName() {
    std::string name = symName(unitSymbol());
    for (char& c : name)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return name + ".zo";
}

}  // namespace

void PVEARLY(int& status) {
    Trace trace{"PVEARLY"};
    status = CHAIN_STOP;
    rewriteArithmeticIfsAndPickLabels();
    // Cleared after the rewrite, so the stop tests of the following passes see only errors raised
    // from here on.
    RUN.SYNERR = false;
    RUN.GIVEUP = false;
    status = CHAIN_DONE;
}

void PVCHECK(int& status) {
    Trace trace{"PVCHECK"};
    status = CHAIN_STOP;
    // The flags are tested after nearly each check, so a check does not run on a unit that an
    // earlier one has rejected.
    CHKBLK();
    if (RUN.SYNERR || RUN.GIVEUP) return;
    CHKBRC(0);
    if (stopped()) return;
    F90CHEK();
    if (stopped()) return;
    CHKATTRB();
    if (stopped()) return;
    int args[UTCHEX_ARGS + 1] = {};
    int walk = 0;
    const bool marks = OPT.OLDNEWMODE || OPT.NEWOLDMODE || OPT.VAXSTRUCT;
    // The list outlives the unit, so entries of the unit before must go before the walk fills it.
    VISITED.clear();
    UTCHEX(1, 0, marks ? checkIntentNoting : CHKINTN2, args, walk);
    if (stopped()) return;
    CHKF77();
    if (stopped()) return;
    // Uses the list filled by the walk above, so it must follow it; without marks the plain check
    // ran and the list is empty.
    if (marks) MRKXQREF(VISITED);
    status = CHAIN_DONE;
}

void PVXFORM1(int& status) {
    Trace trace{"PVXFORM1"};
    status = CHAIN_STOP;
    if (OPT.CNCALLLIST) CNINIT();
    if (OPT.F90INPUT) {
        F90INITY();
        if (RUN.GIVEUP || RUN.ABANDON) return;
        CVRTDO();
    }
    if (OPT.F90STYLE) SBF90MDS();
    status = CHAIN_DONE;
}

void PVXLATE(int& status) {
    Trace trace{"PVXLATE"};
    status = CHAIN_STOP;
    if (OPT.VAXSTRUCT) XVAX2F90();
    if (OPT.OLDNEWMODE) {
        if (OPT.F90DECLS) F90DATA();
        // A nonzero result stops the chain, and SCNALL then has the unit copied as read.
        if (F77XIL() != 0) return;
    }
    NEWEXP();
    if (RUN.ABANDON || RUN.SYNERR) return;
    // The COMMON offsets are worked out again after the rewrites above, before padding relies on
    // them.
    CMNOFF();
    if (OPT.COMMONPAD && !OPT.SKIP_U && cmnNext() > 1) {
        int padded = 0;
        PADBTWN(padded);
    }
    if (OPT.EQVREMOVE) EQRMVL();
    status = CHAIN_DONE;
}

void PVGFLOW(int& status) {
    Trace trace{"PVGFLOW"};
    status = CHAIN_STOP;
    // The first build of the graph for this unit; the checks below and the later passes rely on
    // it.
    GFBUILD(1);
    if (RUN.ABANDON || RUN.GIVEUP) return;
    IMPNON();
    if (RUN.ABANDON || RUN.GIVEUP) return;
    if (OPT.FLOWCHECK && !GDS.GENMODE && !PUF.BLKDATA) {
        // Nothing since the build changed the list.
        setUseChecksAfterBuild();
        if (OPT.CALLCHECK) GFXTRN();
        if (OPT.CHECKONLY && OPT.LISTFUNCS) LSTFNS();
    }
    const bool f90Input = OPT.NEWOLDMODE || OPT.NEWNEWMODE;
    // Under CHECKONLY the function result is checked in each mode; under FLOWCHECK alone it is
    // left out for NEWOLDMODE and NEWNEWMODE.
    if (OPT.CHECKONLY || (OPT.FLOWCHECK && !f90Input)) {
        if (unitIsFunction()) {
            // The entry search comes last because it walks the whole list, and it is needed only
            // when no definition of the result was found.
            if (!UTISUD(functionResult(), -1, -1, 1) && !hasEntries()) MESOUT(MSG_S, 598, " ", unitSymbol());
        }
    }
    CHKINTNT();
    status = CHAIN_DONE;
}

void PVMEMOPT(int& status) {
    Trace trace{"PVMEMOPT"};
    status = CHAIN_STOP;
    if (OPT.MEMOPT_U && !OPT.SKIP_U) REDIMIO();
    status = CHAIN_DONE;
}

void PVFINDXF(int& status) {
    Trace trace{"PVFINDXF"};
    status = CHAIN_STOP;
    // Both rewrites start from a GO TO or an IF-GOTO: one look for all.
    if (OPT.IFGOTOBLOCK) {
        if (holdsGoto()) {
            gotosLeadingOn(true);
            int changed = 0;
            // Since the build of PVGFLOW only messages were given and the
            // set/use marks made, and a rewrite above rebuilt the graph;
            // the storage pass may move statements.
            IFG2TH(changed, !(OPT.MEMOPT_U && !OPT.SKIP_U));
            if (changed != 0) rebuildAfterIfBlocks();
        }
        pruneDecidedByConstruct();
    }
    // Include files the options keep as INCLUDE lines are not rewritten;
    // the direction's own include keeping leaves them out statement by
    // statement.
    if (OPT.CONSTPROP && !OPT.KEEPINCLUDE_GIVEN && !OPT.INCDECLS && GCPROP(true)) GFBUILD(3);
    if (OPT.CONSTPRUNE) LGPRUN(1, 0);
    // Loops made in the first round can let the second find more. If round 1 converts one loop,
    // the graph is rebuilt and round 2 looks again; a round without changes ends the search.
    for (int round = 1; round <= 2; ++round) {
        int ifLoops = 0;
        if (OPT.IFLOOPTODO) IFLOOP(ifLoops);
        if (RUN.GIVEUP || RUN.ABANDON) return;
        int whileLoops = 0;
        DOCOMP(whileLoops);
        if (ifLoops == 0 && whileLoops == 0) break;
        GFBUILD(2);
    }
    if (OPT.OLDNEWMODE) {
        int changed = 0;
        CSAGEN(changed);
        // The graph is rebuilt only if CSAGEN changed something, since the passes after this one
        // read it.
        if (changed > 0) GFBUILD(3);
    }
    status = CHAIN_DONE;
}

void PVPREPO(int& status) {
    Trace trace{"PVPREPO"};
    status = CHAIN_STOP;
    if (OPT.F90INPUT) {
        int refused = 0;
        CHKRDM(refused);
        // A refused construct stops the chain before the array assignments are turned into loops.
        if (refused != 0) return;
    }
    if (PRS.ARRSYN) ASSCLZ();
    if (RUN.ABANDON || RUN.GIVEUP) return;
    if (OPT.OLDNEWMODE) F77PRE();
    restructureLate(true);
    status = CHAIN_DONE;
}

void PVOPTIM(int& status) {
    Trace trace{"PVOPTIM"};
    status = CHAIN_STOP;
    // Needs the basic blocks of the flow graph, so it is skipped when the graph is empty.
    if (OPT.UNSWITCH && FLW.BBCNT > 0) KNIIFR();
    if (OPT.OPTLEVEL >= 3) POMAIN();
    // Cleared before the steps that may fuse loops, so that PVWRAPUP sees only the fusions of this
    // unit.
    LPS.FUSED = false;
    UNRFIRST();
    if (OPT.FUSION && OPT.WHOLENEST) FUSENEST();
    status = CHAIN_DONE;
}

void PVWRAPUP(int& status) {
    Trace trace{"PVWRAPUP"};
    status = CHAIN_STOP;
    // Fused loops have changed the list, so the graph is built again for the phases that follow.
    if (LPS.FUSED) GFBUILD(3);
    if (RUN.SYNERR && unitIsModule()) {
        // A module with syntax errors leaves no module symbol file behind.
        const std::string file = moduleFileName();
        std::error_code ec;
        // The error-code form does not throw: a missing or unreadable file simply counts as none
        // to remove.
        if (std::filesystem::is_regular_file(file, ec)) std::remove(file.c_str());
        // What was remembered about the path no longer holds once the file is gone, so it is
        // dropped as well.
        forgetPathStatus(file);
    }
    status = CHAIN_DONE;
}

void PVDUMP() {
    dumpWholeXil();
    EXPDMP(1, EXPTAB.fill - 1);
    DODUMP();
    DMPSYM(0);
}

void SCPREVEC(int& status) {
    Trace trace{"SCPREVEC"};
    status = CHAIN_STOP;
    using Pass = void (*)(int&);
    // The order is fixed: checks come before rewrites, the graph is built before the passes that
    // use it, and the wrap-up follows loop fusion.
    static constexpr Pass CHAIN[] = {PVEARLY, PVCHECK, PVXFORM1, PVXLATE, PVGFLOW,
                                     PVMEMOPT, PVFINDXF, PVPREPO, PVOPTIM, PVWRAPUP};
    int chain = CHAIN_STOP;
    for (Pass pass : CHAIN) {
        pass(chain);
        if (chain == CHAIN_STOP) break;
    }
    if (chain == CHAIN_DONE) status = CHAIN_DONE;
    // The dump is taken after a stopped chain too, showing the tables as the failing pass left
    // them.
    if (OPT.DBGDMP && OPT.DUMP_K) PVDUMP();
}

}  // namespace zolt
