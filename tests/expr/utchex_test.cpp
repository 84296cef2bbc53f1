// The expression walks over the statement list.
#include "expr/utchex.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "core/dotb.h"
#include "core/unitwords.h"
#include "core/xil.h"
#include "core/runstate.h"
#include "core/exptab.h"
#include "expr/sotb.h"
#include "expr_strings.h"

namespace zolt::test {
namespace {

// Test bodies compare this log with the expected order of visits, so it has to be cleared before
// each walk whose calls are checked separately.
std::vector<std::pair<int, int>> seen;  // (expr, stmt) in call order
int replaceFrom = 0, replaceTo = 0;      // the visitor's one replacement
int insertAfter = 0;                     // statement to insert an entry after, once

// The return value is the id the walk stores back in the statement, so returning expr unchanged
// leaves the field as it was. Zero in both replacement words is neutral: an expr of 0 still comes
// back as 0.
int record(int expr, int& stmt, int*) {
    seen.emplace_back(expr, stmt);
    if (insertAfter != 0 && stmt == insertAfter) {
        int n = 0;
        XILINS(stmt, XASSGN, 900, 901, 0, 0, n);
        // An assignment calls the visitor twice with the same stmt, so without this reset the
        // second call would insert another entry.
        insertAfter = 0;
    }
    return expr == replaceFrom ? replaceTo : expr;
}

int levelSeen = 0;
// Each call overwrites the last, so after a walk levelSeen holds the level in force at the final
// expression handed over.
int recordLevel(int expr, int&, int*) {
    levelSeen = UNITW.PROCLV;
    return expr;
}

class WalkTest : public ExprTest {
protected:
    void SetUp() override {
        ExprTest::SetUp();
        seen.clear();
        replaceFrom = replaceTo = 0;
        insertAfter = 0;
    }
    // The count after the append serves as the new entry's statement number. The first entry after
    // a reset is therefore 1, which is where the walks start.
    static int add(int opr, int p1, int p2, int p3 = 0) {
        XILADD(opr, p1, p2, p3);
        return xilCount();
    }
    static std::vector<int> ids() {
        std::vector<int> v;
        for (auto [e, s] : seen) v.push_back(e);
        return v;
    }
    static int expr(std::initializer_list<std::pair<int, int>> items) {
        Toks s(items);
        return EXPADD(s.n(), s.T(), s.P());
    }
    // A last of 0 runs to the end of the list. The args array has one element more than
    // UTCHEX_ARGS, and status is dropped because these tests judge a walk by the visitor's log.
    static void walk(int first, int last) {
        int args[UTCHEX_ARGS + 1] = {};
        int status = 0;
        UTCHEX(first, last, record, args, status);
    }
};

TEST_F(WalkTest, FieldsAreHandedOverInEachFamilysOrder) {
    struct Case {
        int opr, p1, p2, p3;
        std::vector<int> once, twin;
    };
    // The once column is the order of UTCHEX, twin that of UTCHEX2. For XASSGN with P1 = 11 and P2
    // = 12 the first gives 12, 11 and the second 11, 12. Signs matter too: XPRINT hands over a P2
    // of -12 as 12, while XTHEN skips a P1 of -11.
    const std::vector<Case> cases = {
        {XASSGN, 11, 12, 0, {12, 11}, {11, 12}},
        {XVASGN, 11, 12, 0, {12, 11}, {11, 12}},
        {XTHEN, 11, 0, 0, {11}, {11}},
        {XTHEN, -11, 0, 0, {}, {}},
        {XCGOTO, 5, 12, 0, {12}, {12}},
        {XCALL, 7, 0, 0, {}, {}},
        {XCALL, 7, 12, 0, {12}, {12}},
        {XPACK, 11, 0, 13, {11, 13}, {11, 13}},
        {XPRINT, 0, -12, 13, {12, 13}, {12, 13}},
        {XPRINT, 0, 100, 13, {13}, {13}},  // a FORMAT label is no expression
        {XREAD, 0, 100, 13, {13}, {13}},
        {XNLIFY, 11, 0, 0, {11}, {11}},
        {XGOTO, 11, 12, 13, {}, {}},
        {XNOOP, 11, 12, 13, {}, {}},
    };
    for (const Case& c : cases) {
        for (bool twin : {false, true}) {
            // The table is emptied for each run so that entry 1 is the statement under test and
            // the open range 1, 0 covers nothing else.
            resetXil();
            seen.clear();
            add(c.opr, c.p1, c.p2, c.p3);
            int args[UTCHEX2_ARGS + 1] = {};
            int status = 0;
            if (twin)
                UTCHEX2(1, 0, record, args);
            else
                UTCHEX(1, 0, record, args, status);
            EXPECT_EQ(ids(), twin ? c.twin : c.once) << "opcode " << c.opr << (twin ? " twin" : "");
        }
    }
}

TEST_F(WalkTest, RangeEndsAtLastAndANegatedFirstReachesBareCalls) {
    add(XASSGN, 1, 2);
    const int call = add(XCALL, 7, 0);
    add(XASSGN, 3, 4);
    walk(1, 1);
    EXPECT_EQ(ids(), (std::vector<int>{2, 1}));
    seen.clear();
    walk(call, 0);
    EXPECT_EQ(ids(), (std::vector<int>{4, 3}));
    seen.clear();
    // The call has no argument expression (P2 is 0), so the walk from plain call above passed over
    // it. With first negated, the same statement reaches the visitor with expr 0.
    walk(-call, call);
    EXPECT_EQ(ids(), (std::vector<int>{0}));
}

TEST_F(WalkTest, NewIdsAreStoredAndEntriesInsertedAfterAreVisited) {
    const int a = add(XASSGN, 1, 2);
    add(XPRINT, 0, -5, 6);
    replaceFrom = 5;
    replaceTo = 55;
    insertAfter = a;
    // The entry inserted during the visit to a is reached in the same walk: 2 and 1 from a, then
    // 901 and 900 from the new assignment, then 5 and 6 from the print.
    walk(1, 0);
    EXPECT_EQ(ids(), (std::vector<int>{2, 1, 901, 900, 5, 6}));
    // The new entry is linked between a and the print, so the print is now two links after a.
    const int print = XIL.NXT[XIL.NXT[a]];
    EXPECT_EQ(XIL.P2[print], -55);  // the format keeps its sign
    EXPECT_EQ(XIL.P3[print], 6);
}

TEST_F(WalkTest, AbortFlagStopsTheWalkAndContextWordsAreRestored) {
    UNITW.ENDDCL = 77;
    UNITW.PROCLV = 3;
    add(XNDDCL, 0, 0);
    add(XASSGN, 1, 2);
    RUN.ABANDON = true;
    // With the flag set the visitor isn't called even once. The same list walked after clearing it
    // gives two calls, so the flag alone made the difference.
    walk(1, 0);
    EXPECT_TRUE(seen.empty());
    RUN.ABANDON = false;
    walk(1, 0);
    EXPECT_EQ(seen.size(), 2u);
    // Both words must come back with the values set before the walks, whatever the walk puts in
    // them on its way.
    EXPECT_EQ(UNITW.ENDDCL, 77);
    EXPECT_EQ(UNITW.PROCLV, 3);
}

TEST_F(WalkTest, ProcedureHeadingsInsideInterfaceBlocksKeepTheLevel) {
    add(XPROCD, 0, 0, 1);
    add(XBINTF, 0, 0);
    add(XPROCD, 0, 0, 2);
    add(XEINTF, 0, 0);
    add(XASSGN, 1, 2);
    int args[UTCHEX2_ARGS + 1] = {};
    int status = 0;
    UTCHEX(1, 0, recordLevel, args, status);
    // P3 of a heading carries its level. UTCHEX ignores the heading between XBINTF and XEINTF, so
    // the assignment still sees 1, whereas UTCHEX2 takes over the 2 from inside the block.
    EXPECT_EQ(levelSeen, 1);
    UTCHEX2(1, 0, recordLevel, args);
    EXPECT_EQ(levelSeen, 2);
}

TEST_F(WalkTest, ControlListItemsAreHandedOverOneByOne) {
    const int x = var("X", TREAL);
    const int unit = expr({{NIDENT, x}});
    const int fmt = expr({{NCONST, ic(7)}});
    // UNIT=u, FMT=label, ERR=label, EOR=label, IOSTAT... as item 98 negated.
    const int list = expr({{IOK_UNITPOS, unit}, {IOK_FMT, 100}, {IOK_ERR, 200}, {IOK_EOR, 300},
                           {IOK_FMTPOS, -fmt}});
    const int items = expr({{NIDENT, x}});
    const int w = add(XWRITE, 0, list, items);
    replaceFrom = fmt;
    replaceTo = unit;
    walk(1, 0);
    // P3 of the write comes first, then the expressions in the control list. The positive FMT, ERR
    // and EOR values are labels and are skipped here; the negated last item is handed over as a
    // plain id.
    EXPECT_EQ(ids(), (std::vector<int>{items, unit, fmt}));
    // A changed item gives the statement a different list id, so P2 has to be read again instead
    // of reusing list.
    ASSERT_NE(XIL.P2[w], list);
    int n = 0;
    std::int32_t tok[16], pnt[16];
    EXPOUT(XIL.P2[w], tok, pnt, n);
    // The replacement is stored negated, like the item it replaces, which keeps it distinct from a
    // label.
    EXPECT_EQ(pnt[5], -unit);
    // The twin hands over EOR as well.
    seen.clear();
    int args[UTCHEX2_ARGS + 1] = {};
    // This starts from the original list id, not the one now in P2, so the last item is fmt again.
    int l2 = list;
    int stmt = w;
    UTCHEXO2(l2, record, stmt, args);
    EXPECT_EQ(ids(), (std::vector<int>{unit, 300, fmt}));
}

TEST_F(WalkTest, LoopBoundsGoThroughTheirExpressionCopies) {
    const int i = var("I", TINT);
    Toks start{{NIDENT, i}};
    Toks stop{{NCONST, ic(10)}};
    int n1 = start.n(), n2 = stop.n();
    std::vector<int> t1(start.T(), start.T() + n1 + 2), p1(start.P(), start.P() + n1 + 2);
    std::vector<int> t2(stop.T(), stop.T() + n2 + 2), p2(stop.P(), stop.P() + n2 + 2);
    const int s1 = SOTADD(n1, t1.data(), p1.data());
    const int s2 = SOTADD(n2, t2.data(), p2.data());
    const int loop = 2;
    DO(STR, loop) = s1;
    DO(END, loop) = s2;
    add(XDO, loop, 0);
    walk(1, 0);
    ASSERT_EQ(seen.size(), 2u);
    // CLEAN holds the negated id of the expression made from the string. That is how the second
    // walk finds the copy instead of making another.
    EXPECT_EQ(SOTB.CLEAN(s1), -seen[0].first);
    const int copy = seen[0].first;
    seen.clear();
    walk(1, 0);
    EXPECT_EQ(seen[0].first, copy);  // the copy is made once
    EXPECT_EQ(DO(STR, loop), s1);
    // A new expression goes back into the table as a SOTB string.
    replaceFrom = copy;
    // The id returned for the start is the copy of the stop value, so the start word must end up
    // naming the same string, s2.
    replaceTo = seen[1].first;
    walk(1, 0);
    EXPECT_EQ(DO(STR, loop), s2);
}

TEST_F(WalkTest, AssignStatementsHandOverTheirVariable) {
    const int k = var("K", TINT), m = var("M", TINT);
    const int e = add(XASSNL, 100, k);
    walk(1, 0);
    ASSERT_EQ(seen.size(), 1u);
    // The visitor gets an expression made for the variable, not the symbol k, so a first walk is
    // needed to learn its id. The replacement is turned back into a symbol before it is stored in
    // P2.
    replaceFrom = seen[0].first;
    replaceTo = expr({{NIDENT, m}});
    seen.clear();
    walk(1, 0);
    EXPECT_EQ(XIL.P2[e], m);
}

TEST_F(WalkTest, SynchronisationStatementsAreRetargeted) {
    const int doe = add(XDO, 3, 0);
    const int a = add(XCNAWT, packHalves(9, 5), 0);
    const int b = add(XCNADV, packHalves(1, 6), 0);
    const int end = add(XENDDO, 3, 0);
    add(XCNAWT, 5, 0);
    DO(XST, 3) = doe;
    DO(XED, 3) = end;
    // Within the statements of loop 3, a reference to 5 becomes 3 and the other half of the packed
    // word is kept: (9, 5) turns into (9, 3). The word (1, 6) doesn't match, and the XCNAWT after
    // the loop's end lies outside the range, so both stay.
    UTCHGXCN(3, 5);
    EXPECT_EQ(XIL.P1[a], packHalves(9, 3));
    EXPECT_EQ(XIL.P1[b], packHalves(1, 6));
    EXPECT_EQ(XIL.P1[end + 1], 5);
}

}  // namespace
}  // namespace zolt::test
