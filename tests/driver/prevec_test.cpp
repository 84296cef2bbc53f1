// The middle-pass chain: where it stops and what its passes decide.
#include "driver/prevec.h"

#include <string>

#include "core/msg.h"
#include "core/symtab.h"
#include "driver/mainpg.h"
#include "driver/options.h"
#include "driver/runstate.h"
#include "driver/scratch_dir.h"
#include "expr/tokens.h"
#include "parser/checks.h"
#include "parser/dclpsr.h"
#include "parser/scope.h"
#include "support/fixture.h"

namespace zolt {
namespace {

class ChainTest : public test::ZoltTest {
protected:
    void SetUp() override {
        ZoltTest::SetUp();
        RTINIT();
        RUN.PHASE = PHASE_PASSES;
    }
    static int chain() {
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
    EXPECT_FALSE(RUN.SYNERR);
}

TEST_F(ChainTest, AbandonedUnitStopsTheChecks) {
    RUN.ABANDON = true;
    traceMajor();
    EXPECT_EQ(chain(), -1);
    EXPECT_FALSE(traced("GFBUILD"));  // no later pass ran
}

TEST_F(ChainTest, RedimensioningRefusedWithArraySyntax) {
    OPT.MEMOPT_Q = true;
    PRS.ARRSYN = true;
    EXPECT_EQ(chain(), -1);
    EXPECT_EQ(MSG.MSGCNT[MSG_S], 1);
    EXPECT_NE(TERMINAL.text().find("Redimensioning option may not be used with array syntax"), std::string::npos);
    int again = 0;
    CHKRDM(again);
    EXPECT_EQ(again, -3);
    EXPECT_EQ(MSG.MSGCNT[MSG_S], 1);
}

TEST_F(ChainTest, ArraySyntaxStopsTheChainUntilTheScalariserIsBuilt) {
    PRS.ARRSYN = true;
    EXPECT_EQ(chain(), -1);
    EXPECT_TRUE(RUN.GIVEUP);
}

TEST_F(ChainTest, IfMergingOnlyFromLevelThree) {
    traceMajor();
    OPT.OPTLEVEL = 2;
    chain();
    EXPECT_FALSE(traced("POMAIN"));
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
