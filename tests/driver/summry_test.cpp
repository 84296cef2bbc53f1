// The unit summary: the loop counts, the messages and loops lines on the
// listing and the terminal, the run totals and the loop table.
#include "driver/summry.h"

#include <string>
#include <vector>

#include "core/bits.h"
#include "core/dotb.h"
#include "core/listing.h"
#include "core/msg.h"
#include "core/xil.h"
#include "driver/mainpg.h"
#include "core/options.h"
#include "flow/flowgraph.h"
#include "flow/labels.h"
#include "support/fixture.h"

namespace zolt {
namespace {

// Feeds hand-built loop chains and message counts to the unit summary and compares the exact lines
// it writes to the listing and the terminal. SetUp names the unit, turns the listing on and clears
// both outputs last, so that only text from the test itself is seen. reported() builds the chain
// that countLoops and SUMMRY read, and SUMMRY also adds the unit to the run totals in RTOT.
class SummaryTest : public test::ZoltTest {
protected:
    void SetUp() override {
        ZoltTest::SetUp();
        RTINIT();
        LST.UNITNAME = "HEAT    ";
        OPT.LISTING = true;
        TERMINAL.clearText();
        LSTUNIT.clearText();
    }
    // Loops 2..n+1 on the report chain with the given states.
    static void reported(const std::vector<int>& states) {
        int prev = 1;
        for (std::size_t k = 0; k < states.size(); ++k) {
            const int l = static_cast<int>(k) + 2;
            DO(NXTP, prev) = l;
            DO(LSTP, l) = prev;
            DO(PRB, l) = states[k];
            DO(NXTP, l) = -1;
            prev = l;
        }
        DOTB.count = static_cast<int>(states.size()) + 1;
    }
    static bool listed(const std::string& text) {
        for (const std::string& l : listing())
            if (l == text) return true;
        return false;
    }
};

TEST_F(SummaryTest, CountsTheReportChain) {
    reported({-2, 0, 0, -19, -5});
    // Marks loop 4, the second of the two loops with state 0, so the two differ only in this bit.
    BITSET(DO(DOBIT3, 4), 24);
    int examined = 0, translated = 0;
    countLoops(examined, translated);
    EXPECT_EQ(examined, 5);
    EXPECT_EQ(translated, 3);
}

TEST_F(SummaryTest, LinesOfACleanUnit) {
    OPT.OLDNEWMODE = true;
    OPT.LOOPTABLE = false;
    reported({-2, 0});
    SUMMRY();
    EXPECT_EQ(terminal(), (std::vector<std::string>{" HEAT Loops: 2 examined, 1 translated"}));
    // The listing gets a blank line before the summary; the terminal does not.
    EXPECT_EQ(listing(), (std::vector<std::string>{" ", " HEAT Loops: 2 examined, 1 translated"}));
    EXPECT_EQ(RTOT.UNITS, 1);
}

TEST_F(SummaryTest, MessagesLineAndNoLoopsLineAfterASyntaxError) {
    OPT.OLDNEWMODE = true;
    OPT.LOOPTABLE = false;
    reported({-2});
    MSG.MSGCNT[MSG_W] = 2;
    MSG.MSGCNT[MSG_S] = 1;
    MSG.MSGCNT[MSG_N] = 5;
    SUMMRY();
    EXPECT_EQ(listing(), (std::vector<std::string>{" ", " HEAT Messages: 2 Warning, 1 Syntax"}));
    EXPECT_EQ(RTOT.TOTAL[MSG_S], 1);
    // Notes are left out of the messages line but still enter the run totals.
    EXPECT_EQ(RTOT.TOTAL[MSG_N], 5);
}

TEST_F(SummaryTest, LoopsLineOnlyInTheFortran77To90Direction) {
    reported({-2});
    OPT.LOOPTABLE = false;
    SUMMRY();
    EXPECT_TRUE(listing().empty());
    EXPECT_EQ(terminal().size(), 1u);
}

TEST_F(SummaryTest, ListingGroupLetterEOff) {
    OPT.OLDNEWMODE = true;
    // Silences only the listing lines; the terminal line stays even with a warning counted.
    OPT.MSGCOUNTS = false;
    OPT.LOOPTABLE = false;
    reported({-2});
    MSG.MSGCNT[MSG_W] = 1;
    SUMMRY();
    EXPECT_TRUE(listing().empty());
    EXPECT_EQ(terminal().size(), 1u);
}

TEST_F(SummaryTest, NoTerminalLineWithoutTheProgressDisplay) {
    OPT.PROGRESS = false;
    SUMMRY();
    EXPECT_TRUE(terminal().empty());
    EXPECT_EQ(RTOT.UNITS, 1);
}

TEST_F(SummaryTest, LoopTable) {
    reported({-2, -2});
    OPT.MSGCOUNTS = false;
    DO(LABL, 2) = 10;
    DO(LABL, 3) = 1002;  // a label the translator made
    // Label 1002 lies between 1000 and 1005, so its row shows blanks where loop 2 shows its label
    // 10.
    PLB.LABBLK = 1000;
    FLW.GENLAB = 1005;
    XILADD(XDO, 2, 0, 0);
    DO(XST, 2) = XIL.XILTAL;
    // The negative end value is printed as 9 in the End column.
    DO(XED, 2) = -9;
    DO(LVLP, 2) = 1;
    SUMMRY();
    const std::vector<std::string> l = listing();
    // Stops the test here on a short listing, before the fixed indexes below reach past its end.
    ASSERT_GE(l.size(), 7u);
    EXPECT_EQ(l[2], " -------------------  Optimization Summary for HEAT    ------------------");
    EXPECT_EQ(l[3], " Item/Index        Start   End Nest    Comment          %cd %dp  Iterations");
    EXPECT_EQ(l[5].substr(0, 47), " Loop 10               0     9  1  Optimized   ");
    EXPECT_EQ(l[6].substr(0, 18), " Loop" + std::string(13, ' '));
}

}  // namespace
}  // namespace zolt
