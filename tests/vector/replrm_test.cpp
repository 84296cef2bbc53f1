// Reductions written back as the element operation of one iteration, on a
// table of token strings, with the blocks they need around the statement.
#include "vector/replrm.h"

#include <vector>

#include "core/ctab.h"
#include "core/dotb.h"
#include "core/exptab.h"
#include "core/tokens.h"
#include "core/xil.h"
#include "support/tables.h"

namespace zolt {
namespace {

using test::TokPairs;

// Each test starts from a one-assignment statement list, passes a postfix string of (token,
// operand) pairs to REPLRM through rewrite(), and compares the string that comes back, the list
// around stmt and the flags in RRW. The statement has to be in the list first, because a mask
// taken out of the string becomes a block around stmt.
class ReplrmTest : public test::UnitTablesTest {
protected:
    int a = 0, b = 0, m = 0, s = 0, stmt = 0;
    // Loop numbers in DOTB. SetUp puts CURRENT into DOCUR, so a loop mark carrying OTHER names a
    // loop that is not the current one.
    static constexpr int OTHER = 1, CURRENT = 2;

    void SetUp() override {
        test::UnitTablesTest::SetUp();
        exptabUnitStart();
        DOTB.count = 2;
        DOTB.DOCUR = CURRENT;
        a = sym("A");
        b = sym("B");
        m = sym("M", TLOGIC);
        s = sym("S");
        XILADD(XNOOP, 0, 0, 0);
        XILADD(XASSGN, test::storeExpr({NIDENT, s}), 0, 0);
        // Taken before the second XNOOP is added, while the tail is still the assignment.
        stmt = XIL.XILTAL;
        XILADD(XNOOP, 0, 0, 0);
    }

    // The string rewritten in mode; the rewritten pairs.
    TokPairs rewrite(const TokPairs& in, int mode) {
        // The strings count from 1 and slot 0 stays unused. REPLRM changes n along with the
        // arrays: the four pairs of "sum" come back as three.
        std::vector<std::int32_t> tok(REPLRM_CAP + 2), pnt(REPLRM_CAP + 2);
        int n = 0;
        for (std::size_t i = 0; i + 1 < in.size(); i += 2) {
            ++n;
            tok[static_cast<std::size_t>(n)] = in[i];
            pnt[static_cast<std::size_t>(n)] = in[i + 1];
        }
        // Set beforehand, so that a false REDREQ afterwards is the work of REPLRM.
        RRW.REDREQ = true;
        REPLRM(stmt, n, tok.data(), pnt.data(), mode);
        TokPairs out;
        for (int k = 1; k <= n; ++k) {
            out.push_back(tok[static_cast<std::size_t>(k)]);
            out.push_back(pnt[static_cast<std::size_t>(k)]);
        }
        return out;
    }

    // Opcodes of the list from its first entry.
    static std::vector<int> ops() {
        std::vector<int> out;
        for (int e : test::xilWalk())
            if (XIL.OPR[e] != XNOOP) out.push_back(XIL.OPR[e]);
        return out;
    }
};

TEST_F(ReplrmTest, ReductionsBecomeTheirElementValue) {
    struct Case {
        const char* what;
        TokPairs in;
        int mode;
        TokPairs out;
    };
    // S + SUM(A) becomes S + A, the step of one iteration. Mode -3 keeps a sum over the current
    // loop and resolves one over another loop; mode -4 drops the mark but keeps the sum. A
    // location is the 0-based iteration operand plus 1, so iteration 0 gives position 1. NTRIPS
    // vanishes because adding B once per iteration already adds it count times.
    const std::vector<Case> cases = {
        {"sum", {NIDENT, s, NIDENT, a, NRSUM, 0, NPLUS, 0}, 1, {NIDENT, s, NIDENT, a, NPLUS, 0}},
        {"sum over another loop", {NIDENT, a, TK_LOOPMARK, OTHER, NRSUM, 0}, 1, {NIDENT, a}},
        {"sum over the current loop kept", {NIDENT, a, TK_LOOPMARK, CURRENT, NRSUM, 0}, -3,
         {NIDENT, a, NRSUM, 0}},
        {"sum over another loop in mode -3", {NIDENT, a, TK_LOOPMARK, OTHER, NRSUM, 0}, -3, {NIDENT, a}},
        {"mark removed in mode -4", {NIDENT, a, TK_LOOPMARK, OTHER, NRSUM, 0}, -4, {NIDENT, a, NRSUM, 0}},
        {"product", {NIDENT, s, NIDENT, a, NRPROD, 0, NTIMES, 0}, 1, {NIDENT, s, NIDENT, a, NTIMES, 0}},
        {"dot product", {NIDENT, a, NIDENT, b, NRDOT, 0}, 1, {NIDENT, a, NIDENT, b, NTIMES, 0}},
        {"extreme", {NIDENT, s, NIDENT, a, NRMAXV, 0, NMAX, 0}, 1, {NIDENT, s, NIDENT, a, NMAX, 0}},
        {"ANY", {NIDENT, m, NRANY, 0}, 1, {NIDENT, m}},
        {"location is the 1-based position", {NIDENT, a, NRMAXL, 0}, -3,
         {NIDENT, 1, NCONST, CT_INT_ONE, NPLUS, 0}},
        {"location over another loop", {NIDENT, a, TK_LOOPMARK, OTHER, NRMINL, 0}, -3,
         {TK_LOOPIDX3, OTHER, NCONST, CT_INT_ONE, NPLUS, 0}},
        {"invariant times the count", {NIDENT, s, NIDENT, b, NTRIPS, 0, NPLUS, 0}, 1,
         {NIDENT, s, NIDENT, b, NPLUS, 0}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(rewrite(c.in, c.mode), c.out) << c.what;
        EXPECT_FALSE(RRW.REDREQ) << c.what;
    }
    // The cases share one stmt, so a block opened by an earlier case would still show here.
    EXPECT_FALSE(RRW.WHRMADE);
    EXPECT_EQ(ops(), (std::vector<int>{XASSGN}));
}

TEST_F(ReplrmTest, CountIntoATemporaryBecomesOneOrZeroUnderItsMask) {
    // The count is the whole right side and the target is a temporary, so iterations with a false
    // mask must store 0 themselves; that is the XELSE branch.
    XIL.P1[stmt] = test::storeExpr({NTEMP, 3});
    EXPECT_EQ(rewrite({NIDENT, m, NRCNT, 0}, 1), (TokPairs{NCONST, CT_INT_ONE}));
    EXPECT_TRUE(RRW.WHRMADE);
    EXPECT_EQ(ops(), (std::vector<int>{XTHEN, XASSGN, XELSE, XVASGN, XENDIF}));
    const int open = XIL.LST[stmt];
    EXPECT_EQ(test::exprTokens(XIL.P1[open]), (TokPairs{NIDENT, m}));
    EXPECT_EQ(XIL.CD[stmt], open);
    // The links to keep: XTHEN points to XELSE and XELSE to XENDIF through P2, while CD leads back
    // from the statement to XTHEN and from XENDIF to XELSE.
    const int other = XIL.NXT[stmt];
    const int zero = XIL.NXT[other];
    const int close = XIL.NXT[zero];
    EXPECT_EQ(XIL.P2[open], other);
    EXPECT_EQ(XIL.P2[other], close);
    EXPECT_EQ(XIL.CD[close], other);
    EXPECT_EQ(test::exprTokens(XIL.P1[zero]), (TokPairs{NTEMP, 3}));
    EXPECT_EQ(test::exprTokens(XIL.P2[zero]), (TokPairs{NCONST, CT_INT_ZERO}));
}

TEST_F(ReplrmTest, CountInsideASumGetsTheBlockWithoutElse) {
    // Where the mask is false S simply keeps its value, so no XELSE is needed.
    EXPECT_EQ(rewrite({NIDENT, s, NIDENT, m, NRCNT, 0, NPLUS, 0}, 1),
              (TokPairs{NIDENT, s, NCONST, CT_INT_ONE, NPLUS, 0}));
    EXPECT_EQ(ops(), (std::vector<int>{XTHEN, XASSGN, XENDIF}));
}

TEST_F(ReplrmTest, SumOfACountOverTheCurrentLoopBecomesOneCount) {
    // Mode -4 folds the outer sum into the count. The mask stays in the string, hence no block.
    EXPECT_EQ(rewrite({NIDENT, m, NRCNT, 0, TK_LOOPMARK, OTHER, NRSUM, 0}, -4),
              (TokPairs{NIDENT, m, NRCNT, 0}));
    EXPECT_FALSE(RRW.WHRMADE);
}

TEST_F(ReplrmTest, MaskedSumOpensABlockOrJoinsAnIdenticalOne) {
    EXPECT_EQ(rewrite({NIDENT, s, NIDENT, a, NIDENT, m, NMSUM, 0, NPLUS, 0}, 1),
              (TokPairs{NIDENT, s, NIDENT, a, NPLUS, 0}));
    EXPECT_EQ(ops(), (std::vector<int>{XTHEN, XASSGN, XENDIF}));
    const int open = XIL.LST[stmt];
    EXPECT_EQ(test::exprTokens(XIL.P1[open]), (TokPairs{NIDENT, m}));
    EXPECT_EQ(XIL.P2[open], XIL.NXT[stmt]);

    // A second statement after the block with the same mask joins it.
    const int first = stmt;
    const int close = XIL.NXT[first];
    int second = 0;
    XILINS(close, XASSGN, test::storeExpr({NIDENT, b}), 0, 0, 0, second);
    stmt = second;
    // Cleared to show that joining the block in front does not set it; the later merge of two
    // blocks does.
    RRW.WHRMADE = false;
    EXPECT_EQ(rewrite({NIDENT, a, NIDENT, m, NMPROD, 0}, 1), (TokPairs{NIDENT, a}));
    EXPECT_EQ(ops(), (std::vector<int>{XTHEN, XASSGN, XASSGN, XENDIF}));
    EXPECT_EQ(XIL.CD[second], open);
    EXPECT_FALSE(RRW.WHRMADE);

    // With an identical block after it as well, the three become one.
    int third = 0, open2 = 0, end2 = 0, fourth = 0;
    XILINS(XIL.NXT[second], XASSGN, test::storeExpr({NIDENT, s}), 0, 0, 0, third);
    XILINS(third, XTHEN, test::storeExpr({NIDENT, m}), 0, 0, 0, open2);
    XILINS(open2, XASSGN, test::storeExpr({NIDENT, a}), 0, 0, open2, fourth);
    XILINS(fourth, XENDIF, 0, 0, 0, open2, end2);
    // Linked last, because the index of the XENDIF is known only after its insertion.
    XIL.P2[open2] = end2;
    stmt = third;
    EXPECT_EQ(rewrite({NIDENT, b, NIDENT, m, NMSUM, 0}, 1), (TokPairs{NIDENT, b}));
    // The inner XENDIF and XTHEN are gone. The first XTHEN and the last XENDIF survive, so fourth
    // moves from open2 to open.
    EXPECT_EQ(ops(), (std::vector<int>{XTHEN, XASSGN, XASSGN, XASSGN, XASSGN, XENDIF}));
    EXPECT_EQ(XIL.CD[third], open);
    EXPECT_EQ(XIL.CD[fourth], open);
    EXPECT_EQ(XIL.P2[open], end2);
    EXPECT_TRUE(RRW.WHRMADE);
}

TEST_F(ReplrmTest, CollapsedLoopCountsAsTheCurrentOne) {
    DO(PRB, OTHER) = PRB_COLLAPSED;
    // Without PRB_COLLAPSED the same kind of string gives TK_LOOPIDX3 with the loop number, as in
    // the table above.
    EXPECT_EQ(rewrite({NIDENT, a, TK_LOOPMARK, OTHER, NRMAXL, 0}, -3),
              (TokPairs{NIDENT, 1, NCONST, CT_INT_ONE, NPLUS, 0}));
}

}  // namespace
}  // namespace zolt
