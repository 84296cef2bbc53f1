// Operand text: reverse Polish strings rendered as infix text with only the
// parentheses the priorities need.
#include "writer/opndtext.h"

#include <gtest/gtest.h>

#include <functional>

#include "expr/tree.h"
#include "writer/writerwords.h"
#include "writer_fixture.h"

namespace zolt {
namespace {

// Renders operand strings in reverse Polish order as infix text and checks where parentheses
// appear. Each string is a Toks value that supplies a token array, a symbol array and a length;
// render hands them to tdyText. The tree storage TREE is shared with whoever calls tdyText, so
// tests also check that a rendering leaves its root and node count as they were. The later tests
// cover operands that stop the walk, deep nesting, long text and constants.
class OperandTextTest : public test::WriterTest {
protected:
    int a = 0, b = 0, c = 0, x = 0, f = 0;
    void SetUp() override {
        WriterTest::SetUp();
        a = var("A", TREAL);
        b = var("B", TREAL);
        c = var("C", TREAL);
        x = var("X", TREAL);
        f = var("F", TREAL, KFUNC);
    }
    static std::string render(const test::Toks& s) { return tdyText(s.T(), s.P(), s.n()); }
};

struct TextCase {
    const char* name;
    // A function and not a finished string, because symbol numbers are not known when the table is
    // built; SetUp gives them, and constants too are entered while the test runs.
    std::function<test::Toks(int a, int b, int c, int x, int f)> string;
    const char* text;
};

class TextCases : public OperandTextTest, public ::testing::WithParamInterface<TextCase> {};

TEST_P(TextCases, Renders) {
    const int before = TREE.NODCNT;
    EXPECT_EQ(render(GetParam().string(a, b, c, x, f)), GetParam().text);
    EXPECT_EQ(TREE.NODCNT, before) << "the nodes in use are left as they were";
}

using test::Toks;

INSTANTIATE_TEST_SUITE_P(
    Trees, TextCases,
    ::testing::Values(
        TextCase{"MinusOfSum", [](int a, int b, int c, int, int) {
                     // B+C is complete before the minus is read, so it is the right operand and
                     // needs parentheses: A-B+C would mean (A-B)+C.
                     return Toks{{NIDENT, a}, {NIDENT, b}, {NIDENT, c}, {NPLUS, 0}, {NMINUS, 0}};
                 }, "A-(B+C)"},
        TextCase{"SumOfDifference", [](int a, int b, int c, int, int) {
                     return Toks{{NIDENT, a}, {NIDENT, b}, {NMINUS, 0}, {NIDENT, c}, {NPLUS, 0}};
                 }, "A-B+C"},
        TextCase{"QuotientOfProduct", [](int a, int b, int c, int, int) {
                     return Toks{{NIDENT, a}, {NIDENT, b}, {NIDENT, c}, {NTIMES, 0}, {NDIVID, 0}};
                 }, "A/(B*C)"},
        TextCase{"QuotientOfQuotient", [](int a, int b, int c, int, int) {
                     // A quotient on the left of another division keeps its parentheses although
                     // Fortran would read A/B/C the same way; the difference in A-B+C above has
                     // none.
                     return Toks{{NIDENT, a}, {NIDENT, b}, {NDIVID, 0}, {NIDENT, c}, {NDIVID, 0}};
                 }, "(A/B)/C"},
        TextCase{"ProductOfQuotient", [](int a, int b, int c, int, int) {
                     return Toks{{NIDENT, a}, {NIDENT, b}, {NIDENT, c}, {NDIVID, 0}, {NTIMES, 0}};
                 }, "A*(B/C)"},
        TextCase{"PowerOfPower", [](int a, int b, int c, int, int) {
                     return Toks{{NIDENT, a}, {NIDENT, b}, {NEXPON, 0}, {NIDENT, c}, {NEXPON, 0}};
                 }, "(A**B)**C"},
        TextCase{"ProductOfSums", [](int a, int b, int c, int x, int) {
                     return Toks{{NIDENT, a}, {NIDENT, b}, {NPLUS, 0}, {NIDENT, c}, {NIDENT, x}, {NMINUS, 0}, {NTIMES, 0}};
                 }, "(A+B)*(C-X)"},
        TextCase{"UnaryMinusAtTheRoot", [](int, int, int, int x, int) {
                     return Toks{{NIDENT, x}, {NUMNUS, 0}};
                 }, "-X"},
        TextCase{"UnaryMinusBelowTheRoot", [](int a, int, int, int x, int) {
                     return Toks{{NIDENT, a}, {NIDENT, x}, {NUMNUS, 0}, {NTIMES, 0}};
                 }, "A*(-X)"},
        TextCase{"NegativeRealConstant", [](int a, int, int, int, int) {
                     // A negative constant is one operand with no operator of its own, yet it gets
                     // parentheses, as A*-1.5 would put two operators side by side.
                     return Toks{{NIDENT, a}, {NCONST, test::enterConstant("-1.5", TREAL)}, {NTIMES, 0}};
                 }, "A*(-1.5)"},
        TextCase{"CharacterConstantKeepsItsQuotes", [](int, int, int, int, int) {
                     return Toks{{NCONST, test::enterConstant("IT'S", TCHAR)}, {NCONST, test::enterConstant("X", TCHAR)},
                                 {NCNCAT, 0}};
                 }, "'IT''S'//'X'"},
        TextCase{"LogicalOfRelations", [](int a, int b, int c, int x, int) {
                     // Relations bind tighter than .AND., and .AND. tighter than .OR., so the
                     // three levels need no parentheses.
                     return Toks{{NIDENT, a}, {NIDENT, b}, {NLT, 0}, {NIDENT, c}, {NIDENT, x}, {NGE, 0}, {NAND, 0},
                                 {NIDENT, a}, {NIDENT, b}, {NEQ, 0}, {NOR, 0}};
                 }, "A.LT.B.AND.C.GE.X.OR.A.EQ.B"},
        TextCase{"NotOfAnd", [](int a, int b, int, int, int) {
                     return Toks{{NIDENT, a}, {NIDENT, b}, {NAND, 0}, {NNOT, 0}};
                 }, ".NOT.(A.AND.B)"},
        TextCase{"Subscripts", [](int a, int b, int c, int x, int) {
                     return Toks{{NIDENT, a}, {NLPRN, 0}, {NIDENT, b}, {NCOMMA, 0}, {NIDENT, c}, {NIDENT, x},
                                 {NPLUS, 0}, {NRPRN, 0}};
                 }, "A(B,C+X)"},
        TextCase{"FunctionReference", [](int a, int b, int, int, int f) {
                     return Toks{{NIDENT, a}, {NIDENT, b}, {TK_ARGCOUNT, 2}, {TK_FUNCREF, f}};
                 }, "F(A,B)"},
        TextCase{"Intrinsic", [](int a, int b, int, int, int) {
                     return Toks{{NIDENT, a}, {NIDENT, b}, {NMOD, 0}};
                 }, "MOD(A,B)"},
        TextCase{"SingleColon", [](int, int, int, int, int) { return Toks{{NCOLON, 0}}; }, ":"},
        TextCase{"AssumedSize", [](int, int, int, int, int) { return Toks{{NTIMES, 0}}; }, "*"}),
    [](const ::testing::TestParamInfo<TextCase>& info) { return std::string(info.param.name); });

TEST_F(OperandTextTest, TreeOfTheCallerIsKept) {
    const Toks mine{{NIDENT, a}, {NIDENT, b}, {NPLUS, 0}};
    // Plays a caller in the middle of its own work: its tree must still be whole after another
    // string is rendered, which the last check shows by writing it out again.
    TREBLD(mine.T(), mine.P(), mine.n(), 0);
    const int root = TREE.ROOT, nodes = TREE.NODCNT;
    EXPECT_EQ(render(Toks{{NIDENT, c}, {NIDENT, x}, {NTIMES, 0}}), "C*X");
    EXPECT_EQ(TREE.ROOT, root);
    EXPECT_EQ(TREE.NODCNT, nodes);
    // n < 0 renders the tree already built.
    EXPECT_EQ(tdyText(mine.T(), mine.P(), -1), "A+B");
}

TEST_F(OperandTextTest, NegativeIntegerFollowsTheNoParenthesisWord) {
    const Toks s{{NIDENT, a}, {NCONST, ic(-2)}, {NPLUS, 0}};
    EXPECT_EQ(render(s), "A+(-2)");
    WRITER.noParen = true;
    EXPECT_EQ(render(s), "A+-2");
}

TEST_F(OperandTextTest, LoopIndexOperandEndsTheWalk) {
    // The message does not empty the result: what was written up to the loop index operand, A and
    // the plus, is returned.
    EXPECT_EQ(render(Toks{{NIDENT, a}, {TK_LOOPIDX1, 1}, {NPLUS, 0}}), "A+");
    EXPECT_TRUE(test::held(41, "SCRB"));
}

TEST_F(OperandTextTest, TooDeepIsCutThere) {
    // ((A-A)-A)-... nests one level per operator.
    Toks deep{{NIDENT, a}};
    // Each turn adds one operand and one operator, so the first A lies 500 levels down on the
    // left. It would be the first text written, which is why the result is empty when the walk
    // ends early.
    for (int k = 0; k < 500; ++k) deep.add(NIDENT, a).add(NMINUS, 0);
    const std::string text = render(deep);
    EXPECT_TRUE(test::held(11, "SCRB"));
    EXPECT_EQ(text, "") << "the walk ends before it reaches the leftmost operand";
}

TEST_F(OperandTextTest, LongTextIsNotCut) {
    const int v = var(repeat('V', 30), TREAL);
    Toks s{{NIDENT, v}};
    // Also nested on the left, but 300 levels are still within reach. 301 names of 30 characters
    // and 300 plus signs make 9330.
    for (int k = 0; k < 300; ++k) s.add(NIDENT, v).add(NPLUS, 0);
    const std::string text = render(s);
    EXPECT_EQ(text.size(), 301u * 30 + 300);
    EXPECT_EQ(text.substr(text.size() - 31), "+" + repeat('V', 30));
}

TEST_F(OperandTextTest, SourceSpellingOfConstants) {
    // Two equal temporaries supply the token and symbol arrays; both live until the comparison is
    // finished, so the pointers stay valid during the call.
    EXPECT_EQ(sourceText(Toks{{NIDENT, a}, {NCONST, rc(".5")}, {NTIMES, 0}}.T(),
                         Toks{{NIDENT, a}, {NCONST, rc(".5")}, {NTIMES, 0}}.P(), 3),
              "A*0.5");
}

}  // namespace
}  // namespace zolt
