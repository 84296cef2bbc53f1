// Dimension references of constant value: literal bounds and expressions
// of named constants, which Fortran 90 output keeps as written.
#include "expr/dimvalue.h"

#include "core/adtab.h"
#include "core/ctab.h"
#include "core/rpnbuf.h"
#include "parser/unit_fixture.h"

namespace zolt {
namespace {

class DimensionValueTest : public test::UnitTest {
protected:
    // The value of dimension d of the array, -1 when it is no constant.
    static int extent(const char* name, int d) {
        const int p = SYM.Ptkd[sym(name)];
        const int pos = dimensionConstant(ADTAB.PDIM[p + d]);
        return pos > 0 ? ctValue(pos) : -1;
    }
};

TEST_F(DimensionValueTest, NamedConstantsAndLiterals) {
    parse("SUBROUTINE S(N, C)\nINTEGER N, NEQ, M\nPARAMETER (NEQ = 80, M = NEQ / 2)\n"
          "REAL ARR(NEQ), B(2*NEQ+1, -M:M), C(N), D(10)\nD(1) = 0.0\nEND\n");
    EXPECT_EQ(extent("ARR", 1), 80);
    EXPECT_EQ(extent("B", 1), 161);
    EXPECT_EQ(extent("B", 2), 81);
    EXPECT_EQ(extent("D", 1), 10);
    // A dummy argument's bound is no constant.
    EXPECT_EQ(extent("C", 1), -1);
    EXPECT_EQ(dimensionConstant(0), 0);
}

TEST_F(DimensionValueTest, TheWorkStringIsLeftAlone) {
    parse("SUBROUTINE S\nINTEGER NEQ\nPARAMETER (NEQ = 8)\nREAL ARR(NEQ+1)\nARR(1) = 0.0\nEND\n");
    RPNBUF.RT = 2;
    RPNBUF.RPN[1] = NIDENT;
    RPNBUF.RPN[2] = NEOL;
    EXPECT_EQ(extent("ARR", 1), 9);
    EXPECT_EQ(RPNBUF.RT, 2);
    EXPECT_EQ(RPNBUF.RPN[1], NIDENT);
}

}  // namespace
}  // namespace zolt
