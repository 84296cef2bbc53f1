// IFs decided by a known condition: the comparison of two conditions, the
// deletion of a decided IF construct and of what a taken IF-GOTO skips.
#include "loops/ifsimp.h"

#include <string>
#include <vector>

#include "core/tokens.h"
#include "loops/unswitch_fixture.h"

namespace zolt {
namespace {

class IfSimplifyTest : public test::LoopRewriteTest {
protected:
    // The conditions of the unit's block IFs, in order.
    static std::vector<int> conditions() {
        std::vector<int> out;
        for (int e = 1; e != 0; e = XIL.NXT[e])
            if (XIL.OPR[e] == XTHEN) out.push_back(XIL.P1[e]);
        return out;
    }
    // A unit with one block IF per condition.
    static std::string unit(const std::vector<std::string>& conds) {
        std::string s = "      SUBROUTINE S(X, Y, A, B, R)\n      INTEGER X, Y, A, B, K\n      REAL R\n";
        for (const std::string& c : conds) s += "      IF (" + c + ") THEN\n      K = 1\n      END IF\n";
        return s + "      END\n";
    }
};

TEST_F(IfSimplifyTest, ValueOfAConditionWhenAnotherHolds) {
    struct Case {
        const char* known;
        const char* asked;
        int want;
    };
    const Case cases[] = {
        {"X .GT. 10", "X .GT. 5", LG_TRUE},
        {"X .GT. 10", "X .LT. 3", LG_FALSE},
        {"X .GT. 10", "X .EQ. 12", LG_UNKNOWN},
        {"X .GT. 10", "5 .LT. X", LG_TRUE},
        {"X .GT. 10", "10 .GE. X", LG_FALSE},
        {"10 .LT. X", "X .GT. 5", LG_TRUE},
        {"10 .LT. X", "20 .LT. X", LG_UNKNOWN},
        {"X .GT. 10", "X .LE. 10", LG_FALSE},
        {"A .EQ. B", "B .EQ. A", LG_TRUE},
        {"A .EQ. B", "B .NE. A", LG_FALSE},
        {"X .LT. Y", "Y .LT. X", LG_UNKNOWN},
        {"X .LT. Y", "Y .GT. X", LG_UNKNOWN},
        {"X .LT. Y", "X .LT. Y", LG_TRUE},
        {".NOT. (A .EQ. B)", "A .NE. B", LG_TRUE},
        {".NOT. (A .EQ. B)", "A .EQ. B", LG_FALSE},
        {"X .GT. 0", "X .GT. 0.0", LG_TRUE},
        {"R .GT. 0.0", "R .GT. -1.5", LG_TRUE},
        {"R .GT. 2.5", "R .GT. 1.5", LG_UNKNOWN},
        {"X .GT. 0 .AND. Y .GT. 0", "X .GT. 0", LG_UNKNOWN},
    };
    for (const Case& c : cases) {
        SetUp();
        SCOPED_TRACE(std::string(c.known) + " / " + c.asked);
        prepare(unit({c.known, c.asked}));
        const std::vector<int> ids = conditions();
        ASSERT_EQ(ids.size(), 2u);
        EXPECT_EQ(UTLGCM(ids[0], ids[1]), c.want);
        TearDown();
    }
}

TEST_F(IfSimplifyTest, DecisionTableReadsCasesTwoAndFourTurnedRound) {
    // a: X .GT. c1, b: X .LT. c2 with c1 above c2: b is false.
    EXPECT_EQ(UVLGDP(NGT, NLT, CMP_GREATER, 1), LG_FALSE);
    // a: c1 .LT. X (X above c1), b: c2 .LT. X with c1 above c2: b is true.
    EXPECT_EQ(UVLGDP(NLT, NLT, CMP_GREATER, 2), LG_TRUE);
    EXPECT_EQ(UVLGDP(NLT, NLT, CMP_SMALLER, 2), LG_UNKNOWN);
    // a: c1 .LT. X, b: X .LT. c2 with c1 above c2: b is false.
    EXPECT_EQ(UVLGDP(NLT, NLT, CMP_GREATER, 4), LG_FALSE);
    EXPECT_EQ(UVLGDP(NEQ, NEQ, CMP_EQUAL, 3), LG_TRUE);
    EXPECT_EQ(UVLGDP(NEQ, NNE, CMP_EQUAL, 3), LG_FALSE);
}

// An assignment right before a decided IF whose kept THEN branch
// assigns the same target is dead unless the branch reads it.
TEST_F(IfSimplifyTest, AssignmentOverwrittenByTheKeptBranch) {
    struct Case {
        const char* before;
        const char* inside;
        bool deleted;
    };
    const Case cases[] = {
        {"X = 1", "X = 2", true},
        {"X = 1", "X = X + 1", false},
        {"IA(1) = 0", "IA(1) = IA(2) + 1", true},
        {"IA(1) = 0", "IA(1) = IA(Y) + 1", false},
        {"IA(1) = 0", "IA(1) = IA(1) + 1", false},
        {"X = IF1(Y)", "X = 2", false},
    };
    for (const Case& c : cases) {
        SetUp();
        SCOPED_TRACE(c.inside);
        prepare(std::string("      SUBROUTINE S(X, Y, IA, F)\n      INTEGER X, Y, IA(5), IF1\n      LOGICAL F\n      ") +
                c.before + "\n      IF (F) THEN\n      " + c.inside + "\n      END IF\n      END\n");
        const int ifEntry = entry(XTHEN);
        const int p = XIL.LST[ifEntry];
        ASSERT_EQ(XIL.OPR[p], XASSGN);
        int next = 0;
        UTDLIF(ifEntry, 1, next);
        EXPECT_EQ(XIL.OPR[p] == XNOOP, c.deleted);
        EXPECT_EQ(countOf(XTHEN) + countOf(XENDIF), 0);
        EXPECT_EQ(countOf(XASSGN), c.deleted ? 1 : 2);
        TearDown();
    }
}

TEST_F(IfSimplifyTest, KeptElseBranchDropsTheLoopsOfTheThenBranch) {
    prepare("      SUBROUTINE S(A, N, F)\n      REAL A(*)\n      INTEGER N, I\n      LOGICAL F\n"
            "      IF (F) THEN\n      DO 10 I = 1, N\n      A(I) = 0.0\n   10 CONTINUE\n      ELSE\n"
            "      A(1) = 1.0\n      END IF\n      A(2) = 2.0\n      END\n");
    ASSERT_EQ(liveLoops(), 1);
    const int ifEntry = entry(XTHEN);
    int next = 0;
    UTDLIF(ifEntry, 3, next);
    EXPECT_EQ(liveLoops(), 0);
    EXPECT_EQ(countOf(XDO), 0);
    EXPECT_EQ(XIL.OPR[next], XASSGN);
    EXPECT_EQ(countOf(XASSGN), 2);
}

// Under a condition known true, an IF-GOTO it decides becomes a GOTO and
// the statements it skips go, a loop among them with its DO-table entry;
// an IF it decides false goes.
TEST_F(IfSimplifyTest, TakenIfGotoDropsWhatItSkips) {
    prepare("      SUBROUTINE S(A, N, K)\n      REAL A(*)\n      INTEGER N, K, I, J\n      DO 20 I = 1, N\n"
            "      IF (K .GT. 0) THEN\n      A(I) = 1.0\n      END IF\n      IF (K .GT. 0) GO TO 20\n"
            "      DO 15 J = 1, N\n      A(J) = 0.0\n   15 CONTINUE\n      A(I) = 2.0\n"
            "      IF (K .LT. 0) A(I) = 3.0\n   20 CONTINUE\n      END\n");
    const int L = XIL.P1[entry(XDO)];
    const int known = XIL.P1[entry(XTHEN)];
    ASSERT_EQ(liveLoops(), 2);
    KNDDIF(known, 0, L);
    EXPECT_EQ(liveLoops(), 1);
    EXPECT_EQ(countOf(XDO), 1);
    EXPECT_EQ(countOf(XGOTO), 1);
    EXPECT_EQ(countOf(XTHEN), 0);
    // A(I) = 1.0 remains; A(J) = 0.0 and A(I) = 2.0 are skipped.
    EXPECT_EQ(countOf(XASSGN), 1);
}

}  // namespace
}  // namespace zolt
