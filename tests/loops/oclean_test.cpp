// The clean-up options: which nests are marked for collapse, and how the
// loop-index tokens of a loop reverted to sequential code are rewritten.
#include "loops/oclean.h"

#include <gtest/gtest.h>

#include "loops/olnest_fixture.h"

namespace zolt {
namespace {

using test::BracketedNestTest;
using test::TokPairs;

// Checks the decisions taken on a loop nest after loops have been chosen or refused: collapsing a
// tight nest into its outer loop, asking for distribution, and turning an unchosen loop back into
// sequential code. The tests build a bracketed nest, set PRB and the mark bits by hand in place of
// the earlier analysis, then run OCCLPS, OCOPTS, OXRVEX or OXRVRT. Results are read from the same
// DO-table fields and from the opcodes on the XIL chain.
class CleanUpTest : public BracketedNestTest {
protected:
    // A tight two-level nest A(I,J) = B(..) whose loops the vectoriser
    // accepted with exact-fit collapse marks; B's indices swapped or not.
    void tightNest(int& outer, int& inner, bool swapped) {
        outer = loop(0);
        inner = loop(outer);
        open(outer);
        open(inner);
        const int a = array("A", 10, 10), b = array("B", 10, 10);
        assign(ref(a, {inner, outer}), swapped ? ref(b, {outer, inner}) : ref(b, {inner, outer}));
        close(inner);
        close(outer);
        for (int l : {outer, inner}) {
            set(DOBIT5, l, DOBIT5_COLLAPSIBLE);
            set(DOBIT5, l, DOBIT5_EXACT_FIT);
            set(DOBITC, l, DOBITC_TIGHTALL);
        }
    }
};

TEST_F(CleanUpTest, TightNestWithTheSameIndexOrderIsMarkedForCollapse) {
    int outer = 0, inner = 0;
    tightNest(outer, inner, false);
    EXPECT_EQ(OCCLPS(outer), 4);
    // The outer loop stays the one to be translated and carries the collapse mark; the inner is
    // marked as absorbed into it.
    EXPECT_EQ(DO(PRB, inner), PRB_COLLAPSED);
    EXPECT_EQ(DO(PRB, outer), PRB_OPTIMIZED);
    EXPECT_TRUE(bit(DOBITC, outer, DOBITC_COLLAPSE));
    EXPECT_TRUE(bit(DOBITS, inner, DOBITS_COLLAPSED));
}

// Each case spoils one condition of the nest that collapses in the test above, so a refusal has a
// single cause.
TEST_F(CleanUpTest, CollapseRefusals) {
    struct Case { const char* what; bool swapped, carries, call; };
    for (const Case c : {Case{"A(I,J) with B(J,I)", true, false, false}, Case{"carried", false, true, false},
                         Case{"CALL in the nest", false, false, true}}) {
        SetUp();
        int outer = 0, inner = 0;
        tightNest(outer, inner, c.swapped);
        if (c.carries) set(DOBIT3, outer, DOBIT3_OUTER_DEP);
        // Two steps, past XBGNTR and XBGNVB, lead to the nest's assignment, which is turned into a
        // call in place.
        if (c.call) XIL.OPR[XIL.NXT[XIL.NXT[DO(XST, inner)]]] = XCALL;
        EXPECT_EQ(OCCLPS(outer), -1) << c.what;
        EXPECT_NE(DO(PRB, inner), PRB_COLLAPSED) << c.what;
        EXPECT_FALSE(bit(DOBITC, outer, DOBITC_COLLAPSE)) << c.what;
    }
}

// A root left unchosen around a chosen inner loop, with plain assignments
// beside it, is marked for distribution; nothing is asked otherwise.
TEST_F(CleanUpTest, UnchosenRootBesideAChosenInnerLoopIsDistributed) {
    struct Case { const char* what; bool plain, innerChosen, enclosed, dependent, temps; bool asked; };
    const Case cases[] = {
        {"plain statements beside a chosen inner loop", true, true, false, false, false, true},
        {"no plain-assignment class", false, true, false, false, false, false},
        {"inner loop not chosen", true, false, false, false, false, false},
        {"not a root", true, true, true, false, false, false},
        {"a dependence on the root", true, true, false, true, false, false},
        {"temporaries between the loops", true, true, false, false, true, false},
    };
    for (const Case& c : cases) {
        SetUp();
        // An extra loop around the pair takes away outer's place as a root.
        const int top = c.enclosed ? loop(0) : 0;
        if (top) open(top);
        const int outer = loop(top), inner = loop(outer);
        open(outer);
        assign(ref(sym("X"), {outer}), {NCONST, CT_INT_ONE});
        open(inner);
        assign(ref(array("A", 10, 10), {inner, outer}), {NCONST, CT_INT_ONE});
        close(inner);
        close(outer);
        if (top) close(top);
        if (top) DO(PRB, top) = 1;
        DO(PRB, outer) = PRB_NOTCHOSEN;
        DO(PRB, inner) = c.innerChosen ? PRB_OPTIMIZED : PRB_NOTCHOSEN;
        // The assignment beside inner is there in every case; this mark, not the statement,
        // decides whether distribution is asked.
        if (c.plain) set(DOBITC, outer, DOBITC_WORSTPLAIN);
        if (c.dependent) DO(DEPP, outer) = 1;
        if (c.temps) set(DOBITC, outer, DOBITC_TEMPS);
        const int code = OCOPTS();
        EXPECT_EQ(bit(DOBITC, outer, DOBITC_DISTRIB), c.asked) << c.what;
        EXPECT_EQ(bit(DOBITC, outer, DOBITC_CHOSEN), c.asked) << c.what;
        if (c.asked) {
            // The return code is checked only when distribution is asked; the refused cases leave
            // it open.
            EXPECT_EQ(code, 4) << c.what;
        }
    }
}

// A loop-index token counts from 0, so it stands for I - 1: token + 1 folds to I, whichever side
// the 1 is on, while a bare token has to be written out as I - 1.
TEST_F(CleanUpTest, IndexTokensOfRevertedLoopsBecomeTheIndexVariable) {
    const int l = loop(0);
    const int index = DO(INDX, l);
    const int a = sym("A");
    struct Case { TokPairs in, out; };
    const Case cases[] = {
        // A(i + 1) -> A(I)
        {{NIDENT, a, NLPRN, 0, TK_LOOPIDX1, l, NCONST, CT_INT_ONE, NPLUS, 0, NRPRN, 0},
         {NIDENT, a, NLPRN, 0, NIDENT, index, NRPRN, 0}},
        // A(1 + i) -> A(I)
        {{NIDENT, a, NLPRN, 0, NCONST, CT_INT_ONE, TK_LOOPIDX1, l, NPLUS, 0, NRPRN, 0},
         {NIDENT, a, NLPRN, 0, NIDENT, index, NRPRN, 0}},
        // A(i) -> A(I - 1)
        {{NIDENT, a, NLPRN, 0, TK_LOOPIDX1, l, NRPRN, 0},
         {NIDENT, a, NLPRN, 0, NIDENT, index, NCONST, CT_INT_ONE, NMINUS, 0, NRPRN, 0}},
    };
    for (const Case& c : cases) {
        // OXRVEX replaces id with that of the rewritten expression, so it must be a variable.
        int id = test::storeExpr(c.in);
        int status = 0;
        OXRVEX(id, 0, 0, status);
        EXPECT_EQ(status, 0);
        EXPECT_EQ(test::exprTokens(id), c.out);
    }
    // A chosen loop's tokens stay.
    DO(PRB, l) = PRB_OPTIMIZED;
    const int kept = test::storeExpr(cases[2].in);
    // An untouched expression keeps its very id, not just equal tokens.
    int id = kept, status = 0;
    OXRVEX(id, 0, 0, status);
    EXPECT_EQ(id, kept);
}

TEST_F(CleanUpTest, UnchosenLoopOutsideEveryChosenLoopBecomesASubBlock) {
    const int outer = loop(0), inner = loop(outer);
    open(outer);
    open(inner);
    assign(ref(sym("A"), {inner}), {NCONST, CT_INT_ONE});
    close(inner);
    close(outer);
    DO(PRB, outer) = PRB_NOTCHOSEN;
    DO(PRB, inner) = PRB_OPTIMIZED;
    // The range covers the whole root, unlike in the next test.
    XIL.XRNGFS = DO(XST, outer);
    XIL.XRNGND = DO(XED, outer);
    // Preset to -1 so that a status left unwritten fails.
    int status = -1;
    OXRVRT(status);
    EXPECT_EQ(status, 0);
    const std::vector<int> ops = test::xilOpcodes();
    // outer keeps its XBGNTR and XBGNVB and gains an XBGNSB and XENDSB pair around the inner loop,
    // whose own entries are unchanged.
    const std::vector<int> expected{XNOOP, XBGNTR, XBGNVB, XBGNSB, XBGNTR, XBGNVB, XASSGN,
                                    XENDVB, XENDTR, XENDSB, XENDVB, XENDTR};
    EXPECT_EQ(ops, expected);
    EXPECT_FALSE(bit(DOBITC, inner, DOBITC_WITHOUTER));
}

// With the choice the other way round no sub-block is needed: OXRVRT sets DOBITC_WITHOUTER on the
// inner loop and the opcodes stay as they were.
TEST_F(CleanUpTest, UnchosenInnerLoopOfAChosenLoopIsTranslatedWithIt) {
    const int outer = loop(0), inner = loop(outer);
    open(outer);
    open(inner);
    assign(ref(sym("A"), {inner}), {NCONST, CT_INT_ONE});
    close(inner);
    close(outer);
    DO(PRB, outer) = PRB_OPTIMIZED;
    DO(PRB, inner) = PRB_NOTCHOSEN;
    XIL.XRNGFS = head;  // a range that does not start at the root
    XIL.XRNGND = DO(XED, outer);
    const std::vector<int> before = test::xilOpcodes();
    int status = -1;
    OXRVRT(status);
    EXPECT_EQ(status, 0);
    EXPECT_TRUE(bit(DOBITC, inner, DOBITC_WITHOUTER));
    EXPECT_EQ(test::xilOpcodes(), before);
}

}  // namespace
}  // namespace zolt
