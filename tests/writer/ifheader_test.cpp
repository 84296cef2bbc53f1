// IF headers from XIL entries: empty blocks dropped, one-statement blocks
// as logical IFs, block headers with names and indentation, ELSE IF lines.
#include "writer/ifheader.h"

#include <gtest/gtest.h>

#include "core/bits.h"
#include "writer/assign.h"
#include "writer_fixture.h"

namespace zolt {
namespace {

// Checks how TDYIFT picks the form of an IF from the entries that follow it. A test first enters
// the header, its body and the closing XENDIF, then calls header(), which passes the entry and its
// successor to TDYIFT and returns the text built. An empty or one-statement block gives status 1
// and turns the XENDIF into XNOOP, so no END IF is written later; a block header gives 0 and
// raises the indentation. Entries must therefore be complete before the header is written.
class IfHeaderTest : public test::WriterTest {
protected:
    int cond = 0;
    void SetUp() override {
        WriterTest::SetUp();
        // The condition is stored in postfix order, both operands before the operator, and is
        // written as A .GT. B.
        cond = expr({NIDENT, var("A", TREAL), NIDENT, var("B", TREAL), NGT, 0});
    }
    // The IF written at entry e: its status and the statement built.
    static std::string header(int e, int& status) {
        TDYIFT(e, XIL.NXT[e], XIL.OPR[e], status);
        return built();
    }
};

TEST_F(IfHeaderTest, EmptyBlockDisappears) {
    const int e = entry(XTHEN, cond);
    const int end = entry(XENDIF);
    int status = -1;
    EXPECT_EQ(header(e, status), "");
    EXPECT_EQ(status, 1);
    EXPECT_EQ(XIL.OPR[end], XNOOP);
    // The keep bit keeps it.
    const int kept = entry(XTHEN, cond);
    const int keptEnd = entry(XENDIF);
    // Bit 1 of BITS1 makes the writer keep a block even though nothing stands between the IF and
    // its end.
    BITSET(XIL.BITS1[kept], 1);
    EXPECT_EQ(header(kept, status), "IF (A .GT. B) THEN");
    EXPECT_EQ(XIL.OPR[keptEnd], XENDIF);
}

struct BodyCase {
    const char* name;
    int opr, p1;
    // The expected form: true for a logical IF on one line, false for IF ... THEN with an END IF.
    bool oneLine;
};

class BodyCases : public IfHeaderTest, public ::testing::WithParamInterface<BodyCase> {};

TEST_P(BodyCases, OneLineOrBlock) {
    const int e = entry(XTHEN, cond);
    const int body = entry(GetParam().opr, GetParam().p1);
    const int end = entry(XENDIF);
    // ONLNIF judges the body entry by itself, and TDYIFT has to come to the same choice.
    EXPECT_EQ(ONLNIF(body), GetParam().oneLine);
    int status = -1;
    const std::string text = header(e, status);
    if (GetParam().oneLine) {
        EXPECT_EQ(text, "IF (A .GT. B) ");
        EXPECT_EQ(status, 1);
        EXPECT_EQ(XIL.OPR[end], XNOOP) << "no END IF follows";
        EXPECT_EQ(TDYBUF.INDENT, 1);
    } else {
        EXPECT_EQ(text, "IF (A .GT. B) THEN");
        EXPECT_EQ(status, 0);
        EXPECT_EQ(XIL.OPR[end], XENDIF);
        // The level goes from 1 to 4, a step of 3, only when a block is opened.
        EXPECT_EQ(TDYBUF.INDENT, 4);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Bodies, BodyCases,
    ::testing::Values(BodyCase{"Goto", XGOTO, 10, true}, BodyCase{"Assignment", XASSGN, 0, true},
                      BodyCase{"Call", XCALL, 0, true}, BodyCase{"PlainContinue", XLABEL, 0, true},
                      BodyCase{"Cycle", XCYCLE, 0, true}, BodyCase{"Inquire", XINQRE, 0, false},
                      BodyCase{"Pause", XPAUSE, 0, false}, BodyCase{"ComputedGoto", XCGOTO, 0, false},
                      BodyCase{"LabelledContinue", XLABEL, 20, false}),
    [](const ::testing::TestParamInfo<BodyCase>& info) { return std::string(info.param.name); });

TEST_F(IfHeaderTest, TraceOptionWritesBlocks) {
    // A lone GOTO would otherwise go on the header line, as the Goto case shows.
    OPT.TRACEMODE = true;
    const int e = entry(XTHEN, cond);
    entry(XGOTO, 10);
    entry(XENDIF);
    int status = -1;
    EXPECT_EQ(header(e, status), "IF (A .GT. B) THEN");
}

TEST_F(IfHeaderTest, CommentsDecideTheForm) {
    const int e = entry(XTHEN, cond);
    const int body = entry(XGOTO, 10);
    entry(XENDIF);
    // Only the header has comments here, so they can move to the body entry and the short form
    // remains possible.
    XIL.ECRL[e] = packWide(3, 2);
    int status = -1;
    EXPECT_EQ(header(e, status), "IF (A .GT. B) ");
    EXPECT_EQ(XIL.ECRL[body], packWide(3, 2)) << "the header's comments go with the one-line statement";

    startStatement();
    const int both = entry(XTHEN, cond);
    const int body2 = entry(XGOTO, 10);
    entry(XENDIF);
    // Now header and body both have an ICRS value, and the block form is chosen, which leaves each
    // its own line.
    XIL.ICRS[both] = packWide(4, 20);
    XIL.ICRS[body2] = packWide(5, 20);
    EXPECT_EQ(header(both, status), "IF (A .GT. B) THEN");
}

TEST_F(IfHeaderTest, NamedConstructAndElseIf) {
    const int e = entry(XTHEN, cond);
    // Bit 19 of BITS2 only says that the construct is named; the name itself comes from p1 of the
    // closing XENDIF.
    BITSET(XIL.BITS2[e], 19);
    entry(XASSGN);
    const int elsif = entry(XELSIF, cond);
    BITSET(XIL.BITS2[elsif], 19);
    entry(XASSGN);
    entry(XENDIF, var("OUTER", 0, KCONSTRUCT));
    int status = -1;
    EXPECT_EQ(header(e, status), "OUTER: IF (A .GT. B) THEN");
    EXPECT_EQ(TDYBUF.INDENT, 4);
    // Puts out the finished header so that the ELSE IF starts with an empty buffer.
    TDYPUT(0, 0, 0, 0);
    EXPECT_EQ(header(elsif, status), "ELSE IF (A .GT. B) THEN OUTER");
    EXPECT_EQ(TDYBUF.INDENT, 4) << "ELSE IF leaves the indentation";
    // In this mode the name after THEN is left out, although the bit is still set.
    OPT.NEWOLDMODE = true;
    TDYPUT(0, 0, 0, 0);
    EXPECT_EQ(header(elsif, status), "ELSE IF (A .GT. B) THEN");
}

TEST_F(IfHeaderTest, ElseIfStandsOneLevelOut) {
    TDYBUF.INDENT = 7;
    startStatement();
    const int elsif = entry(XELSIF, cond);
    entry(XASSGN);
    int status = -1;
    TDYIFT(elsif, XIL.NXT[elsif], XELSIF, status);
    auto out = flushed();
    // Level 7 would put 12 blanks before the text, 6 for the label field and 6 for the level. ELSE
    // IF stands 3 further out, which gives 9.
    EXPECT_EQ(out, (std::vector<std::string>{"         ELSE IF (A .GT. B) THEN"}));
    // Opened past LSTCOL: the level was counted, not indented.
    TDYBUF.INDOVF = 1;
    startStatement();
    TDYIFT(elsif, XIL.NXT[elsif], XELSIF, status);
    out = flushed();
    // With one level counted in INDOVF there is no indentation to take back, so all 12 blanks
    // remain.
    EXPECT_EQ(out, (std::vector<std::string>{"            ELSE IF (A .GT. B) THEN"}));
}

TEST_F(IfHeaderTest, LetterIRaisesBeforeTheHeader) {
    OPT.INDENTIF = true;
    OPT.INDIF = 10;
    // The two names of 40 letters make the condition too long for one line and force a
    // continuation.
    const int big = expr({NIDENT, var(repeat('L', 40), TREAL), NIDENT, var(repeat('M', 40), TREAL), NPLUS, 0,
                          NIDENT, var("B", TREAL), NGT, 0});
    const int e = entry(XTHEN, big);
    entry(XASSGN);
    entry(XASSGN);
    entry(XENDIF);
    int status = -1;
    TDYIFT(e, XIL.NXT[e], XTHEN, status);
    const auto out = flushed();
    ASSERT_EQ(out.size(), 2u);
    EXPECT_EQ(out[0].substr(0, 10), "      IF (") << "the first line keeps the outer level";
    // The search starts at offset 6 to pass over the continuation mark. Offset 19 is 6 for the
    // label field, 10 for the raised level and 3 more for the continuation.
    EXPECT_EQ(out[1].find_first_not_of(' ', 6), 19u) << "the continuation starts from the inner level";
    EXPECT_EQ(TDYBUF.INDENT, 11);
}

TEST_F(IfHeaderTest, KeywordsInLowerCase) {
    TDYBUF.KWCASE = 2;
    const int e = entry(XTHEN, cond);
    entry(XASSGN);
    entry(XASSGN);
    entry(XENDIF);
    int status = -1;
    // Lower case reaches the keywords and the operator, but the names A and B keep their capitals.
    EXPECT_EQ(header(e, status), "if (A .gt. B) then");
}

}  // namespace
}  // namespace zolt
