// The structure whose component the name after a separator denotes.
#include "parser/f90struc.h"

#include <vector>

#include "core/symtab.h"
#include "core/tokens.h"
#include "support/fixture.h"

namespace zolt {
namespace {

class F90strucTest : public test::ZoltTest {
protected:
    int sym(std::string_view name, bool derived) {
        const int s = LKUPNM(name, static_cast<int>(name.size()), LK_ORDINARY, LK_DECLARE, 0);
        if (derived) SYM.Ty[s] = TDERIV;
        return s;
    }
    // The tokens before the separator, which is appended.
    static int of(std::vector<std::pair<int, int>> toks) {
        std::vector<std::int32_t> tkn{0}, tkp{0};
        for (auto [t, p] : toks) {
            tkn.push_back(t);
            tkp.push_back(p);
        }
        tkn.push_back(TK_COMPSEL);
        tkp.push_back(0);
        return F90STRUC(tkn.data(), tkp.data(), static_cast<int>(tkn.size()) - 1);
    }
};

TEST_F(F90strucTest, TheNameBeforeTheSeparator) {
    const int a = sym("A", false);
    const int b = sym("B", true);
    const int c = sym("C", false);
    EXPECT_EQ(of({{NIDENT, a}}), a);                                       // first token
    EXPECT_EQ(of({{NIDENT, a}, {TK_COMPSEL, 0}, {NIDENT, c}}), c);         // after a separator
    EXPECT_EQ(of({{NIDENT, b}, {NLPRN, 0}, {NRPRN, 0}, {NIDENT, b}}), b);  // derived after ")"
    // A plain name after ")": the nearest earlier derived name.
    EXPECT_EQ(of({{NIDENT, b}, {NLPRN, 0}, {NRPRN, 0}, {NIDENT, c}}), b);
    EXPECT_EQ(of({{NLPRN, 0}, {NRPRN, 0}, {NIDENT, c}}), 0);
}

TEST_F(F90strucTest, TheNameBeforeTheMatchingParenthesis) {
    const int x = sym("X", false);
    const int d = sym("D", true);
    const int i = sym("I", false);
    // X(I(1))%: X.
    EXPECT_EQ(of({{NIDENT, x}, {NLPRN, 0}, {NIDENT, i}, {NLPRN, 0}, {NCONST, 1}, {NRPRN, 0}, {NRPRN, 0}}), x);
    // D(1)(2)% : the name before the last "(" group is none: nearest derived.
    EXPECT_EQ(of({{NIDENT, d}, {NLPRN, 0}, {NCONST, 1}, {NRPRN, 0}, {NLPRN, 0}, {NCONST, 1}, {NRPRN, 0}}), d);
    // A plain name that itself follows ")": none.
    EXPECT_EQ(of({{NLPRN, 0}, {NRPRN, 0}, {NIDENT, x}, {NLPRN, 0}, {NRPRN, 0}}), 0);
}

TEST_F(F90strucTest, FunctionReferenceStandsForItsResult) {
    const int f = sym("F", false);
    const int r = sym("R", true);
    SYM.Equv[f] = static_cast<std::int16_t>(r);
    EXPECT_EQ(of({{TK_FUNCREF, f}}), r);
    SYM.Equv[f] = 0;
    EXPECT_EQ(of({{TK_FUNCREF, f}}), f);
}

}  // namespace
}  // namespace zolt
