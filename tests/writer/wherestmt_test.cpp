// WHERE blocks: the block form, the one-line and negated forms, empty
// blocks and the ELSEWHERE and END WHERE lines.
#include "writer/wherestmt.h"

#include <gtest/gtest.h>

#include "writer/tdyout.h"
#include "writer_fixture.h"

namespace zolt {
namespace {

class WhereTest : public test::WriterTest {
protected:
    void SetUp() override {
        WriterTest::SetUp();
        mask_ = expr({{NIDENT, var("M", TLOGIC, KARRAY)}});
    }
    void TearDown() override {
        OPT.F90STYLE = true;
        OPT.INDENTWHERE = false;
        WriterTest::TearDown();
    }
    // Entries of the given opcodes after a WHERE on mask M; the WHERE first.
    int block(std::initializer_list<int> ops) {
        const int where = entry(XWHERE, mask_);
        for (int op : ops) entry(op);
        return where;
    }
    // The statement the entry leaves in the buffer and whether it is put.
    static std::pair<bool, std::string> write(int e) {
        const bool put = writeWhereStatement(e, XIL.OPR[e], XIL.P1[e]);
        std::string s = built();
        startStatement();
        return {put, s};
    }
    static std::string fromIndent(std::string_view line) {
        return std::string(line.substr(static_cast<std::size_t>(TDYBUF.INDENT - 1)));
    }
    int mask_ = 0;
};

TEST_F(WhereTest, BlockFormIndentsItsBody) {
    const int where = block({XASSGN, XASSGN, XOTHRW, XASSGN, XENDWH});
    const int indent = TDYBUF.INDENT;
    EXPECT_EQ(write(where), std::make_pair(true, std::string("WHERE (M) ")));
    EXPECT_EQ(TDYBUF.INDENT, indent + OPT.INDWH);
    const int elsewhere = XIL.NXT[XIL.NXT[XIL.NXT[where]]];
    EXPECT_TRUE(writeWhereStatement(elsewhere, XOTHRW, 0));
    EXPECT_EQ(std::string(lineText(1)).substr(static_cast<std::size_t>(indent - 1)), "ELSEWHERE");
    startStatement();
    EXPECT_TRUE(writeWhereStatement(XIL.XILTAL, XENDWH, 0));
    EXPECT_EQ(TDYBUF.INDENT, indent);
    EXPECT_EQ(fromIndent(lineText(1)), "END WHERE");
}

TEST_F(WhereTest, OneAssignmentBecomesOneStatementWithoutLetterF) {
    struct Case {
        bool letterF;
        bool rw;
        bool put;
        int endOp;  // what the END WHERE becomes
    } cases[] = {{false, false, false, XNOOP}, {false, true, false, XNOOP}, {true, false, true, XENDWH}};
    for (const Case& c : cases) {
        OPT.F90STYLE = c.letterF;
        OPT.INDENTWHERE = c.rw;
        const int indent = TDYBUF.INDENT;
        const int where = block({XASSGN, XENDWH});
        const auto [put, text] = write(where);
        EXPECT_EQ(put, c.put) << c.letterF << c.rw;
        EXPECT_EQ(text, "WHERE (M) ");
        EXPECT_EQ(XIL.OPR[XIL.XILTAL], c.endOp);
        // The one-line form takes no indentation step.
        EXPECT_EQ(TDYBUF.INDENT, indent + (c.put ? OPT.INDWH : 0));
        TDYBUF.INDENT = indent;
    }
}

TEST_F(WhereTest, EmptyTrueBranchNegatesTheMask) {
    OPT.F90STYLE = false;
    const int where = block({XOTHRW, XASSGN, XENDWH});
    const int elsewhere = XIL.NXT[where];
    EXPECT_EQ(write(where), std::make_pair(false, std::string("WHERE (.NOT. (M) ) ")));
    EXPECT_EQ(XIL.OPR[elsewhere], XNOOP);
    EXPECT_EQ(XIL.OPR[XIL.XILTAL], XNOOP);
    // As a block with letter F on.
    OPT.F90STYLE = true;
    const int second = block({XOTHRW, XASSGN, XASSGN, XENDWH});
    EXPECT_EQ(write(second), std::make_pair(true, std::string("WHERE (.NOT. (M) ) ")));
    EXPECT_EQ(XIL.OPR[XIL.XILTAL], XENDWH);
}

TEST_F(WhereTest, EmptyBlocksWriteNothing) {
    for (bool rw : {false, true}) {
        OPT.INDENTWHERE = rw;
        const int indent = TDYBUF.INDENT;
        const int where = block({XENDWH});
        EXPECT_EQ(write(where), std::make_pair(false, std::string()));
        EXPECT_EQ(XIL.OPR[XIL.XILTAL], XNOOP);
        // Nothing closes an empty block: no step is left open.
        EXPECT_EQ(TDYBUF.INDENT, indent) << rw;
    }
    // ELSEWHERE right before END WHERE.
    block({XASSGN, XOTHRW, XENDWH});
    EXPECT_FALSE(writeWhereStatement(XIL.LST[XIL.XILTAL], XOTHRW, 0));
}

TEST_F(WhereTest, StatementCopiedAsTextOnItsLine) {
    const int where = block({XTEXT, XENDWH});
    XIL.LINSEQ[XIL.NXT[where]] = XIL.LINSEQ[where] = XIL.LINSEQ[XIL.XILTAL] = 7;
    const int indent = TDYBUF.INDENT;
    EXPECT_EQ(write(where), std::make_pair(false, std::string()));
    EXPECT_FALSE(writeWhereStatement(XIL.XILTAL, XENDWH, 0));
    EXPECT_EQ(TDYBUF.INDENT, indent);
}

}  // namespace
}  // namespace zolt
