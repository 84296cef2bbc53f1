/*
 * Checks how token strings of expressions are built into trees, then walked, searched, changed,
 * copied and written back. A tree lives in the shared parallel arrays of TREE, indexed by node
 * number from 1: VARIETY holds the token, LEFT, RIGHT and PARENT the links. TREBLD fills the
 * arrays and sets TREE.ROOT, TRETRV turns a root back into a string, and the tests compare strings
 * or read the links directly. A build with the default start replaces the tree before it, so node
 * numbers last until the next build. Errors arrive as held messages, which holdMessages clears
 * before a new count.
 */
#include "expr/tree.h"

#include <string>
#include <utility>
#include <vector>

#include "core/msg.h"
#include "core/units.h"
#include "core/options.h"
#include "core/runstate.h"
#include "expr/evcexp.h"
#include "core/sftb.h"
#include "expr_strings.h"
#include "support/messages.h"

namespace zolt {
namespace {

// The members are symbol numbers, which go into the pointer of an NIDENT token; f is entered as a
// function so that TK_FUNCREF can name it.
class TreeTest : public test::ExprTest {
protected:
    // The base set-up runs before the symbols are entered. Messages are held from here on, so a
    // test that expects MSG.NMSG to be 0 counts from an empty buffer.
    void SetUp() override {
        ExprTest::SetUp();
        test::holdMessages();
        a = var("A", TINT);
        b = var("B", TINT);
        c = var("C", TINT);
        i = var("I", TINT);
        j = var("J", TINT);
        k = var("K", TINT);
        n = var("N", TINT);
        x = var("X", TREAL);
        f = var("F", TREAL, KFUNC);
    }

    // Builds the tree of s with its nodes numbered from nstart + 1 and returns its root. After a
    // failed build the result is whatever TREE.ROOT then holds, so callers that expect an error
    // look at the messages instead.
    static int build(const test::Toks& s, int nstart = 0) {
        TREBLD(s.T(), s.P(), s.n(), nstart);
        return TREE.ROOT;
    }
    // Token strings start at index 1, so cap tokens need cap + 1 words, and one more stands behind
    // them as a margin. The words start as -7 and len as -1, so that a word or a length left unset
    // stands out.
    static test::Toks writeBack(int root, int cap = 3000) {
        std::vector<int> tok(static_cast<std::size_t>(cap) + 2, -7), pnt(static_cast<std::size_t>(cap) + 2, -7);
        int len = -1;
        TRETRV(root, tok.data(), pnt.data(), len, cap);
        return test::Toks::of(tok.data(), pnt.data(), len);
    }
    // The tree built here stays current, so leafOf and the link arrays can be read afterwards.
    static test::Toks roundTrip(const test::Toks& s) { return writeBack(build(s)); }

    // A leaf of the current tree by token and pointer.
    static int leafOf(int tok, int pnt) {
        // A leaf is marked by TREE_LEAF in RIGHT, and its LEFT is the token's pointer, not a node.
        // Node numbers start at 1, which leaves 0 free for not found; when a token occurs twice
        // the lowest node is returned.
        for (int m = 1; m <= TREE.NODCNT; ++m)
            if (TREE.RIGHT[m] == TREE_LEAF && TREE.VARIETY[m] == tok && TREE.LEFT[m] == pnt) return m;
        return 0;
    }

    int a = 0, b = 0, c = 0, i = 0, j = 0, k = 0, n = 0, x = 0, f = 0;
};

// Strings with nothing to fold must survive build and write-back token for token. Operators follow
// their operands, but commas and colons inside parentheses stand between theirs, as in A ( I , J
// ). A call lists its arguments, then TK_ARGCOUNT with their number, then TK_FUNCREF with the
// name.
TEST_F(TreeTest, StringsComeBackAsTheyWere) {
    const int sf = var("SF", TINT, KSTMFN);
    const int body[3] = {0, NIDENT, NIDENT};
    const int bpnt[3] = {0, a, b};
    // Ptkd leads from the statement function to its stored body, and the word of SFTB.PNT there
    // gives the number of dummies, which is how many operands TK_SFREF takes. The index is cut to
    // 16 bits, so it has to fit.
    SYM.Ptkd[sf] = static_cast<std::int16_t>(SFTADD(2, body, bpnt));
    SFTB.PNT[SYM.Ptkd[sf]] = 2;  // two dummies
    // One symbol serves as a binary and as a unary operator below: the token, not the symbol,
    // decides how many operands are taken.
    const int op = var("OP", TINT);
    const int seven = ic(7);
    const std::vector<test::Toks> cases = {
        {{NIDENT, a}},
        {{NIDENT, a}, {NUMNUS, 0}},
        {{NIDENT, a}, {NIDENT, b}, {NUMNUS, 0}, {NPLUS, 0}},
        {{NIDENT, a}, {NIDENT, b}, {NIDENT, c}, {NEXPON, 0}, {NEXPON, 0}},  // A**(B**C)
        {{NIDENT, a}, {NIDENT, b}, {NEXPON, 0}, {NIDENT, c}, {NEXPON, 0}},  // (A**B)**C
        {{NIDENT, a}, {NIDENT, b}, {NMOD, 0}},
        {{NIDENT, x}, {NSQRT, 0}, {NIDENT, a}, {NTIMES, 0}},
        {{NIDENT, a}, {NIDENT, b}, {NIDENT, c}, {1762, 3}},
        {{NIDENT, a}, {NIDENT, b}, {NIDENT, c}, {NIDENT, i}, {1762, 4}},
        {{NIDENT, a}, {NIDENT, b}, {NIDENT, c}, {TK_ARGCOUNT, 3}, {TK_FUNCREF, f}},
        {{TK_ARGCOUNT, 0}, {TK_FUNCREF, f}, {NIDENT, x}, {NPLUS, 0}},
        {{NIDENT, a}, {TK_ARGCOUNT, 1}, {TK_FUNCREF, f}},
        {{NIDENT, a}, {NLPRN, 0}, {NIDENT, i}, {NCOMMA, 0}, {NIDENT, j}, {NCOMMA, 0}, {NIDENT, k}, {NRPRN, 0}},
        {{NIDENT, a}, {NLPRN, 0}, {NIDENT, i}, {NRPRN, 0}, {NIDENT, b}, {NLPRN, 0}, {NIDENT, j},
         {NRPRN, 0}, {NPLUS, 0}},
        {{NIDENT, c}, {NLPRN, 0}, {NCONST, seven}, {NCOLON, 0}, {NIDENT, n}, {NRPRN, 0}},
        {{NIDENT, a}, {NLPRN, 0}, {NCONST, seven}, {NCOLON, 0}, {NIDENT, n}, {NCOLON, 0}, {NCONST, seven},
         {NCOMMA, 0}, {NIDENT, j}, {NRPRN, 0}},
        {{NIDENT, a}, {NLPRN, 0}, {NIDENT, b}, {NLPRN, 0}, {NIDENT, i}, {NRPRN, 0}, {NCOMMA, 0},
         {NIDENT, j}, {NRPRN, 0}},
        {{NIDENT, x}, {KEYWORD_BASE + 27, 0}, {NCONST, seven}, {TK_KEYARG, 0}, {1746, 2}},
        {{NIDENT, a}, {NIDENT, b}, {TK_SFREF, sf}},
        {{NIDENT, a}, {NIDENT, b}, {TK_BINDEFOP, op}, {NIDENT, c}, {TK_UNDEFOP, op}, {NTIMES, 0}},
        {{NIDENT, a}, {700, 1}},
        {{NIDENT, a}, {TK_LOOPMARK, 5}},
        {{NIDENT, a}, {NIDENT, b}, {NIDENT, c}, {TK_SEQNODE, 1}},
        {{NIDENT, a}, {NIDENT, b}, {NLT, 0}, {NIDENT, c}, {NIDENT, i}, {NGE, 0}, {NAND, 0}, {NNOT, 0}},
        {{TK_LOOPIDX1, i}, {NCONST, seven}, {NPLUS, 0}},
    };
    for (const test::Toks& s : cases) {
        EXPECT_EQ(roundTrip(s), s) << s.show() << " -> " << roundTrip(s).show();
        // The count is not cleared between cases, so one message makes this fail for the cases
        // after it as well.
        EXPECT_EQ(MSG.NMSG, 0) << s.show();
    }
}

// Tokens that steer the build without a node of their own: the end mark
// ends the string, an ignored token is passed by, a substring opens as a
// parenthesis does.
TEST_F(TreeTest, EndMarksIgnoredTokensAndSubstringsSteerTheBuild) {
    const int seven = ic(7);
    const test::Toks sum = {{NIDENT, a}, {NIDENT, b}, {NPLUS, 0}};
    // A substring opened with TK_SUBSTR comes back with NLPRN, so the result equals this string
    // and not the one given.
    const test::Toks range = {{NIDENT, c}, {NLPRN, 0}, {NCONST, seven}, {NCOLON, 0}, {NIDENT, n}, {NRPRN, 0}};
    // In the first case C and * stand after NEOL; had they been read, the result would be (A + B)
    // * C.
    const std::vector<std::pair<test::Toks, test::Toks>> cases = {
        {{{NIDENT, a}, {NIDENT, b}, {NPLUS, 0}, {NEOL, 0}, {NIDENT, c}, {NTIMES, 0}}, sum},
        {{{TK_IGNORE, 0}, {NIDENT, a}, {TK_IGNORE, 0}, {NIDENT, b}, {NPLUS, 0}, {TK_IGNORE, 0}}, sum},
        {{{NIDENT, c}, {TK_SUBSTR, 0}, {NCONST, seven}, {NCOLON, 0}, {NIDENT, n}, {NRPRN, 0}}, range},
    };
    for (const auto& [given, built] : cases) {
        EXPECT_EQ(roundTrip(given), built) << given.show() << " -> " << roundTrip(given).show();
        EXPECT_EQ(MSG.NMSG, 0) << given.show();
    }
}

// The smallest tree shows the leaf layout: the symbol in LEFT and TREE_LEAF in RIGHT. Code that
// follows LEFT as a node must therefore test RIGHT first.
TEST_F(TreeTest, OneOperandIsOneLeafUnderTheRootMark) {
    const int root = build({{NIDENT, a}});
    EXPECT_EQ(TREE.NODCNT, 1);
    EXPECT_EQ(root, 1);
    EXPECT_EQ(TREE.RIGHT[root], TREE_LEAF);
    EXPECT_EQ(TREE.LEFT[root], a);
    // The mark is no node number; the dumps print it as 9999. A climb through PARENT must stop on
    // it and not use it as an index.
    EXPECT_EQ(TREE.PARENT[root], TREE_ROOT_PARENT);
}

// A(I,J,K) becomes a closing parenthesis whose LEFT is the opening one, over the name, and whose
// RIGHT is the list. The list is ((I , J) , K): the outer comma has K on its right and the inner
// comma on its left.
TEST_F(TreeTest, SubscriptListsLeanLeftAndKnowTheirPositions) {
    const int root = build({{NIDENT, a}, {NLPRN, 0}, {NIDENT, i}, {NCOMMA, 0}, {NIDENT, j}, {NCOMMA, 0},
                            {NIDENT, k}, {NRPRN, 0}});
    ASSERT_EQ(TREE.VARIETY[root], NRPRN);
    const int open = TREE.LEFT[root], list = TREE.RIGHT[root];
    EXPECT_EQ(TREE.VARIETY[open], NLPRN);
    EXPECT_EQ(TREE.LEFT[TREE.LEFT[open]], a);
    EXPECT_EQ(TREE.RIGHT[open], 0);
    ASSERT_EQ(TREE.VARIETY[list], NCOMMA);
    EXPECT_EQ(TREE.VARIETY[TREE.LEFT[list]], NCOMMA);
    EXPECT_EQ(TREE.LEFT[TREE.RIGHT[list]], k);
    EXPECT_EQ(FNDDIM(leafOf(NIDENT, i)), 1);
    EXPECT_EQ(FNDDIM(leafOf(NIDENT, j)), 2);
    EXPECT_EQ(FNDDIM(leafOf(NIDENT, k)), 3);
    // The mark above a root gives 0, as a place outside a subscript list does.
    EXPECT_EQ(FNDDIM(TREE_ROOT_PARENT), 0);
    // Outside every parenthesis.
    build({{NIDENT, a}, {NIDENT, b}, {NPLUS, 0}});
    EXPECT_EQ(FNDDIM(leafOf(NIDENT, b)), 0);
}

// For A(1:N:2,J) the first subscript is ((1 : N) : 2), so the stride is the right operand of the
// outer colon and the bounds sit under the inner one. Colons bind tighter than the comma, which is
// why the left operand of the list is a colon.
TEST_F(TreeTest, RangesLeanLeftInsideTheList) {
    const int one = CT_INT_ONE, two = CT_INT_TWO;
    const int root = build({{NIDENT, a}, {NLPRN, 0}, {NCONST, one}, {NCOLON, 0}, {NIDENT, n}, {NCOLON, 0},
                            {NCONST, two}, {NCOMMA, 0}, {NIDENT, j}, {NRPRN, 0}});
    const int list = TREE.RIGHT[root];
    ASSERT_EQ(TREE.VARIETY[list], NCOMMA);
    const int outer = TREE.LEFT[list];
    ASSERT_EQ(TREE.VARIETY[outer], NCOLON);
    const int inner = TREE.LEFT[outer];
    ASSERT_EQ(TREE.VARIETY[inner], NCOLON);
    EXPECT_EQ(TREE.LEFT[TREE.LEFT[inner]], one);
    EXPECT_EQ(TREE.LEFT[TREE.RIGHT[inner]], n);
    EXPECT_EQ(TREE.LEFT[TREE.RIGHT[outer]], two);
    EXPECT_EQ(TREE.PARENT[inner], outer);
    EXPECT_EQ(TREE.PARENT[outer], list);
}

// TK_FUNCREF has the name as a leaf in LEFT and the arguments in RIGHT. A TK_ARGLINK holds one
// argument in LEFT and leads on through RIGHT; the last link holds the last argument there, so
// three arguments need two links.
TEST_F(TreeTest, CallsHangTheirArgumentsUnderTheName) {
    const int root = build({{NIDENT, a}, {NIDENT, b}, {NIDENT, c}, {TK_ARGCOUNT, 3}, {TK_FUNCREF, f}});
    ASSERT_EQ(TREE.VARIETY[root], TK_FUNCREF);
    const int name = TREE.LEFT[root];
    EXPECT_EQ(TREE.VARIETY[name], NIDENT);
    EXPECT_EQ(TREE.LEFT[name], f);
    const int link = TREE.RIGHT[root];
    ASSERT_EQ(TREE.VARIETY[link], TK_ARGLINK);
    EXPECT_EQ(TREE.LEFT[TREE.LEFT[link]], a);
    const int link2 = TREE.RIGHT[link];
    ASSERT_EQ(TREE.VARIETY[link2], TK_ARGLINK);
    EXPECT_EQ(TREE.LEFT[TREE.LEFT[link2]], b);
    EXPECT_EQ(TREE.LEFT[TREE.RIGHT[link2]], c);
    EXPECT_EQ(TREE.PARENT[link2], link);
    EXPECT_EQ(UTNARG(root), 3);
    // TK_ARGCOUNT is not among the nodes checked above; the write-back has to supply it in place
    // 4, after the three arguments, with their number as its pointer.
    EXPECT_EQ(writeBack(root).t(4), TK_ARGCOUNT);
    EXPECT_EQ(writeBack(root).p(4), 3);

    const int none = build({{TK_ARGCOUNT, 0}, {TK_FUNCREF, f}});
    // Without arguments RIGHT is 0, and the string still carries its count of 0, which keeps the
    // call F() distinct from the bare name F.
    EXPECT_EQ(TREE.RIGHT[none], 0);
    EXPECT_EQ(UTNARG(none), 0);
    EXPECT_EQ(writeBack(none), (test::Toks{{TK_ARGCOUNT, 0}, {TK_FUNCREF, f}}));

    // An operator of four operands counts them all.
    const int four = build({{NIDENT, a}, {NIDENT, b}, {NIDENT, c}, {NIDENT, i}, {1762, 4}});
    EXPECT_EQ(UTNARG(four), 4);
    // An operator named by its token alone has no name leaf, so its first operand hangs directly
    // in LEFT.
    EXPECT_EQ(TREE.LEFT[TREE.LEFT[four]], a);
    EXPECT_EQ(UTNARG(build({{NIDENT, a}, {NUMNUS, 0}})), 1);
    EXPECT_EQ(UTNARG(build({{NIDENT, a}})), 0);
}

TEST_F(TreeTest, AFormWithoutACountTakesItsFixedCount) {
    // MERGE (727) takes three operands; the count is written back.
    const int root = build({{NIDENT, a}, {NIDENT, b}, {NIDENT, c}, {727, 0}});
    EXPECT_EQ(UTNARG(root), 3);
    // The pointer in place 4 went in as 0 and comes out as 3, so such a string does not come back
    // as it was written.
    EXPECT_EQ(writeBack(root).p(4), 3);
}

// A finished string leaves exactly one operand. A B leaves two, while A + and a call of two
// arguments with one at hand ask for more than there is. The build stops at the first error, with
// one message of type MSG_F and RUN.GIVEUP set.
TEST_F(TreeTest, BadStringsAreReportedAndStopTheBuild) {
    struct Case {
        test::Toks s;
        int number;
        const char* insert;
    };
    const std::vector<Case> cases = {
        {{{NIDENT, a}, {NRPRN, 0}}, 41, "TREBLD - PAREN"},
        {{{NIDENT, a}, {NIDENT, b}}, 41, "TREBLD"},
        {{{NIDENT, a}, {NPLUS, 0}}, 41, "TREBLD"},
        {{{NIDENT, a}, {TK_ARGCOUNT, 2}, {TK_FUNCREF, f}}, 41, "TREBLD - UNDERFLOW"},
        {{{NIDENT, a}, {NDLSGN, 0}}, 41, "TREBLD - ILLEGAL TOKEN"},
        {{{NIDENT, a}, {0, 0}}, 41, "TREBLD - ILLEGAL TOKEN"},
        {{{NIDENT, a}, {170, 0}}, 41, "TREBLD - ILLEGAL TOKEN"},
        {{{NIDENT, a}, {NCOMMA, 0}}, 41, "TREBLD - UNDERFLOW"},
    };
    for (const Case& cs : cases) {
        test::holdMessages();
        // Cleared for every case, or a flag left over from the case before would satisfy the check
        // below.
        RUN.GIVEUP = false;
        build(cs.s);
        EXPECT_TRUE(test::held(cs.number, cs.insert)) << cs.s.show();
        EXPECT_EQ(MSG.NMSG, 1) << cs.s.show();
        EXPECT_EQ(MSG.MSGBUF[1].type, MSG_F) << cs.s.show();
        EXPECT_TRUE(RUN.GIVEUP);
    }
    test::holdMessages();
    // The arrays are null here, so the length must be turned down before the first token is read.
    TREBLD(nullptr, nullptr, 0, 0);
    EXPECT_EQ(test::heldCount(MSG_F, 41, "TREBLD-LEN"), 1);
}

TEST_F(TreeTest, FullTablesAreReportedWithoutWritingPastThem) {
    // Nodes: a tree built after node 6999 has room for one node only.
    build({{NIDENT, a}, {NIDENT, b}, {NPLUS, 0}}, 6999);
    EXPECT_EQ(test::heldCount(MSG_S, 11, "TREBLD-NODES"), 1);
    EXPECT_LE(TREE.NODCNT, TREE_MAX);
    test::holdMessages();
    // With the start already past the table not even the first leaf has a place.
    build({{NIDENT, a}}, TREE_MAX + 1);
    EXPECT_EQ(test::heldCount(MSG_S, 11, "TREBLD-NODES"), 1);

    // A call that would pass 6999 nodes.
    test::holdMessages();
    // A would be node 6998, the name F 6999 and the reference above it 7000.
    build({{NIDENT, a}, {TK_ARGCOUNT, 1}, {TK_FUNCREF, f}}, 6997);
    EXPECT_EQ(test::heldCount(MSG_S, 11, "TREBLD-NODES"), 1);

    // Parenthesis levels: 39 open, not 40.
    test::Toks deep;
    deep.add(NIDENT, a);
    for (int m = 0; m < 39; ++m) deep.add(NLPRN, 0);
    test::holdMessages();
    build(deep);
    EXPECT_EQ(test::heldCount(MSG_S, 11, "TREBLD-NODES"), 1);
    test::Toks fine;
    fine.add(NIDENT, a);
    // The pairs follow one another, as in A(I)(I), each closed before the next opens. The tree
    // holds 1 + 38 * 3 = 115 nodes, three for a pair: the opening, the subscript and the closing.
    for (int m = 0; m < 38; ++m) fine.add(NLPRN, 0).add(NIDENT, i).add(NRPRN, 0);
    test::holdMessages();
    EXPECT_EQ(roundTrip(fine), fine);
    EXPECT_EQ(MSG.NMSG, 0);

    // Pending operands: 400 fit, the 401st is message 12.
    test::Toks wide;
    // No operator takes the operands up, so they pile up until one finds no place.
    for (int m = 0; m < 401; ++m) wide.add(NIDENT, a);
    test::holdMessages();
    build(wide);
    EXPECT_EQ(test::heldCount(MSG_S, 12, ""), 1);
    EXPECT_EQ(MSG.MSGBUF[1].value, 0);
}

// TRETRV folds while it writes, so the string that comes out may be shorter than the one that went
// in. The folds are for integers, except that X * 1 and 1 * X lose their constant for a real X
// too; X + 0 and X / 1 stay.
TEST_F(TreeTest, WritingBackFoldsIntegerConstants) {
    const int zero = CT_INT_ZERO, one = CT_INT_ONE;
    const int two = CT_INT_TWO, three = CT_INT_THREE;
    // Adding one to this value counts as an overflow for the fold, so the sum must come back with
    // both constants.
    const int big = ic(536870913);
    struct Case {
        test::Toks in, out;
    };
    // (A + 2) + 3 becomes A + 5 and (A - 2) - 3 becomes A - 5, but (A + 2) - 3 mixes the operators
    // and is kept. 0 - A is kept because dropping the zero would change the sign, and 7 / 2 gives
    // 3 as integer division truncates. Expected constants such as ic(12) are symbol numbers, so a
    // fold has to end on the symbol of that value.
    const std::vector<Case> cases = {
        {{{NIDENT, a}, {NCONST, zero}, {NPLUS, 0}}, {{NIDENT, a}}},
        {{{NCONST, zero}, {NIDENT, a}, {NPLUS, 0}}, {{NIDENT, a}}},
        {{{NIDENT, x}, {NCONST, zero}, {NPLUS, 0}}, {{NIDENT, x}, {NCONST, zero}, {NPLUS, 0}}},
        {{{NIDENT, a}, {NCONST, zero}, {NMINUS, 0}}, {{NIDENT, a}}},
        {{{NCONST, zero}, {NIDENT, a}, {NMINUS, 0}}, {{NCONST, zero}, {NIDENT, a}, {NMINUS, 0}}},
        {{{NIDENT, a}, {NCONST, zero}, {NTIMES, 0}}, {{NCONST, zero}}},
        {{{NIDENT, x}, {NCONST, one}, {NTIMES, 0}}, {{NIDENT, x}}},
        {{{NCONST, one}, {NIDENT, x}, {NTIMES, 0}}, {{NIDENT, x}}},
        {{{NIDENT, x}, {NCONST, one}, {NDIVID, 0}}, {{NIDENT, x}, {NCONST, one}, {NDIVID, 0}}},
        {{{NCONST, three}, {NCONST, ic(4)}, {NTIMES, 0}}, {{NCONST, ic(12)}}},
        {{{NCONST, ic(7)}, {NCONST, two}, {NDIVID, 0}}, {{NCONST, three}}},
        {{{NIDENT, a}, {NCONST, two}, {NPLUS, 0}, {NCONST, three}, {NPLUS, 0}},
         {{NIDENT, a}, {NCONST, ic(5)}, {NPLUS, 0}}},
        {{{NIDENT, a}, {NCONST, two}, {NMINUS, 0}, {NCONST, three}, {NMINUS, 0}},
         {{NIDENT, a}, {NCONST, ic(5)}, {NMINUS, 0}}},
        {{{NIDENT, a}, {NCONST, two}, {NPLUS, 0}, {NCONST, three}, {NMINUS, 0}},
         {{NIDENT, a}, {NCONST, two}, {NPLUS, 0}, {NCONST, three}, {NMINUS, 0}}},
        // A product folded first lets the sum fold after it.
        {{{NIDENT, a}, {NCONST, two}, {NPLUS, 0}, {NCONST, three}, {NCONST, two}, {NTIMES, 0}, {NPLUS, 0}},
         {{NIDENT, a}, {NCONST, ic(8)}, {NPLUS, 0}}},
        // Overflowing folds stay as written.
        {{{NIDENT, a}, {NCONST, big}, {NPLUS, 0}, {NCONST, one}, {NPLUS, 0}},
         {{NIDENT, a}, {NCONST, big}, {NPLUS, 0}, {NCONST, one}, {NPLUS, 0}}},
        {{{NCONST, ic(40000)}, {NCONST, two}, {NTIMES, 0}}, {{NCONST, ic(40000)}, {NCONST, two}, {NTIMES, 0}}},
        {{{NCONST, two}, {NCONST, zero}, {NDIVID, 0}}, {{NCONST, two}, {NCONST, zero}, {NDIVID, 0}}},
        // Real constants are not folded.
        {{{NCONST, rc("2.5")}, {NCONST, rc("1.5")}, {NPLUS, 0}}, {{NCONST, rc("2.5")}, {NCONST, rc("1.5")}, {NPLUS, 0}}},
    };
    for (const Case& cs : cases) EXPECT_EQ(roundTrip(cs.in), cs.out) << cs.in.show() << " -> " << roundTrip(cs.in).show();
    EXPECT_EQ(MSG.NMSG, 0);
}

TEST_F(TreeTest, WritingBackReportsABadRootAndStopsAtTheCallersEnd) {
    // Node 0 is no root: the string comes back empty, with one message of type MSG_W.
    EXPECT_EQ(writeBack(0).n(), 0);
    EXPECT_EQ(test::heldCount(MSG_W, 41, "TRETRV-PNT"), 1);

    const test::Toks s{{NIDENT, a}, {NIDENT, b}, {NPLUS, 0}, {NIDENT, c}, {NTIMES, 0}};
    const int root = build(s);
    test::holdMessages();
    // Index 0 is unused and 1 to 4 are open to TRETRV, which leaves index 5 as the guard word
    // checked below.
    std::vector<int> tok(6, -7), pnt(6, -7);
    int len = 0;
    TRETRV(root, tok.data(), pnt.data(), len, 4);
    // (A + B) * C has five tokens for four places; the length stops at 4 and does not count the
    // token left out.
    EXPECT_EQ(len, 4);
    EXPECT_EQ(tok[5], -7);  // nothing past the caller's end
    EXPECT_EQ(test::heldCount(MSG_F, 41, "TRETRV"), 1);

    // While the clean-up runs the same report is a note.
    test::holdMessages();
    // Notes are switched on first, so that the milder report can be counted.
    OPT.MSGON_N = true;
    TREE.CLNFLG = true;
    TRETRV(root, tok.data(), pnt.data(), len, 4);
    EXPECT_EQ(test::heldCount(MSG_N, 41, "TRETRV"), 1);
}

// A under TREE_STACK minus signs makes TREE_STACK + 1 levels, one more than a walk can stack. The
// build raises no message for it, so the reports below come from the walks alone.
TEST_F(TreeTest, WalksDeeperThanTheirStacksAreReported) {
    test::Toks deep;
    deep.add(NIDENT, a);
    for (int m = 0; m < TREE_STACK; ++m) deep.add(NUMNUS, 0);
    const int root = build(deep);
    ASSERT_EQ(MSG.NMSG, 0);
    writeBack(root);
    EXPECT_EQ(test::heldCount(MSG_F, 41, "TRETRV"), 1);

    test::holdMessages();
    FNDPVT(NIDENT, a);
    EXPECT_EQ(test::heldCount(MSG_T, 41, "FNDPVT"), 1);
    // A walk cut short leaves the same answer as a token that was not found, so no pivot from a
    // half-finished search is handed on.
    EXPECT_EQ(TREE.PIVNOD, 0);
    EXPECT_EQ(TREE.PIVSTS, -1);

    test::holdMessages();
    OPT.MSGON_N = true;
    TREE.CLNFLG = true;
    EXPECT_EQ(FNDTKN(root, NIDENT), 0);
    EXPECT_EQ(test::heldCount(MSG_N, 41, "FNDTKN"), 1);
    // Back to normal reporting, since TRCOPY is expected to answer with MSG_T and not with a note.
    TREE.CLNFLG = false;

    test::holdMessages();
    int copy = -1;
    TRCOPY(root, copy);
    EXPECT_EQ(test::heldCount(MSG_T, 41, "TRCOPY"), 1);

    // One level less fits.
    test::Toks fits;
    fits.add(NIDENT, a);
    // The leaf and TREE_STACK - 1 signs fill the stack exactly.
    for (int m = 0; m < TREE_STACK - 1; ++m) fits.add(NUMNUS, 0);
    test::holdMessages();
    EXPECT_EQ(roundTrip(fits), fits);
    EXPECT_EQ(MSG.NMSG, 0);
}

// The steps of a walk in order: "e" enter, "b" between, "l" leave, each
// with its node. Leaves and nodes whose children are not wanted still have
// all three steps.
TEST_F(TreeTest, WalksCallEveryStepOfEveryNodeInOrder) {
    // Nodes 1, 2, 3 are leaves, 4 = 1 + 2, 5 = -3 (no right operand) and
    // 6 = 4 * 5.
    TREE.NODCNT = 0;
    // The nodes are laid down by hand with 0 as their parent, so the walk has to find its way back
    // up through the stack it is handed and not through PARENT.
    for (const int leaf : {a, b, c}) appendTreeNode(NIDENT, leaf, TREE_LEAF, 0);
    appendTreeNode(NPLUS, 1, 2, 0);
    appendTreeNode(NUMNUS, 3, 0, 0);
    const int top = appendTreeNode(NTIMES, 4, 5, 0);
    ASSERT_EQ(top, 6);
    struct Case {
        const char* name;
        int wantAtTop;  // children wanted at the top; every other node wants both
        int stopAt;     // step number (from 1) whose call stops the walk; 0 none
        const char* steps;
        WalkEnd end;
    };
    // Steps are counted from 1 along the first string: e6 e4 e1 b1 makes the between of node 1
    // step 4, its leave step 5, and the between of node 5 step 16. A stopped walk calls nothing
    // after that step, not even the leave of nodes still open.
    const Case cases[] = {
        {"whole tree", WALK_LEFT | WALK_RIGHT, 0,
         "e6 e4 e1 b1 l1 b4 e2 b2 l2 l4 b6 e5 e3 b3 l3 b5 l5 l6 ", WalkEnd::Done},
        {"left only", WALK_LEFT, 0, "e6 e4 e1 b1 l1 b4 e2 b2 l2 l4 b6 l6 ", WalkEnd::Done},
        {"right only", WALK_RIGHT, 0, "e6 b6 e5 e3 b3 l3 b5 l5 l6 ", WalkEnd::Done},
        {"no child", 0, 0, "e6 b6 l6 ", WalkEnd::Done},
        {"stop at a leaf's between", WALK_LEFT | WALK_RIGHT, 4, "e6 e4 e1 b1 ", WalkEnd::Stopped},
        {"stop at a leaf's leave", WALK_LEFT | WALK_RIGHT, 5, "e6 e4 e1 b1 l1 ", WalkEnd::Stopped},
        {"stop at a unary node's between", WALK_LEFT | WALK_RIGHT, 16, "e6 e4 e1 b1 l1 b4 e2 b2 l2 l4 b6 e5 e3 b3 l3 b5 ",
         WalkEnd::Stopped},
    };
    // Inside the loop c is the case and hides the symbol number of the same name.
    for (const Case& c : cases) {
        std::string steps;
        int count = 0;
        auto step = [&](char kind, int node) {
            steps += kind + std::to_string(node) + " ";
            // The count is raised before the comparison, so stopAt 0 matches no step and the walk
            // runs to its end.
            return ++count != c.stopAt;
        };
        const WalkEnd end = walkTree(
            top, TREE.SSTACK,
            [&](int node) {
                // Entering answers with a mask of wanted children, in which 0 means none, so its
                // stop has to be -1; the other two steps stop with false.
                if (!step('e', node)) return -1;
                return node == top ? c.wantAtTop : WALK_LEFT | WALK_RIGHT;
            },
            [&](int node) { return step('b', node); }, [&](int node) { return step('l', node); });
        EXPECT_EQ(steps, c.steps) << c.name;
        EXPECT_EQ(end, c.end) << c.name;
    }
}

// TREINS puts a new node over the given one and hands its number back in the same argument. The
// old node becomes the LEFT operand, and the parent's link that led to it now leads to the new
// node.
TEST_F(TreeTest, InsertingAboveANodeRelinksItsParent) {
    int root = build({{NIDENT, a}, {NIDENT, b}, {NPLUS, 0}});
    int node = leafOf(NIDENT, b);
    // Kept apart because TREINS overwrites node.
    const int leaf = node;
    TREINS(node, NUMNUS);
    EXPECT_EQ(TREE.RIGHT[root], node);
    EXPECT_EQ(TREE.PARENT[node], root);
    EXPECT_EQ(TREE.LEFT[node], leaf);
    EXPECT_EQ(TREE.PARENT[leaf], node);
    EXPECT_EQ(writeBack(TREE.ROOT), (test::Toks{{NIDENT, a}, {NIDENT, b}, {NUMNUS, 0}, {NPLUS, 0}}));

    // Above the root the root word moves.
    int top = root;
    // Here no parent has a link to change, so TREE.ROOT has to follow instead, and the new node
    // takes over the root mark.
    TREINS(top, NNOT);
    EXPECT_EQ(TREE.ROOT, top);
    EXPECT_EQ(TREE.PARENT[top], TREE_ROOT_PARENT);
    EXPECT_EQ(TREE.PARENT[root], top);

    // A full table leaves the tree as it was.
    const int count = TREE.NODCNT;
    // Raising the count alone makes the table look full; the nodes stay where they are, and the
    // true count is put back afterwards.
    TREE.NODCNT = TREE_MAX;
    int again = root;
    TREINS(again, NNOT);
    EXPECT_EQ(again, root);
    EXPECT_EQ(test::heldCount(MSG_T, 11, "NODE"), 1);
    TREE.NODCNT = count;
    EXPECT_EQ(TREE.PARENT[root], top);
}

// TRCOPY appends its nodes behind the last one in use, so copying the whole tree doubles the
// count. The top of the copy gets parent 0 and not the root mark, so it is not yet linked to
// anything.
TEST_F(TreeTest, CopiesWriteBackLikeTheOriginal) {
    const test::Toks s{{NIDENT, a}, {NLPRN, 0}, {NIDENT, i}, {NCOMMA, 0}, {NIDENT, j}, {NRPRN, 0},
                       {NIDENT, b}, {NIDENT, c}, {TK_ARGCOUNT, 2}, {TK_FUNCREF, f}, {NPLUS, 0},
                       {NIDENT, c}, {TK_LOOPMARK, 3}, {NTIMES, 0}};
    const int root = build(s);
    const int count = TREE.NODCNT;
    int copy = 0;
    TRCOPY(root, copy);
    EXPECT_GT(copy, count);
    EXPECT_EQ(TREE.NODCNT, 2 * count);
    EXPECT_EQ(TREE.PARENT[copy], 0);
    EXPECT_EQ(writeBack(copy), s);
    // The copy shares no node with the original.
    for (int m = count + 1; m <= TREE.NODCNT; ++m) {
        if (m == copy) continue;
        // A parent at or below count would tie a copied node to the original tree.
        EXPECT_GT(TREE.PARENT[m], count) << m;
    }
    // A subtree alone.
    int sub = 0;
    TRCOPY(TREE.LEFT[root], sub);
    // The left side of the product: six tokens for A(I,J), four for the call of F, and the plus
    // make 11 of the string's 14.
    EXPECT_EQ(writeBack(sub).n(), 11);

    // No room for the copy.
    test::holdMessages();
    // Three free nodes are too few for this tree, so the copy has to give up on the way.
    TREE.NODCNT = TREE_MAX - 3;
    TRCOPY(root, copy);
    EXPECT_EQ(test::heldCount(MSG_T, 41, "TRCOPY"), 1);
    EXPECT_LE(TREE.NODCNT, TREE_MAX - 1);
}

// The tree is (A * B) + A, with A on two leaves and B on one.
TEST_F(TreeTest, SearchesUpAndDown) {
    const int root = build({{NIDENT, a}, {NIDENT, b}, {NTIMES, 0}, {NIDENT, a}, {NPLUS, 0}});
    const int bl = leafOf(NIDENT, b);
    const int times = TREE.PARENT[bl];
    // TOKFND climbs from its second argument to its third, both included. NPLUS is found from B up
    // to the root but not when the climb ends at the product, and a start that is also the end is
    // still compared.
    EXPECT_EQ(TOKFND(NPLUS, bl, root), root);
    EXPECT_EQ(TOKFND(NPLUS, bl, times), 0);
    EXPECT_EQ(TOKFND(NTIMES, times, times), times);
    EXPECT_EQ(TOKFND(NDIVID, bl, root), 0);

    // A pivot must occur exactly once. B does and gives status 0; A occurs twice and C not at all,
    // and both leave node 0 and status -1.
    FNDPVT(NIDENT, b);
    EXPECT_EQ(TREE.PIVNOD, bl);
    EXPECT_EQ(TREE.PIVSTS, 0);
    FNDPVT(NIDENT, a);  // twice
    EXPECT_EQ(TREE.PIVNOD, 0);
    EXPECT_EQ(TREE.PIVSTS, -1);
    FNDPVT(NIDENT, c);  // never
    EXPECT_EQ(TREE.PIVNOD, 0);
    EXPECT_EQ(TREE.PIVSTS, -1);

    EXPECT_EQ(FNDTKN(root, NTIMES), times);
    EXPECT_EQ(FNDTKN(root, NDIVID), 0);
    const int first = FNDTKN(root, NIDENT);
    // NIDENT stands on three leaves, and the answer is negative, though its size is still a node
    // with that token. A caller must look at the sign before using the result as an index.
    EXPECT_LT(first, 0);
    EXPECT_EQ(TREE.VARIETY[-first], NIDENT);
    EXPECT_EQ(FNDTKN(times, NTIMES), times);
}

// The result is the parity of the steps, from the node up to TREE.SUMTOP, that come from the right
// of a minus. In a - (b - c) the leaf c takes two such steps, so 0; b takes one, when the inner
// minus as a whole stands on the right, so 1.
TEST_F(TreeTest, SignParityCountsRightOperandsOfMinus) {
    // (a - b) - c
    int root = build({{NIDENT, a}, {NIDENT, b}, {NMINUS, 0}, {NIDENT, c}, {NMINUS, 0}});
    // TRNEGP reads the top from TREE, so it has to be set anew after a build.
    TREE.SUMTOP = root;
    EXPECT_EQ(TRNEGP(leafOf(NIDENT, b)), 1);
    EXPECT_EQ(TRNEGP(leafOf(NIDENT, a)), 0);
    EXPECT_EQ(TRNEGP(leafOf(NIDENT, c)), 1);
    EXPECT_EQ(TRNEGP(root), 0);
    // a - (b - c)
    root = build({{NIDENT, a}, {NIDENT, b}, {NIDENT, c}, {NMINUS, 0}, {NMINUS, 0}});
    TREE.SUMTOP = root;
    EXPECT_EQ(TRNEGP(leafOf(NIDENT, c)), 0);
    EXPECT_EQ(TRNEGP(leafOf(NIDENT, b)), 1);
    // The climb stops at the sum top.
    TREE.SUMTOP = TREE.RIGHT[root];
    EXPECT_EQ(TRNEGP(leafOf(NIDENT, c)), 1);
}

// TRRLST reuses the two comma nodes in reverse order: the given node holds a, the inner comma b
// and the outer comma c, joined through RIGHT, and r moves to the end of the chain. PARENT is
// checked beside each link, because later climbs depend on it.
TEST_F(TreeTest, AListUnderLeftBecomesAChain) {
    // A node whose LEFT is the list ((a, b), c) and whose RIGHT is r.
    const int root = build({{NIDENT, n}, {NLPRN, 0}, {NIDENT, a}, {NCOMMA, 0}, {NIDENT, b}, {NCOMMA, 0},
                            {NIDENT, c}, {NRPRN, 0}});
    const int outer = TREE.RIGHT[root];
    const int inner = TREE.LEFT[outer];
    const int r = TREE.LEFT[TREE.LEFT[root]];
    // The build put the list on the right and the parenthesis over the name on the left. Relinking
    // both sides by hand, parents included, gives the shape described above; the opening
    // parenthesis drops out.
    TREE.LEFT[root] = outer;
    TREE.PARENT[outer] = root;
    TREE.RIGHT[root] = r;
    TREE.PARENT[r] = root;

    TRRLST(root);
    EXPECT_EQ(TREE.LEFT[root], leafOf(NIDENT, a));
    EXPECT_EQ(TREE.PARENT[leafOf(NIDENT, a)], root);
    EXPECT_EQ(TREE.RIGHT[root], inner);
    EXPECT_EQ(TREE.PARENT[inner], root);
    EXPECT_EQ(TREE.LEFT[inner], leafOf(NIDENT, b));
    EXPECT_EQ(TREE.PARENT[leafOf(NIDENT, b)], inner);
    EXPECT_EQ(TREE.RIGHT[inner], outer);
    EXPECT_EQ(TREE.PARENT[outer], inner);
    EXPECT_EQ(TREE.LEFT[outer], leafOf(NIDENT, c));
    EXPECT_EQ(TREE.RIGHT[outer], r);
    EXPECT_EQ(TREE.PARENT[r], outer);

    // Any other node is left alone.
    const int plus = build({{NIDENT, a}, {NIDENT, b}, {NPLUS, 0}});
    const int left = TREE.LEFT[plus];
    // The LEFT of a sum is no comma list, so nothing may move.
    TRRLST(plus);
    EXPECT_EQ(TREE.LEFT[plus], left);
}

TEST_F(TreeTest, DumpsInDebuggingMode) {
    // The options must be on before the build, since the build and the write-back both print into
    // the listing that is searched below.
    OPT.DBGMODE = true;
    OPT.DUMP_B = true;
    OPT.DUMP_T = true;
    const int root = build({{NIDENT, a}, {NIDENT, b}, {NPLUS, 0}});
    writeBack(root);
    const std::string out = LSTUNIT.text();
    EXPECT_NE(out.find(" --- TREE DUMP ---"), std::string::npos);
    EXPECT_NE(out.find("  NUMBER  VARIETY   LEFT    RIGHT  PARENT"), std::string::npos);
    // Node 3: NPLUS over nodes 1 and 2, the root.
    EXPECT_NE(out.find("       3      15       1       2    9999"), std::string::npos);
    EXPECT_NE(out.find(" DBG-TRV "), std::string::npos);
}

}  // namespace
}  // namespace zolt
