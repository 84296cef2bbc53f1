/*
 * Checks the helpers that map type codes to sizes and letters, choose a type from a length or
 * kind, find an operand's type, build constants and compute storage sizes. They work on global
 * tables, so the symbol and constant tables are restarted before each test. Constants are passed
 * around as positions in the constant table: GETONE, GETCC, ECINT and enter() return one, and
 * text() turns it back into characters for comparison.
 */
#include "core/types.h"

#include <gtest/gtest.h>

#include <string>

#include "core/adtab.h"
#include "core/symtab.h"
#include "core/tmptab.h"
#include "core/options.h"
#include "core/runstate.h"
#include "core/ctab.h"
#include "core/tokens.h"
#include "core/artb.h"
#include "support/fixture.h"
#include "support/messages.h"

namespace zolt {
namespace {

class TypesTest : public test::ZoltTest {
protected:
    void SetUp() override {
        test::ZoltTest::SetUp();
        resetSymtabUnit();
        ctabUnitStart();
    }
    // Integer constants are read as a value and formatted here; the others are read as characters,
    // numbered from 1.
    static std::string text(int pos) {
        if (ctIsInt(pos)) return std::to_string(ctValue(pos));
        std::string s;
        for (int k = 1; k <= ctLength(pos); ++k) s.push_back(charOf(ctChar(pos, k)));
        return s;
    }
    // The type is written straight into SYM.Ty after the lookup, so a test can give a name any
    // type code without a declaration.
    static int sym(const std::string& n, int type) {
        int s = LKUPNM(n, static_cast<int>(n.size()), LK_ORDINARY, LK_REFERENCE, 0);
        SYM.Ty[s] = static_cast<std::int16_t>(type);
        return s;
    }
    // ECTAB takes its text from CTEXT, which is filled from index 1, and hands the position back
    // through its last argument.
    static int enter(const std::string& t, int type) {
        for (std::size_t k = 0; k < t.size(); ++k) CTEXT[k + 1] = cellOf(t[k]);
        int pos = 0;
        ECTAB(static_cast<int>(t.size()), type, pos);
        return pos;
    }
};

TEST_F(TypesTest, TablesByTypeCode) {
    // Both lists are in type code order, with code 1 at index 0. They must grow together with
    // TYPE_CODES, or the loop reads past the end of bytes.
    const int bytes[] = {4, 4, 8, 4, 4, 1, 1, 8, 32, 2, 16, 1, 1, 2, 16, 8, 2, 1, 8, 32, 0};
    const char* letters = "JRDLHAOCNFEZBKXMPYGWU";
    for (int t = 1; t <= TYPE_CODES; ++t) {
        EXPECT_EQ(typeBytes(t), bytes[t - 1]) << t;
        EXPECT_EQ(typeLetter(t), letters[t - 1]) << t;
    }
    EXPECT_EQ(typeLetter(TUNTYPED), 'J');
    EXPECT_EQ(BASTYP(THALF), TLOGIC);
    EXPECT_EQ(BASTYP(TDBLCX), TCMPLX);
    EXPECT_EQ(BASTYP(TINT8), TINT);
    EXPECT_EQ(declFamily(TEXTND), 2);
    EXPECT_EQ(declFamily(TNCHAR), 6);
    EXPECT_EQ(declFamily(TVECTR), 0);
}

TEST_F(TypesTest, LengthOrKindToType) {
    // The given type supplies only the family; the size picks the member, so TINT2 with 4 becomes
    // TINT. An in-between size rounds up silently (integer 3 gives TINT), while one too large
    // warns. The fallback then differs: integer 16 gives TINT, not TINT8, but real 32 gives the
    // longest real, TEXTND. For complex the size is that of one part, so 8 gives TDBLCX, though
    // twice that is also accepted for TEXTCX.
    struct Case {
        int type, size, result;
        bool warned;
    } cases[] = {
        {TINT, 1, TINT1, false},    {TINT, 2, TINT2, false},     {TINT, 3, TINT, false},
        {TINT, 8, TINT8, false},    {TINT, 16, TINT, true},      {TINT2, 4, TINT, false},
        {TREAL, 0, TREAL, false},   {TREAL, 8, TDBLPR, false},   {TDBLPR, 16, TEXTND, false},
        {TREAL, 32, TEXTND, true},  {TCMPLX, 4, TCMPLX, false},  {TCMPLX, 8, TDBLCX, false},
        {TCMPLX, 16, TEXTCX, false}, {TCMPLX, 32, TEXTCX, false}, {TCMPLX, 40, TEXTCX, true},
        {TLOGIC, 1, TBIT, false},   {TLOGIC, 2, THALF, false},   {TLOGIC, 4, TLOGIC, false},
        {TLOGIC, 8, TLOGIC, true},  {TCHAR, 7, TCHAR, false},    {TNCHAR, 2, TCHAR, false},
        {TVECTR, 4, TVECTR, false}, {TDERIV, 8, TDERIV, false},  {THLRTH, -3, THLRTH, false},
    };
    // Indexed by declFamily; the empty entries belong to families for which no case expects a
    // warning.
    const char* families[] = {"", "integer", "real", "", "logical", "", "", "", "complex"};
    for (const Case& c : cases) {
        // Starting each case from reset state lets NMSG count the message of this one call.
        resetProcessState();
        test::holdMessages();
        EXPECT_EQ(GETLTY(c.type, c.size), c.result) << c.type << "*" << c.size;
        EXPECT_EQ(MSG.NMSG, c.warned ? 1 : 0) << c.type << "*" << c.size;
        if (c.warned) {
            EXPECT_TRUE(test::held(757, families[declFamily(c.type)])) << c.type;
        }
    }
}

TEST_F(TypesTest, InvalidKindValues) {
    test::holdMessages();
    EXPECT_EQ(GETLTY(TINT, 1000000), -1);
    EXPECT_TRUE(test::held(467, "1000000"));
    EXPECT_TRUE(RUN.SYNERR);  // 467
    // SYNERR stays set after a refused kind, so it is cleared by hand before the next call.
    RUN.SYNERR = false;
    EXPECT_EQ(GETLTY(TCHAR, 2000000), -1);  // checked before the family
    RUN.SYNERR = false;
    EXPECT_EQ(GETLTY(TREAL, -4), -1);
    EXPECT_TRUE(RUN.SYNERR);
    RUN.SYNERR = false;
    // With this switch the same kind that was refused above is taken as a plain integer, without
    // an error.
    OPT.VENDOREXT = true;
    EXPECT_EQ(GETLTY(TINT, 1000000), TINT);
    EXPECT_FALSE(RUN.SYNERR);
}

TEST_F(TypesTest, Promotion) {
    EXPECT_EQ(PROTYP(TREAL), TREAL);
    OPT.PROMOTEREAL = true;
    EXPECT_EQ(PROTYP(TREAL), TDBLPR);
    EXPECT_EQ(PROTYP(TCMPLX), TDBLCX);
    EXPECT_EQ(PROTYP(TINT), TINT);
}

TEST_F(TypesTest, OperandTypes) {
    test::holdMessages();
    int s = sym("S", TDBLPR);
    EXPECT_EQ(GETTYP(NIDENT, s), TDBLPR);
    EXPECT_EQ(GETTYP(NCONST, CT_REAL_ONE), TREAL);
    ARTB.count = 2;
    // Entry 2 refers to the symbol, so both operand kinds below report the symbol's type. A count
    // of 2 also makes entry 3 out of range further down.
    ARTB.PT[2] = s;
    EXPECT_EQ(GETTYP(NARRCN, 2), TDBLPR);
    EXPECT_EQ(GETTYP(NVECC, 2), TDBLPR);
    TMPTAB.TYP[3] = TLOGIC;
    // The sign of a temporary's number selects the array: 3 reads TYP[3], while -4 reads TYPE[4].
    TMPTAB.TYPE[4] = TCMPLX;
    EXPECT_EQ(GETTYP(NTEMP, 3), TLOGIC);
    EXPECT_EQ(GETTYP(NTEMP, -4), TCMPLX);
    EXPECT_EQ(GETTYP(201, 0), TINT);
    EXPECT_EQ(GETTYP(NLPRN, 5), TUNTYPED);
    // Out of range: warning 41 and the default.
    EXPECT_EQ(GETTYP(NVECC, 3), TUNTYPED);
    EXPECT_EQ(GETTYP(NTEMP, -1000), TUNTYPED);
    EXPECT_EQ(GETTYP(NCONST, CTAB_MAX + 1), TUNTYPED);
    EXPECT_EQ(GETTYP(NIDENT, 0), TUNTYPED);
    EXPECT_FALSE(RUN.ABANDON);
    // One message for each of the four out-of-range operands; NLPRN above also gives TUNTYPED, but
    // without a message.
    EXPECT_EQ(MSG.NMSG, 4);
    EXPECT_TRUE(test::held(41, "GETTYP"));
}

TEST_F(TypesTest, ConstantsOneZeroMinusOne) {
    // The integer types share one set of constants, so TINT2 and TINT8 get the same positions as
    // TINT would.
    EXPECT_EQ(GETONE(1, TINT), CT_INT_ONE);
    EXPECT_EQ(GETONE(0, TINT2), CT_INT_ZERO);
    EXPECT_EQ(GETONE(-1, TINT8), CT_INT_MINUS_ONE);
    EXPECT_EQ(GETONE(1, TREAL), CT_REAL_ONE);
    EXPECT_EQ(GETONE(0, TREAL), CT_REAL_ZERO);
    EXPECT_EQ(GETONE(1, TLOGIC), CT_TRUE);
    // For logical types a nonzero mode means true, so -1 gives the same constant as 1.
    EXPECT_EQ(GETONE(-1, TBIT), CT_TRUE);
    EXPECT_EQ(GETONE(0, TLOGIC), CT_FALSE);
    // The exponent letter in the text carries the precision: none for TREAL, D for double, Q for
    // extended. In complex constants only the real part takes the requested value.
    struct Case {
        int mode, type;
        const char* text;
        int ctype;
    } cases[] = {
        {-1, TREAL, "-1.0", TREAL},          {1, TDBLPR, "1.D0", TDBLPR},
        {0, TEXTND, "0.Q0", TEXTND},         {1, TCMPLX, "(1.0,0.0)", TCMPLX},
        {-1, TCMPLX, "(-1.0,0.0)", TCMPLX},  {0, TDBLCX, "(0.0D0,0.0D0)", TDBLCX},
        {1, TEXTCX, "(1.0Q0,0.0Q0)", TEXTCX}, {-1, TCHAR, "-1", TCHAR},
        {0, TNCHAR, " ", TNCHAR},
    };
    for (const Case& c : cases) {
        int p = GETONE(c.mode, c.type);
        // Stops before text() would read from a position that was not obtained.
        ASSERT_GT(p, 0) << c.text;
        EXPECT_EQ(text(p), c.text);
        EXPECT_EQ(ctType(p), c.ctype) << c.text;
        EXPECT_EQ(GETONE(c.mode, c.type), p) << c.text;  // entered once
    }
}

TEST_F(TypesTest, ComplexConstants) {
    int re = enter("1.5", TREAL);
    int im = GETONE(-1, TDBLPR);
    int c = GETCC(re, im);
    EXPECT_EQ(text(c), "(1.5,-1.D0)");
    // The wider part decides the result: TREAL with TDBLPR gives TDBLCX, though the real part
    // keeps its text.
    EXPECT_EQ(ctType(c), TDBLCX);
    // Position 0 stands for an absent part. A missing imaginary part is written as 0. beside a
    // given real part, but as 0.0 when both are missing.
    int c2 = GETCC(re, 0);
    EXPECT_EQ(text(c2), "(1.5,0.)");
    EXPECT_EQ(ctType(c2), TCMPLX);
    EXPECT_EQ(text(GETCC(0, 0)), "(0.0,0.0)");
    // A real part that is already complex is returned as it is.
    EXPECT_EQ(GETCC(c2, re), c2);
    EXPECT_EQ(text(GETCC(CT_INT_ONE, ECINT(-2))), "(1,-2)");
}

TEST_F(TypesTest, StorageSizes) {
    // The two functions part ways on THLRTH and TNULL, where SYBYSZ gives a size and UTNSIZ gives
    // 0.
    struct Case {
        int type;
        int sybysz, utnsiz;
    } cases[] = {{THLRTH, 4, 0}, {TNULL, 32, 0}, {TREAL, 4, 4}, {TEXTCX, 32, 32}, {TBYTE, 1, 1}};
    for (const Case& c : cases) {
        int s = sym("V" + std::to_string(c.type), c.type);
        int list[1] = {s};
        EXPECT_EQ(SYBYSZ(s), c.sybysz) << c.type;
        EXPECT_EQ(UTNSIZ(list, 1), c.utnsiz) << c.type;
    }
    // Character lengths: the constant at Dlen.
    int ch = sym("CH", TCHAR);
    // Dlen holds the constant's position, not the length itself.
    SYM.Dlen[ch] = static_cast<std::int16_t>(ECINT(12));
    int nch = sym("NCH", TNCHAR);
    SYM.Dlen[nch] = static_cast<std::int16_t>(ECINT(12));
    int list[2] = {ch, nch};
    EXPECT_EQ(SYBYSZ(ch), 12);
    // SYBYSZ ignores the length of 12 for TNCHAR, but UTNSIZ counts it: 12 + 12 = 24 for the list.
    EXPECT_EQ(SYBYSZ(nch), 2);
    EXPECT_EQ(UTNSIZ(list, 2), 24);
    EXPECT_EQ(UTNSIZ(list, 0), 0);
    // Without a length UTNSIZ takes 1, SYBYSZ what lies at the position.
    SYM.Dlen[nch] = 0;
    EXPECT_EQ(UTNSIZ(&list[1], 1), 1);
    // Arrays: times the element count.
    std::int32_t pdim[3] = {0, ECINT(10)}, pstrt[3] = {0, CT_INT_ONE}, pend[3] = {0, ECINT(10)};
    std::int32_t pcum[3] = {};
    int r = sym("R", TDBLPR);
    SYM.Kd[r] = KARRAY;
    // The symbol needs both the array kind and this link for its 10 elements to count: 10 * 8
    // bytes = 80.
    SYM.Ptkd[r] = static_cast<std::int16_t>(ADDARR(-1, pdim, pstrt, pend, pcum));
    EXPECT_EQ(SYBYSZ(r), 80);
    EXPECT_EQ(UTNSIZ(&r, 1), 80);
    // A derived type: the structure's size.
    int d = sym("D", TDERIV);
    // UTNSIZ takes the structure's size from here, while SYBYSZ does not use it and gives 0.
    SYM.Orgarl[d] = 24;
    EXPECT_EQ(UTNSIZ(&d, 1), 24);
    EXPECT_EQ(SYBYSZ(d), 0);
}

}  // namespace
}  // namespace zolt
