// The alternate-code threshold settings that need no expression.
#include "driver/dirargs.h"

#include "driver/options.h"
#include "support/fixture.h"

namespace zolt {
namespace {

using test::ZoltTest;

class AltcodeThresholdTest : public ZoltTest {
protected:
    void SetUp() override {
        ZoltTest::SetUp();
        OPT.ALTEXPR = 5;
        OPT.ALTEXPR_U = 6;
    }
};

TEST_F(AltcodeThresholdTest, ValueFalseClearsTheThresholdOfItsScope) {
    EALTCD(1, false, nullptr, 0);
    EXPECT_EQ(OPT.ALTEXPR, 0);
    EXPECT_EQ(OPT.ALTEXPR_U, 6);
    EALTCD(2, false, nullptr, 0);
    EXPECT_EQ(OPT.ALTEXPR_U, 0);
}

TEST_F(AltcodeThresholdTest, ZeroArgumentGivesNoThreshold) {
    const Cell zero[] = {cellOf('('), cellOf('0'), cellOf(')')};
    EALTCD(3, true, zero, 3);
    EXPECT_EQ(OPT.ALTEXPR, 0);
    EXPECT_EQ(OPT.ALTEXPR_U, 0);
}

TEST_F(AltcodeThresholdTest, ThresholdNeedingAnExpressionLeavesTheWords) {
    EALTCD(3, true, nullptr, 0);  // from MINVL
    EXPECT_EQ(OPT.ALTEXPR, 5);
    EXPECT_EQ(OPT.ALTEXPR_U, 6);
}

}  // namespace
}  // namespace zolt
