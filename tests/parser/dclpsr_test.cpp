// The declaration-part parser on whole units: it shows the unit's
// heading, names the unit and stops at the first executable statement,
// which the statement parser reads on.
#include "parser/dclpsr.h"

#include <string>
#include <vector>

#include "core/listing.h"
#include "core/msg.h"
#include "driver/cmdline.h"
#include "source/infiles.h"
#include "driver/mainpg.h"
#include "core/options.h"
#include "driver/phases.h"
#include "core/runstate.h"
#include "support/scratch_dir.h"
#include "source/srcread.h"
#include "core/stmtbuf.h"
#include "core/unitflags.h"

namespace zolt {
namespace {

// One heading and the state it must leave. The source is whole fixed-form lines and may hold an
// executable statement of its own, since the test puts the same tail behind every case.
struct HeadingCase {
    const char* name;
    std::string source;
    std::string shown;     // terminal line, empty for none
    std::string unitName;  // 8 characters
    // The default matches the tail's X = 1 with its blanks squeezed out. A case whose own source
    // already holds an executable statement has to override it, as NoHeading does with Y=2.
    std::string firstExecutable = "X=1";
};

class Headings : public test::FilesTest, public ::testing::WithParamInterface<HeadingCase> {};

TEST_P(Headings, ShownAndNamed) {
    const HeadingCase& c = GetParam();
    // The tail gives the parser a statement to stop at and a second unit behind it, so a parser
    // that ran past the stop would show up in the end-of-unit and end-of-input flags.
    test::ScratchDir::write("h.f", c.source + "      X = 1\n      END\n      SUBROUTINE NEXT\n      END\n");
    ASSERT_EQ(commandLine({"h.f"}), CMD_GO);
    int status = 0;
    GETNXT(status);
    ASSERT_EQ(status, GETNXT_OPEN);
    // Whatever was shown while the file was opened is dropped here; the comparison below covers
    // what RTINIT and DCLPSR write.
    TERMINAL.clearText();
    RTINIT();
    DCLPSR(0);
    // With nothing to show, not even an empty line may appear, so the newline is added only to a
    // non-empty text.
    EXPECT_EQ(TERMINAL.text(), c.shown.empty() ? std::string() : c.shown + "\n");
    EXPECT_EQ(LST.UNITNAME, c.unitName);
    // Stopped at the first executable statement, the unit kept.
    EXPECT_EQ(std::string(STMT.keyword, 3), c.firstExecutable);
    EXPECT_FALSE(RUN.ENDUNIT);
    EXPECT_FALSE(RUN.ABANDON);
    EXPECT_FALSE(RUN.ENDINPUT);
    // The expected flag comes from the case's name: a new block data case must have a name
    // beginning with BlockData, and no other case may.
    EXPECT_EQ(PUF.BLKDATA, std::string(c.name).starts_with("BlockData"));
}

// The texts are compared exactly, down to the trailing blank that NoHeading has and
// TypeStatementStartsAMain lacks. Unit names are padded or cut to eight characters, so DOTPRODUCT
// gives DOTPRODU. INTEGER FUNCTIONS(10) starts like a typed function heading but declares an
// array, hence a main program whose first executable statement is the tail's X=1.
INSTANTIATE_TEST_SUITE_P(
    Units, Headings,
    ::testing::Values(
        HeadingCase{"Program", "      PROGRAM Heat(INPUT)\n", "   program    heat", "HEAT    "},
        HeadingCase{"Subroutine", "      SUBROUTINE SOLVE(A, N)\n", "   subroutine SOLVE", "SOLVE   "},
        HeadingCase{"RecursiveSubroutine", "      RECURSIVE SUBROUTINE R\n", "   subroutine R", "R       "},
        HeadingCase{"Function", "      FUNCTION F(X)\n", "   function   F", "F       "},
        HeadingCase{"TypedFunction", "      DOUBLE PRECISION FUNCTION DOTPRODUCT(X)\n",
                    "   function   DOTPRODUCT", "DOTPRODU"},
        HeadingCase{"TypedWithLength", "      CHARACTER*8 FUNCTION NAME(K)\n", "   function   NAME", "NAME    "},
        HeadingCase{"TypeStatementStartsAMain", "      INTEGER FUNCTIONS(10)\n", "   main program", "MAIN    "},
        HeadingCase{"NoHeading", "      Y = 2\n", "   main program ", "MAIN    ", "Y=2"},
        HeadingCase{"Module", "      MODULE SHAPES\n", "   module  SHAPES", "SHAPES  "},
        HeadingCase{"BlockData", "      BLOCK DATA INIT\n", "", "INIT    "},
        HeadingCase{"BlockDataWithoutName", "      BLOCK DATA\n", "", "        "}),
    [](const ::testing::TestParamInfo<HeadingCase>& info) { return std::string(info.param.name); });

class DclpsrTest : public test::FilesTest {};

// Only the display depends on the option: the heading must still be parsed and the unit named.
TEST_F(DclpsrTest, ProgressDisplayOff) {
    test::ScratchDir::write("h.f", "      PROGRAM P\n      END\n");
    commandLine({"h.f"});
    OPT.PROGRESS = false;
    int status = 0;
    GETNXT(status);
    TERMINAL.clearText();
    RTINIT();
    DCLPSR(0);
    EXPECT_TRUE(TERMINAL.text().empty());
    EXPECT_EQ(LST.UNITNAME, "P       ");
}

// The declaration parser stops at X = Y # 2, and SCPARSER takes over from that same statement. Its
// illegal character must be reported by one of the two, not by both.
TEST_F(DclpsrTest, AssignmentsAreTokenisedOnce) {
    test::ScratchDir::write("h.f",
                            "      PROGRAM P\n"
                            "      X = Y # 2\n"
                            "      CALL S(A # B)\n"
                            "      Z = 1.A5\n"
                            "      END\n");
    commandLine({"h.f"});
    int status = 0;
    GETNXT(status);
    RTINIT();
    TERMINAL.clearText();
    DCLPSR(0);
    // A bad character in the statement that ends the declarations must not give the unit up, or
    // the later statements would not be checked.
    EXPECT_FALSE(RUN.ABANDON);
    SCPARSER(status);
    EXPECT_EQ(terminal(), (std::vector<std::string>{
                              "   program    p", " Syntax, line 2: Illegal character found in input line (#)",
                              " Syntax, line 3: Illegal character found in input line (#)",
                              " Syntax, line 4: Constant contains illegal letter as exponent separator"}));
    EXPECT_TRUE(RUN.SYNERR);
    EXPECT_TRUE(RUN.ENDUNIT);
}

// A directive group given on the command line for named routines applies
// at the heading of a unit of that name, spelt as read or in lower case.
struct RoutineDirectiveCase {
    // The directive, a colon and then one or more routine names separated by commas.
    const char* option;
    bool applied;
};

class RoutineDirectives : public test::FilesTest, public ::testing::WithParamInterface<RoutineDirectiveCase> {};

TEST_P(RoutineDirectives, AppliedAtTheHeading) {
    const RoutineDirectiveCase& c = GetParam();
    test::ScratchDir::write("h.f", "      SUBROUTINE SOLVE(A, N)\n      A = N\n      END\n");
    ASSERT_EQ(commandLine({c.option, "h.f"}), CMD_GO);
    int status = 0;
    GETNXT(status);
    RTINIT();
    // Switched on after RTINIT, so that an off value at the end can only come from DCLPSR reaching
    // the heading.
    OPT.VECTORDIR_U = true;
    DCLPSR(0);
    EXPECT_EQ(LST.UNITNAME, "SOLVE   ");
    // The directive is a NO form: applied means the switch has gone off, hence the negation.
    EXPECT_EQ(OPT.VECTORDIR_U, !c.applied);
}

// SOLVE must be found at any place in the list, not just the first; a list that names only OTHER
// leaves the switch on.
INSTANTIATE_TEST_SUITE_P(Lists, RoutineDirectives,
                         ::testing::Values(RoutineDirectiveCase{"-DNOVECTOR:SOLVE", true},
                                           RoutineDirectiveCase{"-DNOVECTOR:OTHER,SOLVE", true},
                                           RoutineDirectiveCase{"-DNOVECTOR:solve", true},
                                           RoutineDirectiveCase{"-DNOVECTOR:OTHER", false}));

// Each form of FORALL as the first executable statement ends the
// declarations without a message, in free-form Fortran 90 input.
class ForallFirst : public test::FilesTest, public ::testing::WithParamInterface<const char*> {};

// The construct forms are given no END FORALL: parsing stops at the FORALL statement itself,
// before a body or its end would matter.
TEST_P(ForallFirst, OpensTheExecutablePart) {
    test::ScratchDir::write("h.f90", std::string("program p\n  integer :: i, k, a(4), b(4, 2)\n  ") + GetParam() +
                                         "\n  a(1) = 0\nend program p\n");
    ASSERT_EQ(commandLine({"-newnew", "h.f90"}), CMD_GO);
    int status = 0;
    GETNXT(status);
    RTINIT();
    TERMINAL.clearText();
    DCLPSR(0);
    EXPECT_EQ(terminal(), std::vector<std::string>{"   program    p"});
    // The buffer holds the statement in upper case without blanks, so "forall (i" is compared as
    // FORALL(.
    EXPECT_EQ(std::string(STMT.keyword, 7), "FORALL(");
    EXPECT_EQ(MSG.NMSG, 0);
    EXPECT_FALSE(RUN.SYNERR);
    EXPECT_FALSE(RUN.ENDUNIT);
}

INSTANTIATE_TEST_SUITE_P(Forms, ForallFirst,
                         ::testing::Values("forall (i = 1:4)",                // construct
                                           "forall (i = 1:4, a(i) > 0)",      // construct with a mask
                                           "forall (i = 1:4) a(i) = i",       // statement
                                           "forall (i = 1:4, k = 1:2) b(i, k) = 0",
                                           "forall (i = 1:4, a(i) > 0) a(i) = 0"));

// The file opens but holds no statement, so DCLPSR must return with the end of input noted instead
// of waiting for a heading.
TEST_F(DclpsrTest, NothingLeftToRead) {
    test::ScratchDir::write("h.f", "C only a comment\n");
    commandLine({"h.f"});
    int status = 0;
    GETNXT(status);
    RTINIT();
    DCLPSR(0);
    EXPECT_TRUE(RUN.ENDINPUT);
    EXPECT_FALSE(RUN.ABANDON);  // no unit to give up
}

TEST_F(DclpsrTest, InterfaceBlockIsReadAsAWhole) {
    test::ScratchDir::write("h.f",
                            "      INTERFACE GEN\n      MODULE PROCEDURE A, B\n      END INTERFACE\n"
                            "      X = 1\n      END\n");
    commandLine({"h.f"});
    int status = 0;
    GETNXT(status);
    RTINIT();
    // F90INTER works on the statement already in the buffer, so INTERFACE GEN is read here by
    // hand; DCLPSR is not involved.
    GETCRD();
    // Outside a module the procedures must come from one: the block is
    // skipped after the message.
    EXPECT_EQ(F90INTER(), -4);
    // The skip ends on END INTERFACE itself, leaving X = 1 still to be read. That END must not be
    // taken for the end of the unit.
    EXPECT_EQ(std::string(STMT.keyword, 12), "ENDINTERFACE");
    EXPECT_FALSE(RUN.ENDUNIT);
}

}  // namespace
}  // namespace zolt
