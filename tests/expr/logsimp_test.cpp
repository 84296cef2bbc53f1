/*
 * Exercises the simplifier of logical conditions, which are held as postfix strings of token and
 * pointer pairs. Helpers build such strings, copy them into work arrays counted from 1, run the
 * routine under test in place and compare what is left. Fixed tables pin down single rewrites. Two
 * further tests evaluate the string before and after over a range of integers, so that they check
 * the meaning rather than the form. The remaining tests cover negation, the comparison of two
 * conditions, and rewrites of stored expressions, which are addressed by id.
 */
#include "expr/logsimp.h"

#include <functional>
#include <map>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "core/exptab.h"
#include "expr/tree.h"
#include "expr_strings.h"
#include "support/messages.h"

namespace zolt {
namespace {

using test::Toks;

class LogsimpTest : public test::ExprTest {
protected:
    void SetUp() override {
        ExprTest::SetUp();
        test::holdMessages();
        i = var("I", TINT);
        j = var("J", TINT);
        k = var("K", TINT);
        n = var("N", TINT);
        x = var("X", TREAL);
        a = var("LA", TLOGIC);
        b = var("LB", TLOGIC);
        z = var("Z", TCMPLX);
        dz = var("DZ", TDBLCX);
    }

    // Slot 0 stays unused because the strings count from 1. LGSMPL rewrites both arrays in place
    // and changes len, so the result is read back with the new length. The limit of 190 stays
    // below the 200 slots of the arrays.
    static Toks simplify(const Toks& s) {
        int tok[200] = {}, pnt[200] = {};
        for (int q = 1; q <= s.n(); ++q) tok[q] = s.t(q), pnt[q] = s.p(q);
        int len = s.n();
        LGSMPL(len, tok, pnt, 190);
        return Toks::of(tok, pnt, len);
    }
    // Works as simplify does, but the caller may lower cap to the length of the string, which
    // leaves LOGNOT no slot for another token.
    static Toks negate(const Toks& s, int cap = 190) {
        int tok[200] = {}, pnt[200] = {};
        for (int q = 1; q <= s.n(); ++q) tok[q] = s.t(q), pnt[q] = s.p(q);
        int len = s.n();
        LOGNOT(len, tok, pnt, cap);
        return Toks::of(tok, pnt, len);
    }
    // Operands come before the operator, so rel(i, NGT, c3) is I, 3, .GT. and reads I > 3. The
    // defaults fit a name on the left and a constant on the right; any other pairing must pass its
    // token kinds, or a symbol number would be taken for a constant number.
    static Toks rel(int l, int op, int r, int lt = NIDENT, int rt = NCONST) { return Toks{{lt, l}, {rt, r}, {op, 0}}; }
    // In postfix, joining two conditions is plain concatenation followed by the operator: two
    // comparisons of 3 tokens each give 7.
    static Toks both(const Toks& p, const Toks& q, int op) {
        Toks s = p;
        for (int m = 1; m <= q.n(); ++m) s.add(q.t(m), q.p(m));
        return s.add(op);
    }
    static Toks truth(bool v) { return Toks{{NCONST, v ? CT_TRUE : CT_FALSE}}; }

    // The value of a condition on an integer I; none when it holds anything else.
    std::optional<bool> holds(const Toks& s, long long value) const {
        // Evaluates the postfix string on a stack, with truth values kept as 1 and 0. Two empty
        // results compare equal in ASSERT_EQ, so a test that relies on this function must build
        // its strings from the tokens handled here; otherwise the comparison proves nothing.
        std::vector<long long> st;
        for (int q = 1; q <= s.n(); ++q) {
            const int t = s.t(q), p = s.p(q);
            if (t == NIDENT) {
                if (p != i) return std::nullopt;
                st.push_back(value);
            } else if (t == NCONST) {
                // The logical constants share the token NCONST with numbers, so they are sorted
                // out by pointer before the integer check.
                if (p == CT_TRUE || p == CT_FALSE) {
                    st.push_back(p == CT_TRUE);
                } else {
                    if (!ctIsInt(p)) return std::nullopt;
                    st.push_back(ctValue(p));
                }
            } else if (t == NNOT || t == NUMNUS) {
                st.back() = t == NNOT ? !st.back() : -st.back();
            } else {
                // The right operand was pushed last and is therefore on top. For I, 3, .LT. with I
                // = 2, r is 3 and l is 2, and the slot of l is overwritten with 1. Swapping the
                // two would turn each ordering relation around.
                const long long r = st.back();
                st.pop_back();
                const long long l = st.back();
                long long v = 0;
                switch (t) {
                    case NLT: v = l < r; break;
                    case NLE: v = l <= r; break;
                    case NEQ: v = l == r; break;
                    case NNE: v = l != r; break;
                    case NGT: v = l > r; break;
                    case NGE: v = l >= r; break;
                    case NAND: v = l && r; break;
                    case NOR: v = l || r; break;
                    case NPLUS: v = l + r; break;
                    case NMINUS: v = l - r; break;
                    default: return std::nullopt;
                }
                st.back() = v;
            }
        }
        // A well-formed condition leaves exactly one value; operands left over mean that an
        // operator is missing.
        if (st.size() != 1) return std::nullopt;
        return st.back() != 0;
    }

    int i = 0, j = 0, k = 0, n = 0, x = 0, a = 0, b = 0, z = 0, dz = 0;
};

// The infix text only labels a failure; in and out are the postfix strings compared.
struct Case {
    const char* what;
    Toks in, out;
};

TEST_F(LogsimpTest, ConditionsBecomeShorter) {
    // 6 and 8 occur only in expected results, where constants have been moved across the relation:
    // I - 1 > 5 becomes I > 5 + 1, and 10 < I + 2 becomes 10 - 2 < I.
    const int c2 = ic(2), c3 = ic(3), c5 = ic(5), c6 = ic(6), c8 = ic(8), c10 = ic(10);
    const Toks la{{NIDENT, a}}, lb{{NIDENT, b}};
    const Toks iGt3 = rel(i, NGT, c3), iGt5 = rel(i, NGT, c5);
    const std::vector<Case> cases = {
        {".NOT.(I .LT. N)", Toks(rel(i, NLT, n, NIDENT, NIDENT)).add(NNOT), rel(i, NGE, n, NIDENT, NIDENT)},
        {".NOT.(I .GT. 3 .AND. J .LT. 5)", Toks(both(iGt3, rel(j, NLT, c5), NAND)).add(NNOT),
         both(Toks(iGt3).add(NNOT), Toks(rel(j, NLT, c5)).add(NNOT), NOR)},
        {"3 .LT. 5", rel(c3, NLT, c5, NCONST), truth(true)},
        {"N .GE. N", rel(n, NGE, n, NIDENT, NIDENT), truth(true)},
        {"N .NE. N", rel(n, NNE, n, NIDENT, NIDENT), truth(false)},
        {"2 .EQ. 2.0 stays", rel(c2, NEQ, rc("2.0"), NCONST), rel(c2, NEQ, rc("2.0"), NCONST)},
        {"10 .LT. I + 2", {{NCONST, c10}, {NIDENT, i}, {NCONST, c2}, {NPLUS, 0}, {NLT, 0}}, rel(c8, NLT, i, NCONST, NIDENT)},
        {"I - 1 .GT. 5", {{NIDENT, i}, {NCONST, 1}, {NMINUS, 0}, {NCONST, c5}, {NGT, 0}}, rel(i, NGT, c6)},
        {"3 .LT. -I", {{NCONST, c3}, {NIDENT, i}, {NUMNUS, 0}, {NLT, 0}}, rel(ic(-3), NGT, i, NCONST, NIDENT)},
        {"I>3 .AND. I>5", both(iGt3, iGt5, NAND), iGt5},
        {"I>3 .OR. I>5", both(iGt3, iGt5, NOR), iGt3},
        {"I<3 .AND. I>5", both(rel(i, NLT, c3), iGt5, NAND), truth(false)},
        {"I<=3 .OR. I>2", both(rel(i, NLE, c3), rel(i, NGT, c2), NOR), truth(true)},
        {"I>3 .OR. I=3", both(iGt3, rel(i, NEQ, c3), NOR), rel(i, NGE, c3)},
        {"I=3 .OR. I>3", both(rel(i, NEQ, c3), iGt3, NOR), rel(i, NGE, c3)},
        {"I>=3 .AND. I/=3", both(rel(i, NGE, c3), rel(i, NNE, c3), NAND), iGt3},
        {"I/=3 .AND. I>=3", both(rel(i, NNE, c3), rel(i, NGE, c3), NAND), iGt3},
        {"3 < I .AND. I > 5: the constant read on the right", both(rel(c3, NLT, i, NCONST, NIDENT), iGt5, NAND), iGt5},
        {"LA .AND. LB .AND. LA", both(both(la, lb, NAND), la, NAND), both(lb, la, NAND)},
        {"LA .AND. .TRUE.", both(la, truth(true), NAND), la},
        {"LA .OR. .TRUE.", both(la, truth(true), NOR), truth(true)},
        {".FALSE. .OR. LA", both(truth(false), la, NOR), la},
        {"LA .EQV. LA", both(la, la, NEQV), truth(true)},
        {"LA .NEQV. LA", both(la, la, NNEQV), truth(false)},
        {".NOT. .TRUE.", Toks(truth(true)).add(NNOT), truth(false)},
        {"I - J .LT. 0", {{NIDENT, i}, {NIDENT, j}, {NMINUS, 0}, {NCONST, CT_INT_ZERO}, {NLT, 0}},
         rel(i, NLT, j, NIDENT, NIDENT)},
        {"I - J .EQ. 0 stays", {{NIDENT, i}, {NIDENT, j}, {NMINUS, 0}, {NCONST, CT_INT_ZERO}, {NEQ, 0}},
         {{NIDENT, i}, {NIDENT, j}, {NMINUS, 0}, {NCONST, CT_INT_ZERO}, {NEQ, 0}}},
        {"(LA) .AND. LB loses its parentheses", {{NIDENT, a}, {TK_KEEPPAREN, 0}, {NIDENT, b}, {NAND, 0}},
         both(la, lb, NAND)},
    };
    // The second call to simplify is part of the failure text and runs only when the comparison
    // fails.
    for (const Case& c : cases) EXPECT_EQ(simplify(c.in), c.out) << c.what << ": " << simplify(c.in).show();
    EXPECT_EQ(MSG.NMSG, 0);
}

TEST_F(LogsimpTest, ProductAndAbsRulesOnlyForNonzeroIntegerFactors) {
    const int c3 = ic(3), half = rc("0.5"), c2 = ic(2);
    const Toks zero{{NCONST, CT_INT_ZERO}};
    const std::vector<Case> cases = {
        {"0 .EQ. 3 * I", {{NCONST, CT_INT_ZERO}, {NCONST, c3}, {NIDENT, i}, {NTIMES, 0}, {NEQ, 0}},
         rel(CT_INT_ZERO, NEQ, i, NCONST, NIDENT)},
        {"0 .EQ. 0 * X stays", {{NCONST, CT_INT_ZERO}, {NCONST, CT_INT_ZERO}, {NIDENT, x}, {NTIMES, 0}, {NEQ, 0}},
         {{NCONST, CT_INT_ZERO}, {NCONST, CT_INT_ZERO}, {NIDENT, x}, {NTIMES, 0}, {NEQ, 0}}},
        {"0 .EQ. 0.5 * X stays", {{NCONST, CT_INT_ZERO}, {NCONST, half}, {NIDENT, x}, {NTIMES, 0}, {NEQ, 0}},
         {{NCONST, CT_INT_ZERO}, {NCONST, half}, {NIDENT, x}, {NTIMES, 0}, {NEQ, 0}}},
        {"ABS(2 * X) .GE. X", {{NCONST, c2}, {NIDENT, x}, {NTIMES, 0}, {NABS, 0}, {NIDENT, x}, {NGE, 0}}, truth(true)},
        {"ABS(0.5 * X) .GE. X stays", {{NCONST, half}, {NIDENT, x}, {NTIMES, 0}, {NABS, 0}, {NIDENT, x}, {NGE, 0}},
         {{NCONST, half}, {NIDENT, x}, {NTIMES, 0}, {NABS, 0}, {NIDENT, x}, {NGE, 0}}},
        {"ABS(0 * X) .GE. X stays",
         {{NCONST, CT_INT_ZERO}, {NIDENT, x}, {NTIMES, 0}, {NABS, 0}, {NIDENT, x}, {NGE, 0}},
         {{NCONST, CT_INT_ZERO}, {NIDENT, x}, {NTIMES, 0}, {NABS, 0}, {NIDENT, x}, {NGE, 0}}},
    };
    for (const Case& c : cases) EXPECT_EQ(simplify(c.in), c.out) << c.what << ": " << simplify(c.in).show();
}

// Runs through 2 operators, 36 pairs of relations and 9 pairs of constants, 648 conditions in all.
// The constants 2, 3 and 4 make the first bound smaller than, equal to and larger than the second,
// with gaps of one and two, where the step from .LT. to .LE. matters for integers.
TEST_F(LogsimpTest, TwoComparisonsOfOneExpressionCombineSoundly) {
    const int rels[] = {NLT, NLE, NEQ, NNE, NGT, NGE};
    int combined = 0;
    for (int op : {NAND, NOR})
        for (int p : rels)
            for (int q : rels)
                for (int c1 : {2, 3, 4})
                    for (int c2 : {2, 3, 4}) {
                        const Toks in = both(rel(i, p, ic(c1)), rel(i, q, ic(c2)), op);
                        const Toks out = simplify(in);
                        combined += out.n() < in.n();
                        // The values reach past the constants on both sides, so the open ends of
                        // each range are tested along with the bounds.
                        for (long long v = -1; v <= 7; ++v)
                            ASSERT_EQ(holds(out, v), holds(in, v)) << in.show() << " -> " << out.show() << " at " << v;
                    }
    // A simplifier that returned its input unchanged would pass the checks above; this lower limit
    // makes sure that many of the 648 really shrink.
    EXPECT_GT(combined, 300);
}

TEST_F(LogsimpTest, NegationOfEveryRelational) {
    const int pairs[][2] = {{NLT, NGE}, {NLE, NGT}, {NEQ, NNE}, {NNE, NEQ}, {NGT, NLE}, {NGE, NLT}};
    for (const auto& p : pairs) {
        EXPECT_EQ(negate(rel(i, p[0], n, NIDENT, NIDENT)), rel(i, p[1], n, NIDENT, NIDENT)) << p[0];
        // LOGREL is expected to give the opposite for the four ordering relations but not for .EQ.
        // and .NE., whose negation therefore cannot rest on it alone.
        EXPECT_EQ(LOGREL(p[0]) == p[1], p[0] != NEQ && p[0] != NNE);
    }
    const Toks la{{NIDENT, a}}, lb{{NIDENT, b}};
    // .EQV. is negated by an appended .NOT. and not by a change to .NEQV., although LOGCMP treats
    // those two as opposites.
    EXPECT_EQ(negate(both(la, lb, NEQV)), Toks(both(la, lb, NEQV)).add(NNOT));
    EXPECT_EQ(negate(Toks(la).add(NNOT)), la);
    // Moving the negation inwards would need two .NOT. tokens here, 5 tokens instead of 4. With
    // two comparisons, as in the next check, the relations absorb it and the length stays at 7.
    EXPECT_EQ(negate(both(la, lb, NAND)), Toks(both(la, lb, NAND)).add(NNOT));
    EXPECT_EQ(negate(both(rel(i, NLT, n, NIDENT, NIDENT), rel(j, NGT, k, NIDENT, NIDENT), NAND)),
              both(rel(i, NGE, n, NIDENT, NIDENT), rel(j, NLE, k, NIDENT, NIDENT), NOR));
    // No room for the appended .NOT.: reported, the string as it was.
    EXPECT_EQ(negate(both(la, lb, NEQV), 3), both(la, lb, NEQV));
    // A count of exactly one also shows that the earlier negations in this test did not report the
    // message.
    EXPECT_EQ(test::heldCount(MSG_T, 11, "LOGNOT"), 1);
}

TEST_F(LogsimpTest, ConditionsCompared) {
    // The checks below fix three results: 1 for equal conditions, 2 when one is the negation of
    // the other, and -1 when neither is found. The order of the arguments does not matter for a
    // .NOT. on one side.
    auto cmp = [](const Toks& p, const Toks& q) { return LOGCMP(p.T(), p.P(), p.n(), q.T(), q.P(), q.n()); };
    const Toks lt = rel(i, NLT, n, NIDENT, NIDENT), ge = rel(i, NGE, n, NIDENT, NIDENT);
    const Toks la{{NIDENT, a}}, lb{{NIDENT, b}};
    EXPECT_EQ(cmp(lt, lt), 1);
    EXPECT_EQ(cmp(lt, ge), 2);
    EXPECT_EQ(cmp(la, Toks(la).add(NNOT)), 2);
    EXPECT_EQ(cmp(Toks(la).add(NNOT), la), 2);
    EXPECT_EQ(cmp(both(la, lb, NEQV), both(la, lb, NNEQV)), 2);
    EXPECT_EQ(cmp(lt, rel(j, NGE, n, NIDENT, NIDENT)), -1);
    EXPECT_EQ(cmp(la, Toks(lb).add(NNOT)), -1);
}

TEST_F(LogsimpTest, DeMorganAndComplexReassembly) {
    const Toks la{{NIDENT, a}}, lb{{NIDENT, b}};
    int tok[20] = {}, pnt[20] = {};
    const Toks in = both(Toks(la).add(NNOT), Toks(lb).add(NNOT), NAND);
    for (int q = 1; q <= in.n(); ++q) tok[q] = in.t(q), pnt[q] = in.p(q);
    int len = in.n();
    // This goes the other way from LOGNOT: LA .NOT. LB .NOT. .AND. has 5 tokens, and pulling the
    // negation out leaves LA LB .OR. .NOT. with 4.
    TRLOGC(len, tok, pnt);
    EXPECT_EQ(Toks::of(tok, pnt, len), Toks(both(la, lb, NOR)).add(NNOT));

    auto stored = [](const Toks& s) { return EXPADD(s.n(), s.T(), s.P()); };
    auto fetch = [](int id) {
        int start = 0, n = 0;
        // EXPGET gives the index of the first token. Toks::of reads from element 1 of what it is
        // given, hence the address one before the start.
        EXPGET(id, start, n);
        return Toks::of(&EXPTAB.TOK[start - 1], &EXPTAB.PNT[start - 1], n);
    };
    // Stands for CMPLX(REAL(Z), AIMAG(Z)) * X. The pattern is only the front part of the string,
    // so the rest must survive the rewrite, and the result gets an id of its own.
    const int e = stored(Toks{{NIDENT, z}, {NREAL, 0}, {NIDENT, z}, {NAIMAG, 0}, {NCMPLX, 0}, {NIDENT, x}, {NTIMES, 0}});
    const int r = BNCXIOMD(e);
    EXPECT_NE(r, e);
    EXPECT_EQ(fetch(r), (Toks{{NIDENT, z}, {NIDENT, x}, {NTIMES, 0}}));
    // A double-precision Z would lose its precision; another Z is not Z.
    const int d = stored(Toks{{NIDENT, dz}, {NREAL, 0}, {NIDENT, dz}, {NAIMAG, 0}, {NCMPLX, 0}});
    // Getting the same id back is the sign that nothing was rewritten.
    EXPECT_EQ(BNCXIOMD(d), d);
    const int w = var("W", TCMPLX);
    const int o = stored(Toks{{NIDENT, z}, {NREAL, 0}, {NIDENT, w}, {NAIMAG, 0}, {NCMPLX, 0}});
    EXPECT_EQ(BNCXIOMD(o), o);
}

TEST_F(LogsimpTest, SimplifiedConditionsHoldWhereTheInputDid) {
    // The seed is fixed and the generator's sequence is set by the standard, so each run tests the
    // same conditions. Taking the remainder keeps the choice the same with any library, which a
    // standard distribution would not promise.
    std::mt19937 rng(11);
    auto pick = [&rng](int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); };
    // An integer side: I, a constant, I + c, I - c, -I.
    auto side = [&](Toks& s) {
        switch (pick(5)) {
            case 0: s.add(NIDENT, i); break;
            case 1: s.add(NCONST, ic(pick(7) - 3)); break;
            case 2: s.add(NIDENT, i).add(NCONST, ic(pick(4))).add(NPLUS); break;
            case 3: s.add(NIDENT, i).add(NCONST, ic(pick(4))).add(NMINUS); break;
            default: s.add(NIDENT, i).add(NUMNUS); break;
        }
    };
    // The type is std::function because the body calls itself. Depth 0 forces a comparison and
    // ends the recursion. A comparison has at most 3 + 3 + 1 = 7 tokens, and each level at most
    // doubles the string and adds one operator: 15, 31, then 63 at depth 3, well within the 200
    // slots of simplify.
    std::function<void(Toks&, int)> cond = [&](Toks& s, int depth) {
        const int kind = depth == 0 ? 0 : pick(6);
        if (kind <= 1) {
            side(s);
            side(s);
            // Relies on the six relational codes following one another from NLT.
            s.add(NLT + pick(6));
        } else if (kind == 2) {
            cond(s, depth - 1);
            s.add(NNOT);
        } else if (kind == 3) {
            s.add(NCONST, pick(2) == 0 ? CT_TRUE : CT_FALSE);
        } else {
            cond(s, depth - 1);
            cond(s, depth - 1);
            s.add(pick(2) == 0 ? NAND : NOR);
        }
    };
    int shorter = 0;
    for (int t = 0; t < 600; ++t) {
        Toks in;
        cond(in, 3);
        const Toks out = simplify(in);
        shorter += out.n() < in.n();
        // Constants run from -3 to 3 and offsets from 0 to 3, so a side with an offset meets a
        // constant between I = -6 (I + 3 = -3) and I = 6 (I - 3 = 3). This range contains all
        // those turning points.
        for (long long v = -6; v <= 6; ++v)
            ASSERT_EQ(holds(out, v), holds(in, v)) << in.show() << " -> " << out.show() << " at " << v;
    }
    EXPECT_GT(shorter, 200);
    EXPECT_EQ(MSG.NMSG, 0);
}

}  // namespace
}  // namespace zolt
