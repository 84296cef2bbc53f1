// Banner lines: one-line and switch-line forms, fixed and free form, and
// the banner switch.
#include "writer/banner.h"

#include <gtest/gtest.h>

#include "core/listing.h"
#include "driver/cmdline.h"
#include "driver/switches.h"
#include "writer_fixture.h"

namespace zolt {
namespace {

class BannerTest : public test::WriterTest {
protected:
    void SetUp() override {
        WriterTest::SetUp();
        OPT.LISTING = false;
        // A fixed date and time make the banner text comparable. The doubled blanks show whether
        // the fields are kept, as in free form, or squeezed to one blank, as in fixed form.
        LST.BANNERDATE = "12:34:56  12/14/26  ";
    }
    static std::vector<std::string> written(const std::string& switches) {
        // The switches are both loaded and stored as command-line text, and old output is cleared,
        // so repeated calls in one test return their own lines alone.
        loadSwitchText(switches);
        CMD.CLSWTX = switches;
        OUTUNIT.clearText();
        IDLINE();
        return output();
    }
};

TEST_F(BannerTest, FixedFormOneLine) {
    EXPECT_EQ(written(""), std::vector<std::string>{"C...Translated by Tervane oldnew 4.4F 12:34:56 12/14/26  "});
}

TEST_F(BannerTest, FreeFormKeepsTheFields) {
    freeForm();
    const auto out = written("-rl");
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(out[0], "!...Translated by Tervane oldnew                  4.4F  12:34:56  12/14/26   -rl");
}

TEST_F(BannerTest, SwitchLinesSplitAfter55) {
    // 56 characters still fit on one switch line. With 57 the line breaks after 55, which carries
    // the last x over with the y.
    const std::string s56(56, 'x'), s57 = std::string(56, 'x') + "y";
    auto out = written(s56);
    ASSERT_EQ(out.size(), 2u);
    EXPECT_EQ(out[1], "C...Switches: " + s56);
    out = written(s57);
    ASSERT_EQ(out.size(), 3u);
    EXPECT_EQ(out[2], "C...Switches: xy");
}

TEST_F(BannerTest, SwitchOffWritesNothing) {
    OPT.BANNERS = false;
    EXPECT_TRUE(written("-q7").empty());
}

}  // namespace
}  // namespace zolt
