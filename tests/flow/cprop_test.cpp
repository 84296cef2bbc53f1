// Constant propagation and the pruning of decided IF branches over small
// units: what is substituted, what is deleted, what stays.
#include <string>
#include <vector>

#include "core/ctab.h"
#include "core/dotb.h"
#include "core/exptab.h"
#include "core/symbits.h"
#include "core/symtab.h"
#include "core/tokens.h"
#include "expr/sotb.h"
#include "flow/cprop.h"
#include "flow/ifprune.h"
#include "flow_fixture.h"

namespace zolt {
namespace {

// Runs constant propagation, and in some tests the pruning of decided branches, over small
// subroutines and reads the rewritten statements back. build fills the tables, GCPROP changes
// expressions and deletes statements in place, and LGPRUN then removes branches whose condition is
// known. Where LGPRUN follows GCPROP, GFBUILD runs between them, because the deletions leave the
// earlier graph out of date. The helpers decode the two stored forms of an expression: tokens
// reads those of statements, and sotbValue those of loop bounds.
class PropagationTest : public test::FlowTest {
protected:
    // Gives two numbers per token, the kind and its operand, in postfix order: N + 1 becomes
    // NIDENT, N, NCONST, 1, NPLUS, 0. An integer constant shows its value instead of its table
    // index, so tests can compare with plain numbers. An id below 1 gives an empty list.
    static std::vector<int> tokens(int id) {
        std::vector<int> out;
        int tok[300], pnt[300], n = 0;
        if (id < 1) return out;
        EXPOUT(id, tok, pnt, n);
        for (int k = 1; k <= n; ++k) {
            out.push_back(tok[k]);
            out.push_back(tok[k] == NCONST && ctIsInt(pnt[k]) ? ctValue(pnt[k]) : pnt[k]);
        }
        return out;
    }
    // Counts statements by opcode and hides the count by message number that the other flow tests
    // use.
    static int count(int opcode) {
        int n = 0;
        for (int e = 1; e != 0; e = XIL.NXT[e]) n += XIL.OPR[e] == opcode;
        return n;
    }
    // The integer a one-token SOTB string holds; -1 when it holds more.
    static int sotbValue(int id) {
        int tok[50], pnt[50], n = 0;
        SOTGET(id < 0 ? -id : id, tok, pnt, n);
        return n == 1 && tok[1] == NCONST && ctIsInt(pnt[1]) ? ctValue(pnt[1]) : -1;
    }
};

TEST_F(PropagationTest, LoopBoundTakesTheConstantAndTheAssignmentGoes) {
    build("      SUBROUTINE S(A)\n      REAL A(20)\n      N = 10\n      DO 10 I = 1, N\n      A(I) = 0.0\n"
          "   10 CONTINUE\n      END\n");
    // The loop's number is taken before propagation and stays good for reading the bounds
    // afterwards.
    const int loop = XIL.P1[entry(XDO)];
    EXPECT_TRUE(GCPROP(true));
    EXPECT_EQ(sotbValue(DO(END, loop)), 10);
    // The count as entered too: the vectoriser sizes its sections by it.
    EXPECT_EQ(sotbValue(DO(DO_COUNT0, loop)), 10);
    EXPECT_EQ(count(XASSGN), 1);  // N = 10 deleted
}

TEST_F(PropagationTest, PassedVariableKeepsItsAssignment) {
    // The call gets N by reference and may read or change it, so 10 is not certain at the loop,
    // and N = 10 must stay for T to see.
    build("      SUBROUTINE S(A)\n      REAL A(20)\n      N = 10\n      CALL T(N)\n      DO 10 I = 1, N\n"
          "      A(I) = 0.0\n   10 CONTINUE\n      END\n");
    const int loop = XIL.P1[entry(XDO)];
    GCPROP(true);
    EXPECT_EQ(count(XASSGN), 2);
    EXPECT_EQ(sotbValue(DO(END, loop)), -1);
}

TEST_F(PropagationTest, TwoDefinitionsReachingAUseStopIt) {
    build("      SUBROUTINE S(X, M)\n      IF (X .GT. 0.0) THEN\n      N = 10\n      ELSE\n      N = 20\n      END IF\n"
          "      M = N + 1\n      END\n");
    GCPROP(true);
    EXPECT_EQ(count(XASSGN), 3);
    const int use = entry(XASSGN, 2);
    // N is 10 or 20 here depending on X, so the use must still name the variable.
    EXPECT_EQ(tokens(XIL.P2[use]), (std::vector<int>{NIDENT, sym("N"), NCONST, 1, NPLUS, 0}));
}

TEST_F(PropagationTest, ValueRedefinedRoundALoopIsNotPropagatedIntoIt) {
    build("      SUBROUTINE S(M)\n      K = 0\n      DO 10 I = 1, 5\n      K = K + I\n   10 CONTINUE\n      M = K\n"
          "      END\n");
    GCPROP(true);
    EXPECT_EQ(count(XASSGN), 3);
    EXPECT_EQ(tokens(XIL.P2[entry(XASSGN, 1)]), (std::vector<int>{NIDENT, sym("K"), NIDENT, sym("I"), NPLUS, 0}));
}

TEST_F(PropagationTest, FoldedRightSideAndAUseInACondition) {
    build("      SUBROUTINE S(M)\n      K = 2*3 + 1\n      IF (K .GT. M) GO TO 10\n      M = K\n   10 CONTINUE\n      END\n");
    GCPROP(true);
    // The IF may be held as either opcode, so the test takes the one it finds.
    const int cond = entry(XIFGO) != 0 ? entry(XIFGO) : entry(XTHEN);
    ASSERT_NE(cond, 0);
    // This bit marks a condition that propagation has changed; LGPRUN over a whole unit looks only
    // at marked ones.
    EXPECT_TRUE(bitOn(XIL.BITS1[cond], BITS1_CONSTANT));
    const std::vector<int> t = tokens(XIL.P1[cond]);
    ASSERT_GE(t.size(), 2u);
    // K is the first operand, so its folded value 2*3 + 1 = 7 comes first in postfix order. M is
    // an argument and stays unknown.
    EXPECT_EQ(t[0], NCONST);
    EXPECT_EQ(t[1], 7);
}

TEST_F(PropagationTest, CommonVariableStopsAtACall) {
    // T can change N through the common block although N is not passed to it.
    build("      SUBROUTINE S(M)\n      COMMON /C/ N\n      N = 10\n      CALL T\n      M = N\n      END\n");
    GCPROP(true);
    EXPECT_EQ(count(XASSGN), 2);
    EXPECT_EQ(tokens(XIL.P2[entry(XASSGN, 1)]), (std::vector<int>{NIDENT, sym("N")}));
}

TEST_F(PropagationTest, DataValueReachesEveryUseAndStaysWhileOneIsLeft) {
    build("      SUBROUTINE S(M)\n      DATA K /4/\n      M = K + 1\n      PRINT *, K\n      END\n");
    GCPROP(true);
    EXPECT_EQ(tokens(XIL.P2[entry(XASSGN)])[1], 5);
    EXPECT_NE(SYM.Ptkd[sym("K")], 0);  // the PRINT still reads it
}

TEST_F(PropagationTest, PruningDecidesOnlyWhatPropagationTouched) {
    build("      SUBROUTINE S(X, Y)\n      N = 3\n      IF (N .GT. 5) THEN\n      Y = 1.0\n      ELSE\n      Y = 2.0\n"
          "      END IF\n      IF (X .GT. 0.0) THEN\n      GO TO 20\n      END IF\n      Y = 3.0\n   20 CONTINUE\n      END\n");
    ASSERT_TRUE(GCPROP(true));
    GFBUILD(3);
    // 3 .GT. 5 is false, so the ELSE part replaces the first IF. The condition on X has no known
    // value and is kept.
    EXPECT_EQ(LGPRUN(1, 0), 4);
    EXPECT_EQ(count(XTHEN), 0);
    EXPECT_EQ(count(XELSE), 0);
    EXPECT_EQ(count(XIFGO), 1);  // IF (X .GT. 0) GO TO 20
    EXPECT_EQ(count(XASSGN), 2);  // Y = 2.0 and Y = 3.0
}

TEST_F(PropagationTest, WholeUnitPruningLeavesUnflaggedConditions) {
    build("      SUBROUTINE S(Y)\n      IF (.FALSE.) THEN\n      Y = 1.0\n      END IF\n      END\n");
    // The constant condition was in the source and GCPROP never ran, so nothing is marked and the
    // walk from the list head leaves it alone.
    EXPECT_EQ(LGPRUN(1, 0), -1);
    EXPECT_EQ(count(XTHEN), 1);
    // A range walk decides it.
    EXPECT_EQ(LGPRUN(entry(XTHEN), 0), 4);
    EXPECT_EQ(count(XTHEN), 0);
    EXPECT_EQ(count(XASSGN), 0);
}

TEST_F(PropagationTest, ComputedGotoWithAKnownIndex) {
    build("      SUBROUTINE S(Y)\n      K = 2\n      GO TO (10, 20, 30), K\n   10 Y = 1.0\n   20 Y = 2.0\n"
          "   30 CONTINUE\n      END\n");
    GCPROP(true);
    GFBUILD(3);
    LGPRUN(1, 0);
    EXPECT_EQ(count(XCGOTO), 0);
    const int g = entry(XGOTO);
    ASSERT_NE(g, 0);
    // K = 2 picks the second label of the list. P1 of a GO TO is the label number as written, not
    // an entry in the statement list.
    EXPECT_EQ(XIL.P1[g], 20);
}

}  // namespace
}  // namespace zolt
