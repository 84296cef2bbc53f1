/*
 * Checks tree comparison, the difference of two token strings, negation, stored expressions and
 * name lists on small hand-written expressions. The fixture enters integer symbols, tests write
 * strings as Toks in reverse Polish order, and TREBLD turns them into nodes of the shared TREE. A
 * build overwrites TREE.ROOT, so the first root is saved and the second build starts above the
 * first tree's nodes, at the count left in TREE.NODCNT. EXPCMP takes the strings themselves and
 * answers with a signed position in the stride/offset table.
 */
#include "expr/exprcmp.h"

#include <string>
#include <vector>

#include "core/exptab.h"
#include "expr/sotb.h"
#include "expr/tree.h"
#include "expr_strings.h"
#include "support/messages.h"

namespace zolt {
namespace {

using test::Toks;

class ExprcmpTest : public test::ExprTest {
protected:
    // The base SetUp comes first because it enters the unit's constants and empties the expression
    // table before symbols are declared.
    void SetUp() override {
        ExprTest::SetUp();
        test::holdMessages();
        a = var("A", TINT);
        b = var("B", TINT);
        c = var("C", TINT);
        i = var("I", TINT);
        j = var("J", TINT);
        k = var("K", TINT);
        f = var("F", TINT, KFUNC);
    }

    // TRCMPR of two strings built side by side.
    static int same(const Toks& x, const Toks& y) {
        // Base 0 lets each call reuse the nodes of the call before it, so no root outlives the
        // next comparison.
        TREBLD(x.T(), x.P(), x.n(), 0);
        const int rx = TREE.ROOT;
        TREBLD(y.T(), y.P(), y.n(), TREE.NODCNT);
        return TRCMPR(rx, TREE.ROOT);
    }
    // The result argument works both ways: it goes in as the request, 0 or EXPCMP_POSITIVE, and
    // comes back as the answer. 0 means equal, and a negative position means that y is the larger
    // by that term.
    static int difference(const Toks& x, const Toks& y, int result = 0) {
        EXPCMP(x.T(), x.P(), x.n(), y.T(), y.P(), y.n(), result, 0);
        return result;
    }
    // The stride/offset position of a one-token string.
    static int term(int tok, int pnt) {
        // Element 0 is a filler because token strings count from 1. The tests compare this
        // position with one that EXPCMP returned, so adding a term again must yield the position
        // it already has.
        int t[2] = {0, tok}, p[2] = {0, pnt};
        int n = 1;
        return SOTADD(n, t, p);
    }

    int a = 0, b = 0, c = 0, i = 0, j = 0, k = 0, f = 0;
};

TEST_F(ExprcmpTest, TreesAreEqualUpToCommutedLeaves) {
    const Toks ab{{NIDENT, a}, {NIDENT, b}, {NPLUS, 0}};
    const Toks ba{{NIDENT, b}, {NIDENT, a}, {NPLUS, 0}};
    struct Case {
        const char* what;
        Toks x, y;
        int want;
    };
    // -1 means equal and 0 means different. Only two leaves under one commutative operator may
    // trade places: (a * b) + c fails against c + (a * b) because one operand is a whole subtree.
    const std::vector<Case> cases = {
        {"a + b, b + a", ab, ba, -1},
        {"a - b, b - a", {{NIDENT, a}, {NIDENT, b}, {NMINUS, 0}}, {{NIDENT, b}, {NIDENT, a}, {NMINUS, 0}}, 0},
        {"(a + b) + c, (b + a) + c", Toks(ab).add(NIDENT, c).add(NPLUS), Toks(ba).add(NIDENT, c).add(NPLUS), -1},
        {"(a * b) + c, c + (a * b)",
         {{NIDENT, a}, {NIDENT, b}, {NTIMES, 0}, {NIDENT, c}, {NPLUS, 0}},
         {{NIDENT, c}, {NIDENT, a}, {NIDENT, b}, {NTIMES, 0}, {NPLUS, 0}}, 0},
        {"A(I, J), A(I, J)",
         {{NIDENT, a}, {NLPRN, 0}, {NIDENT, i}, {NCOMMA, 0}, {NIDENT, j}, {NRPRN, 0}},
         {{NIDENT, a}, {NLPRN, 0}, {NIDENT, i}, {NCOMMA, 0}, {NIDENT, j}, {NRPRN, 0}}, -1},
        {"A(I, J), A(J, I)",
         {{NIDENT, a}, {NLPRN, 0}, {NIDENT, i}, {NCOMMA, 0}, {NIDENT, j}, {NRPRN, 0}},
         {{NIDENT, a}, {NLPRN, 0}, {NIDENT, j}, {NCOMMA, 0}, {NIDENT, i}, {NRPRN, 0}}, 0},
        {"F(A), F(A, B): different argument counts",
         {{NIDENT, a}, {1701, 1}},
         {{NIDENT, a}, {NIDENT, b}, {1701, 2}}, 0},
    };
    for (const Case& t : cases) EXPECT_EQ(same(t.x, t.y), t.want) << t.what;
}

TEST_F(ExprcmpTest, ValueComparisonUnifiesConstants) {
    const int r1 = rc("1.5"), r2 = rc("1.5"), r3 = rc("2.5");
    ASSERT_NE(r1, CT_REAL_ONE);
    // Two entries of one text (as a long text or a full table makes).
    CTAB.W[r2] = CTAB.W[r1];
    const Toks x{{NIDENT, a}, {NCONST, r1}, {NTIMES, 0}};
    TREBLD(x.T(), x.P(), x.n(), 0);
    const int rx = TREE.ROOT;
    // The trees of y and z are both built from this count, so z replaces y while the tree of x
    // stays intact below.
    const int copyStart = TREE.NODCNT;
    const Toks y{{NIDENT, a}, {NCONST, r2}, {NTIMES, 0}};
    TREBLD(y.T(), y.P(), y.n(), copyStart);
    EXPECT_EQ(TRCMCZ(rx, TREE.ROOT), -1);
    const Toks z{{NIDENT, a}, {NCONST, r3}, {NTIMES, 0}};
    TREBLD(z.T(), z.P(), z.n(), copyStart);
    EXPECT_EQ(TRCMCZ(rx, TREE.ROOT), 0);
    // REAL(Z) + 1 against AIMAG(Z) + 1 under TRCMCX only.
    const Toks re{{NIDENT, c}, {NREAL, 0}, {NCONST, 1}, {NPLUS, 0}};
    const Toks im{{NIDENT, c}, {NAIMAG, 0}, {NCONST, 1}, {NPLUS, 0}};
    TREBLD(re.T(), re.P(), re.n(), 0);
    const int rr = TREE.ROOT;
    TREBLD(im.T(), im.P(), im.n(), TREE.NODCNT);
    // The two trees differ only in NREAL against NAIMAG, so this pair of results shows that TRCMCX
    // passes over that difference and TRCMCZ does not.
    EXPECT_EQ(TRCMCX(rr, TREE.ROOT), -1);
    EXPECT_EQ(TRCMCZ(rr, TREE.ROOT), 0);
    // Equal lengths but different digits are different constants.
    const int s1 = enter("12", TINT2), s2 = enter("34", TINT2);
    // Both temporaries last until the end of the full expression, so the pointers stay valid for
    // the whole call.
    TREBLD(Toks{{NCONST, s1}}.T(), Toks{{NCONST, s1}}.P(), 1, 0);
    const int l1 = TREE.ROOT;
    TREBLD(Toks{{NCONST, s2}}.T(), Toks{{NCONST, s2}}.P(), 1, TREE.NODCNT);
    EXPECT_EQ(TRCMCZ(l1, TREE.ROOT), 0);
}

TEST_F(ExprcmpTest, DifferencesOfTwoStrings) {
    const int c2 = ic(2), c3 = ic(3), c5 = ic(5);
    const int one = term(NCONST, 1);
    const Toks iPlus1{{NIDENT, i}, {NCONST, 1}, {NPLUS, 0}};
    const Toks justI{{NIDENT, i}};
    EXPECT_EQ(difference(iPlus1, justI), one);
    EXPECT_EQ(difference(justI, iPlus1), -one);
    // EXPCMP_POSITIVE asks for an answer without a sign, so a difference of -1 comes back as the
    // position of the constant -1 itself.
    EXPECT_EQ(difference(justI, iPlus1, EXPCMP_POSITIVE), term(NCONST, CT_INT_MINUS_ONE));
    EXPECT_EQ(difference(Toks{{NCONST, c5}}, Toks{{NCONST, c3}}), term(NCONST, c2));
    EXPECT_EQ(difference(Toks{{NCONST, c3}}, Toks{{NCONST, c3}}), 0);
    EXPECT_EQ(difference(Toks{{NCONST, c3}}, Toks{{NCONST, c5}}), -term(NCONST, c2));
    // The same terms in another order.
    EXPECT_EQ(difference(Toks{{NIDENT, i}, {NIDENT, j}, {NPLUS, 0}}, Toks{{NIDENT, j}, {NIDENT, i}, {NPLUS, 0}}), 0);
    // I + 5 against I + 3 differ by the constant 2.
    EXPECT_EQ(difference(Toks{{NIDENT, i}, {NCONST, c5}, {NPLUS, 0}}, Toks{{NIDENT, i}, {NCONST, c3}, {NPLUS, 0}}),
              term(NCONST, c2));
    // J against K leaves two different names, which no single constant can express.
    EXPECT_EQ(difference(Toks{{NIDENT, i}, {NIDENT, j}, {NPLUS, 0}}, Toks{{NIDENT, i}, {NIDENT, k}, {NPLUS, 0}}),
              EXPCMP_UNKNOWN);
    EXPECT_EQ(difference(Toks{{NIDENT, i}, {NIDENT, j}, {NMINUS, 0}}, Toks{{NIDENT, i}, {NIDENT, j}, {NPLUS, 0}}),
              EXPCMP_UNKNOWN);
    Toks thirteen{{NIDENT, i}};
    for (int t = 0; t < 12; ++t) thirteen.add(NIDENT, j).add(NPLUS);
    EXPECT_EQ(difference(thirteen, justI), EXPCMP_UNKNOWN);
    EXPECT_EQ(MSG.NMSG, 0);
}

TEST_F(ExprcmpTest, TermsOfASumKeepTheTreesAroundThem) {
    // A caller's tree below the node base survives the clean-up of new terms.
    const Toks held{{NIDENT, a}, {NIDENT, b}, {NTIMES, 0}};
    TREBLD(held.T(), held.P(), held.n(), 0);
    const int base = TREE.NODCNT;
    // The term (J + 1 - 1) * 2 is stored through its clean form J * 2.
    const int c2 = ic(2);
    const Toks x{{NIDENT, j}, {NCONST, 1}, {NPLUS, 0}, {NCONST, 1}, {NMINUS, 0}, {NCONST, c2}, {NTIMES, 0},
                 {NIDENT, i}, {NPLUS, 0}};
    const Toks y{{NIDENT, j}, {NCONST, c2}, {NTIMES, 0}, {NIDENT, i}, {NPLUS, 0}};
    int result = 0;
    // Passing base keeps the nodes that EXPCMP builds above the held tree; with 0 they would land
    // on top of it.
    EXPCMP(x.T(), x.P(), x.n(), y.T(), y.P(), y.n(), result, base);
    EXPECT_EQ(result, 0);
    // Three tokens built from base 0 put the operator in node 3, and a leaf keeps its symbol
    // number in LEFT.
    EXPECT_EQ(TREE.VARIETY[3], NTIMES);
    EXPECT_EQ(TREE.LEFT[TREE.LEFT[3]], a);
}

TEST_F(ExprcmpTest, NegatedStrings) {
    struct Case {
        Toks in, out;
    };
    // A constant is negated in place, a closing unary minus is removed, and otherwise one is
    // appended. INT32_MIN takes the last way because its negative, 2147483648, does not fit in 32
    // bits.
    const std::vector<Case> cases = {
        {{{NCONST, ic(4)}}, {{NCONST, ic(-4)}}},
        {{{NIDENT, a}, {NUMNUS, 0}}, {{NIDENT, a}}},
        {{{NIDENT, a}, {NIDENT, b}, {NPLUS, 0}}, {{NIDENT, a}, {NIDENT, b}, {NPLUS, 0}, {NUMNUS, 0}}},
        {{{NCONST, ic(INT32_MIN)}}, {{NCONST, ic(INT32_MIN)}, {NUMNUS, 0}}},
    };
    for (const Case& t : cases) {
        // NEGCNS may lengthen the string by one token, so the buffers need room beyond the longest
        // input of three.
        int tok[8] = {}, pnt[8] = {};
        for (int q = 1; q <= t.in.n(); ++q) tok[q] = t.in.t(q), pnt[q] = t.in.p(q);
        int n = t.in.n();
        NEGCNS(tok, pnt, n);
        EXPECT_EQ(Toks::of(tok, pnt, n), t.out) << t.in.show();
    }
}

TEST_F(ExprcmpTest, StoredExpressionsAndNameLists) {
    const Toks ab{{NIDENT, a}, {NIDENT, b}, {NPLUS, 0}};
    const int e1 = EXPADD(ab.n(), ab.T(), ab.P());
    const int e2 = EXPADD(ab.n(), ab.T(), ab.P());
    ASSERT_NE(e1, e2);
    // 4 stands for the same tokens in the same order, even under two numbers; the commuted sum
    // below gives -1 instead.
    EXPECT_EQ(EXPSAME(e1, e2), 4);
    EXPECT_EQ(EXPSAME(e1, e1), 4);
    const Toks ba{{NIDENT, b}, {NIDENT, a}, {NPLUS, 0}};
    EXPECT_EQ(EXPSAME(e1, EXPADD(ba.n(), ba.T(), ba.P())), -1);

    auto list = [](int id) {
        int start = 0, len = 0;
        EXPGET(id, start, len);
        // Toks::of reads from index 1, so it is handed the address one element before the first
        // token.
        return Toks::of(&EXPTAB.TOK[start - 1], &EXPTAB.PNT[start - 1], len);
    };
    int expr = 0;
    // The second a is skipped. In the stored list a comma follows each name from the second on, so
    // a and b give a b comma.
    const int syms[] = {a, b, a};
    UTACLS(3, syms, expr);
    EXPECT_EQ(list(expr), (Toks{{NIDENT, a}, {NIDENT, b}, {NCOMMA, 0}}));
    const int old = expr;
    const int more[] = {b, c};
    UTACLS(2, more, expr);
    EXPECT_EQ(list(expr), (Toks{{NIDENT, a}, {NIDENT, b}, {NCOMMA, 0}, {NIDENT, c}, {NCOMMA, 0}}));
    const int again = expr;
    // The name b is already in the list, so the contents stay the same, yet the caller still
    // receives a new expression number.
    UTACLS(1, more, expr);
    EXPECT_NE(expr, again);
    EXPECT_EQ(list(expr), list(again));
    EXPECT_NE(old, again);
    // A list that would pass its buffer is refused with message 11.
    std::vector<int> many(UTACLS_MAX);
    for (int s = 0; s < UTACLS_MAX; ++s) many[static_cast<std::size_t>(s)] = var("V" + std::to_string(s), TINT);
    int big = 0;
    // The names must all differ, since repeats would be skipped. A list of n names takes 2n - 1
    // tokens, and on refusal big keeps its 0.
    UTACLS(UTACLS_MAX, many.data(), big);
    EXPECT_EQ(big, 0);
    EXPECT_EQ(test::heldCount(MSG_T, 11, "UTACLS"), 1);
}

}  // namespace
}  // namespace zolt
