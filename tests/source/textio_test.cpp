// Whole files read for a glance over their text: a mapped file gives its
// characters exactly; what is not a readable regular file gives nothing.
#include "source/textio.h"

#include <sys/stat.h>

#include <string>

#include <gtest/gtest.h>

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

}  // namespace
}  // namespace zolt
