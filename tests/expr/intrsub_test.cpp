// CALL statements of the intrinsic subroutines, parsed as the executable
// part is parsed, in the Fortran 90 to Fortran 77 direction: their
// argument lists, the statements inserted before them and the routines
// they end up calling. Also the CALL argument matching against a recorded
// dummy list and the small tree utilities.
#include "expr/intrsub.h"

#include <string>
#include <vector>

#include "core/adtab.h"
#include "core/symnames.h"
#include "expr/intrcall.h"
#include "core/intrtab.h"
#include "core/sftb.h"
#include "expr/tree.h"
#include "expr/treeedit.h"
#include "parser/arraydecl.h"
#include "parser/exec_fixture.h"
#include "expr_strings.h"
#include "support/constants.h"
#include "support/tables.h"

namespace zolt {
namespace {

using test::ExecTest;
using test::held;

// A constant as written: integers by value.
std::string cst(int p) { return ctIsInt(p) ? std::to_string(ctValue(p)) : test::constantText(p); }

// A stored expression as text: names, constant values, other tokens by
// number, blank-separated in reverse Polish order.
std::string text(int id) {
    // The vector alternates token and pointer, so the loop moves two entries at a time and each
    // pass reads one pair.
    const test::TokPairs t = test::exprTokens(id);
    std::string s;
    for (std::size_t k = 0; k + 1 < t.size(); k += 2) {
        const int tok = t[k], p = t[k + 1];
        if (!s.empty()) s += ' ';
        if (tok == NIDENT)
            s += symName(p);
        else if (tok == NCONST)
            s += cst(p);
        else if (tok == NLPRN)
            s += '(';
        else if (tok == NRPRN)
            s += ')';
        else if (tok == NCOMMA)
            s += ',';
        else if (tok == NCOLON)
            s += ':';
        else
            s += "#" + std::to_string(tok);
    }
    return s;
}

// Each test declares its symbols, passes one statement to call and compares the statements this
// added. Generated variables have names not known beforehand, so argSymbol finds them by their
// place in the CALL, and the expected text is built from them.
class IntrinsicSubroutineTest : public ExecTest {
protected:
    void SetUp() override {
        ExecTest::SetUp();
        tokenConverter = RPNGEN;
        // Selects the Fortran 77 output direction, without which the intrinsic CALLs stay as
        // written.
        OPT.NEWOLDMODE = true;
    }
    void TearDown() override {
        // The option is global and would otherwise carry over into later tests of the same
        // program.
        OPT.NEWOLDMODE = false;
        ExecTest::TearDown();
    }

    // An array of the extents (lower bounds 1); upper bound * when the last
    // extent is 0.
    static int array(std::string_view name, int type, std::vector<int> extents) {
        const int s = declare(name, type);
        // EARDIM reads these tables from index 1, so entry 0 is unused and eight entries hold at
        // most seven dimensions.
        std::int32_t ext[8] = {}, low[8] = {}, up[8] = {};
        const int n = static_cast<int>(extents.size());
        for (int d = 1; d <= n; ++d) {
            const int e = extents[static_cast<std::size_t>(d - 1)];
            // Extent and upper bound both get the star marker. An extents list of {0} therefore
            // declares a one-dimensional array of unknown size.
            ext[d] = e == 0 ? starMarker() : ECINT(e);
            low[d] = CT_INT_ONE;
            up[d] = e == 0 ? starMarker() : ECINT(e);
        }
        int entry = 0;
        EARDIM(ext, low, up, s, n, EARDIM_ASWRITTEN, entry, 0, 0, 0);
        // EARDIM returns the number of the dimension entry through its argument. The symbol
        // becomes an array only when that number and the kind are both stored.
        SYM.Ptkd[s] = static_cast<std::int16_t>(entry);
        SYM.Kd[s] = KARRAY;
        return s;
    }

    // The statements the CALL made, CALL last: "left = right" or
    // "CALL name: arguments".
    std::vector<std::string> call(std::string_view stmt) {
        // Only the message count starts again for each statement. The statement table keeps
        // growing, so its size before parsing is what separates old entries from new ones.
        MSG.NMSG = 0;
        const int before = xilCount();
        parse(stmt);
        std::vector<std::string> out;
        // Follows the links and not the entry numbers, because a statement inserted before the
        // CALL may have been made after it. The number tells whether an entry is new, the link
        // where it stands.
        for (int e = 1; e != 0; e = XIL.NXT[e]) {
            if (e <= before) continue;
            // For a CALL, P1 is the routine's symbol and P2 the argument expression, not positive
            // when there is none. For an assignment both are expressions.
            if (XIL.OPR[e] == XCALL)
                out.push_back("CALL " + symName(XIL.P1[e]) + ": " + (XIL.P2[e] > 0 ? text(XIL.P2[e]) : ""));
            else
                out.push_back(text(XIL.P1[e]) + " = " + text(XIL.P2[e]));
        }
        return out;
    }

    // The symbol of the name in a statement's argument text at word k.
    static int argSymbol(int stmt, int k) {
        const test::TokPairs t = test::exprTokens(XIL.P2[stmt]);
        // Counts names from 1 and passes over constants and punctuation, but a name inside a
        // subscript counts too. Returns 0 when there are fewer than k names.
        int seen = 0;
        for (std::size_t i = 0; i + 1 < t.size(); i += 2)
            if (t[i] == NIDENT && ++seen == k) return t[i + 1];
        return 0;
    }
};

TEST_F(IntrinsicSubroutineTest, OmittedArgumentsBecomeFreshVariables) {
    declare("T", TCHAR);
    // The statement has no blanks, so CALL runs straight into the routine's name.
    const std::vector<std::string> made = call("CALLDATE_AND_TIME(TIME=T)");
    ASSERT_EQ(made.size(), 1u) << (made.empty() ? "" : made[0]);
    EXPECT_EQ(MSG.NMSG, 0);
    const int e = newest();
    // TIME is the second slot, so T must be the second name, with generated variables around it.
    const int d = argSymbol(e, 1), t = argSymbol(e, 2), z = argSymbol(e, 3), v = argSymbol(e, 4);
    EXPECT_EQ(t, symbol("T"));
    EXPECT_EQ(SYM.Ty[d], TCHAR);
    // Each generated variable must be large enough for what the routine writes to it: 8 characters
    // for the date, 5 for the zone and 8 integers for the values.
    EXPECT_EQ(cst(SYM.Dlen[d]), "8");
    EXPECT_EQ(SYM.Ty[z], TCHAR);
    EXPECT_EQ(cst(SYM.Dlen[z]), "5");
    EXPECT_EQ(SYM.Ty[v], TINT);
    ASSERT_EQ(SYM.Kd[v], KARRAY);
    EXPECT_EQ(NDIM(SYM.Ptkd[v]), 1);
    EXPECT_EQ(cst(SIZE(SYM.Ptkd[v])), "8");
    EXPECT_EQ(made[0], "CALL DATE_AND_TIME: " + symName(d) + " , T , " + symName(z) + " , " + symName(v));
}

TEST_F(IntrinsicSubroutineTest, KeywordsTakeTheirPositions) {
    declare("R", TINT);
    declare("C", TINT);
    // The keywords are written in the reverse of slot order, so the result C , R shows that they
    // were sorted. The third slot gets a generated integer.
    const std::vector<std::string> made = call("CALLSYSTEM_CLOCK(COUNT_RATE=R,COUNT=C)");
    ASSERT_EQ(made.size(), 1u);
    const int m = argSymbol(newest(), 3);
    EXPECT_EQ(SYM.Ty[m], TINT);
    EXPECT_EQ(made[0], "CALL SYSTEM_CLOCK: C , R , " + symName(m));
    // Every argument given in order: nothing to change.
    declare("I", TINT);
    declare("J", TINT);
    EXPECT_EQ(call("CALLMVBITS(I,0,3,J,2)"), std::vector<std::string>{"CALL MVBITS: I , 0 , 3 , J , 2"});
    // No arguments at all: every one is made.
    const std::vector<std::string> none = call("CALLDATE_AND_TIME");
    ASSERT_EQ(none.size(), 1u);
    EXPECT_EQ(SYM.Ty[argSymbol(newest(), 2)], TCHAR);
    EXPECT_EQ(SYM.Kd[argSymbol(newest(), 4)], KARRAY);
}

TEST_F(IntrinsicSubroutineTest, CountTypeAndKeywordErrors) {
    declare("I", TINT);
    declare("X", TREAL);
    struct Case {
        const char* stmt;
        int message;
    };
    // In order: six arguments where five are taken, a REAL for an integer count, the same keyword
    // twice, an INTEGER to be filled with random numbers, one argument too many, and a REAL for
    // the size.
    for (const Case& c : {Case{"CALLMVBITS(I,0,3,I,2,I)", 16}, Case{"CALLSYSTEM_CLOCK(X)", 78},
                          Case{"CALLSYSTEM_CLOCK(COUNT=I,COUNT=I)", 463}, Case{"CALLRANDOM_NUMBER(I)", 78},
                          Case{"CALLRANDOM_NUMBER(X,X)", 16}, Case{"CALLRANDOM_SEED(SIZE=X)", 78}}) {
        const std::vector<std::string> made = call(c.stmt);
        EXPECT_TRUE(held(c.message, "")) << c.stmt;
        // A refused call must leave a single statement under the intrinsic's own name. Assignments
        // already inserted, or a changed routine name, would mean a half-done rewrite.
        ASSERT_EQ(made.size(), 1u) << c.stmt;
        EXPECT_EQ(made[0].find("_F90"), std::string::npos) << c.stmt;
    }
}

TEST_F(IntrinsicSubroutineTest, RandomNumberOfAScalar) {
    declare("X", TREAL);
    const std::vector<std::string> made = call("CALLRANDOM_NUMBER(X)");
    ASSERT_EQ(made.size(), 2u);
    const int e = newest();
    // After the variable to be filled come four tables, for extents, starts, strides and declared
    // bounds, and last the number of dimensions.
    const int ext = argSymbol(e, 2), st = argSymbol(e, 3), sd = argSymbol(e, 4), bd = argSymbol(e, 5),
              n = argSymbol(e, 6);
    for (int a : {ext, st, sd, bd}) {
        ASSERT_EQ(SYM.Kd[a], KARRAY);
        // The tables have seven entries even for a scalar, so their size does not depend on the
        // argument.
        EXPECT_EQ(cst(SIZE(SYM.Ptkd[a])), "7");
    }
    // Zero dimensions mark a scalar, and no table entry is assigned.
    EXPECT_EQ(made[0], symName(n) + " = 0");
    EXPECT_EQ(made[1], "CALL RANDOM_NUMBER_F90: X , " + symName(ext) + " , " + symName(st) + " , " + symName(sd) +
                           " , " + symName(bd) + " , " + symName(n));
    EXPECT_EQ(SYM.Kd[XIL.P1[e]], KSUB);
}

TEST_F(IntrinsicSubroutineTest, RandomNumberOfASection) {
    // The double precision type selects the routine whose name begins with D.
    array("A", TDBLPR, {10, 4});
    const std::vector<std::string> made = call("CALLRANDOM_NUMBER(HARVEST=A(1:10:2,3))");
    // One statement for the number of dimensions, four for each of the two dimensions and the
    // CALL: 1 + 2 * 4 + 1 = 10.
    ASSERT_EQ(made.size(), 10u);
    const int e = newest();
    EXPECT_EQ(symName(XIL.P1[e]), "DRANDOM_NUMBER_F90");
    const std::string ext = symName(argSymbol(e, 2)), st = symName(argSymbol(e, 3)), sd = symName(argSymbol(e, 4)),
                      bd = symName(argSymbol(e, 5)), n = symName(argSymbol(e, 6));
    // The range 1:10:2 gives start 1, stride 2 and declared bound 10, and its extent stays an
    // expression on the section. The single subscript 3 counts as a range of one element: extent
    // 1, start 3, stride 1, bound 4. The CALL then passes A without subscripts, since the tables
    // describe the section.
    const std::vector<std::string> want = {
        n + " = 2",
        ext + " ( 1 ) = A ( 1 : 10 : 2 , 3 ) 1 #740",
        st + " ( 1 ) = 1",
        sd + " ( 1 ) = 2",
        bd + " ( 1 ) = 10",
        ext + " ( 2 ) = 1",
        st + " ( 2 ) = 3",
        sd + " ( 2 ) = 1",
        bd + " ( 2 ) = 4",
        "CALL DRANDOM_NUMBER_F90: A , " + ext + " , " + st + " , " + sd + " , " + bd + " , " + n,
    };
    EXPECT_EQ(made, want);
    // Extents are array assignments; from the first range on they carry
    // the array-syntax bit.
    int seen = 0;
    for (int k = 1; k != 0; k = XIL.NXT[k]) {
        if (XIL.OPR[k] != XVASGN) continue;
        ++seen;
        EXPECT_NE(XIL.BITS2[k] & (1 << 15), 0) << k;
    }
    // One extent per dimension. The count also keeps the loop from passing without having met an
    // array assignment.
    EXPECT_EQ(seen, 2);
}

TEST_F(IntrinsicSubroutineTest, RandomNumberOfAWholeArrayAndAnElement) {
    array("B", TREAL, {5});
    std::vector<std::string> made = call("CALLRANDOM_NUMBER(B)");
    // One statement fewer than for a one-dimensional section: extent, start and stride are set,
    // but no declared bound.
    ASSERT_EQ(made.size(), 5u);
    const int e = newest();
    const std::string ext = symName(argSymbol(e, 2)), st = symName(argSymbol(e, 3)), sd = symName(argSymbol(e, 4));
    // The extent of a whole array is asked for without a dimension number and with another token
    // than the section's #740.
    EXPECT_EQ(made[1], ext + " ( 1 ) = B #739");
    EXPECT_EQ(made[2], st + " ( 1 ) = 1");
    EXPECT_EQ(made[3], sd + " ( 1 ) = 1");
    made = call("CALLRANDOM_NUMBER(B(2))");
    ASSERT_EQ(made.size(), 2u);
    // A single element is treated like a scalar, with zero dimensions, but it is passed with its
    // subscript; B alone would fill the wrong element.
    EXPECT_EQ(made[0], symName(argSymbol(newest(), 6)) + " = 0");
    // Compares only up to the comma after the element, because generated names follow.
    EXPECT_EQ(made[1].substr(0, 33), "CALL RANDOM_NUMBER_F90: B ( 2 ) ,");
}

TEST_F(IntrinsicSubroutineTest, RandomNumberOfOmittedBoundsAndAssumedShape) {
    array("B", TREAL, {5});
    std::vector<std::string> made = call("CALLRANDOM_NUMBER(B(:3))");
    ASSERT_EQ(made.size(), 6u);
    int e = newest();
    // The omitted lower bound stays as token #7 in the extent expression, while the start below is
    // the number 1, the lower bound of B.
    EXPECT_EQ(made[1], symName(argSymbol(e, 2)) + " ( 1 ) = B ( #7 : 3 ) 1 #740");
    EXPECT_EQ(made[2], symName(argSymbol(e, 3)) + " ( 1 ) = 1");
    // An assumed-shape dummy: the section of its whole extent, and SIZE for
    // the extents no declaration gives.
    const int a = declare("A", TREAL);
    SYM.St[a] = 4;
    setSymBit(3, a, BS3ASSSHP);
    // The colon marker stands for both the extent and the upper bound, so no constant is known for
    // either and the statements must ask for them at run time.
    std::int32_t ext[2] = {0, colonMarker()}, low[2] = {0, CT_INT_ONE}, up[2] = {0, colonMarker()};
    int entry = 0;
    EARDIM(ext, low, up, a, 1, EARDIM_ASWRITTEN, entry, 0, 0, 0);
    SYM.Ptkd[a] = static_cast<std::int16_t>(entry);
    SYM.Kd[a] = KARRAY;
    made = call("CALLRANDOM_NUMBER(A)");
    ASSERT_EQ(made.size(), 6u);
    e = newest();
    // The comparison starts at the equals sign because a generated name stands on the left. The
    // fifth statement, checked next, asks for the declared bound of the whole of A in dimension 1.
    EXPECT_EQ(made[1].substr(made[1].find('=')), "= A ( #185 ) 1 #740");
    EXPECT_EQ(made[4].substr(made[4].find('=')), "= A 1 #740");
    EXPECT_EQ(made[5].substr(0, 27), "CALL RANDOM_NUMBER_F90: A ,");
}

TEST_F(IntrinsicSubroutineTest, RandomSeedForms) {
    array("S", TINT, {12});
    declare("K", TINT);
    std::vector<std::string> made = call("CALLRANDOM_SEED(GET=S(2:9))");
    ASSERT_EQ(made.size(), 4u);
    int e = newest();
    const std::string n = symName(argSymbol(e, 2)), first = symName(argSymbol(e, 3)), stride = symName(argSymbol(e, 4));
    // S(2:9) has 9 - 2 + 1 = 8 elements, worked out as a constant. The routine gets the whole
    // array S and finds the section from count, first element and stride.
    EXPECT_EQ(made, (std::vector<std::string>{n + " = 8", first + " = 2", stride + " = 1",
                                              "CALL RANDOM_SEED_GET_F90: S , " + n + " , " + first + " , " +
                                                  stride}));
    made = call("CALLRANDOM_SEED(PUT=S)");
    ASSERT_EQ(made.size(), 4u);
    EXPECT_EQ(made[0], symName(argSymbol(newest(), 2)) + " = 12");
    EXPECT_EQ(symName(XIL.P1[newest()]), "RANDOM_SEED_PUT_F90");
    made = call("CALLRANDOM_SEED(PUT=S(1:11:2))");
    ASSERT_EQ(made.size(), 4u);
    // Elements 1, 3, 5, 7, 9 and 11: (11 - 1 + 2) / 2 = 6.
    EXPECT_EQ(made[0], symName(argSymbol(newest(), 2)) + " = 6");
    EXPECT_EQ(call("CALLRANDOM_SEED(SIZE=K)"), std::vector<std::string>{"CALL RANDOM_SEED_SIZE_F90: K"});
    // SIZE is the first slot, so a lone argument without a keyword means the same as SIZE=K.
    EXPECT_EQ(call("CALLRANDOM_SEED(K)"), std::vector<std::string>{"CALL RANDOM_SEED_SIZE_F90: K"});
    EXPECT_EQ(call("CALLRANDOM_SEED"), std::vector<std::string>{"CALL RANDOM_SEED_F90: "});
    made = call("CALLRANDOM_SEED(PUT=(/1,2,3/))");
    ASSERT_EQ(made.size(), 4u);
    // The constructor contributes no name to the argument text, so the count is the first name
    // here and not the second.
    EXPECT_EQ(made[0], symName(argSymbol(newest(), 1)) + " = 3");
}

TEST_F(IntrinsicSubroutineTest, RandomSeedRefusals) {
    // P has an unknown last extent, M has two dimensions and K is a scalar, so each fails a
    // different condition of the rewrite.
    array("P", TINT, {0});
    array("M", TINT, {3, 3});
    declare("K", TINT);
    // The call is left as written, keyword and all.
    EXPECT_EQ(call("CALLRANDOM_SEED(PUT=P)"), std::vector<std::string>{"CALL RANDOM_SEED: #841 P #800"});
    // This refusal is recognised by its wording. The text is taken with the slot's fixed length,
    // so no terminating zero is needed.
    bool range = false;
    for (int k = 1; k <= MSG.NMSG; ++k)
        range = range || std::string(MSG.MSGBUF[k].text, MSG_SLOT_LEN).find("Actual range not determinable") !=
                             std::string::npos;
    EXPECT_TRUE(range);
    for (const char* bad : {"CALLRANDOM_SEED(PUT=M(1:2,1))", "CALLRANDOM_SEED(GET=K)", "CALLRANDOM_SEED(GET=M(1,1))"}) {
        const std::vector<std::string> made = call(bad);
        EXPECT_TRUE(held(482, "")) << bad;
        ASSERT_EQ(made.size(), 1u) << bad;
        // The colon is part of the comparison, since it rules out a name already changed to one of
        // the longer substitutes.
        EXPECT_EQ(made[0].substr(0, 17), "CALL RANDOM_SEED:") << bad;
    }
}

TEST_F(IntrinsicSubroutineTest, OnlyForFortran77Output) {
    OPT.NEWOLDMODE = false;
    declare("X", TREAL);
    EXPECT_EQ(call("CALLRANDOM_NUMBER(X)"), std::vector<std::string>{"CALL RANDOM_NUMBER: X"});
    // A routine of the user's own under an intrinsic's name is not touched.
    OPT.NEWOLDMODE = true;
    // This status marks MVBITS as the user's own. With one argument where the intrinsic has five,
    // any treatment as the intrinsic would show as a message or as added arguments.
    SYM.St[declare("MVBITS", TINT)] = 6;
    declare("I", TINT);
    EXPECT_EQ(call("CALLMVBITS(I)"), std::vector<std::string>{"CALL MVBITS: I"});
}

// ---------------------------------------------------------------------------
// Hand-built trees.

class CallTreeTest : public test::ExprTest {
protected:
    void SetUp() override {
        ExprTest::SetUp();
        test::holdMessages();
        // Empties the node table, so that node numbers and the remaining room do not depend on an
        // earlier test.
        resetTree();
    }
    // The left-nested list of the leaves.
    static int list(const std::vector<int>& leaves) {
        // Needs at least one leaf. A, B, C becomes ((A , B) , C): the last argument is the right
        // child of the root and the earlier ones lie down its left side. Both children are adopted
        // at each step so that parent and child links agree.
        int r = leaves[0];
        for (std::size_t i = 1; i < leaves.size(); ++i) {
            const int c = treeNode(NCOMMA, r, leaves[i]);
            treeAdopt(r, c);
            treeAdopt(leaves[i], c);
            r = c;
        }
        // Only the finished top node gets the root mark; the inner commas had their parent set
        // when the next comma adopted them.
        TREE.PARENT[r] = TREE_ROOT_PARENT;
        TREE.ROOT = r;
        return r;
    }
    static std::string show(int root) {
        int tok[200] = {}, pnt[200] = {}, n = 0;
        TRETRV(root, tok, pnt, n, 190);
        std::string s;
        for (int k = 1; k <= n; ++k) {
            if (!s.empty()) s += ' ';
            if (tok[k] == NIDENT)
                s += symName(pnt[k]);
            else if (tok[k] == NCONST)
                s += cst(pnt[k]);
            else if (tok[k] == NCOMMA)
                s += ',';
            else
                s += "#" + std::to_string(tok[k]);
        }
        return s;
    }
    static int leaf(int sym) { return treeLeaf(NIDENT, sym); }
    // A dummy-argument list of the symbols.
    static int dummies(const std::vector<int>& syms) {
        // Entry 0 is unused, so the symbols start at 1. All tokens are set to NIDENT at once, and
        // only the pointers need filling in.
        std::vector<int> tok(syms.size() + 2, NIDENT), pnt(syms.size() + 2, 0);
        for (std::size_t k = 0; k < syms.size(); ++k) pnt[k + 1] = syms[k];
        return SFTADD(static_cast<int>(syms.size()), tok.data(), pnt.data());
    }
    // Builds Y=value as a node with the keyword leaf on the left and the value on the right.
    static int userKeyword(int dummy, int value) {
        const int key = treeLeaf(TK_USERKEY, dummy);
        const int k = treeNode(TK_KEYARG, key, value);
        treeAdopt(key, k);
        treeAdopt(value, k);
        return k;
    }
};

TEST_F(CallTreeTest, AppendingASlot) {
    const int a = var("A", TINT), b = var("B", TINT), c = var("C", TINT);
    // After the root.
    int root = leaf(a);
    TREE.PARENT[root] = TREE_ROOT_PARENT;
    int slot = 0;
    UTADSA(root, slot);
    ASSERT_GT(slot, 0);
    // UTADSA only makes room; the caller has to turn the slot into a leaf. A leaf keeps its symbol
    // in LEFT and is marked by TREE_LEAF in RIGHT.
    TREE.VARIETY[slot] = NIDENT;
    TREE.LEFT[slot] = b;
    TREE.RIGHT[slot] = TREE_LEAF;
    // The text is read from the same node number as before, so the old root itself must have
    // become the comma, with A moved below it.
    EXPECT_EQ(show(root), "A , B");
    // After a right child: the list grows at its top.
    root = list({leaf(a), leaf(b)});
    const int last = TREE.RIGHT[root];
    UTADSA(last, slot);
    // The node that held B comes back as the empty slot and B moves to another node. A node number
    // kept from before the call therefore means the new argument afterwards.
    EXPECT_EQ(slot, last);
    TREE.VARIETY[slot] = NIDENT;
    TREE.LEFT[slot] = c;
    TREE.RIGHT[slot] = TREE_LEAF;
    EXPECT_EQ(show(root), "A , B , C");
    // A new root.
    UTADSA(0, slot);
    // Node 0 stands for no tree: the slot becomes a root of its own, with variety 0 until it is
    // filled.
    EXPECT_EQ(TREE.PARENT[slot], TREE_ROOT_PARENT);
    EXPECT_EQ(TREE.VARIETY[slot], 0);
}

TEST_F(CallTreeTest, SwappingNodes) {
    const int a = var("A", TINT), b = var("B", TINT), c = var("C", TINT);
    int root = list({leaf(a), leaf(b), leaf(c)});
    const int la = TREE.LEFT[TREE.LEFT[root]], lb = TREE.RIGHT[TREE.LEFT[root]], lc = TREE.RIGHT[root];
    // The nodes change places and keep their numbers; their contents are not exchanged. After this
    // swap lc is in first place, so swapping lb and lc turns C , B , A into B , C , A. Exchanged
    // contents would give C , A , B instead.
    UTSWAP(la, lc);
    EXPECT_EQ(show(root), "C , B , A");
    UTSWAP(lb, lc);  // same parent after the first swap
    EXPECT_EQ(show(root), "B , C , A");
    // Swapping a node with itself must leave the links as they are.
    UTSWAP(la, la);
    EXPECT_EQ(show(root), "B , C , A");
}

TEST_F(CallTreeTest, AcharOfAConstant) {
    struct Case {
        int code;
        std::string folded;  // empty: stays a call
    };
    // 32 and 126 are the ends of the printable range that is folded, and 127 lies just past it.
    // Control characters and codes above 127 stay calls.
    for (const Case& c : {Case{65, "'A'"}, Case{32, "' '"}, Case{126, "'~'"}, Case{9, ""}, Case{0, ""},
                          Case{127, ""}, Case{128, ""}}) {
        resetTree();
        const int arg = treeLeaf(NCONST, ic(c.code));
        const int call = treeNode(1702, arg, 0);
        treeAdopt(arg, call);
        // On success the call node itself turns into the constant, so links from its parent stay
        // valid. With -1 it is still an operator.
        const int r = HFACHAR(call);
        if (c.folded.empty()) {
            EXPECT_EQ(r, -1) << c.code;
            EXPECT_FALSE(isTreeLeaf(call));
        } else {
            ASSERT_EQ(r, 0) << c.code;
            ASSERT_TRUE(isConstLeaf(call));
            // Takes the character between the quotes, because the constant's text comes without
            // them.
            EXPECT_EQ(test::constantText(TREE.LEFT[call]), c.folded.substr(1, 1)) << c.code;
        }
    }
    // A named constant with its value; a real constant is not folded.
    resetTree();
    const int k = var("K", TINT, KCPARM);
    // A named constant keeps its value's constant number in Ptkd, so the folding has to look
    // through the name to reach 66.
    SYM.Ptkd[k] = static_cast<std::int16_t>(ic(66));
    const int arg = treeLeaf(NIDENT, k);
    const int call = treeNode(1702, arg, 0);
    EXPECT_EQ(HFACHAR(call), 0);
    const int r = treeLeaf(NCONST, rc("66.0"));
    EXPECT_EQ(HFACHAR(treeNode(1702, r, 0)), -1);
}

TEST_F(CallTreeTest, ArgumentsMatchedToAnInterface) {
    const int s = var("S", TINT, KSUB);
    const int x = var("X", TREAL), y = var("Y", TINT), a = var("A", TREAL), b = var("B", TINT);
    // X stays required and Y is optional, which is what adds a further argument to the CALL.
    setSymBit(1, y, BS1OPTN);
    SYM.Ptkd[s] = static_cast<std::int16_t>(dummies({x, y}));
    SYM.Args[s] = 2;
    struct Case {
        std::vector<int> args;  // leaves; negative: keyword Y= with that symbol
        std::string out;        // empty: a message
        int message;
    };
    // A logical value is appended for the optional Y: .TRUE. when it is given, by position or by
    // keyword, and .FALSE. when a variable fills its place. B alone fails because it is an INTEGER
    // for the REAL X, and three arguments are too many for two dummies.
    const std::vector<Case> cases = {
        {{a, b}, "A , B , .TRUE.", 0},
        {{a}, "A , ?1 , .FALSE.", 0},
        {{a, -b}, "A , B , .TRUE.", 0},
        {{b}, "", 324},
        {{a, b, a}, "", 580},
    };
    for (const Case& c : cases) {
        resetTree();
        MSG.NMSG = 0;
        std::vector<int> leaves;
        for (int v : c.args) leaves.push_back(v > 0 ? leaf(v) : userKeyword(y, leaf(-v)));
        int root = list(leaves);
        int changed = 0;
        FXCALL(root, 0, s, changed);
        if (c.message != 0) {
            EXPECT_TRUE(held(c.message, "")) << c.out;
            // Changed must stay 0 after a message, and is -1 after a rewrite, so a caller can tell
            // whether the tree was altered.
            EXPECT_EQ(changed, 0);
            continue;
        }
        EXPECT_EQ(MSG.NMSG, 0);
        EXPECT_EQ(changed, -1);
        std::string want = c.out;
        // The name of the filler variable is known only after the call, so ?1 holds its place. In
        // ((A , filler) , flag) it is the right child of the root's left child.
        const std::size_t q = want.find("?1");
        if (q != std::string::npos) {
            // The omitted argument is a fresh INTEGER variable.
            const int v = TREE.LEFT[TREE.RIGHT[TREE.LEFT[root]]];
            EXPECT_EQ(SYM.Ty[v], TINT);
            want.replace(q, 2, symName(v));
        }
        EXPECT_EQ(show(root), want);
    }
    // Fewer arguments than the required ones: 466.
    const int r = var("R", TINT, KSUB);
    // Neither X nor B is optional here, so the single argument leaves B without a value.
    SYM.Ptkd[r] = static_cast<std::int16_t>(dummies({x, b}));
    SYM.Args[r] = 2;
    resetTree();
    MSG.NMSG = 0;
    int root = list({leaf(a)});
    int changed = 0;
    FXCALL(root, 0, r, changed);
    EXPECT_TRUE(held(466, ""));
}

TEST_F(CallTreeTest, DerivedTypeArgumentsByComponent) {
    const int t = var("T", TDERIV);
    const int a = var("A", TINT), b = var("B", TREAL);
    // The component list hangs on Strls of the type symbol, first the INTEGER A, then the REAL B.
    // The differing types show the order in which components come out.
    SYM.Strls[t] = static_cast<std::int16_t>(dummies({a, b}));
    // Mode 0: a list, components in reverse order.
    int node = treeLeaf(NDUM2, 0);
    ASSERT_EQ(FXXPARGS(t, node, 0), 0);
    ASSERT_TRUE(isOpNode(node, NCOMMA));
    // The expansion makes one variable per component. The first step leads to a leaf and the
    // second to the symbol in it, whose type is compared.
    const int first = TREE.LEFT[TREE.LEFT[node]], second = TREE.LEFT[TREE.RIGHT[node]];
    EXPECT_EQ(SYM.Ty[first], TREAL);
    EXPECT_EQ(SYM.Ty[second], TINT);
    // Other modes: argument links in order.
    node = treeLeaf(NDUM2, 0);
    ASSERT_EQ(FXXPARGS(t, node, 1), 0);
    ASSERT_TRUE(isOpNode(node, TK_ARGLINK));
    EXPECT_EQ(SYM.Ty[TREE.LEFT[TREE.LEFT[node]]], TINT);
    EXPECT_EQ(SYM.Ty[TREE.LEFT[TREE.RIGHT[node]]], TREAL);
    // Not a derived type, not a leaf, no room: nothing is done.
    EXPECT_EQ(FXXPARGS(a, treeLeaf(NDUM2, 0), 0), -1);
    // The node was expanded just above and is now an operator, so a second expansion has to be
    // refused.
    EXPECT_EQ(FXXPARGS(t, node, 0), -1);
    // Once the next leaf is made, at most one node is left, too few for two components. The room
    // must be checked before anything is changed, because the leaf has to survive the refusal.
    TREE.NODCNT = TREE_MAX - 2;
    const int last = treeLeaf(NDUM2, 0);
    EXPECT_EQ(FXXPARGS(t, last, 0), -1);
    EXPECT_TRUE(isTreeLeaf(last));
}

TEST_F(CallTreeTest, NodeTableFull) {
    const int x = var("X", TINT);
    int root = leaf(x);
    TREE.PARENT[root] = TREE_ROOT_PARENT;
    // Set only after the argument leaf exists. SYSTEM_CLOCK has three slots and one argument is
    // given, so filling the other two needs more nodes than remain.
    TREE.NODCNT = TREE_MAX - 1;
    const std::string sc = "SYSTEM_CLOCK";
    const int sym = LKUPNM(sc, static_cast<int>(sc.size()), LK_ORDINARY, LK_DECLARE, 0);
    int changed = 0;
    FXCALL(root, 0, sym, changed);
    EXPECT_TRUE(held(11, ""));
    // Running out of nodes must be reported as no change, like the other refusals.
    EXPECT_EQ(changed, 0);
}

}  // namespace
}  // namespace zolt
