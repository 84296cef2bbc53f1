// PARAMETER statements: named constants, their values and lengths.
#include "parser/parameter.h"

#include <string>
#include <vector>

#include "core/cells.h"
#include "core/constconv.h"
#include "core/symbits.h"
#include "core/ctab.h"
#include "core/tokens.h"
#include "parser/declpart_fixture.h"

namespace zolt {
namespace {

// Fixture for the PARAMETER tests: each test parses a whole small subprogram and then reads the
// symbol and constant tables that the parse left behind.
class ParameterTest : public test::DeclPart {
protected:
    // Expands constant c into one cell buffer shared by all calls. Only the n cells reported by
    // UTEXPCNS are copied, so trailing blanks that belong to the value survive and stale cells of
    // a longer earlier value do not.
    static std::string text(int c) {
        static Cell cells[CTEXT_MAX + 1];
        const int n = UTEXPCNS(c, cells);
        std::string s;
        for (int k = 0; k < n; ++k) s.push_back(charOf(cells[k]));
        return s;
    }
    // Gives the constant's table position, not its value; pass it to ctValue, ctType or text to
    // see what it holds.
    static int value(const std::string& name) { return SYM.Ptkd[sym(name)]; }
};

TEST_F(ParameterTest, ValuesFolded) {
    parse("SUBROUTINE S\nPARAMETER (N = 10, M = N*2)\nEND\n");
    EXPECT_EQ(SYM.Kd[sym("M")], KCPARM);
    ASSERT_GT(value("M"), 0);
    EXPECT_EQ(ctValue(value("M")), 20);
    EXPECT_LT(SYM.Intvl[sym("M")], 0);  // written as an expression: kept so
    EXPECT_EQ(SYM.Intvl[sym("N")], value("N"));
    EXPECT_TRUE(symBit(2, sym("N"), BS2PRMAT));
}

TEST_F(ParameterTest, DeclaredTypeHolds) {
    parse("SUBROUTINE S\nREAL X\nINTEGER K\nPARAMETER (X = 1.0D0, K = 2.7)\nEND\n");
    EXPECT_EQ(SYM.Ty[sym("X")], TREAL);
    EXPECT_EQ(ctType(value("X")), TREAL);
    EXPECT_EQ(ctType(value("K")), TINT);
    // The declared type wins over that of the value: 2.7 is converted to integer by dropping the
    // fraction, giving 2.
    EXPECT_EQ(ctValue(value("K")), 2);
}

TEST_F(ParameterTest, CharacterLengths) {
    parse("SUBROUTINE S\nCHARACTER*(*) A\nCHARACTER*5 B\nCHARACTER*2 C\n"
          "PARAMETER (A = 'ABC', B = 'ABC', C = 'ABC')\nEND\n");
    // A length of (*) is taken from the value, here 3. A fixed length reshapes the value instead:
    // 'ABC' gains two blanks for B and loses its last letter for C.
    EXPECT_EQ(ctValue(SYM.Dlen[sym("A")]), 3);
    EXPECT_EQ(text(value("B")), "ABC  ");
    EXPECT_EQ(text(value("C")), "AB");
}

TEST_F(ParameterTest, FormWithoutParenthesesTakesTheValuesType) {
    parse("SUBROUTINE S\nPARAMETER I = 'AB'\nEND\n");
    EXPECT_EQ(SYM.Ty[sym("I")], TCHAR);
    EXPECT_EQ(ctValue(SYM.Dlen[sym("I")]), 2);
    EXPECT_TRUE(symBit(2, sym("I"), BS2TPARM));
}

TEST_F(ParameterTest, Faults) {
    expectMessages({
        {"SUBROUTINE S\nINTEGER K\nPARAMETER (K = 'A', M = 2)\nEND\n", {211}},
        {"SUBROUTINE S\nPARAMETER (N = 1)\nPARAMETER (N = 2)\nEND\n", {515}},
        {"SUBROUTINE S\nPARAMETER (N 1)\nEND\n", {211}},
        {"SUBROUTINE S\nCOMMON /K/ N\nPARAMETER (N = 1)\nEND\n", {572}},
    });
    parse("SUBROUTINE S\nINTEGER K\nPARAMETER (K = 'A', M = 2)\nEND\n");
    EXPECT_EQ(SYM.Kd[sym("M")], KCPARM);  // the next definition is still read
    // A second definition is reported, yet its value replaces the first, so N ends as 2.
    parse("SUBROUTINE S\nPARAMETER (N = 1)\nPARAMETER (N = 2)\nEND\n");
    EXPECT_EQ(ctValue(value("N")), 2);
}

}  // namespace
}  // namespace zolt
