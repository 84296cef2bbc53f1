// The DO-loop table: loops entered while parsing, inserted, deleted and
// reused, and the chains that hold them.
#include "core/dotb.h"

#include <vector>

#include "core/bits.h"
#include "core/xil.h"
#include "core/dirhandlers.h"
#include "core/loopdirs.h"
#include "core/options.h"
#include "core/runstate.h"
#include "support/messages.h"
#include "core/gendecl.h"
#include "support/fixture.h"

namespace zolt {
namespace {

class DotbTest : public test::ZoltTest {
protected:
    void SetUp() override {
        ZoltTest::SetUp();
        test::holdMessages();
        OPT.LISTING_U = true;  // the listing survives the restore after each loop
        XILADD(XNOOP, 0, 0, 0);
    }
    // A parsed DO over the index symbol: its XDO entry appended.
    static int enter(int index, int label = 0) {
        const int l = DOENTR(label, index, 11, 12, 13, 14);
        if (l > 0) XILADD(XDO, l, 0, 0);
        return l;
    }
    // The parser closes the innermost open loop.
    static void close() {
        const int l = DOTB.DOST[DOTB.depth];
        XILADD(XENDDO, l, 0, 0);
        DO(XED, l) = XIL.XILTAL;
        DOTB.depth -= 1;
    }
    static std::vector<int> chain(int col) {
        std::vector<int> order;
        for (int l = 1; l >= 1 && order.size() <= DOTB_MAX; l = DO(col, l)) order.push_back(l);
        return order;
    }
};

TEST_F(DotbTest, TheFirstLoopIsNumberTwo) {
    const int l = enter(5, 100);
    EXPECT_EQ(l, 2);
    EXPECT_EQ(DO(NEXT, 1), 2);
    EXPECT_EQ(DO(LAST, 2), 1);
    EXPECT_EQ(DO(NEXT, 2), -1);
    EXPECT_EQ(DO(NXTP, 1), 2);
    EXPECT_EQ(DO(LSTP, 2), 1);
    EXPECT_EQ(DO(LABL, l), 100);
    EXPECT_EQ(DO(DO_LABEL0, l), 100);
    EXPECT_EQ(DO(INDX, l), 5);
    EXPECT_EQ(DO(STR, l), 11);
    EXPECT_EQ(DO(VL, l), 14);
    EXPECT_EQ(DO(DO_COUNT0, l), 14);
    EXPECT_EQ(DO(XST, l), 2);  // the XDO appended next
    EXPECT_EQ(XIL.P1[DO(XST, l)], l);
    EXPECT_EQ(DO(DO_ITERS, l), -1);
    EXPECT_EQ(DOTB.depth, 1);
}

TEST_F(DotbTest, NestLevelsAndSizes) {
    const int i = enter(5), j = enter(6), k = enter(7);
    close();
    close();
    const int m = enter(8);
    close();
    close();
    EXPECT_EQ(DO(NST, i), 4);
    EXPECT_EQ(DO(NST, j), 2);
    EXPECT_EQ(DO(NST, k), 1);
    EXPECT_EQ(DO(LV, i), 1);
    EXPECT_EQ(DO(LV, j), 2);
    EXPECT_EQ(DO(LV, k), 3);
    EXPECT_EQ(DO(LV, m), 2);
    EXPECT_EQ(DO(LVLP, k), 3);
    EXPECT_EQ(DO(POU, i), 0);
    EXPECT_EQ(DO(POU, k), j);
    EXPECT_EQ(DO(POU, m), i);
    EXPECT_EQ(DOINNR(i), m);
    EXPECT_EQ(DOINNR(j), k);
    EXPECT_EQ(DOINNR(k), k);
    EXPECT_EQ(chain(NEXT), (std::vector<int>{1, i, j, k, m}));
    EXPECT_EQ(chain(NXTP), (std::vector<int>{1, i, j, k, m}));
}

// Every open loop counts, the immediately enclosing one included.
TEST_F(DotbTest, AnIndexOfAnOpenLoopIsReported) {
    enter(5);
    const int inner = enter(5);
    EXPECT_GT(inner, 0);
    EXPECT_EQ(test::heldCount(MSG_S, 96, ""), 1);
    EXPECT_EQ(MSG.MSGBUF[MSG.NMSG].value, 5);
    enter(6);
    enter(5);
    EXPECT_EQ(test::heldCount(MSG_S, 96, ""), 2);
    close();
    close();
    close();
    close();
    enter(5);  // no loop open
    enter(-1);
    EXPECT_EQ(test::heldCount(MSG_S, 96, ""), 2);
}

TEST_F(DotbTest, DirectiveWordsTheLoopConsumes) {
    ITW.ITRCNT = 2;
    ITW.ITRSYM[1] = 5;
    ITW.ITRVAL[1] = 40;
    ITW.ITRSYM[2] = 6;
    ITW.ITRVAL[2] = 60;
    LDW.DIRMRK = true;
    LDW.NODEPLIST = true;
    LDW.CNTPND = true;
    LDW.CNTVAL = 25;
    OPT.ALTEXPR = 77;
    const int a = enter(6);
    EXPECT_EQ(DO(DO_ITERS, a), 60);
    EXPECT_TRUE(BITTST(DO(DOBIT3, a), 11));
    EXPECT_TRUE(BITTST(DO(DOBITS, a), 13));
    EXPECT_TRUE(BITTST(DO(DOBIT3, a), 3));
    EXPECT_EQ(DO(DO_DCOUNT, a), 25);
    EXPECT_TRUE(BITTST(DO(DOBITS, a), 16));
    EXPECT_EQ(DO(DO_ALTCODE, a), 77);
    EXPECT_FALSE(LDW.DIRMRK);
    EXPECT_FALSE(LDW.NODEPLIST);
    EXPECT_FALSE(LDW.CNTPND);

    // A value for all loops that differs from its copy wins once; the copy
    // then follows it.
    ITW.ITERCOUNT = 9;
    const int b = enter(5);
    EXPECT_EQ(DO(DO_ITERS, b), 9);
    EXPECT_EQ(ITW.ITERCOUNT_U, 9);
    const int c = enter(5);
    EXPECT_EQ(DO(DO_ITERS, c), 40);
    const int d = enter(8);  // no pair: the value for all loops
    EXPECT_EQ(DO(DO_ITERS, d), 9);

    // A count that is not positive marks the loop, and that loop only.
    LDW.CNTPND = true;
    LDW.CNTVAL = -1;
    const int e = enter(8);
    EXPECT_TRUE(BITTST(DO(DOBIT3, e), 1));
    EXPECT_FALSE(BITTST(DO(DOBITS, e), 16));
    EXPECT_EQ(DO(DO_DCOUNT, e), 0);
    EXPECT_FALSE(LDW.CNTPND);

    // A loop-level UNROLL directive before the DO statement: its count, 0
    // keeping the loop from being unrolled.
    for (const int count : {3, 0}) {
        OPT.UNROLLDIR_L = true;
        OPT.UNROLLN = count;
        const int f = enter(8);
        EXPECT_EQ(DO(DO_DCOUNT, f), count);
        EXPECT_EQ(BITTST(DO(DOBITS, f), 16), count > 0);
        EXPECT_EQ(BITTST(DO(DOBIT3, f), 1), count == 0);
        EXPECT_FALSE(OPT.UNROLLDIR_L) << "the directive's scope ends with the DO statement";
        const int g = enter(8);
        EXPECT_FALSE(BITTST(DO(DOBITS, g), 16));
        EXPECT_FALSE(BITTST(DO(DOBIT3, g), 1));
    }
}

TEST_F(DotbTest, DirectiveBitsOfTheLoopAndRestore) {
    OPT.VECTORDIR_U = true;
    OPT.VECTORDIR = false;  // a loop-scope NOVECTOR
    OPT.DEPCHK = true;
    const int l = enter(5);
    EXPECT_FALSE(BITTST(DO(DODIRS, l), 1));
    EXPECT_TRUE(BITTST(DO(DODIRS, l), 2));
    EXPECT_TRUE(OPT.VECTORDIR);  // restored after the loop's statement
    EXPECT_TRUE(BITTST(XIL.CURDIR, 1));
}

TEST_F(DotbTest, AFullTableGivesUpTheLoopOnly) {
    DOTB.count = DOTB_MAX;
    EXPECT_EQ(DOENTR(0, 5, 1, 1, 1, 1), 0);
    EXPECT_EQ(DOTB.count, DOTB_MAX);
    EXPECT_EQ(DOTB.depth, 0);
    EXPECT_EQ(test::heldCount(MSG_T, 38, "DOTB"), 1);
    EXPECT_TRUE(RUN.GIVEUP);
    EXPECT_FALSE(RUN.ABANDON);
}

TEST_F(DotbTest, ZeroKeepsTheSurvivingBits) {
    const int l = enter(5);
    DO(DOBITU, l) = 6;
    DO(DO_CNAME, l) = 9;
    DOZERO(l);
    EXPECT_EQ(DO(DOBITU, l), 6);
    EXPECT_EQ(DO(DO_CNAME, l), 0);
    EXPECT_EQ(DO(INDX, l), 0);
}

// A generated loop wrapped around an inner loop of a parsed nest.
class DonsrtTest : public DotbTest {
protected:
    int outer = 0, inner = 0, bgn = 0, end = 0;
    void SetUp() override {
        DotbTest::SetUp();
        outer = enter(5);
        XILADD(XBGNTR, 0, 0, 0);
        bgn = XIL.XILTAL;
        inner = enter(6);
        close();
        XILADD(XENDTR, 0, 0, 0);
        end = XIL.XILTAL;
        close();
        XIL.DIRS[bgn] = 0x40;
    }
};

TEST_F(DonsrtTest, InsertedLoopFindsItsNest) {
    const int g = DONSRT(outer, -1, 7, 1, 2, 3, 4, bgn, end);
    ASSERT_GT(g, 0);
    EXPECT_EQ(chain(NEXT), (std::vector<int>{1, outer, g, inner}));
    EXPECT_EQ(DO(POU, g), outer);
    EXPECT_EQ(DO(LV, g), 2);
    EXPECT_EQ(DO(NST, outer), 3);
    EXPECT_EQ(DO(NST, g), 2);
    EXPECT_EQ(DO(POU, inner), g);
    EXPECT_EQ(DO(LV, inner), 3);
    EXPECT_EQ(DO(DODIRS, g), 0x40);
    EXPECT_EQ(DO(LABL, g), -1);
    EXPECT_EQ(DO(LSTP, g), 0);  // not on the report chain
    EXPECT_EQ(DO(NXTP, outer), inner);
}

TEST_F(DonsrtTest, StandingAloneAndErrors) {
    const int g = DONSRT(0, -1, 7, 1, 2, 3, 4, bgn, end);
    EXPECT_EQ(DO(NEXT, g), -1);
    EXPECT_EQ(DO(LAST, g), -1);
    EXPECT_EQ(DO(POU, g), 0);
    EXPECT_EQ(DONSRT(DOTB.count + 1, -1, 7, 1, 2, 3, 4, bgn, end), -1);
    EXPECT_EQ(test::heldCount(MSG_F, 41, "DONSRT-bad posit"), 1);
    // Opening inside the outer loop's body, closing after it.
    XILADD(XCALL, 0, 0, 0);
    EXPECT_EQ(DONSRT(outer, -1, 7, 1, 2, 3, 4, bgn, XIL.XILTAL), -1);
    EXPECT_EQ(test::heldCount(MSG_F, 41, "DONSRT-nesting"), 1);
    // A loop with a successor needs its XIL entries.
    EXPECT_EQ(DONSRT(outer, -1, 7, 1, 2, 3, 4, 0, 0), -1);
    EXPECT_EQ(test::heldCount(MSG_F, 41, "DONSRT-bad args"), 1);
}

TEST_F(DonsrtTest, AFullTableGivesUpTheLoopOnly) {
    DOTB.count = DOTB_MAX;
    EXPECT_EQ(DONSRT(outer, -1, 7, 1, 2, 3, 4, bgn, end), -1);
    EXPECT_EQ(test::heldCount(MSG_T, 38, "DONSRT-table ful"), 1);
    EXPECT_FALSE(RUN.ABANDON);
}

TEST_F(DonsrtTest, DeletedGeneratedLoopsLeaveHolesThatAreReused) {
    const int g1 = DONSRT(inner, -1, 7, 1, 2, 3, 4, 0, 0);
    const int g2 = DONSRT(g1, -1, 8, 1, 2, 3, 4, 0, 0);
    ASSERT_EQ(g2, DOTB.count);
    // The highest number, off the report chain: the count drops.
    DODLET(g2, g2);
    EXPECT_EQ(DOTB.count, g2 - 1);
    EXPECT_EQ(doHoles(), 0);
    EXPECT_EQ(DONSRT(g1, -1, 8, 1, 2, 3, 4, 0, 0), g2);
    // Not the highest: a hole, reused by the next insertion.
    DODLET(g1, g1);
    EXPECT_EQ(DO(PRB, g1), PRB_HOLE);
    EXPECT_EQ(doHoles(), 1);
    EXPECT_EQ(chain(NEXT), (std::vector<int>{1, outer, inner, g2}));
    const int again = DONSRT(g2, -1, 9, 1, 2, 3, 4, 0, 0);
    EXPECT_EQ(again, g1);
    EXPECT_EQ(doHoles(), 0);
    EXPECT_EQ(DO(INDX, again), 9);
}

TEST_F(DonsrtTest, ParsedLoopsNeverBecomeHoles) {
    const int count = DOTB.count;
    DODLET(inner, inner);
    EXPECT_EQ(DO(PRB, inner), PRB_HOLE);
    EXPECT_EQ(doHoles(), 0);
    EXPECT_EQ(DOTB.count, count);
    EXPECT_EQ(DO(NST, outer), 1);
    EXPECT_EQ(chain(NEXT), (std::vector<int>{1, outer}));
    EXPECT_EQ(chain(NXTP), (std::vector<int>{1, outer, inner}));  // still reported
    EXPECT_EQ(DOHOLE(), count + 1);
}

TEST_F(DotbTest, DeletingAnOuterLoopRelevelsItsInnerLoops) {
    const int i = enter(5), j = enter(6), k = enter(7);
    close();
    close();
    close();
    DODLET(i, i);
    EXPECT_EQ(DO(LV, j), 1);
    EXPECT_EQ(DO(LV, k), 2);
    EXPECT_EQ(DO(POU, j), 0);
    EXPECT_EQ(DO(POU, k), j);
    EXPECT_EQ(chain(NEXT), (std::vector<int>{1, j, k}));
    // A broken LAST chain stops the deletion.
    DO(LAST, k) = 0;
    DODLET(j, k);
    EXPECT_EQ(test::heldCount(MSG_F, 41, "DODLET - linkage"), 1);
}

TEST_F(DotbTest, AStaleHoleCountIsReset) {
    enter(5);
    doHoles() = 3;
    const int n = DOHOLE();
    EXPECT_EQ(n, 3);
    EXPECT_EQ(DOTB.count, 3);
    EXPECT_EQ(doHoles(), 0);
    DOTB.count = DOTB_MAX;
    EXPECT_EQ(DOHOLE(), -1);
}

TEST_F(DotbTest, MovingAndReporting) {
    const int a = enter(5);
    close();
    const int b = enter(6);
    close();
    const int g = DONSRT(b, -1, 7, 1, 2, 3, 4, 0, 0);
    DOMOVE(g, a);
    EXPECT_EQ(chain(NEXT), (std::vector<int>{1, a, g, b}));
    DOADDP(g);
    EXPECT_EQ(chain(NXTP), (std::vector<int>{1, a, g, b}));
    EXPECT_EQ(DO(LVLP, g), DO(LV, g));
    DOADDP(g);  // already on the chain
    EXPECT_EQ(chain(NXTP), (std::vector<int>{1, a, g, b}));

    // After a loop that is not reported: behind the nearest reported one.
    const int h = DONSRT(b, -1, 8, 1, 2, 3, 4, 0, 0);
    const int k = DONSRT(h, -1, 9, 1, 2, 3, 4, 0, 0);
    DOADDP(k);
    EXPECT_EQ(chain(NXTP), (std::vector<int>{1, a, g, b, k}));
    // While symbols are made from the top: where it stands.
    GDS.GENMODE = true;
    DOADDP(h);
    EXPECT_EQ(chain(NXTP), (std::vector<int>{1, a, g, b, h, k}));
}

TEST_F(DotbTest, RepairRecomputesLevelsAndSizes) {
    const int i = enter(5), j = enter(6);
    close();
    const int k = enter(7);
    close();
    close();
    DO(NST, i) = 9;
    DO(LV, j) = 5;
    DO(LV, k) = 0;
    DOREPAIR(k);
    EXPECT_EQ(DO(NST, i), 3);
    EXPECT_EQ(DO(LV, i), 1);
    EXPECT_EQ(DO(LV, j), 2);
    EXPECT_EQ(DO(LV, k), 2);
    EXPECT_EQ(DO(NST, j), 1);
}

TEST_F(DotbTest, XilPositionsFromTheList) {
    const int i = enter(5);
    const int xdo = XIL.XILTAL;
    XILADD(XBGNTR, i, 0, 0);
    const int bgn = XIL.XILTAL;
    close();
    const int xend = XIL.XILTAL;
    DO(XST, i) = DO(XED, i) = 0;
    DOXLSTED(xdo, xend);
    EXPECT_EQ(DO(XST, i), xdo);
    EXPECT_EQ(DO(XED, i), xend);
    XDORST(xdo, xend);  // the last entry is not processed; the bracket wins
    EXPECT_EQ(DO(XST, i), bgn);
    EXPECT_EQ(DO(XED, i), xend);
}

}  // namespace
}  // namespace zolt
