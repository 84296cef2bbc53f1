// The command line: usage, version and error lines, the sorting of every
// option, the switch items gathered into the switch text, and the lists
// that -R, -H, -D, -C fill.
#include "driver/cmdline.h"

#include <map>
#include <string>
#include <vector>

#include "core/msg.h"
#include "driver/cmdfiles.h"
#include "driver/direct.h"
#include "core/options.h"
#include "core/switchtable.h"
#include "driver/switches.h"
#include "support/scratch_dir.h"
#include "switch_run.h"

namespace zolt {
namespace {

using test::FilesTest;
using test::ScratchDir;

// Feeds whole argument lists to commandLine and compares the returned status, the captured
// terminal text and the global option, file and switch tables it fills. The status is CMD_GO when
// translation may proceed, CMD_DONE when showing information was the whole job, and CMD_FAILED
// after an error. Because the results live in global state, a test that runs several command lines
// resets that state before the next one and then sends the terminal to memory again. Many cases
// turn on whether an option takes the following argument as its value, since this decides what is
// left over as an input file.
class CommandLineTest : public FilesTest {
protected:
    // Input names are numbered from 1, so slot 0 is skipped. The vector must hold at least that
    // slot, even with no input, for begin() + 1 to be valid.
    static std::vector<std::string> inputs() {
        return std::vector<std::string>(CMD.INPUTS.begin() + 1, CMD.INPUTS.end());
    }
    // Compares whole lines and adds each result as 0 or 1, so a line that merely contains the text
    // does not count.
    static int count(const std::vector<std::string>& lines, const std::string& line) {
        int n = 0;
        for (const std::string& l : lines) n += l == line;
        return n;
    }
};

// The heading of the usage text. Tests use it as a marker: how often it occurs is how often the
// usage was shown.
constexpr const char* USAGE_FIRST = " TERVANE RESEARCH   ZOLT/oldnew  VERSION 4.4F";

TEST_F(CommandLineTest, NoArgumentShowsTheUsageAndEndsTheRun) {
    EXPECT_EQ(commandLine({}), CMD_DONE);
    auto out = terminal();
    // The help test depends on this length as well: it expects the switch lines to begin at index
    // 21.
    ASSERT_EQ(out.size(), 21u);
    EXPECT_EQ(out[0], USAGE_FIRST);
    EXPECT_EQ(out[1], " Usage:");
    EXPECT_EQ(out[2], "  zoltx [-opt string ...] [-l listing] [-o output]");
    EXPECT_EQ(out[3], "  [-direction] [-Z output parameters] [-P pagelimit] input1 [...inputn]");
    EXPECT_EQ(out[14], "");
    EXPECT_EQ(out[15], " Defaults: listing file is suppressed.");
    // The names the translator really writes, and no guide to look up.
    EXPECT_EQ(out[17], "  to be fixed-format Fortran77, output file is file.f90");
    EXPECT_EQ(out[18], "  and is free-format Fortran90 (with -oldold: Vfile.f).");
    EXPECT_EQ(out[20], "  -[x|y]b will turn [on|off] free format output.");
    EXPECT_EQ(count(out, " Defaults: listing file is suppressed."), 1);
    for (const std::string& line : out) EXPECT_EQ(line.find("Guide"), std::string::npos) << line;
}

// --help and -h show the usage once, then every switch with its line, and
// end the run as a success, before any other argument is looked at.
TEST_F(CommandLineTest, HelpShowsTheUsageOnce) {
    // The last run puts a valid switch before --help and the unknown -k after it. Neither may
    // leave a trace, so help has to win over the whole line and not just over what follows.
    const std::vector<std::string> runs[] = {{"--help"}, {"-h"}, {"-h", "p.f"}, {"-xa", "--help", "-k", "p.f"}};
    const std::vector<std::string> switchLines = switchHelpLines();
    for (const auto& args : runs) {
        resetProcessState();
        TERMINAL.toMemory();
        EXPECT_EQ(commandLine(args), CMD_DONE) << args[0];
        const auto out = terminal();
        ASSERT_EQ(out.size(), 21u + switchLines.size()) << args[0];
        EXPECT_TRUE(std::equal(switchLines.begin(), switchLines.end(), out.begin() + 21)) << args[0];
        EXPECT_EQ(count(out, USAGE_FIRST), 1) << args[0];
        EXPECT_EQ(TERMINAL.text().find("Unknown option"), std::string::npos) << TERMINAL.text();
    }
}

TEST_F(CommandLineTest, VersionLine) {
    // On its own -v completes the run. With an input file the same line is printed and the run
    // goes on.
    EXPECT_EQ(commandLine({"-v"}), CMD_DONE);
    EXPECT_EQ(terminal(), std::vector<std::string>{" Tervane Research oldnew         4.4F"});

    resetProcessState();
    TERMINAL.toMemory();
    EXPECT_EQ(commandLine({"-v", "prog.f"}), CMD_GO);
    EXPECT_EQ(terminal(), std::vector<std::string>{" Tervane Research oldnew         4.4F"});
    EXPECT_EQ(inputs(), std::vector<std::string>{"prog.f"});
}

TEST_F(CommandLineTest, UnknownOptionsAreEachReportedWithTheUsage) {
    // A valid beginning does not make an option valid: -vx is not -v, and -I is unknown although
    // -I2 is accepted. An error does not end the reading either, so four bad options give four
    // reports and p.f is still stored.
    EXPECT_EQ(commandLine({"-k", "-vx", "-I", "p.f", "-"}), CMD_FAILED);
    auto out = terminal();
    EXPECT_EQ(count(out, " zoltx:  Unknown option - -k"), 1);
    EXPECT_EQ(count(out, " zoltx:  Unknown option - -vx"), 1);
    EXPECT_EQ(count(out, " zoltx:  Unknown option - -I"), 1);
    EXPECT_EQ(count(out, " zoltx:  Unknown option - -"), 1);
    EXPECT_EQ(count(out, USAGE_FIRST), 4);
    EXPECT_EQ(out.front(), " zoltx:  Unknown option - -k");
    EXPECT_EQ(inputs(), std::vector<std::string>{"p.f"});
}

TEST_F(CommandLineTest, NoInputFile) {
    // Both options are good; the missing input alone makes the command line fail.
    EXPECT_EQ(commandLine({"-xa", "-oldold"}), CMD_FAILED);
    auto out = terminal();
    ASSERT_GE(out.size(), 2u);
    EXPECT_EQ(out[0], " zoltx:  No input file name found on command line");
    EXPECT_EQ(out[1], USAGE_FIRST);
}

TEST_F(CommandLineTest, CheckOnlyAndTraceAdmitOneFurtherArgument) {
    // One argument besides -fchek is accepted, a second is refused. The refusal is a single line
    // without the usage.
    EXPECT_EQ(commandLine({"-fchek", "prog.f"}), CMD_GO);
    EXPECT_TRUE(terminal().empty());

    resetProcessState();
    TERMINAL.toMemory();
    EXPECT_EQ(commandLine({"-fchek", "prog.f", "other.f"}), CMD_FAILED);
    EXPECT_EQ(terminal(), std::vector<std::string>{
                              " zolt/oldnew: No other options are allowed if fchek option is specified."});

    resetProcessState();
    TERMINAL.toMemory();
    // Here -t and -fchek both have too many companions, and the message printed is the one for
    // trace.
    EXPECT_EQ(commandLine({"-t", "-fchek", "prog.f"}), CMD_FAILED);
    EXPECT_EQ(terminal(), std::vector<std::string>{
                              " zolt/oldnew: No other options are allowed if trace option is specified."});
}

// Options that set option words directly: the words each one changes. The
// banner switch (SHORTHEADING) is set by every command line.
struct WordCase {
    std::vector<std::string> args;
    // The complete set of words expected to differ from the reset state, with their new values. A
    // word changed but not named here fails the case too.
    test::Words changed;
};

TEST_F(CommandLineTest, OptionWords) {
    // Some rows show limits rather than plain settings: -O5 ends as level 3, while the separate
    // value in -O 0 is taken as it is. The -fchek row has no SHORTHEADING, so that word ends
    // unchanged there. The row with -ALLOW, -Ptarget=x and -B 12 shows options that are accepted
    // without altering these words.
    const WordCase cases[] = {
        {{"p.f"}, {{"SHORTHEADING", "T"}}},
        {{"-fchek", "p.f"},
         {{"CHECKONLY", "T"}, {"SKIP_G", "T"}, {"MSGON_N", "T"}, {"RENUMBER", "T"}, {"WRITEOUT", "F"},
          {"VECTORDIR_G", "F"}, {"IFLOOPTODO", "F"}, {"IFGOTOBLOCK", "F"}, {"HOLDMESSAGES", "F"}}},
        {{"-t", "p.f"},
         {{"SHORTHEADING", "T"}, {"TRACEMODE", "T"}, {"TRACEMODE2", "T"}, {"SKIP_G", "T"}, {"VECTORDIR_G", "F"},
          {"IFGOTOBLOCK", "F"}, {"IFLOOPTODO", "F"}}},
        {{"-nvx", "p.f"}, {{"SHORTHEADING", "T"}, {"VECTORDIR", "F"}, {"VECTORDIR_U", "F"}, {"VECTORDIR_G", "F"}}},
        {{"-oldold", "p.f"},
         {{"SHORTHEADING", "T"}, {"OLDOLDSEL", "T"}, {"SKIP_G", "T"}, {"RENUMBER", "T"}, {"VECTORDIR_G", "F"}}},
        {{"-newnew", "p.f"}, {{"SHORTHEADING", "T"}, {"NEWNEWSEL", "T"}}},
        {{"-oldnewx", "p.f"}, {{"SHORTHEADING", "T"}, {"OLDNEWSEL", "T"}, {"OLDNEWMODE", "T"}, {"RENUMBER", "T"}}},
        {{"-O2", "p.f"}, {{"SHORTHEADING", "T"}, {"OPTLEVEL", "2"}, {"OPTLEVEL_SET", "T"}}},
        {{"-O5", "p.f"}, {{"SHORTHEADING", "T"}, {"OPTLEVEL", "3"}, {"OPTLEVEL_SET", "T"}}},
        {{"-O", "0", "p.f"}, {{"SHORTHEADING", "T"}, {"OPTLEVEL", "0"}, {"OPTLEVEL_SET", "T"}}},
        {{"-w", "p.f"}, {{"SHORTHEADING", "T"}, {"MSGON_W", "F"}}},
        {{"-i", "p.f"}, {{"SHORTHEADING", "T"}, {"MSGON_W", "F"}, {"MSGON_T", "F"}, {"MSGON_D", "F"}}},
        {{"-66", "p.f"}, {{"SHORTHEADING", "T"}, {"ONETRIP", "T"}}},
        {{"-idump", "p.f"}, {{"SHORTHEADING", "T"}, {"DBGMODE", "T"}}},
        {{"-F90TYPE", "p.f"}, {{"SHORTHEADING", "T"}, {"F90TYPE", "T"}}},
        {{"-f90type", "p.f"}, {{"SHORTHEADING", "T"}, {"F90TYPE", "T"}}},
        {{"-ALLOW", "-Ptarget=x", "-B", "12", "p.f"}, {{"SHORTHEADING", "T"}}},
        {{"-l", "out.lst", "p.f"},
         {{"SHORTHEADING", "T"}, {"LISTING", "T"}, {"LISTING_U", "T"}, {"LISTING_G", "T"}}},
        {{"-Rsub", "p.f"}, {{"SHORTHEADING", "T"}, {"MEMOPT_G", "T"}}},
        {{"-Cfoo,bar", "p.f"}, {{"SHORTHEADING", "T"}, {"CNCALLLIST", "T"}, {"CNCALLNAMES", "foo,bar"}}},
    };
    for (const WordCase& c : cases) {
        resetProcessState();
        TERMINAL.toMemory();
        // Taken after the reset, so the comparison shows what this command line did and nothing
        // left over from the case before.
        const OptionWords before = OPT;
        std::string shown;
        for (const std::string& a : c.args) shown += a + " ";
        EXPECT_EQ(commandLine(c.args), CMD_GO) << shown;
        EXPECT_EQ(test::changedWords(before, OPT), c.changed) << shown;
        // Values given as separate arguments, such as 12, 0 and out.lst, must have been consumed
        // by their options and not stored as inputs.
        EXPECT_EQ(inputs(), std::vector<std::string>{"p.f"}) << shown;
    }
}

TEST_F(CommandLineTest, LevelValueHandedBackOrTaken) {
    // A separate value that begins with "-" is read again as an option.
    EXPECT_EQ(commandLine({"-O", "-xa", "p.f"}), CMD_GO);
    // With -xa handed back, -O has no value and the level is 3.
    EXPECT_EQ(OPT.OPTLEVEL, 3);
    EXPECT_EQ(CMD.CLSWTX, "-xa,");

    // A separate value that is no option is the level, and no input.
    resetProcessState();
    TERMINAL.toMemory();
    // Here p.f is used up as the level. It is no number, so the level is 3, and the run fails for
    // want of an input.
    EXPECT_EQ(commandLine({"-O", "p.f"}), CMD_FAILED);
    EXPECT_EQ(OPT.OPTLEVEL, 3);
    EXPECT_TRUE(inputs().empty());
}

TEST_F(CommandLineTest, DefaultIntegerSize) {
    // Without a size option DEFINT stays 0. Upper and lower case are both tried for size 2 and
    // give the same type.
    const std::pair<std::vector<std::string>, int> cases[] = {
        {{"-i2", "p.f"}, 14}, {{"-I2", "p.f"}, 14}, {{"-i8", "p.f"}, 19}, {{"p.f"}, 0}};
    for (const auto& [args, type] : cases) {
        resetProcessState();
        TERMINAL.toMemory();
        commandLine(args);
        EXPECT_EQ(CMD.DEFINT, type) << args[0];
        EXPECT_TRUE(OPT.MSGON_W) << args[0];  // not the -i of message suppression
    }
}

// Switch items gathered into the command-line switch text, and the switch
// text the parser then reads.
TEST_F(CommandLineTest, SwitchItems) {
    // Items are joined with a comma after each. A -P name and its value become name=value, whether
    // separate (page 60) or glued (page60), and page= if an option follows; -P4 stays as it is.
    // -optoff2 loses an f but keeps its case, and -Z adds its text bare, or nothing if an option
    // follows.
    const std::pair<std::vector<std::string>, std::string> cases[] = {
        {{"-xab", "-Ppage", "60", "-dollar=$", "p.f"}, "-xab,page=60,dollar=$,"},
        {{"-optoff2=abc", "p.f"}, "optof2=abc,"},
        {{"-OPTOFF2=AB", "-LSTON=x", "p.f"}, "OPTOF2=AB,LSTON=x,"},
        {{"-Ppage60", "-Ppage", "-xa", "p.f"}, "page=60,page=,-xa,"},
        {{"-Z", "abc", "-Zdef", "-Z", "-yb", "p.f"}, "abc,def,-yb,"},
        {{"-e", "AB", "-q", "-P4", "p.f"}, "-eAB,-q,-P4,"},
        {{"-xa", "-Sx", "-y", "-Q1", "-U2", "-G3", "-E4", "-V5", "-nz", "-r", "-m", "-f", "-g", "-dX", "p.f"},
         "-xa,-Sx,-y,-Q1,-U2,-G3,-E4,-V5,-nz,-r,-m,-f,-g,-dX,"},
        {{"p.f"}, ""},
    };
    for (const auto& [args, text] : cases) {
        resetProcessState();
        TERMINAL.toMemory();
        EXPECT_EQ(commandLine(args), CMD_GO) << text;
        EXPECT_EQ(CMD.CLSWTX, text);
        // With no items the switch text is not written at all, so its length keeps the starting
        // value 1.
        if (text.empty()) {
            EXPECT_EQ(SWT.SWLEN, 1);  // untouched
        } else {
            // The text handed to the parser ends in a blank where the gathered text has its last
            // comma; otherwise the two are the same.
            std::string expected = text;
            expected.back() = ' ';
            EXPECT_EQ(switchTextPrefix(SWT.SWLEN), expected);
        }
    }
}

TEST_F(CommandLineTest, LetterSwitchTakesTheNextArgumentAsItsLetters) {
    // The file name is swallowed as switch letters, leaving no input. A bare letter switch
    // therefore has to be followed by another option, not by the file.
    EXPECT_EQ(commandLine({"-x", "prog.f"}), CMD_FAILED);
    EXPECT_EQ(CMD.CLSWTX, "-xprog.f,");
    EXPECT_EQ(terminal().front(), " zoltx:  No input file name found on command line");
}

TEST_F(CommandLineTest, SwitchTextKeepsItsCapacity) {
    std::vector<std::string> args;
    for (int k = 0; k < 30; ++k) args.push_back("-xabcdefgh");  // 10 characters and ","
    args.push_back("p.f");
    EXPECT_EQ(commandLine(args), CMD_GO);
    // Thirty items would need 330 characters. 23 items make 253; the 24th would bring it to 264
    // and is dropped whole, so the text never ends in half a switch. The overflow is a warning and
    // the run still goes on.
    EXPECT_EQ(CMD.CLSWTX.size(), 23u * 11u);
    EXPECT_LE(CMD.CLSWTX.size(), static_cast<std::size_t>(CLSWTX_LEN));
    // One warning: the same message on the same line is printed once.
    EXPECT_EQ(terminal(), std::vector<std::string>{" Warning, line 1: Table overflow (SWTEXT)"});
}

TEST_F(CommandLineTest, OutputAndListingNames) {
    // A name may be separate, as after -o, or glued, as in -lout.lst.
    EXPECT_EQ(commandLine({"-o", "out.f90", "-lout.lst", "p.f"}), CMD_GO);
    EXPECT_TRUE(CMD.OUTNAMED);
    EXPECT_EQ(CMD.OUTNAM, "out.f90");
    EXPECT_EQ(CMD.LSTNAM, "out.lst");

    resetProcessState();
    TERMINAL.toMemory();
    // The directory is put in front of the output name at the moment -o is read, so -W has to come
    // earlier on the line.
    EXPECT_EQ(commandLine({"-W", "dir", "-oout.f90", "p.f"}), CMD_GO);
    EXPECT_EQ(CMD.OUTNAM, "dir/out.f90");
    EXPECT_EQ(CMD.OUTDIR, "dir");

    // The directory is joined only when it came first.
    resetProcessState();
    TERMINAL.toMemory();
    EXPECT_EQ(commandLine({"-oout.f90", "-W", "dir", "p.f"}), CMD_GO);
    EXPECT_EQ(CMD.OUTNAM, "out.f90");
}

TEST_F(CommandLineTest, ImproperFileNames) {
    // 81 characters are already too long for an output or listing name.
    const std::string longName(81, 'n');
    // Unlike the value of -O, a name that begins with a minus is not read again as an option: in
    // -o -xa the text -xa is reported as the improper name. An option at the end of the line has
    // no name to take and is reported itself.
    const std::pair<std::vector<std::string>, std::string> cases[] = {
        {{"p.f", "-o"}, "-o"},
        {{"-o", "-xa", "p.f"}, "-xa"},
        {{"-l", "-o", "x"}, "-o"},
        {{"-o", longName, "p.f"}, longName},
        {{"-l", longName, "p.f"}, longName},
        {{"p.f", "-W"}, "-W"},
    };
    for (const auto& [args, shown] : cases) {
        resetProcessState();
        TERMINAL.toMemory();
        EXPECT_EQ(commandLine(args), CMD_FAILED) << shown;
        auto out = terminal();
        ASSERT_GE(out.size(), 2u);
        EXPECT_EQ(out[0], " zoltx:  Improper file name - " + shown);
        EXPECT_EQ(out[1], USAGE_FIRST);
    }
    // -l -o x: the name found instead is still stored, and x is an input.
    resetProcessState();
    TERMINAL.toMemory();
    commandLine({"-l", "-o", "x"});
    EXPECT_EQ(CMD.LSTNAM, "-o");
    EXPECT_EQ(inputs(), std::vector<std::string>{"x"});
}

TEST_F(CommandLineTest, PrefixAndItsLength) {
    // The length is kept next to the prefix and has to match it: 2 for XY, and 1 for the default V
    // when -A is absent.
    EXPECT_EQ(commandLine({"-A", "XY", "p.f"}), CMD_GO);
    EXPECT_EQ(CMD.PREFIX, "XY");
    EXPECT_EQ(CMD.PREFIXLEN, 2);
    resetProcessState();
    TERMINAL.toMemory();
    commandLine({"p.f"});
    EXPECT_EQ(CMD.PREFIX, "V");
    EXPECT_EQ(CMD.PREFIXLEN, 1);
}

TEST_F(CommandLineTest, InputPositionsSkipOptions) {
    // The empty argument is skipped and out.f90 belongs to -o, so three inputs remain. They are
    // numbered without gaps from 1 to 3, and the current one starts at the first.
    EXPECT_EQ(commandLine({"a.f", "-xb", "b.f", "", "-o", "out.f90", "c.f"}), CMD_GO);
    EXPECT_EQ(inputs(), (std::vector<std::string>{"a.f", "b.f", "c.f"}));
    EXPECT_EQ(CMD.INPFST, 1);
    EXPECT_EQ(CMD.INPCUR, 1);
    EXPECT_EQ(CMD.INPLST, 3);
}

TEST_F(CommandLineTest, MemoryOptimisationRoutines) {
    // Names are stored in upper case. What stands before the colon is one name, comma included, so
    // ab,cd:ef gives AB,CD and EF; after the colon commas separate, so abc:d,e gives three. A long
    // name is cut to 16 characters.
    const std::pair<std::string, std::vector<std::string>> cases[] = {
        {"-Rabc:d,e", {"ABC", "D", "E"}},
        {"-Ra:b", {"A", "B"}},
        {"-Rab,cd:ef", {"AB,CD", "EF"}},
        {"-Rverylongroutinename", {"VERYLONGROUTINEN"}},
    };
    for (const auto& [arg, names] : cases) {
        resetProcessState();
        TERMINAL.toMemory();
        commandLine({arg, "p.f"});
        // The names occupy places 1 to MEMCNT of the array, so place 0 is left out of the
        // comparison.
        std::vector<std::string> got(CMD.MEMRTN + 1, CMD.MEMRTN + 1 + CMD.MEMCNT);
        EXPECT_EQ(got, names) << arg;
    }
}

TEST_F(CommandLineTest, IncludeDirectoriesKeepTen) {
    std::vector<std::string> args;
    for (int k = 1; k <= 11; ++k) {
        args.push_back("-H");
        args.push_back("dir" + std::to_string(k));
    }
    args.push_back("-Hglued");
    args.push_back("p.f");
    EXPECT_EQ(commandLine(args), CMD_GO);
    // Eleven separate directories and the glued one are counted as 12, while the ten checked below
    // are the first ten given. The count can therefore exceed the stored names and is no bound for
    // reading INCDIR.
    EXPECT_EQ(CMD.INCCNT, 12);
    for (int k = 1; k <= 10; ++k) {
        EXPECT_EQ(CMD.INCDIR[k], "dir" + std::to_string(k));
        EXPECT_EQ(CMD.INCLEN[k], static_cast<int>(CMD.INCDIR[k].size()));
    }
    EXPECT_EQ(inputs(), std::vector<std::string>{"p.f"});
}

TEST_F(CommandLineTest, GlobalDirectiveGoesToTheLineRecord) {
    EXPECT_EQ(commandLine({"-Dvector", "p.f"}), CMD_GO);
    // A directive that names no routine is applied at once: it is placed in the line record behind
    // the global directive prefix, as if read from a source line. The record is padded to 132
    // columns but has a length of 72.
    EXPECT_EQ(LREC.LINE, padRight("CZD$G vector", 132));
    EXPECT_EQ(LREC.LENGTH, 72);
    // Both counts stand at 1 with nothing stored, since they name the next free place and not the
    // number in use.
    EXPECT_EQ(CMD.GRPCNT, 1);
    EXPECT_EQ(CMD.RTNCNT, 1);
}

TEST_F(CommandLineTest, DirectiveGroupsForRoutines) {
    EXPECT_EQ(commandLine({"-Dnovector:sub1,sub2", "-D", "depchk:main#7", "p.f"}), CMD_GO);
    // Two groups leave the next free group at 3, and three routines leave the next free routine at
    // 4.
    EXPECT_EQ(CMD.GRPCNT, 3);
    EXPECT_EQ(CMD.DIRGRP[1], "novector");
    // The #7 written after the routine name is moved to the directive text, so the routine is
    // stored as plain main.
    EXPECT_EQ(CMD.DIRGRP[2], "depchk#7");
    EXPECT_EQ(CMD.RTNCNT, 4);
    EXPECT_EQ(CMD.DIRRTN[1], "sub1");
    EXPECT_EQ(CMD.DIRRTN[2], "sub2");
    EXPECT_EQ(CMD.DIRRTN[3], "main");
    // RTNGRP leads from a routine to its directives: sub1 and sub2 share group 1, main has group
    // 2.
    EXPECT_EQ(CMD.RTNGRP[1], 1);
    EXPECT_EQ(CMD.RTNGRP[2], 1);
    EXPECT_EQ(CMD.RTNGRP[3], 2);
    EXPECT_EQ(LREC.LENGTH, 0);  // nothing applied at once
}

TEST_F(CommandLineTest, DirectiveTablesStopAtTheirCapacity) {
    std::vector<std::string> args;
    // Each argument adds one group and two routine names, 120 names in total, which is more than
    // the routine table holds.
    for (int k = 0; k < 60; ++k) args.push_back("-Dnovector:a" + std::to_string(k) + ",b");
    args.push_back("p.f");
    EXPECT_EQ(commandLine(args), CMD_GO);
    // The next free place stops one past the end. The last name kept is the second one of group
    // 50; later ones are dropped with a warning, and the command line still succeeds.
    EXPECT_EQ(CMD.RTNCNT, DIRRTN_MAX + 1);
    EXPECT_EQ(CMD.DIRRTN[DIRRTN_MAX], "b");
    EXPECT_EQ(CMD.RTNGRP[DIRRTN_MAX], 50);
    EXPECT_GT(MSG.MSGCNT[MSG_W], 0);
}

TEST_F(CommandLineTest, SwitchFileIsReadButAppliesNothing) {
    ScratchDir::write("sw.txt", "-xa -yb -(abc)/x\n-second line\n");
    const OptionWords before = OPT;
    // The file name may be separate or glued, and the second file does not exist: that brings
    // neither a message nor a failure.
    EXPECT_EQ(commandLine({"-K", "sw.txt", "-Knosuch.txt", "p.f"}), CMD_GO);
    EXPECT_EQ(test::changedWords(before, OPT), (test::Words{{"SHORTHEADING", "T"}}));
    EXPECT_TRUE(CMD.CLSWTX.empty());
    EXPECT_TRUE(terminal().empty());
    // The second argument is the length of the text, 16 characters here. Words that follow a minus
    // or a comma are returned without it; the bracketed text and the /x after it are left out.
    EXPECT_EQ(CMDOPS("-xa -yb -(abc)/x", 16), (std::vector<std::string>{"xa", "yb"}));
    // The a has no separator in front of it and is not returned, whereas b after the comma is,
    // without its brackets.
    EXPECT_EQ(CMDOPS("a,b(c)", 6), (std::vector<std::string>{"b"}));
}

}  // namespace
}  // namespace zolt
