// The counted DO statement: label, control variable, loop expressions, the
// iteration count and the checks; and the DO WHILE forms.
#include "parser/doparse.h"

#include <string>
#include <vector>

#include "expr/sotb.h"
#include "parser/doloop.h"
#include "parser/labels.h"
#include "parser/exec_fixture.h"

namespace zolt {
namespace {

using test::ExecTest;
using test::held;

// Feeds blank-free DO statements to the parser and checks the loop entry each one leaves in DOTB.
// dostat() loads a statement and calls DOPSR directly, returning its status: 1 when a loop was
// entered, 2 when it was rejected with a message, 0 when the text was not taken as a counted DO.
// parse() runs the complete statement and is used for the WHILE forms and for nesting and closing
// loops. DO() then reads the fields of the newest loop, and sot() unpacks the expressions they
// refer to.
class DoTest : public ExecTest {
protected:
    // The SOTB string at id as (token, pointer) pairs.
    static std::vector<int> sot(int id) {
        // SOTGET fills the arrays from index 1, so a string must stay below 200 tokens.
        int tok[200] = {}, pnt[200] = {};
        int n = 0;
        SOTGET(id, tok, pnt, n);
        std::vector<int> out;
        for (int k = 1; k <= n; ++k) {
            out.push_back(tok[k]);
            out.push_back(pnt[k]);
        }
        return out;
    }
    static int dostat(const std::string& text) {
        statement(text);
        // Cleared so that a give-up from an earlier statement does not carry over into this one.
        RUN.GIVEUP = false;
        // Starts at -1, which is none of the statuses the tests expect, so a status left unset
        // shows up as a failure.
        int status = -1;
        DOPSR(2, status);
        return status;
    }
    static int con(int v) { return ECINT(v); }
};

TEST_F(DoTest, LabelAndPresetIncrement) {
    ASSERT_EQ(dostat("DO10I=1,N"), 1);
    const int loop = DOTB.count;
    const int n = symbol("N");
    EXPECT_EQ(DO(LABL, loop), 10);
    EXPECT_EQ(DO(INDX, loop), symbol("I"));
    // The statement has no third expression, so the increment is preset to the constant one.
    EXPECT_EQ(sot(DO(INC, loop)), (std::vector<int>{NCONST, CT_INT_ONE}));
    // Start and increment are the same constant: the count is N.
    EXPECT_EQ(sot(DO(VL, loop)), (std::vector<int>{NIDENT, n}));
}

TEST_F(DoTest, IterationCountWithAnIncrement) {
    sotbCleaner = [](int*, int*, int&, int) {};  // the count as built, not simplified
    ASSERT_EQ(dostat("DOI=1,N,2"), 1);
    const int loop = DOTB.count;
    EXPECT_EQ(DO(LABL, loop), 0);
    // Postfix for (N - 1 + 2) / 2, that is (end - start + increment) / increment. With N = 10 this
    // is 11 / 2 = 5, for I = 1, 3, 5, 7, 9.
    EXPECT_EQ(sot(DO(VL, loop)), (std::vector<int>{NIDENT, symbol("N"), NCONST, CT_INT_ONE, NMINUS, 0, NCONST,
                                                   con(2), NPLUS, 0, NCONST, con(2), NDIVID, 0}));
}

TEST_F(DoTest, EachStatementsStringsAreItsOwn) {
    // A loop with long expressions, then one with single tokens: nothing
    // of the first loop's strings stays in the second's.
    sotbCleaner = [](int*, int*, int&, int) {};
    declare("N", TINT);
    declare("M", TINT);
    ASSERT_EQ(dostat("DO10I=N+M*2,N*M+M-1,M+3"), 1);
    ASSERT_EQ(dostat("DO20J=1,5"), 1);
    const int loop = DOTB.count;
    EXPECT_EQ(sot(DO(STR, loop)), (std::vector<int>{NCONST, CT_INT_ONE}));
    EXPECT_EQ(sot(DO(END, loop)), (std::vector<int>{NCONST, con(5)}));
    EXPECT_EQ(sot(DO(INC, loop)), (std::vector<int>{NCONST, CT_INT_ONE}));
    // The cleaner does nothing here, so the short count 5 comes from building it and not from
    // simplifying it afterwards.
    EXPECT_EQ(sot(DO(VL, loop)), (std::vector<int>{NCONST, con(5)}));
    ASSERT_EQ(dostat("DO30K=2,M,3"), 1);
    // This start differs from the increment, so the full form (M - 2 + 3) / 3 is built; M = 10
    // gives 3, for K = 2, 5, 8.
    EXPECT_EQ(sot(DO(VL, DOTB.count)), (std::vector<int>{NIDENT, symbol("M"), NCONST, con(2), NMINUS, 0, NCONST,
                                                          con(3), NPLUS, 0, NCONST, con(3), NDIVID, 0}));
}

TEST_F(DoTest, CommaAfterTheLabel) {
    ASSERT_EQ(dostat("DO10,I=1,10"), 1);
    EXPECT_EQ(DO(LABL, DOTB.count), 10);
}

TEST_F(DoTest, RealControlVariable) {
    declare("X", TREAL);
    ASSERT_EQ(dostat("DO10X=0.0,1.0,0.1"), 1);
    EXPECT_TRUE(held(148, "real DO control"));
    const std::vector<int> count = sot(DO(VL, DOTB.count));
    // The list holds pairs, so the last token is two from the end. The real quotient has to end in
    // a conversion to integer.
    EXPECT_EQ(count[count.size() - 2], NINTF);
    EXPECT_TRUE(BITTST(DO(DOBIT4, DOTB.count), 4));
}

TEST_F(DoTest, StartConvertedForAnIntegerVariable) {
    ASSERT_EQ(dostat("DO10I=1.5,10"), 1);
    const std::vector<int> start = sot(DO(STR, DOTB.count));
    // Two pairs: the constant 1.5, then the conversion applied to it.
    ASSERT_EQ(start.size(), 4u);
    EXPECT_EQ(start[2], NINTF);
}

struct Rejected {
    const char* name;
    std::string text;
    int status;
    int message;  // 0: none
};

class DoRejected : public DoTest, public ::testing::WithParamInterface<Rejected> {};

TEST_P(DoRejected, NoLoopEntered) {
    const Rejected& c = GetParam();
    const int before = DOTB.count;
    EXPECT_EQ(dostat(c.text), c.status);
    // A rejected statement must leave no entry behind, whichever status it returns.
    EXPECT_EQ(DOTB.count, before);
    if (c.message != 0)
        EXPECT_TRUE(held(c.message, ""));
    else
        EXPECT_EQ(MSG.NMSG, 0);
}

// Zero is caught as an increment in both integer and real form. Status 0 is not an error in
// itself: DO10WHILE(L) is refused here as a counted loop, while the WhileForms test parses such
// loops successfully.
INSTANTIATE_TEST_SUITE_P(
    Forms, DoRejected,
    ::testing::Values(Rejected{"ZeroIncrement", "DO10I=1,N,0", 2, 224},
                      Rejected{"RealZeroIncrement", "DO10I=1,N,0.0", 2, 224},
                      Rejected{"FourItems", "DO10I=1,2,3,4", 0, 0},
                      Rejected{"LogicalVariable", "DO10L=.TRUE.,.FALSE.", 2, 766},
                      Rejected{"SixDigitLabel", "DO123456I=1,2", 0, 0},
                      Rejected{"NoEquals", "DO10WHILE(L)", 0, 0}),
    [](const ::testing::TestParamInfo<Rejected>& info) { return std::string(info.param.name); });

TEST_F(DoTest, ArrayControlVariable) {
    // declare() sets just the type here, so the kind is made an array by hand.
    SYM.Kd[declare("IA", TINT)] = KARRAY;
    EXPECT_EQ(dostat("DO10IA=1,2"), 2);
    EXPECT_TRUE(held(766, ""));
}

TEST_F(DoTest, NestedLoopReusesTheIndex) {
    parse("DO10I=1,5");
    parse("DO20I=1,5");
    EXPECT_TRUE(held(96, ""));
}

TEST_F(DoTest, WhileForms) {
    EXPECT_EQ(parse("DO10,WHILE(L)"), std::vector<int>{XDOWHL});
    const int a = DOTB.count;
    EXPECT_EQ(parse("DO20WHILE(L)"), std::vector<int>{XDOWHL});
    const int b = DOTB.count;
    EXPECT_EQ(DO(LABL, a), 10);
    EXPECT_EQ(DO(LABL, b), 20);
    EXPECT_EQ(sot(DO(END, a)), sot(DO(END, b)));
    // A WHILE loop has no control variable or start value; -1 marks both as absent, and END holds
    // the condition.
    EXPECT_EQ(DO(INDX, a), -1);
    EXPECT_EQ(DO(STR, a), -1);
    parse("DO30");
    // A bare DO gets the constant true as its condition, so it is stored like a WHILE loop.
    EXPECT_EQ(sot(DO(END, DOTB.count)), (std::vector<int>{NCONST, CT_TRUE}));
    EXPECT_EQ(DO(LABL, DOTB.count), 30);
    parse("DOWHILE(L)X");  // text after the condition is not looked at
    EXPECT_EQ(XIL.OPR[newest()], XDOWHL);
}

TEST_F(DoTest, LabelledWhileLoopAlwaysRelabels) {
    parse("DO10WHILE(L)");
    // The statement carrying label 10 closes the loop, and XENDDO is all that it yields.
    EXPECT_EQ(parse("CONTINUE", 10), std::vector<int>{XENDDO});
    EXPECT_EQ(RLB.count, 1);
}

}  // namespace
}  // namespace zolt
