// Input files: opening them in turn, the direction and forms an extension
// chooses, the file table, the INCLUDE search and its messages, records.
#include "source/infiles.h"

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "core/msg.h"
#include "driver/cmdline.h"
#include "core/options.h"
#include "source/outfiles.h"
#include "core/runstate.h"
#include "core/stmtbuf.h"
#include "source/textio.h"
#include "support/scratch_dir.h"

namespace zolt {
namespace {

using test::ScratchDir;

// Drives the input side with real files in a scratch directory. open parses a command line and
// lets GETNXT open the first input; statement then fills the statement buffer from which INCLUD
// takes a file name, and a successful INCLUD raises INF.INCDEP, the level at which records are
// read next. Options, file table and message counts are global, so a test that needs a second run
// calls resetProcessState and sends the terminal to memory again.
class InputFileTest : public test::FilesTest {
protected:
    // The command line has to be parsed before GETNXT, which takes the inputs from it. For a
    // further input of the same run the tests call GETNXT themselves, as open would parse a new
    // command line.
    static int open(const std::vector<std::string>& args) {
        EXPECT_EQ(commandLine(args), CMD_GO);
        int status = 0;
        GETNXT(status);
        return status;
    }
    // The statement buffer as the reader leaves an INCLUDE line: no
    // blanks, the end-of-statement mark after it.
    static void statement(std::string_view text) {
        // Text is stored from index 1, and the mark is counted in NT: INCLUDE'a.inc' has 14
        // characters, so the mark sits at 15 and NT ends as 15.
        STMT.NT = 0;
        for (char c : text) STMT.TXT[++STMT.NT] = cellOf(c);
        STMT.TXT[++STMT.NT] = EOS_MARK;
    }
    static std::string firstRecord() {
        std::string record;
        if (readRecord(record) != 0) return "<none>";
        return trimRight(record);
    }
};

constexpr const char* END_LINE = "      END\n";

TEST_F(InputFileTest, InputsInTurnWithTheirNames) {
    ScratchDir::write("a.f", END_LINE);
    ScratchDir::write("b.f", END_LINE);
    // The switch between the two names is not taken for an input: only a.f and b.f are opened and
    // named on the terminal.
    ASSERT_EQ(open({"a.f", "-xb", "b.f"}), GETNXT_OPEN);
    EXPECT_EQ(INF.CURNAM, "a.f");
    EXPECT_EQ(INF.INCDEP, 1);
    EXPECT_EQ(INF.FILCNT, 1);
    EXPECT_TRUE(moreInputFiles());
    // Going on takes three steps in this order: close the file at level 1, move the list to the
    // next input, then let GETNXT open it.
    closeIncludeLevel(1);
    advanceInputFile();
    int status = 0;
    GETNXT(status);
    ASSERT_EQ(status, GETNXT_OPEN);
    EXPECT_EQ(INF.CURNAM, "b.f");
    EXPECT_EQ(INF.FILNAM[1], padRight("b.f", 80));  // the table starts again
    EXPECT_EQ(INF.FILCNT, 1);
    EXPECT_FALSE(moreInputFiles());
    EXPECT_EQ(terminal(), (std::vector<std::string>{"a.f:", "b.f:"}));
}

TEST_F(InputFileTest, SingleInputPrintsNoNameLine) {
    ScratchDir::write("p.f", END_LINE);
    ASSERT_EQ(open({"p.f"}), GETNXT_OPEN);
    EXPECT_TRUE(terminal().empty());
}

TEST_F(InputFileTest, MissingInputFiles) {
    ScratchDir::write("p.f", END_LINE);
    // A missing input is not the end of the run: it is reported and counted in NOTFND, and the
    // same GETNXT call goes on to p.f.
    ASSERT_EQ(open({"nosuch.f", "p.f"}), GETNXT_OPEN);
    EXPECT_EQ(terminal(), (std::vector<std::string>{
                              "nosuch.f:", " *** WARNING: CANNOT FIND INPUT FILE (nosuch.f) ***", "p.f:"}));
    EXPECT_EQ(INF.CURNAM, "p.f");
    EXPECT_EQ(INF.NOTFND, 1);

    resetProcessState();
    TERMINAL.toMemory();
    // With no other input left the status is GETNXT_END, and the name line is absent because there
    // is just one input. No .dir file is made for it either.
    EXPECT_EQ(open({"nosuch.f"}), GETNXT_END);
    EXPECT_EQ(terminal(), std::vector<std::string>{" *** WARNING: CANNOT FIND INPUT FILE (nosuch.f) ***"});
    EXPECT_FALSE(ScratchDir::exists("nosuch.dir"));
}

TEST_F(InputFileTest, InputThatCannotBeOpened) {
    // A directory exists under the name but cannot be read as an input, which sets this case apart
    // from a missing file: it ends in GETNXT_FAILED and a message of class MSG_F, not in a
    // warning.
    std::filesystem::create_directory("d.f");
    EXPECT_EQ(open({"d.f"}), GETNXT_FAILED);
    EXPECT_EQ(MSG.MSGCNT[MSG_F], 1);
    EXPECT_NE(TERMINAL.text().find("Cannot open input file. (d.f)"), std::string::npos) << TERMINAL.text();
}

TEST_F(InputFileTest, DirectoryAndBaseName) {
    ScratchDir::write("src/sub/main.f", END_LINE);
    ASSERT_EQ(open({"src/sub/main.f"}), GETNXT_OPEN);
    // The directory is kept without its last slash for the INCLUDE search. The output names come
    // from the base name alone, so they land in the current directory and not beside the source.
    EXPECT_EQ(INF.INPDIR, "src/sub");
    EXPECT_EQ(INF.BASNAM, "main.f");
    EXPECT_EQ(OUTUNIT.path(), "main.f90");  // written when it is closed
    EXPECT_EQ(DIRLIST.path(), "main.dir");
}

TEST_F(InputFileTest, ExtensionChoosesDirectionAndForms) {
    ScratchDir::write("p.f", END_LINE);
    ASSERT_EQ(open({"p.f"}), GETNXT_OPEN);
    EXPECT_TRUE(OPT.OLDNEWMODE && OPT.OLDNEWSEL && OPT.KEEPINCLUDE && OPT.RENUMBER);
    EXPECT_FALSE(OPT.NEWOLDMODE || OPT.NEWNEWMODE);
    EXPECT_FALSE(OPT.FREEIN);
    EXPECT_EQ(OPT.LINWID, 72);
    // Records are read 132 wide even though LINWID is 72.
    EXPECT_EQ(OPT.RDFMT, "(A132)");
    EXPECT_TRUE(OPT.FREEOUT);

    resetProcessState();
    TERMINAL.toMemory();
    ScratchDir::write("q.F90", END_LINE);
    // The upper-case extension counts as f90. Input and output are then both free form, and the
    // output name gets _V so that it differs from the input's base name.
    ASSERT_EQ(open({"q.F90"}), GETNXT_OPEN);
    EXPECT_TRUE(OPT.NEWNEWMODE && OPT.F90INPUT && OPT.FREEIN && OPT.FREEOUT);
    EXPECT_FALSE(OPT.OLDNEWSEL || OPT.NEWNEWSEL || OPT.OLDNEWMODE);
    EXPECT_EQ(OPT.LINWID, 132);
    EXPECT_EQ(OUTUNIT.path(), "q_V.f90");  // written when it is closed

    resetProcessState();
    TERMINAL.toMemory();
    ScratchDir::write("x.m", END_LINE);
    ASSERT_EQ(open({"x.m"}), GETNXT_OPEN);
    EXPECT_TRUE(OPT.NEWOLDMODE && OPT.NEWOLDSEL && OPT.FREEIN);
    EXPECT_FALSE(OPT.FREEOUT);
    // The units are closed before the files are read back, so that whatever they still hold is on
    // disk.
    closeRunFiles();
    EXPECT_EQ(ScratchDir::read("x.m"), END_LINE);  // no output opened on it
    EXPECT_EQ(ScratchDir::read("x.dir"), "x.m\n");
}

TEST_F(InputFileTest, FirstInputKeepsTheDirection) {
    ScratchDir::write("a.f", END_LINE);
    ScratchDir::write("b.f90", END_LINE);
    // The two inputs have different extensions. OLDNEWSEL stays as a.f set it, while the mode, the
    // free input form and the width of 132 follow b.f90.
    ASSERT_EQ(open({"a.f", "b.f90"}), GETNXT_OPEN);
    closeIncludeLevel(1);
    advanceInputFile();
    int status = 0;
    GETNXT(status);
    ASSERT_EQ(status, GETNXT_OPEN);
    EXPECT_TRUE(OPT.OLDNEWSEL && OPT.NEWNEWMODE && OPT.FREEIN);
    EXPECT_EQ(OPT.LINWID, 132);
    EXPECT_EQ(OUTUNIT.path(), "Vb.f90");  // written when it is closed
}

TEST_F(InputFileTest, FormWordsSetBySwitchesStay) {
    ScratchDir::write("p.f", END_LINE);
    // open is not used here because the form words must be set after the command line is parsed
    // and before GETNXT looks at the extension.
    ASSERT_EQ(commandLine({"p.f"}), CMD_GO);
    // For a .f file the extension alone gives fixed input and free output; both are reversed here,
    // so a form word that GETNXT overwrote would show. The output name follows the chosen form:
    // p_V.f instead of p.f90.
    OPT.FREEIN_SET = OPT.FREEIN = true;
    OPT.FREEOUT_SET = true;
    OPT.FREEOUT = false;
    int status = 0;
    GETNXT(status);
    ASSERT_EQ(status, GETNXT_OPEN);
    EXPECT_TRUE(OPT.FREEIN);
    EXPECT_FALSE(OPT.FREEOUT);
    EXPECT_EQ(OUTUNIT.path(), "p_V.f");  // written when it is closed
}

TEST_F(InputFileTest, CheckOnlyOpensNoOutput) {
    ScratchDir::write("p.f", END_LINE);
    ASSERT_EQ(open({"-fchek", "p.f"}), GETNXT_OPEN);
    EXPECT_FALSE(OPT.OLDNEWSEL);
    closeRunFiles();
    // The .dir file is still made but stays empty, and no source output appears.
    EXPECT_EQ(ScratchDir::read("p.dir"), "");
    EXPECT_FALSE(ScratchDir::exists("p.f90"));
}

TEST_F(InputFileTest, Records) {
    ScratchDir::write("p.f", std::string(100, 'a') + "\nshort\n");
    ASSERT_EQ(open({"p.f"}), GETNXT_OPEN);
    std::string record;
    // The first line has 100 characters. The format keeps 80 and the record is filled with 52
    // blanks to 132; the other 20 characters are dropped, since the next read must start at
    // "short".
    OPT.RDFMT = "(A80)";
    ASSERT_EQ(readRecord(record), 0);
    EXPECT_EQ(record, std::string(80, 'a') + std::string(52, ' '));
    OPT.RDFMT = "(A132)";
    ASSERT_EQ(readRecord(record), 0);
    EXPECT_EQ(record, padRight("short", 132));
    EXPECT_EQ(readRecord(record), 1);
    EXPECT_EQ(record, std::string(132, ' '));  // nothing of the last line
    EXPECT_EQ(readRecord(record), 1);  // again at the end
    INF.INCDEP = 2;                    // no file at that level
    record = "left";
    EXPECT_EQ(readRecord(record), 1);
    EXPECT_EQ(record, std::string(132, ' '));
}

// Records read in place: each padded to 132 columns with its length, an
// empty line and a last line without its feed among them; the end of the
// file and a level with no file leave the record and its length as they
// were, and nothing is written past the record.
TEST_F(InputFileTest, RecordsReadInPlace) {
    ScratchDir::write("p.f", "      X = 1\n\nlast");
    ASSERT_EQ(open({"p.f"}), GETNXT_OPEN);
    // One character more than a record, set to # as a guard: it must still be there at the end,
    // after every read.
    char record[RECORD_LEN + 1];
    record[RECORD_LEN] = '#';
    const auto text = [&] { return std::string(record, RECORD_LEN); };
    std::size_t length = 99;
    const struct {
        std::string line;
        std::size_t length;
    } lines[] = {{"      X = 1", 11}, {"", 0}, {"last", 4}};
    for (const auto& l : lines) {
        SCOPED_TRACE(l.line);
        // The length counts the characters before padding. An empty line therefore gives length 0
        // with status 0, and only the status tells it from the end of the file.
        ASSERT_EQ(readRecordInto(record, length), 0);
        EXPECT_EQ(text(), padRight(l.line, RECORD_LEN));
        EXPECT_EQ(length, l.length);
    }
    EXPECT_EQ(readRecordInto(record, length), 1);
    EXPECT_EQ(readRecordInto(record, length), 1);  // again at the end
    INF.INCDEP = 2;                                // no file at that level
    EXPECT_EQ(readRecordInto(record, length), 1);
    // Unlike readRecord, which blanks the record at the end of the file, readRecordInto leaves the
    // last line and its length of 4 in place.
    EXPECT_EQ(text(), padRight("last", RECORD_LEN));
    EXPECT_EQ(length, 4u);
    EXPECT_EQ(record[RECORD_LEN], '#');
}

// A line is read keeping only the columns the reader uses: memory per line
// stays bounded however long the line is.
TEST_F(InputFileTest, LongLinesAreReadInBoundedMemory) {
    // One line of 4 MiB. Only 132 characters may be kept, yet the rest must be consumed up to the
    // line feed, or the second read would not return "next".
    ScratchDir::write("long.txt", std::string(4 << 20, 'x') + "\r\nnext\n");
    std::FILE* f = openForReading("long.txt");
    ASSERT_NE(f, nullptr);
    std::string line;
    bool error = false;
    ASSERT_TRUE(readTextLine(f, line, error, 132));
    EXPECT_EQ(line, std::string(132, 'x'));
    // The bound is on capacity, not size: a string that grew to the full line and was then cut
    // would have the right size and still fail here.
    EXPECT_LT(line.capacity(), 4096u);
    ASSERT_TRUE(readTextLine(f, line, error, 132));
    EXPECT_EQ(line, "next");
    std::fclose(f);
}

// Lines read from runs of the stream's buffer, across its refills, are the
// lines a character at a time gives: CR LF ends, lines cut at the kept
// width (a CR past it is not seen), NUL characters kept, a last line without
// its line feed.
TEST_F(InputFileTest, LinesAcrossBufferRefills) {
    std::string text;
    for (int n = 0; n < 400; ++n) {
        // The lengths run through 0 to 169, on both sides of the kept 132, and add up to roughly
        // 34,000 characters so that line ends fall at many places in the stream's buffer.
        std::string line(static_cast<std::size_t>((n * 37) % 170), static_cast<char>('a' + n % 26));
        if (n % 7 == 0 && !line.empty()) line[line.size() / 2] = '\0';
        if (n % 3 == 0) line += '\r';
        text += line + '\n';
    }
    text += std::string(140, 'z') + "\r";  // the last line, no line feed
    ScratchDir::write("lines.txt", text);
    std::vector<std::string> expected;
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t feed = text.find('\n', at);
        // One character beyond the width is looked at, so a line of exactly 132 followed by CR LF
        // loses its CR. A CR further out is cut off with the rest. Without a line feed a CR is not
        // removed as part of a line end.
        std::string line = text.substr(at, feed == std::string::npos ? std::string::npos : feed - at).substr(0, 133);
        if (feed != std::string::npos && !line.empty() && line.back() == '\r') line.pop_back();
        expected.push_back(line.substr(0, 132));
        at = feed == std::string::npos ? text.size() : feed + 1;
    }
    std::FILE* f = openForReading("lines.txt");
    ASSERT_NE(f, nullptr);
    std::string line;
    bool error = false;
    for (const std::string& want : expected) {
        ASSERT_TRUE(readTextLine(f, line, error, 132));
        EXPECT_EQ(line, want);
    }
    // The end of the file gives false with error still unset, which is how a caller tells it from
    // a failed read.
    EXPECT_FALSE(readTextLine(f, line, error, 132));
    EXPECT_FALSE(error);
    std::fclose(f);
}

// Records read from the stream's buffer in place, across its refills,
// hold what readTextLine gives, padded with blanks: the kept characters
// only, CR LF ends, NUL characters kept, a last line without its feed.
TEST_F(InputFileTest, RecordsAcrossBufferRefills) {
    std::string text;
    for (int n = 0; n < 400; ++n) {
        std::string line(static_cast<std::size_t>((n * 37) % 170), static_cast<char>('a' + n % 26));
        if (n % 7 == 0 && !line.empty()) line[line.size() / 2] = '\0';
        if (n % 3 == 0) line += '\r';
        // At a width of 80 this CR is the first character past the cut; at 132 it lies inside the
        // kept text and not at a line end.
        if (n % 5 == 0 && line.size() > 81) line[80] = '\r';  // a CR just past 80 columns
        text += line + '\n';
    }
    text += std::string(140, 'z') + "\r";
    ScratchDir::write("records.txt", text);
    for (const std::size_t keep : {std::size_t{132}, std::size_t{80}}) {
        SCOPED_TRACE(keep);
        // Two streams on the same file move forward in step: readTextLine supplies the expected
        // text and readTextRecord is checked against it, line by line.
        std::FILE* lines = openForReading("records.txt");
        std::FILE* records = openForReading("records.txt");
        ASSERT_NE(lines, nullptr);
        ASSERT_NE(records, nullptr);
        // The record starts with other text, so the first comparison shows that old content is
        // replaced.
        std::string line, record = "left over";
        bool error = false;
        std::size_t length = 0;
        int count = 0;
        while (readTextLine(lines, line, error, keep)) {
            ASSERT_TRUE(readTextRecord(records, record, error, keep, 132, length)) << count;
            EXPECT_EQ(length, line.size()) << count;
            EXPECT_EQ(record, line + std::string(132 - line.size(), ' ')) << count;
            ++count;
        }
        // 400 lines plus the last one without a line feed. The count also keeps the loop from
        // passing if the reference reader stops early.
        EXPECT_EQ(count, 401);
        EXPECT_FALSE(readTextRecord(records, record, error, keep, 132, length));
        EXPECT_FALSE(error);
        std::fclose(lines);
        std::fclose(records);
    }
}

// A kept text is read once; the file written again (its status forgotten,
// as the output units do) is read again. No file, no stream.
TEST_F(InputFileTest, KeptTextReadOnceUntilRewritten) {
    auto firstLine = [](const std::string& name) {
        std::FILE* f = openKeptText(name);
        if (f == nullptr) return std::string("<none>");
        std::string line;
        bool error = false;
        if (!readTextLine(f, line, error, 132)) line = "<empty>";
        std::fclose(f);
        return line;
    };
    ScratchDir::write("d.tmp", "      COMMON /A/ X\n");
    EXPECT_EQ(firstLine("d.tmp"), "      COMMON /A/ X");
    // Written behind the store's back, so the next open still delivers the old text. It is
    // forgetPathStatus that makes the new text visible.
    std::ofstream("d.tmp", std::ios::binary) << "      COMMON /B/ Y\n";  // its status kept
    EXPECT_EQ(firstLine("d.tmp"), "      COMMON /A/ X");
    forgetPathStatus("d.tmp");
    EXPECT_EQ(firstLine("d.tmp"), "      COMMON /B/ Y");
    ScratchDir::write("e.tmp", "");
    EXPECT_EQ(firstLine("e.tmp"), "<empty>");
    EXPECT_EQ(firstLine("none.tmp"), "<none>");
    // Kept texts outlive the streams made from them, so they are dropped before the scratch files
    // go out of use.
    forgetKeptTexts();
}

// An INCLUDE of a file that is being read (it would include itself without
// end), or of anything but a regular file, gets message 87; reading goes on
// at the same depth.
TEST_F(InputFileTest, IncludeOfAFileBeingReadOrNotARegularFileIsRefused) {
    ScratchDir::write("main.f", END_LINE);
    ScratchDir::write("a.inc", END_LINE);
    // Opening a FIFO for reading waits for a writer, and /dev/zero has no end. The kind of file
    // must therefore be checked before it is opened, or this test would hang.
    ASSERT_EQ(mkfifo("pipe.inc", 0600), 0);
    ASSERT_EQ(open({"main.f"}), GETNXT_OPEN);
    std::string name;
    statement("INCLUDE'a.inc'");
    INCLUD(name);
    ASSERT_EQ(INF.INCDEP, 2);
    // With a.inc open at level 2 and main.f at level 1, the first two names cover a file including
    // itself directly and through another file.
    const std::string refused[] = {"a.inc", "main.f", "pipe.inc", "/dev/zero"};
    for (const std::string& file : refused) {
        statement("INCLUDE'" + file + "'");
        const int before = MSG.MSGCNT[MSG_S];
        INCLUD(name);
        EXPECT_EQ(INF.INCDEP, 2) << file;
        EXPECT_EQ(MSG.MSGCNT[MSG_S], before + 1) << file;
        // The name comes back even when the file is refused, padded to 32.
        EXPECT_EQ(name, padRight(file, 32));
    }
}

TEST_F(InputFileTest, FileTable) {
    INF.INCDEP = 1;
    ADDFIL("main.f", 80);
    EXPECT_EQ(INF.FILCNT, 1);
    EXPECT_EQ(INF.FILNUM[0], 1);
    EXPECT_EQ(INF.FILNUM[1], 1);
    INF.INCDEP = 2;
    // The name ends at its first blank, so "more" is not stored. FILNUM is indexed by include
    // level and holds the table number of the file read there.
    ADDFIL("a.inc   more", 32);
    INF.INCDEP = 3;
    ADDFIL("b.inc", 32);
    INF.INCDEP = 2;
    ADDFIL("a.inc", 5);  // the same file again keeps its number
    EXPECT_EQ(INF.FILCNT, 3);
    EXPECT_EQ(INF.FILNAM[2], padRight("a.inc", 80));
    EXPECT_EQ(INF.FILNUM[2], 2);
    EXPECT_EQ(INF.FILNUM[3], 3);
    // The current file is looked up by INCDEP: back at level 2 it is number 2 again, although
    // b.inc was added later as number 3.
    EXPECT_EQ(currentFile(), 2);
}

TEST_F(InputFileTest, FileTableFull) {
    INF.INCDEP = 2;
    // The names must all differ, since a name already in the table takes no new entry. The last
    // free entry is used without a message; only the name after it draws one, and it is not
    // stored.
    for (int k = 1; k <= FILTAB_MAX; ++k) ADDFIL("f" + std::to_string(k), 80);
    EXPECT_EQ(INF.FILCNT, FILTAB_MAX);
    EXPECT_EQ(MSG.MSGCNT[MSG_F], 0);
    ADDFIL("one.more", 80);
    EXPECT_EQ(INF.FILCNT, FILTAB_MAX);
    EXPECT_EQ(MSG.MSGCNT[MSG_F], 1);
    EXPECT_NE(TERMINAL.text().find("(FILES)"), std::string::npos);
}

// The INCLUDE search: the input's directory, each -H directory, the name
// as written, /usr/include; the first file found is taken.
TEST_F(InputFileTest, IncludeSearchOrder) {
    struct Case {
        std::vector<std::string> present;
        std::string found;
    };
    // Each row takes away the place that won in the row before, so the next place in the search
    // order has to win.
    const Case cases[] = {
        {{"src", "h1", "h2", "."}, "src"},
        {{"h1", "h2", "."}, "h1"},
        {{"h2", "."}, "h2"},
        {{"."}, "."},
    };
    for (const Case& c : cases) {
        resetProcessState();
        TERMINAL.toMemory();
        // Files of the previous row would still be found, so all four places are cleared first.
        std::filesystem::remove_all("src");
        std::filesystem::remove_all("h1");
        std::filesystem::remove_all("h2");
        std::filesystem::remove("x.inc");
        ScratchDir::write("src/main.f", END_LINE);
        // Each copy contains the name of its own directory, so the first record read tells which
        // one was opened.
        for (const std::string& d : c.present) ScratchDir::write(d + "/x.inc", "      " + d + "\n");
        // Covers both spellings of the switch, with the directory as a separate argument and
        // attached to it.
        ASSERT_EQ(open({"-H", "h1", "-Hh2", "src/main.f"}), GETNXT_OPEN);
        statement("INCLUDE'x.inc'");
        std::string name;
        INCLUD(name);
        EXPECT_EQ(INF.INCDEP, 2) << c.found;
        EXPECT_EQ(name, padRight("x.inc", 32));
        EXPECT_EQ(firstRecord(), "      " + c.found);
        EXPECT_EQ(MSG.MSGCNT[MSG_S], 0);
    }
}

TEST_F(InputFileTest, IncludeBesideAnInputWithoutDirectory) {
    ScratchDir::write("main.f", END_LINE);
    ScratchDir::write("h1/x.inc", "      h1\n");
    ScratchDir::write("x.inc", "      here\n");
    // An input without a directory part counts as lying in the current directory, which is
    // searched first; so x.inc there wins over the one in h1.
    ASSERT_EQ(open({"-Hh1", "main.f"}), GETNXT_OPEN);
    statement("INCLUDE'x.inc'");
    std::string name;
    INCLUD(name);
    EXPECT_EQ(firstRecord(), "      here");
}

TEST_F(InputFileTest, IncludeFoundOnlyInAnIncludeDirectory) {
    ScratchDir::write("main.f", END_LINE);
    ScratchDir::write("inc/defs.h", "      PARAMETER (N=1)\n");
    // Without -H the inc directory is not searched. The failure leaves the depth at 1, so reading
    // goes on in main.f, and SYNERR records the error.
    ASSERT_EQ(open({"main.f"}), GETNXT_OPEN);
    statement("INCLUDE'defs.h'");
    std::string name;
    INCLUD(name);
    EXPECT_EQ(INF.INCDEP, 1);
    EXPECT_EQ(name, padRight("defs.h", 32));
    EXPECT_EQ(MSG.MSGCNT[MSG_S], 1);
    EXPECT_TRUE(RUN.SYNERR);
    EXPECT_NE(TERMINAL.text().find("Error opening INCLUDEd file (defs.h)"), std::string::npos) << TERMINAL.text();

    resetProcessState();
    TERMINAL.toMemory();
    ASSERT_EQ(open({"-H", "inc", "main.f"}), GETNXT_OPEN);
    statement("INCLUDE'defs.h'");
    INCLUD(name);
    EXPECT_EQ(INF.INCDEP, 2);
    EXPECT_EQ(MSG.MSGCNT[MSG_S], 0);
    EXPECT_EQ(firstRecord(), "      PARAMETER (N=1)");
    EXPECT_TRUE(closeIncludeLevel(2));
}

TEST_F(InputFileTest, IncludeFromTheSystemDirectory) {
    // Depends on a header of the host system, so the test is skipped where it is absent. Only the
    // fact that a record can be read is checked, not its text.
    if (!fileExists("/usr/include/stdio.h")) GTEST_SKIP() << "no /usr/include/stdio.h";
    ScratchDir::write("main.f", END_LINE);
    ASSERT_EQ(open({"main.f"}), GETNXT_OPEN);
    statement("INCLUDE'stdio.h'");
    std::string name;
    INCLUD(name);
    EXPECT_EQ(INF.INCDEP, 2);
    EXPECT_NE(firstRecord(), "<none>");
}

TEST_F(InputFileTest, IncludeNameForms) {
    ScratchDir::write("main.f", END_LINE);
    ScratchDir::write("it's.inc", "      quoted\n");
    ScratchDir::write("common.inc", "      common\n");
    ScratchDir::write("dq.inc", "      double\n");
    ASSERT_EQ(open({"main.f"}), GETNXT_OPEN);
    // A doubled quote inside the name stands for one, so it''s.inc opens it's.inc. A name in
    // parentheses gets the extension .inc, and double quotes work like single ones.
    const std::pair<const char*, const char*> cases[] = {
        {"INCLUDE'it''s.inc'", "      quoted"},
        {"INCLUDE'(common)'", "      common"},
        {"INCLUDE\"dq.inc\"", "      double"},
    };
    for (const auto& [text, first] : cases) {
        statement(text);
        std::string name;
        INCLUD(name);
        ASSERT_EQ(INF.INCDEP, 2) << text;
        EXPECT_EQ(firstRecord(), first);
        closeIncludeLevel(2);
        // Closing the level does not stand in for lowering the depth: the test sets it back to 1
        // so that the next INCLUDE opens at level 2 again.
        INF.INCDEP = 1;
    }
    EXPECT_EQ(INF.INCNAM, "dq.inc");
}

TEST_F(InputFileTest, NotAnInclude) {
    ScratchDir::write("main.f", END_LINE);
    ScratchDir::write("a.inc", END_LINE);
    ASSERT_EQ(open({"main.f"}), GETNXT_OPEN);
    // In order: no name at all, a name without quotes, quotes that do not match, and a quoted name
    // of 199 characters.
    const std::string cases[] = {"INCLUDE", "INCLUDEa.inc", "INCLUDE'a.inc\"", "INCLUDE'" + std::string(199, 'a') + "'"};
    for (const std::string& text : cases) {
        // Cleared for each text, or the flag left by the previous one would satisfy the check
        // below.
        INF.NOTINC = false;
        statement(text);
        std::string name = "kept";
        INCLUD(name);
        EXPECT_TRUE(INF.NOTINC) << text;
        EXPECT_EQ(INF.INCDEP, 1);
        EXPECT_EQ(name, "kept");
    }
    EXPECT_EQ(MSG.MSGCNT[MSG_S], 0);  // the reader reports it
}

TEST_F(InputFileTest, IncludeNestedTooDeep) {
    ScratchDir::write("main.f", END_LINE);
    ASSERT_EQ(open({"main.f"}), GETNXT_OPEN);
    std::string name;
    // The input itself is level 1, so the first INCLUDE makes level 2. Every level needs a file of
    // its own, because a file already being read is refused for another reason.
    for (int level = 2; level <= INCLUDE_DEPTH_MAX + 1; ++level) {
        const std::string file = "a" + std::to_string(level) + ".inc";
        ScratchDir::write(file, END_LINE);
        statement("INCLUDE'" + file + "'");
        INCLUD(name);
        if (level <= INCLUDE_DEPTH_MAX) {
            ASSERT_EQ(INF.INCDEP, level);
            EXPECT_EQ(MSG.MSGCNT[MSG_S], 0);
        }
    }
    // The eighteenth level.
    EXPECT_EQ(INF.INCDEP, INCLUDE_DEPTH_MAX);
    EXPECT_EQ(MSG.MSGCNT[MSG_S], 1);
    EXPECT_EQ(name, padRight("a18.inc", 32));
    EXPECT_NE(INF.LEVFIL[INCLUDE_DEPTH_MAX], nullptr);  // the deepest file stays open
}

TEST_F(InputFileTest, IncludeMessageInsert) {
    const std::string slashed = "/a/very/long/directory/name/for/the/file.inc";
    EXPECT_EQ(includeInsert("short.inc"), "short.inc");
    EXPECT_EQ(includeInsert(std::string(31, 'a')), std::string(31, 'a'));
    EXPECT_EQ(includeInsert(std::string(40, 'b')), std::string(29, 'b') + "...");
    // A shortened insert fills 32 characters: a name without a slash keeps 29 and three dots; a
    // path keeps its last part, padded to 26 between two groups of three dots.
    EXPECT_EQ(includeInsert(slashed), "..." + padRight("/file.inc", 26) + "...");
    EXPECT_EQ(includeInsert(slashed).size(), 32u);

    ScratchDir::write("main.f", END_LINE);
    ASSERT_EQ(open({"main.f"}), GETNXT_OPEN);
    statement("INCLUDE'" + std::string(40, 'b') + "'");
    std::string name;
    INCLUD(name);
    // The name handed back and the text in the message are shortened in the same way.
    EXPECT_EQ(name, padRight(std::string(29, 'b') + "...", 32));
    EXPECT_NE(TERMINAL.text().find("(" + std::string(29, 'b') + "...)"), std::string::npos) << TERMINAL.text();
}

TEST_F(InputFileTest, LineNumbersThroughTheOffsetTable) {
    // With no breaks entered a line number comes back unchanged, as does one that lies before the
    // first break.
    EXPECT_EQ(GETLNM(42), 42);
    INF.NBRK = 2;
    INF.BRKLIN[1] = 10;
    INF.BRKOFF[1] = 100;
    INF.BRKLIN[2] = 20;
    INF.BRKOFF[2] = 200;
    EXPECT_EQ(GETLNM(5), 5);
    EXPECT_EQ(GETLNM(15), 215);
    EXPECT_EQ(GETLNM(25), 225);
}

}  // namespace
}  // namespace zolt
