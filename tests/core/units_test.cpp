// Output units written through a temporary file: many open at once (more
// than the buffers lent to stdio), written line by line in turn, closed in
// another order and opened again, each file ends with its own lines only.
#include "core/units.h"

#include <sys/stat.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/scratch_dir.h"

namespace zolt {
namespace {

using test::ScratchDir;

std::string lines(int file, int count) {
    std::string text;
    for (int k = 1; k <= count; ++k) text += "file " + std::to_string(file) + " line " + std::to_string(k) + "\n";
    return text;
}

int leftoverTemporaries() {
    int n = 0;
    for (const auto& e : std::filesystem::directory_iterator("."))
        if (e.path().filename().string().rfind(".zoltx-", 0) == 0) ++n;
    return n;
}

// Writes path whole through a unit, as one line.
void replaceWithLine(const std::string& path, const std::string& text) {
    OutUnit unit;
    ASSERT_TRUE(unit.toReplacement(path));
    EXPECT_TRUE(unit.line(text));
    EXPECT_TRUE(unit.close());
}

TEST(OutUnitTest, ManyReplacementsOpenAtOnceKeepTheirOwnLines) {
    ScratchDir dir;
    ScratchDir::write("f3.txt", "old text\n");
    ::chmod("f3.txt", 0600);
    constexpr int FILES = 7;
    // Long enough to pass a buffer's size several times.
    constexpr int LINES = 2000;
    for (int round = 1; round <= 2; ++round) {
        std::vector<std::unique_ptr<OutUnit>> units;
        for (int f = 0; f < FILES; ++f) {
            units.push_back(std::make_unique<OutUnit>());
            ASSERT_TRUE(units.back()->toReplacement("f" + std::to_string(f) + ".txt")) << f;
        }
        for (int k = 1; k <= LINES; ++k)
            for (int f = 0; f < FILES; ++f)
                ASSERT_TRUE(units[static_cast<std::size_t>(f)]->line("file " + std::to_string(f) + " line " +
                                                                     std::to_string(k)));
        // Closed from the middle out, so that freed buffers are taken by
        // files opened while others are still open.
        for (int f : {3, 0, 6, 1, 5, 2, 4}) {
            EXPECT_TRUE(units[static_cast<std::size_t>(f)]->close()) << f;
            if (f == 6) {
                OutUnit late;
                ASSERT_TRUE(late.toReplacement("late.txt"));
                EXPECT_TRUE(late.line("late line"));
                EXPECT_TRUE(late.close());
            }
        }
        for (int f = 0; f < FILES; ++f)
            EXPECT_EQ(ScratchDir::read("f" + std::to_string(f) + ".txt"), lines(f, LINES)) << round << " " << f;
        EXPECT_EQ(ScratchDir::read("late.txt"), "late line\n");
        EXPECT_EQ(leftoverTemporaries(), 0);
    }
    struct stat st {};
    ASSERT_EQ(::stat("f3.txt", &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0600u);  // a replaced file keeps its mode
}

TEST(OutUnitTest, DiscardedReplacementLeavesTheOldFileAndNoTemporary) {
    ScratchDir dir;
    ScratchDir::write("keep.txt", "kept\n");
    OutUnit unit;
    ASSERT_TRUE(unit.toReplacement("keep.txt"));
    EXPECT_TRUE(unit.line("never seen"));
    unit.discard();
    EXPECT_EQ(ScratchDir::read("keep.txt"), "kept\n");
    EXPECT_EQ(leftoverTemporaries(), 0);
    // A unit that goes without being closed (the process exits mid-run)
    // discards too: nothing half written takes a file's place.
    {
        OutUnit gone, made;
        ASSERT_TRUE(gone.toReplacement("keep.txt"));
        EXPECT_TRUE(gone.line("never seen either"));
        ASSERT_TRUE(made.toReplacement("new.txt"));
        EXPECT_TRUE(made.line("new"));
    }
    EXPECT_EQ(ScratchDir::read("keep.txt"), "kept\n");
    EXPECT_FALSE(ScratchDir::exists("new.txt"));
    EXPECT_EQ(leftoverTemporaries(), 0);
    // The buffer it had is lent again.
    OutUnit next;
    ASSERT_TRUE(next.toReplacement("next.txt"));
    EXPECT_TRUE(next.line("next"));
    EXPECT_TRUE(next.close());
    EXPECT_EQ(ScratchDir::read("next.txt"), "next\n");
}

// A file not there before is made in its place; a failed write or a discard
// takes it away again, and the status kept for the run follows every
// change the units make.
TEST(OutUnitTest, NewFilesAppearOnlyWhenWrittenWholeAndTheirStatusFollows) {
    ScratchDir dir;
    EXPECT_FALSE(statPath("new.txt").found);
    replaceWithLine("new.txt", "first");
    EXPECT_EQ(ScratchDir::read("new.txt"), "first\n");
    EXPECT_TRUE(statPath("new.txt").regular);
    for (const bool failWrite : {true, false}) {
        OutUnit unit;
        ASSERT_TRUE(unit.toReplacement("gone.txt"));
        EXPECT_TRUE(statPath("gone.txt").found);  // being written
        if (failWrite) {
            unit.failRecord(1);
            EXPECT_FALSE(unit.line("lost"));
            EXPECT_FALSE(unit.close());
        } else {
            EXPECT_TRUE(unit.line("dropped"));
            unit.discard();
        }
        EXPECT_FALSE(ScratchDir::exists("gone.txt")) << failWrite;
        EXPECT_FALSE(statPath("gone.txt").found) << failWrite;
    }
    EXPECT_EQ(leftoverTemporaries(), 0);
    // Made behind the units' back: found once forgotten.
    EXPECT_FALSE(statPath("other.txt").found);
    std::ofstream("other.txt") << "x\n";
    EXPECT_FALSE(statPath("other.txt").found);
    forgetPathStatus("other.txt");
    EXPECT_TRUE(statPath("other.txt").found);
}

// A directory holding more names than a listing keeps is asked name by
// name: its files are still found, and names not there are not.
TEST(OutUnitTest, StatusesInADirectoryTooLargeToList) {
    ScratchDir dir;
    ::mkdir("big", 0755);
    for (int k = 0; k < 4000; ++k) std::ofstream("big/f" + std::to_string(k) + ".f90");
    EXPECT_FALSE(statPath("big/none.f90").found);
    EXPECT_TRUE(statPath("big/f0.f90").regular);
    EXPECT_TRUE(statPath("big/f3999.f90").regular);
    EXPECT_FALSE(statPath("big/f4000.f90").found);
    replaceWithLine("big/made.f90", "made");
    EXPECT_TRUE(statPath("big/made.f90").regular);
}

// A directory's names are read once: what was there is found, what was not
// is not, and a file the units make is found under every spelling of its
// directory, with the mode the system gave it.
TEST(OutUnitTest, StatusesFromTheDirectoryListingFollowTheFilesMade) {
    ScratchDir dir;
    ScratchDir::write("sub/old.txt", "x\n");
    ::mkdir("sub/inner", 0755);
    EXPECT_FALSE(statPath("sub/none.txt").found);
    EXPECT_TRUE(statPath("sub/old.txt").regular);
    EXPECT_TRUE(statPath("./sub/old.txt").regular);
    EXPECT_TRUE(statPath("sub/inner").directory);
    // Both spellings of the directory listed before the file is made.
    EXPECT_FALSE(statPath("sub/made.txt").found);
    EXPECT_FALSE(statPath("./sub/later.txt").found);
    EXPECT_FALSE(statPath("sub/../sub/later.txt").found);
    replaceWithLine("sub/made.txt", "made");
    struct stat st {};
    ASSERT_EQ(::stat("sub/made.txt", &st), 0);
    for (const char* spelling : {"sub/made.txt", "./sub/made.txt", "sub/../sub/made.txt"}) {
        const PathStatus s = statPath(spelling);
        EXPECT_TRUE(s.found && s.regular) << spelling;
        EXPECT_EQ(s.mode, static_cast<unsigned>(st.st_mode & 07777)) << spelling;
    }
}

// Raw bytes and prompts land between the records in order, a truncate
// empties what was written, and a device that takes nothing fails the
// close.
TEST(OutUnitTest, RecordsRawBytesAndPromptsKeepTheirOrderAndTheirFailures) {
    ScratchDir dir;
    const std::string longLine(10000, 'x');
    {
        OutUnit unit;
        ASSERT_TRUE(unit.toFile("mixed.txt"));
        EXPECT_TRUE(unit.line("a"));
        EXPECT_TRUE(unit.raw("B"));
        EXPECT_TRUE(unit.line("c"));
        EXPECT_TRUE(unit.prompt("d"));
        EXPECT_TRUE(unit.line(longLine));
        EXPECT_TRUE(unit.line(""));
        EXPECT_TRUE(unit.line("e"));
        EXPECT_TRUE(unit.close());
    }
    EXPECT_EQ(ScratchDir::read("mixed.txt"), "a\nBc\nd" + longLine + "\n\ne\n");
    {
        OutUnit unit;
        ASSERT_TRUE(unit.toFile("emptied.txt"));
        EXPECT_TRUE(unit.line("dropped"));
        EXPECT_TRUE(unit.truncate());
        EXPECT_TRUE(unit.line("kept"));
        EXPECT_TRUE(unit.close());
    }
    EXPECT_EQ(ScratchDir::read("emptied.txt"), "kept\n");
    if (std::filesystem::exists("/dev/full")) {
        OutUnit unit;
        ASSERT_TRUE(unit.toFile("/dev/full"));
        unit.line("lost");
        EXPECT_FALSE(unit.close());
        EXPECT_EQ(unit.error(), ENOSPC);
    }
}

// Lines of every length from empty to past the stdio buffer, so that each
// record ends at every offset of the buffer, some exactly at its end: the
// file holds them in order, each with its line feed.
TEST(OutUnitTest, LinesOfEveryLengthAcrossBufferEnds) {
    ScratchDir dir;
    std::string expected;
    {
        OutUnit unit;
        ASSERT_TRUE(unit.toFile("lengths.txt"));
        for (int round = 0; round < 3; ++round)
            for (std::size_t n = 0; n <= 8200; n += n < 300 ? 1 : 997) {
                const std::string text(n, static_cast<char>('a' + (n + round) % 26));
                ASSERT_TRUE(unit.line(text)) << n;
                expected += text + "\n";
            }
        EXPECT_TRUE(unit.close());
    }
    EXPECT_EQ(ScratchDir::read("lengths.txt"), expected);
}

}  // namespace
}  // namespace zolt
