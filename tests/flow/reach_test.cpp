// Reach and dominance queries over the block graph, with their cautious
// answers when no graph is there.
#include <algorithm>
#include <string>

#include "flow/flowquery.h"
#include "flow_fixture.h"

namespace zolt {
namespace {

using test::FlowTest;

class ReachTest : public FlowTest {
protected:
    // A loop that may be skipped, a statement after it, and a STOP branch.
    void SetUp() override {
        FlowTest::SetUp();
        build("      PROGRAM P\n      INTEGER K, I, N\n      K = 0\n      N = 3\n      DO 10 I = 1, N\n      K = K + I\n"
              "   10 CONTINUE\n      IF (K .GT. 50) STOP\n      WRITE (6, *) K\n      END\n");
        ASSERT_GT(FLW.BBCNT, 0);
        start = SEQ(entry(XASSGN));
        body = SEQ(entry(XASSGN, 2));
        after = SEQ(entry(XWRITE));
        stop = SEQ(entry(XSTOP));
        head = SEQ(entry(XDO));
    }
    int start = 0, body = 0, after = 0, stop = 0, head = 0;
};

TEST_F(ReachTest, Paths) {
    EXPECT_TRUE(GFPATH(start, after));
    EXPECT_FALSE(GFPATH(after, start));
    EXPECT_TRUE(GFPATH(body, body));   // round the loop
    EXPECT_FALSE(GFPATH(stop, after)); // STOP ends every path
    EXPECT_TRUE(GFPATH(start, stop));
}

// The one-walk forms answer every pair of statements as GFPATH does, on
// this unit, on a web of GO TOs with loops, dead ends and a STOP, and on
// blocks that share their last statement (a computed GO TO, a READ with
// END= and ERR=). A statement's block, found by halving over the block
// ends, is the first block ending at or after it, as a walk from block 1
// finds it, and so it is with the halving switched off.
TEST_F(ReachTest, PathsFromOneAndToOneAnswerAsGfpath) {
    const char* units[] = {
        nullptr,  // the unit of SetUp
        "      PROGRAM W\n      INTEGER K, N\n      K = 0\n      N = 5\n   10 K = K + 1\n"
        "      IF (K .GT. N) GO TO 40\n      IF (MOD(K, 2) .EQ. 0) GO TO 30\n   20 K = K + 2\n"
        "      IF (K .LT. 3) GO TO 20\n      GO TO 10\n   30 IF (K .GT. 100) STOP\n      GO TO 10\n"
        "   40 WRITE (6, *) K\n      IF (K .GT. 7) GO TO 50\n      K = K - 1\n   50 CONTINUE\n      END\n",
        "      PROGRAM G\n      INTEGER K, N\n      READ (5, *, END=30, ERR=40) N\n      K = 0\n"
        "   10 K = K + 1\n      GO TO (10, 20, 30) K\n   20 IF (K .LT. N) GO TO 10\n   30 WRITE (6, *) K\n"
        "   40 CONTINUE\n      END\n",
    };
    for (const char* unit : units) {
        if (unit != nullptr) build(unit);
        ASSERT_GT(FLW.BBCNT, 1);
        EXPECT_TRUE(BBT.seqedRising);
        for (const bool halving : {true, false}) {
            BBT.seqedRising = halving;
            for (int seq = -1; seq <= BBT.SEQED[FLW.BBCNT] + 2; ++seq) {
                int want = 0;
                for (int b = 1; seq >= 1 && b <= FLW.BBCNT && want == 0; ++b)
                    if (BBT.SEQED[b] >= seq) want = b;
                EXPECT_EQ(blockOfSeq(seq), want) << "statement " << seq << (halving ? " halving" : " walking");
            }
        }
        BBT.seqedRising = true;
        int last = 0;
        for (int e = XIL.NXT[1]; xilSlot(e) && XIL.OPR[e] != XENDTK; e = XIL.NXT[e]) last = std::max(last, SEQ(e));
        ASSERT_GT(last, 4);
        int paths = 0;
        for (int a = 0; a <= last + 1; ++a) {
            const PathsFrom from(a);
            for (int b = 0; b <= last + 1; ++b) {
                const bool want = GFPATH(a, b);
                paths += want ? 1 : 0;
                EXPECT_EQ(from.to(b), want) << a << " to " << b;
                EXPECT_EQ(PathsTo(b).from(a), want) << a << " to " << b;
            }
        }
        EXPECT_GT(paths, 0);
    }
}

TEST_F(ReachTest, Dominance) {
    struct Case {
        const char* what;
        int a, b, c;
        bool want;
    };
    const Case cases[] = {
        {"the loop header lies on every path to the end", start, head, after, true},
        {"the loop body can be skipped", head, body, after, false},
        {"one block in cyclic order", start - 1, start, start + 1, true},
        {"one block, b not between", start + 1, start, start + 1, false},
    };
    for (const Case& k : cases) {
        EXPECT_EQ(GFDMN9(k.a, k.b, k.c), k.want) << "backward: " << k.what;
        EXPECT_EQ(GFDMN8(k.a, k.b, k.c), k.want) << "forward: " << k.what;
    }
}

TEST_F(ReachTest, UsesAndDefinitionsOutsideALoop) {
    const int loop = XIL.P1[entry(XDO)];
    EXPECT_EQ(GFAOUT(sym("K"), loop), 3);  // set before, written after
    EXPECT_EQ(GFAOUT(sym("N"), loop), 2);  // set before the loop; read by the header only
    EXPECT_EQ(GFAOUT(sym("I"), loop), 0);
}

TEST_F(ReachTest, CautiousWithoutAGraph) {
    FLW.BBCNT = 0;
    EXPECT_FALSE(GFPATH(start, after));
    EXPECT_FALSE(GFDMN8(start, head, after));
    EXPECT_FALSE(GFDMN9(start, head, after));
}

}  // namespace
}  // namespace zolt

namespace zolt {
namespace {

class DeadTest : public test::FlowTest {};

TEST_F(DeadTest, ValueDeadAfterAPosition) {
    build("      PROGRAM P\n      INTEGER K, I, N, M, J, L\n      COMMON /C/ M\n      K = 0\n      N = 3\n      M = 1\n"
          "      J = 5\n      L = 2\n      DO 10 I = 1, N\n      K = K + I\n   10 CONTINUE\n      CALL S(L)\n"
          "      WRITE (6, *) K\n      END\n");
    ASSERT_GT(FLW.BBCNT, 0);
    const int j = entry(XASSGN, 3), l = entry(XASSGN, 4), m = entry(XASSGN, 2), k = entry(XASSGN);
    struct Case {
        const char* what;
        int kind, sym, position;
        bool want;
    };
    const Case cases[] = {
        {"assigned and never read", 1, sym("J"), SEQ(j), true},
        {"read in the loop", 1, sym("K"), SEQ(k), false},
        {"COMMON with a call ahead", 1, sym("M"), SEQ(m), false},
        // L = 2 ends its block: a positive symbol lets that definition decide.
        {"its own definition ends the block", 1, sym("L"), SEQ(l), true},
        {"passed: a read", 1, -sym("L"), SEQ(l), false},
        {"passed, counted as redefined", -1, -sym("L"), SEQ(l), true},
        {"loop index after its loop", 1, sym("I"), -block(entry(XENDDO)), true},
        {"the last statement of its block reads it", 1, sym("K"), SEQ(entry(XASSGN, 5)), false},
    };
    for (const Case& c : cases) EXPECT_EQ(GFDED2(c.kind, c.sym, c.position), c.want) << c.what;
    FLW.BBCNT = 0;
    EXPECT_FALSE(GFDED2(1, sym("J"), SEQ(j)));  // no graph: not dead
}

}  // namespace
}  // namespace zolt
