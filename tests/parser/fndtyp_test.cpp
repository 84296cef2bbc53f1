// Type keywords of IMPLICIT statements (FNDTYP) and KIND references in
// PARAMETER values (KINDRP).
#include "parser/fndtyp.h"

#include <string>

#include "core/cells.h"
#include "core/stmtbuf.h"
#include "core/ctab.h"
#include "core/rpnbuf.h"
#include "core/tokens.h"
#include "support/constants.h"
#include "support/tables.h"

namespace zolt {
namespace {

// Builds by hand what the two routines read: statement cells for FNDTYP and a reverse Polish
// string for KINDRP.
class TypeKeywords : public test::UnitTablesTest {
protected:
    // The statement buffer holds text, blank-free.
    static void statement(const std::string& text) {
        // The length includes the end mark: IMPLICITNONE has 12 characters, so NT is 13 and cell
        // 13 holds EOS_MARK.
        STMT.NT = static_cast<int>(text.size()) + 1;
        for (std::size_t k = 0; k < text.size(); ++k) STMT.TXT[k + 1] = cellOf(text[k]);
        STMT.TXT[STMT.NT] = EOS_MARK;
    }
    // The reverse Polish work string of (token, pointer) pairs.
    static void work(const test::TokPairs& pairs) {
        // The pairs lie flat, so entry k is found at 2k-2 and 2k-1; RT leaves out the NEOL that is
        // put behind the last entry.
        RPNBUF.RT = static_cast<int>(pairs.size() / 2);
        for (int k = 1; k <= RPNBUF.RT; ++k) {
            RPNBUF.RPN[k] = pairs[2 * k - 2];
            RPNBUF.RPP[k] = pairs[2 * k - 1];
        }
        RPNBUF.RPN[RPNBUF.RT + 1] = NEOL;
        RPNBUF.RPP[RPNBUF.RT + 1] = 0;
    }
};

TEST_F(TypeKeywords, ImplicitTypesMatchTheTable) {
    // The count is the number of cells the type takes, its length included: INTEGER*8 gives 9,
    // INTEGER*02 gives 10. NONE takes no type and gives 0 for both.
    struct Case {
        const char* text;
        int type;
        int count;
    };
    const Case cases[] = {
        {"IMPLICITINTEGER*8(I-N)", TINT8, 9},  {"IMPLICITINTEGER(I-N)", TINT, 7},
        {"IMPLICITINTEGER*02(I)", TINT2, 10},  {"IMPLICITDOUBLEPRECISION(D)", TDBLPR, 15},
        {"IMPLICITDOUBLE(D)", TDBLPR, 6},      {"IMPLICITCOMPLEX*16(Z)", TDBLCX, 10},
        {"IMPLICITLOGICAL*1(L)", TBIT, 9},     {"IMPLICITBYTE(B)", TBYTE, 4},
        {"IMPLICITNCHARACTER(N)", TNCHAR, 10}, {"IMPLICITNONE", 0, 0},
    };
    for (const Case& c : cases) {
        statement(c.text);
        // The start value -1 is no expected result, so an output that FNDTYP leaves unset shows
        // up.
        int type = -1, charlen = -1, count = -1;
        // IMPLICIT fills cells 1 to 8, so the type keyword starts at cell 9.
        FNDTYP(9, type, charlen, count);
        EXPECT_EQ(type, c.type) << c.text;
        EXPECT_EQ(count, c.count) << c.text;
    }
}

TEST_F(TypeKeywords, CharacterLengths) {
    int type = 0, charlen = 0, count = 0;
    statement("IMPLICITCHARACTER*8(C)");
    FNDTYP(9, type, charlen, count);
    EXPECT_EQ(type, TCHAR);
    // Nine letters of CHARACTER and the two cells of "*8".
    EXPECT_EQ(count, 11);
    EXPECT_EQ(charlen, ECINT(8));

    statement("IMPLICITCHARACTER*(*)(C)");
    FNDTYP(9, type, charlen, count);
    EXPECT_EQ(count, 13);
    // The assumed length is entered as a character constant: type word, length 1, then the text,
    // whose low byte is the asterisk.
    EXPECT_EQ(CTAB.W[charlen], TCHAR);
    EXPECT_EQ(CTAB.W[charlen + 1], 1);
    EXPECT_EQ(CTAB.W[charlen + 2] & 0xff, '*');

    statement("IMPLICITCHARACTER(C-D)");
    // Cleared first to show that a letter range in parentheses is not taken for a length selector;
    // the length then defaults to the constant 1.
    IMPSEL = false;
    FNDTYP(9, type, charlen, count);
    EXPECT_EQ(charlen, CT_INT_ONE);
    EXPECT_EQ(count, 9);
    EXPECT_FALSE(IMPSEL);

    statement("IMPLICITCHARACTER(LEN=8)(C)");
    FNDTYP(9, type, charlen, count);
    EXPECT_TRUE(IMPSEL);
    EXPECT_EQ(charlen, ECINT(8));
    // Nine letters and the seven cells of "(LEN=8)"; the letter list after it is not counted.
    EXPECT_EQ(count, 16);

    statement("IMPLICITCHARACTER*8,(C)");
    FNDTYP(9, type, charlen, count);
    // The comma after the length is counted as well, 9 + 2 + 1, and message 32 is raised for it.
    EXPECT_EQ(count, 12);
    EXPECT_TRUE(test::held(32, " "));
}

TEST_F(TypeKeywords, KindReferencesBecomeKindNumbers) {
    const int d = test::enterConstant("1.0D0", TDBLPR);
    const int r = test::enterConstant("1.0", TREAL);
    const int x = sym("X"), n = sym("N", TINT);
    const int cx = sym("CX", TCMPLX), dcx = sym("DCX", TDBLCX), i8 = sym("I8", TINT8), ch = sym("CH", TCHAR);
    const int bits = sym("B", TBIT);
    // Status 4 means that the string came down to a constant, as 2*KIND(1.0) does with 2*4 = 8;
    // status 0 means that it did not.
    struct Case {
        const char* name;
        test::TokPairs rpn;
        int status;
        int value;  // kind number of the constant
    };
    const Case cases[] = {
        {"KIND(1.0D0)", {NCONST, d, TK_KIND, 0}, 4, 8},
        {"2*KIND(1.0)", {NCONST, ECINT(2), NCONST, r, TK_KIND, 0, NTIMES, 0}, 4, 8},
        {"KIND(1)", {NCONST, ECINT(1), TK_KIND, 0}, 4, 4},
        // A complex kind is its real part's; INTEGER*8 and CHARACTER have
        // kinds of their own.
        {"KIND(CX), COMPLEX CX", {NIDENT, cx, TK_KIND, 0}, 4, 4},
        {"KIND(DCX), DOUBLE COMPLEX DCX", {NIDENT, dcx, TK_KIND, 0}, 4, 8},
        {"KIND(I8), INTEGER*8 I8", {NIDENT, i8, TK_KIND, 0}, 4, 8},
        {"KIND(CH), CHARACTER CH", {NIDENT, ch, TK_KIND, 0}, 4, 1},
        // A type of no kind number leaves the reference.
        {"KIND(B), a bit type", {NIDENT, bits, TK_KIND, 0}, 0, 0},
        {"KIND(X)+N", {NIDENT, x, TK_KIND, 0, NIDENT, n, NPLUS, 0}, 0, 0},
        {"N+1", {NIDENT, n, NCONST, ECINT(1), NPLUS, 0}, 0, 0},
    };
    for (const Case& c : cases) {
        work(c.rpn);
        int status = -1, value = -1;
        KINDRP(status, value);
        EXPECT_EQ(status, c.status) << c.name;
        // KINDRP hands back the constant's table number, not the number itself, so the expected
        // value goes through ECINT; 0 stands for no constant.
        EXPECT_EQ(value, c.value == 0 ? 0 : ECINT(c.value)) << c.name;
    }
    // Without KIND the string is left as it was.
    EXPECT_EQ(RPNBUF.RT, 3);
    // This looks at the work string of the last table case, N+1, so that case must stay last.
    EXPECT_EQ(RPNBUF.RPP[1], n);
}

}  // namespace
}  // namespace zolt
