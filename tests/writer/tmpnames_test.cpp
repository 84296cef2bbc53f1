// The labels TMPPRE marks in copy-through output: a label defined inside a
// translated region gets its new label negated in the copy-through label
// map; the other labels keep theirs.
#include "writer/tmpnames.h"

#include <string>
#include <vector>

#include "core/tmptab.h"
#include "writer/cpylabels.h"
#include "writer_fixture.h"

namespace zolt {
namespace {

class CopyLabelTest : public test::WriterTest {
protected:
    void SetUp() override {
        WriterTest::SetUp();
        resetTmptab();
        resetTempNames();
        resetCopyLabelMap();
        // TMPPRE leaves the map alone without this option, so it is on by default and one test
        // turns it off.
        OPT.COPYTHRU = true;
    }
    // The map 10 -> 110, 20 -> 120, ..., 50 -> 150.
    static void fiveLabels() {
        // ASSERT_TRUE needs a function returning void and leaves only this function on failure,
        // not the calling test.
        for (int k = 1; k <= 5; ++k) ASSERT_TRUE(addCopyLabel(10 * k, 100 + 10 * k));
    }
    // Reads the new labels in the order in which the pairs were added, so position k belongs to
    // old label 10*k.
    static std::vector<int> newLabels() {
        std::vector<int> v;
        for (int k = 1; k <= CPYLBL.count; ++k) v.push_back(CPYLBL.NEW[k]);
        return v;
    }
};

struct Step {
    int op, p1, p2;
};

struct RegionCase {
    std::string name;
    std::vector<Step> steps;
    std::vector<int> expected;
};

TEST_F(CopyLabelTest, LabelsInsideTranslatedRegionsAreNegated) {
    // The nested case shows the counting: two begins give depth 2, label 10 is negated, one end
    // leaves depth 1 and 20 is negated too, the second end gives 0 and 30 keeps its 130. In the
    // last case 60 changes nothing and the walk goes on to 50.
    const std::vector<RegionCase> cases = {
        {"no region", {{XLABEL, 10, 0}, {XLABEL, 20, 0}}, {110, 120, 130, 140, 150}},
        {"one region",
         {{XLABEL, 10, 0}, {XBGNTR, 0, 0}, {XLABEL, 20, 0}, {XENDTR, 0, 0}, {XLABEL, 30, 0}},
         {110, -120, 130, 140, 150}},
        {"nested regions",
         {{XBGNTR, 0, 0}, {XBGNTR, 0, 0}, {XLABEL, 10, 0}, {XENDTR, 0, 0}, {XLABEL, 20, 0},
          {XENDTR, 0, 0}, {XLABEL, 30, 0}},
         {-110, -120, 130, 140, 150}},
        {"end with P2 1 leaves the region open",
         {{XBGNTR, 0, 0}, {XENDTR, 0, 1}, {XLABEL, 40, 0}, {XENDTR, 0, 0}, {XLABEL, 50, 0}},
         {110, 120, 130, -140, 150}},
        {"label not in the map", {{XBGNTR, 0, 0}, {XLABEL, 60, 0}, {XLABEL, 50, 0}}, {110, 120, 130, 140, -150}},
    };
    for (const RegionCase& c : cases) {
        SCOPED_TRACE(c.name);
        resetXil();
        // The map is built again for each case because TMPPRE changes it in place and negated
        // labels would otherwise stay.
        resetCopyLabelMap();
        fiveLabels();
        int first = 0, last = 0;
        for (const Step& s : c.steps) {
            last = entry(s.op, s.p1, s.p2);
            // Zero stands for no entry yet; the first entry made is kept as the start of the
            // range.
            if (first == 0) first = last;
        }
        TMPPRE(first, last);
        EXPECT_EQ(newLabels(), c.expected);
    }
}

TEST_F(CopyLabelTest, WalkStopsAtLastAndNeedsCopyThrough) {
    fiveLabels();
    const int first = entry(XBGNTR);
    const int last = entry(XLABEL, 10);
    entry(XLABEL, 20);  // beyond the range
    // The call without copy-through comes first, since the map is not rebuilt between the two
    // calls. The second call negates 10 but not 20, although the region is still open at the end
    // of the range.
    OPT.COPYTHRU = false;
    TMPPRE(first, last);
    EXPECT_EQ(newLabels(), (std::vector<int>{110, 120, 130, 140, 150}));
    OPT.COPYTHRU = true;
    TMPPRE(first, last);
    EXPECT_EQ(newLabels(), (std::vector<int>{-110, 120, 130, 140, 150}));
}

TEST_F(CopyLabelTest, MapHoldsAtMost399Pairs) {
    for (int k = 1; k <= CPYLBL_MAX; ++k) ASSERT_TRUE(addCopyLabel(k, 1000 + k));
    // A full table refuses the pair and reports it; the count and the pairs already stored stay as
    // they were.
    EXPECT_FALSE(addCopyLabel(400, 1400));
    EXPECT_EQ(CPYLBL.count, CPYLBL_MAX);
    EXPECT_EQ(copyLabelFor(399), 1399);
    // Zero is the answer for a label without a pair.
    EXPECT_EQ(copyLabelFor(400), 0);
}

}  // namespace
}  // namespace zolt
