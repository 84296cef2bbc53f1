// The final rewriting of one stored expression: array-table references as
// sections, the vector-length and strip-offset placeholders, and the forms
// that are not rewritten yet, which give the loop up.
#include "vector/replace.h"

#include "core/bits.h"

#include <string>
#include <vector>

#include "core/adtab.h"
#include "core/artb.h"
#include "core/ctab.h"
#include "core/dotb.h"
#include "core/exptab.h"
#include "core/options.h"
#include "core/order.h"
#include "core/xil.h"
#include "core/xiledit.h"
#include "core/replwords.h"
#include "core/rpnbuf.h"
#include "core/runstate.h"
#include "core/tmptab.h"
#include "core/tokens.h"
#include "expr/sotb.h"
#include "support/tables.h"
#include "vector/codegen.h"
#include "vector/vecwords.h"

namespace zolt {
namespace {

using test::TokPairs;

class ReplaceTest : public test::UnitTablesTest {
protected:
    void SetUp() override {
        test::UnitTablesTest::SetUp();
        OPT.OLDNEWMODE = true;
        DOTB.count = 2;
        DOTB.DOCUR = 2;
        RUN.GIVEUP = false;
        length({NCONST, ECINT(50)});
    }
    static void length(const TokPairs& pairs) {
        VCW.VLEN = 0;
        for (std::size_t k = 0; k + 1 < pairs.size(); k += 2) {
            ++VCW.VLEN;
            VCW.VTOK[VCW.VLEN] = pairs[k];
            VCW.VPNT[VCW.VLEN] = pairs[k + 1];
        }
    }
    int array(const std::string& name, int extent) {
        const int a = sym(name);
        std::vector<std::int32_t> pdim{0, ECINT(extent)}, pstrt{0, CT_INT_ONE}, pend(3, 0);
        SYM.Ptkd[a] = static_cast<std::int16_t>(UTADAR(pdim.data(), pstrt.data(), pend.data(), 1));
        return a;
    }
    static int ref(int a, int first) {
        std::vector<int> tok{0, NCONST}, pnt{0, first};
        int n = 1;
        const int s = SOTADD(n, tok.data(), pnt.data());
        const int e = ++ARTB.count;
        ARTB.PT[e] = a;
        ARTB.NS[e] = 1;
        ARTB.SS[1][e] = s;
        ARTB.VD[e] = 1;
        ARTB.ST[e] = 1;
        return e;
    }
    static TokPairs rewritten(const TokPairs& in, int& result) {
        const int e = test::storeExpr(in);
        REPLAY(e, result);
        return result == e ? TokPairs{} : test::exprTokens(result);
    }
};

TEST_F(ReplaceTest, ReferencesAndPlaceholdersAreWrittenOut) {
    const int x = array("X", 50);
    const int y = array("Y", 50);
    int r = 0;
    // X(1..50) * Y(3..52 of 50)? Y from 3 over 46 elements: Y(3:48).
    length({NCONST, ECINT(46)});
    EXPECT_EQ(rewritten({NVECC, ref(x, CT_INT_ONE), NVECC, ref(y, ECINT(3)), NTIMES, 0}, r),
              (TokPairs{NIDENT, x, NLPRN, 0, NDUM3, -1, NCOLON, 0, NCONST, ECINT(46), NRPRN, 0, NIDENT, y, NLPRN,
                        0, NCONST, ECINT(3), NCOLON, 0, NCONST, ECINT(48), NRPRN, 0, NTIMES, 0}));
    EXPECT_FALSE(RUN.GIVEUP);
    // The vector length placeholder becomes the list, the strip offset 0.
    const int n = sym("N", TINT);
    length({NIDENT, n});
    EXPECT_EQ(rewritten({TK_STRIPLEN, 0}, r), (TokPairs{NIDENT, n}));
    EXPECT_EQ(rewritten({TK_STRIPOFF, 0}, r), (TokPairs{NCONST, CT_INT_ZERO}));
    // Nothing to rewrite: the same expression comes back.
    const int plain = test::storeExpr({NIDENT, n, NCONST, CT_INT_ONE, NPLUS, 0});
    REPLAY(plain, r);
    EXPECT_EQ(r, plain);
    REPLAY(0, r);
    EXPECT_EQ(r, 0);
    EXPECT_FALSE(RUN.GIVEUP);
}

TEST_F(ReplaceTest, FormsNotRewrittenYetGiveTheLoopUp) {
    const int x = array("X", 50);
    struct Case {
        const char* what;
        TokPairs in;
    };
    const Case cases[] = {
        {"the iteration used as a value", {NVECC, ref(x, CT_INT_ONE), NIDENT, 1, NPLUS, 0}},
        {"an indirect reference", {NARRCN, -3}},
    };
    for (const Case& c : cases) {
        RUN.GIVEUP = false;
        int r = 0;
        const int e = test::storeExpr(c.in);
        REPLAY(e, r);
        EXPECT_TRUE(RUN.GIVEUP) << c.what;
        EXPECT_EQ(r, e) << c.what;
    }
}

TEST_F(ReplaceTest, ReductionsStayForArrayStatementsOnly) {
    const int x = array("X", 50);
    struct Case {
        const char* what;
        bool scalar, refused;
    };
    for (const Case& c : {Case{"array statement", false, false}, Case{"scalar statement", true, true}}) {
        RUN.GIVEUP = false;
        RPLW.SCALAR = c.scalar;
        int r = 0;
        const int e = test::storeExpr({NVECC, ref(x, CT_INT_ONE), NRSUM, 0});
        REPLAY(e, r);
        EXPECT_EQ(RUN.GIVEUP, c.refused) << c.what;
        if (!c.refused) {
            int start = 0, len = 0;
            EXPGET(r, start, len);
            ASSERT_EQ(len, 2) << c.what;
            EXPECT_EQ(EXPTAB.TOK[start], NIDENT) << c.what;
            EXPECT_EQ(EXPTAB.TOK[start + 1], NRSUM) << c.what;
        }
    }
    RPLW.SCALAR = false;
}

// Temporaries are declared and allocated around the block: a loop that
// keeps one goes on; a matrix-product kernel has no code and is refused.
TEST_F(ReplaceTest, LoopsWithLiveTemporariesGoOnKernelsAreRefused) {
    OPT.XON_4 = false;  // no copy to set WHERE links in
    VCW.FIRSTAT = TMPTAB.acount + 1;
    VCW.FIRSTST = TMPTAB.scount + 1;
    int status = -1;
    VCCGEN(status);
    EXPECT_EQ(status, 0);
    EXPECT_FALSE(RUN.GIVEUP);
    const int t = TMPENT(2, TREAL, 0);
    ASSERT_GT(t, 0);
    VCCGEN(status);
    EXPECT_FALSE(RUN.GIVEUP);
    BITSET(DO(DOBIT3, DOTB.DOCUR), 29);
    VCCGEN(status);
    EXPECT_TRUE(RUN.GIVEUP);
    BITCLR(DO(DOBIT3, DOTB.DOCUR), 29);
}

TEST_F(ReplaceTest, GathersThroughAnIndexVectorAreRewrittenScattersRefused) {
    const int a = array("A", 50);
    const int ix = array("IX", 50);
    exptabUnitStart();
    const int ar = ref(a, CT_INT_ONE), ixr = ref(ix, CT_INT_ONE);
    ARTB.VD[ar] = -1;  // indirect in its first subscript
    const TokPairs element{NARRCN, ar, NLPRN, 0, NVECC, ixr, NRPRN, 0};
    XILADD(XNOOP, 0, 0, 0);
    XILADD(XBGNTR, 2, 0, 0);
    VCW.COPYST = XIL.XILTAL;
    XILADD(XBGNVB, 2, 0, 0);
    VCW.MARK = XIL.XILTAL;
    XILADD(XVASGN, test::storeExpr({NVECC, ar}), test::storeExpr(element), 0);
    const int gather = XIL.XILTAL;
    XILADD(XENDVB, 2, 0, 0);
    VCW.VBEND = XIL.XILTAL;
    XILADD(XENDTR, 2, 0, 0);
    VCW.COPYND = XIL.XILTAL;
    ARTB.VD[ar] = 1;
    REPLAC();
    ASSERT_FALSE(RUN.GIVEUP);
    // A(IX): IX's section is the whole array.
    EXPECT_EQ(test::exprTokens(XIL.P2[gather]), (TokPairs{NIDENT, a, NLPRN, 0, NIDENT, ix, NRPRN, 0}));
    // The same element stored into gives the loop up.
    XIL.P1[gather] = test::storeExpr(element);
    REPLAC();
    EXPECT_TRUE(RUN.GIVEUP);
}

TEST_F(ReplaceTest, WholeNestCopyBecomesScalarStatementsOverLoopIndices) {
    const int x = array("X", 50);
    const int y = array("Y", 50);
    const int n = sym("N", TINT);
    exptabUnitStart();
    DOTB.count = 3;
    DO(POU, 2) = 3;
    XILADD(XNOOP, 0, 0, 0);
    XILADD(XBGNTR, 2, 0, 0);
    VCW.COPYST = XIL.XILTAL;
    XILADD(XBGNVB, 2, 0, 0);
    VCW.MARK = XIL.XILTAL;
    const int xr = ref(x, CT_INT_ONE), yr = ref(y, ECINT(3));
    XILADD(XVASGN, test::storeExpr({NVECC, xr}), test::storeExpr({NVECC, yr, NIDENT, 1, NTIMES, 0}), 0);
    const int assign = XIL.XILTAL;
    XILADD(XWHERE, test::storeExpr({NVECC, yr, NCONST, CT_INT_ZERO, NGT, 0}), 0, 7);
    const int where = XIL.XILTAL;
    XILADD(XVASGN, test::storeExpr({NVECC, xr}), test::storeExpr({NCONST, CT_INT_ONE}), 0);
    XILADD(XOTHRW, 0, 0, 7);
    const int other = XIL.XILTAL;
    XILADD(XVASGN, test::storeExpr({NVECC, xr}), test::storeExpr({NCONST, CT_INT_ZERO}), 0);
    XILADD(XENDWH, 0, 0, 0);
    // The vector block of an inner loop 3 whose length uses the iteration.
    XILADD(XBGNVB, 3, test::storeExpr({NIDENT, n, NIDENT, 1, NMINUS, 0}), 0);
    XILADD(XENDVB, 3, 0, 0);
    XILADD(XENDVB, 2, 0, 0);
    VCW.VBEND = XIL.XILTAL;
    XILADD(XENDTR, 2, 0, 0);
    VCW.COPYND = XIL.XILTAL;
    VCW.WHLNST = true;
    VCW.OUTER = true;
    ORDT.NESTPASS = false;

    REPLAC();
    VCW.WHLNST = false;
    ASSERT_FALSE(RUN.GIVEUP);
    EXPECT_EQ(XIL.OPR[assign], XASSGN);
    const TokPairs xi{NIDENT, x, NLPRN, 0, TK_LOOPIDX1, 2, NCONST, CT_INT_ONE, NPLUS, 0, NRPRN, 0};
    const TokPairs yi{NIDENT, y, NLPRN, 0, TK_LOOPIDX1, 2, NCONST, ECINT(3), NPLUS, 0, NRPRN, 0};
    EXPECT_EQ(test::exprTokens(XIL.P1[assign]), xi);
    TokPairs right = yi;
    right.insert(right.end(), {TK_LOOPIDX2, 2, NTIMES, 0});
    EXPECT_EQ(test::exprTokens(XIL.P2[assign]), right);
    // The WHERE block is an IF block; the kept condition temporaries go.
    EXPECT_EQ(XIL.OPR[where], XTHEN);
    EXPECT_EQ(XIL.P3[where], 0);
    EXPECT_EQ(XIL.OPR[other], XELSE);
    EXPECT_EQ(XIL.P3[other], 0);
    EXPECT_EQ(XIL.OPR[XIL.NXT[XIL.NXT[other]]], XENDIF);
    // The inner block's length is rewritten into its loop's VL.
    int vs = 0, vn = 0;
    (void)vs;
    std::int32_t vt[8] = {}, vp[8] = {};
    SOTGET(DO(VL, 3), vt, vp, vn);
    ASSERT_EQ(vn, 3);
    EXPECT_EQ(vt[2], TK_LOOPIDX2);
    EXPECT_EQ(vp[2], 2);
}

TEST_F(ReplaceTest, WholeNestReductionsCarryTheirLoopMark) {
    const int x = array("X", 50);
    const int y = array("Y", 50);
    VCW.WHLNST = true;
    int r = 0;
    const TokPairs xi{NIDENT, x, NLPRN, 0, TK_LOOPIDX1, 2, NCONST, CT_INT_ONE, NPLUS, 0, NRPRN, 0};
    const TokPairs yi{NIDENT, y, NLPRN, 0, TK_LOOPIDX1, 2, NCONST, CT_INT_ONE, NPLUS, 0, NRPRN, 0};
    TokPairs dot = xi;
    dot.insert(dot.end(), yi.begin(), yi.end());
    dot.insert(dot.end(), {NTIMES, 0, TK_LOOPMARK, 2, NRSUM, 0});
    EXPECT_EQ(rewritten({NVECC, ref(x, CT_INT_ONE), NVECC, ref(y, CT_INT_ONE), NRDOT, 0}, r), dot);
    // A reduction already marked with its loop keeps that mark.
    TokPairs sum = xi;
    sum.insert(sum.end(), {TK_LOOPMARK, 3, NRSUM, 0});
    EXPECT_EQ(rewritten({NVECC, ref(x, CT_INT_ONE), TK_LOOPMARK, 3, NRSUM, 0}, r), sum);
    VCW.WHLNST = false;
    EXPECT_FALSE(RUN.GIVEUP);
}

}  // namespace
}  // namespace zolt
