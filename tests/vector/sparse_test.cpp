// The sparse transformation: WHERE blocks of a working copy gathered
// through an index vector packed from their mask.
#include "vector/sparse.h"

#include <algorithm>
#include <map>
#include <vector>

#include "core/artb.h"
#include "core/bits.h"
#include "core/dotb.h"
#include "core/exptab.h"
#include "core/msg.h"
#include "core/options.h"
#include "core/order.h"
#include "core/runstate.h"
#include "core/tmptab.h"
#include "core/tokens.h"
#include "core/xil.h"
#include "expr/sotb.h"
#include "support/tables.h"
#include "loops/condlink.h"
#include "vector/veccnt.h"
#include "core/vecwords.h"

namespace zolt {
namespace {

using test::TokPairs;

constexpr int MSG_NO_SPARSE = 578;

class SparseTest : public test::UnitTablesTest {
protected:
    int a = 0, b = 0, m = 0;

    void SetUp() override {
        test::UnitTablesTest::SetUp();
        exptabUnitStart();
        OPT.OLDNEWMODE = true;
        OPT.AGGRVECTOR = true;
        OPT.ALLOCTEMPS = true;
        DOTB.count = 2;
        DOTB.DOCUR = 2;
        DO(NST, 2) = 1;
        a = sym("A");
        b = sym("B");
        m = sym("M", TINT);
        XILADD(XNOOP, 0, 0, 0);
        XILADD(XBGNTR, 2, 0, 0);
        VCW.COPYST = XIL.XILTAL;
        XILADD(XBGNVB, 2, 0, 0);
        VCW.MARK = XIL.XILTAL;
        VCW.FIRSTAT = 1;
    }
    static int add(int op, int p1 = 0, int p2 = 0, int cd = 0) {
        XILADD(op, p1, p2, 0);
        XIL.CD[XIL.XILTAL] = cd;
        return XIL.XILTAL;
    }
    void close() {
        VCW.VBEND = add(XENDVB);
        VCW.COPYND = add(XENDTR);
        WHRSET(VCW.MARK, VCW.COPYND, 0);
    }
    static int sotb(const TokPairs& pairs) {
        return test::storeSotbPairs(pairs);
    }
    // A reference running with the loop in its first dimension.
    static int ref(int array, int offset = 0, int stride = 1) {
        const int e = ++ARTB.count;
        ARTB.PT[e] = array;
        ARTB.KD[e] = AK_VECTOR;
        ARTB.NS[e] = 1;
        ARTB.VD[e] = 1;
        ARTB.SS[1][e] = offset > 0 ? offset : sotb({NCONST, CT_INT_ONE});
        ARTB.ST[e] = stride;
        return e;
    }
    // WHERE (A > 0) / B = A + B / [ELSEWHERE / B = -A] / END WHERE.
    void block(bool otherPart) {
        const int ra = ref(a), rb = ref(b);
        const int head = add(XWHERE, test::storeExpr({NVECC, ra, NCONST, CT_INT_ZERO, NGT, 0}));
        add(XVASGN, test::storeExpr({NVECC, rb}), test::storeExpr({NVECC, ra, NVECC, rb, NPLUS, 0}), head);
        int last = head;
        if (otherPart) {
            last = add(XOTHRW, 0, 0, head);
            add(XVASGN, test::storeExpr({NVECC, rb}), test::storeExpr({NVECC, ra, NUMNUS, 0}), last);
        }
        add(XENDWH, 0, 0, last);
        close();
    }
    static std::vector<int> body() {
        std::vector<int> ops;
        for (int e = XIL.NXT[VCW.MARK]; e != 0 && e != VCW.VBEND && ops.size() < 100; e = XIL.NXT[e])
            if (XIL.OPR[e] != XNOOP) ops.push_back(XIL.OPR[e]);
        return ops;
    }
    static int entryAt(int k) {
        int e = XIL.NXT[VCW.MARK];
        for (int j = 0; j < k && e != 0; ++j) e = XIL.NXT[e];
        return e;
    }
    static bool warned() {
        for (int k = 1; k <= MSG.NMSG; ++k)
            if (MSG.MSGBUF[k].number == MSG_NO_SPARSE) return true;
        return false;
    }
    // The index vector a pack statement fills.
    static int indexVector(int pack) {
        const TokPairs t = test::exprTokens(XIL.P1[pack]);
        return t.size() == 2 && t[0] == NTEMP && t[1] < 0 ? -t[1] : 0;
    }
};

// Value of a reverse Polish string of integers, +, -, *, with the values
// given for symbols and temporaries.
long evaluate(int id, const std::map<std::pair<int, int>, long>& values) {
    std::vector<int> tok(2600), pnt(2600);
    int n = 0;
    SOTGET(id, tok.data(), pnt.data(), n);
    std::vector<long> stack;
    for (int k = 1; k <= n; ++k) {
        const int t = tok[static_cast<std::size_t>(k)], p = pnt[static_cast<std::size_t>(k)];
        if (t == NCONST) {
            stack.push_back(ctValue(p));
        } else if (t == NIDENT || t == NTEMP) {
            const auto it = values.find({t, p});
            if (it == values.end()) return -99999;
            stack.push_back(it->second);
        } else if (t == NUMNUS && !stack.empty()) {
            stack.back() = -stack.back();
        } else if ((t == NPLUS || t == NMINUS || t == NTIMES) && stack.size() >= 2) {
            const long y = stack.back();
            stack.pop_back();
            long& x = stack.back();
            x = t == NPLUS ? x + y : t == NMINUS ? x - y : x * y;
        } else {
            return -99999;
        }
    }
    return stack.size() == 1 ? stack.back() : -99999;
}

TEST_F(SparseTest, MaskedBlockGathersThroughAnIndexVector) {
    block(false);
    const int mask = XIL.P1[XIL.NXT[VCW.MARK]];
    SPARSE();
    ASSERT_FALSE(RUN.GIVEUP);
    EXPECT_FALSE(warned());
    ASSERT_EQ(body(), (std::vector<int>{XPACK, XVLSTR, XVASGN, XVLEND}));
    const int pack = entryAt(0), open = entryAt(1), stmt = entryAt(2);
    const int iv = indexVector(pack);
    ASSERT_GT(iv, 0);
    EXPECT_EQ(TMPTAB.TYPE[iv], TINT);
    const int count = TMPTAB.EXTT[iv];
    ASSERT_GT(count, 0);
    // The positions where the mask holds, counted by the bracket's length.
    EXPECT_EQ(XIL.P3[pack], mask);
    EXPECT_EQ(test::exprTokens(XIL.P2[pack]), (TokPairs{NIDENT, 1, NCONST, CT_INT_ONE, NPLUS, 0}));
    EXPECT_EQ(test::exprTokens(XIL.P2[open]), (TokPairs{NTEMP, count}));
    EXPECT_EQ(XIL.P1[open], -1);
    // Both sides through the index vector, one gathered copy per reference.
    const TokPairs left = test::exprTokens(XIL.P1[stmt]), right = test::exprTokens(XIL.P2[stmt]);
    ASSERT_EQ(left.size(), 2u);
    ASSERT_EQ(right.size(), 6u);
    EXPECT_EQ(left[1], right[3]);  // B stored where it is fetched
    for (int e : {left[1], right[1]}) {
        EXPECT_EQ(ARTB.VD[e], -1);
        EXPECT_EQ(evaluate(ARTB.SS[1][e], {{{NTEMP, -iv}, 7}}), 7);
    }
    EXPECT_TRUE(BITTST(DO(DOBIT4, 2), 29));
    EXPECT_TRUE(BITTST(DO(DOBITS, 2), 7));
}

TEST_F(SparseTest, GatheredSubscriptKeepsTheOffsetAndStride) {
    // Position q of the index vector is iteration q: offset + (q - 1) x stride.
    // Constants are made after each case's start (a start empties their table).
    const struct {
        bool symbolic;  // offset M (11), else the constant first
        long first, step;
    } cases[] = {{false, 1, 1}, {false, 3, 1}, {false, 0, 2}, {true, 11, -3}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.first * 10 + c.step);
        SetUp();
        const TokPairs offset = c.symbolic ? TokPairs{NIDENT, m} : TokPairs{NCONST, ECINT(static_cast<int>(c.first))};
        const int r = ref(a, sotb(offset), sotb({NCONST, ECINT(static_cast<int>(c.step))}));
        const int rb = ref(b);
        const int head = add(XWHERE, test::storeExpr({NVECC, rb, NCONST, CT_INT_ZERO, NGT, 0}));
        add(XVASGN, test::storeExpr({NVECC, r}), test::storeExpr({NVECC, rb}), head);
        add(XENDWH, 0, 0, head);
        close();
        SPARSE();
        ASSERT_FALSE(RUN.GIVEUP);
        ASSERT_EQ(body(), (std::vector<int>{XPACK, XVLSTR, XVASGN, XVLEND}));
        const int iv = indexVector(entryAt(0));
        const TokPairs left = test::exprTokens(XIL.P1[entryAt(2)]);
        ASSERT_EQ(left.size(), 2u);
        for (long q : {1L, 2L, 5L})
            EXPECT_EQ(evaluate(ARTB.SS[1][left[1]], {{{NTEMP, -iv}, q}, {{NIDENT, m}, 11}}),
                      c.first + (q - 1) * c.step);
        TearDown();
    }
}

TEST_F(SparseTest, ElsewherePartIsGatheredUnderTheSavedNegatedMask) {
    block(true);
    SPARSE();
    ASSERT_FALSE(RUN.GIVEUP);
    EXPECT_FALSE(warned());
    ASSERT_EQ(body(), (std::vector<int>{XVASGN, XPACK, XVLSTR, XVASGN, XVLEND, XPACK, XVLSTR, XVASGN, XVLEND}));
    // The mask is held before the first block stores anything.
    const TokPairs held = test::exprTokens(XIL.P1[entryAt(0)]);
    ASSERT_EQ(held.size(), 2u);
    ASSERT_EQ(held[0], NTEMP);
    EXPECT_EQ(test::exprTokens(XIL.P3[entryAt(1)]), held);
    EXPECT_EQ(test::exprTokens(XIL.P3[entryAt(5)]), (TokPairs{NTEMP, held[1], NNOT, 0}));
    EXPECT_NE(indexVector(entryAt(1)), indexVector(entryAt(5)));
}

TEST_F(SparseTest, BlocksThatCannotBeGatheredKeepTheirWhereForm) {
    // Each case spoils one thing; the copy must come out as it went in, with
    // the warning and no temporary made.
    enum Spoil { Nested, IterationValue, ArrayTemporary, Indirect, StoredElement, LeftTemporary, NoIf };
    for (Spoil s : {Nested, IterationValue, ArrayTemporary, Indirect, StoredElement, LeftTemporary, NoIf}) {
        SCOPED_TRACE(s);
        SetUp();
        if (s == Nested) ORDT.NESTPASS = true;
        const int ra = ref(a), rb = ref(b);
        if (s == Indirect) BITSET(ARTB.FG[ra], AF_INDIRECT);
        int temp = 0;
        if (s == ArrayTemporary || s == LeftTemporary) {
            temp = TMPENT(TMP_ARRAY_CLASS, TREAL, 0);
            TMPTAB.TYPE[temp] = 0;  // made, then dropped: the loop still has none
        }
        TokPairs right{NVECC, ra, NVECC, rb, NPLUS, 0};
        if (s == IterationValue) right = {NVECC, ra, NIDENT, 1, NPLUS, 0};
        if (s == ArrayTemporary) right = {NVECC, ra, NTEMP, -temp, NPLUS, 0};
        TokPairs left{NVECC, rb};
        if (s == LeftTemporary) left = {NTEMP, -temp};
        if (s == StoredElement) {
            ARTB.KD[rb] = AK_STORE;
            left = {NARRCN, rb};
        }
        int head = 0;
        if (s != NoIf) head = add(XWHERE, test::storeExpr({NVECC, ra, NCONST, CT_INT_ZERO, NGT, 0}));
        add(XVASGN, test::storeExpr(left), test::storeExpr(right), head);
        if (s != NoIf) add(XENDWH, 0, 0, head);
        close();
        const std::vector<int> before = body();
        const int temps = TMPTAB.acount, scalars = TMPTAB.scount;
        SPARSE();
        EXPECT_FALSE(RUN.GIVEUP);
        EXPECT_EQ(body(), before);
        EXPECT_TRUE(warned());
        EXPECT_EQ(TMPTAB.acount, temps);
        EXPECT_EQ(TMPTAB.scount, scalars);
        EXPECT_FALSE(BITTST(DO(DOBIT4, 2), 29));
        TearDown();
    }
}

TEST_F(SparseTest, WithoutArrayTemporariesTheIndexVectorRefusesTheLoop) {
    // The block is gathered as with the aggressive option; its index vector
    // is an INTEGER array temporary, which the profitability count refuses
    // in the Fortran 77 to Fortran 90 direction (T 490), not W 578.
    OPT.AGGRVECTOR = false;
    block(false);
    const int temps = TMPTAB.acount;
    SPARSE();
    EXPECT_FALSE(RUN.GIVEUP);
    EXPECT_FALSE(warned());
    ASSERT_EQ(TMPTAB.acount, temps + 1);
    EXPECT_EQ(TMPTAB.TYPE[TMPTAB.acount], TINT);
    VECCNT();
    EXPECT_TRUE(RUN.GIVEUP);
    bool refused = false;
    for (int k = 1; k <= MSG.NMSG; ++k) refused = refused || MSG.MSGBUF[k].number == 490;
    EXPECT_TRUE(refused);
}

// An array temporary of the loop: element q holds iteration q.
int loopTemporary(int type) {
    const int t = TMPENT(TMP_ARRAY_CLASS, type, 0);
    ORDT.W[1] = 1;
    ORDT.W[2] = 2;
    ORDT.fill = std::max(ORDT.fill, 2);
    TMPTAB.ORDER[t] = 1;
    return t;
}

TEST_F(SparseTest, TemporariesOfTheLoopAreStoredAndFetchedThroughTheIndexVector) {
    // A nested block flattened: t = B > 1 stored under the outer mask, then
    // the mask of the next block. t must be scattered to the iterations it
    // stands for, and read whole by the next pack; a temporary that does
    // not follow the iterations (tied to another, ordered by another loop)
    // leaves the loop in its WHERE form.
    enum Kind { Follows, Tied, OtherLoop };
    for (Kind k : {Follows, Tied, OtherLoop}) {
        SCOPED_TRACE(k);
        SetUp();
        const int ra = ref(a), rb = ref(b);
        const int t = loopTemporary(TLOGIC);
        if (k == Tied) TMPTAB.STOR[t] = 1 << 22;
        if (k == OtherLoop) ORDT.W[2] = 1;
        const int outer = add(XWHERE, test::storeExpr({NVECC, ra, NCONST, CT_INT_ZERO, NGT, 0}));
        add(XVASGN, test::storeExpr({NVECC, rb}), test::storeExpr({NVECC, ra, NVECC, rb, NPLUS, 0}), outer);
        add(XVASGN, test::storeExpr({NTEMP, -t}), test::storeExpr({NVECC, rb, NCONST, CT_INT_ONE, NGT, 0}), outer);
        add(XENDWH, 0, 0, outer);
        const int inner = add(XWHERE, test::storeExpr({NTEMP, -t}));
        add(XVASGN, test::storeExpr({NVECC, ra}), test::storeExpr({NVECC, rb}), inner);
        add(XENDWH, 0, 0, inner);
        close();
        const std::vector<int> before = body();
        SPARSE();
        ASSERT_FALSE(RUN.GIVEUP);
        if (k != Follows) {
            EXPECT_EQ(body(), before);
            EXPECT_TRUE(warned());
            TearDown();
            continue;
        }
        ASSERT_EQ(body(), (std::vector<int>{XPACK, XVLSTR, XVASGN, XVASGN, XVLEND, XPACK, XVLSTR, XVASGN, XVLEND}));
        const int first = indexVector(entryAt(0)), second = indexVector(entryAt(5));
        ASSERT_GT(first, 0);
        EXPECT_EQ(test::exprTokens(XIL.P1[entryAt(3)]), (TokPairs{NTEMP, -t, NLPRN, 0, NTEMP, -first, NRPRN, 0}));
        EXPECT_EQ(test::exprTokens(XIL.P3[entryAt(5)]), (TokPairs{NTEMP, -t}));
        EXPECT_NE(first, second);
        EXPECT_NE(TMPTAB.REFW[t] & 6, 0);  // never folded into its use
        EXPECT_FALSE(warned());
        TearDown();
    }
}

TEST_F(SparseTest, ReductionsAreGatheredWithTheirBlockOrGiveTheLoopUp) {
    // S = S op RED(B) left in the block with A = B: a reduction over the
    // selected values is gathered; one that gives a position cannot be, and
    // the WHERE form cannot hold a scalar assignment.
    const struct {
        int token;
        bool gathered;
    } cases[] = {{NRSUM, true}, {NRPROD, true}, {NRMAXV, true}, {NRMINV, true}, {NRMAXL, false}, {NRMINL, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.token);
        SetUp();
        const int s = sym("S");
        const int ra = ref(a), rb = ref(b);
        const int head = add(XWHERE, test::storeExpr({NVECC, ra, NCONST, CT_INT_ZERO, NGT, 0}));
        add(XVASGN, test::storeExpr({NIDENT, s}), test::storeExpr({NIDENT, s, NVECC, rb, c.token, 0, NPLUS, 0}), head);
        add(XVASGN, test::storeExpr({NVECC, ra}), test::storeExpr({NVECC, rb}), head);
        add(XENDWH, 0, 0, head);
        close();
        SPARSE();
        bool split = false;
        for (int k = 1; k <= MSG.NMSG; ++k) split = split || MSG.MSGBUF[k].number == 103;
        EXPECT_EQ(RUN.GIVEUP, !c.gathered);
        EXPECT_EQ(split, !c.gathered);
        if (c.gathered) {
            ASSERT_EQ(body(), (std::vector<int>{XPACK, XVLSTR, XVASGN, XVASGN, XVLEND}));
            const TokPairs right = test::exprTokens(XIL.P2[entryAt(2)]);
            ASSERT_EQ(right.size(), 8u);
            EXPECT_EQ(right[0], NIDENT);
            EXPECT_EQ(ARTB.VD[right[3]], -1);  // B through the index vector
            EXPECT_EQ(right[4], c.token);
        }
        TearDown();
    }
}

}  // namespace
}  // namespace zolt
