// Fusion of single loops before they are translated: the limits FUSE=n
// sets, a fused copy linked in place of the loops, a failed attempt undone
// exactly and a translated one retiring the loops fused away.
#include <string>
#include <utility>
#include <vector>

#include "core/bits.h"
#include "core/dotb.h"
#include "core/loopwords.h"
#include "core/options.h"
#include "core/tokens.h"
#include "core/xil.h"
#include "support/tables.h"
#include "vector/fusion.h"
#include "core/vecwords.h"

namespace zolt {
namespace {

TEST(FusionLimits, FromTheFuseValueAndPassCode) {
    struct Case {
        int fuse, pass, total, perLoop, loops;
    };
    for (const Case& c : std::vector<Case>{{50, PASS_FIRST, 50, 20, 5},
                                           {50, 3, 50, 20, 3},
                                           {50, 2, 50, 20, 2},
                                           {10, PASS_FIRST, 10, 4, 2},
                                           {5, PASS_FIRST, 5, 2, 2},
                                           {200, PASS_FIRST, 200, 80, 20}}) {
        const FusionLimits l = fusionLimits(c.fuse, c.pass);
        EXPECT_EQ(l.total, c.total) << c.fuse;
        EXPECT_EQ(l.perLoop, c.perLoop) << c.fuse;
        EXPECT_EQ(l.loops, c.loops) << c.fuse << " " << c.pass;
    }
}

class VectorFusionTest : public test::UnitTablesTest {
protected:
    int index = 0;
    void SetUp() override {
        UnitTablesTest::SetUp();
        OPT.DEADNOLAST = false;
        DOTB.count = 1;
        index = sym("I", TINT);
        stamp(XNOOP);
    }
    int stamp(int op, int p1 = 0, int p2 = 0) {
        ++XIL.CURSEQ;
        XILADD(op, p1, p2, 0);
        return XIL.XILTAL;
    }
    int assign(const std::string& lhs, const std::string& rhs = "Y") {
        return stamp(XASSGN, test::storeExpr({NIDENT, sym(lhs)}), test::storeExpr({NIDENT, sym(rhs)}));
    }
    // A single loop DO I = 1, N with the body's statements.
    int loop(int statements) {
        // Each body writes a scalar of its own: loops sharing one stay apart.
        const std::string own = "X" + std::to_string(DOTB.count + 1);
        return loopOf(std::vector<std::pair<std::string, std::string>>(static_cast<std::size_t>(statements), {own, "Y"}));
    }
    // A single loop DO I = 1, N whose body assigns lhs = rhs, scalars.
    int loopOf(const std::vector<std::pair<std::string, std::string>>& body) {
        const int L = ++DOTB.count;
        DO(INDX, L) = index;
        DO(INC, L) = DO(STR, L) = DO(VL, L) = 1;
        DO(NST, L) = DO(LV, L) = 1;
        DO(DODIRS, L) = 1 << 1;
        DO(NEXT, L) = -1;
        if (L > 2) {
            DO(NEXT, L - 1) = L;
            DO(LAST, L) = L - 1;
        }
        DO(XST, L) = stamp(XDO, L);
        for (const auto& [lhs, rhs] : body) assign(lhs, rhs);
        DO(XED, L) = stamp(XENDDO, L);
        return L;
    }
};

TEST_F(VectorFusionTest, FailedAttemptRestoresTheLoopsExactly) {
    const int a = loop(2), b = loop(2);
    const int after = assign("Z");
    const std::vector<int> walk = test::xilWalk();
    const int xst = DO(XST, a), xed = DO(XED, a);
    VCW.PASS = PASS_FIRST;

    VCFUSE(a);
    ASSERT_TRUE(VCW.FUSREDO);
    EXPECT_EQ(VCW.NFUSED, 2);
    EXPECT_TRUE(LPW.QUIET);
    // One loop with both bodies, in place of the two.
    EXPECT_EQ(test::xilOpcodes(), (std::vector<int>{XNOOP, XDO, XASSGN, XASSGN, XASSGN, XASSGN, XENDDO, XASSGN}));
    EXPECT_NE(DO(XST, a), xst);
    EXPECT_EQ(XIL.P1[DO(XED, a)], a);
    EXPECT_EQ(XIL.LST[after], DO(XED, a));

    VCW.FAILED = true;
    VCFUSX(a);
    EXPECT_FALSE(VCW.FUSREDO);
    EXPECT_FALSE(LPW.QUIET);
    EXPECT_EQ(test::xilWalk(), walk);
    EXPECT_EQ(DO(XST, a), xst);
    EXPECT_EQ(DO(XED, a), xed);
    EXPECT_EQ(DO(PRB, a), 0);
    EXPECT_EQ(DO(PRB, b), 0);
}

TEST_F(VectorFusionTest, TranslatedGroupRetiresTheLoopsFusedAway) {
    const int a = loop(1), b = loop(1), c = loop(1);
    const int oldStart = DO(XST, a), oldEnd = DO(XED, c);
    VCW.PASS = PASS_FIRST;
    VCFUSE(a);
    ASSERT_EQ(VCW.NFUSED, 3);
    VCW.FAILED = false;
    VCFUSX(a);
    EXPECT_EQ(DO(PRB, b), PRB_FUSED);
    EXPECT_EQ(DO(PRB, c), PRB_FUSED);
    EXPECT_EQ(DO(DO_OXST, a), oldStart);
    EXPECT_EQ(DO(DO_OXED, a), oldEnd);
    EXPECT_EQ(DO(NEXT, a), -1);
    EXPECT_TRUE(BITTST(DO(DOBIT5, a), 2));
    EXPECT_TRUE(BITTST(DO(DOBITC, a), 1));
}

// Limits and refusals: nothing is fused and nothing changes.
TEST_F(VectorFusionTest, LoopsThatStayApart) {
    for (int mode = 0; mode < 4; ++mode) {
        SetUp();
        OPT.FUSE = 50;
        const int a = loop(mode == 0 ? 3 : 1);
        if (mode == 0) OPT.FUSE = 10;                          // five sequence numbers > 4
        if (mode == 1) stamp(XCALL, 0, 0);                      // a CALL between them
        if (mode == 3) DO(DODIRS, a) = 0;                       // no VECTOR
        const int b = loop(mode == 0 ? 3 : 1);
        if (mode == 2) DO(INC, b) = 2;                          // other bounds
        const std::vector<int> walk = test::xilWalk();
        VCW.PASS = PASS_FIRST;
        VCFUSE(a);
        EXPECT_FALSE(VCW.FUSREDO) << mode;
        EXPECT_EQ(test::xilWalk(), walk) << mode;
        EXPECT_EQ(DO(PRB, b), 0);
    }
}

// A scalar one loop writes and a later one reads or writes: the group ends
// before that loop, even when a loop between them leaves the scalar alone.
TEST_F(VectorFusionTest, ScalarsWrittenInOneLoopAndUsedInAnother) {
    struct Case {
        const char* what;
        const char *lhs1, *rhs1, *lhs2, *rhs2, *lhs3, *rhs3;
        int fused;
    };
    const Case cases[] = {
        {"all read one scalar, each writes its own", "P", "Y", "Q", "Y", "R", "Y", 3},
        {"a counter each steps", "K", "K", "K", "K", "K", "K", 1},
        {"the next reads what one writes", "T", "Y", "Q", "T", "R", "Y", 1},
        {"the next writes what one reads", "P", "T", "T", "Y", "R", "Y", 1},
        {"the third reads what the first writes", "T", "Y", "Q", "Y", "R", "T", 2},
        {"the third writes what the first reads", "P", "T", "Q", "Y", "T", "Y", 2},
    };
    for (const Case& c : cases) {
        SetUp();
        SCOPED_TRACE(c.what);
        const char* const sides[3][2] = {{c.lhs1, c.rhs1}, {c.lhs2, c.rhs2}, {c.lhs3, c.rhs3}};
        int first = 0;
        for (const auto& side : sides) {
            const int L = loopOf({{side[0], side[1]}});
            first = first ? first : L;
        }
        VCW.PASS = PASS_FIRST;
        VCFUSE(first);
        EXPECT_EQ(VCW.NFUSED, c.fused);
        EXPECT_EQ(VCW.FUSREDO, c.fused > 1);
    }
}

}  // namespace
}  // namespace zolt
