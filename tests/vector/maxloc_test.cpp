// Searches for an extreme element in a working copy after IF conversion:
// the value alone becomes MAXVAL/MINVAL, the value with its position a
// MAXLOC/MINLOC and one test; .GE. and .LE. keep the position search.
#include "vector/maxloc.h"

#include <vector>

#include "core/artb.h"
#include "core/ctab.h"
#include "core/dotb.h"
#include "core/exptab.h"
#include "core/ixtab.h"
#include "core/options.h"
#include "core/tmptab.h"
#include "core/tokens.h"
#include "core/xil.h"
#include "expr/sotb.h"
#include "expr/treeedit.h"
#include "support/tables.h"
#include "vector/reduct.h"
#include "core/vecwords.h"

namespace zolt {
namespace {

using test::TokPairs;

// Builds by hand the working copy that IXMXMN rewrites: SetUp opens it with XBGNTR and XBGNVB, a
// test adds its statements, and close() ends it. IXMXMN gets the update d and its XWHERE w and
// answers through result: 0 when the search was rewritten, 1 when it was left alone. Expressions
// are token and pointer pairs in postfix order, so {NVECC, VA, NIDENT, x, NGT, 0} is A(I) .GT.
// XMAX.
class MaxlocTest : public test::UnitTablesTest {
protected:
    int a = 0, x = 0, imax = 0, rec = 0;
    static constexpr int VA = 1, VA2 = 2;  // two array-table entries of A(I)
    // Sequence number of the last statement added. SetUp does not reset it, so a second SetUp
    // within a test counts on from the old value.
    int seq = 0;

    // Tests also call this between cases to open a new copy. It sets x, imax and rec again, so a
    // case must store its expressions after the call.
    void SetUp() override {
        test::UnitTablesTest::SetUp();
        exptabUnitStart();
        OPT.OLDNEWMODE = true;
        DOTB.count = 1;
        DOTB.DOCUR = 1;
        DO(NST, 1) = 1;
        a = sym("A");
        x = sym("XMAX");
        imax = sym("IMAX", TINT);
        // Slot 0 is unused: the list starts at 1, n = 1 counts the constant, and NEOL closes it.
        std::int32_t t[3] = {0, NCONST, NEOL}, p[3] = {0, CT_INT_ONE, 0};
        int n = 1;
        const int one = SOTADD(n, t, p);
        ARTB.count = 2;
        // Both entries hold the same array and subscript, so a mask on VA and an update from VA2
        // have to be matched by what the entries say, not by their numbers.
        for (int e = 1; e <= 2; ++e) {
            ARTB.PT[e] = a;
            ARTB.KD[e] = AK_VECTOR;
            ARTB.NS[e] = 1;
            ARTB.VD[e] = 1;
            ARTB.ST[e] = one;
            ARTB.SS[1][e] = one;
        }
        IXTB.count = 1;
        IXTB.IXSYM[1] = imax;
        IXTB.IXSTRT[1] = one;
        IXTB.IXSTEP[1] = one;
        add(XNOOP);
        add(XBGNTR, 1);
        // Each mark is the tail at that moment: COPYST is the XBGNTR and MARK the XBGNVB, so the
        // body begins at the entry after MARK.
        VCW.COPYST = XIL.XILTAL;
        add(XBGNVB, 1);
        VCW.MARK = XIL.XILTAL;
        rec = TMPENT(TMP_ARRAY_CLASS, TLOGIC, 0);
    }
    // Numbers go up by ten per statement. cd is the XWHERE entry that governs the statement, 0 for
    // none; it is written after XILADD because only then is the new tail known.
    int add(int op, int p1 = 0, int p2 = 0, int cd = 0) {
        XIL.CURSEQ = seq += 10;
        XILADD(op, p1, p2, 0);
        XIL.CD[XIL.XILTAL] = cd;
        return XIL.XILTAL;
    }
    // Call this after the last statement and before IXMXMN: body() needs VBEND as its stopping
    // point.
    void close() {
        VCW.VBEND = add(XENDVB);
        VCW.COPYND = add(XENDTR);
    }
    int where(int relation) { return add(XWHERE, test::storeExpr({NVECC, VA, NIDENT, x, relation, 0})); }
    int update(int w) { return add(XVASGN, test::storeExpr({NIDENT, x}), test::storeExpr({NVECC, VA2}), w); }
    // Leaves XNOOP out, so a statement turned into one counts as gone. The limit of 100 stops the
    // list from growing without end if a rewrite links the chain into a ring.
    static std::vector<int> body() {
        std::vector<int> ops;
        for (int e = XIL.NXT[VCW.MARK]; e != 0 && e != VCW.VBEND && ops.size() < 100; e = XIL.NXT[e])
            if (XIL.OPR[e] != XNOOP) ops.push_back(XIL.OPR[e]);
        return ops;
    }
};

TEST_F(MaxlocTest, ValueAloneBecomesMaxvalAndTheBlockGoes) {
    // Without a position, ties do not matter: an element equal to X leaves the same value in X, so
    // .GT. and .GE. must give the same result.
    for (const int relation : {NGT, NGE}) {
        SetUp();
        const int w = where(relation);
        const int d = update(w);
        add(XENDWH, 0, 0, w);
        close();
        // Starts at the opposite of the expected answer, so the check passes only if IXMXMN really
        // writes it.
        int result = 1;
        IXMXMN(d, w, result);
        EXPECT_EQ(result, 0);
        EXPECT_EQ(body(), (std::vector<int>{XVASGN}));
        // The update d is kept and given a new right side, X = MAX(MAXVAL(A), X). X stays an
        // operand because it may already exceed every element.
        EXPECT_EQ(test::exprTokens(XIL.P2[d]), (TokPairs{NVECC, VA, NRMAXV, 0, NIDENT, x, NMAX, 0}));
    }
}

TEST_F(MaxlocTest, ScalarOnTheLeftOfLessThanIsAMaximumToo) {
    // X .LT. A(I): the operands are swapped as well as the relation, so this is the same search as
    // A(I) .GT. X.
    const int w = add(XWHERE, test::storeExpr({NIDENT, x, NVECC, VA, NLT, 0}));
    const int d = update(w);
    add(XENDWH, 0, 0, w);
    close();
    int result = 1;
    IXMXMN(d, w, result);
    EXPECT_EQ(result, 0);
    EXPECT_EQ(test::exprTokens(XIL.P2[d]), (TokPairs{NVECC, VA, NRMAXV, 0, NIDENT, x, NMAX, 0}));
}

TEST_F(MaxlocTest, PositionSearchGoesThroughMaxlocOnlyForStrictComparisons) {
    for (const int relation : {NGT, NGE}) {
        SetUp();
        // The execution record: .FALSE. at the start, .TRUE. in the block.
        add(XVASGN, test::storeExpr({NTEMP, -rec}), test::storeExpr({NCONST, CT_FALSE}));
        const int w = where(relation);
        add(XVASGN, test::storeExpr({NTEMP, -rec}), test::storeExpr({NCONST, CT_TRUE}), w);
        IXTB.IXSEQ[1] = seq;  // IMAX = I, taken out of the block behind the record
        const int d = update(w);
        add(XENDWH, 0, 0, w);
        close();
        int result = 1;
        IXMXMN(d, w, result);
        // On equal elements .GE. keeps the last position, but MAXLOC gives the first. With A = 3,
        // 5, 5 and X = 0 the loop leaves IMAX = 3, where MAXLOC would give 2, so the block must
        // stay as built.
        if (relation == NGE) {
            EXPECT_EQ(result, 1);
            EXPECT_EQ(body(), (std::vector<int>{XVASGN, XWHERE, XVASGN, XVASGN, XENDWH}));
            continue;
        }
        EXPECT_EQ(result, 0);
        // Nothing else reads the record: it goes with its temporary.
        EXPECT_EQ(body(), (std::vector<int>{XVASGN, XASSGN, XTHEN, XASSGN, XASSGN, XENDIF}));
        EXPECT_EQ(TMPTAB.TYPE[rec], 0);
        // KT = MAXLOC(A) into a one-element INTEGER temporary, K = KT(1).
        const TokPairs left = test::exprTokens(XIL.P1[d]);
        ASSERT_EQ(left.size(), 2u);
        EXPECT_EQ(left[0], NTEMP);
        const int kt = left[1];
        ASSERT_GT(kt, 0);
        EXPECT_EQ(TMPTAB.TYP[kt], TINT);
        EXPECT_NE(TMPTAB.SFLAG[kt] & 2, 0);
        EXPECT_EQ(test::exprTokens(XIL.P2[d]), (TokPairs{NVECC, VA, NRMAXL, 0}));
        const int k = XIL.NXT[d];
        // K is the MAXLOC result plus the strip offset, so the bare result must not be used as the
        // subscript.
        EXPECT_EQ(test::exprTokens(XIL.P2[k]), (TokPairs{NTEMP, kt, TK_STRIPOFF, 0, NPLUS, 0}));
        // The test keeps the loop's comparison on the element found.
        const int open = XIL.NXT[k];
        const TokPairs kv = test::exprTokens(XIL.P1[k]);
        EXPECT_NE(kv[1], kt);
        // The test A(K) .GT. X keeps X and IMAX unchanged when no element beats the starting X, as
        // in the loop.
        EXPECT_EQ(test::exprTokens(XIL.P1[open]),
                  (TokPairs{NIDENT, a, NLPRN, 0, NTEMP, kv[1], NRPRN, 0, NIDENT, x, NGT, 0}));
        // Two steps from the XTHEN: the first entry is the update of X, the second that of IMAX.
        const int pos = XIL.NXT[XIL.NXT[open]];
        EXPECT_EQ(test::exprTokens(XIL.P1[pos]), (TokPairs{NIDENT, imax}));
        EXPECT_EQ(test::exprTokens(XIL.P2[pos]), kv);
        // The table entry is emptied because IMAX is now assigned inside the block.
        EXPECT_EQ(IXTB.IXSYM[1], 0);
    }
}

TEST_F(MaxlocTest, RecordReadByAnotherScalarIsKept) {
    add(XVASGN, test::storeExpr({NTEMP, -rec}), test::storeExpr({NCONST, CT_FALSE}));
    const int w = where(NGT);
    add(XVASGN, test::storeExpr({NTEMP, -rec}), test::storeExpr({NCONST, CT_TRUE}), w);
    // Ties the IMAX entry to the .TRUE. assignment just added. SetUp used 10 to 30 and the
    // statements here 40, 50 and 60, so IXSEQ is 60.
    IXTB.IXSEQ[1] = seq;
    // A second scalar set under the same condition keeps the record.
    IXTB.count = 2;
    IXTB.IXSYM[2] = sym("JMAX", TINT);
    IXTB.IXCOND[2] = -rec;
    const int d = update(w);
    add(XENDWH, 0, 0, w);
    close();
    int result = 1;
    IXMXMN(d, w, result);
    EXPECT_EQ(result, 0);
    // Two XVASGN more than the six statements left when the record can go; the temporary must keep
    // its type too, since JMAX still depends on it.
    EXPECT_EQ(body(), (std::vector<int>{XVASGN, XVASGN, XVASGN, XASSGN, XTHEN, XASSGN, XASSGN, XENDIF}));
    EXPECT_EQ(TMPTAB.TYPE[rec], TLOGIC);
}

TEST_F(MaxlocTest, SearchesOnAbsoluteValues) {
    struct Case {
        const char* what;
        TokPairs mask, updated;
        int result;
        TokPairs test, written;  // the test on the element at K, the update
    };
    constexpr int ABS_CALL = 1701;
    // The last case shows why X must be compared in the form it is stored. With A = -5, 3 and X =
    // 0 the loop sets X to -5 and then, as 3 .GT. -5, to 3, whereas MAXLOC of ABS(A) would pick
    // -5. Identifier pointers are 0 here and filled in with x later.
    const Case cases[] = {
        {"ABS(A(I)) .GT. X with X = ABS(A(I))", {NVECC, VA, ABS_CALL, 1, NIDENT, 0, NGT, 0}, {NVECC, VA2, ABS_CALL, 1},
         0, {NABS, 0, NIDENT, 0, NGT, 0}, {NABS, 0}},
        {"ABS(A(I)) .GT. ABS(X) with X = A(I)", {NVECC, VA, ABS_CALL, 1, NIDENT, 0, ABS_CALL, 1, NGT, 0},
         {NVECC, VA2}, 0, {NABS, 0, NIDENT, 0, NABS, 0, NGT, 0}, {}},
        {"ABS(A(I)) .GT. X with X = A(I): X is no extreme of the ABS", {NVECC, VA, ABS_CALL, 1, NIDENT, 0, NGT, 0},
         {NVECC, VA2}, 1, {}, {}},
    };
    for (const Case& c : cases) {
        SetUp();
        TokPairs mask = c.mask;
        for (std::size_t k = 0; k < mask.size(); k += 2)
            if (mask[k] == NIDENT) mask[k + 1] = x;
        add(XVASGN, test::storeExpr({NTEMP, -rec}), test::storeExpr({NCONST, CT_FALSE}));
        const int w = add(XWHERE, test::storeExpr(mask));
        add(XVASGN, test::storeExpr({NTEMP, -rec}), test::storeExpr({NCONST, CT_TRUE}), w);
        IXTB.IXSEQ[1] = seq;
        const int d = add(XVASGN, test::storeExpr({NIDENT, x}), test::storeExpr(c.updated), w);
        add(XENDWH, 0, 0, w);
        close();
        int result = 1;
        IXMXMN(d, w, result);
        EXPECT_EQ(result, c.result) << c.what;
        if (result != 0) continue;
        // MAXLOC of ABS(A); the test and the update on the element at K.
        EXPECT_EQ(test::exprTokens(XIL.P2[d]), (TokPairs{NVECC, VA, NABS, 0, NRMAXL, 0})) << c.what;
        const int k = XIL.NXT[d], open = XIL.NXT[k], set = XIL.NXT[open];
        const TokPairs kv = test::exprTokens(XIL.P1[k]);
        // A(K) comes without ABS; the case adds it where needed. With X = A(I) the stored value
        // must keep its sign, so an element of -7 gives X = -7.
        TokPairs element{NIDENT, a, NLPRN, 0, NTEMP, kv[1], NRPRN, 0};
        TokPairs want = element;
        for (std::size_t j = 0; j < c.test.size(); j += 2)
            want.insert(want.end(), {c.test[j], c.test[j] == NIDENT ? x : c.test[j + 1]});
        EXPECT_EQ(test::exprTokens(XIL.P1[open]), want) << c.what;
        want = element;
        want.insert(want.end(), c.written.begin(), c.written.end());
        EXPECT_EQ(test::exprTokens(XIL.P2[set]), want) << c.what;
    }
    // The value alone: MAX(MAXVAL(ABS(A)), X), but not against ABS(X).
    SetUp();
    int w = add(XWHERE, test::storeExpr({NVECC, VA, 1701, 1, NIDENT, x, NGT, 0}));
    int d = add(XVASGN, test::storeExpr({NIDENT, x}), test::storeExpr({NVECC, VA2, 1701, 1}), w);
    add(XENDWH, 0, 0, w);
    close();
    int result = 1;
    IXMXMN(d, w, result);
    EXPECT_EQ(result, 0);
    EXPECT_EQ(test::exprTokens(XIL.P2[d]), (TokPairs{NVECC, VA, NABS, 0, NRMAXV, 0, NIDENT, x, NMAX, 0}));
    SetUp();
    // MAXVAL of ABS(A) loses the sign: for an element of -7 it yields 7, but the loop stores -7.
    // With no position to fetch the element by, the search is refused.
    w = add(XWHERE, test::storeExpr({NVECC, VA, 1701, 1, NIDENT, x, 1701, 1, NGT, 0}));
    d = add(XVASGN, test::storeExpr({NIDENT, x}), test::storeExpr({NVECC, VA2}), w);
    add(XENDWH, 0, 0, w);
    close();
    IXMXMN(d, w, result);
    EXPECT_EQ(result, 1);
}

TEST_F(MaxlocTest, PositionAloneComparedThroughTheElementAtIt) {
    // IF (A(I) .GT. A(IMAX)) IMAX = I: A(IMAX) an indirect element of A.
    const int ref = ++ARTB.count;
    // This is entry 3, after the two made by SetUp.
    ARTB.PT[ref] = a;
    ARTB.KD[ref] = AK_VECTOR;
    ARTB.NS[ref] = 1;
    ARTB.VD[ref] = -1;
    const TokPairs element{NARRCN, ref, NLPRN, 0, NIDENT, imax, NRPRN, 0};
    TokPairs mask{NVECC, VA};
    mask.insert(mask.end(), element.begin(), element.end());
    mask.insert(mask.end(), {NGT, 0});
    const int w = add(XWHERE, test::storeExpr(mask));
    const int d = add(XVASGN, test::storeExpr({NIDENT, imax}), test::storeExpr({NCONST, CT_INT_ONE, NIDENT, 1, NPLUS, 0}), w);
    add(XENDWH, 0, 0, w);
    close();
    int result = 1;
    IXMXMN(d, w, result);
    ASSERT_EQ(result, 0);
    // XT = A(IMAX) first, then MAXLOC, the test against XT, IMAX = K.
    EXPECT_EQ(body(), (std::vector<int>{XASSGN, XVASGN, XASSGN, XTHEN, XASSGN, XENDIF}));
    // Yields 0 unless exactly one entry stands between MARK and d, so the next check also proves
    // that A(IMAX) is fetched before MAXLOC.
    const int xt = XIL.NXT[XIL.NXT[VCW.MARK]] == d ? XIL.NXT[VCW.MARK] : 0;
    ASSERT_GT(xt, 0);
    EXPECT_EQ(test::exprTokens(XIL.P2[xt]), element);
    const TokPairs held = test::exprTokens(XIL.P1[xt]);
    EXPECT_EQ(test::exprTokens(XIL.P2[d]), (TokPairs{NVECC, VA, NRMAXL, 0}));
    // Only IMAX is updated here, so its assignment follows the XTHEN directly.
    const int k = XIL.NXT[d], open = XIL.NXT[k], pos = XIL.NXT[open];
    const TokPairs kv = test::exprTokens(XIL.P1[k]);
    // The local name test does not hide the namespace: lookup before :: ignores variables.
    TokPairs test{NIDENT, a, NLPRN, 0, NTEMP, kv[1], NRPRN, 0};
    test.insert(test.end(), held.begin(), held.end());
    test.insert(test.end(), {NGT, 0});
    EXPECT_EQ(test::exprTokens(XIL.P1[open]), test);
    EXPECT_EQ(test::exprTokens(XIL.P1[pos]), (TokPairs{NIDENT, imax}));
    EXPECT_EQ(test::exprTokens(XIL.P2[pos]), kv);
    // IMAX = I + 1 is not the element's own subscript.
    SetUp();
    // SetUp set the count back to 2; the stored mask still names entry 3, so the count must cover
    // it again.
    ARTB.count = ref;
    const int w2 = add(XWHERE, test::storeExpr(mask));
    const int d2 = add(XVASGN, test::storeExpr({NIDENT, imax}),
                       test::storeExpr({NCONST, *intConstant(2), NIDENT, 1, NPLUS, 0}), w2);
    add(XENDWH, 0, 0, w2);
    close();
    IXMXMN(d2, w2, result);
    EXPECT_EQ(result, 1);
}

TEST_F(MaxlocTest, EqualityAndLongerBlocksAreNotTaken) {
    const int w = where(NEQ);
    const int d = update(w);
    add(XENDWH, 0, 0, w);
    close();
    // Starts at 0, so the refusal has to be written by the call.
    int result = 0;
    IXMXMN(d, w, result);
    EXPECT_EQ(result, 1);
    EXPECT_EQ(body(), (std::vector<int>{XWHERE, XVASGN, XENDWH}));
}

}  // namespace
}  // namespace zolt
