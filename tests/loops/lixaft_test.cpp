// The loop-index liveness query: its polarity, its cache and its cautious
// answer.
#include "loops/lixaft.h"

#include "core/bits.h"
#include "core/dotb.h"
#include "flow/flow_fixture.h"

namespace zolt {
namespace {

// Asks LIXAFT whether a DO loop's index may still be needed after the loop, using small Fortran
// programs built with their flow graph. The answer is kept in DOBIT3, bit 30 for yes and bit 31
// for no, and is reused even once the graph is gone. With neither a kept answer nor a graph, the
// reply is yes.
class LixaftTest : public test::FlowTest {
protected:
    int loopOf() { return XIL.P1[entry(XDO)]; }
};

TEST_F(LixaftTest, IndexUsedOrDeadAfterTheLoop) {
    struct Case {
        const char* what;
        const char* after;
        bool want;
    };
    const Case cases[] = {
        {"read after the loop", "      K = I + A(1)\n", true},
        {"assigned again before any use", "      I = 5\n      K = I + A(1)\n", false},
        {"never read again", "      K = A(1)\n", false},
    };
    for (const Case& c : cases) {
        SetUp();
        build(std::string("      PROGRAM P\n      INTEGER I, K, A(10)\n      DO 10 I = 1, 10\n      A(I) = I\n"
                          "   10 CONTINUE\n") +
              c.after + "      END\n");
        // Without a graph LIXAFT would say yes, so the first case would pass without testing
        // anything.
        ASSERT_GT(FLW.BBCNT, 0);
        const int L = loopOf();
        EXPECT_EQ(LIXAFT(L), c.want) << c.what;
        EXPECT_TRUE(BITTST(DO(DOBIT3, L), c.want ? 30 : 31)) << c.what;
        TearDown();
    }
}

TEST_F(LixaftTest, AskedTwiceTheFlowIsAskedOnce) {
    build("      PROGRAM P\n      INTEGER I, A(10)\n      DO 10 I = 1, 10\n      A(I) = I\n   10 CONTINUE\n"
          "      I = 5\n      WRITE (6, *) I\n      END\n");
    const int L = loopOf();
    EXPECT_FALSE(LIXAFT(L));
    // Without a graph the flow would answer "not dead": the cached answer
    // is taken instead.
    FLW.BBCNT = 0;
    EXPECT_FALSE(LIXAFT(L));
}

TEST_F(LixaftTest, WithoutAGraphTheIndexMayBeUsed) {
    build("      PROGRAM P\n      INTEGER I, A(10)\n      DO 10 I = 1, 10\n      A(I) = I\n   10 CONTINUE\n"
          "      END\n");
    const int L = loopOf();
    // Cleared before the first query, so there is no kept answer to fall back on.
    FLW.BBCNT = 0;
    EXPECT_TRUE(LIXAFT(L));
    EXPECT_TRUE(LIXAFT(0));
}

}  // namespace
}  // namespace zolt
