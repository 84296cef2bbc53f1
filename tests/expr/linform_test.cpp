#include "expr/linform.h"

#include <functional>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "expr/tree.h"
#include "expr_strings.h"
#include "int_eval.h"
#include "support/messages.h"

namespace zolt {
namespace {

using test::Toks;

class LinformTest : public test::ExprTest {
protected:
    void SetUp() override {
        ExprTest::SetUp();
        // Messages are held back so that the tests can count them: a good split leaves NMSG at 0.
        test::holdMessages();
        i = var("I", TINT);
        j = var("J", TINT);
        k = var("K", TINT);
        n = var("N", TINT);
    }

    // Builds s, finds the pivot I and runs TRESHF.
    void shape(const Toks& s) {
        TREBLD(s.T(), s.P(), s.n(), 0);
        FNDPVT(NIDENT, i);
        TRESHF();
    }
    static Toks stride() { return Toks::of(LINF.STRTOK, LINF.STRPNT, LINF.STRLEN); }
    static Toks offset() { return Toks::of(LINF.OFFTOK, LINF.OFFPNT, LINF.OFFLEN); }
    // Writes the current tree back as RPN, so it shows what TRESHF has made of the input. The
    // limit of 2990 stays below the array size.
    static Toks tree() {
        static int tok[3000], pnt[3000];
        int len = 0;
        TRETRV(TREE.ROOT, tok, pnt, len, 2990);
        return Toks::of(tok, pnt, len);
    }

    // Symbol numbers, set anew for each test; they go into NIDENT tokens and are the keys of the
    // evaluation points.
    int i = 0, j = 0, k = 0, n = 0;
};

struct Case {
    const char* what;
    Toks in;
    int form;
    Toks stride, offset;
};

TEST_F(LinformTest, TheFourShapes) {
    // Constant tokens carry table ids, not values, and {NCONST, 1} is the entry for one. The
    // strings can be compared by id because equal integers share an entry.
    const int c2 = ic(2), c3 = ic(3), c5 = ic(5), m2 = ic(-2), m5 = ic(-5), m1 = CT_INT_MINUS_ONE;
    const Toks one{{NCONST, 1}}, zero{{NCONST, CT_INT_ZERO}};
    const std::vector<Case> cases = {
        {"I", {{NIDENT, i}}, LF_ALONE, one, zero},
        {"I + 5", {{NIDENT, i}, {NCONST, c5}, {NPLUS, 0}}, LF_PLUS, one, {{NCONST, c5}}},
        {"I - 5", {{NIDENT, i}, {NCONST, c5}, {NMINUS, 0}}, LF_PLUS, one, {{NCONST, m5}}},
        {"5 - I", {{NCONST, c5}, {NIDENT, i}, {NMINUS, 0}}, LF_BOTH, {{NCONST, m1}}, {{NCONST, c5}}},
        {"I - N", {{NIDENT, i}, {NIDENT, n}, {NMINUS, 0}}, LF_PLUS, one, {{NIDENT, n}, {NUMNUS, 0}}},
        {"2 * I", {{NCONST, c2}, {NIDENT, i}, {NTIMES, 0}}, LF_TIMES, {{NCONST, c2}}, zero},
        {"2 * I + N", {{NCONST, c2}, {NIDENT, i}, {NTIMES, 0}, {NIDENT, n}, {NPLUS, 0}}, LF_BOTH,
         {{NCONST, c2}}, {{NIDENT, n}}},
        {"N - 2 * I", {{NIDENT, n}, {NCONST, c2}, {NIDENT, i}, {NTIMES, 0}, {NMINUS, 0}}, LF_BOTH,
         {{NCONST, m2}}, {{NIDENT, n}}},
        {"2 * I - N", {{NCONST, c2}, {NIDENT, i}, {NTIMES, 0}, {NIDENT, n}, {NMINUS, 0}}, LF_BOTH,
         {{NCONST, c2}}, {{NIDENT, n}, {NUMNUS, 0}}},
        {"N - J * I", {{NIDENT, n}, {NIDENT, j}, {NIDENT, i}, {NTIMES, 0}, {NMINUS, 0}}, LF_BOTH,
         {{NIDENT, j}, {NUMNUS, 0}}, {{NIDENT, n}}},
        {"(I + 1) * 3", {{NIDENT, i}, {NCONST, 1}, {NPLUS, 0}, {NCONST, c3}, {NTIMES, 0}}, LF_BOTH,
         {{NCONST, c3}}, {{NCONST, c3}}},
        {"J + (I + K)", {{NIDENT, j}, {NIDENT, i}, {NIDENT, k}, {NPLUS, 0}, {NPLUS, 0}}, LF_PLUS, one,
         {{NIDENT, j}, {NIDENT, k}, {NPLUS, 0}}},
        {"I * 2 + J - 3", {{NIDENT, i}, {NCONST, c2}, {NTIMES, 0}, {NIDENT, j}, {NPLUS, 0}, {NCONST, c3}, {NMINUS, 0}},
         LF_BOTH, {{NCONST, c2}}, {{NIDENT, j}, {NCONST, c3}, {NMINUS, 0}}},
        {"-I + 4", {{NIDENT, i}, {NUMNUS, 0}, {NCONST, ic(4)}, {NPLUS, 0}}, LF_BOTH, {{NCONST, m1}},
         {{NCONST, ic(4)}}},
        {"K - (J - I)", {{NIDENT, k}, {NIDENT, j}, {NIDENT, i}, {NMINUS, 0}, {NMINUS, 0}}, LF_PLUS, one,
         {{NIDENT, k}, {NIDENT, j}, {NMINUS, 0}}},
    };
    const std::vector<std::map<int, long long>> points = {{{i, 3}, {j, -4}, {k, 7}, {n, 2}},
                                                          {{i, -1}, {j, 5}, {k, 0}, {n, -6}}};
    for (const Case& c : cases) {
        shape(c.in);
        EXPECT_EQ(TREE.PIVSTS, 0) << c.what;
        EXPECT_EQ(LINF.FORM, c.form) << c.what;
        EXPECT_EQ(stride(), c.stride) << c.what << ": " << stride().show();
        EXPECT_EQ(offset(), c.offset) << c.what << ": " << offset().show();
        // The rotated tree computes what the input did, and so do the parts.
        const Toks after = tree();
        for (const auto& at : points) {
            const long long want = *test::evalInt(c.in, at);
            // The result is compared as an optional, so a tree that cannot be evaluated fails the
            // check instead of being dereferenced.
            EXPECT_EQ(test::evalInt(after, at), want) << c.what << ": " << after.show();
            EXPECT_EQ(at.at(i) * *test::evalInt(stride(), at) + *test::evalInt(offset(), at), want) << c.what;
        }
    }
    EXPECT_EQ(MSG.NMSG, 0);
}

TEST_F(LinformTest, APivotUnderAnotherOperatorIsNotLinear) {
    const int c2 = ic(2);
    // I / 2 + 1, MOD(I, N) and N + I ** 2: in each, an operator other than +, - and * stands over
    // I.
    const Toks cases[] = {
        {{NIDENT, i}, {NCONST, c2}, {NDIVID, 0}, {NCONST, 1}, {NPLUS, 0}},
        {{NIDENT, i}, {NIDENT, n}, {NMOD, 0}},
        {{NIDENT, n}, {NIDENT, i}, {NCONST, c2}, {NEXPON, 0}, {NPLUS, 0}},
    };
    for (const Toks& c : cases) {
        // LINF keeps its contents between calls, so the form is cleared first; a 0 afterwards
        // proves that none was set.
        LINF.FORM = 0;
        shape(c);
        EXPECT_EQ(TREE.PIVSTS, -1) << c.show();
        EXPECT_EQ(LINF.FORM, 0);
    }
}

TEST_F(LinformTest, ShuffleOnlyBringsThePivotUp) {
    LINF.SHUFFLE = true;
    shape(Toks{{NIDENT, j}, {NIDENT, i}, {NIDENT, k}, {NPLUS, 0}, {NPLUS, 0}});
    EXPECT_EQ(TREE.PIVSTS, 0);
    EXPECT_EQ(LINF.FORM, 0);
    EXPECT_EQ(LINF.STRLEN, 0);
    EXPECT_EQ(TREE.RIGHT[TREE.ROOT], TREE.PIVNOD);
    // A product over a sum is not distributed in this mode.
    shape(Toks{{NIDENT, i}, {NCONST, 1}, {NPLUS, 0}, {NCONST, ic(3)}, {NTIMES, 0}});
    // In the normal mode the same input gives stride 3 and offset 3; here the string must come
    // back unchanged.
    EXPECT_EQ(tree(), (Toks{{NIDENT, i}, {NCONST, 1}, {NPLUS, 0}, {NCONST, ic(3)}, {NTIMES, 0}}));
}

TEST_F(LinformTest, WithoutAPivotNothingIsDone) {
    TREBLD(Toks{{NIDENT, i}, {NIDENT, i}, {NPLUS, 0}}.T(), Toks{{NIDENT, i}, {NIDENT, i}, {NPLUS, 0}}.P(), 3, 0);
    FNDPVT(NIDENT, i);
    TRESHF();
    EXPECT_EQ(test::heldCount(MSG_F, 41, "TRESHF"), 1);
}

TEST_F(LinformTest, RandomLinearExpressionsSplitIntoStrideAndOffset) {
    // The fixed seed gives the same 500 expressions on every run, so a failure can be repeated.
    std::mt19937 rng(5);
    auto pick = [&rng](int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); };
    // A random expression over J, K and constants with I once, under +, - and *.
    std::function<void(Toks&, int, bool)> grow = [&](Toks& s, int depth, bool pivot) {
        if (depth == 0 || (!pivot && pick(3) == 0)) {
            if (pivot) {
                s.add(NIDENT, i);
            } else if (pick(2) == 0) {
                s.add(NIDENT, pick(2) == 0 ? j : k);
            } else {
                // Values run from -4 to 4. Zero is among them, so a factor can also wipe out the
                // stride.
                s.add(NCONST, ic(pick(9) - 4));
            }
            return;
        }
        if (pick(6) == 0) {
            grow(s, depth - 1, pivot);
            s.add(NUMNUS);
            return;
        }
        const bool left = pick(2) == 0;
        grow(s, depth - 1, pivot && left);
        grow(s, depth - 1, pivot && !left);
        static constexpr int ops[] = {NPLUS, NMINUS, NTIMES};
        s.add(ops[pick(3)]);
    };
    const std::vector<std::map<int, long long>> points = {{{i, 3}, {j, -4}, {k, 7}},
                                                          {{i, -2}, {j, 5}, {k, 1}},
                                                          {{i, 9}, {j, 0}, {k, -3}}};
    for (int t = 0; t < 500; ++t) {
        Toks in;
        grow(in, 5, true);
        shape(in);
        ASSERT_EQ(TREE.PIVSTS, 0) << in.show();
        const Toks after = tree(), s = stride(), o = offset();
        for (int q = 1; q <= s.n(); ++q) ASSERT_FALSE(s.t(q) == NIDENT && s.p(q) == i) << in.show();
        for (int q = 1; q <= o.n(); ++q) ASSERT_FALSE(o.t(q) == NIDENT && o.p(q) == i) << in.show();
        for (const auto& at : points) {
            const auto want = test::evalInt(in, at);
            ASSERT_TRUE(want.has_value());
            ASSERT_EQ(test::evalInt(after, at), want) << in.show() << " -> " << after.show();
            ASSERT_EQ(at.at(i) * *test::evalInt(s, at) + *test::evalInt(o, at), *want)
                << in.show() << ": " << s.show() << " / " << o.show() << " form " << LINF.FORM;
        }
    }
    EXPECT_EQ(MSG.NMSG, 0);
}

}  // namespace
}  // namespace zolt
