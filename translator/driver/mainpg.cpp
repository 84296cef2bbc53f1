#include "driver/mainpg.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <system_error>

#include "core/adtab.h"
#include "core/bits.h"
#include "core/dotb.h"
#include "core/listing.h"
#include "core/monitor.h"
#include "core/msg.h"
#include "core/msgtext.h"
#include "core/runfiles.h"
#include "core/symbits.h"
#include "core/symnames.h"
#include "core/symtab.h"
#include "core/tmptab.h"
#include "core/trace.h"
#include "core/units.h"
#include "core/xil.h"
#include "driver/hooks.h"
#include "driver/cmdline.h"
#include "driver/dirargs.h"
#include "driver/direct.h"
#include "source/echo.h"
#include "source/infiles.h"
#include "core/options.h"
#include "source/outfiles.h"
#include "driver/phases.h"
#include "core/runstate.h"
#include "source/srcread.h"
#include "core/stmtbuf.h"
#include "driver/summry.h"
#include "driver/swgroups.h"
#include "driver/switches.h"
#include "driver/wrapup.h"
#include "core/common.h"
#include "parser/forall.h"
#include "writer/cpylabels.h"
#include "core/unitflags.h"
#include "core/ctab.h"
#include "core/exptab.h"
#include "core/intrtab.h"
#include "core/sftb.h"
#include "expr/sotb.h"
#include "core/tokens.h"
#include "flow/flowgraph.h"
#include "flow/labels.h"
#include "flow/udtab.h"
#include "flow/bbtab.h"
#include "core/artb.h"
#include "loops/deptab.h"
#include "loops/looppass.h"
#include "vector/altcod.h"
#include "scalarise/shape.h"
#include "modernise/vaxstruct.h"
#include "parser/dclpsr.h"
#include "parser/declwords.h"
#include "parser/inclspan.h"
#include "parser/labels.h"
#include "parser/parse.h"
#include "core/scope.h"
#include "modernise/idiomrw.h"
#include "core/order.h"
#include "modernise/intfiles.h"
#include "modernise/rununits.h"
#include "writer/rtinset.h"
#include "modernise/callfit.h"
#include "parser/fndtyp.h"
#include "writer/tdyout.h"
#include "writer/kindmodule.h"
#include "writer/writerwords.h"

namespace zolt {

MainWords MAINW;

void resetMainWords() { MAINW = MainWords{}; }

namespace {

// The words of the head entry of the loop chains, on an entry already zero.
void doTableHeadWords() {
    DO(NEXT, 1) = -1;
    DO(NXTP, 1) = -1;
    DO(LAST, 1) = -1;
    DO(LSTP, 1) = -1;
    DO(PRB, 1) = -25;
    BITSET(DO(DOBIT3, 1), DOBIT3_UNSWITCHED);
    DOTB.DONEST = 1;
}

// The head entry of the loop chains: the table is clear but for the head
// words (the unit's reset clears the rest).
void doTableHead() {
    for (const int c : DOTB_HEAD_COLUMNS) DO(c, 1) = 0;
    doTableHeadWords();
}

bool unitIsModule() {
    const int u = PSCOPE.CURUNIT;
    return u >= 1 && u <= SYM_LAST && SYM.Kd[u] == KMODULE;
}

bool unitDeclaresVaxStructure() {
    for (int s = 2; s <= SYM.SYMCNT && s <= SYM_LAST; ++s)
        if (symBit(3, s, BS3VAXST)) return true;
    return false;
}

bool interfaceStatement() {
    return !STMT.zeroEquals && std::string_view(STMT.keyword, 9) == "INTERFACE";
}

void copyUnit() {
    if (OPT.WRITEOUT && EKO.EKOCNT >= 1) EKOCPY(1, EKO.EKOCNT, 0);
    writeCopiedUnitInterfaces();
}

// Steps of the unit loop.
enum class Step { Translate, NotTranslated, Abandoned, NextUnit, WrapUp };

// Steps 3 and 4: INTERFACE blocks and the translate-or-copy decision.
Step afterDeclarations(bool& copyWhenAbandoned) {
    while (interfaceStatement()) {
        if (F90INTER() == -6) {
            FAREND();
            return Step::NotTranslated;
        }
        if (OPT.MEMOPT_U) {
            MESONE(MSG_S, asmsgRecord(59), " ", 0, 0, 0);
            // Given up here, the unit is still copied like every other
            // failed unit.
            copyWhenAbandoned = true;
            return Step::Abandoned;
        }
        DCLPSR(2);
        if (RUN.ABANDON) {
            FAREND();
            return Step::NotTranslated;
        }
    }
    if (RUN.ENDINPUT) return Step::NotTranslated;
    if (OPT.OLDNEWMODE || OPT.NEWOLDMODE) {
        if (RUN.ENDUNIT && PRS.DCLMRKE == 0) DCLMRK();
        return Step::Translate;
    }
    if (!RUN.ENDUNIT || unitIsModule() || unitDeclaresVaxStructure()) return Step::Translate;
    return Step::NotTranslated;
}

Step translate() {
    SCNALL();
    if (RUN.ABANDON) return Step::Abandoned;
    if (RUN.ENDINPUT) {
        MESVOT();
        SUMMRY();
        return Step::WrapUp;
    }
    SUMMRY();
    return Step::NextUnit;
}

// Steps 5 to 7: a unit that is not translated.
Step notTranslated() {
    MESVOT();
    if (PUF.BLKDATA) PHW.ENDENT = 0;
    if (OPT.MEMOPT_U && PUF.BLKDATA) return Step::Translate;
    copyUnit();
    if (!RUN.ENDINPUT) {
        SUMMRY();
        return Step::NextUnit;
    }
    // The text after the last unit: no summary, but its errors count.
    RTOT.TOTAL[MSG_S] += MSG.MSGCNT[MSG_S];
    RTOT.TOTAL[MSG_F] += MSG.MSGCNT[MSG_F];
    return Step::WrapUp;
}

// Step 8: an abandoned unit.
Step abandoned(bool copy) {
    FAREND();
    MESVOT();
    if (copy) copyUnit();
    SUMMRY();
    if (!RUN.ENDUNIT || RUN.ENDINPUT) return Step::WrapUp;
    return Step::NextUnit;
}

int wrapUp() {
    if (!RUN.ENDINPUT) MESVOT();
    writeInterfaceStubs();
    closeWrapupFiles();
    return exitStatus();
}

}  // namespace

std::string bannerDate(const std::tm& t) {
    char text[32];
    std::snprintf(text, sizeof text, "%02d:%02d:%02d  %02d/%02d/%02d  ", t.tm_hour, t.tm_min, t.tm_sec,
                  t.tm_mon + 1, t.tm_mday, t.tm_year % 100);
    return padRight(text, 20);
}

void GLDATE() {
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm local{};
    localtime_r(&now, &local);
    LST.BANNERDATE = bannerDate(local);
}

void SETOPT() { setLevelWords(OPT.OPTLEVEL); }

void GLINIT(int& status) {
    Trace trace{"GLINIT"};
    status = INIT_GO;

    // 1-2: phase, date, flags and the built-in state of the tables.
    RUN = RunState{};
    RUN.PHASE = PHASE_STARTUP;
    loadMessageWork();
    GLDATE();
    for (int k = 1; k <= INCDIR_MAX; ++k) {
        CMD.INCDIR[k].assign(INCDIR_LEN, ' ');
        CMD.INCLEN[k] = 0;
    }
    CMD.INCCNT = 0;
    ctabStartup();
    resetSymtab();
    for (int c = 1; c <= NCLASS; ++c) SYM.IMPST[c] = 1;
    OPT.LINWID = 72;
    OPT.RECLEN = 132;
    OPT.RDFMT = "(A80)";
    OPT.UNSWITCH = true;

    // 3: the command line.
    int cmd = CMD_GO;
    OPTCMD(cmd);
    if (cmd != CMD_GO) {
        if (cmd == CMD_FAILED) MAINW.STARTFAIL = true;
        status = cmd == CMD_FAILED ? -1 : 1;
        return;
    }
    if (CMD.DEFINT != 0)
        for (int c = 9; c <= 14; ++c) SYM.DEFTYP[c] = static_cast<std::int16_t>(CMD.DEFINT);
    setDefaultIntegerKeywords(CMD.DEFINT != 0 ? CMD.DEFINT : TINT);

    // 4: named output and listing: their names are checked here and the
    // files opened once an input file is open (step 9).
    const bool named = !CMD.OUTNAM.empty() || !CMD.LSTNAM.empty();
    if (named) VFFILS();
    if (RUN.ABANDON) return;

    // 5-8: level words, include directories, switch text, widths.
    if (OPT.OPTLEVEL == -1)
        OPT.OPTLEVEL = 3;
    else
        SETOPT();
    CMD.INCCNT = std::min(CMD.INCCNT, INCDIR_MAX);
    RDSWCH();
    if (OPT.FREEIN || OPT.WIDEFIXED) {
        OPT.LINWID = 132;
        OPT.RECLEN = 132;
        OPT.RDFMT = "(A132)";
    }

    // 9: the first input file.
    int opened = GETNXT_OPEN;
    GETNXT(opened);
    if (opened != GETNXT_OPEN) {
        // No input file could be read: the run fails.
        MAINW.STARTFAIL = true;
        status = opened;
        return;
    }
    if (named) OPNFLS();
    if (RUN.ABANDON) return;

    // 10-11: listing emptied, widths and fusion limits.
    emptyListingFile();
    WRITER.STMWID = OPT.FREEOUT ? 132 : 72;
    EKO.EKOWID = OPT.RECLEN;
    deriveFuseWords();
    if (OPT.COPYTHRU) OPT.IFGOTOBLOCK = false;

    // 12: the full name of the first input file.
    std::error_code ec;
    std::string full = std::filesystem::absolute(INF.CURNAM, ec).string();
    if (ec) full = INF.CURNAM;
    LST.INFULL = full.substr(0, 256);

    // 13: the banner line.
    if (OPT.SHORTHEADING && !OPT.LISTING_G) {
        const bool saved = OPT.LISTING;
        OPT.LISTING = true;
        NEWPAG();
        OPT.LISTING = saved;
    }

    // 14: layout of the output.
    if (!OPT.FREEOUT) {
        if (OPT.MARGIN == 0) OPT.MARGIN = 66;
    } else {
        WRITER.COMUC = '!';
        WRITER.COMLC = '!';
        OPT.CONMRK.assign(99, '&');
        if (OPT.MARGIN == 0) OPT.MARGIN = 73;
    }

    // 15-16: the monitor, the head of the loop chains.
    if (OPT.DBGMODE) DBGCMD("GLINIT", 1);
    doTableHead();
}

void RTINIT() {
    Trace trace{"RTINIT", TraceClass::Major};
    RSTK.RTNDEP = OPT.TRCMAJ ? 1 : 0;
    RSTK.overflow = 0;

    // 1: flags.
    RUN.PHASE = PHASE_SPEC;
    RUN.GIVEUP = false;
    RUN.ENDUNIT = false;
    RUN.SYNERR = false;
    RUN.UNITCHG = false;
    RUN.COPIED = false;
    STMT.labelFlag = false;
    resetParserUnitFlags();
    resetForallTable();
    shapeUnitStart();
    resetCopyLabelMap();
    resetDeclarationWords();
    vaxStructUnitStart();

    // 2: option words.
    startUnitWords();

    // 3: case of the intrinsic names.
    if (OPT.KEEPCASE) INFCAS(1);

    // 4: the per-unit tables.
    resetSymtabUnit();
    resetNameCounters();
    resetReturnCodes();
    resetCommonTable();
    resetAdtab();
    clearDotbUnit();  // entry 1 cleared with the rest
    doTableHeadWords();
    clearTmptabUnit();
    startUnitMessages();
    DIRBIT();
    sotbUnitStart();
    sftbUnitStart();
    clearUdTabUnit();
    clearBbTabUnit();
    clearArtbUnit();
    resetScalarDeps();
    clearOrderTableUnit();
    resetParserScope();
    resetIncludeSpanFlags();
    resetPickedLabels();
    resetFlowWords();
    resetLoopPassWords();
    resetAltcodUnit();
    resetWriterUnitWords();
    kindUnitStart();
    resetPhaseWords();
    startUnitParser();
    resetParseWords();
    resetRelabelList();
    callFitUnitStart();
    LST.UNITNAME.assign(8, ' ');
    LST.LSTLIN = 0;
    SRC.PENDLN = 0;

    // 5: the line-number base, the reader and the echo store.
    SRC.LINBAS += SRC.LINCNT;
    startUnitReader();
    clearEchoStore();
    startUnitDirectiveArgs();

    // 6: .TRUE., .FALSE. and the blank constants, their expressions.
    startUnitConstants();

    // 7: the XIL.
    const std::int32_t directives = XIL.CURDIR;
    clearXilUnit();
    XIL.CURDIR = directives;
    XIL.XINCLV = 1;
    XILADD(XNOOP, 0, 0, 0);
    if (INF.INCDEP > 1) XILADD(XINCLD, 0, 0, 0);

    // 8-10: alternate code, global directives, DOUBLE PRECISION form.
    startUnitAltcode();
    applyGlobalDirectives();
    RTINSET();
}

void FAREND() {
    Trace trace{"FAREND"};
    const int saved = SRC.LINCNT;
    while (!RUN.ENDUNIT && !RUN.ENDINPUT) {
        GETCRD();
        if (std::string_view(STMT.keyword, 9) == "INTERFACE") F90INTER();
    }
    RUN.ABANDON = false;
    // The lines read here join the base now; the unit's own count stays
    // as it was, and the next unit adds it.
    SRC.LINBAS += SRC.LINCNT - saved;
    SRC.LINCNT = saved;
    DOTB.count = 0;
    skipUnitParser();
}

void SETDCW(std::string_view name, std::string_view lowerName, int scope, int bit) {
    const std::string_view used = OPT.KEEPCASE ? lowerName : name;
    const int s = LKUPNM(used, static_cast<int>(used.size()), LK_ORDINARY, LK_FIND, scope);
    if (s > 0 && symBit(2, s, BS2TYPED)) return;
    if (bit >= 0 && bit < 32 * DCW_WORDS) BITSET(&MAINW.DCWVEC[1], bit);
}

int runTranslator() {
    int status = INIT_GO;
    GLINIT(status);
    if (status != INIT_GO || RUN.ABANDON) return wrapUp();

    for (;;) {
        RTINIT();
        DCLPSR(0);
        // Callers written from here on know this unit's interface file.
        if (PSCOPE.CURUNIT >= 2 && PSCOPE.CURUNIT <= SYM_LAST) notePassedUnit(symName(PSCOPE.CURUNIT));
        bool copyWhenAbandoned = false;
        Step step;
        if (RUN.ABANDON) {
            FAREND();
            step = Step::NotTranslated;
        } else {
            step = afterDeclarations(copyWhenAbandoned);
        }
        for (;;) {
            if (step == Step::Translate)
                step = translate();
            else if (step == Step::NotTranslated)
                step = notTranslated();
            else if (step == Step::Abandoned)
                step = abandoned(copyWhenAbandoned);
            else
                break;
        }
        if (step == Step::WrapUp) return wrapUp();
    }
}

void MAINPG(int argc, char** argv) {
    installHooks();
    // An interrupted run takes its temporaries and unlisted files away.
    installSignalCleanup();
    forgetPathStatuses();  // statuses are kept for one run
    setProcessArguments(argc, argv);
    WRAPEX(runTranslator());
}

}  // namespace zolt
