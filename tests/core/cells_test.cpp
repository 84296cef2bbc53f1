/*
 * Checks the conversions between plain characters, one-character cells and integers, then text
 * helpers for quoting, case, lists and fixed-width fields, and last the copying of a cell range
 * inside the statement buffer. A cell is a 32-bit word with the character in its low byte and
 * blanks in the other three. The helpers cells() and text() translate between strings and cells so
 * that expectations can be written as plain text. Tests that touch the shared writer words, number
 * text or statement buffer run on a fixture, while the others work on local data.
 */
#include "core/cells.h"

#include <algorithm>
#include <climits>
#include <string>
#include <vector>

#include "driver/reset.h"
#include "core/stmtbuf.h"
#include "support/fixture.h"
#include "writer/tdybuf.h"
#include "writer/writerwords.h"

namespace zolt {
namespace {

using test::ZoltTest;

// Gives one cell per character and adds no end mark, so callers pass the length along separately.
std::vector<Cell> cells(std::string_view s) {
    std::vector<Cell> c(s.size());
    for (std::size_t k = 0; k < s.size(); ++k) c[k] = cellOf(s[k]);
    return c;
}

std::string text(const Cell* c, int n) {
    std::string s;
    for (int k = 0; k < n; ++k) s.push_back(charOf(c[k]));
    return s;
}

// ---------------------------------------------------------------------------
// Character word table

TEST(CharWords, EntriesAtTheirPositions) {
    // Positions count from 1. Entries 51, 57, 58 and 88 hold plain numbers instead of cells, which
    // is why they are not written with cellOf.
    struct Case { int index; Cell word; };
    const Case cases[] = {
        {1, cellOf('A')},   {26, cellOf('Z')},  {27, cellOf('1')},  {35, cellOf('9')},
        {36, cellOf('0')},  {37, cellOf(' ')},  {38, cellOf('=')},  {43, cellOf('(')},
        {45, cellOf(',')},  {46, cellOf('.')},  {47, cellOf('$')},  {48, cellOf('\'')},
        {49, cellOf('"')},  {50, cellOf(':')},  {51, 0},            {52, cellOf('%')},
        {56, cellOf('@')},  {57, 36},           {58, 37},           {59, cellOf('<')},
        {61, cellOf('_')},  {62, cellOf('a')},  {87, cellOf('z')},  {88, 32},
        {89, cellOf('[')},  {91, cellOf('#')},  {92, cellOf('S')},  {93, cellOf('|')},
        {94, cellOf('!')},  {95, cellOf('\r')}, {96, cellOf('\f')}, {97, cellOf('\t')},
        {98, cellOf('\r')}, {99, cellOf('\\')}, {100, cellOf('\v')}, {101, cellOf(' ')},
    };
    for (const Case& c : cases) EXPECT_EQ(CHARWD[c.index], c.word) << "entry " << c.index;
}

TEST(CharWords, NumbersAreNoCellsAndLettersDifferByTheCaseWord) {
    const int numbers[] = {CW_NUMBER0, CW_EOS, CW_EOI, CW_CASEDIFF};
    for (int k = 1; k <= CHARWD_SIZE; ++k) {
        bool isNumber = std::find(std::begin(numbers), std::end(numbers), k) != std::end(numbers);
        // Masking off the low byte leaves the three blanks of a real cell. The four number entries
        // are small values without those blanks, so they must fail the same comparison.
        EXPECT_EQ((CHARWD[k] & ~0xff) == BLANK_MASK, !isNumber) << "entry " << k;
    }
    // Adding the case word to a capital's cell gives the small letter's cell: 0x20202041 + 32 =
    // 0x20202061. The blank bytes are untouched because the sum stays within the low byte.
    for (int k = 0; k < 26; ++k)
        EXPECT_EQ(CHARWD[CW_LOWER_A + k] - CHARWD[CW_A + k], CHARWD[CW_CASEDIFF]);
}

TEST(Cells, ChtowdPadsBeyondTheText) {
    Cell c[6];
    // The text has three characters and five cells are asked for, so the last two must come from
    // padding and not from reading beyond the text.
    CHTOWD("Ab;", 5, c);
    EXPECT_EQ(text(c, 5), "Ab;  ");
    EXPECT_EQ(c[0], 0x20202041);
    EXPECT_EQ(c[4], cellOf(' '));
}

// ---------------------------------------------------------------------------
// Numbers from cells and strings

TEST(Cells, Cnvc2i) {
    // Out-of-range values stop at the limit of their sign and set the flag. The negative limit is
    // -2147483647, one short of INT_MIN. A blank counts as -16 because its code 32 lies 16 below
    // that of '0', so a run goes -16, -176, -1776 and on to the limit.
    struct Case { const char* in; int value; bool overflow; };
    const Case cases[] = {
        {"-12", -12, false},
        {"+7", 7, false},
        {"0042", 42, false},
        {"2147483647", 2147483647, false},
        {"-2147483647", -2147483647, false},
        {"2147483648", 2147483647, true},
        {"99999999999", 2147483647, true},
        {"-99999999999", -2147483647, true},
        {"-", 0, false},
        {"", 0, false},
        // Not checked to be digits: blanks count as digit -16 each; a long
        // run must stop at the limit instead of running away.
        {"                        ", -2147483647, true},
    };
    for (const Case& c : cases) {
        std::vector<Cell> v = cells(c.in);
        // The flag starts as the opposite of what is expected, so the call has to write it in both
        // directions.
        bool overflow = !c.overflow;
        EXPECT_EQ(CNVC2I(v.data(), static_cast<int>(v.size()), overflow), c.value) << c.in;
        EXPECT_EQ(overflow, c.overflow) << c.in;
    }
}

TEST(Cells, Ch2int) {
    // A single character that is not a digit, sign and blanks included, makes the whole result 0,
    // so a caller cannot tell bad text from a real zero. Leading zeros do not count towards
    // overflow: the 25-character case still gives 42.
    struct Case { const char* in; int value; };
    const Case cases[] = {
        {"12a", 0},
        {"007", 7},
        {"", 0},
        {"5", 5},
        {" 5", 0},
        {"5 ", 0},
        {"-5", 0},
        {"2147483647", 2147483647},
        {"0000000000000000000000042", 42},
        {"99999999999", 2147483647},  // saturates rather than wrapping
    };
    for (const Case& c : cases) EXPECT_EQ(CH2INT(c.in), c.value) << '"' << c.in << '"';
}

TEST(Cells, LastNonBlank) {
    // GETNBL looks at the first n characters and returns the position, from 1, of the last one
    // that is not blank, or 0 if there is none. An n beyond the text is accepted: "ab" with 6
    // gives 2.
    struct Case { const char* in; int n; int getnbl; };
    const Case cases[] = {
        {"ab  ", 4, 2}, {"    ", 4, 0}, {"a", 1, 1}, {" ", 1, 0}, {"a b ", 4, 3},
        {"   x", 4, 4}, {"abc", 2, 2}, {"ab", 6, 2}, {"ab", 0, 0}, {"x        y  ", 12, 10},
    };
    for (const Case& c : cases) EXPECT_EQ(GETNBL(c.in, c.n), c.getnbl) << '"' << c.in << "\" " << c.n;

    // CHLSNB takes no length and answers at least 1, even for blank or empty text, so its result
    // cannot be used to detect a blank string as GETNBL's can.
    EXPECT_EQ(CHLSNB("ab  "), 2);
    EXPECT_EQ(CHLSNB("a b"), 3);
    EXPECT_EQ(CHLSNB("   "), 1);
    EXPECT_EQ(CHLSNB(""), 1);
}

// ---------------------------------------------------------------------------
// Numbers to text

class IntText : public ZoltTest {};

TEST_F(IntText, IntcelParenthesesFollowTheWritersWord) {
    // INT_MIN is the delicate row, since its positive counterpart does not fit in 32 bits and
    // simply negating the value would overflow.
    struct Case { int value; bool noParen; const char* out; };
    const Case cases[] = {
        {-5, false, "(-5)"},
        {-5, true, "-5"},
        {0, false, "0"},
        {123, false, "123"},
        {123, true, "123"},
        {INT_MIN, false, "(-2147483648)"},
        {INT_MAX, false, "2147483647"},
    };
    for (const Case& c : cases) {
        WRITER.noParen = c.noParen;
        Cell out[16];
        int n = -1;
        INTCEL(c.value, out, n);
        EXPECT_EQ(text(out, n), c.out) << c.value;
        // text() keeps just the character of each cell, so the blank upper bytes need this check
        // of their own.
        EXPECT_EQ(out[0] & ~0xff, BLANK_MASK);
    }
}

TEST_F(IntText, IntcelWritesAtTheGivenPlace) {
    Cell buf[20];
    CHTOWD("T@", 2, buf);
    int n = 0;
    // The returned count covers only the cells this call wrote, here the 5 of "(-17)", so the
    // caller adds its own offset of 2.
    INTCEL(-17, buf + 2, n);
    EXPECT_EQ(text(buf, 2 + n), "T@(-17)");
}

TEST_F(IntText, Tdyi2cFillsTheNumberText) {
    struct Case { int value; const char* out; };
    const Case cases[] = {
        {0, "0"},       {7, "7"},        {-7, "-7"},       {42, "42"},
        {999, "999"},   {-999, "-999"},  {1000, "1000"},   {-1000, "-1000"},
        {INT_MAX, "2147483647"},         {INT_MIN, "-2147483648"},
    };
    for (const Case& c : cases) {
        // The first text takes 8 places. After a 7, one place holds the digit and the other seven
        // must be blank again, which the check of the rest of the field confirms.
        TDYI2C(-1234567);  // a longer text first: nothing of it may remain
        TDYI2C(c.value);
        EXPECT_EQ(numText(), c.out);
        std::string rest(TDYBUF.NUMTXT + TDYBUF.NUMLEN, TDYBUF.NUMTXT + NUMTXT_LEN);
        EXPECT_EQ(rest, std::string(NUMTXT_LEN - TDYBUF.NUMLEN, ' ')) << c.value;
    }
}

TEST(Cells, Utint2ch) {
    struct Case { int value; const char* out; };
    const Case cases[] = {
        {0, "0"}, {9, "9"}, {10, "10"}, {-45, "-45"}, {1000, "1000"}, {999999, "999999"},
        {1000000000, "1000000000"}, {INT_MIN, "-2147483648"},
    };
    for (const Case& c : cases) {
        std::string t;
        EXPECT_EQ(UTINT2CH(c.value, t), static_cast<int>(std::string(c.out).size()));
        EXPECT_EQ(t, c.out);
    }
}

TEST(Cells, DigitsInAWidth) {
    // The number is set to the right of a field of the given width, and the result is the count of
    // its digits: 42 in width 5 gives three blanks and 2. Negative values, a width too small for
    // the digits, and widths 0 and 100 return -1 and leave the text as it was.
    struct Case { int value; int width; int result; const char* out; };
    const Case cases[] = {
        {42, 5, 2, "   42"},
        {0, 1, 1, "0"},
        {12345, 5, 5, "12345"},
        {123, 2, -1, "unchanged"},
        {-1, 5, -1, "unchanged"},
        {1, 0, -1, "unchanged"},
        {1, 100, -1, "unchanged"},
    };
    for (const Case& c : cases) {
        std::string t = "unchanged";
        EXPECT_EQ(intToTextWidth(c.value, t, c.width), c.result) << c.value << " " << c.width;
        EXPECT_EQ(t, c.out);
    }
    // Width 99 is still accepted while 100 is refused in the table above, which pins the upper
    // limit.
    std::string wide;
    EXPECT_EQ(intToTextWidth(7, wide, 99), 1);
    EXPECT_EQ(wide.size(), 99u);
    EXPECT_EQ(wide.back(), '7');
}

// ---------------------------------------------------------------------------
// Texts

TEST(Cells, Utquot) {
    // The outer apostrophes are removed and each doubled one inside becomes single. Result -1
    // stands for an empty quoted text and -3 for text that is not properly quoted. For "''''" the
    // outer pair goes and the inner pair becomes one apostrophe.
    struct Case { const char* in; int result; const char* out; };
    const Case cases[] = {
        {"'it''s'", 0, "it's"},
        {"''", -1, nullptr},
        {"abc", -3, nullptr},
        {"'a", -3, nullptr},
        {"'", -3, nullptr},
        {"", -3, nullptr},
        {"'x'", 0, "x"},
        {"'abc", -3, nullptr},
        {"abc'", -3, nullptr},
        {"'a'b'", -3, nullptr},  // odd number of apostrophes
        {"''''", 0, "'"},
        {"'a''''b'", 0, "a''b"},
        {"' a '", 0, " a "},
    };
    for (const Case& c : cases) {
        std::string t = c.in;
        int n = static_cast<int>(t.size());
        int r = UTQUOT(t, n);
        EXPECT_EQ(r, c.result) << c.in;
        if (c.out) {
            // n is both input and output, while the string keeps its size. "'it''s'" shrinks from
            // 7 to 4 characters, and the 3 places left over must be blank.
            EXPECT_EQ(t.substr(0, n), c.out) << c.in;
            EXPECT_EQ(t.substr(n), std::string(t.size() - n, ' ')) << c.in;
        } else {
            EXPECT_EQ(t, c.in) << "text changed on failure";
        }
    }
}

// The closing apostrophe stands at place 4 with blanks behind it, so the text counts as quoted
// only if the search ends at n.
TEST(Cells, UtquotReadsOnlyTheGivenLength) {
    std::string t = "'ab'    ";
    int n = 4;
    EXPECT_EQ(UTQUOT(t, n), 0);
    EXPECT_EQ(n, 2);
    EXPECT_EQ(t, "ab      ");
}

// Only the case of the letters is swapped; their order stays, and other characters pass through.
// The second call must replace the earlier, longer result, not write over its beginning.
TEST(Cells, Utrvrs) {
    std::string r = "old";
    UTRVRS(7, "aBc1 Z@", r);
    EXPECT_EQ(r, "AbC1 z@");
    UTRVRS(2, "xyz", r);
    EXPECT_EQ(r, "XY");
}

TEST(Cells, UtachlList) {
    struct Step { const char* name; const char* list; int overflow; };
    // Limit 8: the first name needs its length plus one.
    const Step steps[] = {
        {"ABCDEFGH", "", 1},  // 8 + 1 > 8
        {"ABC", "ABC", 0},
        {"DE", "ABC,DE", 0},  // 3 + 2 + 1 = 6
        {"XY", "ABC,DE", 1},  // 6 + 2 + 1 = 9: unchanged
        {"X", "ABC,DE,X", 0}, // exactly 8
        {"Y", "ABC,DE,X", 1},
    };
    // The list is carried from row to row, so the order of the steps matters. The extra one is
    // charged for the first name too, although no comma is written before it.
    std::string list;
    for (const Step& s : steps) {
        int overflow = -1;
        UTACHL(s.name, list, 8, overflow);
        EXPECT_EQ(list, s.list) << s.name;
        EXPECT_EQ(overflow, s.overflow) << s.name;
    }
}

TEST(Cells, CopyToStop) {
    // Blanks are dropped rather than copied, and copying ends at a stop character or when the
    // field is full. The count covers the characters placed, not those read: "ab c;d" gives 3.
    struct Case { const char* from; int width; const char* out; int count; };
    const std::array<char, 3> stops{';', ',', '='};
    const Case cases[] = {
        {"ab c;d", 8, "abc     ", 3},
        {"  x y ", 4, "xy  ", 2},
        {"abc=d", 5, "abc  ", 3},
        {",abc", 3, "   ", 0},
        {"abcdef", 4, "abcd", 4},  // no room beyond the field
        {"a b", 0, "", 0},
    };
    for (const Case& c : cases) {
        // The string's size is the field width, and the asterisks reveal any place that was not
        // padded with blanks.
        std::string to(c.width, '*');
        EXPECT_EQ(copyToStop(c.from, to, stops), c.count) << c.from;
        EXPECT_EQ(to, c.out) << c.from;
    }
}

TEST(Cells, AppendWords) {
    std::int32_t buf[5] = {};
    int count = 0;
    const std::int32_t a[] = {1, 2, 3};
    // An append is all or nothing: 3 + 3 exceeds 5, so the second call changes nothing, while 3 +
    // 2 fills the buffer exactly. Appending no words succeeds even when it is full.
    EXPECT_TRUE(appendWords(buf, 5, count, a, 3));
    EXPECT_FALSE(appendWords(buf, 5, count, a, 3));
    EXPECT_EQ(count, 3);
    EXPECT_TRUE(appendWords(buf, 5, count, a, 2));
    EXPECT_EQ(count, 5);
    EXPECT_EQ(std::vector<std::int32_t>(buf, buf + 5), (std::vector<std::int32_t>{1, 2, 3, 1, 2}));
    EXPECT_TRUE(appendWords(buf, 5, count, a, 0));
    EXPECT_FALSE(appendWords(buf, 5, count, a, 1));
    EXPECT_EQ(count, 5);
}

// ---------------------------------------------------------------------------
// Statement-buffer copies

class Cpytxt : public ZoltTest {
protected:
    // The statement as it stands in the buffer, "$" for the end mark.
    static void load(std::string_view s) {
        // The buffer is filled from index 1, and NT ends on the last cell, so it counts the end
        // mark as part of the statement.
        STMT.NT = 0;
        for (char c : s) STMT.TXT[++STMT.NT] = c == '$' ? EOS_MARK : cellOf(c);
    }
    static std::string stmt() {
        std::string s;
        for (int k = 1; k <= STMT.NT; ++k) s.push_back(STMT.TXT[k] == EOS_MARK ? '$' : charOf(STMT.TXT[k]));
        return s;
    }
};

TEST_F(Cpytxt, InsertsACopy) {
    // Cells first..last are inserted before position at, and everything from there moves up. In
    // "A(10)::X,Y$" the range 2..5 is "(10)"; position 11 is the end mark, so the copy lands after
    // Y, and position 9 is the comma, so it lands after X.
    struct Case { const char* in; int first, last, at; const char* out; };
    const Case cases[] = {
        // DIMENSION(10) copied after each entity.
        {"REALA,B$", 7, 7, 8, "REALA,BB$"},
        {"A(10)::X,Y$", 2, 5, 11, "A(10)::X,Y(10)$"},
        {"A(10)::X,Y$", 2, 5, 9, "A(10)::X(10),Y$"},
        // A range at or after the insertion point is copied as it was.
        {"XY(1)$", 3, 5, 2, "X(1)Y(1)$"},
        {"ABCD$", 2, 3, 3, "ABBCCD$"},
        {"ABCD$", 2, 3, 2, "ABCBCD$"},
        {"AB$", 1, 2, 1, "ABAB$"},
    };
    // In the rows where the range reaches or lies behind the insertion point, its own cells are
    // shifted by the insertion, so the copy has to hold their old contents.
    for (const Case& c : cases) {
        load(c.in);
        CPYTXT(c.first, c.last, c.at);
        EXPECT_EQ(stmt(), c.out) << c.in << " " << c.first << ".." << c.last << " at " << c.at;
    }
}

TEST_F(Cpytxt, NothingChangesOutsideTheStatementOrPastCapacity) {
    struct Case { int first, last, at; };
    // The statement has 6 cells. The rows have a range starting at 0, a range that runs backwards,
    // a range ending past the statement, and insertion points before its start and beyond its end.
    const Case bad[] = {{0, 2, 3}, {2, 1, 3}, {2, 9, 3}, {1, 2, 0}, {1, 2, 8}};
    for (const Case& c : bad) {
        load("ABCDE$");
        CPYTXT(c.first, c.last, c.at);
        EXPECT_EQ(stmt(), "ABCDE$");
    }

    // Capacity: 6596 cells take 4 more, 6597 do not.
    for (int nt : {6596, 6597}) {
        STMT.NT = nt;
        for (int k = 1; k <= nt; ++k) STMT.TXT[k] = cellOf(static_cast<char>('A' + k % 26));
        STMT.TXT[nt] = EOS_MARK;
        // With four cells inserted at 5, the old cell 5 must turn up at 9 and cell 5 must equal
        // cell 1. The letters repeat every 26 cells, so these two differ and a missing shift would
        // show.
        Cell before = STMT.TXT[5];
        CPYTXT(1, 4, 5);
        if (nt == 6596) {
            EXPECT_EQ(STMT.NT, TXT_MAX);
            EXPECT_EQ(STMT.TXT[TXT_MAX], EOS_MARK);
            EXPECT_EQ(STMT.TXT[5], STMT.TXT[1]);
            EXPECT_EQ(STMT.TXT[9], before);
        } else {
            EXPECT_EQ(STMT.NT, nt);
            EXPECT_EQ(STMT.TXT[5], before);
        }
    }
}

TEST_F(Cpytxt, ResetRestoresTheLoadState) {
    // Every word checked below is first given another value where the load state could otherwise
    // pass by itself, such as a number text of length 2 from the 55. The statement cells return to
    // 0, but the keyword and the label field return to blanks.
    load("X=1$");
    STMT.label = 10;
    STMT.labelFlag = true;
    STMT.keyword[0] = 'X';
    WRITER.noParen = true;
    TDYI2C(55);
    resetProcessState();
    EXPECT_EQ(STMT.NT, 0);
    EXPECT_EQ(STMT.TXT[1], 0);
    EXPECT_EQ(STMT.label, 0);
    EXPECT_FALSE(STMT.labelFlag);
    EXPECT_EQ(std::string(STMT.keyword, 20), std::string(20, ' '));
    for (int k = 1; k <= 5; ++k) EXPECT_EQ(STMT.labelField[k], cellOf(' '));
    EXPECT_FALSE(WRITER.noParen);
    EXPECT_EQ(TDYBUF.NUMLEN, 0);
    EXPECT_EQ(TDYBUF.NUMTXT[0], ' ');
}

}  // namespace
}  // namespace zolt
