// Echo store: lines in memory and on the scratch file, and the copies of a
// unit's lines to the output and the listing.
#include "source/echo.h"

#include <stdlib.h>

#include <filesystem>
#include <string>
#include <vector>

#include "core/bits.h"
#include "core/listing.h"
#include "core/msg.h"
#include "core/units.h"
#include "source/infiles.h"
#include "core/options.h"
#include "source/outfiles.h"
#include "core/runstate.h"
#include "support/fixture.h"
#include "writer/writerwords.h"

namespace zolt {
namespace {

class EchoTest : public test::ZoltTest {
protected:
    void SetUp() override {
        ZoltTest::SetUp();
        OUTUNIT.toMemory();
    }
    static int put(std::string_view text, std::int32_t flags = 0) {
        EKO.EKOFLG = flags;
        int line = 0;
        EKOPUT(line, text);
        return line;
    }
    static std::string get(int line, int len = EKO_LINE_LEN) {
        std::string text;
        EKOGET(line, text, len);
        return text;
    }
    static std::vector<std::string> output() { return lines(OUTUNIT.text()); }
};

TEST_F(EchoTest, StoreAndFetch) {
    EXPECT_EQ(put("      X = 1"), 1);
    EXPECT_EQ(put(""), 2);
    EXPECT_EQ(put(std::string(131, ' ') + "Z"), 3);
    std::string text;
    EXPECT_EQ(EKOGET(1, text, 20), 11);
    EXPECT_EQ(text, "      X = 1         ");
    EXPECT_EQ(EKOGET(2, text, 20), 1);  // a blank line
    EXPECT_EQ(EKOGET(3, text, 250), 132);
    EXPECT_EQ(text.size(), 250u);
    EXPECT_EQ(text[131], 'Z');
    EXPECT_EQ(text[132], ' ');
    // A longer text keeps its first 132 characters.
    EXPECT_EQ(put(std::string(130, 'A') + "BCDE"), 4);
    EXPECT_EQ(EKOGET(4, text, 250), 132);
    EXPECT_EQ(text.substr(128, 6), "AABC  ");
}

TEST_F(EchoTest, FlagWords) {
    put("a", 1 << EKO_EJECT);
    EXPECT_EQ(EKO.EKOFLG, 0);  // cleared by every store
    INF.INCDEP = 2;
    put("b");
    INF.INCDEP = 1;
    get(1);
    EXPECT_EQ(EKO.EKOFLG, 1 << EKO_EJECT);
    get(2);
    EXPECT_EQ(EKO.EKOFLG, 1 << EKO_INCLUDED);
    ekoMarkLine(1, EKO_INCLINE);
    get(1);
    EXPECT_EQ(EKO.EKOFLG, (1 << EKO_EJECT) | (1 << EKO_INCLINE));
}

TEST_F(EchoTest, LinesBeyond5000GoToAPrivateScratchFile) {
    char tmpl[] = "/tmp/zoltx-echo-test-XXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    const char* savedTmp = getenv("TMPDIR");
    setenv("TMPDIR", tmpl, 1);

    for (int k = 1; k <= 5000; ++k) put("line " + std::to_string(k));
    EXPECT_EQ(echoScratchRecords(), 0);
    put("line 5001", 1 << EKO_INCLUDED);
    EXPECT_EQ(echoScratchRecords(), 1);
    put("line 5002");
    EXPECT_EQ(echoScratchRecords(), 2);
    // The file is removed from the directory at once.
    EXPECT_TRUE(std::filesystem::is_empty(tmpl));

    EXPECT_EQ(get(5000, 9), "line 5000");
    EXPECT_EQ(get(5001, 9), "line 5001");
    EXPECT_EQ(EKO.EKOFLG, 1 << EKO_INCLUDED);
    EXPECT_EQ(get(5002, 9), "line 5002");
    ekoMarkLine(5002, EKO_EJECT);
    get(5002);
    EXPECT_EQ(EKO.EKOFLG, 1 << EKO_EJECT);

    // The next unit rewrites the records from 1.
    clearEchoStore();
    for (int k = 1; k <= 5001; ++k) put("next " + std::to_string(k));
    EXPECT_EQ(echoScratchRecords(), 2);
    EXPECT_EQ(get(5001, 10), "next 5001 ");

    closeEchoScratch();
    EXPECT_EQ(echoScratchRecords(), 0);
    if (savedTmp != nullptr) setenv("TMPDIR", savedTmp, 1); else unsetenv("TMPDIR");
    std::filesystem::remove_all(tmpl);
}

// A temporary directory where no file can be made: one message with the
// cause, and the lines are kept all the same.
TEST_F(EchoTest, LinesBeyond5000WithoutAScratchFileAreKept) {
    const char* savedTmp = getenv("TMPDIR");
    setenv("TMPDIR", "/proc", 1);
    TERMINAL.toMemory();
    for (int k = 1; k <= 5003; ++k) put("line " + std::to_string(k));
    ekoMarkLine(5002, EKO_EJECT);
    EXPECT_EQ(MSG.MSGCNT[MSG_W], 1);
    EXPECT_EQ(MSG.MSGCNT[MSG_F], 0);
    EXPECT_NE(TERMINAL.text().find("(tmp: "), std::string::npos) << TERMINAL.text();
    EXPECT_EQ(get(5001, 9), "line 5001");
    EXPECT_EQ(get(5002, 9), "line 5002");
    EXPECT_EQ(EKO.EKOFLG, 1 << EKO_EJECT);
    EXPECT_EQ(get(5003, 9), "line 5003");
    closeEchoScratch();
    if (savedTmp != nullptr) setenv("TMPDIR", savedTmp, 1); else unsetenv("TMPDIR");
}

TEST_F(EchoTest, SourceLinesOfASplitUnitNameTheirFirstEchoLine) {
    const int split = 1 << EKO_SPLIT;
    put("      A = 1");
    put("      B = 2");
    put("      C = 3", split);  // the rest of source line 2 after ";"
    put("      D = 4", split);
    put("      END");
    EXPECT_EQ(EKO.SPLITS, 2);
    const int echo[] = {0, 1, 2, 5, 6, 7};  // by source line; 0 stays 0
    for (int line = 0; line <= 5; ++line) EXPECT_EQ(ekoLineOf(line), echo[line]) << line;
    // A line stored again in place of the last one keeps the numbering.
    EKO.EKOCNT -= 1;
    put("      END");
    EXPECT_EQ(ekoLineOf(3), 5);
    EXPECT_EQ(ekoLineOf(4), 6);
    clearEchoStore();
    put("      X = 1");
    EXPECT_EQ(ekoLineOf(1), 1);
    EXPECT_EQ(ekoLineOf(2), 2);
}

// The first split may come late in the unit, after lines stored again in
// place of the last one, or in a unit after one without splits.
TEST_F(EchoTest, SourceLinesBeforeAndAfterTheFirstSplit) {
    struct Case {
        const char* name;
        const char* steps;  // l: a line, s: a split rest, r: the last line stored again, c: a new unit
        std::vector<int> echo;  // ekoLineOf(1), ekoLineOf(2), ...
    };
    const Case cases[] = {
        {"late split", "lllllsl", {1, 2, 3, 4, 5, 7, 8}},
        {"restored before the split", "llrrlsl", {1, 2, 3, 5, 6}},
        {"two splits", "lslslll", {1, 3, 5, 6, 7, 8}},
        {"no split", "lllrl", {1, 2, 3, 4, 5}},
        {"split after a unit without one", "lllcllsl", {1, 2, 4, 5}},
    };
    for (const Case& c : cases) {
        clearEchoStore();
        for (const char* p = c.steps; *p != '\0'; ++p) {
            if (*p == 'r') EKO.EKOCNT -= 1;
            if (*p == 'c') clearEchoStore();
            if (*p != 'c') put("      X = 1", *p == 's' ? 1 << EKO_SPLIT : 0);
        }
        for (std::size_t k = 0; k < c.echo.size(); ++k)
            EXPECT_EQ(ekoLineOf(static_cast<int>(k) + 1), c.echo[k]) << c.name << ", source line " << k + 1;
    }
}

TEST_F(EchoTest, FetchBeyondTheCountEndsTheRun) {
    put("only");
    EXPECT_EXIT(get(2), ::testing::ExitedWithCode(32), "");
}

// An untranslated unit that includes a file: by default the INCLUDE line
// is left out and the included lines take its place; under KEEPINCLUDE the
// INCLUDE line is copied and the included lines are not.
TEST_F(EchoTest, PlainCopyOfAUnitWithAnInclude) {
    put("      X = 1");
    put("      INCLUDE 'a.inc'", 1 << EKO_INCLINE);
    put("      Y = 2", 1 << EKO_INCLUDED);
    put("      END");
    EKOCPY(1, 4, 0);
    EXPECT_EQ(output(), (std::vector<std::string>{"      X = 1", "      Y = 2", "      END"}));
    EXPECT_EQ(WRITER.OUTCNT, 3);
    EXPECT_TRUE(LSTUNIT.text().empty());  // kind 0: not listed

    OUTUNIT.toMemory();
    OPT.KEEPINCLUDE = true;
    EKOCPY(1, 4, 0);
    EXPECT_EQ(output(), (std::vector<std::string>{"      X = 1", "      INCLUDE 'a.inc'", "      END"}));
}

TEST_F(EchoTest, CommentOutFormWithBannersAndListing) {
    OPT.LISTING = true;
    OPT.PAGE = 1000;
    WRITER.COMOUT = true;
    put("      DO 10 I = 1, N");
    put(std::string(126, 'A') + "ZZZZZZ");  // a line of 132 characters
    EKOCPY(1, 2, 7);
    const std::string stars = "C" + std::string(71, '*');
    const std::vector<std::string> out = output();
    ASSERT_EQ(out.size(), 8u);
    EXPECT_EQ(out[0], stars);
    EXPECT_EQ(out[1], "C    O R I G I N A L   C O D E   F O R   L O O P      7");
    EXPECT_EQ(out[2], stars);
    EXPECT_EQ(out[3], "C*       DO 10 I = 1, N");
    // All 132 characters follow the mark.
    EXPECT_EQ(out[4], "C* " + std::string(126, 'A') + "ZZZZZZ");
    EXPECT_EQ(out[5], stars);
    EXPECT_EQ(out[6], "C   E N D   O R I G I N A L   C O D E");
    EXPECT_EQ(out[7], stars);
    EXPECT_EQ(WRITER.OUTCNT, 8);

    // Listed with a leading blank; source lines as 72 columns and the echo
    // line number.
    const std::vector<std::string> lst = listing();
    ASSERT_EQ(lst.size(), 8u);
    EXPECT_EQ(lst[0], " " + stars);
    EXPECT_EQ(lst[3], " " + std::string("C*       DO 10 I = 1, N") + std::string(72 - 23, ' ') + "     1");
    EXPECT_EQ(lst[4].size(), 1u + 72 + 6);
    EXPECT_EQ(lst[4].substr(73), "     2");
    EXPECT_EQ(LST.LSTLIN, 8);
}

TEST_F(EchoTest, BannerNumberIsBlankForKindBelowOne) {
    WRITER.COMOUT = true;
    put("      X = 1");
    EKOCPY(1, 1, -1);
    EXPECT_EQ(output()[1], "C    O R I G I N A L   C O D E   F O R   L O O P       ");
}

TEST_F(EchoTest, ListedLinesHaveTheirTabsExpanded) {
    OPT.LISTING = true;
    put("\tX = 1");
    put("\t1+ 2");
    EKOCPY(1, 2, 3);
    const std::vector<std::string> lst = listing();
    ASSERT_EQ(lst.size(), 2u);
    EXPECT_EQ(lst[0].substr(0, 13), "       X = 1 ");
    EXPECT_EQ(lst[1].substr(0, 13), "      1+ 2   ");
    EXPECT_EQ(output()[0], "\tX = 1");  // the output keeps the line as read
}

TEST_F(EchoTest, AFailedWriteTurnsTheOutputOffAndTheListingGoesOn) {
    OPT.LISTING = true;
    put("      X = 1");
    put("      Y = 2");
    OUTUNIT.failRecord(1);
    EKOCPY(1, 2, 5);
    EXPECT_FALSE(OPT.WRITEOUT);
    EXPECT_TRUE(output().empty());
    EXPECT_EQ(MSG.MSGCNT[MSG_W], 1);
    EXPECT_NE(TERMINAL.text().find("Not allowed to write to output file"), std::string::npos);
    // Both lines are listed; the message line comes first.
    EXPECT_NE(LSTUNIT.text().find("      Y = 2"), std::string::npos);
}

TEST_F(EchoTest, FreeFormOutputCopiesThroughTheWriter) {
    OPT.FREEOUT = true;
    put("C comment");
    put("      X = 1");
    put("     + + 2");
    EKOCPY(1, 3, 0);
    EXPECT_EQ(output(), (std::vector<std::string>{"! comment", "      X = 1" + std::string(61, ' ') + "&",
                                                  "     & + 2"}));
    EXPECT_TRUE(OPT.LISTCOPIED);  // restored
}

}  // namespace
}  // namespace zolt
