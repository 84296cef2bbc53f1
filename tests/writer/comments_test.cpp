// Comments carried with statements: inline comments at their column, pushed
// to the record's end or on a line of their own; saved comment lines copied
// back in the output's form.
#include "writer/comments.h"

#include <gtest/gtest.h>

#include "source/echo.h"
#include "writer_fixture.h"

namespace zolt {
namespace {

// Stores source lines through EKOPUT, then flushes statements or comment lines that refer back to
// them by line number and column, and checks the records written. Tests that switch form or
// options do so before building the statement.
class CommentsTest : public test::WriterTest {
protected:
    // Stores a source line; its number.
    static int source(const std::string& text) {
        int n = 0;
        EKOPUT(n, text);
        return n;
    }
    // A statement of the given text flushed with the inline comment of
    // line icr at column ics.
    static std::vector<std::string> statement(const std::string& text, int icr, int ics) {
        tdyToken(text);
        TDYFRM();
        // Records written earlier in the test are dropped here, so the result holds this flush
        // alone.
        OUTUNIT.clearText();
        TDYPUT(0, 0, icr, ics);
        return output();
    }
};

TEST_F(CommentsTest, InlineCommentAtColumn50) {
    const int l = source("      X = 1  ! set x");
    // 14 is the column of the "!" in the stored line: six blanks, five characters of text and two
    // blanks come before it.
    const auto out = statement("X = 1", l, 14);
    ASSERT_EQ(out.size(), 1u);
    // The statement takes 11 columns and 38 blanks follow, so the "!" stands in column 50, index
    // 49.
    EXPECT_EQ(out[0], "      X = 1" + std::string(38, ' ') + "! set x");
    EXPECT_EQ(out[0].find('!'), 49u);
}

TEST_F(CommentsTest, InlineCommentInFreeForm) {
    freeForm();
    startStatement();
    const int l = source("x = 1  ! set x");
    const auto out = statement("X = 1", l, 8);
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(out[0].find('!'), 49u);
}

TEST_F(CommentsTest, TextReachingColumn50GetsTheCommentLineBefore) {
    const int l = source("      X = 1  ! set x");
    // Six blanks and 44 letters fill columns 1 to 50, one too many for a comment starting in
    // column 50.
    const auto out = statement(repeat('Y', 44), l, 14);
    ASSERT_EQ(out.size(), 2u);
    EXPECT_EQ(out[0], "C" + std::string(48, ' ') + "! set x") << "layout letter A: the comment line comes first";
    EXPECT_EQ(out[1], "      " + repeat('Y', 44));
    OPT.MOVECOMMENTS = false;
    const auto after = statement(repeat('Y', 44), l, 14);
    ASSERT_EQ(after.size(), 2u);
    EXPECT_EQ(after[1][0], 'C');
}

// A comment on a line of its own, or one put on the statement's line 0
// when only comments are flushed, leaves nothing behind: the next
// statements go out without it, and line 0 is blank again.
TEST_F(CommentsTest, LineZeroIsBlankAgainAfterItsStatement) {
    const int l = source("      X = 1  ! set x");
    const struct {
        const char* what;
        bool ownLine;  // else flushed as comments alone
    } cases[] = {{"own comment line", true}, {"comments alone", false}};
    for (const auto& c : cases) {
        if (c.ownLine) {
            ASSERT_EQ(statement(repeat('Y', 44), l, 14).size(), 2u) << c.what;
        } else {
            OUTUNIT.clearText();
            TDYBUF.LINCNT = 0;
            TDYPUT(0, 0, l, 14);
            ASSERT_FALSE(output().empty()) << c.what;
        }
        EXPECT_EQ(TDYBUF.LINLEN[0], 0) << c.what;
        EXPECT_EQ(std::string(TDYBUF.LINTXT[0], TDY_TEXT), std::string(TDY_TEXT, ' ')) << c.what;
        // Two statements in a row show that neither the first flush nor the one after it brings
        // the old comment back.
        for (int k = 0; k < 2; ++k) {
            const auto out = statement("X = 2", 0, 0);
            ASSERT_EQ(out.size(), 1u) << c.what;
            EXPECT_EQ(out[0], "      X = 2") << c.what;
        }
    }
}

TEST_F(CommentsTest, OwnCommentLineInFreeFormStartsWithBang) {
    freeForm();
    startStatement();
    const int l = source("x = 1  ! set x");
    const auto out = statement(repeat('Y', 44), l, 8);
    ASSERT_EQ(out.size(), 2u);
    EXPECT_EQ(out[0].substr(0, 1), "!");
    // The search starts at index 1 to pass over the "!" that makes the record a comment line.
    EXPECT_EQ(out[0].find("! set x", 1), 49u);
}

TEST_F(CommentsTest, LongCommentIsPushedToColumn72) {
    const std::string c = "! " + repeat('c', 28);  // 30 characters
    const int l = source("      X = 1  " + c);
    auto out = statement("X = 1", l, 14);
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(out[0].size(), 72u);
    // 30 characters ending in column 72 must start in column 43, index 42, instead of the usual
    // column 50.
    EXPECT_EQ(out[0].substr(42), c);
    // Six blanks and 40 letters reach column 46, past the column 43 where the comment would have
    // to start.
    out = statement(repeat('Y', 40), l, 14);
    ASSERT_EQ(out.size(), 2u);
    EXPECT_EQ(out[0], "C" + std::string(41, ' ') + c) << "a line of its own, ending in column 72";
}

TEST_F(CommentsTest, OutsideTheAlignmentRangeTheCommentFollowsTheText) {
    OPT.ILCCOL = 0;
    const int l = source("      X = 1  ! set x");
    EXPECT_EQ(statement("X = 1", l, 14), (std::vector<std::string>{"      X = 1! set x"}));
}

TEST_F(CommentsTest, LoneBangCarriesNoComment) {
    const int l = source("      X = 1  !");
    EXPECT_EQ(statement("X = 1", l, 14), (std::vector<std::string>{"      X = 1"}));
}

TEST_F(CommentsTest, CommentOnTheLastLineOfAContinuedStatement) {
    freeForm();
    startStatement();
    const int l = source("x = 1  ! set x");
    // 70 and 20 letters together do not fit one free-form record, so the statement is continued
    // with "&". The comment has to go after the last line, not on the one that ends in "&".
    tdyToken(repeat('A', 70));
    const auto out = statement(repeat('B', 20), l, 8);
    ASSERT_EQ(out.size(), 2u);
    EXPECT_EQ(out[0].back(), '&');
    EXPECT_EQ(out[1].find('!'), 49u);
}

TEST_F(CommentsTest, CommentLinesInTheOutputsForm) {
    const int first = source("C first");
    source("* second");
    source("c " + repeat('x', 100));
    // The arguments are the first stored line and the number of lines, here three in a row.
    TDYCOMNT(first, 3, 0, 0);
    auto out = output();
    ASSERT_EQ(out.size(), 4u);
    EXPECT_EQ(out[0], "C first");
    EXPECT_EQ(out[1], "* second");
    EXPECT_EQ(out[2].size(), 72u) << "no comment line passes column 72 in fixed form";
    // The third line has 102 characters. The first 72 hold "c", a blank and 70 x, so 30 x remain,
    // and they follow a new "c".
    EXPECT_EQ(out[3], "c" + repeat('x', 30));
    OUTUNIT.clearText();
    freeForm();
    TDYCOMNT(first, 3, 0, 0);
    out = output();
    ASSERT_EQ(out.size(), 3u);
    EXPECT_EQ(out[0], "! first");
    EXPECT_EQ(out[1], "! second");
    EXPECT_EQ(out[2], "! " + repeat('x', 100));
    // The counter runs across both calls, four records and then three; clearing the text does not
    // reset it.
    EXPECT_EQ(WRITER.OUTCNT, 7);
}

TEST_F(CommentsTest, SequenceFieldAndBlankLines) {
    // "C" and 71 dashes fill columns 1 to 72, so the eight characters after them fall exactly in
    // columns 73 to 80.
    const int first = source("C" + repeat('-', 71) + "SEQ00010");
    source("");
    source("   ! kept as written");
    TDYCOMNT(first, 3, 0, 0);
    auto out = output();
    ASSERT_EQ(out.size(), 3u);
    EXPECT_EQ(out[0], "C" + repeat('-', 71)) << "columns 73-80 of a fixed-form line are no comment text";
    EXPECT_EQ(out[1], "");
    EXPECT_EQ(out[2], "   ! kept as written");
    OUTUNIT.clearText();
    freeForm();
    TDYCOMNT(first, 3, 0, 0);
    out = output();
    ASSERT_EQ(out.size(), 3u);
    EXPECT_EQ(out[0], "!" + repeat('-', 71));
    EXPECT_EQ(out[1], "") << "a blank line stays blank";
    EXPECT_EQ(out[2], "   ! kept as written");
}

TEST_F(CommentsTest, InlineCommentOfAnUnwrittenStatementWaitsForTheNextFlush) {
    const int l = source("      IMPLICIT REAL (A-H)  ! kept");
    OPT.F90DECLS = false;
    // No line is waiting and the declaration itself is not written, so the comment has no text to
    // stand beside. It must be held until the next flush, where it comes out before X = 1 on its
    // own line.
    TDYBUF.LINCNT = 0;
    TDYCOMNT(0, 0, l, 28);
    EXPECT_TRUE(output().empty());
    TDYBUF.LINCNT = 1;
    const auto out = statement("X = 1", 0, 0);
    ASSERT_EQ(out.size(), 2u);
    EXPECT_EQ(out[0], "C" + std::string(48, ' ') + "! kept");
}

TEST_F(CommentsTest, WriteErrorSwitchesOutputOff) {
    const int first = source("C one");
    source("C two");
    // The first record fails, and the empty output shows that the second comment line is not
    // written either once WRITEOUT is off.
    OUTUNIT.failRecord(1);
    TDYCOMNT(first, 2, 0, 0);
    EXPECT_TRUE(test::held(319, " "));
    EXPECT_FALSE(OPT.WRITEOUT);
    EXPECT_TRUE(output().empty());
}

}  // namespace
}  // namespace zolt
