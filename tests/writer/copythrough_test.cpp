// Copy-through of fixed-form statements: the new label, continuation marks
// numbered again, and comment lines copied as they are.
#include "writer/copythrough.h"

#include <gtest/gtest.h>

#include "source/echo.h"
#include "writer_fixture.h"

namespace zolt {
namespace {

class CopyThroughTest : public test::WriterTest {
protected:
    void SetUp() override {
        WriterTest::SetUp();
        OPT.LISTING = false;
        clearEchoStore();
    }
    static int store(const std::string& text) {
        int line = 0;
        EKOPUT(line, text);
        return line;
    }
};

TEST_F(CopyThroughTest, LabelAndContinuationMarks) {
    const int c = store("C     a comment");
    const int first = store("   10 X = A +");
    store("     +     B +");
    store("     +     C");
    std::copy_n("  100", 5, TDYBUF.LBLFLD);
    TDYCPY(c, 1, first, 3);
    EXPECT_EQ(output(), (std::vector<std::string>{"C     a comment", "  100 X = A +", "     1     B +",
                                                   "     2     C"}));
    EXPECT_EQ(std::string(TDYBUF.LBLFLD, 5), "     ");
}

TEST_F(CopyThroughTest, TabLabelField) {
    const int first = store("\tY = 1");
    TDYCPY(0, 0, first, 1);
    EXPECT_EQ(output(), std::vector<std::string>{"      Y = 1"});
}

// Free-form input written as fixed form: text moved to column 7, the
// label kept, "&" dropped, long lines cut at 72 with a "*" line.
TEST_F(CopyThroughTest, FreeFormInputToFixedForm) {
    OPT.FREEIN = true;
    OPT.NEWOLDMODE = true;
    const int first = store("10 X = A + &");
    store("  & B + &");
    store("    C");
    TDYCPY(0, 0, first, 3);
    EXPECT_EQ(output(), (std::vector<std::string>{"      X = A + ", "     1 B + ", "     2C"}));
    OUTUNIT.clearText();
    const std::string tail(10, 'Z');
    const int longLine = store("Y = " + std::string(64, 'A') + tail);
    TDYCPY(0, 0, longLine, 1);
    EXPECT_EQ(output(), (std::vector<std::string>{"      Y = " + std::string(62, 'A'), "     *AA" + tail}));
}

}  // namespace
}  // namespace zolt
