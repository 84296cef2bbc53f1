/*
 * Drives DBGENT, DBGEXT and the scoped Trace guard under different switch settings, then checks
 * the shared state they leave: the name stack in RSTK, the counters in LST and the text in
 * LSTUNIT. OPT must be set before the first entry, because the switches decide both whether a name
 * is stacked and whether anything is printed. Tests that judge the output of a single call clear
 * LSTUNIT just before it.
 */
#include "core/trace.h"

#include <gtest/gtest.h>

#include "core/listing.h"
#include "support/fixture.h"

namespace zolt {
namespace {

class TraceTest : public test::ZoltTest {
protected:
    // Reads the slots from 1, the outermost name, to RTNDEP and cuts their blank padding. For an
    // all-blank slot find_last_not_of gives npos, which wraps to 0 after the +1 and yields an
    // empty name.
    static std::string stack() {
        std::string s;
        for (int k = 1; k <= RSTK.RTNDEP; ++k) {
            std::string_view n = rtnSlot(k);
            s += std::string(n.substr(0, n.find_last_not_of(' ') + 1));
            if (k < RSTK.RTNDEP) s += ",";
        }
        return s;
    }
};

TEST_F(TraceTest, NothingHappensWithoutDumpSwitch) {
    OPT.TRCALL = OPT.TRCMAJ = true;
    DBGENT("ALPHA");
    EXPECT_EQ(RSTK.RTNDEP, 0);
    EXPECT_EQ(LST.LSTLIN, 0);
    EXPECT_TRUE(LSTUNIT.text().empty());
}

TEST_F(TraceTest, MajorOnlySkipsWriterRoutines) {
    OPT.TRCMAJ = true;
    OPT.DBGDMP = true;
    // No class is passed to DBGENT, so the choice between these two routines rests on the name
    // alone.
    DBGENT("TDYOUT");
    EXPECT_EQ(RSTK.RTNDEP, 0);
    DBGENT("SCNALL");
    EXPECT_EQ(stack(), "SCNALL");
    // Both words: the writer's routines are traced too.
    OPT.TRCALL = true;
    DBGENT("TDYOUT");
    EXPECT_EQ(stack(), "SCNALL,TDYOUT");
}

TEST_F(TraceTest, DebugModeKeepsStackSilentlyButCountsLines) {
    // DBGMODE alone is enough to stack names; neither trace switch is on here.
    OPT.DBGMODE = true;
    DBGENT("A");
    DBGENT("B");
    EXPECT_EQ(stack(), "A,B");
    EXPECT_EQ(LST.LSTLIN, 2);
    EXPECT_TRUE(LSTUNIT.text().empty());
    DBGEXT("B");
    EXPECT_EQ(stack(), "A");
}

TEST_F(TraceTest, FullStackWrapsAfterFourteenNames) {
    OPT.DBGDMP = OPT.TRCALL = OPT.TRCMAJ = true;
    // R1 to R14 fill one line at ten columns each, and R15 goes to a second line indented by 17
    // blanks, the length of the heading. Earlier entries printed their own stacks, so only the
    // last two lines matter.
    for (int i = 1; i <= 15; ++i) DBGENT("R" + std::to_string(i));
    auto out = listing();
    ASSERT_GE(out.size(), 2u);
    std::string first = out[out.size() - 2], second = out.back();
    EXPECT_EQ(first.rfind(" ROUTINE STACK - R1      ", 0), 0u);
    EXPECT_EQ(first.size(), std::string(" ROUTINE STACK - ").size() + 14 * 10);
    EXPECT_EQ(second, std::string(17, ' ') + "R15       ");
}

TEST_F(TraceTest, ShortFormInDebugModeShowsSixInnermost) {
    OPT.DBGMODE = true;
    OPT.TRCALL = true;
    for (int i = 1; i <= 7; ++i) DBGENT("N" + std::to_string(i));
    EXPECT_EQ(listing().back(),
              " ROUTINE STACK ... N2        N3        N4        N5        N6        N7        ");
}

TEST_F(TraceTest, ReentryReportsMissingExitAndRepairs) {
    OPT.DBGDMP = OPT.TRCALL = OPT.TRCMAJ = true;
    DBGENT("A");
    DBGENT("B");
    DBGENT("C");
    LSTUNIT.clearText();
    // A is already at the bottom, so B and C above it are dropped and A stays once, not twice.
    DBGENT("A");
    auto out = listing();
    ASSERT_EQ(out.size(), 3u);
    EXPECT_EQ(out[0], " *** ERROR IN TRACE STACK -");
    EXPECT_EQ(out[1], " *** MISSING E1/E2 IN A       ");
    EXPECT_EQ(stack(), "A");
}

TEST_F(TraceTest, ExitMismatches) {
    OPT.DBGDMP = OPT.TRCALL = OPT.TRCMAJ = true;
    struct Case {
        const char* exitName;
        const char* stackAfter;
    } cases[] = {{"B", "A"}, {"D", "A,B,C"}, {"C", "A,B"}};
    for (const Case& c : cases) {
        resetRoutineStack();
        DBGENT("A");
        DBGENT("B");
        DBGENT("C");
        LSTUNIT.clearText();
        DBGEXT(c.exitName);
        EXPECT_EQ(stack(), c.stackAfter) << c.exitName;
        auto out = listing();
        if (std::string(c.exitName) == "C") {
            EXPECT_EQ(out.size(), 1u);
        } else {
            ASSERT_GE(out.size(), 2u);
            EXPECT_EQ(out[0], " **** ERROR IN TRACE STACK - ");
            EXPECT_EQ(out[1], " *** MISSING E1/E2 IN C       ");
        }
    }
}

TEST_F(TraceTest, ExitWithEmptyStackDoesNothing) {
    OPT.DBGDMP = OPT.TRCALL = OPT.TRCMAJ = true;
    DBGEXT("A");
    EXPECT_EQ(RSTK.RTNDEP, 0);
    EXPECT_EQ(LST.LSTLIN, 0);
}

TEST_F(TraceTest, GuardRegistersByClassAndPopsOnReturn) {
    OPT.DBGDMP = true;
    OPT.TRCMAJ = true;
    {
        Trace outer{"RTINIT", TraceClass::Major};
        // The inner guard is destroyed first, and since its name was never stacked, its exit must
        // not upset the later removal of RTINIT.
        Trace inner{"EXPADD"};  // ordinary class: not traced with only TRCMAJ
        EXPECT_EQ(stack(), "RTINIT");
    }
    EXPECT_EQ(RSTK.RTNDEP, 0);
}

TEST_F(TraceTest, DeeperThanTwentyLevelsUnwindsCleanly) {
    OPT.DBGMODE = true;
    for (int i = 1; i <= 25; ++i) DBGENT("L" + std::to_string(i));
    EXPECT_EQ(RSTK.RTNDEP, 20);
    // The depth stopped at 20 after 25 entries, yet 25 exits in reverse order must end at exactly
    // 0.
    for (int i = 25; i >= 1; --i) DBGEXT("L" + std::to_string(i));
    EXPECT_EQ(RSTK.RTNDEP, 0);
}

TEST_F(TraceTest, PageBreakWhenLineCountWouldExceedPage) {
    OPT.DBGMODE = true;
    OPT.LISTING = true;
    OPT.PAGE = 9;
    // The page is already full: one more line would make 10 against a limit of 9.
    LST.LSTLIN = 9;
    DBGENT("A");
    EXPECT_EQ(LST.PAGENO, 1);
    EXPECT_EQ(LST.LSTLIN, 1);  // heading skipped in debugging mode, then the line counted
}

}  // namespace
}  // namespace zolt
