// PARAMETER statements of the Fortran 77 form with and without their type
// statement.
#include "writer/paramdecl.h"

#include <gtest/gtest.h>

#include "core/symbits.h"
#include "core/sftb.h"
#include "writer_fixture.h"

namespace zolt {
namespace {

// Writes a named constant as PARAMETER statements and checks the records. The helper clears the
// output unit, calls REGPRM for one symbol and compares the status; mode 1 asks for the type
// statement as well, mode 0 for the PARAMETER line alone. An array or a constant without a value
// gives status -3 and no record.
class ParamDeclTest : public test::WriterTest {
protected:
    static std::vector<std::string> written(int s, int mode, int expected = 0) {
        OUTUNIT.clearText();
        // Starts at a value no test expects, so a REGPRM that left it unset would fail.
        int status = 1;
        REGPRM(s, mode, status);
        EXPECT_EQ(status, expected);
        return output();
    }
};

TEST_F(ParamDeclTest, Forms) {
    const int pi = param("PI", TREAL, rc("3.14159"));
    EXPECT_EQ(written(pi, 1), (std::vector<std::string>{"      REAL PI", "      PARAMETER (PI = 3.14159)"}));
    EXPECT_EQ(written(pi, 0), std::vector<std::string>{"      PARAMETER (PI = 3.14159)"});
    OPT.SPACEASSIGN = false;
    EXPECT_EQ(written(pi, 0), std::vector<std::string>{"      PARAMETER (PI=3.14159)"});
    OPT.SPACEASSIGN = true;
    const int n = param("N", TINT, ic(3));
    setSymBit(2, n, BS2TPARM);
    EXPECT_EQ(written(n, 1), std::vector<std::string>{"      PARAMETER N = 3"});
    const int m = param("M", TINT, 0);
    // Entry 0 is filler, since the string starts at index 1. The index SFTADD returns is stored
    // negated, which marks the value as an expression and not a single constant.
    int tok[4] = {0, NIDENT, NCONST, NTIMES}, pnt[4] = {0, n, ic(2), 0};
    SYM.Ptkd[m] = static_cast<std::int16_t>(-SFTADD(3, tok, pnt));
    EXPECT_EQ(written(m, 0), std::vector<std::string>{"      PARAMETER (M = N*2)"});
    const int c = param("C", TCHAR, cc("ABC"));
    EXPECT_EQ(written(c, 1), (std::vector<std::string>{"      CHARACTER*(*) C", "      PARAMETER (C = 'ABC')"}))
        << "a CHARACTER constant is never cut to one character";
}

TEST_F(ParamDeclTest, ArraysAndBadValues) {
    const int a = param("A", TINT, ic(1));
    SYM.Kd[a] = KARRAY;
    EXPECT_TRUE(written(a, 1, -3).empty());
    const int z = param("Z", TINT, 0);
    EXPECT_TRUE(written(z, 0, -3).empty());
    EXPECT_TRUE(test::held(41, "REGPRM"));
}

}  // namespace
}  // namespace zolt
