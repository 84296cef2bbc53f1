/*
 * Checks the page headings and line counting of the listing. NEWPAG chooses a layout from the
 * option words, writes it to LSTUNIT and updates the page number and line count in LST, and
 * pageLines starts a new page when the lines to come would reach OPT.PAGE. Headings are made from
 * the date, unit name and switch text, so these are set before NEWPAG is called. The last tests
 * cover the list of referenced functions, which is printed without being counted.
 */
#include "core/listing.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/symtab.h"
#include "core/units.h"
#include "core/options.h"
#include "driver/switches.h"
#include "core/tokens.h"
#include "support/fixture.h"

namespace zolt {
namespace {

const std::string DATE = "12:34:56  01/02/03  ";
const std::string BANNER32 = "Tervane Research oldnew         ";

// The date and unit name are fixed after the base set-up, so a heading can be compared as a whole
// line.
class ListingTest : public test::ZoltTest {
protected:
    void SetUp() override {
        ZoltTest::SetUp();
        OPT.LISTING = true;
        LST.BANNERDATE = DATE;
        LST.UNITNAME = "SUBA    ";
    }

    static void setSwitchText(const std::string& s) {
        SWT.SWLEN = static_cast<int>(s.size());
        // The switch text is stored from cell 1, so character k-1 of the string goes to cell k.
        for (int k = 1; k <= SWT.SWLEN; ++k) SWT.SWTEXT[k] = cellOf(s[k - 1]);
    }

    // Builds the expected heading column by column. One blank, the 32-character banner and 12
    // characters of version text come first, so the direction text begins at offset 45, the place
    // DirectionTexts cuts it from.
    static std::string standardLine(const std::string& dir, const std::string& sw25, const std::string& page) {
        return " " + BANNER32 + "VER. 4.4F   " + dir + " " + sw25 + " " + DATE + " SUBA     PAGE" + page;
    }
};

TEST_F(ListingTest, StandardHeading) {
    setSwitchText("LSTON=HX OPTON=ABCDEFGHIJKLMNOP");  // 31 characters: cut to 25
    NEWPAG();
    std::vector<std::string> expected = {
        "1", standardLine("FORTRAN 90  ", "LSTON=HX OPTON=ABCDEFGHIJ", "     1"), " "};
    EXPECT_EQ(listing(), expected);
    EXPECT_EQ(LST.BANNER.size(), 32u);
    EXPECT_EQ(LST.BANNER, BANNER32);
    // Three records were written but the count is 2, because the page-eject record is not counted.
    EXPECT_EQ(LST.LSTLIN, 2);
    EXPECT_EQ(LST.PAGENO, 1);

    // The page number grows over the run; a short switch text is blank-padded.
    LSTUNIT.clearText();
    setSwitchText("P=9");
    // A heading sets the line count anew and does not add to it, so the 40 here has to vanish.
    LST.LSTLIN = 40;
    NEWPAG();
    EXPECT_EQ(listing().at(1), standardLine("FORTRAN 90  ", "P=9" + std::string(22, ' '), "     2"));
    EXPECT_EQ(LST.LSTLIN, 2);
}

TEST_F(ListingTest, DirectionTexts) {
    struct Case {
        bool oldnew, newold, newnew;
        const char* text;
    } cases[] = {
        {true, false, false, "f77 to f90  "},
        {false, true, false, "f90 to f77  "},
        {false, false, true, "FORTRAN 90  "},
        {false, false, false, "FORTRAN 90  "},  // Fortran 77 rewritten as Fortran 77
    };
    setSwitchText(" ");
    for (const Case& c : cases) {
        LSTUNIT.clearText();
        OPT.OLDNEWMODE = c.oldnew;
        OPT.NEWOLDMODE = c.newold;
        OPT.NEWNEWMODE = c.newnew;
        NEWPAG();
        EXPECT_EQ(LST.DIRTXT, c.text);
        EXPECT_EQ(listing().at(1).substr(1 + 32 + 12, 12), c.text);
    }
    // The direction text follows the flags back as well.
    OPT.OLDNEWMODE = OPT.NEWOLDMODE = false;
    // Even with the listing off NEWPAG brings DIRTXT up to date; the last case with its text set
    // is not what is being read here.
    OPT.LISTING = false;
    NEWPAG();
    EXPECT_EQ(LST.DIRTXT, "FORTRAN 90  ");
}

TEST_F(ListingTest, FullHeading) {
    OPT.FULLHEADING = true;
    OPT.OLDNEWMODE = true;
    NEWPAG();
    std::vector<std::string> expected = {
        "1", " " + BANNER32 + " VERSION 4.4F   f77 to f90    " + DATE + " SUBA     PAGE     1",
        "  OPTON = ADEGJKLPTUVXZ1  OPTOFF = BCFHIMNOQRSWY ", " "};
    EXPECT_EQ(listing(), expected);
    EXPECT_EQ(LST.LSTLIN, 2);
}

TEST_F(ListingTest, InputFileNameLine) {
    OPT.FULLFILENAME = true;
    LST.INFULL = "/src/prog.f";
    NEWPAG();
    auto out = listing();
    ASSERT_EQ(out.size(), 4u);
    // The file name line is indented by 96 blanks and adds one to the count, giving 3.
    EXPECT_EQ(out[3], std::string(96, ' ') + "From input file: /src/prog.f");
    EXPECT_EQ(LST.LSTLIN, 3);
}

TEST_F(ListingTest, ShortLayoutOnlyOnPageOne) {
    OPT.SHORTHEADING = true;
    OPT.FULLFILENAME = true;
    LST.INFULL = "prog.f";
    NEWPAG();
    std::vector<std::string> expected = {" " + BANNER32 + "V 4.4 F  " + DATE, " From input file: prog.f"};
    EXPECT_EQ(listing(), expected);
    EXPECT_EQ(LST.LSTLIN, 3);
    // Sixty lines exceed the page length of 56, so each of the five calls moves to a new page and
    // the number goes from 1 to 6. The count is exactly 60 because the later pages have no heading
    // lines, and the listing text stays as it was after page 1.
    for (int k = 0; k < 5; ++k) {
        pageLines(60);  // every call fills the page
        EXPECT_EQ(LST.LSTLIN, 60);
    }
    EXPECT_EQ(LST.PAGENO, 6);
    EXPECT_EQ(listing(), expected);
}

TEST_F(ListingTest, NoHeadingInDebuggingModeOrWithoutListing) {
    OPT.DBGMODE = true;
    NEWPAG();
    EXPECT_TRUE(LSTUNIT.text().empty());
    // Without a heading the page number still advances, and the count starts from 0 instead of 2.
    EXPECT_EQ(LST.LSTLIN, 0);
    EXPECT_EQ(LST.PAGENO, 1);

    // The short layout still heads page 1 in debugging mode.
    OPT.SHORTHEADING = true;
    // The short heading is written for page 1 only, so the page number has to be set back before
    // NEWPAG is tried again.
    resetListing();
    NEWPAG();
    EXPECT_EQ(listing().size(), 1u);

    OPT.LISTING = false;
    LSTUNIT.clearText();
    LST.LSTLIN = 30;
    NEWPAG();
    EXPECT_TRUE(LSTUNIT.text().empty());
    EXPECT_EQ(LST.LSTLIN, 0);
    EXPECT_EQ(LST.PAGENO, 2);
}

TEST_F(ListingTest, PageLength) {
    EXPECT_EQ(OPT.PAGE, 56);
    struct Case {
        int page, count, k;
        bool newPage;
    } cases[] = {
        {56, 53, 2, false},  // 55 does not reach 56
        {56, 54, 2, true},   // 56 reaches it
        {56, 0, 1, false},
        {9, 7, 1, false},
        {9, 8, 1, true},
        {9, 2, 6, false},    // the message heading just fits below a page heading
    };
    for (const Case& c : cases) {
        resetListing();
        LSTUNIT.clearText();
        OPT.PAGE = c.page;
        LST.LSTLIN = c.count;
        EXPECT_EQ(pageWouldFill(c.k), c.newPage) << c.page << " " << c.count << " " << c.k;
        pageLines(c.k);
        EXPECT_EQ(LST.PAGENO, c.newPage ? 1 : 0);
        // After a page change the count is the two heading lines plus k, otherwise the old count
        // plus k. With a page of 9, a count of 8 and one more line reach 9, so the result is 2 + 1
        // = 3.
        EXPECT_EQ(LST.LSTLIN, c.newPage ? 2 + c.k : c.count + c.k);
        EXPECT_EQ(LSTUNIT.text().empty(), !c.newPage);
    }
}

// Each case runs the heading twice: once undisturbed to learn its records, then with one record
// failing. The records before the failure must stand, followed by one error line and nothing of
// the rest. When record 2 fails, the listing holds the eject line and the error.
TEST_F(ListingTest, WriteFailureGivesOneErrorLine) {
    const std::string error = " ERROR: UNABLE TO WRITE TO LISTING FILE ";
    struct Case {
        bool banner, fileLine;
        int failing;     // the heading record that fails (1: the first)
        int countAfter;  // listing line count afterwards
    } cases[] = {
        {false, false, 1, 0},  // the page-eject line: nothing counted
        {false, false, 2, 0},
        {false, false, 3, 0},  // the blank line fails before the count
        {false, true, 4, 3},
        {true, false, 1, 2},   // the short heading counts before it writes
        {true, true, 2, 3},
    };
    for (const Case& c : cases) {
        OPT.SHORTHEADING = c.banner;
        OPT.FULLFILENAME = c.fileLine;
        resetListing();
        LST.BANNERDATE = DATE;
        LSTUNIT.toMemory();
        NEWPAG();
        const std::vector<std::string> whole = listing();
        // Guards the iterator arithmetic below, which would run past the end if the heading had
        // fewer records than the one meant to fail.
        ASSERT_GE(whole.size(), static_cast<std::size_t>(c.failing));

        resetListing();
        LST.BANNERDATE = DATE;
        LSTUNIT.toMemory();
        LSTUNIT.failRecord(c.failing);
        NEWPAG();
        std::vector<std::string> expected(whole.begin(), whole.begin() + (c.failing - 1));
        expected.push_back(error);
        EXPECT_EQ(listing(), expected) << c.banner << c.fileLine << c.failing;
        EXPECT_EQ(LST.LSTLIN, c.countAfter) << c.banner << c.fileLine << c.failing;
        EXPECT_EQ(LST.PAGENO, 1);
    }
}

}  // namespace
}  // namespace zolt

namespace zolt {
namespace {

TEST_F(ListingTest, FunctionsReferencedAreListedUncounted) {
    LST.UNITNAME = "CALC";
    int f = LKUPNM("FNORM", 5, LK_ORDINARY, LK_DECLARE, SYM.CURBLK);
    int v = LKUPNM("X", 1, LK_ORDINARY, LK_DECLARE, SYM.CURBLK);
    int g = LKUPNM("LONGFUNCNAME", 12, LK_ORDINARY, LK_DECLARE, SYM.CURBLK);
    ASSERT_GT(f, 1);
    ASSERT_GT(g, v);
    // Only symbols of kind KFUNC are listed, so X is left out. Names are printed 8 characters
    // wide: FNORM is filled with blanks and LONGFUNCNAME is cut to LONGFUNC.
    SYM.Kd[f] = KFUNC;
    SYM.Kd[g] = KFUNC;
    LSTFNS();
    EXPECT_EQ(listing(), (std::vector<std::string>{"", "    Functions referenced in CALC    :", "    FNORM   ",
                                                  "    LONGFUNC"}));
    EXPECT_EQ(LST.LSTLIN, 0);
}

TEST_F(ListingTest, NoFunctionsNoLines) {
    LKUPNM("X", 1, LK_ORDINARY, LK_DECLARE, SYM.CURBLK);
    LSTFNS();
    // With no function to list, the title line is left out as well.
    EXPECT_TRUE(LSTUNIT.text().empty());
}

}  // namespace
}  // namespace zolt
