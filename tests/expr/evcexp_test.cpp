/*
 * Checks the evaluation of constant expressions by EVCEXP, along with its single-operation folder
 * CNFOLD and the kind inquiry F90INTRN. EVCEXP takes a mode in its status argument and returns
 * there the extent of its scan, positive on success and negative on refusal, while the value comes
 * back as a constant table position, or 0. The two must be read together, because a positive
 * status can come with no result. The modes differ in whether the tokens are postfix or from the
 * lexer and in whether REAL operands count. EVW holds flags that last between calls, and held
 * messages show which refusals are reported.
 */
#include "expr/evcexp.h"

#include <climits>
#include <string>
#include <vector>

#include "core/msg.h"
#include "core/symbits.h"
#include "core/options.h"
#include "core/intrtab.h"
#include "expr_strings.h"
#include "support/messages.h"

namespace zolt {
namespace {

class EvcexpTest : public test::ExprTest {
protected:
    void SetUp() override {
        ExprTest::SetUp();
        test::holdMessages();
    }

    // Both results of one call: the signed extent and the constant's position, 0 when there is
    // none.
    struct Outcome {
        int status = 0;
        int result = 0;
    };
    static Outcome eval(const test::Toks& s, int mode, int start = 1) {
        Outcome o;
        // EVCEXP reads the mode from the same variable it overwrites with the status, so it is set
        // afresh for each call.
        o.status = mode;
        EVCEXP(s.T(), s.P(), start, o.result, o.status);
        return o;
    }
    // The integer value at a constant position.
    static int valueAt(int pos) { return ctIsInt(pos) ? ctValue(pos) : INT_MIN; }
    static test::Toks k(int v) { return test::Toks{{NCONST, ic(v)}}; }
};

TEST_F(EvcexpTest, IntegerExpressionsFoldToOneConstant) {
    const int nc = param("N", TINT, ic(5));
    const int two = CT_INT_TWO, one = CT_INT_ONE;
    // 2*N+1
    Outcome o = eval({{NCONST, two}, {NIDENT, nc}, {NTIMES, 0}, {NCONST, one}, {NPLUS, 0}}, EVC_RPN);
    // Five postfix tokens were scanned, and 2 * 5 + 1 is 11.
    EXPECT_EQ(o.status, 5);
    EXPECT_EQ(valueAt(o.result), 11);
    EXPECT_EQ(ctType(o.result), TINT);

    // The status is the extent of the scan: it ends at a token outside the
    // fold list, such as MAX (64) or kept parentheses.
    struct Case {
        test::Toks s;
        int value, status;
    };
    // Division truncates toward zero, so 7 / 2 is 3 and -7 / 2 is -3. A negative power is 0 unless
    // the base is 1 or -1: 2 ** -2 gives 0, (-1) ** -3 gives -1. The remainder takes the sign of
    // its first operand, so -7 and 3 give -1. In the NMAX row the scan ends after two tokens and
    // the status is 2, yet the value 7 comes from all five tokens; the status is therefore no
    // measure of what was evaluated.
    const std::vector<Case> cases = {
        {{{NCONST, ic(7)}, {NCONST, two}, {NDIVID, 0}}, 3, 3},
        {{{NCONST, ic(7)}, {NUMNUS, 0}, {NCONST, two}, {NDIVID, 0}}, -3, 4},
        {{{NCONST, two}, {NCONST, ic(29)}, {NEXPON, 0}}, 536870912, 3},
        {{{NCONST, two}, {NCONST, ic(-2)}, {NEXPON, 0}}, 0, 3},
        {{{NCONST, ic(-1)}, {NCONST, ic(-3)}, {NEXPON, 0}}, -1, 3},
        {{{NCONST, ic(7)}, {NUMNUS, 0}, {NCONST, ic(3)}, {NMOD, 0}}, -1, 4},
        {{{NCONST, ic(3)}, {NCONST, one}, {NUMNUS, 0}, {NISIGN, 0}}, -3, 4},
        {{{NCONST, ic(3)}, {NUMNUS, 0}, {NCONST, CT_INT_ZERO}, {1847, 2}}, 3, 4},
        {{{NCONST, ic(3)}, {NCONST, ic(7)}, {NMAX, 0}, {NCONST, ic(5)}, {NMAX, 0}}, 7, 2},
        {{{NCONST, ic(3)}, {NCONST, ic(7)}, {1767, 2}, {NCONST, ic(5)}, {1767, 2}}, 3, 5},
        {{{NCONST, ic(9)}, {NUMNUS, 0}, {NIABS, 0}, {NCONST, one}, {NPLUS, 0}}, 10, 5},
        {{{NCONST, ic(INT_MAX)}, {NUMNUS, 0}, {NCONST, one}, {NMINUS, 0}}, INT_MIN, 4},
        {{{NIDENT, nc}, {NUPLUS, 0}, {TK_KEEPPAREN, 0}, {NCONST, two}, {NTIMES, 0}}, 10, 2},
    };
    for (const Case& c : cases) {
        o = eval(c.s, EVC_RPN);
        EXPECT_EQ(o.status, c.status) << c.s.show();
        EXPECT_EQ(valueAt(o.result), c.value) << c.s.show();
    }
    EXPECT_EQ(MSG.NMSG, 0);
}

TEST_F(EvcexpTest, OverflowLeavesTheExpressionAsWritten) {
    const int one = CT_INT_ONE;
    // Each case has no result a default INTEGER can be given. Negating INT_MIN, its absolute value
    // and its quotient by -1 would all be 2147483648, one above INT_MAX. The power limit is
    // tighter than the type: 2 ** 29 folds in the test above, while 2 ** 30 is refused although it
    // would fit 32 bits.
    const std::vector<test::Toks> cases = {
        {{NCONST, CT_INT_TWO}, {NCONST, ic(30)}, {NEXPON, 0}},
        {{NCONST, ic(10)}, {NCONST, ic(10)}, {NEXPON, 0}},
        {{NCONST, ic(65536)}, {NCONST, ic(65536)}, {NTIMES, 0}},
        {{NCONST, ic(INT_MAX)}, {NCONST, one}, {NPLUS, 0}},
        {{NCONST, ic(INT_MIN)}, {NCONST, one}, {NMINUS, 0}},
        {{NCONST, ic(INT_MIN)}, {NUMNUS, 0}},
        {{NCONST, ic(INT_MIN)}, {NIABS, 0}},
        {{NCONST, ic(INT_MIN)}, {NCONST, ic(-1)}, {NDIVID, 0}},
        {{NCONST, ic(INT_MIN)}, {NCONST, one}, {NISIGN, 0}},
        {{NCONST, rc("3.E9")}, {1746, 1}},
    };
    for (const test::Toks& s : cases) {
        const Outcome o = eval(s, EVC_RPN_REAL);
        // The whole string was scanned, so the status is minus its length; no message goes with
        // it, unlike a division by zero.
        EXPECT_EQ(o.status, -s.n()) << s.show();
        EXPECT_EQ(o.result, 0) << s.show();
    }
    EXPECT_EQ(MSG.NMSG, 0);
}

TEST_F(EvcexpTest, DivisionByZeroIsReported) {
    const int zero = CT_INT_ZERO, two = CT_INT_TWO;
    // A zero base counts as a division by zero for the exponents 0 and -1 alike, and REAL zeros
    // are caught as well as INTEGER ones.
    const std::vector<test::Toks> cases = {
        {{NCONST, zero}, {NCONST, zero}, {NEXPON, 0}},
        {{NCONST, zero}, {NCONST, ic(-1)}, {NEXPON, 0}},
        {{NCONST, two}, {NCONST, zero}, {NDIVID, 0}},
        {{NCONST, two}, {NCONST, zero}, {NMOD, 0}},
        {{NCONST, rc("2.5")}, {NCONST, rc("0.0")}, {NDIVID, 0}},
        {{NCONST, rc("2.5")}, {NCONST, rc("0.")}, {NAMOD, 0}},
        {{NCONST, rc("0.0")}, {NCONST, rc("0.0")}, {NEXPON, 0}},
    };
    for (const test::Toks& s : cases) {
        // Starts the held messages anew, so that the count of one below belongs to this case
        // alone.
        test::holdMessages();
        const Outcome o = eval(s, EVC_RPN_REAL);
        EXPECT_EQ(o.status, -3) << s.show();
        EXPECT_EQ(o.result, 0);
        EXPECT_EQ(test::heldCount(MSG_W, 266, ""), 1) << s.show();
    }
}

TEST_F(EvcexpTest, RealsCountOnlyWhereTheModeAdmitsThem) {
    // 2.5 * 2 is computed as a REAL and only the end value 5.0 becomes an integer; truncating the
    // operands first would give 4.
    const test::Toks product{{NCONST, rc("2.5")}, {NCONST, CT_INT_TWO}, {NTIMES, 0}};
    Outcome o = eval(product, EVC_RPN_REAL);
    EXPECT_EQ(o.status, 3);
    EXPECT_EQ(valueAt(o.result), 5);
    o = eval(product, EVC_RPN);
    // The integer mode scans the same three tokens but refuses the REAL operand.
    EXPECT_EQ(o.status, -3);
    EXPECT_EQ(o.result, 0);

    // The smaller value, truncated at the end.
    o = eval({{NCONST, rc("2.5")}, {NCONST, rc("3.7")}, {1851, 2}}, EVC_RPN_REAL);
    EXPECT_EQ(o.status, 3);
    EXPECT_EQ(valueAt(o.result), 2);
    // Truncation goes toward zero; D exponents read as E.
    o = eval({{NCONST, rc("-2.5D0")}, {NCONST, CT_INT_ONE}, {NMINUS, 0}}, EVC_RPN_REAL);
    EXPECT_EQ(valueAt(o.result), -3);
    // The remainder of 7.9 by 2.0 is 1.9, cut to 1.
    o = eval({{NCONST, rc("7.9")}, {NCONST, rc("2.")}, {NAMOD, 0}}, EVC_RPN_REAL);
    EXPECT_EQ(valueAt(o.result), 1);
    // The size of -1.5 with the sign of 2.0 is 1.5, again cut to 1.
    o = eval({{NCONST, rc("-1.5")}, {NCONST, rc("2.0")}, {NSIGN, 0}}, EVC_RPN_REAL);
    EXPECT_EQ(valueAt(o.result), 1);
    o = eval({{NCONST, ic(7)}, {1841, 1}, {NCONST, CT_INT_TWO}, {NDIVID, 0}}, EVC_RPN_REAL);
    EXPECT_EQ(valueAt(o.result), 3);

    // A Fortran 90 intrinsic admits reals even in the integer mode.
    o = eval({{NCONST, rc("2.5")}, {1746, 1}}, EVC_RPN);
    EXPECT_EQ(o.status, 2);
    EXPECT_EQ(valueAt(o.result), 2);
}

TEST_F(EvcexpTest, KindInquiriesGiveKindNumbers) {
    const int r = KEYWORD_BASE + KW_R;
    struct Case {
        test::Toks s;
        int kind;
    };
    // Kinds step up where the digits asked for no longer fit. Nine decimal digits fit a 4-byte
    // integer, whose largest value is 2147483647, but ten do not and need kind 8. For reals the
    // range argument does not raise the kind: 6 digits with a range of 300 still give 4.
    const std::vector<Case> cases = {
        {{{NCONST, ic(9)}, {1860, 1}}, 4},
        {{{NCONST, ic(10)}, {1860, 1}}, 8},
        {{{NCONST, ic(4)}, {1860, 1}}, 2},
        {{{NCONST, ic(6)}, {1861, 1}}, 4},
        {{{NCONST, ic(12)}, {1861, 1}}, 8},
        // Declarations and expressions share the kind table: P decides,
        // 10 to 19 digits are kind 8, R alone gives 4.
        {{{NCONST, ic(16)}, {1861, 1}}, 8},
        {{{NCONST, ic(20)}, {1861, 1}}, 16},
        {{{NCONST, ic(2)}, {1860, 1}}, 1},
        {{{NCONST, ic(6)}, {NCONST, ic(300)}, {1861, 2}}, 4},
        {{{NCONST, ic(12)}, {NCONST, ic(30)}, {1861, 2}}, 8},
        {{{r, 0}, {NCONST, ic(400)}, {TK_KEYARG, 0}, {1861, 1}}, 4},
    };
    for (const Case& c : cases) {
        const Outcome o = eval(c.s, EVC_RPN);
        EXPECT_GT(o.status, 0) << c.s.show();
        EXPECT_EQ(valueAt(o.result), c.kind) << c.s.show();
    }
    // The R keyword belongs to one expression.
    const Outcome o = eval({{NCONST, ic(6)}, {1861, 1}}, EVC_RPN);
    EXPECT_EQ(valueAt(o.result), 4);
    EXPECT_FALSE(EVW.RKEYWD);
    // SELECTED_INT_KIND takes one argument.
    EXPECT_LT(eval({{NCONST, ic(6)}, {NCONST, ic(6)}, {1860, 2}}, EVC_RPN).status, 0);

    const int p[2] = {6, 300};
    // The last argument says how many entries of p count. A wrong number of arguments, or a token
    // that is no kind inquiry, gives -1 instead of a kind.
    EXPECT_EQ(F90INTRN(1861, p, 2), 4);
    EXPECT_EQ(F90INTRN(1861, p, 1), 4);
    EXPECT_EQ(F90INTRN(1860, p, 2), -1);
    EXPECT_EQ(F90INTRN(1746, p, 1), -1);
}

TEST_F(EvcexpTest, SingleTokens) {
    const int real = rc("2.5");
    // A lone constant is handed back at its own position without any arithmetic, so a REAL passes
    // even in the integer mode.
    Outcome o = eval({{NCONST, real}}, EVC_RPN);
    EXPECT_EQ(o.status, 1);
    EXPECT_EQ(o.result, real);

    const int nc = param("N", TINT, ic(5));
    o = eval({{NIDENT, nc}}, EVC_RPN);
    EXPECT_EQ(o.status, 1);
    EXPECT_EQ(valueAt(o.result), 5);
    // A REAL named constant must hold a REAL value.
    const int rp = param("R", TREAL, real);
    EXPECT_EQ(eval({{NIDENT, rp}}, EVC_RPN).result, real);
    const int bad = param("Q", TREAL, ic(3));
    // No conversion is tried between the declared type and the value's type; a mismatch in either
    // direction is refused.
    EXPECT_EQ(eval({{NIDENT, bad}}, EVC_RPN).status, -1);
    // An INTEGER named constant with a REAL value.
    const int badi = param("M", TINT, real);
    EXPECT_EQ(eval({{NIDENT, badi}}, EVC_RPN).status, -1);

    // Built as a scalar named constant and then turned into an array; the BS2PRMAT bit still marks
    // it as a constant once its kind no longer does.
    const int arr = param("ARR", TINT, ic(1));
    SYM.Kd[arr] = KARRAY;
    setSymBit(2, arr, BS2PRMAT);
    o = eval({{NIDENT, arr}}, EVC_RPN);
    EXPECT_EQ(o.status, -1);
    EXPECT_EQ(o.result, 0);
    EXPECT_EQ(test::heldCount(MSG_W, 644, ""), 1);
    // Slot 1 holds the warning only because the calls before it in this test said nothing.
    EXPECT_EQ(MSG.MSGBUF[1].value, arr);

    const int v = var("V", TINT);
    o = eval({{NIDENT, v}}, EVC_RPN);
    EXPECT_EQ(o.status, -1);
    EXPECT_EQ(o.result, 0);
    // An operator with no operands is refused like a variable, with its one token as the extent.
    o = eval({{NPLUS, 0}}, EVC_RPN);
    EXPECT_EQ(o.status, -1);
    EXPECT_EQ(o.result, 0);
}

TEST_F(EvcexpTest, WhatIsNotConstantLeavesNoResult) {
    const int nc = param("N", TINT, ic(5));
    const int m = var("M", TINT);
    const int f = var("F", TINT, KFUNC);
    Outcome o = eval({{NIDENT, nc}, {NIDENT, m}, {NPLUS, 0}}, EVC_RPN);
    // The refusal comes from M's value, not from the scan, so all three tokens count.
    EXPECT_EQ(o.status, -3);
    EXPECT_EQ(o.result, 0);

    // A user function: the scan stops before the call.
    o = eval({{NIDENT, nc}, {NCONST, CT_INT_ONE}, {NPLUS, 0}, {TK_ARGCOUNT, 1}, {TK_FUNCREF, f}}, EVC_RPN);
    // N + 1 in front of the call could be folded to 6, but that is only the argument, so no result
    // may be given for it.
    EXPECT_EQ(o.status, -3);
    EXPECT_EQ(o.result, 0);

    // Other operand types.
    const int l = var("L", TLOGIC);
    EXPECT_LT(eval({{NIDENT, l}, {NCONST, CT_INT_ONE}, {NPLUS, 0}}, EVC_RPN_REAL).status, 0);
    EXPECT_LT(eval({{NCONST, cc("AB")}, {NCONST, CT_INT_ONE}, {NPLUS, 0}}, EVC_RPN_REAL).status, 0);
    // Tokens that are no arithmetic.
    EXPECT_LT(eval({{NCONST, CT_INT_ONE}, {NCONST, CT_INT_TWO}, {NLT, 0}}, EVC_RPN).status, 0);
    EXPECT_EQ(MSG.NMSG, 0);
}

TEST_F(EvcexpTest, CmplxStopsWithoutAValue) {
    const Outcome o = eval({{NCONST, CT_INT_ONE}, {NCONST, CT_INT_TWO}, {NCMPLX, 0}}, EVC_RPN);
    EXPECT_EQ(o.status, 2);  // the scan ends before CMPLX
    // The status is positive here, so a caller that skips the test for 0 would use position 0 as a
    // constant.
    EXPECT_EQ(o.result, 0);
}

TEST_F(EvcexpTest, AStackOfTwentyValues) {
    test::Toks fits, over;
    // All operands come before the first operator, so the evaluation has to hold every value at
    // once. The numbers 1 to 20 then add up to 20 * 21 / 2 = 210.
    for (int v = 1; v <= EVC_STACK; ++v) fits.add(NCONST, ic(v));
    for (int v = 1; v < EVC_STACK; ++v) fits.add(NPLUS, 0);
    Outcome o = eval(fits, EVC_RPN);
    EXPECT_EQ(valueAt(o.result), 210);
    EXPECT_EQ(MSG.NMSG, 0);

    // One value more than the stack holds: 21 constants and 20 operators, 41 tokens, which come
    // back as the status -41.
    for (int v = 1; v <= EVC_STACK + 1; ++v) over.add(NCONST, ic(v));
    for (int v = 1; v <= EVC_STACK; ++v) over.add(NPLUS, 0);
    o = eval(over, EVC_RPN);
    EXPECT_EQ(o.status, -over.n());
    EXPECT_EQ(o.result, 0);
    EXPECT_EQ(test::heldCount(MSG_W, 41, "EVCEXP"), 1);
}

TEST_F(EvcexpTest, TheScanFixesTheExtent) {
    const int nc = param("N", TINT, ic(5));
    // Lexer tokens: 2 * N + 1 ) ...: the extent ends at the closing parenthesis.
    const test::Toks lexer{{NCONST, CT_INT_TWO}, {NTIMES, 0}, {NIDENT, nc}, {NPLUS, 0}, {NCONST, CT_INT_ONE},
                           {NRPRN, 0}, {NCOMMA, 0}};
    Outcome o = eval(lexer, 0);
    // The closing parenthesis has no opening partner inside the expression, so it ends the scan
    // and is not counted.
    EXPECT_EQ(o.status, 5);
    EXPECT_EQ(valueAt(o.result), 11);
    // Inside parentheses commas and, for PARAMETER, "=" belong to it.
    const test::Toks parens{{NLPRN, 0}, {NIDENT, nc}, {NCOMMA, 0}, {NIDENT, nc}, {NEQUAL, 0}, {NCONST, CT_INT_ONE},
                            {NRPRN, 0}, {NPLUS, 0}};
    // The scan stops at the "=", the fifth token, and covers four.
    EXPECT_EQ(eval(parens, 0).status, -4);
    // With the flag set "=" no longer ends the scan, which runs through all eight tokens. The
    // expression itself is still refused.
    EVW.PRMFLG = true;
    EXPECT_EQ(eval(parens, 0).status, -8);
    // One lexer token needs no conversion.
    o = eval({{NIDENT, nc}, {NRPRN, 0}}, EVC_LEXER_REAL);
    EXPECT_EQ(o.status, 1);
    EXPECT_EQ(valueAt(o.result), 5);
    // From a later start.
    o = eval({{NIDENT, nc}, {NCONST, ic(8)}}, EVC_RPN, 2);
    // The extent is counted from the start position, not from the first token.
    EXPECT_EQ(o.status, 1);
    EXPECT_EQ(valueAt(o.result), 8);
}

TEST_F(EvcexpTest, FoldingOneOperation) {
    struct Case {
        int a, b, op, value;  // value INT_MIN: not folded
        bool overflow;
    };
    // Sums and differences are held to a limit on the result: 536870913 + 1 is refused, but
    // 536870913 - 1 = 536870912 is accepted. Products are held to a limit on the operands instead,
    // so 40000 * 2 is refused though 80000 is small, while 32767 * -32767 passes with a far larger
    // result. A zero divisor and a power are turned down without the overflow flag, which is how a
    // caller tells the two refusals apart.
    const std::vector<Case> cases = {
        {536870913, 1, NPLUS, INT_MIN, true},
        {536870913, 1, NMINUS, 536870912, false},
        {536870913, -1, NPLUS, 536870912, false},
        {-536870913, 1, NMINUS, INT_MIN, true},
        {40000, 2, NTIMES, INT_MIN, true},
        {32767, -32767, NTIMES, -1073676289, false},
        {5, 0, NDIVID, INT_MIN, false},
        {-7, 2, NDIVID, -3, false},
        {0, INT_MIN, NMINUS, INT_MIN, true},
        {INT_MIN, -1, NDIVID, INT_MIN, true},
        {5, 2, NEXPON, INT_MIN, false},
    };
    for (const Case& c : cases) {
        const int r = CNFOLD(ic(c.a), ic(c.b), c.op);
        if (c.value == INT_MIN) {
            EXPECT_EQ(r, 0) << c.a << " " << c.op << " " << c.b;
        } else {
            EXPECT_EQ(valueAt(r), c.value) << c.a << " " << c.op << " " << c.b;
        }
        // Checked after successes too: the second case would fail if the flag stayed set from the
        // first.
        EXPECT_EQ(EVW.FOLDOV, c.overflow) << c.a << " " << c.op << " " << c.b;
    }
    // Only default INTEGER constants.
    EXPECT_EQ(CNFOLD(enter("2_2", TINT2), ic(1), NPLUS), 0);
    EXPECT_EQ(CNFOLD(rc("2.0"), ic(1), NPLUS), 0);
}

}  // namespace
}  // namespace zolt

namespace zolt {
namespace {

// CHAR and ACHAR of a control code never become a blank: the reference
// stays as written.
TEST_F(EvcexpTest, CharOfAControlCodeIsNoConstant) {
    // Both ends of the low control range, a tab, and the delete code 127.
    for (int code : {0, 9, 31, 127}) {
        // The cast gives both tokens the type int, which the braced list needs to deduce its
        // element type.
        for (int tok : {static_cast<int>(NCHAR), 1702}) {
            const Outcome o = eval({{NCONST, ic(code)}, {tok, 1}}, EVC_RPN_REAL);
            // The position is checked against the table before its type is read; a result of 0 or
            // a constant of another type passes.
            const bool blank = o.result > 0 && ctInRange(o.result) && ctType(o.result) == TCHAR;
            EXPECT_FALSE(blank) << code << " " << tok;
        }
    }
}

}  // namespace
}  // namespace zolt
