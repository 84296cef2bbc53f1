// Names and constants as the writers spell them, constants too long for a
// line written in pieces, and the letter case of a unit.
#include "writer/names.h"

#include <gtest/gtest.h>

#include <limits>

#include "core/symtab.h"
#include "source/srcread.h"
#include "writer/rtinset.h"
#include "core/tmpwords.h"
#include "writer_fixture.h"

namespace zolt {
namespace {

// Checks the text produced for constants, symbol names and keywords, and where a constant too long
// for its line is cut. The two helpers call TDYACN or TDYANM and copy the answer out of the shared
// TDYBUF, since the next call overwrites it. A test that expects TDYACN to return false calls it
// directly and may read the records from flushed(), because the constant has then gone into the
// statement lines. Options and counts are globals, set before the call that reads them.
class NamesTest : public test::WriterTest {
protected:
    // A true return means the whole constant stands in CNSTXT with CNSLEN characters. EXPECT_TRUE
    // does not stop the test, so after a failure the text is still copied.
    static std::string spelled(int c) {
        EXPECT_TRUE(TDYACN(c));
        return {TDYBUF.CNSTXT, static_cast<std::size_t>(TDYBUF.CNSLEN)};
    }
    static std::string name(int s) {
        TDYANM(s);
        return {TDYBUF.NAMTXT, static_cast<std::size_t>(TDYBUF.NAMLEN)};
    }
};

TEST_F(NamesTest, ConstantSpellings) {
    struct Case {
        int c;
        const char* text;
    };
    // A negative number given in place of a constant's index stands for the integer of opposite
    // sign, so -17 spells "17", while the value -42 has to be entered with ic. The TINT8 constant
    // 5000000000 gains the suffix _8, and 7_8, which carries one already, is not given a second.
    const Case cases[] = {
        {rc(".5"), "0.5"},
        {rc("-.5"), "-.5"},
        {enter("2.5D0", TDBLPR), "2.5D0"},
        {cc("IT'S"), "'IT''S'"},
        {CT_BLANK, "'' "},
        {ic(-42), "-42"},
        {-17, "17"},
        {enter(".TRUE.", TLOGIC), ".TRUE."},
        {enter("5000000000", TINT8), "5000000000_8"},
        {enter("7_8", TINT8), "7_8"},
    };
    for (const Case& k : cases) EXPECT_EQ(spelled(k.c), k.text) << k.text;
}

// The name, number and constant texts are reused from call to call: a
// short text after a long one leaves no character of it behind.
TEST_F(NamesTest, ShortTextAfterLongLeavesTheRestBlank) {
    const auto blankFrom = [](const char* text, int from, int size) {
        for (int k = from; k < size; ++k)
            if (text[k] != ' ') return false;
        return true;
    };
    EXPECT_EQ(name(var("LONGERNAME", TREAL)), "LONGERNAME");
    EXPECT_EQ(name(var("AB", TREAL)), "AB");
    EXPECT_TRUE(blankFrom(TDYBUF.NAMTXT, 2, TDY_TEXT));
    EXPECT_EQ(name(0), "") << "no symbol: nothing, and nothing left over";
    EXPECT_TRUE(blankFrom(TDYBUF.NAMTXT, 0, TDY_TEXT));

    TDYI2C(-1234567);
    EXPECT_EQ(numText(), "-1234567");
    TDYI2C(42);
    EXPECT_EQ(numText(), "42");
    EXPECT_TRUE(blankFrom(TDYBUF.NUMTXT, 2, NUMTXT_LEN));

    EXPECT_EQ(spelled(ic(-98765)), "-98765");
    EXPECT_EQ(spelled(-7), "7");
    EXPECT_EQ(std::string_view(TDYBUF.CNSTXT, 6), "7     ");
    EXPECT_EQ(spelled(rc("123.456E7")), "123.456E7");
    EXPECT_EQ(spelled(rc(".5")), "0.5");
    EXPECT_TRUE(blankFrom(TDYBUF.CNSTXT, 3, TDY_TEXT));
}

// The name read in place gives TDYANM's text for every symbol, also one
// that is no symbol or whose words pass the end of the pool, and leaves
// NAMTXT as it was when it reads the pool.
TEST_F(NamesTest, NameReadInPlaceMatchesTheNameText) {
    const int longName = var("LONGERNAME", TREAL);
    const int edge = var("EDGE", TREAL);
    SYM.Npnt[edge] = POOL_MAX;  // its second word lies past the pool
    SYM.Nlen[edge] = 6;
    for (const int s : {longName, -longName, var("AB", TINT), 0, SYM_MAX + 1, edge}) {
        const std::string expected = name(s);
        EXPECT_EQ(symbolName(s), expected) << "symbol " << s;
    }
    // Ten known characters go into NAMTXT first: had symbolName copied XY there, the last
    // comparison would fail in its first two.
    name(longName);
    EXPECT_EQ(symbolName(var("XY", TREAL)), "XY");
    EXPECT_EQ(std::string_view(TDYBUF.NAMTXT, 10), "LONGERNAME") << "NAMTXT untouched";
}

// An integer's digits into the constant text apart from NUMTXT: the text
// TDYACN gives, with nothing of a longer text left behind.
TEST_F(NamesTest, IntegerDigitsAsTheConstantText) {
    for (const int v : {0, 7, -1, 42, 1000000, -98765, std::numeric_limits<int>::max(),
                        std::numeric_limits<int>::min()}) {
        // Nine characters are put in CNSTXT and 55 in NUMTXT before each value, so leftovers of
        // the first or a write to the second would show.
        EXPECT_EQ(spelled(rc("123.456E7")), "123.456E7");
        TDYI2C(55);
        const std::string digits(integerDigits(v));
        EXPECT_EQ(std::string_view(TDYBUF.NUMTXT, 2), "55") << "NUMTXT untouched";
        EXPECT_EQ(std::string(TDYBUF.CNSTXT, static_cast<std::size_t>(TDYBUF.CNSLEN)), digits);
        for (int k = TDYBUF.CNSLEN; k < TDY_TEXT; ++k) EXPECT_EQ(TDYBUF.CNSTXT[k], ' ') << v;
        // Positive values go in as the negated number, 42 as -42; zero and negative ones go
        // through ic. This also keeps the smallest int from being negated, which would overflow.
        EXPECT_EQ(spelled(v > 0 ? -v : ic(v)), digits) << v;
    }
}

TEST_F(NamesTest, NcharacterPrefixFollowsTheKeywordCase) {
    const int c = enter("AB", TNCHAR);
    EXPECT_EQ(spelled(c), "NC'AB'");
    TDYBUF.KWCASE = 2;
    EXPECT_EQ(spelled(c), "nc'AB'");
}

TEST_F(NamesTest, KindSuffixOfExtendedTypes) {
    const int q = enter("1.0Q0", TEXTND);
    WRITER.KINDSYM[TEXTND] = var("K16", TINT);
    EXPECT_EQ(spelled(q), "1.0Q0") << "only in the Fortran 77 to Fortran 90 direction";
    OPT.OLDNEWMODE = true;
    // The zero exponent is dropped because the kind name now carries the precision and the decimal
    // point still marks a real: 1.0Q0 becomes 1.0_K16.
    EXPECT_EQ(spelled(q), "1.0_K16");
    EXPECT_EQ(spelled(enter("2.5D0", TDBLPR)), "2.5D0") << "DOUBLE PRECISION is its own base type";
    EXPECT_EQ(spelled(enter("1Q0", TEXTND)), "1E0_K16") << "without a point the exponent stays: 1_K16 is an integer";
    WRITER.KINDSYM[TDBLCX] = var("KDC", TINT);
    EXPECT_EQ(spelled(enter("(0.5D0,-0.25D0)", TDBLCX)), "(0.5_KDC,-0.25_KDC)") << "each part of a complex constant";
    WRITER.KINDSYM[TDBLCX] = 0;
    WRITER.KINDSYM[TEXTND] = 0;
    EXPECT_EQ(spelled(q), "1.0Q0") << "no kind parameter made: no suffix";
}

TEST_F(NamesTest, HollerithStopsSqueezing) {
    EXPECT_TRUE(OPT.SQUEEZE);
    // The text is ignored here; the call is made for its effect on OPT.SQUEEZE. Blanks inside a
    // Hollerith constant count as characters, and the squeeze takes blanks out of a line.
    spelled(enter("AB", THLRTH));
    EXPECT_FALSE(OPT.SQUEEZE);
}

TEST_F(NamesTest, NumericConstantNeedsOneMoreCharacterOfRoom) {
    // MARGIN 66, INDENT 1, INDCN 3: a continuation line's text starts at
    // position 4, so 63 characters fit there.
    const int real = rc("1." + repeat('5', 61));  // 63 characters
    const int chars = cc(repeat('Z', 61));        // 63 with its apostrophes
    EXPECT_EQ(spelled(chars).size(), 63u);
    EXPECT_FALSE(TDYACN(cc(repeat('Z', 62)))) << "64 characters would pass column 72";
    TDYPUT(0, 0, 0, 0);
    tdyToken("X=");
    OUTUNIT.clearText();
    // 63 characters would fill the room exactly, but a number needs one to spare, so TDYACN places
    // it in the line itself and returns false. Behind X= it ends in column 71, so one record is
    // enough.
    EXPECT_FALSE(TDYACN(real));
    const auto out = flushed();
    ASSERT_EQ(out.size(), 1u) << "the piece joins the line where it fits";
    EXPECT_EQ(out[0], "      X=1." + repeat('5', 61));
    EXPECT_TRUE(TDYACN(rc("1." + repeat('5', 60))));
}

// Text constants are spelled straight into the constant text when they
// fit the line (63 characters here): the same text as the full spelling,
// quotes doubled, up to the last character of room.
TEST_F(NamesTest, TextThatFitsIsSpelledAsInFull) {
    struct Case {
        std::string inner;
        bool fits;
    };
    const Case cases[] = {
        {"", true},
        {"'", true},
        {"A'B'C", true},
        {repeat('Q', 59) + "'", true},   // 63 with the doubled quote
        {"'" + repeat('Q', 59), true},
        {repeat('Q', 60) + "'", false},  // 64: one past the room
        {repeat('\'', 30), true},        // 62
        {repeat('\'', 31), false},       // 64
    };
    for (const Case& k : cases) {
        const int c = cc(k.inner);
        const std::string full = constantSpelling(c);
        // Checks the table itself: the full spelling has two outer quotes and each inner quote
        // twice, so 59 letters and one quote make 59 + 2 + 2 = 63.
        EXPECT_EQ(full.size() <= 63u, k.fits) << k.inner;
        if (!k.fits) {
            EXPECT_FALSE(TDYACN(c)) << k.inner;
            startStatement();
            continue;
        }
        EXPECT_EQ(spelled(c), full) << k.inner;
    }
    // Doubled quotes around the text when asked for.
    WRITER.DBLQUOTE = true;
    EXPECT_EQ(spelled(cc("A'B")), "''A''B''");
    WRITER.DBLQUOTE = false;
    EXPECT_EQ(spelled(cc("A'B")), "'A''B'");
}

TEST_F(NamesTest, LongCharacterConstantInFixedForm) {
    TDYBUF.INDENT = 4;
    startStatement();
    const std::string inner = repeat('A', 100) + repeat('B', 100);
    tdyToken("C = ");
    EXPECT_FALSE(TDYACN(cc(inner)));
    EXPECT_EQ(TDYBUF.INDENT, 4);
    EXPECT_EQ(OPT.INDCN, 3);
    const auto out = flushed();
    ASSERT_EQ(out.size(), 5u);
    EXPECT_EQ(out[0], "         C = ");
    const std::string text = "'" + inner + "'";
    // The spelling has 202 characters: three records of 66 and a last one of 4. Pieces start in
    // column 7 in spite of the indentation, since blanks ahead of them would become part of the
    // constant.
    EXPECT_EQ(out[1], "     1" + text.substr(0, 66));
    EXPECT_EQ(out[2], "     2" + text.substr(66, 66));
    EXPECT_EQ(out[3], "     3" + text.substr(132, 66));
    EXPECT_EQ(out[4], "     4" + text.substr(198));
    EXPECT_EQ(out[4].size(), 10u) << "three characters and the closing apostrophe";
}

TEST_F(NamesTest, LongCharacterConstantInFreeForm) {
    freeForm();
    startStatement();
    const std::string inner = repeat('Q', 150) + "'" + repeat('R', 49);
    tdyToken("C = ");
    EXPECT_FALSE(TDYACN(cc(inner)));
    const auto out = flushed();
    ASSERT_GE(out.size(), 3u);
    std::string joined;
    // Record 0 holds the text before the constant. The loop strips the six leading columns and the
    // continuation marks, so that joined is the bare constant of 203 characters.
    for (std::size_t k = 1; k < out.size(); ++k) {
        std::string l = out[k].substr(6);
        if (k + 1 < out.size()) {
            ASSERT_EQ(l.back(), '&');
            l.pop_back();
        }
        if (k > 1) {
            ASSERT_EQ(l.front(), '&') << "a continued character context begins with \"&\"";
            l.erase(0, 1);
        }
        EXPECT_LE(out[k].size(), 132u);
        joined += l;
    }
    EXPECT_EQ(joined, "'" + repeat('Q', 150) + "''" + repeat('R', 49) + "'") << "no character lost";
}

TEST_F(NamesTest, RetryKeepsTheConstantOnTheFirstLine) {
    TDYBUF.INDENT = 4;
    startStatement();
    tdyFormed("C = ");
    // The flag is set by hand to imitate a retry. It makes the constant start right behind the
    // equals sign: 9 blanks, 4 characters, the quote and 58 letters fill column 72, and TDYACN
    // clears the flag.
    TDYBUF.REDOFL = true;
    const std::string inner = repeat('A', 100);
    EXPECT_FALSE(TDYACN(cc(inner)));
    EXPECT_FALSE(TDYBUF.REDOFL);
    const auto out = flushed();
    ASSERT_EQ(out.size(), 2u);
    EXPECT_EQ(out[0], "         C = '" + repeat('A', 58)) << "the first piece ends at the margin of line 1";
    EXPECT_EQ(out[0].size(), 72u);
    EXPECT_EQ(out[1], "     1" + repeat('A', 42) + "'");
}

TEST_F(NamesTest, NcharacterPiecesLoseNoCharacter) {
    std::string inner;
    // Neighbouring letters differ, so a character lost or repeated at a break changes the joined
    // text itself and not just its length.
    for (int k = 0; k < 130; ++k) inner.push_back(static_cast<char>('A' + k % 26));
    EXPECT_FALSE(TDYACN(enter(inner, TNCHAR)));
    const auto out = flushed();
    std::string joined;
    for (const auto& l : out) joined += l.substr(6);
    EXPECT_EQ(out[0].substr(6), "NC'" + inner.substr(0, 63));
    EXPECT_EQ(joined, "NC'" + inner + "'");
}

struct CaseChoice {
    const char* name;
    int lower, upper;
    // value goes into OPT.LOWERCASE when givenExplicitly is set and is ignored otherwise.
    bool givenExplicitly, value;
    int kwcase;
    const char* written;
};

class CaseChoices : public NamesTest, public ::testing::WithParamInterface<CaseChoice> {};

TEST_P(CaseChoices, KeywordsAndNames) {
    const CaseChoice& c = GetParam();
    // The symbol is entered before the choice is made, so chooseLetterCase has to take effect on a
    // name that already exists, both for its case and for the $.
    const int s = var("Mixed$X", TREAL);
    SRC.LOCNT = c.lower;
    SRC.UPCNT = c.upper;
    if (c.givenExplicitly) {
        OPT.CASESET = OPT.CASESET_G = true;
        OPT.LOWERCASE = c.value;
    }
    chooseLetterCase();
    EXPECT_EQ(TDYBUF.KWCASE, c.kwcase);
    EXPECT_EQ(name(s), c.written);
}

// Lower case wins when its count is more than three times the other: 40 > 3 * 10 gives 2, while 30
// is not above 30 and gives 1. In that second case keywords are upper case but names keep their
// mixed spelling; an explicit choice overrules the counts and converts names too.
INSTANTIATE_TEST_SUITE_P(
    Units, CaseChoices,
    ::testing::Values(CaseChoice{"MostlyLowerCase", 40, 10, false, false, 2, "mixed_x"},
                      CaseChoice{"ExactlyThreeTimes", 30, 10, false, false, 1, "Mixed_X"},
                      CaseChoice{"UpperGivenExplicitly", 40, 10, true, false, 1, "MIXED_X"},
                      CaseChoice{"LowerGivenExplicitly", 0, 10, true, true, 2, "mixed_x"}),
    [](const ::testing::TestParamInfo<CaseChoice>& info) { return std::string(info.param.name); });

TEST_F(NamesTest, AutomaticChoiceIsMadeAgainForEachUnit) {
    SRC.LOCNT = 40;
    SRC.UPCNT = 10;
    chooseLetterCase();
    EXPECT_EQ(TDYBUF.KWCASE, 2);
    // 10 is not above 3 * 40, so the choice goes back to 1. The first call must not leave its
    // result looking like an explicit setting, or this one would keep 2.
    SRC.LOCNT = 10;
    SRC.UPCNT = 40;
    chooseLetterCase();
    EXPECT_EQ(TDYBUF.KWCASE, 1);
}

TEST_F(NamesTest, DollarKeptWhenItIsTheReplacement) {
    const int s = var("A$B", TREAL);
    OPT.DOLLAR = '$';
    chooseLetterCase();
    EXPECT_EQ(name(s), "A$B");
}

// "$" is replaced wherever it stands in a name: in any byte of any pool
// word, first and last; names without it, and a "#" beside one, stay.
TEST_F(NamesTest, DollarReplacedInEveryPositionOfEveryWord) {
    const char* const names[] = {"$A", "AB$", "ABC$", "ABCD$", "ABCDEFG$", "A$B$C$D$E", "$$$$$$$$", "NODOLLAR",
                                 "X#Y", "ABCDEFGHIJKLMNO$", "Q"};
    const char* const expected[] = {"_A", "AB_", "ABC_", "ABCD_", "ABCDEFG_", "A_B_C_D_E", "________", "NODOLLAR",
                                    "X#Y", "ABCDEFGHIJKLMNO_", "Q"};
    int syms[std::size(names)];
    for (std::size_t k = 0; k < std::size(names); ++k) syms[k] = var(names[k], TREAL);
    OPT.F90STYLE = true;
    OPT.DOLLAR = '_';
    TDYDOLLR();
    for (std::size_t k = 0; k < std::size(names); ++k) EXPECT_EQ(name(syms[k]), expected[k]) << names[k];
}

TEST_F(NamesTest, DoublePrecisionFollowsTheDirection) {
    OPT.OLDNEWMODE = true;
    RTINSET();
    EXPECT_EQ(typeNameText(TDBLPR), "REAL(KIND(0.0D0))");
    // The new KWCASE takes effect without another RTINSET, while the change of OLDNEWMODE further
    // down is followed by one.
    TDYBUF.KWCASE = 2;
    EXPECT_EQ(typeNameText(TDBLPR), "real(kind(0.0d0))");
    EXPECT_TRUE(OPT.ALLOCTEMPS) << "full-length sections are written as bare colons";
    OPT.OLDNEWMODE = false;
    RTINSET();
    EXPECT_EQ(typeNameText(TDBLPR), "double precision");
    EXPECT_EQ(typeNameText(TEXTND), "real*16");
    EXPECT_FALSE(OPT.ALLOCTEMPS);
}

}  // namespace
}  // namespace zolt
