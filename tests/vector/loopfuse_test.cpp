// Fusion of adjacent nests: which pairs may be fused, how one level is
// joined, and that a refused group leaves the unit as it was.
#include "vector/loopfuse.h"

#include <string>

#include "core/bits.h"
#include "core/exptab.h"
#include "core/tokens.h"
#include "loops/looppass.h"
#include "loops/unswitch_fixture.h"

namespace zolt {
namespace {

class FusionTest : public test::LoopRewriteTest {
protected:
    // Two nests, the second as given, I and J dead after them.
    static std::string twoNests(const std::string& second, const std::string& between = "") {
        return "      SUBROUTINE S(A, B, N, M)\n      REAL A(10,*), B(10,*)\n      INTEGER N, M, I, J, K, L\n"
               "      DO 10 J = 1, M\n      DO 10 I = 1, N\n      A(I,J) = I + J\n   10 CONTINUE\n" +
               between + second + "      END\n";
    }
    int loop(int k) { return XIL.P1[entry(XDO, k)]; }

    // The nest fusion of SOURCE fuses nothing and leaves the unit as it was.
    void expectNotFused(const std::string& source) {
        prepare(source);
        const Snapshot before = snapshot();
        LPS.FUSED = false;
        FUSENEST();
        EXPECT_FALSE(LPS.FUSED);
        EXPECT_TRUE(snapshot() == before);
        EXPECT_EQ(count(772), 0);
    }
};

TEST_F(FusionTest, WhichPairsMayBeFused) {
    struct Case {
        const char* what;
        std::string second;
        int want;
    };
    const Case cases[] = {
        {"same shape", "      DO 20 K = 1, M\n      DO 20 L = 1, N\n      B(K,L) = K\n   20 CONTINUE\n", FUSE_YES},
        {"other trip count", "      DO 20 K = 1, N\n      DO 20 L = 1, N\n      B(K,L) = K\n   20 CONTINUE\n",
         FUSE_NO},
        {"other increment", "      DO 20 K = 1, M, 2\n      DO 20 L = 1, N\n      B(K,L) = K\n   20 CONTINUE\n",
         FUSE_NO},
    };
    for (const Case& c : cases) {
        SetUp();
        SCOPED_TRACE(c.what);
        prepare(twoNests(c.second));
        EXPECT_EQ(FUSCHECK(loop(0), loop(2)), c.want);
        TearDown();
    }
    // The index of a nest read after it.
    SetUp();
    prepare(twoNests("      DO 20 K = 1, M\n      DO 20 L = 1, N\n      B(K,L) = K\n   20 CONTINUE\n"
                     "      A(1,1) = K\n"));
    EXPECT_EQ(FUSCHECK(loop(0), loop(2)), FUSE_NO);
    DO(PRB, loop(2)) = PRB_DATADEP;
    EXPECT_EQ(FUSCHECK(loop(0), loop(1)), FUSE_NO);
}

TEST_F(FusionTest, ExitOrCycleInTheNest) {
    prepare(twoNests("      DO 20 K = 1, M\n      DO 20 L = 1, N\n      IF (B(K,L) .LT. 0.0) EXIT\n"
                     "      B(K,L) = K\n   20 CONTINUE\n"));
    EXPECT_EQ(FUSCHXOP(loop(0)), FUSE_YES);
    EXPECT_EQ(FUSCHXOP(loop(2)), FUSE_NO);
    EXPECT_EQ(FUSCHXOP(loop(3)), FUSE_NO);
}

// A group the dependence test does not clear, a statement between the
// nests, single loops or an EXIT: nothing is fused and the XIL and the DO
// table are as they were.
TEST_F(FusionTest, RefusedGroupsChangeNothing) {
    const std::string second = "      DO 20 K = 1, M\n      DO 20 L = 1, N\n      B(K,L) = A(K+1,L)\n   20 CONTINUE\n";
    struct Case {
        const char* what;
        std::string source;
    };
    const Case cases[] = {
        {"dependence test refuses", twoNests(second)},
        {"statement between", twoNests(second, "      A(1,1) = 0.0\n")},
        {"exit in the second",
         twoNests("      DO 20 K = 1, M\n      DO 20 L = 1, N\n      IF (B(K,L) .LT. 0.0) EXIT\n"
                  "      B(K,L) = K\n   20 CONTINUE\n")},
        {"single loops",
         "      SUBROUTINE S(A, N)\n      REAL A(*)\n      INTEGER N, I, K\n      DO 10 I = 1, N\n      A(I) = I\n"
         "   10 CONTINUE\n      DO 20 K = 1, N\n      A(K) = A(K) + 1.0\n   20 CONTINUE\n      END\n"},
    };
    for (const Case& c : cases) {
        SetUp();
        SCOPED_TRACE(c.what);
        expectNotFused(c.source);
        TearDown();
    }
}

// Nests whose bodies the vectoriser would take: fused when the joined body
// computes what the two nests computed, otherwise left exactly as they were.
TEST_F(FusionTest, TheTrialOnTheJoinedBodyDecides) {
    auto nests = [](const std::string& first, const std::string& second) {
        return "      SUBROUTINE S(A, B, C, N, M)\n      REAL A(10,*), B(10,*), C(10,*), T\n"
               "      INTEGER N, M, I, J\n      DO 10 J = 1, M\n      DO 10 I = 1, N\n" +
               first + "   10 CONTINUE\n      DO 20 J = 1, M\n      DO 20 I = 1, N\n" + second +
               "   20 CONTINUE\n      END\n";
    };
    const std::string plain = "      A(I,J) = C(I,J) + 1.0\n";
    prepare(nests(plain, "      B(I,J) = 2.0 * C(I,J)\n"));
    const int later = loop(2);
    LPS.FUSED = false;
    FUSENEST();
    EXPECT_TRUE(LPS.FUSED);
    EXPECT_EQ(count(772), 1);
    EXPECT_EQ(countOf(XDO), 2);
    EXPECT_EQ(countOf(XENDDO), 2);
    EXPECT_EQ(DO(PRB, later), PRB_FUSED);

    struct Case {
        const char* what;
        std::string first, second;
    };
    const Case refused[] = {
        {"a row ahead", plain, "      B(I,J) = A(I+1,J)\n"},
        {"a column ahead", plain, "      B(I,J) = A(I,J+1)\n"},
        {"the last value of a scalar", "      T = C(I,J) * 2.0\n      A(I,J) = T\n", "      B(I,J) = T + 1.0\n"},
    };
    for (const Case& c : refused) {
        SetUp();
        SCOPED_TRACE(c.what);
        expectNotFused(nests(c.first, c.second));
        TearDown();
    }
}

// A scalar one nest writes and the other reads or writes keeps them apart:
// joined, each body would see the other's values in the wrong order.
TEST_F(FusionTest, ScalarsSharedByTheNests) {
    auto nests = [](const std::string& first, const std::string& second, const std::string& inner = "I") {
        return "      SUBROUTINE S(A, B, N, M)\n      REAL A(10,*), B(10,*), T\n"
               "      INTEGER N, M, I, J, K, L\n      DO 10 J = 1, M\n      DO 10 I = 1, N\n" +
               first + "   10 CONTINUE\n      DO 20 J = 1, M\n      DO 20 " + inner + " = 1, N\n" + second +
               "   20 CONTINUE\n      END\n";
    };
    struct Case {
        const char* what;
        std::string source;
        bool shared;
    };
    const Case cases[] = {
        {"a counter both step", nests("      K = K + 1\n      A(I,J) = K\n", "      K = K + 1\n      B(I,J) = K\n"),
         true},
        {"the second reads what the first writes", nests("      T = A(I,J)\n      A(I,J) = T\n", "      B(I,J) = T\n"),
         true},
        {"the second writes what the first reads", nests("      A(I,J) = T\n", "      T = B(I,J)\n      B(I,J) = T\n"),
         true},
        {"a subscript reads what the first writes", nests("      K = I\n      A(I,J) = 0.0\n", "      B(K,J) = 1.0\n"),
         true},
        {"the first's inner index read by the second", nests("      A(I,J) = 0.0\n", "      B(L,J) = I\n", "L"),
         true},
        {"a call in the first may change what the second reads",
         nests("      CALL P(T)\n      A(I,J) = 0.0\n", "      B(I,J) = T\n"), true},
        {"a function of the second may change what the first reads",
         nests("      A(I,J) = T\n", "      B(I,J) = F(T)\n"), true},
        {"a scalar both only read", nests("      A(I,J) = T\n", "      B(I,J) = T + 1.0\n"), false},
        {"the indices both share", nests("      A(I,J) = I + J\n", "      B(I,J) = I * J\n"), false},
        {"indices of their own", nests("      A(I,J) = I + J\n", "      B(L,J) = L * J\n", "L"), false},
    };
    for (const Case& c : cases) {
        SetUp();
        SCOPED_TRACE(c.what);
        prepare(c.source);
        EXPECT_EQ(FUSSCALR(loop(0), loop(2)), c.shared);
        EXPECT_EQ(FUSSCALR(loop(2), loop(0)), c.shared);
        EXPECT_EQ(FUSCHECK(loop(0), loop(2)), c.shared ? FUSE_NO : FUSE_YES);
        TearDown();
    }

    // Three nests, the third reading what the first writes: the group
    // stops after the second.
    SetUp();
    prepare("      SUBROUTINE S(A, B, C, N, M)\n      REAL A(10,*), B(10,*), C(10,*), T\n"
            "      INTEGER N, M, I, J\n"
            "      DO 10 J = 1, M\n      DO 10 I = 1, N\n      T = C(I,J)\n      A(I,J) = T\n   10 CONTINUE\n"
            "      DO 20 J = 1, M\n      DO 20 I = 1, N\n      B(I,J) = C(I,J)\n   20 CONTINUE\n"
            "      DO 30 J = 1, M\n      DO 30 I = 1, N\n      C(I,J) = T\n   30 CONTINUE\n      END\n");
    const int second = loop(2), third = loop(4);
    LPS.FUSED = false;
    FUSENEST();
    EXPECT_TRUE(LPS.FUSED);
    EXPECT_EQ(count(772), 1);
    EXPECT_EQ(DO(PRB, second), PRB_FUSED);
    EXPECT_NE(DO(PRB, third), PRB_FUSED);
    EXPECT_EQ(countOf(XDO), 4);
}

TEST_F(FusionTest, JoiningALevelAssignsTheLaterIndex) {
    // Another index, the same start: the later XDO becomes K = J.
    prepare(twoNests("      DO 20 K = 1, M\n      DO 20 L = 1, N\n      B(K,L) = K\n   20 CONTINUE\n"));
    const int E = entry(XDO, 2), A = loop(0), B = loop(2);
    const int ends = countOf(XENDDO);
    FUSINDEX(E, A, B);
    EXPECT_EQ(countOf(XENDDO), ends - 1);
    ASSERT_EQ(XIL.OPR[E], XASSGN);
    std::int32_t tok[8], pnt[8];
    int n = 0;
    EXPOUT(XIL.P1[E], tok, pnt, n);
    EXPECT_EQ(n, 1);
    EXPECT_EQ(pnt[1], DO(INDX, B));
    EXPOUT(XIL.P2[E], tok, pnt, n);
    EXPECT_EQ(n, 1);
    EXPECT_EQ(pnt[1], DO(INDX, A));
}

TEST_F(FusionTest, JoiningALevelOfTheSameIndex) {
    // The same index and start: the later XDO just goes.
    prepare(twoNests("      DO 20 J = 1, M\n      DO 20 I = 1, N\n      B(I,J) = I\n   20 CONTINUE\n"));
    const int E = entry(XDO, 2);
    const int dos = countOf(XDO);
    FUSINDEX(E, loop(0), loop(2));
    EXPECT_EQ(countOf(XDO), dos - 1);
    EXPECT_EQ(XIL.OPR[E], XNOOP);

    // The same index from another start: a new variable takes its place
    // in the later body, assigned J - 1 + 2.
    SetUp();
    prepare(twoNests("      DO 20 J = 2, M + 1\n      DO 20 I = 1, N\n      B(I,J) = J\n   20 CONTINUE\n"));
    const int E2 = entry(XDO, 2), J = DO(INDX, loop(0));
    FUSINDEX(E2, loop(0), loop(2));
    ASSERT_EQ(XIL.OPR[E2], XASSGN);
    std::int32_t tok[40], pnt[40];
    int n = 0;
    EXPOUT(XIL.P1[E2], tok, pnt, n);
    ASSERT_EQ(n, 1);
    const int fresh = pnt[1];
    EXPECT_NE(fresh, J);
    EXPOUT(XIL.P2[E2], tok, pnt, n);
    bool readsJ = false;
    for (int k = 1; k <= n; ++k) readsJ = readsJ || (tok[k] == NIDENT && pnt[k] == J);
    EXPECT_TRUE(readsJ);
    // The body's assignment B(I,J) = J now reads the new variable.
    const int body = entry(XASSGN, 2);
    EXPOUT(XIL.P2[body], tok, pnt, n);
    ASSERT_EQ(n, 1);
    EXPECT_EQ(pnt[1], fresh);
}

}  // namespace
}  // namespace zolt
