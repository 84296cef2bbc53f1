// Repairs of a dependence: the fetching statement moved past the store or
// reading a temporary copy, refusals that leave everything as it was, the
// index-set split of crossing references, and the run-time conditions of a
// dependence whose distance is known only at run time.
#include "loops/deprepair.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <vector>

#include "core/artb.h"
#include "core/bits.h"
#include "loops/deptab.h"
#include "core/dotb.h"
#include "core/looprange.h"
#include "core/msg.h"
#include "core/options.h"
#include "core/runstate.h"
#include "core/tmptab.h"
#include "core/tokens.h"
#include "core/xil.h"
#include "core/xiledit.h"
#include "expr/treeedit.h"
#include "loops/arref.h"
#include "loops/depstr_fixture.h"
#include "loops/depverd.h"
#include "loops/scaldep.h"
#include "loops/subdep.h"
#include "support/tables.h"

namespace zolt {
namespace {

using test::str;

// The table pointer of the INTEGER constant v, in the form an NCONST pair takes. The result of
// intConstant is dereferenced unchecked, so v must be a value it can enter.
int cst(int v) { return *intConstant(v); }

// Token columns count from 1, so entry 0 is skipped and entry n is included. With n = 0 the range
// is empty and the answer is false.
bool has(const std::int32_t* tok, int n, int t) { return std::find(tok + 1, tok + n + 1, t) != tok + n + 1; }

// Builds small loop bodies by hand: ref() makes a table entry for a reference, assign() turns two
// entries into a statement and links them. References have to exist before the statement that uses
// them, and statements are added in source order.
class RepairTest : public test::OneLoopTest {
protected:
    // Tests also call this in mid-test to get a fresh loop, so the builder's own state has to be
    // reset along with the tables.
    void SetUp() override {
        OneLoopTest::SetUp();
        B = array("B");
        C = array("C");
        D = array("D");
        last = 0;
        seq = 0;
    }
    static int array(const char* name) {
        const int s = sym(name);
        SYM.Kd[s] = KARRAY;
        return s;
    }
    // X(k + offset) with the given stride, or the whole subscript of a
    // loop-invariant element (stride 0).
    int ref(int arr, const DepStr& offset, int stride = 1) {
        const int e = ARTNEW(arr, 1, stride == 0 ? 0 : 1, stride == 0 ? AK_FETCH : AK_VECTOR);
        // A stride is either the plain number 1, 0 for an invariant element, or the id of a stored
        // string; any other constant goes through depToSotb first.
        ARTB.ST[e] = stride;
        ARTB.SP[e] = 1;
        ARTB.SS[1][e] = depToSotb(offset);
        ARLINK(e);
        return e;
    }
    int ref(int arr, int offset) { return ref(arr, str({NCONST, cst(offset)})); }
    // A statement target = source after the last one, with its list links.
    int assign(int target, int source) {
        // The first assignment overwrites the fixture's placeholder statement in place. Later ones
        // are inserted behind the last one, and XILINS hands back their number in e.
        int e = stmt;
        const int p1 = test::storeExpr({NVECC, target}), p2 = test::storeExpr({NVECC, source});
        if (last == 0)
            XILMOD(stmt, XVASGN, p1, p2, 0, 0);
        else
            XILINS(last, XVASGN, p1, p2, 0, 0, e);
        seq += 10;
        // Gives the statements distinct, rising numbers: the first packs 10 with 1, the second 20
        // with 2.
        XIL.LINSEQ[e] = packWide(seq, seq / 10);
        last = e;
        // Must precede the two DDLN calls, since a new link points at the current statement.
        XIL.XILCUR = e;
        // The source goes on the fetch list, the target on the store list. A reference used both
        // ways, as C(I) is in some tests, gets one link on each.
        DDLN(ARTB.RH[source]);
        DDLN(ARTB.LH[target]);
        return e;
    }
    // The statements strictly between the range's two borders, in chain order. The chain is walked
    // anew on each call, so moved, inserted and removed statements show up.
    std::vector<int> body() const {
        std::vector<int> list;
        for (int e = XIL.NXT[LRANGE.BEFORE]; xilSlot(e) && e != LRANGE.END; e = XIL.NXT[e]) list.push_back(e);
        return list;
    }
    int B = 0, C = 0, D = 0, last = 0, seq = 0;
};

TEST_F(RepairTest, FetchingStatementMovedBeforeTheStore) {
    OPT.OPTLEVEL = 2;
    // A(I) = B(I); C(I) = A(I+1)
    const int b = ref(B, 0), a = ref(A, 0);
    const int S = assign(a, b);
    const int a1 = ref(A, 1), c = ref(C, 0);
    const int U = assign(c, a1);
    DVANLZ();
    // Iteration 1 fetches A(2) before iteration 2 stores it. Run as whole vectors, S first would
    // hand U the new value; with U first it reads the old one, as in the scalar loop.
    EXPECT_EQ(body(), (std::vector<int>{U, S}));
    EXPECT_FALSE(RUN.GIVEUP);
    EXPECT_EQ(MSG.NMSG, 0);
    // The link of the fetch still has to name the statement that holds it.
    EXPECT_EQ(DDL.POINT[ARTB.RH[a1]], U);
    // At optimisation level 3 the dependence stands.
    SetUp();
    OPT.OPTLEVEL = 3;
    const int b2 = ref(B, 0), a2 = ref(A, 0);
    const int S2 = assign(a2, b2);
    const int a3 = ref(A, 1), c2 = ref(C, 0);
    const int U2 = assign(c2, a3);
    DVANLZ();
    const std::vector<int> stays = body();
    // Only the relative order is compared, because the body now holds region statements as well.
    EXPECT_LT(std::find(stays.begin(), stays.end(), S2), std::find(stays.begin(), stays.end(), U2));
    // Bracketed as a region, left to the minimisation of regions.
    EXPECT_TRUE(std::any_of(stays.begin(), stays.end(), [](int e) { return XIL.OPR[e] == XAWAIT; }));
    EXPECT_FALSE(RUN.GIVEUP);
}

TEST_F(RepairTest, FetchedVectorReadFromATemporary) {
    OPT.OPTLEVEL = 2;
    // A(I) = B(I); D(I) = C(I); C(I) = A(I+1): C is read on the way.
    const int b = ref(B, 0), a = ref(A, 0);
    const int S = assign(a, b);
    const int c = ref(C, 0), d = ref(D, 0);
    const int M = assign(d, c);
    const int a1 = ref(A, 1);
    // U stores the C that M fetches, so U cannot go ahead of S without spoiling D. Only its fetch
    // of A(I+1) can be taken early.
    const int U = assign(c, a1);
    DVANLZ();
    EXPECT_FALSE(RUN.GIVEUP);
    EXPECT_EQ(MSG.NMSG, 0);
    const std::vector<int> now = body();
    ASSERT_EQ(now.size(), 4u);
    const int T = now[0];
    EXPECT_EQ((std::vector<int>{now[1], now[2], now[3]}), (std::vector<int>{S, M, U}));
    EXPECT_EQ(XIL.OPR[T], XVASGN);
    const test::TokPairs target = test::exprTokens(XIL.P1[T]);
    ASSERT_EQ(target.size(), 2u);
    EXPECT_EQ(target[0], NTEMP);
    // A temporary's token carries its number negated, so the sign is turned to index TMPTAB.
    const int t = -target[1];
    EXPECT_EQ(test::exprTokens(XIL.P2[T]), (test::TokPairs{NVECC, a1}));
    EXPECT_EQ(test::exprTokens(XIL.P2[U]), (test::TokPairs{NTEMP, -t}));
    EXPECT_TRUE(BITTST(TMPTAB.REFW[t], 2));
    // The fetch has moved from U to T, so its list must hold one link, to T, and nothing for U.
    EXPECT_EQ(DDL.POINT[ARTB.RH[a1]], T);
    EXPECT_FALSE(ddlSlot(DDL.NEXT[ARTB.RH[a1]])) << "U reads the temporary";
}

TEST_F(RepairTest, FetchingStatementMovedAfterTheStore) {
    OPT.OPTLEVEL = 2;
    // C(I) = A(I-1); A(I) = B(I)
    const int am = ref(A, -1), c = ref(C, 0);
    const int U = assign(c, am);
    const int b = ref(B, 0), a = ref(A, 0);
    // Iteration 2 fetches the A(1) that iteration 1 stored, so as vectors the store has to come
    // first.
    const int S = assign(a, b);
    DVANLZ();
    EXPECT_FALSE(RUN.GIVEUP);
    EXPECT_EQ(MSG.NMSG, 0);
    const std::vector<int> now = body();
    ASSERT_EQ(now.size(), 2u);
    // The old statement is out of the chain and made a no-op, but its operands stay readable; the
    // checks below compare the copy with them.
    EXPECT_EQ(XIL.OPR[U], XNOOP);
    EXPECT_EQ(now[0], S);
    const int copy = now[1];
    EXPECT_EQ(XIL.OPR[copy], XVASGN);
    EXPECT_EQ(XIL.P2[copy], XIL.P2[U]);
    EXPECT_EQ(LIN(copy), LIN(U));
    // Both the fetch of A and the store of C must follow the statement to its copy.
    EXPECT_EQ(DDL.POINT[ARTB.RH[am]], copy);
    EXPECT_EQ(DDL.POINT[ARTB.LH[c]], copy);
}

// Everything a refused repair could touch.
struct Snapshot {
    std::vector<int> chain;
    std::unique_ptr<Artb> artb = std::make_unique<Artb>(ARTB);
    std::unique_ptr<DepLinks> links = std::make_unique<DepLinks>(DDL);
    // These counts reveal a statement or temporary that was created but not linked into the loop.
    int count = xilCount(), temps = TMPTAB.acount;
    // Records both border statements too: the walk stops only after END has been added.
    Snapshot() {
        for (int e = LRANGE.BEFORE; xilSlot(e); e = XIL.NXT[e]) {
            chain.insert(chain.end(), {e, XIL.OPR[e], XIL.P1[e], XIL.P2[e], XIL.CD[e], SEQ(e)});
            if (e == LRANGE.END) break;
        }
    }
    // The tables are compared by content. Of the reference table only the list heads LH and RH
    // count; the links behind them are compared slot by slot.
    bool same(const Snapshot& o) const {
        return chain == o.chain && count == o.count && temps == o.temps &&
               std::equal(artb->LH, artb->LH + ARTB_MAX + 2, o.artb->LH) &&
               std::equal(artb->RH, artb->RH + ARTB_MAX + 2, o.artb->RH) && links->count == o.links->count &&
               std::equal(links->POINT, links->POINT + DDL_MAX + 1, o.links->POINT) &&
               std::equal(links->NEXT, links->NEXT + DDL_MAX + 1, o.links->NEXT);
    }
};

TEST_F(RepairTest, RefusedReorderingsChangeNothing) {
    struct Case {
        const char* what;
        int level;
        bool fetchFirst, conditional, wholeNest, bothStored;
        int direction;
    };
    // Each row gives DVREOR one ground for refusal. The wholeNest column is false throughout, so
    // WHLNST is simply set to false for each row.
    const Case cases[] = {
        {"optimisation level 3", 3, false, false, false, false, 4},
        {"a direction the table refuses", 2, true, false, false, false, 6},
        {"the statements under different conditions", 2, true, true, false, false, 4},
        {"both references stored", 2, false, false, false, true, 4},
    };
    for (const Case& c : cases) {
        SetUp();
        OPT.OPTLEVEL = c.level;
        DVW.WHLNST = c.wholeNest;
        int x = 0, y = 0;
        if (c.fetchFirst) {
            // C(I) = A(I-1); A(I) = B(I)
            x = ref(A, -1);
            const int cc = ref(C, 0);
            const int U = assign(cc, x);
            const int b = ref(B, 0);
            y = ref(A, 0);
            assign(y, b);
            // Gives U a condition word that S does not have, so the two no longer stand under the
            // same condition.
            if (c.conditional) XIL.CD[U] = LRANGE.BEFORE;
        } else {
            // A(I) = B(I); D(I) = C(I); C(I) = A(I+1) (or A(I+1) = C(I))
            const int b = ref(B, 0);
            x = ref(A, 0);
            assign(x, b);
            const int cc = ref(C, 0), d = ref(D, 0);
            assign(d, cc);
            y = ref(A, 1);
            if (c.bothStored)
                assign(y, cc);
            else
                assign(cc, y);
        }
        // Has to be taken after the statements are built and before the call, or the building
        // itself would count as a change.
        const Snapshot before;
        // Starts at -1 so that a 0 afterwards must have been written by DVREOR.
        int result = -1;
        DVREOR(x, y, c.direction, result);
        EXPECT_EQ(result, 0) << c.what;
        EXPECT_TRUE(before.same(Snapshot())) << c.what;
        TearDown();
    }
    EXPECT_EQ(dvReorderAllowed(4, 1), 1);
    EXPECT_EQ(dvReorderAllowed(6, 2), 1);
    EXPECT_EQ(dvReorderAllowed(6, 1), 0);
    // Directions 5 and 14 are refused for both values of the second argument.
    EXPECT_EQ(dvReorderAllowed(5, 1) + dvReorderAllowed(5, 2) + dvReorderAllowed(14, 1) + dvReorderAllowed(14, 2), 0);
}

TEST_F(RepairTest, CrossingReferencesSplitAtHalfTheLength) {
    // A(I) = A(N-I+1) over DO I = 1, N, at optimisation level 3.
    OPT.OPTLEVEL = 3;
    const int minusOne = depToSotb(str({NCONST, cst(-1)}));
    // Offsets belong to a counter k that starts at 0. With I = k + 1, A(N-I+1) is A(N-k), offset N
    // and stride -1, and A(I) is A(k+1), offset 1.
    const int down = ref(A, str({NIDENT, N}), minusOne);
    const int up = ref(A, str({NCONST, cst(1)}), 1);
    assign(up, down);
    DVANLZ();
    const std::vector<int> now = body();
    std::vector<int> ops;
    for (int e : now) ops.push_back(XIL.OPR[e]);
    EXPECT_EQ(ops, (std::vector<int>{XVLSTR, XVASGN, XVLEND, XVLSTR, XVASGN, XVLEND}));
    ASSERT_FALSE(now.empty());
    // The parts are N/2 and N - N/2 long, so an odd length loses nothing. For N = 7 the first
    // three iterations store A(1) to A(3) and fetch A(7) to A(5); the other four store A(4) to
    // A(7) and fetch A(4) to A(1), meeting only at A(4) within one iteration.
    const DepStr half = depCombine(str({NIDENT, N}), str({NCONST, cst(2)}), NDIVID);
    EXPECT_EQ(depFromExpr(XIL.P2[now[0]]).n, half.n);
    EXPECT_TRUE(depSame(depFromExpr(XIL.P2[now[0]]), half));
    EXPECT_TRUE(depSame(depFromExpr(XIL.P2[now[3]]), depCombine(str({NIDENT, N}), half, NMINUS)));
}

TEST_F(RepairTest, CrossingReferencesWithOtherOffsetsSplitThroughAVariable) {
    // A(I+K) = A(M-I): the split point is computed before the loop body.
    OPT.OPTLEVEL = 3;
    const int K = sym("K", TINT), M = sym("M", TINT);
    const int minusOne = depToSotb(str({NCONST, cst(-1)}));
    const int down = ref(A, str({NIDENT, M}), minusOne);
    const int up = ref(A, str({NIDENT, K}), 1);
    assign(up, down);
    startLoopVerdicts();
    startPairVerdicts();
    // The references meet where K + k = M - k, that is k = (M - K) / 2: with M = 20 and K = 4 at k
    // = 8. Neither value is known here, so a run-time variable is needed.
    DVVCXS(1, down, up);
    ASSERT_NE(DVV.SPL1, 0);
    const std::vector<int> now = body();
    ASSERT_EQ(now.size(), 2u);
    EXPECT_EQ(XIL.OPR[now[0]], XASSGN);
    const int T = test::exprTokens(XIL.P1[now[0]])[1];
    // The first part is limited to the loop length, since the crossing may lie beyond the last
    // iteration.
    EXPECT_TRUE(depSame(depFromExpr(DVV.SPL1), depCombine(str({NIDENT, T}), str({NIDENT, N}), NMIN0)));
    // Not used by the pair: the assignment goes again.
    startPairVerdicts();
    EXPECT_EQ(body(), (std::vector<int>{now[1]}));
    // Only once per loop.
    DVV.SPL1 = 0;
    // SPL1 was zeroed by hand, so a second split would show. Without a new startLoopVerdicts the
    // loop still counts as split.
    DVVCXS(1, down, up);
    EXPECT_EQ(DVV.SPL1, 0);
}

TEST_F(RepairTest, WaitConditions) {
    const int K = sym("K", TINT);
    struct Case {
        const char* what;
        DepStr offset;  // of the fetched reference; the store is at 0
        int minvl;
        int count;      // conditions counted
        bool abs;       // the first condition takes ABS
    };
    // The sign of K is unknown, hence ABS. A constant 3 needs none, and with MINVL = 3 it is not
    // above the limit, so the NLT condition and the NAND that joins it both drop out.
    const Case cases[] = {
        {"a symbolic distance", str({NIDENT, K}), 0, 2, true},
        {"a constant distance", str({NCONST, cst(3)}), 0, 2, false},
        {"a distance not above MINVL", str({NCONST, cst(3)}), 3, 1, false},
    };
    for (const Case& c : cases) {
        SetUp();
        OPT.MINVL = c.minvl;
        const int f = ref(A, c.offset), s = ref(A, 0);
        assign(s, f);
        startLoopVerdicts();
        startPairVerdicts();
        DVWAIT(f, s, 1);
        EXPECT_EQ(DVV.WCNT, c.count) << c.what;
        ASSERT_GT(DVV.WLEN, 0) << c.what;
        // TOTAL runs over the whole loop; after its first pair it equals that pair's length.
        EXPECT_EQ(DVV.TOTAL, DVV.WLEN) << c.what;
        EXPECT_EQ(has(DVV.WTOK, DVV.WLEN, NLT), c.count == 2) << c.what;
        EXPECT_EQ(has(DVV.WTOK, DVV.WLEN, NABS), c.abs) << c.what;
        EXPECT_EQ(has(DVV.WTOK, DVV.WLEN, NAND), c.count == 2) << c.what;
        EXPECT_FALSE(RUN.GIVEUP) << c.what;
        TearDown();
    }
    // A distance that the loop changes is no run-time test.
    SetUp();
    const int f = ref(A, str({NIDENT, K})), s = ref(A, 0);
    assign(s, f);
    // Enters K by hand as a scalar the loop stores. assign() left the current statement at the
    // assignment, so the link below places the store there.
    DSTB.NUMB = 1;
    DSTB.BASE[1] = K;
    DSTB.Dsent[K] = 1;
    DDLN(DSTB.LHS[1]);
    startLoopVerdicts();
    DVWAIT(f, s, 1);
    EXPECT_EQ(DVV.WLEN, 0);
    EXPECT_FALSE(RUN.GIVEUP);
    // A condition past the running total gives the loop up.
    dropScalarDepCounts();  // entries kept, counts dropped
    // Makes K loop-invariant again, so that only the size limit can refuse the condition.
    DSTB.Dsent[K] = 0;
    // Leaves room for three more tokens, fewer than the condition needs.
    DVV.TOTAL = DVCOND_TOTAL - 3;
    DVWAIT(f, s, 1);
    EXPECT_EQ(DVV.WLEN, 0);
    EXPECT_EQ(DVV.WCNT, 0);
    EXPECT_TRUE(RUN.GIVEUP);
    EXPECT_EQ(DO(PRB, loop), PRB_DATADEP);
}

// The wait and vector-length conditions a loop wrote are cleared at the
// next loop's start, which clears the strings only when some were written.
TEST_F(RepairTest, ConditionStringsAreGoneAtTheNextLoop) {
    const int K = sym("K", TINT);
    // One pass fills the wait columns, the other the vector-length columns, so each clearing is
    // tested without the other's help.
    for (const bool wait : {true, false}) {
        SetUp();
        const int f = wait ? ref(A, str({NIDENT, K})) : ref(A, str({NCONST, cst(2)}), 1);
        const int s = wait ? ref(A, 0) : ref(A, str({NCONST, cst(0)}), 1);
        assign(s, f);
        startLoopVerdicts();
        startPairVerdicts();
        if (wait) {
            DVWAIT(f, s, 1);
            ASSERT_GT(DVV.WLEN, 0);
        } else {
            DVWTV(f, s, 1);
            ASSERT_GT(DVV.VLEN, 0);
        }
        startLoopVerdicts();
        const VerdictWords none{};
        const std::int32_t* cols[][2] = {{DVV.WTOK, none.WTOK}, {DVV.WPNT, none.WPNT},
                                         {DVV.VTOK, none.VTOK}, {DVV.VPNT, none.VPNT}};
        // The full columns are compared, not just the lengths, because leftover tokens behind a
        // zero length would go unnoticed.
        for (const auto& col : cols)
            EXPECT_TRUE(std::equal(col[0], col[0] + DVCOND_MAX + 2, col[1])) << (wait ? "wait" : "vector length");
        TearDown();
    }
}

TEST_F(RepairTest, VectorLengthConditions) {
    struct Case {
        const char* what;
        int fetchOffset, fetchStride, storeStride, length;
        int waitWord;
        bool condition, message;
    };
    // With strides 1 and 2 the fetch reads A(k) and the store writes A(2k). Over two iterations
    // they share only A(0), in the same iteration. Over ten, iteration 1 stores the A(2) that
    // iteration 2 fetches, so vectorising is ruled out. With a symbolic length the answer becomes
    // a run-time condition.
    const Case cases[] = {
        {"same offsets and strides", 0, 1, 1, 0, 0, false, false},
        {"a shift with unit strides", 2, 1, 1, 0, 0, true, false},
        {"other offsets and other strides", 2, 1, 2, 0, DVWAIT_NONE, false, false},
        {"strides 1 and 2 over a symbolic length", 0, 1, 2, 0, 0, true, false},
        {"strides 1 and 2 over two iterations", 0, 1, 2, 2, 0, false, false},
        {"strides 1 and 2 over ten iterations", 0, 1, 2, 10, DVWAIT_NONE, false, true},
        {"strides 2 and 1", 0, 2, 1, 0, DVWAIT_NONE, false, false},
    };
    for (const Case& c : cases) {
        SetUp();
        // A length of 0 in a row keeps the fixture's symbolic N.
        if (c.length != 0) DO(VL, loop) = depToSotb(str({NCONST, cst(c.length)}));
        // Stride 1 is passed as the plain number, any other as a stored string, the form ref()
        // expects.
        auto stride = [](int v) { return v == 1 ? 1 : depToSotb(str({NCONST, cst(v)})); };
        const int f = ref(A, str({NCONST, cst(c.fetchOffset)}), stride(c.fetchStride));
        const int s = ref(A, str({NCONST, cst(0)}), stride(c.storeStride));
        assign(s, f);
        startLoopVerdicts();
        startPairVerdicts();
        DVWTV(f, s, 1);
        EXPECT_EQ(DVV.WAITW, c.waitWord) << c.what;
        EXPECT_EQ(DVV.VLEN > 0, c.condition) << c.what;
        EXPECT_EQ(MSG.NMSG, c.message ? 1 : 0) << c.what;
        TearDown();
    }
}

}  // namespace
}  // namespace zolt
