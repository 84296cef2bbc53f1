/*
 * Runs the constant helpers on postfix strings built as Toks and compares what comes back. The
 * strings travel three ways: through the work string RPNBUF for type conversion, through EXPTAB
 * for name lists, and through the SFT store for array bounds. In a bound reference a positive
 * number is a constant's table position, a negative one is a negated store index, and 0 is no
 * reference. Message counts and loop marks are shared globals, so cases that read them depend on
 * their order.
 */
#include "expr/cnstutil.h"

#include <string>
#include <vector>

#include "core/dotb.h"
#include "core/options.h"
#include "core/exptab.h"
#include "core/rpnbuf.h"
#include "core/sftb.h"
#include "expr_strings.h"
#include "support/messages.h"

namespace zolt {
namespace {

using test::Toks;

class CnstutilTest : public test::ExprTest {
protected:
    void SetUp() override {
        ExprTest::SetUp();
        test::holdMessages();
    }

    // The constants of the work string after CNVTRE over all of it.
    static Toks convert(const Toks& s, int symbol) {
        s.toRpn();
        // CNVTRE gets the string's end in last; afterwards it must still agree with RPNBUF.RT, or
        // later steps would work on the wrong length.
        int last = RPNBUF.RT;
        CNVTRE(1, last, symbol);
        EXPECT_EQ(last, RPNBUF.RT);
        return Toks::fromRpn();
    }
    static int stored(const Toks& s) { return EXPADD(s.n(), s.T(), s.P()); }
    static Toks fetch(int id) {
        int start = 0, n = 0;
        EXPGET(id, start, n);
        // Toks::of reads from element 1 of its arrays, so it gets the slot before start.
        return Toks::of(&EXPTAB.TOK[start - 1], &EXPTAB.PNT[start - 1], n);
    }
};

TEST_F(CnstutilTest, ArrayValuesTakeTheVariablesType) {
    const int a = var("A", TREAL, KARRAY);
    // The second half of an NCONST pair is a table position, not a value; position 1 holds the
    // integer 1.
    const int c1 = 1, c2 = ic(2), c3 = ic(3);
    const Toks out = convert(Toks{{NCONST, c1}, {NCONST, c2}, {NCONST, c3}, {TK_ARRCONS, 3}}, a);
    ASSERT_EQ(out.n(), 4);
    EXPECT_EQ(out.p(1), CT_REAL_ONE);
    EXPECT_EQ(ctType(out.p(2)), TREAL);
    EXPECT_EQ(textOf(out.p(2)), "2.");
    EXPECT_EQ(textOf(out.p(3)), "3.");
    // Inside REAL(...) the constant is left alone; the others change.
    const Toks in{{NCONST, c2}, {NREAL, 0}, {NCONST, c3}, {TK_ARRCONS, 2}};
    const Toks out2 = convert(in, a);
    EXPECT_EQ(out2.p(1), c2);
    EXPECT_EQ(textOf(out2.p(3)), "3.");
    // A RESHAPE source is converted, its shape is not.
    const Toks shaped{{NCONST, c2}, {NCONST, c3}, {TK_ARRCONS, 2}, {NCONST, c2}, {TK_ARRCONS, 1}, {734, 2}};
    const Toks out3 = convert(shaped, a);
    EXPECT_EQ(textOf(out3.p(1)), "2.");
    // Token 4 is the shape's constant: the source takes tokens 1 to 3, its constructor included.
    EXPECT_EQ(out3.p(4), c2);
}

TEST_F(CnstutilTest, CharacterValuesTakeTheDeclaredLength) {
    const int c = chars("C", 4, KARRAY);
    const Toks out = convert(Toks{{NCONST, cc("AB")}, {NCONST, cc("ABCDEF")}, {TK_ARRCONS, 2}}, c);
    EXPECT_EQ(textOf(out.p(1)), "AB  ");
    EXPECT_EQ(textOf(out.p(2)), "ABCD");
    // An assumed length keeps the constants.
    const int star = var("S", TCHAR, KARRAY);
    const int ab = cc("AB");
    EXPECT_EQ(convert(Toks{{NCONST, ab}, {TK_ARRCONS, 1}}, star), (Toks{{NCONST, ab}, {TK_ARRCONS, 1}}));
}

TEST_F(CnstutilTest, DimensionReferences) {
    // Operation 2 gives the extent 10 - 3 + 1 = 8, operation 0 gives 6 = 2 + 5 - 1, operation 1
    // the product 10; an unknown operation gives 0.
    EXPECT_EQ(ctValue(ICMBCNST(ic(3), ic(10), 2)), 8);
    EXPECT_EQ(ctValue(ICMBCNST(ic(2), ic(5), 0)), 6);
    EXPECT_EQ(ctValue(ICMBCNST(ic(2), ic(5), 1)), 10);
    EXPECT_EQ(ICMBCNST(ic(2), ic(5), 3), 0);
    // A bound N held as a string: N - 1 + 1 is cleaned to N.
    const int n = var("N", TINT);
    const Toks nTok{{NIDENT, n}};
    const int ref = -SFTADD(1, nTok.T(), nTok.P());
    const int r = ICMBCNST(CT_INT_ONE, ref, 2);
    ASSERT_LT(r, 0);
    int tok[8] = {}, pnt[8] = {}, len = 0;
    SFTGET(-r, tok, pnt, len);
    EXPECT_EQ(Toks::of(tok, pnt, len), nTok);
    // Overflowing constants are combined as an expression.
    EXPECT_LT(ICMBCNST(ic(100000), ic(100000), 1), 0);

    EXPECT_FALSE(ISICNST(0));
    EXPECT_TRUE(ISICNST(ic(7)));
    EXPECT_FALSE(ISICNST(rc("7.5")));
    const Toks seven{{NCONST, ic(7)}};
    EXPECT_TRUE(ISICNST(-SFTADD(1, seven.T(), seven.P())));
    EXPECT_FALSE(ISICNST(ref));
}

TEST_F(CnstutilTest, OperandsThatStopLoopTranslation) {
    struct Case {
        int tok, pnt;
        bool stops;
        int message;
    };
    const int vec = enter("(1,2)", TVECCONST);
    // Token 700 passes here but stops the loop once OPT.ASSOC is cleared, so this table has to run
    // first.
    const std::vector<Case> cases = {
        {TK_FUNCREF, 5, true, 0},     {TK_SUBSTR, 0, true, 0},     {NEQUAL, 0, true, 0},
        {NCONST, vec, true, 176},     {NIDENT, 3, false, 0},       {700, 0, false, 0},
        {722, 0, false, 0},           {705, 0, true, 175},         {733, 0, true, 177},
    };
    for (const Case& c : cases) {
        // Emptying the count puts each case's message at MSGBUF[1].
        MSG.NMSG = 0;
        EXPECT_EQ(LEVOPND(c.tok, c.pnt), c.stops) << c.tok;
        EXPECT_EQ(MSG.NMSG, c.message != 0 ? 1 : 0) << c.tok;
        if (c.message != 0) {
            EXPECT_EQ(MSG.MSGBUF[1].number, c.message);
        }
    }
    OPT.ASSOC = false;
    EXPECT_TRUE(LEVOPND(700, 0));
    EXPECT_EQ(MSG.MSGBUF[MSG.NMSG].number, 178);
    // An open loop is marked.
    const int loop = 2;
    DOTB.depth = 1;
    DOTB.DOST[1] = loop;
    EXPECT_TRUE(LEVOPND(TK_FUNCREF, 5));
    EXPECT_EQ(DO(PRB, loop), 1);
}

TEST_F(CnstutilTest, NamesTakenOutOfAList) {
    const int a = var("A", TINT), b = var("B", TINT), c = var("C", TINT);
    const int ab = stored(Toks{{NIDENT, a}, {NIDENT, b}, {NCOMMA, 0}});
    const int both[] = {a, b};
    EXPECT_EQ(UTDELNM(2, both, ab), 0);
    const int abc = stored(Toks{{NIDENT, a}, {NIDENT, b}, {NCOMMA, 0}, {NIDENT, c}, {NCOMMA, 0}});
    const int justB[] = {b};
    // One comma goes with B; two commas over two names would be no valid postfix string.
    EXPECT_EQ(fetch(UTDELNM(1, justB, abc)), (Toks{{NIDENT, a}, {NIDENT, c}, {NCOMMA, 0}}));
    EXPECT_EQ(UTDELNM(1, justB, 0), 0);
}

TEST_F(CnstutilTest, ImpliedDoListsSurviveTheRoundTrip) {
    const int i = var("I", TINT), a = var("A", TINT, KARRAY);
    // A(I), I = 1, 3: the control token takes I, 1 and 3, and the list token joins them to A(I).
    Toks{{NIDENT, a}, {NLPRN, 0}, {NIDENT, i}, {NRPRN, 0}, {NIDENT, i}, {NCONST, 1}, {NCONST, ic(3)},
         {TK_IMPDOCTL, 3}, {TK_IMPDOLIST, 2}}
        .toRpn();
    IDCHEK();
    EXPECT_EQ(MSG.NMSG, 0);
}

}  // namespace
}  // namespace zolt
