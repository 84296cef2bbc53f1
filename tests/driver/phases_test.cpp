// The translation phases of a unit: the loop pass's limits, the parsing
// phase's end of the unit, the post-parse checks, output, the failure path
// and the reserved-word check.
#include "driver/phases.h"

#include <string>
#include <vector>

#include "core/bits.h"
#include "core/dotb.h"
#include "core/msg.h"
#include "core/symbits.h"
#include "core/symtab.h"
#include "core/xil.h"
#include "source/echo.h"
#include "source/infiles.h"
#include "driver/mainpg.h"
#include "core/options.h"
#include "source/outfiles.h"
#include "core/runstate.h"
#include "source/srcread.h"
#include "core/stmtbuf.h"
#include "core/exptab.h"
#include "core/tokens.h"
#include "flow/flowgraph.h"
#include "parser/dclpsr.h"
#include "core/iftab.h"
#include "core/scope.h"
#include "support/fixture.h"

namespace zolt {
namespace {

class PhaseTest : public test::ZoltTest {
protected:
    void SetUp() override {
        // The base set-up comes first, then the output unit goes to memory, and RTINIT starts a
        // fresh unit last. Tests that need other state set it after this.
        ZoltTest::SetUp();
        OUTUNIT.toMemory();
        RTINIT();
    }
    static void echo(const std::vector<std::string>& lines) {
        for (const std::string& l : lines) {
            int n = 0;
            EKOPUT(n, l);
        }
    }
    static std::vector<std::string> output() { return lines(OUTUNIT.text()); }
    // The statement the parser finds in the buffer.
    static void statement(std::string_view text) {
        // The text sits in cells from index 1, and NT counts the end mark too. The keyword copy
        // has 20 places from index 0: CONTINUE gives NT = 9, so places 0 to 7 hold the word, place
        // 8 the end mark and the rest blanks.
        STMT.NT = 0;
        for (char c : text) STMT.TXT[++STMT.NT] = cellOf(c);
        STMT.TXT[++STMT.NT] = EOS_MARK;
        for (int k = 0; k < 20; ++k) STMT.keyword[k] = k < STMT.NT ? charOf(STMT.TXT[k + 1]) : ' ';
    }
    static int sym(std::string_view name) {
        return LKUPNM(name, static_cast<int>(name.size()), LK_ORDINARY, LK_DECLARE, 0);
    }
    static bool said(const std::string& text) { return TERMINAL.text().find(text) != std::string::npos; }
};

// ---- Phase 45.

class LoopPassTest : public PhaseTest {
protected:
    // One loop (number 2) around one statement: XDO, XASSGN, XENDDO.
    int loop(int nest) {
        // Entry 1 is the head of the loop chains set up by RTINIT, so the first loop is number 2.
        const int l = 2;
        DOTB.count = 2;
        DO(NEXT, 1) = l;
        DO(NEXT, l) = -1;
        DO(NST, l) = nest;
        XILADD(XDO, l, 0, 0);
        // XILTAL is the entry just added, so it has to be read before the next XILADD moves it on;
        // the same holds for XED below.
        DO(XST, l) = XIL.XILTAL;
        XILADD(XASSGN, 0, 0, 0);
        XILADD(XENDDO, l, 0, 0);
        DO(XED, l) = XIL.XILTAL;
        XILADD(XENDTK, 0, 0, 0);
        return l;
    }
    // Giving a loop up leaves two traces, and both must be there: -10 in PRB and bit 23 in DOBITC.
    static bool givenUp(int l) { return DO(PRB, l) == -10 && BITTST(DO(DOBITC, l), 23); }
    // Tops the list up to a total and does not add that many, so a second call only makes up the
    // difference.
    static void fill(int entries) {
        while (xilCount() < entries) XILADD(XNOOP, 0, 0, 0);
    }
    static int pass() {
        // A start value that is no expected result, so a pass that leaves the status unset fails
        // the comparison.
        int status = 99;
        SCNALP(1, 0, status);
        return status;
    }
};

TEST_F(LoopPassTest, NestWithinTheLimitIsHandedOn) {
    // The expression table is nearly empty here, so the limit is 17; the next test goes one
    // deeper.
    const int l = loop(17);
    EXPECT_EQ(pass(), PH_GO);
    EXPECT_FALSE(givenUp(l));
    EXPECT_EQ(DOTB.DONEST, l);
}

TEST_F(LoopPassTest, DeepNestIsGivenUpUnlessItsDirectiveAsks) {
    const int l = loop(18);
    EXPECT_EQ(pass(), PH_GO);
    EXPECT_TRUE(givenUp(l));
    // The marks of the first pass are wiped, as a loop with a decision in PRB is not looked at
    // again. Bit 12 in DODIRS then lifts the depth limit for the same loop.
    DO(PRB, l) = 0;
    DO(DOBITC, l) = 0;
    BITSET(DO(DODIRS, l), 12);
    pass();
    EXPECT_FALSE(givenUp(l));
}

TEST_F(LoopPassTest, FullStatementListGivesLoopsUp) {
    // 8300 lies between the two thresholds, 8200 and 9500. In that range a loop with nest 1 goes
    // on and one with nest 2 is given up; the later fill passes the upper threshold, where nest 1
    // no longer helps.
    fill(8300);
    const int single = loop(1);
    pass();
    EXPECT_FALSE(givenUp(single));  // above 8200 a single loop is still translated
    DO(PRB, single) = 0;
    DO(NST, single) = 2;
    pass();
    EXPECT_TRUE(givenUp(single));
    DO(PRB, single) = 0;
    DO(NST, single) = 1;
    fill(9501);
    pass();
    EXPECT_TRUE(givenUp(single));  // above 9500 none is
}

TEST_F(LoopPassTest, LoopsAlreadyDecidedAndWhileLoopsAreNotHandedOn) {
    const int l = loop(18);
    // Nest 18 would turn PRB into -10, so the unchanged -2 shows that an earlier decision is
    // respected. The while loop, number 3, gets -1 instead.
    DO(PRB, l) = -2;
    pass();
    EXPECT_EQ(DO(PRB, l), -2);
    DOTB.count = 3;
    XILADD(XDOWHL, 3, 0, 0);
    pass();
    EXPECT_EQ(DO(PRB, 3), -1);
}

TEST_F(LoopPassTest, ProcedureHeadingsSetTheScopeBlock) {
    XILADD(XPROCD, 0, 0, 4);
    pass();
    EXPECT_EQ(SYM.CURBLK, 4);
}

TEST(NestLimit, TiersByExpressionTableFill) {
    // The limit does not fall evenly: it rises from 17 to 21 above a quarter, then drops to 13
    // above half and 3 above four fifths. A fill of exactly a quarter still belongs to the lower
    // tier.
    EXPECT_EQ(nestLimit(0), 17);
    EXPECT_EQ(nestLimit(EXPTAB_QUARTER), 17);
    EXPECT_EQ(nestLimit(EXPTAB_QUARTER + 1), 21);
    EXPECT_EQ(nestLimit(EXPTAB_HALF + 1), 13);
    EXPECT_EQ(nestLimit(EXPTAB_FOURFIFTHS + 1), 3);
}

// ---- Phase 25.

TEST_F(PhaseTest, ParserPhaseClosesTheUnit) {
    RUN.ENDUNIT = true;
    echo({"      X = 1", "      END"});
    statement("CONTINUE");
    SRC.LINCNT = 2;
    int status = 99;
    SCPARSER(status);
    EXPECT_EQ(status, PH_GO);
    std::vector<int> ops;
    // Follows the links from entry 1 until a 0. CONTINUE leaves no entry of its own, so XEXEC is
    // entry 3 and XEPROC entry 4, the numbers expected in XEXECE and ENDENT below.
    for (int e = 1; e != 0; e = XIL.NXT[e]) ops.push_back(XIL.OPR[e]);
    EXPECT_EQ(ops, (std::vector<int>{XNOOP, XNDDCL, XEXEC, XEPROC, XENDTK}));
    EXPECT_EQ(PHW.ENDENT, 4);
    EXPECT_EQ(PHW.LASTLN, 2);
    EXPECT_EQ(PHW.SAVLIN, 2);
    EXPECT_EQ(PRS.XEXECE, 3);
    EXPECT_EQ(FLW.GENLAB, GENLAB_START);
}

TEST_F(PhaseTest, ParserPhaseFailsAtTheEndOfInput) {
    RUN.ENDINPUT = true;
    // On failure the line count goes back to the saved value, from 9 to 3, and the loop table is
    // emptied.
    PHW.SAVLIN = 3;
    SRC.LINCNT = 9;
    DOTB.count = 4;
    int status = 99;
    SCPARSER(status);
    EXPECT_EQ(status, PH_FAIL);
    EXPECT_EQ(SRC.LINCNT, 3);
    EXPECT_EQ(DOTB.count, 0);
}

TEST_F(PhaseTest, ExecutableStatementInAModule) {
    const int m = sym("M");
    // Makes M a module and the current unit, so the executable CONTINUE is out of place there.
    SYM.Kd[m] = KMODULE;
    PSCOPE.CURUNIT = m;
    RUN.PHASE = PHASE_PARSE;
    statement("CONTINUE");
    int status = 99;
    SCPARSER(status);
    EXPECT_EQ(MSG.MSGCNT[MSG_S], 1);
    EXPECT_TRUE(said("Illegal statement in module specification."));
    EXPECT_TRUE(RUN.SYNERR);
}

// ---- Phase 30 and the failure path.

TEST_F(PhaseTest, FailurePathCopiesTheUnit) {
    echo({"      X = 1", "      END"});
    // The saved count replaces the 40, and the echoed lines are written out unchanged.
    PHW.SAVLIN = 2;
    SRC.LINCNT = 40;
    DOTB.count = 3;
    SCERROR();
    EXPECT_EQ(output(), (std::vector<std::string>{"      X = 1", "      END"}));
    EXPECT_EQ(SRC.LINCNT, 2);
    EXPECT_EQ(DOTB.count, 0);
    EXPECT_FALSE(MSG.PENDING);
}

TEST_F(PhaseTest, CheckPhaseFailsOnSyntaxErrors) {
    echo({"      END"});
    RUN.SYNERR = true;
    int status = 99;
    SCPSTPRS(status);
    // PH_DONE and not PH_GO, because the phase has already written the copy itself and later
    // phases have nothing left to write.
    EXPECT_EQ(status, PH_DONE);
    EXPECT_EQ(output(), (std::vector<std::string>{"      END"}));
}

TEST_F(PhaseTest, CheckPhaseGoesOnWithInterfaces) {
    echo({"      END"});
    IFTAB.count = 1;
    IFTAB.Type[1] = IF_OPERATOR;
    IFTAB.Ptr[1] = NPLUS;
    int status = 99;
    SCPSTPRS(status);
    EXPECT_EQ(status, PH_GO);
}

TEST_F(PhaseTest, CheckPhaseSavesLocalsForSaveWithoutList) {
    const int a = sym("A"), b = sym("B"), c = sym("C");
    // Status 1 becomes 3 for A. B has the same status but keeps it because of its BS1NOSPC bit,
    // and C is left alone because its status is already 2.
    SYM.St[a] = SYM.St[b] = 1;
    SYM.St[c] = 2;
    setSymBit(1, b, BS1NOSPC);
    PRS.SAVEALL = true;
    int status = 99;
    SCPSTPRS(status);
    EXPECT_EQ(status, PH_GO);
    EXPECT_EQ(SYM.St[a], 3);
    EXPECT_EQ(SYM.St[b], 1);
    EXPECT_EQ(SYM.St[c], 2);
    EXPECT_EQ(SYM.CHKSYM, SYM.SYMCNT);
}

TEST_F(PhaseTest, TraceModeWritesTheUnitAtOnce) {
    echo({"      END"});
    OPT.TRACEMODE = true;
    int status = 99;
    SCPSTPRS(status);
    EXPECT_EQ(status, PH_DONE);
    EXPECT_EQ(output(), (std::vector<std::string>{"      END"}));
}

// ---- Phase 60.

TEST_F(PhaseTest, OutputPhase) {
    echo({"      END"});
    PHW.SAVLIN = 1;
    PHW.LASTLN = 1;
    // The three calls share one output unit, so the order counts: the first two must write
    // nothing, and the single END at the end then comes from the third.
    SRC.LINCNT = 7;
    OPT.WRITEOUT = false;
    OPT.LISTING_U = false;
    int status = 99;
    SCOUTPUT(status);
    EXPECT_EQ(status, PH_GO);
    EXPECT_TRUE(output().empty());
    EXPECT_EQ(SRC.LINCNT, 1);

    OPT.WRITEOUT = true;
    RUN.SYNERR = true;
    SCOUTPUT(status);
    EXPECT_EQ(status, PH_FAIL);
    EXPECT_TRUE(output().empty());

    RUN.SYNERR = false;
    OPT.OLDNEWMODE = true;
    SCOUTPUT(status);
    EXPECT_EQ(status, PH_GO);
    EXPECT_EQ(output(), (std::vector<std::string>{"      END"}));
}

TEST_F(PhaseTest, WholeUnitThroughThePhasesIsCopiedOnce) {
    echo({"      PROGRAM P", "      X = 1", "      END"});
    // The three lines are already echoed, so the phases are told that the unit has been read to
    // its end.
    RUN.ENDUNIT = true;
    OPT.OLDNEWMODE = true;
    SCNALL();
    EXPECT_EQ(output(), (std::vector<std::string>{"      PROGRAM P", "      X = 1", "      END"}));
}

// ---- Reserved words.

TEST_F(PhaseTest, ReservedWordCheck) {
    RUN.PHASE = PHASE_LAYOUT;
    const int sum = sym("SUM");
    const int count = sym("COUNT");
    SYM.Kd[count] = KFUNC;  // the user's own function: no message
    const int mn = sym("MIN");
    SYM.Kd[mn] = KFUNC;
    // MIN is a function like COUNT, but with status 6 it is still reported.
    SYM.St[mn] = 6;
    sym("IAND");
    const int imod = sym("IMOD");
    setSymBit(1, imod, BS1INTRN);
    LKUPRW();
    // The two warnings are for SUM and MIN. IAND only sets its own flag, and IMOD, marked as an
    // intrinsic, does not set IMODUSR.
    EXPECT_EQ(MSG.MSGCNT[MSG_W], 2);
    EXPECT_TRUE(bitOn(PHW.RWMASK, 8));   // SUM
    EXPECT_FALSE(bitOn(PHW.RWMASK, 3));  // COUNT
    EXPECT_TRUE(bitOn(PHW.RWMASK, RW_MIN));
    EXPECT_FALSE(bitOn(PHW.RWMASK, RW_MAX));
    EXPECT_TRUE(PHW.IANDUSR);
    EXPECT_FALSE(PHW.IMODUSR);
    EXPECT_TRUE(said("Input contains reserved word -- may inhibit translation"));
    (void)sum;
}

}  // namespace
}  // namespace zolt
