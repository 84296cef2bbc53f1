/*
 * Checks the expression cleaner EXPCLN, which turns a postfix string into a tree, folds,
 * distributes and collects terms, and writes the string back in place. SMPLFY and SPECEXPR are
 * tested too, both working on the string in RPNBUF. Expected strings are compared token by token,
 * and random ones are computed before and after cleaning to show that the value is kept. Switches
 * in CLW, the symbol table, the constant table and the node count in TREE are shared state, so
 * tests of kept results change them in a fixed order between calls.
 */
#include "expr/expcln.h"

#include <climits>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "core/msg.h"
#include "core/runstate.h"
#include "expr/clnsteps.h"
#include "core/ctab.h"
#include "core/rpnbuf.h"
#include "core/symtab.h"
#include "expr/tree.h"
#include "expr_strings.h"
#include "int_eval.h"
#include "support/messages.h"

namespace zolt {
namespace {

using test::Toks;

class ExpclnTest : public test::ExprTest {
protected:
    void SetUp() override {
        ExprTest::SetUp();
        test::holdMessages();
        // X is the one REAL among them; it shows which rewrites are held back for reals.
        i = var("I", TINT);
        j = var("J", TINT);
        m = var("M", TINT);
        n = var("N", TINT);
        x = var("X", TREAL);
    }

    // The string after EXPCLN with the given node base.
    static Toks clean(const Toks& s, int nstart = 0) {
        // The arrays count from 1 and slot 0 is unused, hence a size beyond s.n().
        std::vector<int> tok(static_cast<std::size_t>(s.n()) + 2), pnt(tok.size());
        for (int k = 1; k <= s.n(); ++k) {
            tok[static_cast<std::size_t>(k)] = s.t(k);
            pnt[static_cast<std::size_t>(k)] = s.p(k);
        }
        int len = s.n();
        // EXPCLN rewrites in place and the result can outgrow the input, as when 2 * (N + M) goes
        // from 5 tokens to 7. The room must also cover the longest input, or the copy below would
        // run past the end.
        std::vector<int> bigTok(4100), bigPnt(4100);
        std::copy(tok.begin(), tok.end(), bigTok.begin());
        std::copy(pnt.begin(), pnt.end(), bigPnt.begin());
        // len goes in as the input's length and comes back as the result's. nstart carries the
        // node base or EXPCLN_KEEP_LONGER.
        EXPCLN(bigTok.data(), bigPnt.data(), len, nstart);
        return Toks::of(bigTok.data(), bigPnt.data(), len);
    }

    int i = 0, j = 0, m = 0, n = 0, x = 0;
};

// One string, the form it must be cleaned to, and a label for failures.
struct Case {
    const char* what;
    Toks in, out;
};

TEST_F(ExpclnTest, IntegerExpressionsReachTheirShortForm) {
    const int c2 = ic(2), c3 = ic(3), c5 = ic(5), c7 = ic(7), c4 = ic(4), c12 = ic(12), c10 = ic(10);
    const int cm1 = ic(-1);
    // Constants move together across signs: I - 2 - 3 becomes I - 5, and 5 - (I + 5) leaves only
    // -I. The product 2 * (N + 1) has five tokens before and after distribution, and on such a tie
    // the distributed form stays. Dividing by -1 swaps a difference, so (I - J) / -1 becomes J -
    // I. In the subscript row each argument is cleaned by itself between its parentheses and
    // commas. The rows with X show that neither distribution nor a change of sign is applied to a
    // real.
    const std::vector<Case> cases = {
        {"2 - 1", {{NCONST, c2}, {NCONST, 1}, {NMINUS, 0}}, {{NCONST, 1}}},
        {"N + 1 - 1", {{NIDENT, n}, {NCONST, 1}, {NPLUS, 0}, {NCONST, 1}, {NMINUS, 0}}, {{NIDENT, n}}},
        {"I + 2 + 3", {{NIDENT, i}, {NCONST, c2}, {NPLUS, 0}, {NCONST, c3}, {NPLUS, 0}},
         {{NIDENT, i}, {NCONST, c5}, {NPLUS, 0}}},
        {"I - 2 - 3", {{NIDENT, i}, {NCONST, c2}, {NMINUS, 0}, {NCONST, c3}, {NMINUS, 0}},
         {{NIDENT, i}, {NCONST, c5}, {NMINUS, 0}}},
        {"5 - (I + 5)", {{NCONST, c5}, {NIDENT, i}, {NCONST, c5}, {NPLUS, 0}, {NMINUS, 0}},
         {{NIDENT, i}, {NUMNUS, 0}}},
        {"I + (-3)", {{NIDENT, i}, {NCONST, ic(-3)}, {NPLUS, 0}}, {{NIDENT, i}, {NCONST, c3}, {NMINUS, 0}}},
        {"2 * (N + 1) keeps its distributed form",
         {{NCONST, c2}, {NIDENT, n}, {NCONST, 1}, {NPLUS, 0}, {NTIMES, 0}},
         {{NCONST, c2}, {NIDENT, n}, {NTIMES, 0}, {NCONST, c2}, {NPLUS, 0}}},
        {"N * 1", {{NIDENT, n}, {NCONST, 1}, {NTIMES, 0}}, {{NIDENT, n}}},
        {"1 * N", {{NCONST, 1}, {NIDENT, n}, {NTIMES, 0}}, {{NIDENT, n}}},
        {"N - 0", {{NIDENT, n}, {NCONST, CT_INT_ZERO}, {NMINUS, 0}}, {{NIDENT, n}}},
        {"0 * N", {{NCONST, CT_INT_ZERO}, {NIDENT, n}, {NTIMES, 0}}, {{NCONST, CT_INT_ZERO}}},
        {"0 / N", {{NCONST, CT_INT_ZERO}, {NIDENT, n}, {NDIVID, 0}}, {{NCONST, CT_INT_ZERO}}},
        {"N / 1", {{NIDENT, n}, {NCONST, 1}, {NDIVID, 0}}, {{NIDENT, n}}},
        {"(I - J) / -1", {{NIDENT, i}, {NIDENT, j}, {NMINUS, 0}, {NCONST, cm1}, {NDIVID, 0}},
         {{NIDENT, j}, {NIDENT, i}, {NMINUS, 0}}},
        {"12 / 4", {{NCONST, c12}, {NCONST, c4}, {NDIVID, 0}}, {{NCONST, c3}}},
        {"7 / 2", {{NCONST, c7}, {NCONST, c2}, {NDIVID, 0}}, {{NCONST, c3}}},
        {"(N * 3) / N", {{NIDENT, n}, {NCONST, c3}, {NTIMES, 0}, {NIDENT, n}, {NDIVID, 0}}, {{NCONST, c3}}},
        {"5 negated", {{NCONST, c5}, {NUMNUS, 0}}, {{NCONST, ic(-5)}}},
        {"ABS(-7)", {{NCONST, c7}, {NUMNUS, 0}, {NABS, 0}}, {{NCONST, c7}}},
        {"ABS(-I)", {{NIDENT, i}, {NUMNUS, 0}, {NABS, 0}}, {{NIDENT, i}, {NABS, 0}}},
        {"MOD(7, 3)", {{NCONST, c7}, {NCONST, c3}, {NMOD, 0}}, {{NCONST, 1}}},
        {"MAX(2, 5)", {{NCONST, c2}, {NCONST, c5}, {NMAX, 0}}, {{NCONST, c5}}},
        {"SIGN(3, -1)", {{NCONST, c3}, {NCONST, cm1}, {NSIGN, 0}}, {{NCONST, ic(-3)}}},
        {"2 ** 10", {{NCONST, c2}, {NCONST, c10}, {NEXPON, 0}}, {{NCONST, ic(1024)}}},
        {"2 ** -1", {{NCONST, c2}, {NCONST, cm1}, {NEXPON, 0}}, {{NCONST, CT_INT_ZERO}}},
        {"(-1) ** -3", {{NCONST, cm1}, {NCONST, ic(-3)}, {NEXPON, 0}}, {{NCONST, cm1}}},
        {"A(I + 1 - 1, J * 1)",
         {{NIDENT, m}, {NLPRN, 0}, {NIDENT, i}, {NCONST, 1}, {NPLUS, 0}, {NCONST, 1}, {NMINUS, 0}, {NCOMMA, 0},
          {NIDENT, j}, {NCONST, 1}, {NTIMES, 0}, {NRPRN, 0}},
         {{NIDENT, m}, {NLPRN, 0}, {NIDENT, i}, {NCOMMA, 0}, {NIDENT, j}, {NRPRN, 0}}},
        {"X + 5 is not worth a tree", {{NIDENT, x}, {NCONST, c5}, {NPLUS, 0}},
         {{NIDENT, x}, {NCONST, c5}, {NPLUS, 0}}},
        {"X negated stays", {{NIDENT, x}, {NUMNUS, 0}}, {{NIDENT, x}, {NUMNUS, 0}}},
        {"2 * (X + 1) stays for a real X", {{NCONST, c2}, {NIDENT, x}, {NCONST, 1}, {NPLUS, 0}, {NTIMES, 0}},
         {{NCONST, c2}, {NIDENT, x}, {NCONST, 1}, {NPLUS, 0}, {NTIMES, 0}}},
    };
    for (const Case& c : cases) EXPECT_EQ(clean(c.in), c.out) << c.what << ": " << clean(c.in).show();
    EXPECT_EQ(MSG.NMSG, 0);
}

TEST_F(ExpclnTest, LikeTermsCollect) {
    const int c2 = ic(2), c3 = ic(3), c4 = ic(4);
    const std::vector<Case> cases = {
        {"I - I", {{NIDENT, i}, {NIDENT, i}, {NMINUS, 0}}, {{NCONST, CT_INT_ZERO}}},
        {"N - (N - 1)", {{NIDENT, n}, {NIDENT, n}, {NCONST, 1}, {NMINUS, 0}, {NMINUS, 0}}, {{NCONST, 1}}},
        {"I + I", {{NIDENT, i}, {NIDENT, i}, {NPLUS, 0}}, {{NIDENT, i}, {NCONST, c2}, {NTIMES, 0}}},
        {"3 * N + N", {{NCONST, c3}, {NIDENT, n}, {NTIMES, 0}, {NIDENT, n}, {NPLUS, 0}},
         {{NCONST, c4}, {NIDENT, n}, {NTIMES, 0}}},
        {"3 * N - N", {{NCONST, c3}, {NIDENT, n}, {NTIMES, 0}, {NIDENT, n}, {NMINUS, 0}},
         {{NCONST, c2}, {NIDENT, n}, {NTIMES, 0}}},
        {"2 * K - 2 * K", {{NCONST, c2}, {NIDENT, m}, {NTIMES, 0}, {NCONST, c2}, {NIDENT, m}, {NTIMES, 0}, {NMINUS, 0}},
         {{NCONST, CT_INT_ZERO}}},
        {"I + J - I", {{NIDENT, i}, {NIDENT, j}, {NPLUS, 0}, {NIDENT, i}, {NMINUS, 0}}, {{NIDENT, j}}},
        {"I - 3 * I", {{NIDENT, i}, {NCONST, c3}, {NIDENT, i}, {NTIMES, 0}, {NMINUS, 0}},
         {{NCONST, ic(-2)}, {NIDENT, i}, {NTIMES, 0}}},
        {"X + X stays for a real X", {{NIDENT, x}, {NIDENT, x}, {NPLUS, 0}}, {{NIDENT, x}, {NIDENT, x}, {NPLUS, 0}}},
        {"I + I + J / 2", {{NIDENT, i}, {NIDENT, i}, {NPLUS, 0}, {NIDENT, j}, {NCONST, c2}, {NDIVID, 0}, {NPLUS, 0}},
         {{NIDENT, i}, {NCONST, c2}, {NTIMES, 0}, {NIDENT, j}, {NCONST, c2}, {NDIVID, 0}, {NPLUS, 0}}},
    };
    for (const Case& c : cases) EXPECT_EQ(clean(c.in), c.out) << c.what << ": " << clean(c.in).show();
    // Without collection I - I stays.
    const Toks same{{NIDENT, i}, {NIDENT, i}, {NMINUS, 0}};
    EXPECT_EQ(clean(same, EXPCLN_KEEP_LONGER), same);
}

TEST_F(ExpclnTest, ALongerResultIsKeptOnlyWhenAskedFor) {
    const int c2 = ic(2);
    // 2 * (N + M): distributed it is longer; collected again it is the input.
    const Toks in{{NCONST, c2}, {NIDENT, n}, {NIDENT, m}, {NPLUS, 0}, {NTIMES, 0}};
    // The distributed form 2 * N + 2 * M has seven tokens against five, so the input comes back
    // unless the longer form is asked for.
    EXPECT_EQ(clean(in), in);
    EXPECT_EQ(clean(in, EXPCLN_KEEP_LONGER),
              (Toks{{NCONST, c2}, {NIDENT, n}, {NTIMES, 0}, {NCONST, c2}, {NIDENT, m}, {NTIMES, 0}, {NPLUS, 0}}));
    // Strings beyond the limit are not touched.
    Toks big;
    // Three tokens a round for half the limit plus one rounds is more than EXPCLN_MAX. Every 1 - 1
    // in it could be folded, so an unchanged string shows that the length alone stopped the work.
    for (int k = 0; k < EXPCLN_MAX / 2 + 1; ++k) big.add(NCONST, 1).add(NCONST, 1).add(NMINUS);
    EXPECT_EQ(clean(big), big);
}

TEST_F(ExpclnTest, OverflowingFoldsLeaveTheExpression) {
    const int c2 = ic(2);
    // 2 ** 31 is one above INT_MAX, and (-3) ** 21 is -10460353203. The sum 1200000000 would fit
    // 32 bits but is refused as well, since the limit for sums is narrower than the type. The sign
    // operations on INT_MIN all lead to 2147483648.
    const Toks cases[] = {
        {{NCONST, c2}, {NCONST, ic(31)}, {NEXPON, 0}},
        {{NCONST, ic(-3)}, {NCONST, ic(21)}, {NEXPON, 0}},
        {{NIDENT, n}, {NCONST, ic(100000)}, {NTIMES, 0}, {NCONST, ic(100000)}, {NTIMES, 0}},
        {{NCONST, ic(600000000)}, {NCONST, ic(600000000)}, {NPLUS, 0}},
        {{NCONST, ic(INT_MIN)}, {NABS, 0}},
        {{NCONST, ic(INT_MIN)}, {NCONST, 1}, {NSIGN, 0}},
        {{NCONST, ic(INT_MIN)}, {NUMNUS, 0}, {NIDENT, n}, {NTIMES, 0}},
    };
    for (const Toks& c : cases) {
        const Toks out = clean(c);
        // Only the length is compared, because operands may change places without any fold.
        EXPECT_EQ(out.n(), c.n()) << c.show() << " -> " << out.show();
        // Whatever was rewritten still computes the same for a small N.
        EXPECT_EQ(test::evalInt(out, {{n, 0}}), test::evalInt(c, {{n, 0}})) << c.show();
    }
    // Powers up to 2 ** 30 are folded here, while EVCEXP already refuses that one.
    EXPECT_EQ(clean(Toks{{NCONST, c2}, {NCONST, ic(30)}, {NEXPON, 0}}), (Toks{{NCONST, ic(1 << 30)}}));
    // 40000 * 20 = 800000 is within the limits, so both factors join in front of N.
    EXPECT_EQ(clean(Toks{{NCONST, ic(40000)}, {NIDENT, n}, {NTIMES, 0}, {NCONST, ic(20)}, {NTIMES, 0}}),
              (Toks{{NCONST, ic(800000)}, {NIDENT, n}, {NTIMES, 0}}));
}

TEST_F(ExpclnTest, AZeroDivisorOfModIsReportedAndKept) {
    const Toks in{{NCONST, ic(7)}, {NCONST, CT_INT_ZERO}, {NMOD, 0}, {NIDENT, n}, {NPLUS, 0}};
    // Runs with the flag clear and set, since the cleaner must neither leave its own error in
    // RUN.GIVEUP nor wipe out an earlier one.
    for (const bool callerError : {false, true}) {
        RUN.GIVEUP = callerError;
        const int nodes = TREE.NODCNT;
        EXPECT_EQ(clean(in), in);
        EXPECT_EQ(RUN.GIVEUP, callerError);  // the caller's flag as it was
        // The nodes of the abandoned tree are given back, or repeated failures would use up the
        // node space.
        EXPECT_EQ(TREE.NODCNT, nodes);
    }
    // One message for each of the two rounds.
    EXPECT_EQ(test::heldCount(MSG_S, 266, "MOD"), 2);
    EXPECT_EQ(MSG.NMSG, 2);  // and nothing else, no internal error
}

TEST_F(ExpclnTest, DivisorsCancelOnlyWhenAskedFor) {
    const Toks in{{NIDENT, i}, {NIDENT, j}, {NDIVID, 0}, {NIDENT, j}, {NTIMES, 0}, {NIDENT, m}, {NPLUS, 0}};
    EXPECT_EQ(clean(in), in);
    CLW.divisorCancel = true;
    EXPECT_EQ(clean(in), (Toks{{NIDENT, i}, {NIDENT, m}, {NPLUS, 0}}));
}

TEST_F(ExpclnTest, NamedConstantsBecomeTheirValues) {
    const int k = param("K", TINT, ic(3));
    const Toks in{{NIDENT, k}, {NCONST, 1}, {NPLUS, 0}};
    // K is replaced by 3 before folding, which makes 3 + 1 = 4.
    EXPECT_EQ(clean(in), (Toks{{NCONST, ic(4)}}));
    CLW.keepNamedConstants = true;
    EXPECT_EQ(clean(in), in);
    // SMPLFY does the same on the work string.
    CLW.keepNamedConstants = false;
    // SMPLFY takes no arguments, so the string has to be in RPNBUF before the call.
    in.toRpn();
    SMPLFY();
    EXPECT_EQ(Toks::fromRpn(), (Toks{{NCONST, ic(4)}}));
}

TEST_F(ExpclnTest, TheCacheAnswersRepeatedStrings) {
    CLW.cacheSwitch = true;
    const Toks in{{NIDENT, n}, {NCONST, 1}, {NPLUS, 0}, {NCONST, 1}, {NMINUS, 0}};
    EXPECT_EQ(clean(in), (Toks{{NIDENT, n}}));
    // The second time no tree is built: a tree kept above node 0 survives.
    TREE.NODCNT = 0;
    const Toks other{{NIDENT, m}};
    // Puts M at node 1, the first slot that a cleaning from base 0 would overwrite.
    TREBLD(other.T(), other.P(), 1, 0);
    EXPECT_EQ(clean(in), (Toks{{NIDENT, n}}));
    EXPECT_EQ(TREE.VARIETY[1], NIDENT);
    EXPECT_EQ(TREE.LEFT[1], m);
    const int c2 = ic(2);
    const Toks longer{{NCONST, c2}, {NIDENT, n}, {NIDENT, m}, {NPLUS, 0}, {NTIMES, 0}};
    // An input that comes back unchanged must also be answered alike the second time.
    EXPECT_EQ(clean(longer), longer);
    EXPECT_EQ(clean(longer), longer);
}

// Strings of constants alone are cleaned once while the constant table
// stands: again they come back the same, with the same words said.
TEST_F(ExpclnTest, ConstantStringsCleanAlikeEachTime) {
    const int c1 = CT_INT_ONE, c2 = ic(2), c3 = ic(3), c4 = ic(4), c6 = ic(6);
    // The quotient is folded before the product: 6 / 4 is 1 and 1 * 4 is 4, so cancelling the 4 to
    // get 6 would be wrong. The zero divisor keeps its whole string, with the + 1 behind it.
    const std::vector<Case> cases = {
        {"(45 - 1) * 1 + 1", {{NCONST, ic(45)}, {NCONST, c1}, {NMINUS, 0}, {NCONST, c1}, {NTIMES, 0}, {NCONST, c1}, {NPLUS, 0}},
         {{NCONST, ic(45)}}},
        {"2 * 3 + 4", {{NCONST, c2}, {NCONST, c3}, {NTIMES, 0}, {NCONST, c4}, {NPLUS, 0}}, {{NCONST, ic(10)}}},
        {"6 / 4 * 4", {{NCONST, c6}, {NCONST, c4}, {NDIVID, 0}, {NCONST, c4}, {NTIMES, 0}}, {{NCONST, c4}}},
        {"-(2 - 3)", {{NCONST, c2}, {NCONST, c3}, {NMINUS, 0}, {NUMNUS, 0}}, {{NCONST, c1}}},
        {"7 / 0 + 1", {{NCONST, ic(7)}, {NCONST, CT_INT_ZERO}, {NDIVID, 0}, {NCONST, c1}, {NPLUS, 0}},
         {{NCONST, ic(7)}, {NCONST, CT_INT_ZERO}, {NDIVID, 0}, {NCONST, c1}, {NPLUS, 0}}},
    };
    for (const Case& c : cases) {
        const int said = MSG.NMSG;
        EXPECT_EQ(clean(c.in), c.out) << c.what;
        const int first = MSG.NMSG - said;
        const int nodes = TREE.NODCNT;
        EXPECT_EQ(clean(c.in), c.out) << c.what << ", again";
        // The repeat must say as much as the first run, so a remembered result may not swallow its
        // messages; the total is then twice the first count.
        EXPECT_EQ(MSG.NMSG - said, 2 * first) << c.what;
        EXPECT_EQ(TREE.NODCNT, nodes) << c.what;
    }
}

// A new unit lays the constants anew: a position names another value, and
// the string it stands in is cleaned for that value.
TEST_F(ExpclnTest, ConstantStringsFollowTheTableLaidAnew) {
    const int first = ic(45), second = ic(7);
    // Reads 45 - 1 - 7 = 37 now. Once the two positions have changed places the same tokens read 7
    // - 1 - 45 = -39.
    const Toks in{{NCONST, first}, {NCONST, CT_INT_ONE}, {NMINUS, 0}, {NCONST, second}, {NMINUS, 0}};
    const Toks other{{NCONST, first}, {NCONST, CT_INT_ONE}, {NMINUS, 0}};
    EXPECT_EQ(clean(in), (Toks{{NCONST, ic(37)}}));
    EXPECT_EQ(clean(other), (Toks{{NCONST, ic(44)}}));
    ctabUnitStart();
    // Entered in the opposite order, the values swap positions. The rest of the test means nothing
    // without that, hence the assertions.
    ASSERT_EQ(ic(7), first);
    ASSERT_EQ(ic(45), second);
    // Fills the old result's position with another value, so that a result kept from the earlier
    // table would show up as a wrong number.
    ic(1000);  // where the first results stood
    EXPECT_EQ(clean(in), (Toks{{NCONST, ic(-39)}}));
    EXPECT_EQ(clean(other), (Toks{{NCONST, ic(6)}}));
}

// Strings with variables are kept for the unit too: a result follows the
// type and kind of each variable as they stand at the call.
TEST_F(ExpclnTest, StringsWithVariablesFollowTheirTypeAndKind) {
    const int v = var("V", TINT);
    // The zero takes the variable's type, so this string tells an INTEGER V from a REAL one.
    const Toks timesZero{{NIDENT, v}, {NCONST, CT_INT_ZERO}, {NTIMES, 0}};
    // For a variable the two ones join to V + 2; for a constant the whole string folds.
    const Toks plusTwo{{NIDENT, v}, {NCONST, CT_INT_ONE}, {NPLUS, 0}, {NCONST, CT_INT_ONE}, {NPLUS, 0}};
    struct Step {
        const char* what;
        std::function<void()> change;
        Toks timesZero, plusTwo;
    };
    // The steps build on each other, all changing the same symbol. Going back to INTEGER has to
    // bring back the first answers rather than those of the REAL step. As a constant of 5, V gives
    // 5 * 0 = 0 and 5 + 1 + 1 = 7.
    const std::vector<Step> steps = {
        {"an INTEGER variable", [] {}, {{NCONST, CT_INT_ZERO}}, {{NIDENT, v}, {NCONST, ic(2)}, {NPLUS, 0}}},
        {"made REAL", [&] { SYM.Ty[v] = TREAL; }, {{NCONST, CT_REAL_ZERO}}, {{NIDENT, v}, {NCONST, ic(2)}, {NPLUS, 0}}},
        {"back to INTEGER", [&] { SYM.Ty[v] = TINT; }, {{NCONST, CT_INT_ZERO}}, {{NIDENT, v}, {NCONST, ic(2)}, {NPLUS, 0}}},
        {"a named constant of 5", [&] {
             SYM.Kd[v] = KCPARM;
             SYM.Ptkd[v] = ic(5);
         },
         {{NCONST, CT_INT_ZERO}}, {{NCONST, ic(7)}}},
    };
    for (const Step& s : steps) {
        s.change();
        // The second round may be answered from a kept result and must match the first.
        for (int round = 1; round <= 2; ++round) {
            EXPECT_EQ(clean(timesZero), s.timesZero) << s.what << ", round " << round;
            EXPECT_EQ(clean(plusTwo), s.plusTwo) << s.what << ", round " << round;
        }
    }
}

// Results that read only preset constants are kept from unit to unit; a
// result that found or made a unit's own constant is not.
TEST_F(ExpclnTest, PresetConstantResultsOutliveTheUnitAndNoOthers) {
    const Toks minusOnePlusOne{{NIDENT, n}, {NCONST, CT_INT_ONE}, {NMINUS, 0}, {NCONST, CT_INT_ONE}, {NPLUS, 0}};
    const Toks plusTwoPlusThree{{NIDENT, n}, {NCONST, ic(2)}, {NPLUS, 0}, {NCONST, ic(3)}, {NPLUS, 0}};
    // The operands 2 and 3 have to be preset, so that the sum 5 is the only constant belonging to
    // the unit.
    ASSERT_LE(ic(3), CTAB_PRESET_END);
    EXPECT_EQ(clean(minusOnePlusOne), (Toks{{NIDENT, n}}));
    const Toks five{{NIDENT, n}, {NCONST, ic(5)}, {NPLUS, 0}};
    EXPECT_EQ(clean(plusTwoPlusThree), five);
    for (int unit = 1; unit <= 2; ++unit) {
        // Drops the unit's own constants; the preset positions stay valid.
        ctabUnitStart();
        // A kept position would now read 1001 or 1002 instead of 5.
        ic(1000 + unit);  // where the value 5 stood
        // Kept: no tree is built, a tree held above node 0 survives.
        TREE.NODCNT = 0;
        const Toks other{{NIDENT, m}};
        TREBLD(other.T(), other.P(), 1, 0);
        EXPECT_EQ(clean(minusOnePlusOne), (Toks{{NIDENT, n}})) << unit;
        // Node 1 still holds M, so the answer came without building a tree.
        EXPECT_EQ(TREE.VARIETY[1], NIDENT) << unit;
        EXPECT_EQ(TREE.LEFT[1], m) << unit;
        // Cleaned anew: 5 is entered at its place in this unit.
        EXPECT_EQ(clean(plusTwoPlusThree), (Toks{{NIDENT, n}, {NCONST, ic(5)}, {NPLUS, 0}})) << unit;
        EXPECT_EQ(ctValue(ic(5)), 5) << unit;
    }
}

TEST_F(ExpclnTest, CleanedStringsComputeWhatTheInputDid) {
    test::RandomIntStrings gen({i, j, n});
    // Zero, negative and mixed values, so that a wrong sign or a lost term does not cancel out at
    // every point.
    const std::vector<std::map<int, long long>> points = {
        {{i, 0}, {j, 0}, {n, 0}}, {{i, 1}, {j, -2}, {n, 3}}, {{i, -5}, {j, 7}, {n, 2}}, {{i, 11}, {j, 4}, {n, -9}}};
    int shortened = 0;
    for (int t = 0; t < 400; ++t) {
        const Toks in = gen.make(4);
        const Toks out = clean(in);
        // In the default mode a result may be as long as the input but not longer.
        ASSERT_LE(out.n(), in.n()) << in.show();
        shortened += out.n() < in.n();
        for (const auto& at : points) {
            const auto before = test::evalInt(in, at);
            // A point where the input itself has no value says nothing about the result.
            if (!before) continue;
            ASSERT_EQ(test::evalInt(out, at), before) << in.show() << " -> " << out.show();
        }
    }
    // Guards against a cleaner that passes by returning everything unchanged: over a quarter of
    // the 400 strings must get shorter.
    EXPECT_GT(shortened, 100);
    EXPECT_EQ(MSG.NMSG, 0);
}

TEST_F(ExpclnTest, StringsWithQuotientsAndFunctionsComputeWhatTheInputDid) {
    const std::vector<std::map<int, long long>> points = {
        {{i, 0}, {j, 0}}, {{i, 1}, {j, -2}}, {{i, -5}, {j, 7}}, {{i, 11}, {j, 4}}};
    for (unsigned seed = 1; seed <= 12; ++seed) {
        test::RandomIntStrings gen({i, j}, seed, true);
        for (int t = 0; t < 200; ++t) {
            // The seed also sets the size argument, which runs from 2 to 6.
            const Toks in = gen.make(static_cast<int>(seed % 5) + 2);
            const Toks out = clean(in);
            ASSERT_LE(out.n(), in.n()) << in.show();
            for (const auto& at : points) {
                const auto before = test::evalInt(in, at);
                if (!before) continue;
                ASSERT_EQ(test::evalInt(out, at), before) << in.show() << " -> " << out.show();
            }
        }
    }
    // Only constant MODs by zero are reported.
    for (int q = 1; q <= MSG.NMSG; ++q) EXPECT_EQ(MSG.MSGBUF[q].number, 266);
}

TEST_F(ExpclnTest, SpecificationExpressionsCallOnlyTheirIntrinsics) {
    const int c = chars("C", 8);
    // LEN(C) + 1 is allowed.
    Toks{{NIDENT, c}, {1752, 1}, {NCONST, 1}, {NPLUS, 0}}.toRpn();
    int status = 0;
    SPECEXPR(status);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(MSG.NMSG, 0);
    // SQRT is not.
    Toks{{NIDENT, x}, {1795, 1}}.toRpn();
    SPECEXPR(status);
    EXPECT_EQ(status, -1);
    EXPECT_EQ(test::heldCount(MSG_S, 646, ""), 1);
    // MAX of a REAL argument is refused by its argument type.
    status = 0;
    Toks{{NIDENT, x}, {NCONST, 1}, {1762, 2}}.toRpn();
    SPECEXPR(status);
    // The wrong argument type is reported by message only, so the status alone does not show that
    // an expression was accepted.
    EXPECT_EQ(status, 0);
    EXPECT_EQ(test::heldCount(MSG_S, 790, ""), 1);
}

}  // namespace
}  // namespace zolt
