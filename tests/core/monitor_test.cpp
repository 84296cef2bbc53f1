/*
 * Drives the interactive debugging monitor with typed text and reads back what it shows. A test
 * loads commands with monitorInputFromText and then calls DBGCMD as a routine would at its top,
 * bottom or loop; the monitor decides from MON whether to stop, and if so reads commands until one
 * resumes the run. Break points, stepping and the end-of-input mark stay in MON between calls, so
 * later calls in a test build on earlier commands. Messages go to TERMINAL and table dumps to
 * LSTUNIT.
 */
#include "core/monitor.h"

#include <algorithm>
#include <string>
#include <vector>

#include "core/dotb.h"
#include "core/symtab.h"
#include "core/trace.h"
#include "core/xil.h"
#include "core/options.h"
#include "support/fixture.h"

namespace zolt {
namespace {

using Lines = std::vector<std::string>;

// Debugging mode is turned on for the whole class. Commands have to be loaded before DBGCMD, since
// a stop reads them at once.
class MonitorTest : public test::ZoltTest {
protected:
    void SetUp() override {
        test::ZoltTest::SetUp();
        OPT.DBGMODE = true;
    }
    // Start-up with these commands typed.
    static void start(const std::string& typed) {
        monitorInputFromText(typed);
        DBGCMD("GLINIT", MON_START);
    }
    static int count(const std::string& text, const std::string& part) {
        int n = 0;
        // The search moves on by one character after a hit, so overlapping hits would count as
        // well.
        for (std::size_t p = text.find(part); p != std::string::npos; p = text.find(part, p + 1)) ++n;
        return n;
    }
    static bool shows(const std::string& part) { return TERMINAL.text().find(part) != std::string::npos; }
};

TEST_F(MonitorTest, StartUpStopsWithTheMenuAndResumesOnR) {
    start("r\n");
    EXPECT_TRUE(shows(" INTERACTIVE DEBUG BREAK AT TOP OF GLINIT    \n"));
    EXPECT_TRUE(shows("------- TABLE DUMPS -------------| g  - Global Flow Table  \n"));
    EXPECT_TRUE(shows(" hh - Type, Kind, Keyword Help   | h1 - Enter Token, return Name\n"));
    EXPECT_EQ(count(TERMINAL.text(), " > "), 1);
    EXPECT_FALSE(MON.inputEnded);
}

TEST_F(MonitorTest, UnknownBlankAndUpperCaseCommandsOnlyPromptAgain) {
    start("\nyy\nS\n?\nr\n");
    // One prompt belongs to each line read: the blank line, yy, S, ? and r make five. S does not
    // act as the dump command s, so the listing stays empty.
    EXPECT_EQ(count(TERMINAL.text(), " > "), 5);
    EXPECT_EQ(count(TERMINAL.text(), "------- TABLE DUMPS"), 2);  // ? shows the menu once more
    EXPECT_TRUE(LSTUNIT.text().empty());
}

TEST_F(MonitorTest, EndOfInputResumesAndTheMonitorStaysAway) {
    start("");
    EXPECT_TRUE(MON.inputEnded);
    TERMINAL.clearText();
    // Stepping would normally force a stop at the next call. Once input has ended it must not, or
    // the monitor would wait for commands that cannot come.
    MON.step = true;
    DBGCMD("SCNALL", MON_TOP);
    EXPECT_TRUE(TERMINAL.text().empty());

    // Also inside a command that reads a number.
    resetMonitor();
    TERMINAL.clearText();
    // The command e1 asks for a number and meets the end of the text there. That has to end the
    // monitor in the same way and not repeat the question for good.
    start("e1\n");
    EXPECT_TRUE(MON.inputEnded);
}

// Break names are stored in upper case and filled to 10 characters, and the whole name is
// compared: neither DMPXY nor DMP stops at DMPX. The place counts too, so a top entry does not
// stop at the bottom.
TEST_F(MonitorTest, BreakPointsMatchOnlyTheirOwnRoutine) {
    start("b\ndmpx\nr\n");
    EXPECT_TRUE(shows(" (Top of) DMPX       ENABLED"));
    ASSERT_EQ(MON.BRKNAM[1], "DMPX      ");
    TERMINAL.clearText();
    monitorInputFromText("r\nr\n");
    DBGCMD("DMPXY", MON_TOP);
    DBGCMD("DMP", MON_TOP);
    DBGCMD("DMPX", MON_BOTTOM);  // a top entry
    EXPECT_TRUE(TERMINAL.text().empty());
    // The routine name may be given in lower case and still meets the stored DMPX.
    DBGCMD("dmpx", MON_TOP);
    EXPECT_TRUE(shows(" INTERACTIVE DEBUG BREAK AT TOP OF DMPX      "));

    // bb adds a bottom entry for the same routine.
    TERMINAL.clearText();
    // This text replaces the r left unread above; otherwise that r would resume the run before bb
    // was seen.
    monitorInputFromText("bb\nDMPX\nbl\nr\n");
    DBGCMD("DMPX", MON_BOTTOM);  // no break yet: nothing read
    EXPECT_TRUE(TERMINAL.text().empty());
    // Loading commands does not cause a stop. Stepping is turned on by hand so that the next call,
    // whatever its routine, reads them.
    MON.step = true;
    DBGCMD("OTHER", MON_TOP);
    EXPECT_TRUE(shows(" (Bottom of) DMPX       ENABLED"));
    EXPECT_TRUE(shows(" ==== BREAK POINT LIST ====\n"));
    EXPECT_TRUE(shows("           1:  (top) DMPX      \n"));
    EXPECT_TRUE(shows("           2:(bottom)DMPX      \n"));
    TERMINAL.clearText();
    monitorInputFromText("r\n");
    DBGCMD("DMPX", MON_BOTTOM);
    EXPECT_TRUE(shows(" INTERACTIVE DEBUG BREAK AT BOTTOM OF DMPX      "));
}

TEST_F(MonitorTest, LongNamesAreCutAndAFullListReusesTheLastEntry) {
    std::string typed;
    // Ten names fill the list. The eleventh goes into entry 10 in place of R10, cut to nine
    // characters and a blank, and BRKNXT stays at 10.
    for (int k = 1; k <= 10; ++k) typed += "b\nR" + std::to_string(k) + "\n";
    typed += "b\nabcdefghijklmnop\nr\n";
    start(typed);
    EXPECT_EQ(MON.BRKNAM[10], "ABCDEFGHI ");
    EXPECT_EQ(MON.BRKNXT, 10);

    // bd: a number outside the list deletes nothing.
    TERMINAL.clearText();
    // Entry 11 does not exist and is ignored. Deleting entry 3 blanks it in place and leaves R2
    // before it untouched.
    monitorInputFromText("bd\n11\nbd\n3\nr\n");
    MON.step = true;
    DBGCMD("X", MON_TOP);
    EXPECT_EQ(MON.BRKNAM[3], std::string(10, ' '));
    EXPECT_EQ(MON.BRKNAM[2], "R2        ");
    EXPECT_TRUE(shows("           3: R3        is deleted"));
}

TEST_F(MonitorTest, NumbersThatDoNotReadAreAskedAgain) {
    start("ll\nx1\n\n42\nr\n");
    // The text x1 and the empty line are both refused, so the question appears three times before
    // 42 is taken.
    EXPECT_EQ(count(TERMINAL.text(), "Enter Loop Line No. > "), 3);
    EXPECT_EQ(MON.BRKLIN, 42);
    EXPECT_TRUE(shows(" Break Loop Line          42  is ENABLED"));
}

TEST_F(MonitorTest, StepAndStepToBottom) {
    start("n\n");
    monitorInputFromText("r\n");
    // After n the next call stops although no break point names ANY.
    DBGCMD("ANY", MON_BOTTOM);
    EXPECT_TRUE(shows(" INTERACTIVE DEBUG BREAK AT BOTTOM OF ANY       "));

    // z fires at the next bottom of a listed routine.
    TERMINAL.clearText();
    monitorInputFromText("b\nSUBA\nz\nr\n");
    MON.step = true;
    DBGCMD("X", MON_TOP);
    EXPECT_TRUE(MON.stepBottom);
    TERMINAL.clearText();
    // The bottom of OTHER does not use up the z request, because OTHER is not in the break list,
    // and neither does the top of SUBA. Only the bottom of SUBA fires it, and that clears
    // stepBottom.
    DBGCMD("OTHER", MON_BOTTOM);
    DBGCMD("SUBA", MON_TOP);  // a top break: its own announcement
    EXPECT_TRUE(shows(" INTERACTIVE DEBUG BREAK AT TOP OF SUBA      "));
    EXPECT_TRUE(MON.stepBottom);
    TERMINAL.clearText();
    monitorInputFromText("r\n");
    DBGCMD("SUBA", MON_BOTTOM);
    EXPECT_EQ(TERMINAL.text().find(" INTERACTIVE DEBUG BREAK AT BOTTOM OF SUBA      "), 0u);
    EXPECT_FALSE(MON.stepBottom);
}

TEST_F(MonitorTest, LoopBreaksByLineAndByLabel) {
    start("ll\n12\nl\n30\nr\n");
    const int idx = LKUPNM("IDX", 3, LK_ORDINARY, LK_NEW, 0);
    MON.DBGLIN = 12;
    MON.DBGLAB = 99;
    monitorInputFromText("r\nr\nr\n");
    TERMINAL.clearText();
    DBGCMD("VCINIT", MON_LOOP);
    // Position 0 means that the loop line is the first thing shown, ahead of the general break
    // announcement.
    EXPECT_EQ(TERMINAL.text().find(" DEBUG BREAK LOOP AT LINE          12\n"
                                   " INTERACTIVE DEBUG BREAK AT TOP OF VCINIT    \n"),
              0u);
    TERMINAL.clearText();
    MON.DBGLIN = 13;
    MON.DBGLAB = 30;
    MON.DBGIDX = idx;
    DBGCMD("VCINIT", MON_LOOP);
    EXPECT_TRUE(shows(" DEBUG BREAK AT LOOP LABEL          30  INDEX IDX       \n"));
    TERMINAL.clearText();
    MON.DBGLAB = 31;
    DBGCMD("VCINIT", MON_LOOP);  // the line break stays set at 12
    EXPECT_TRUE(TERMINAL.text().empty());
}

TEST_F(MonitorTest, TraceSwitchAndOrderDumpLeaveTheirWords) {
    OPT.DBGDMP = true;
    // The dump word is on but tracing is off at the start, so the first tr has to turn tracing on.
    // The second turns it off and takes DBGDMP down with it.
    start("tr\ntr\no\nr\n");
    // DBGDMP alone does not count as tracing.
    EXPECT_NE(TERMINAL.text().find(" Subroutine Tracing is ON\n"), std::string::npos);
    EXPECT_TRUE(shows(" Subroutine Tracing is OFF\n"));
    EXPECT_FALSE(OPT.TRCALL);
    EXPECT_FALSE(OPT.DBGDMP);
    resetMonitor();
    start("tr\nr\n");
    EXPECT_TRUE(OPT.TRCALL && OPT.TRCMAJ && OPT.DBGDMP && OPT.DBGDMP_U && OPT.DBGDMP_G);
    OPT.DBGMODE = false;
}

TEST_F(MonitorTest, DumpCommandsWriteToTheListingAndPutRangesBack) {
    // These values are marks that no dump needs. Commands that dump a chosen range change the
    // range words for the time of the dump, and the marks show that the words are put back.
    XIL.XRNGFS = 5;
    XIL.XRNGND = 6;
    DOTB.DONEST = 0;
    start("s\nx1\nda\nxr\n0\n3\nxl\n0\nw\nr\n");
    const std::string out = LSTUNIT.text();
    EXPECT_NE(out.find(" --- SYMBOL TABLE DUMP ---"), std::string::npos);
    EXPECT_NE(out.find(" --- XIL TABLE DUMP (BY LINKAGE) --- "), std::string::npos);
    EXPECT_NE(out.find(" --- DO LOOP TABLE DUMP ---"), std::string::npos);
    EXPECT_NE(out.find(" ROUTINE STACK - "), std::string::npos);
    EXPECT_EQ(count(out, "(BY LINKAGE)"), 1);  // xr from 0 and xl of loop 0 dump nothing
    EXPECT_EQ(XIL.XRNGFS, 5);
    EXPECT_EQ(XIL.XRNGND, 6);
    EXPECT_EQ(DOTB.DONEST, 0);
}

TEST_F(MonitorTest, TokenStringsAndHelpTablesOnTheTerminal) {
    start("tk\nh\nhh\nr\n");
    EXPECT_TRUE(shows(" TKN/TKP string from 1 to MT =            0\n"));
    EXPECT_TRUE(shows(" ----------------------------- TOKEN HELP ----------------------\n"));
    EXPECT_TRUE(shows(" |20 NCNCAT|40 NDBLE |60 NIDIM |80 NSQRT |101 NDTAN |          |\n"));
    EXPECT_TRUE(shows(" |--- TYPES ---|--- KINDS ---|\n"));
    EXPECT_TRUE(shows(" | 20 TEXTCX   | \n"));
}

TEST_F(MonitorTest, QuitEndsTheRunWithStatus33) {
    // EXPECT_EXIT runs the statement in a child process, so quitting does not end the test
    // program. The empty pattern accepts whatever the child writes to its error stream.
    EXPECT_EXIT(start("q\n"), ::testing::ExitedWithCode(33), "");
}

}  // namespace
}  // namespace zolt
