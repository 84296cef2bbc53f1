// Whole files read for a glance over their text: a mapped file gives its
// characters exactly; what is not a readable regular file gives nothing.
#include "source/textio.h"

#include <sys/stat.h>

#include <cstdio>
#include <string>

#include <gtest/gtest.h>

#include "core/units.h"
#include "support/scratch_dir.h"

namespace zolt {
namespace {

using test::ScratchDir;

TEST(WholeFileText, GivesTheFileAsItIs) {
    ScratchDir dir;
    // A text larger than a page, with no final line feed and a NUL inside.
    std::string text;
    for (int k = 0; k < 500; ++k) text += "      X" + std::to_string(k) + " = 1\r\n";
    text += std::string("C tail\0with a NUL", 17);
    ScratchDir::write("big.f", text);
    ScratchDir::write("empty.f", "");
    const WholeFileText big("big.f");
    ASSERT_TRUE(big.ok());
    EXPECT_EQ(big.text(), text);
    const WholeFileText empty("empty.f");
    EXPECT_TRUE(empty.ok());
    EXPECT_TRUE(empty.text().empty());
}

TEST(WholeFileText, RefusesWhatIsNoRegularFile) {
    ScratchDir dir;
    ASSERT_EQ(::mkdir("sub", 0755), 0);
    for (const char* name : {"missing.f", "sub", ""}) {
        const WholeFileText file(name);
        EXPECT_FALSE(file.ok()) << name;
        EXPECT_TRUE(file.text().empty()) << name;
    }
}

// A kept text lent as a stream: the same stream again from its start at
// each borrowing; a second borrower while it is out, and an empty file,
// get a stream of their own. A file the process writes again (its status
// forgotten) is read anew, even while the old stream is out; a stream out
// when the texts are dropped is closed when handed back.
TEST(KeptTextStream, LentFromItsStartAndReadAgainWhenRewritten) {
    ScratchDir dir;
    auto firstLine = [](std::FILE* f) {
        if (f == nullptr) return std::string("<none>");
        std::string line;
        bool error = false;
        if (!readTextLine(f, line, error, 132)) line = "<end>";
        return line;
    };
    ScratchDir::write("d.tmp", "      COMMON /A/ X\n      REAL X\n");
    std::FILE* f = borrowKeptText("d.tmp");
    EXPECT_EQ(firstLine(f), "      COMMON /A/ X");
    EXPECT_EQ(firstLine(f), "      REAL X");
    EXPECT_EQ(firstLine(f), "<end>");
    returnKeptText("d.tmp", f);
    std::FILE* again = borrowKeptText("d.tmp");
    EXPECT_EQ(again, f);
    EXPECT_EQ(firstLine(again), "      COMMON /A/ X");
    // Out already: a stream of its own, from the start.
    std::FILE* second = borrowKeptText("d.tmp");
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second, again);
    EXPECT_EQ(firstLine(second), "      COMMON /A/ X");
    returnKeptText("d.tmp", second);
    EXPECT_EQ(firstLine(again), "      REAL X");
    // Written again while out: the next borrowing reads the new text.
    ScratchDir::write("d.tmp", "      COMMON /B/ Y\n");
    forgetPathStatus("d.tmp");
    std::FILE* fresh = borrowKeptText("d.tmp");
    EXPECT_EQ(firstLine(fresh), "      COMMON /B/ Y");
    returnKeptText("d.tmp", again);
    returnKeptText("d.tmp", fresh);
    std::FILE* latest = borrowKeptText("d.tmp");
    EXPECT_EQ(latest, fresh);
    EXPECT_EQ(firstLine(latest), "      COMMON /B/ Y");
    // Dropped while out, then handed back.
    forgetKeptTexts();
    returnKeptText("d.tmp", latest);
    ScratchDir::write("e.tmp", "");
    std::FILE* empty = borrowKeptText("e.tmp");
    EXPECT_EQ(firstLine(empty), "<end>");
    returnKeptText("e.tmp", empty);
    EXPECT_EQ(borrowKeptText("none.tmp"), nullptr);
    forgetKeptTexts();
}

}  // namespace
}  // namespace zolt
