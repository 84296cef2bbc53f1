// Command files: lines as arguments, "." comment lines, nesting, a file
// given last, input names and values read from a file.
#include "driver/cmdfiles.h"

#include <string>
#include <vector>

#include "driver/cmdline.h"
#include "core/options.h"
#include "support/scratch_dir.h"

namespace zolt {
namespace {

using test::ScratchDir;

class CommandFileTest : public test::FilesTest {
protected:
    static std::vector<std::string> inputs() {
        return std::vector<std::string>(CMD.INPUTS.begin() + 1, CMD.INPUTS.end());
    }
};

TEST_F(CommandFileTest, LinesStandForArguments) {
    ScratchDir::write("opts.cmd", "-xa\n.comment\n-l\nout.lst\n");
    EXPECT_EQ(commandLine({"-F", "opts.cmd", "p.f"}), CMD_GO);
    const std::string switches = CMD.CLSWTX;
    const std::string listing = CMD.LSTNAM;
    const int argc = CMD.ARGCNT;
    EXPECT_EQ(switches, "-xa,");
    EXPECT_EQ(listing, "out.lst");
    EXPECT_TRUE(OPT.LISTING_G);
    EXPECT_EQ(argc, 3 + 3);  // the comment line is no argument

    // The same arguments on the command line.
    resetProcessState();
    TERMINAL.toMemory();
    EXPECT_EQ(commandLine({"-xa", "-l", "out.lst", "p.f"}), CMD_GO);
    EXPECT_EQ(CMD.CLSWTX, switches);
    EXPECT_EQ(CMD.LSTNAM, listing);
    EXPECT_EQ(inputs(), std::vector<std::string>{"p.f"});
}

// One argument per line: an option line with a blank is reported with its
// file and line and fails the command line, whatever follows it; a
// directive's text may hold blanks, and so may a value line.
TEST_F(CommandFileTest, OptionLineWithABlankIsAnError) {
    struct Case {
        const char* text;
        const char* error;  // nullptr: accepted
    };
    const Case cases[] = {
        {"-o out.f90\nprog.f\n", " zoltx:  cmd.txt, line 1: one argument per line - -o out.f90"},
        {". comment\n-xa -yb\n", " zoltx:  cmd.txt, line 2: one argument per line - -xa -yb"},
        {"-l\nout.lst\n-D NOVECTOR\n", " zoltx:  cmd.txt, line 3: one argument per line - -D NOVECTOR"},
        {"-DSWITCH, optoff=X\n", nullptr},
        {"-H\ninc dir\n", nullptr},
    };
    for (const Case& c : cases) {
        resetProcessState();
        TERMINAL.toMemory();
        ScratchDir::write("cmd.txt", c.text);
        const int status = commandLine({"-F", "cmd.txt", "other.f"});
        if (c.error == nullptr) {
            EXPECT_EQ(status, CMD_GO) << c.text;
            EXPECT_EQ(TERMINAL.text(), "") << c.text;
            continue;
        }
        EXPECT_EQ(status, CMD_FAILED) << c.text;
        EXPECT_EQ(terminal(), std::vector<std::string>{c.error}) << c.text;
        EXPECT_TRUE(CMD.OUTNAM.empty()) << c.text;
    }
}

TEST_F(CommandFileTest, FileGivenLastIsRead) {
    ScratchDir::write("opts.cmd", ". options\r\n-oldold\r\n");
    EXPECT_EQ(commandLine({"p.f", "-Fopts.cmd"}), CMD_GO);
    EXPECT_TRUE(OPT.OLDOLDSEL);
    EXPECT_EQ(inputs(), std::vector<std::string>{"p.f"});
}

TEST_F(CommandFileTest, InputNamesComeFromTheLine) {
    ScratchDir::write("files.cmd", "a.f\n-xb\nsub/b.f90\n");
    EXPECT_EQ(commandLine({"first.f", "-F", "files.cmd", "last.f"}), CMD_GO);
    EXPECT_EQ(inputs(), (std::vector<std::string>{"first.f", "a.f", "sub/b.f90", "last.f"}));
    EXPECT_EQ(CMD.CLSWTX, "-xb,");
}

TEST_F(CommandFileTest, EmptyFileAndBlankLines) {
    ScratchDir::write("empty.cmd", "");
    ScratchDir::write("blank.cmd", "\n   \n-xa\n");
    EXPECT_EQ(commandLine({"-Fempty.cmd", "-Fblank.cmd", "p.f"}), CMD_GO);
    EXPECT_EQ(inputs(), std::vector<std::string>{"p.f"});
    EXPECT_EQ(CMD.CLSWTX, "-xa,");
    EXPECT_EQ(CMD.ARGCNT, 3 + 3);
}

TEST_F(CommandFileTest, ValueThatBeginsWithAMinusIsReadAgain) {
    ScratchDir::write("opts.cmd", "-O\n-xa\n-Ppage\n-Z\n-yb\n");
    EXPECT_EQ(commandLine({"-F", "opts.cmd", "p.f"}), CMD_GO);
    EXPECT_EQ(OPT.OPTLEVEL, 3);
    EXPECT_EQ(CMD.CLSWTX, "-xa,page=,-yb,");
}

TEST_F(CommandFileTest, LinesAreCutAt180Characters) {
    ScratchDir::write("opts.cmd", "-Z" + std::string(200, 'a') + "\n");
    EXPECT_EQ(commandLine({"-F", "opts.cmd", "p.f"}), CMD_GO);
    EXPECT_EQ(CMD.CLSWTX, std::string(178, 'a') + ",");
}

// Nine files, each naming the next, are read; a tenth level ends the run.
TEST_F(CommandFileTest, NineLevelsDeep) {
    for (int k = 1; k <= 9; ++k) {
        std::string next = k < 9 ? "-F\nc" + std::to_string(k + 1) + ".cmd\n" : "-oldold\n";
        ScratchDir::write("c" + std::to_string(k) + ".cmd", "-Z" + std::to_string(k) + "\n" + next);
    }
    EXPECT_EQ(commandLine({"-Fc1.cmd", "p.f"}), CMD_GO);
    EXPECT_TRUE(OPT.OLDOLDSEL);
    EXPECT_EQ(CMD.CLSWTX, "1,2,3,4,5,6,7,8,9,");
    EXPECT_TRUE(terminal().empty());

    ScratchDir::write("c9.cmd", "-Z9\n-Fc10.cmd\n");
    ScratchDir::write("c10.cmd", "-oldold\n");
    resetProcessState();
    TERMINAL.toMemory();
    EXPECT_EQ(commandLine({"-Fc1.cmd", "-k", "p.f"}), CMD_FAILED);
    // Reading stops at once: the unknown option after it is not reached.
    EXPECT_EQ(terminal(), std::vector<std::string>{" zoltx:  Unable to process more than 9 nested command files"});
    EXPECT_FALSE(OPT.OLDOLDSEL);
    EXPECT_EQ(CMDF.CMDDEP, 0);  // every file closed
}

TEST_F(CommandFileTest, MissingFileIsReportedByItsName) {
    EXPECT_EQ(commandLine({"-F", "nosuch.cmd", "-k", "p.f"}), CMD_FAILED);
    auto out = terminal();
    ASSERT_GE(out.size(), 2u);
    EXPECT_EQ(out[0], " zoltx:  Cannot open command file - nosuch.cmd");
    // The remaining arguments are still read.
    EXPECT_EQ(out[1], " zoltx:  Unknown option - -k");
    EXPECT_FALSE(OPT.WRITEOUT);
    EXPECT_EQ(inputs(), std::vector<std::string>{"p.f"});
}

TEST_F(CommandFileTest, DirectoryIsNoCommandFile) {
    std::filesystem::create_directory("d.cmd");
    EXPECT_EQ(commandLine({"-Fd.cmd", "p.f"}), CMD_FAILED);
    EXPECT_EQ(terminal().front(), " zoltx:  Cannot open command file - d.cmd");
}

}  // namespace
}  // namespace zolt
