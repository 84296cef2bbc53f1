// Appending XIL entries.
#include "core/xil.h"

#include "core/msg.h"
#include "driver/infiles.h"
#include "driver/srcread.h"
#include "support/fixture.h"

namespace zolt {
namespace {

class XiladdTest : public test::ZoltTest {
protected:
    void SetUp() override {
        ZoltTest::SetUp();
        INF.INCDEP = 1;
        INF.FILNUM[0] = INF.FILNUM[1] = 1;
        INF.FILNUM[2] = 2;
    }
};

TEST_F(XiladdTest, EntriesAreStampedAndLinked) {
    XIL.CURLIN = 12;
    XIL.CURDIR = 0x22;
    XIL.CURBB = 3;
    SRC.LINBAS = 100;
    XILADD(XASSGN, 4, 5, 6);
    XIL.CURSEQ = 40;
    XILADD(XCALL, 0, 7, 0);
    ASSERT_EQ(xilCount(), 2);
    EXPECT_EQ(XIL.OPR[1], XASSGN);
    EXPECT_EQ(XIL.P1[1], 4);
    EXPECT_EQ(XIL.P2[1], 5);
    EXPECT_EQ(XIL.P3[1], 6);
    EXPECT_EQ(LIN(1), 12);
    EXPECT_EQ(SEQ(1), 1);   // its own number while CURSEQ is 0
    EXPECT_EQ(SEQ(2), 40);
    EXPECT_EQ(XIL.DIRS[1], 0x22);
    EXPECT_EQ(XIL.BB[1], 3);
    EXPECT_EQ(FL(1), 1);
    EXPECT_EQ(LN(1), 112);
    EXPECT_EQ(XIL.NXT[1], 2);
    EXPECT_EQ(XIL.LST[2], 1);
    EXPECT_EQ(XIL.NXT[2], 0);
    EXPECT_EQ(XIL.XILTAL, 2);
    EXPECT_EQ(XIL.XILCUR, 2);
}

// An XINCLD entry carries the including file, the entries after it the
// included one, and the XNDINC entry the included one.
TEST_F(XiladdTest, IncludeLevels) {
    XIL.CURLIN = 3;
    SRC.INCOFF[2] = -3;
    XILADD(XINCLD, 3, 3, 0);
    XIL.CURLIN = 4;
    XILADD(XASSGN, 0, 0, 0);
    XILADD(XNDINC, 0, 0, 0);
    XILADD(XASSGN, 0, 0, 0);
    EXPECT_EQ(FL(1), 1);
    EXPECT_EQ(LN(1), 3);
    EXPECT_EQ(FL(2), 2);
    EXPECT_EQ(LN(2), 1);
    EXPECT_EQ(FL(3), 2);
    EXPECT_EQ(FL(4), 1);
    EXPECT_EQ(XIL.XINCLV, 1);
}

TEST_F(XiladdTest, FullTable) {
    XIL.OPR[0] = XILT_MAX;
    XIL.XILTAL = XILT_MAX;
    XILADD(XASSGN, 0, 0, 0);
    EXPECT_EQ(xilCount(), XILT_MAX);
    EXPECT_EQ(XIL.XILTAL, XILT_MAX);
    EXPECT_EQ(MSG.MSGCNT[MSG_F], 1);
    EXPECT_NE(TERMINAL.text().find("Too large to translate -- reduce program or loop size (XILT)"),
              std::string::npos)
        << TERMINAL.text();
}

}  // namespace
}  // namespace zolt
