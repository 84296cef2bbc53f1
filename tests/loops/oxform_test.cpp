// The nest transformations on a bracketed nest: distribution into loops in
// program order, collapse into one loop with its note, and the snapshot
// that puts a given-up nest back exactly.
#include "loops/oxform.h"

#include <gtest/gtest.h>

#include "core/runstate.h"
#include "loops/olsnap.h"
#include "loops/olnest_fixture.h"

namespace zolt {
namespace {

using test::BracketedNestTest;

class NestTransformTest : public BracketedNestTest {
protected:
    int tail = 0;
    // Outer loop: S1, an inner loop, S2.
    void s1InnerS2(int& outer, int& inner, int& s1, int& s2) {
        outer = loop(0);
        inner = loop(outer);
        open(outer);
        s1 = assign(ref(sym("X"), {outer}), {NCONST, CT_INT_ONE});
        open(inner);
        assign(ref(sym("A"), {inner, outer}), {NCONST, CT_INT_ONE});
        close(inner);
        s2 = assign(ref(sym("Y"), {outer}), {NCONST, CT_INT_ONE});
        close(outer);
        XILADD(XRETRN, 0, 0, 0);
        tail = XIL.XILTAL;
    }
    // The loops whose XBGNTR/XENDTR pairs enclose entry e.
    static int enclosingRegion(int e) {
        int depth = 0;
        for (int f = XIL.LST[e]; f != 0; f = XIL.LST[f]) {
            if (XIL.OPR[f] == XENDTR && XIL.P1[f] > 0) ++depth;
            if (XIL.OPR[f] == XBGNTR && XIL.P1[f] > 0) {
                if (depth == 0) return XIL.P1[f];
                --depth;
            }
        }
        return 0;
    }
};

TEST_F(NestTransformTest, DistributionGivesThreeLoopsInProgramOrder) {
    int outer = 0, inner = 0, s1 = 0, s2 = 0;
    s1InnerS2(outer, inner, s1, s2);
    set(DOBITC, outer, BC_DISTRIB);
    OXDSLP(outer);
    ASSERT_FALSE(RUN.GIVEUP);
    const std::vector<int> loops = chain();
    ASSERT_EQ(loops.size(), 4u);  // outer, its copy with the inner loop, the inner loop, a copy with S2
    const int withInner = loops[1], last = loops[3];
    EXPECT_EQ(loops[0], outer);
    EXPECT_EQ(loops[2], inner);
    EXPECT_EQ(enclosingRegion(s1), outer);
    EXPECT_EQ(DO(POU, inner), withInner);
    EXPECT_EQ(enclosingRegion(s2), last);
    for (int l : {outer, withInner, last}) {
        EXPECT_EQ(DO(LV, l), 1);
        EXPECT_TRUE(bit(DOBITC, l, BC_TIGHTALL));
    }
    EXPECT_EQ(DO(NST, outer), 1);
    EXPECT_EQ(DO(NST, withInner), 2);
    EXPECT_EQ(DO(NST, last), 1);
    // Brackets balanced in program order: three top-level regions.
    int depth = 0, regions = 0;
    for (int e : test::xilWalk()) {
        if (XIL.OPR[e] == XBGNTR && depth++ == 0) ++regions;
        if (XIL.OPR[e] == XENDTR) --depth;
    }
    EXPECT_EQ(depth, 0);
    EXPECT_EQ(regions, 3);
}

// The pieces of an outer loop left unchosen: those without an inner loop
// are vectorised over it; the piece around the inner loop stays unchosen.
// A chosen outer loop's pieces keep its choice.
TEST_F(NestTransformTest, PiecesOfAnUnchosenLoopWithoutInnerLoopsAreChosen) {
    for (const int prb : {PRB_NOTCHOSEN, PRB_OPTIMIZED}) {
        SetUp();
        int outer = 0, inner = 0, s1 = 0, s2 = 0;
        s1InnerS2(outer, inner, s1, s2);
        DO(PRB, outer) = prb;
        DO(PRB, inner) = PRB_OPTIMIZED;
        set(DOBITC, outer, BC_DISTRIB);
        OXDSLP(outer);
        ASSERT_FALSE(RUN.GIVEUP);
        const std::vector<int> loops = chain();
        ASSERT_EQ(loops.size(), 4u) << prb;
        EXPECT_EQ(DO(PRB, loops[0]), PRB_OPTIMIZED) << prb;
        EXPECT_EQ(DO(PRB, loops[1]), prb) << "the piece around the inner loop";
        EXPECT_EQ(DO(PRB, loops[3]), PRB_OPTIMIZED) << prb;
        EXPECT_EQ(bit(DOBITC, loops[1], BC_CHOSEN), prb == PRB_OPTIMIZED && bit(DOBITC, outer, BC_CHOSEN));
        if (prb == PRB_NOTCHOSEN) {
            for (int l : {loops[0], loops[3]}) EXPECT_TRUE(bit(DOBITC, l, BC_CHOSEN));
        }
    }
}

TEST_F(NestTransformTest, DistributionRefusedWhenTheOuterLoopCarriesADependence) {
    int outer = 0, inner = 0, s1 = 0, s2 = 0;
    s1InnerS2(outer, inner, s1, s2);
    set(DOBITC, outer, BC_DISTRIB);
    set(DOBIT3, outer, B3_CARRIES);
    const std::vector<int> before = test::xilOpcodes();
    OXDSLP(outer);
    EXPECT_EQ(test::xilOpcodes(), before);
    EXPECT_EQ(chain().size(), 2u);
}

TEST_F(NestTransformTest, CollapseMakesOneLoopWithTheProductTripCount) {
    const int outer = loop(0, 6), inner = loop(outer, 7);
    open(outer);
    open(inner);
    const int s = assign(ref(sym("A"), {inner, outer}), ref(sym("B"), {inner, outer}));
    close(inner);
    close(outer);
    DO(PRB, outer) = PRB_OPTIMIZED;
    DO(PRB, inner) = PRB_COLLAPSED;
    set(DOBITS, outer, BS_COLLAPSED);
    set(DOBITS, inner, BS_COLLAPSED);
    DO(COL_EXPECT, outer) = 6;
    DO(COL_EXPECT, inner) = 7;
    OXCLLP(outer);
    EXPECT_EQ(test::xilOpcodes(), (std::vector<int>{XNOOP, XBGNTR, XBGNVB, XASSGN, XENDVB, XENDTR}));
    EXPECT_EQ(DO(NST, outer), 1);
    EXPECT_EQ(DO(COL_EXPECT, outer), 42);
    EXPECT_LT(DO(XST, inner), 1);
    EXPECT_EQ(chain(), std::vector<int>{outer});
    const test::TokPairs a{NIDENT, sym("A"), NLPRN, 0, TK_LOOPIDX1, outer, NCOMMA, 0, NCONST, CT_INT_ZERO, NRPRN, 0};
    EXPECT_EQ(test::exprTokens(XIL.P1[s]), a);
    EXPECT_EQ(test::heldCount(MSG_N, 593, ""), 1);
}

TEST_F(NestTransformTest, AGivenUpNestIsPutBackExactly) {
    int outer = 0, inner = 0, s1 = 0, s2 = 0;
    s1InnerS2(outer, inner, s1, s2);
    const std::vector<int> opcodes = test::xilOpcodes();
    const Dotb saved = DOTB;
    NestSnapshot snap;
    ASSERT_TRUE(olTakeSnapshot(snap, head, tail));
    set(DOBITC, outer, BC_DISTRIB);
    OXDIST();
    MESOUT(MSG_N, 593, " ", 0);
    ASSERT_EQ(chain().size(), 4u);
    olRestoreSnapshot(snap);
    EXPECT_EQ(test::xilOpcodes(), opcodes);
    EXPECT_EQ(DOTB.count, saved.count);
    EXPECT_EQ(DO(NEXT, outer), inner);
    EXPECT_EQ(DO(NST, outer), 2);
    EXPECT_EQ(test::heldCount(MSG_N, 593, ""), 0);
}

TEST_F(NestTransformTest, UnrolledReductionCopiesMergeIntoOne) {
    const int s = sym("S"), a = sym("A"), b = sym("B");
    int exprs[2] = {test::storeExpr({NIDENT, s, NIDENT, a, NPLUS, 0}), test::storeExpr({NIDENT, s, NIDENT, b, NPLUS, 0})};
    const int ops[2] = {NPLUS, NPLUS};
    int count = 2;
    OXUNRDCT(count, ops, exprs);
    EXPECT_EQ(count, 1);
    EXPECT_EQ(test::exprTokens(exprs[0]), (test::TokPairs{NIDENT, s, NIDENT, a, NPLUS, 0, NIDENT, b, NPLUS, 0}));
    const int mixed[2] = {NPLUS, NTIMES};
    count = 2;
    OXUNRDCT(count, mixed, exprs);
    EXPECT_EQ(count, 2);
}

}  // namespace
}  // namespace zolt
