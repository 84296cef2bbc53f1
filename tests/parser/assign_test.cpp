// Assignments, CALL and NULLIFY: their entries and the checks of the left
// side, of alternate returns and of argument lists.
#include "parser/assign.h"

#include <string>
#include <vector>

#include "parser/exec_fixture.h"
#include "support/tables.h"

namespace zolt {
namespace {

using test::ExecTest;
using test::exprTokens;
using test::held;

using AssignmentTest = ExecTest;

TEST_F(AssignmentTest, PlainAssignment) {
    EXPECT_EQ(parse("X=Y"), std::vector<int>{XASSGN});
    // P1 refers to the left side and P2 to the right side, each kept as its own token string.
    EXPECT_EQ(exprTokens(XIL.P1[newest()]), (std::vector<int>{NIDENT, symbol("X")}));
    EXPECT_EQ(exprTokens(XIL.P2[newest()]), (std::vector<int>{NIDENT, symbol("Y")}));
}

TEST_F(AssignmentTest, LeftSideChecks) {
    const int n = declare("N", TINT);
    SYM.Kd[n] = KCPARM;
    setSymBit(2, n, BS2PRMAT);
    SYM.Kd[declare("F", TREAL)] = KFUNC;
    const int r = declare("RF", TREAL);
    SYM.Kd[r] = KFUNC;
    // This bit is the one difference between RF and F, and it decides whether a value may be
    // assigned to the function name: F=1 gives 278, RF=1 is accepted.
    setSymBit(1, r, BS1RECUR);
    struct Case {
        std::string text;
        int message;  // 0: accepted
    };
    // P has no pointer bit here, so P=>T is refused; PointerAssignment sets the bit and the same
    // text passes.
    for (const Case& c : std::vector<Case>{{"N=6", 348}, {"F=1", 278}, {"RF=1", 0}, {"A+B=C", 349}, {"3=X", 347},
                                           {"P=>T", 470}}) {
        MSG.NMSG = 0;
        const std::vector<int> made = parse(c.text);
        if (c.message == 0) {
            EXPECT_EQ(made, std::vector<int>{XASSGN}) << c.text;
            EXPECT_EQ(MSG.NMSG, 0) << c.text;
        } else {
            EXPECT_EQ(made, std::vector<int>{}) << c.text;
            EXPECT_TRUE(held(c.message, "")) << c.text;
        }
    }
}

TEST_F(AssignmentTest, PointerAssignment) {
    setSymBit(2, declare("P", TREAL), BS2PNTRD);
    EXPECT_EQ(parse("P=>T"), std::vector<int>{XPASGN});
}

TEST_F(AssignmentTest, CallForms) {
    EXPECT_EQ(parse("CALLS"), std::vector<int>{XCALL});
    // P2 is 0 without arguments, and empty parentheses count as none.
    EXPECT_EQ(XIL.P2[newest()], 0);
    EXPECT_EQ(parse("CALLS()"), std::vector<int>{XCALL});
    EXPECT_EQ(XIL.P2[newest()], 0);
    EXPECT_EQ(SYM.Kd[symbol("S")], KSUB);
    EXPECT_EQ(parse("CALLS(A,B)"), std::vector<int>{XCALL});
    EXPECT_GT(XIL.P2[newest()], 0);
    EXPECT_EQ(parse("CALLSX"), std::vector<int>{XCALL});  // the name SX
    // After the name only an argument list or the end of the statement may follow.
    EXPECT_EQ(parse("CALLS+X"), std::vector<int>{});
    EXPECT_TRUE(held(23, ""));
}

TEST_F(AssignmentTest, AlternateReturns) {
    // The DO is left open so that the CALL falls inside its range.
    parse("DO10I=1,5");
    const int loop = DOTB.count;
    EXPECT_EQ(parse("CALLS(A,*10,*20)"), std::vector<int>{XCALL});
    // Two alternate returns still give a single warning.
    EXPECT_EQ(test::heldCount(MSG_W, 148, "Alternate Return"), 1);
    // The loop's STR word turns negative once a CALL in its range has alternate returns.
    EXPECT_LT(DO(STR, loop), 0);
}

TEST_F(AssignmentTest, KeywordArgumentsOfAnIntrinsicRoutine) {
    const int r = declare("RANDOM_SEED", TREAL);
    SYM.St[r] = 5;
    parse("CALLRANDOM_SEED(SIZE=K,PUT=J)");
    EXPECT_EQ(MSG.NMSG, 0);
    // Token 1 is the routine, 2 the parenthesis and 3 the keyword SIZE, whose symbol must be a
    // keyword, not a variable.
    ASSERT_EQ(TKT.TKN[3], NIDENT);
    EXPECT_EQ(SYM.Kd[TKT.TKP[3]], KKEYWORD);
    // A positional argument may not follow a keyword argument.
    parse("CALLRANDOM_SEED(SIZE=K,J)");
    EXPECT_TRUE(held(693, ""));
}

TEST_F(AssignmentTest, GenericIntrinsicPassedByName) {
    SYM.St[declare("SYSTEM_CLOCK", TREAL)] = 5;
    parse("CALLS(X,SYSTEM_CLOCK)");
    EXPECT_TRUE(held(701, ""));
    MSG.NMSG = 0;
    // The same name is accepted as an ordinary call's target; the message concerns only its use as
    // an argument.
    parse("CALLS(SYSTEM_CLOCK,X)");
    EXPECT_EQ(MSG.NMSG, 0);
}

TEST_F(AssignmentTest, Nullify) {
    EXPECT_EQ(parse("NULLIFY(P,Q)"), std::vector<int>{XNLIFY});
    // NULLIFY needs a parenthesised list with at least one name.
    for (const char* bad : {"NULLIFY()", "NULLIFYP"}) {
        MSG.NMSG = 0;
        EXPECT_EQ(parse(bad), std::vector<int>{}) << bad;
        EXPECT_TRUE(held(498, "")) << bad;
    }
}

}  // namespace
}  // namespace zolt
