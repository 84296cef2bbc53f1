// Values given in type declarations, for Fortran 77 output: each value that
// has a DATA form leaves its declaration for a DATA statement after the
// declarations; Fortran 90 output is left alone.
#include "modernise/initvalues.h"

#include <vector>

#include "core/adtab.h"
#include "core/symbits.h"
#include "core/xil.h"
#include "core/options.h"
#include "core/tokens.h"
#include "support/constants.h"
#include "support/tables.h"

namespace zolt {
namespace {

using test::TokPairs;

// Builds a small unit by hand, runs F90INITY over it and compares the declaration and the DATA
// entries that result. SetUp enters the constants and symbols, unit() appends the declaration, the
// end of the declarations and the start of the executable part, and the tests then read the list
// back. The mode switches in OPT must be set before F90INITY is called.
class InitialValues : public test::UnitTablesTest {
protected:
    int n = 0, k = 0, a = 0, y = 0;
    int zero = 0, half = 0, one = 0, two = 0, three = 0;
    int decl = 0;

    // The tests call this again for each case, after their token lists were built from the numbers
    // of the first call. The constants and symbols must therefore be entered in the same order, so
    // that the numbers in those lists still fit.
    void SetUp() override {
        UnitTablesTest::SetUp();
        zero = test::enterConstant("0", TINT);
        half = test::enterConstant("1.5", TREAL);
        one = test::enterConstant("1.", TREAL);
        two = test::enterConstant("2.", TREAL);
        three = ECINT(3);
        n = variable("N", TINT, zero);
        k = variable("K", TINT, 0);
        a = variable("A", TREAL, half);
        // The extent stands in slot 1 and the rank is 1, which makes A an array of three elements.
        // The repeat count and the constructor cases depend on that length.
        std::int32_t pdim[2] = {0, three}, pstrt[2] = {0, 1}, pend[2] = {};
        SYM.Kd[a] = KARRAY;
        SYM.Ptkd[a] = static_cast<std::int16_t>(UTADAR(pdim, pstrt, pend, 1));
        y = variable("Y", TREAL, -1);
    }
    int variable(const char* name, int type, int value) {
        const int s = sym(name, type);
        SYM.Kd[s] = KSCA;
        SYM.St[s] = 3;
        SYM.Intvl[s] = static_cast<std::int16_t>(value);
        // A variable with a value starts with 7 here. The tests expect 0 once the value has moved
        // to DATA, and 7 still where Fortran 90 output keeps it.
        SYM.Args[s] = static_cast<std::int16_t>(value != 0 ? 7 : 0);
        return s;
    }
    // A type declaration of the list, the end of the declarations, the
    // start of the executable part.
    void unit(const TokPairs& list, bool parameter = false) {
        XILADD(XDTYPE, test::storeExpr(list), TINT, 0);
        // The tail has to be taken before the next XILADD, which appends another entry behind the
        // declaration.
        decl = XIL.XILTAL;
        XIL.CD[decl] = parameter ? 1 : 0;
        XILADD(XNDDCL, 0, 0, 0);
        XILADD(XEXEC, 0, 0, 0);
    }
    // The DATA entries after the end of the declarations: objects, values.
    static std::vector<TokPairs> dataStatements() {
        std::vector<TokPairs> out;
        for (int e : test::xilWalk()) {
            if (XIL.OPR[e] != XDATA3) continue;
            // Objects and values are joined into one list, so a case can spell the statement as it
            // reads, for example N / 0 /.
            TokPairs both = test::exprTokens(XIL.P1[e]);
            const TokPairs values = test::exprTokens(XIL.P2[e]);
            both.insert(both.end(), values.begin(), values.end());
            out.push_back(both);
        }
        return out;
    }
};

TEST_F(InitialValues, ValuesWithADataFormMoveToDataStatements) {
    struct Case {
        const char* what;
        TokPairs list, kept;
        std::vector<TokPairs> data;
    };
    // The lists are flat pairs of token and number. The second case turns A(3) = -1.5 into A /
    // 3*-1.5 /, one value repeated for three elements. In the last case A is declared first, but N
    // was entered first in SetUp, so its DATA statement comes first.
    const std::vector<Case> cases{
        {"scalar, the next entity kept",
         {NIDENT, n, NEQUAL, 0, NCONST, zero, NCOMMA, 0, NIDENT, k},
         {NIDENT, n, NCOMMA, 0, NIDENT, k},
         {{NIDENT, n, NDIVID, 0, NCONST, zero, NDIVID, 0}}},
        {"signed value repeated over the array",
         {NIDENT, a, NLPRN, 0, NCONST, three, NRPRN, 0, NEQUAL, 0, NUMNUS, 0, NCONST, half},
         {NIDENT, a, NLPRN, 0, NCONST, three, NRPRN, 0},
         {{NIDENT, a, NDIVID, 0, NCONST, three, NTIMES, 0, NUMNUS, 0, NCONST, half, NDIVID, 0}}},
        {"constructor of constants as long as the array",
         {NIDENT, a, NEQUAL, 0, TK_LCONS, 0, NCONST, one, NCOMMA, 0, NMINUS, 0, NCONST, two, NCOMMA, 0, NCONST, half,
          TK_RCONS, 0},
         {NIDENT, a},
         {{NIDENT, a, NDIVID, 0, NCONST, one, NCOMMA, 0, NMINUS, 0, NCONST, two, NCOMMA, 0, NCONST, half, NDIVID, 0}}},
        {"two variables of one statement, in symbol order",
         {NIDENT, a, NEQUAL, 0, NCONST, one, NCOMMA, 0, NIDENT, n, NEQUAL, 0, NCONST, zero},
         {NIDENT, a, NCOMMA, 0, NIDENT, n},
         {{NIDENT, n, NDIVID, 0, NCONST, zero, NDIVID, 0},
          {NIDENT, a, NDIVID, 0, NCONST, three, NTIMES, 0, NCONST, one, NDIVID, 0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        OPT.NEWOLDMODE = true;
        OPT.OLDNEWMODE = false;
        unit(c.list);
        EXPECT_EQ(F90INITY(), 0);
        EXPECT_EQ(test::exprTokens(XIL.P1[decl]), c.kept);
        EXPECT_EQ(dataStatements(), c.data);
        // DATA after the declarations, before the executable part.
        const std::vector<int> ops = test::xilOpcodes();
        ASSERT_GE(ops.size(), 3u + c.data.size());
        // Counted from the back: with two DATA entries the list ends XNDDCL, XDATA3, XDATA3,
        // XEXEC, so XNDDCL is at size - 4.
        EXPECT_EQ(ops[ops.size() - 2 - c.data.size()], XNDDCL);
        EXPECT_EQ(ops.back(), XEXEC);
        // d[1] is the number in the first pair, which is the symbol the statement gives a value
        // to.
        for (const TokPairs& d : c.data) EXPECT_EQ(SYM.Args[d[1]], 0);
        TearDown();
    }
}

TEST_F(InitialValues, ValuesWithoutADataFormStayInTheDeclaration) {
    struct Case {
        const char* what;
        TokPairs list;
        bool parameter;
    };
    // Here 2.*2. is not a single constant, and one constructor value cannot fill the three
    // elements of A. The third list would move if N were a plain variable, so only the parameter
    // marks hold it back.
    const std::vector<Case> cases{
        {"an expression", {NIDENT, y, NEQUAL, 0, NCONST, two, NTIMES, 0, NCONST, two}, false},
        {"a constructor shorter than the array", {NIDENT, a, NEQUAL, 0, TK_LCONS, 0, NCONST, one, TK_RCONS, 0}, false},
        {"a named constant", {NIDENT, n, NEQUAL, 0, NCONST, zero}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        OPT.NEWOLDMODE = true;
        OPT.OLDNEWMODE = false;
        // A named constant is marked twice, on the symbol here and on the declaration entry
        // through unit().
        if (c.parameter) setSymBit(2, n, BS2PRMAT);
        unit(c.list, c.parameter);
        EXPECT_EQ(F90INITY(), 0);
        EXPECT_EQ(test::exprTokens(XIL.P1[decl]), c.list);
        EXPECT_TRUE(dataStatements().empty());
        TearDown();
    }
}

// Fortran 90 output keeps the value in the declaration, which also keeps
// the variable static: no assignment, no DATA statement.
TEST_F(InitialValues, Fortran90OutputUnchanged) {
    // Both kinds of Fortran 90 output are run, from old source and from new, with exactly one of
    // the two switches on.
    for (const bool newnew : {false, true}) {
        SCOPED_TRACE(newnew);
        SetUp();
        OPT.NEWOLDMODE = false;
        OPT.OLDNEWMODE = !newnew;
        OPT.NEWNEWMODE = newnew;
        const TokPairs list{NIDENT, n, NEQUAL, 0, NCONST, zero};
        unit(list);
        // Equal opcodes before and after show that no entry was added or removed; the token
        // comparison below covers changes within the declaration.
        const std::vector<int> before = test::xilOpcodes();
        EXPECT_EQ(F90INITY(), 0);
        EXPECT_EQ(test::xilOpcodes(), before);
        EXPECT_EQ(test::exprTokens(XIL.P1[decl]), list);
        EXPECT_EQ(SYM.Args[n], 7);
        TearDown();
    }
}

}  // namespace
}  // namespace zolt
