// The nest transformations on a bracketed nest: distribution into loops in
// program order, collapse into one loop with its note, and the snapshot
// that puts a given-up nest back exactly.
#include "loops/oxform.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "core/options.h"
#include "core/runstate.h"
#include "expr/sotb.h"
#include "loops/olsnap.h"
#include "loops/olnest_fixture.h"

namespace zolt {
namespace {

using test::BracketedNestTest;

// Runs the nest transformations on small hand-built nests and compares the statement list, the DO
// table and the held notes with what the new nest must look like. The first group of tests covers
// distribution, collapse, putting a nest back from its snapshot and merging unrolled reduction
// copies. The second strip-mines a nest through OXBKLP and evaluates the resulting counts and
// subscripts, so that the iterations themselves are checked and not just the shape. Refusals are
// tested by recording the state, calling the transformation and expecting the same state again.
class NestTransformTest : public BracketedNestTest {
protected:
    // The last entry of the built list; together with head it bounds the range handed to
    // olTakeSnapshot.
    int tail = 0;
    // Outer loop: S1, an inner loop, S2.
    void s1InnerS2(int& outer, int& inner, int& s1, int& s2) {
        outer = loop(0);
        inner = loop(outer);
        open(outer);
        s1 = assign(ref(sym("X"), {outer}), {NCONST, CT_INT_ONE});
        open(inner);
        assign(ref(sym("A"), {inner, outer}), {NCONST, CT_INT_ONE});
        close(inner);
        s2 = assign(ref(sym("Y"), {outer}), {NCONST, CT_INT_ONE});
        close(outer);
        // An entry after the nest, so that the outer loop's XENDTR is not the end of the list.
        XILADD(XRETRN, 0, 0, 0);
        tail = XIL.XILTAL;
    }
    // The loops whose XBGNTR/XENDTR pairs enclose entry e.
    static int enclosingRegion(int e) {
        // Walks backwards and returns the innermost loop around e, or 0. An XENDTR met on the way
        // belongs to a region already closed, so its XBGNTR must be skipped. From S2 the inner
        // loop's end raises depth to 1, its start lowers it to 0, and the outer loop's start is
        // then the answer.
        int depth = 0;
        for (int f = XIL.LST[e]; f != 0; f = XIL.LST[f]) {
            if (XIL.OPR[f] == XENDTR && XIL.P1[f] > 0) ++depth;
            if (XIL.OPR[f] == XBGNTR && XIL.P1[f] > 0) {
                if (depth == 0) return XIL.P1[f];
                --depth;
            }
        }
        return 0;
    }
};

TEST_F(NestTransformTest, DistributionGivesThreeLoopsInProgramOrder) {
    int outer = 0, inner = 0, s1 = 0, s2 = 0;
    s1InnerS2(outer, inner, s1, s2);
    set(DOBITC, outer, DOBITC_DISTRIB);
    OXDSLP(outer);
    ASSERT_FALSE(RUN.GIVEUP);
    const std::vector<int> loops = chain();
    ASSERT_EQ(loops.size(), 4u);  // outer, its copy with the inner loop, the inner loop, a copy with S2
    const int withInner = loops[1], last = loops[3];
    EXPECT_EQ(loops[0], outer);
    EXPECT_EQ(loops[2], inner);
    EXPECT_EQ(enclosingRegion(s1), outer);
    // The inner loop must hang from the copy that now holds it, no longer from the original outer
    // loop.
    EXPECT_EQ(DO(POU, inner), withInner);
    EXPECT_EQ(enclosingRegion(s2), last);
    for (int l : {outer, withInner, last}) {
        EXPECT_EQ(DO(LV, l), 1);
        EXPECT_TRUE(bit(DOBITC, l, DOBITC_TIGHTALL));
    }
    // The size counts the loop itself, so the original drops from 2 to 1 once the inner loop has
    // left it.
    EXPECT_EQ(DO(NST, outer), 1);
    EXPECT_EQ(DO(NST, withInner), 2);
    EXPECT_EQ(DO(NST, last), 1);
    // Brackets balanced in program order: three top-level regions.
    int depth = 0, regions = 0;
    for (int e : test::xilWalk()) {
        // Only a start met at depth 0 counts. The inner loop's start comes at depth 1, so four
        // XBGNTR entries give three regions.
        if (XIL.OPR[e] == XBGNTR && depth++ == 0) ++regions;
        if (XIL.OPR[e] == XENDTR) --depth;
    }
    EXPECT_EQ(depth, 0);
    EXPECT_EQ(regions, 3);
}

// The pieces of an outer loop left unchosen: those without an inner loop
// are vectorised over it; the piece around the inner loop stays unchosen.
// A chosen outer loop's pieces keep its choice.
TEST_F(NestTransformTest, PiecesOfAnUnchosenLoopWithoutInnerLoopsAreChosen) {
    for (const int prb : {PRB_NOTCHOSEN, PRB_OPTIMIZED}) {
        // The transformation rewrites the global tables, so each choice needs a freshly reset
        // nest.
        SetUp();
        int outer = 0, inner = 0, s1 = 0, s2 = 0;
        s1InnerS2(outer, inner, s1, s2);
        DO(PRB, outer) = prb;
        DO(PRB, inner) = PRB_OPTIMIZED;
        set(DOBITC, outer, DOBITC_DISTRIB);
        OXDSLP(outer);
        ASSERT_FALSE(RUN.GIVEUP);
        const std::vector<int> loops = chain();
        ASSERT_EQ(loops.size(), 4u) << prb;
        EXPECT_EQ(DO(PRB, loops[0]), PRB_OPTIMIZED) << prb;
        EXPECT_EQ(DO(PRB, loops[1]), prb) << "the piece around the inner loop";
        EXPECT_EQ(DO(PRB, loops[3]), PRB_OPTIMIZED) << prb;
        // For an unchosen outer loop the right side is false, so the bit must be clear. For a
        // chosen one the piece must carry the same bit as the outer loop.
        EXPECT_EQ(bit(DOBITC, loops[1], DOBITC_CHOSEN), prb == PRB_OPTIMIZED && bit(DOBITC, outer, DOBITC_CHOSEN));
        if (prb == PRB_NOTCHOSEN) {
            for (int l : {loops[0], loops[3]}) EXPECT_TRUE(bit(DOBITC, l, DOBITC_CHOSEN));
        }
    }
}

TEST_F(NestTransformTest, DistributionRefusedWhenTheOuterLoopCarriesADependence) {
    int outer = 0, inner = 0, s1 = 0, s2 = 0;
    s1InnerS2(outer, inner, s1, s2);
    set(DOBITC, outer, DOBITC_DISTRIB);
    set(DOBIT3, outer, DOBIT3_OUTER_DEP);
    // Taken after the bits are set and before the call, so that any inserted or removed entry
    // shows up as a difference.
    const std::vector<int> before = test::xilOpcodes();
    OXDSLP(outer);
    EXPECT_EQ(test::xilOpcodes(), before);
    EXPECT_EQ(chain().size(), 2u);
}

TEST_F(NestTransformTest, CollapseMakesOneLoopWithTheProductTripCount) {
    // Different trip counts, 6 and 7, make the product 42 distinguishable from either loop's own
    // count.
    const int outer = loop(0, 6), inner = loop(outer, 7);
    open(outer);
    open(inner);
    const int s = assign(ref(sym("A"), {inner, outer}), ref(sym("B"), {inner, outer}));
    close(inner);
    close(outer);
    DO(PRB, outer) = PRB_OPTIMIZED;
    DO(PRB, inner) = PRB_COLLAPSED;
    set(DOBITS, outer, DOBITS_COLLAPSED);
    set(DOBITS, inner, DOBITS_COLLAPSED);
    DO(COL_EXPECT, outer) = 6;
    DO(COL_EXPECT, inner) = 7;
    OXCLLP(outer);
    // The inner loop's four bracket entries are gone, and the statement stands directly between
    // the outer loop's brackets.
    EXPECT_EQ(test::xilOpcodes(), (std::vector<int>{XNOOP, XBGNTR, XBGNVB, XASSGN, XENDVB, XENDTR}));
    EXPECT_EQ(DO(NST, outer), 1);
    EXPECT_EQ(DO(COL_EXPECT, outer), 42);
    // A start entry below 1 means that the collapsed loop has no region of its own in the
    // statement list.
    EXPECT_LT(DO(XST, inner), 1);
    EXPECT_EQ(chain(), std::vector<int>{outer});
    // The first subscript now carries the outer loop's index over all 42 iterations, and the
    // second is the constant zero.
    const test::TokPairs a{NIDENT, sym("A"), NLPRN, 0, TK_LOOPIDX1, outer, NCOMMA, 0, NCONST, CT_INT_ZERO, NRPRN, 0};
    EXPECT_EQ(test::exprTokens(XIL.P1[s]), a);
    EXPECT_EQ(test::heldCount(MSG_N, 593, ""), 1);
}

TEST_F(NestTransformTest, AGivenUpNestIsPutBackExactly) {
    int outer = 0, inner = 0, s1 = 0, s2 = 0;
    s1InnerS2(outer, inner, s1, s2);
    const std::vector<int> opcodes = test::xilOpcodes();
    // A copy of the whole table by value, which later changes to DOTB cannot reach.
    const Dotb saved = DOTB;
    NestSnapshot snap;
    // The snapshot must be taken before the distribution, which changes both the list and the DO
    // table.
    ASSERT_TRUE(olTakeSnapshot(snap, head, tail));
    set(DOBITC, outer, DOBITC_DISTRIB);
    OXDIST();
    // A note held after the snapshot was taken; putting the nest back must drop it along with the
    // loops.
    MESOUT(MSG_N, 593, " ", 0);
    // Proves that the distribution did happen; otherwise the checks after the restore would pass
    // on an untouched nest.
    ASSERT_EQ(chain().size(), 4u);
    olRestoreSnapshot(snap);
    EXPECT_EQ(test::xilOpcodes(), opcodes);
    EXPECT_EQ(DOTB.count, saved.count);
    EXPECT_EQ(DO(NEXT, outer), inner);
    EXPECT_EQ(DO(NST, outer), 2);
    EXPECT_EQ(test::heldCount(MSG_N, 593, ""), 0);
}

TEST_F(NestTransformTest, UnrolledReductionCopiesMergeIntoOne) {
    const int s = sym("S"), a = sym("A"), b = sym("B");
    // The strings are reverse Polish: S A + and S B +. Merging puts the first string in place of
    // the second one's S, which gives S A + B + in exprs[0] and lowers count to 1.
    int exprs[2] = {test::storeExpr({NIDENT, s, NIDENT, a, NPLUS, 0}), test::storeExpr({NIDENT, s, NIDENT, b, NPLUS, 0})};
    const int ops[2] = {NPLUS, NPLUS};
    int count = 2;
    OXUNRDCT(count, ops, exprs);
    EXPECT_EQ(count, 1);
    EXPECT_EQ(test::exprTokens(exprs[0]), (test::TokPairs{NIDENT, s, NIDENT, a, NPLUS, 0, NIDENT, b, NPLUS, 0}));
    // An addition and a multiplication cannot be accumulated as one reduction, so count must stay
    // 2.
    const int mixed[2] = {NPLUS, NTIMES};
    count = 2;
    OXUNRDCT(count, mixed, exprs);
    EXPECT_EQ(count, 2);
    // MAX0(MAX0(S, A), B) from two copies of S = MAX0(S, x).
    int maxima[2] = {test::storeExpr({NIDENT, s, NIDENT, a, NMAX0, 0}),
                     test::storeExpr({NIDENT, s, NIDENT, b, NMAX0, 0})};
    const int maxOps[2] = {NMAX0, NMAX0};
    count = 2;
    OXUNRDCT(count, maxOps, maxima);
    EXPECT_EQ(count, 1);
    EXPECT_EQ(test::exprTokens(maxima[0]), (test::TokPairs{NIDENT, s, NIDENT, a, NMAX0, 0, NIDENT, b, NMAX0, 0}));
}

// Strip mining an inner loop and moving its strip loop outside the outer
// loop: a tight nest J (10) / I (n) over A(I,J) = B(I,J) with strips of
// 64. The strings are evaluated to show every iteration runs exactly once.
class StripMineTest : public BracketedNestTest {
public:
    // Public because the preparing functions in the refusal test reach these members through a
    // StripMineTest reference, which protected access would not allow.
    int outer = 0, inner = 0, stmt = 0, tail = 0;

protected:
    void SetUp() override {
        BracketedNestTest::SetUp();
        // The strip length. The expected strip count (n + 63) / 64 and the largest inner count
        // min(n, 64) both depend on it.
        OPT.SPACE = 64;
    }
    void nest(int count, bool extra = false) {
        outer = loop(0);
        inner = loop(outer, count);
        // loop leaves slot 1 unlinked. Here it is joined to the outer loop in both directions, so
        // that a loop put in front of the outer one has a predecessor to hang from.
        DO(NEXT, 1) = outer;
        DO(LAST, outer) = 1;
        // Start 3 and step 2 keep the index values apart from the iteration numbers: iteration 0
        // has index 3, iteration 1 has index 5. Mixing the two up would then fail the test.
        DO(STR, inner) = constString(3);
        DO(INC, inner) = constString(2);
        DO(COL_EXPECT, inner) = count;
        DO(COL_KNOWNVL, inner) = count;
        open(outer);
        // Work between the two loop starts means that the outer loop is no longer tight around the
        // inner one.
        if (extra) assign(ref(sym("X"), {outer}), {NCONST, CT_INT_ONE});
        open(inner);
        stmt = assign(ref(sym("A"), {inner, outer}), ref(sym("B"), {inner, outer}));
        close(inner);
        close(outer);
        XILADD(XRETRN, 0, 0, 0);
        tail = XIL.XILTAL;
    }
    // The value of a reverse-Polish string with the strip and inner
    // loops' tokens at s and i.
    long long eval(const OlToks& t, int strip, long long s, long long i) const {
        std::vector<long long> st;
        // Token strings are filled from position 1, so the last token is at position n itself.
        for (int k = 1; k <= t.n; ++k) {
            const int tk = t.tok[static_cast<std::size_t>(k)], p = t.pnt[static_cast<std::size_t>(k)];
            if (tk == NCONST) {
                st.push_back(ctValue(p));
                continue;
            }
            if (isLoopIndexToken(tk)) {
                // An index of any other loop, such as the outer one, is a failure: a strip's
                // bounds and first subscript may depend only on these two.
                EXPECT_TRUE(p == strip || p == inner) << p;
                st.push_back(p == strip ? s : i);
                continue;
            }
            // An operator needs two operands; leaving here keeps the stack from being read when
            // empty.
            if (st.size() < 2) {
                ADD_FAILURE() << "token " << tk;
                return 0;
            }
            // The top of the stack is the right operand and the result replaces the left one in
            // place: 10, 4, NMINUS leaves 6. The order matters for NMINUS and NDIVID.
            const long long b = st.back();
            st.pop_back();
            long long& a = st.back();
            switch (tk) {
            case NPLUS: a += b; break;
            case NMINUS: a -= b; break;
            case NTIMES: a *= b; break;
            case NDIVID: a /= b; break;
            case NMIN0: a = std::min(a, b); break;
            default: ADD_FAILURE() << "token " << tk;
            }
        }
        // A well-formed string leaves exactly one value on the stack.
        EXPECT_EQ(st.size(), 1u);
        return st.empty() ? 0 : st.back();
    }
    // The first subscript of the statement's target, A(here, J).
    OlToks firstSubscript() const {
        const OlToks t = olFromExpr(XIL.P1[stmt]);
        OlToks out;
        // Positions 1 and 2 hold the name and the opening parenthesis, so the subscript starts at
        // 3 and runs up to the first comma.
        for (int k = 3; k <= t.n && t.tok[static_cast<std::size_t>(k)] != NCOMMA; ++k)
            out.push(t.tok[static_cast<std::size_t>(k)], t.pnt[static_cast<std::size_t>(k)]);
        return out;
    }
};

TEST_F(StripMineTest, StripLoopGoesOutsideAndEveryIterationRunsOnce) {
    // Counts on both sides of the strip length: 64 and 128 fill their strips exactly, 65 and 129
    // leave a last strip of one iteration, and 200 needs four strips of 64, 64, 64 and 8.
    for (const int n : {1, 63, 64, 65, 128, 129, 200}) {
        SetUp();
        nest(n);
        set(DOBITS, outer, DOBITS_PAIRED);
        // The result is the slot of the new strip loop, or 0 when the request is refused.
        const int strip = OXBKLP(inner, outer);
        ASSERT_GT(strip, 0) << n;
        EXPECT_EQ(chain(), (std::vector<int>{strip, outer, inner})) << n;
        EXPECT_EQ(DOTB.DONEST, strip);
        EXPECT_EQ(DO(POU, strip), 0);
        // The strip loop becomes the root and the two old loops move down one level, which is why
        // levels and sizes are checked together with the parents.
        EXPECT_EQ(DO(POU, outer), strip);
        EXPECT_EQ(DO(POU, inner), outer);
        EXPECT_EQ((std::vector<int>{DO(LV, strip), DO(LV, outer), DO(LV, inner)}), (std::vector<int>{1, 2, 3}));
        EXPECT_EQ((std::vector<int>{DO(NST, strip), DO(NST, outer), DO(NST, inner)}), (std::vector<int>{3, 2, 1}));
        EXPECT_EQ(test::xilOpcodes(), (std::vector<int>{XNOOP, XBGNTR, XBGNVB, XBGNTR, XBGNVB, XBGNTR, XBGNVB, XASSGN,
                                                        XENDVB, XENDTR, XENDVB, XENDTR, XENDVB, XENDTR, XRETRN}));
        EXPECT_EQ(XIL.P1[DO(XST, strip)], strip);
        // The strip loop's XENDVB must follow the outer loop's XENDTR directly; otherwise the
        // outer loop would not be closed inside it.
        const int after = XIL.NXT[DO(XED, outer)];
        EXPECT_TRUE(XIL.OPR[after] == XENDVB && XIL.P1[after] == strip);
        // The strips cover iterations 0..n-1 once each, in order; the index
        // runs from 3 by 2 as before.
        const long long strips = eval(olFromSotb(DO(VL, strip)), strip, 0, 0);
        std::vector<long long> seen;
        for (long long s = 0; s < strips; ++s) {
            // The inner count depends on the strip number s, since the last strip may be shorter
            // than the others.
            const long long c = eval(olFromSotb(DO(VL, inner)), strip, s, 0);
            // The XBGNVB entry after the inner loop's start carries the count too, and it must
            // agree with the DO table in every strip.
            EXPECT_EQ(eval(olFromExpr(XIL.P2[XIL.NXT[DO(XST, inner)]]), strip, s, 0), c);
            // No strip may be empty. The lookup of the strip's first iteration below also needs at
            // least one value pushed.
            ASSERT_GT(c, 0) << n << " strip " << s;
            for (long long i = 0; i < c; ++i) seen.push_back(eval(firstSubscript(), strip, s, i));
            const long long first = eval(olFromSotb(DO(STR, inner)), strip, s, 0);
            // The entry c places from the end of seen is this strip's first iteration. With n =
            // 65, strip 1 has c = 1 and starts at iteration 64, so its index starts at 3 + 2 * 64
            // = 131.
            EXPECT_EQ(first, 3 + 2 * seen[seen.size() - static_cast<std::size_t>(c)]);
            // The end is the last index value reached: strip 0 of 65 runs from 3 to 3 + 2 * 63 =
            // 129.
            EXPECT_EQ(eval(olFromSotb(DO(END, inner)), strip, s, 0), first + 2 * (c - 1));
        }
        std::vector<long long> all(static_cast<std::size_t>(n));
        for (int k = 0; k < n; ++k) all[static_cast<std::size_t>(k)] = k;
        // Comparing whole sequences catches a missing, a repeated and a misplaced iteration alike.
        EXPECT_EQ(seen, all) << n;
        EXPECT_EQ(DO(COL_EXPECT, strip), (n + 63) / 64);
        EXPECT_EQ(DO(COL_EXPECT, inner), std::min(n, 64));
        EXPECT_EQ(DO(PRB, strip), PRB_NOTCHOSEN);
        EXPECT_FALSE(bit(DOBITS, strip, DOBITS_PAIRED)) << "O's own marks stay O's";
        // The reference on the right moves with the target.
        const OlToks rhs = olFromExpr(XIL.P2[stmt]);
        EXPECT_EQ(rhs.n, olFromExpr(XIL.P1[stmt]).n);
        EXPECT_TRUE(bit(DOBIT3, inner, 7));
        EXPECT_TRUE(bit(DOBIT4, inner, DOBIT4_KEEP_START));
        EXPECT_TRUE(bit(DOBIT5, strip, 5));
        for (int l : {strip, outer, inner}) EXPECT_TRUE(bit(DOBITS, l, DOBITS_BRACKET)) << l;
        EXPECT_EQ(test::heldCount(MSG_N, 395, ""), 1) << n;
    }
}

// The four bracket entries of the strip loop must all fit: with three
// free slots in a full statement list nothing changes, with four it is made.
TEST_F(StripMineTest, AFullStatementListRefusesWithoutChange) {
    for (const int room : {3, 4}) {
        SetUp();
        nest(100);
        const int used = xilCount();
        // Marks the slots behind the list as used, up to the last room ones, so that exactly 3 or
        // 4 stay free.
        for (int k = used + 1; k <= XILT_MAX - room; ++k) XIL.LST[k] = 1;  // taken
        XIL.OPR[0] = XILT_MAX;
        const std::vector<int> opcodes = test::xilOpcodes();
        const int strip = OXBKLP(inner, outer);
        if (room < 4) {
            EXPECT_EQ(strip, 0);
            EXPECT_EQ(test::xilOpcodes(), opcodes);
            EXPECT_EQ(chain(), (std::vector<int>{outer, inner}));
            EXPECT_EQ(test::heldCount(MSG_N, 395, ""), 0);
        } else {
            EXPECT_GT(strip, 0);
            EXPECT_EQ(test::xilOpcodes().size(), opcodes.size() + 4);
        }
        // A refusal for lack of room is an ordinary answer and must not give up the nest or
        // abandon the run.
        EXPECT_FALSE(RUN.GIVEUP) << room;
        EXPECT_FALSE(RUN.ABANDON) << room;
    }
}

// Inside a third loop P the strip loop takes O's place: P holds the strip
// loop, which holds O.
TEST_F(StripMineTest, StripLoopStaysInsideTheLoopAroundTheOuterLoop) {
    const int top = loop(0, 3);
    outer = loop(top);
    inner = loop(outer, 100);
    // The assignment chain gives start and step the same string, the constant 1.
    DO(STR, inner) = DO(INC, inner) = constString(1);
    DO(NEXT, 1) = top;
    DO(LAST, top) = 1;
    open(top);
    open(outer);
    open(inner);
    stmt = assign(ref(sym("A"), {inner, outer}), ref(sym("B"), {inner, outer}));
    close(inner);
    close(outer);
    close(top);
    const int strip = OXBKLP(inner, outer);
    ASSERT_GT(strip, 0);
    EXPECT_EQ(chain(), (std::vector<int>{top, strip, outer, inner}));
    EXPECT_EQ(DO(POU, strip), top);
    EXPECT_EQ(DO(POU, outer), strip);
    EXPECT_EQ((std::vector<int>{DO(LV, top), DO(LV, strip), DO(LV, outer), DO(LV, inner)}),
              (std::vector<int>{1, 2, 3, 4}));
    EXPECT_EQ((std::vector<int>{DO(NST, top), DO(NST, strip), DO(NST, outer), DO(NST, inner)}),
              (std::vector<int>{4, 3, 2, 1}));
    // Two steps on from the start of top, past its XBGNVB, comes the strip loop's start. The next
    // check mirrors this at the end, past the XENDVB of top.
    EXPECT_EQ(XIL.NXT[XIL.NXT[DO(XST, top)]], DO(XST, strip));
    EXPECT_EQ(XIL.NXT[XIL.NXT[DO(XED, strip)]], DO(XED, top));
}

// Refused strip mining leaves the statements, the DO table and the notes
// as they were.
TEST_F(StripMineTest, RefusalsLeaveTheNestAsItWas) {
    struct Case {
        const char* name;
        void (*prepare)(StripMineTest&);
    };
    const Case cases[] = {
        {"outer loop carries a dependence", [](StripMineTest& t) { BITSET(DO(DOBIT3, t.outer), DOBIT3_OUTER_DEP); }},
        {"inner count moves with the outer loop",
         [](StripMineTest& t) {
             // The count becomes the outer loop's own index. It then differs from one outer
             // iteration to the next, so a strip loop outside could not fix its number of strips
             // beforehand.
             int tok[3] = {0, TK_LOOPIDX1, NEOL}, pnt[3] = {0, t.outer, 0};
             int n = 1;
             DO(VL, t.inner) = SOTADD(n, tok, pnt);
         }},
        {"inner count assigned in the nest",
         [](StripMineTest& t) {
             const int m = sym("M", TINT);
             SYM.Kd[m] = KSCA;
             int tok[3] = {0, NIDENT, NEOL}, pnt[3] = {0, m, 0};
             int n = 1;
             DO(VL, t.inner) = SOTADD(n, tok, pnt);
             // The statement now stores into M, the variable that gives the inner loop its count.
             XIL.P1[t.stmt] = test::storeExpr({NIDENT, m});
         }},
        {"a call in the inner loop", [](StripMineTest& t) { XIL.OPR[t.stmt] = XCALL; }},
        {"a temporary in the inner loop",
         [](StripMineTest& t) { XIL.P2[t.stmt] = test::storeExpr({NTEMP, 3}); }},
        {"the DO table full",
         [](StripMineTest&) {
             // Marks the remaining slots as taken and raises the count to the limit, so that the
             // strip loop has no slot to go into.
             for (int l = DOTB.count + 1; l <= DOTB_MAX; ++l) DO(PRB, l) = PRB_NOTOPT;
             DOTB.count = DOTB_MAX;
         }},
    };
    for (const Case& c : cases) {
        SetUp();
        nest(100);
        c.prepare(*this);
        // Recorded after prepare, which itself changes the nest; only changes made by OXBKLP may
        // count as a difference.
        const std::vector<int> opcodes = test::xilOpcodes();
        const int count = DOTB.count, vl = DO(VL, inner), p1 = XIL.P1[stmt], p2 = XIL.P2[stmt];
        EXPECT_EQ(OXBKLP(inner, outer), 0) << c.name;
        EXPECT_EQ(test::xilOpcodes(), opcodes) << c.name;
        EXPECT_EQ(DOTB.count, count) << c.name;
        EXPECT_EQ(chain(), (std::vector<int>{outer, inner})) << c.name;
        EXPECT_EQ(DO(VL, inner), vl) << c.name;
        EXPECT_EQ(XIL.P1[stmt], p1) << c.name;
        EXPECT_EQ(XIL.P2[stmt], p2) << c.name;
        EXPECT_FALSE(bit(DOBIT4, inner, DOBIT4_KEEP_START)) << c.name;
        EXPECT_EQ(test::heldCount(MSG_N, 395, ""), 0) << c.name;
        EXPECT_FALSE(RUN.GIVEUP) << c.name;
    }
    // An outer loop with other work is not tight around the inner loop.
    SetUp();
    nest(100, true);
    const std::vector<int> opcodes = test::xilOpcodes();
    EXPECT_EQ(OXBKLP(inner, outer), 0);
    EXPECT_EQ(test::xilOpcodes(), opcodes);
}

}  // namespace
}  // namespace zolt
