// XIL editing: copies, moves, searches, cleaning, FORMAT moves, sequence
// numbers, IF links and expression fields.
#include "core/xiledit.h"

#include <vector>

#include "core/bits.h"
#include "core/dotb.h"
#include "core/xil.h"
#include "core/options.h"
#include "core/runstate.h"
#include "core/exptab.h"
#include "support/messages.h"
#include "core/tokens.h"
#include "core/prswords.h"
#include "support/fixture.h"
#include "support/tables.h"

namespace zolt {
namespace {

// Exercises the operations that rearrange a statement list: a test appends entries, runs an edit,
// then compares the resulting order, links and columns with what it expects. The list, the loop
// table and the expression store are shared global tables, so steps within a test build on one
// another. SetUp puts a head in slot 1, hence the first entry a test adds is 2 and the 1 that
// opens the expected orders is the head. An unlinked or deleted entry still has its slot but is
// missing from the walk, which is how the tests tell copied from linked and removed from kept.
// Messages are held back so that error paths can be checked by counting them.
class XileditTest : public test::ZoltTest {
protected:
    // The base set-up comes first, since the head must go into freshly prepared tables. The head's
    // P3 of -1 is the same mark that lets an XNOOP survive DLNOPS in NoopRemoval; one with P3 = 0
    // is removed there.
    void SetUp() override {
        ZoltTest::SetUp();
        test::holdMessages();
        XILADD(XNOOP, 0, 0, -1);  // the head
    }
    // Returns the tail, which XILADD has just moved to the new entry. On a full table XILADD
    // leaves the tail alone, so this would hand back the previous last entry instead of a new one.
    static int add(int op, int p1 = 0, int p2 = 0, int p3 = 0) {
        XILADD(op, p1, p2, p3);
        return XIL.XILTAL;
    }
    static std::vector<int> walk() { return test::xilWalk(); }
    static std::vector<int> opcodes() { return test::xilOpcodes(); }
    static int expr(const test::TokPairs& toks) { return test::storeExpr(toks); }
    static test::TokPairs tokens(int id) { return test::exprTokens(id); }
    // A parsed loop of index symbol sym around the XIL entries xdo..xend.
    static int loop(int sym, int xdo, int xend) {
        // The link between loop table and list must hold both ways: XST and XED name the two
        // entries, and P1 of both entries names the loop. UTMVFM, for one, is handed the loop
        // number found in P1.
        int l = DOENTR(0, sym, 1, 1, 1, 1);
        DO(XST, l) = xdo;
        DO(XED, l) = xend;
        XIL.P1[xdo] = XIL.P1[xend] = l;
        // Leaves the nesting depth at zero whatever DOENTR did to it, so the loop does not count
        // as still open for what the test does next.
        DOTB.depth = 0;
        return l;
    }
};

TEST_F(XileditTest, CopyMakesAnUnlinkedChainAtTheEnd) {
    // The head is 1, so a to d are entries 2 to 5 and the copies of a, b and c must land in 6, 7
    // and 8.
    const int a = add(XCALL, 0, 9), b = add(XASSGN, 1, 2, 77), c = add(XGOTO, 5), d = add(XSTOP);
    XIL.ECRL[b] = packWide(4, 1);
    // The last argument works in both directions: on entry XILCPY_BACKREF asks for the originals'
    // P3 to point to their copies, on return it holds the last copy. A caller has to set it again
    // before another call.
    int nf = 0, nl = XILCPY_BACKREF;
    XILCPY(a, c, nf, nl);
    EXPECT_EQ(nf, 6);
    EXPECT_EQ(nl, 8);
    EXPECT_EQ(xilCount(), 8);
    EXPECT_EQ(XIL.OPR[7], XASSGN);
    EXPECT_EQ(XIL.P3[7], 77);  // the copy has the original's P3
    EXPECT_EQ(XIL.P3[b], 7);   // the original points to its copy
    EXPECT_EQ(XIL.ECRL[7], packWide(4, 1));
    // The outer ends of the copied chain take over the original's neighbours: LST[6] is 1 and
    // NXT[8] is d. Neither neighbour points back, so the chain stays out of the walk until it is
    // moved in.
    EXPECT_EQ(XIL.LST[6], XIL.LST[a]);
    EXPECT_EQ(XIL.NXT[6], 7);
    EXPECT_EQ(XIL.LST[8], 7);
    EXPECT_EQ(XIL.NXT[8], d);
    EXPECT_EQ(walk(), (std::vector<int>{1, a, b, c, d}));  // neighbours untouched

    // Without the back-reference request P3 stays.
    nl = 0;
    XILCPY(c, c, nf, nl);
    EXPECT_EQ(XIL.P3[b], 7);

    // Linked in by a move.
    XILMVB(6, 8, d);
    // Copy 9, made by the second call, was never moved in and so does not appear.
    EXPECT_EQ(walk(), (std::vector<int>{1, a, b, c, d, 6, 7, 8}));
}

TEST_F(XileditTest, CopyStopsWhenTheTableIsFull) {
    const int a = add(XCALL), b = add(XCALL);
    add(XCALL);
    // OPR[0] is the number of slots in use. Raising it directly brings the table to the brink
    // without building the entries: the copy of a takes slot XILT_MAX and the copy of b finds
    // none.
    XIL.OPR[0] = XILT_MAX - 1;  // room for one copy
    int nf = 0, nl = 0;
    XILCPY(a, b, nf, nl);
    EXPECT_EQ(nf, XILT_MAX);
    EXPECT_EQ(xilCount(), XILT_MAX);
    EXPECT_EQ(XIL.OPR[XILT_MAX], XCALL);
    EXPECT_EQ(XIL.NXT[XILT_MAX], 0);  // points nowhere past the table
    EXPECT_EQ(test::heldCount(MSG_F, 11, "XILT"), 1);
    EXPECT_TRUE(RUN.ABANDON);
}

TEST_F(XileditTest, DuplicateLinksTheCopyAfterAnEntry) {
    const int a = add(XCALL, 0, 3), b = add(XGOTO, 4);
    int n = 0;
    // The copy goes into the next slot, 4, but is linked after b and not after its original a,
    // since the second argument is the anchor.
    XILDUP(a, b, n);
    EXPECT_EQ(n, 4);
    EXPECT_EQ(XIL.OPR[n], XCALL);
    EXPECT_EQ(XIL.P2[n], 3);
    EXPECT_EQ(walk(), (std::vector<int>{1, a, b, n}));
    // Source 0 is refused: n comes back as 0, and an internal error is held.
    XILDUP(0, a, n);
    EXPECT_EQ(n, 0);
    EXPECT_EQ(test::heldCount(MSG_F, 41, "XILDUP"), 1);
}

TEST_F(XileditTest, MoveRepairsSequenceNumbers) {
    // Entries start with their own numbers as sequence numbers, so a to d hold 2 to 5. A move must
    // leave these numbers in non-descending order along the list.
    const int a = add(XCALL), b = add(XCALL), c = add(XCALL), d = add(XCALL);
    const int seqB = SEQ(b);
    XILMOV(b, a);  // already after its predecessor
    EXPECT_EQ(SEQ(b), seqB);
    EXPECT_EQ(walk(), (std::vector<int>{1, a, b, c, d}));
    // Entry a brings 2 to a place after c, which has 4, so it is raised to 4 and the list reads 1,
    // 3, 4, 4, 5.
    XILMOV(a, c);  // its number is below c's: it takes c's
    EXPECT_EQ(walk(), (std::vector<int>{1, b, c, a, d}));
    EXPECT_EQ(SEQ(a), SEQ(c));
    // Entry d brings 5 to a place before b, which has 3, so it is lowered to the head's 1.
    XILMOV(d, 1);  // above its new successor's: it takes the head's
    EXPECT_EQ(SEQ(d), SEQ(1));
    EXPECT_EQ(walk(), (std::vector<int>{1, d, b, c, a}));
    // Moving an entry after itself must be a no-op; relinking it would tie the entry to itself.
    XILMOV(a, a);
    EXPECT_EQ(walk().back(), a);
}

TEST_F(XileditTest, MoveBlockKeepsTheChainAndRefusesAnAnchorInside) {
    const int a = add(XCALL), b = add(XCALL), c = add(XCALL), d = add(XCALL), e = add(XCALL);
    // The moved entries hold 3 and 4 but now follow e with 6, so both are raised to 6.
    XILMVB(b, c, e);
    EXPECT_EQ(walk(), (std::vector<int>{1, a, d, e, b, c}));
    EXPECT_EQ(SEQ(b), SEQ(e));
    EXPECT_EQ(SEQ(c), SEQ(e));
    // A block is what the links run through, not a span of slot numbers: from d the list goes e,
    // then b, although b has the lower number. Linking the block after its own member e would
    // break the list, so nothing is changed.
    XILMVB(d, b, e);  // e lies inside d..b
    EXPECT_EQ(walk(), (std::vector<int>{1, a, d, e, b, c}));
    EXPECT_EQ(test::heldCount(MSG_F, 41, "XILMVB"), 1);
}

TEST_F(XileditTest, FindDeleteRange) {
    const int a = add(XTHEN), b = add(XCALL), c = add(XTHEN), d = add(XENDIF);
    // Mode 1 searches forward and mode 3 backward. The search begins beyond the starting entry: a
    // is itself an XTHEN, yet the answer is c.
    EXPECT_EQ(XILFND(a, XTHEN, 1), c);
    EXPECT_EQ(XILFND(d, XTHEN, 3), c);
    // No match and a start of 0 both give 0, which is no list entry.
    EXPECT_EQ(XILFND(a, XSTOP, 1), 0);
    EXPECT_EQ(XILFND(0, XTHEN, 1), 0);
    // Both ends of the range are deleted along with what lies between.
    XILDLR(b, c);
    EXPECT_EQ(walk(), (std::vector<int>{1, a, d}));
    EXPECT_EQ(XIL.OPR[b], XNOOP);
}

TEST_F(XileditTest, CleanRemovesAnEmptyLoopAndItsTableEntry) {
    const int s = add(XCALL), x = add(XDO), y = add(XENDDO), t = add(XSTOP);
    const int l = loop(5, x, y);
    // This bit is the stored answer that lets the loop go. Without it the loop is kept, as the
    // next test shows.
    BITSET(DO(DOBIT3, l), 31);  // the index is not needed after the loop
    XILCLEAN(s, t);
    EXPECT_EQ(walk(), (std::vector<int>{1, s, t}));
    // The loop's table row is marked as a hole, so no row is left describing entries that have
    // gone.
    EXPECT_EQ(DO(PRB, l), PRB_HOLE);
}

TEST_F(XileditTest, CleanKeepsLoopsTheIndexQueryNeedsAndMarkedBlocks) {
    const int x = add(XDO), y = add(XENDDO), th = add(XTHEN, 0), en = add(XENDIF);
    loop(5, x, y);  // no cached answer: the index may be needed
    // The value 2 in BITS1 keeps the IF although nothing stands between its XTHEN and XENDIF.
    XIL.BITS1[th] = 2;
    XILCLEAN(x, en);
    EXPECT_EQ(walk(), (std::vector<int>{1, x, y, th, en}));
}

TEST_F(XileditTest, NestedEmptyBlocksCollapseInOneCall) {
    // The IF holds only the loop, so it becomes empty once the loop is gone. One call has to
    // notice that and remove both pairs, from the inside out.
    const int s = add(XCALL), th = add(XTHEN, 0), x = add(XDO), y = add(XENDDO), en = add(XENDIF), t = add(XSTOP);
    const int l = loop(5, x, y);
    BITSET(DO(DOBIT3, l), 31);
    XILCLEAN(s, t);
    EXPECT_EQ(walk(), (std::vector<int>{1, s, t}));
    // An empty ELSE goes alone: its ENDIF still closes the IF.
    const int th2 = add(XTHEN, 0), el = add(XELSE), en2 = add(XENDIF);
    XILCLEAN(el, en2);
    // Opcodes are compared here because the second part adds new entries after t: the XELSE has
    // gone, while the XTHEN and XENDIF around it remain.
    EXPECT_EQ(opcodes(), (std::vector<int>{XNOOP, XCALL, XSTOP, XTHEN, XENDIF}));
    EXPECT_EQ(walk()[3], th2);
    (void)th;
    (void)en;
}

TEST_F(XileditTest, AnEmptyThenBeforeElseBecomesANegatedThen) {
    // Expressions are stored as operand before operator, in pairs of token and value. Negating one
    // therefore means appending the pair NNOT, 0.
    const int cond = expr({NIDENT, 7});
    const int th = add(XTHEN, cond), el = add(XELSE), c = add(XCALL), en = add(XENDIF);
    XILCLEAN(th, en);
    // The empty XTHEN is deleted and the XELSE, in its old slot, becomes the XTHEN with the
    // negated condition. The call still runs exactly when the first condition is false.
    EXPECT_EQ(walk(), (std::vector<int>{1, el, c, en}));
    EXPECT_EQ(XIL.OPR[el], XTHEN);
    EXPECT_EQ(tokens(XIL.P1[el]), (std::vector<int>{NIDENT, 7, NNOT, 0}));
}

TEST_F(XileditTest, NoopRemoval) {
    // Two entries differ just in P3: a with 0 is removed, b with -1 stays. The XIMPLC survives the
    // first pass and goes in the second, after KINDSPEC is set.
    const int a = add(XNOOP, 0, 0, 0), b = add(XNOOP, 0, 0, -1), c = add(XIMPLC), d = add(XCALL);
    DLNOPS();
    EXPECT_EQ(walk(), (std::vector<int>{1, b, c, d}));
    PRS.KINDSPEC = true;
    DLNOPS();
    EXPECT_EQ(walk(), (std::vector<int>{1, b, d}));
    (void)a;
}

TEST_F(XileditTest, FormatRemovalOutsideARange) {
    const int f1 = add(XFORMT, 0, 100), x = add(XDO), f2 = add(XFORMT, 0, 200), y = add(XENDDO), f3 = add(XFORMT, 0, 200);
    // An entry goes if its P2 matches and it lies outside x to y: f1 has another P2, f2 is inside,
    // and so f3 alone is deleted.
    RMFRMT(200, x, y);
    EXPECT_EQ(walk(), (std::vector<int>{1, f1, x, f2, y}));
    (void)f3;
}

TEST_F(XileditTest, FormatAndDataRemovalInARange) {
    const int f = add(XFORMT), a = add(XCALL), d = add(XDATA), b = add(XCALL), g = add(XFORMT), z = add(XSTOP);
    // Both ends of this range are themselves removed, so the arguments are updated to the first
    // and last survivors, a and b. A caller that kept the old values would hold deleted entries.
    int first = f, last = g;
    RMVFMT(first, last);
    EXPECT_EQ(walk(), (std::vector<int>{1, a, b, z}));
    EXPECT_EQ(first, a);
    EXPECT_EQ(last, b);
    (void)d;
}

TEST_F(XileditTest, FormatsMoveOutOfTheLoopInOrder) {
    const int x = add(XDO), f = add(XFORMT), c = add(XCALL), d = add(XDATA), y = add(XENDDO), z = add(XSTOP);
    loop(5, x, y);
    int moved = -1;
    UTMVFM(XIL.P1[x], moved);
    EXPECT_EQ(moved, 1);
    // The XFORMT and the XDATA now follow the XENDDO, still in their old order and ahead of z.
    EXPECT_EQ(walk(), (std::vector<int>{1, x, c, y, f, d, z}));
    // With nothing left to move, a second call reports 0 and can be repeated without effect.
    UTMVFM(XIL.P1[x], moved);
    EXPECT_EQ(moved, 0);
}

TEST_F(XileditTest, SequenceNumbers) {
    const int a = add(XCALL), b = add(XCALL), c = add(XCALL);
    // Gives c the sequence number of a, 2, so that the lookup meets the same number twice, two
    // entries apart.
    XIL.LINSEQ[c] = packWide(SEQ(a), 0);
    EXPECT_EQ(SQTOXL(SEQ(a)), 0);   // not unique within the next 20
    EXPECT_EQ(SQTOXL(-SEQ(a)), a);  // the first without the test
    EXPECT_EQ(SQTOXL(SEQ(b)), b);
    EXPECT_EQ(SQTOXL(999), 0);
    // Renumbers along the list from 1, which also parts the duplicate: a keeps 2 and c becomes 4.
    UTRSEQ();
    EXPECT_EQ(SEQ(1), 1);
    EXPECT_EQ(SEQ(a), 2);
    EXPECT_EQ(SEQ(c), 4);
}

TEST_F(XileditTest, ClosingEndifAndBranchLinks) {
    const int x = add(XDO), t1 = add(XTHEN), t2 = add(XTHEN), e2 = add(XENDIF), ei = add(XELSIF), el = add(XELSE),
              e1 = add(XENDIF), y = add(XENDDO);
    // The search from t1 has to step over the inner IF: e2 comes first in the list but closes t2.
    EXPECT_EQ(UTNDIF(t1), e1);
    EXPECT_EQ(UTNDIF(t2), e2);
    // The XENDDO has no closing XENDIF, and the answer is then 1, not 0.
    EXPECT_EQ(UTNDIF(y), 1);
    const int l = loop(5, x, y);
    // Links each branch to the next one of the same IF through CD: t1 to ei, ei to el, el to e1.
    // The inner pair t2 and e2 gets its own link and is not mixed into that chain.
    UTUDIF(l);
    EXPECT_EQ(XIL.CD[t1], ei);
    EXPECT_EQ(XIL.CD[ei], el);
    EXPECT_EQ(XIL.CD[el], e1);
    EXPECT_EQ(XIL.CD[t2], e2);
}

TEST_F(XileditTest, ExpressionFieldsByOpcode) {
    // The inputs p1 to p3 are followed by the expected e1 to e3. Signs carry meaning: an XASSGN
    // gives its P1 negated, an XTHEN with a negative P1 gives nothing, and an XREAD has an
    // expression in P2 only if that is negative, handed back as 6 for -6.
    struct Case {
        int op, p1, p2, p3;
        int e1, e2, e3;
    } cases[] = {
        {XASSGN, 5, 6, 7, -5, 6, 0},  {XTHEN, 5, 6, 7, 5, 0, 0},  {XTHEN, -5, 6, 7, 0, 0, 0},
        {XCALL, 5, 6, 7, 0, 6, 0},    {XCGOTO, 5, -6, 7, 5, 0, 0}, {XPACK, 5, 6, 7, 5, 6, 7},
        {XWRITE, 5, 6, 7, 0, 0, 7},   {XREAD, 5, -6, 7, 0, 6, 7},  {XREAD, 5, 6, 7, 0, 0, 7},
        {XGOTO, 5, 6, 7, 0, 0, 0},
    };
    for (const Case& c : cases) {
        const int e = add(c.op, c.p1, c.p2, c.p3);
        // Filled with -9, which no case expects, so an output that UTGEXP fails to set shows up as
        // a mismatch.
        int e1 = -9, e2 = -9, e3 = -9, e4 = -9, e5 = -9;
        UTGEXP(e, e1, e2, e3, e4, e5);
        EXPECT_EQ(e1, c.e1) << c.op;
        EXPECT_EQ(e2, c.e2) << c.op;
        EXPECT_EQ(e3, c.e3) << c.op;
        EXPECT_EQ(e4, 0);
        EXPECT_EQ(e5, 0);
    }
}

TEST_F(XileditTest, LeafReplacementInAnEntry) {
    // The assignment is symbol 3 = symbol 4 + symbol 3, so a single call has to replace a leaf on
    // both sides.
    const int lhs = expr({NIDENT, 3}), rhs = expr({NIDENT, 4, NIDENT, 3, NPLUS, 0});
    const int a = add(XASSGN, lhs, rhs);
    int changed = -1;
    UTOPRP(NIDENT, 3, NIDENT, 8, a, changed);
    EXPECT_EQ(changed, 1);
    // UTGEXP reports the left side of an assignment negated, but the entry itself must still hold
    // a positive P1 after the replacement.
    EXPECT_GT(XIL.P1[a], 0);
    EXPECT_EQ(tokens(XIL.P1[a]), (std::vector<int>{NIDENT, 8}));
    EXPECT_EQ(tokens(XIL.P2[a]), (std::vector<int>{NIDENT, 4, NIDENT, 8, NPLUS, 0}));
    // No symbol 3 is left, so the same call now reports no change.
    UTOPRP(NIDENT, 3, NIDENT, 8, a, changed);
    EXPECT_EQ(changed, 0);
    // A READ keeps the mark of its expression in P2.
    const int r = add(XREAD, 0, -expr({NIDENT, 3}), 0);
    UTOPRP(NIDENT, 3, NIDENT, 9, r, changed);
    EXPECT_EQ(changed, 1);
    EXPECT_LT(XIL.P2[r], 0);
    EXPECT_EQ(tokens(-XIL.P2[r]), (std::vector<int>{NIDENT, 9}));
}

TEST_F(XileditTest, CountAndSearch) {
    const int a = add(XCALL, 0, expr({NIDENT, 3})), b = add(XCALL), c = add(XCALL);
    // Counting starts at XRNGFS and runs to the given entry: a, b, c make 3. Once XRNGND is b the
    // count stops there and gives 2, even though c is asked for.
    XIL.XRNGFS = a;
    EXPECT_EQ(XXLCNT(c), 3);
    XIL.XRNGND = b;
    EXPECT_EQ(XXLCNT(c), 2);
    int found = -1;
    XLSRCH(a, found, NIDENT, 3);
    EXPECT_EQ(found, 1);
    // The search also makes the entry current, a side effect that callers relying on XILCUR must
    // expect.
    EXPECT_EQ(XIL.XILCUR, a);
    XLSRCH(a, found, NIDENT, 4);
    EXPECT_EQ(found, 0);
    // Entry 99 lies beyond the four in use and is reported instead of searched.
    XLSRCH(99, found, NIDENT, 3);
    EXPECT_EQ(test::heldCount(MSG_T, 41, "XLSRCH"), 1);
}

TEST_F(XileditTest, BracketBalancing) {
    // A closing bracket without an opening one goes after the range.
    const int a1 = add(XCALL), e1 = add(XENDTR, 0), c1 = add(XCALL), z1 = add(XSTOP);
    // Brackets still open at the range's end: the inner one meets its
    // closing bracket right after the range and both go; the outer one moves
    // after the range.
    const int a2 = add(XCALL), b1 = add(XBGNTR, 0), b2 = add(XBGNTR, 0), c2 = add(XCALL), e2 = add(XENDTR, 0),
              z2 = add(XSTOP);
    // A loop's brackets are left alone.
    const int a3 = add(XCALL), l3 = add(XENDTR, 4), c3 = add(XCALL);
    // The three ranges sit in one list but are balanced separately. The third has an XENDTR with
    // P1 = 4, which marks it as a loop's and leaves it in place; the brackets with P1 = 0 are
    // handled.
    CLNTRBKS(a1, c1);
    CLNTRBKS(a2, c2);
    CLNTRBKS(a3, c3);
    EXPECT_EQ(walk(), (std::vector<int>{1, a1, c1, e1, z1, a2, c2, b1, z2, a3, l3, c3}));
    // A moved bracket takes its line and sequence from the entry it is put next to: the closing
    // one from c1 before it, the opening one from z2 after it.
    EXPECT_EQ(XIL.LINSEQ[e1], XIL.LINSEQ[c1]);
    EXPECT_EQ(XIL.LINSEQ[b1], XIL.LINSEQ[z2]);
    EXPECT_EQ(XIL.OPR[b2], XNOOP);
    EXPECT_EQ(XIL.OPR[e2], XNOOP);
}

}  // namespace
}  // namespace zolt
