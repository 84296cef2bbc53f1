// The routines the expansions share, on hand-made token strings: the
// contiguity class of a reference, the character length of an expression,
// the running-number forms and the reuse of temporaries.
#include "scalarise/funcref.h"

#include <string>
#include <vector>

#include "core/adtab.h"
#include "core/ctab.h"
#include "core/exptab.h"
#include "core/runstate.h"
#include "core/symbits.h"
#include "core/symnames.h"
#include "core/symtab.h"
#include "core/tokens.h"
#include "core/xil.h"
#include "driver/mainpg.h"
#include "expr/sotb.h"
#include "scalarise/shape.h"
#include "scalarise/shape_fixture.h"
#include "support/fixture.h"

namespace zolt {
namespace {

using test::T;

class SharedRoutinesTest : public test::TokenStringTest {
protected:
    // Symbol numbers, entered anew by SetUp for each test.
    int A = 0, V = 0, K = 0, L = 0, C5 = 0, C2 = 0, CS = 0;

    void SetUp() override {
        TokenStringTest::SetUp();
        K = declare("K", KSCA, TINT);
        L = declare("L", KSCA, TINT);
        A = array("A", {10, 20, 30});
        V = array("V", {4}, TINT);
        C5 = declare("C5", KSCA, TCHAR);
        // The length is stored as the constant that ECINT returns, not as the bare number 5. A
        // zero, as for CS below, stands for a length that is not known.
        SYM.Dlen[C5] = ECINT(5);
        C2 = declare("C2", KSCA, TCHAR);
        SYM.Dlen[C2] = ECINT(2);
        CS = declare("CS", KSCA, TCHAR);
        SYM.Dlen[CS] = 0;  // length (*)
        // The loop indices count from 1; ASW.J[0] is left alone.
        for (int k = 1; k <= 3; ++k) ASW.J[k] = declare("J" + std::to_string(k), KSCA, TINT);
    }


    // A token string with the filler at index 0, which n() leaves out. No NEOL follows the tokens,
    // so the routines have to go by the length they are given.
    struct Str {
        std::vector<int> tok{0}, pnt{0};
        int n() const { return static_cast<int>(tok.size()) - 1; }
    };
    static Str str(const std::vector<T>& s) {
        Str out;
        for (const T& t : s) out.tok.push_back(t.tok), out.pnt.push_back(t.pnt);
        return out;
    }
    // Each subscript is followed by a comma, the last one by the closing parenthesis. The
    // parenthesis comes only with a last subscript, so subs must hold at least one.
    static std::vector<T> section(T base, std::vector<std::vector<T>> subs) {
        std::vector<T> out{base, {NLPRN, 0}};
        for (std::size_t k = 0; k < subs.size(); ++k) {
            out.insert(out.end(), subs[k].begin(), subs[k].end());
            out.push_back({k + 1 < subs.size() ? NCOMMA : NRPRN, 0});
        }
        return out;
    }
    // An expression's tokens as words: names, integer values, operators.
    static std::string text(int id) {
        int start = 0, n = 0;
        EXPGET(id, start, n);
        // Two entries more than the expression has tokens: the unused index 0 and one behind the
        // last token.
        std::vector<int> tok(n + 2), pnt(n + 2);
        EXPOUT(id, tok.data(), pnt.data(), n);
        return tokensText(tok.data(), pnt.data(), n);
    }
};

TEST_F(SharedRoutinesTest, ContiguityClass) {
    const T all[3] = {omitted(), op(NCOLON), omitted()};
    const std::vector<T> colon(all, all + 3);
    struct Case {
        const char* what;
        std::vector<T> ref;
        int expected;
    };
    // A is (10, 20, 30). Class 0 is one unbroken run, here 10 * 20 = 200 elements. Class 1 has
    // adjacent elements along the first dimension but gaps between columns: 5 taken, 5 passed
    // over. In class 2 neighbours lie apart, 10 elements in A(K, :, 1) and 2 in A(1:9:2, :, K).
    // Class 3 has no regular step, as with the vector subscript V, or is no reference at all.
    const Case cases[] = {
        {"A(:, :, K)", section(id(A), {colon, colon, {id(K)}}), 0},
        {"A(1:5, :, K)", section(id(A), {{c(1), op(NCOLON), c(5)}, colon, {id(K)}}), 1},
        {"A(K, :, 1)", section(id(A), {{id(K)}, colon, {c(1)}}), 2},
        {"A(1:9:2, :, K)", section(id(A), {{c(1), op(NCOLON), c(9), op(NCOLON), c(2)}, colon, {id(K)}}), 2},
        {"A(V, 1, 1)", section(id(A), {{id(V)}, {c(1)}, {c(1)}}), 3},
        {"K + 1", {id(K), c(1), op(NPLUS)}, 3},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        // Drops the shapes that the case before has added, so each case starts with the same
        // table.
        SHP.count = SHAPE_KEPT;
        Str s = str(k.ref);
        EXPECT_EQ(ASXTYP(s.n(), s.tok.data(), s.pnt.data()), k.expected);
    }
}

TEST_F(SharedRoutinesTest, CharacterLength) {
    struct Case {
        const char* what;
        std::vector<T> expr;
        int expected;
    };
    // Operators follow their operands, so the third case adds 5 + 2 = 7 and then 7 + 5 = 12. One
    // operand of unknown length makes the whole length unknown, and -1 also answers for an
    // expression that is not of character type.
    const Case cases[] = {
        {"C5", {id(C5)}, 5},
        {"C5 // C2", {id(C5), id(C2), op(NCNCAT)}, 7},
        {"C5 // C2 // C5", {id(C5), id(C2), op(NCNCAT), id(C5), op(NCNCAT)}, 12},
        {"a length (*)", {id(CS)}, -1},
        {"C5 // a length (*)", {id(C5), id(CS), op(NCNCAT)}, -1},
        {"not a character", {id(K)}, -1},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        Str s = str(k.expr);
        EXPECT_EQ(GTCHLN(s.n(), s.tok.data(), s.pnt.data()), k.expected);
    }
}

// A(J1, J2) driven by one running number L over the shape (3, 4).
TEST_F(SharedRoutinesTest, RunningNumberForms) {
    const std::vector<T> element = section(id(A), {{id(ASW.J[1])}, {id(ASW.J[2])}, {c(1)}});
    Str s = str(element);
    // The running number takes the first subscript and the second one becomes 1, giving A(L, 1,
    // 1). The third was 1 already.
    EXPECT_EQ(text(ASRSH1(s.n(), s.tok.data(), s.pnt.data(), 2, L)), "A ?9 L ?11 1 ?11 1 ?10");

    // ASRSH2 puts new assignments in front of a statement, so one has to exist first.
    XILADD(XASSGN, 0, 0, 0);
    const int S = XIL.XILTAL;
    const int H = newShapeEntry();
    SHP.SHRANK[H] = 2;
    int tok[3] = {0, NCONST, NEOL}, pnt[3] = {0, ECINT(3), 0}, n = 1;
    SHP.SHXTNT[H][1] = ESOTEXT(n, tok, pnt);
    pnt[1] = ECINT(4);
    n = 1;
    SHP.SHXTNT[H][2] = ESOTEXT(n, tok, pnt);
    const int r = ASRSH2(s.n(), s.tok.data(), s.pnt.data(), H, S, L);
    ASSERT_GT(r, 0);
    // q1 = MOD(L - 1, 3) + 1 and q2 = (L - 1) / 3 + 1, in that order in front of S.
    const int q2 = XIL.LST[S], q1 = XIL.LST[q2];
    ASSERT_TRUE(xilSlot(q1));
    // For L = 5 this gives MOD(4, 3) + 1 = 2 and 4 / 3 + 1 = 2, element (2, 2); for L = 12 it
    // gives (3, 4), the last one. Only the first extent, 3, enters the formulas, as the last
    // dimension needs no MOD.
    EXPECT_EQ(text(XIL.P2[q1]), "L 1 - 3 MOD 1 +");
    EXPECT_EQ(text(XIL.P2[q2]), "L 1 - 3 / 1 +");
    // The index variables are made by ASRSH2, so their names are taken from the left sides of the
    // two assignments and then looked for in the rewritten reference.
    const std::string a = text(XIL.P1[q1]), b = text(XIL.P1[q2]);
    EXPECT_EQ(text(r), "A ?9 " + a + " ?11 " + b + " ?11 1 ?10");
}

// A temporary of the same kind, type and dimensions is reused unless the
// statement names it.
TEST_F(SharedRoutinesTest, TemporaryReuse) {
    const int T1 = declare("T1", KARRAY, TREAL), T2 = declare("T2", KARRAY, TREAL), T3 = declare("T3", KARRAY, TINT);
    // All three share the dimensions of V, so only type and use in the statement can tell them
    // apart.
    SYM.Ptkd[T1] = SYM.Ptkd[T2] = SYM.Ptkd[T3] = SYM.Ptkd[V];
    const int one[2] = {0, NIDENT};
    int p[2] = {0, K};
    const int left = EXPADD(1, one, p);
    XILADD(XVASGN, left, left, 0);
    const int S = XIL.XILTAL;
    // No earlier temporary is there to take, so T1 gets itself back and from now on can stand in
    // for others.
    EXPECT_EQ(ASRUTP(T1, S), T1);
    // Set beforehand so that the check after the call proves that T2 loses the bit when T1 takes
    // its place.
    setSymBit(2, T2, BS2NDDCL);
    EXPECT_EQ(ASRUTP(T2, S), T1);
    EXPECT_FALSE(symBit(2, T2, BS2NDDCL));
    EXPECT_EQ(ASRUTP(T3, S), T3);  // another type
    // A statement that names the first one.
    p[1] = T1;
    const int named = EXPADD(1, one, p);
    XILADD(XVASGN, left, named, 0);
    // T1 matches T2 in all respects, but the statement reads it: storing the new values there
    // would destroy an operand, so T2 is kept.
    EXPECT_EQ(ASRUTP(T2, XIL.XILTAL), T2);
}

}  // namespace
}  // namespace zolt
