// DO statements from the DO-loop table: label or END DO form, spacing,
// increments, construct names, comments and the listing echo.
#include "writer/dostmt.h"

#include <gtest/gtest.h>

#include "core/bits.h"
#include "core/dotb.h"
#include "source/echo.h"
#include "expr/sotb.h"
#include "writer_fixture.h"

namespace zolt {
namespace {

// Checks the text TDYDLP writes for a DO statement from one prepared loop, DO 10 I = 1, N, with
// its opening and closing entries. Tests change options or loop fields and call written(), which
// fetches the opening entry and returns the lines. Writing changes shared state, the indentation
// and sometimes the stored label, so a second write in one test may have to restore it.
class DoStatementTest : public test::WriterTest {
protected:
    int xdo = 0;
    static constexpr int L = 2;
    void SetUp() override {
        WriterTest::SetUp();
        DO(LABL, L) = 10;
        DO(INDX, L) = var("I", TINT);
        DO(STR, L) = 1;
        DO(END, L) = sotb(var("N", TINT));
        // An increment of 1 is not written; any other, such as K below, follows the upper limit.
        DO(INC, L) = 1;
        xdo = entry(XDO, L);
        DO(XST, L) = xdo;
        DO(XED, L) = entry(XENDDO, L);
    }
    static int sotb(int sym) {
        // Slot 0 is unused and the count of 1 covers just the name, not the NEOL after it.
        int tok[3] = {0, NIDENT, NEOL}, pnt[3] = {0, sym, 0};
        int n = 1;
        return SOTADD(n, tok, pnt);
    }
    std::vector<std::string> written(int depth = 0) {
        // Empties the output but not the listing, so tests that read the listing clear that
        // themselves.
        OUTUNIT.clearText();
        int opr = 0, p1 = 0, p2 = 0, p3 = 0, cd = 0, nxt = 0;
        XILGET(xdo, opr, p1, p2, p3, cd, nxt);
        TDYDLP(xdo, opr, p1, p2, nxt, depth);
        return output();
    }
};

TEST_F(DoStatementTest, EndDoFormByDefault) {
    EXPECT_EQ(written(), (std::vector<std::string>{"      DO I = 1, N"}));
    EXPECT_EQ(DO(LABL, L), -1) << "the loop's end is written as END DO";
    // Later statements start further right, which is why tests that write twice set INDENT back to
    // 1 and start a new statement.
    EXPECT_EQ(TDYBUF.INDENT, 4);
}

TEST_F(DoStatementTest, LabelKeptWithoutLetterOneOrUnderCopyThrough) {
    OPT.USEENDDO = false;
    EXPECT_EQ(written(), (std::vector<std::string>{"      DO 10 I = 1, N"}));
    EXPECT_EQ(DO(LABL, L), 10);
    OPT.USEENDDO = true;
    // Copy-through keeps the label even with USEENDDO on.
    OPT.COPYTHRU = true;
    TDYBUF.INDENT = 1;
    startStatement();
    EXPECT_EQ(written(), (std::vector<std::string>{"      DO 10 I = 1, N"}));
}

TEST_F(DoStatementTest, LabelDroppedByTheLoopBit) {
    OPT.USEENDDO = false;
    // Without this bit the same options give "DO 10 I = 1, N".
    BITSET(DO(DOBIT4, L), 10);
    EXPECT_EQ(written(), (std::vector<std::string>{"      DO I = 1, N"}));
}

TEST_F(DoStatementTest, SpacingIncrementAndName) {
    OPT.SPACEASSIGN = OPT.ARGCOMMA = false;
    DO(INC, L) = sotb(var("K", TINT));
    DO(DO_CNAME, L) = var("SWEEP", 0, KCONSTRUCT);
    EXPECT_EQ(written(), (std::vector<std::string>{"      SWEEP: DO I=1,N,K"}));
    OPT.NEWOLDMODE = true;
    TDYBUF.INDENT = 1;
    startStatement();
    // In this mode the construct name is left out.
    EXPECT_EQ(written(), (std::vector<std::string>{"      DO I=1,N,K"}));
}

TEST_F(DoStatementTest, CommentsOfTheDoEntryComeFirst) {
    int line = 0;
    EKOPUT(line, "C the loop");
    // The first comment line and the number of lines, packed into one word.
    XIL.ECRL[xdo] = packWide(line, 1);
    EXPECT_EQ(written(), (std::vector<std::string>{"C the loop", "      DO I = 1, N"}));
}

TEST_F(DoStatementTest, ChangedLoopsAreEchoedIntoTheListing) {
    int first = 0, last = 0;
    EKOPUT(first, "      DO 10 I = 1, N");
    EKOPUT(last, "   10 CONTINUE");
    XIL.LINSEQ[xdo] = packWide(0, first);
    XIL.LINSEQ[DO(XED, L)] = packWide(0, last);
    OPT.LISTLOOPS = true;
    BITSET(DO(DOBITU, L), 2);
    LSTUNIT.clearText();
    written(1);
    EXPECT_EQ(listing().size(), 1u) << "inside a translated block: the DO line only";
    LSTUNIT.clearText();
    // At depth 0 the closing line of the loop is listed as well.
    written(0);
    const auto l = listing();
    ASSERT_GE(l.size(), 3u);
    EXPECT_EQ(l[0], "       DO 10 I = 1, N");
    EXPECT_EQ(l[1], "    10 CONTINUE");
}

}  // namespace
}  // namespace zolt
