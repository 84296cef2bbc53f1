/*
 * Takes one program unit from storage layout through parsing, checks, rewriting passes and loop
 * translation to output. SCNALL calls the phases in turn; each reports through an int status,
 * while RUN flags such as SYNERR, GIVEUP and ABANDON carry errors between them. The parser builds
 * the XIL list, later phases rewrite it and SCOUTPUT writes it. A unit that fails goes to SCERROR,
 * which copies the echoed source lines instead. PHW holds words one phase leaves for another, such
 * as the saved line counter and the reserved-word mask, so the order of the phases matters.
 */
#include "driver/phases.h"

#include <algorithm>
#include <array>
#include <string>

#include "core/bits.h"
#include "core/dotb.h"
#include "core/listing.h"
#include "core/msg.h"
#include "core/symbits.h"
#include "core/symtab.h"
#include "core/trace.h"
#include "core/units.h"
#include "core/xil.h"
#include "driver/cmdline.h"
#include "source/echo.h"
#include "source/infiles.h"
#include "driver/mainpg.h"
#include "core/options.h"
#include "driver/prevec.h"
#include "core/runstate.h"
#include "core/cmdwords.h"
#include "source/textio.h"
#include "source/srcread.h"
#include "core/stmtbuf.h"
#include "core/common.h"
#include "core/adtab.h"
#include "core/xiledit.h"
#include "loops/doops.h"
#include "core/dumps.h"
#include "core/exptab.h"
#include "core/tokens.h"
#include "expr/utchex.h"
#include "flow/ifblock.h"
#include "flow/flowgraph.h"
#include "flow/labels.h"
#include "flow/restruct.h"
#include "loops/looppass.h"
#include "vector/nestdrv.h"
#include "expr/sotb.h"
#include "modernise/gendrop.h"
#include "modernise/genfiles.h"
#include "modernise/intfiles.h"
#include "modernise/generic.h"
#include "modernise/eqremove.h"
#include "modernise/incfiles.h"
#include "modernise/modcheck.h"
#include "modernise/rewrites.h"
#include "parser/checks.h"
#include "parser/maxmin.h"
#include "parser/selectcase.h"
#include "parser/chkbrc.h"
#include "parser/dclpsr.h"
#include "core/iftab.h"
#include "parser/parse.h"
#include "core/scope.h"
#include "core/rwnames.h"
#include "writer/tdyout.h"

namespace zolt {

namespace {

// The range test comes first because CURUNIT indexes the symbol table; a unit number of 0 counts
// as no module.
bool unitIsModule() {
    const int u = PSCOPE.CURUNIT;
    return u >= 1 && u <= SYM_LAST && SYM.Kd[u] == KMODULE;
}

// The first loop of the unit's chain, at least 1.
int firstLoop() { return std::max<int>(DO(NEXT, 1), 1); }

// The fill word is one past the last entry dumped: a fill of 12 dumps entries 1 to 11.
void dumpExpressions() { EXPDMP(1, EXPTAB.fill - 1); }

// The dump after a phase when DBGDMP and its phase word are on.
void phaseDump(bool word, std::string_view name) {
    if (OPT.DBGDMP && word) SCDUMP(name, static_cast<int>(name.size()));
}

// The unit's name in the memory-optimisation routine list of the command
// line (16-character entries, blank padded).
bool inMemoryRoutineList() {
    if (CMD.MEMCNT < 1) return false;
    const std::string unit = padRight(LST.UNITNAME, MEMRTN_LEN);
    // The second bound keeps a count larger than the table from reading past its last entry. Both
    // names are padded to the same length, so trailing blanks do not matter.
    for (int k = 1; k <= CMD.MEMCNT && k <= MEMRTN_MAX; ++k)
        if (padRight(CMD.MEMRTN[k], MEMRTN_LEN) == unit) return true;
    return false;
}

// Runs one layout step with a fresh status. A result of 4 turns on MEMOPT_U, which later lets
// PVMEMOPT act and makes SCOUTPUT write the unit translated; other results are dropped.
void layoutStep(void (*step)(int&)) {
    int s = 0;
    step(s);
    if (s == 4) OPT.MEMOPT_U = true;
}

// Message 172 on the line the name first stood on.
void reservedWordMessage(int s) {
    // Both line words are moved for the one message and put back, so later messages keep the
    // current line. A symbol with no recorded line is reported where the reader stands.
    const int line = SRC.LINCNT, current = XIL.CURLIN;
    if (SYM.Dline[s] > 0) SRC.LINCNT = XIL.CURLIN = SYM.Dline[s];
    MESOUT(MSG_W, 172, " ", s);
    SRC.LINCNT = line;
    XIL.CURLIN = current;
}

std::string lowerCase(std::string s) {
    for (char& c : s)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return s;
}

}  // namespace

// The XIL dumped from entry 1, in index and link order.
void dumpWholeXil() {
    // An end of 0 sets no upper entry. Only DUMP_N is restored after the dump; the two range words
    // keep these values.
    XIL.XRNGFS = 1;
    XIL.XRNGND = 0;
    const bool savedIndex = OPT.DUMP_N;
    OPT.DUMP_N = true;
    XILDMP();
    OPT.DUMP_N = savedIndex;
}

void SCNALL() {
    Trace trace{"SCNALL", TraceClass::Major};
    const EqUnitGuard copyThrough;  // a fold's change of the copy-through word ends with the unit
    int status = PH_GO;
    // Until phase 25 has read the unit nothing has moved the line counter.
    PHW.SAVLIN = SRC.LINCNT;

    RUN.PHASE = PHASE_LAYOUT;
    SCPREPRS(status);
    // Only an abandoned unit stops here. A failure through SYNERR alone goes on, since SCPARSER
    // sets the status anew and SCPSTPRS tests SYNERR itself.
    if (RUN.ABANDON) {
        SCERROR();
        return;
    }
    phaseDump(OPT.DUMP2_1, "SCPREPRS");

    RUN.PHASE = PHASE_PARSE;
    SCPARSER(status);
    if (status < 0) {
        SCERROR();
        return;
    }
    phaseDump(OPT.DUMP2_2, "SCPARSER");

    RUN.PHASE = PHASE_CHECKS;
    SCPSTPRS(status);
    // PH_DONE also covers failure: SCPSTPRS has then called SCERROR already, and a second call
    // would copy the unit twice.
    if (status == PH_DONE) return;
    phaseDump(OPT.DUMP2_3, "SCPSTPRS");

    RUN.PHASE = PHASE_PASSES;
    SCPREVEC(status);
    if (status < 0) {
        SCERROR();
        return;
    }
    phaseDump(OPT.DUMP2_4, "PREVEC");

    RUN.PHASE = PHASE_LOOPS;
    // A successful SCPREVEC leaves 4 in the status, which the test for PH_GO below would take as a
    // failure, above all when no loop pass runs to reset it.
    status = PH_GO;
    if (DOTB.count > 1) SCNALP(1, 0, status);
    if (status != PH_GO) {
        SCERROR();
        return;
    }
    phaseDump(OPT.DUMP2_5, "SCNALP");

    RUN.PHASE = PHASE_POSTOPT;
    SCPSTOPT(status);
    if (status < 0) {
        SCERROR();
        return;
    }
    phaseDump(OPT.DUMP2_6, "SCPSTOPT");

    RUN.PHASE = PHASE_OUTPUT;
    SCOUTPUT(status);
    if (status < 0) {
        SCERROR();
        return;
    }
    phaseDump(OPT.DUMP2_8, "SCOUTPUT");
}

void SCDUMP(std::string_view name, int length) {
    // The length is held within the name: "PREVEC" with length 9 shows six characters, and a
    // negative length shows none.
    const std::string_view shown = name.substr(0, static_cast<std::size_t>(std::clamp<int>(length, 0, static_cast<int>(name.size()))));
    pageLines(3);
    LSTUNIT.line(" ");
    LSTUNIT.line(" $$$ AFTER " + std::string(shown) + " $$$ ");
    LSTUNIT.line(" ");
    DODUMP();
    dumpWholeXil();
    dumpExpressions();
    DMPSYM(0);
}

void SCERROR() {
    Trace trace{"SCERROR"};
    // Messages still held are printed before the unit is copied.
    if (MSG.PENDING) MESVOT();
    RUN.COPIED = true;
    // A unit given up for a full table says so where the run is watched,
    // whatever the listing shows.
    if (MSG.FULLTYPE != 0) {
        // The array is taken at its full size, so the text needs no terminating null; the padding
        // is trimmed afterwards.
        const std::string table = trimRight(std::string(MSG.FULLTAB, sizeof MSG.FULLTAB));
        TERMINAL.line(" " + std::string(PROGRAM_NAME) + ":  " + trimRight(LST.UNITNAME) +
                      " copied as read: table " + (table.empty() ? std::string("?") : table) + " full");
        TERMINAL.flush();
    }
    DOTB.DONEST = firstLoop();
    if (OPT.DBGDMP && OPT.DUMP_K) {
        dumpWholeXil();
        dumpExpressions();
        DODUMP();
    }
    if (EKO.EKOCNT >= 1) EKOCPY(1, EKO.EKOCNT, 0);
    writeCopiedUnitInterfaces();
    // Puts the line counter back to the value saved while the unit was read, as the copying may
    // have moved it.
    SRC.LINCNT = PHW.SAVLIN;
    DOTB.count = 0;
}

void SCPREPRS(int& status) {
    Trace trace{"SCPREPRS", TraceClass::Major};
    status = PH_GO;
    if (!OPT.SKIP_U) {
        CMNOFF();
        const bool common = cmnNext() > 1;
        // With neither switch on, only routines named on the command line are laid out, and they
        // get padding between blocks too. With either switch on the list is not consulted and each
        // switch brings its own step.
        if (!OPT.COMMONREORDER && !OPT.EXTENTPAD) {
            if (inMemoryRoutineList()) {
                if (common) layoutStep(ALIGNMT);
                layoutStep(REDIMEN);
                if (common) layoutStep(PADBTWN);
            }
        } else {
            if (OPT.COMMONREORDER && common) layoutStep(ALIGNMT);
            if (OPT.EXTENTPAD) layoutStep(REDIMEN);
        }
    }
    // The reserved-word check is left out after an error. SCPSTPRS repeats it once the parser has
    // entered the names of the executable part.
    if (RUN.SYNERR || RUN.ABANDON)
        status = PH_FAIL;
    else if (!OPT.SKIP_U && !OPT.CHECKONLY)
        LKUPRW();
}

void SCPARSER(int& status) {
    Trace trace{"SCPARSER", TraceClass::Major};
    status = PH_GO;
    bool failed = false;
    SCNXEXEC();
    if (RUN.ENDINPUT) {
        failed = true;
    } else {
        // Generated labels are numbered from the start again in each unit.
        FLW.GENLAB = GENLAB_START;
        resetPickedLabels();
        RUN.GIVEUP = false;
        // Severe messages already held for the unit count as syntax errors, even if the flag was
        // not raised when they were given.
        if (!RUN.SYNERR) {
            for (int k = 1; k <= MSG.NMSG; ++k)
                if (MSG.MSGBUF[k].type == MSG_S) RUN.SYNERR = true;
        }
        // Each round parses the statement in the buffer and then reads the next. The loop ends at
        // the unit's end, a CONTAINS part, the end of input or an abandoned unit.
        for (;;) {
            // A statement whose reading gave up is not parsed. The flag is cleared further down in
            // the same round, so the following statement is parsed normally.
            if (!RUN.GIVEUP) PARSE();
            if (RUN.ENDUNIT) break;
            if (PSCOPE.CONTAINSPART) {
                // Whatever F90INTPR returns, the loop ends here. Only an abandoned unit is read on
                // to its end and failed.
                if (F90INTPR() == PH_ABANDON) {
                    FAREND();
                    failed = true;
                }
                break;
            }
            // A module statement that reaches this point neither ended the unit nor opened a
            // CONTAINS part, and draws message 487.
            if (unitIsModule()) MESOUT(MSG_S, 487, " ", 0);
            if (RUN.GIVEUP) {
                RUN.SYNERR = true;
                RUN.GIVEUP = false;
            }
            if (RUN.ABANDON) {
                FAREND();
                failed = true;
                break;
            }
            GETCRD();
            // Saved after each read, so a failure at any later statement can restore the counter
            // to the last line reached.
            PHW.SAVLIN = SRC.LINCNT;
            if (RUN.GIVEUP) RUN.SYNERR = true;
            // Other forms of the unit's end, such as a labelled one, go round once more: PARSE
            // sees them first and the ENDUNIT test after it ends the loop.
            if (RUN.ENDUNIT && STMT.NT == 4 && !STMT.labelFlag) break;
            if (RUN.ENDINPUT) break;
            if (RUN.ABANDON) {
                FAREND();
                failed = true;
                break;
            }
        }
    }
    if (failed) {
        status = PH_FAIL;
        SRC.LINCNT = PHW.SAVLIN;
        DOTB.count = 0;
        return;
    }
    PHW.LASTLN = EKO.EKOCNT;
    DOTB.DONEST = firstLoop();
    PHW.SAVLIN = SRC.LINCNT;
    XILADD(XEPROC, PSCOPE.CURUNIT, 0, 0);
    // Confirms that the last entry really is the XEPROC just asked for before its index is kept in
    // ENDENT.
    if (XIL.XILTAL >= 1 && XIL.OPR[XIL.XILTAL] == XEPROC) {
        PHW.ENDENT = XIL.XILTAL;
        // Comment lines before the END stand before it.
        if (SRC.COMBEF > 0) ADDCOM(0);
    }
    // Closes include levels still open at the unit's end: a depth of 3 adds two XNDINC entries, a
    // depth of 1 none.
    for (int depth = INF.INCDEP; depth > 1; --depth) XILADD(XNDINC, 0, 0, 0);
    XILADD(XENDTK, 1, PHW.LASTLN, 0);
}

void SCPSTPRS(int& status) {
    Trace trace{"SCPSTPRS", TraceClass::Major};
    status = PH_GO;
    SYMCHK();
    // Runs before the MAXMIN loop because it sets the mask bits tested there. The mask is rebuilt,
    // so the earlier result is replaced, not added to.
    if (!OPT.SKIP_U && !OPT.CHECKONLY) LKUPRW();
    // The recorded expressions need a visit only when the program uses MIN or MAX as a name of its
    // own.
    if (PRS.MAXMIN > 0 && (bitOn(PHW.RWMASK, RW_MIN) || bitOn(PHW.RWMASK, RW_MAX)))
        for (int k = 1; k <= PRS.MAXMIN; ++k) PRUNMX(PRS.MAXMINE[k]);
    CHKIOLST();

    bool walkFailed = false;
    if (IFTAB.count > 0) {
        int args[UTCHEX_ARGS + 1] = {};
        int walk = 0;
        UTCHEX(1, 0, F90XREPL, args, walk);
        // A failed generic-to-specific walk leaves calls that cannot be
        // written: the unit fails.
        walkFailed = walk != 0 || args[1] != 0;
    }
    if (walkFailed) {
        status = PH_FAIL;
    } else {
        LOGCHK();
        CASECNS();
        // When messages are held for the listing they stay pending here, and SCOUTPUT or SCERROR
        // prints them later.
        if (!(OPT.HOLDMESSAGES && OPT.LISTING)) MESVOT();
        if (F90INFRS() != 0 || RUN.SYNERR) status = PH_FAIL;
    }

    if (status >= 0) {
        if (PRS.SAVEALL) SAVEALL();
        // In trace mode the unit is written straight from here and the rewriting passes are
        // skipped; PH_DONE tells SCNALL that nothing is left to do.
        if (OPT.TRACEMODE) {
            ARTHIF(1);
            LABCNF();
            CHKBRC(0);
            if (RUN.GIVEUP || RUN.ABANDON) {
                status = PH_FAIL;
            } else {
                CHKBLK();
                TDYOUT(1, 99999);
                status = PH_DONE;
            }
        } else {
            if (unitIsModule()) {
                // The file takes the module's name in lower case: module MYMOD writes mymod.zo.
                // PVWRAPUP builds the same name to remove the file when later passes find syntax
                // errors.
                const std::string file = lowerCase(symName(PSCOPE.CURUNIT)) + ".zo";
                SYTABDMP(file, static_cast<int>(file.size()));
            }
            CPYBTS();
        }
    }
    // The failure is dealt with here and turned into PH_DONE, so the caller does not start the
    // failure path again.
    if (status < 0) {
        SCERROR();
        CHKATTRB();
        status = PH_DONE;
    }
}

// A loop of the nest whose bounds or increment name its own index: the DO
// statement reads them before the index is set, while a translation or a
// split of the loop would read them after.
bool boundsNameOwnIndex(int loop) {
    int l = loop;
    // At least one loop is looked at even when the nest size is 0, and the walk stops early if the
    // NEXT link leaves the table.
    for (int k = 0; k < std::max(DO(NST, loop), 1) && doSlot(l); ++k, l = DO(NEXT, l)) {
        const int index = DO(INDX, l);
        for (int s : {DO(STR, l), DO(END, l), DO(INC, l)})
            if (sotbNamesSymbol(s, index)) return true;
    }
    return false;
}

// The fuller the expression table, the smaller the nest allowed. The tests run from the fullest
// down and are strict: a fill of exactly half gives 21, one more gives 13.
int nestLimit(int fill) {
    if (fill > EXPTAB_FOURFIFTHS) return 3;
    if (fill > EXPTAB_HALF) return 13;
    if (fill > EXPTAB_QUARTER) return 21;
    return NEST_LIMIT;
}

void SCNALP(int first, int last, int& status) {
    Trace trace{"SCNALP", TraceClass::Major};
    status = PH_GO;
    PHW.NESTLIM = NEST_LIMIT;
    int e = first;
    // With last at 0 the middle test never stops the walk, as the first has already ended it at 0.
    while (e > 0 && e != last && e <= XILT_MAX) {
        const int op = XIL.OPR[e];
        if (op == XDO) {
            const int loop = XIL.P1[e];
            // A nonzero PRB means the loop has been settled earlier, so the walk steps inside it
            // without trying it again.
            if (loop < 1 || loop > DOTB_MAX || DO(PRB, loop) != 0) {
                e = XIL.NXT[e];
                continue;
            }
            // Worked out for each loop afresh, because translating the loops before it may have
            // filled the table further.
            PHW.NESTLIM = nestLimit(EXPTAB.fill - 1);
            DOTB.DONEST = loop;
            const int n = xilCount();
            // The select directive lifts only the depth limit; the tests on list size and on the
            // loop's own index still apply.
            const bool tooDeep = DO(NST, loop) > PHW.NESTLIM && !BITTST(DO(DODIRS, loop), DIR_SELECT);
            // Two size limits apply: above the lower one only nests of a single loop are tried,
            // above the higher one none.
            if (tooDeep || n > XIL_NO_LOOPS || (n > XIL_SINGLE_LOOPS && DO(NST, loop) != 1) ||
                boundsNameOwnIndex(loop)) {
                DO(PRB, loop) = -10;
                BITSET(DO(DOBITC, loop), DOBITC_NO_CHOICE);
                // Only this loop is refused. The walk goes on to the entry after its DO, so loops
                // inside it can still be tried by themselves.
                e = XIL.NXT[e];
                continue;
            }
            DOTB.DONSTE = DOINNR(loop);
            const int close = DO(XED, loop);
            // The entry to go on from is found before LPTRXN runs, since the loop's own entries
            // may be rewritten. A close outside the table gives 0, which ends the walk.
            int next = close >= 1 && close <= XILT_MAX ? XIL.NXT[close] : 0;
            while (next >= 1 && next <= XILT_MAX && (XIL.OPR[next] == XENDTR || XIL.OPR[next] == XBGNTR))
                next = XIL.NXT[next];
            LPTRXN(next);
            if (RUN.ABANDON) {
                status = PH_ABANDON;
                // The unit will be copied as read, so it must not count as changed.
                RUN.UNITCHG = false;
                return;
            }
            e = next;
            continue;
        }
        if (op == XDOWHL || op == XDOUNT) {
            const int loop = XIL.P1[e];
            // Marks the loop as settled without handing it over; DO loops inside it are still
            // reached by the walk.
            if (loop >= 1 && loop <= DOTB_MAX) DO(PRB, loop) = -1;
        } else if (op == XPROCD && !unitIsModule()) {
            SYM.CURBLK = XIL.P3[e];
        }
        e = XIL.NXT[e];
    }
}

void SCPSTOPT(int& status) {
    Trace trace{"SCPSTOPT", TraceClass::Major};
    status = PH_GO;
    DOTB.DONEST = 1;
    if (OPT.IFACEFILE || OPT.CALLCHECK) {
        int status = 0, routine = 0;
        IPMAKIFC(status, routine, 0);
    }
    if (xilCount() < XIL_SINGLE_LOOPS && OPT.UNROLLDIR_U && OPT.POSTUNROLL && OPT.DEADNOLAST) UNRAFTER();
    DOCHEK();
    F77AFT();
    restructureLate(false);
    if (OPT.OLDNEWMODE && !OPT.CHECKONLY && OPT.COMMONMOD) F90MODCK();
    // A unit that was given up or abandoned keeps its generated items, as the dropping steps would
    // work on an incomplete list.
    const bool dropGenerated = !OPT.TRACEMODE && !RUN.GIVEUP && !RUN.ABANDON;
    if (dropGenerated && !OPT.COPYTHRU) DRPSTORE();
    XILCLEAN(1, 0);
    if (dropGenerated) DRPGNDCL();
}

void SCOUTPUT(int& status) {
    Trace trace{"SCOUTPUT", TraceClass::Major};
    status = PH_GO;
    // With neither listing nor output wanted, only the line counter is put back and the phase
    // succeeds, whatever the error flags say.
    if (!OPT.LISTING_U && !OPT.WRITEOUT) {
        SRC.LINCNT = PHW.SAVLIN;
        return;
    }
    if (OPT.OLDNEWMODE && OPT.F90DECLS) TDYNEWTY();
    if (OPT.DBGDMP && OPT.DUMP_5) {
        dumpWholeXil();
        dumpExpressions();
        DOTB.DONEST = firstLoop();
        DODUMP();
    }
    // These are the messages SCPSTPRS held back; they are printed before the error test so that a
    // failed unit still shows them.
    if (MSG.PENDING && OPT.HOLDMESSAGES && OPT.LISTING) MESVOT();
    if (RUN.SYNERR) {
        status = PH_FAIL;
        return;
    }
    if (RUN.ABANDON) {
        status = PH_FAIL;
        FAREND();
        return;
    }
    // A change of storage layout or an added interface counts as a change even if no statement was
    // rewritten.
    const bool changed = RUN.UNITCHG || OPT.MEMOPT_U || WUW.IFCINC || WUW.ALLIFC;
    if (OPT.MEMOPT_U) XLCMNT();
    if (OPT.COPYTHRU) TDMOVLIN();
    // Copying needs COPYTHRU, neither conversion mode and no change. For example, with COPYTHRU
    // on, one fused loop that sets UNITCHG sends the unit through TDYOUT instead. Without COPYTHRU
    // an unchanged unit is still written from the XIL.
    if (OPT.OLDNEWMODE || OPT.NEWOLDMODE || changed) {
        TDYOUT(1, 99999);
        F90INCLD(1, 99999);
    } else if (OPT.COPYTHRU) {
        if (PHW.LASTLN >= 1) EKOCPY(1, PHW.LASTLN, 0);
    } else {
        TDYOUT(1, 99999);
    }
    SRC.LINCNT = PHW.SAVLIN;
}

void LKUPRW() {
    Trace trace{"LKUPRW", TraceClass::Major};
    // The names looked up, with their home buckets found once: the names
    // are upper case, so they hash alike whatever the case options. A
    // name whose home bucket is empty is in no table (looked up all the
    // same when lookups are traced).
    constexpr std::size_t NAMES = RW_NAMES.size() + 4;
    static const auto names = [] {
        std::array<std::string_view, NAMES> n{};
        for (std::size_t i = 0; i < RW_NAMES.size(); ++i) n[i] = RW_NAMES[i];
        n[RW_NAMES.size()] = "MIN";
        n[RW_NAMES.size() + 1] = "MAX";
        n[RW_NAMES.size() + 2] = "IAND";
        n[RW_NAMES.size() + 3] = "IMOD";
        return n;
    }();
    // Built after the names, which it reads. Both arrays are static, so the hashing is done on the
    // first call only.
    static const auto homes = [] {
        std::array<int, NAMES> h{};
        for (std::size_t i = 0; i < NAMES; ++i) h[i] = symHomeBucket(names[i], NBUCKET);
        return h;
    }();
    auto find = [](std::size_t i) {
        if (SYM.BKPNT[homes[i]] == 0 && !traceWanted(TraceClass::Ordinary)) return 0;
        return LKUPNM(names[i], static_cast<int>(names[i].size()), LK_ORDINARY, LK_FIND, SYM.CURBLK);
    };
    PHW.RWMASK = 0;
    for (std::size_t i = 0; i < RW_NAMES.size(); ++i) {
        if (RW_NAMES[i].front() == ' ') continue;  // the blank entry matches no symbol
        const int s = find(i);
        if (s > 0 && SYM.Kd[s] != KFUNC && SYM.Kd[s] != KKEYWORD) {
            reservedWordMessage(s);
            // Bits count from 1 while the names count from 0: the first name sets bit 1. The blank
            // entry keeps its place, so the numbering of the names after it holds.
            setBit(PHW.RWMASK, static_cast<int>(i) + 1);
        }
    }
    const int bits[2] = {RW_MIN, RW_MAX};
    for (int i = 0; i < 2; ++i) {
        const int s = find(RW_NAMES.size() + static_cast<std::size_t>(i));
        // A function named MIN or MAX passes unless its St is 6; a symbol of another kind is
        // reported.
        if (s > 0 && (SYM.Kd[s] != KFUNC || SYM.St[s] == 6)) {
            reservedWordMessage(s);
            setBit(PHW.RWMASK, bits[i]);
        }
    }
    const int iand = find(RW_NAMES.size() + 2);
    const int imod = find(RW_NAMES.size() + 3);
    // A symbol without the intrinsic bit is the program's own. These two names give no message,
    // only a word for later phases.
    PHW.IANDUSR = iand > 0 && !symBit(1, iand, BS1INTRN);
    PHW.IMODUSR = imod > 0 && !symBit(1, imod, BS1INTRN);
}

}  // namespace zolt
