// IF and GOTO statements: arithmetic IF label lists, logical IF forms,
// computed and assigned GOTO, and the marks of loops branched to.
#include "parser/ifgoto.h"

#include <string>
#include <vector>

#include "parser/exec_fixture.h"
#include "support/tables.h"

namespace zolt {
namespace {

using test::ExecTest;
using test::exprTokens;
using test::held;

using IfGotoTest = ExecTest;

TEST_F(IfGotoTest, ArithmeticIfLabelLists) {
    // Labels that occur twice are joined under one operator. In 10,20,10 label 10 serves both less
    // and greater and becomes NNE; in 10,20,20 label 20 becomes NGE.
    struct Case {
        std::string text;
        std::vector<int> list;  // label, operator ...
    };
    const std::vector<Case> cases = {
        {"IF(K)10,20,30", {10, NLT, 20, NEQ, 30, NGT}},
        {"IF(K)10,20,10", {10, NNE, 20, NEQ}},
        {"IF(K)10,20,20", {10, NLT, 20, NGE}},
        {"IF(K)10,10,20", {10, NLE, 20, NGT}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(parse(c.text), (std::vector<int>{XARTHF, XNOOP, XNOOP})) << c.text;
        // The statement makes three entries, so XARTHF, which holds the label list in P2, lies two
        // before the newest.
        EXPECT_EQ(exprTokens(XIL.P2[newest() - 2]), c.list) << c.text;
    }
    // The messages are not cleared between cases, so the four statements leave four copies.
    EXPECT_EQ(test::heldCount(MSG_W, 148, "Arithmetic IF"), 4);
}

TEST_F(IfGotoTest, ComplexArithmeticIf) {
    declare("Z", TCMPLX);
    // A complex condition has no sign to branch on, so the statement makes no entry at all.
    EXPECT_EQ(parse("IF(Z)1,2,3"), std::vector<int>{});
    EXPECT_TRUE(held(551, ""));
}

TEST_F(IfGotoTest, IfGotoMarksTheLoop) {
    parse("DO10I=1,5");
    // The loop just opened is the last in the table; the sign of its STR field carries the mark,
    // negative once a branch to its label was seen.
    const int loop = DOTB.count;
    EXPECT_GT(DO(STR, loop), 0);
    parse("IF(L)GOTO10");
    EXPECT_LT(DO(STR, loop), 0);
    parse("IF(K)10,20,30");  // already marked: stays marked
    EXPECT_LT(DO(STR, loop), 0);
}

TEST_F(IfGotoTest, NestedLogicalIfIsUnidentified) {
    // The inner IF is not parsed as a statement of its own but passes through as text, enclosed by
    // the entries of the outer IF.
    EXPECT_EQ(parse("IF(L)IF(M)X=1"), (std::vector<int>{XTHEN, XTEXT, XENDIF}));
}

TEST_F(IfGotoTest, ComputedGotoForms) {
    EXPECT_EQ(parse("GOTO(10,20,30),K"), std::vector<int>{XCGOTO});
    // Taken before the next parse, because newest() moves on with it. The comma before the control
    // variable must make no difference to the list.
    const std::vector<int> withComma = exprTokens(XIL.P1[newest()]);
    EXPECT_EQ(parse("GOTO(10,20,30)K"), std::vector<int>{XCGOTO});
    EXPECT_EQ(exprTokens(XIL.P1[newest()]), withComma);
    EXPECT_EQ(withComma, (std::vector<int>{NCONST, ECINT(10), NCONST, ECINT(20), NCONST, ECINT(30)}));
    EXPECT_EQ(exprTokens(XIL.P2[newest()]), (std::vector<int>{NIDENT, symbol("K")}));
}

TEST_F(IfGotoTest, BadGotoForms) {
    struct Case {
        std::string text;
        int message;
    };
    // GOTOR then names a real variable, which cannot hold an assigned label.
    declare("R", TREAL);
    for (const Case& c : std::vector<Case>{{"GOTO(10,20)", 21},
                                           {"GOTO(10,,20),K", 21},
                                           {"GOTOR", 93},
                                           {"GOTOK,10", 93},
                                           {"GOTO1.5", 127}}) {
        // Cleared for each case, as message numbers 21 and 93 come up twice in the table.
        MSG.NMSG = 0;
        EXPECT_EQ(parse(c.text), std::vector<int>{}) << c.text;
        EXPECT_TRUE(held(c.message, "")) << c.text;
    }
}

TEST_F(IfGotoTest, AssignedGoto) {
    EXPECT_EQ(parse("GOTOK(10,20)"), std::vector<int>{XAGOTO});
    // P1 holds the variable's symbol and P2 the label list, or 0 when the statement has no list.
    EXPECT_EQ(XIL.P1[newest()], symbol("K"));
    EXPECT_EQ(exprTokens(XIL.P2[newest()]), (std::vector<int>{NCONST, ECINT(10), NCONST, ECINT(20)}));
    EXPECT_TRUE(held(148, "Assigned GOTO"));
    EXPECT_EQ(parse("GOTOK"), std::vector<int>{XAGOTO});
    EXPECT_EQ(XIL.P2[newest()], 0);
}

TEST_F(IfGotoTest, AssignedGotoThroughANamedConstant) {
    const int k = declare("KP", TINT);
    // Turns KP into a named constant, which cannot be assigned a label.
    setSymBit(2, k, BS2PRMAT);
    EXPECT_EQ(parse("GOTOKP"), std::vector<int>{});
    EXPECT_TRUE(held(763, ""));
}

}  // namespace
}  // namespace zolt

namespace zolt {
namespace {

// A statement whose condition or control fails still opens its construct,
// so that its end draws no second message.
TEST_F(ExecTest, FailedHeaderStillOpensItsConstruct) {
    // This converter reports message 13 and converts nothing, which makes the condition and the
    // loop control fail.
    tokenConverter = [](int, int&, int& next) {
        next = 0;
        MESOUT(MSG_S, 13, " ", 0);
    };
    parse("IF(L)THEN");
    parse("DOI=1,N");
    // The ends are parsed with the usual converter, innermost construct first, and the cleared
    // buffer then shows messages of the ends alone.
    tokenConverter = test::copyTokens;
    MSG.NMSG = 0;
    EXPECT_EQ(parse("ENDDO"), std::vector<int>{});
    EXPECT_EQ(parse("ENDIF"), std::vector<int>{XENDIF});
    EXPECT_EQ(MSG.NMSG, 0);
}

}  // namespace
}  // namespace zolt
