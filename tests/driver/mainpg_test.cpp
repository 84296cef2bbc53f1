// The main program: whole runs over small inputs in a scratch directory,
// the per-unit reset, the skip to a unit's end and the exit status.
#include "driver/mainpg.h"

#include <string>
#include <vector>

#include "core/bits.h"
#include "core/dotb.h"
#include "core/symbits.h"
#include "core/symnames.h"
#include "core/symtab.h"
#include "core/listing.h"
#include "core/msg.h"
#include "core/trace.h"
#include "core/xil.h"
#include "driver/cmdline.h"
#include "source/echo.h"
#include "source/infiles.h"
#include "core/options.h"
#include "core/runstate.h"
#include "source/srcread.h"
#include "driver/summry.h"
#include "driver/wrapup.h"
#include "core/ctab.h"
#include "core/exptab.h"
#include "core/tokens.h"
#include "support/scratch_dir.h"

namespace zolt {
namespace {

// Runs the translator inside the test process. A run leaves its results in global state, such as
// RTOT and LSTUNIT, and in the files it writes, so a test reads them after run() returns. The
// helpers can be static because they work on that global state and not on the fixture object.
class MainTest : public test::FilesTest {
protected:
    // A whole run over the arguments; its exit status.
    static int run(const std::vector<std::string>& args) {
        // The first element stands in the place of the program name, so the caller's arguments
        // start at index 1, as they would in argv.
        std::vector<std::string> all{"zoltx"};
        all.insert(all.end(), args.begin(), args.end());
        setProcessArguments(all);
        return runTranslator();
    }
    static std::vector<std::string> file(const std::string& name) { return lines(test::ScratchDir::read(name)); }
    // Terminal lines without the banner line.
    static std::vector<std::string> shown() {
        std::vector<std::string> out;
        // Drops the banner by its text and not by its position. A test that must prove the banner
        // absent therefore has to compare terminal() itself.
        for (const std::string& l : terminal())
            if (l.find("Tervane Research") == std::string::npos) out.push_back(l);
        return out;
    }
};

TEST_F(MainTest, CleanProgramIsCopiedUnitByUnit) {
    // HEAT calls STEP before STEP is defined in the file, yet the expected HEAT already uses the
    // interface module step_I.
    test::ScratchDir::write("p.f",
                            "C     MAIN\n"
                            "      PROGRAM HEAT\n"
                            "      CALL STEP(1)\n"
                            "      END\n"
                            "      SUBROUTINE STEP(N)\n"
                            "      PRINT *, N\n"
                            "      END\n");
    EXPECT_EQ(run({"-q7", "p.f"}), EXIT_CLEAN);
    EXPECT_EQ(file("p.f90"),
              (std::vector<std::string>{"!     MAIN", "      PROGRAM HEAT",
                                        "!-----------------------------------------------",
                                        "!   I n t e r f a c e   B l o c k s",
                                        "!-----------------------------------------------", "      USE step_I",
                                        "      IMPLICIT NONE",
                                        "!-----------------------------------------------", "      CALL STEP(1)",
                                        "      STOP ", "      END PROGRAM HEAT", "", "", "      SUBROUTINE STEP(N)",
                                        "      IMPLICIT NONE", "!-----------------------------------------------",
                                        "!   D u m m y   A r g u m e n t s",
                                        "!-----------------------------------------------", "      INTEGER, INTENT(IN) :: N",
                                        "!-----------------------------------------------", "      WRITE (6, *) N",
                                        "      RETURN ", "      END SUBROUTINE STEP"}));
    // The progress line gives the main program's name in lower case and the subroutine's in upper
    // case, while both summary lines use upper case.
    EXPECT_EQ(shown(), (std::vector<std::string>{"   program    heat", " HEAT Loops: 0 examined, 0 translated",
                                                 "   subroutine STEP", " STEP Loops: 0 examined, 0 translated"}));
    // STEP's interface module, which HEAT uses.
    EXPECT_EQ(file("p.dir"), (std::vector<std::string>{"p.f90", "step_I.f90"}));
    EXPECT_TRUE(test::ScratchDir::exists("step_I.f90"));
    // Counts HEAT and STEP; the generated module step_I is not a unit of the input and does not
    // add to the total.
    EXPECT_EQ(RTOT.UNITS, 2);
    // The banner line goes out once, on the listing unit (standard output).
    EXPECT_NE(LSTUNIT.text().find(" Tervane Research oldnew"), std::string::npos);
}

TEST_F(MainTest, UnitsWithoutHeadingAndFunctions) {
    // Three kinds of unit in one file: statements without a heading, which are reported as a main
    // program called MAIN, a function, and a BLOCK DATA without a name. X is set and never read,
    // which gives the one warning.
    test::ScratchDir::write("q.f",
                            "      X = F(2.0)\n"
                            "      END\n"
                            "      REAL FUNCTION F(Y)\n"
                            "      F = Y\n"
                            "      END\n"
                            "      BLOCK DATA\n"
                            "      END\n");
    // A warning alone leaves the exit status at EXIT_CLEAN.
    EXPECT_EQ(run({"q.f"}), EXIT_CLEAN);
    EXPECT_EQ(shown(), (std::vector<std::string>{"   main program ",
                                                 " Warning, line 1: Variable defined but never used (X)",
                                                 " MAIN Loops: 0 examined, 0 translated", "   function   F", " F Loops: 0 examined, 0 translated",
                                                 "   Loops: 0 examined, 0 translated"}));  // BLOCK DATA without a name
}

TEST_F(MainTest, TextAfterTheLastEndIsCopiedAndGraded) {
    // The continuation line stands after the last END, so there is no statement it could continue.
    // The error still decides the exit status, although it lies outside any unit.
    test::ScratchDir::write("t.f",
                            "      PROGRAM A\n"
                            "      END\n"
                            "C     trailing comment\n"
                            "     &  X = 1\n");
    EXPECT_EQ(run({"-q7", "t.f"}), EXIT_SYNTAX);
    // The trailing comment has its C turned into an exclamation mark, while the faulty line is
    // copied as it stands.
    EXPECT_EQ(file("t.f90"), (std::vector<std::string>{"      PROGRAM A", "      IMPLICIT NONE",
                                                       "!-----------------------------------------------",
                                                       "      STOP ", "      END PROGRAM A", "!     trailing comment",
                                                       "     &  X = 1"}));
    // No summary for the trailing text.
    EXPECT_EQ(shown(), (std::vector<std::string>{"   program    a", " A Loops: 0 examined, 0 translated",
                                                 " Syntax, line 3: Continuation line occurs before an initial line"}));
    EXPECT_EQ(RTOT.UNITS, 1);
}

TEST_F(MainTest, CommentsAfterTheLastEndGiveNoSummary) {
    // A lone END is a complete main program, so the output gets the heading PROGRAM MAIN. No STOP
    // is expected here, unlike for the PROGRAM A of the test before. The blank last line of the
    // input is kept too.
    test::ScratchDir::write("c.f", "      END\nC done\n\n");
    EXPECT_EQ(run({"-q7", "c.f"}), EXIT_CLEAN);
    EXPECT_EQ(file("c.f90"), (std::vector<std::string>{"      PROGRAM MAIN", "      IMPLICIT NONE",
                                                       "!-----------------------------------------------",
                                                       "      END PROGRAM MAIN", "! done", ""}));
    EXPECT_EQ(RTOT.UNITS, 1);
}

TEST_F(MainTest, MissingEndIsAWarning) {
    // The end of the input closes the unit in place of END, and the warning carries the number of
    // the last line, 3.
    test::ScratchDir::write("m.f", "      PROGRAM A\n      X = 1\n      PRINT *, X\n");
    EXPECT_EQ(run({"m.f"}), EXIT_CLEAN);
    const std::vector<std::string> out = shown();
    // An assertion that stops the test, because out[1] is read next and would lie outside a
    // shorter list. The three lines are progress, warning and summary.
    ASSERT_EQ(out.size(), 3u);
    EXPECT_EQ(out[1], " Warning, line 3: No END statement found");
}

TEST_F(MainTest, MessageLinesCountWithinTheirFile) {
    test::ScratchDir::write("a.f", "      PROGRAM A\n      END\nC after a\n");
    test::ScratchDir::write("b.f", "C first\n      SUBROUTINE S\n      END\n      SUBROUTINE T\n1A    X = 1\n      END\n");
    EXPECT_EQ(run({"a.f", "b.f"}), EXIT_SYNTAX);
    bool found = false;
    // Looks for one exact line among all the terminal output, so the progress and summary lines of
    // the units don't matter here.
    for (const std::string& l : terminal()) found = found || l == " Syntax, line 5: Illegal characters in columns 1-5 (1A)";
    EXPECT_TRUE(found) << TERMINAL.text();
    // The trailing comment of a.f was read with the first unit of b.f.
    EXPECT_EQ(file("b.f90").front(), "! after a");
}

TEST_F(MainTest, BlockDataRewrittenAsFortran77IsCopied) {
    // The comparison covers the whole text, so the C in column 1 and the spacing of the DATA
    // statement must come through unchanged. In this mode the output goes to Vbd.f and not to a
    // file ending in .f90.
    const std::string source =
        "C     VALUES\n"
        "      BLOCK DATA INIT\n"
        "      COMMON /CFG/ N\n"
        "      DATA N /10/\n"
        "      END\n";
    test::ScratchDir::write("bd.f", source);
    EXPECT_EQ(run({"-oldold", "bd.f"}), EXIT_CLEAN);
    EXPECT_EQ(test::ScratchDir::read("Vbd.f"), source);
}

TEST_F(MainTest, BlockDataUnderMemoryOptimisationGoesThroughThePhases) {
    const std::string source = "      BLOCK DATA INIT\n      COMMON /CFG/ N\n      DATA N /10/\n      END\n";
    test::ScratchDir::write("bd.f", source);
    // Both flags are set before the run and have to survive its start-up, since the SCNALL line in
    // the listing is the proof that the unit went through the phases and was not just copied.
    OPT.TRCMAJ = true;
    OPT.DBGDMP_G = true;  // the major routines are traced in the listing
    EXPECT_EQ(run({"-oldold", "-R", "INIT", "bd.f"}), EXIT_CLEAN);
    EXPECT_NE(LSTUNIT.text().find("SCNALL"), std::string::npos);
    // Written once, its DATA statement from its entry.
    const std::string out = test::ScratchDir::read("Vbd.f");
    // The blank after the slash tells a regenerated statement from a copied one, as the input has
    // N /10/. The next search starts at data + 11, just past the word DATA, which sits at offsets
    // 6 to 9 of the match, so it finds only a second DATA. In the same way, starting at 7 skips
    // the heading, whose BLOCK begins at offset 6, and would find a repeated one.
    const std::size_t data = out.find("      DATA N/ 10/");
    EXPECT_NE(data, std::string::npos) << out;
    EXPECT_EQ(out.find("DATA", data + 11), std::string::npos) << out;
    EXPECT_EQ(out.find("BLOCK DATA INIT", 7), std::string::npos) << out;
}

TEST_F(MainTest, StartUpFailures) {
    EXPECT_EQ(run({"nosuch.f"}), EXIT_FATAL);
    // The runs share one process, so the state left by one has to be cleared before the next. Both
    // output units are sent to memory again after the reset, so that the text of the next run is
    // captured.
    resetProcessState();
    TERMINAL.toMemory();
    LSTUNIT.toMemory();
    EXPECT_EQ(run({"-qqq", "x.f"}), EXIT_FATAL);
    resetProcessState();
    TERMINAL.toMemory();
    LSTUNIT.toMemory();
    EXPECT_EQ(run({}), EXIT_CLEAN);  // the usage text
}

// An input that cannot be found fails the run; the others are translated.
TEST_F(MainTest, MissingFirstInputThenAnExistingOne) {
    test::ScratchDir::write("b.f", "      END\n");
    // The missing a.f fixes the exit status at EXIT_FATAL, and the later success with b.f does not
    // lower it.
    EXPECT_EQ(run({"a.f", "b.f"}), EXIT_FATAL);
    EXPECT_TRUE(test::ScratchDir::exists("b.f90"));
}

TEST_F(MainTest, NoOutputWithCheckOnly) {
    test::ScratchDir::write("k.f", "      PROGRAM K\n      END\n");
    // With this option the run reports progress but writes no Fortran. The check below uses
    // terminal() and not shown(), so a banner line would make it fail.
    EXPECT_EQ(run({"-fchek", "k.f"}), EXIT_CLEAN);
    EXPECT_FALSE(test::ScratchDir::exists("k.f90"));
    // No banner line; the progress display stays.
    EXPECT_EQ(terminal(), (std::vector<std::string>{"   program    k", " K Loops: 0 examined, 0 translated"}));
    EXPECT_TRUE(LSTUNIT.text().empty());
}

// ---- Per-unit reset and the skip to a unit's end.

class UnitTest : public test::ZoltTest {};

TEST_F(UnitTest, RtinitStartsAFreshUnit) {
    // These values stand for what an earlier unit left behind; each differs from what the unit has
    // to start with.
    SRC.LINBAS = 7;
    SRC.LINCNT = 12;
    RUN.GIVEUP = RUN.ENDUNIT = RUN.SYNERR = true;
    EKO.EKOCNT = 3;
    LST.UNITNAME = "OLDUNIT ";
    LST.LSTLIN = 20;
    MSG.MSGCNT[MSG_W] = 2;
    DOTB.count = 5;
    OPT.VECTORDIR = false;
    RTINIT();
    EXPECT_EQ(RUN.PHASE, PHASE_SPEC);
    EXPECT_FALSE(RUN.GIVEUP || RUN.ENDUNIT || RUN.SYNERR);
    // The base takes over the old count, 7 + 12 = 19, and the count goes back to 0. Base plus
    // count therefore stays the same across the change of unit.
    EXPECT_EQ(SRC.LINBAS, 19);  // advanced by the previous unit's lines
    EXPECT_EQ(SRC.LINCNT, 0);
    EXPECT_EQ(EKO.EKOCNT, 0);
    EXPECT_EQ(LST.UNITNAME, "        ");
    EXPECT_EQ(LST.LSTLIN, 0);
    EXPECT_EQ(MSG.MSGCNT[MSG_W], 0);
    EXPECT_TRUE(MSG.PENDING);
    EXPECT_TRUE(OPT.VECTORDIR);  // from its global word
    // Entry 1 is the head of the loop chains and exists before any loop is read, so the first real
    // loop gets number 2. The -1 in NEXT and NXTP marks a chain with nothing further on it.
    EXPECT_EQ(DOTB.count, 1);
    EXPECT_EQ(DO(NEXT, 1), -1);
    EXPECT_EQ(DO(NXTP, 1), -1);
    EXPECT_EQ(DO(PRB, 1), -25);
    // The XIL starts with one no-op; .TRUE. and .FALSE. are entered.
    EXPECT_EQ(xilCount(), 1);
    EXPECT_EQ(XIL.OPR[1], XNOOP);
    EXPECT_GT(CT_TRUE, 0);
    EXPECT_GT(CT_FALSE, 0);
    EXPECT_GT(EXPTRUE, 0);
}

// The head of the loop chains comes back whole after a unit that used
// every word of it and of the loops after it.
TEST_F(UnitTest, RtinitRestoresTheLoopChainHead) {
    RTINIT();
    // Leaves the table as a unit with three loops would: the head in entry 1, loops in entries 2
    // to 4, and a count that covers them.
    DOTB.count = 4;
    for (int c = 0; c < DOTB_COLS; ++c)
        for (int loop = 1; loop <= 4; ++loop) DO(c, loop) = 9;
    RTINIT();
    for (int c = 0; c < DOTB_COLS; ++c) {
        // The link columns go back to -1, PRB to -25 and the others to 0. DOBIT3 is the exception,
        // as its head word starts with one flag set.
        int expected = 0;
        if (c == NEXT || c == NXTP || c == LAST || c == LSTP) expected = -1;
        if (c == PRB) expected = -25;
        // Works on a copy, so clearing the flag for the comparison does not change the table.
        std::int32_t word = DO(c, 1);
        if (c == DOBIT3) {
            EXPECT_TRUE(BITTST(word, DOBIT3_UNSWITCHED));
            BITCLR(word, DOBIT3_UNSWITCHED);
        }
        EXPECT_EQ(word, expected) << "column " << c;
        for (int loop = 2; loop <= 4; ++loop) EXPECT_EQ(DO(c, loop), 0) << "column " << c << " loop " << loop;
    }
    EXPECT_EQ(DOTB.DONEST, 1);
}

// Names the translator makes count again from 1 in every unit.
TEST_F(UnitTest, GeneratedNamesStartAgainInEveryUnit) {
    RTINIT();
    // The name is kept as a string, so it can still be compared after the second RTINIT has
    // started the tables again. Within one unit two requests must give different names; across
    // units the first request must give the same one.
    const std::string first = symName(GETNID(-TINT));
    EXPECT_NE(symName(GETNID(-TINT)), first);
    RTINIT();
    EXPECT_EQ(symName(GETNID(-TINT)), first);
}

TEST_F(UnitTest, RtinitTrimsTheRoutineStack) {
    RSTK.RTNDEP = 5;
    OPT.TRCMAJ = false;
    RTINIT();
    EXPECT_EQ(RSTK.RTNDEP, 0);
}

TEST_F(UnitTest, FarendReadsToTheEndAndKeepsTheLineCount) {
    // This fixture does not derive from FilesTest, so the test makes its own scratch directory,
    // which lasts until the end of the function.
    test::ScratchDir dir;
    test::ScratchDir::write("u.f", "      X = 1\n      Y = 2\nC note\n      END\n      Z = 3\n");
    setProcessArguments(std::vector<std::string>{"zoltx", "u.f"});
    int status = 0;
    // Order matters: OPTCMD takes in the arguments, GETNXT opens the input named there, and only
    // then can GETCRD read from it.
    OPTCMD(status);
    GETNXT(status);
    ASSERT_EQ(status, GETNXT_OPEN);
    GETCRD();
    const int before = SRC.LINCNT;
    ASSERT_EQ(before, 2);  // the second line is held
    RUN.ABANDON = true;
    FAREND();
    EXPECT_TRUE(RUN.ENDUNIT);
    EXPECT_FALSE(RUN.ABANDON);
    EXPECT_EQ(SRC.LINCNT, before);
    EXPECT_EQ(SRC.LINBAS, 2);  // the two lines read by the skip
    EXPECT_EQ(DOTB.count, 0);
    // Lets go of the input before the scratch directory is destroyed at the end of the scope.
    resetInputFiles();
}

TEST_F(UnitTest, SetdcwSkipsNamesOfTheUnit) {
    const int s = LKUPNM("KEEP", 4, LK_ORDINARY, LK_DECLARE, 0);
    // With this bit set, KEEP counts as a name of the unit, so SETDCW leaves bit 3 clear for it.
    // OTHER is not in the symbol table, and the same call sets the bit.
    setSymBit(2, s, 17);
    SETDCW("KEEP", "keep", 0, 3);
    EXPECT_FALSE(BITTST(&MAINW.DCWVEC[1], 3));
    SETDCW("OTHER", "other", 0, 3);
    // Number 40 lies beyond the first 32 bits, so this also covers a mark outside the first 32-bit
    // word.
    SETDCW("OTHER", "other", 0, 40);
    EXPECT_TRUE(BITTST(&MAINW.DCWVEC[1], 3));
    EXPECT_TRUE(BITTST(&MAINW.DCWVEC[1], 40));
    // Two marks are set at this point, yet the fatal total rises by one only.
    WRAPNF();
    EXPECT_EQ(RTOT.TOTAL[MSG_F], 1);
}

// ---- Exit status.

struct StatusCase {
    // One row of the exit status table: the flags and totals a run ends with, and the status they
    // must give. The name becomes part of the test name, so it has to be unique and made of
    // letters, digits or underscores.
    const char* name;
    bool outFatal, abandon, synErr;
    int fatals, syntax;
    int status;
};

class StatusCases : public test::ZoltTest, public ::testing::WithParamInterface<StatusCase> {};

TEST_P(StatusCases, Graded) {
    const StatusCase& c = GetParam();
    RUN.OUTFATAL = c.outFatal;
    RUN.ABANDON = c.abandon;
    RUN.SYNERR = c.synErr;
    RTOT.TOTAL[MSG_F] = c.fatals;
    RTOT.TOTAL[MSG_S] = c.syntax;
    EXPECT_EQ(exitStatus(), c.status);
}

// The rows fix the precedence. FatalDuringOutput has everything set and gives 64, so that flag
// wins; Abandoned also has a syntax error and gives 32, so syntax ranks below it. The statuses are
// written as numbers, so a changed constant would show up here.
INSTANTIATE_TEST_SUITE_P(Exit, StatusCases,
                         ::testing::Values(StatusCase{"Clean", false, false, false, 0, 0, 0},
                                           StatusCase{"FatalDuringOutput", true, true, true, 1, 1, 64},
                                           StatusCase{"Abandoned", false, true, true, 0, 1, 32},
                                           StatusCase{"FatalCounted", false, false, false, 1, 0, 32},
                                           StatusCase{"SyntaxInLastUnit", false, false, true, 0, 0, 16},
                                           StatusCase{"SyntaxCounted", false, false, false, 0, 3, 16}),
                         [](const ::testing::TestParamInfo<StatusCase>& info) { return std::string(info.param.name); });

TEST(BannerDate, Layout) {
    // tm_mon counts from 0 and tm_year from 1900, so month 0 and year 104 print as 01 and 04. The
    // date is in month, day, year order, and two blanks follow it.
    std::tm t{};
    t.tm_hour = 7;
    t.tm_min = 5;
    t.tm_sec = 9;
    t.tm_mon = 0;
    t.tm_mday = 2;
    t.tm_year = 2004 - 1900;
    EXPECT_EQ(bannerDate(t), "07:05:09  01/02/04  ");
}

}  // namespace
}  // namespace zolt
