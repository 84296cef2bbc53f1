// The expression writer: operators, inserted parentheses, spacing letters,
// signed constants, intrinsic names and MAX/MIN chains.
#include "writer/exprwriter.h"

#include <gtest/gtest.h>

#include <vector>

#include "core/dotb.h"
#include "core/exptab.h"
#include "core/msg.h"
#include "core/xil.h"
#include "core/sftb.h"
#include "core/tmptab.h"
#include "expr/tree.h"
#include "writer_fixture.h"

namespace zolt {
namespace {

class ExprWriterTest : public test::WriterTest {
protected:
    void SetUp() override {
        WriterTest::SetUp();
        resetExprWriter();
        OPT.OLDNEWMODE = true;
        OPT.SPACEADD = true;
        OPT.SPACEMUL = OPT.SPACERELOPS = OPT.SPACELOGICAL = OPT.SPACEPARENS = OPT.SUBSPARENS = OPT.SPACESUBSOPS = false;
        OPT.SPACEIFREL = true;
        OPT.SUBSCOMMA = false;
        TDYBUF.KWCASE = 1;
        a = var("A", TREAL), b = var("B", TREAL), c = var("C", TREAL), d = var("D", TREAL), x = var("X", TREAL);
        i = var("I", TINT), j = var("J", TINT), k = var("K", TINT);
        xa = array("XA", TREAL, {1});
    }
    static std::string text(const test::Toks& s) {
        startStatement();
        TDYSCR(s.T(), s.P(), s.n());
        return built();
    }
    static std::pair<int, int> id(int s) { return {NIDENT, s}; }
    static std::pair<int, int> op(int t) { return {t, 0}; }
    int a = 0, b = 0, c = 0, d = 0, x = 0, i = 0, j = 0, k = 0, xa = 0;
};

TEST_F(ExprWriterTest, ParenthesesFollowTheTreeNotTheSource) {
    struct Case {
        test::Toks s;
        const char* want;
    };
    const Case cases[] = {
        {{id(a), id(b), id(c), op(NMINUS), op(NMINUS)}, "A - (B - C)"},
        {{id(a), id(b), id(c), op(NMINUS), op(NPLUS)}, "A + B - C"},
        {{id(a), id(b), id(c), op(NTIMES), op(NTIMES)}, "A*B*C"},
        {{id(a), id(b), op(NTIMES), id(c), op(NTIMES)}, "A*B*C"},
        {{id(i), id(j), op(NDIVID), id(k), op(NTIMES)}, "(I/J)*K"},
        {{id(a), id(b), op(NDIVID), id(c), op(NTIMES)}, "A/B*C"},
        {{id(a), id(b), id(c), op(NTIMES), op(NDIVID)}, "A/(B*C)"},
        {{id(a), id(b), id(c), op(NDIVID), op(NTIMES)}, "A*(B/C)"},
        {{id(a), id(b), op(NEXPON), id(c), op(NEXPON)}, "(A**B)**C"},
        {{id(a), id(b), op(NPLUS), op(NUMNUS)}, "-(A + B)"},
        {{id(x), id(a), id(b), op(NPLUS), op(NUMNUS), op(NTIMES)}, "X*(-(A + B))"},
        {{id(a), id(b), op(NPLUS), op(TK_SQUARE)}, "(A + B)**2"},
        {{id(x), op(TK_SQUARE)}, "X**2"},
    };
    for (const Case& t : cases) EXPECT_EQ(text(t.s), t.want) << t.want;
}

TEST_F(ExprWriterTest, RelationalSpellingByDirectionAndLetters) {
    const test::Toks cond{id(a), id(b), op(NLT), id(c), id(d), op(NGT), op(NAND)};
    EXPECT_EQ(text(cond), "A<B .AND. C>D");
    const test::Toks alone{id(a), id(b), op(NLT)};
    EXPECT_EQ(text(alone), "A < B");
    OPT.SPACERELOPS = true;
    EXPECT_EQ(text(cond), "A < B .AND. C > D");
    OPT.SPACERELOPS = false;
    OPT.OLDNEWMODE = false;
    EXPECT_EQ(text(cond), "A.LT.B .AND. C.GT.D");
    // Arithmetic blanks stop after the first dotted operator.
    OPT.SPACEIFREL = false;
    const test::Toks sums{id(a), id(b), op(NPLUS), id(c), id(d), op(NPLUS), op(NGT)};
    EXPECT_EQ(text(sums), "A + B.GT.C+D");
    TDYBUF.KWCASE = 2;
    EXPECT_EQ(text(alone), "A.lt.B");
}

TEST_F(ExprWriterTest, SignedConstants) {
    EXPECT_EQ(text({id(x), {NCONST, ic(-2)}, op(NEXPON)}), "X**(-2)");
    EXPECT_EQ(text({{NCONST, ic(-1)}}), "-1");
    EXPW.STMOPR = XTHEN;
    EXPECT_EQ(text({{NCONST, ic(-1)}, id(k), op(NLT)}), "(-1) < K");
}

// Integer constants, from the table or as a literal value (a negative
// pointer), in the direct writer and in the tree walk (a unary minus takes
// it): the digits, a negative value wrapped where it follows an operator,
// and the digits left in CNSTXT (a wrapped value is spelled apart).
TEST_F(ExprWriterTest, IntegerConstantsInBothWriters) {
    const struct {
        test::Toks s;
        const char* text;
        const char* last;  // CNSTXT afterwards; null: not read
    } cases[] = {
        {{id(x), {NCONST, ic(12)}, op(NPLUS)}, "X + 12", "12"},
        {{id(x), {NCONST, -12}, op(NPLUS)}, "X + 12", "12"},
        {{id(x), {NCONST, ic(0)}, op(NTIMES)}, "X*0", "0"},
        {{id(x), {NCONST, ic(-3)}, op(NPLUS)}, "X + (-3)", nullptr},
        {{id(x), {NCONST, ic(7)}, op(NEXPON)}, "X**7", "7"},
        {{id(x), {NCONST, ic(12)}, op(NPLUS), op(NUMNUS)}, "-(X + 12)", "12"},
        {{id(x), {NCONST, -40}, op(NTIMES), op(NUMNUS)}, "-X*40", "40"},
        {{id(x), {NCONST, ic(-2)}, op(NEXPON), op(NUMNUS)}, "-X**(-2)", nullptr},
        {{id(xa), op(NLPRN), {NCONST, ic(3)}, op(NRPRN)}, "XA(3)", "3"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(text(c.s), c.text);
        if (c.last != nullptr) {
            EXPECT_EQ(std::string(TDYBUF.CNSTXT, static_cast<std::size_t>(TDYBUF.CNSLEN)), c.last) << c.text;
        }
    }
}

TEST_F(ExprWriterTest, SubscriptsKeepArithmeticTight) {
    const test::Toks s{id(xa), op(NLPRN), id(i), {NCONST, ic(1)}, op(NPLUS), op(NRPRN)};
    EXPECT_EQ(text(s), "XA(I+1)");
    OPT.SPACESUBSOPS = true;
    EXPECT_EQ(text(s), "XA(I + 1)");
}

TEST_F(ExprWriterTest, IntrinsicNamesAndChains) {
    EXPECT_EQ(text({id(x), op(NSIN)}), "SIN(X)");
    OPT.SPACEPARENS = true;
    EXPECT_EQ(text({id(x), op(NSIN)}), "SIN ( X ) ");
    OPT.SPACEPARENS = false;
    TDYBUF.KWCASE = 2;
    EXPECT_EQ(text({id(x), op(NABS)}), "abs(X)");
    TDYBUF.KWCASE = 1;
    EXPECT_EQ(text({id(a), id(b), op(NMAX), id(c), op(NMAX)}), "MAX(A,B,C)");
    EXPECT_EQ(text({id(a), id(b), op(NMIN), id(c), id(d), op(NMIN), op(NMIN)}), "MIN(A,B,MIN(C,D))");
    EXPECT_EQ(text({id(a), id(b), op(NMAX), id(c), op(NMIN)}), "MIN(MAX(A,B),C)");
    EXPECT_EQ(text({id(i), id(j), op(NAMAX0), id(x), op(NMAX)}), "MAX(AMAX0(I,J),X)");
}

TEST_F(ExprWriterTest, NodesAreReleased) {
    const int before = TREE.NODCNT;
    text({id(a), id(b), op(NPLUS)});
    EXPECT_EQ(TREE.NODCNT, before);
}

// A stored expression is written from the table; one that was deleted is
// still written, with one report of the deleted string, not one per read.
TEST_F(ExprWriterTest, StoredExpressionsAndDeletedOnes) {
    const int e = expr({NIDENT, a, NIDENT, b, NPLUS, 0});
    startStatement();
    tdyExpr(e);
    EXPECT_EQ(built(), "A + B");
    EXPECT_EQ(test::heldCount(MSG_T, 41, "EXPGET-DELETED"), 0);

    EXPTAB.DUM(e) = DUM_HOLE;
    startStatement();
    tdyExpr(e);
    EXPECT_EQ(built(), "A + B");
    EXPECT_EQ(test::heldCount(MSG_T, 41, "EXPGET-DELETED"), 1);
}

// Read in place only where the look-up would find the string without a
// report: otherwise nothing is written and nothing reported, and the caller
// makes its own look-up (the one report).
TEST_F(ExprWriterTest, InPlaceWritingLeavesReportsToTheCaller) {
    const int stored = expr({NIDENT, a, NIDENT, b, NTIMES, 0});
    const int deleted = expr({NIDENT, c, NIDENT, d, NPLUS, 0});
    EXPTAB.DUM(deleted) = DUM_HOLE;
    const struct {
        int id;
        bool written;
        const char* text;
    } cases[] = {
        {stored, true, "A*B"},
        {deleted, false, ""},
        {0, false, ""},
        {-stored, false, ""},
        {EXPTAB_MAX + 1, false, ""},
    };
    for (const auto& c : cases) {
        startStatement();
        const int before = MSG.NMSG;
        EXPECT_EQ(tdyExprInPlace(c.id), c.written) << c.id;
        EXPECT_EQ(built(), c.text) << c.id;
        EXPECT_EQ(MSG.NMSG, before) << c.id;
    }
}

// Strings of simple operands (names, constants, loop indices, subscripted
// names) alone, in a list or around one binary operator are written without
// a tree; under tracing they take the tree walk. Both ways must leave the
// same lines, held run and parenthesis words, whatever the letters, the
// margin, the run before them and the argument-list context.
TEST_F(ExprWriterTest, SimpleStringsWrittenAsTheTreeWalkWritesThem) {
    const int y = array("Y", TREAL, {1, 1, 1});
    DO(INDX, 1) = i;
    // A symbol of a derived type that is no component.
    const int typed = var("T", TDERIV);
    SYM.Strcu[typed] = 16;
    const std::pair<int, int> idx{TK_LOOPIDX1, 1}, none{NDUM3, 0}, whole{TK_WHOLE, 0};
    // Function references: the argument count, then the function.
    const int f = var("F", TREAL);
    SYM.Kd[f] = KFUNC;
    auto args = [](int n) { return std::pair<int, int>{TK_ARGCOUNT, n}; };
    const std::pair<int, int> call{TK_FUNCREF, f};
    auto con = [](int c) { return std::pair<int, int>{NCONST, c}; };
    const int half = rc(".5"), big = enter("1.5D0", TDBLPR), minus = rc("-2.5");
    constexpr int ISHFTC_ID = 1749, SIZE_ID = 1792;
    auto f90 = [](int id, int count) { return std::pair<int, int>{id, count}; };
    // Implied-DO controls and lists and array constructors: their items,
    // then their token with the item count.
    auto ctl = [](int n) { return std::pair<int, int>{TK_IMPDOCTL, n}; };
    auto dolist = [](int n) { return std::pair<int, int>{TK_IMPDOLIST, n}; };
    auto cons = [](int n) { return std::pair<int, int>{TK_ARRCONS, n}; };
    // A scalar temporary; the name is the same at every write.
    TMPTAB.SNAME1[3] = static_cast<std::int32_t>('T' | '1' << 8 | ' ' << 16 | ' ' << 24);
    TMPTAB.SNAME2[3] = static_cast<std::int32_t>(' ' | ' ' << 8 | ' ' << 16 | ' ' << 24);
    const std::pair<int, int> temp{NTEMP, 3};
    // Array-intrinsic forms (TRANSPOSE, MATMUL, SPREAD, EOSHIFT): the count
    // from the form, or from the pointer word when it is set.
    constexpr int TRANSPOSE_FORM = 728, MATMUL_FORM = 729, SPREAD_FORM = 733, EOSHIFT_FORM = 744;
    auto form = [](int t, int count = 0) { return std::pair<int, int>{t, count}; };
    // Argument keywords: DIM, NCOPIES, SHIFT, and A1 written with its
    // pointer's number (A3).
    const std::pair<int, int> kwDim{KEYWORD_BASE + 17, 0}, kwNcopies{KEYWORD_BASE + 35, 0},
        kwShift{KEYWORD_BASE + 46, 0}, kwA3{KEYWORD_FIRST + 1, 3};
    const std::vector<test::Toks> strings = {
        {id(y), op(NLPRN), id(i), op(NRPRN)},
        {id(y), op(NLPRN), con(ic(-1)), op(NRPRN)},
        {id(y), op(NLPRN), id(i), op(NCOMMA), con(ic(2)), op(NCOMMA), idx, op(NRPRN)},
        {id(y), op(NLPRN), none, op(NCOLON), id(j), op(NCOMMA), whole, op(NCOMMA), con(ic(-3)), op(NCOLON), none,
         op(NRPRN)},
        {id(y), op(NLPRN), id(i), op(NCOLON), id(j), op(NRPRN)},
        {id(a), op(NCOMMA), id(b)},
        {con(ic(-1)), op(NCOMMA), con(minus), op(NCOMMA), id(y), op(NLPRN), idx, op(NCOMMA), id(k), op(NRPRN),
         op(NCOMMA), con(half)},
        {id(a), id(b), op(NPLUS)},
        {id(a), con(ic(-2)), op(NEXPON)},
        {con(ic(-1)), id(k), op(NLT)},
        {id(y), op(NLPRN), id(i), op(NRPRN), con(big), op(NGE)},
        {id(a), id(y), op(NLPRN), id(j), op(NCOMMA), con(ic(-4)), op(NRPRN), op(NMINUS)},
        {id(a), id(b), op(NAND)},
        {id(a), con(minus), op(NDIVID)},
        {idx, id(j), op(NCNCAT)},
        {id(y), op(NLPRN), id(i), con(ic(1)), op(NPLUS), op(NCOMMA), id(j), con(ic(-1)), op(NMINUS), op(NCOMMA),
         con(ic(2)), id(k), op(NTIMES), op(NRPRN)},
        {id(y), op(NLPRN), id(i), con(ic(-2)), op(NEXPON), op(NRPRN), id(y), op(NLPRN), idx, id(j), op(NDIVID),
         op(NRPRN), op(NPLUS)},
        // A dotted operator in one subscript leaves the arithmetic after it
        // without blanks.
        {id(y), op(NLPRN), id(i), id(j), op(NEQ), op(NRPRN), op(NCOMMA), id(y), op(NLPRN), id(i), id(j), op(NPLUS),
         op(NRPRN)},
        {id(typed), op(NLPRN), con(ic(2)), op(NRPRN)},
        {id(typed), id(a), op(NPLUS)},
        // Nested operators, with the parentheses their order needs.
        {id(a), id(b), op(NMINUS), con(ic(2)), op(NGT)},
        {id(a), id(b), id(k), op(NTIMES), op(NPLUS)},
        {id(a), id(b), op(NPLUS), id(k), op(NTIMES)},
        {id(a), id(b), id(k), op(NMINUS), op(NMINUS)},
        {id(a), id(b), id(k), op(NPLUS), op(NMINUS)},
        {id(a), id(b), id(k), op(NDIVID), op(NDIVID)},
        {id(a), id(b), id(k), op(NTIMES), op(NDIVID)},
        {id(a), id(b), op(NTIMES), id(k), op(NDIVID)},
        {id(a), id(b), id(k), op(NDIVID), op(NTIMES)},
        {id(a), id(b), op(NEXPON), id(k), op(NEXPON)},
        {id(a), id(b), id(k), op(NEXPON), op(NEXPON)},
        {id(a), con(ic(-2)), op(NEXPON), id(b), op(NTIMES), con(minus), op(NDIVID)},
        {id(a), con(ic(-1)), id(b), op(NTIMES), op(NMINUS)},
        {id(a), id(b), op(NCNCAT), idx, op(NCNCAT)},
        {id(a), id(b), op(NLT), id(k), con(ic(1)), op(NGE), op(NAND)},
        {id(a), id(b), op(NEQ), id(y), op(NLPRN), id(i), op(NRPRN), id(k), op(NPLUS), con(ic(1)), op(NGT), op(NAND),
         id(a), op(NOR)},
        {id(y), op(NLPRN), id(i), op(NRPRN), id(y), op(NLPRN), id(j), op(NCOMMA), con(ic(-4)), op(NRPRN), id(y),
         op(NLPRN), idx, id(j), op(NMINUS), op(NRPRN), op(NTIMES), op(NPLUS), con(half), op(NMINUS)},
        {id(a), id(b), op(NPLUS), id(k), id(j), op(NMINUS), op(NTIMES), id(a), id(b), op(NDIVID), op(NEXPON)},
        // Function references, alone, as operands and as arguments.
        {id(a), id(b), args(2), call},
        {args(0), call},
        {id(a), args(1), call, id(b), op(NPLUS)},
        {args(0), call, con(ic(2)), op(NTIMES)},
        {id(a), id(b), op(NMINUS), id(y), op(NLPRN), id(i), op(NRPRN), con(ic(-1)), args(3), call, id(k), op(NGT)},
        {id(a), args(1), call, args(1), call, con(minus), args(2), call},
        {con(ic(-3)), args(1), call, id(b), args(1), call, op(NDIVID)},
        // Intrinsic references: Fortran 77 ones by their fixed argument
        // count, Fortran 90 ones by the count in their pointer word.
        {id(x), op(NABS)},
        {id(a), con(minus), op(NMOD)},
        {id(a), id(b), op(NPLUS), con(ic(2)), op(NMOD), op(NREAL)},
        {id(a), op(NSIN), id(b), op(NTIMES), id(y), op(NLPRN), idx, op(NRPRN), op(NCOS), op(NMINUS)},
        {id(a), id(b), op(NMINUS), op(NSIN), con(ic(-1)), op(NEXPON)},
        {id(b), id(k), op(NTIMES), args(1), call, op(NABS), id(a), op(NDIVID)},
        {id(i), con(ic(-2)), id(j), f90(ISHFTC_ID, 3)},
        {id(i), id(j), op(NPLUS), con(ic(2)), id(k), con(ic(1)), op(NMINUS), f90(ISHFTC_ID, 3), id(k), op(NGT)},
        {id(y), op(NLPRN), id(i), op(NCOLON), id(j), op(NRPRN), f90(SIZE_ID, 1), con(ic(1)), op(NPLUS)},
        // Temporaries as operands and subscripts.
        {temp, id(a), op(NPLUS)},
        {id(y), op(NLPRN), temp, op(NRPRN), id(b), op(NGT)},
        {id(y), op(NLPRN), temp, op(NCOLON), id(j), op(NRPRN), op(NCOMMA), temp},
        {temp, op(NABS), id(y), op(NLPRN), temp, op(NRPRN), con(minus), op(NTIMES), op(NMINUS)},
        // Implied-DO lists: one item and a three-item control, two items and
        // a step, one inside another.
        {id(y), op(NLPRN), id(i), op(NRPRN), id(i), con(ic(1)), id(k), ctl(3), dolist(2)},
        {id(a), id(y), op(NLPRN), id(i), op(NRPRN), id(i), con(ic(1)), id(k), con(ic(-2)), ctl(4), dolist(3)},
        {id(y), op(NLPRN), id(i), op(NCOMMA), id(j), op(NRPRN), id(i), con(ic(1)), id(k), ctl(3), dolist(2), id(j),
         id(k), con(ic(-1)), op(NPLUS), con(minus), ctl(3), dolist(2)},
        // As items of a comma list, beside operators and references.
        {con(ic(-1)), op(NCOMMA), id(a), op(NCOMMA), id(y), op(NLPRN), id(i), op(NRPRN), id(i), con(ic(1)), id(k),
         ctl(3), dolist(2)},
        {id(a), id(i), op(NTIMES), id(i), con(ic(1)), id(k), ctl(3), dolist(2), op(NCOMMA), id(b), con(ic(1)),
         op(NPLUS), op(NCOMMA), id(a), args(1), call},
        {id(a), id(b), op(NPLUS), op(NCOMMA), id(y), op(NLPRN), id(i), op(NRPRN), con(minus), op(NTIMES)},
        // Array constructors of one, two and three items, under a reference
        // and an intrinsic.
        {id(x), cons(1)},
        {id(a), id(b), con(ic(1)), op(NPLUS), cons(2)},
        {id(a), con(minus), id(y), op(NLPRN), idx, op(NRPRN), cons(3)},
        {id(i), id(i), con(ic(1)), id(k), ctl(3), dolist(2), cons(1), f90(SIZE_ID, 1)},
        {id(a), id(b), cons(2), args(1), call, id(c), op(NTIMES)},
        // Unary minus and .NOT.: at the root, below operators, over sums,
        // products, powers and relations, one over another, in a list and
        // as an argument.
        {id(a), op(NUMNUS)},
        {con(ic(2)), op(NUMNUS)},
        {con(minus), op(NUMNUS)},
        {id(a), id(b), op(NUMNUS), op(NTIMES)},
        {id(a), id(b), op(NPLUS), op(NUMNUS)},
        {id(a), id(b), op(NMINUS), op(NUMNUS), id(c), op(NPLUS)},
        {id(a), id(b), op(NTIMES), op(NUMNUS)},
        {id(a), id(b), op(NEXPON), op(NUMNUS), con(ic(1)), op(NMINUS)},
        {id(a), op(NUMNUS), op(NUMNUS)},
        {id(a), op(NNOT)},
        {temp, op(NNOT)},
        {id(a), con(ic(2)), op(NLT), op(NNOT)},
        {id(a), op(NNOT), op(NNOT)},
        {id(a), id(b), op(NOR), op(NNOT), op(NNOT)},
        {id(a), op(NNOT), id(b), id(c), op(NEQ), op(NAND)},
        {id(a), id(b), op(NAND), op(NNOT), id(c), op(NOR)},
        {id(a), op(NCOMMA), id(b), op(NUMNUS), op(NCOMMA), id(c), op(NNOT)},
        {id(a), op(NUMNUS), args(1), call, id(x), id(k), op(NUMNUS), op(NPLUS), op(NABS), op(NMINUS)},
        {id(y), op(NLPRN), id(i), op(NRPRN), op(NUMNUS), id(i), con(ic(1)), id(k), ctl(3), dolist(2)},
        // Array operations: one operand, two, and a mask.
        {id(xa), op(NRSUM)},
        {id(a), id(y), op(NLPRN), none, op(NCOLON), id(j), op(NCOMMA), id(i), op(NCOMMA), whole, op(NRPRN), op(NRSUM),
         op(NPLUS)},
        {id(xa), con(ic(2)), op(NGT), op(NRCNT), id(k), op(NGE), op(NNOT)},
        {id(xa), id(y), op(NLPRN), whole, op(NCOMMA), id(i), op(NCOMMA), id(j), op(NRPRN), op(NRDOT), op(NUMNUS)},
        {id(xa), id(xa), con(half), op(NGT), op(NMSUM), id(b), op(NTIMES)},
        {id(xa), id(xa), id(a), op(NLE), op(NMMAXL), op(NCOMMA), id(xa), op(NRMAXV)},
        // Subscript ranges with an operator in a bound, and triplets.
        {id(y), op(NLPRN), none, op(NCOLON), id(j), con(ic(1)), op(NMINUS), op(NRPRN)},
        {id(y), op(NLPRN), id(i), con(ic(-1)), op(NPLUS), op(NCOLON), id(j), op(NCOMMA), con(ic(2)), op(NRPRN),
         id(a), op(NTIMES)},
        {id(y), op(NLPRN), con(ic(1)), op(NCOLON), id(k), op(NCOLON), con(ic(2)), op(NCOMMA), whole, op(NCOMMA),
         none, op(NCOLON), none, op(NCOLON), con(ic(-1)), op(NRPRN), op(NRSUM)},
        {id(y), op(NLPRN), id(i), idx, op(NTIMES), op(NCOLON), id(j), con(ic(1)), op(NMINUS), op(NCOLON), id(k),
         con(ic(2)), op(NEXPON), op(NRPRN), op(NUMNUS)},
        // Array-intrinsic forms, alone, nested and under operators.
        {id(xa), id(y), form(MATMUL_FORM)},
        {id(a), form(TRANSPOSE_FORM), id(b), form(MATMUL_FORM), id(c), op(NPLUS)},
        {id(a), id(y), op(NLPRN), whole, op(NCOMMA), id(i), op(NRPRN), form(MATMUL_FORM), op(NUMNUS), id(k),
         op(NTIMES)},
        {id(xa), con(ic(2)), id(k), form(SPREAD_FORM, 3)},
        // Keyword arguments: under intrinsics of two and three arguments,
        // with negative and compound values, and as an item of a list.
        {id(xa), kwDim, con(ic(1)), op(TK_KEYARG), f90(SIZE_ID, 2)},
        {id(i), kwShift, con(ic(-2)), op(TK_KEYARG), kwA3, id(j), id(k), op(NMINUS), op(TK_KEYARG), f90(ISHFTC_ID, 3)},
        {id(xa), kwDim, con(ic(2)), op(TK_KEYARG), kwNcopies, id(k), con(ic(1)), op(NPLUS), op(TK_KEYARG),
         form(SPREAD_FORM, 3), id(a), op(NTIMES)},
        {id(a), op(NCOMMA), kwA3, con(minus), op(TK_KEYARG)},
    };
    // A list long enough to pass 100 lines on a narrow margin.
    test::Toks longList{id(a)};
    for (int n = 0; n < 400; ++n) longList.add(NCOMMA).add(NIDENT, n % 2 ? b : y).add(NLPRN).add(NIDENT, i).add(NRPRN);
    struct Setting {
        const char* name;
        void (*apply)();
    };
    const Setting settings[] = {
        {"default", [] {}},
        {"every blank",
         [] {
             OPT.SPACEADD = OPT.SPACEMUL = OPT.SPACERELOPS = OPT.SPACELOGICAL = OPT.SPACEPARENS = true;
             OPT.SUBSPARENS = OPT.SPACESUBSOPS = OPT.SUBSCOMMA = OPT.ARGCOMMA = OPT.SPACEPOWCAT = true;
         }},
        {"blanks off",
         [] {
             OPT.SUBSPARENS = OPT.SUBSCOMMA = OPT.ARGCOMMA = OPT.SPACERELOPS = true;
             TDYBUF.SPCOK = false;
         }},
        {"dotted, lower case",
         [] {
             OPT.OLDNEWMODE = false;
             TDYBUF.KWCASE = 2;
         }},
        {"narrow", [] { OPT.MARGIN = 9; }},
        {"in an argument list",
         [] {
             EXPW.ARGCTX = true;
             EXPW.OPNPAR = 1;
             EXPW.INSUB = true;
             OPT.SUBSCOMMA = true;
         }},
        {"condition", [] { EXPW.STMOPR = XTHEN; }},
    };
    struct Written {
        std::vector<std::string> lines;
        std::string run;
        int opnpar, opncal;
        bool insub, redo;
        bool operator==(const Written&) const = default;
    };
    auto write = [](const test::Toks& s, const Setting& setting, const char* before, bool tree) {
        resetExprWriter();
        EXPW.STMOPR = XASSGN;
        startStatement();
        OPT.MARGIN = 66;
        setting.apply();
        tdyToken(before);
        const int mark = TREE.NODCNT + 1;
        TREE.VARIETY[mark] = -77;
        OPT.TRCALL = tree;
        TDYSCR(s.T(), s.P(), s.n());
        OPT.TRCALL = false;
        if (!tree) {
            EXPECT_EQ(TREE.VARIETY[mark], -77) << "a tree was built for " << s.show();
        }
        Written w{{}, std::string(runText()), EXPW.OPNPAR, EXPW.OPNCAL,
                  EXPW.INSUB, TDYBUF.REDOFL};
        for (int k = 1; k <= TDYBUF.LINCNT; ++k) w.lines.emplace_back(lineText(k));
        TDYRFM(0);
        return w;
    };
    const OptionWords saved = OPT;
    for (const Setting& setting : settings) {
        for (const char* before : {"", "X = (", "CALL S(Q, "}) {
            for (const test::Toks& s : strings) {
                const Written direct = write(s, setting, before, false), walked = write(s, setting, before, true);
                EXPECT_EQ(direct, walked) << setting.name << " after \"" << before << "\": " << s.show() << "\n"
                                          << direct.lines.back() << "\n" << walked.lines.back();
                OPT = saved;
            }
        }
        // Strings left to the tree: a quotient under a product, which is
        // parenthesised by the operands' types, and an operator that takes
        // an item before a list comma as its operand.
        const test::Toks quotient{id(i), id(j), op(NDIVID), id(k), op(NTIMES)};
        const test::Toks across{id(a), op(NCOMMA), id(b), op(NCOMMA), id(c), op(NPLUS)};
        // EOSHIFT's form, whose third argument may need the DIM keyword.
        const test::Toks eoshift{id(xa), con(ic(1)), con(ic(2)), form(EOSHIFT_FORM)};
        for (const test::Toks* toks : {&quotient, &across, &eoshift}) {
            startStatement();
            const int mark = TREE.NODCNT + 1;
            TREE.VARIETY[mark] = -77;
            TDYSCR(toks->T(), toks->P(), toks->n());
            EXPECT_NE(TREE.VARIETY[mark], -77) << setting.name;
            TDYRFM(0);
        }
        const Written direct = write(longList, setting, "", false), walked = write(longList, setting, "", true);
        EXPECT_EQ(direct, walked) << setting.name << ": the long list";
        // On the narrow margin it passes 100 lines and is written again.
        if (std::string_view(setting.name) == "narrow") {
            EXPECT_TRUE(walked.redo);
        }
        OPT = saved;
    }
}

// A record whose UNION holds two MAPs: a component of a map is reached
// through the map that holds it; names outside every map stay as they are.
TEST_F(ExprWriterTest, ComponentChainsThroughUnionMaps) {
    auto list = [](std::vector<std::pair<int, int>> items) {
        std::vector<int> tok{0}, pnt{0};
        for (auto [t, p] : items) {
            tok.push_back(t);
            pnt.push_back(p);
        }
        return static_cast<std::int16_t>(SFTADD(static_cast<int>(items.size()), tok.data(), pnt.data()));
    };
    const int shape = var("SHAPE", TDERIV), outer = var("OUTER", TDERIV);
    const int kind = var("KIND", TCHAR), sides = var("SIDES", TINT), radius = var("RADIUS", TREAL);
    const int map1 = var("MAP1", TDERIV), map2 = var("MAP2", TDERIV), other = var("OTHER", TREAL);
    SYM.Dlen[shape] = list({{NIDENT, kind}});
    // A marker entry of the union layout comes first: it names no map.
    SYM.Equv[shape] = list({{-3, 1001}, {NIDENT, map1}, {NIDENT, map2}});
    SYM.Dlen[map1] = list({{NIDENT, sides}});
    SYM.Dlen[map2] = list({{NIDENT, radius}});
    SYM.Dlen[outer] = list({{NIDENT, shape}});
    struct Case {
        std::vector<int> chain, want;
    };
    const Case cases[] = {
        {{shape, radius}, {map2, radius}},
        {{shape, sides}, {map1, sides}},
        {{shape, kind}, {shape, kind}},
        {{shape, other}, {shape, other}},
        {{outer, shape, radius}, {outer, map2, radius}},
        {{radius}, {radius}},
    };
    for (const Case& c : cases) {
        std::vector<int> chain = c.chain;
        TDYVAXST(chain.data(), static_cast<int>(chain.size()));
        EXPECT_EQ(chain, c.want);
    }
}

}  // namespace
}  // namespace zolt
