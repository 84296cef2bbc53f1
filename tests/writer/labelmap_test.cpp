// Label renumbering: the two series, the move of the FORMAT series, the
// generated labels of loop ends, FORMATs before END and overflow.
#include "writer/labelmap.h"

#include <gtest/gtest.h>

#include <vector>

#include "core/dotb.h"
#include "flow/flowgraph.h"
#include "writer_fixture.h"

namespace zolt {
namespace {

class LabelMapTest : public test::WriterTest {
protected:
    void SetUp() override {
        WriterTest::SetUp();
        resetLabelMap();
        // Statement labels count from 100 and FORMAT labels from 900, both in steps of 10, unless
        // a test changes this. GENLAB at its start value means that no label has been invented
        // yet.
        OPT.RENUMLAB = OPT.RENUMFMT = true;
        OPT.RENUMB = 100;
        OPT.RENUMB_STEP = 10;
        OPT.FORMAT = 900;
        OPT.FORMAT_STEP = 10;
        OPT.FORMATSLAST = false;
        OPT.USEENDDO = true;
        FLW.GENLAB = GENLAB_START;
    }
    static void labels(int n, int first = 10) {
        for (int k = 0; k < n; ++k) entry(XLABEL, first + 10 * k);
    }
};

TEST_F(LabelMapTest, StatementAndFormatSeries) {
    entry(XLABEL, 10);
    entry(XFORMT, 0, 20, 0);
    entry(XLABEL, 30);
    TDYRNM();
    EXPECT_EQ(TDYLRN(10), 100);
    EXPECT_EQ(TDYLRN(20), 900);
    // The FORMAT between the two labels takes no number from the statement series, so 30 follows
    // 10 directly.
    EXPECT_EQ(TDYLRN(30), 110);
    // Message 44 appears only when the undefined label is looked up, and the label then comes back
    // unchanged.
    EXPECT_FALSE(test::held(44, "   40"));
    EXPECT_EQ(TDYLRN(40), 40);
    EXPECT_EQ(test::heldCount(MSG_S, 44, "   40"), 1);
}

TEST_F(LabelMapTest, FormatSeriesMovesAboveTheStatements) {
    // The 81 labels run from 100 to 100 + 80 * 10 = 900, which meets the first FORMAT number. With
    // 80 labels the last would be 890 and the series could stay.
    labels(81);
    entry(XFORMT, 0, 5000, 0);
    TDYRNM();
    EXPECT_EQ(OPT.FORMAT, 9000);
    EXPECT_EQ(TDYLRN(5000), 9000);
    // Here 401 labels end at 1000 + 400 * 10 = 5000, again the start of the FORMAT series. FORMAT
    // has to be set anew because the first run changed it.
    OPT.RENUMB = 1000;
    OPT.FORMAT = 5000;
    resetXil();
    labels(401);
    entry(XFORMT, 0, 9999, 0);
    TDYRNM();
    EXPECT_EQ(TDYLRN(9999), 6000);
}

TEST_F(LabelMapTest, ZeroFormatStepNumbersFormatsAmongStatements) {
    OPT.FORMAT_STEP = 0;
    entry(XLABEL, 10);
    entry(XFORMT, 0, 20, 0);
    entry(XLABEL, 30);
    TDYRNM();
    EXPECT_FALSE(OPT.RENUMFMT);
    EXPECT_EQ(TDYLRN(20), 110);
    EXPECT_EQ(TDYLRN(30), 120);
}

TEST_F(LabelMapTest, SharedLoopEndsGetLabelsOfTheirOwn) {
    OPT.USEENDDO = false;
    // Both loops end at label 10. Each gets a negative generated label instead, and the numbers
    // follow the order of the loop ends: the inner loop closes first and gets 100.
    DO(LABL, 1) = 10;
    DO(LABL, 2) = 10;
    entry(XDO, 1);
    entry(XDO, 2);
    entry(XENDDO, 2);
    entry(XENDDO, 1);
    TDYRNM();
    EXPECT_LT(DO(LABL, 1), 0);
    EXPECT_LT(DO(LABL, 2), 0);
    EXPECT_NE(DO(LABL, 1), DO(LABL, 2));
    EXPECT_EQ(TDYLRN(DO(LABL, 2)), 100);
    EXPECT_EQ(TDYLRN(DO(LABL, 1)), 110);
}

TEST_F(LabelMapTest, FormatsMovedBeforeEndAreNumberedLast) {
    OPT.FORMATSLAST = true;
    OPT.RENUMFMT = false;
    entry(XPROCD);
    entry(XFORMT, 0, 5, 0);
    entry(XLABEL, 10);
    entry(XFORMT, 0, 6, 0);
    entry(XLABEL, 20);
    const int end = entry(XEPROC);
    TDYRNM();
    // The move relinks the entries, so the order is read backwards from END through LST: 6, then
    // 5. The FORMATs keep their own order and take the numbers after 100 and 110.
    EXPECT_EQ(XIL.OPR[XIL.LST[end]], XFORMT);
    EXPECT_EQ(XIL.P2[XIL.LST[end]], 6);
    EXPECT_EQ(XIL.P2[XIL.LST[XIL.LST[end]]], 5);
    EXPECT_EQ(TDYLRN(10), 100);
    EXPECT_EQ(TDYLRN(20), 110);
    EXPECT_EQ(TDYLRN(5), 120);
    EXPECT_EQ(TDYLRN(6), 130);
}

TEST_F(LabelMapTest, OverflowWritesTheUnitUnrenumbered) {
    // One label more than the map holds turns both renumberings off, and labels then pass through
    // unchanged.
    labels(LBL_MAX + 1);
    TDYRNM();
    EXPECT_FALSE(OPT.RENUMLAB);
    EXPECT_FALSE(OPT.RENUMFMT);
    EXPECT_EQ(TDYLRN(10), 10);
    EXPECT_EQ(test::heldCount(MSG_W, 11, "TDYRNM-TDYLBL"), 1);
    EXPECT_EQ(MSG.NMSG, 1);
}

// Without renumbering, invented labels are numbered above the unit's labels
// while that stays within 99999, else from the highest free numbers down.
TEST_F(LabelMapTest, InventedLabelsAreValidAndUnused) {
    OPT.RENUMLAB = OPT.RENUMFMT = false;
    // In the last case 99990 + 10 is 100000, one too many, so the ten numbers are all taken from
    // the top down and 99990 is skipped as used. Nine would still have fitted above it.
    struct Case {
        std::vector<int> labels, formats;
        int invented;
        std::vector<int> numbers;
    } cases[] = {
        {{10, 40}, {}, 2, {41, 42}},
        {{10}, {99999}, 1, {99998}},
        {{99998, 99996}, {99999}, 3, {99997, 99995, 99994}},
        {{99990}, {}, 10, {99999, 99998, 99997, 99996, 99995, 99994, 99993, 99992, 99991, 99989}},
    };
    for (const Case& c : cases) {
        resetXil();
        resetLabelMap();
        for (int l : c.labels) entry(XLABEL, l);
        for (int f : c.formats) entry(XFORMT, 0, f, 0);
        // Invented labels are GENLAB_START + 1 up to GENLAB. The count must be set before the
        // first lookup, since it decides whether numbering goes up or down.
        FLW.GENLAB = GENLAB_START + c.invented;
        for (int k = 0; k < c.invented; ++k) {
            const int number = TDYLRN(GENLAB_START + 1 + k);
            EXPECT_EQ(number, c.numbers[static_cast<std::size_t>(k)]) << k;
            EXPECT_EQ(TDYLRN(GENLAB_START + 1 + k), number);  // the same on every use
        }
        EXPECT_EQ(MSG.NMSG, 0);
    }
}

}  // namespace
}  // namespace zolt
