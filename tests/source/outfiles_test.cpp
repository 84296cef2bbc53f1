// Output and listing files: the naming rules, absolute names, the refusal
// of a name that is an input file, the generated-file list and the closing
// of named files when a switch turns them off.
#include "source/outfiles.h"

#include <sys/resource.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "core/msg.h"
#include "driver/cmdline.h"
#include "source/infiles.h"
#include "core/options.h"
#include "core/runstate.h"
#include "driver/switches.h"
#include "support/scratch_dir.h"
#include "writer/writerwords.h"

namespace zolt {
namespace {

using test::ScratchDir;

class OutputFileTest : public test::FilesTest {
protected:
    // The terminal shows message 255 for that name (the printer may wrap it).
    static bool mentions255(const std::string& name) {
        const std::string& t = TERMINAL.text();
        return t.find(" Fatal, line 1:") != std::string::npos &&
               t.find("Error opening output file ( possibly permission denied )") != std::string::npos &&
               t.find("(" + name + ")") != std::string::npos;
    }
};

struct NameCase {
    const char* setting;
    std::function<void()> set;
    std::string base;
    std::string name;
    bool unknown = false;
};

void noDirection() {}
void freeOutputOff() {
    OPT.FREEOUT_SET = true;
    OPT.FREEOUT = false;
}
void oldnew() { OPT.OLDNEWSEL = true; }
void oldnewFixedOut() {
    oldnew();
    freeOutputOff();
}
void newnew() { OPT.NEWNEWSEL = true; }
void oldold() { OPT.OLDOLDSEL = true; }
void oldoldPrefixX() {
    oldold();
    CMD.PREFIX.assign(1, 'X');
}
void newold() { OPT.NEWOLDSEL = true; }
void checkOnly() { OPT.CHECKONLY = true; }
void outDir() {
    CMD.OUTDIR = "out";
    CMD.OUTDIRSET = true;
}
void outDirOldold() {
    outDir();
    oldold();
}
void outDirFixedOut() {
    outDir();
    freeOutputOff();
}

TEST_F(OutputFileTest, NamingRules) {
    const NameCase cases[] = {
        {"none", noDirection, "prog.f", "prog.f90"},
        {"none", noDirection, "prog.F", "prog.f90"},
        {"none", noDirection, "prog.for", "prog.f90"},
        {"none", noDirection, "prog.FOR", "prog.f90"},
        {"none", noDirection, "prog.F90", "prog_V.f90"},
        {"none", noDirection, "prog.f90", "prog_V.f90"},
        {"none", noDirection, "prog.m", "prog.m"},
        {"none", noDirection, "prog.txt", "prog.txt", true},
        {"none", noDirection, "prog", "prog", true},
        {"-yb", freeOutputOff, "prog.f", "prog_V.f"},
        {"-yb", freeOutputOff, "prog.for", "prog_V.f"},
        {"-oldnew", oldnew, "x.f", "x.f90"},
        {"-oldnew", oldnew, "x.F", "x.F90"},
        {"-oldnew", oldnew, "x.for", "x.f90"},
        {"-oldnew", oldnew, "b.f90", "Vb.f90"},
        {"-oldnew", oldnew, "b.txt", "Vb.txt"},
        {"-oldnew -yb", oldnewFixedOut, "x.f", "x_V.f"},
        {"-newnew", newnew, "prog.f90", "Vprog.f90"},
        {"-oldold", oldold, "p.f", "Vp.f"},
        {"-oldold -A X", oldoldPrefixX, "p.f", "Xp.f"},
        {".m first", newold, "x.f90", "x.f"},
        {".m first", newold, "x.F90", "x.F"},
        {".m first", newold, "x.m", "x.m"},
        {"-fchek", checkOnly, "x.f", "x.f"},
        {"-W out", outDir, "prog.f", "out/prog.f90"},
        {"-W out", outDir, "prog.F90", "out/prog_V.f90"},
        {"-W out -oldold", outDirOldold, "p.f", "out/p.f"},
        {"-W out -yb", outDirFixedOut, "p.f", "out/p.f"},
    };
    for (const NameCase& c : cases) {
        resetProcessState();
        c.set();
        bool unknown = false;
        EXPECT_EQ(buildOutputName(c.base, unknown), c.name) << c.setting << " " << c.base;
        EXPECT_EQ(unknown, c.unknown) << c.setting << " " << c.base;
    }
}

TEST_F(OutputFileTest, GeneratedListNames) {
    EXPECT_EQ(generatedListName("prog.f"), "prog.dir");
    EXPECT_EQ(generatedListName("a.b.f90"), "a.b.dir");
    EXPECT_EQ(generatedListName("prog"), "prog.dir");
}

TEST_F(OutputFileTest, AbsoluteNames) {
    const std::string cases[][3] = {
        {"/home/u", "prog.f", "/home/u/prog.f"},
        {"/home/u", "./prog.f", "/home/u/prog.f"},
        {"/home/u/dir", "../dir/prog.f", "/home/u/dir/prog.f"},
        {"/home/u", "a/./b/../c.f", "/home/u/a/c.f"},
        {"/home/u", "a/../../x.f", "/home/x.f"},
        {"/a", "../../../x.f", "/x.f"},
        {"/", "x.f", "/x.f"},
        {"/home/u", "/tmp//y/./z.f", "/tmp/y/z.f"},
        {"/home/u", "dir/", "/home/u/dir"},
        {"/home/u/.", "x.f", "/home/u/x.f"},
        {"/home/u/..", "x.f", "/home/x.f"},
        {"/", "..", "/"},
        {"/", "", "/"},
        {"/home/u", "/", "/"},
        // Plain names under directories that are not in absolute form, each
        // after one that is.
        {"/home/u", ".", "/home/u"},
        {"/home/u", "..", "/home"},
        {"/home/u/", "x.f", "/home/u/x.f"},
        {"/home/u", "x.f", "/home/u/x.f"},
        {"/home//u", "x.f", "/home/u/x.f"},
        {"/home/u", "x.f", "/home/u/x.f"},
        {"/home/./u", "x.f", "/home/u/x.f"},
        {"home/u", "x.f", "/home/u/x.f"},
    };
    for (const auto& c : cases) EXPECT_EQ(MKAPFN(c[0], c[1]), c[2]) << c[0] << " " << c[1];
}

// A name that is no file is an input or a file read by its name or its
// absolute form; a file read later counts, and a reset or another command
// line forgets what the last run read.
TEST_F(OutputFileTest, NameOfNoFileMatchesInputsAndFilesReadByAbsoluteForm) {
    ScratchDir::write("dir/keep.f", "      END\n");
    std::filesystem::current_path("dir");
    const std::string here = std::filesystem::current_path().string();
    resetProcessState();
    ASSERT_EQ(commandLine({"a.f"}), CMD_GO);
    EXPECT_TRUE(isInputFile("a.f"));
    EXPECT_TRUE(isInputFile("./sub/../a.f"));
    EXPECT_FALSE(isInputFile("gone.inc"));
    noteReadFile("gone.inc");
    EXPECT_TRUE(isInputFile("gone.inc"));
    EXPECT_TRUE(isInputFile(here + "/gone.inc"));
    EXPECT_FALSE(isInputFile("other.inc"));
    EXPECT_FALSE(isInputFile("b.f"));
    resetProcessState();
    ASSERT_EQ(commandLine({"b.f"}), CMD_GO);
    EXPECT_FALSE(isInputFile("gone.inc"));
    EXPECT_FALSE(isInputFile("a.f"));
    EXPECT_TRUE(isInputFile("../dir/b.f"));
}

// Two names are one file when their device and inode agree, as the kept
// statuses tell; a file the run made itself, whose inode is not kept, is
// asked of the system.
TEST_F(OutputFileTest, SameFileByDeviceAndInode) {
    ScratchDir::write("dir/a.f", "      END\n");
    ScratchDir::write("dir/b.f", "      END\n");
    std::filesystem::current_path("dir");
    std::filesystem::create_hard_link("a.f", "hard.f");
    std::filesystem::create_symlink("a.f", "soft.f");
    OutUnit made;
    ASSERT_TRUE(made.toReplacement("made.f"));
    ASSERT_TRUE(made.line("      END"));
    ASSERT_TRUE(made.close());
    std::filesystem::create_hard_link("made.f", "madelink.f");
    // Made behind the units' back.
    for (const char* name : {"hard.f", "soft.f", "madelink.f"}) forgetPathStatus(name);
    const struct {
        const char* a;
        const char* b;
        bool same;
    } cases[] = {
        {"a.f", "hard.f", true},   {"hard.f", "a.f", true},      {"a.f", "soft.f", true},
        {"a.f", "b.f", false},     {"a.f", "gone.f", false},     {"gone.f", "a.f", false},
        {"made.f", "madelink.f", true}, {"madelink.f", "made.f", true}, {"made.f", "a.f", false},
    };
    for (int round = 0; round < 2; ++round)  // the second with every status kept
        for (const auto& c : cases) EXPECT_EQ(sameFile(c.a, c.b), c.same) << c.a << " " << c.b << " " << round;
}

// An -o or -l name that is one of the input files, however it is written,
// is refused and the input stays as it was.
TEST_F(OutputFileTest, CommandLineNameThatIsAnInputIsRefused) {
    ScratchDir::write("dir/p.f", "      END\n");
    std::filesystem::current_path("dir");
    std::filesystem::create_symlink("p.f", "link.f");
    const std::vector<std::string> names[] = {
        {"-o", "p.f"}, {"-o", "./p.f"}, {"-o", "../dir/p.f"}, {"-o", "link.f"}, {"-l", "p.f"}, {"-o", "sub/../p.f"},
    };
    for (const auto& name : names) {
        resetProcessState();
        TERMINAL.toMemory();
        LSTUNIT.toMemory();
        ASSERT_EQ(commandLine({name[0], name[1], "p.f"}), CMD_GO);
        OPNFLS();
        EXPECT_TRUE(RUN.ABANDON) << name[1];
        EXPECT_EQ(MSG.MSGCNT[MSG_F], 1) << name[1];
        EXPECT_FALSE(OPT.WRITEOUT);
        EXPECT_FALSE(OPT.LISTING);
        EXPECT_FALSE(OUTUNIT.isOpen());
        EXPECT_EQ(LSTUNIT.kind(), OutUnit::Kind::Memory);
        EXPECT_TRUE(mentions255(name[1])) << TERMINAL.text();
        EXPECT_EQ(ScratchDir::read("p.f"), "      END\n");
    }
}

TEST_F(OutputFileTest, NamedOutputIsEmptiedAndListingKeptUntilTheFirstInput) {
    ScratchDir::write("p.f", "      END\n");
    ScratchDir::write("out.f90", "old text\n");
    ScratchDir::write("out.lst", "old listing\n");
    ASSERT_EQ(commandLine({"-o", "out.f90", "-l", "out.lst", "p.f"}), CMD_GO);
    WRITER.OUTCNT = 7;
    OPNFLS();
    EXPECT_FALSE(RUN.ABANDON);
    EXPECT_EQ(WRITER.OUTCNT, 0);
    EXPECT_TRUE(OUTUNIT.isOpen());
    EXPECT_EQ(LSTUNIT.kind(), OutUnit::Kind::File);
    // The old files stay whole until the new ones are closed.
    EXPECT_EQ(ScratchDir::read("out.f90"), "old text\n");
    LSTUNIT.line("kept");
    closeRunFiles();
    EXPECT_EQ(ScratchDir::read("out.f90"), "");
    EXPECT_EQ(ScratchDir::read("out.lst"), "old listing\nkept\n");

    resetProcessState();
    ASSERT_EQ(commandLine({"-l", "out.lst", "p.f"}), CMD_GO);
    OPNFLS();
    emptyListingFile();
    EXPECT_EQ(LSTUNIT.kind(), OutUnit::Kind::File);
    LSTUNIT.line("new");
    closeRunFiles();
    EXPECT_EQ(ScratchDir::read("out.lst"), "new\n");
}

TEST_F(OutputFileTest, NamedFilesThatCannotBeOpened) {
    ScratchDir::write("p.f", "      END\n");
    ASSERT_EQ(commandLine({"-o", "nodir/out.f90", "p.f"}), CMD_GO);
    OPNFLS();
    EXPECT_FALSE(RUN.ABANDON);
    EXPECT_FALSE(OPT.WRITEOUT);
    EXPECT_EQ(MSG.MSGCNT[MSG_W], 1);

    resetProcessState();
    TERMINAL.toMemory();
    ASSERT_EQ(commandLine({"-l", "nodir/out.lst", "p.f"}), CMD_GO);
    OPNFLS();
    EXPECT_FALSE(OPT.LISTING_G);
    EXPECT_TRUE(LSTUNIT.isStdout());
    EXPECT_EQ(MSG.MSGCNT[MSG_W], 1);
}

// A named file that a switch turns off is not written: an old file stays
// as it was and a new one does not appear.
TEST_F(OutputFileTest, SwitchesTurningTheFilesOffLeaveThemAlone) {
    for (bool old : {true, false}) {
        resetProcessState();
        TERMINAL.toMemory();
        ScratchDir::write("p.f", "      END\n");
        std::filesystem::remove("out.f90");
        std::filesystem::remove("out.lst");
        if (old) {
            ScratchDir::write("out.f90", "old text\n");
            ScratchDir::write("out.lst", "old listing\n");
        }
        ASSERT_EQ(commandLine({"-o", "out.f90", "-l", "out.lst", "-dX", "-qL", "p.f"}), CMD_GO);
        OPNFLS();
        RDSWCH();
        EXPECT_FALSE(OPT.WRITEOUT);
        EXPECT_FALSE(OPT.LISTING);
        EXPECT_FALSE(OUTUNIT.isOpen());
        EXPECT_TRUE(LSTUNIT.isStdout());
        putOutputLine("      END");
        closeRunFiles();
        EXPECT_EQ(ScratchDir::exists("out.f90"), old);
        EXPECT_EQ(ScratchDir::exists("out.lst"), old);
        if (old) {
            EXPECT_EQ(ScratchDir::read("out.f90"), "old text\n");
            EXPECT_EQ(ScratchDir::read("out.lst"), "old listing\n");
        }
        EXPECT_FALSE(OUTF.FAILED);
    }
}

// Switched off before the first input is open, the named files are not
// opened at all.
TEST_F(OutputFileTest, FilesSwitchedOffBeforeTheyAreOpenedAreNotOpened) {
    ScratchDir::write("p.f", "      END\n");
    ScratchDir::write("out.f90", "old text\n");
    ASSERT_EQ(commandLine({"-o", "out.f90", "-l", "out.lst", "-dX", "-qL", "p.f"}), CMD_GO);
    RDSWCH();
    OPNFLS();
    EXPECT_FALSE(OUTUNIT.isOpen());
    EXPECT_NE(LSTUNIT.kind(), OutUnit::Kind::File);
    closeRunFiles();
    EXPECT_EQ(ScratchDir::read("out.f90"), "old text\n");
    EXPECT_FALSE(ScratchDir::exists("out.lst"));
}

// Output turned off (by a directive) drops the input's own output as
// well: the old file stays as it was and the list does not name it.
TEST_F(OutputFileTest, TurningOffDropsTheInputsOutput) {
    ScratchDir::write("p.f", "      END\n");
    ScratchDir::write("p.f90", "old\n");
    ASSERT_EQ(commandLine({"p.f"}), CMD_GO);
    int status = 0;
    GETNXT(status);
    ASSERT_EQ(status, GETNXT_OPEN);
    putOutputLine("      END");
    closeNamedOutputFile();
    closeNamedListingFile();
    EXPECT_FALSE(OUTUNIT.isOpen());
    EXPECT_EQ(LSTUNIT.kind(), OutUnit::Kind::Memory);
    closeRunFiles();
    EXPECT_EQ(ScratchDir::read("p.f90"), "old\n");
    EXPECT_EQ(ScratchDir::read("p.dir"), "");
}

TEST_F(OutputFileTest, GeneratedFileList) {
    ScratchDir::write("src/a.f", "      END\n");
    ScratchDir::write("b.f90", "      END\n");
    ScratchDir::write("a.dir", "stale\nlines\n");
    ASSERT_EQ(commandLine({"src/a.f", "b.f90"}), CMD_GO);
    int status = 0;
    GETNXT(status);
    ASSERT_EQ(status, GETNXT_OPEN);
    EXPECT_EQ(WRITER.OUTCNT, 1);
    addGeneratedFile("zoltkind.f90   ");
    advanceInputFile();
    GETNXT(status);
    ASSERT_EQ(status, GETNXT_OPEN);
    closeRunFiles();
    EXPECT_EQ(ScratchDir::read("a.dir"), "a.f90\nzoltkind.f90\n");
    EXPECT_EQ(ScratchDir::read("b.dir"), "Vb.f90\n");
    EXPECT_TRUE(ScratchDir::exists("a.f90"));  // in the current directory
    EXPECT_TRUE(ScratchDir::exists("Vb.f90"));
}

TEST_F(OutputFileTest, CommandLineOutputHasNoListLine) {
    ScratchDir::write("p.f", "      END\n");
    ASSERT_EQ(commandLine({"-o", "out.f90", "p.f"}), CMD_GO);
    OPNFLS();
    int status = 0;
    GETNXT(status);
    ASSERT_EQ(status, GETNXT_OPEN);
    closeRunFiles();
    EXPECT_EQ(ScratchDir::read("p.dir"), "");
    EXPECT_FALSE(ScratchDir::exists("p.f90"));
}

TEST_F(OutputFileTest, OutputDirectory) {
    ScratchDir::write("p.f", "      END\n");
    std::filesystem::create_directory("out");
    ASSERT_EQ(commandLine({"-W", "out", "p.f"}), CMD_GO);
    int status = 0;
    GETNXT(status);
    ASSERT_EQ(status, GETNXT_OPEN);
    closeRunFiles();
    EXPECT_TRUE(ScratchDir::exists("out/p.f90"));
    EXPECT_EQ(ScratchDir::read("p.dir"), "out/p.f90\n");
}

// A built output name that is an input file: the input stays as it was and
// the reading ends.
TEST_F(OutputFileTest, BuiltNameThatIsAnInputIsRefused) {
    const std::vector<std::string> runs[] = {
        {"p.txt"},                          // unknown suffix: the name is unchanged
        {"-W", "src", "-oldold", "src/p.f"},  // output directory = the input's own
    };
    for (const auto& args : runs) {
        resetProcessState();
        TERMINAL.toMemory();
        ScratchDir::write("p.txt", "text\n");
        ScratchDir::write("src/p.f", "      END\n");
        ASSERT_EQ(commandLine(args), CMD_GO);
        int status = 0;
        GETNXT(status);
        EXPECT_EQ(status, GETNXT_FAILED) << args.back();
        EXPECT_EQ(MSG.MSGCNT[MSG_F], 1) << args.back();
        EXPECT_EQ(INF.NOTFND, 1);  // the run fails
        closeRunFiles();
        EXPECT_EQ(ScratchDir::read("p.txt"), "text\n");
        EXPECT_EQ(ScratchDir::read("src/p.f"), "      END\n");
    }
}

// An input whose output would be written over another input, or over an
// output this run has written, is passed over; the next input is read.
TEST_F(OutputFileTest, InputWhoseOutputClashesIsPassedOver) {
    const std::vector<std::string> runs[] = {
        {"a.f", "a.f90"},    // a.f90, the output of a.f, is the next input
        {"d1/p.f", "d2/p.f", "q.f"},  // p.f90 and p.dir are the first's
    };
    for (const auto& args : runs) {
        resetProcessState();
        TERMINAL.toMemory();
        ScratchDir::write("a.f", "      END\n");
        ScratchDir::write("a.f90", "      END\n");
        ScratchDir::write("d1/p.f", "      END\n");
        ScratchDir::write("d2/p.f", "      END\n");
        ScratchDir::write("q.f", "      END\n");
        ASSERT_EQ(commandLine(args), CMD_GO);
        int status = 0;
        GETNXT(status);
        ASSERT_EQ(status, GETNXT_OPEN) << args.front();
        if (args.size() == 3) {
            EXPECT_EQ(INF.CURNAM, "d1/p.f");
            addGeneratedFile("first");
            advanceInputFile();
            GETNXT(status);
            ASSERT_EQ(status, GETNXT_OPEN);
        }
        EXPECT_EQ(INF.CURNAM, args.back());
        EXPECT_EQ(INF.NOTFND, 1);
        // An input named like the output keeps message 255; a list of the
        // run is named with what it is.
        if (args.size() == 3) {
            EXPECT_NE(TERMINAL.text().find(" zoltx:  cannot write p.dir: the file list of d2/p.f would replace the "
                                           "file list of d1/p.f"),
                      std::string::npos)
                << TERMINAL.text();
        } else {
            EXPECT_TRUE(mentions255("a.f90")) << TERMINAL.text();
        }
        EXPECT_TRUE(OPT.WRITEOUT);
        closeRunFiles();
        EXPECT_EQ(ScratchDir::read("a.f90"), "      END\n");
        if (args.size() == 3) {
            EXPECT_EQ(ScratchDir::read("p.dir"), "p.f90\nfirst\n");
        }
    }
}

TEST_F(OutputFileTest, ListNameThatIsAnInputIsRefused) {
    ScratchDir::write("x.dir", "keep\n");
    ASSERT_EQ(commandLine({"-oldold", "x.dir"}), CMD_GO);
    int status = 0;
    GETNXT(status);
    EXPECT_EQ(status, GETNXT_FAILED);
    EXPECT_EQ(ScratchDir::read("x.dir"), "keep\n");
    EXPECT_TRUE(mentions255("x.dir")) << TERMINAL.text();
}

TEST_F(OutputFileTest, UnknownSuffixWarns) {
    ScratchDir::write("sub/p.txt", "text\n");
    ASSERT_EQ(commandLine({"sub/p.txt"}), CMD_GO);
    int status = 0;
    GETNXT(status);
    EXPECT_EQ(status, GETNXT_OPEN);  // p.txt in the current directory is no input
    EXPECT_EQ(MSG.MSGCNT[MSG_W], 1);
    EXPECT_FALSE(OPT.OLDNEWSEL || OPT.NEWNEWMODE || OPT.NEWOLDSEL || OPT.OLDNEWMODE);
    closeRunFiles();
    EXPECT_TRUE(ScratchDir::exists("p.txt"));
    EXPECT_EQ(ScratchDir::read("p.dir"), "p.txt\n");
}

}  // namespace
}  // namespace zolt

namespace zolt {
namespace {

using test::ScratchDir;

class RunFilesTest : public test::FilesTest {
protected:
    static bool mentions255(const std::string& name) {
        const std::string& t = TERMINAL.text();
        return t.find("Error opening output file ( possibly permission denied )") != std::string::npos &&
               t.find("(" + name + ")") != std::string::npos;
    }
};

// The output, the listing and every input's list are three different files,
// and none is a file the run reads: a clash ends the run before anything is
// written.
TEST_F(RunFilesTest, NamedFilesThatClashAreRefused) {
    const std::vector<std::string> runs[] = {
        {"-o", "x.out", "-l", "x.out", "a.f"},
        {"-l", "a.dir", "a.f"},
        {"-o", "a.dir", "a.f"},
        {"-Ksw.txt", "-o", "sw.txt", "a.f"},
    };
    for (const auto& args : runs) {
        resetProcessState();
        TERMINAL.toMemory();
        ScratchDir::write("a.f", "      END\n");
        ScratchDir::write("x.out", "old\n");
        ScratchDir::write("a.dir", "old\n");
        ScratchDir::write("sw.txt", "old\n");
        ASSERT_EQ(commandLine(args), CMD_GO);
        OPNFLS();
        EXPECT_TRUE(RUN.ABANDON) << args[1];
        EXPECT_TRUE(mentions255(args[args.size() - 2])) << TERMINAL.text();
        closeRunFiles();
        for (const char* f : {"x.out", "a.dir", "sw.txt"}) EXPECT_EQ(ScratchDir::read(f), "old\n") << f;
    }
}

// An INCLUDE file found while reading that is the output, the listing or
// the list being written: that file is dropped with message 255 and the
// include is left as it was.
TEST_F(RunFilesTest, AnIncludeThatIsBeingWrittenIsNeverWrittenOver) {
    const std::vector<std::string> runs[] = {
        {"-o", "defs.inc", "p.f"},
        {"-l", "defs.inc", "p.f"},
        {"defs.f"},  // its list is defs.dir
    };
    for (const auto& args : runs) {
        resetProcessState();
        TERMINAL.toMemory();
        ScratchDir::write("p.f", "      END\n");
        ScratchDir::write("defs.f", "      END\n");
        ScratchDir::write("defs.inc", "      INTEGER I\n");
        ScratchDir::write("defs.dir", "      INTEGER J\n");
        ASSERT_EQ(commandLine(args), CMD_GO);
        OPNFLS();
        emptyListingFile();
        int status = 0;
        GETNXT(status);
        ASSERT_EQ(status, GETNXT_OPEN);
        putOutputLine("      END");
        LSTUNIT.line("listed");
        addGeneratedFile("gen.f90");
        const std::string include = args.size() == 1 ? "defs.dir" : "defs.inc";
        noteReadFile(include);
        EXPECT_EQ(MSG.MSGCNT[MSG_F], 1) << args[0];
        EXPECT_TRUE(mentions255(include)) << TERMINAL.text();
        closeRunFiles();
        EXPECT_TRUE(OUTF.FAILED);
        EXPECT_EQ(ScratchDir::read("defs.inc"), "      INTEGER I\n") << args[0];
        EXPECT_EQ(ScratchDir::read("defs.dir"), "      INTEGER J\n") << args[0];
    }
}

// A write or a close of the output that fails names the file and the
// system's reason and fails the run; the old file stays. A path that is
// no regular file (a device, a FIFO) is not written at all.
TEST_F(RunFilesTest, FailedWritesAndClosesFailTheRun) {
    ScratchDir::write("p.f", "      END\n");
    ::mkfifo("fifo.f90", 0600);
    for (const char* name : {"/dev/full", "fifo.f90"}) {
        resetProcessState();
        TERMINAL.toMemory();
        ASSERT_EQ(commandLine({"-o", name, "p.f"}), CMD_GO);
        OPNFLS();
        EXPECT_FALSE(OUTUNIT.isOpen());
        EXPECT_FALSE(putOutputLine("      END"));
        closeRunFiles();
        EXPECT_TRUE(OUTF.FAILED);
        EXPECT_EQ(MSG.MSGCNT[MSG_W], 0);
        EXPECT_EQ(terminal(), std::vector<std::string>{" zoltx:  cannot write " + std::string(name) +
                                                       ": not a regular file"});
    }

    resetProcessState();
    TERMINAL.toMemory();
    ScratchDir::write("out.f90", "old\n");
    ASSERT_EQ(commandLine({"-o", "out.f90", "p.f"}), CMD_GO);
    OPNFLS();
    EXPECT_TRUE(putOutputLine("first"));
    OUTUNIT.failRecord(1);
    EXPECT_FALSE(putOutputLine("second"));
    EXPECT_FALSE(OPT.WRITEOUT);
    closeRunFiles();
    EXPECT_TRUE(OUTF.FAILED);
    EXPECT_EQ(MSG.MSGCNT[MSG_W], 1);  // 319
    EXPECT_NE(TERMINAL.text().find("Not allowed to write to output file."), std::string::npos) << TERMINAL.text();
    EXPECT_NE(TERMINAL.text().find(" zoltx:  cannot write out.f90: No space left on device"), std::string::npos)
        << TERMINAL.text();
    EXPECT_EQ(ScratchDir::read("out.f90"), "old\n");
}

// The listing and a generated file that cannot be written are named too.
TEST_F(RunFilesTest, FailedListingAndGeneratedFilesAreNamed) {
    ScratchDir::write("p.f", "      END\n");
    ASSERT_EQ(commandLine({"-l", "/dev/full", "p.f"}), CMD_GO);
    OPNFLS();
    EXPECT_NE(LSTUNIT.kind(), OutUnit::Kind::File);
    closeRunFiles();
    EXPECT_TRUE(OUTF.FAILED);
    EXPECT_EQ(terminal(), std::vector<std::string>{" zoltx:  cannot write /dev/full: not a regular file"});

    resetProcessState();
    TERMINAL.toMemory();
    ASSERT_EQ(commandLine({"-l", "p.lst", "p.f"}), CMD_GO);
    OPNFLS();
    emptyListingFile();
    LSTUNIT.failRecord(1);
    LSTUNIT.line("listed");
    closeRunFiles();
    EXPECT_TRUE(OUTF.FAILED);
    EXPECT_EQ(terminal(), std::vector<std::string>{" zoltx:  cannot write p.lst: No space left on device"});
    EXPECT_FALSE(ScratchDir::exists("p.lst"));

    resetProcessState();
    TERMINAL.toMemory();
    EXPECT_FALSE(openSideFile("/dev/full"));
    EXPECT_FALSE(sideFileOpen());
    EXPECT_TRUE(OUTF.FAILED);
    EXPECT_EQ(terminal(), std::vector<std::string>{" zoltx:  cannot write /dev/full: not a regular file"});
}

// An output file that cannot be written whole, old or new, leaves no
// partial file and no temporary beside it, and its input's list does not
// name it. The output stays off for the rest of the run.
TEST_F(RunFilesTest, OutputThatFailsIsNotListed) {
    for (bool old : {false, true}) {
        resetProcessState();
        TERMINAL.toMemory();
        for (const auto& entry : std::filesystem::directory_iterator("."))
            std::filesystem::remove_all(entry.path());
        ScratchDir::write("a.f", "      END\n");
        ScratchDir::write("b.f", "      END\n");
        if (old) ScratchDir::write("a.f90", "old\n");
        ASSERT_EQ(commandLine({"a.f", "b.f"}), CMD_GO);
        int status = 0;
        GETNXT(status);
        ASSERT_EQ(status, GETNXT_OPEN);
        putOutputLine("      PROGRAM A");
        addGeneratedFile("a_I.f90");
        OUTUNIT.failRecord(1);
        putOutputLine("      END PROGRAM A");
        advanceInputFile();
        GETNXT(status);
        ASSERT_EQ(status, GETNXT_OPEN);
        EXPECT_FALSE(putOutputLine("      END"));
        closeRunFiles();
        EXPECT_TRUE(OUTF.FAILED);
        EXPECT_NE(TERMINAL.text().find(" zoltx:  cannot write a.f90: No space left on device"), std::string::npos)
            << TERMINAL.text();
        EXPECT_EQ(ScratchDir::read("a.dir"), "a_I.f90\n");
        EXPECT_EQ(ScratchDir::exists("a.f90"), old);
        if (old) {
            EXPECT_EQ(ScratchDir::read("a.f90"), "old\n");
        }
        EXPECT_EQ(ScratchDir::read("b.dir"), "");
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator("."))
            names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        const std::vector<std::string> want = old ? std::vector<std::string>{"a.dir", "a.f", "a.f90", "b.dir", "b.f"}
                                                  : std::vector<std::string>{"a.dir", "a.f", "b.dir", "b.f"};
        EXPECT_EQ(names, want);
    }
}

// A new output cut short by the system (here its file-size limit) is not
// left behind half written, and the run fails naming it.
TEST_F(RunFilesTest, NewOutputCutShortIsNotLeftBehind) {
    std::string source = "      PROGRAM BIG\n";
    for (int i = 1; i <= 200; ++i) source += "      X" + std::to_string(i) + " = " + std::to_string(i) + ".0\n";
    source += "      END\n";
    ScratchDir::write("p.f", source);
    setProcessArguments({"zoltx", "p.f"});
    struct rlimit saved {};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
    const auto savedSignal = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit small = saved;
    small.rlim_cur = 2048;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    const int status = runTranslator();
    ::setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, savedSignal);
    EXPECT_EQ(status, 32);
    EXPECT_NE(TERMINAL.text().find(" zoltx:  cannot write p.f90: File too large"), std::string::npos)
        << TERMINAL.text();
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator("."))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"p.dir", "p.f"}));
    EXPECT_EQ(ScratchDir::read("p.dir"), "");
}

}  // namespace
// Two files of one run never share a name, whatever the order: a
// generated file and an input's output are refused naming both, before
// anything is written; generated files share their names with each other.
TEST_F(RunFilesTest, FilesOfOneRunDoNotReplaceEachOther) {
    ScratchDir::write("a.f", "      END\n");
    ScratchDir::write("blk_C.f", "      END\n");
    for (bool moduleFirst : {true, false}) {
        resetProcessState();
        TERMINAL.toMemory();
        for (const char* f : {"blk_C.f90", "a.dir", "a.f90", "blk_C.dir"}) std::filesystem::remove(f);
        ASSERT_EQ(commandLine(moduleFirst ? std::vector<std::string>{"a.f", "blk_C.f"}
                                          : std::vector<std::string>{"blk_C.f", "a.f"}),
                  CMD_GO);
        int status = 0;
        GETNXT(status);
        ASSERT_EQ(status, GETNXT_OPEN);
        if (moduleFirst) {
            ASSERT_TRUE(openSideFile("blk_C.f90"));
            putOutputLine("      MODULE blk_C");
            ASSERT_TRUE(closeSideFile());
            EXPECT_TRUE(takeGeneratedFile("blk_C.f90"));  // asked again by a later unit
        }
        advanceInputFile();
        GETNXT(status);
        if (moduleFirst) {
            // blk_C.f is passed over; its output is not opened.
            EXPECT_EQ(OUTF.OUTFIL, "a.f90");
            EXPECT_EQ(INF.NOTFND, 1);
            EXPECT_EQ(ScratchDir::read("blk_C.f90"), "      MODULE blk_C\n");
            EXPECT_NE(TERMINAL.text().find(" zoltx:  cannot write blk_C.f90: the output of blk_C.f would replace "
                                           "a file generated for a.f"),
                      std::string::npos)
                << TERMINAL.text();
        } else {
            ASSERT_EQ(status, GETNXT_OPEN);
            EXPECT_FALSE(takeGeneratedFile("blk_C.f90"));
            EXPECT_FALSE(openSideFile("blk_C.f90"));
            EXPECT_NE(TERMINAL.text().find(" zoltx:  cannot write blk_C.f90: a file generated for a.f would "
                                           "replace the output of blk_C.f"),
                      std::string::npos)
                << TERMINAL.text();
        }
        closeRunFiles();
        EXPECT_TRUE(OUTF.FAILED);
    }
}

// A file made for an input that then fails goes away again with the other
// new files made for it, and its list names none of them; an old file
// replaced stays. A list written whole keeps the files of its input.
TEST_F(RunFilesTest, FailedInputTakesBackTheFilesItMade) {
    ScratchDir::write("a.f", "      END\n");
    ScratchDir::write("b.f", "      END\n");
    ScratchDir::write("old_I.f90", "old\n");
    ASSERT_EQ(commandLine({"a.f", "b.f"}), CMD_GO);
    int status = 0;
    GETNXT(status);
    ASSERT_EQ(status, GETNXT_OPEN);
    for (const char* name : {"a_I.f90", "old_I.f90", "blk_C.tmp"}) {
        ASSERT_TRUE(openSideFile(name));
        putOutputLine("      X");
        ASSERT_TRUE(closeSideFile());
        if (std::string(name) != "blk_C.tmp") addGeneratedFile(name);
    }
    putOutputLine("      END");
    advanceInputFile();
    GETNXT(status);  // a.f's list written whole: its files stay
    ASSERT_EQ(status, GETNXT_OPEN);
    EXPECT_EQ(ScratchDir::read("a.dir"), "a.f90\na_I.f90\nold_I.f90\n");
    ASSERT_TRUE(openSideFile("b_I.f90"));
    putOutputLine("      X");
    ASSERT_TRUE(closeSideFile());
    addGeneratedFile("b_I.f90");
    OUTUNIT.failRecord(1);
    putOutputLine("      END");
    closeRunFiles();
    EXPECT_TRUE(OUTF.FAILED);
    EXPECT_EQ(ScratchDir::read("b.dir"), "");
    EXPECT_FALSE(ScratchDir::exists("b_I.f90"));
    EXPECT_FALSE(ScratchDir::exists("b.f90"));
    for (const char* kept : {"a.f90", "a_I.f90", "blk_C.tmp"}) EXPECT_TRUE(ScratchDir::exists(kept)) << kept;
    EXPECT_EQ(ScratchDir::read("old_I.f90"), "      X\n");
}

}  // namespace zolt
