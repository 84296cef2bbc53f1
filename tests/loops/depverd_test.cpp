// The dependence verdicts of the vector dimension: direction codes and
// conflict classes of shifted references, strides that never meet, an
// element outside the vector's range, the dependence messages and their
// limits, and the symbolic conditions of unknown dimensions.
#include "loops/depverd.h"

#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

#include "core/adtab.h"
#include "core/artb.h"
#include "core/bits.h"
#include "core/ctab.h"
#include "loops/deptab.h"
#include "core/dotb.h"
#include "core/looprange.h"
#include "core/msg.h"
#include "core/options.h"
#include "core/runstate.h"
#include "core/tokens.h"
#include "core/xil.h"
#include "expr/sotb.h"
#include "expr/treeedit.h"
#include "loops/arref.h"
#include "loops/scaldep.h"
#include "loops/subdep.h"
#include "loops/depstr_fixture.h"
#include "core/vecwords.h"
#include "support/tables.h"

namespace zolt {
namespace {

using test::str;

int cst(int v) { return *intConstant(v); }

int held(int number) {
    int n = 0;
    for (int k = 1; k <= MSG.NMSG; ++k) n += MSG.MSGBUF[k].number == number;
    return n;
}

class VerdictTest : public test::OneLoopTest {
protected:
    // A reference A(stride*I + offset) stored or fetched by the statement.
    int ref(const DepStr& offset, bool store, int stride = 1, int vd = 1) {
        const int e = ARTNEW(A, 1, 1, vd == 0 ? (store ? AK_STORE : AK_FETCH) : AK_VECTOR);
        ARTB.ST[e] = vd == 0 ? 0 : stride;
        ARTB.SP[e] = 1;
        ARTB.VD[e] = vd;
        ARTB.SS[1][e] = depToSotb(offset);
        ARLINK(e);
        XIL.XILCUR = stmt;
        DDLN(store ? ARTB.LH[e] : ARTB.RH[e]);
        return e;
    }
    // The statement stands in a synchronised region of its own.
    bool inRegion() const {
        return XIL.OPR[XIL.LST[stmt]] == XAWAIT && XIL.OPR[XIL.NXT[stmt]] == XADVCE;
    }
};

TEST_F(VerdictTest, ShiftedReferencesInOneStatement) {
    struct Case {
        const char* what;
        int fetch, store;  // offsets
        int direction, message;
    };
    const Case cases[] = {
        {"A(I) = A(I+1): fetched before stored, no conflict", 1, 0, 6, 0},
        {"A(I) = A(I-1) + 1: feedback", -1, 0, 4, 37},
        {"A(I+2) = A(I)", 0, 2, 4, 37},
    };
    for (const Case& c : cases) {
        SetUp();
        const int f = ref(str({NCONST, cst(c.fetch)}), false);
        const int s = ref(str({NCONST, cst(c.store)}), true);
        // The verdict of the pair itself.
        DVW.REL = DVCOMP(ARTB.SS[1][f], ARTB.SS[1][s], DVW.DIST);
        int d = 0;
        bool reorderable = false;
        EXPECT_EQ(DVVCVC(1, f, s, d, reorderable), 0) << c.what;
        EXPECT_TRUE(reorderable) << c.what;
        EXPECT_EQ(d, c.direction) << c.what;
        // The whole analysis.
        DVANLZ();
        EXPECT_EQ(held(37), c.message == 37 ? 1 : 0) << c.what;
        // A dependence is bracketed as a region; giving the loop up is
        // left to the minimisation of regions.
        EXPECT_EQ(inRegion(), c.message != 0) << c.what;
        EXPECT_FALSE(RUN.GIVEUP) << c.what;
        EXPECT_NE(DO(PRB, loop), PRB_DATADEP) << c.what;
        TearDown();
    }
}

TEST_F(VerdictTest, StridesAndRangesThatNeverMeet) {
    // A(2*I) = A(2*I+1): the distance is no multiple of the stride.
    const int two = depToSotb(str({NCONST, cst(2)}));
    const int f = ref(str({NCONST, cst(1)}), false, two);
    const int s = ref(str({NCONST, cst(0)}), true, two);
    EXPECT_EQ(DVNDIV(f, s, 1), 1);
    EXPECT_EQ(DVNDIV(f, s, 2), 0);
    DVANLZ();
    EXPECT_FALSE(RUN.GIVEUP);
    EXPECT_EQ(MSG.NMSG, 0);
}

TEST_F(VerdictTest, ElementAgainstTheVectorsRange) {
    DO(VL, loop) = depToSotb(str({NCONST, cst(10)}));
    struct Case {
        const char* what;
        int x, y, s, want;
    };
    const Case cases[] = {
        {"below an ascending vector", -1, 0, 1, 1},
        {"inside", 5, 0, 1, 0},
        {"the last element", 9, 0, 1, 0},
        {"above the last", 20, 0, 1, 1},
        {"above a descending vector", 10, 9, -1, 1},
        {"inside a descending vector", 3, 9, -1, 0},
    };
    for (const Case& c : cases) {
        const int x = depToSotb(str({NCONST, cst(c.x)})), y = depToSotb(str({NCONST, cst(c.y)}));
        const int s = depToSotb(str({NCONST, cst(c.s)}));
        EXPECT_EQ(DVRNGE(x, y, s), c.want) << c.what;
    }
    // A(K) = A(I) with K = 20 over ten iterations: independent.
    ref(str({NCONST, cst(0)}), false);
    ref(str({NCONST, cst(20)}), true, 0, 0);
    DVANLZ();
    EXPECT_FALSE(RUN.GIVEUP);
    EXPECT_FALSE(inRegion());
    // With K = 5 the element is in the range: a dependence.
    SetUp();
    DO(VL, loop) = depToSotb(str({NCONST, cst(10)}));
    ref(str({NCONST, cst(0)}), false);
    ref(str({NCONST, cst(5)}), true, 0, 0);
    DVANLZ();
    EXPECT_TRUE(inRegion());
}

TEST_F(VerdictTest, ConflictClassesOfStatementOrder) {
    // Three statements; lists of one link each, and of several.
    XIL.XILCUR = stmt;
    int h1 = 0, h2 = 0;
    DDLN(h1);  // link 1
    DDLN(h2);  // link 2
    int first = 0, last = 0;
    struct Case {
        int l1, l2, d, cls;
    };
    const Case cases[] = {
        {h1, h2, 4, 2},  // order 2
        {h2, h1, 4, 0},  // order 1
        {h1, h2, 6, 0},
        {h2, h1, 6, 2},
        {h1, h2, 12, 2},
        {h2, h1, 12, 2},
        {h1, h2, 14, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DVCONF(c.l1, c.l2, c.d, first, last), c.cls) << "direction " << c.d;
        EXPECT_EQ(first, 1);
        EXPECT_EQ(last, 2);
    }
    for (int d = 1; d <= 18; ++d) {
        const int both = dvConflictClass(d, 1) + dvConflictClass(d, 2);
        if (d == 5 || d == 14) {
            EXPECT_EQ(both, 0) << d;
        }
    }
}

TEST_F(VerdictTest, DependenceMessagesOnceAndAtMostSixteen) {
    const int f = ref(str({NCONST, cst(0)}), false);
    const int s = ref(str({NCONST, cst(1)}), true);
    DVW.CLAS = 2;
    DVW.UNK = 0;
    DVW.FRST = DVW.LAST = stmt;
    startLoopVerdicts();
    DVMKMS(f, s);
    DVMKMS(f, s);
    EXPECT_EQ(held(37), 1) << "the same array, number and lines";
    DVW.UNK = 1;
    DVMKMS(f, s);
    EXPECT_EQ(held(36), 1) << "a dimension undecided";
    DVW.CLAS = 1;
    DVW.UNK = 0;
    DVW.CNT = DVW.CNT0 + 16;
    DVMKMS(f, s);
    EXPECT_EQ(held(34), 0) << "sixteen dependences counted";
    DVW.CNT = DVW.CNT0 + 15;
    DVMKMS(f, s);
    EXPECT_EQ(held(34), 1);
    EXPECT_EQ(DVV.WORST, 3);
}

TEST_F(VerdictTest, SymbolicConditionsOfUnknownDimensions) {
    const int K = sym("K", TINT), L = sym("L", TINT);
    const int a = ref(str({NIDENT, K}), false);
    const int b = ref(str({NIDENT, L}), true);
    startLoopVerdicts();
    startPairVerdicts();
    DVCDSY(1, a, b);
    EXPECT_EQ(DVV.WCNT, 1);
    EXPECT_EQ(DVV.WLEN, 3);
    EXPECT_EQ(DVV.WTOK[3], NEQ);
    DVCDSY(1, a, b);
    EXPECT_EQ(DVV.WLEN, 7);
    EXPECT_EQ(DVV.WTOK[7], NAND);
    // A subscript that the loop stores is no run-time test.
    DSTB.NUMB = 1;
    DSTB.BASE[1] = K;
    DSTB.Dsent[K] = 1;
    XIL.XILCUR = stmt;
    DDLN(DSTB.LHS[1]);
    DVCDSY(1, a, b);
    EXPECT_EQ(DVV.WLEN, 0);
    EXPECT_EQ(DVV.WCNT, 0);
    EXPECT_FALSE(RUN.GIVEUP) << "no run-time test, the dependence stands";
    // A condition that would pass the limits gives the loop up.
    dropScalarDepCounts();  // entries kept, counts dropped
    DVV.TOTAL = DVCOND_TOTAL - 2;
    DVCDSY(1, a, b);
    EXPECT_EQ(DVV.WLEN, 0);
    EXPECT_TRUE(RUN.GIVEUP);
    EXPECT_EQ(DO(PRB, loop), PRB_DATADEP);
    DSTB.NUMB = 1;
    EXPECT_EQ(VCEXOT(str({NIDENT, L, NIDENT, K, NPLUS, 0})), -1);
    EXPECT_EQ(VCEXOT(str({NIDENT, L, NCONST, cst(1), NPLUS, 0})), 4);
    EXPECT_TRUE(DVMNUS(depToSotb(str({NIDENT, L})), depToSotb(str({NIDENT, L, NUMNUS, 0}))));
}

// The condition strings are cleared at a loop's start only when some were
// written: a loop after one with run-time conditions starts as a fresh one,
// whichever step wrote them.
TEST_F(VerdictTest, ConditionStringsOfOneLoopAreGoneAtTheNext) {
    const auto fresh = [](const char* when) {
        const VerdictWords none{};
        const std::pair<const std::int32_t*, const std::int32_t*> cols[] = {
            {DVV.WTOK, none.WTOK}, {DVV.WPNT, none.WPNT}, {DVV.VTOK, none.VTOK}, {DVV.VPNT, none.VPNT},
            {DVV.PWTOK, none.PWTOK}, {DVV.PWPNT, none.PWPNT}, {DVV.PVTOK, none.PVTOK}, {DVV.PVPNT, none.PVPNT}};
        for (const auto& [now, was] : cols)
            EXPECT_TRUE(std::equal(now, now + DVCOND_MAX + 2, was)) << when;
        EXPECT_EQ(DVV.WLEN + DVV.WCNT + DVV.VLEN + DVV.TOTAL + DVV.PWLEN + DVV.PVLEN + DVV.WORST, 0) << when;
    };
    const int K = sym("K", TINT), L = sym("L", TINT);
    const int a = ref(str({NIDENT, K}), false);
    const int b = ref(str({NIDENT, L}), true);
    struct Case {
        const char* what;
        void (*write)(int a, int b);
    };
    const Case cases[] = {
        {"a symbolic condition", [](int x, int y) { DVCDSY(1, x, y); }},
        {"the previous wait condition kept",
         [](int, int) {
             DVV.WLEN = 1;
             DVV.WCNT = 1;
             DVV.WTOK[1] = NCONST;
             DVV.WPNT[1] = CT_TRUE;
             DVW.UNK = 1;
             int wait = 0, advance = 0;
             DVPOTL(wait, advance);
             // Only the kept copy stays written.
             DVV.WTOK[1] = DVV.WPNT[1] = 0;
         }},
    };
    for (const Case& c : cases) {
        startLoopVerdicts();
        startPairVerdicts();
        c.write(a, b);
        ASSERT_GE(DVV.WLEN + DVV.PWLEN, 1) << c.what;
        DVV.WORST = 3;
        startLoopVerdicts();
        fresh(c.what);
    }
    // A loop that writes none starts from its scalars alone.
    DVV.WORST = 2;
    DVV.TOTAL = 5;
    startLoopVerdicts();
    fresh("after a loop without conditions");
}

TEST_F(VerdictTest, LoopLengthAgainstDeclaredExtent) {
    EXPECT_EQ(VLEQDM(DO(VL, loop), 0), 0);
    DO(VL, loop) = depToSotb(str({NCONST, cst(10)}));
    EXPECT_EQ(VLEQDM(DO(VL, loop), cst(10)), 1);
    EXPECT_EQ(VLEQDM(DO(VL, loop), cst(11)), 0);
}

TEST_F(VerdictTest, CrossingReferencesInTwoVersions) {
    // A(I) = A(101-I) over a hundred iterations, at optimisation level 3.
    OPT.OPTLEVEL = 3;
    DO(VL, loop) = depToSotb(str({NCONST, cst(100)}));
    const int minusOne = depToSotb(str({NCONST, cst(-1)}));
    ref(str({NCONST, cst(100)}), false, minusOne);
    ref(str({NCONST, cst(1)}), true);
    DVANLZ();
    std::vector<int> body;
    for (int e = XIL.NXT[DO(XST, loop)]; e != LRANGE.END && xilSlot(e); e = XIL.NXT[e]) body.push_back(XIL.OPR[e]);
    EXPECT_EQ(body, (std::vector<int>{XVLSTR, XASSGN, XVLEND, XVLSTR, XASSGN, XVLEND}));
    const int first = XIL.NXT[DO(XST, loop)];
    ASSERT_EQ(XIL.OPR[first], XVLSTR);
    EXPECT_EQ(XIL.P1[first], -1);
    EXPECT_EQ(test::exprTokens(XIL.P2[first]), (test::TokPairs{NCONST, cst(50)}));
    EXPECT_TRUE(BITTST(DO(DOBIT3, loop), 7));
    EXPECT_EQ(held(37) + held(36), 0);
}

TEST_F(VerdictTest, PeelsThatAreRefused) {
    struct Case {
        const char* what;
        bool sw;
        int trips, worst, nest;
    };
    const Case cases[] = {
        {"without the peeling switch", false, 0, 0, 1},
        {"eleven iterations", true, 11, 0, 1},
        {"after message 37", true, 0, 3, 1},
        {"around an inner loop", true, 0, 0, 2},
        {"the peel itself fails", true, 0, 0, 1},
    };
    for (const Case& c : cases) {
        SetUp();
        OPT.AGGRVECTOR = c.sw;
        if (c.trips != 0) DO(VL, loop) = depToSotb(str({NCONST, cst(c.trips)}));
        DO(NST, loop) = c.nest;
        startLoopVerdicts();
        DVV.WORST = c.worst;
        const int v = ref(str({NCONST, cst(0)}), true);
        const int e = ref(str({NCONST, cst(0)}), false, 0, 0);
        const int before = ARTB.SS[1][v];
        EXPECT_EQ(DVPEEL(2, 0, v, 1, e), -1) << c.what;
        EXPECT_EQ(ARTB.SS[1][v], before) << c.what << ": the table unchanged";
        EXPECT_FALSE(RUN.GIVEUP) << c.what;
        EXPECT_EQ(DVV.PEEL, 0) << c.what;
        TearDown();
    }
}

TEST_F(VerdictTest, FeedbackUnderRegionReductionIsBracketedWithItsOwnNumber) {
    // A(I) = A(I-1) + 1 in a loop whose carried scalar already took
    // synchronisation number 1: the array's region takes the next number,
    // so the two regions can be told apart, and the loop goes on to the
    // minimisation of its regions, with region reduction or without.
    for (const bool reduce : {true, false}) {
        SetUp();
        OPT.SYNCHOIST = reduce;
        VCW.SYNCNT = 1;
        ref(str({NCONST, cst(-1)}), false);
        ref(str({NCONST, cst(0)}), true);
        DVANLZ();
        EXPECT_EQ(held(37), 1) << reduce;
        EXPECT_FALSE(RUN.GIVEUP) << reduce;
        const int wait = XIL.LST[stmt], advance = XIL.NXT[stmt];
        ASSERT_EQ(XIL.OPR[wait], XAWAIT) << reduce;
        ASSERT_EQ(XIL.OPR[advance], XADVCE) << reduce;
        EXPECT_EQ(XIL.P1[wait], 2) << reduce;
        EXPECT_EQ(XIL.P1[advance], 2) << reduce;
        EXPECT_EQ(VCW.SYNCNT, 2) << reduce << ": the counter covers every region";
        TearDown();
    }
}

}  // namespace
}  // namespace zolt
