// The order table: orders found or entered once, the relation of two
// orders, the order editors and the orders of references and expressions.
#include "core/order.h"

#include <cstdint>
#include <vector>

#include "core/artb.h"
#include "core/bits.h"
#include "core/dotb.h"
#include "core/msg.h"
#include "core/pairmap.h"
#include "core/replwords.h"
#include "core/runstate.h"
#include "core/sotbtab.h"
#include "core/tmptab.h"
#include "core/tokens.h"
#include "support/fixture.h"
#include "support/messages.h"

namespace zolt {
namespace {

// Fixture whose helpers write table entries straight into ORDT, SOTB and ARTB, so a test can set
// up orders, subscript strings and references without running a parser. Messages are held, which
// lets the tests count them by number and insert.
class OrderTest : public test::ZoltTest {
protected:
    void SetUp() override {
        ZoltTest::SetUp();
        test::holdMessages();
    }
    static int enter(std::vector<std::int32_t> loops) {
        return CFENOR(loops.data(), static_cast<int>(loops.size()));
    }
    // Reads an order back from the table: position p is the word ahead of the loops, which stand
    // at p + 1 to p + orderLength(p).
    static std::vector<int> loopsOf(int p) {
        std::vector<int> out;
        for (int k = 1; k <= orderLength(p); ++k) out.push_back(ORDT.W[p + k]);
        return out;
    }
    // A SOTB string of (token, pointer) pairs written at position p.
    static int sotb(int p, std::vector<int> pairs) {
        // The token count goes into the word at p and the pairs follow it, so a string of n pairs
        // takes n + 1 words. Callers pick positions far enough apart that strings do not overlap.
        // The count is only ever raised, so strings may be written in any sequence.
        const int n = static_cast<int>(pairs.size()) / 2;
        SOTB.TOK[p] = n;
        for (int k = 0; k < n; ++k) {
            SOTB.TOK[p + 1 + k] = pairs[2 * k];
            SOTB.PNT[p + 1 + k] = pairs[2 * k + 1];
        }
        SOTB.count = std::max(SOTB.count, p + n);
        return p;
    }
    // Appends a reference whose subscripts are SOTB positions, as returned by sotb. The first
    // index of ARTB.SS is the subscript number counted from 1, hence k + 1.
    static int ref(int array, std::vector<int> subscripts) {
        const int e = ++ARTB.count;
        ARTB.PT[e] = array;
        ARTB.NS[e] = static_cast<int>(subscripts.size());
        for (std::size_t k = 0; k < subscripts.size(); ++k) ARTB.SS[k + 1][e] = subscripts[k];
        return e;
    }
};

TEST_F(OrderTest, OrdersOfOneTwoAndThreeLoopsAreEnteredOnceAndFoundAgain) {
    const int one = enter({5});
    const int two = enter({5, 6});
    const int three = enter({5, 6, 7});
    // An order takes one word more than it has loops. The first fills words 1 and 2, the second 3
    // to 5 and the third 6 to 9, which gives the positions 1, 3 and 6 and a fill of 9.
    EXPECT_EQ(one, 1);
    EXPECT_EQ(two, 3);
    EXPECT_EQ(three, 6);
    EXPECT_EQ(ORDT.fill, 9);
    EXPECT_EQ(loopsOf(three), (std::vector<int>{5, 6, 7}));
    EXPECT_EQ(enter({5}), one);
    EXPECT_EQ(enter({5, 6}), two);
    EXPECT_EQ(enter({5, 6, 7}), three);
    EXPECT_EQ(CFENOR(5), one);
    EXPECT_EQ(ORDT.fill, 9);
    // The same loops in another sequence are another order.
    const int swapped = enter({6, 5});
    EXPECT_EQ(swapped, 10);
    EXPECT_EQ(ORDT.fill, 12);
    EXPECT_EQ(enter({}), 0);
    EXPECT_EQ(CFENOR(0), 0);
    EXPECT_EQ(MSG.NMSG, 0);
}

TEST_F(OrderTest, AFullTableOrAnOrderOfTwentyLoopsIsRefusedWithMessage38) {
    // Nine loops would need ten words, 2991 to 3000, and are refused without moving the fill.
    // Eight need nine words and end exactly on ORDT_MAX, so the last word of the table is usable.
    ORDT.fill = 2990;
    EXPECT_EQ(enter({1, 2, 3, 4, 5, 6, 7, 8, 9}), 0);
    EXPECT_EQ(test::heldCount(MSG_T, 38, "ORDT"), 1);
    EXPECT_TRUE(RUN.GIVEUP);
    EXPECT_EQ(ORDT.fill, 2990);
    EXPECT_EQ(enter({1, 2, 3, 4, 5, 6, 7, 8}), 2991);
    EXPECT_EQ(ORDT.fill, ORDT_MAX);
    EXPECT_EQ(ORDT.W[ORDT_MAX], 8);

    // With the table empty again, only the length of the order can cause the refusal. The message
    // count reaches 2 because the one from the full table is still held. Nineteen loops are the
    // longest order accepted.
    resetOrderTable();
    std::vector<std::int32_t> twenty;
    for (int k = 1; k <= 20; ++k) twenty.push_back(k + 1);
    EXPECT_EQ(enter(twenty), 0);
    EXPECT_EQ(ORDT.fill, 0);
    EXPECT_EQ(test::heldCount(MSG_T, 38, "ORDT"), 2);
    twenty.pop_back();
    EXPECT_EQ(enter(twenty), 1);
}

TEST_F(OrderTest, RelationCodesOfOrderPairs) {
    const int I = 2, J = 3, K = 4, M = 5;
    struct Case {
        std::vector<std::int32_t> a, b;
        int code;
    };
    // A nonzero code needs every loop of the first order to be found in the second; the reverse is
    // not required, so {I, K} fits {I, J, K} but not the other way round. Repeated loops each need
    // a match of their own: {I, I} fails against {I, J} and fits {I, J, I}.
    const Case cases[] = {
        {{I, J}, {I, J}, 1},       {{I, J}, {J, I}, 2},          {{I, J, K}, {K, I, J}, 3},
        {{I, K}, {I, J, K}, 4},    {{K, I}, {I, J, K}, 6},       {{K, I, J}, {I, J, K, M}, 5},
        {{I, J, K}, {I, K}, 0},    {{I, M}, {I, J, K}, 0},       {{I, I}, {I, J}, 0},
        {{I, I}, {I, J, I}, 4},    {{I}, {J, I}, 4},
    };
    for (const Case& c : cases) {
        const int a = enter(c.a), b = enter(c.b);
        EXPECT_EQ(CFORDX(a, b), c.code) << c.a.size() << " against " << c.b.size() << " loops, code " << c.code;
    }
    // CFNXFS adds to the counters passed in and does not reset them, so the checks below are on
    // totals over the calls. The second pair adds loop M and the third adds J, which makes added
    // 2.
    int perm = 0, added = 0, swaps = 0, failed = 0;
    CFNXFS(enter({I, J}), enter({J, I}), perm, added, swaps, failed);
    CFNXFS(enter({K, I, J}), enter({I, J, K, M}), perm, added, swaps, failed);
    CFNXFS(enter({K, I}), enter({I, J, K}), perm, added, swaps, failed);
    EXPECT_EQ(perm, 1);
    EXPECT_EQ(swaps, 2);
    EXPECT_EQ(added, 2);
    EXPECT_EQ(failed, 0);
    CFNXFS(enter({I, J, K}), enter({I, K}), perm, added, swaps, failed);
    EXPECT_EQ(failed, 1);
}

TEST_F(OrderTest, AppendingSkipsALoopOrItsPartnerAndRefusesATwentiethLoop) {
    const int I = 2, J = 3, P = 9;
    // Loops P and J form a pair, entered in the LPM table and flagged in the bits of both loops.
    // From here on an order that holds one of them counts as holding the other.
    LPM.count = 1;
    LPM.LATER[1] = P;
    LPM.PARTNER[1] = J;
    BITSET(DO(DOBITS, P), DOBITS_PAIRED);
    BITSET(DO(DOBITS, J), DOBITS_PAIRED);
    // Position 0 is the empty order. CFORAW replaces pos by the position of the longer order, and
    // leaves it alone when there is nothing to append.
    int pos = 0;
    CFORAW(pos, I);
    EXPECT_EQ(loopsOf(pos), (std::vector<int>{I}));
    CFORAW(pos, J);
    const int ij = pos;
    EXPECT_EQ(loopsOf(ij), (std::vector<int>{I, J}));
    CFORAW(pos, I);
    EXPECT_EQ(pos, ij);
    CFORAW(pos, P);  // the partner of J is there
    EXPECT_EQ(pos, ij);
    // Positions count from 1, and 0 means the loop is absent. P is found at 2 because its partner
    // J stands there.
    EXPECT_EQ(CFIPOS(ij, P), 2);
    EXPECT_EQ(CFIPOS(ij, J), 2);
    EXPECT_EQ(CFIPOS(ij, 7), 0);
    EXPECT_EQ(CFIPOS(0, I), 0);

    // Loops 21 to 39 make an order of the greatest length. Appending one more leaves the position
    // as it was, so the caller still holds a valid order, and the refusal shows in message 56 and
    // GIVEUP.
    std::vector<std::int32_t> nineteen;
    for (int k = 1; k <= 19; ++k) nineteen.push_back(20 + k);
    int full = enter(nineteen);
    const int before = full;
    DOTB.DOCUR = 21;
    CFORAW(full, 50);
    EXPECT_EQ(full, before);
    EXPECT_TRUE(test::held(56, ""));
    EXPECT_TRUE(RUN.GIVEUP);
}

TEST_F(OrderTest, PartnerMapLooksAtTheFirstElevenPairsOnly) {
    LPM.count = 12;
    for (int k = 1; k <= 12; ++k) {
        LPM.LATER[k] = 100 + k;
        LPM.PARTNER[k] = 200 + k;
    }
    // The map goes one way, from LATER to PARTNER. A loop without an entry comes back unchanged,
    // as 201 does, and so does 112, whose pair is the twelfth.
    EXPECT_EQ(CFIMAP(101), 201);
    EXPECT_EQ(CFIMAP(111), 211);
    EXPECT_EQ(CFIMAP(112), 112);
    EXPECT_EQ(CFIMAP(201), 201);
}

TEST_F(OrderTest, EditorsOfCollapsedRevertedRenamedAndCopiedLoops) {
    const int I = 2, J = 3, K = 4;
    const int ijk = enter({I, J, K});
    // Collapsed loops are dropped; nothing dropped finds the same order.
    EXPECT_EQ(CFORCL(ijk), ijk);
    DO(PRB, J) = PRB_COLLAPSED;
    EXPECT_EQ(loopsOf(CFORCL(ijk)), (std::vector<int>{I, K}));
    // When every loop is dropped the result is 0, the empty order.
    EXPECT_EQ(CFORCL(enter({J})), 0);
    // Reverted: the loops in state -2 or -11.
    EXPECT_EQ(loopsOf(CFORRV(ijk)), (std::vector<int>{J}));
    DO(PRB, I) = PRB_OPTIMIZED;
    DO(PRB, K) = PRB_OPTIMIZED;
    EXPECT_EQ(CFORRV(ijk), 0);
    DO(PRB, I) = DO(PRB, J) = DO(PRB, K) = 0;
    EXPECT_EQ(CFORRV(ijk), -1);
    // Renamed.
    EXPECT_EQ(loopsOf(CFORRE(ijk, J, 8)), (std::vector<int>{I, 8, K}));
    EXPECT_EQ(CFORRE(ijk, 9, 8), ijk);
    // Copied: each loop by its copy when it has one.
    DO(DO_PARTNER, K) = 9;
    EXPECT_EQ(loopsOf(CFDOCP(ijk)), (std::vector<int>{I, J, 9}));
    DO(DO_PARTNER, K) = 0;
    EXPECT_EQ(CFDOCP(ijk), ijk);
    EXPECT_EQ(CFDOCP(0), 0);
    // One free word is left, too few for a new order of three loops. The copy is now 10 because
    // the order {I, J, 9} was entered above and would be found without needing room.
    ORDT.fill = ORDT.cap - 1;
    DO(DO_PARTNER, K) = 10;
    EXPECT_EQ(CFDOCP(ijk), 0);  // no room: no order, and the loop is given up
    EXPECT_TRUE(RUN.GIVEUP);
}

TEST_F(OrderTest, OrderOfAReferenceTakesNestedReferencesWhereTheyStand) {
    const int I = 2, J = 3;
    // A(B(I), J): the nested reference's loop comes first.
    const int b = ref(40, {sotb(100, {TK_LOOPIDX1, I})});
    const int a = ref(41, {sotb(110, {NVECC, b}), sotb(120, {TK_LOOPIDX1, J})});
    EXPECT_EQ(loopsOf(CFFDAO(a)), (std::vector<int>{I, J}));
    EXPECT_EQ(loopsOf(CFFDAO(b)), (std::vector<int>{I}));
    // C(J, T) with T an array temporary over (I): (J, I).
    const int t = TMPENT(TMP_ARRAY_CLASS, TREAL, 0);
    TMPTAB.ORDER[t] = CFENOR(I);
    const int c = ref(42, {sotb(130, {TK_LOOPIDX1, J}), sotb(140, {NTEMP, -t})});
    EXPECT_EQ(loopsOf(CFFDAO(c)), (std::vector<int>{J, I}));
    // An invariant reference has no order.
    EXPECT_EQ(CFFDAO(ref(43, {sotb(150, {NCONST, 1})})), 0);
}

TEST_F(OrderTest, ReferencesNestedBeyondTheFrameStackGiveTheLoopUp) {
    int inner = ref(40, {sotb(100, {TK_LOOPIDX1, 2})});
    // Each round wraps the reference in another one, which makes CFFDAO_DEPTH + 1 levels with the
    // innermost. A string here takes two words, so steps of three keep them apart.
    for (int k = 1; k <= CFFDAO_DEPTH; ++k) inner = ref(40, {sotb(100 + 3 * k, {NVECC, inner})});
    EXPECT_EQ(CFFDAO(inner), 0);
    EXPECT_EQ(test::heldCount(MSG_T, 38, "CFFDAO"), 1);
}

TEST_F(OrderTest, ExpressionOrdersByMode) {
    const int I = 2, L = 3;
    DOTB.DOCUR = L;
    const int x = ref(40, {sotb(100, {TK_LOOPIDX1, I})});
    const int y = ref(41, {sotb(110, {TK_LOOPIDX1, L}), sotb(120, {TK_LOOPIDX1, I})});
    // Token and pointer arrays are read from index 1; element 0 is a filler. The string is the
    // postfix form of A(I) + B(L, I), with L the current loop: mode 0 leaves L out, mode 1
    // includes it.
    const std::int32_t tok[] = {0, NVECC, NVECC, NPLUS};
    const std::int32_t pnt[] = {0, x, y, 0};
    EXPECT_EQ(loopsOf(CFFDOR(3, tok, pnt, 0)), (std::vector<int>{I}));
    EXPECT_EQ(loopsOf(CFFDOR(3, tok, pnt, 1)), (std::vector<int>{I, L}));
    // Mode 2: a vector reference stands for the current loop where it is.
    EXPECT_EQ(loopsOf(CFFDOR(3, tok, pnt, 2)), (std::vector<int>{L, I}));
    // With NESTPASS set, the vector reference A(I) no longer brings in the current loop ahead of
    // I, and mode 2 gives the same order as mode 1.
    ORDT.NESTPASS = true;
    EXPECT_EQ(loopsOf(CFFDOR(3, tok, pnt, 2)), (std::vector<int>{I, L}));
    // The iteration operand in mode 2 only; a loop mark takes its loop out.
    const std::int32_t it[] = {0, NIDENT, TK_LOOPIDX2, NPLUS, TK_LOOPMARK};
    const std::int32_t ip[] = {0, 1, I, 0, L};
    EXPECT_EQ(CFFDOR(1, it, ip, 0), 0);
    // The length passed in decides whether the mark is seen: three tokens stop before it and keep
    // L, four include it and lose L.
    EXPECT_EQ(loopsOf(CFFDOR(3, it, ip, 2)), (std::vector<int>{L, I}));
    EXPECT_EQ(loopsOf(CFFDOR(4, it, ip, 2)), (std::vector<int>{I}));
}

TEST_F(OrderTest, IndexPatternCodesOfReferences) {
    const int I = 2, J = 3, K = 4;
    const int t = TMPENT(TMP_ARRAY_CLASS, TREAL, 0);
    TMPTAB.ORDER[t] = enter({I, J});
    const int x1 = TK_LOOPIDX1, x2 = TK_LOOPIDX2;
    struct Case {
        const char* what;
        std::vector<std::vector<int>> subs;
        std::vector<int> order;
        int pattern;
    };
    const Case cases[] = {
        {"A(I,J)", {{x1, I}, {x1, J}}, {I, J}, PAT_ALONE},
        {"A(I+J)", {{x1, I, x1, J, NPLUS, 0}}, {I, J}, PAT_SHARED},
        {"A(I,I)", {{x1, I}, {x1, I}}, {I}, PAT_SHARED},
        {"A(V(I),J)", {{x2, I}, {x1, J}}, {I, J}, PAT_VECTOR},
        {"A(I+J,V(K))", {{x1, I, x1, J, NPLUS, 0}, {x2, K}}, {I, J, K}, PAT_BOTH},
        {"A(I+V(J))", {{x1, I, x2, J, NPLUS, 0}}, {I, J}, PAT_IRREGULAR},
        {"A(T) over (I,J)", {{NTEMP, -t}}, {I, J}, PAT_IRREGULAR},
        {"A(1)", {{NCONST, 1}}, {}, PAT_ALONE},
    };
    int at = 200;
    for (const Case& c : cases) {
        std::vector<int> subs;
        for (const auto& pairs : c.subs) {
            subs.push_back(sotb(at, pairs));
            at += 10;
        }
        int order = -1, pattern = -1;
        CFAROR(ref(50, subs), order, pattern);
        EXPECT_EQ(loopsOf(order), c.order) << c.what;
        EXPECT_EQ(pattern, c.pattern) << c.what;
    }
    // Inside a sub-block of J the temporary runs over I alone.
    RPLW.SBCNT = 1;
    // CFSPLT takes the sub-block loop J out of an order: {I, J} becomes {I}, {J} becomes 0, and
    // {I, K} is returned as it stands.
    RPLW.SBLOOP[1] = J;
    EXPECT_EQ(loopsOf(CFSPLT(TMPTAB.ORDER[t])), (std::vector<int>{I}));
    EXPECT_EQ(CFSPLT(enter({J})), 0);
    EXPECT_EQ(CFSPLT(enter({I, K})), enter({I, K}));
    int order = 0, pattern = 0;
    CFAROR(ref(50, {sotb(at, {NTEMP, -t})}), order, pattern);
    EXPECT_EQ(loopsOf(order), (std::vector<int>{I}));
    EXPECT_EQ(pattern, PAT_VECTOR);
}

}  // namespace
}  // namespace zolt
