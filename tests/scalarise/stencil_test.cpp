// The substitution of the shift stencils on hand-made token strings: an
// operand replaced by a string with constant sums folded, and the operand
// overlap test.
#include "scalarise/stencil.h"

#include <string>
#include <vector>

#include "core/ctab.h"
#include "core/exptab.h"
#include "core/symtab.h"
#include "core/tokens.h"
#include "scalarise/shape_fixture.h"
#include "scalarise/xframe.h"
#include "support/fixture.h"

namespace zolt {
namespace {

using test::T;

// Passes hand-made token strings to ASSBST and ASOVLP. Operands come before their operator, so
// A(J1+1) is written A ( J1 1 + ). The fixture declares the arrays and scalars; substituted
// replaces J1 and returns the result as text, while stored puts a string in the expression table
// for the overlap test.
class StencilTest : public test::TokenStringTest {
protected:
    int A = 0, B = 0, J = 0, N = 0;

    void SetUp() override {
        TokenStringTest::SetUp();
        A = array("A", {10});
        B = array("B", {10});
        J = declare("J1", KSCA, TINT);
        N = declare("N", KSCA, TINT);
    }
    static int stored(const std::vector<T>& s) {
        // The buffer is static, so n must go back to 0 on each call; otherwise the tokens of the
        // previous operand would stand in front of the new ones.
        static TokenString w;
        w.n = 0;
        for (const T& t : s) w.put(t.tok, t.pnt);
        return w.store();
    }
    static std::string text(int id) {
        int start = 0, n = 0;
        EXPGET(id, start, n);
        std::vector<int> tok(n + 2), pnt(n + 2);
        EXPOUT(id, tok.data(), pnt.data(), n);
        return tokensText(tok.data(), pnt.data(), n);
    }
    std::string substituted(const std::vector<T>& s, const std::vector<T>& by) {
        // Index 0 of each array is a filler. The counts handed to ASSBST leave it out, so the real
        // tokens run from 1 to the count.
        std::vector<int> tok{0}, pnt{0}, rtok{0}, rpnt{0};
        for (const T& t : s) tok.push_back(t.tok), pnt.push_back(t.pnt);
        for (const T& t : by) rtok.push_back(t.tok), rpnt.push_back(t.pnt);
        const int id = ASSBST(NIDENT, J, static_cast<int>(s.size()), tok.data(), pnt.data(),
                              static_cast<int>(by.size()), rtok.data(), rpnt.data());
        return id > 0 ? text(id) : "none";
    }
};

TEST_F(StencilTest, SubstitutionFoldsConstantSums) {
    const T lp{NLPRN, 0}, rp{NRPRN, 0};
    struct Case {
        const char* what;
        std::vector<T> expr, by;
        std::string expected;
    };
    // ?9 and ?10 are how the text shows the two parentheses. With J1 = 1 the sum 1 + 1 folds to 2
    // and 1 - 1 to 0, while N 1 + has no constant sum to fold. The last case needs both
    // occurrences of J1 replaced.
    const Case cases[] = {
        {"A(J1+1), J1 = 1", {id(A), lp, id(J), c(1), op(NPLUS), rp}, {c(1)}, "A ?9 2 ?10"},
        {"A(J1-1), J1 = 1", {id(A), lp, id(J), c(1), op(NMINUS), rp}, {c(1)}, "A ?9 0 ?10"},
        {"A(J1+1), J1 = N", {id(A), lp, id(J), c(1), op(NPLUS), rp}, {id(N)}, "A ?9 N 1 + ?10"},
        {"B(J1) + A(J1), J1 = N - 1", {id(B), lp, id(J), rp, id(A), lp, id(J), rp, op(NPLUS)},
         {id(N), c(1), op(NMINUS)}, "B ?9 N 1 - ?10 A ?9 N 1 - ?10 +"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        EXPECT_EQ(substituted(k.expr, k.by), k.expected);
    }
}

TEST_F(StencilTest, OverlapOfOperands) {
    const T lp{NLPRN, 0}, rp{NRPRN, 0};
    const int left = stored({id(A), lp, id(J), rp});
    // The second operand names A without a subscript, and the shared name is enough. B(N) in the
    // next check has no name in common with A(J1).
    EXPECT_TRUE(ASOVLP(left, stored({id(B), id(A), op(NPLUS)})));
    EXPECT_FALSE(ASOVLP(left, stored({id(B), lp, id(N), rp})));
    // The index variable is shared too: any common name counts.
    EXPECT_TRUE(ASOVLP(left, stored({id(B), lp, id(J), rp})));
}

}  // namespace
}  // namespace zolt
