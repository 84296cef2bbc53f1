// Conformability of array statements: the choice of a statement's target
// order and the repairs of operands whose index order differs from it.
#include "vector/cfrepair.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "core/artb.h"
#include "core/dotb.h"
#include "core/msg.h"
#include "core/order.h"
#include "core/replwords.h"
#include "core/runstate.h"
#include "core/sotbtab.h"
#include "core/tmptab.h"
#include "core/tokens.h"
#include "core/xil.h"
#include "support/tables.h"
#include "vector/cfblty.h"
#include "vector/cftarget.h"
#include "vector/cfwords.h"

namespace zolt {
namespace {

constexpr int SPREAD = 1794, RESHAPE = 1784, TRANSPOSE1 = 728, TRANSPOSE = 1801;
constexpr int DIM = 817, NCOPIES = 835, SOURCE = 848, SHAPE = 845, ORDERKW = 836, KEYARG = 800, ARRCONS = 763;

class ConformTest : public test::UnitTablesTest {
protected:
    int I = 0, J = 0, K = 0;
    int stmt = 0;

    void SetUp() override {
        UnitTablesTest::SetUp();
        resetConformWords();
        RUN.GIVEUP = false;
        // Three loops I, J, K, each with a one-token vector length N1, N2, N3.
        I = loop("I", "N1");
        J = loop("J", "N2");
        K = loop("K", "N3");
        XILADD(XNOOP, 0, 0, 0);
        XILADD(XVASGN, 0, 0, 0);
        stmt = XIL.XILTAL;
        CFW.REPAIR = stmt;
        CFW.FIRSTXIL = stmt;
    }
    int loop(const char* index, const char* length) {
        const int l = ++DOTB.count;
        DO(INDX, l) = sym(index, TINT);
        const int n = sym(length, TINT);
        const int at = SOTB.count + 1;
        SOTB.TOK[at] = 1;
        SOTB.TOK[at + 1] = NIDENT;
        SOTB.PNT[at + 1] = n;
        SOTB.count = at + 1;
        DO(VL, l) = at;
        return l;
    }
    static int order(std::vector<std::int32_t> loops) {
        return CFENOR(loops.data(), static_cast<int>(loops.size()));
    }
    // An array reference entered by hand with its order and pattern code.
    static int ref(const char* array, int ord, int pattern) {
        const int e = ++ARTB.count;
        ARTB.PT[e] = sym(array);
        ARTB.NS[e] = 0;
        ARTB.OP[e] = ord;
        ARTB.SP[e] = pattern;
        return e;
    }
    static int temp(int ord) {
        const int t = TMPENT(3, TREAL, 0);
        TMPTAB.ORDER[t] = ord;
        return t;
    }
    std::vector<int> vl(int l) const { return {NIDENT, SYM_VL(l)}; }
    static int SYM_VL(int l) { return SOTB.PNT[DO(VL, l) + 1]; }
    static std::vector<int> cat(std::initializer_list<std::vector<int>> parts) {
        std::vector<int> out;
        for (const auto& p : parts) out.insert(out.end(), p.begin(), p.end());
        return out;
    }
    static std::vector<int> integer(int v) { return {NCONST, ECINT(v)}; }
    std::vector<int> repaired(const test::TokPairs& side, int target, int place = 0) {
        int id = test::storeExpr(side);
        CFXFRM(id, target, place, 0, 0);
        return test::exprTokens(id);
    }
};

// The statement order list holds two orders of two loops: tie rule 0 goes to
// the one more operands carry, any other rule to the first.
TEST_F(ConformTest, TargetOrderTiesGoToTheMoreFrequentOrderOrToTheFirst) {
    const int ij = order({I, J}), ji = order({J, I});
    const int a = ref("A", ij, 0), b = ref("B", ji, 0), c = ref("C", ji, 0);
    CFSXOR(test::storeExpr({NVECC, a, NVECC, b, NPLUS, 0, NVECC, c, NPLUS, 0}));
    ASSERT_EQ(CFW.NORD, 2);
    EXPECT_EQ(CFW.ORDCNT[2], 2);
    int target = 0;
    CFCHOS(target, 0);
    EXPECT_EQ(target, ji);
    CFCHOS(target, 1);
    EXPECT_EQ(target, ij);
    // A longer order wins whatever the rule; the others' loops are appended.
    CFW.NORD = 0;
    const int k = ref("D", order({K}), 0);
    CFSXOR(test::storeExpr({NVECC, a, NVECC, k, NPLUS, 0}));
    CFCHOS(target, 1);
    EXPECT_EQ(target, order({I, J, K}));
}

// With reduced loops and the left side's order in the list, the first order
// wins ties; the full order holds the reduced loop before the target's loops.
TEST_F(ConformTest, ReducedLoopsLeaveTheirOrderAsTheFullOrder) {
    const int left = ref("A", order({I}), 0);
    const int right = ref("B", order({J, I}), 0);
    const int other = ref("C", order({K}), 0);
    CFW.NRED = 1;
    CFW.RED[1] = J;
    CFSXOR(test::storeExpr({NVECC, left}));
    CFSXOR(test::storeExpr({NVECC, right, NVECC, other, NTIMES, 0}));
    int target = 0;
    CFCHOS(target, 1);
    EXPECT_EQ(target, order({I, K}));
    EXPECT_EQ(CFW.FULL, order({J, I, K}));
}

// The repair table of one side, operand by operand, on small order pairs.
TEST_F(ConformTest, RepairTableOnSmallOrderPairs) {
    const int ij = order({I, J}), ijk = order({I, J, K});
    const int jiRef = ref("A", order({J, I}), 0);
    const int iRef = ref("V", order({I}), 0);
    const int jRef = ref("W", order({J}), 0);
    const int kijRef = ref("B", order({K, I, J}), 0);
    const int ijRef = ref("C", ij, 0);

    // Two loops swapped: TRANSPOSE of the operand.
    EXPECT_EQ(repaired({NVECC, jiRef}, ij), (std::vector<int>{NVECC, jiRef, TRANSPOSE1, 1}));
    // A missing loop: SPREAD along the dimension where it stands.
    EXPECT_EQ(repaired({NVECC, iRef}, ij),
              cat({{NVECC, iRef, DIM, 0}, integer(2), {KEYARG, 0, NCOPIES, 0}, vl(J), {KEYARG, 0, SPREAD, 3}}));
    EXPECT_EQ(repaired({NVECC, jRef}, ij),
              cat({{NVECC, jRef, DIM, 0}, integer(1), {KEYARG, 0, NCOPIES, 0}, vl(I), {KEYARG, 0, SPREAD, 3}}));
    // A permutation of three loops: RESHAPE with the shape wanted and ORDER.
    EXPECT_EQ(repaired({NVECC, kijRef}, ijk),
              cat({{SOURCE, 0, NVECC, kijRef, KEYARG, 0, SHAPE, 0}, vl(I), vl(J), vl(K),
                   {ARRCONS, 3, KEYARG, 0, ORDERKW, 0}, integer(3), integer(1), integer(2),
                   {ARRCONS, 3, KEYARG, 0, RESHAPE, 3}}));
    // Swapped and a loop missing: TRANSPOSE, then SPREAD.
    EXPECT_EQ(repaired({NVECC, jiRef}, ijk),
              cat({{NVECC, jiRef, TRANSPOSE1, 1, DIM, 0}, integer(3), {KEYARG, 0, NCOPIES, 0}, vl(K),
                   {KEYARG, 0, SPREAD, 3}}));
    // Operands of different orders are repaired one by one.
    EXPECT_EQ(repaired({NVECC, jiRef, NVECC, iRef, NPLUS, 0}, ij),
              cat({{NVECC, jiRef, TRANSPOSE1, 1, NVECC, iRef, DIM, 0}, integer(2), {KEYARG, 0, NCOPIES, 0}, vl(J),
                   {KEYARG, 0, SPREAD, 3, NPLUS, 0}}));
    // Operands in the target order are copied as they stand.
    EXPECT_EQ(repaired({NVECC, ijRef, NCONST, 1, NTIMES, 0}, ij),
              (std::vector<int>{NVECC, ijRef, NCONST, 1, NTIMES, 0}));
    EXPECT_FALSE(RUN.GIVEUP);
    EXPECT_EQ(XIL.NXT[stmt], 0);  // no statement was made
}

// An iteration value (an array constructor) is spread along one new
// dimension; one that needs two SPREADs gives the statement up, since
// gfortran folds a SPREAD of a SPREAD of a constant array wrongly.
TEST_F(ConformTest, IterationValueSpreadsAlongOneNewDimensionOnly) {
    const int ij = order({I, J}), ijk = order({I, J, K});
    EXPECT_EQ(repaired({TK_LOOPIDX2, J, NCONST, 1, NPLUS, 0}, ij),
              cat({{TK_LOOPIDX2, J, NCONST, 1, NPLUS, 0, DIM, 0}, integer(1), {KEYARG, 0, NCOPIES, 0}, vl(I),
                   {KEYARG, 0, SPREAD, 3}}));
    EXPECT_FALSE(RUN.GIVEUP);
    const int ijRef = ref("C", ij, 0);
    struct Row {
        const char* what;
        test::TokPairs side;
    };
    const Row rows[] = {
        {"alone", {TK_LOOPIDX2, K}},
        {"beside a reference", {NVECC, ijRef, TK_LOOPIDX2, I, NPLUS, 0}},
        {"two of them", {TK_LOOPIDX2, I, TK_LOOPIDX2, J, NPLUS, 0}},
    };
    for (const Row& r : rows) {
        RUN.GIVEUP = false;
        EXPECT_EQ(repaired(r.side, ijk), r.side) << r.what;
        EXPECT_TRUE(RUN.GIVEUP) << r.what;
    }
    // An array reference may still be spread along two dimensions.
    RUN.GIVEUP = false;
    const int iRef = ref("V", order({I}), 0);
    const std::vector<int> twice = repaired({NVECC, iRef}, ijk);
    EXPECT_EQ(std::count(twice.begin(), twice.end(), SPREAD), 2);
    EXPECT_FALSE(RUN.GIVEUP);
}

TEST_F(ConformTest, TemporaryOperandsAreTransposedOrRefused) {
    const int ij = order({I, J});
    const int ijRef = ref("C", ij, 0);
    const int swapped = temp(order({J, I}));
    EXPECT_EQ(repaired({NTEMP, -swapped, NVECC, ijRef, NPLUS, 0}, ij),
              (std::vector<int>{NTEMP, -swapped, TRANSPOSE, 1, NVECC, ijRef, NPLUS, 0}));

    const int ijk = order({I, J, K});
    const int permuted = temp(order({K, I, J}));
    const int kijRef = ref("B", ijk, 0);
    const test::TokPairs side{NTEMP, -permuted, NVECC, kijRef, NPLUS, 0};
    EXPECT_EQ(repaired(side, ijk), side);
    EXPECT_TRUE(RUN.GIVEUP);

    RUN.GIVEUP = false;
    const int unrelated = temp(order({K}));
    const test::TokPairs other{NTEMP, -unrelated, NVECC, ijRef, NPLUS, 0};
    EXPECT_EQ(repaired(other, ij), other);
    EXPECT_TRUE(RUN.GIVEUP);
    EXPECT_TRUE(test::held(41, "CFXFRM"));
}

// A permuted reference with a vector subscript is copied into a temporary
// inside scalar sub-blocks, after a conformability warning naming the array.
TEST_F(ConformTest, PermutedReferenceGoesThroughSubBlockTemporary) {
    const int ijk = order({I, J, K});
    const int b = ref("B", order({K, I, J}), PAT_VECTOR);
    // B(V(K)) with K the subscript's vector dimension.
    ARTB.NS[b] = 1;
    const int at = SOTB.count + 1;
    SOTB.TOK[at] = 1;
    SOTB.TOK[at + 1] = TK_LOOPIDX2;
    SOTB.PNT[at + 1] = K;
    SOTB.count = at + 1;
    ARTB.SS[1][b] = at;
    const int c = ref("C", ijk, 0);
    const std::vector<int> side = repaired({NVECC, b, NVECC, c, NPLUS, 0}, ijk);
    ASSERT_FALSE(RUN.GIVEUP);
    EXPECT_TRUE(test::held(391, "B"));
    ASSERT_EQ(side.size(), 6u);
    EXPECT_EQ(side[0], NTEMP);
    const int t = -side[1];
    EXPECT_EQ(TMPTAB.ORDER[t], ijk);
    // XBGNSB K, J, I; the copy; XENDSB I, J, K; then the statement.
    std::vector<int> ops;
    for (int f = 1; f != 0; f = XIL.NXT[f])
        if (XIL.OPR[f] != XNOOP) ops.push_back(XIL.OPR[f]);
    EXPECT_EQ(ops, (std::vector<int>{XBGNSB, XBGNSB, XBGNSB, XASSGN, XENDSB, XENDSB, XENDSB, XVASGN}));
    const int copy = XIL.LST[XIL.LST[XIL.LST[XIL.LST[stmt]]]];
    EXPECT_EQ(test::exprTokens(XIL.P1[copy]), (test::TokPairs{NTEMP, -t}));
    EXPECT_EQ(test::exprTokens(XIL.P2[copy]),
              (test::TokPairs{NIDENT, ARTB.PT[b], NLPRN, 0, TK_LOOPIDX3, K, NRPRN, 0}));
}

// Inside a WHERE block a left side cannot go through a temporary.
TEST_F(ConformTest, LeftSideInWhereThatNeedsTemporaryIsRefused) {
    const int ij = order({I, J});
    const int a = ref("A", order({K, I, J}), PAT_IRREGULAR);
    repaired({NVECC, a}, ij, -1);
    EXPECT_TRUE(RUN.GIVEUP);
    EXPECT_TRUE(test::held(397, "A"));
}

// An array temporary on a left side, not assigned before, takes the order of
// a right side that runs its loops in another sequence.
TEST_F(ConformTest, LeftTemporaryTakesTheOrderOfItsRightSide) {
    const int ji = order({J, I});
    const int t = temp(order({I, J}));
    const int b = ref("B", ji, 0), c = ref("C", ji, 0);
    int left = test::storeExpr({NTEMP, -t});
    int right = test::storeExpr({NVECC, b, NVECC, c, NPLUS, 0});
    XIL.P1[stmt] = left;
    XIL.P2[stmt] = right;
    CFASSN(stmt, left, right);
    EXPECT_FALSE(RUN.GIVEUP);
    EXPECT_EQ(TMPTAB.ORDER[t], ji);
    EXPECT_EQ(test::exprTokens(right), (test::TokPairs{NVECC, b, NVECC, c, NPLUS, 0}));
}

// The reduced-loop list holds 7 loops and the statement order list 99
// orders: one more gives the loop up with message 38.
TEST_F(ConformTest, FixedListsAreBoundChecked) {
    std::vector<int> loops;
    for (int k = 0; k < 8; ++k) loops.push_back(loop(("L" + std::to_string(k)).c_str(), "N"));
    const int b = ref("B", order({I}), 0);
    test::TokPairs marks{NVECC, b};
    for (int l : loops) marks.insert(marks.end(), {TK_LOOPMARK, l, NRSUM, 0});
    int left = test::storeExpr({NVECC, ref("A", order({J}), 0)});
    int right = -test::storeExpr(marks);
    CFASSN(stmt, left, right);
    EXPECT_TRUE(RUN.GIVEUP);
    EXPECT_TRUE(test::held(38, "CFASSN"));

    RUN.GIVEUP = false;
    CFW.NORD = 0;
    test::TokPairs many;
    for (int k = 0; k < 100; ++k) {
        const int l = loop(("M" + std::to_string(k)).c_str(), "N");
        many.insert(many.end(), {TK_LOOPIDX2, l});
    }
    CFSXOR(test::storeExpr(many));
    EXPECT_EQ(CFW.NORD, CF_ORDERS);
    EXPECT_TRUE(RUN.GIVEUP);
    EXPECT_TRUE(test::held(38, "CFSXOR"));
}

// A scalar left side with one kind of reduction: the right side loses its
// loop marks (the first, and each later one with the token after it).
TEST_F(ConformTest, ScalarLeftSideDropsLoopMarks) {
    const int b = ref("B", order({I, J}), 0);
    int left = test::storeExpr({NIDENT, sym("S")});
    int right = -test::storeExpr({NVECC, b, TK_LOOPMARK, I, NRSUM, 0, TK_LOOPMARK, J, NRSUM, 0});
    CFASSN(stmt, left, right);
    EXPECT_FALSE(RUN.GIVEUP);
    EXPECT_EQ(test::exprTokens(right), (test::TokPairs{NVECC, b, NRSUM, 0}));
}

// A translated nest as the whole-nest rewriting leaves it: J's block holds
// I's block; references still carry their loop indices.
class ConformPassTest : public ConformTest {
protected:
    int first = 0, last = 0;
    int A = 0, B = 0;
    void SetUp() override {
        ConformTest::SetUp();
        A = sym("A");
        B = sym("B");
        SYM.Kd[A] = SYM.Kd[B] = KARRAY;
        DO(POU, I) = J;
    }
    int add(int opr, int p1 = 0, int p2 = 0, int p3 = 0) {
        XILADD(opr, p1, p2, p3);
        return XIL.XILTAL;
    }
    static test::TokPairs element(int array, int d1, int d2) {
        return {NIDENT, array, NLPRN, 0, TK_LOOPIDX2, d1, NCOMMA, 0, TK_LOOPIDX2, d2, NRPRN, 0};
    }
    void open() {
        first = add(XBGNTR, J);
        add(XBGNVB, J);
        add(XBGNTR, I);
        add(XBGNVB, I);
    }
    void close() {
        add(XENDVB, I);
        add(XENDTR, I);
        add(XENDVB, J);
        last = add(XENDTR, J);
        XIL.XRNGFS = first;
        XIL.XRNGND = last;
    }
    std::vector<int> opcodes() const {
        std::vector<int> ops;
        for (int e = first; e != 0; e = XIL.NXT[e]) {
            ops.push_back(XIL.OPR[e]);
            if (e == XIL.XRNGND) break;
        }
        return ops;
    }
};

// IF on an array condition over a transposed operand: the IF becomes a
// WHERE block, the assignment an array assignment, and the operand that
// runs its loops the other way round is transposed.
TEST_F(ConformPassTest, ArrayIfBecomesWhereAndSwappedOperandIsTransposed) {
    open();
    test::TokPairs cond = element(B, I, J);
    cond.insert(cond.end(), {NCONST, CT_REAL_ZERO, NGT, 0});
    const int where = add(XTHEN, test::storeExpr(cond));
    const int stmt2 = add(XASSGN, test::storeExpr(element(A, I, J)), test::storeExpr(element(B, J, I)));
    add(XENDIF);
    // An empty block IF goes.
    add(XTHEN, test::storeExpr({NIDENT, sym("L", TLOGIC)}));
    add(XENDIF);
    close();
    CFBLTY();

    EXPECT_FALSE(RUN.GIVEUP);
    EXPECT_EQ(XIL.OPR[where], XWHERE);
    EXPECT_EQ(XIL.OPR[stmt2], XVASGN);
    // The transposed operand ends the right side, whatever the final
    // rewriting made of its reference.
    const test::TokPairs right = test::exprTokens(XIL.P2[stmt2]);
    ASSERT_GE(right.size(), 4u);
    EXPECT_EQ(right[right.size() - 2], TRANSPOSE1);
    EXPECT_EQ(opcodes(), (std::vector<int>{XBGNTR, XBGNVB, XBGNTR, XBGNVB, XWHERE, XVASGN, XENDWH, XENDVB, XENDTR,
                                           XENDVB, XENDTR}));
}

// An operand whose subscript mixes two loops goes through a temporary
// filled in a sub-block over J; the temporary is allocated just before the
// vector block it is made in and freed just after it.
TEST_F(ConformPassTest, IrregularOperandGetsTemporaryBracketedByItsVectorBlock) {
    open();
    const int stmt2 = add(XASSGN, test::storeExpr(element(A, I, J)),
                          test::storeExpr({NIDENT, B, NLPRN, 0, TK_LOOPIDX2, I, TK_LOOPIDX2, J, NPLUS, 0, NRPRN, 0}));
    close();
    const int before = TMPTAB.acount;
    CFBLTY();
    ASSERT_FALSE(RUN.GIVEUP);
    ASSERT_EQ(TMPTAB.acount, before + 1);
    EXPECT_EQ(TMPTAB.ORDER[TMPTAB.acount], order({I, J}));
    EXPECT_EQ(opcodes(), (std::vector<int>{XBGNTR, XBGNVB, XBGNTR, XALLOC, XBGNVB, XBGNSB, XVASGN, XENDSB, XVASGN,
                                           XENDVB, XFREE, XENDTR, XENDVB, XENDTR}));
    EXPECT_EQ(XIL.OPR[stmt2], XVASGN);
}

// A WHERE block whose second assignment runs the other way round is split in
// two; the first half assigns an operand of the mask, so both halves read
// the mask as computed once before the block.
TEST_F(ConformPassTest, SplitWhereReadsTheMaskComputedBeforeTheBlock) {
    open();
    const int C = sym("C");
    SYM.Kd[C] = KARRAY;
    test::TokPairs cond = element(A, I, J);
    cond.insert(cond.end(), {NCONST, CT_REAL_ZERO, NGT, 0});
    add(XTHEN, test::storeExpr(cond));
    add(XASSGN, test::storeExpr(element(A, I, J)), test::storeExpr({NCONST, CT_REAL_ZERO}));
    const int second = add(XASSGN, test::storeExpr(element(C, J, I)), test::storeExpr({NCONST, CT_REAL_ONE}));
    add(XENDIF);
    close();
    const int before = TMPTAB.acount;
    CFBLTY();
    ASSERT_FALSE(RUN.GIVEUP);
    ASSERT_EQ(TMPTAB.acount, before + 1);
    const int t = TMPTAB.acount;
    std::vector<int> ops = opcodes();
    const std::vector<int> block{XVASGN, XWHERE, XVASGN, XENDWH, XWHERE, XVASGN, XENDWH};
    EXPECT_NE(std::search(ops.begin(), ops.end(), block.begin(), block.end()), ops.end());
    // The mask temporary is filled before the first WHERE and read by both.
    int fill = 0;
    std::vector<int> wheres;
    for (int e = first; e != 0 && e != XIL.NXT[XIL.XRNGND]; e = XIL.NXT[e]) {
        if (XIL.OPR[e] == XWHERE) wheres.push_back(e);
        if (XIL.OPR[e] == XVASGN && fill == 0) fill = e;
    }
    ASSERT_EQ(wheres.size(), 2u);
    EXPECT_EQ(XIL.NXT[fill], wheres[0]);
    EXPECT_EQ(test::exprTokens(XIL.P1[fill])[0], NTEMP);
    for (int w : wheres) {
        const test::TokPairs mask = test::exprTokens(XIL.P1[w]);
        ASSERT_GE(mask.size(), 2u);
        EXPECT_EQ(mask[0], NTEMP);
        EXPECT_EQ(mask[1], -t);
    }
    EXPECT_EQ(XIL.NXT[XIL.LST[second]], second);
}

// Sixteen nested block IFs are more than the pass follows.
TEST_F(ConformPassTest, SixteenNestedIfsGiveTheNestUp) {
    open();
    const int flag = test::storeExpr({NIDENT, sym("L", TLOGIC)});
    for (int k = 0; k < 16; ++k) add(XTHEN, flag);
    add(XASSGN, test::storeExpr(element(A, I, J)), test::storeExpr({NCONST, CT_REAL_ZERO}));
    for (int k = 0; k < 16; ++k) add(XENDIF);
    close();
    CFBLTY();
    EXPECT_TRUE(RUN.GIVEUP);
    EXPECT_TRUE(test::held(38, "CFBL"));
}

// A second array-valued IF inside a WHERE made by the pass gives up.
TEST_F(ConformPassTest, ArrayIfInsideWhereGivesUp) {
    open();
    test::TokPairs cond = element(B, I, J);
    cond.insert(cond.end(), {NCONST, CT_REAL_ZERO, NGT, 0});
    const int c = test::storeExpr(cond);
    add(XTHEN, c);
    add(XTHEN, c);
    add(XASSGN, test::storeExpr(element(A, I, J)), test::storeExpr(element(B, I, J)));
    add(XENDIF);
    add(XENDIF);
    close();
    CFBLTY();
    EXPECT_TRUE(RUN.GIVEUP);
}

}  // namespace
}  // namespace zolt
