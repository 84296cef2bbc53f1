/*
 * Checks the listing of the tree dump: the heading and one line for each node after a build by
 * TREBLD, and the page change when little room is left.
 */
#include "expr/treedump.h"

#include <string>

#include "core/listing.h"
#include "core/options.h"
#include "expr/tree.h"
#include "support/fixture.h"

namespace zolt {
namespace {

using TreeDumpTest = test::ZoltTest;

TEST_F(TreeDumpTest, OneLinePerNodeUnderTheHeading) {
    const int tok[4] = {0, 1, 1, 15};
    const int pnt[4] = {0, 5, 6, 0};
    TREBLD(tok, pnt, 3, 0);
    // From 0 the count must end at the lines printed: five of heading and three nodes.
    LST.LSTLIN = 0;
    TREDMH("CBAD");
    const auto out = listing();
    ASSERT_EQ(out.size(), 8u);
    EXPECT_EQ(out[0], "");
    EXPECT_EQ(out[1], " - CBAD - ");
    EXPECT_EQ(out[2], " --- TREE DUMP ---");
    EXPECT_EQ(out[3], "  NUMBER  VARIETY   LEFT    RIGHT  PARENT");
    EXPECT_EQ(out[4], "");
    EXPECT_EQ(out[5], "       1       1       5      -1       3");
    EXPECT_EQ(out[7], "       3      15       1       2    9999");
    EXPECT_EQ(LST.LSTLIN, 8);
}

TEST_F(TreeDumpTest, ANearlyFullPageStartsANewOne) {
    OPT.LISTING = true;
    const int tok[2] = {0, 1};
    const int pnt[2] = {0, 5};
    TREBLD(tok, pnt, 1, 0);
    // Four lines are too few to begin a dump on this page.
    LST.LSTLIN = OPT.PAGE - 4;
    const int page = LST.PAGENO;
    TREDMP();
    EXPECT_EQ(LST.PAGENO, page + 1);
    EXPECT_LT(LST.LSTLIN, OPT.PAGE - 4);
}

}  // namespace
}  // namespace zolt
