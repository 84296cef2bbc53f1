// Label and branch checks: labels collected per procedure, branches
// resolved to their targets, jumps to the next statement and labels
// nothing refers to removed, branches into loops reported.
#include "parser/chkbrc.h"

#include <string>
#include <vector>

#include "core/options.h"
#include "parser/exec_fixture.h"
#include "support/tables.h"

namespace zolt {
namespace {

using test::ExecTest;
using test::exprTokens;
using test::held;

// Parses short lists of labelled statements, runs CHKBRC over the resulting entries and inspects
// both the messages and the rewritten list. Entries are chained through XIL.NXT from PRS.XEXECE,
// and a resolved branch holds in CD the position of its label entry, or of a token string when it
// has several targets. The helpers read the shared MSG and XIL tables, so they describe the state
// after the latest run.
class BranchTest : public ExecTest {
protected:
    struct Line {
        std::string text;
        int label = 0;
    };
    // Parses the lines and checks the unit; the line numbers of the
    // messages of that number.
    static void check(const std::vector<Line>& lines) {
        for (const Line& l : lines) parse(l.text, l.label);
        // Drops what the parse reported, so that the counts in the tests belong to CHKBRC alone.
        MSG.NMSG = 0;
        CHKBRC(0);
    }
    static std::vector<int> linesOf(int number) {
        std::vector<int> out;
        for (int k = 1; k <= MSG.NMSG; ++k)
            if (MSG.MSGBUF[k].number == number) out.push_back(MSG.MSGBUF[k].line);
        return out;
    }
    // The first entry of that opcode after XEXEC, 0 when none.
    static int find(int opcode, int skip = 0) {
        // Position 0 ends the chain, which is why it can also mean that nothing was found. Because
        // of the &&, skip counts down only on entries of the wanted opcode.
        for (int e = PRS.XEXECE; e != 0; e = XIL.NXT[e])
            if (XIL.OPR[e] == opcode && skip-- == 0) return e;
        return 0;
    }
    // With a duplicate label this gives the earlier of the two entries.
    static int labelEntry(int label) {
        for (int e = PRS.XEXECE; e != 0; e = XIL.NXT[e])
            if (XIL.OPR[e] == XLABEL && XIL.P1[e] == label) return e;
        return 0;
    }
};

TEST_F(BranchTest, JumpToTheNextStatementIsRemoved) {
    // Once the jump is gone nothing refers to label 10, so its entry goes as well and only the
    // assignment is left.
    check({{"GOTO10"}, {"X=1", 10}});
    EXPECT_EQ(find(XGOTO), 0);
    EXPECT_EQ(labelEntry(10), 0);
    EXPECT_EQ(listAfterExec(), std::vector<int>{XASSGN});
}

TEST_F(BranchTest, ResolvedJump) {
    // The statement in between keeps this from being a jump to the next statement.
    check({{"GOTO10"}, {"Y=2"}, {"X=1", 10}});
    const int jump = find(XGOTO);
    ASSERT_NE(jump, 0);
    EXPECT_EQ(XIL.CD[jump], labelEntry(10));
    EXPECT_EQ(XIL.CD[labelEntry(10)], 1);
    EXPECT_EQ(MSG.NMSG, 0);
}

TEST_F(BranchTest, MissingLabelOnTheBranchLine) {
    check({{"X=1"}, {"GOTO99"}, {"Y=1"}});
    EXPECT_EQ(linesOf(44), std::vector<int>{2});
}

TEST_F(BranchTest, DuplicateLabel) {
    check({{"GOTO10"}, {"Z=1"}, {"X=1", 10}, {"Y=1", 10}});
    EXPECT_EQ(linesOf(6), std::vector<int>{4});
    EXPECT_EQ(XIL.CD[find(XGOTO)], labelEntry(10));
}

TEST_F(BranchTest, LoopWithoutItsEnd) {
    check({{"X=1"}, {"DO10I=1,5"}, {"Y=1"}});
    // The message stands on the line of the DO, since there is no terminal statement to carry it.
    EXPECT_EQ(linesOf(44), std::vector<int>{2});
}

TEST_F(BranchTest, BranchToADoTerminalFromOutside) {
    check({{"DO10I=1,5"}, {"Y=1"}, {"CONTINUE", 10}, {"GOTO10"}});
    EXPECT_TRUE(held(248, "10"));
}

TEST_F(BranchTest, BranchIntoALoop) {
    check({{"GOTO20"}, {"DO10I=1,5"}, {"X=1", 20}, {"CONTINUE", 10}});
    EXPECT_EQ(linesOf(168), std::vector<int>{1});
    EXPECT_TRUE(held(168, "20"));
    const int loop = DOTB.count;
    EXPECT_EQ(DO(PRB, loop), 1);
    EXPECT_TRUE(BITTST(DO(DOBIT3, loop), 1));
}

TEST_F(BranchTest, BranchInsideALoopIsSilent) {
    check({{"DO10I=1,5"}, {"GOTO20"}, {"Y=1"}, {"X=1", 20}, {"CONTINUE", 10}});
    EXPECT_EQ(MSG.NMSG, 0);
    EXPECT_EQ(DO(PRB, DOTB.count), 0);
}

TEST_F(BranchTest, ComputedGotoTargetList) {
    check({{"GOTO(10,20),K"}, {"X=1", 10}, {"Y=1", 20}});
    const int jump = find(XCGOTO);
    // Each target takes a token and a pointer, both holding the position of the label entry, so
    // two labels give four numbers.
    EXPECT_EQ(exprTokens(XIL.CD[jump]),
              (std::vector<int>{labelEntry(10), labelEntry(10), labelEntry(20), labelEntry(20)}));
}

TEST_F(BranchTest, AssignedLabelsAreKept) {
    OPT.OLDNEWMODE = true;  // output tidying removes unreferenced labels
    // No branch goes to either label, but the ASSIGN counts as a reference to 10.
    check({{"ASSIGN10TOK"}, {"X=1", 10}, {"Y=1", 20}});
    EXPECT_NE(labelEntry(10), 0);
    EXPECT_EQ(labelEntry(20), 0);
}

TEST_F(BranchTest, AssignedGotoTargets) {
    check({{"ASSIGN10TOK"}, {"ASSIGN20TOK"}, {"GOTOK"}, {"X=1", 10}, {"Y=1", 20}});
    // Without a list of its own, the assigned GOTO gets the labels of the ASSIGN statements.
    EXPECT_EQ(exprTokens(XIL.CD[find(XAGOTO)]),
              (std::vector<int>{labelEntry(10), labelEntry(10), labelEntry(20), labelEntry(20)}));
    // Only the messages are cleared between the two calls, so the ASSIGN statements above still
    // count.
    check({{"GOTOK(10,30)"}});
    EXPECT_TRUE(held(692, ""));
}

// READ branch targets: a target list, not a packed word.
TEST_F(BranchTest, ReadTargetsAreAList) {
    parse("FORMAT(I5)", 100);
    // Of the numbers in these pairs, 20 and 30 are branch labels and 100 is the label of the
    // FORMAT, which must not turn up among the targets.
    const int list = test::storeExpr({99, 0, 98, 100, 2, 20, 6, 30});
    XILADD(XREAD, 0, 9000000 + list, 0);
    // Has to be taken now, as the statements parsed next move the tail on.
    const int read = XIL.XILTAL;
    parse("X=1", 20);
    parse("Y=1", 30);
    MSG.NMSG = 0;
    CHKBRC(0);
    EXPECT_EQ(MSG.NMSG, 0);
    EXPECT_EQ(exprTokens(XIL.CD[read]),
              (std::vector<int>{labelEntry(20), labelEntry(20), labelEntry(30), labelEntry(30)}));
}

TEST_F(BranchTest, LabelListIsBounded) {
    // One label more than the list holds; running over it abandons the run.
    for (int k = 1; k <= CHKBRC_LABELS + 1; ++k) XILADD(XLABEL, k, 0, 0);
    CHKBRC(0);
    EXPECT_TRUE(held(11, "LABL"));
    EXPECT_TRUE(RUN.ABANDON);
}

TEST_F(BranchTest, AssignListIsBounded) {
    for (int k = 1; k <= CHKBRC_ASSIGNS + 1; ++k) XILADD(XASSNL, k, 2, 0);
    CHKBRC(0);
    EXPECT_TRUE(held(41, "CHKBRC-ASSIGN"));
}

}  // namespace
}  // namespace zolt
