// The statement line buffer: tokens placed greedily within the margin,
// continuation lines in fixed and free form, records written by the flush.
#include "writer/tdybuf.h"

#include <gtest/gtest.h>

#include "driver/wrapup.h"
#include "writer_fixture.h"

namespace zolt {
namespace {

using LineBufferTest = test::WriterTest;

// Tokens of the given lengths ("A", "BB", ... one letter each).
void place(const std::vector<int>& lengths) {
    char c = 'A';
    for (int n : lengths) tdyToken(std::string(static_cast<std::size_t>(n), c++));
}

TEST_F(LineBufferTest, FixedFormFillsColumn72Exactly) {
    place({30, 36});
    const auto out = flushed();
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(out[0].size(), 72u);
    EXPECT_EQ(out[0], "      " + repeat('A', 30) + repeat('B', 36));
}

TEST_F(LineBufferTest, OneMoreCharacterMovesTheLastTokenToColumn10) {
    place({30, 37});
    const auto out = flushed();
    ASSERT_EQ(out.size(), 2u);
    EXPECT_EQ(out[0], "      " + repeat('A', 30));
    EXPECT_EQ(out[1], "     1   " + repeat('B', 37));
}

TEST_F(LineBufferTest, RunJoinsTheLineWhileItFits) {
    // Tokens gather in the run; the run goes to the line when the next token
    // would not fit, and that token starts the continuation line.
    place({20, 20, 20, 10});
    const auto out = flushed();
    ASSERT_EQ(out.size(), 2u);
    EXPECT_EQ(out[0], "      " + repeat('A', 20) + repeat('B', 20) + repeat('C', 20));
    EXPECT_EQ(out[1], "     1   " + repeat('D', 10));
}

TEST_F(LineBufferTest, FixedFormContinuationMarks) {
    for (int k = 0; k < 12; ++k) tdyToken(repeat('X', 60));
    auto out = flushed();
    ASSERT_EQ(out.size(), 12u);
    std::string marks;
    for (std::size_t k = 1; k < out.size(); ++k) marks += out[k][5];
    EXPECT_EQ(marks, "123456789.1");
    OPT.CONMRK.replace(0, 19, std::string(19, '*'));
    for (int k = 0; k < 3; ++k) tdyToken(repeat('X', 60));
    out = flushed();
    ASSERT_EQ(out.size(), 3u);
    EXPECT_EQ(out[1][5], '*');
    EXPECT_EQ(out[2][5], '*');
}

TEST_F(LineBufferTest, FreeFormEndsEveryLineButTheLastWithAmpersand) {
    freeForm();
    startStatement();
    place({40, 33, 10, 70});
    const auto out = flushed();
    ASSERT_EQ(out.size(), 3u);
    EXPECT_EQ(out[0], "      " + repeat('A', 40) + repeat('B', 33) + "&");
    EXPECT_EQ(out[0].size(), 80u) << "text up to column 79, the mark in column 80";
    EXPECT_EQ(out[1], "         " + repeat('C', 10) + "&");
    EXPECT_EQ(out[2], "         " + repeat('D', 70));
    for (const auto& l : out) EXPECT_LE(l.size(), 132u);
}

TEST_F(LineBufferTest, ContinuationFollowsTheIndentation) {
    TDYBUF.INDENT = 7;
    startStatement();
    place({40, 30});
    const auto out = flushed();
    ASSERT_EQ(out.size(), 2u);
    EXPECT_EQ(out[0], std::string(12, ' ') + repeat('A', 40));
    EXPECT_EQ(out[1], "     1" + std::string(9, ' ') + repeat('B', 30));
}

TEST_F(LineBufferTest, NoRecordPassesColumn72) {
    TDYBUF.INDENT = 31;
    startStatement();
    tdyToken("X = ");
    const std::string name = repeat('N', 50);
    tdyToken(name);
    auto out = flushed();
    ASSERT_EQ(out.size(), 2u);
    EXPECT_EQ(out[1], "     1" + std::string(16, ' ') + name) << "pulled left to end in column 72";
    // Longer than a whole line: it goes on from column 7, as fixed form
    // allows for any token.
    const std::string longer = repeat('L', 40) + repeat('M', 60);
    tdyToken("X = ");
    tdyToken(longer);
    out = flushed();
    ASSERT_EQ(out.size(), 3u);
    EXPECT_EQ(out[1], "     1" + longer.substr(0, 66));
    EXPECT_EQ(out[2], "     2" + longer.substr(66));
    for (const auto& l : out) EXPECT_LE(l.size(), 72u);
}

TEST_F(LineBufferTest, FreeFormContinuesALongTokenAfterAmpersand) {
    freeForm();
    startStatement();
    const std::string longer = repeat('L', 40) + repeat('M', 80);
    tdyToken("X = ");
    tdyToken(longer);
    const auto out = flushed();
    ASSERT_EQ(out.size(), 3u);
    EXPECT_EQ(out[1], "      " + longer.substr(0, 73) + "&");
    EXPECT_EQ(out[2], "      &" + longer.substr(73));
}

// The pending run is built in the line itself; text written straight into
// the line while a run is pending, or a line length set under it, must
// neither lose the run nor leave its characters behind.
TEST_F(LineBufferTest, PendingRunSurvivesDirectChangesOfTheLine) {
    struct Case {
        const char* name;
        void (*change)();
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        // Text put after the line's end before the run is placed, as an
        // END keyword's name is: the run follows it.
        {"written after the line",
         [] {
             settleRun();
             TdyBuf& b = TDYBUF;
             std::copy_n("XY", 2, b.LINTXT[1] + b.LINLEN[1]);
             b.LINLEN[1] += 2;
         },
         {"      XYRUN"}},
        // The line length set back, as a block closer sets it: the run goes
        // where the line now ends and no copy is left where it was built.
        {"length set back",
         [] { TDYBUF.LINLEN[1] = 2; },
         {"        RUN"}},
        // The run dropped, as a retry drops it: nothing of it is written.
        {"dropped", [] { dropRun(); }, {"      "}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        startStatement();
        tdyToken("RUN");
        EXPECT_EQ(runText(), "RUN");
        c.change();
        TDYFRM();
        const int len = TDYBUF.LINLEN[1];
        EXPECT_EQ(std::string(TDYBUF.LINTXT[1] + len, static_cast<std::size_t>(TDY_TEXT - len)), repeat(' ', TDY_TEXT - len));
        EXPECT_EQ(flushed(), c.expected);
    }
}

// A run that cannot join the line is held apart and placed whole on the
// next line; one that can is placed where it was built.
TEST_F(LineBufferTest, RunTextInPlaceAndHeldApart) {
    place({50, 10});
    EXPECT_EQ(runText(), repeat('A', 50) + repeat('B', 10));
    tdyToken(repeat('C', 20));
    EXPECT_EQ(runText(), repeat('C', 20));
    EXPECT_EQ(TDYBUF.LINLEN[1], 60);
    // The next piece sends the held run to a line of its own and is built
    // after it in place.
    tdyToken("D");
    EXPECT_EQ(runText(), "D");
    EXPECT_EQ(TDYBUF.LINCNT, 2);
    EXPECT_EQ(flushed(), (std::vector<std::string>{"      " + repeat('A', 50) + repeat('B', 10),
                                                   "     1   " + repeat('C', 20) + "D"}));
}

TEST_F(LineBufferTest, LabelFieldAndBlankLastLine) {
    std::copy_n("   10", 5, TDYBUF.LBLFLD);
    place({5});
    TDYFRM();
    TDYBUF.LINCNT = 2;  // a blank last line is dropped
    std::fill(std::begin(TDYBUF.LINTXT[2]), std::end(TDYBUF.LINTXT[2]), ' ');
    TDYBUF.LINLEN[2] = 4;
    EXPECT_EQ(flushed(), (std::vector<std::string>{"   10 AAAAA"}));
    // The flush starts the next statement.
    EXPECT_EQ(TDYBUF.LINCNT, 1);
    EXPECT_EQ(std::string(TDYBUF.LBLFLD, 5), "     ");
}

TEST_F(LineBufferTest, CommentPrefixRepeatsOnContinuationLines) {
    std::copy_n("C    ", 5, TDYBUF.LBLFLD);
    place({40, 40});
    const auto out = flushed();
    ASSERT_EQ(out.size(), 2u);
    EXPECT_EQ(out[1].substr(0, 6), "C    1");
}

TEST_F(LineBufferTest, EmptyRecordAndWriteError) {
    TDYLIN("anything", 0);
    EXPECT_EQ(OUTUNIT.text(), "\n");
    EXPECT_EQ(WRITER.OUTCNT, 1);
    OUTUNIT.failRecord(1);
    TDYLIN("lost", 4);
    EXPECT_TRUE(test::held(319, " "));
    EXPECT_FALSE(OPT.WRITEOUT);
    EXPECT_GE(exitStatus(), 32) << "a run whose output could not be written is no success";
    TDYLIN("after", 5);
    EXPECT_EQ(OUTUNIT.text(), "\n");
}

TEST_F(LineBufferTest, IndentationStopsAtLstcolAndComesBack) {
    OPT.LSTCOL = 7;
    raiseIndent(3);
    raiseIndent(3);
    EXPECT_EQ(TDYBUF.INDENT, 7);
    raiseIndent(3);  // would pass LSTCOL: counted instead
    EXPECT_EQ(TDYBUF.INDENT, 7);
    EXPECT_EQ(TDYBUF.INDOVF, 1);
    lowerIndent(3);
    EXPECT_EQ(TDYBUF.INDENT, 7);
    EXPECT_EQ(TDYBUF.INDOVF, 0);
    lowerIndent(3);
    lowerIndent(3);
    lowerIndent(3);
    EXPECT_EQ(TDYBUF.INDENT, 1);
}

TEST_F(LineBufferTest, RetrySavesTheIndentationOnce) {
    // Three overflows of one statement: no optional blanks, then no
    // indentation, then message 129; the steps come back afterwards.
    TDYBUF.INDENT = 4;
    startStatement();
    TDYBUF.CHKLIN = 1;
    TDYBUF.CHKLEN = 3;
    TDYRFM(1);
    EXPECT_TRUE(TDYBUF.REDOFL);
    EXPECT_FALSE(TDYBUF.SPCOK);
    TDYRFM(1);
    EXPECT_EQ(TDYBUF.INDENT, 1);
    EXPECT_EQ(OPT.INDDO, 0);
    TDYRFM(1);
    EXPECT_TRUE(test::held(129, " "));
    EXPECT_EQ(OPT.INDDO, 3);
    EXPECT_EQ(OPT.INDCN, 3);
    EXPECT_EQ(TDYBUF.INDENT, 4);
    EXPECT_FALSE(TDYBUF.REDOFL);
}

TEST_F(LineBufferTest, AfterMessage129TheRestStartsAFreshLine) {
    TDYBUF.INDENT = 4;
    startStatement();
    tdyFormed("X = ");
    TDYBUF.LINCNT = 3;
    TDYBUF.CHKLIN = 3;
    TDYBUF.CHKLEN = 20;
    TDYBUF.SPCOK = false;
    OPT.INDDO = OPT.INDIF = OPT.INDWH = OPT.INDCN = 0;
    TDYRFM(1);
    EXPECT_TRUE(test::held(129, " "));
    EXPECT_EQ(TDYBUF.LINCNT, 1);
    EXPECT_EQ(TDYBUF.LINLEN[1], TDYBUF.INDENT - 1);
}

// A piece written and flushed in one step places the statement as the
// piece appended and the run placed after it do: with no run pending, a
// run built in place, one held apart, at the margin and past it; the pieces
// that follow land alike.
TEST_F(LineBufferTest, FormedPieceMatchesTokenThenFlush) {
    struct Case {
        const char* name;
        std::vector<int> before;  // token lengths placed first
        bool held;                // the pending run moved apart first
        int formed;               // length of the piece flushed with it
    };
    const Case cases[] = {
        {"no run", {}, false, 10},
        {"run in place", {20, 10}, false, 10},
        {"run held apart", {20, 10}, true, 10},
        {"ends at the margin", {30, 30}, false, 6},
        {"one past the margin", {30, 30}, false, 7},
        {"empty piece", {20}, false, 0},
        {"run on a continuation line", {60, 20}, false, 30},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> records[2];
        int lengths[2] = {};
        for (int way = 0; way < 2; ++way) {
            startStatement();
            place(c.before);
            if (c.held) settleRun();
            const std::string piece = repeat('F', c.formed);
            if (way == 0) {
                tdyFormed(piece);
            } else {
                tdyToken(piece);
                TDYFRM();
            }
            EXPECT_EQ(TDYBUF.RUNLEN, 0);
            lengths[way] = TDYBUF.LINLEN[TDYBUF.LINCNT];
            tdyToken("Z");
            records[way] = flushed();
        }
        EXPECT_EQ(lengths[0], lengths[1]);
        EXPECT_EQ(records[0], records[1]);
    }
}

// A keyword as text spells it as keywordCase does in both cases, and a
// lower-case keyword stays whole while it is placed.
TEST_F(LineBufferTest, KeywordTextSpellsAsKeywordCase) {
    for (int kwcase : {1, 2}) {
        TDYBUF.KWCASE = kwcase;
        for (std::string_view upper : {"IF (", "GO TO ", "END DO", "DEALLOCATE (", ""}) {
            EXPECT_EQ(keywordText(upper), keywordCase(upper)) << kwcase;
        }
        startStatement();
        tdyToken(keywordText("CALL "));
        tdyFormed(keywordText("RETURN"));
        const std::string indent(static_cast<std::size_t>(TDYBUF.INDENT - 1), ' ');
        EXPECT_EQ(lineText(1), indent + keywordCase("CALL ") + keywordCase("RETURN"));
    }
    TDYBUF.KWCASE = 1;
}

}  // namespace
}  // namespace zolt
