/*
 * Checks that constants held in the constant table are read and converted correctly: to a plain
 * int, a character count, an array of cells, an integer constant or a constant of another type. A
 * test enters a text with its type and gets a position; the routine under test takes that
 * position, and ctType, ctValue and textOf read back any new position it yields. UTC2IN and UTCNCV
 * report failure as -1 in the result, C2INT4 as status 0, and the two counting routines return 0
 * when there is no text to handle.
 */
#include "core/constconv.h"

#include <string>
#include <string_view>

#include "core/types.h"
#include "core/options.h"
#include "core/ctab.h"
#include "core/tokens.h"
#include "support/constants.h"

namespace zolt {
namespace {

class ConstConvTest : public test::ConstantsTest {};

TEST_F(ConstConvTest, IntegerValueOfAConstant) {
    struct Case { int pos; int value; int status; };
    const Case cases[] = {
        {enterInt(42), 42, 4},
        {enterInt(-7), -7, 4},
        {enter("5_2", TINT2), 5, 4},             // the kind suffix is not read as digits
        {enter("127", TBYTE), 127, 4},
        {enter("99999999999", TINT8), 2147483647, 0},  // 11 characters, overflow
        {enter("000000000012", TINT8), 0, 0},     // 12 characters: not converted
        {enter("2.5", TREAL), 0, 0},
        {enter("'7'", TCHAR), 0, 0},
    };
    for (const Case& c : cases) {
        // Neither output may stay at -1: success sets status 4, refusal sets 0. The value column
        // is compared only for status 4.
        int value = -1, status = -1;
        C2INT4(c.pos, value, status);
        EXPECT_EQ(status, c.status) << textOf(c.pos);
        if (c.status == 4) {
            EXPECT_EQ(value, c.value) << textOf(c.pos);
        }
    }
    int value = -1, status = -1;
    C2INT4(0, value, status);
    EXPECT_EQ(value, 0);
    EXPECT_EQ(status, 0);
}

// A backslash and the character after it count as one, so the four stored characters a, \, n, b
// give 3. A backslash at the very end counts by itself. Only the character types are treated so:
// the REAL text keeps its full 4, and an integer entry has no characters.
TEST_F(ConstConvTest, CharacterCountWithEscapes) {
    int plain = enter("abc", TCHAR);
    int esc = enter("a\\nb", TCHAR);       // a \n b
    int two = enter("\\\\", TCHAR);        // one escaped backslash
    int trailing = enter("ab\\", TCHAR);
    int nchar = enter("x\\ty", TNCHAR);
    int real = enter("1.\\5", TREAL);
    EXPECT_EQ(CHARCNT(plain), 3);
    EXPECT_EQ(CHARCNT(esc), 3);
    EXPECT_EQ(CHARCNT(two), 1);
    EXPECT_EQ(CHARCNT(trailing), 3);
    EXPECT_EQ(CHARCNT(nchar), 3);
    EXPECT_EQ(CHARCNT(real), 4);
    EXPECT_EQ(CHARCNT(enterInt(12345)), 0);

    // Fortran 90 input takes backslashes as they stand, unless the extensions
    // option is on.
    OPT.NEWOLDMODE = true;
    // The same positions now give other counts, so escapes are resolved when CHARCNT is called,
    // under the options then in force, and not when the constant is entered.
    EXPECT_EQ(CHARCNT(esc), 4);
    EXPECT_EQ(CHARCNT(two), 2);
    OPT.VENDOREXT = true;
    EXPECT_EQ(CHARCNT(esc), 3);
}

TEST_F(ConstConvTest, TextAsCells) {
    Cell cells[CTEXT_MAX + 1];
    // A marker just past the five characters: the text starts at index 0 and no end mark or
    // padding is written after it.
    cells[5] = -1;
    int pos = enter("HELLO", TCHAR);
    EXPECT_EQ(UTEXPCNS(pos, cells), 5);
    EXPECT_EQ(cells[0], cellOf('H'));
    EXPECT_EQ(cells[4], cellOf('O'));
    EXPECT_EQ(cells[5], -1);
    EXPECT_EQ(UTEXPCNS(CT_INT_TWO, cells), 0);
    EXPECT_EQ(UTEXPCNS(CTAB.count + 3, cells), 0);
}

// The exponent is applied before the fraction is cut off toward zero: 12.345E-1 is 1.2345 and
// gives 1, 0.0123E3 is 12.3 and gives 12, -2.7 gives -2. A complex constant gives its real part,
// and a value too large for an int stops at 2147483647.
TEST_F(ConstConvTest, IntegerPartOfANumericConstant) {
    struct Case { std::string_view text; int type; int value; };
    const Case cases[] = {
        {"1.5E2", TREAL, 150},      {"1.5e2", TREAL, 150},     {"12.345E-1", TREAL, 1},
        {"1.5E-1", TREAL, 0},       {".5", TREAL, 0},          {"-2.7", TREAL, -2},
        {"2.5D0", TDBLPR, 2},       {"(3.5,1.)", TCMPLX, 3},   {"(-3.5D0,1.D0)", TDBLCX, -3},
        {"1.E0", TREAL, 1},         {"1E2", TREAL, 100},       {"0.0001E3", TREAL, 0},
        {"0.0123E3", TREAL, 12},    {"7", TINT2, 7},           {"1.5_8", TDBLPR, 1},
        {"1.0E30", TREAL, 2147483647}, {"-0.5", TREAL, 0},     {"2.5Q1", TEXTND, 25},
    };
    for (const Case& c : cases) {
        int result = -99;
        // The result is a table position, not the number itself.
        UTC2IN(enter(c.text, c.type), result);
        ASSERT_GT(result, 0) << c.text;
        EXPECT_EQ(ctType(result), TINT) << c.text;
        EXPECT_EQ(ctValue(result), c.value) << c.text;
    }
    int result = -99;
    // 0.15 becomes 0 and lands on the preset zero, while an integer constant comes back at its own
    // position.
    UTC2IN(enter("1.5E-1", TREAL), result);
    EXPECT_EQ(result, CT_INT_ZERO);
    int i = enterInt(77);
    UTC2IN(i, result);
    EXPECT_EQ(result, i);
    UTC2IN(CT_TRUE, result);
    EXPECT_EQ(result, -1);
    UTC2IN(enter("'12'", TCHAR), result);
    EXPECT_EQ(result, -1);
}

// The exponent letter is exchanged in its own case, and a text without an exponent gets D0, Q0 or
// E0 where the target needs one. Complex parts are handled one by one: in (1.5,2.E1) the first
// gains D0 and the second turns E1 into D1.
TEST_F(ConstConvTest, ConversionRewritesTheText) {
    struct Case { std::string_view text; int type; int target; int allow; std::string_view want; };
    const Case cases[] = {
        {"1.5E2", TREAL, TDBLPR, 0, "1.5D2"},
        {"1.5e2", TREAL, TDBLPR, 0, "1.5d2"},
        {"2.5", TREAL, TDBLPR, 0, "2.5D0"},
        {"2.5", TREAL, TEXTND, 0, "2.5Q0"},
        {"2.5E1", TREAL, TEXTND, 0, "2.5Q1"},
        {"2.5", TREAL, TCMPLX, 0, "(2.5,0.)"},
        {"2.5", TREAL, TDBLCX, 0, "(2.5D0,0D0)"},
        {"2.5D1", TDBLPR, TREAL, 1, "2.5E1"},
        {"2.5D1", TDBLPR, TCMPLX, 0, "(2.5E1,0.0)"},
        {"2.5D1", TDBLPR, TEXTND, 1, "2.5Q1"},
        {"2.5D1", TDBLPR, TDBLCX, 0, "(2.5D1,0D0)"},
        {"2.5Q1", TEXTND, TREAL, 1, "2.5E1"},
        {"2.5Q1", TEXTND, TDBLPR, 1, "2.5D1"},
        {"2.5Q1", TEXTND, TDBLCX, 1, "(2.5D1,0D0)"},
        {"(1.5,2.E1)", TCMPLX, TDBLCX, 0, "(1.5D0,2.D1)"},
        {"(1.5D0,2.D1)", TDBLCX, TCMPLX, 0, "(1.5E0,2.E1)"},
    };
    for (const Case& c : cases) {
        int result = -99;
        UTCNCV(enter(c.text, c.type), c.target, result, c.allow);
        ASSERT_GT(result, 0) << c.text << " to " << c.target;
        EXPECT_EQ(ctType(result), c.target) << c.text;
        EXPECT_EQ(textOf(result), c.want) << c.text;
    }
}

// The point depends on the target: 3 becomes 3D0 as a double but 3.D0 inside a double complex.
// Values 0 and 1 are left out because they take ready-made constants instead of built text.
TEST_F(ConstConvTest, IntegersGetTheirDigitsAndASuffix) {
    struct Case { int value; int target; std::string_view want; };
    const Case cases[] = {
        {3, TREAL, "3."},          {3, TDBLPR, "3D0"},          {3, TEXTND, "3Q0"},
        {3, TCMPLX, "(3.,0.)"},    {3, TDBLCX, "(3.D0,0D0)"},   {-4, TCMPLX, "(-4.,0.)"},
        {1234567, TREAL, "1234567."},
    };
    for (const Case& c : cases) {
        int result = -99;
        UTCNCV(enterInt(c.value), c.target, result, 0);
        ASSERT_GT(result, 0) << c.value;
        EXPECT_EQ(ctType(result), c.target);
        EXPECT_EQ(textOf(result), c.want);
    }
}

// Some pairs fail only because allow is 0, such as double to REAL, which succeeds with 1 in the
// rewriting test. Others fail even with 1: complex to a single number, logical or character to
// integer, and a REAL with a kind suffix.
TEST_F(ConstConvTest, ConversionsThatAreNotPossibleGiveMinusOne) {
    struct Case { std::string_view text; int type; int target; int allow; };
    const Case cases[] = {
        {"2.5", TREAL, TINT, 0},           {"2.5D0", TDBLPR, TINT, 0},     {"2.5D0", TDBLPR, TREAL, 0},
        {"2.5D0", TDBLPR, TEXTND, 0},      {"2.5Q0", TEXTND, TREAL, 0},    {"2.5Q0", TEXTND, TINT, 2},
        {"(1.,2.)", TCMPLX, TREAL, 1},     {"(1.,2.)", TCMPLX, TINT, 1},   {"(1.D0,2.D0)", TDBLCX, TDBLPR, 1},
        {".TRUE.", TLOGIC, TINT, 1},       {"'2'", TCHAR, TINT, 1},        {"2.5", TREAL, TLOGIC, 1},
        {"2.5", TREAL, TEXTCX, 1},         {"1.5_4", TREAL, TDBLPR, 1},
    };
    for (const Case& c : cases) {
        int result = -99;
        UTCNCV(enter(c.text, c.type), c.target, result, c.allow);
        EXPECT_EQ(result, -1) << c.text << " to " << c.target;
    }
    int result = -99;
    UTCNCV(0, TREAL, result, 1);
    EXPECT_EQ(result, -1);
}

TEST_F(ConstConvTest, SameTypeKeepsThePositionAndAllowUsesTheIntegerPart) {
    int real = enter("2.75", TREAL);
    int result = -99;
    UTCNCV(real, TREAL, result, 0);
    EXPECT_EQ(result, real);
    // With allow 1 a conversion to integer drops the fraction, 2.75 to 2; with allow 0 the same
    // pair of types gives -1.
    UTCNCV(real, TINT, result, 1);
    EXPECT_EQ(ctValue(result), 2);
    UTCNCV(enter("3.5D0", TDBLPR), TINT, result, 1);
    EXPECT_EQ(ctValue(result), 3);
    UTCNCV(enter("4.5Q0", TEXTND), TINT, result, 1);
    EXPECT_EQ(ctValue(result), 4);
}

TEST_F(ConstConvTest, ZeroAndOneTakeTheTargetTypesOwnConstants) {
    struct Case { int pos; int mode; };
    // Here mode is the number wanted, 1 or 0. Allow stays 0, yet even a REAL one going to integer
    // must match GETONE, where 2.5 would be refused.
    for (Case c : {Case{CT_INT_ONE, 1}, Case{CT_REAL_ONE, 1}, Case{CT_INT_ZERO, 0}, Case{CT_REAL_ZERO, 0}}) {
        for (int target : {TINT, TREAL, TDBLPR, TCMPLX, TEXTND, TDBLCX}) {
            int result = -99;
            UTCNCV(c.pos, target, result, 0);
            if (target == ctType(c.pos)) {
                EXPECT_EQ(result, c.pos);
            } else {
                EXPECT_EQ(result, GETONE(c.mode, target)) << c.pos << " to " << target;
            }
        }
    }
    int result = -99;
    UTCNCV(CT_INT_ONE, TDBLCX, result, 0);
    // The ready-made text differs from the built form, which would follow the pattern of
    // (3.D0,0D0).
    EXPECT_EQ(textOf(result), "(1.0D0,0.0D0)");
}

}  // namespace
}  // namespace zolt
