// The option value fetch OPTVAL: glued to the option or the next argument.
#include "driver/cmdline.h"

#include "support/scratch_dir.h"

namespace zolt {
namespace {

class OptionValue : public test::FilesTest {};

TEST_F(OptionValue, GluedOrNextArgument) {
    setProcessArguments(std::vector<std::string>{"zoltx", "-Xvalue", "-X", "next stop", "-X"});
    std::string text = "ab";
    // The position is the next free column counted from 1, which is 3 after "ab". Adding
    // "p=value", seven characters, moves it to 10.
    int position = 3, n = 1;
    bool given = false, separate = true;
    OPTVAL(n, "-Xvalue", 2, "p=", text, position, given, separate);
    EXPECT_EQ(text, "abp=value");
    EXPECT_EQ(position, 10);
    EXPECT_EQ(n, 1);
    EXPECT_TRUE(given);
    EXPECT_FALSE(separate);

    n = 2;
    // The argument "next stop" is taken only up to its blank, and n moves on to the argument used.
    OPTVAL(n, "-X", 2, ",", text, position, given, separate);
    EXPECT_EQ(text, "abp=value,next");
    EXPECT_EQ(n, 3);
    EXPECT_TRUE(separate);

    // The last argument has nothing after it, so no value is found and the text stays as it was.
    n = 4;
    OPTVAL(n, "-X", 2, ",", text, position, given, separate);
    EXPECT_FALSE(given);
    EXPECT_EQ(text, "abp=value,next");
}

}  // namespace
}  // namespace zolt
