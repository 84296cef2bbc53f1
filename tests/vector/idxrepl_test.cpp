// Rebuilt references (loop-index and FORALL forms) and the FORALL form of
// whole expressions.
#include "vector/idxrepl.h"

#include <string>
#include <vector>

#include "core/artb.h"
#include "core/ctab.h"
#include "core/dotb.h"
#include "core/order.h"
#include "core/pairmap.h"
#include "core/rpnbuf.h"
#include "core/runstate.h"
#include "core/tmptab.h"
#include "core/tokens.h"
#include "expr/sotb.h"
#include "support/tables.h"
#include "core/vecwords.h"

namespace zolt {
namespace {

using test::TokPairs;

class IndexReplaceTest : public test::UnitTablesTest {
protected:
    int i = 0, j = 0, k = 0;
    void SetUp() override {
        test::UnitTablesTest::SetUp();
        exptabUnitStart();
        DOTB.count = 3;
        DOTB.DOCUR = 2;
        i = sym("I", TINT);
        j = sym("J", TINT);
        k = sym("K", TINT);
        DO(INDX, 2) = i;
        DO(INDX, 3) = j;
        RUN.GIVEUP = false;
        VCW.FORALL = false;
        VCW.WHLNST = false;
        RPNBUF.RT = 0;
        LPM.count = 0;
        PTNR.count = 0;
    }
    static int sotb(TokPairs pairs) {
        return test::storeSotbPairs(pairs);
    }
    // A one-dimensional reference varying in its only subscript.
    static int ref(int array, int first, int stride) {
        const int e = ++ARTB.count;
        ARTB.PT[e] = array;
        ARTB.NS[e] = 1;
        ARTB.SS[1][e] = first;
        ARTB.VD[e] = 1;
        ARTB.ST[e] = stride;
        return e;
    }
    static TokPairs output() {
        TokPairs out;
        for (int n = 1; n <= RPNBUF.RT; ++n) {
            out.push_back(RPNBUF.RPN[n]);
            out.push_back(RPNBUF.RPP[n]);
        }
        RPNBUF.RT = 0;
        return out;
    }
};

TEST_F(IndexReplaceTest, ReferencesAreRebuiltInBothForms) {
    const int a = sym("A");
    const int two = sotb({NCONST, ECINT(2)});
    const int kk = sotb({NIDENT, k});
    const int zero = sotb({NCONST, CT_INT_ZERO});
    struct Case {
        const char* what;
        int entry;
        TokPairs loopIndex;  // REPLAB
        TokPairs forall;     // REPLAO1
    };
    const Case cases[] = {
        {"unit stride from 1", ref(a, 1, 1),
         {NIDENT, a, NLPRN, 0, TK_LOOPIDX1, 2, NCONST, CT_INT_ONE, NPLUS, 0, NRPRN, 0},
         {NIDENT, a, NLPRN, 0, NIDENT, i, NRPRN, 0}},
        {"stride 2 from K", ref(a, kk, two),
         {NIDENT, a, NLPRN, 0, NCONST, ECINT(2), TK_LOOPIDX1, 2, NTIMES, 0, NIDENT, k, NPLUS, 0, NRPRN, 0},
         {NIDENT, a, NLPRN, 0, NIDENT, i, NCONST, CT_INT_ONE, NMINUS, 0, NCONST, ECINT(2), NTIMES, 0, NIDENT, k,
          NPLUS, 0, NRPRN, 0}},
        {"stride 2 from 0", ref(a, zero, two),
         {NIDENT, a, NLPRN, 0, NCONST, ECINT(2), TK_LOOPIDX1, 2, NTIMES, 0, NRPRN, 0},
         {NIDENT, a, NLPRN, 0, NIDENT, i, NCONST, CT_INT_ONE, NMINUS, 0, NCONST, ECINT(2), NTIMES, 0, NCONST,
          CT_INT_ZERO, NPLUS, 0, NRPRN, 0}},
    };
    for (const Case& c : cases) {
        REPLAB(c.entry);
        EXPECT_EQ(output(), c.loopIndex) << c.what;
        REPLAO1(c.entry);
        EXPECT_EQ(output(), c.forall) << c.what;
    }
    EXPECT_FALSE(RUN.GIVEUP);
}

TEST_F(IndexReplaceTest, PairedLoopIndicesFollowTheEnclosingBracket) {
    // B(i of loop 3, j) with loop 3 paired to loop 2: inside loop 2's
    // bracket the operand is written as loop 2.
    const int b = sym("B");
    const int e = ref(b, 1, 1);
    ARTB.NS[e] = 2;
    ARTB.VD[e] = 2;
    ARTB.SS[1][e] = sotb({TK_LOOPIDX1, 3, NCONST, CT_INT_ONE, NPLUS, 0});
    ARTB.FG[e] = 1 << 9;
    DO(DOBITS, 2) = DO(DOBITS, 3) = 1 << DOBITS_PAIRED;
    LPM.count = 1;
    LPM.LATER[1] = 3;
    LPM.PARTNER[1] = 2;
    PTNR.count = 1;
    PTNR.loop[1] = 2;
    REPLAB(e);
    TokPairs got = output();
    ASSERT_GE(got.size(), 6u);
    EXPECT_EQ(got[4], TK_LOOPIDX1);
    EXPECT_EQ(got[5], 2);
    // Loop 3's own bracket open: it stays.
    PTNR.loop[2] = 3;
    PTNR.count = 2;
    REPLAB(e);
    got = output();
    EXPECT_EQ(got[5], 3);
}

TEST_F(IndexReplaceTest, ExpressionsTakeTheirForallForm) {
    const int a = sym("A");
    const int e = ref(a, 1, 1);
    // A vector reference plus the iteration operand, FORALL flag on.
    VCW.FORALL = true;
    int x = test::storeExpr({NVECC, e, NIDENT, 1, NPLUS, 0});
    REP4AL(x);
    const TokPairs got = test::exprTokens(x);
    ASSERT_GE(got.size(), 8u);
    EXPECT_EQ(TokPairs(got.begin(), got.begin() + 8), (TokPairs{NIDENT, a, NLPRN, 0, NIDENT, i, NRPRN, 0}));
    // The iteration operand is I - 1 (cleaned).
    EXPECT_NE(std::find(got.begin(), got.end(), i), got.end());
    EXPECT_EQ(RPNBUF.RT, 0);
    // An array temporary used whole runs over the loops of its order.
    const int t = TMPENT(3, TREAL, 0);
    ASSERT_GT(t, 0);
    const std::int32_t loops[] = {3, 2};
    TMPTAB.ORDER[t] = CFENOR(loops, 2);
    int y = test::storeExpr({NTEMP, -t, NCONST, CT_INT_ONE, NPLUS, 0});
    REP4AL(y);
    EXPECT_EQ(test::exprTokens(y), (TokPairs{NTEMP, -t, NLPRN, 0, NIDENT, j, NCOMMA, 0, NIDENT, i, NRPRN, 0, NCONST,
                                             CT_INT_ONE, NPLUS, 0}));
    // Whole-nest mode: the iteration is token 202 and a 202 of another
    // loop becomes 201; with a rebuilt reference the pass runs again over
    // its result, so the iteration also ends as 201.
    VCW.WHLNST = true;
    int z = test::storeExpr({NIDENT, 1, TK_LOOPIDX2, 3, NPLUS, 0});
    REP4AL(z);
    EXPECT_EQ(test::exprTokens(z), (TokPairs{TK_LOOPIDX2, 2, TK_LOOPIDX1, 3, NPLUS, 0}));
    int w = test::storeExpr({NVECC, e, NIDENT, 1, NPLUS, 0});
    REP4AL(w);
    EXPECT_EQ(test::exprTokens(w), (TokPairs{NIDENT, a, NLPRN, 0, TK_LOOPIDX1, 2, NCONST, CT_INT_ONE, NPLUS, 0,
                                             NRPRN, 0, TK_LOOPIDX1, 2, NPLUS, 0}));
    EXPECT_FALSE(RUN.GIVEUP);
}

}  // namespace
}  // namespace zolt
