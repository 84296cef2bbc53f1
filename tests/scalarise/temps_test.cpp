// The temporary for a reference inside loops: which subscripts keep a
// dimension, which need a loop of their own, and the two references made.
#include "scalarise/temps.h"

#include <string>
#include <utility>
#include <vector>

#include "core/adtab.h"
#include "core/ctab.h"
#include "core/dotb.h"
#include "core/exptab.h"
#include "core/symbits.h"
#include "core/symtab.h"
#include "core/tokens.h"
#include "expr/sotb.h"
#include "scalarise/shape.h"
#include "scalarise/shape_fixture.h"

namespace zolt {
namespace {

using test::T;

// Hands references to a 10 by 20 array to GETTMPAR and checks the temporary it creates. SetUp
// makes a loop L and marks it as the current one; make then runs the call and leaves its results
// in the fixture's members, where plain and loopRef are the two references. tokens reads those
// back from the expression table for comparison with strings written by hand.
class GetTmpArTest : public test::TokenStringTest {
protected:
    int A = 0, L = 0;
    int plain = 0, loopRef = 0;
    bool subscripted = false;
    int indexVars[8] = {};

    void SetUp() override {
        TokenStringTest::SetUp();
        A = array("A", {10, 20});
        L = DONSRT(0, -1, declare("I", KSCA, TINT), SOTB_ONE, SOTB_ONE, SOTB_ONE, SOTB_ONE, 0, 0);
        DOTB.DOCUR = L;
    }
    void make(const std::vector<T>& s) {
        std::vector<int> tok{0}, pnt{0};
        for (const T& t : s) tok.push_back(t.tok), pnt.push_back(t.pnt);
        // The end mark follows the tokens but is not part of the length passed, which is s.size().
        tok.push_back(NEOL), pnt.push_back(0);
        GETTMPAR(tok.data(), pnt.data(), static_cast<int>(s.size()), A, plain, loopRef, 0, 0, subscripted,
                 indexVars);
    }
    using Pairs = std::vector<std::pair<int, int>>;
    static Pairs tokens(int id) {
        int start = 0, len = 0;
        EXPGET(id, start, len);
        Pairs out;
        for (int k = start; k < start + len; ++k) out.emplace_back(EXPTAB.TOK[k], EXPTAB.PNT[k]);
        return out;
    }
    static Pairs pairs(const std::vector<T>& s) {
        Pairs out;
        for (const T& t : s) out.emplace_back(t.tok, t.pnt);
        return out;
    }
    static T loop(int l) { return {TK_LOOPIDX1, l}; }
};

TEST_F(GetTmpArTest, ConstantSubscriptDropsItsDimension) {
    make({id(A), op(NLPRN), loop(L), op(NCOMMA), c(5), op(NRPRN)});
    ASSERT_GT(plain, 0);
    // The first token of the reference is the temporary's own name, so its pointer is the new
    // symbol. The assertion above keeps a failed call from being looked up.
    const int t = tokens(plain)[0].second;
    EXPECT_EQ(tokens(plain), pairs({id(t), op(NLPRN), loop(L), op(NRPRN)}));
    EXPECT_EQ(tokens(loopRef), tokens(plain));
    EXPECT_FALSE(subscripted);
    ASSERT_EQ(SYM.Kd[t], KARRAY);
    const int P = SYM.Ptkd[t];
    EXPECT_EQ(NDIM(P), 1);
    // Subscript 2 is the constant 5, so its bound of 20 disappears and the only dimension left has
    // the bound 10 of subscript 1.
    EXPECT_EQ(ADTAB.PDIM[P + 1], ECINT(10));
}

TEST_F(GetTmpArTest, AllConstantGivesAScalar) {
    make({id(A), op(NLPRN), c(3), op(NCOMMA), c(5), op(NRPRN)});
    ASSERT_GT(plain, 0);
    const int t = tokens(plain)[0].second;
    EXPECT_EQ(tokens(plain), pairs({id(t)}));
    // The same table entry, not just equal tokens: a scalar has no subscript in which the two
    // references could differ.
    EXPECT_EQ(loopRef, plain);
    EXPECT_EQ(SYM.Kd[t], KSCA);
}

TEST_F(GetTmpArTest, IndexOfAMarkedLoopNeedsALoopOfItsOwn) {
    // The mark has to be set before make, since it is what makes the index of L call for a
    // separate loop.
    setBit(DO(DOBIT5, L), DOBIT5_OWN_LOOP);
    const int before = DOTB.count;
    make({id(A), op(NLPRN), c(2), op(NCOMMA), loop(L), op(NRPRN)});
    ASSERT_GT(plain, 0);
    EXPECT_TRUE(subscripted);
    ASSERT_GT(indexVars[2], 0);
    // The new loop is taken to be the last table entry, so the count after the call is its number.
    // Its index variable is returned under 2, the position of the subscript that needed it.
    const int fresh = DOTB.count;
    ASSERT_GT(fresh, before);
    EXPECT_EQ(DO(INDX, fresh), indexVars[2]);
    EXPECT_EQ(DO(XST, fresh), 0);
    const int t = tokens(plain)[0].second;
    EXPECT_EQ(tokens(plain), pairs({id(t), op(NLPRN), loop(L), op(NRPRN)}));
    // Here the references part: plain keeps the index of L, loopRef has the index of the new loop
    // plus 1.
    EXPECT_EQ(tokens(loopRef), pairs({id(t), op(NLPRN), loop(fresh), c(1), op(NPLUS), op(NRPRN)}));
    EXPECT_EQ(ADTAB.PDIM[SYM.Ptkd[t] + 1], ECINT(20));
}

}  // namespace
}  // namespace zolt
