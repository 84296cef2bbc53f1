// Source listing of a unit: single lines, and the whole unit with the loop
// margin.
#include "source/srclist.h"

#include <string>
#include <vector>

#include "core/bits.h"
#include "core/dotb.h"
#include "core/listing.h"
#include "source/echo.h"
#include "source/infiles.h"
#include "core/options.h"
#include "source/srcread.h"
#include "support/fixture.h"

namespace zolt {
namespace {

// Checks the printed source listing by filling global state directly and comparing the text that
// comes out. Each test stores lines in the echo store, may add loops to the loop table, then calls
// LOUTLN for one line or LOUTRC for the whole unit and reads the result back. Options, line
// counter and loops must be in place before that call. Loops are added in program order, outer
// before inner, because each one is chained to the one before.
class SrclistTest : public test::ZoltTest {
protected:
    void SetUp() override {
        ZoltTest::SetUp();
        OPT.LISTING = true;
        // The page length exceeds the longest unit here, 5001 lines, because tests compare
        // listings line for line and a page break could add lines.
        OPT.PAGE = 10000;
        INF.INCDEP = 1;
    }
    // Stores the unit's lines; the line counter follows.
    static void unit(const std::vector<std::string>& lines) {
        for (const std::string& l : lines) {
            int n = 0;
            EKOPUT(n, l);
        }
        SRC.LINCNT = EKO.EKOCNT;
    }
    static std::vector<std::string> numbered(int n) {
        std::vector<std::string> out;
        for (int k = 1; k <= n; ++k) out.push_back("      S" + std::to_string(k));
        return out;
    }
    // A loop in program order after the previous one.
    static int loop(int first, int last, int level, int nest, int prb) {
        static int prev = 1;
        // prev is static and outlives a test, so it returns to row 1 while no loop has been added.
        // From a count of 1, the first loop takes row 2 and row 1 links to it.
        if (DOTB.count <= 1) prev = 1;
        const int l = ++DOTB.count;
        // Line numbers go in negated: loop(2, 4, ...) stores -2 and -4.
        DO(XST, l) = -first;
        DO(XED, l) = -last;
        DO(LVLP, l) = level;
        DO(NST, l) = nest;
        DO(PRB, l) = prb;
        DO(NXTP, l) = -1;
        DO(NXTP, prev) = l;
        prev = l;
        return l;
    }
    static std::string row(int n, std::string_view margin, std::string_view text) {
        return intField(n, 6) + ". " + std::string(margin) + std::string(text) + " ";
    }
};

TEST_F(SrclistTest, OneLineAsRead) {
    int n = 0;
    EKOPUT(n, "      X = 1");
    // One line is stored, yet 7 is printed: the number comes from LINCNT, not from the position in
    // the echo store.
    SRC.LINCNT = 7;
    LOUTLN();
    EXPECT_EQ(listing(), std::vector<std::string>{"     7.       X = 1"});
    EXPECT_EQ(LST.LSTLIN, 1);
}

TEST_F(SrclistTest, OneLineFromAnIncludeFile) {
    int n = 0;
    // At depth 2 the blank after the period becomes a minus sign.
    INF.INCDEP = 2;
    EKOPUT(n, "      Y = 2");
    SRC.LINCNT = 3;
    LOUTLN();
    EXPECT_EQ(listing(), std::vector<std::string>{"     3.-      Y = 2"});
    OPT.LISTINCLUDE = false;
    // Without this the line printed above would remain and the emptiness check would fail.
    LSTUNIT.clearText();
    LOUTLN();
    EXPECT_TRUE(listing().empty());
}

TEST_F(SrclistTest, OneLineUnderTheBannerSwitchIsCutTo72) {
    int n = 0;
    EKOPUT(n, std::string(72, 'A') + "SEQ00010");
    SRC.LINCNT = 1;
    OPT.SHORTHEADING = true;
    LOUTLN();
    EXPECT_EQ(listing(), std::vector<std::string>{"     1. " + std::string(72, 'A')});
}

TEST_F(SrclistTest, OneLineNeedsTheSourceListingSwitch) {
    int n = 0;
    EKOPUT(n, "      X = 1");
    EKO.EKOFLG = 5;
    OPT.LISTSOURCE = false;
    LOUTLN();
    EXPECT_TRUE(listing().empty());
    // The flags are cleared even when nothing is printed.
    EXPECT_EQ(EKO.EKOFLG, 0);
}

// The only loop is innermost and optimized: W = 3; its first and last
// lines show "V--", the lines between "V" and two blanks.
TEST_F(SrclistTest, InnermostOptimizedLoop) {
    unit(numbered(5));
    loop(2, 4, 1, 1, -2);
    LOUTRC();
    EXPECT_EQ(listing(), (std::vector<std::string>{
                             row(1, "   ", "      S1"), row(2, "V--", "      S2"), row(3, "V  ", "      S3"),
                             row(4, "V--", "      S4"), row(5, "   ", "      S5")}));
}

TEST_F(SrclistTest, TwoLevelNest) {
    unit(numbered(5));
    loop(1, 5, 1, 2, 0);   // outer, not optimized: N
    loop(2, 4, 2, 1, -2);  // inner, optimized: V
    LOUTRC();
    EXPECT_EQ(listing(), (std::vector<std::string>{
                             row(1, "N-----", "      S1"), row(2, "N  V--", "      S2"),
                             row(3, "N  V  ", "      S3"), row(4, "N  V--", "      S4"),
                             row(5, "N-----", "      S5")}));
}

TEST_F(SrclistTest, TwoLoopsEndingOnOneLine) {
    unit(numbered(5));
    loop(1, 4, 1, 2, 0);
    loop(2, 4, 2, 1, -2);
    LOUTRC();
    const std::vector<std::string> lst = listing();
    ASSERT_EQ(lst.size(), 5u);
    EXPECT_EQ(lst[2], row(3, "N  V  ", "      S3"));
    // Both loops end here, but the inner V takes columns 4 to 6, so the outer loop shows no dashes
    // of its own.
    EXPECT_EQ(lst[3], row(4, "N  V--", "      S4"));
    EXPECT_EQ(lst[4], row(5, "      ", "      S5"));
}

TEST_F(SrclistTest, OneLineLoopShowsOnItsLineOnly) {
    unit(numbered(4));
    loop(1, 4, 1, 2, 0);
    loop(2, 2, 2, 1, -2);
    LOUTRC();
    const std::vector<std::string> lst = listing();
    EXPECT_EQ(lst[1], row(2, "N  V--", "      S2"));
    EXPECT_EQ(lst[2], row(3, "N     ", "      S3"));
    EXPECT_EQ(lst[3], row(4, "N-----", "      S4"));
}

TEST_F(SrclistTest, EightNestedLoopsUnderTheBannerSwitch) {
    OPT.SHORTHEADING = true;
    unit(numbered(16));
    for (int lv = 1; lv <= 8; ++lv) loop(lv, 17 - lv, lv, 9 - lv, lv == 8 ? -2 : 0);
    LOUTRC();
    const std::vector<std::string> lst = listing();
    ASSERT_EQ(lst.size(), 16u);
    EXPECT_EQ(lst[0], row(1, "N-------", "      S1"));  // step 1, W = 8
    EXPECT_EQ(lst[7], row(8, "NNNNNNNV", "      S8"));
    EXPECT_EQ(lst[8], row(9, "NNNNNNNV", "      S9"));
    EXPECT_EQ(lst[15], row(16, "N-------", "      S16"));
}

TEST_F(SrclistTest, OutcomeLetters) {
    unit(numbered(6));
    loop(1, 1, 1, 1, -17);  // unrolled: R
    loop(2, 2, 1, 1, 5);    // innermost with PRB above 0: T
    const int fused = loop(3, 3, 1, 1, -2);
    // PRB is -2, which alone would give V; the bit overrides it.
    BITSET(DO(DOBIT5, fused), 2);  // F
    loop(4, 4, 1, 1, -19);          // passed over
    loop(5, 5, 1, 1, -12);          // code 12: blank
    LOUTRC();
    const std::vector<std::string> lst = listing();
    EXPECT_EQ(lst[0], row(1, "R--", "      S1"));
    EXPECT_EQ(lst[1], row(2, "T--", "      S2"));
    EXPECT_EQ(lst[2], row(3, "F--", "      S3"));
    // Code -19 leaves the whole margin blank, while -12 blanks only the letter and keeps the
    // dashes.
    EXPECT_EQ(lst[3], row(4, "   ", "      S4"));
    EXPECT_EQ(lst[4], row(5, " --", "      S5"));
}

// With LISTINCLUDE off the lines of an INCLUDE file are missing, but an EJECT
// directive on such a line still starts a new page.
TEST_F(SrclistTest, IncludedLinesAndPageBreaks) {
    OPT.LISTINCLUDE = false;
    int n = 0;
    EKOPUT(n, "      X = 1");
    // Set between the two calls, the flags apply to the Y line only.
    EKO.EKOFLG = (1 << EKO_INCLUDED) | (1 << EKO_EJECT);
    EKOPUT(n, "      Y = 2");
    EKOPUT(n, "      END");
    SRC.LINCNT = 3;
    const int page = LST.PAGENO;
    LOUTRC();
    EXPECT_EQ(LST.PAGENO, page + 1);
    const std::string out = LSTUNIT.text();
    EXPECT_EQ(out.find("Y = 2"), std::string::npos);
    // The hidden line still counts, so END is number 3, and the margin is three blanks even
    // without a loop.
    EXPECT_NE(out.find(row(3, "   ", "      END")), std::string::npos);
}

TEST_F(SrclistTest, LongUnitIsListedWithoutMargin) {
    unit(numbered(5001));
    loop(1, 3, 1, 1, -2);
    LOUTRC();
    const std::vector<std::string> lst = listing();
    ASSERT_EQ(lst.size(), 5001u);
    EXPECT_EQ(lst[0], "     1.       S1");
    EXPECT_EQ(lst[5000], "  5001.       S5001");
    closeEchoScratch();
}

TEST_F(SrclistTest, LongTextIsListedWithoutMargin) {
    // Of these 132 characters the last 20 are cut while the margin stays. The printed row is 6 + 2
    // + 3 + 112 + 1 = 124 characters.
    unit({std::string(100, 'A') + std::string(32, 'B')});
    loop(1, 1, 1, 1, -2);
    LOUTRC();
    // 112 characters of text and the margin of 3 stay below 132.
    EXPECT_EQ(listing()[0], row(1, "V--", std::string(100, 'A') + std::string(12, 'B')));
}

}  // namespace
}  // namespace zolt
