// Labels of executable statements: FORMAT statements, XLABEL entries, the
// ends of labelled DO loops and the relabelling of their terminal
// statements when the loop branches to them.
#include "parser/labels.h"

#include <string>
#include <vector>

#include "core/bits.h"
#include "parser/exec_fixture.h"
#include "support/tables.h"

namespace zolt {
namespace {

using test::ExecTest;
using test::held;

using LabelTest = ExecTest;

TEST_F(LabelTest, FormatStatementIsRecordedAlone) {
    EXPECT_EQ(parse("FORMAT(I5)", 10), std::vector<int>{XFORMT});
    // The statement's label goes into the entry's P2, and no XLABEL entry is made for it.
    EXPECT_EQ(XIL.P2[newest()], 10);
}

TEST_F(LabelTest, LoopEndWithoutBranchMakesNoLabel) {
    parse("DO10I=1,5");
    // The loop's index has to be read while the loop is open, because the CONTINUE takes it off
    // the stack.
    const int loop = DOTB.DOST[1];
    EXPECT_EQ(parse("CONTINUE", 10), std::vector<int>{XENDDO});
    EXPECT_TRUE(bitOn(XIL.BITS2[newest()], 22));
    EXPECT_EQ(DO(XED, loop), newest());
    EXPECT_EQ(DOTB.depth, 0);
    EXPECT_EQ(MSG.NMSG, 0);
}

TEST_F(LabelTest, BranchToTheTerminalIsRelabelled) {
    parse("DO10I=1,5");
    parse("IF(L)GOTO10");
    // The jump to 10 must still run Y=0 before the loop goes round, so the label entry comes ahead
    // of the terminal statement and not just before XENDDO.
    EXPECT_EQ(parse("Y=0", 10), (std::vector<int>{XLABEL, XASSGN, XENDDO}));
    EXPECT_EQ(listAfterExec(), (std::vector<int>{XDO, XIFGO, XLABEL, XASSGN, XENDDO}));
    const int ifgo = XIL.NXT[XIL.NXT[PRS.XEXECE]];
    // Branch and label entry share the new label. It is negative, so it cannot equal a label of
    // the source; RLB keeps the pair 10 and -8999.
    EXPECT_EQ(XIL.P2[ifgo], -8999);
    EXPECT_EQ(XIL.P1[XIL.NXT[ifgo]], -8999);
    ASSERT_EQ(RLB.count, 1);
    EXPECT_EQ(RLB.NEWLBL[1], -8999);
    EXPECT_EQ(RLB.OLDLBL[1], 10);
    EXPECT_TRUE(held(148, "non-continue/end"));
}

TEST_F(LabelTest, AssignOfTheTerminalBeforeTheLoopRelabels) {
    // Only an ASSIGN of the terminal's own label counts.
    parse("ASSIGN20TOK");
    parse("DO10I=1,5");
    parse("CONTINUE", 10);
    EXPECT_EQ(RLB.count, 0);
    // ASSIGN stores label 30 in K for a later GOTO through K, so it counts as a branch although it
    // stands before the DO.
    parse("ASSIGN30TOK");
    parse("DO30J=1,5");
    parse("CONTINUE", 30);
    ASSERT_EQ(RLB.count, 1);
    EXPECT_EQ(RLB.OLDLBL[1], 30);
    EXPECT_LT(RLB.NEWLBL[1], 0);
}

TEST_F(LabelTest, EndDoEndsALabelledLoopQuietly) {
    parse("DO10I=1,5");
    EXPECT_EQ(parse("ENDDO", 10), std::vector<int>{XENDDO});
    EXPECT_EQ(MSG.NMSG, 0);
    EXPECT_EQ(DOTB.depth, 0);
}

TEST_F(LabelTest, SharedTermination) {
    parse("DO10I=1,5");
    const int outer = DOTB.count;
    parse("GOTO10");
    parse("DO10J=1,5");
    const int inner = DOTB.count;
    // The inner loop ends first. The label stands between the two ends because the GOTO is in the
    // outer loop's body: it must go on with the outer loop without passing the inner end.
    EXPECT_EQ(parse("CONTINUE", 10), (std::vector<int>{XENDDO, XLABEL, XENDDO}));
    EXPECT_TRUE(held(148, "shared do termin"));
    EXPECT_EQ(XIL.P1[XIL.XILTAL], outer);
    EXPECT_TRUE(bitOn(DO(DOBIT3, inner), 13));
    // LST steps back from the outer XENDDO to the label entry before it.
    const int label = XIL.P1[XIL.LST[XIL.XILTAL]];
    EXPECT_LT(label, 0);
    const int jump = XIL.NXT[DO(XST, outer)];
    EXPECT_EQ(XIL.OPR[jump], XGOTO);
    EXPECT_EQ(XIL.P1[jump], label);
    // The label made for a shared end is not entered in the relabel list, unlike that of a single
    // loop.
    EXPECT_EQ(RLB.count, 0);
}

TEST_F(LabelTest, OuterLabelBeforeTheInnerEnd) {
    parse("DO10I=1,5");
    parse("DO20J=1,5");
    // Loop 20 is still open inside loop 10, so the CONTINUE ends neither: no entry is made and
    // both loops stay on the stack.
    EXPECT_EQ(parse("CONTINUE", 10), std::vector<int>{});
    EXPECT_TRUE(held(24, "10"));
    EXPECT_EQ(DOTB.depth, 2);
}

TEST_F(LabelTest, LabelledEndIfOutsideLoops) {
    parse("IF(L)THEN");
    parse("ENDIF", 30);
    EXPECT_TRUE(held(148, "branch to ENDIF"));
    EXPECT_EQ(XIL.OPR[newest()], XLABEL);
    // No loop ends here, so the label keeps its source number.
    EXPECT_EQ(XIL.P1[newest()], 30);
}

TEST_F(LabelTest, JumpAsTerminalStatement) {
    parse("DO10I=1,5");
    parse("GOTO20", 10);
    EXPECT_TRUE(held(691, ""));
}

TEST_F(LabelTest, RelabelListIsBounded) {
    // A DO WHILE takes a place in the list at its labelled end even without a branch to it, so
    // these loops fill the list exactly.
    for (int k = 1; k <= RLB_MAX; ++k) {
        parse("DO" + std::to_string(k) + "WHILE(L)");
        parse("CONTINUE", k);
    }
    EXPECT_EQ(RLB.count, RLB_MAX);
    EXPECT_FALSE(RUN.ABANDON);
    parse("DO1000WHILE(L)");
    parse("CONTINUE", 1000);
    // One more loop leaves the count at its limit and reports the full table instead of writing
    // past it.
    EXPECT_EQ(RLB.count, RLB_MAX);
    EXPECT_TRUE(held(11, "PARSE-RLB"));
}

// Every branch form has its label replaced.
TEST_F(LabelTest, PlblsubReplacesEveryBranchForm) {
    parse("GOTO10");
    parse("IF(K)10,20,20");
    parse("GOTO(10,20),K");
    // A call's alternate return: the label's constant, then the marker.
    XILADD(XCALL, declare("S", TREAL), test::storeExpr({NCONST, ECINT(10), TK_ALTRET, 0}), 0);
    bool found = false;
    PLBLSUB(PRS.XEXECE, 0, 10, 77, found);
    EXPECT_TRUE(found);
    std::vector<int> labels;
    for (int e = PRS.XEXECE; e != 0; e = XIL.NXT[e]) {
        if (XIL.OPR[e] == XGOTO) labels.push_back(XIL.P1[e]);
        // Labels are stored in different ways: directly in P1 for GOTO, as a token for the
        // arithmetic IF, and as a constant's id for the computed GOTO and the call. Only the first
        // label of each list is collected, hence four values.
        if (XIL.OPR[e] == XARTHF) labels.push_back(EXPTAB.TOK[XIL.P2[e] + 1]);
        if (XIL.OPR[e] == XCGOTO) labels.push_back(ctValue(EXPTAB.PNT[XIL.P1[e] + 1]));
        if (XIL.OPR[e] == XCALL) labels.push_back(ctValue(EXPTAB.PNT[XIL.P2[e] + 1]));
    }
    EXPECT_EQ(labels, (std::vector<int>{77, 77, 77, 77}));
    // Reset by hand, since the first call left it true; label 55 occurs in no entry.
    found = false;
    PLBLSUB(PRS.XEXECE, 0, 55, 66, found);
    EXPECT_FALSE(found);
}

}  // namespace
}  // namespace zolt
