// The loop choice: the cost estimate between two loops, the tightness
// marks of a nest and the marks left on loops without a winner.
#include "vector/olchoice.h"

#include <gtest/gtest.h>

#include "core/runstate.h"
#include "loops/olnest_fixture.h"
#include "loops/olsnap.h"

namespace zolt {
namespace {

using test::BracketedNestTest;

// Builds small loop nests and checks how one loop is picked from them. The tests go from the parts
// to the whole: shortness penalties and stride weight first, then OLCHCE, which compares two loops
// by score and writes the winner to its last argument, then OLPICK, which leaves its verdict in
// PRB. The lower score wins. Statements are appended in order, each open matched by a close,
// before a nest is judged.
class LoopChoiceTest : public BracketedNestTest {};

TEST_F(LoopChoiceTest, ShortnessPenaltiesOfTwoTripCounts) {
    struct Case { int tA; bool eA; int tB; bool eB; int pA, pB; };
    const Case cases[] = {
        {100, false, 10, false, 0, 90},
        {10, false, 100, false, 90, 0},
        {64, false, 64, false, 0, 0},
        {20, false, 0, false, 10, 50},   // only one known, more than 12
        {0, false, 12, false, 50, 50},   // only one known, 12 or less
        {50, true, 100, true, 0, 0},     // both expected, the shorter above 48
        {40, true, 100, true, 60, 0},
    };
    for (const Case& c : cases) {
        int pA = -1, pB = -1;
        // The penalty fits the shortfall in percent of the longer loop: 10 trips against 100 give
        // 90, 40 against 100 give 60. Both outputs start at -1, which no case expects, so one left
        // unwritten fails.
        olShortness(c.tA, c.eA, c.tB, c.eB, pA, pB);
        EXPECT_EQ(pA, c.pA) << c.tA << " " << c.tB;
        EXPECT_EQ(pB, c.pB) << c.tA << " " << c.tB;
    }
}

TEST_F(LoopChoiceTest, StrideWeightFollowsTheSpan) {
    const int l = loop(0);
    struct Case { int span, weight; };
    for (const Case c : {Case{32, 30}, Case{6, 15}, Case{7, 5}, Case{1, 10}, Case{2, 15}, Case{1048576, 15}}) {
        DO(COL_NONUNIT, l) = 10;
        // With a share of 10 the factor can be read off: span 32 triples it, 7 halves it, 1 keeps
        // it, and 2, 6 and 1048576 add half.
        DO(COL_SPAN, l) = c.span;
        EXPECT_EQ(olStrideWeight(l), c.weight) << c.span;
    }
}

TEST_F(LoopChoiceTest, TheOuterLoopNeedsAScoreMoreThanTenLower) {
    struct Case { int innerNonunit, chosenIsOuter; };
    // Penalties 50 each (no known trip count): 15 points each; a stride
    // share of 40 adds 12 to the inner loop, 36 adds 10.
    for (const Case c : {Case{40, 1}, Case{36, 0}, Case{0, 0}}) {
        resetDotb();
        DOTB.count = 1;
        const int outer = loop(0), inner = loop(outer);
        DO(VL, outer) = DO(VL, inner) = 0;
        DO(COL_NONUNIT, inner) = c.innerNonunit;
        int chosen = 0;
        OLCHCE(inner, outer, chosen);
        // At 40 the inner loop scores 15 + 12 = 27 against 15 and loses. At 36 it scores 25
        // against 15, and a lead of exactly 10 does not move the choice outward.
        EXPECT_EQ(chosen, c.chosenIsOuter ? outer : inner) << c.innerNonunit;
    }
}

TEST_F(LoopChoiceTest, SelectDirectiveOnAnInnermostLoopWinsInEitherPosition) {
    const int outer = loop(0), inner = loop(outer);
    set(DODIRS, inner, DIR_SELECT);
    // This share speaks against the inner loop, as 40 was already enough to lose in the test
    // above, so its win comes from the directive.
    DO(COL_NONUNIT, inner) = 100;
    int chosen = 0;
    OLCHCE(inner, outer, chosen);
    EXPECT_EQ(chosen, inner);
    OLCHCE(outer, inner, chosen);
    EXPECT_EQ(chosen, inner);
}

TEST_F(LoopChoiceTest, AReductionWithoutAssocIsNeverAnOuterLoop) {
    const int outer = loop(0, 1000), inner = loop(outer, 2);
    set(DOBIT4, inner, DOBIT4_REDUCTION);
    int chosen = 0;
    OLCHCE(inner, outer, chosen);
    // On trip counts alone the outer loop would win, 1000 against 2. The reduction is marked on
    // the inner loop, yet it bars the loop around it until that one has ASSOC.
    EXPECT_EQ(chosen, inner);
    EXPECT_EQ(OLCHAS(outer), -1);
    set(DODIRS, outer, DIR_ASSOC);
    EXPECT_EQ(OLCHAS(outer), 0);
    OLCHCE(inner, outer, chosen);
    EXPECT_EQ(chosen, outer);  // penalties 99 and 0
}

TEST_F(LoopChoiceTest, OneLoopNestIsTight) {
    const int l = loop(0);
    open(l);
    assign(ref(sym("A"), {l}), {NCONST, CT_INT_ONE});
    close(l);
    EXPECT_EQ(OLTHGT(l), 4);
    EXPECT_TRUE(bit(DOBITC, l, DOBITC_TIGHT1));
    EXPECT_TRUE(bit(DOBITC, l, DOBITC_TIGHTALL));
}

TEST_F(LoopChoiceTest, TightnessClassesOfTwoLevelNests) {
    struct Case { bool before; bool temp; int ret; int bitSet; };
    for (const Case c : {Case{false, false, 4, DOBITC_TIGHTALL}, Case{true, false, 0, DOBITC_PLAIN},
                         Case{true, true, 0, DOBITC_TEMPS}}) {
        // Each case needs its own nest, so the fixture is set up again inside the loop.
        SetUp();
        const int outer = loop(0), inner = loop(outer);
        open(outer);
        if (c.before)
            assign(c.temp ? test::TokPairs{NTEMP, 3} : ref(sym("B"), {outer}), {NCONST, CT_INT_ONE});
        open(inner);
        assign(ref(sym("A"), {inner, outer}), {NCONST, CT_INT_ONE});
        close(inner);
        close(outer);
        EXPECT_EQ(OLTHGT(outer), c.ret);
        EXPECT_TRUE(bit(DOBITC, outer, c.bitSet)) << c.before << c.temp;
        // The statement before the inner loop counts against the outer loop only, so the inner one
        // stays tight in all three cases.
        EXPECT_TRUE(bit(DOBITC, inner, DOBITC_TIGHTALL));
    }
}

TEST_F(LoopChoiceTest, LoopsWithoutAWinnerAreNotChosen) {
    const int outer = loop(0), inner = loop(outer);
    DO(DODIRS, outer) = DO(DODIRS, inner) = 0;  // VECTOR not in force
    open(outer);
    open(inner);
    close(inner);
    close(outer);
    OLPICK();
    EXPECT_EQ(DO(PRB, outer), PRB_NOTCHOSEN);
    EXPECT_EQ(DO(PRB, inner), PRB_NOTCHOSEN);
    EXPECT_FALSE(bit(DOBITC, outer, DOBITC_CHOSEN));
}

TEST_F(LoopChoiceTest, TheChosenLoopIsMarkedAndItsEnclosingLoopIsNot) {
    const int outer = loop(0, 4), inner = loop(outer, 1000);
    open(outer);
    open(inner);
    close(inner);
    close(outer);
    OLPICK();
    EXPECT_EQ(DO(PRB, inner), PRB_OPTIMIZED);
    EXPECT_TRUE(bit(DOBITC, inner, DOBITC_CHOSEN));
    EXPECT_EQ(DO(PRB, outer), PRB_NOTCHOSEN);
}

TEST_F(LoopChoiceTest, ARefusedLoopOfARestructuredNestGivesUpTheWholeNest) {
    const int l = loop(0);
    open(l);
    // IF levels beyond what the final translation takes make it refuse.
    const int flag = test::storeExpr({NIDENT, sym("F")});
    for (int k = 0; k < 14; ++k) XILADD(XTHEN, flag, 0, 0);
    assign(ref(sym("A"), {l}), {NCONST, CT_INT_ONE});
    for (int k = 0; k < 14; ++k) XILADD(XENDIF, 0, 0, 0);
    close(l);
    DO(PRB, l) = PRB_OPTIMIZED;
    XIL.XRNGFS = DO(XST, l);
    XIL.XRNGND = DO(XED, l);
    // With this set, one refused loop must undo the whole nest: status goes from 0 to -1 and the
    // opcodes match those before the call, without RUN.GIVEUP being raised.
    RSW.TRANSFORMED = true;
    const std::vector<int> before = test::xilOpcodes();
    int status = 0;
    OLFVCT(status);
    EXPECT_EQ(status, -1);
    EXPECT_EQ(test::xilOpcodes(), before);
    EXPECT_FALSE(RUN.GIVEUP);
    RSW.TRANSFORMED = false;
}

TEST_F(LoopChoiceTest, MarkingLoopZeroIsAnInternalError) {
    // Zero stands for no loop, as in loop(0) for a loop without an enclosing one. The error is
    // held, so the call returns and can be checked.
    OLMKLP(0, 1);
    EXPECT_TRUE(test::held(41, "OLMKLP-DP"));
}

}  // namespace
}  // namespace zolt
