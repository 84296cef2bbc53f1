/*
 * Checks how a sum gathered in a scalar is moved straight into the store that follows the
 * innermost loop, and how a zero start of the accumulator is absorbed. MMTMPM folds the
 * initialisation P and the store U into the sum statement S and notes the change in an MmUndo,
 * from which MMTMPR must restore the same entries and expressions. A zero undo.use means that
 * nothing was merged. MMINT1 is tried separately on a sum that already accumulates in C. The tests
 * compare the linked statement list before and after each call, so an unwanted change shows up as
 * well as a missing one.
 */
#include "vector/mmtemp.h"

#include <vector>

#include "core/ctab.h"
#include "core/dotb.h"
#include "core/exptab.h"
#include "core/symtab.h"
#include "core/tokens.h"
#include "core/xil.h"
#include "support/tables.h"

namespace zolt {
namespace {

using test::TokPairs;

// The enclosing loop M (not translated, index IV) holds an optional
// initialisation P, the translated innermost loop I with its one statement
// S (T = ...), and the statement U after it.
class MmTempTest : public test::UnitTablesTest {
protected:
    static constexpr int M = 1, I = 2;
    int a = 0, x = 0, c = 0, t = 0, td = 0, iv = 0;

    void SetUp() override {
        test::UnitTablesTest::SetUp();
        exptabUnitStart();
        DOTB.count = 2;
        // POU makes M the loop around I; NST is 2 for the outer loop and 1 for the innermost.
        DO(POU, I) = M;
        DO(NST, M) = 2;
        DO(NST, I) = 1;
        a = array("A");
        x = array("X");
        c = array("C");
        t = scalar("T", TREAL);
        td = scalar("TD", TDBLPR);
        iv = scalar("IV", TINT);
    }

    static int array(const char* n) {
        const int v = test::UnitTablesTest::sym(n, TREAL);
        SYM.Kd[v] = KARRAY;
        return v;
    }
    static int scalar(const char* n, int type) {
        const int v = test::UnitTablesTest::sym(n, type);
        SYM.Kd[v] = KSCA;
        SYM.St[v] = 1;
        return v;
    }

    // Joins postfix pieces, so cat({T, sum(), {NPLUS, 0}}) reads as T + SUM.
    static TokPairs cat(std::initializer_list<TokPairs> parts) {
        TokPairs r;
        for (const TokPairs& p : parts) r.insert(r.end(), p.begin(), p.end());
        return r;
    }

    // SUM(k: A(IV,k)*X(k)) with k the innermost loop.
    TokPairs sum() const {
        // The product comes first, then TK_LOOPMARK naming the loop summed over, then NRSUM. IV is
        // the only other subscript, so the sum has one value per pass of M.
        return {NIDENT, a, NLPRN, 0, NIDENT, iv, NCOMMA, 0, TK_LOOPIDX1, I, NRPRN, 0, NIDENT, x, NLPRN, 0,
                TK_LOOPIDX1, I, NRPRN, 0, NTIMES, 0, TK_LOOPMARK, I, NRSUM, 0};
    }
    // C(IV) does not depend on I, which lets it take the place of the scalar as the target.
    TokPairs cRef() const { return {NIDENT, c, NLPRN, 0, NIDENT, iv, NRPRN, 0}; }

    // Starts at this case's own first entry. build() makes at most 11 entries, so the limit of 40
    // matters only if the list is linked into a ring.
    std::vector<int> chain() const {
        std::vector<int> out;
        for (int e = first, g = 0; e != 0 && g < 40; e = XIL.NXT[e], ++g) out.push_back(e);
        return out;
    }

    int add(int opr, int p1 = 0, int p2 = 0) {
        XILADD(opr, p1, p2, 0);
        return XIL.XILTAL;
    }

    int first = 0, S = 0, P = 0, U = 0;

    // init: 0 none, else the constant of T = constant.
    void build(int temp, int init, const TokPairs& s, const TokPairs& u) {
        // Each call appends to the same list and moves first, so earlier cases lie ahead of it and
        // outside chain(). The DO table is pointed at the new loop entries for the same reason.
        first = add(XNOOP);
        DO(XST, M) = add(XDO, M);
        P = init != 0 ? add(XASSGN, test::storeExpr({NIDENT, temp}), test::storeExpr({NCONST, init})) : 0;
        DO(XST, I) = add(XBGNTR, I);
        add(XBGNVB, I);
        S = add(XASSGN, test::storeExpr({NIDENT, temp}), test::storeExpr(s));
        add(XENDVB, I);
        DO(XED, I) = add(XENDTR, I);
        U = add(XASSGN, test::storeExpr(cRef()), test::storeExpr(u));
        DO(XED, M) = add(XENDDO, M);
        add(XNOOP);
    }
};

// Which forms of initialisation, sum and store merge, and into what; every
// merge is undone exactly.
TEST_F(MmTempTest, MergesTheScalarSumAndPutsItBack) {
    const TokPairs T = {NIDENT, t};
    struct Case {
        const char* what;
        int temp, init;
        TokPairs s, u, merged;  // merged empty: no merge
    };
    // The signs of the sum and the store combine. For C = 10 and SUM = 6, T = 0 - 6 = -6 and C - T
    // = 16, which is C + SUM, hence the NPLUS in that case. Without T = 0 the scalar carries over
    // between passes of M: sums of 2 and 3 would store 2 and then 5, which a merged statement
    // cannot reproduce.
    const std::vector<Case> cases = {
        {"T = 0, T = T + SUM, C = T", t, CT_REAL_ZERO, cat({T, sum(), {NPLUS, 0}}), T, sum()},
        {"T = 0, T = SUM + T, C = C + T", t, CT_INT_ZERO, cat({sum(), T, {NPLUS, 0}}), cat({cRef(), T, {NPLUS, 0}}),
         cat({cRef(), sum(), {NPLUS, 0}})},
        {"T = 0, T = T - SUM, C = C + T", t, CT_REAL_ZERO, cat({T, sum(), {NMINUS, 0}}), cat({cRef(), T, {NPLUS, 0}}),
         cat({cRef(), sum(), {NMINUS, 0}})},
        {"T = 0, T = T - SUM, C = C - T", t, CT_REAL_ZERO, cat({T, sum(), {NMINUS, 0}}),
         cat({cRef(), T, {NMINUS, 0}}), cat({cRef(), sum(), {NPLUS, 0}})},
        {"T = SUM, C = T + C", t, 0, sum(), cat({T, cRef(), {NPLUS, 0}}), cat({cRef(), sum(), {NPLUS, 0}})},
        {"T = SUM, C = T", t, 0, sum(), T, sum()},
        {"negated plain store", t, CT_REAL_ZERO, cat({T, sum(), {NMINUS, 0}}), T, {}},
        {"C = T - C", t, CT_REAL_ZERO, cat({T, sum(), {NPLUS, 0}}), cat({T, cRef(), {NMINUS, 0}}), {}},
        {"C = -T", t, CT_REAL_ZERO, cat({T, sum(), {NPLUS, 0}}), cat({T, {NUMNUS, 0}}), {}},
        {"T carried from the last element (no T = 0)", t, 0, cat({T, sum(), {NPLUS, 0}}), T, {}},
        {"T = 1", t, CT_REAL_ONE, cat({T, sum(), {NPLUS, 0}}), T, {}},
        {"T = SUM after T = 0 (a dead start)", t, CT_REAL_ZERO, sum(), T, {}},
        {"T also a factor of the sum", t, CT_REAL_ZERO,
         cat({T, {NIDENT, t}, sum(), {NTIMES, 0, NPLUS, 0}}), T, {}},
        {"T of another type than C", td, CT_REAL_ZERO, cat({{NIDENT, td}, sum(), {NPLUS, 0}}), {NIDENT, td}, {}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        build(k.temp, k.init, k.s, k.u);
        const std::vector<int> before = chain();
        // The expression numbers are kept, not just their tokens, so the undo must bring back the
        // very same expressions.
        const int left = XIL.P1[S], right = XIL.P2[S];
        MmUndo undo;
        int temp = 0;
        MMTMPM(I, S, undo, temp);
        if (k.merged.empty()) {
            EXPECT_EQ(undo.use, 0);
            EXPECT_EQ(chain(), before);
            EXPECT_EQ(XIL.P2[S], right);
            continue;
        }
        // The undo record names U, the store that was taken out; the steps below rely on a merge
        // having happened.
        ASSERT_EQ(undo.use, U);
        EXPECT_EQ(temp, k.temp);
        EXPECT_EQ(test::exprTokens(XIL.P2[S]), k.merged);
        EXPECT_EQ(test::exprTokens(XIL.P1[S]), cRef());
        // P (when it was there) and U have left the list.
        std::vector<int> without;
        // With no initialisation P is 0, which never occurs in the chain, so only U is filtered
        // out.
        for (int e : before)
            if (e != U && e != P) without.push_back(e);
        EXPECT_EQ(chain(), without);
        MMTMPR(I, S, undo);
        EXPECT_EQ(chain(), before);
        EXPECT_EQ(XIL.P1[S], left);
        EXPECT_EQ(XIL.P2[S], right);
    }
}

// A statement between the initialisation and the innermost loop, or after
// the store, stops the merge.
TEST_F(MmTempTest, OnlyTheThreeStatementsInTheBody) {
    const TokPairs T = {NIDENT, t};
    // The expressions are those of the first merging case above, so only the added IV = 1 can
    // cause the refusal, although it does not name T.
    for (int where : {1, 2}) {
        build(t, CT_REAL_ZERO, cat({T, sum(), {NPLUS, 0}}), T);
        int made = 0;
        XILINS(where == 1 ? P : U, XASSGN, test::storeExpr({NIDENT, iv}), test::storeExpr({NCONST, CT_INT_ONE}), 0, 0,
               made);
        // Without this check a failed insertion would leave a group that may be merged, and the
        // test would report the wrong cause.
        ASSERT_NE(made, 0);
        const std::vector<int> before = chain();
        MmUndo undo;
        int temp = 0;
        MMTMPM(I, S, undo, temp);
        EXPECT_EQ(undo.use, 0) << where;
        EXPECT_EQ(chain(), before) << where;
    }
}

// The start of the accumulator itself: the last assignment to C before
// the innermost loop, absorbed only when it is zero, unconditional, and
// nothing between it and the loop names C.
TEST_F(MmTempTest, ZeroStartOfTheAccumulator) {
    struct Case {
        const char* what;
        int start;        // constant C is set to
        int cond;         // its condition field
        int between;      // 0 none, 1 an assignment naming C, 2 one that does not, 3 a call
        bool absorbed;
    };
    const std::vector<Case> cases = {
        {"C = 0 just before", CT_REAL_ZERO, 0, 0, true},
        {"C = 0, an assignment not naming C between", CT_INT_ZERO, 0, 2, true},
        {"C = 0, C read between", CT_REAL_ZERO, 0, 1, false},
        {"C = 0, a call between", CT_REAL_ZERO, 0, 3, false},
        {"C = 1", CT_REAL_ONE, 0, 0, false},
        {"C = 0 under a condition", CT_REAL_ZERO, 7, 0, false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        // Written out instead of using build(), since there is no scalar in between: S is C(IV) =
        // C(IV) + SUM, and Z sets C(IV) before the loop.
        first = add(XNOOP);
        DO(XST, M) = add(XDO, M);
        const int Z = add(XASSGN, test::storeExpr(cRef()), test::storeExpr({NCONST, k.start}));
        // A zero set only under a condition may not happen, and C would then enter the sum with
        // its old value.
        XIL.CD[Z] = k.cond;
        if (k.between == 1)
            add(XASSGN, test::storeExpr({NIDENT, t}), test::storeExpr(cRef()));
        else if (k.between == 2)
            add(XASSGN, test::storeExpr({NIDENT, t}), test::storeExpr({NIDENT, iv}));
        else if (k.between == 3)
            add(XCALL, a);
        DO(XST, I) = add(XBGNTR, I);
        add(XBGNVB, I);
        S = add(XASSGN, test::storeExpr(cRef()), test::storeExpr(cat({cRef(), sum(), {NPLUS, 0}})));
        add(XENDVB, I);
        DO(XED, I) = add(XENDTR, I);
        DO(XED, M) = add(XENDDO, M);
        const std::vector<int> before = chain();
        // All three start at -1, which is no valid answer, so both the 0 of a refusal and the
        // entry Z have to be written by MMINT1.
        int init = -1, after = -1, result = -1;
        MMINT1(I, S, init, after, result);
        EXPECT_EQ(result, k.absorbed ? 1 : 0);
        EXPECT_EQ(init, k.absorbed ? Z : 0);
        // An absorbed start leaves the list; a refused one must stay exactly where it was.
        std::vector<int> without;
        for (int e : before)
            if (!k.absorbed || e != Z) without.push_back(e);
        EXPECT_EQ(chain(), without);
    }
}

}  // namespace
}  // namespace zolt
