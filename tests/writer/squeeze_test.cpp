// The two-line squeeze of fixed-form statements.
#include "writer/squeeze.h"

#include <gtest/gtest.h>

#include <cstring>

#include "writer_fixture.h"

namespace zolt {
namespace {

// Puts two lines into the statement buffer by hand and checks whether TDYSQZ joins them into one
// by taking out blanks. The helper returns the lines counted by LINCNT afterwards, so one string
// means joined and two mean left alone. The last test goes through the flush instead, where free
// form must keep both lines.
class SqueezeTest : public test::WriterTest {
protected:
    // Lines 1 and 2 of the buffer (text from column 7), then the squeeze.
    static std::vector<std::string> squeeze(const std::string& one, const std::string& two) {
        startStatement();
        TdyBuf& b = TDYBUF;
        std::memset(b.LINTXT[1], ' ', TDY_TEXT);
        std::memset(b.LINTXT[2], ' ', TDY_TEXT);
        std::memcpy(b.LINTXT[1], one.data(), one.size());
        std::memcpy(b.LINTXT[2], two.data(), two.size());
        b.LINLEN[1] = static_cast<int>(one.size());
        b.LINLEN[2] = static_cast<int>(two.size());
        b.LINCNT = 2;
        TDYSQZ();
        std::vector<std::string> out;
        for (int k = 1; k <= b.LINCNT; ++k) out.emplace_back(lineText(k));
        return out;
    }
};

TEST_F(SqueezeTest, JoinsWhenTheBlanksMakeRoom) {
    using V = std::vector<std::string>;
    EXPECT_EQ(squeeze("CALL FOO ( A , B ,", "   C )"), V{"CALL FOO(A,B,C)"});
    EXPECT_EQ(squeeze("X = A +", "   B"), V{"X=A+B"});
    // Words at the break are joined without a blank.
    EXPECT_EQ(squeeze("   X = ALPHA + BETA", "      GA"), V{"   X=ALPHA+BETAGA"});
}

TEST_F(SqueezeTest, RefusesWhereBlanksMatterOrNothingIsGained) {
    using V = std::vector<std::string>;
    EXPECT_EQ(squeeze("PRINT *, 'A B' ,", "   X"), (V{"PRINT *, 'A B' ,", "   X"}));
    EXPECT_EQ(squeeze("format (I5, ", "   I3)"), (V{"format (I5, ", "   I3)"}));
    EXPECT_EQ(squeeze("CALL FOO", "   (A, B)"), (V{"CALL FOO", "   (A, B)"}));
    // Without blanks the whole would be X=A+BCDEFGHIJK, 14 characters against the 7 of the first
    // line; X=A+B in the test above needs 5 and is joined.
    EXPECT_EQ(squeeze("X = A +", "   BCDEFGHIJK"), (V{"X = A +", "   BCDEFGHIJK"}));
}

TEST_F(SqueezeTest, OnlyFixedFormTwoLineStatementsThroughTheFlush) {
    OPT.SQUEEZE = true;
    freeForm();
    startStatement();
    tdyFormed("X = A +");
    // tdyFormed has placed its text and left no run pending, so the second line can be added
    // directly.
    TDYBUF.LINCNT = 2;
    std::memcpy(TDYBUF.LINTXT[2], "   B", 4);
    TDYBUF.LINLEN[2] = 4;
    EXPECT_EQ(flushed().size(), 2u);
}

}  // namespace
}  // namespace zolt
