/*
 * Checks the folding of constant character substrings and concatenations in the work string
 * RPNBUF. Each test builds a token list, copies it to the work string, calls CHCNEX and then looks
 * at the status, the tokens left, the held messages and RUN.UNITCHG. A status of 4 means that
 * something was folded; 0 means that no fold was made, though a named constant may still have been
 * replaced by its value. Options, flags and constants carry over from one fold to the next within
 * a test, so a test resets the flag or the messages before it checks them again.
 */
#include "expr/chfold.h"

#include <string>
#include <vector>

#include "core/msg.h"
#include "core/options.h"
#include "core/runstate.h"
#include "expr_strings.h"
#include "support/messages.h"

namespace zolt {
namespace {

class ChfoldTest : public test::ExprTest {
protected:
    void SetUp() override {
        ExprTest::SetUp();
        // Held messages can be counted by heldCount. Calling this again within a test starts a new
        // count, which the tests do before they expect exactly one message.
        test::holdMessages();
    }

    // The constant C(lo:hi) in reverse Polish form; a bound of 0 is omitted.
    static test::Toks substring(int c, int lo, int hi) {
        test::Toks s{{NCONST, c}, {TK_SUBSTR, 0}};
        // For C(2:4) the tokens are C, TK_SUBSTR, 2, NCOLON, 4, NRPRN. As 0 stands for an omitted
        // bound, a real bound of zero cannot be built here and has to be written out token by
        // token.
        s.add(lo == 0 ? NDUM3 : NCONST, lo == 0 ? -1 : ic(lo));
        s.add(NCOLON, 0);
        s.add(hi == 0 ? NDUM3 : NCONST, hi == 0 ? -1 : ic(hi));
        s.add(NRPRN, 0);
        return s;
    }

    // Folds s in the work string; the status.
    static int fold(const test::Toks& s) {
        s.toRpn();
        // CHCNEX has to set the status itself: -1 matches neither of the expected values 4 and 0.
        int status = -1;
        CHCNEX(status);
        return status;
    }
    // The work string as one constant's text, or "<n tokens>".
    std::string result() const {
        // Tokens are counted from 1. A string that did not fold to one constant gives its token
        // count, so a failed comparison shows how much was left.
        if (RPNBUF.RT != 1 || RPNBUF.RPN[1] != NCONST) return "<" + std::to_string(RPNBUF.RT) + " tokens>";
        return textOf(RPNBUF.RPP[1]);
    }
};

TEST_F(ChfoldTest, SubstringsOfConstants) {
    const int c = cc("ABCDEF");
    struct Case {
        int lo, hi;
        const char* text;
    };
    for (Case cs : {Case{2, 4, "BCD"}, Case{0, 3, "ABC"}, Case{4, 0, "DEF"}, Case{1, 6, "ABCDEF"}, Case{6, 6, "F"}}) {
        // The flag stays set after a fold, so without this line only the first case would prove
        // that folding sets it.
        RUN.UNITCHG = false;
        EXPECT_EQ(fold(substring(c, cs.lo, cs.hi)), 4) << cs.lo << ":" << cs.hi;
        EXPECT_EQ(result(), cs.text);
        EXPECT_EQ(ctType(RPNBUF.RPP[1]), TCHAR);
        // The shortened string must be closed again right after its one token, or the old tokens
        // behind it could still be read.
        EXPECT_EQ(RPNBUF.RPN[2], NEOL);
        EXPECT_TRUE(RUN.UNITCHG);
    }
    EXPECT_EQ(MSG.NMSG, 0);
}

TEST_F(ChfoldTest, AnUpperBoundBelowTheLowerGivesTheEmptyConstant) {
    EXPECT_EQ(fold(substring(cc("ABC"), 3, 2)), 4);
    ASSERT_EQ(RPNBUF.RT, 1);
    // The result is the shared entry CT_BLANK itself, not a new constant of length zero.
    EXPECT_EQ(RPNBUF.RPP[1], CT_BLANK);
}

TEST_F(ChfoldTest, BoundsOutsideTheConstantAreReported) {
    const int c = cc("ABC");
    for (auto [lo, hi] : {std::pair{0, 2}, std::pair{2, 4}}) {
        test::holdMessages();
        RUN.UNITCHG = false;
        // C(0:2) is spelled out because substring() would treat the 0 as an omitted bound and
        // build the valid C(:2).
        const test::Toks s = lo == 0 ? test::Toks{{NCONST, c}, {NLPRN, 0}, {NCONST, CT_INT_ZERO}, {NCOLON, 0},
                                                  {NCONST, CT_INT_TWO}, {NRPRN, 0}}
                                     : substring(c, lo, hi);
        EXPECT_EQ(fold(s), 0);
        EXPECT_EQ(test::Toks::fromRpn(), s);
        EXPECT_EQ(test::heldCount(MSG_S, 794, ""), 1);
        EXPECT_FALSE(RUN.UNITCHG);
    }
    // A negative lower bound: 3, unary minus.
    test::holdMessages();
    const test::Toks neg{{NCONST, c}, {TK_SUBSTR, 0}, {NCONST, CT_INT_THREE}, {NUMNUS, 0}, {NCOLON, 0},
                         {NCONST, CT_INT_TWO}, {NRPRN, 0}};
    EXPECT_EQ(fold(neg), 0);
    EXPECT_EQ(test::heldCount(MSG_S, 794, ""), 1);
}

TEST_F(ChfoldTest, NamedConstantsAndTheirBounds) {
    const int hello = param("C", TCHAR, cc("HELLO"));
    const int two = param("N", TINT, CT_INT_TWO);
    // With N = 2 this is C(2:3), the second and third characters of HELLO.
    EXPECT_EQ(fold({{NIDENT, hello}, {NLPRN, 0}, {NIDENT, two}, {NCOLON, 0}, {NCONST, CT_INT_THREE}, {NRPRN, 0}}), 4);
    EXPECT_EQ(result(), "EL");

    // Bounds that are not constant leave the substring without a message,
    // with the named constant replaced by its value.
    const int i = var("I", TINT);
    EXPECT_EQ(fold({{NIDENT, hello}, {NLPRN, 0}, {NIDENT, i}, {NCOLON, 0}, {NCONST, CT_INT_THREE}, {NRPRN, 0}}), 0);
    EXPECT_EQ(RPNBUF.RT, 6);
    // The status was 0, yet the first token has changed from NIDENT to NCONST: a caller cannot
    // take 0 to mean that the string is untouched.
    EXPECT_EQ(RPNBUF.RPN[1], NCONST);
    EXPECT_EQ(MSG.NMSG, 0);

    // A named constant of another type is no substring.
    const int num = param("M", TINT, CT_INT_TWO);
    const test::Toks s{{NIDENT, num}, {NLPRN, 0}, {NCONST, CT_INT_ONE}, {NCOLON, 0}, {NCONST, CT_INT_ONE}, {NRPRN, 0}};
    EXPECT_EQ(fold(s), 0);
    EXPECT_EQ(test::Toks::fromRpn(), s);
}

TEST_F(ChfoldTest, ConcatenationsOfConstants) {
    // The operators follow their operands, so A and B join first and the result AB then joins with
    // C, all in one call.
    EXPECT_EQ(fold({{NCONST, cc("A")}, {NCONST, cc("B")}, {NCNCAT, 0}, {NCONST, cc("C")}, {NCNCAT, 0}}), 4);
    EXPECT_EQ(result(), "ABC");

    // The null string joins without a new constant.
    const int x = cc("X");
    // Taken after X has been entered, so any constant made by the two joins would raise the count.
    const int count = CTAB.count;
    EXPECT_EQ(fold({{NCONST, CT_BLANK}, {NCONST, x}, {NCNCAT, 0}}), 4);
    EXPECT_EQ(RPNBUF.RPP[1], x);
    EXPECT_EQ(fold({{NCONST, x}, {NCONST, CT_BLANK}, {NCNCAT, 0}}), 4);
    EXPECT_EQ(RPNBUF.RPP[1], x);
    EXPECT_EQ(CTAB.count, count);

    // A join whose result is subscripted stays.
    const test::Toks sub{{NCONST, cc("A")}, {NCONST, cc("BC")}, {NCNCAT, 0}, {TK_SUBSTR, 0},
                         {NCONST, CT_INT_ONE}, {NCOLON, 0}, {NCONST, CT_INT_TWO}, {NRPRN, 0}};
    RUN.UNITCHG = false;
    EXPECT_EQ(fold(sub), 0);
    EXPECT_EQ(test::Toks::fromRpn(), sub);
    EXPECT_FALSE(RUN.UNITCHG);

    // Inside a larger expression.
    const int v = var("V", TCHAR);
    // This is V // ('AB' // 'CD'). The inner join shrinks five tokens to three, and the outer one
    // stays because V is a variable.
    EXPECT_EQ(fold({{NIDENT, v}, {NCONST, cc("AB")}, {NCONST, cc("CD")}, {NCNCAT, 0}, {NCNCAT, 0}}), 4);
    EXPECT_EQ(RPNBUF.RT, 3);
    EXPECT_EQ(textOf(RPNBUF.RPP[2]), "ABCD");
    EXPECT_EQ(RPNBUF.RPN[3], NCNCAT);
}

TEST_F(ChfoldTest, ASubstringFoldsBeforeItsJoin) {
    // Characters 2 to 4 of XABCX are ABC, and the join with D needs that result. One call must do
    // both steps.
    EXPECT_EQ(fold({{NCONST, cc("XABCX")}, {NLPRN, 0}, {NCONST, CT_INT_TWO}, {NCOLON, 0}, {NCONST, ic(4)},
                    {NRPRN, 0}, {NCONST, cc("D")}, {NCNCAT, 0}}),
              4);
    EXPECT_EQ(result(), "ABCD");
}

TEST_F(ChfoldTest, EscapedCharactersCountAsOne) {
    // A\tB: three characters held in four cells.
    const int c = cc("A\\tB");
    EXPECT_EQ(fold(substring(c, 2, 2)), 4);
    EXPECT_EQ(result(), "\\t");
    EXPECT_EQ(fold(substring(c, 3, 3)), 4);
    EXPECT_EQ(result(), "B");
    test::holdMessages();
    EXPECT_EQ(fold(substring(c, 4, 4)), 0);
    EXPECT_EQ(test::heldCount(MSG_S, 794, ""), 1);
    // Where a backslash is an ordinary character.
    OPT.NEWOLDMODE = true;
    EXPECT_EQ(fold(substring(c, 3, 4)), 4);
    EXPECT_EQ(result(), "tB");
}

TEST_F(ChfoldTest, NothingFoldsWhileConstantsAreNotKept) {
    const test::Toks s = substring(cc("ABCDEF"), 2, 4);
    OPT.CTKEEP = false;
    EXPECT_EQ(fold(s), 0);
    // The tokens are compared as well, since a status of 0 alone does not prove that the string
    // was left as it was.
    EXPECT_EQ(test::Toks::fromRpn(), s);
    const test::Toks j{{NCONST, cc("A")}, {NCONST, cc("B")}, {NCNCAT, 0}};
    EXPECT_EQ(fold(j), 0);
    EXPECT_EQ(test::Toks::fromRpn(), j);
}

TEST_F(ChfoldTest, OtherStringsStayAsTheyAre) {
    const int v = var("V", TCHAR);
    const std::vector<test::Toks> cases = {
        {{NIDENT, v}, {NLPRN, 0}, {NCONST, CT_INT_ONE}, {NCOLON, 0}, {NCONST, CT_INT_TWO}, {NRPRN, 0}},
        {{NIDENT, v}, {NCONST, cc("A")}, {NCNCAT, 0}},
        {{NCONST, CT_INT_ONE}, {NCONST, CT_INT_TWO}, {NPLUS, 0}},
        {{NCONST, cc("A")}},
    };
    for (const test::Toks& s : cases) {
        EXPECT_EQ(fold(s), 0) << s.show();
        EXPECT_EQ(test::Toks::fromRpn(), s);
    }
    // One check after the loop is enough: nothing in it clears the flag, so a change by any of the
    // strings would still show.
    EXPECT_FALSE(RUN.UNITCHG);
}

TEST_F(ChfoldTest, TheQuietTestHoldsOnlyWhereNothingIsTouched) {
    // Every string the fold rewrites, also one whose named constant is only
    // replaced by its value, is not quiet; a quiet string folds to itself.
    const int hello = param("C", TCHAR, cc("HELLO"));
    const int two = param("N", TINT, CT_INT_TWO);
    const int v = var("V", TCHAR), i = var("I", TINT);
    struct Case {
        test::Toks s;
        bool quiet;
    };
    // The fourth row is quiet although N is a named constant: as a bound in a substring of the
    // variable V it is not replaced. In the second row the constant C is itself the string, so it
    // is.
    const std::vector<Case> cases = {
        {substring(cc("ABCDEF"), 2, 4), false},
        {{{NIDENT, hello}, {NLPRN, 0}, {NIDENT, i}, {NCOLON, 0}, {NCONST, CT_INT_THREE}, {NRPRN, 0}}, false},
        {{{NIDENT, v}, {NCONST, CT_BLANK}, {NCNCAT, 0}, {NCONST, cc("A")}, {NCNCAT, 0}}, false},
        {{{NIDENT, v}, {NLPRN, 0}, {NIDENT, two}, {NCOLON, 0}, {NCONST, CT_INT_THREE}, {NRPRN, 0}}, true},
        {{{NIDENT, i}, {NIDENT, two}, {NPLUS, 0}, {NIDENT, v}, {NCOMMA, 0}}, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(chcnexQuiet(c.s.T(), c.s.P(), c.s.n()), c.quiet) << c.s.show();
        // Only quiet strings are folded, because the promise to test is that quiet means no change
        // at all.
        if (!c.quiet) continue;
        EXPECT_EQ(fold(c.s), 0) << c.s.show();
        EXPECT_EQ(test::Toks::fromRpn(), c.s);
    }
}

}  // namespace
}  // namespace zolt
