// The copy of a loop-index order for a copied nest.
#include "core/order.h"

#include "core/dotb.h"
#include "support/fixture.h"

namespace zolt {
namespace {

class OrderTest : public test::ZoltTest {};

TEST_F(OrderTest, CopiedOrderNamesTheCopiedLoops) {
    ORDT.W[1] = 2;
    ORDT.W[2] = 3;
    ORDT.W[3] = 4;
    ORDT.fill = 3;
    DO(DO_PARTNER, 4) = 9;
    const int c = CFDOCP(1);
    EXPECT_EQ(c, 4);
    EXPECT_EQ(ORDT.W[4], 2);
    EXPECT_EQ(ORDT.W[5], 3);  // no copy: kept
    EXPECT_EQ(ORDT.W[6], 9);
    EXPECT_EQ(ORDT.fill, 6);
    EXPECT_EQ(CFDOCP(0), 0);
    ORDT.fill = ORDT_MAX - 1;
    EXPECT_EQ(CFDOCP(1), 1);  // no room: the order itself
}

}  // namespace
}  // namespace zolt
