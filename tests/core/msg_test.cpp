/*
 * Checks how messages are filtered, counted, held and printed. MESOUT first raises the run flags
 * for the message type, then either keeps the message in MSG.MSGBUF or prints it at once,
 * depending on the run phase, MSG.PENDING and some options. Held messages come out in line order
 * when MESVOT is called, which also counts them. The listing gets a heading before the first
 * message of a unit, and without a listing a shorter form goes to the terminal. MESONE issues a
 * text that is not in the numbered table by way of message 355.
 */
#include "core/msg.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/dotb.h"
#include "core/listing.h"
#include "core/symtab.h"
#include "core/units.h"
#include "core/xil.h"
#include "source/infiles.h"
#include "core/options.h"
#include "core/runstate.h"
#include "source/srcread.h"
#include "flow/labels.h"
#include "core/loopwords.h"
#include "core/gendecl.h"
#include "support/fixture.h"

namespace zolt {
namespace {

// Message numbers chosen for their texts. The width tests below calculate with the length of these
// texts, so "Dead code" counts as 9 characters there; a changed text changes those sums.
constexpr int DEAD_CODE = 42;        // "Dead code"
constexpr int UNREF_LABEL = 43;      // "Unreferenced label"
constexpr int MULT_STORE = 34;       // "Multiple store conflict"
constexpr int FEEDBACK59 = 36;       // a text of all 59 characters
constexpr int INTERNAL = 41;         // "Internal error detected -- please report"
constexpr int TOO_LARGE = 11;        // "Too large to translate -- reduce program or loop size"

class MsgTest : public test::ZoltTest {
protected:
    void SetUp() override {
        ZoltTest::SetUp();
        LST.UNITNAME = "SUBA    ";
    }

    // A unit read with a listing: messages are held until MESVOT.
    static void heldUnit() {
        OPT.LISTING = true;
        // The early phase together with the pending state is what makes messages wait for MESVOT.
        RUN.PHASE = PHASE_SPEC;
        startUnitMessages();
        LST.LSTLIN = 0;
    }

    // A unit past its reading with a listing and its messages printed:
    // messages go out at once.
    static void immediateUnit() {
        OPT.LISTING = true;
        startUnitMessages();
        LST.LSTLIN = 0;
        RUN.PHASE = PHASE_PASSES;
        // Has to come after startUnitMessages. While PENDING is set, messages are held even in the
        // pass phase, as the end of AfterMesvotMessagesArePrintedAtOnce shows.
        MSG.PENDING = false;
    }

    // Sets the source line that a message takes in the ordinary case. Data-dependency messages
    // take theirs from LPW.DEPLN1 instead.
    static void at(int line) { SRC.LINCNT = line; }

    // Listing lines after the message heading (6 lines).
    static std::vector<std::string> afterHeading() {
        auto out = listing();
        // Fewer than six lines means that no full heading was printed. An empty result then fails
        // the comparison instead of forming an iterator past the end.
        if (out.size() < 6) return {};
        return std::vector<std::string>(out.begin() + 6, out.end());
    }
};

// A disabled type is neither printed nor counted, but its effect on the run stays. S raises SYNERR
// and GIVEUP, F raises ABANDON and GIVEUP, and T raises GIVEUP alone. F adds OUTFATAL only in the
// output phase.
TEST_F(MsgTest, TypeFlagsAreSetEvenForDisabledTypes) {
    struct Case {
        int type;
        int phase;
        bool syn, abandon, giveup, outfatal;
    } cases[] = {
        {MSG_W, PHASE_PASSES, false, false, false, false},
        {MSG_S, PHASE_PASSES, true, false, true, false},
        {MSG_F, PHASE_PASSES, false, true, true, false},
        {MSG_F, PHASE_OUTPUT, false, true, true, true},
        {MSG_T, PHASE_PASSES, false, false, true, false},
        {MSG_D, PHASE_PASSES, false, false, false, false},
    };
    for (const Case& c : cases) {
        resetRunState();
        OPT.MSGON_W = OPT.MSGON_S = OPT.MSGON_F = OPT.MSGON_T = OPT.MSGON_D = false;
        RUN.PHASE = c.phase;
        MESOUT(c.type, DEAD_CODE, " ", 0);
        EXPECT_EQ(RUN.SYNERR, c.syn) << c.type;
        EXPECT_EQ(RUN.ABANDON, c.abandon) << c.type;
        EXPECT_EQ(RUN.GIVEUP, c.giveup) << c.type;
        EXPECT_EQ(RUN.OUTFATAL, c.outfatal) << c.type;
        EXPECT_EQ(MSG.MSGCNT[c.type], 0) << c.type;
    }
}

TEST_F(MsgTest, OutOfRangeTypeIsIgnored) {
    RUN.PHASE = PHASE_PASSES;
    // The type is used as an index and to choose flags, so values outside the range must be turned
    // away before either happens.
    for (int type : {0, 9, -3}) MESOUT(type, DEAD_CODE, " ", 0);
    EXPECT_FALSE(RUN.GIVEUP);
    EXPECT_TRUE(TERMINAL.text().empty());
    EXPECT_TRUE(LSTUNIT.text().empty());
}

// The two trial words drop W, D and T but let S through with its count and SYNERR. The quiet word
// does nearly the reverse: W passes, while S, T and D are dropped and raise only GIVEUP. A dropped
// D raises GIVEUP in quiet mode but not in a trial.
TEST_F(MsgTest, QuietModesOfTheLoopPasses) {
    struct Case {
        bool trial, quiet;
        int type;
        bool counted, giveup, synerr;
    } cases[] = {
        {true, false, MSG_W, false, false, false},
        {true, false, MSG_D, false, false, false},
        {true, false, MSG_T, false, true, false},
        {true, false, MSG_S, true, true, true},   // trial words let S through
        {false, true, MSG_S, false, true, false},
        {false, true, MSG_T, false, true, false},
        {false, true, MSG_D, false, true, false},
        {false, true, MSG_W, true, false, false},  // quiet word lets W through
    };
    for (const Case& c : cases) {
        for (int which : {1, 2}) {
            // There are two trial words but one quiet word, so a second round would repeat the
            // same quiet case.
            if (!c.trial && which == 2) continue;
            resetRunState();
            resetLoopWords();
            immediateUnit();
            if (c.trial) (which == 1 ? LPW.TRIAL1 : LPW.TRIAL2) = true;
            LPW.QUIET = c.quiet;
            LSTUNIT.clearText();
            MESOUT(c.type, DEAD_CODE, " ", 0);
            EXPECT_EQ(MSG.MSGCNT[c.type], c.counted ? 1 : 0) << c.type << " trial " << which;
            EXPECT_EQ(LSTUNIT.text().empty(), !c.counted) << c.type;
            EXPECT_EQ(RUN.GIVEUP, c.giveup) << c.type;
            EXPECT_EQ(RUN.SYNERR, c.synerr) << c.type;
        }
    }
}

TEST_F(MsgTest, StartupMessageIsCountedAndPrintedEvenWhenDisabled) {
    OPT.MSGON_W = false;
    OPT.LISTING = true;  // start-up still prints on the terminal
    at(9);
    MESOUT(MSG_W, DEAD_CODE, " ", 0);
    EXPECT_EQ(MSG.MSGCNT[MSG_W], 1);
    ASSERT_EQ(terminal().size(), 1u);
    EXPECT_EQ(terminal()[0], " Warning, line 1: Dead code");  // line 1 at start-up, LISTSOURCE on too
    EXPECT_TRUE(LSTUNIT.text().empty());                     // no heading, no note line
}

TEST_F(MsgTest, StartupLineIsOneWithoutSourceListing) {
    OPT.LISTSOURCE = false;
    // The value -2 adds the text in parentheses after the message.
    MESOUT(MSG_S, 29, "XYZ", -2);
    ASSERT_EQ(terminal().size(), 1u);
    EXPECT_EQ(terminal()[0], " Syntax, line 1: Switch error - incorrect keyword (XYZ)");
}

TEST_F(MsgTest, LoopAndNoteTypesAreOffByDefault) {
    for (bool held : {true, false}) {
        // Both ways are tried because a disabled type must be dropped when it is issued directly
        // and also when it would be held.
        held ? heldUnit() : immediateUnit();
        LSTUNIT.clearText();
        MESOUT(MSG_L, DEAD_CODE, " ", 0);
        MESOUT(MSG_N, DEAD_CODE, " ", 0);
        MESVOT();
        EXPECT_EQ(MSG.MSGCNT[MSG_L], 0);
        EXPECT_EQ(MSG.MSGCNT[MSG_N], 0);
        EXPECT_TRUE(LSTUNIT.text().empty()) << held;
    }
}

TEST_F(MsgTest, HeadingAndListingForm) {
    heldUnit();
    at(12);
    MESOUT(MSG_W, DEAD_CODE, " ", 0);
    at(3);
    MESOUT(MSG_T, INTERNAL, "EKOGET", -1);
    EXPECT_TRUE(LSTUNIT.text().empty());  // held until MESVOT
    MESVOT();
    std::vector<std::string> expected = {
        "",
        "",
        " " + std::string(32, '-') + " suba " + std::string(33, '-'),
        "",
        "  Line Typ Msg   ( T=Translation, D=Dependency, W=Warning, S=Syntax )           ",
        "",
        "  3    *T* Internal error detected -- please report (EKOGET          )",
        "  12    W  Dead code",
    };
    EXPECT_EQ(listing(), expected);
    // One blank, 32 dashes, the unit name with a blank on both sides and 33 dashes make 1 + 32 + 6
    // + 33 = 72. The count below is six heading lines and two messages.
    EXPECT_EQ(expected[2].size(), 72u);
    EXPECT_EQ(LST.LSTLIN, 8);
    EXPECT_EQ(MSG.MSGCNT[MSG_W], 1);
    EXPECT_EQ(MSG.MSGCNT[MSG_T], 1);
}

TEST_F(MsgTest, HeadingStartsANewPageWhenItWouldFill) {
    immediateUnit();
    // The page is changed before the message heading so that the heading is not split. The new
    // page then holds 2 lines of page heading, 6 of message heading and 1 message, so the count is
    // 9.
    LST.LSTLIN = 50;  // 50 + 6 reaches 56
    at(4);
    MESOUT(MSG_W, DEAD_CODE, " ", 0);
    EXPECT_EQ(LST.PAGENO, 1);
    EXPECT_EQ(LST.LSTLIN, 2 + 6 + 1);
    EXPECT_EQ(listing()[0], "1");
}

// Check-only mode prints its own five-line heading on the terminal and then the message with
// columns for line and type, not the sentence form that TerminalWithoutListing expects.
TEST_F(MsgTest, CheckOnlyHeadingOnTheTerminal) {
    OPT.CHECKONLY = true;
    RUN.PHASE = PHASE_PASSES;
    startUnitMessages();
    MSG.PENDING = false;
    at(5);
    MESOUT(MSG_W, DEAD_CODE, " ", 0);
    std::vector<std::string> expected = {
        "", " Diagnostics for program unit SUBA:", "", " Line  Typ Message   (W=Warning, S=Syntax)", "",
        "  5     W  Dead code"};
    EXPECT_EQ(terminal(), expected);
}

TEST_F(MsgTest, TerminalWithoutListing) {
    RUN.PHASE = PHASE_PASSES;
    startUnitMessages();
    MSG.PENDING = false;
    at(7);
    MESOUT(MSG_W, DEAD_CODE, " ", 0);
    MESOUT(MSG_T, 17, " ", 0);  // counted, never shown without a listing
    MESOUT(MSG_D, MULT_STORE, " ", 0);
    MESOUT(MSG_C, 20, " ", 0);
    // Of the four messages only the warning is shown. T, D and C are still counted, so the totals
    // cover more than the user sees on the terminal.
    EXPECT_EQ(terminal(), std::vector<std::string>{" Warning, line 7: Dead code"});
    EXPECT_EQ(MSG.MSGCNT[MSG_T], 1);
    EXPECT_EQ(MSG.MSGCNT[MSG_D], 1);
    EXPECT_EQ(MSG.MSGCNT[MSG_C], 1);

    TERMINAL.clearText();
    at(8);
    // Generating mode and switched-off progress each silence the terminal for a syntax message.
    // Both calls are counted, although the second repeats the first.
    GDS.GENMODE = true;
    MESOUT(MSG_S, 35, " ", 0);
    GDS.GENMODE = false;
    OPT.PROGRESS = false;
    MESOUT(MSG_S, 35, " ", 0);
    EXPECT_TRUE(TERMINAL.text().empty());
    EXPECT_EQ(MSG.MSGCNT[MSG_S], 2);

    OPT.PROGRESS = true;
    OPT.MSGON_N = true;
    MESOUT(MSG_N, 598, " ", 0);
    EXPECT_TRUE(TERMINAL.text().empty());  // notes only in check-only mode
    OPT.CHECKONLY = true;
    MSG.HDRDONE = true;                     // keep the terminal form in view
    MESOUT(MSG_N, 598, " ", 0);
    EXPECT_EQ(terminal(), std::vector<std::string>{"  8     N  Function return value never set"});
}

// In the output phase the message goes into the listing in the sentence form of the terminal and
// without the six-line heading. Being of type F in this phase, it also raises OUTFATAL.
TEST_F(MsgTest, OutputPhaseWithEchoUsesTerminalForm) {
    OPT.LISTING = true;
    startUnitMessages();
    MSG.PENDING = false;
    RUN.PHASE = PHASE_OUTPUT;
    at(3);
    MESOUT(MSG_F, 27, " ", 0);
    EXPECT_TRUE(RUN.OUTFATAL);
    EXPECT_EQ(listing(), std::vector<std::string>{" Fatal, line 3: Problem in writing output file -- check permissions"});
}

TEST_F(MsgTest, BannerSwitchMovesALongTerminalLine) {
    RUN.PHASE = PHASE_PASSES;
    startUnitMessages();
    MSG.PENDING = false;
    OPT.SHORTHEADING = true;
    at(12);
    // With the insert the text is 65 characters long and the limit is 60, so it moves to a line of
    // its own after four blanks. The second message has no insert, and its 59 characters stay on
    // the first line.
    MESOUT(MSG_W, FEEDBACK59, "ABC", -2);  // 59 + 6 > 69 - 7 - 2
    MESOUT(MSG_W, FEEDBACK59, " ", 0);     // 59 fits
    std::vector<std::string> expected = {
        " Warning, line 12: ",
        "    Potential feedback of array elements -- use directive if OK (ABC)",
        " Warning, line 12: Potential feedback of array elements -- use directive if OK",
    };
    EXPECT_EQ(terminal(), expected);
}

// The value decides what becomes of the insert text. With 0 it is left out, and with -1 it is
// printed with its trailing blanks. With -2 it ends at the blanks after the first word, so "AB
// CD" gives AB, and is cut to 32 characters. Leading blanks are kept, as the case with -5 shows.
TEST_F(MsgTest, InsertsByValue) {
    const std::string forty = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789abcd";
    struct Case {
        int number;
        std::string insert;
        int value;
        std::string line;
    } cases[] = {
        {DEAD_CODE, "IGNORED", 0, "Dead code"},
        {DEAD_CODE, "CTAB-1  ", -1, "Dead code (CTAB-1  )"},
        {DEAD_CODE, "AB  CD", -2, "Dead code (AB)"},
        {DEAD_CODE, forty, -2, "Dead code (" + forty.substr(0, 32) + ")"},
        {DEAD_CODE, "  LEADING", -5, "Dead code (  LEADING)"},
        {DEAD_CODE, "X", -2, "Dead code (X)"},
        {45, "HIDDEN", -2, "Too many overlapping conditions for efficient translation"},
        {530, " ", 0, "Generated name is longer than allowed."},
        {579, " ", 0, "Number of interface blocks exceeds 1000."},
        {FEEDBACK59, " ", 0, "Potential feedback of array elements -- use directive if OK"},
    };
    int line = 0;
    for (const Case& c : cases) {
        immediateUnit();
        LSTUNIT.clearText();
        at(++line);
        MESOUT(MSG_W, c.number, c.insert, c.value);
        auto out = afterHeading();
        ASSERT_EQ(out.size(), 1u) << c.number;
        // The line number and type columns take 11 characters, so the message text starts at
        // offset 11.
        EXPECT_EQ(out[0].substr(11), c.line) << c.number << " " << c.insert;
    }
    immediateUnit();
    LSTUNIT.clearText();
    // Message 45 left its insert out in the table above. With FLOWNOTES on, the same call shows
    // it.
    OPT.FLOWNOTES = true;
    MESOUT(MSG_W, 45, "SHOWN", -2);
    EXPECT_EQ(afterHeading().at(0).substr(11),
              "Too many overlapping conditions for efficient translation (SHOWN)");
}

// The added 3 stands for the blank and the two parentheses. The short heading allows 67 characters
// of text and the other layout 117; one character more moves the insert to the next line, where it
// starts under the message text and is cut to 33 characters.
TEST_F(MsgTest, InsertThatDoesNotFitGoesOnItsOwnLine) {
    struct Case {
        bool banner;
        int insertLength;
        bool own;
    } cases[] = {
        {true, 55, false},   // 9 + 55 + 3 = 67
        {true, 56, true},
        {false, 105, false},  // 9 + 105 + 3 = 117
        {false, 106, true},
    };
    for (const Case& c : cases) {
        immediateUnit();
        LSTUNIT.clearText();
        OPT.SHORTHEADING = c.banner;
        std::string insert;
        // The letters contain no blank, so nothing is lost to trimming and the printed length
        // equals the length asked for.
        for (int k = 0; k < c.insertLength; ++k) insert.push_back(static_cast<char>('a' + k % 26));
        at(c.insertLength);
        MESOUT(MSG_W, DEAD_CODE, insert, -1);
        auto out = listing();
        // The message is searched for by its text because the test runs with two different page
        // headings and does not rely on where the message lies.
        auto msgAt = std::find_if(out.begin(), out.end(), [](const std::string& l) {
            return l.find("Dead code") != std::string::npos;
        });
        ASSERT_NE(msgAt, out.end());
        if (c.own) {
            EXPECT_EQ(msgAt->substr(11), "Dead code");
            ASSERT_NE(msgAt + 1, out.end());
            EXPECT_EQ(*(msgAt + 1), std::string(11, ' ') + "(" + insert.substr(0, 33) + ")");
        } else {
            EXPECT_EQ(msgAt->substr(11), "Dead code (" + insert + ")");
            EXPECT_EQ(msgAt + 1, out.end());
        }
    }
}

TEST_F(MsgTest, DuplicatesAreSuppressedExceptDataDependency) {
    immediateUnit();
    at(5);
    MESOUT(MSG_W, DEAD_CODE, "SAME12345678xx", -2);
    // The two inserts differ from character 13 on, which is beyond the part compared, so the
    // second message is neither printed nor counted.
    MESOUT(MSG_W, DEAD_CODE, "SAME12345678yy", -2);  // same first 12 insert characters, same value
    EXPECT_EQ(afterHeading().size(), 1u);
    EXPECT_EQ(MSG.MSGCNT[MSG_W], 1);

    // A different value, line or number is no duplicate.
    MESOUT(MSG_W, DEAD_CODE, "SAME12345678", -3);
    at(6);
    MESOUT(MSG_W, DEAD_CODE, "SAME12345678", -3);
    MESOUT(MSG_W, UNREF_LABEL, "SAME12345678", -3);
    EXPECT_EQ(afterHeading().size(), 4u);
    EXPECT_EQ(MSG.MSGCNT[MSG_W], 4);

    LPW.DEPLN1 = 9;
    MESOUT(MSG_D, MULT_STORE, " ", 0);
    // Data-dependency messages skip the comparison, so an exact repeat brings the printed lines
    // from 4 to 6 and the count to 2.
    MESOUT(MSG_D, MULT_STORE, " ", 0);
    EXPECT_EQ(afterHeading().size(), 6u);
    EXPECT_EQ(MSG.MSGCNT[MSG_D], 2);
}

TEST_F(MsgTest, HeldDuplicatesArePrintedAndCountedOnce) {
    heldUnit();
    at(5);
    MESOUT(MSG_W, DEAD_CODE, " ", 0);
    MESOUT(MSG_W, DEAD_CODE, " ", 0);
    // Both copies enter the buffer, since the comparison is made when MESVOT prints them. NMSG can
    // therefore be higher than the number of lines that come out.
    EXPECT_EQ(MSG.NMSG, 2);
    MESVOT();
    EXPECT_EQ(afterHeading().size(), 1u);
    EXPECT_EQ(MSG.MSGCNT[MSG_W], 1);
}

// What was printed for one unit must not suppress the same message in the next. The count is 1
// after both units, so it starts again with the unit as well.
TEST_F(MsgTest, NextUnitRepeatsAMessageOfThePreviousUnit) {
    for (int unit = 1; unit <= 2; ++unit) {
        heldUnit();
        at(3);
        MESOUT(MSG_W, DEAD_CODE, " ", 0);
        MESVOT();
        EXPECT_EQ(MSG.MSGCNT[MSG_W], 1) << unit;
    }
    int printed = 0;
    // The comparison gives true or false, which adds 1 or 0 to the sum.
    for (const std::string& l : listing()) printed += l == "  3     W  Dead code";
    EXPECT_EQ(printed, 2);
}

TEST_F(MsgTest, HeldMessagesPrintInLineOrderKeepingIssueOrderWithinALine) {
    heldUnit();
    at(30);
    MESOUT(MSG_W, 53, " ", 0);
    at(10);
    MESOUT(MSG_W, DEAD_CODE, " ", 0);
    at(20);
    MESOUT(MSG_S, 35, " ", 0);
    at(10);
    MESOUT(MSG_W, UNREF_LABEL, " ", 0);
    MESVOT();
    std::vector<std::string> expected = {
        "  10    W  Dead code",
        "  10    W  Unreferenced label",
        "  20    S  Illegal symbol",
        "  30    W  Promoted scalar eliminated",
    };
    EXPECT_EQ(afterHeading(), expected);
}

TEST_F(MsgTest, FullBufferDropsMessagesButStillCountsThem) {
    // A very long page keeps page headings out of the 500 message lines, so the lines after the
    // message heading can be counted directly.
    OPT.PAGE = 100000;
    heldUnit();
    for (int k = 1; k <= 501; ++k) {
        at(k);
        MESOUT(MSG_S, 35, " ", 0);
    }
    // The buffer takes 500 messages. Number 501 is not printed later but is counted at once;
    // MESVOT adds the other 500 and the total becomes 501.
    EXPECT_EQ(MSG.NMSG, 500);
    EXPECT_EQ(MSG.MSGCNT[MSG_S], 1);  // only the one not held is counted so far
    MESVOT();
    auto out = afterHeading();
    ASSERT_EQ(out.size(), 500u);
    EXPECT_EQ(out.back(), "  500   S  Illegal symbol");
    EXPECT_EQ(MSG.MSGCNT[MSG_S], 501);
}

TEST_F(MsgTest, MessageDuringStatementAssemblyTakesTheStatementLine) {
    heldUnit();
    XIL.CURLIN = 5;
    at(7);
    SRC.ASSEMBLING = true;
    MESOUT(MSG_S, 3, " ", 0);
    SRC.ASSEMBLING = false;
    MESOUT(MSG_S, 35, " ", 0);
    EXPECT_EQ(MSG.MSGBUF[1].line, 5);
    EXPECT_EQ(MSG.MSGBUF[2].line, 7);
}

TEST_F(MsgTest, NoteLineForIncludeFilesAndShiftedLines) {
    INF.FILCNT = 2;
    INF.FILNAM[1] = padRight("main.f", 80);
    INF.FILNAM[2] = padRight("inc.h", 80);
    INF.FILNUM[0] = INF.FILNUM[1] = 1;
    INF.FILNUM[2] = 2;

    heldUnit();
    SRC.LINBAS = 100;
    INF.INCDEP = 2;
    SRC.INCOFF[2] = -120;  // line 25 of the unit is line 5 of inc.h
    at(25);
    MESOUT(MSG_W, DEAD_CODE, " ", 0);
    INF.INCDEP = 1;
    at(26);
    MESOUT(MSG_W, UNREF_LABEL, " ", 0);
    MESVOT();
    std::vector<std::string> expected = {
        "  25    W  Dead code",
        "            (File = inc.h, Line =     5 )",
        "  26    W  Unreferenced label",
        "            (Original line =   126 )",
    };
    EXPECT_EQ(afterHeading(), expected);
    // The extra lines naming the file or original line count towards the page too, so two messages
    // add four lines to the six of the heading.
    EXPECT_EQ(LST.LSTLIN, 6 + 4);

    // Without source lines in the listing the line in the file is shown.
    LSTUNIT.clearText();
    heldUnit();
    // With no source lines printed, the unit's own numbering would refer to nothing in the
    // listing. The message shows 126 directly and needs no second line.
    OPT.LISTSOURCE = false;
    at(26);
    MESOUT(MSG_W, UNREF_LABEL, " ", 0);
    MESVOT();
    EXPECT_EQ(afterHeading(), std::vector<std::string>{"  126   W  Unreferenced label"});
}

TEST_F(MsgTest, PassMessagesTakeFileAndLineFromTheCurrentEntry) {
    INF.FILCNT = 2;
    INF.FILNAM[2] = padRight("inc.h", 80);
    INF.FILNUM[0] = INF.FILNUM[1] = 1;
    INF.FILNUM[2] = 2;
    INF.INCDEP = 1;
    immediateUnit();
    XIL.XILCUR = 3;
    XIL.FLLN[3] = packWide(2, 7);
    at(40);
    MESOUT(MSG_W, DEAD_CODE, " ", 0);
    std::vector<std::string> expected = {"  40    W  Dead code", "            (File = inc.h, Line =     7 )"};
    EXPECT_EQ(afterHeading(), expected);
}

// The first line takes its number from DEPLN1, and the second names the other line of the
// conflict. DEPLN2 is printed without its sign, so -15 appears as 15. The loop label is added
// unless it is 0 or equals LABBLK.
TEST_F(MsgTest, DataDependencySecondLine) {
    struct Case {
        int label;
        int picked;
        std::string tail;
    } cases[] = {
        {100, 0, ".  the loop label is 100."},
        {100, 100, ""},  // one of the translator's own labels
        {0, 0, ""},
    };
    for (const Case& c : cases) {
        immediateUnit();
        LSTUNIT.clearText();
        resetDotb();
        DOTB.DOCUR = 2;
        DO(LABL, 2) = c.label;
        PLB.LABBLK = c.picked;
        LPW.DEPLN1 = 12;
        LPW.DEPLN2 = -15;
        MESOUT(MSG_D, MULT_STORE, "A", -2);
        std::vector<std::string> expected = {"  12    D  Multiple store conflict (A)",
                                             "           conflict on line 15" + c.tail};
        EXPECT_EQ(afterHeading(), expected) << c.label << " " << c.picked;
    }
    // A value of 0 prints no second line.
    immediateUnit();
    LSTUNIT.clearText();
    LPW.DEPLN1 = 13;
    MESOUT(MSG_D, MULT_STORE, " ", 0);
    EXPECT_EQ(afterHeading(), std::vector<std::string>{"  13    D  Multiple store conflict"});
}

TEST_F(MsgTest, HeldDataDependencyKeepsItsLinesAndLoop) {
    heldUnit();
    RUN.PHASE = PHASE_PARSE;
    DOTB.DOCUR = 3;
    DO(LABL, 3) = 20;
    LPW.DEPLN1 = 8;
    LPW.DEPLN2 = 9;
    at(50);
    MESOUT(MSG_D, MULT_STORE, "X", -2);
    // The loop and both line words are cleared before printing, so the expected text can come only
    // from what was stored with the message.
    DOTB.DOCUR = 0;
    LPW.DEPLN1 = LPW.DEPLN2 = 0;
    MESVOT();
    std::vector<std::string> expected = {"  8     D  Multiple store conflict (X)",
                                         "           conflict on line 9.  the loop label is 20."};
    EXPECT_EQ(afterHeading(), expected);
    // MESVOT may set the current loop, line and phase while it prints a held message. These checks
    // make sure that the caller gets its own values back.
    EXPECT_EQ(DOTB.DOCUR, 0);
    EXPECT_EQ(SRC.LINCNT, 50);
    EXPECT_EQ(RUN.PHASE, PHASE_PARSE);
}

TEST_F(MsgTest, MesoneIssuesTheRecordUnderMessage355) {
    immediateUnit();
    at(4);
    MESONE(MSG_S, asmsgRecord(59), " ", 0, 0, 0);
    EXPECT_EQ(afterHeading(),
              std::vector<std::string>{"  4     S  Memory optimizations not allowed with internal procedures."});
    EXPECT_TRUE(RUN.SYNERR);

    // With an offset the numbered message is issued and the work slot blanked.
    LSTUNIT.clearText();
    immediateUnit();
    // The last two arguments, 40 and 2, add up to 42, the number of "Dead code", so that table
    // text is printed in place of the record. Slot 355 must be blank afterwards, or its text could
    // turn up in a later message.
    MESONE(MSG_W, asmsgRecord(59), " ", 0, 40, 2);
    EXPECT_EQ(afterHeading(), std::vector<std::string>{"  4     W  Dead code"});
    EXPECT_EQ(msgSlot(355), std::string(63, ' '));
}

TEST_F(MsgTest, HeldMesoneMessagesKeepTheirOwnText) {
    heldUnit();
    at(2);
    // Both records go through number 355, whose slot is overwritten by the second call. Each held
    // message therefore needs its own copy of the text, or the second text would be printed twice.
    MESONE(MSG_S, asmsgRecord(47), " ", 0, 0, 0);
    MESONE(MSG_W, asmsgRecord(56), " ", 0, 0, 0);  // same line, different text: no duplicate
    MESVOT();
    std::vector<std::string> expected = {"  2     S  Redimensioning option may not be used with array syntax",
                                         "  2     W  Size of ARRAY too small."};
    EXPECT_EQ(afterHeading(), expected);
}

TEST_F(MsgTest, MesvotDoesNotRaiseTheUnitFlagsAgain) {
    heldUnit();
    at(6);
    MESOUT(MSG_F, TOO_LARGE, "CTAB-1", -1);
    EXPECT_TRUE(RUN.ABANDON);
    // The flag is lowered by hand between holding and printing. Printing goes through the same
    // message again, and if that raised ABANDON a second time the next unit would start out
    // abandoned.
    RUN.ABANDON = false;  // the unit was skipped to its END
    MESVOT();
    EXPECT_FALSE(RUN.ABANDON);
    EXPECT_FALSE(RUN.GIVEUP);
    EXPECT_EQ(MSG.MSGCNT[MSG_F], 1);
    EXPECT_FALSE(MSG.PENDING);
    EXPECT_EQ(MSG.NMSG, 0);
    EXPECT_EQ(RUN.PHASE, PHASE_SPEC);
    EXPECT_EQ(afterHeading(), std::vector<std::string>{
                                  "  6    *F* Too large to translate -- reduce program or loop size (CTAB-1          )"});
}

TEST_F(MsgTest, AfterMesvotMessagesArePrintedAtOnce) {
    heldUnit();
    MESVOT();
    // Printing at once here follows from MESVOT having ended the pending state, since the test
    // does not clear it by hand.
    RUN.PHASE = PHASE_PASSES;
    at(3);
    MESOUT(MSG_W, DEAD_CODE, " ", 0);
    EXPECT_EQ(MSG.NMSG, 0);
    EXPECT_EQ(afterHeading().size(), 1u);

    // Kept pending by HOLDMESSAGES, later messages are held too.
    heldUnit();
    RUN.PHASE = PHASE_PASSES;
    MESOUT(MSG_W, DEAD_CODE, " ", 0);
    EXPECT_EQ(MSG.NMSG, 1);
    // With HOLDMESSAGES off the next message is no longer added to the buffer, so NMSG stays at 1
    // even though the unit is still pending.
    OPT.HOLDMESSAGES = false;
    MESOUT(MSG_W, UNREF_LABEL, " ", 0);
    EXPECT_EQ(MSG.NMSG, 1);
}

TEST_F(MsgTest, DebuggingModePrintsAtOnce) {
    heldUnit();
    OPT.DBGMODE = true;
    at(2);
    MESOUT(MSG_W, DEAD_CODE, " ", 0);
    // Debugging mode outranks the pending state of the unit. The message is counted immediately
    // and the buffer stays empty, so messages keep their place among the debugging output.
    EXPECT_EQ(MSG.NMSG, 0);
    EXPECT_EQ(MSG.MSGCNT[MSG_W], 1);
}

}  // namespace
}  // namespace zolt

namespace zolt {
namespace {

// A positive value names a symbol whose name is shown; a data-dependency
// message names the loop's index too.
TEST_F(MsgTest, SymbolNamesFromTheSymbolTable) {
    int idx = LKUPNM("KOUNT", 5, LK_ORDINARY, LK_DECLARE, SYM.CURBLK);
    ASSERT_GT(idx, 1);
    immediateUnit();
    LSTUNIT.clearText();
    at(7);
    MESOUT(MSG_W, DEAD_CODE, "IGNORED", idx);
    EXPECT_EQ(afterHeading().at(0).substr(11), "Dead code (KOUNT)");

    struct Case {
        int label;
        std::string tail;
    } cases[] = {
        {100, ".  The loop index is KOUNT, the loop label is 100. "},
        {0, ".  The loop index is KOUNT"},
    };
    for (const Case& c : cases) {
        immediateUnit();
        LSTUNIT.clearText();
        resetDotb();
        DOTB.DOCUR = 2;
        DO(LABL, 2) = c.label;
        DO(INDX, 2) = idx;
        LPW.DEPLN1 = 12;
        LPW.DEPLN2 = 15;
        MESOUT(MSG_D, MULT_STORE, "A", -2);
        auto out = afterHeading();
        ASSERT_EQ(out.size(), 2u);
        EXPECT_EQ(out[1], "           conflict on line 15" + c.tail);
    }
}

}  // namespace
}  // namespace zolt
