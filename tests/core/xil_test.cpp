// The XIL statement list: appending, inserting, deleting, slot reuse and
// collection.
#include "core/xil.h"

#include <vector>

#include "core/msg.h"
#include "core/xiledit.h"
#include "source/infiles.h"
#include "core/options.h"
#include "core/runstate.h"
#include "source/srcread.h"
#include "support/messages.h"
#include "support/fixture.h"

namespace zolt {
namespace {

class XilTest : public test::ZoltTest {
protected:
    void SetUp() override {
        ZoltTest::SetUp();
        INF.INCDEP = 1;
        INF.FILNUM[0] = INF.FILNUM[1] = 1;
        INF.FILNUM[2] = 2;
        test::holdMessages();
    }
    // A list of n entries: the head XNOOP and XASSGN entries with P1 = their number.
    static void build(int n) {
        XILADD(XNOOP, 0, 0, 0);
        for (int k = 2; k <= n; ++k) XILADD(XASSGN, k, 0, 0);
    }
    static std::vector<int> walk() {
        std::vector<int> order;
        for (int e = 1; e != 0 && order.size() <= XILT_MAX; e = XIL.NXT[e]) order.push_back(e);
        return order;
    }
    // Every link agrees with its neighbour's.
    static void expectConsistent() {
        std::vector<int> order = walk();
        for (std::size_t i = 1; i < order.size(); ++i) EXPECT_EQ(XIL.LST[order[i]], order[i - 1]);
    }
};

TEST_F(XilTest, AppendStampsContextAndLinks) {
    XIL.CURLIN = 12;
    XIL.CURDIR = 0x22;
    XIL.CURBB = 3;
    SRC.LINBAS = 100;
    XILADD(XASSGN, 4, 5, 6);
    XIL.CURSEQ = 40;
    XILADD(XCALL, 0, 7, 0);
    ASSERT_EQ(xilCount(), 2);
    EXPECT_EQ(XIL.OPR[1], XASSGN);
    EXPECT_EQ(XIL.P1[1], 4);
    EXPECT_EQ(XIL.P3[1], 6);
    EXPECT_EQ(XIL.CD[1], 0);
    EXPECT_EQ(LIN(1), 12);
    EXPECT_EQ(SEQ(1), 1);  // its own number while CURSEQ is 0
    EXPECT_EQ(SEQ(2), 40);
    EXPECT_EQ(XIL.DIRS[1], 0x22);
    EXPECT_EQ(XIL.BB[1], 3);
    EXPECT_EQ(FL(1), 1);
    EXPECT_EQ(LN(1), 112);
    EXPECT_EQ(XIL.NXT[1], 2);
    EXPECT_EQ(XIL.LST[2], 1);
    EXPECT_EQ(XIL.NXT[2], 0);
    EXPECT_EQ(XIL.XILTAL, 2);
    EXPECT_EQ(XIL.XILCUR, 2);
}

// An XINCLD entry carries the including file, the entries after it the
// included one, and the XNDINC entry the included one.
TEST_F(XilTest, IncludeLevels) {
    XIL.CURLIN = 3;
    SRC.INCOFF[2] = -3;
    XILADD(XINCLD, 3, 3, 0);
    XIL.CURLIN = 4;
    XILADD(XASSGN, 0, 0, 0);
    XILADD(XNDINC, 0, 0, 0);
    XILADD(XASSGN, 0, 0, 0);
    EXPECT_EQ(FL(1), 1);
    EXPECT_EQ(LN(1), 3);
    EXPECT_EQ(FL(2), 2);
    EXPECT_EQ(LN(2), 1);
    EXPECT_EQ(FL(3), 2);
    EXPECT_EQ(FL(4), 1);
    EXPECT_EQ(XIL.XINCLV, 1);
}

TEST_F(XilTest, InsertBeforeAndAfterTakeTheNeighboursContext) {
    build(3);
    XIL.LINSEQ[2] = packWide(20, 7);
    XIL.BB[2] = 5;
    XIL.DIRS[2] = 9;
    XIL.FLLN[2] = packWide(2, 44);
    XIL.ECRL[2] = packWide(30, 2);
    XIL.BITS1[2] = 6;
    int b = 0, a = 0;
    XILBEF(2, XCALL, 1, 2, 3, 4, b);
    ASSERT_EQ(b, 4);
    EXPECT_EQ(XIL.CD[b], 4);
    EXPECT_EQ(XIL.LINSEQ[b], XIL.LINSEQ[2]);
    EXPECT_EQ(XIL.BB[b], 5);
    EXPECT_EQ(XIL.DIRS[b], 9);
    EXPECT_EQ(XIL.FLLN[b], XIL.FLLN[2]);
    EXPECT_EQ(XIL.ECRL[b], packWide(30, 2));  // the comments move before the new entry
    EXPECT_EQ(XIL.ECRL[2], 0);
    EXPECT_EQ(XIL.BITS1[b], 0);
    EXPECT_EQ(XIL.XILCUR, b);
    EXPECT_EQ(XIL.XILTAL, 3);  // only XILADD moves the tail

    XILINS(2, XGOTO, 0, 0, 0, 8, a);
    ASSERT_EQ(a, 5);
    EXPECT_EQ(XIL.LINSEQ[a], XIL.LINSEQ[2]);
    EXPECT_EQ(XIL.ECRL[a], 0);
    EXPECT_EQ(walk(), (std::vector<int>{1, 4, 2, 5, 3}));
    expectConsistent();

    // After the last entry.
    int z = 0;
    XILINS(3, XSTOP, 0, 0, 0, 0, z);
    EXPECT_EQ(walk().back(), z);
    EXPECT_EQ(XIL.NXT[z], 0);
}

TEST_F(XilTest, InsertAfterNoEntryIsAnInternalError) {
    build(2);
    int n = -5;
    XILINS(0, XCALL, 0, 0, 0, 0, n);
    EXPECT_EQ(n, -5);
    EXPECT_EQ(xilCount(), 2);
    EXPECT_EQ(test::heldCount(MSG_T, 41, "XILINS"), 1);
    EXPECT_FALSE(RUN.ABANDON);
}

TEST_F(XilTest, DeletedSlotsAreReusedOnceHalfFull) {
    build(XILT_COLLECT_FROM);  // 5035 in use
    int n = 0;
    XILDEL(7);
    XILINS(1, XCALL, 0, 0, 0, 0, n);
    EXPECT_EQ(n, 5036);  // below the mark: appended
    EXPECT_EQ(xilCount(), 5036);
    XILDEL(9);
    XILBEF(3, XCALL, 0, 0, 0, 0, n);
    EXPECT_EQ(n, 7);  // the lowest free slot
    EXPECT_EQ(xilCount(), 5036);
    XILINS(3, XGOTO, 0, 0, 0, 0, n);
    EXPECT_EQ(n, 9);
    XILINS(3, XGOTO, 0, 0, 0, 0, n);
    EXPECT_EQ(n, 5037);  // no free slot left
    expectConsistent();
    EXPECT_EQ(walk().size(), 5037u);
}

TEST_F(XilTest, TheHeadIsNeverTakenAsAFreeSlot) {
    build(XILT_REUSE_FROM);
    XILDLR(2, XILT_REUSE_FROM);  // only the head is left on the list
    int n = 0;
    XILINS(1, XCALL, 0, 0, 0, 0, n);
    EXPECT_EQ(n, 2);
    EXPECT_EQ(XIL.OPR[1], XNOOP);
    EXPECT_EQ(walk(), (std::vector<int>{1, 2}));
}

TEST_F(XilTest, AFullTableAbandonsTheUnit) {
    build(XILT_MAX);
    ASSERT_EQ(xilCount(), XILT_MAX);
    XILADD(XASSGN, 0, 0, 0);
    EXPECT_EQ(xilCount(), XILT_MAX);
    EXPECT_EQ(XIL.XILTAL, XILT_MAX);
    EXPECT_EQ(test::heldCount(MSG_F, 11, "XILT"), 1);
    EXPECT_TRUE(RUN.ABANDON);
    int n = -1;
    XILINS(2, XCALL, 0, 0, 0, 0, n);  // no free slot either
    EXPECT_EQ(n, -1);
    EXPECT_EQ(XILNEW(XCALL, 0, 0, 0), 0);
    EXPECT_EQ(test::heldCount(MSG_F, 11, "XILT"), 3);
    EXPECT_EQ(xilCount(), XILT_MAX);
}

TEST_F(XilTest, NewEntriesStayUnlinked) {
    build(2);
    const int n = XILNEW(XCALL, 1, 2, 3);
    EXPECT_EQ(n, 3);
    EXPECT_EQ(XIL.NXT[n], 0);
    EXPECT_EQ(XIL.LST[n], 0);
    EXPECT_EQ(XIL.XILTAL, 2);
    EXPECT_EQ(walk(), (std::vector<int>{1, 2}));
}

// A slot given up by lowering the count, as the loop passes do, is made
// again with none of its old words, in this unit and after the next clear.
TEST_F(XilTest, ASlotMadeAgainKeepsNothingOfItsOldEntry) {
    build(4);
    XIL.CD[4] = 9;
    XIL.BITS1[4] = 5;
    XIL.BITS2[4] = 6;
    XIL.XSPARE[4] = 8;
    XIL.ICRS[4] = 7;
    XIL.ECRL[4] = 11;
    XIL.OPR[0] = 3;
    XILADD(XCALL, 1, 2, 3);
    ASSERT_EQ(XIL.XILTAL, 4);
    for (const auto* column : {&XIL.CD, &XIL.BITS1, &XIL.BITS2, &XIL.XSPARE}) EXPECT_EQ((*column)[4], 0);
    EXPECT_EQ(XIL.ICRS[4], 0);
    EXPECT_EQ(XIL.ECRL[4], 0);
    EXPECT_EQ(XIL.P1[4], 1);

    XIL.BITS1[2] = 3;
    clearXilUnit();
    const int n = XILNEW(XGOTO, 0, 0, 0);
    ASSERT_EQ(n, 1);
    XILADD(XASSGN, 0, 0, 0);
    EXPECT_EQ(XIL.BITS1[2], 0);
    EXPECT_EQ(XIL.CD[2], 0);
    EXPECT_EQ(XIL.LST[2], 0);  // the unlinked entry 1 is no tail
}

TEST_F(XilTest, DeleteUnlinksAndCarriesComments) {
    build(4);
    XIL.ECRL[2] = packWide(10, 3);
    XILDEL(2);
    EXPECT_EQ(XIL.OPR[2], XNOOP);
    EXPECT_EQ(XIL.P1[2], 2);  // operands stay
    EXPECT_EQ(XIL.NXT[2], 0);
    EXPECT_EQ(XIL.LST[2], 0);
    EXPECT_EQ(XIL.ECRL[3], packWide(10, 3));
    EXPECT_EQ(walk(), (std::vector<int>{1, 3, 4}));
    expectConsistent();
    XILDEL(0);  // ignored
    EXPECT_EQ(walk().size(), 3u);
}

TEST_F(XilTest, CopyThroughKeepsCommentsInPlace) {
    build(3);
    OPT.COPYTHRU = true;
    XIL.ECRL[2] = packWide(10, 3);
    XILDEL(2);
    EXPECT_EQ(XIL.ECRL[3], 0);
}

// The receiving entry's own comments are kept after the deleted entry's,
// however many deletions pile up.
TEST_F(XilTest, CommentsOfSuccessiveDeletionsAreChainedInOrder) {
    build(6);
    XIL.ECRL[2] = packWide(10, 1);
    XIL.ECRL[3] = packWide(20, 2);
    XIL.ECRL[5] = packWide(40, 4);
    XILDEL(2);
    XILDEL(3);
    XILDEL(4);
    int first[8], count[8];
    int n = xilCommentBlocks(5, first, count, 8);
    ASSERT_EQ(n, 3);
    EXPECT_EQ(first[0], 10);
    EXPECT_EQ(first[1], 20);
    EXPECT_EQ(first[2], 40);
    EXPECT_EQ(count[2], 4);
    XILBEF(5, XCALL, 0, 0, 0, 0, n);  // the new entry takes them all
    n = xilCommentBlocks(5, first, count, 8);
    EXPECT_EQ(n, 0);
    const int b = XIL.XILCUR;
    n = xilCommentBlocks(b, first, count, 8);
    ASSERT_EQ(n, 3);
    EXPECT_EQ(first[0], 10);
    EXPECT_EQ(first[1], 20);
    EXPECT_EQ(count[1], 2);
    EXPECT_EQ(first[2], 40);
    XILDEL(b);
    n = xilCommentBlocks(5, first, count, 8);
    ASSERT_EQ(n, 3);
    EXPECT_EQ(first[0], 10);
    EXPECT_EQ(first[2], 40);
}

// A copy of an entry's comments is its own: dropping the original's, or
// the copy's, leaves the other whole, and the released blocks are reused.
TEST_F(XilTest, CopiedCommentsAreIndependentOfTheOriginal) {
    build(6);
    XIL.ECRL[2] = packWide(10, 1);
    XIL.ECRL[3] = packWide(20, 2);
    XILDEL(2);  // entry 3: its pair and one chained block
    XIL.ECRL[6] = packWide(50, 1);
    xilCopyComments(3, 6);
    int first[8], count[8];
    ASSERT_EQ(xilCommentBlocks(6, first, count, 8), 2);
    EXPECT_EQ(first[0], 10);
    EXPECT_EQ(first[1], 20);
    EXPECT_EQ(count[1], 2);
    xilDropComments(3);
    EXPECT_EQ(xilCommentBlocks(3, first, count, 8), 0);
    ASSERT_EQ(xilCommentBlocks(6, first, count, 8), 2);
    EXPECT_EQ(first[1], 20);
    // A block taken after the drop does not disturb the copy's chain.
    XIL.ECRL[4] = packWide(30, 3);
    XIL.ECRL[5] = packWide(40, 4);
    XILDEL(4);
    ASSERT_EQ(xilCommentBlocks(5, first, count, 8), 2);
    EXPECT_EQ(first[1], 40);
    ASSERT_EQ(xilCommentBlocks(6, first, count, 8), 2);
    EXPECT_EQ(first[0], 10);
    EXPECT_EQ(first[1], 20);
    EXPECT_EQ(count[1], 2);
}

TEST_F(XilTest, GetMakesTheEntryCurrent) {
    build(3);
    XIL.LINSEQ[2] = packWide(17, 33);
    XIL.BB[2] = packHalves(9, 4);
    int opr = -1, p1 = -1, p2 = -1, p3 = -1, cd = -1, nxt = -1;
    XILGET(2, opr, p1, p2, p3, cd, nxt);
    EXPECT_EQ(opr, XASSGN);
    EXPECT_EQ(p1, 2);
    EXPECT_EQ(nxt, 3);
    EXPECT_EQ(XIL.XILCUR, 2);
    EXPECT_EQ(XIL.CURLIN, 33);
    EXPECT_EQ(XIL.CURSEQ, 17);
    EXPECT_EQ(XIL.CURBB, 4);  // the low half only

    XILGET(4, opr, p1, p2, p3, cd, nxt);
    EXPECT_EQ(opr, 0);
    EXPECT_EQ(nxt, 0);
    EXPECT_EQ(test::heldCount(MSG_F, 41, "XILGET"), 1);
}

TEST_F(XilTest, ModifyKeepsLinksAndContext) {
    build(3);
    const std::int64_t linseq = XIL.LINSEQ[2];
    XILMOD(2, XCALL, 7, 8, 9, 10);
    EXPECT_EQ(XIL.OPR[2], XCALL);
    EXPECT_EQ(XIL.CD[2], 10);
    EXPECT_EQ(XIL.NXT[2], 3);
    EXPECT_EQ(XIL.LINSEQ[2], linseq);
}

TEST_F(XilTest, CollectionBelowHalfChangesNothing) {
    build(100);
    XILDEL(50);
    XILGBC();
    EXPECT_EQ(xilCount(), 100);
    EXPECT_EQ(XIL.OPR[50], XNOOP);
}

TEST_F(XilTest, CollectionClearsUnlistedSlotsAndKeepsTheList) {
    build(6000);
    XILDEL(10);
    XILDEL(5999);
    XILDEL(6000);
    XIL.ECRL[10] = packWide(3, 1);
    const int moved = 20;
    XILGBC();
    EXPECT_EQ(xilCount(), 5998);  // the entries above the last listed one are dropped
    EXPECT_EQ(XIL.OPR[10], 0);
    EXPECT_EQ(XIL.ECRL[10], 0);
    EXPECT_EQ(XIL.OPR[moved], XASSGN);
    EXPECT_EQ(XIL.OPR[1], XNOOP);
    std::vector<int> order = walk();
    EXPECT_EQ(order.size(), 5997u);
    expectConsistent();
    int n = 0;
    XILINS(1, XCALL, 0, 0, 0, 0, n);
    EXPECT_EQ(n, 10);  // a cleared slot is free
}

TEST_F(XilTest, OpcodeNames) {
    EXPECT_EQ(XOPNAM(XASSGN), "XASSGN  ");
    EXPECT_EQ(XOPNAM(XENDPARU), "XENDPARU");
    EXPECT_EQ(XOPNAM(156), "        ");
    EXPECT_EQ(XOPNAM(XPART), "XPART   ");
    EXPECT_EQ(XOPNAM(0), "");
    EXPECT_EQ(XOPNAM(159), "");
    for (int op = 1; op <= XOPR_LAST; ++op) EXPECT_EQ(XOPNAM(op).size(), 8u) << op;
}

}  // namespace
}  // namespace zolt
