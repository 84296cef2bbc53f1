// The index table of a loop: entries chained per scalar, the induction
// scalars of a working copy, and the expansion of an index scalar as the
// statement being converted sees it.
#include <vector>

#include "core/bits.h"
#include "core/ctab.h"
#include "loops/deptab.h"
#include "core/dotb.h"
#include "core/ixtab.h"
#include "core/looprange.h"
#include "core/options.h"
#include "core/runstate.h"
#include "core/tokens.h"
#include "core/xil.h"
#include "expr/sotb.h"
#include "loops/depstr.h"
#include "loops/scaldep.h"
#include "support/constants.h"
#include "support/tables.h"
#include "vector/ixtb.h"
#include "vector/subscr.h"
#include "core/vecwords.h"

namespace zolt {
namespace {

// Enters scalars into the index table of loop 2 and checks how they are chained, marked in the
// symbol table and expanded into an expression of the iteration. A statement has to be current
// before IXADD is called, since the entry records its sequence number, and a later expansion
// compares that number with the statement being converted. InductionTest goes further: it builds a
// loop body, derives its dependences and lets IXSELF find the entries itself.
class IndexTableTest : public test::UnitTablesTest {
protected:
    int loop = 2;
    int I = 0, K = 0;

    void SetUp() override {
        test::UnitTablesTest::SetUp();
        ixStartLoop();
        DOTB.count = loop;
        DOTB.DOCUR = loop;
        I = sym("I", TINT);
        K = sym("K", TINT);
        DO(INDX, loop) = I;
        DO(NST, loop) = 1;
    }
    void TearDown() override {
        // IXADD changes the kind of a scalar in the symbol table, so the kinds are put back before
        // the base fixture finishes.
        ixRestoreKinds();
        test::UnitTablesTest::TearDown();
    }
    static int sotb(const test::TokPairs& pairs) {
        return test::storeSotbPairs(pairs);
    }
    // A statement with this sequence number, made current.
    static int statementAt(int seq, int bits1 = 0) {
        XILADD(XNOOP, 0, 0, 0);
        const int e = XIL.XILTAL;
        // The entry's LINSEQ and the current CURSEQ receive the same number; IXADD(K, ...) after
        // statementAt(30) therefore leaves 30 in IXSEQ.
        XIL.LINSEQ[e] = packWide(seq, seq);
        XIL.BITS1[e] = bits1;
        XIL.XILCUR = e;
        XIL.CURSEQ = seq;
        return e;
    }
    // Cleans the stored string and returns its integer value. The result -999 means it is not a
    // constant, so no test may expect that value.
    static int value(int id) {
        DepStr s = depFromSotb(id);
        depClean(s);
        int v = -999;
        return depIntConst(s, v) ? v : -999;
    }
    static test::TokPairs expand(int entry, int seq) {
        // The sequence number selects which entry of the chain applies, so it must be set before
        // IXXPND is called.
        XIL.CURSEQ = seq;
        // The columns are filled from index 1; slot 0 stays unused, and n returns the number of
        // tokens.
        std::int32_t tok[64] = {}, opd[64] = {};
        int n = 0;
        IXXPND(entry, n, tok, opd);
        test::TokPairs out;
        for (int k = 1; k <= n; ++k) out.insert(out.end(), {tok[k], opd[k]});
        return out;
    }
};

TEST_F(IndexTableTest, EntriesOfOneScalarAreChainedAndTheFirstMarksIt) {
    statementAt(10);
    IXADD(I, 1, 1);
    statementAt(20);
    IXADD(K, -1, 1);
    statementAt(30);
    IXADD(K, -1, 1);
    EXPECT_EQ(IXTB.count, 3);
    EXPECT_EQ(IXTB.IXNEXT[2], 3);
    EXPECT_EQ(IXTB.IXNEXT[3], 0);
    EXPECT_EQ(IXTB.IXSEQ[3], 30);
    EXPECT_EQ(IXTB.IXKIND[1], IXK_PLAIN);
    EXPECT_EQ(IXTB.IXKIND[2], IXK_INDUCTION);
    EXPECT_EQ(SYM.Kd[K], KCII);
    // Ptkd leads from the symbol to its first entry, from which IXNEXT reaches the others; a
    // second IXADD must leave it at 2.
    EXPECT_EQ(SYM.Ptkd[K], 2);
    ixRestoreKinds();
    EXPECT_EQ(SYM.Kd[K], KSCA);
    EXPECT_EQ(SYM.Ptkd[K], 0);
}

TEST_F(IndexTableTest, SeventiethEntryGivesTheLoopUp) {
    statementAt(10);
    // The table takes IXTB_MAX entries without complaint. The next one raises GIVEUP and is not
    // stored, so the count stays at the limit.
    for (int k = 1; k <= IXTB_MAX; ++k) IXADD(I, 1, 1);
    EXPECT_FALSE(RUN.GIVEUP);
    IXADD(K, 1, 1);
    EXPECT_TRUE(RUN.GIVEUP);
    EXPECT_EQ(IXTB.count, IXTB_MAX);
    EXPECT_TRUE(test::held(38, "IXTB"));
}

TEST_F(IndexTableTest, FunctionResultIsEnteredButNotMarked) {
    const int F = sym("F", TINT);
    SYM.St[F] = 7;
    statementAt(10);
    IXADD(F, 1, 1);
    EXPECT_TRUE(RUN.GIVEUP);
    // The entry exists although the loop is given up, but the symbol keeps its kind KSCA.
    EXPECT_EQ(IXTB.count, 1);
    EXPECT_EQ(SYM.Kd[F], KSCA);
    EXPECT_TRUE(test::held(586, " "));
}

// K = K + 2 (its start after the update K + 2, step 2) and later K = K + 3:
// the entry in force is the last one updated before the statement.
TEST_F(IndexTableTest, ExpansionTakesTheEntryInForceBySequenceNumber) {
    const int c2 = test::enterInteger(2), c3 = test::enterInteger(3), c5 = test::enterInteger(5);
    statementAt(10);
    IXADD(I, 1, 1);
    statementAt(20, 1 << 26);
    // The start is K + 2, the value after this update. The step 5 is what both updates add in one
    // iteration, 2 + 3, so both entries carry it.
    IXADD(K, sotb({NIDENT, K, NCONST, c2, NPLUS, 0}), sotb({NCONST, c5}));
    statementAt(30);
    IXADD(K, sotb({NIDENT, K, NCONST, c5, NPLUS, 0}), sotb({NCONST, c5}));
    const int zeroStart = sotb({NCONST, CT_INT_ZERO});
    statementAt(5);
    IXADD(sym("J", TINT), zeroStart, sotb({NCONST, c3}));
    // The entry number of J, taken from the count right after it was added, since the cases
    // address entries by number.
    const int J = IXTB.count;

    const test::TokPairs it{NIDENT, 1};
    struct Case {
        const char* what;
        int entry, seq;
        test::TokPairs want;
    };
    const std::vector<Case> cases = {
        {"loop index: start 1, unit step", 1, 15, {NCONST, CT_INT_ONE, NIDENT, 1, NPLUS, 0}},
        {"before the first update: K itself", 2, 15, {NIDENT, K, NCONST, c5, NIDENT, 1, NTIMES, 0, NPLUS, 0}},
        {"after the first update", 2, 25,
         {NIDENT, K, NCONST, c2, NPLUS, 0, NCONST, c5, NIDENT, 1, NTIMES, 0, NPLUS, 0}},
        {"at the first update, whose bit 26 moves the boundary", 2, 20,
         {NIDENT, K, NCONST, c5, NIDENT, 1, NTIMES, 0, NPLUS, 0}},
        {"at the second update: the first still in force", 2, 30,
         {NIDENT, K, NCONST, c2, NPLUS, 0, NCONST, c5, NIDENT, 1, NTIMES, 0, NPLUS, 0}},
        {"after the second update", 2, 35,
         {NIDENT, K, NCONST, c5, NPLUS, 0, NCONST, c5, NIDENT, 1, NTIMES, 0, NPLUS, 0}},
        {"start 0 left out", J, 15, {NCONST, c3, NIDENT, 1, NTIMES, 0}},
    };
    // At sequence 25 the update at 20 has happened and the one at 30 has not, so K is K + 2 + 5 *
    // iteration. A unit step is written without a multiplication and a zero start without an
    // addition.
    for (const Case& c : cases) EXPECT_EQ(expand(c.entry, c.seq), c.want) << c.what;
}

// Strings stored from bare columns land where the same string stored as a
// dependence string does, the constant 1 at entry 1.
TEST_F(IndexTableTest, StringsStoredFromColumnsLandWithTheirDependenceStrings) {
    const int c2 = test::enterInteger(2);
    const std::vector<test::TokPairs> strings = {
        {NCONST, CT_INT_ONE},
        {NCONST, CT_INT_ZERO},
        {NIDENT, K},
        {NIDENT, K, NCONST, c2, NPLUS, 0},
        {NIDENT, K, NCONST, CT_INT_ONE, NTIMES, 0, NIDENT, I, NPLUS, 0},
    };
    for (const test::TokPairs& pairs : strings) {
        // Slot 0 is a filler because both storing routines count tokens from 1; n below leaves it
        // out.
        std::vector<int> tok{0}, pnt{0};
        for (std::size_t k = 0; k + 1 < pairs.size(); k += 2) {
            tok.push_back(pairs[k]);
            pnt.push_back(pairs[k + 1]);
        }
        const int n = static_cast<int>(tok.size()) - 1;
        const int fromColumns = storeSotbTokens(tok.data(), pnt.data(), n);
        // Storing the same string again in the other form must find the existing entry: same
        // number returned, count unchanged.
        const int count = SOTB.count;
        EXPECT_GE(fromColumns, 1) << n << " tokens";
        EXPECT_EQ(storeSotb(depFromTokens(tok.data(), pnt.data(), n)), fromColumns) << n << " tokens";
        EXPECT_EQ(SOTB.count, count) << n << " tokens";
        if (n == 1 && tok[1] == NCONST && pnt[1] == CT_INT_ONE) {
            // Tests rely on this when they pass a plain 1 to IXADD as start or step: it is the
            // entry number of the constant 1.
            EXPECT_EQ(fromColumns, 1);
        }
    }
    // An empty string is stored nowhere and gives 0, and the columns may then be null.
    EXPECT_EQ(storeSotbTokens(nullptr, nullptr, 0), 0);
}

// A working copy: XBGNVB, K = K + 2, A(I) = K, XENDVB.
class InductionTest : public IndexTableTest {
protected:
    // After body(2) this names only the last of the updates to K.
    int update = 0, use = 0;
    int c2 = 0;

    void SetUp() override {
        IndexTableTest::SetUp();
        c2 = test::enterInteger(2);
        const int A = sym("A");
        SYM.Kd[A] = KARRAY;
        XILADD(XNOOP, 0, 0, 0);
        XILADD(XBGNVB, loop, 0, 0);
        VCW.MARK = XIL.XILTAL;
        // The block's opening bracket is made current, so the loop index is entered there. It
        // takes entry 1, and scalars found later start at 2.
        XIL.XILCUR = VCW.MARK;
        IXADD(I, 1, 1);
    }
    void body(int updates) {
        for (int u = 0; u < updates; ++u) {
            XILADD(XASSGN, test::storeExpr({NIDENT, K}), test::storeExpr({NIDENT, K, NCONST, c2, NPLUS, 0}), 0);
            update = XIL.XILTAL;
        }
        XILADD(XASSGN, test::storeExpr({NIDENT, sym("A"), NLPRN, 0, NIDENT, I, NRPRN, 0}),
               test::storeExpr({NIDENT, K}), 0);
        use = XIL.XILTAL;
        XILADD(XENDVB, loop, 0, 0);
        VCW.VBEND = XIL.XILTAL;
        // Numbers all statements from the bracket on in steps of 10. This waits until the whole
        // body is linked and comes before DSBLD, which works on the finished range.
        for (int e = VCW.MARK, s = 1; e != 0; e = XIL.NXT[e], ++s) XIL.LINSEQ[e] = packWide(s * 10, s);
        LRANGE.BEFORE = VCW.MARK;
        LRANGE.END = VCW.VBEND;
        DSBLD();
    }
};

TEST_F(InductionTest, OneUpdateLeavesTheBodyWithStartAndStep) {
    body(1);
    ASSERT_FALSE(RUN.GIVEUP);
    IXSELF();
    EXPECT_FALSE(RUN.GIVEUP);
    ASSERT_EQ(IXTB.count, 2);
    EXPECT_EQ(IXTB.IXSYM[2], K);
    // Once K is computed from its start and step, the assignment K = K + 2 is no longer needed in
    // the body.
    EXPECT_EQ(XIL.OPR[update], XNOOP);  // the update left the body
    const DepStr start = depFromSotb(IXTB.IXSTRT[2]);
    EXPECT_EQ(value(IXTB.IXSTEP[2]), 2);
    EXPECT_TRUE(depHas(start, NIDENT, K));
    EXPECT_EQ(SYM.Kd[K], KCII);
}

TEST_F(InductionTest, TwoUpdatesBelowLevelThreeGiveTheLoopUp) {
    // Several updates of one scalar are only accepted from level 3 on; the same body passes in the
    // next test.
    OPT.OPTLEVEL = 2;
    body(2);
    IXSELF();
    EXPECT_TRUE(RUN.GIVEUP);
}

TEST_F(InductionTest, TwoUpdatesAtLevelThreeShareTheirTotalStep) {
    OPT.OPTLEVEL = 3;
    body(2);
    IXSELF();
    ASSERT_FALSE(RUN.GIVEUP);
    ASSERT_EQ(IXTB.count, 3);
    EXPECT_EQ(IXTB.IXSTEP[2], IXTB.IXSTEP[3]);
    // Each update adds 2, but K grows by 4 from one iteration to the next wherever it is read, so
    // both entries share the step 4 and differ only in their start.
    EXPECT_EQ(value(IXTB.IXSTEP[2]), 4);
}

}  // namespace
}  // namespace zolt
