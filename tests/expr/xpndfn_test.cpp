/*
 * Checks how references to statement functions are turned into reverse Polish form. Most tests
 * define a function through the fixture, convert a source text and compare the printed result; the
 * last one calls XPNDFN directly. Depending on mode words and sizes, a reference is replaced by
 * the function's body, kept as a statement function call, turned into an ordinary function call or
 * moved into a temporary. Symbol kind, messages and the HOIST words show which path was taken.
 */
#include "expr/xpndfn.h"

#include <string>
#include <vector>

#include "core/msg.h"
#include "core/exptab.h"
#include "rpn_fixture.h"

namespace zolt {
namespace {

using test::held;

constexpr std::pair<int, int> D1{TK_SFDUMMY, 1};
constexpr std::pair<int, int> D2{TK_SFDUMMY, 2};

class XpndfnTest : public test::RpnTest {
protected:
    void SetUp() override {
        RpnTest::SetUp();
        // F(X) = X*X
        f = statementFunction("F", TREAL, 1, {D1, {NTIMES, 0}, D1});
    }
    int f = 0;
};

TEST_F(XpndfnTest, ReferencesAreExpandedWhereTheFortran90ModeIsOff) {
    const int b = scalar("B", TREAL);
    // G(X, Y) = F(X) + Y
    statementFunction("G", TREAL, 2, {{NIDENT, f}, {NLPRN, 0}, D1, {NRPRN, 0}, {NPLUS, 0}, D2});
    // An argument is substituted as a unit for each use of its dummy: F(A+B) becomes the product
    // of two sums, not A+B*A+B.
    const std::vector<std::pair<const char*, const char*>> cases = {
        {"F(A+B)", "A B + A B + *"},
        {"F(A)", "A A *"},
        {"2*F(A)", "2 A A * {} *"},
        {"F(A,B)", "A A *"},  // more actual arguments than dummies
        {"G(A,B)", "A A * B +"},
        {"F(F(A))", "A A * {} A A * {} *"},
    };
    for (const auto& [text, rpn] : cases) EXPECT_EQ(convert(text), rpn) << text;
    // The surplus argument in F(A,B) is dropped without a message in this mode.
    EXPECT_EQ(MSG.NMSG, 0);
    (void)b;

    // The lexer table now holds the expansion: the table and the caller's
    // count grew alike in statement mode.
    lex("F(A+B)");
    const int before = TKT.MT;
    RPW.RPMODE = 0;
    int n = TKT.MT - 1, next = 0;
    RPNGEN(1, n, next);
    // n was passed as one less than TKT.MT, so the growths are compared, not the totals.
    EXPECT_EQ(TKT.MT - before, n - (before - 1));
    EXPECT_GT(n, before - 1);
}

TEST_F(XpndfnTest, KeptAsCallsInTheFortran90Mode) {
    OPT.KEEPINCLUDE = true;
    EXPECT_EQ(convert("F(A)+1"), "A sf:F 1 +");
    // The symbol stays a statement function here, unlike the cases below that turn it into KFUNC.
    EXPECT_EQ(SYM.Kd[f], KSTMFN);
    // The wrong number of arguments is reported on the kept call.
    EXPECT_EQ(convert("F(A,B)"), "error");
    EXPECT_TRUE(held(14, " "));
}

TEST_F(XpndfnTest, TheValueTakesTheFunctionsType) {
    // INTEGER H(X) = X/2.0
    statementFunction("H", TINT, 1, {D1, {NDIVID, 0}, {NCONST, test::enterConstant("2.0", TREAL)}});
    scalar("Y", TREAL);
    // The operator #34:0 directly follows the body and precedes the addition, so it applies to the
    // function's value alone. The reversed operands below check the same when the value is on the
    // right.
    EXPECT_EQ(convert("H(Y)+1"), "Y 2.0 / #34:0 1 +");
    EXPECT_EQ(convert("1+H(Y)"), "1 Y 2.0 / #34:0 +");
}

TEST_F(XpndfnTest, NoExpansionWordKeepsTheReferenceAsAFunction) {
    RPW.NOXPND = true;
    EXPECT_EQ(convert("F(A)"), "A args:1 call:F");
    EXPECT_EQ(SYM.Kd[f], KFUNC);
    EXPECT_TRUE(symBit(3, f, BS3SF2FN));
}

TEST_F(XpndfnTest, ArgumentsBeyondTheBufferLeaveAFunctionCall) {
    std::string text = "F(";
    // Twenty arguments go to a function with one dummy. Unlike F(A,B), this isn't expanded with
    // the surplus dropped: the reference falls back to a call, and nothing is hoisted.
    for (int k = 1; k <= 20; ++k) text += (k > 1 ? ",A" : "A");
    text += ")";
    EXPECT_NE(convert(text), "error");
    EXPECT_EQ(SYM.Kd[f], KFUNC);
    EXPECT_TRUE(symBit(3, f, BS3SF2FN));
    EXPECT_EQ(RPNBUF.RPN[RPNBUF.RT], TK_FUNCREF);
    EXPECT_EQ(HOIST.count, 0);
}

TEST_F(XpndfnTest, ADummyBeyondTheActualArgumentsIsAnError) {
    statementFunction("P", TREAL, 2, {D1, {NPLUS, 0}, D2});
    EXPECT_EQ(convert("P(A)"), "error");
    EXPECT_TRUE(held(14, " "));
}

TEST_F(XpndfnTest, ALongStatementHoistsTheReferenceIntoATemporary) {
    std::vector<std::pair<int, int>> body{D1};
    // The body has 81 tokens, one dummy plus 40 pairs, which fits the 128-word arrays filled from
    // index 1.
    for (int k = 0; k < 40; ++k) body.insert(body.end(), {{NPLUS, 0}, D1});
    const int s = scalar("Q", TREAL);
    SYM.Kd[s] = KSTMFN;
    int tok[128], pnt[128], n = 0;
    for (auto [t, p] : body) ++n, tok[n] = t, pnt[n] = p;
    SYM.Ptkd[s] = static_cast<std::int16_t>(SFTADD(n, tok, pnt));
    SFTB.PNT[SYM.Ptkd[s]] = 1;

    lex("Q(A)");
    HOIST.allowed = true;
    int end = 640;  // the reference stands near the end of a long statement
    XPNDFN(2, end);
    // The sign of end reports the outcome to the caller, while its size is unchanged.
    EXPECT_EQ(end, -640);
    ASSERT_EQ(HOIST.count, 1);
    EXPECT_TRUE(HOIST.hoisted);
    EXPECT_EQ(HOIST.span, 3);
    // The stored reference has four items, as many as Q(A) has tokens. In the output a plain
    // variable of Q's type stands in its place.
    EXPECT_EQ(EXPTAB.LEN(HOIST.REF[1]), 4);
    EXPECT_EQ(RPNBUF.RPN[RPNBUF.RT], NIDENT);
    EXPECT_EQ(SYM.Ty[RPNBUF.RPP[RPNBUF.RT]], TREAL);

    // The hundredth reference switches hoisting off for the statement.
    HOIST.count = HOIST_MAX;
    HOIST.hoisted = false;
    end = 640;
    XPNDFN(2, end);
    EXPECT_EQ(end, -640);
    EXPECT_FALSE(HOIST.allowed);
    EXPECT_FALSE(HOIST.hoisted);
}

}  // namespace
}  // namespace zolt
