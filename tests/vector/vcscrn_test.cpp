// The vector length of a loop: the one-trip form, known counts, and the
// bound of the vector-length list.
#include <string>
#include <vector>

#include "core/bits.h"
#include "core/dotb.h"
#include "core/options.h"
#include "core/runstate.h"
#include "core/tokens.h"
#include "core/xil.h"
#include "expr/sotb.h"
#include "support/tables.h"
#include "vector/vcscrn.h"
#include "core/vecwords.h"

namespace zolt {
namespace {

// Sets up the tables of a single loop by hand and checks what the vector-length step makes of its
// count. A test stores a count expression with count(), runs VCVLEN() and reads the outcome from
// the shared tables: list() returns the length as token pairs, and VCW.GOON tells whether the loop
// goes on. GOON starts true, so a refusal shows as VCVLEN() clearing it.
class VectorLengthTest : public test::UnitTablesTest {
protected:
    int loop = 2;

    void SetUp() override {
        test::UnitTablesTest::SetUp();
        DOTB.count = loop;
        DOTB.DOCUR = loop;
        DO(INDX, loop) = sym("I", TINT);
        // Starting from -1 means that the 0 expected for a zero count must have been written by
        // VCVLEN().
        DO(DO_KCNT, loop) = -1;
        XILADD(XNOOP, 0, 0, 0);
        XILADD(XDO, loop, 0, 0);
        VCW.SAVXDO = XIL.XILTAL;
        VCW.GOON = true;
    }
    void count(const std::vector<int>& pairs) {
        // Slot 0 is a filler because the strings are indexed from 1; n leaves it out, so {NIDENT,
        // n} is stored with length 1.
        std::vector<int> tok{0}, pnt{0};
        for (std::size_t k = 0; k + 1 < pairs.size(); k += 2) {
            tok.push_back(pairs[k]);
            pnt.push_back(pairs[k + 1]);
        }
        int n = static_cast<int>(tok.size()) - 1;
        DO(DO_OVL, loop) = DO(VL, loop) = SOTADD(n, tok.data(), pnt.data());
    }
    std::vector<int> list() const {
        std::vector<int> out;
        for (int k = 1; k <= VCW.VLEN; ++k) out.insert(out.end(), {VCW.VTOK[k], VCW.VPNT[k]});
        return out;
    }
};

TEST_F(VectorLengthTest, OneTripCountsRunAtLeastOnce) {
    OPT.ONETRIP = true;
    const int n = sym("N", TINT);
    count({NIDENT, n});
    VCVLEN();
    EXPECT_TRUE(VCW.GOON);
    EXPECT_EQ(list(), (std::vector<int>{NIDENT, n, NCONST, CT_INT_ONE, NMAX, 0}));

    SetUp();
    OPT.ONETRIP = true;
    count({NCONST, CT_INT_ZERO});
    VCVLEN();
    EXPECT_TRUE(VCW.GOON);
    EXPECT_EQ(list(), (std::vector<int>{NCONST, CT_INT_ONE}));
    EXPECT_TRUE(BITTST(DO(DOBIT4, loop), 7));
    // The length list is raised to 1, yet the known count keeps the 0 that was written.
    EXPECT_EQ(DO(DO_KCNT, loop), 0);
}

TEST_F(VectorLengthTest, NamedConstantCountIsFollowedToItsValue) {
    const int m = sym("M", TINT);
    SYM.Kd[m] = KCPARM;
    SYM.Ptkd[m] = static_cast<std::int16_t>(ECINT(100));
    count({NIDENT, m});
    VCVLEN();
    EXPECT_TRUE(VCW.GOON);
    EXPECT_EQ(DO(DO_KCNT, loop), 100);
    EXPECT_EQ(DO(DO_ICNT, loop), 100);
    EXPECT_TRUE(VCW.CONSTLEN);
}

TEST_F(VectorLengthTest, CountLongerThanTheListRefusesTheLoop) {
    // N0 + N1 + ... + N49: 99 tokens that no simplification shortens.
    std::vector<int> pairs{NIDENT, sym("N0", TINT)};
    // The first name gives one token and the other 49 give two each, 1 + 49 x 2 = 99.
    for (int k = 1; k < 50; ++k) pairs.insert(pairs.end(), {NIDENT, sym("N" + std::to_string(k), TINT), NPLUS, 0});
    count(pairs);
    VCVLEN();
    EXPECT_FALSE(VCW.GOON);
    EXPECT_TRUE(test::held(38, " "));
}

TEST_F(VectorLengthTest, NonIntegerIndexRefusesTheLoop) {
    DO(INDX, loop) = sym("X", TREAL);
    // With a plain constant count, the REAL index is the only thing left to refuse.
    count({NCONST, ECINT(10)});
    VCVLEN();
    EXPECT_FALSE(VCW.GOON);
    EXPECT_TRUE(test::held(15, " "));
}

}  // namespace
}  // namespace zolt
