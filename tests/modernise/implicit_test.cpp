// IMPLICIT statements of regenerated declarations: groups of letters of one
// type and length, IMPLICIT NONE, and the default groups left out when the
// unit uses kind parameters.
#include "modernise/implicit.h"

#include <gtest/gtest.h>

#include "core/symtab.h"
#include "core/ctab.h"
#include "parser/dclpsr.h"
#include "../writer/writer_fixture.h"

namespace zolt {
namespace {

// Checks the IMPLICIT lines that DCRIMP writes from the per-letter tables SYM.IMPTYA and
// SYM.IMPLNA, whose slots 1 to 26 stand for A to Z. SetUp loads the default typing, a test changes
// some letters with set(), and run() returns the lines together with the flag DCRIMP leaves.
class DcrImpTest : public test::WriterTest {
protected:
    void SetUp() override {
        WriterTest::SetUp();
        for (int c = 1; c <= 26; ++c) {
            SYM.IMPTYA[c] = static_cast<std::int16_t>(c >= 9 && c <= 14 ? TINT : TREAL);
            SYM.IMPLNA[c] = 0;
        }
        PRS.KINDSPEC = false;
    }
    void TearDown() override {
        PRS.KINDSPEC = false;
        WriterTest::TearDown();
    }
    static void set(char from, char to, int type, int len = 0) {
        for (char c = from; c <= to; ++c) {
            // The tables count from 1, so 'A' goes to slot 1 and 'D' to slot 4.
            SYM.IMPTYA[c - 'A' + 1] = static_cast<std::int16_t>(type);
            SYM.IMPLNA[c - 'A' + 1] = static_cast<std::int16_t>(len);
        }
    }
    static std::vector<std::string> run(bool& written) {
        // The text is cleared first so that a second run in the same test returns its own lines
        // alone.
        OUTUNIT.clearText();
        DCRIMP(written);
        return output();
    }
};

TEST_F(DcrImpTest, DefaultsWrittenAsThreeStatements) {
    bool written = false;
    EXPECT_EQ(run(written), (std::vector<std::string>{"      IMPLICIT REAL ( A-H )", "      IMPLICIT INTEGER ( I-N )",
                                                      "      IMPLICIT REAL ( O-Z )"}));
    EXPECT_TRUE(written);
}

TEST_F(DcrImpTest, NoneReportsNothingWritten) {
    set('A', 'Z', TUNTYPED);
    // The flag starts as the opposite of the expected answer, so a DCRIMP that left it untouched
    // would fail here.
    bool written = true;
    EXPECT_EQ(run(written), std::vector<std::string>{"      IMPLICIT NONE"});
    EXPECT_FALSE(written);
}

// The length entered is what ECINT returns for the number, not the number itself. A to D share one
// type, so only the differing length can separate D from A-C.
TEST_F(DcrImpTest, CharacterLengthsSplitGroups) {
    set('A', 'C', TCHAR, ECINT(8));
    set('D', 'D', TCHAR, ECINT(4));
    bool written = false;
    const std::vector<std::string> out = run(written);
    ASSERT_GE(out.size(), 2u);
    EXPECT_EQ(out[0], "      IMPLICIT CHARACTER*8 ( A-C )");
    EXPECT_EQ(out[1], "      IMPLICIT CHARACTER*4 ( D )");
}

TEST_F(DcrImpTest, KindWordLeavesOutDefaultGroups) {
    PRS.KINDSPEC = true;
    bool written = true;
    EXPECT_TRUE(run(written).empty());
    EXPECT_FALSE(written);
    set('A', 'Z', TREAL);
    EXPECT_EQ(run(written), std::vector<std::string>{"      IMPLICIT REAL ( A-Z )"});
    EXPECT_TRUE(written);
}

}  // namespace
}  // namespace zolt
