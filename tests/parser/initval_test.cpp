// Old-style initial values of type declarations and their Fortran 90 form
// (F90MKIZ), on token tables built by hand.
#include "parser/initval.h"

#include <algorithm>
#include <vector>

#include "core/adtab.h"
#include "core/symbits.h"
#include "core/xil.h"
#include "source/lexer.h"
#include "core/options.h"
#include "core/rpnbuf.h"
#include "core/sftb.h"
#include "core/tokens.h"
#include "support/constants.h"
#include "support/tables.h"

namespace zolt {
namespace {

// Calls initialValue on hand-made token tables. A positive result is the position after the
// closing slash, 0 means failure.
class OldStyleValues : public test::UnitTablesTest {
protected:
    // MT counts the closing NEOL as well: four pairs fill tokens 1 to 4, and MT is 5.
    static void tokens(const test::TokPairs& pairs) {
        TKT.MT = static_cast<int>(pairs.size() / 2) + 1;
        for (int n = 1; n < TKT.MT; ++n) {
            TKT.TKN[n] = pairs[2 * n - 2];
            TKT.TKP[n] = pairs[2 * n - 1];
        }
        TKT.TKN[TKT.MT] = NEOL;
        TKT.TKP[TKT.MT] = 0;
    }
    // Reads a value kept as a token list. Such a value is stored in Intvl as a negative list
    // number, hence the sign change; a single constant is stored as its positive number and must
    // not come here.
    static test::TokPairs initial(int sym) {
        int tok[SFTB_MAX + 1], pnt[SFTB_MAX + 1], n = 0;
        SFTGET(-SYM.Intvl[sym], tok, pnt, n);
        test::TokPairs out;
        for (int k = 1; k <= n; ++k) out.insert(out.end(), {tok[k], pnt[k]});
        return out;
    }
    static int c(int v) { return ECINT(v); }
};

TEST_F(OldStyleValues, ArrayBecomesReshapedConstructor) {
    OPT.OLDNEWMODE = true;
    OPT.MEMOPT_U = true;  // declarations regenerated from the tables
    const int x = sym("X");
    SYM.Kd[x] = KARRAY;
    // Entry 0 is unused; the two dimensions have extent 2 and start at 1. The extents are constant
    // numbers, not plain values.
    std::int32_t pdim[3] = {0, c(2), c(2)}, pstrt[3] = {0, 1, 1}, pend[3] = {};
    SYM.Ptkd[x] = static_cast<std::int16_t>(UTADAR(pdim, pstrt, pend, 2));
    const int one = test::enterConstant("1.", TREAL), three = test::enterConstant("3.", TREAL),
              four = test::enterConstant("4.", TREAL);
    // X(2,2) /1., 2*3., 4./
    tokens({NIDENT, x, NLPRN, 0, NCONST, c(2), NCOMMA, 0, NCONST, c(2), NRPRN, 0, NDIVID, 0, NCONST, one, NCOMMA, 0,
            NCONST, c(2), NTIMES, 0, NCONST, three, NCOMMA, 0, NCONST, four, NDIVID, 0});
    bool old = false;
    // The opening slash is token 7 and the closing one token 15, so the parse ends at 16, the
    // NEOL.
    EXPECT_EQ(initialValue(x, 7, 1, old), 16);
    EXPECT_TRUE(old);
    EXPECT_TRUE(symBit(1, x, BS1DATA));
    const test::TokPairs value = initial(x);
    // Thirteen pairs.
    ASSERT_EQ(value.size(), 26u);
    // The pointer of the third pair is the implied-DO variable that the conversion made up. Its
    // number is not known beforehand, so it is read from the result and then used in the expected
    // list, where 2*3. has become 3. repeated for index 1 to 2.
    const int index = value[5];
    EXPECT_EQ(value, (test::TokPairs{NCONST, one, NCONST, three, NIDENT, index, NCONST, CT_INT_ONE, NCONST, c(2),
                                     TK_IMPDOCTL, 3, TK_IMPDOLIST, 2, NCONST, four, TK_ARRCONS, 3, NCONST, c(2),
                                     NCONST, c(2), TK_ARRCONS, 2, TK_RESHAPE, 2}));
    EXPECT_TRUE(symBit(4, index, BS4ZLTID));
    // The statement keeps its old form as DATA for regeneration.
    const std::vector<int> ops = test::xilOpcodes();
    // The old form is the last thing put on the list, so the final three entries are compared.
    EXPECT_EQ(std::vector<int>(ops.end() - 3, ops.end()), (std::vector<int>{XBGNTR, XDATA2, XENDTR}));
}

// Only declarations regenerated from the tables need the value as a DATA
// statement; a Fortran 90 declaration carries it, and a second DATA
// statement would give it twice.
TEST_F(OldStyleValues, DataEntryOnlyForRegeneratedDeclarations) {
    // Both rounds declare the same name and count XDATA2 over the whole list, so each is framed by
    // its own SetUp and TearDown, and the options are set again after SetUp.
    for (const bool regenerated : {false, true}) {
        SCOPED_TRACE(regenerated);
        SetUp();
        OPT.OLDNEWMODE = true;
        OPT.F90DECLS = true;
        OPT.MEMOPT_U = regenerated;
        const int n = sym("N", TINT);
        const int zero = test::enterConstant("0", TINT);
        // N /0/
        tokens({NIDENT, n, NDIVID, 0, NCONST, zero, NDIVID, 0});
        bool old = false;
        // N, slash, 0, slash are tokens 1 to 4.
        EXPECT_EQ(initialValue(n, 2, 1, old), 5);
        // A scalar with one value keeps the constant itself, without a constructor list.
        EXPECT_EQ(SYM.Intvl[n], zero);
        const std::vector<int> ops = test::xilOpcodes();
        const long data = std::count(ops.begin(), ops.end(), XDATA2);
        EXPECT_EQ(data, regenerated ? 1 : 0);
        if (regenerated) {
            ASSERT_GE(ops.size(), 3u);
            EXPECT_EQ(std::vector<int>(ops.end() - 3, ops.end()), (std::vector<int>{XBGNTR, XDATA2, XENDTR}));
        }
        TearDown();
    }
}

TEST_F(OldStyleValues, CharacterValuesTakeTheDeclaredLength) {
    OPT.OLDNEWMODE = true;
    const int s = sym("C", TCHAR);
    // The declared length is held as the number of the constant 4, not as 4.
    SYM.Dlen[s] = static_cast<std::int16_t>(c(4));
    const int ab = test::enterConstant("AB", TCHAR), padded = test::enterConstant("AB  ", TCHAR);
    // C /2*'AB'/
    tokens({NIDENT, s, NDIVID, 0, NCONST, c(2), NTIMES, 0, NCONST, ab, NDIVID, 0});
    bool old = false;
    // The repeat count and its asterisk are two more tokens, so the closing slash is token 6.
    EXPECT_EQ(initialValue(s, 2, 1, old), 7);
    const test::TokPairs value = initial(s);
    ASSERT_GE(value.size(), 2u);
    // The pointer of the first pair: 'AB' has been replaced by the constant filled with blanks to
    // four characters.
    EXPECT_EQ(value[1], padded);
}

TEST_F(OldStyleValues, ScalarsAndErrors) {
    const int k = sym("K", TINT);
    tokens({NIDENT, k, NDIVID, 0, NCONST, c(5), NDIVID, 0});
    bool old = false;
    EXPECT_EQ(initialValue(k, 2, 1, old), 5);
    EXPECT_EQ(SYM.Intvl[k], c(5));

    tokens({NIDENT, k, NDIVID, 0, NCONST, c(5)});  // no closing "/"
    // A missing closing slash gives 0 and message 32.
    EXPECT_EQ(initialValue(k, 2, 1, old), 0);
    EXPECT_TRUE(test::held(32, " "));
    // A fresh buffer, so that the message of the previous statement cannot satisfy the next check.
    startUnitMessages();
    // The value list is closed here, but a further name follows without a comma.
    tokens({NIDENT, k, NDIVID, 0, NCONST, c(5), NDIVID, 0, NIDENT, k});
    EXPECT_EQ(initialValue(k, 2, 1, old), 0);
    EXPECT_TRUE(test::held(32, " "));
}

}  // namespace
}  // namespace zolt
