// FORMAT statements from their edit lists.
#include "writer/fmtwriter.h"
#include "writer/labels.h"

#include <gtest/gtest.h>

#include "writer/labelmap.h"
#include "writer_fixture.h"

namespace zolt {
namespace {

// Turns edit lists, held as token and value pairs, into FORMAT text, either as a labelled
// statement through OUTFMT or as bare text through WFTDYF.
constexpr int LETTER = 901, PAIR = 902, SLASH = 907;

class FmtWriterTest : public test::WriterTest {
protected:
    void SetUp() override {
        WriterTest::SetUp();
        resetLabelMap();
        OPT.RENUMLAB = OPT.RENUMFMT = false;
        TDYBUF.KWCASE = 1;
    }
};

TEST_F(FmtWriterTest, EditListsAndLabels) {
    const int list = expr({LETTER, 'I' - 'A' + 1, NCONST, ic(5), NCOMMA, 0, NCONST, ic(2), LETTER, 'X' - 'A' + 1,
                           NCOMMA, 0, LETTER, 'I' - 'A' + 1, NCONST, ic(3), SLASH, 0, PAIR, 2});
    const int e = entry(XFORMT, 0, 10, list);
    OUTFMT(e);
    EXPECT_EQ(flushed(), std::vector<std::string>{"   10 FORMAT(I5,2X,I3/BZ)"});
    TDYBUF.KWCASE = 2;
    OUTFMT(e);
    EXPECT_EQ(flushed(), std::vector<std::string>{"   10 format(i5,2x,i3/bz)"});
}

TEST_F(FmtWriterTest, EmptyListAndRenumberedLabel) {
    OPT.RENUMFMT = true;
    OPT.FORMAT = 900;
    OPT.FORMAT_STEP = 10;
    const int e = entry(XFORMT, 0, 20, 0);
    // The renumbering has to run before OUTFMT: it maps label 20 to 900, the start value set
    // above.
    TDYRNM();
    OUTFMT(e);
    EXPECT_EQ(flushed(), std::vector<std::string>{"  900 FORMAT()"});
}

TEST_F(FmtWriterTest, HollerithTextStaysWithAWarning) {
    const int h = enter("HELLO", THLRTH);
    const int list = expr({NCONST, h, NCOMMA, 0, NCONST, h});
    WFTDYF(list);
    // The count 5 is the length of HELLO. The warning comes once per use, so one constant used
    // twice gives 2.
    EXPECT_EQ(built(), "FORMAT(5HHELLO,5HHELLO)");
    EXPECT_EQ(test::heldCount(MSG_W, 148, "H editing"), 2);
}

}  // namespace
}  // namespace zolt
