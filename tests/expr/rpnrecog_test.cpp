#include "expr/rpnrecog.h"

#include <vector>

#include "core/msg.h"
#include "expr/rpnref.h"
#include "core/scope.h"
#include "expr_strings.h"
#include "rpn_fixture.h"
#include "core/calledlist.h"

namespace zolt {
namespace {

using test::held;

class RecogTest : public test::RpnTest {
protected:
    // A named constant whose value is the constant at c.
    static int named(std::string_view name, int type, int c) {
        const int s = scalar(name, type);
        SYM.Kd[s] = KCPARM;
        SYM.Ptkd[s] = static_cast<std::int16_t>(c);
        return s;
    }
    // Named constants are replaced only where no option keeps them.
    static void allowReplacement() {
        OPT.IFACEFILE = OPT.INCDECLS = OPT.KEEPINCLUDE = OPT.OLDNEWMODE = false;
    }
};

TEST_F(RecogTest, NamedConstantsAreReplacedByTheirValues) {
    allowReplacement();
    named("N", TINT, ECINT(5));
    named("R", TREAL, ECINT(2));  // a REAL constant whose value is held as an integer
    named("L", TLOGIC, CT_TRUE);
    const int c = named("C", TCHAR, test::enterConstant("AB", TCHAR));
    SYM.Dlen[c] = static_cast<std::int16_t>(ECINT(2));
    const int c3 = named("C3", TCHAR, test::enterConstant("AB", TCHAR));
    SYM.Dlen[c3] = static_cast<std::int16_t>(ECINT(3));
    EXPECT_EQ(convert("N+1"), "5 1 +");
    EXPECT_EQ(convert("R*X"), "2 #37:0 X *");
    EXPECT_EQ(convert("L.AND.M"), "L M .AND.");
    EXPECT_EQ(convert("C//C3"), "AB C3 //");
    // Kept for the interface files, as in the default run.
    OPT.IFACEFILE = true;
    EXPECT_EQ(convert("N+1"), "N 1 +");
    EXPECT_EQ(MSG.NMSG, 0);
}

TEST_F(RecogTest, WholeArraysBecomeSectionsWhereTheStatementAllowsIt) {
    array("A", TREAL, {10, 10});
    array("V", TREAL, {10});
    RPW.WHOLEOK = true;
    EXPECT_EQ(convert("A+1"), "A ( ~-2 : ~-1 , ~-1 : ~-1 ) 1 +");
    EXPECT_TRUE(RPW.ARRSX);
    EXPECT_EQ(convert("SUM(V)"), "V ( ~-2 : ~-1 ) #700:1");
    EXPECT_EQ(convert("LEN(V)"), "V #1752:1");
    EXPECT_TRUE(symBit(3, sym("V"), BS3ACTARG));
    EXPECT_EQ(convert("V(2)"), "V ( 2 )");
    RPW.WHOLEOPT = false;
    EXPECT_EQ(convert("V*2"), "V 2 *");
    EXPECT_TRUE(RPW.ARRSX);
    RPW.WHOLEOPT = true;
    RPW.WHOLEOK = false;
    EXPECT_EQ(convert("V*2"), "V 2 *");
    // Items of an I/O list stay whole.
    RPW.WHOLEOK = RPW.IOLMD = RPW.IOSTMT = true;
    EXPECT_EQ(convert("V,X"), "V , X");
    EXPECT_EQ(MSG.NMSG, 0);
}

TEST_F(RecogTest, DeclaredSectionsAsSourceTokens) {
    const int a = array("A", TREAL, {10, 20});
    std::int32_t tok[32], pnt[32];
    int n = 0;
    ASSERT_EQ(F90COLON(a, tok, pnt, n, 31), 0);
    const std::vector<int> want = {NLPRN, NCONST, NCOLON, NCONST, NCOMMA, NCONST, NCOLON, NCONST, NRPRN};
    ASSERT_EQ(n, static_cast<int>(want.size()));
    for (int k = 1; k <= n; ++k) EXPECT_EQ(tok[k], want[static_cast<std::size_t>(k - 1)]) << k;
    EXPECT_EQ(ctValue(pnt[8]), 20);
    ASSERT_EQ(F90COLON(-a, tok, pnt, n, 31), 0);
    EXPECT_EQ(tok[2], NDUM3);
    EXPECT_EQ(pnt[2], -2);
    EXPECT_EQ(pnt[4], -1);
    // Nothing is written past the caller's room.
    EXPECT_EQ(F90COLON(a, tok, pnt, n, 5), -1);
    EXPECT_EQ(n, 0);

    // Whole arrays of a source string get full sections.
    n = 0;
    tok[++n] = NIDENT, pnt[n] = a;
    tok[++n] = NPLUS, pnt[n] = 0;
    tok[++n] = NCONST, pnt[n] = CT_INT_ONE;
    ASSERT_TRUE(F90ACLN(tok, pnt, n, 31));
    EXPECT_EQ(n, 3 + 9);
    EXPECT_EQ(tok[2], NLPRN);
    EXPECT_EQ(tok[10], NRPRN);
    EXPECT_EQ(tok[11], NPLUS);
    n = 3;
    tok[1] = NIDENT, pnt[1] = a;
    tok[2] = NPLUS, pnt[2] = 0;
    EXPECT_FALSE(F90ACLN(tok, pnt, n, 8));
}

TEST_F(RecogTest, OperandCountCheck) {
    struct Case {
        test::Toks s;
        bool good;
    };
    const int a = scalar("A", TREAL), b = scalar("B", TREAL);
    const std::vector<Case> cases = {
        {{{NIDENT, a}, {NIDENT, b}, {NPLUS, 0}}, true},
        {{{NIDENT, a}, {NIDENT, b}, {NPLUS, 0}, {NPLUS, 0}}, false},
        {{{NIDENT, a}, {NIDENT, b}}, false},
        {{{NIDENT, a}, {NLPRN, 0}, {NDUM3, -1}, {NCOLON, 0}, {NDUM3, -1}, {NRPRN, 0}}, true},
        {{{NIDENT, a}, {NLPRN, 0}, {NIDENT, b}, {NIDENT, b}, {NRPRN, 0}}, false},
        {{{NIDENT, a}, {NIDENT, b}, {TK_ARGCOUNT, 2}, {TK_FUNCREF, a}}, true},
        {{{NCOMMA, 0}, {NIDENT, a}}, false},
        {{{NIDENT, a}}, true},
        {{{NCONST, CT_INT_ONE}}, true},
        {{{NPLUS, 0}}, false},
        {{{NLPRN, 0}}, false},
    };
    for (const Case& c : cases) {
        startUnitMessages();
        RUN.GIVEUP = false;
        c.s.toRpn();
        RPCHEK();
        EXPECT_EQ(!held(106, " "), c.good) << c.s.show();
    }
    // A DO-control list wants as many items as the conversion counted, also
    // when the string is a single operand.
    RPW.DOCTMD = true;
    for (const int items : {1, 3}) {
        startUnitMessages();
        RPS.LCOUNT[1] = items;
        test::Toks{{NIDENT, a}}.toRpn();
        RPCHEK();
        EXPECT_EQ(held(106, " "), items != 1) << items;
    }
}

TEST_F(RecogTest, ImpliedDoControlTypes) {
    array("A", TREAL, {10});
    scalar("C", TCHAR);
    RPW.IOLMD = true;
    EXPECT_EQ(convert("(A(I),I=1,N)"), "A ( I ) I 1 N #237:3 #238:2");
    EXPECT_EQ(convert("(A(I),I=1,'X')"), "error");
    EXPECT_TRUE(held(MESONE_SLOT, " "));
    startUnitMessages();
    EXPECT_EQ(convert("(A(1),C=1,2)"), "error");
    EXPECT_TRUE(held(MESONE_SLOT, " "));
    startUnitMessages();
    EXPECT_EQ(convert("(A(I),I=1)"), "error");
    EXPECT_TRUE(held(305, " "));
}

TEST_F(RecogTest, FunctionReferenceChecks) {
    // The function being translated refers to itself.
    const int f = scalar("F", TINT);
    SYM.Kd[f] = KFUNC;
    PSCOPE.CURUNIT = f;
    EXPECT_EQ(convert("F(X)+1"), "error");
    EXPECT_TRUE(held(458, " "));
    startUnitMessages();
    setSymBit(1, f, BS1RECUR);
    OPT.ROUTINELIST = true;  // the called-routine list
    EXPECT_EQ(convert("F(X)+1"), "X args:1 call:F 1 +");
    EXPECT_EQ(CALLED.count, 1);
    EXPECT_EQ(CALLED.SYMS[1], f);
    // An undeclared array on the left of an assignment.
    EXPECT_EQ(convert("G(X)", 0), "error");
    EXPECT_TRUE(held(28, " "));
    // A user generic named like an intrinsic is a user call.
    const int sq = scalar("SQRT", TREAL);
    setSymBit(1, sq, BS1GENRC);
    EXPECT_EQ(convert("SQRT(X)"), "X args:1 call:SQRT");
    // A construct name in an expression is reported; the conversion goes on.
    const int lbl = scalar("OUTER", TINT);
    SYM.Kd[lbl] = KCONSTRUCT;
    startUnitMessages();
    convert("OUTER+1");
    EXPECT_TRUE(held(446, " "));
}

// An array-valued function's reference stays as written: a section of its
// declared bounds would name the function's own dummies in the caller.
TEST_F(RecogTest, AnArrayValuedFunctionGetsNoSection) {
    const int shape = array("SHAPE5", TREAL, {5});
    const int g = scalar("G", TREAL);
    SYM.Kd[g] = KFUNC;
    SYM.Commn[g] = SYM.Ptkd[shape];
    setSymBit(3, g, BS3ARRAY);
    EXPECT_EQ(convert("G(X)+1"), "X args:1 call:G 1 +");
    EXPECT_EQ(MSG.NMSG, 0);
}

TEST_F(RecogTest, NestingBeyondTheStacksIsNotTranslated) {
    std::string deep(201, '(');
    deep += "A";
    deep += std::string(201, ')');
    EXPECT_EQ(convert(deep), "error");
    EXPECT_TRUE(held(11, "RPNGEN"));
    EXPECT_TRUE(RPW.UNHAND);
}

}  // namespace
}  // namespace zolt
