// Bound evaluation: named constants expanded in bounds, elements of
// named-constant arrays, small-integer constants made default integers.
#include "parser/boundeval.h"

#include "core/adtab.h"
#include "core/symbits.h"
#include "core/symtab.h"
#include "source/lexer.h"
#include "core/ctab.h"
#include "core/sftb.h"
#include "core/tokens.h"
#include "parser/arraydecl.h"
#include "parser/decl_fixture.h"

namespace zolt {
namespace {

// Hands bound expressions to EVALDIM and USEI4 as postfix token strings built by hand, and array
// element references to EVLNSB as lexed text, then reads the resulting constant back. A string is
// stored in SFTB and passed as its negated position, so the sign tells it from a CTAB position. A
// named constant carries either form in Ptkd, which lets one constant lead to another. The symbol
// and constant tables are shared by the steps of a test, so a constant must exist before a string
// refers to it.
class BoundEvalTest : public test::DeclTest {
protected:
    struct T {
        int tok, pnt;
    };
    // Slot 0 is a filler because token strings count from 1; the length passed therefore leaves it
    // out.
    static int stored(std::initializer_list<T> toks) {
        std::vector<int> t{0}, p{0};
        for (const T& x : toks) t.push_back(x.tok), p.push_back(x.pnt);
        return SFTADD(static_cast<int>(toks.size()), t.data(), p.data());
    }
    // A named constant with the value v (a CTAB position, or minus an SFTB one).
    static int named(std::string_view name, int v, int type = TINT) {
        const int s = LKUPNM(name, static_cast<int>(name.size()), LK_ORDINARY, LK_DECLARE, 0);
        SYM.Kd[s] = KCPARM;
        SYM.Ty[s] = static_cast<std::int16_t>(type);
        SYM.Ptkd[s] = static_cast<std::int16_t>(v);
        setSymBit(2, s, BS2PRMAT);
        return s;
    }
    // The fallback equals no expected value, so a result that is no integer constant fails the
    // comparison instead of being read as one.
    static int value(int ref) { return ref > 0 && ctIsInt(ref) ? ctValue(ref) : -999999; }
};

TEST_F(BoundEvalTest, NamedConstantsInBounds) {
    const int n = named("N", ECINT(10));
    // Postfix for N + 1. Evaluating M takes two expansions: M becomes N 1 +, then 10 1 +, which
    // gives 11.
    const int m = named("M", -stored({{NIDENT, n}, {NCONST, CT_INT_ONE}, {NPLUS, 0}}));
    int value = -5, found = 0;
    EVALDIM(-stored({{NIDENT, m}}), value, found);
    EXPECT_EQ(found, 1);
    // The local int hides the helper of the same name, hence the this->.
    EXPECT_EQ(this->value(value), 11);

    // A constant without its value yet: message 41, nothing found.
    const int z = named("Z", 0);
    // The odd start value shows afterwards that a failed evaluation leaves the output alone.
    value = -5, found = 0;
    EVALDIM(-stored({{NIDENT, z}, {NCONST, CT_INT_ONE}, {NPLUS, 0}}), value, found);
    EXPECT_EQ(found, 0);
    EXPECT_EQ(value, -5);
    ASSERT_EQ(numbers(), std::vector<int>{41});
    EXPECT_EQ(insertOf(1), "EVALDIM");
}

TEST_F(BoundEvalTest, ExpansionsThatDoNotFitGiveNoResult) {
    // A value longer than an insertion may be.
    std::vector<int> t{0}, p{0};
    t.push_back(NCONST), p.push_back(CT_INT_ONE);
    // Each round adds an operand and an operator, so the string has 2 * BOUND_INSERT_MAX + 1
    // tokens.
    for (int k = 0; k < BOUND_INSERT_MAX; ++k) t.push_back(NCONST), p.push_back(CT_INT_ONE), t.push_back(NPLUS), p.push_back(0);
    const int big = named("BIG", -SFTADD(static_cast<int>(t.size()) - 1, t.data(), p.data()));
    int value = -5, found = 0;
    EVALDIM(-stored({{NIDENT, big}}), value, found);
    EXPECT_EQ(found, 0);
    EXPECT_EQ(value, -5);
    // Constants defined through each other never end the expansion.
    const int a = LKUPNM("A", 1, LK_ORDINARY, LK_DECLARE, 0);
    const int b = named("B", -stored({{NIDENT, a}}));
    named("A", -stored({{NIDENT, b}}));
    EVALDIM(-stored({{NIDENT, a}}), value, found);
    EXPECT_EQ(found, 0);
}

TEST_F(BoundEvalTest, ElementsOfNamedConstantArrays) {
    // K = (/ 4, 5, 6 /) and L(2,2) = (/ 1, 2, 3, 4 /), declared as arrays
    // before they become named constants.
    lex("DIMENSIONK(3),L(2,2)", 10);
    // The scan starts at column 10, behind the nine letters of DIMENSION. K is then token 1 with
    // its parenthesis at 2, and L is token 6 with its parenthesis at 7.
    const int k = TKT.TKP[1], l = TKT.TKP[6];
    int r = 0;
    EARDCL(k, 2, r, 0);
    EARDCL(l, 7, r, 0);
    ASSERT_EQ(r, 5);
    for (int s : {k, l}) {
        SYM.Kd[s] = KCPARM;
        setSymBit(2, s, BS2PRMAT);
    }
    // An array constructor is its elements followed by TK_ARRCONS with their number.
    SYM.Intvl[k] = -stored({{NCONST, ECINT(4)}, {NCONST, ECINT(5)}, {NCONST, ECINT(6)}, {TK_ARRCONS, 3}});
    SYM.Intvl[l] = -stored({{NCONST, ECINT(1)}, {NCONST, ECINT(2)}, {NCONST, ECINT(3)}, {NCONST, ECINT(4)}, {TK_ARRCONS, 4}});
    struct Case {
        const char* text;
        int value;  // -1: not found
    };
    // Elements count down the first subscript first: L(1,2) is element 1 + 2 * (2 - 1) = 3. K(7)
    // lies past the three elements and gives the last one.
    const Case cases[] = {
        {"X=K(2)", 5}, {"X=K(7)", 6}, {"X=L(2,1)", 2}, {"X=L(1,2)", 3}, {"X=K(I)", -1},
    };
    for (const Case& c : cases) {
        lex(c.text);
        int value = -7, status = 0;
        // MT is the position of the end mark, so the reference is named by its closing
        // parenthesis.
        EVLNSB(TKT.MT - 1, value, status);
        if (c.value < 0) {
            EXPECT_EQ(status, -1) << c.text;
            EXPECT_EQ(value, 0) << c.text;
        } else {
            EXPECT_EQ(status, 4) << c.text;
            EXPECT_EQ(this->value(value), c.value) << c.text;
        }
    }
}

TEST_F(BoundEvalTest, SmallIntegerKindsBecomeDefault) {
    const int two = test::enterConstant("3", TINT2);
    ASSERT_EQ(ctType(two), TINT2);
    const int n = named("N", two, TINT2);
    const int t[3] = {0, NIDENT, NEOL}, p[3] = {0, n, 0};
    int status = 0;
    const int c = USEI4(1, t, p, status);
    EXPECT_EQ(status, 4);
    EXPECT_EQ(value(c), 3);
    EXPECT_EQ(ctType(c), TINT);
    // A name that is no named constant gives nothing.
    const int v = LKUPNM("V", 1, LK_ORDINARY, LK_DECLARE, 0);
    // Status still holds 4 from the call above, so the 0 expected below must be set by this one.
    const int t2[2] = {0, NIDENT}, p2[2] = {0, v};
    EXPECT_EQ(USEI4(1, t2, p2, status), 0);
    EXPECT_EQ(status, 0);
}

}  // namespace
}  // namespace zolt
