// Type declarations and attribute statements from XDTYPE entries: the
// keyword, the attributes rebuilt from the symbols, "::" and the list.
#include "writer/typedecl.h"

#include <gtest/gtest.h>

#include "core/adtab.h"
#include "core/symbits.h"
#include "core/sftb.h"
#include "modernise/declpart.h"
#include "writer_fixture.h"

namespace zolt {
namespace {

class TypeDeclTest : public test::WriterTest {
protected:
    void SetUp() override {
        WriterTest::SetUp();
        resetDeclPartWords();
    }
    static int list(std::vector<int> syms) {
        test::TokPairs t;
        for (std::size_t k = 0; k < syms.size(); ++k) {
            if (k > 0) t.insert(t.end(), {NCOMMA, 0});
            t.insert(t.end(), {NIDENT, syms[k]});
        }
        return test::storeExpr(t);
    }
    static std::string written(int p1, int p2, int p3, int expected = DTY_BUILT) {
        const int e = entry(XDTYPE, p1, p2, p3);
        int status = 0;
        TDYDTY(e, p1, p2, p3, status);
        EXPECT_EQ(status, expected);
        std::string s = built();
        startStatement();
        return s;
    }
};

TEST_F(TypeDeclTest, Statements) {
    const int i = var("I", TINT), j = var("J", TINT);
    EXPECT_EQ(written(list({i, j}), TINT, 0), "INTEGER :: I, J");
    OPT.F90STYLE = false;
    EXPECT_EQ(written(list({i, j}), TINT, 0), "INTEGER I, J");
    OPT.F90STYLE = true;
    EXPECT_EQ(written(0, TUNTYPED, 5), "SAVE ");
    EXPECT_EQ(written(0, TUNTYPED, 0, DTY_NOTHING), "");
    EXPECT_EQ(written(0, TUNTYPED, 12, DTY_NOTHING), "");
    const int c = var("C", TCHAR);
    EXPECT_EQ(written(list({c}), TCHAR, ic(8)), "CHARACTER*8 :: C");
    const int n = var("N", TINT);
    int tok[4] = {0, NIDENT, NCONST, NPLUS}, pnt[4] = {0, n, ic(1), 0};
    EXPECT_EQ(written(list({c}), TCHAR, -SFTADD(3, tok, pnt)), "CHARACTER*(N+1) :: C") << "never length 1";
}

TEST_F(TypeDeclTest, AttributesFromTheSymbols) {
    OPT.FREEIN = true;
    const int n = var("N", TINT);
    setSymBit(1, n, BS1IN);
    TDYBUF.KWCASE = 2;
    EXPECT_EQ(written(list({n}), TINT, 0), "integer, intent(in) :: N");
    TDYBUF.KWCASE = 1;
    const int p = var("P", TREAL);
    setSymBit(2, p, BS2PNTRD);
    EXPECT_EQ(written(list({p}), TREAL, 0), "REAL, POINTER :: P");
}

// Fortran 77 output (-oldold, and Fortran 90 input written as Fortran 77)
// has no "::", whatever the standard-forms letter or the source's "::";
// only a statement that carries attributes keeps it.
TEST_F(TypeDeclTest, Fortran77OutputHasNoDoubleColon) {
    const int i = var("I", TINT), c = var("C", TCHAR);
    struct Direction {
        const char* name;
        bool oldold, newold;
    };
    for (const Direction d : {Direction{"oldold", true, false}, Direction{"newold", false, true}}) {
        OPT.OLDNEWMODE = false;
        OPT.OLDOLDSEL = d.oldold;
        OPT.NEWOLDMODE = d.newold;
        OPT.F90STYLE = true;
        EXPECT_EQ(written(list({i}), TINT, 0), "INTEGER I") << d.name;
        const int e = entry(XDTYPE, list({c}), TCHAR, ic(8));
        XIL.BITS2[e] |= 1 << BITS2_DCOLON;
        int status = 0;
        TDYDTY(e, XIL.P1[e], TCHAR, ic(8), status);
        EXPECT_EQ(built(), "CHARACTER*8 C") << d.name << ": the source's :: is dropped";
        startStatement();
        const int p = var("P", TREAL);
        setSymBit(2, p, BS2PNTRD);
        EXPECT_EQ(written(list({p}), TREAL, 0), "REAL, POINTER :: P") << d.name;
    }
}

// PARAMETER comes from the entity, not from the names in its value or
// bounds: a constant N = SIZE(A) of an array A stays a constant, a variable
// initialised from a constant does not become one.
TEST_F(TypeDeclTest, ParameterFromTheEntityNotItsValue) {
    OPT.FREEIN = true;
    const int a = var("A", TINT, KARRAY), n = var("N", TINT), k = var("K", TINT), j = var("J", TINT);
    const int size = var("SIZE", TINT, KFUNC);
    setSymBit(2, n, BS2PRMAT);
    setSymBit(2, k, BS2PRMAT);
    const int constant = test::storeExpr({NIDENT, n, NEQUAL, 0, NIDENT, size, NLPRN, 0, NIDENT, a, NRPRN, 0});
    EXPECT_EQ(written(constant, TINT, 0), "INTEGER, PARAMETER :: N = SIZE(A)");
    const int initialised = test::storeExpr({NIDENT, j, NEQUAL, 0, NIDENT, k});
    EXPECT_EQ(written(initialised, TINT, 0), "INTEGER :: J = K");
    // An array entity is still no PARAMETER.
    setSymBit(2, a, BS2PRMAT);
    EXPECT_EQ(written(list({a}), TINT, 0), "INTEGER :: A");
    // Nor is a function's array result whose bound is a constant.
    const int v = var("V", TINT);
    SYM.St[v] = 7;
    setSymBit(3, v, BS3ARRAY);
    const int bounded = test::storeExpr({NIDENT, v, NLPRN, 0, NIDENT, n, NRPRN, 0});
    EXPECT_EQ(written(bounded, TINT, 0), "INTEGER :: V(N)");
}

TEST_F(TypeDeclTest, RegeneratedUnitsWriteOnlyPointerAndExternal) {
    DPW.DCLRGN = true;
    const int i = var("I", TINT);
    EXPECT_EQ(written(list({i}), TINT, 0, DTY_NOTHING), "");
    EXPECT_EQ(written(list({i}), TINT, 7, DTY_NOTHING), "") << "a type statement is never written twice";
    EXPECT_EQ(written(list({i}), TUNTYPED, 9), "EXTERNAL :: I");
}

}  // namespace
}  // namespace zolt
