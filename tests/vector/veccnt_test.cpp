// The profitability count: the share of synchronised work a loop may keep,
// measured on its working copy, against thresholds held in single
// precision.
#include <tuple>
#include <vector>

#include "core/artb.h"
#include "core/bits.h"
#include "core/dotb.h"
#include "core/options.h"
#include "core/runstate.h"
#include "core/tmptab.h"
#include "core/tokens.h"
#include "core/xil.h"
#include "parser/unit_fixture.h"
#include "support/tables.h"
#include "vector/veccnt.h"
#include "core/vecwords.h"

namespace zolt {
namespace {

// Builds small working copies and checks which loops the profitability count gives up. A test sets
// the iteration count, adds statements between the XBGNVB entry of SetUp() and the XENDVB entry of
// close(), then runs VECCNT(). Work placed between XAWAIT and XADVCE counts as synchronised, and
// its share of the tokens decides the ratio cases. Results come back through the shared RUN, DOTB
// and XIL tables, so close() must precede VECCNT(): it sets VCW.VBEND, the end of the copy.
class ProfitabilityTest : public test::UnitTablesTest {
protected:
    int loop = 2;
    int target = 0;

    void SetUp() override {
        test::UnitTablesTest::SetUp();
        DOTB.count = loop;
        DOTB.DOCUR = loop;
        DO(NST, loop) = 1;
        target = test::storeExpr({NIDENT, sym("X")});
        XILADD(XNOOP, 0, 0, 0);
        XILADD(XBGNVB, loop, 0, 0);
        VCW.MARK = XIL.XILTAL;
    }
    // An array assignment whose right side has n tokens.
    void assign(int n) {
        test::TokPairs toks;
        // A row of operands with no operator is no real expression, but the ratio depends only on
        // the number of tokens.
        for (int k = 0; k < n; ++k) toks.insert(toks.end(), {NIDENT, sym("Y")});
        XILADD(XVASGN, target, test::storeExpr(toks), 0);
    }
    void close() {
        XILADD(XENDVB, loop, 0, 0);
        VCW.VBEND = XIL.XILTAL;
    }
};

struct RatioCase {
    int count;       // known iteration count
    int tempType;    // type of the loop's one array temporary, 0 none
    int plain;       // tokens outside the synchronised region
    int synced;      // tokens inside it
    bool refused;
    int percent;     // DEPP recorded
};

TEST_F(ProfitabilityTest, ExactQuotientsAgainstSinglePrecisionThresholds) {
    // The exact quotient meets a threshold rounded to single precision, so equal decimals can fall
    // either way. 0.2 and 0.6 round up, so 1/5 and 3/5 stay below them and pass; 0.38 and 0.9
    // round down, so 38/100 and 9/10 exceed them and are refused. Holding the thresholds in double
    // precision could change these borderline results.
    const std::vector<RatioCase> cases = {
        {4, 0, 4, 1, false, 20},         // 1/5 against 0.2: passes
        {4, 0, 3, 2, true, 40},          // 2/5 against 0.2
        {100, TREAL, 2, 3, false, 60},   // 3/5 against 0.6: passes
        {100, TLOGIC, 62, 38, true, 38},  // 38/100 against 0.38
        {100, 0, 1, 9, true, 90},        // 9/10 against 0.9
        {100, 0, 2, 8, false, 80},       // 8/10 against 0.9
    };
    for (const RatioCase& c : cases) {
        // Fresh tables for each case keep the statements of the previous one out of the ratio.
        SetUp();
        DO(DO_KCNT, loop) = DO(DO_ICNT, loop) = c.count;
        VCW.FIRSTAT = 1;
        if (c.tempType != 0) {
            TMPTAB.acount = 1;
            TMPTAB.TYPE[1] = c.tempType;
        }
        assign(c.plain);
        XILADD(XAWAIT, 1, 0, 0);
        const int inside = XIL.XILTAL;
        assign(c.synced);
        const int counted = XIL.XILTAL;
        XILADD(XADVCE, 1, 0, 0);
        close();
        VECCNT();
        SCOPED_TRACE(testing::Message() << c.synced << "/" << c.plain + c.synced);
        EXPECT_EQ(RUN.GIVEUP, c.refused);
        EXPECT_EQ(DO(PRB, loop), c.refused ? PRB_DATADEP : 0);
        EXPECT_EQ(DO(DEPP, loop), c.percent);
        // The marks belong on the assignment inside the region; the XAWAIT entry that opens it
        // must not get bit 6.
        EXPECT_TRUE(BITTST(XIL.BITS1[counted], 6));
        EXPECT_FALSE(BITTST(XIL.BITS1[inside], 6));
        EXPECT_TRUE(BITTST(XIL.BITS2[counted], 3));
    }
}

TEST_F(ProfitabilityTest, NearlyAllSynchronisedWorkIsReportedBelowAHundred) {
    DO(DO_KCNT, loop) = DO(DO_ICNT, loop) = 100;
    assign(1);
    XILADD(XAWAIT, 1, 0, 0);
    assign(300);
    XILADD(XADVCE, 1, 0, 0);
    close();
    VECCNT();
    EXPECT_TRUE(RUN.GIVEUP);
    // 300 of 301 tokens is 99.67 percent, which rounding to nearest would report as 100.
    EXPECT_EQ(DO(DEPP, loop), 99);
}

TEST_F(ProfitabilityTest, SelfAssignmentLeavesTheCopy) {
    DO(DO_KCNT, loop) = DO(DO_ICNT, loop) = 100;
    assign(2);
    const int kept = XIL.XILTAL;
    // Both sides are the same stored string, which makes this an assignment of X to itself.
    XILADD(XASSGN, target, target, 0);
    const int self = XIL.XILTAL;
    close();
    VECCNT();
    EXPECT_FALSE(RUN.GIVEUP);
    EXPECT_EQ(XIL.OPR[self], XNOOP);
    // Turning the entry into XNOOP is not enough: it must also leave the chain, so that the
    // statement before it links straight to the end.
    EXPECT_EQ(XIL.NXT[kept], VCW.VBEND);
}

TEST_F(ProfitabilityTest, ShortCountOutsideAWholeNestIsRefused) {
    // The known count of 6 is below this minimum of 10, and with no synchronised region the ratio
    // cannot be the cause of the refusal.
    OPT.MINVL = 10;
    DO(DO_KCNT, loop) = DO(DO_ICNT, loop) = 6;
    assign(2);
    close();
    VECCNT();
    EXPECT_TRUE(RUN.GIVEUP);
    EXPECT_EQ(DO(PRB, loop), PRB_TOOSHORT);
    EXPECT_TRUE(test::held(210, " "));
}


// The iteration estimate from the declared extents of the references that
// run with the loop.
class EstimateTest : public test::UnitTest {
protected:
    void SetUp() override {
        UnitTest::SetUp();
        // The shapes cover the kinds of extent the cases need: literal ones, M with the known
        // value 30, the dummy N with no constant value, the dummy array D, and an extent of 1.
        parse("SUBROUTINE S(N, D)\nINTEGER N, M\nPARAMETER (M = 30)\n"
              "REAL A(3,1000), B(50), C(M), D(4), E(N), F(1)\nA(1,1) = 0.0\nEND\n");
    }
    static void reference(const char* array, int ns, int vd, int flags = 1) {
        const int e = ++ARTB.count;
        ARTB.PT[e] = sym(array);
        ARTB.NS[e] = ns;
        ARTB.VD[e] = vd;
        // The flags are shifted up one place, so 1 sets bit 1 of FG, and 1 | (1 << 3), which is 9,
        // becomes 18 and sets bits 1 and 4.
        ARTB.FG[e] = flags << 1;
    }
};

TEST_F(EstimateTest, SmallestConstantExtentOfTheLoopsDimension) {
    struct Case {
        const char* what;
        std::vector<std::tuple<const char*, int, int, int>> refs;  // array, NS, VD, flags
        bool largest;
        int want;
    };
    const Case cases[] = {
        {"A(I,J) running along its first dimension", {{"A", 2, 1, 1}}, false, 3},
        {"the smaller of two", {{"B", 1, 1, 1}, {"C", 1, 1, 1}}, false, 30},
        {"the larger while statement vectorisation asks", {{"B", 1, 1, 1}, {"C", 1, 1, 1}}, true, 50},
        {"an extent of no constant value", {{"E", 1, 1, 1}}, false, 0},
        {"a dummy's small last extent after a first candidate", {{"B", 1, 1, 1}, {"D", 1, 1, 1}}, false, 50},
        {"a conditional reference does not count", {{"B", 1, 1, 0}}, false, 0},
        {"an extent of 1 does not count", {{"F", 1, 1, 1}, {"C", 1, 1, 1}}, false, 30},
        {"a linearised reference takes the largest extent", {{"A", 2, 1, 1 | (1 << 3)}}, false, 1000},
    };
    for (const Case& c : cases) {
        // Only the reference table is emptied; the symbols parsed in SetUp() serve all cases.
        ARTB.count = 0;
        for (const auto& [array, ns, vd, flags] : c.refs) reference(array, ns, vd, flags);
        VCW.MAXEXT = c.largest;
        EXPECT_EQ(MINDIM(), c.want) << c.what;
    }
    // MAXEXT lives in the shared VCW and not in the fixture, so it is put back to false for
    // whatever runs next.
    VCW.MAXEXT = false;
}

}  // namespace
}  // namespace zolt
