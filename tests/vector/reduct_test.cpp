// Reductions of a carried scalar on a vectorised statement of a working
// copy: the right side each form gets, and the forms that stay as written.
#include "vector/reduct.h"

#include <vector>

#include "core/artb.h"
#include "core/bits.h"
#include "core/ctab.h"
#include "core/dotb.h"
#include "core/exptab.h"
#include "core/msg.h"
#include "core/options.h"
#include "core/phasewords.h"
#include "core/tokens.h"
#include "core/xil.h"
#include "support/tables.h"
#include "core/vecwords.h"

namespace zolt {
namespace {

using test::TokPairs;

// Runs REDUCT on one assignment at a time in a hand-made vector block, then reads the right side
// back from XIL.P2, the refusal from RDW.SKIP and any held messages. Expressions are token and
// operand pairs in reverse Polish order, so S + SUM(A) reads S, A, NRSUM, NPLUS. SetUp opens the
// block; statement() adds the assignment and closes the block, and only then is REDUCT called on
// the entry it returned.
constexpr int F90_MAX = 1762;

class ReductTest : public test::UnitTablesTest {
protected:
    int s = 0, k = 0, l = 0, c = 0, a = 0, b = 0, ka = 0;
    static constexpr int VA = 1, VB = 2, VK = 3;  // array-table entries of A, B, KA

    void SetUp() override {
        test::UnitTablesTest::SetUp();
        exptabUnitStart();
        OPT.OLDNEWMODE = true;
        // The starting state permits every reduction form, so a test that expects a refusal for
        // its mode takes away one condition at a time.
        OPT.ASSOC = true;
        OPT.ROLLBACK = false;
        DOTB.count = 1;
        DOTB.DOCUR = 1;
        DO(NST, 1) = 1;
        DO(LV, 1) = 1;
        s = sym("S");
        k = sym("K", TINT);
        l = sym("L", TLOGIC);
        c = sym("C");
        a = sym("A");
        b = sym("B");
        ka = sym("KA", TINT);
        ARTB.count = 3;
        // The order must agree with VA, VB and VK; the leading 0 fills the unused entry, as the
        // table is counted from 1.
        const int arrays[] = {0, a, b, ka};
        for (int e = 1; e <= 3; ++e) {
            ARTB.PT[e] = arrays[e];
            ARTB.KD[e] = AK_VECTOR;
        }
        XILADD(XNOOP, 0, 0, 0);
        XILADD(XBGNTR, 1, 0, 0);
        // XILTAL names the entry appended last, so it has to be read before the next XILADD moves
        // it on.
        VCW.COPYST = XIL.XILTAL;
        XILADD(XBGNVB, 1, 0, 0);
        VCW.MARK = XIL.XILTAL;
    }

    // The statement left = right in the vector block; its entry.
    int statement(int left, const TokPairs& right) {
        // Repeated calls append behind the earlier cases. VCW.VBEND and VCW.COPYND move to the new
        // end while VCW.COPYST and VCW.MARK stay at the first block, so the marked range grows to
        // take in all statements so far.
        XILADD(XASSGN, test::storeExpr({NIDENT, left}), test::storeExpr(right), 0);
        const int e = XIL.XILTAL;
        XILADD(XENDVB, 0, 0, 0);
        VCW.VBEND = XIL.XILTAL;
        XILADD(XENDTR, 0, 0, 0);
        VCW.COPYND = XIL.XILTAL;
        return e;
    }
};

TEST_F(ReductTest, EachFormGetsItsReduction) {
    struct Case {
        const char* what;
        int var;
        TokPairs in, out;
    };
    // The carried variable stays outside, and the reduction token goes between the vector operand
    // and the final operator. A quotient changes its operator too: S / A becomes S * PRODUCT(1 /
    // A). Integer elements are converted to real before they are summed into S.
    const std::vector<Case> cases = {
        {"sum", s, {NIDENT, s, NVECC, VA, NPLUS, 0}, {NIDENT, s, NVECC, VA, NRSUM, 0, NPLUS, 0}},
        {"difference", s, {NIDENT, s, NVECC, VA, NMINUS, 0}, {NIDENT, s, NVECC, VA, NRSUM, 0, NMINUS, 0}},
        {"product", s, {NIDENT, s, NVECC, VA, NTIMES, 0}, {NIDENT, s, NVECC, VA, NRPROD, 0, NTIMES, 0}},
        {"dot product", s, {NIDENT, s, NVECC, VA, NVECC, VB, NTIMES, 0, NPLUS, 0},
         {NIDENT, s, NVECC, VA, NVECC, VB, NRDOT, 0, NPLUS, 0}},
        {"scaled sum stays a sum", s, {NIDENT, s, NVECC, VA, NIDENT, c, NTIMES, 0, NPLUS, 0},
         {NIDENT, s, NVECC, VA, NIDENT, c, NTIMES, 0, NRSUM, 0, NPLUS, 0}},
        {"maximum", s, {NIDENT, s, NVECC, VA, F90_MAX, 2}, {NIDENT, s, NVECC, VA, NRMAXV, 0, F90_MAX, 2}},
        {"ANY", l, {NIDENT, l, NVECC, VA, NCONST, CT_REAL_ZERO, NGT, 0, NOR, 0},
         {NIDENT, l, NVECC, VA, NCONST, CT_REAL_ZERO, NGT, 0, NRANY, 0, NOR, 0}},
        {"quotient", s, {NIDENT, s, NVECC, VA, NDIVID, 0},
         {NIDENT, s, NCONST, CT_REAL_ONE, NVECC, VA, NDIVID, 0, NRPROD, 0, NTIMES, 0}},
        // The count's token names the loop (1) whose count multiplies the increment.
        {"invariant increment", s, {NIDENT, s, NIDENT, c, NPLUS, 0}, {NIDENT, s, NIDENT, c, NTRIPS, 1, NPLUS, 0}},
        {"integer sum", k, {NIDENT, k, NVECC, VK, NPLUS, 0}, {NIDENT, k, NVECC, VK, NRSUM, 0, NPLUS, 0}},
        {"real sum of integers", s, {NIDENT, s, NVECC, VK, NPLUS, 0},
         {NIDENT, s, NVECC, VK, NREAL, 0, NRSUM, 0, NPLUS, 0}},
    };
    for (const Case& t : cases) {
        const int e = statement(t.var, t.in);
        REDUCT(NIDENT, t.var, e);
        EXPECT_FALSE(RDW.SKIP) << t.what;
        EXPECT_EQ(test::exprTokens(XIL.P2[e]), t.out) << t.what;
        EXPECT_TRUE(BITTST(XIL.BITS1[e], BITS1_REDUCTION)) << t.what;
    }
    EXPECT_EQ(MSG.NMSG, 0);
}

TEST_F(ReductTest, FormsThatStayAsWritten) {
    struct Case {
        const char* what;
        int var;
        TokPairs in;
    };
    // These have no equal reduction. For S = A - S from 0 with A = 1, 2 the steps give 1, then 1,
    // while SUM(A) - S would give 3. For integer K, adding 0.5 twice truncates to 0 each time,
    // while the sum would add 1.
    const std::vector<Case> cases = {
        {"vector minus the variable", s, {NVECC, VA, NIDENT, s, NMINUS, 0}},
        {"variable twice", s, {NIDENT, s, NVECC, VA, NIDENT, s, NTIMES, 0, NPLUS, 0}},
        {"integer from a real sum", k, {NIDENT, k, NVECC, VA, NPLUS, 0}},
        {"the variable alone", s, {NIDENT, s}},
    };
    for (const Case& t : cases) {
        const int e = statement(t.var, t.in);
        REDUCT(NIDENT, t.var, e);
        EXPECT_TRUE(RDW.SKIP) << t.what;
        EXPECT_EQ(test::exprTokens(XIL.P2[e]), t.in) << t.what;
    }
    EXPECT_EQ(MSG.NMSG, 0);
}

TEST_F(ReductTest, SumWithoutAssociativityGivesMessage108) {
    // A real sum can round differently when its order changes, so it needs leave to reassociate; a
    // maximum does not depend on the order.
    OPT.ASSOC = false;
    const TokPairs in = {NIDENT, s, NVECC, VA, NVECC, VB, NTIMES, 0, NPLUS, 0};
    const int e = statement(s, in);
    REDUCT(NIDENT, s, e);
    EXPECT_TRUE(RDW.SKIP);
    EXPECT_EQ(test::exprTokens(XIL.P2[e]), in);
    EXPECT_EQ(test::heldCount(MSG_D, 108, ""), 1);
    EXPECT_TRUE(BITTST(DO(DOBIT4, 1), 1));
    // The quotient needs it too.
    const int q = statement(s, {NIDENT, s, NVECC, VA, NDIVID, 0});
    REDUCT(NIDENT, s, q);
    EXPECT_TRUE(RDW.SKIP);
    // MAX and ANY do not.
    const int m = statement(s, {NIDENT, s, NVECC, VA, F90_MAX, 2});
    REDUCT(NIDENT, s, m);
    EXPECT_FALSE(RDW.SKIP);
}

TEST_F(ReductTest, OwnSymbolOfTheIntrinsicNameOrANestRefuses) {
    PHW.RWMASK = 1 << 2;  // MAXLOC
    const int m = statement(s, {NIDENT, s, NVECC, VA, F90_MAX, 2});
    REDUCT(NIDENT, s, m);
    EXPECT_TRUE(RDW.SKIP);
    PHW.RWMASK = 1 << 8;  // SUM
    const int e = statement(s, {NIDENT, s, NVECC, VA, NPLUS, 0});
    REDUCT(NIDENT, s, e);
    EXPECT_TRUE(RDW.SKIP);
    // Cleared so that the next refusal can only come from the nest depth.
    PHW.RWMASK = 0;
    DO(NST, 1) = 2;
    const int n = statement(s, {NIDENT, s, NVECC, VA, NPLUS, 0});
    REDUCT(NIDENT, s, n);
    EXPECT_TRUE(RDW.SKIP);
    OPT.AGGRVECTOR = true;
    // The same entry can be passed again because the refusal left its right side unchanged.
    REDUCT(NIDENT, s, n);
    EXPECT_FALSE(RDW.SKIP);
}

TEST_F(ReductTest, MaximumOfMismatchedTypesGivesMessage279) {
    const int e = statement(k, {NIDENT, k, NVECC, VA, F90_MAX, 2});
    REDUCT(NIDENT, k, e);
    EXPECT_TRUE(RDW.SKIP);
    // Unlike the integer variable with a real sum, which is refused silently, a real maximum into
    // integer K is refused with a warning.
    EXPECT_EQ(test::heldCount(MSG_W, 279, ""), 1);
}

}  // namespace
}  // namespace zolt
