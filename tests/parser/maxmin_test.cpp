// MAX/MIN assignments: the IF forms rewritten, those left alone, the
// undo after parsing and the limit of the undo list.
#include "parser/maxmin.h"

#include <string>
#include <vector>

#include "driver/phases.h"
#include "parser/exec_fixture.h"
#include "support/tables.h"

namespace zolt {
namespace {

using test::ExecTest;
using test::exprTokens;

class MaxMinTest : public ExecTest {
protected:
    void SetUp() override {
        ExecTest::SetUp();
        // Operands are stored by the real converter, in the postfix form that the token checks
        // below expect.
        tokenConverter = RPNGEN;
        // No intrinsic's name is taken by the unit at the start; a test sets the bit of a name to
        // make it the unit's own.
        PHW.RWMASK = 0;
        declare("X", TREAL);
        declare("Y", TREAL);
        declare("Z", TREAL);
        declare("I", TINT);
        declare("J", TINT);
        declare("D", TDBLPR);
        declare("E", TDBLPR);
    }
    int id(const char* name) { return symbol(name); }
};

TEST_F(MaxMinTest, RewrittenForms) {
    struct Case {
        std::string text;
        std::string right;  // first operand's name
        int intrinsic;
    };
    const std::vector<Case> cases = {
        {"IF(X.LT.Y)X=Y", "Y", TK_AMAX1},
        {"IF(J.LT.I)I=J", "J", TK_MIN0},
        {"IF(D.GE.E)D=E", "E", TK_MIN},
        {"IF(D.LE.E)D=E", "E", TK_DMAX1},
        {"IF(Y.GT.X)X=Y", "Y", TK_AMAX1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(parse(c.text), std::vector<int>{XASSGN}) << c.text;
        const test::TokPairs right = exprTokens(XIL.P2[newest()]);
        // Three token and pointer pairs: the value assigned, the variable's old value, the
        // intrinsic. IF(X.LT.Y)X=Y gives Y, X, AMAX1, since X takes Y just when Y is larger.
        ASSERT_EQ(right.size(), 6u) << c.text;
        EXPECT_EQ(right[1], id(c.right.c_str())) << c.text;
        EXPECT_EQ(right[3], XIL.P1[newest()] > 0 ? exprTokens(XIL.P1[newest()])[1] : 0) << c.text;
        EXPECT_EQ(right[4], c.intrinsic) << c.text;
    }
    EXPECT_EQ(PRS.MAXMIN, 5);
    EXPECT_EQ(listAfterExec(), std::vector<int>(5, XASSGN));
}

TEST_F(MaxMinTest, FormsLeftAsIfs) {
    // In turn: the value assigned is not one of those compared, the relation is no ordering, and
    // the operand types differ.
    for (const std::string text : {"IF(X.LT.Y)X=Z", "IF(X.EQ.Y)X=Y", "IF(I.LT.X)I=X"}) {
        EXPECT_EQ(parse(text), (std::vector<int>{XTHEN, XASSGN, XENDIF})) << text;
    }
    EXPECT_EQ(PRS.MAXMIN, 0);
}

TEST_F(MaxMinTest, LongerOperandsAreRewritten) {
    // An operand may be an expression, provided the comparison and the assignment have the same
    // one.
    EXPECT_EQ(parse("IF(X.LT.Y+1.0)X=Y+1.0"), std::vector<int>{XASSGN});
}

TEST_F(MaxMinTest, NameOfTheUnitKeepsTheIf) {
    setBit(PHW.RWMASK, RW_MIN);
    // This form needs MIN, which the unit has taken; the next needs a maximum and is still
    // rewritten.
    EXPECT_EQ(parse("IF(X.GT.Y)X=Y"), (std::vector<int>{XTHEN, XASSGN, XENDIF}));
    EXPECT_EQ(parse("IF(X.LT.Y)X=Y"), std::vector<int>{XASSGN});
}

TEST_F(MaxMinTest, UndoRestoresTheIfBlock) {
    parse("IF(J.LT.I)J=I");  // MAX0(I, J)
    parse("IF(D.GE.E)D=E");  // generic MIN
    parse("IF(D.LT.E)D=E");  // DMAX1
    // The bit is set only after the three rewrites, as when a unit turns out to use the name later
    // on.
    PHW.RWMASK = 0;
    setBit(PHW.RWMASK, RW_MIN);  // MIN is a name of the unit
    for (int k = 1; k <= PRS.MAXMIN; ++k) PRUNMX(PRS.MAXMINE[k]);
    // All three come back as IF blocks, the MAX0 and DMAX1 forms too, although only the MIN bit is
    // set.
    EXPECT_EQ(listAfterExec(), (std::vector<int>{XTHEN, XASSGN, XENDIF, XTHEN, XASSGN, XENDIF, XTHEN, XASSGN,
                                                 XENDIF}));
    // MAX0(I, J) becomes I .GT. J.
    int e = XIL.NXT[PRS.XEXECE];
    // The condition is built from the intrinsic's operands, not kept from the source: J.LT.I
    // returns as I.GT.J, which is the same test.
    EXPECT_EQ(exprTokens(XIL.P1[e]), (test::TokPairs{NIDENT, id("I"), NIDENT, id("J"), NGT, 0}));
    EXPECT_EQ(exprTokens(XIL.P2[XIL.NXT[e]]), (test::TokPairs{NIDENT, id("I")}));
}

TEST_F(MaxMinTest, GenericMaxStaysWithoutItsName) {
    parse("IF(D.LT.E)D=E");
    const int e = newest();
    // The parse gives DMAX1 for these types, so the generic MAX is put in by hand. With only the
    // MIN bit set, PRUNMX has to leave it alone.
    XIL.P2[e] = test::storeExpr({NIDENT, id("E"), NIDENT, id("D"), TK_MAX, 0});
    PHW.RWMASK = 0;
    setBit(PHW.RWMASK, RW_MIN);
    PRUNMX(e);
    EXPECT_EQ(XIL.OPR[e], XASSGN);
}

TEST_F(MaxMinTest, NoRewriteBeyondTheUndoList) {
    for (int k = 0; k < MAXMIN_MAX; ++k) parse("IF(X.LT.Y)X=Y");
    EXPECT_EQ(PRS.MAXMIN, MAXMIN_MAX);
    // With the undo list full, a further rewrite could not be recorded for PRUNMX, so the IF stays
    // and the count does not move.
    EXPECT_EQ(parse("IF(X.LT.Y)X=Y"), (std::vector<int>{XTHEN, XASSGN, XENDIF}));
    EXPECT_EQ(PRS.MAXMIN, MAXMIN_MAX);
}

}  // namespace
}  // namespace zolt
