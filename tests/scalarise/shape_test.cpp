// The shape walk on hand-made token strings: extents of sections, ranks,
// the combination of operands and the comparison of shapes.
#include "scalarise/ascf8x.h"

#include <string>
#include <vector>

#include "core/adtab.h"
#include "core/msg.h"
#include "core/symbits.h"
#include "core/symtab.h"
#include "core/xil.h"
#include "driver/mainpg.h"
#include "core/options.h"
#include "core/runstate.h"
#include "core/ctab.h"
#include "core/sftb.h"
#include "expr/sotb.h"
#include "core/tokens.h"
#include "expr/tree.h"
#include "scalarise/extcopy.h"
#include "scalarise/shape.h"
#include "scalarise/shapecmb.h"
#include "scalarise/asblok.h"
#include "scalarise/funcref.h"
#include "core/exptab.h"
#include "scalarise/shape_fixture.h"
#include "support/fixture.h"
#include "support/messages.h"

namespace zolt {
namespace {

using test::T;

// Expressions are given as tokens in reverse Polish order, except that a subscript list keeps its
// parentheses, commas and colons. The helpers turn such a string into the arrays that start at
// slot 1 and end with NEOL, call the routine under test and render extents as text for comparison.
class ShapeTest : public test::TokenStringTest {
protected:
    // Symbol table indexes, filled in by SetUp: arrays A(10), M(3,4), integer V(5), real R(5) and
    // B(N), and the scalars N, K and X.
    int A = 0, B = 0, M = 0, N = 0, K = 0, X = 0, V = 0, R = 0;

    void SetUp() override {
        TokenStringTest::SetUp();
        N = scalar("N", TINT);
        K = scalar("K", TINT);
        X = scalar("X", TREAL);
        A = array("A", {10});
        M = array("M", {3, 4});
        // V is INTEGER and so can serve as a vector subscript; R has the same extent but is REAL,
        // which makes it an invalid one.
        V = array("V", {5}, TINT);
        R = array("R", {5}, TREAL);
        // B(N): a bound that is a variable.
        B = declare("B", KARRAY, TREAL);
        std::int32_t pdim[2] = {0, 0}, pstrt[2] = {0, CT_INT_ONE}, pend[2] = {0, 0}, pcum[3] = {};
        const int tok[2] = {0, NIDENT}, pnt[2] = {0, N};
        // The upper bound is an expression, stored as the negated number that SFTADD returns,
        // where array() puts the index of a constant. The extent in pdim stays 0 because it is not
        // known.
        pend[1] = -SFTADD(1, tok, pnt);
        SYM.Ptkd[B] = static_cast<std::int16_t>(ADDARR2(1, pdim, pstrt, pend, pcum, 0));
    }

    static int scalar(const std::string& name, int type) { return declare(name, KSCA, type); }
    // The tokens of S in TOK/PNT[1..], ended.
    static int fill(const std::vector<T>& s, std::vector<int>& tok, std::vector<int>& pnt) {
        tok = {0};
        pnt = {0};
        for (const T& t : s) tok.push_back(t.tok), pnt.push_back(t.pnt);
        // The end token is stored but not counted in the returned length, which is the form the
        // routines under test expect.
        tok.push_back(NEOL), pnt.push_back(0);
        return static_cast<int>(s.size());
    }
    // Returns the number of the stored expression, which the tests use as an operand of XILADD.
    static int store(const std::vector<T>& s) {
        std::vector<int> tok, pnt;
        const int n = fill(s, tok, pnt);
        return EXPADD(n, tok.data(), pnt.data());
    }

    // Walks the string; its result entry and status.
    static int walk(const std::vector<T>& s, int& status) {
        std::vector<int> tok{0}, pnt{0};
        for (const T& t : s) tok.push_back(t.tok), pnt.push_back(t.pnt);
        tok.push_back(NEOL), pnt.push_back(0);
        int result = 0;
        // The walk delivers its shape as an entry number in result; entry 0 stands for a scalar.
        ASCF8X(tok.data(), pnt.data(), static_cast<int>(s.size()), 0, result, status);
        return result;
    }
    static int rank(const std::vector<T>& s, int& status) {
        std::vector<int> tok{0}, pnt{0};
        for (const T& t : s) tok.push_back(t.tok), pnt.push_back(t.pnt);
        tok.push_back(NEOL), pnt.push_back(0);
        // Unlike walk(), this yields the rank itself and no shape entry.
        return ASRANK(tok.data(), pnt.data(), static_cast<int>(s.size()), 0, status);
    }
    // An extent in reverse Polish words: names, integer values, operators.
    static std::string text(int extent) {
        // The words start at slot 1, so an extent of up to 63 tokens fits.
        int tok[64], pnt[64], n = 0;
        SOTGET(extent, tok, pnt, n);
        return tokensText(tok, pnt, n);
    }
    static std::vector<std::string> extents(int entry) {
        std::vector<std::string> out;
        // A scalar has rank 0 and gives an empty list.
        for (int d = 1; d <= shapeRank(entry); ++d) out.push_back(text(SHP.SHXTNT[entry][d]));
        return out;
    }
};

// A(l:u:s) as tokens.
std::vector<T> section(T base, std::vector<std::vector<T>> subs) {
    // M(2, 1:4:3) becomes M ( 2 , 1 : 4 : 3 ). The closing parenthesis is written behind the last
    // subscript, so at least one subscript must be given.
    std::vector<T> out{base, {NLPRN, 0}};
    for (std::size_t k = 0; k < subs.size(); ++k) {
        out.insert(out.end(), subs[k].begin(), subs[k].end());
        out.push_back({k + 1 < subs.size() ? NCOMMA : NRPRN, 0});
    }
    return out;
}

TEST_F(ShapeTest, ExtentsOfSections) {
    struct Case {
        const char* what;
        std::vector<T> expr;
        std::vector<std::string> extents;
    };
    // The extent is (upper - lower + step) / step and never below zero: M(2, 1:4:3) gives
    // (4-1+3)/3 = 2, while A(3:1) would give -1 and becomes 0. A single subscript such as K
    // removes its dimension, an omitted bound comes from the declaration, and a vector subscript
    // contributes its own extent.
    const Case cases[] = {
        // (N - 2 + 2) / 2 after clean-up.
        {"A(2:N:2)", section(id(A), {{c(2), op(NCOLON), id(N), op(NCOLON), c(2)}}), {"N 2 /"}},
        // N - 1 + 1 loses its last four tokens.
        {"A(1:N)", section(id(A), {{c(1), op(NCOLON), id(N)}}), {"N"}},
        {"A(3:1)", section(id(A), {{c(3), op(NCOLON), c(1)}}), {"0"}},
        {"A(2:10)", section(id(A), {{c(2), op(NCOLON), c(10)}}), {"9"}},
        {"A(:)", section(id(A), {{omitted(), op(NCOLON), omitted()}}), {"10"}},
        {"M(:, K)", section(id(M), {{omitted(), op(NCOLON), omitted()}, {id(K)}}), {"3"}},
        {"M(2, 1:4:3)", section(id(M), {{c(2)}, {c(1), op(NCOLON), c(4), op(NCOLON), c(3)}}), {"2"}},
        {"M", {id(M)}, {"3", "4"}},
        {"A(V)", section(id(A), {{id(V)}}), {"5"}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        // Drops the entries made by the previous case, so each walk starts from the same table.
        SHP.count = SHAPE_KEPT;
        int status = 0;
        const int e = walk(k.expr, status);
        EXPECT_EQ(status, SHAPE_OK);
        EXPECT_EQ(extents(e), k.extents);
    }
    // An empty section is valid, so it draws no message either.
    EXPECT_EQ(MSG.NMSG, 0);
}

TEST_F(ShapeTest, RanksWithAndWithoutWalk) {
    int status = 0;
    // Taken before the first call, so that an unchanged count shows that no node was built.
    const int nodes = TREE.NODCNT;
    EXPECT_EQ(rank({id(M)}, status), 2);
    EXPECT_EQ(TREE.NODCNT, nodes);  // a bare name needs no tree
    EXPECT_EQ(rank({id(X)}, status), 0);
    EXPECT_EQ(rank(section(id(M), {{c(1), op(NCOLON), c(3)}, {c(2)}}), status), 1);
    EXPECT_EQ(status, SHAPE_OK);
    EXPECT_EQ(rank({id(X), c(1), op(NPLUS)}, status), 0);
    EXPECT_EQ(rank({id(M), c(2), op(NTIMES)}, status), 2);
    EXPECT_EQ(rank(section(id(A), {{id(K)}}), status), 0);
    // Only the rank is wanted: bounds known at run time only do not stop it,
    // and nothing is copied.
    EXPECT_EQ(rank(section(id(B), {{omitted(), op(NCOLON), omitted()}}), status), 1);
    EXPECT_EQ(XCOPY.count, 0);
    EXPECT_EQ(MSG.NMSG, 0);
}

// A function whose result is an array: its declared extents name its own
// dummies, so the walk cannot tell the shape and a scalarising pass leaves
// the statement as written, without a message. A scalar function's value
// combines with an array as before.
TEST_F(ShapeTest, ArrayValuedFunctionLeavesTheStatement) {
    const int F = declare("F", KFUNC, TREAL);
    // The flag together with the array description in Commn makes F array-valued; A's description
    // is borrowed for it. G gets neither and so returns a scalar.
    setSymBit(3, F, BS3ARRAY);
    SYM.Commn[F] = SYM.Ptkd[A];
    const int G = declare("G", KFUNC, TREAL);
    // This reads F(A) + A: the first A is the argument, and the count and the function follow it.
    const std::vector<T> arrayCall{id(A), {TK_ARGCOUNT, 1}, {TK_FUNCREF, F}, id(A), op(NPLUS)};
    const std::vector<T> scalarCall{id(A), {TK_ARGCOUNT, 1}, {TK_FUNCREF, G}, id(A), op(NPLUS)};
    int status = 0;
    walk(arrayCall, status);
    EXPECT_TRUE(RUN.GIVEUP);
    EXPECT_EQ(MSG.NMSG, 0);
    // The flag stays set until someone clears it, and the next check must speak for the second
    // walk alone.
    RUN.GIVEUP = false;
    const int h = walk(scalarCall, status);
    EXPECT_FALSE(RUN.GIVEUP);
    // The call counts as a scalar, so the sum takes the shape of the other operand.
    EXPECT_EQ(extents(h), std::vector<std::string>{"10"});
}

TEST_F(ShapeTest, CombinationOfOperands) {
    struct Case {
        const char* what;
        std::vector<T> expr;
        int status;
        int warnings;
        int errors;
    };
    // Builds the rank-1 section S(lo:hi), where either bound may be several tokens long.
    const auto sec = [&](int s, std::vector<T> lo, std::vector<T> hi) {
        std::vector<T> sub = lo;
        sub.push_back(op(NCOLON));
        sub.insert(sub.end(), hi.begin(), hi.end());
        return section(id(s), {sub});
    };
    // Both operands first, then the operator. The left operand is taken by value because it is
    // extended into the result.
    const auto plus = [](std::vector<T> a, const std::vector<T>& b) {
        a.insert(a.end(), b.begin(), b.end());
        a.push_back(op(NPLUS));
        return a;
    };
    // Shapes are compared after clean-up: A(2:N+1) has N+1-2+1 = N elements and so matches A(1:N).
    // N against K may or may not agree, which earns a warning; 10 against 9, or rank 2 against
    // rank 1, is a certain mismatch and an error. A scalar operand fits any shape.
    const Case cases[] = {
        {"A(1:N) + A(1:N)", plus(sec(A, {c(1)}, {id(N)}), sec(A, {c(1)}, {id(N)})), SHAPE_OK, 0, 0},
        {"A(1:N) + A(2:N+1)", plus(sec(A, {c(1)}, {id(N)}), sec(A, {c(2)}, {id(N), c(1), op(NPLUS)})), SHAPE_OK, 0, 0},
        {"A(1:N) + A(1:K)", plus(sec(A, {c(1)}, {id(N)}), sec(A, {c(1)}, {id(K)})), SHAPE_UNPROVED, 1, 0},
        {"A(1:10) + A(1:9)", plus(sec(A, {c(1)}, {c(10)}), sec(A, {c(1)}, {c(9)})), SHAPE_ERROR, 0, 1},
        {"M + A(:)", plus({id(M)}, sec(A, {omitted()}, {omitted()})), SHAPE_ERROR, 0, 1},
        {"2.0 * A(:)", {c(2), id(A), op(NTIMES)}, SHAPE_OK, 0, 0},
        {"A(V(2:4))", section(id(A), {{id(V), op(NLPRN), c(2), op(NCOLON), c(4), op(NRPRN)}}), SHAPE_OK, 0, 0},
        {"A(R)", section(id(A), {{id(R)}}), SHAPE_ERROR, 0, 1},
        {"A(:, 1)", section(id(A), {{omitted(), op(NCOLON), omitted()}, {c(1)}}), SHAPE_ERROR, 0, 1},
    };
    // ASW is shared state, so the switch is turned off again at the end of the test.
    ASW.CHECKPASS = true;
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        SHP.count = SHAPE_KEPT;
        // The counters run on from case to case, so each case is judged by the difference.
        const int w = MSG.MSGCNT[MSG_W], s = MSG.MSGCNT[MSG_S];
        int status = 0;
        walk(k.expr, status);
        EXPECT_EQ(status, k.status);
        EXPECT_EQ(MSG.MSGCNT[MSG_W] - w, k.warnings);
        EXPECT_EQ(MSG.MSGCNT[MSG_S] - s, k.errors);
        // Keeps a case that gave up from influencing the next one.
        RUN.GIVEUP = false;
    }
    ASW.CHECKPASS = false;
}

TEST_F(ShapeTest, ComparisonOfEntries) {
    // Builds a shape entry directly, without a walk. Extents are stored from slot 1, so ext[0]
    // belongs to dimension 1.
    const auto entry = [](std::vector<int> ext) {
        const int e = newShapeEntry();
        SHP.SHRANK[e] = static_cast<int>(ext.size());
        for (std::size_t d = 0; d < ext.size(); ++d) SHP.SHXTNT[e][d + 1] = ext[d];
        return e;
    };
    const auto extent = [](std::vector<T> s) {
        std::vector<int> tok{0}, pnt{0};
        for (const T& t : s) tok.push_back(t.tok), pnt.push_back(t.pnt);
        int n = static_cast<int>(s.size());
        return ESOTEXT(n, tok.data(), pnt.data());
    };
    const int n = extent({id(N)}), n1 = extent({id(N), c(1), op(NPLUS)}), k = extent({id(K)});
    const int ten = extent({c(10)}), unknown = unknownExtent();
    struct Case {
        const char* what;
        // The operands are shape entries, with 0 for a scalar.
        int a, b, result;
    };
    // N and N+1 differ by 1 whatever N holds, so they are proved different; N and K could be
    // equal. One dimension proved different decides the result even after one that is merely
    // uncertain, as the last case shows, so the comparison must not stop at the first doubt.
    const Case cases[] = {
        {"array and scalar", entry({n}), 0, SHAPES_DIFFER},
        {"scalar and scalar", 0, 0, SHAPES_CONFORM},
        {"N and N+1", entry({n}), entry({n1}), SHAPES_DIFFER},
        {"N and K", entry({n}), entry({k}), SHAPES_MAY_DIFFER},
        {"unknown and 10", entry({unknown}), entry({ten}), SHAPES_MAY_DIFFER},
        {"ranks differ", entry({ten}), entry({ten, ten}), SHAPES_DIFFER},
        {"N,10 and N,10", entry({n, ten}), entry({n, ten}), SHAPES_CONFORM},
        {"unknown then differing", entry({unknown, n}), entry({ten, n1}), SHAPES_DIFFER},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Starts at -1 so that a result that was never set fails the check.
        int result = -1;
        ASSHCP(c.a, c.b, result);
        EXPECT_EQ(result, c.result);
    }
    // The silent test: a scalar conforms with anything.
    const Case silent[] = {
        {"array and scalar", entry({n}), 0, SHAPE_OK},
        {"N and N+1", entry({n}), entry({n1}), SHAPE_ERROR},
        {"N and K", entry({n}), entry({k}), SHAPE_UNPROVED},
        {"ranks differ", entry({ten}), entry({ten, ten}), SHAPE_ERROR},
        {"N,10 and N,10", entry({n, ten}), entry({n, ten}), SHAPE_OK},
        {"unknown then differing", entry({unknown, n}), entry({ten, n1}), SHAPE_ERROR},
    };
    for (const Case& c : silent) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(ASCFND1(c.a, c.b), c.result);
    }
    EXPECT_TRUE(ASUNKN(unknown));
    EXPECT_FALSE(ASUNKN(ten));
}

}  // namespace
}  // namespace zolt

namespace zolt {
namespace {

// REAL and CMPLX with KIND in element form: the KIND value chooses the
// precision; a KIND that is no constant stays.
TEST_F(ShapeTest, RealWithKindInElementForm) {
    // The element form writes its subscript with this variable, which the fixture does not
    // declare.
    ASW.J[1] = scalar("J1", TINT);
    const int k8 = ECINT(8), k4 = ECINT(4);
    struct Case {
        const char* what;
        T kind;
        int token;
    };
    // A constant KIND of 8 or 4 selects a conversion token of its own; with the variable K, the
    // token 747 appended below has to survive.
    const Case cases[] = {
        {"REAL(A(1:3), 8)", {NCONST, k8}, NDBLE},
        {"REAL(A(1:3), 4)", {NCONST, k4}, NREAL},
        {"REAL(A(1:3), K)", id(K), 747},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        // The operands A(1:3) and the kind come first and the function token last.
        std::vector<T> s = section(id(A), {{c(1), op(NCOLON), c(3)}});
        s.push_back(k.kind);
        s.push_back(op(747));
        std::vector<int> tok{0}, pnt{0};
        for (const T& t : s) tok.push_back(t.tok), pnt.push_back(t.pnt);
        tok.push_back(NEOL), pnt.push_back(0);
        SHP.count = SHAPE_KEPT;
        const int e = ASC2SC(tok.data(), pnt.data(), static_cast<int>(s.size()), 0);
        EXPECT_TRUE(ASW.ELEMRW);
        int out[64], outp[64], n = 0;
        EXPOUT(e, out, outp, n);
        // A(J1) and the call.
        ASSERT_GE(n, 5);
        EXPECT_EQ(out[1], NIDENT);
        EXPECT_EQ(outp[1], A);
        EXPECT_EQ(out[3], NIDENT);
        EXPECT_EQ(outp[3], ASW.J[1]);
        EXPECT_EQ(out[n], k.token);
    }
}

// Every fixed stack of the walk is checked before it is written: the
// statement is given up with message 11, and a walk under way refuses a
// second one.
TEST_F(ShapeTest, FixedStacksAreChecked) {
    test::holdMessages();
    RUN.PHASE = PHASE_PASSES;
    // A(1:3) + X + X + ... 400 levels deep.
    std::vector<T> deep = section(id(A), {{c(1), op(NCOLON), c(3)}});
    // Each addition takes the whole string before it as its left operand, so the tree leans to one
    // side and every round adds a level.
    for (int k = 0; k < 400; ++k) deep.push_back(id(X)), deep.push_back(op(NPLUS));
    int status = 0;
    walk(deep, status);
    EXPECT_EQ(status, SHAPE_FAILED);
    EXPECT_EQ(test::heldCount(MSG_T, 11, "AS-LEVELS"), 1);
    EXPECT_TRUE(RUN.GIVEUP);
    // Cleared so that the refusal below is tested from a fresh state.
    RUN.GIVEUP = false;
    ASW.OPEN = true;
    // A section is used because the rank of a bare name is found without a walk and would not meet
    // the check. The refusal shows in the status; the returned rank is just 0.
    EXPECT_EQ(rank(section(id(M), {{c(1), op(NCOLON), c(3)}, {c(2)}}), status), 0);
    EXPECT_EQ(status, SHAPE_FAILED);
    ASW.OPEN = false;
    // Both failures cost a statement, not the run.
    EXPECT_FALSE(RUN.ABANDON);
}

}  // namespace
}  // namespace zolt

namespace zolt {
namespace {

// The tree test of a whole array written as a section, and an array
// expression listed through implied DOs.
TEST_F(ShapeTest, WholeSectionsAndImpliedDoLists) {
    const auto tree = [](const std::vector<T>& s) {
        std::vector<int> tok, pnt;
        TREBLD(tok.data(), pnt.data(), fill(s, tok, pnt), TREE.NODCNT);
        return TREE.ROOT;
    };
    const T colon = op(NCOLON);
    // A section counts as the whole array when every dimension runs over its declared bounds with
    // step 1, whether the bounds are written out or omitted.
    EXPECT_TRUE(ASNAKD(tree(section(id(A), {{c(1), colon, c(10)}}))));
    EXPECT_TRUE(ASNAKD(tree(section(id(M), {{omitted(), colon, omitted()}, {c(1), colon, c(4)}}))));
    // The three refusals: a lower bound above the declared one, a step of 2, and a single
    // subscript in place of a range.
    EXPECT_FALSE(ASNAKD(tree(section(id(A), {{c(2), colon, c(10)}}))));
    EXPECT_FALSE(ASNAKD(tree(section(id(A), {{c(1), colon, c(10), colon, c(2)}}))));
    EXPECT_FALSE(ASNAKD(tree(section(id(M), {{c(1)}, {c(1), colon, c(4)}}))));

    const auto list = [](const std::vector<T>& s) {
        std::vector<int> tok, pnt;
        const int n = fill(s, tok, pnt);
        int result = -1;
        ASA2ID(tok.data(), pnt.data(), n, result);
        return result;
    };
    // A scalar needs no implied DO, and 0 says that no list was made.
    EXPECT_EQ(list({id(X)}), 0);
    // M(1:3, 2:4) has 3 by 3 elements. Both index variables count from 1, so the second subscript
    // carries the offset: J2 = 1 stands for column 2.
    const int id2 = list(section(id(M), {{c(1), colon, c(3)}, {c(2), colon, c(4)}}));
    ASSERT_GT(id2, 0);
    int tok[64], pnt[64], n = 0;
    EXPOUT(id2, tok, pnt, n);
    // M(J1, J2+1) J1 1 3 control list J2 1 3 control list: dimension 1 innermost.
    ASSERT_GE(n, 10);
    EXPECT_EQ(tok[n], TK_IMPDOLIST);
    EXPECT_EQ(tok[n - 1], TK_IMPDOCTL);
    EXPECT_EQ(pnt[n - 1], 3);
    // One list token for each dimension, the second enclosing the first.
    int lists = 0;
    for (int k = 1; k <= n; ++k) lists += tok[k] == TK_IMPDOLIST ? 1 : 0;
    EXPECT_EQ(lists, 2);
    EXPECT_EQ(tok[1], NIDENT);
    EXPECT_EQ(pnt[1], M);
}

}  // namespace
}  // namespace zolt

namespace zolt {
namespace {

// The range scalariser: consecutive array assignments of one shape share
// one nest; another statement between them ends it.
TEST_F(ShapeTest, RangeScalariserSharesNests) {
    const T colon = op(NCOLON);
    const std::vector<T> a15 = section(id(A), {{c(1), colon, c(5)}}), r15 = section(id(R), {{c(1), colon, c(5)}});
    std::vector<T> plusOne = r15;
    plusOne.push_back(c(1));
    plusOne.push_back(op(NPLUS));
    XILADD(XNOOP, 0, 0, 0);
    // A(1:5) = R(1:5) + 1 and the following R(1:5) = 2 have five elements each and can share a
    // loop: round J1 reads R(J1) before it is overwritten, and no later round needs that element.
    XILADD(XVASGN, store(a15), store(plusOne), 0);
    // XILTAL names the entry added last, so it has to be read before the next XILADD.
    const int first = XIL.XILTAL;
    XILADD(XVASGN, store(r15), store({c(2)}), 0);
    // X = 1 is no array assignment; it ends the shared nest and must stay between the two nests.
    XILADD(XASSGN, store({id(X)}), store({c(1)}), 0);
    // M(:, 1:2) = 0 has rank 2 and so needs a nest of two loops.
    XILADD(XVASGN, store(section(id(M), {{omitted(), colon, omitted()}, {c(1), colon, c(2)}})), store({c(0)}), 0);
    const int last = XIL.XILTAL;
    XILADD(XENDTK, 0, 0, 0);
    ASASGN(first, last);
    std::vector<int> ops;
    for (int e = XIL.NXT[1]; xilSlot(e) && ops.size() < 40; e = XIL.NXT[e]) ops.push_back(XIL.OPR[e]);
    // The first bracketed nest holds two assignments in one loop, then comes the scalar
    // assignment, then a nest of two loops around one assignment. The no-op and the end entry lie
    // outside the range and are untouched.
    EXPECT_EQ(ops, (std::vector<int>{XNOOP, XBGNTR, XDO, XASSGN, XASSGN, XENDDO, XENDTR, XASSGN, XBGNTR, XDO, XDO,
                                     XASSGN, XENDDO, XENDDO, XENDTR, XENDTK}));
}

}  // namespace
}  // namespace zolt

namespace zolt {
namespace {

// Extents over implied DOs made scalar: a bare DO variable takes the end,
// another extent the largest value over a nest of the implied DOs; an
// extent that names none stays.
TEST_F(ShapeTest, ExtentsOverImpliedDos) {
    const int I = scalar("I", TINT);
    const auto extent = [](const std::vector<T>& s) {
        std::vector<int> tok, pnt;
        int n = fill(s, tok, pnt);
        return ESOTEXT(n, tok.data(), pnt.data());
    };
    XILADD(XNOOP, 0, 0, 0);
    XILADD(XASSGN, store({id(X)}), store({c(1)}), 0);
    // The statement in front of which the code for the extents is to be placed.
    const int S = XIL.XILTAL;
    XILADD(XENDTK, 0, 0, 0);
    const int extents[4] = {0, extent({id(N)}), extent({id(I)}), extent({id(I), c(2), op(NTIMES)})};
    int made[4] = {};
    // One implied DO, I = 1, K. The 0 in steps means that no step expression is given.
    const int vars[2] = {0, I}, starts[2] = {0, store({c(1)})}, ends[2] = {0, store({id(K)})}, steps[2] = {0, 0};
    ASTPDM(extents, made, 3, vars, starts, ends, steps, 1, S);
    // The same extent number comes back, so nothing was generated for it.
    EXPECT_EQ(made[1], extents[1]);
    EXPECT_NE(made[2], extents[2]);
    EXPECT_NE(made[3], extents[3]);
    std::vector<int> ops;
    for (int e = XIL.NXT[1]; xilSlot(e) && ops.size() < 20; e = XIL.NXT[e]) ops.push_back(XIL.OPR[e]);
    // Behind the no-op, one assignment serves the bare I, which takes K. For I*2 there is a start
    // value, then a loop whose assignment keeps the largest value. The XASSGN after the loop is
    // the statement S itself, so both values are ready when it is reached.
    EXPECT_EQ(ops, (std::vector<int>{XNOOP, XASSGN, XASSGN, XDO, XASSGN, XENDDO, XASSGN, XENDTK}));
}

}  // namespace
}  // namespace zolt
