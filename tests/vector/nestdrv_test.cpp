// The loop-nest driver: a whole nest that the vectoriser does not accept is
// put back from its copy, and the dependence test of one loop leaves the
// statement list as it found it.
#include <algorithm>
#include <vector>

#include "core/bits.h"
#include "core/dotb.h"
#include "core/runstate.h"
#include "core/tokens.h"
#include "core/xil.h"
#include "core/xiledit.h"
#include "loops/looppair.h"
#include "vector/nestdrv.h"
#include "support/tables.h"
#include "core/vecwords.h"

namespace zolt {
namespace {

class NestDriverTest : public test::UnitTablesTest {
protected:
    // A loop entered with VECTOR in force; its XDO appended.
    int open(int outer) {
        const int loop = ++DOTB.count;
        DO(DODIRS, loop) = 1 << 1;
        DO(INC, loop) = 1;
        DO(VL, loop) = DO(DO_OVL, loop) = 1;
        DO(DO_KCNT, loop) = -1;
        DO(NST, loop) = 1;
        DO(POU, loop) = outer;
        DO(LV, loop) = outer > 0 ? DO(LV, outer) + 1 : 1;
        for (int o = outer; o > 0; o = DO(POU, o)) DO(NST, o) += 1;
        DO(NEXT, loop) = -1;
        if (loop > 2) DO(NEXT, loop - 1) = loop;
        XILADD(XDO, loop, 0, 0);
        DO(XST, loop) = XIL.XILTAL;
        return loop;
    }
    void close(int loop) {
        XILADD(XENDDO, loop, 0, 0);
        DO(XED, loop) = XIL.XILTAL;
    }
    int assign() {
        XILADD(XASSGN, test::storeExpr({NIDENT, sym("X")}), test::storeExpr({NIDENT, sym("Y")}), 0);
        return XIL.XILTAL;
    }
};

TEST_F(NestDriverTest, UnacceptedWholeNestComesBackFromItsCopy) {
    DOTB.count = 1;
    XILADD(XNOOP, 0, 0, 0);
    assign();
    const int outer = open(0);
    const int inner = open(outer);
    assign();
    close(inner);
    assign();
    close(outer);
    const int after = assign();
    const std::vector<int> opcodes = test::xilOpcodes();
    const int oldStart = DO(XST, outer), oldInner = DO(XST, inner);
    DOTB.DONEST = outer;
    DOTB.DONSTE = inner;

    LPTRND();

    EXPECT_EQ(test::xilOpcodes(), opcodes);
    EXPECT_EQ(DO(PRB, inner), 0);  // too little work alone: left to its enclosing loop
    EXPECT_EQ(DO(PRB, outer), 1);
    // Loop entries re-recorded on the copy, which stands in the chain.
    for (int L : {outer, inner}) {
        EXPECT_EQ(XIL.OPR[DO(XST, L)], XDO);
        EXPECT_EQ(XIL.P1[DO(XST, L)], L);
        EXPECT_EQ(XIL.OPR[DO(XED, L)], XENDDO);
        EXPECT_EQ(XIL.P1[DO(XED, L)], L);
    }
    EXPECT_NE(DO(XST, outer), oldStart);
    EXPECT_NE(DO(XST, inner), oldInner);
    const std::vector<int> walk = test::xilWalk();
    EXPECT_EQ(std::count(walk.begin(), walk.end(), oldStart), 0);
    EXPECT_EQ(XIL.NXT[DO(XED, outer)], after);
    EXPECT_EQ(XIL.LST[after], DO(XED, outer));
    EXPECT_FALSE(VCW.WHLNST);
    EXPECT_FALSE(RUN.UNITCHG);
}

TEST_F(NestDriverTest, NoVectorLoopsAreLeftAloneWithTheirEnclosingLoops) {
    DOTB.count = 1;
    XILADD(XNOOP, 0, 0, 0);
    const int outer = open(0);
    const int inner = open(outer);
    DO(DODIRS, inner) = 0;
    assign();
    close(inner);
    close(outer);
    const std::vector<int> walk = test::xilWalk();
    DOTB.DONEST = outer;
    DOTB.DONSTE = inner;
    LPTRND();
    EXPECT_EQ(DO(PRB, inner), PRB_NOACTION);
    EXPECT_EQ(DO(PRB, outer), PRB_NOACTION);
    EXPECT_EQ(test::xilWalk(), walk);
}

TEST_F(NestDriverTest, EligibilityOfTheRestructuringStrategy) {
    // Three levels; the innermost loop under SKIP takes its enclosing loops
    // with it, a sibling stays open.
    DOTB.count = 1;
    XILADD(XNOOP, 0, 0, 0);
    const int outer = open(0);
    const int middle = open(outer);
    const int inner = open(middle);
    assign();
    close(inner);
    close(middle);
    const int sibling = open(outer);
    assign();
    close(sibling);
    close(outer);
    DOTB.DONEST = outer;
    DOTB.DONSTE = sibling;
    int nest = 0, level = 0;
    LPTRMX(nest, level);
    EXPECT_EQ(nest, 4);  // the loops under the outer one, itself included
    EXPECT_EQ(level, 3);
    BITSET(DO(DODIRS, inner), 23);
    LPTRMX(nest, level);
    for (int L : {inner, middle, outer}) EXPECT_EQ(DO(PRB, L), PRB_NOACTION) << L;
    EXPECT_EQ(DO(PRB, sibling), 0);
    EXPECT_EQ(nest, 1);
    EXPECT_EQ(level, 2);
    // A loop under SPARSE sends the nest to the innermost pass.
    BITSET(DO(DODIRS, sibling), 10);
    LPTRMX(nest, level);
    EXPECT_EQ(nest, 1);
    EXPECT_EQ(level, 0);
}

TEST_F(NestDriverTest, DependenceTestLeavesTheListAsLongAsBefore) {
    DOTB.count = 1;
    XILADD(XNOOP, 0, 0, 0);
    const int loop = open(0);
    assign();
    assign();
    close(loop);
    assign();
    const std::vector<int> walk = test::xilWalk();
    const int count = xilCount();
    const std::int32_t bits = DO(DOBITS, loop);
    // X = Y twice stays scalar and carries no dependence.
    EXPECT_EQ(LPDEPEND(loop), 4);
    EXPECT_EQ(xilCount(), count);
    EXPECT_EQ(test::xilWalk(), walk);
    EXPECT_EQ(DO(DOBITS, loop), bits);
    EXPECT_EQ(DO(PRB, loop), 0);
    EXPECT_FALSE(RUN.GIVEUP);
}

TEST_F(NestDriverTest, LoopPairsNeedEqualCountsAndApartRanges) {
    DOTB.count = 1;
    XILADD(XNOOP, 0, 0, 0);
    const int root = open(0);
    const int first = open(root);  // the loop after the root is never the later loop
    assign();
    close(first);
    const int second = open(root);
    assign();
    close(second);
    const int third = open(root);
    DO(VL, third) = 7;  // another count
    assign();
    close(third);
    close(root);
    UTRSEQ();
    DOTB.DONEST = root;
    DOTB.DONSTE = third;
    LPM.count = 0;
    LPIMAP(root);
    ASSERT_EQ(LPM.count, 1);
    EXPECT_EQ(LPM.LATER[1], second);
    EXPECT_EQ(LPM.PARTNER[1], first);
    EXPECT_TRUE(BITTST(DO(DOBITS, first), DOBITS_PAIRED));
    EXPECT_FALSE(BITTST(DO(DOBITS, third), DOBITS_PAIRED));
}

}  // namespace
}  // namespace zolt
