// Loops chosen by the loop restructurer are vectorised in place: their
// statements are rewritten for the loop, IF blocks on array conditions
// become WHERE blocks, and scalar conditions stay IF blocks.
#include "vector/olvect.h"

#include <string>
#include <vector>

#include "core/adtab.h"
#include "core/artb.h"
#include "core/ctab.h"
#include "core/dotb.h"
#include "core/order.h"
#include "core/runstate.h"
#include "core/sotbtab.h"
#include "core/tokens.h"
#include "core/xil.h"
#include "support/constants.h"
#include "support/tables.h"
#include "vector/ixtb.h"
#include "vector/vecexp.h"
#include "core/vecwords.h"

namespace zolt {
namespace {

class OlvectTest : public test::UnitTablesTest {
protected:
    int L = 2;
    int I = 0;

    void SetUp() override {
        test::UnitTablesTest::SetUp();
        ixStartLoop();
        vexStartLoop();
        DOTB.count = L;
        I = sym("I", TINT);
        DO(INDX, L) = I;
        DO(NST, L) = 1;
        DO(INC, L) = 1;
        DO(PRB, L) = PRB_OPTIMIZED;
        const int at = SOTB.count + 1;
        SOTB.TOK[at] = 1;
        SOTB.TOK[at + 1] = NCONST;
        SOTB.PNT[at + 1] = test::enterInteger(100);
        SOTB.count = at + 1;
        DO(VL, L) = at;
        IXADD(I, 1, 1);
    }
    void TearDown() override {
        ixRestoreKinds();
        test::UnitTablesTest::TearDown();
    }
    int array(const std::string& name) {
        const int s = sym(name);
        SYM.Kd[s] = KARRAY;
        std::int32_t pdim[8] = {}, pstrt[8] = {}, pend[8] = {}, pcum[9] = {};
        pdim[1] = pend[1] = test::enterInteger(100);
        pstrt[1] = CT_INT_ONE;
        SYM.Ptkd[s] = static_cast<std::int16_t>(ADDARR(-1, pdim, pstrt, pend, pcum));
        return s;
    }
    int add(int opr, int p1 = 0, int p2 = 0, int p3 = 0) {
        XILADD(opr, p1, p2, p3);
        return XIL.XILTAL;
    }
    test::TokPairs element(int a) const { return {NIDENT, a, NLPRN, 0, TK_LOOPIDX1, L, NRPRN, 0}; }
};

// The translated block of a chosen loop, made by hand: the assignment
// becomes an array assignment over vector operands (S stays scalar), the
// IF on an array condition a WHERE block, the IF on a scalar one stays.
TEST_F(OlvectTest, BracketedBlockIsVectorisedInPlace) {
    const int A = array("A"), B = array("B"), S = sym("S"), F = sym("F", TLOGIC);
    add(XNOOP);
    const int first = add(XBGNTR, L);
    add(XBGNVB, L);
    test::TokPairs product = element(B);
    product.insert(product.end(), {NIDENT, S, NTIMES, 0});
    const int stmt = add(XASSGN, test::storeExpr(element(A)), test::storeExpr(product));
    test::TokPairs cond = element(A);
    cond.insert(cond.end(), {NCONST, CT_REAL_ZERO, NGT, 0});
    const int arrayIf = add(XTHEN, test::storeExpr(cond));
    const int inner = add(XASSGN, test::storeExpr(element(B)), test::storeExpr(element(A)));
    const int arrayEnd = add(XENDIF);
    const int scalarIf = add(XTHEN, test::storeExpr({NIDENT, F}));
    const int scalarStmt = add(XASSGN, test::storeExpr({NIDENT, S}), test::storeExpr({NCONST, CT_REAL_ONE}));
    const int scalarEnd = add(XENDIF);
    add(XENDVB, L);
    const int last = add(XENDTR, L);
    DO(XST, L) = first;
    DO(XED, L) = last;

    int resume = 0;
    OLVECT(L, resume);

    ASSERT_FALSE(RUN.GIVEUP);
    EXPECT_EQ(resume, VCW.COPYND);
    EXPECT_FALSE(ORDT.NESTPASS);
    EXPECT_EQ(XIL.OPR[stmt], XVASGN);
    const test::TokPairs right = test::exprTokens(XIL.P2[stmt]);
    ASSERT_EQ(right.size(), 6u);
    EXPECT_EQ(right[0], NVECC);
    EXPECT_EQ(ARTB.PT[right[1]], B);
    EXPECT_EQ(right[2], NIDENT);
    EXPECT_EQ(right[3], S);
    EXPECT_EQ(XIL.OPR[arrayIf], XWHERE);
    EXPECT_EQ(XIL.OPR[inner], XVASGN);
    EXPECT_EQ(XIL.OPR[arrayEnd], XENDWH);
    EXPECT_EQ(XIL.OPR[scalarIf], XTHEN);
    EXPECT_EQ(XIL.OPR[scalarStmt], XASSGN);
    EXPECT_EQ(XIL.OPR[scalarEnd], XENDIF);
}

// More than thirteen nested IF blocks fail the loop and mark it.
TEST_F(OlvectTest, FourteenNestedIfsFailTheLoop) {
    const int F = sym("F", TLOGIC);
    add(XNOOP);
    const int first = add(XBGNTR, L);
    add(XBGNVB, L);
    const int flag = test::storeExpr({NIDENT, F});
    for (int k = 0; k < 14; ++k) add(XTHEN, flag);
    for (int k = 0; k < 14; ++k) add(XENDIF);
    add(XENDVB, L);
    const int last = add(XENDTR, L);
    DO(XST, L) = first;
    DO(XED, L) = last;
    int resume = 0;
    OLVECT(L, resume);
    EXPECT_TRUE(RUN.GIVEUP);
    EXPECT_EQ(DO(PRB, L), PRB_NOTCHOSEN);
    EXPECT_EQ(VCW.MARK, first);
}

}  // namespace
}  // namespace zolt
