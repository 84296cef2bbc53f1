// Constant expressions given as lexer tokens: converted, then folded.
#include <vector>

#include "core/msg.h"
#include "expr/evcexp.h"
#include "rpn_fixture.h"

namespace zolt {
namespace {

// Feeds source text through the lexer's table TKT, so EVCEXP has to convert infix tokens to
// postfix before folding.
class EvcexpLexerTest : public test::RpnTest {
protected:
    void SetUp() override {
        RpnTest::SetUp();
        // N is a named constant of 5, while M stays a plain variable; that alone makes N+M not
        // constant.
        const int n = scalar("N", TINT);
        SYM.Kd[n] = KCPARM;
        SYM.Ptkd[n] = static_cast<std::int16_t>(ECINT(5));
        setSymBit(2, n, BS2PRMAT);
        scalar("M", TINT);
    }
    struct Outcome {
        int status = 0;
        int value = 0;
    };
    static Outcome eval(const char* text, int mode = 0) {
        lex(text);
        Outcome o;
        int result = 0;
        // The status goes in as the mode and comes out as the extent.
        o.status = mode;
        EVCEXP(TKT.TKN, TKT.TKP, 1, result, o.status);
        o.value = result > 0 && ctIsInt(result) ? ctValue(result) : -999;
        return o;
    }
};

TEST_F(EvcexpLexerTest, ExpressionsAreConvertedAndFolded) {
    struct Case {
        const char* text;
        int status, value;
    };
    // The status counts lexer tokens, with parentheses and commas: MAX(3,7,5) has 8. A signed
    // number counts once, so -7/2 has 3.
    const std::vector<Case> cases = {
        {"2*N+1", 5, 11},
        {"-7/2", 3, -3},
        {"MAX(3,7,5)", 8, 7},
        {"MOD(-7,3)", 6, -1},
        {"SELECTED_INT_KIND(9)", 4, 4},
        {"(N+1)*2", 7, 12},
    };
    for (const Case& c : cases) {
        const Outcome o = eval(c.text);
        EXPECT_EQ(o.status, c.status) << c.text;
        EXPECT_EQ(o.value, c.value) << c.text;
    }
    // CMPLX stops the evaluation: a success without a value.
    const Outcome z = eval("CMPLX(1,2)", EVC_LEXER_REAL);
    EXPECT_EQ(z.status, 6);
    EXPECT_EQ(z.value, -999);
    // Keywords inside a PARAMETER value.
    EVW.PRMFLG = true;
    const Outcome o = eval("SELECTED_REAL_KIND(R=400)");
    EXPECT_EQ(o.status, 6);
    EXPECT_EQ(o.value, 4);  // the declarations' kind table: R alone gives 4
    EXPECT_EQ(MSG.NMSG, 0);
}

TEST_F(EvcexpLexerTest, NotConstantExpressionsAreSilent) {
    const int before = TKT.MT;
    // The negative status still carries the extent: N+M is three tokens, so -3.
    EXPECT_EQ(eval("N+M").status, -3);
    EXPECT_EQ(eval("N+M").value, -999);
    EXPECT_LT(eval("(N,N)").status, 0);
    // A caller may try an expression and fall back, since only the status tells of the failure.
    EXPECT_EQ(MSG.NMSG, 0);
    EXPECT_FALSE(RUN.GIVEUP);
    EXPECT_FALSE(RUN.SYNERR);
    // The statement's token table is as it was.
    lex("2*N+1");
    const int mt = TKT.MT;
    int result = 0, status = 0;
    EVCEXP(TKT.TKN, TKT.TKP, 1, result, status);
    EXPECT_EQ(TKT.MT, mt);
    // Token 3 is N in the infix order; in postfix it would be the second token.
    EXPECT_EQ(TKT.TKN[3], NIDENT);
    (void)before;
}

}  // namespace
}  // namespace zolt
