// Two-version loops: the layout of the statement list around a translated
// loop, the test it runs under, and the loops that keep or lose their
// second version.
#include <vector>

#include "core/bits.h"
#include "core/dotb.h"
#include "core/msg.h"
#include "core/runstate.h"
#include "core/tokens.h"
#include "core/xil.h"
#include "expr/sotb.h"
#include "loops/peelblock.h"
#include "support/tables.h"
#include "vector/altcod.h"
#include "core/vecwords.h"

namespace zolt {
namespace {

class AltcodTest : public test::UnitTablesTest {
protected:
    int n = 0, m = 0;
    int before = 0, after = 0;
    int region = 0, regionEnd = 0;

    void SetUp() override {
        UnitTablesTest::SetUp();
        n = sym("N", TINT);
        m = sym("M", TINT);
        DOTB.count = 1;
        XILADD(XNOOP, 0, 0, 0);
    }

    // A loop DO I = 1, N translated into an array block: the list holds the
    // bracketed block; the original XDO .. XENDDO stays as an unlinked chain.
    int translatedLoop() {
        const int L = ++DOTB.count;
        before = XIL.XILTAL;
        XILADD(XDO, L, 0, 0);
        const int xdo = XIL.XILTAL;
        XILADD(XFORMT, 0, 0, 0);
        XILADD(XASSGN, test::storeExpr({NIDENT, sym("X")}), test::storeExpr({NIDENT, sym("Y")}), 0);
        XILADD(XENDDO, L, 0, 0);
        const int xend = XIL.XILTAL;
        XILADD(XASSGN, test::storeExpr({NIDENT, sym("Z")}), test::storeExpr({NIDENT, sym("Y")}), 0);
        after = XIL.XILTAL;

        region = XILNEW(XBGNTR, L, 0, 0);
        const int vector = XILNEW(XVASGN, test::storeExpr({NIDENT, sym("X")}), test::storeExpr({NIDENT, sym("Y")}), 0);
        regionEnd = XILNEW(XENDTR, L, 0, 0);
        XIL.NXT[region] = vector;
        XIL.LST[vector] = region;
        XIL.NXT[vector] = regionEnd;
        XIL.LST[regionEnd] = vector;
        XIL.NXT[before] = region;
        XIL.LST[region] = before;
        XIL.NXT[regionEnd] = after;
        XIL.LST[after] = regionEnd;

        DO(INDX, L) = sym("I", TINT);
        DO(NST, L) = 1;
        DO(LV, L) = 1;
        DO(NEXT, L) = -1;
        DO(PRB, L) = PRB_OPTIMIZED;
        DO(LABL, L) = 10;
        std::int32_t tok[2] = {0, NIDENT}, pnt[2] = {0, n};
        int len = 1;
        DO(DO_OVL, L) = DO(VL, L) = SOTADD(len, tok, pnt);
        DO(DO_OXST, L) = xdo;
        DO(DO_OXED, L) = xend;
        DO(XST, L) = region;
        DO(XED, L) = regionEnd;
        return L;
    }
    static int atLeast(int symbol, int value) {
        return test::storeExpr({NIDENT, symbol, NCONST, ECINT(value), NGE, 0});
    }
};

TEST_F(AltcodTest, CountTestGivesThenElseLayoutWithACopiedLoop) {
    const int L = translatedLoop();
    DO(DO_ALTX, L) = test::storeExpr({NCONST, ECINT(100)});
    const std::vector<int> untouched = test::xilOpcodes();

    ALTCOD(L);

    std::vector<int> walk = test::xilWalk();
    std::vector<int> ops = test::xilOpcodes();
    const std::vector<int> expected{XNOOP, XBGNTR, XTHEN,  XVASGN, XENDTR, XELSE,
                                    XDO,   XASSGN, XENDDO, XENDIF, XENDTR, XASSGN};
    ASSERT_EQ(ops, expected);
    EXPECT_NE(ops, untouched);
    const int then = walk[2];
    EXPECT_EQ(test::exprTokens(XIL.P1[then]), (test::TokPairs{NIDENT, n, NCONST, ECINT(100), NGE, 0}));
    EXPECT_EQ(walk[4], regionEnd);
    EXPECT_EQ(XIL.P2[regionEnd], 1);
    const int close = walk[10];
    EXPECT_EQ(XIL.P1[close], L);
    EXPECT_EQ(XIL.P2[close], 2);
    EXPECT_EQ(DO(XED, L), close);
    EXPECT_EQ(DO(XST, L), region);
    // The copy names its own loop, which has no label and is not unrolled.
    const int M = XIL.P1[walk[6]];
    EXPECT_NE(M, L);
    EXPECT_EQ(XIL.P1[walk[8]], M);
    EXPECT_EQ(DO(XST, M), walk[6]);
    EXPECT_EQ(DO(XED, M), walk[8]);
    EXPECT_EQ(DO(LABL, M), -1);
    EXPECT_EQ(DO(PRB, M), 0);
    EXPECT_TRUE(BITTST(DO(DOBITS, M), 19));
    EXPECT_TRUE(BITTST(DO(DOBIT3, M), 1));
    EXPECT_EQ(DO(PRB, L), PRB_OPTIMIZED);
    EXPECT_EQ(test::heldCount(MSG_W, 310, ""), 0);
}

// The test a loop runs under, from the ALTCODE value and the dependence
// condition.
TEST_F(AltcodTest, DirectiveAndDependenceTestsCombine) {
    // Symbols are looked up again after each reset: 1 stands for N, 2 for M.
    struct Case {
        int altSymbol, altValue;  // ALTCODE: a count test of the symbol, 0 the loop's count, -1 none
        int depSymbol, depValue;  // dependence condition, 0 none
        std::vector<int> expected;  // symbol, constant pairs of the tests joined with .AND.
    };
    const std::vector<Case> cases{
        {0, 100, 1, 150, {1, 150}},
        {0, 200, 1, 150, {1, 200}},
        {0, 100, 2, 150, {1, 100, 2, 150}},
        {-1, 0, 2, 150, {2, 150}},
        {2, 7, 0, 0, {2, 7}},
    };
    for (const Case& c : cases) {
        SetUp();
        auto symbol = [this](int k) { return k == 1 ? n : m; };
        const int L = translatedLoop();
        if (c.altSymbol == 0) DO(DO_ALTX, L) = test::storeExpr({NCONST, ECINT(c.altValue)});
        if (c.altSymbol > 0) DO(DO_ALTX, L) = atLeast(symbol(c.altSymbol), c.altValue);
        if (c.depSymbol > 0) DO(PDP, L) = atLeast(symbol(c.depSymbol), c.depValue);
        test::TokPairs expected;
        for (std::size_t k = 0; k + 1 < c.expected.size(); k += 2) {
            for (int w : {NIDENT, symbol(c.expected[k]), NCONST, ECINT(c.expected[k + 1]), NGE, 0}) expected.push_back(w);
            if (k > 0) expected.insert(expected.end(), {NAND, 0});
        }
        ALTCOD(L);
        const std::vector<int> walk = test::xilWalk();
        ASSERT_GE(walk.size(), 3u);
        ASSERT_EQ(XIL.OPR[walk[2]], XTHEN);
        EXPECT_EQ(test::exprTokens(XIL.P1[walk[2]]), expected) << c.altValue << " " << c.depValue;
    }
}

TEST_F(AltcodTest, ConstantCountReachingTheDirectiveAddsNothing) {
    const int L = translatedLoop();
    std::int32_t tok[2] = {0, NCONST}, pnt[2] = {0, ECINT(200)};
    int len = 1;
    DO(DO_OVL, L) = DO(VL, L) = SOTADD(len, tok, pnt);
    DO(DO_ALTX, L) = test::storeExpr({NCONST, ECINT(100)});
    const std::vector<int> ops = test::xilOpcodes();
    ALTCOD(L);
    EXPECT_EQ(test::xilOpcodes(), ops);
    EXPECT_EQ(DO(XED, L), regionEnd);
    EXPECT_EQ(DO(PRB, L), PRB_OPTIMIZED);
}

TEST_F(AltcodTest, LargeTableDropsDirectiveTestsWithOneWarningPerUnit) {
    const int L1 = translatedLoop();
    const int L2 = translatedLoop();
    const int L3 = translatedLoop();
    DOTB.count = ALTCOD_LOOP_LIMIT;
    for (int L : {L1, L2, L3}) DO(DO_ALTX, L) = test::storeExpr({NCONST, ECINT(100)});
    DO(PDP, L3) = atLeast(n, 150);
    const std::vector<int> ops = test::xilOpcodes();

    ALTCOD(L1);
    ALTCOD(L2);
    EXPECT_EQ(test::xilOpcodes(), ops);  // the loops stay translated, without test
    EXPECT_EQ(DO(PRB, L1), PRB_OPTIMIZED);
    EXPECT_EQ(test::heldCount(MSG_W, 310, ""), 1);

    // A dependence test is never dropped.
    ALTCOD(L3);
    EXPECT_EQ(DO(PRB, L3), PRB_OPTIMIZED);
    EXPECT_EQ(XIL.OPR[XIL.NXT[DO(XST, L3)]], XTHEN);
    EXPECT_EQ(test::heldCount(MSG_W, 310, ""), 1);

    // The next unit is warned again.
    resetAltcodUnit();
    const int L4 = translatedLoop();
    DO(DO_ALTX, L4) = test::storeExpr({NCONST, ECINT(100)});
    ALTCOD(L4);
    EXPECT_EQ(test::heldCount(MSG_W, 310, ""), 2);
}

// Loops whose test cannot be made: the dependence test is the loop's
// correctness, so the loop goes back to its original code.
TEST_F(AltcodTest, LoopsThatCannotHaveTwoVersionsArePutBack) {
    for (int mode = 0; mode < 2; ++mode) {
        SetUp();
        const int L = translatedLoop();
        DO(PDP, L) = atLeast(n, 150);
        if (mode == 0) BITSET(DO(DOBITC, L), 21);
        if (mode == 1) VCW.WHLNST = true;
        ALTCOD(L);
        VCW.WHLNST = false;
        EXPECT_EQ(DO(PRB, L), 1) << mode;
        EXPECT_EQ(test::xilOpcodes(), (std::vector<int>{XNOOP, XDO, XFORMT, XASSGN, XENDDO, XASSGN})) << mode;
    }
    // Without a dependence test the no-two-version bit keeps the loop translated.
    SetUp();
    const int L = translatedLoop();
    DO(DO_ALTX, L) = test::storeExpr({NCONST, ECINT(100)});
    BITSET(DO(DOBITC, L), 21);
    ALTCOD(L);
    EXPECT_EQ(DO(PRB, L), PRB_OPTIMIZED);
    EXPECT_EQ(XIL.OPR[XIL.NXT[DO(XST, L)]], XVASGN);
}

// A loop translated with its first iteration peeled: the block's count is
// N - 1, the loop carries the peel's DO-table bits and note 315 is held.
// Put back, the loop is whole again; given a second version, the copy runs
// every iteration while the block keeps its peel.
TEST_F(AltcodTest, PeeledLoopPutBackOrCopiedIsWholeAgain) {
    for (int putBack = 1; putBack >= 0; --putBack) {
        SetUp();
        const int L = translatedLoop();
        const int whole = DO(VL, L);
        std::int32_t tok[4] = {0, NIDENT, NCONST, NMINUS}, pnt[4] = {0, n, ECINT(1), 0};
        int len = 3;
        const int shortened = SOTADD(len, tok, pnt);
        DO(VL, L) = shortened;
        BITSET(DO(DOBIT3, L), 5);
        BITSET(DO(DOBIT3, L), 22);
        MsgEntry& note = MSG.MSGBUF[++MSG.NMSG];
        note.type = MSG_N;
        note.number = 315;
        PEELREC.loop = L;
        PEELREC.count = whole;
        PEELREC.bit22 = {L};
        PEELREC.note = MSG.NMSG;
        VCW.PEELVL = whole;

        DO(PDP, L) = atLeast(n, 150);
        if (putBack) BITSET(DO(DOBITC, L), 21);
        ALTCOD(L);

        if (putBack) {
            EXPECT_EQ(DO(PRB, L), 1);
            EXPECT_EQ(DO(VL, L), whole);
            EXPECT_FALSE(BITTST(DO(DOBIT3, L), 5));
            EXPECT_FALSE(BITTST(DO(DOBIT3, L), 22));
            EXPECT_EQ(MSG.NMSG, 0);
        } else {
            const std::vector<int> walk = test::xilWalk();
            ASSERT_EQ(XIL.OPR[walk[6]], XDO);
            const int M = XIL.P1[walk[6]];
            ASSERT_NE(M, L);
            EXPECT_EQ(DO(VL, M), whole);
            EXPECT_FALSE(BITTST(DO(DOBIT3, M), 5));
            EXPECT_FALSE(BITTST(DO(DOBIT3, M), 22));
            EXPECT_EQ(DO(PRB, L), PRB_OPTIMIZED);
            EXPECT_EQ(DO(VL, L), shortened);
            EXPECT_TRUE(BITTST(DO(DOBIT3, L), 5));
            EXPECT_EQ(MSG.NMSG, 1);
        }
    }
}

}  // namespace
}  // namespace zolt
