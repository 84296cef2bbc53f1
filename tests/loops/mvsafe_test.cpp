// Move safety: uses and definitions on the way, EQUIVALENCE partners,
// array references told apart by constant subscripts, the statements a
// walk refuses or passes, and the combination of recorded conditions.
#include "loops/mvsafe.h"

#include <vector>

#include "core/artb.h"
#include "core/dotb.h"
#include "core/tokens.h"
#include "core/xil.h"
#include "expr/sotb.h"
#include "expr/treeedit.h"
#include "loops/arref.h"
#include "loops/depstr.h"
#include "support/tables.h"

namespace zolt {
namespace {

using test::storeExpr;

// Tests the checks made before code is moved: whether an assignment or expression can pass the
// entries between its old and new place, whether two array references can be told apart, and how
// conditions recorded on entries combine. The tests append XIL entries by hand and limit the walk
// through MVW.BACK, MVW.FWD or an argument. The moved tokens travel as a Moved, whose vectors
// start with an unused slot because tokens count from 1. A result of 0 from MVSAFE or MVSAFK means
// the move is refused.
struct Moved {
    std::vector<std::int32_t> tok{0}, pnt{0};
    Moved(std::initializer_list<int> pairs) {
        const std::vector<int> v(pairs);
        // A last value without a partner is left out, and an empty list gives n() of 0.
        for (std::size_t i = 0; i + 1 < v.size(); i += 2) {
            tok.push_back(v[i]);
            pnt.push_back(v[i + 1]);
        }
    }
    int n() const { return static_cast<int>(tok.size()) - 1; }
};

class MoveTest : public test::UnitTablesTest {
protected:
    void SetUp() override {
        UnitTablesTest::SetUp();
        sotbUnitStart();
        resetMoveWords();
        XILADD(XNOOP, 0, 0, 0);
        T = sym("T");
        B = sym("B");
        C = sym("C");
        X = sym("X");
        Y = sym("Y");
        D = sym("D");
        SYM.Kd[D] = KARRAY;
    }
    int add(int op, int p1, int p2 = 0, int p3 = 0) {
        XILADD(op, p1, p2, p3);
        return XIL.XILTAL;
    }
    int T = 0, B = 0, C = 0, X = 0, Y = 0, D = 0;
};

TEST_F(MoveTest, AssignmentMovedUpward) {
    // T = B + X moved up to the top over one statement.
    struct Case {
        const char* what;
        std::vector<int> lhs, rhs;
        bool safe;
    };
    const Case cases[] = {
        {"past C = T + 1: T is used", {NIDENT, C}, {NIDENT, T, NCONST, *intConstant(1), NPLUS, 0}, false},
        {"past B = 0: an operand is redefined", {NIDENT, B}, {NCONST, *intConstant(0)}, false},
        {"past C = 0", {NIDENT, C}, {NCONST, *intConstant(0)}, true},
    };
    for (const Case& c : cases) {
        SetUp();
        const int top = add(XNOOP, 0);
        add(XASSGN, storeExpr(c.lhs), storeExpr(c.rhs));
        const int s = add(XASSGN, storeExpr({NIDENT, T}), storeExpr({NIDENT, B, NIDENT, X, NPLUS, 0}));
        // The upward walk ends here, so the assignment between top and s is the one it must get
        // past.
        MVW.BACK = top;
        // Target first, then the operands; the operator is left out. With B = 0 in between, T = B
        // + X would read the old B after the move.
        const Moved m{NIDENT, T, NIDENT, B, NIDENT, X};
        EXPECT_EQ(MVSAFE(s, 1, 1, m.n(), m.tok.data(), m.pnt.data()), c.safe ? 1 : 0) << c.what;
        TearDown();
    }
}

TEST_F(MoveTest, ExpressionPastDefinitions) {
    const int W = sym("W");
    // Sharing a nonzero group number means sharing storage, so an assignment to W changes X too
    // although the names differ.
    SYM.Equv[X] = 1;
    SYM.Equv[W] = 1;
    struct Case {
        const char* what;
        int defined;
        bool safe;
    };
    const Case cases[] = {{"an assignment to X", X, false}, {"to an EQUIVALENCE partner of X", W, false}, {"to C", C, true}};
    for (const Case& c : cases) {
        // The chain keeps growing over the cases; s and stop fence off the entries of this one.
        XILADD(XNOOP, 0, 0, 0);
        const int s = XIL.XILTAL;
        add(XASSGN, storeExpr({NIDENT, c.defined}), storeExpr({NCONST, *intConstant(0)}));
        const int stop = add(XNOOP, 0);
        MVW.FWD = stop;
        const Moved m{NIDENT, X, NIDENT, Y, NTIMES, 0};
        EXPECT_EQ(MVSAFE(s, MV_EXPRESSION, 4, m.n(), m.tok.data(), m.pnt.data()), c.safe ? 2 : 0) << c.what;
    }
}

TEST_F(MoveTest, ReferencesToldApartByConstantSubscripts) {
    const int J = sym("J", TINT);
    auto entry = [&](const std::vector<int>& first) {
        const int e = ARTNEW(D, 2, 2, AK_VECTOR);
        std::vector<int> tok{0}, pnt{0};
        for (std::size_t i = 0; i + 1 < first.size(); i += 2) {
            tok.push_back(first[i]);
            pnt.push_back(first[i + 1]);
        }
        ARTB.SS[1][e] = depToSotb(depFromTokens(tok.data(), pnt.data(), static_cast<int>(tok.size()) - 1));
        // The second subscript is the constant 0 in every entry, so only the first can tell two
        // references apart: 1 and 2 never meet, but J may be 2.
        ARTB.SS[2][e] = depToSotb(depFromTokens(std::vector<int>{0, NCONST}.data(),
                                                std::vector<int>{0, *intConstant(0)}.data(), 1));
        return e;
    };
    const int one = entry({NCONST, *intConstant(1)});
    const int two = entry({NCONST, *intConstant(2)});
    const int j = entry({NIDENT, J});
    const Moved m{NVECC, two};
    EXPECT_EQ(MVCHEK(1, NVECC, one, D, m.n(), m.tok.data(), m.pnt.data()), 0) << "A(1, I) against A(2, I)";
    EXPECT_EQ(MVCHEK(1, NVECC, j, D, m.n(), m.tok.data(), m.pnt.data()), 1) << "A(J, I) against A(2, I)";
    EXPECT_EQ(MVCHEK(2, NVECC, j, D, m.n(), m.tok.data(), m.pnt.data()), 0) << "mode 2: not marked";
}

TEST_F(MoveTest, StatementsThatStopOrPassAWalk) {
    const int loop = DOENTR(0, sym("K", TINT), 1, 1, 1, 1);
    struct Case {
        const char* what;
        int op, p1, p2;
        int direction;
        int safe, safeK;
    };
    const int callArgs = storeExpr({NIDENT, C});
    const Case cases[] = {
        {"a DO", XDO, loop, 0, 3, 0, 1},
        {"a label", XLABEL, 10, 0, 3, 0, 1},
        {"a GO TO", XGOTO, 10, 0, 3, 0, 1},
        {"a sub-block bracket with direction -1", XBGNSB, C, 0, -1, 0, 1},
        {"an IF with direction -1", XTHEN, storeExpr({NIDENT, T}), 0, -1, 1, 0},
        {"a CALL using T", XCALL, 0, storeExpr({NIDENT, T}), 3, 0, 0},
        {"a CALL using C", XCALL, 0, callArgs, 3, 1, 1},
    };
    for (const Case& c : cases) {
        XILADD(XNOOP, 0, 0, 0);
        const int s = XIL.XILTAL;
        add(c.op, c.p1, c.p2);
        const int stop = add(XNOOP, 0);
        MVW.FWD = stop;
        const Moved m{NIDENT, T};
        // The table's 3 is not passed on: -1 becomes -2 and anything else becomes 4. The IF that
        // reads T passes here with -2, yet is refused below, where the argument is 4.
        EXPECT_EQ(MVSAFE(s, MV_EXPRESSION, c.direction == -1 ? -2 : 4, m.n(), m.tok.data(), m.pnt.data()),
                  c.safe ? 2 : 0)
            << c.what;
        EXPECT_EQ(MVSAFK(s, MV_EXPRESSION, 4, m.n(), m.tok.data(), m.pnt.data(), stop), c.safeK ? 2 : 0) << c.what;
    }
    // The inner loop's index is checked.
    XILADD(XNOOP, 0, 0, 0);
    const int s = XIL.XILTAL;
    add(XDO, loop);
    const int stop = add(XNOOP, 0);
    // The same DO let T pass above; moving its own index past it is refused.
    const Moved k{NIDENT, DO(INDX, loop)};
    EXPECT_EQ(MVSAFK(s, MV_EXPRESSION, 4, k.n(), k.tok.data(), k.pnt.data(), stop), 0);
}

TEST_F(MoveTest, CombinedConditions) {
    const int first = add(XASSGN, storeExpr({NIDENT, T}), 0, 0);
    const int last = add(XASSGN, storeExpr({NIDENT, C}), 0, 0);
    EXPECT_EQ(CMBCND(first, last, 2), 0) << "no condition";
    const int L = sym("L", TLOGIC);
    XIL.P2[last] = storeExpr({NIDENT, L});
    // Conditions are negated before they are joined. The third argument picks the field: 2 reads
    // P2 and 3 reads P3. Since first has no condition yet, L alone gives .NOT. L.
    const int id = CMBCND(first, last, 2);
    ASSERT_GT(id, 0);
    EXPECT_EQ(test::exprTokens(id), (test::TokPairs{NIDENT, L, NNOT, 0}));
    XIL.P2[first] = storeExpr({NCONST, CT_FALSE});
    EXPECT_EQ(test::exprTokens(CMBCND(first, last, 2)), (test::TokPairs{NIDENT, L, NNOT, 0}))
        << ".NOT. .FALSE. drops out";
    // Negating .TRUE. gives .FALSE., which no further condition can make true, hence -1 instead of
    // an expression.
    XIL.P3[first] = storeExpr({NCONST, CT_TRUE});
    EXPECT_EQ(CMBCND(first, first, 3), -1) << "never true";
}

}  // namespace
}  // namespace zolt
