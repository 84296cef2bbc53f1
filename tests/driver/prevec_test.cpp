// The middle-pass chain: where it stops and what its passes decide.
#include "driver/prevec.h"

#include <string>

#include "core/msg.h"
#include "core/symtab.h"
#include "driver/mainpg.h"
#include "core/options.h"
#include "core/runstate.h"
#include "support/scratch_dir.h"
#include "core/tokens.h"
#include "parser/checks.h"
#include "parser/dclpsr.h"
#include "core/scope.h"
#include "support/fixture.h"

namespace zolt {
namespace {

// Runs the middle-pass chain SCPREVEC under different run flags and options and checks the status
// it gives back: 4 when it reaches its end, -1 when it stops early. Each test starts from RTINIT
// with the phase set to PHASE_PASSES, changes words in the shared RUN, OPT and PRS, and then calls
// chain(). Which passes ran is read from the trace on LSTUNIT, so a test must call traceMajor()
// before the chain for traced() to mean anything.
class ChainTest : public test::ZoltTest {
protected:
    void SetUp() override {
        ZoltTest::SetUp();
        RTINIT();
        RUN.PHASE = PHASE_PASSES;
    }
    static int chain() {
        // Starts at a value that no test expects, so a chain that left the status unset would
        // fail.
        int status = 99;
        SCPREVEC(status);
        return status;
    }
    static bool traced(const std::string& name) { return LSTUNIT.text().find(name) != std::string::npos; }
    static void traceMajor() {
        OPT.DBGDMP = true;
        OPT.TRCMAJ = true;
    }
};

TEST_F(ChainTest, RunsToItsEnd) { EXPECT_EQ(chain(), 4); }

TEST_F(ChainTest, ErrorsLeftFromParsingDoNotStopIt) {
    RUN.SYNERR = true;
    RUN.GIVEUP = true;
    EXPECT_EQ(chain(), 4);
    // The chain itself clears the error flag left from parsing.
    EXPECT_FALSE(RUN.SYNERR);
}

TEST_F(ChainTest, AbandonedUnitStopsTheChecks) {
    RUN.ABANDON = true;
    traceMajor();
    EXPECT_EQ(chain(), -1);
    EXPECT_FALSE(traced("GFBUILD"));  // no later pass ran
}

TEST_F(ChainTest, RedimensioningRefusedWithArraySyntax) {
    OPT.EXTENTPAD = true;
    PRS.ARRSYN = true;
    EXPECT_EQ(chain(), -1);
    EXPECT_EQ(MSG.MSGCNT[MSG_S], 1);
    EXPECT_NE(TERMINAL.text().find("Redimensioning option may not be used with array syntax"), std::string::npos);
    // A second call still refuses with -3, but the count of severe messages stays at 1, so the
    // refusal is reported once.
    int again = 0;
    CHKRDM(again);
    EXPECT_EQ(again, -3);
    EXPECT_EQ(MSG.MSGCNT[MSG_S], 1);
}

// The array-syntax flag alone stops nothing: the scalariser turns what it
// finds into loops, and only a statement left in array syntax stops Fortran
// 77 output (see the whole runs of the scalariser's tests).
TEST_F(ChainTest, ArraySyntaxFlagWithoutStatementsStopsNoChain) {
    struct Case {
        const char* name;
        bool oldold, newold;
        int status;
    };
    const Case cases[] = {
        {"Fortran 77 to 90", false, false, 4},
        {"Fortran 77 to 77", true, false, 4},
        {"Fortran 90 to 77", false, true, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RTINIT();
        RUN.PHASE = PHASE_PASSES;
        OPT.OLDOLDSEL = c.oldold;
        OPT.NEWOLDMODE = c.newold;
        PRS.ARRSYN = true;
        TERMINAL.clearText();
        // Only the growth of the count is compared, so warnings counted in an earlier round do not
        // matter.
        const int warnings = MSG.MSGCNT[MSG_W];
        EXPECT_EQ(chain(), c.status);
        EXPECT_EQ(RUN.GIVEUP, c.status == -1);
        // A unit given up is copied as read: warning 116 tells why.
        const bool told = TERMINAL.text().find("Unsupported statement (array syntax)") != std::string::npos;
        EXPECT_EQ(told, c.status == -1);
        EXPECT_EQ(MSG.MSGCNT[MSG_W] - warnings, c.status == -1 ? 1 : 0);
    }
}

TEST_F(ChainTest, IfMergingOnlyFromLevelThree) {
    traceMajor();
    OPT.OPTLEVEL = 2;
    chain();
    EXPECT_FALSE(traced("POMAIN"));
    // traced() searches the whole text, so the level 2 trace is removed before the level 3 run.
    LSTUNIT.clearText();
    OPT.OPTLEVEL = 3;
    chain();
    EXPECT_TRUE(traced("POMAIN"));
}

TEST_F(ChainTest, ModuleWithSyntaxErrorsLeavesNoSymbolFile) {
    test::ScratchDir dir;
    const int m = LKUPNM("MODA", 4, LK_ORDINARY, LK_DECLARE, 0);
    SYM.Kd[m] = KMODULE;
    PSCOPE.CURUNIT = m;
    // The content is irrelevant; only whether the file survives PVWRAPUP is checked.
    test::ScratchDir::write("moda.zo", "x");
    int status = 0;
    PVWRAPUP(status);
    EXPECT_EQ(status, 4);
    EXPECT_TRUE(test::ScratchDir::exists("moda.zo"));
    RUN.SYNERR = true;
    PVWRAPUP(status);
    EXPECT_FALSE(test::ScratchDir::exists("moda.zo"));
}

}  // namespace
}  // namespace zolt
