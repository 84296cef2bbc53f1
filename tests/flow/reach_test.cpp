// Reach and dominance queries over the block graph, with their cautious
// answers when no graph is there.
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
