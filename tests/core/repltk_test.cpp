// Replacing one operand by another in the expressions of a statement.
#include "core/repltk.h"

#include "core/tokens.h"
#include "core/xil.h"
#include "support/tables.h"

namespace zolt {
namespace {

using test::TokPairs;

class ReplaceTokenTest : public test::UnitTablesTest {};

TEST_F(ReplaceTokenTest, AssignmentsAndTheFieldsOfOtherStatements) {
    const int x = sym("X"), y = sym("Y");
    XILADD(XNOOP, 0, 0, 0);
    // One statement before and after the call: p1 and p2 are its operand strings going in, q1 and
    // q2 those expected afterwards. The operand replaced is always NTEMP 3.
    struct Case {
        const char* what;
        int op;
        TokPairs p1, p2;
        bool negative;
        int newKind, newPointer;
        TokPairs q1, q2;
        int opAfter;
    };
    // Postfix form of temporary 3 plus the integer constant one, as (token, pointer) pairs.
    const TokPairs tPlus1{NTEMP, 3, NCONST, CT_INT_ONE, NPLUS, 0};
    // The operator changes only when a replacement takes place and brings in an array temporary,
    // written with a negative pointer. For PACK just the second operand is edited, although the
    // first holds temporary 3 too.
    const Case cases[] = {
        {"scalar for scalar", XASSGN, {NTEMP, 3}, tPlus1, false, NIDENT, y, {NIDENT, y},
         {NIDENT, y, NCONST, CT_INT_ONE, NPLUS, 0}, XASSGN},
        {"the assigned variable kept", XASSGN, {NTEMP, 3}, tPlus1, true, NIDENT, y, {NTEMP, 3},
         {NIDENT, y, NCONST, CT_INT_ONE, NPLUS, 0}, XASSGN},
        {"an array temporary makes it an array assignment", XASSGN, {NIDENT, x}, tPlus1, false, NTEMP, -4,
         {NIDENT, x}, {NTEMP, -4, NCONST, CT_INT_ONE, NPLUS, 0}, XVASGN},
        {"nothing to replace", XASSGN, {NIDENT, x}, {NIDENT, y}, false, NTEMP, -4, {NIDENT, x}, {NIDENT, y}, XASSGN},
        {"IF condition", XTHEN, tPlus1, {}, false, NIDENT, y, {NIDENT, y, NCONST, CT_INT_ONE, NPLUS, 0}, {}, XTHEN},
        {"CALL arguments", XCALL, {NIDENT, x}, tPlus1, false, NIDENT, y, {NIDENT, x},
         {NIDENT, y, NCONST, CT_INT_ONE, NPLUS, 0}, XCALL},
        {"PACK", XPACK, tPlus1, tPlus1, false, NIDENT, y, tPlus1, {NIDENT, y, NCONST, CT_INT_ONE, NPLUS, 0}, XPACK},
        {"a DO is left alone", XDO, tPlus1, tPlus1, false, NIDENT, y, tPlus1, tPlus1, XDO},
    };
    for (const Case& c : cases) {
        // An empty list stands for a missing operand, stored as 0.
        const int p1 = c.p1.empty() ? 0 : test::storeExpr(c.p1);
        const int p2 = c.p2.empty() ? 0 : test::storeExpr(c.p2);
        XILADD(c.op, p1, p2, 0);
        const int s = XIL.XILTAL;
        // A negated statement number asks REPLTK to leave the assigned variable in P1 alone and
        // edit the right side only.
        REPLTK(c.negative ? -s : s, NTEMP, 3, c.newKind, c.newPointer);
        EXPECT_EQ(XIL.OPR[s], c.opAfter) << c.what;
        EXPECT_EQ(p1 == 0 ? TokPairs{} : test::exprTokens(XIL.P1[s]), c.q1) << c.what;
        EXPECT_EQ(p2 == 0 ? TokPairs{} : test::exprTokens(XIL.P2[s]), c.q2) << c.what;
        // Equal tokens are not enough here: an expression without a change must also keep its
        // stored position.
        if (c.q2 == c.p2) {
            EXPECT_EQ(XIL.P2[s], p2) << c.what;
        }
    }
}

}  // namespace
}  // namespace zolt
