// Dead array values, the earlier dead-value query, reductions whose zero
// initialisation goes, and the cautious answers of the walks when their
// work lists fill.
#include <string>

#include "core/dotb.h"
#include "core/options.h"
#include "flow/udtab.h"
#include "flow/cprop.h"
#include "flow/deadarr.h"
#include "flow/flowquery.h"
#include "flow_fixture.h"

namespace zolt {
namespace {

class DeadArrayTest : public test::FlowTest {};

TEST_F(DeadArrayTest, ArrayValueDeadOrRead) {
    build("      SUBROUTINE S(B)\n      REAL A(10), C(10), B\n      A(1) = 1.0\n      C(2) = 2.0\n"
          "      IF (B .GT. 0.0) GO TO 10\n      B = C(2)\n   10 CONTINUE\n      END\n");
    ASSERT_GT(FLW.BBCNT, 0);
    EXPECT_TRUE(GFDEDA(1, sym("A"), entry(XASSGN, 0)));   // never read
    EXPECT_FALSE(GFDEDA(1, sym("C"), entry(XASSGN, 1)));  // read on one path
    EXPECT_FALSE(GFDEDA(1, sym("B"), entry(XASSGN, 2)));  // not an array
}

TEST_F(DeadArrayTest, EarlierFormAgreesOnScalars) {
    build("      SUBROUTINE S(M)\n      K = 1\n      J = 2\n      IF (M .GT. 0) GO TO 10\n      M = K\n"
          "   10 CONTINUE\n      END\n");
    ASSERT_GT(FLW.BBCNT, 0);
    const int k = SEQ(entry(XASSGN, 0)), j = SEQ(entry(XASSGN, 1));
    EXPECT_EQ(GFDED3(1, sym("J"), j), GFDED2(1, sym("J"), j));
    EXPECT_TRUE(GFDED3(1, sym("J"), j));
    EXPECT_FALSE(GFDED3(1, sym("K"), k));
    EXPECT_FALSE(GFDED3(-1, sym("J"), j));  // no actual-argument form
}

TEST_F(DeadArrayTest, ReductionInitialisationIsUnlinked) {
    build("      SUBROUTINE S(A, T)\n      REAL A(10)\n      T = 0.0\n      DO 10 I = 1, 10\n      T = T + A(I)\n"
          "   10 CONTINUE\n      END\n");
    ASSERT_GT(FLW.BBCNT, 0);
    const int t = sym("T");
    int before = 0;
    for (int e = SYM.Globl[t]; e != 0; e = UDT.LINK[e] & 0xffff) ++before;
    DROPPED_INITS.clear();
    EXPECT_TRUE(GFRDCT(1, t, entry(XASSGN, 1)));
    ASSERT_EQ(DROPPED_INITS.size(), 1u);
    EXPECT_EQ(DROPPED_INITS[0], entry(XASSGN, 0));
    int after = 0;
    for (int e = SYM.Globl[t]; e != 0; e = UDT.LINK[e] & 0xffff) ++after;
    EXPECT_EQ(after, before - 2);
}

TEST_F(DeadArrayTest, ReductionWithAnotherUseBetweenKeepsItsInitialisation) {
    build("      SUBROUTINE S(A, T)\n      REAL A(10)\n      T = 0.0\n      PRINT *, T\n      DO 10 I = 1, 10\n"
          "      T = T + A(I)\n   10 CONTINUE\n      END\n");
    EXPECT_FALSE(GFRDCT(1, sym("T"), entry(XASSGN, 1)));
}

// Among several settings of the sum the zero one is found and dropped,
// also in the next unit, whose statements carry the same numbers.
TEST_F(DeadArrayTest, ReductionFindsItsZeroAmongOtherSettings) {
    struct Case {
        const char* body;
        int zero, sum;  // their places among the assignments
    };
    const Case cases[] = {
        {"      T = 1.0\n      PRINT *, T\n      T = A(1) * 2.0\n      PRINT *, T\n      T = 0.0\n      DO 10 I = 1, 10\n"
         "      T = T + A(I)\n   10 CONTINUE\n",
         2, 3},
        {"      T = 0.0\n      DO 10 I = 1, 10\n      T = T + A(I)\n   10 CONTINUE\n      T = 5.0\n", 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.body);
        build(std::string("      SUBROUTINE S(A, T)\n      REAL A(10)\n") + c.body + "      END\n");
        ASSERT_GT(FLW.BBCNT, 0);
        DROPPED_INITS.clear();
        EXPECT_TRUE(GFRDCT(1, sym("T"), entry(XASSGN, c.sum)));
        ASSERT_EQ(DROPPED_INITS.size(), 1u);
        EXPECT_EQ(DROPPED_INITS[0], entry(XASSGN, c.zero));
    }
}

// Whether the zero goes: a use that the zero reaches with the loop skipped
// keeps it; a use from which the way back to the sum passes the zero again
// (an outer loop) separates nothing. The loop's head is known only when the
// loop under analysis is set.
TEST_F(DeadArrayTest, ReductionInitialisationGoesOnlyWhenNothingElseReadsIt) {
    struct Case {
        const char* body;
        bool loopKnown;
        bool found;
        std::size_t dropped;
    };
    const Case cases[] = {
        {"      T = 0.0\n      DO 10 I = 1, N\n      T = T + A(I)\n   10 CONTINUE\n      PRINT *, T\n", true, true, 1},
        {"      T = 0.0\n      DO 10 I = 1, N\n      T = T + A(I)\n   10 CONTINUE\n      PRINT *, T\n", false, true, 0},
        {"      T = 0.0\n      IF (N .GT. 5) GO TO 20\n      DO 10 I = 1, N\n      T = T + A(I)\n   10 CONTINUE\n"
         "   20 PRINT *, T\n",
         true, true, 0},
        {"    5 T = 0.0\n      DO 10 I = 1, N\n      T = T + A(I)\n   10 CONTINUE\n      IF (T .LT. 9.0) GO TO 5\n",
         true, true, 1},
        {"      T = 0.0\n    5 DO 10 I = 1, N\n      T = T + A(I)\n   10 CONTINUE\n      IF (T .LT. 9.0) GO TO 5\n",
         true, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.body);
        build(std::string("      SUBROUTINE S(A, T, N)\n      REAL A(10)\n") + c.body + "      END\n");
        ASSERT_GT(FLW.BBCNT, 0);
        DOTB.DOCUR = c.loopKnown ? 1 : 0;
        if (c.loopKnown) DO(XST, 1) = entry(XDO, 0);
        DROPPED_INITS.clear();
        EXPECT_EQ(GFRDCT(1, sym("T"), entry(XASSGN, 1)), c.found);
        EXPECT_EQ(DROPPED_INITS.size(), c.dropped);
        if (c.dropped == 1) {
            EXPECT_EQ(DROPPED_INITS[0], entry(XASSGN, 0));
        }
        DOTB.DOCUR = 0;
    }
}

// A unit of more blocks than the walks may enter: every query gives its
// cautious answer.
class FullWalkTest : public test::FlowTest {};

TEST_F(FullWalkTest, CautiousAnswersWhenTheWorkListsFill) {
    std::string source = "      SUBROUTINE S(K)\n      J = 1\n";
    for (int g = 1; g <= 2000; ++g) {
        const std::string label = std::to_string(g * 4);
        source += "      IF (K .GT. " + std::to_string(g) + ") GO TO " + label + "\n      K = K + 1\n" +
                  (label.size() < 5 ? std::string(5 - label.size(), ' ') : "") + label + " CONTINUE\n";
    }
    source += "      K = K + J\n      L = 2\n      END\n";
    build(source);
    ASSERT_GT(FLW.BBCNT, 2400);
    OPT.FLOWNOTES = true;
    MSG.NMSG = 0;
    const int j = SEQ(entry(XASSGN, 0));
    int last = 0;
    for (int e = 1; e != 0; e = XIL.NXT[e])
        if (XIL.OPR[e] == XASSGN) last = e;
    // Without the limits: L is never read again (dead), the end is reached
    // from J = 1 and every path passes each label.
    EXPECT_FALSE(GFDED2(1, sym("J"), j));
    EXPECT_FALSE(GFDED2(1, sym("L"), SEQ(entry(XASSGN, 1))));  // K = K + 1, walk from there
    EXPECT_FALSE(GFPATH(j, SEQ(last)));
    // Labels far from where each walk starts.
    EXPECT_FALSE(GFDMN8(j, SEQ(label(7996)), SEQ(last)));
    EXPECT_FALSE(GFDMN9(j, SEQ(label(8)), SEQ(last)));
    bool warned = false;
    for (int k = 1; k <= MSG.NMSG; ++k) warned = warned || MSG.MSGBUF[k].number == 73 || MSG.MSGBUF[k].number == 74;
    EXPECT_TRUE(warned);
    OPT.FLOWNOTES = false;
}

}  // namespace
}  // namespace zolt
