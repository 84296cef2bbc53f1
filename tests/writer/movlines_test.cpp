// Translated regions widened to whole source lines and whole blocks before
// a copy-through unit is written.
#include "writer/movlines.h"

#include <gtest/gtest.h>

#include "core/xil.h"
#include "writer/tdyout.h"
#include "writer_fixture.h"

namespace zolt {
namespace {

class MovLinesTest : public test::WriterTest {
protected:
    // An entry on source line `line`.
    static int at(int opr, int line) {
        const int e = entry(opr);
        // LINSEQ packs the entry number with its source line. XMVLIN compares these lines, so
        // entries given the same number count as one source line.
        XIL.LINSEQ[e] = packWide(e, line);
        return e;
    }
    // The widened range, and the source line on which it now starts.
    struct Range {
        int first, last, line;
    };
    static Range widened(int first, int last) {
        Range r{};
        XMVLIN(first, last, r.first, r.last, r.line);
        return r;
    }
};

TEST_F(MovLinesTest, StatementOnALineOfItsOwnStays) {
    at(XASSGN, 1);
    const int a = at(XASSGN, 2);
    at(XASSGN, 3);
    const Range r = widened(a, a);
    EXPECT_EQ(r.first, a);
    EXPECT_EQ(r.last, a);
    EXPECT_EQ(r.line, 2);
}

TEST_F(MovLinesTest, GrowsToTheWholeSourceLine) {
    at(XASSGN, 1);
    const int a = at(XASSGN, 2);
    const int b = at(XASSGN, 2);
    at(XASSGN, 3);
    const Range r = widened(a, a);
    EXPECT_EQ(r.first, a);
    EXPECT_EQ(r.last, b);
}

TEST_F(MovLinesTest, ThenPartGrowsToTheWholeIfBlock) {
    at(XASSGN, 1);
    const int then = at(XTHEN, 2);
    // The range lies inside the THEN part, yet it grows over the ELSE part to ENDIF. The reported
    // line becomes 2, that of the new first entry.
    const int a = at(XASSGN, 3);
    at(XELSE, 4);
    at(XASSGN, 5);
    const int endif = at(XENDIF, 6);
    at(XASSGN, 7);
    const Range r = widened(a, a);
    EXPECT_EQ(r.first, then);
    EXPECT_EQ(r.last, endif);
    EXPECT_EQ(r.line, 2);
}

TEST_F(MovLinesTest, RangeStartingInsideABlockGrowsBackToItsOpener) {
    const int xdo = at(XDO, 1);
    at(XASSGN, 2);
    const int a = at(XASSGN, 3);
    const int end = at(XENDDO, 4);
    const Range r = widened(a, end);
    EXPECT_EQ(r.first, xdo);
    EXPECT_EQ(r.last, end);
}

TEST_F(MovLinesTest, RegionMovedToWholeLines) {
    at(XASSGN, 1);
    const int a = at(XASSGN, 2);
    const int begin = at(XBGNTR, 2);
    const int b = at(XASSGN, 2);
    const int end = at(XENDTR, 2);
    const int c = at(XASSGN, 2);
    at(XASSGN, 3);
    TDMOVLIN();
    // The order a, begin, b, end, c becomes begin, a, b, c, end. The markers are relinked through
    // NXT and LST while the entries keep their numbers.
    EXPECT_EQ(XIL.NXT[begin], a);
    EXPECT_EQ(XIL.LST[end], c);
    EXPECT_EQ(LIN(begin), 2);
    (void)b;
}

TEST_F(MovLinesTest, RegionWithoutItsEndIsReported) {
    // With no XENDTR to close the region, message 41 is held under the routine's name.
    at(XBGNTR, 1);
    at(XASSGN, 1);
    TDMOVLIN();
    EXPECT_TRUE(test::held(41, "TDMOVLIN"));
}

}  // namespace
}  // namespace zolt
