// Leaf searches and replacement, the symbol search callback, calls between
// statements, joined comma lists, and function references moved out.
#include "expr/listutil.h"

#include <vector>

#include "core/symnames.h"
#include "core/symtab.h"
#include "core/xil.h"
#include "core/runstate.h"
#include "expr/expr_strings.h"
#include "core/exptab.h"
#include "core/tokens.h"
#include "expr/tree.h"
#include "support/fixture.h"
#include "support/tables.h"
#include "support/messages.h"

namespace zolt {
namespace {

using Toks = std::vector<int>;

class ListutilTest : public test::ZoltTest {
protected:
    static int expr(const test::TokPairs& toks) { return test::storeExpr(toks); }
    static test::TokPairs tokens(int id) { return test::exprTokens(id); }
};

TEST_F(ListutilTest, LeafSearchAndReplacement) {
    // The list is flat, a token followed by its pointer: (symbol 4 + temporary -2) * constant 4.
    const int e = expr({NIDENT, 4, NTEMP, -2, NPLUS, 0, NCONST, 4, NTIMES, 0});
    const std::int32_t t1[2] = {NCONST, NIDENT}, p1[2] = {4, 5};
    EXPECT_EQ(UTLSCS(2, t1, p1, e), 0);  // a constant leaf does not count
    const std::int32_t t2[2] = {NIDENT, NTEMP}, p2[2] = {5, -2};
    // One match is enough: symbol 5 is not in the expression, but temporary -2 is.
    EXPECT_EQ(UTLSCS(2, t2, p2, e), 1);
    // An empty search list and expression 0 both count as not found.
    EXPECT_EQ(UTLSCS(0, t2, p2, e), 0);
    EXPECT_EQ(UTLSCS(2, t2, p2, 0), 0);

    // Token and pointer must both match. The constant also has pointer 4 but stays, and e keeps
    // its id, so whatever refers to e sees the new leaf.
    UTLSRP(NIDENT, 4, NTEMP, 3, e);  // in place: the same expression
    EXPECT_EQ(tokens(e), (Toks{NTEMP, 3, NTEMP, -2, NPLUS, 0, NCONST, 4, NTIMES, 0}));
}

// The callback a walker over the statements' expressions calls.
TEST_F(ListutilTest, SymbolSearchCallback) {
    const int e = expr({NIDENT, 4, NIDENT, 6, NPLUS, 0});
    int word = 0, symbol = 6, found = 0;
    // The call returns the id it was given; the answer comes back through found alone.
    EXPECT_EQ(UTSYMB(e, word, symbol, found), e);
    EXPECT_EQ(found, 1);
    symbol = 7;
    found = 0;
    EXPECT_EQ(UTSYMB(e, word, symbol, found), e);
    EXPECT_EQ(found, 0);
    // The pointer equals the symbol searched for, but the token is a constant, so it must not
    // count.
    const int c = expr({NCONST, 7});
    symbol = 7;
    UTSYMB(c, word, symbol, found);
    EXPECT_EQ(found, 0);
    found = 1;  // a found flag stays set over the walk
    UTSYMB(c, word, symbol, found);
    EXPECT_EQ(found, 1);
}

TEST_F(ListutilTest, CallsBetweenStatements) {
    XILADD(XNOOP, 0, 0, 0);
    // Each entry takes the statement number in CURSEQ when it is added, so entries 2 to 5 belong
    // to statements 10 to 13.
    XIL.CURSEQ = 10;
    XILADD(XASSGN, 0, 0, 0);
    XIL.CURSEQ = 11;
    XILADD(XASSGN, 0, 0, 0);
    XIL.CURSEQ = 12;
    XILADD(XCALL, 0, 0, 0);
    XIL.CURSEQ = 13;
    XILADD(XASSGN, 0, 0, 0);
    // The end statement itself is left out: the XCALL is statement 12, so it counts up to 13 but
    // not up to 12.
    EXPECT_FALSE(UTEXRF(10, 12));
    EXPECT_TRUE(UTEXRF(10, 13));
    // Entry 3 is statement 11. Bit value 2 marks a function reference in its expressions, which
    // counts as a call just like an XCALL.
    XIL.BITS1[3] = 2;
    EXPECT_TRUE(UTEXRF(10, 12));
    // No statement has number 99, so there is no start and the answer is false.
    EXPECT_FALSE(UTEXRF(99, 12));
}

TEST_F(ListutilTest, JoinedLists) {
    const int a = expr({NIDENT, 1, NIDENT, 2, NCOMMA, 0}), b = expr({NIDENT, 3, NIDENT, 4, NCOMMA, 0});
    int r = 0;
    // 0 stands for an empty list, so the other list is returned under its own id. A list joined
    // with itself is not doubled either.
    UTCMLST(0, b, r);
    EXPECT_EQ(r, b);
    UTCMLST(a, 0, r);
    EXPECT_EQ(r, a);
    UTCMLST(a, a, r);
    EXPECT_EQ(r, a);
    // The items of b are added one by one, which gives the left-leaning chain ((1, 2), 3), 4.
    UTCMLST(a, b, r);
    EXPECT_EQ(tokens(r), (Toks{NIDENT, 1, NIDENT, 2, NCOMMA, 0, NIDENT, 3, NCOMMA, 0, NIDENT, 4, NCOMMA, 0}));
    const int one = expr({NIDENT, 1});
    // When the first operand is a single item, b is kept whole as the right operand: 1, (3, 4).
    // The items are in the same order, but the tree has another shape.
    UTCMLST(one, b, r);
    EXPECT_EQ(tokens(r), (Toks{NIDENT, 1, NIDENT, 3, NIDENT, 4, NCOMMA, 0, NCOMMA, 0}));
}

// Function references moved out of a statement's expression.
class FuncSplitTest : public test::ExprTest {
protected:
    int f = 0, g = 0, a = 0, b = 0, y = 0, entry = 0;
    void SetUp() override {
        ExprTest::SetUp();
        test::holdMessages();
        f = var("F", TREAL, KFUNC);
        g = var("G", TINT, KFUNC);
        a = var("A", TREAL);
        b = var("B", TREAL);
        y = var("Y", TREAL);
        XILADD(XNOOP, 0, 0, 0);
        XILADD(XASSGN, 0, 0, 0);
        XILADD(XASSGN, 0, 0, 0);
        // The tail is the statement under test, entry 3, with two entries before it.
        entry = XIL.XILTAL;
        // 2 is the bit for a function reference, which the split has to clear. 8 is there to show
        // that the other bits survive.
        XIL.BITS1[entry] = 2 | 8;
    }
    // The string in arrays with room to spare.
    struct Buf {
        std::vector<int> tok, pnt;
        int len;
        explicit Buf(const test::Toks& s) : tok(s.T(), s.T() + s.n() + 1), pnt(s.P(), s.P() + s.n() + 1), len(s.n()) {
            // The string is rewritten in place, so the arrays are widened to 64 elements, one more
            // than the limit of 63 that the tests pass.
            tok.resize(64, -7);
            pnt.resize(64, -7);
        }
        test::Toks str() const { return test::Toks::of(tok.data(), pnt.data(), len); }
    };
    static test::Toks stored(int id) {
        int start = 0, len = 0;
        EXPGET(id, start, len);
        // EXPGET gives a start counted from 1, the arrays count from 0.
        return test::Toks::of(&EXPTAB.TOK[start - 1], &EXPTAB.PNT[start - 1], len);
    }
    // The entries in list order from the head.
    static std::vector<int> list() {
        std::vector<int> out;
        // The bound of 50 ends the walk if a wrong link turns the chain into a loop.
        for (int e = 1; e != 0 && out.size() < 50; e = XIL.NXT[e]) out.push_back(e);
        return out;
    }
    static int named(const std::string& name) {
        return LKUPNM(name, static_cast<int>(name.size()), LK_ORDINARY, LK_FIND, 0);
    }
};

TEST_F(FuncSplitTest, EveryReferenceMovesOutInnermostFirst) {
    // F(A) + G(F(B))
    Buf s({{NIDENT, a}, {TK_ARGCOUNT, 1}, {TK_FUNCREF, f}, {NIDENT, b}, {TK_ARGCOUNT, 1}, {TK_FUNCREF, f},
           {TK_ARGCOUNT, 1}, {TK_FUNCREF, g}, {NPLUS, 0}});
    const int id = UTFUNCSP(entry, s.tok.data(), s.pnt.data(), s.len, 63);
    ASSERT_GT(id, 0);
    // A new variable is named after its function plus a number: F(A) goes to F1, F(B) to F2 and
    // G(F2) to G1, which leaves F1 + G1.
    const int f1 = named("F1"), f2 = named("F2"), g1 = named("G1");
    ASSERT_GT(f1, 0);
    ASSERT_GT(f2, 0);
    ASSERT_GT(g1, 0);
    const test::Toks rest{{NIDENT, f1}, {NIDENT, g1}, {NPLUS, 0}};
    EXPECT_EQ(s.str(), rest);
    EXPECT_EQ(stored(id), rest);

    const std::vector<int> order = list();
    // Three old entries and three new ones, which stand directly before the statement, so their
    // values are set when it uses them.
    ASSERT_EQ(order.size(), 6u);
    EXPECT_EQ(order[5], entry);
    struct Want {
        int var;
        test::Toks rhs;
    };
    // The order matters: G1 takes F2 as its argument, so the assignment to F2 has to come first.
    const std::vector<Want> want = {
        {f1, {{NIDENT, a}, {TK_ARGCOUNT, 1}, {TK_FUNCREF, f}}},
        {f2, {{NIDENT, b}, {TK_ARGCOUNT, 1}, {TK_FUNCREF, f}}},
        {g1, {{NIDENT, f2}, {TK_ARGCOUNT, 1}, {TK_FUNCREF, g}}},
    };
    for (std::size_t k = 0; k < want.size(); ++k) {
        const int e = order[2 + k];
        SCOPED_TRACE(k);
        EXPECT_EQ(XIL.OPR[e], XASSGN);
        EXPECT_EQ(stored(XIL.P1[e]), (test::Toks{{NIDENT, want[k].var}}));
        EXPECT_EQ(stored(XIL.P2[e]), want[k].rhs);
        // The calls now live in the new assignments, so these carry the bit that the statement
        // loses.
        EXPECT_EQ(XIL.BITS1[e] & 2, 2);
        EXPECT_EQ(SYM.Kd[want[k].var], KSCA);
    }
    // The new variable takes the type of its function: real for F, integer for G.
    EXPECT_EQ(SYM.Ty[f1], TREAL);
    EXPECT_EQ(SYM.Ty[g1], TINT);
    EXPECT_EQ(XIL.BITS1[entry], 8);  // only bit 1 cleared
    EXPECT_FALSE(RUN.GIVEUP);
}

TEST_F(FuncSplitTest, NoReferenceStoresTheStringAsItIs) {
    Buf s({{NIDENT, a}, {NIDENT, b}, {NPLUS, 0}});
    const int id = UTFUNCSP(entry, s.tok.data(), s.pnt.data(), s.len, 63);
    ASSERT_GT(id, 0);
    EXPECT_EQ(stored(id), (test::Toks{{NIDENT, a}, {NIDENT, b}, {NPLUS, 0}}));
    EXPECT_EQ(list().size(), 3u);
    // Nothing was moved and no entry was added, yet the bit is cleared, since the string holds no
    // function reference.
    EXPECT_EQ(XIL.BITS1[entry], 8);
}

// A failure gives -1 and leaves the list, the string and the entry's bit as
// they were: no function is called twice.
TEST_F(FuncSplitTest, FailuresTakeEverythingBack) {
    const test::Toks twoCalls{{NIDENT, a}, {TK_ARGCOUNT, 1}, {TK_FUNCREF, f}, {NIDENT, b},
                              {TK_ARGCOUNT, 1}, {TK_FUNCREF, f}, {NPLUS, 0}};
    test::Toks deep{{NIDENT, a}};
    // Nests F in itself TREE_STACK times, one call around the other.
    for (int k = 0; k < TREE_STACK; ++k) deep.add(TK_ARGCOUNT, 1).add(TK_FUNCREF, f);
    struct Case {
        const char* what;
        test::Toks str;
        int cap;
        int msg;
        const char* insert;
    };
    // The first case fails late: F1 + F2 needs three tokens and the limit is 2, so the calls are
    // already moved out when TRETRV gives up and have to be put back. The insert names the routine
    // that reports message 41.
    const std::vector<Case> cases = {
        {"no room to write back", twoCalls, 2, 41, "TRETRV"},
        {"two operands, no operator", {{NIDENT, a}, {NIDENT, b}}, 63, 41, "TREBLD"},
        {"nested too deep", deep, 63, 41, "UTFUNCSP"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        // The flag stays set after a failure, so it is cleared to show that each case sets it
        // anew.
        RUN.GIVEUP = false;
        std::vector<int> tok(k.str.T(), k.str.T() + k.str.n() + 1), pnt(k.str.P(), k.str.P() + k.str.n() + 1);
        // The nested string can be longer than 64 tokens, so the room is added to its own length.
        tok.resize(static_cast<std::size_t>(k.str.n()) + 64, -7);
        pnt.resize(tok.size(), -7);
        int len = k.str.n();
        EXPECT_EQ(UTFUNCSP(entry, tok.data(), pnt.data(), len, k.cap), -1);
        EXPECT_TRUE(RUN.GIVEUP);
        EXPECT_TRUE(test::held(k.msg, k.insert));
        EXPECT_EQ(test::Toks::of(tok.data(), pnt.data(), len), k.str);
        // The cases share one statement list, so each also relies on the one before having
        // restored it.
        EXPECT_EQ(list(), (std::vector<int>{1, 2, entry}));
        // The link back must be restored too; the walk above follows only NXT and would not notice
        // a stale one.
        EXPECT_EQ(XIL.LST[entry], 2);
        EXPECT_EQ(XIL.BITS1[entry], 2 | 8);
    }
}

}  // namespace
}  // namespace zolt
