// Whole-loop operations: copies, generated loops, peeling, checks, display
// codes and the renumbering of copied ranges.
#include "loops/doops.h"

#include <vector>

#include "core/bits.h"
#include "core/dotb.h"
#include "core/tmptab.h"
#include "core/xil.h"
#include "core/xiledit.h"
#include "core/options.h"
#include "core/runstate.h"
#include "core/ctab.h"
#include "core/exptab.h"
#include "support/messages.h"
#include "expr/sotb.h"
#include "core/tokens.h"
#include "support/fixture.h"
#include "support/tables.h"

namespace zolt {
namespace {

// Builds small loop nests by hand, as entries on the XIL chain with matching rows in the DO table,
// runs a whole-loop operation on them and reads back table fields, chain order or held messages.
// enter makes the row and appends its XDO; close appends the XENDDO for the loop on top of
// DOTB.DOST and pops it, so the two must pair up like brackets. The tables and run flags are
// global, so results show up there as well as in return values.
class DoopsTest : public test::ZoltTest {
protected:
    void SetUp() override {
        ZoltTest::SetUp();
        test::holdMessages();
        OPT.LISTING_U = true;
        ctabUnitStart();
        sotbUnitStart();
        // Takes entry 1, so the first loop a test opens has its XDO at entry 2; LoopAroundAnEntry
        // relies on that number.
        XILADD(XNOOP, 0, 0, 0);
    }
    static int enter(int index) {
        const int l = DOENTR(0, index, 1, 1, 1, 1);
        XILADD(XDO, l, 0, 0);
        return l;
    }
    static void close() {
        const int l = DOTB.DOST[DOTB.depth];
        XILADD(XENDDO, l, 0, 0);
        DO(XED, l) = XIL.XILTAL;
        DOTB.depth -= 1;
    }
    static std::vector<int> walk() { return test::xilWalk(); }
    static std::vector<int> opcodes() { return test::xilOpcodes(); }
    static int expr(const test::TokPairs& toks) { return test::storeExpr(toks); }
    static test::TokPairs tokens(int id) { return test::exprTokens(id); }
};

TEST_F(DoopsTest, CopyingANestOfTwo) {
    const int outer = enter(5), inner = enter(6);
    close();
    close();
    DO(PRB, outer) = 3;
    // Filling and freeing a slot leaves exactly one hole, which doHoles confirms below. Copying
    // two loops must then reuse that slot for the outer copy and find another for the inner one.
    const int hole = DONSRT(inner, -1, 7, 1, 1, 1, 1, 0, 0);
    DODLET(hole, hole);
    DOHOLE();  // leaves the count past the hole
    DONSRT(DOTB.count, -1, 8, 1, 1, 1, 1, 0, 0);
    DODLET(hole, hole);
    // Planted in the free slot to show that DOCOPY leaves these two fields alone instead of taking
    // them from the model.
    DO(DOBITU, hole) = 4;
    DO(LVLP, hole) = 9;
    ASSERT_EQ(doHoles(), 1);

    const int c = DOCOPY(outer, inner);
    ASSERT_EQ(c, hole);  // holes first
    const int ci = DO(NEXT, c);
    // The copies form a chain of their own, ended by -1 in both directions.
    EXPECT_EQ(DO(LAST, c), -1);
    EXPECT_EQ(DO(NEXT, ci), -1);
    EXPECT_EQ(DO(LAST, ci), c);
    EXPECT_EQ(DO(POU, ci), c);
    EXPECT_EQ(DO(POU, c), 0);
    EXPECT_EQ(DO(PRB, c), 3);
    EXPECT_EQ(DO(INDX, ci), 6);
    EXPECT_TRUE(BITTST(DO(DOBITS, c), 24));
    EXPECT_TRUE(BITTST(DO(DOBITS, ci), 24));
    EXPECT_EQ(DO(NXTP, c), 0);
    EXPECT_EQ(DO(LSTP, ci), 0);
    EXPECT_EQ(DO(DOBITU, c), 4);  // the slot's own
    EXPECT_EQ(DO(LVLP, c), 9);
    EXPECT_EQ(DO(DO_PARTNER, c), outer);
    EXPECT_EQ(DO(DO_PARTNER, outer), c);
    EXPECT_EQ(DO(DO_PARTNER, ci), inner);
    EXPECT_EQ(doHoles(), 0);
    // The copies are not on the table's chain.
    for (int x = 1, g = 0; x >= 1 && g <= DOTB_MAX; x = DO(NEXT, x), ++g) {
        // g bounds the walk by the table size, so a chain that runs in a circle ends the test
        // rather than hanging it.
        EXPECT_NE(x, c);
        EXPECT_NE(x, ci);
    }
}

TEST_F(DoopsTest, CopyFailures) {
    const int a = enter(5);
    close();
    const int b = enter(6);
    close();
    EXPECT_EQ(DOCOPY(b, a), -1);  // a does not follow b
    EXPECT_EQ(test::heldCount(MSG_F, 41, "DOCOPY-args"), 1);
    // Cleared so that the flags tested below can come only from the second failure.
    RUN.ABANDON = RUN.GIVEUP = false;
    DOTB.count = DOTB_MAX;
    EXPECT_EQ(DOCOPY(a, b), -1);
    EXPECT_EQ(test::heldCount(MSG_T, 38, "DOCOPY"), 1);
    EXPECT_TRUE(RUN.GIVEUP);
    EXPECT_FALSE(RUN.ABANDON);
}

TEST_F(DoopsTest, SameTakesStateButNotIdentity) {
    const int m = enter(5);
    close();
    const int t = enter(6);
    close();
    DO(PRB, m) = -2;
    DO(14, m) = 14;
    DO(DO_CNAME, m) = 42;
    DO(DOBIT4, m) = 16;
    DO(DOBITU, m) = 2;
    DOSAME(t, m);
    EXPECT_EQ(DO(PRB, t), -2);
    EXPECT_EQ(DO(14, t), 14);
    EXPECT_EQ(DO(DOBIT4, t), 16);
    // The test sets this bit on neither loop; it is expected on a row filled from another, as
    // after DOCOPY.
    EXPECT_TRUE(BITTST(DO(DOBITS, t), 24));
    EXPECT_EQ(DO(INDX, t), 6);
    EXPECT_EQ(DO(DO_CNAME, t), 0);
    EXPECT_EQ(DO(DOBITU, t), 0);
}

// The new loop goes into the NEXT chain just before the given loop.
TEST_F(DoopsTest, NewGeneratedLoopWithStripBrackets) {
    const int m = enter(5);
    XILADD(XASSGN, 0, 0, 0);
    const int body = XIL.XILTAL;
    const int k = enter(6);
    close();
    close();
    DO(PRB, k) = -9;
    // The model (here the loop beside it) gives state and enclosing loop.
    const int l = DONEWV(k, k, 8, 1, 1, 1, 1, body, body, 1);
    ASSERT_GT(l, 0);
    EXPECT_EQ(opcodes(), (std::vector<int>{XNOOP, XDO, XBGNTR, XBGNVB, XBGNSB, XASSGN, XENDSB, XENDVB,
                                           XENDTR, XDO, XENDDO, XENDDO}));
    // Entry numbers need not follow chain order after an insertion, so positions are looked up
    // through the walk: order[2] is XBGNTR, order[5] the assignment and order[8] XENDTR.
    const std::vector<int> order = walk();
    EXPECT_EQ(XIL.P1[order[2]], l);
    EXPECT_EQ(XIL.P1[order[3]], l);
    EXPECT_EQ(XIL.P3[order[3]], 65536);
    EXPECT_EQ(tokens(XIL.P2[order[3]]), (std::vector<int>{NCONST, CT_INT_ONE}));
    EXPECT_EQ(XIL.P1[order[4]], 8);
    EXPECT_EQ(XIL.P2[order[4]], l);
    EXPECT_EQ(XIL.P1[order[6]], l);
    EXPECT_EQ(XIL.P1[order[7]], l);
    EXPECT_EQ(XIL.P1[order[8]], l);
    EXPECT_EQ(DO(XST, l), order[2]);
    EXPECT_EQ(DO(XED, l), order[8]);
    EXPECT_EQ(DO(NEXT, m), l);
    EXPECT_EQ(DO(NEXT, l), k);
    EXPECT_EQ(DO(POU, l), m);
    EXPECT_EQ(DO(LV, l), 2);
    EXPECT_EQ(DO(NST, m), 3);
    EXPECT_EQ(DO(POU, k), m);  // beside the new loop, not in it
    EXPECT_EQ(DO(LABL, l), -1);
    EXPECT_EQ(DO(PRB, l), -9);
}

// Both calls fail with -1 and differ only in the second argument: 0 keeps the failure quiet, 1
// turns it into RUN.GIVEUP.
TEST_F(DoopsTest, FailedPeelingGivesUpOnlyWhenAsked) {
    const int l = enter(5);
    EXPECT_EQ(DOPEEL(1, 0, l, 0, 1), -1);
    EXPECT_FALSE(RUN.GIVEUP);
    EXPECT_EQ(DOPEEL(1, 1, l, 0, 1), -1);
    EXPECT_TRUE(RUN.GIVEUP);
    EXPECT_FALSE(BITTST(DO(DOBIT3, l), 5));
}

// Bit 12 of DODIRS is set on three nested loops, but PRB -2 and -8 exempt a and b, which leaves
// one warning, for c.
TEST_F(DoopsTest, UserSelectedLoopsNotTranslated) {
    const int a = enter(5), b = enter(6), c = enter(7);
    for (int l : {a, b, c}) BITSET(DO(DODIRS, l), 12);
    DO(PRB, a) = -2;  // optimized
    DO(PRB, b) = -8;  // skipped
    DO(PRB, c) = 3;
    XIL.CURLIN = 77;
    DOCHEK();
    EXPECT_EQ(test::heldCount(MSG_W, 399, ""), 1);
    EXPECT_EQ(MSG.MSGBUF[MSG.NMSG].value, 7);
    EXPECT_EQ(XIL.CURLIN, 77);
}

TEST_F(DoopsTest, DisplayCodes) {
    const int outer = enter(5), inner = enter(6);
    struct Case {
        int loop, prb, bitc, bit5, code;
    } cases[] = {
        {inner, 0, 0, 0, -10}, {inner, 3, 0, 0, -1},  {inner, -6, 0, 0, -6}, {inner, -2, 0, 1, -8},
        {outer, 3, 0, 0, -10}, {outer, 3, 1, 0, -20}, {outer, -2, 0, 0, -2}, {outer, -11, 0, 0, -11},
    };
    // PRB is not always shown as it stands. A value of 3 gives -1 on inner but -10 on outer, or
    // -20 once bit 18 of DOBITC is set; -2 stays -2 on outer but becomes -8 on inner with bit 6 of
    // DOBIT5. The three fields are rewritten for every case, so nothing carries over.
    for (const Case& c : cases) {
        DO(PRB, c.loop) = c.prb;
        DO(DOBITC, c.loop) = c.bitc != 0 ? 1 << 18 : 0;
        DO(DOBIT5, c.loop) = c.bit5 != 0 ? 1 << 6 : 0;
        EXPECT_EQ(DODISP(c.loop), c.code) << c.loop << " " << c.prb;
    }
    EXPECT_STREQ(doDisplayWord(-1), "Not Optimized");
    EXPECT_STREQ(doDisplayWord(-20), "Unrolled Outer");
    EXPECT_STREQ(doDisplayWord(-14), "Deleted");
    EXPECT_STREQ(doDisplayWord(-8), "");
    EXPECT_STREQ(doDisplayWord(-3), "");
}

TEST_F(DoopsTest, LoopAroundAnEntry) {
    const int outer = enter(5), inner = enter(6);
    XILADD(XCALL, 0, 0, 0);
    const int inside = XIL.XILTAL;
    close();
    XILADD(XCALL, 0, 0, 0);
    const int after = XIL.XILTAL;
    int o = -1, i = -1;
    DOFNDOUT(inside, o, i);
    EXPECT_EQ(o, inner);
    EXPECT_EQ(i, inner);
    // The inner loop has closed by here: o moves out to the enclosing loop while i still names the
    // last loop opened.
    DOFNDOUT(after, o, i);
    EXPECT_EQ(o, outer);
    EXPECT_EQ(i, inner);
    // Entry 2 is outer's own XDO. No loop surrounds it, so o is 0, yet i is already loop 1.
    DOFNDOUT(2, o, i);
    EXPECT_EQ(o, 0);
    EXPECT_EQ(i, 1);
}

// The order matters: DOCOPY makes the table rows, XILCPY copies the entries, and DOCPXL then
// redirects loop and temporary numbers in the copied range nf to nl.
TEST_F(DoopsTest, CopiedRangeMovesToTheCopies) {
    const int l = enter(5);
    XILADD(XBGNTR, l, 0, 0);
    const int t = TMPENT(TMP_ARRAY_CLASS, TREAL, 0);
    XILADD(XBGNVB, l, expr({TK_LOOPIDX1, l}), packHalves(t, t));
    const int rhs = expr({TK_LOOPIDX1, l, NTEMP, -t, NPLUS, 0});
    XILADD(XASSGN, expr({NIDENT, 9}), rhs, 0);
    XILADD(XENDVB, l, 0, 0);
    XILADD(XENDTR, l, 0, 0);
    close();
    const int c = DOCOPY(l, l);
    int nf = 0, nl = 0;
    XILCPY(DO(XST, l), DO(XED, l), nf, nl);
    DOCPXL(nf, nl);
    EXPECT_EQ(XIL.P1[nf + 1], c);  // XBGNTR
    // The copied range runs from the XDO at nf to the XENDDO at nl, but the new row points at the
    // brackets inside it: XBGNTR at nf + 1 and XENDTR at nl - 1.
    EXPECT_EQ(DO(XST, c), nf + 1);
    EXPECT_EQ(DO(LABL, c), -1);
    EXPECT_EQ(DO(XED, c), nl - 1);
    const int t2 = TMPTAB.acount;
    // The array temporary gets a fresh twin, so original and copy do not share one.
    EXPECT_EQ(t2, t + 1);
    EXPECT_EQ(XIL.P3[nf + 2], packHalves(t2, t2));
    EXPECT_EQ(tokens(XIL.P2[nf + 2]), (std::vector<int>{TK_LOOPIDX1, c}));
    EXPECT_EQ(tokens(XIL.P2[nf + 3]), (std::vector<int>{TK_LOOPIDX1, c, NTEMP, -t2, NPLUS, 0}));
    EXPECT_EQ(XIL.P1[nf + 3], XIL.P1[DO(XST, l) + 3]);  // nothing to move
    EXPECT_EQ(XIL.P2[DO(XST, l) + 3], rhs);               // the original stays
    EXPECT_EQ(TMPTAB.MAP[t], 0);                           // the copy map is cleared
}

TEST_F(DoopsTest, IndexVariablesForLoopIndexLeaves) {
    const int l = enter(5);
    const int e = expr({TK_LOOPIDX1, l, NCONST, CT_INT_ONE, NPLUS, 0});
    EXPECT_EQ(DOCPIX(e, 0, 0), e);  // no copy partner
    // With the second argument 1 the index leaf turns into variable 5, giving I + 1; the third
    // argument also subtracts 1.
    const int a = DOCPIX(e, 1, 0);
    EXPECT_EQ(tokens(a), (std::vector<int>{NIDENT, 5, NCONST, CT_INT_ONE, NPLUS, 0}));
    const int b = DOCPIX(e, 1, 1);
    // (I - 1) + 1 comes back cleaned.
    EXPECT_EQ(tokens(b), (std::vector<int>{NIDENT, 5}));
}

TEST_F(DoopsTest, UndoTakesTheTrailingIntOff) {
    const int l = enter(5);
    int tok[4] = {0, NIDENT, NINTF, 0}, pnt[4] = {0, 8, 0, 0};
    int n = 2;
    DO(STR, l) = SOTADD(n, tok, pnt);
    // Kept to show that INC, unlike STR, comes through unchanged.
    const int inc = DO(INC, l);
    BITSET(DO(DOBIT4, l), 4);
    RWUNDO();  // the switch is off
    EXPECT_EQ(DO(PRB, l), 0);
    DOTB.RWSWITCH = true;
    RWUNDO();
    EXPECT_EQ(DO(PRB, l), 1);
    int t2[4], p2[4], m = 0;
    SOTGET(DO(STR, l), t2, p2, m);
    EXPECT_EQ(m, 1);
    EXPECT_EQ(t2[1], NIDENT);
    EXPECT_EQ(DO(INC, l), inc);
}

}  // namespace
}  // namespace zolt
