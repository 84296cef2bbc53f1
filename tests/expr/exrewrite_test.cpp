// Rewrites of single expressions over the statement list.
#include "expr/exrewrite.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/adtab.h"
#include "core/xil.h"
#include "core/options.h"
#include "core/runstate.h"
#include "core/exptab.h"
#include "core/il1adse.h"
#include "core/sftb.h"
#include "expr/tree.h"
#include "expr/utchex.h"
#include "expr_strings.h"
#include "support/messages.h"

namespace zolt::test {
namespace {

constexpr int LEN90 = 1752;

// Expressions and statements are handled by number here: store() enters a string, stmt() appends a
// statement whose operands are such numbers, and fetch() reads a string back. A rewrite shows as a
// new number in the statement or as a returned one, so comparing numbers proves that nothing was
// replaced.
class RewriteTest : public ExprTest {
protected:
    static int store(const Toks& s) { return EXPADD(s.n(), s.T(), s.P()); }
    // EXPOUT is told no capacity, so the buffers must be larger than the longest string a test
    // stores.
    static Toks fetch(int id) {
        std::vector<std::int32_t> tok(3000), pnt(3000);
        int n = 0;
        EXPOUT(id, tok.data(), pnt.data(), n);
        return Toks::of(tok.data(), pnt.data(), n);
    }
    // The count right after the append is the number of the new statement.
    static int stmt(int opr, int p1, int p2, int p3 = 0) {
        XILADD(opr, p1, p2, p3);
        return xilCount();
    }
    // A(lo1:.., lo2:..) with constant lower bounds.
    static int arrayWith(const std::string& name, int type, std::vector<int> lowers) {
        // The array descriptor holds constant table positions, not values. A bound of 0 must go
        // through ic(), since a raw 0 in the descriptor means that no bound was declared.
        std::vector<int> pos;
        for (int l : lowers) pos.push_back(ic(l));
        return array(name, type, pos);
    }
};

TEST_F(RewriteTest, CharacterFoldingKeepsTargetsAndDropsVanishedPrintItems) {
    const int c = chars("C", 4);
    const int ab = cc("AB");
    // C = 'AB' // ''
    const int rhs = store({{NCONST, ab}, {NCONST, CT_BLANK}, {NCNCAT, 0}});
    const int lhs = store({{NIDENT, c}});
    const int a = stmt(XASSGN, lhs, rhs);
    // PRINT *, C(2:1)
    const int item = store({{NIDENT, c}, {NLPRN, 0}, {NCONST, ic(2)}, {NCOLON, 0}, {NCONST, ic(1)}, {NRPRN, 0}});
    const int p = stmt(XPRINT, 0, 0, item);
    // An assignment with nothing to do.
    const int plain = stmt(XASSGN, lhs, lhs);
    // NEWEXP goes over the whole statement list, so all three statements above must be in place
    // before this call.
    NEWEXP();
    EXPECT_EQ(fetch(XIL.P2[a]), (Toks{{NCONST, ab}}));
    // The left side is the place to store into, so it must keep its very expression number while
    // the right side is folded.
    EXPECT_EQ(XIL.P1[a], lhs);
    EXPECT_EQ(XIL.P2[plain], lhs);
    // One changed statement is enough to set this flag, although the plain assignment kept both of
    // its operands.
    EXPECT_TRUE(RUN.UNITCHG);
    // C(2:1) is no constant fold: the item stays for NULLSP alone.
    int out = -1;
    // Expression number 0 stands for no item at all. Starting out at -1 makes sure that NULLSP
    // really stored the 0.
    NULLSP(item, out, p);
    EXPECT_EQ(out, 0);
}

TEST_F(RewriteTest, NullStringsByPlace) {
    const int c = chars("C", 4);
    // The two statements carry no operands; NULLSP gets their numbers only to tell an assignment
    // from an output list.
    const int a = stmt(XASSGN, 0, 0);
    const int w = stmt(XWRITE, 0, 0);
    const Toks null{{NCONST, CT_BLANK}};
    const Toks sub{{NIDENT, c}, {NLPRN, 0}, {NCONST, ic(3)}, {NCOLON, 0}, {NCONST, ic(2)}, {NRPRN, 0}};
    // This makes C(3:2) // C, where the first operand is null because its start lies past its end.
    Toks cat = sub;
    cat.add(NIDENT, c).add(NCNCAT, 0);
    struct Case {
        Toks in;
        int stmt;
        Toks out;  // empty: the item vanishes
        const char* what;
    };
    // The place decides the outcome. An assignment still needs a value, so a null string becomes
    // the blank CT_BLANK2; an output list drops the item together with its comma; under // the
    // null operand and the operator go in both places.
    const std::vector<Case> cases = {
        {null, a, Toks{{NCONST, CT_BLANK2}}, "a lone null string on the right is a blank"},
        {null, w, Toks{}, "a lone null string in an output list vanishes"},
        {sub, a, Toks{{NCONST, CT_BLANK2}}, "a null substring is a blank"},
        {cat, a, Toks{{NIDENT, c}}, "a null substring under // goes"},
        {cat, w, Toks{{NIDENT, c}}, "also in an output list"},
        {Toks{{NCONST, CT_BLANK}, {NCOMMA, 0}, {NIDENT, c}}, w, Toks{{NIDENT, c}},
         "a null item of an output list is dropped, not written as a blank"},
        {Toks{{NIDENT, c}, {NCOMMA, 0}, {NIDENT, c}, {NLPRN, 0}, {NCONST, ic(3)}, {NCOLON, 0}, {NCONST, ic(2)},
              {NRPRN, 0}},
         w, Toks{{NIDENT, c}}, "so is a null substring item"},
        {Toks{{NCONST, CT_BLANK}, {NCOMMA, 0}, {NIDENT, c}}, a, Toks{{NCONST, CT_BLANK2}, {NCOMMA, 0}, {NIDENT, c}},
         "other lists keep a blank"},
    };
    for (const Case& k : cases) {
        int out = -1;
        NULLSP(store(k.in), out, k.stmt);
        if (k.out.n() == 0)
            EXPECT_EQ(out, 0) << k.what;
        else
            EXPECT_EQ(fetch(out), k.out) << k.what;
    }
    // A substring with a variable end is left alone.
    const int i = var("I", TINT);
    const int open = store({{NIDENT, c}, {NLPRN, 0}, {NCONST, ic(3)}, {NCOLON, 0}, {NIDENT, i}, {NRPRN, 0}});
    int out = -1;
    NULLSP(open, out, a);
    EXPECT_EQ(out, open);
}

TEST_F(RewriteTest, LenOfANullSubstringMeasuresTheNullString) {
    const int c = chars("C", 9);
    const int len = store({{NIDENT, c}, {NLPRN, 0}, {NCONST, ic(5)}, {NCOLON, 0}, {NCONST, ic(4)}, {NRPRN, 0},
                           {LEN90, 1}});
    const int a = stmt(XASSGN, 0, 0);
    int out = 0;
    // Elsewhere in an assignment this substring would become a blank, but LEN of a blank is 1 and
    // not 0. The operand therefore turns into the null string CT_BLANK.
    NULLSP(len, out, a);
    EXPECT_EQ(fetch(out).show(), (Toks{{NCONST, CT_BLANK}, {LEN90, 1}}).show());
}

TEST_F(RewriteTest, LenOfAWholeArrayInFortran90SourceMeasuresItsFirstElement) {
    // This switch must be on before NEWEXP runs; the Fortran 77 test below leaves it alone and
    // expects no rewrite.
    OPT.NEWNEWMODE = true;
    // The lower bounds are 0 and 2, so the first element is A(0, 2) and not A(1, 1).
    const int a = arrayWith("A", TCHAR, {0, 2});
    const int n = var("N", TINT);
    const int rhs = store({{NIDENT, a}, {LEN90, 1}});
    const int s = stmt(XASSGN, store({{NIDENT, n}}), rhs);
    NEWEXP();
    EXPECT_EQ(fetch(XIL.P2[s]), (Toks{{NIDENT, a}, {NLPRN, 0}, {NCONST, ic(0)}, {NCOMMA, 0}, {NCONST, ic(2)},
                                      {NRPRN, 0}, {LEN90, 1}}));
    // A bound held as an expression is copied in; a subscripted name stays.
    const int m = var("M", TINT);
    Toks bound{{NIDENT, m}, {NCONST, ic(1)}, {NPLUS, 0}};
    const int sf = SFTADD(bound.n(), bound.T(), bound.P());
    // A negative descriptor entry marks a bound held as a stored expression, here M + 1, where a
    // positive one is a constant position.
    const int b = array("B", TCHAR, {-sf});
    const int i = var("I", TINT);
    const int s2 = stmt(XASSGN, store({{NIDENT, n}}), store({{NIDENT, b}, {LEN90, 1}}));
    const int sub = store({{NIDENT, b}, {NLPRN, 0}, {NIDENT, i}, {NRPRN, 0}, {LEN90, 1}});
    const int s3 = stmt(XASSGN, store({{NIDENT, n}}), sub);
    // Argument arrays count from 1, hence the extra element; EXAMXP is given only zeros here.
    int args[UTCHEX_ARGS + 1] = {};
    int status = 0;
    UTCHEX(s2, 0, EXAMXP, args, status);
    EXPECT_EQ(fetch(XIL.P2[s2]), (Toks{{NIDENT, b}, {NLPRN, 0}, {NIDENT, m}, {NCONST, ic(1)}, {NPLUS, 0},
                                       {NRPRN, 0}, {LEN90, 1}}));
    EXPECT_EQ(XIL.P2[s3], sub);
}

TEST_F(RewriteTest, LenOfAWholeArrayStaysInFortran77Source) {
    const int a = arrayWith("A", TCHAR, {0});
    const int rhs = store({{NIDENT, a}, {LEN90, 1}});
    const int s = stmt(XASSGN, store({{NIDENT, var("N", TINT)}}), rhs);
    NEWEXP();
    // Comparing the numbers is stricter than comparing tokens, since a rewritten copy of the same
    // string would have a new number.
    EXPECT_EQ(XIL.P2[s], rhs);
    EXPECT_FALSE(RUN.UNITCHG);
}

TEST_F(RewriteTest, ElementAtTheLowerBoundsBecomesTheArrayName) {
    const int a = arrayWith("A", TREAL, {0, 2});
    const int i = var("I", TINT);
    struct Case {
        Toks in;
        bool collapses;
    };
    // The lower bounds are 0 and 2. The second case writes its last subscript as 1 + 1, so values
    // count and not tokens; the third misses the first bound, and the fourth has a subscript whose
    // value is unknown.
    const std::vector<Case> cases = {
        {Toks{{NIDENT, a}, {NLPRN, 0}, {NCONST, ic(0)}, {NCOMMA, 0}, {NCONST, ic(2)}, {NRPRN, 0}}, true},
        {Toks{{NIDENT, a}, {NLPRN, 0}, {NCONST, ic(0)}, {NCOMMA, 0}, {NCONST, ic(1)}, {NCONST, ic(1)}, {NPLUS, 0},
              {NRPRN, 0}},
         true},
        {Toks{{NIDENT, a}, {NLPRN, 0}, {NCONST, ic(1)}, {NCOMMA, 0}, {NCONST, ic(2)}, {NRPRN, 0}}, false},
        {Toks{{NIDENT, a}, {NLPRN, 0}, {NCONST, ic(0)}, {NCOMMA, 0}, {NIDENT, i}, {NRPRN, 0}}, false},
    };
    for (const Case& c : cases) {
        TREBLD(c.in.T(), c.in.P(), c.in.n(), 0);
        ELDF77(TREE.ROOT);
        // The leaf and NIDENT checks are needed as well, because LEFT holds a symbol number only
        // in a leaf and a node number elsewhere.
        const bool leaf = isTreeLeaf(TREE.ROOT) && TREE.VARIETY[TREE.ROOT] == NIDENT && TREE.LEFT[TREE.ROOT] == a;
        EXPECT_EQ(leaf, c.collapses) << c.in.show();
    }
}

TEST_F(RewriteTest, ReplacementsOfRunsTokensAndTemporaries) {
    const int x = var("X", TREAL), y = var("Y", TREAL), z = var("Z", TREAL);
    // This local hides the fixture's stmt() and stays 0, as these expressions belong to no
    // statement.
    int stmt = 0;
    // X Y + X Y + *: both occurrences of X Y + are replaced.
    const int e = store({{NIDENT, x}, {NIDENT, y}, {NPLUS, 0}, {NIDENT, x}, {NIDENT, y}, {NPLUS, 0}, {NTIMES, 0}});
    // Element 1 is the number of the expression to look for and element 2 the number of the one to
    // put in its place.
    int args[UTCHEX_ARGS + 1] = {0, store({{NIDENT, x}, {NIDENT, y}, {NPLUS, 0}}), store({{NIDENT, z}})};
    EXPECT_EQ(fetch(UTRPLEX(e, stmt, args)).show(), (Toks{{NIDENT, z}, {NIDENT, z}, {NTIMES, 0}}).show());
    // An old string longer than the expression changes nothing.
    const int shortE = store({{NIDENT, x}});
    EXPECT_EQ(UTRPLEX(shortE, stmt, args), shortE);
    // One token for another.
    int tokArgs[UTCHEX_ARGS + 1] = {0, NIDENT, y, NIDENT, z};
    EXPECT_EQ(fetch(UTRPLTOK(e, stmt, tokArgs)),
              (Toks{{NIDENT, x}, {NIDENT, z}, {NPLUS, 0}, {NIDENT, x}, {NIDENT, z}, {NPLUS, 0}, {NTIMES, 0}}));
    // A temporary with its subscripts, nested parentheses included.
    const int t = store({{NTEMP, -3}, {NLPRN, 0}, {NIDENT, x}, {NLPRN, 0}, {NIDENT, y}, {NRPRN, 0}, {NRPRN, 0},
                         {NIDENT, z}, {NPLUS, 0}});
    // The replacement is set up ahead of the call because the arguments carry only the temporary's
    // number. The replaced run is seven tokens long: it must end at the outer right parenthesis,
    // not at the one that closes X(Y).
    const int rt[3] = {0, NIDENT, NCONST}, rp[3] = {0, y, ic(2)};
    utrptempReplacement({rt, rp, 2});
    int tempArgs[UTCHEX_ARGS + 1] = {0, -3};
    EXPECT_EQ(fetch(UTRPTEMP(t, stmt, tempArgs)), (Toks{{NIDENT, y}, {NCONST, ic(2)}, {NIDENT, z}, {NPLUS, 0}}));
    // No token of t names temporary -4, so the expression keeps its number.
    tempArgs[1] = -4;
    EXPECT_EQ(UTRPTEMP(t, stmt, tempArgs), t);
}

TEST_F(RewriteTest, TreesAreWrittenAsInfixTokensWithTheParenthesesTheyNeed) {
    const int a = var("A", TREAL), b = var("B", TREAL), c = var("C", TREAL);
    const int arr = arrayWith("R", TREAL, {1, 1});
    const int i = var("I", TINT), j = var("J", TINT);
    const int L = NLPRN, R = NRPRN;
    struct Case {
        Toks rpn, infix;
    };
    // Parentheses appear only where the grouping would change without them: A - (B - C) needs them
    // and (A - B) - C does not, while ** groups from the right, so (A ** B) ** C does. A function
    // moves in front of its arguments and loses the count in its pointer, as NAMOD goes from 2 to
    // 0.
    const std::vector<Case> cases = {
        {Toks{{NIDENT, arr}, {L, 0}, {NIDENT, i}, {NCOMMA, 0}, {NIDENT, j}, {NCONST, ic(1)}, {NPLUS, 0}, {R, 0}},
         Toks{{NIDENT, arr}, {L, 0}, {NIDENT, i}, {NCOMMA, 0}, {NIDENT, j}, {NPLUS, 0}, {NCONST, ic(1)}, {R, 0}}},
        {Toks{{NIDENT, a}, {NIDENT, b}, {NAMOD, 2}},
         Toks{{NAMOD, 0}, {L, 0}, {NIDENT, a}, {NCOMMA, 0}, {NIDENT, b}, {R, 0}}},
        {Toks{{NIDENT, a}, {NIDENT, b}, {NUMNUS, 0}, {NTIMES, 0}},
         Toks{{NIDENT, a}, {NTIMES, 0}, {L, 0}, {NUMNUS, 0}, {NIDENT, b}, {R, 0}}},
        {Toks{{NIDENT, a}, {NIDENT, b}, {NIDENT, c}, {NTIMES, 0}, {NPLUS, 0}},
         Toks{{NIDENT, a}, {NPLUS, 0}, {NIDENT, b}, {NTIMES, 0}, {NIDENT, c}}},
        {Toks{{NIDENT, a}, {NIDENT, b}, {NIDENT, c}, {NMINUS, 0}, {NMINUS, 0}},
         Toks{{NIDENT, a}, {NMINUS, 0}, {L, 0}, {NIDENT, b}, {NMINUS, 0}, {NIDENT, c}, {R, 0}}},
        {Toks{{NIDENT, a}, {NIDENT, b}, {NMINUS, 0}, {NIDENT, c}, {NMINUS, 0}},
         Toks{{NIDENT, a}, {NMINUS, 0}, {NIDENT, b}, {NMINUS, 0}, {NIDENT, c}}},
        {Toks{{NIDENT, a}, {NIDENT, b}, {NEXPON, 0}, {NIDENT, c}, {NEXPON, 0}},
         Toks{{L, 0}, {NIDENT, a}, {NEXPON, 0}, {NIDENT, b}, {R, 0}, {NEXPON, 0}, {NIDENT, c}}},
        {Toks{{NIDENT, a}, {NIDENT, b}, {NPLUS, 0}, {NUMNUS, 0}},
         Toks{{NUMNUS, 0}, {L, 0}, {NIDENT, a}, {NPLUS, 0}, {NIDENT, b}, {R, 0}}},
    };
    for (const Case& k : cases) {
        TREBLD(k.rpn.T(), k.rpn.P(), k.rpn.n(), 0);
        // The infix string may be longer than its source, since parentheses are added; the longest
        // here has 8 tokens. Results are read from index 1.
        int tok[64] = {}, pnt[64] = {}, n = 0;
        TRESCR(TREE.ROOT, tok, pnt, n);
        EXPECT_EQ(Toks::of(tok, pnt, n), k.infix) << k.rpn.show();
    }
}

TEST_F(RewriteTest, IndexPatternReducesToItsFirstToken) {
    const int n = var("N", TINT), l = var("L", TINT), m = var("M", TINT);
    // The string reads N - L + 1 + sixth - 1. With L in sixth place everything but N cancels and
    // one token is left; with M the result would be N - L + M, so all nine tokens must stay.
    auto pattern = [&](int sixth) {
        return Toks{{NIDENT, n}, {NIDENT, l}, {NMINUS, 0}, {NCONST, CT_INT_ONE}, {NPLUS, 0},
                    {NIDENT, sixth}, {NPLUS, 0}, {NCONST, CT_INT_ONE}, {NMINUS, 0}};
    };
    for (auto [sixth, expected] : {std::pair{l, 1}, std::pair{m, 9}}) {
        Toks s = pattern(sixth);
        // IL1ADSE rewrites its buffers in place, so it gets copies. Eleven elements are the unused
        // element 0, nine tokens and the closing NEOL.
        std::vector<int> tok(s.T(), s.T() + 11), pnt(s.P(), s.P() + 11);
        int len = 9;
        IL1ADSE(tok.data(), pnt.data(), len);
        EXPECT_EQ(len, expected);
    }
}

}  // namespace
}  // namespace zolt::test
