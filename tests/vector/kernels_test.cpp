/*
 * Checks how loop nests that compute matrix products are recognised, rewritten with the NMMMUL and
 * NMVMUL operators, and turned back when the rewritten form cannot be used. Expressions are
 * written as postfix strings of token and pointer pairs, stored, and hung on statements appended
 * to the XIL list, while the DO table is filled by hand to describe the nest. A stage of the
 * kernel code is then called, and its effect is read from its output arguments, the list links,
 * the DO entries and the stored tokens. These tables are global, so SetUp must run before a test
 * changes them, and the order of the append calls is the order of the statements.
 */
#include "vector/kernels.h"

#include <algorithm>
#include <vector>

#include "core/bits.h"
#include "core/ctab.h"
#include "core/dotb.h"
#include "core/exptab.h"
#include "core/options.h"
#include "core/phasewords.h"
#include "core/runstate.h"
#include "core/symbits.h"
#include "core/symtab.h"
#include "core/tmptab.h"
#include "core/tokens.h"
#include "core/types.h"
#include "core/xil.h"
#include "expr/sotb.h"
#include "expr/tree.h"
#include "support/tables.h"
#include "vector/mmcheck.h"
#include "vector/mmfactor.h"
#include "vector/mmgen.h"
#include "vector/mmtemp.h"
#include "core/vecwords.h"

namespace zolt {
namespace {

using test::TokPairs;

// A translated nest J (2) > I (3) > K (4), each loop's index as token 201,
// holding one statement.
class KernelTest : public test::UnitTablesTest {
protected:
    // Loop numbers index the DO table. The three here run from outermost to innermost, and tests
    // that need a further loop give it number 1 or 5 and raise DOTB.count when the number is above
    // 4.
    static constexpr int J = 2, I = 3, K = 4;
    // Symbol numbers, valid once SetUp has entered the names; the token strings carry them as the
    // pointer of NIDENT.
    int a = 0, b = 0, c = 0, d = 0, x = 0, y = 0, s = 0, q = 0, lg = 0;

    // One test calls this again for every row of its table, so it has to rewrite each link a row
    // may have changed, not only fill in an empty table.
    void SetUp() override {
        test::UnitTablesTest::SetUp();
        exptabUnitStart();
        OPT.OLDNEWMODE = true;
        OPT.ASSOC = false;
        PHW.RWMASK = 0;
        DOTB.count = 4;
        const int pou[] = {0, 0, 1, J, I};
        for (int l = J; l <= K; ++l) {
            DO(POU, l) = pou[l];
            DO(NST, l) = K - l + 1;
            DO(LV, l) = l - 1;
            // The chain runs 2, 3, 4 and ends with 0 at the innermost loop.
            DO(NEXT, l) = l < K ? l + 1 : 0;
        }
        a = array("A");
        b = array("B");
        c = array("C");
        d = array("D", TDBLPR);
        x = array("X");
        y = array("Y");
        lg = array("LG", TLOGIC);
        s = test::UnitTablesTest::sym("S");
        q = test::UnitTablesTest::sym("Q");
        SYM.Kd[s] = SYM.Kd[q] = KSCA;
    }

    // Marking the symbol as an array is what separates it from the scalars S and Q, which get
    // KSCA. The type matters too, because operands of mixed type are refused as kernels.
    static int array(const char* n, int type = TREAL) {
        const int v = test::UnitTablesTest::sym(n, type);
        SYM.Kd[v] = KARRAY;
        return v;
    }

    // The subscript "iteration of loop l plus one".
    static TokPairs idx(int l) { return {TK_LOOPIDX1, l, NCONST, CT_INT_ONE, NPLUS, 0}; }

    // Commas go between subscripts only, so the result is the name, an opening parenthesis, the
    // subscripts in postfix form and a closing parenthesis. Each subscript must be a complete
    // expression by itself.
    static TokPairs ref(int v, const std::vector<TokPairs>& subs) {
        TokPairs t = {NIDENT, v, NLPRN, 0};
        for (std::size_t k = 0; k < subs.size(); ++k) {
            t.insert(t.end(), subs[k].begin(), subs[k].end());
            if (k + 1 < subs.size()) t.insert(t.end(), {NCOMMA, 0});
        }
        t.insert(t.end(), {NRPRN, 0});
        return t;
    }

    static TokPairs cat(std::initializer_list<TokPairs> parts) {
        TokPairs t;
        for (const TokPairs& p : parts) t.insert(t.end(), p.begin(), p.end());
        return t;
    }

    // acc op SUM(k: summand)
    static TokPairs accumulate(const TokPairs& acc, const TokPairs& summand, int k, int op = NPLUS) {
        // In postfix order the loop mark and NRSUM close the summand first, and only then does op
        // join the accumulator to the finished sum. With NMINUS this reads acc - SUM.
        return cat({acc, summand, {TK_LOOPMARK, k, NRSUM, 0, op, 0}});
    }

    // The left side ends up in P1 and the right side in P2 of a new entry at the tail. The tail is
    // therefore the statement's number, and it must be read before anything else is appended.
    int statement(const TokPairs& left, const TokPairs& right) {
        XILADD(XASSGN, test::storeExpr(left), test::storeExpr(right), 0);
        return XIL.XILTAL;
    }

    // A positive result is the number of the rewritten right side, and 0 means the statement is no
    // kernel. Both outputs start at -1 so that a value left unset would show. The expected init of
    // 0 fits nests that offer no start to absorb.
    int mm(const TokPairs& left, const TokPairs& right) {
        const int e = statement(left, right);
        int init = -1, result = -1;
        MMCHEK(K, e, init, result);
        EXPECT_EQ(init, 0);
        return result;
    }

    // Works like mm for the matrix-vector check. The extra output names the definition of a
    // substituted temporary; it starts at 0 so that the expected -1, for no substitution, has to
    // be written by the call.
    int mv(const TokPairs& left, const TokPairs& right) {
        const int e = statement(left, right);
        int init = -1, result = -1, tempdef = 0;
        MVMCHK(K, e, init, result, tempdef);
        EXPECT_EQ(tempdef, -1);
        return result;
    }
};

// The tree of a token string (a fresh tree).
int buildTree(const TokPairs& t) {
    // Token arrays count from 1, so slot 0 is a dummy and the length passed on is one less than
    // the vector's size. Resetting NODCNT reuses the node storage, which makes node numbers from
    // an earlier call invalid.
    std::vector<int> tok{0}, pnt{0};
    for (std::size_t k = 0; k + 1 < t.size(); k += 2) {
        tok.push_back(t[k]);
        pnt.push_back(t[k + 1]);
    }
    TREE.NODCNT = 0;
    TREBLD(tok.data(), pnt.data(), static_cast<int>(tok.size()) - 1, 0);
    return TREE.ROOT;
}

// Gives a subtree back in the same pair form the tests write, skipping the unused slot 0, so that
// results compare directly with literals.
TokPairs subtreeTokens(int n) {
    const ExprTokens e = mmSubtree(n);
    TokPairs out;
    for (int k = 1; k <= e.n(); ++k) out.insert(out.end(), {e.tok[static_cast<std::size_t>(k)], e.pnt[static_cast<std::size_t>(k)]});
    return out;
}

// The summand shapes that are taken, with and without reassociation.
TEST_F(KernelTest, SummandShapesOfTheTable) {
    const TokPairs cij = ref(c, {idx(I), idx(J)}), aik = ref(a, {idx(I), idx(K)}), bkj = ref(b, {idx(K), idx(J)});
    const TokPairs ab = cat({aik, bkj, {NTIMES, 0}});
    const TokPairs sv = {NIDENT, s};
    struct Case {
        const char* what;
        TokPairs summand;
        bool plain, assoc;  // taken without ASSOC / with it
        TokPairs factor;    // tokens of the factor in the result
    };
    // The split between the two flags is whether A*B already stands as one product. In (A*B)*s it
    // does, so the scalar comes off without regrouping, while (s*A)*B must be regrouped first.
    // Division by s counts as multiplication by 1/s, which also needs ASSOC. Sums, and a factor
    // that is itself an array element of the target, are refused either way.
    const std::vector<Case> cases = {
        {"A*B", ab, true, true, {}},
        {"(A*B)*s", cat({ab, sv, {NTIMES, 0}}), true, true, sv},
        {"s*(A*B)", cat({sv, ab, {NTIMES, 0}}), true, true, sv},
        {"(A*B)*(s+q)", cat({ab, sv, {NIDENT, q, NPLUS, 0, NTIMES, 0}}), true, true, {NIDENT, s, NIDENT, q, NPLUS, 0}},
        {"(s*A)*B", cat({sv, aik, {NTIMES, 0}, bkj, {NTIMES, 0}}), false, true, sv},
        {"(A*s)*B", cat({aik, sv, {NTIMES, 0}, bkj, {NTIMES, 0}}), false, true, sv},
        {"A*(s*B)", cat({aik, sv, bkj, {NTIMES, 0, NTIMES, 0}}), false, true, sv},
        {"A*(B*s)", cat({aik, bkj, sv, {NTIMES, 0, NTIMES, 0}}), false, true, sv},
        {"(A*B)/s", cat({ab, sv, {NDIVID, 0}}), false, true, {NCONST, CT_REAL_ONE, NIDENT, s, NDIVID, 0}},
        {"A*B + A*B", cat({ab, ab, {NPLUS, 0}}), false, false, {}},
        {"(A*B)*C(i,j)", cat({ab, cij, {NTIMES, 0}}), false, false, {}},
        {"A+B", cat({aik, bkj, {NPLUS, 0}}), false, false, {}},
    };
    // Both settings run over the same rows, and mm appends a fresh statement for each check, so no
    // row sees an expression rewritten by an earlier one.
    for (const bool assoc : {false, true}) {
        OPT.ASSOC = assoc;
        for (const Case& t : cases) {
            const int r = mm(cij, accumulate(cij, t.summand, K));
            const bool want = assoc ? t.assoc : t.plain;
            EXPECT_EQ(r > 0, want) << t.what << " assoc " << assoc;
            if (r <= 0 || !want) continue;
            // With a factor, NTIMES joins the two arrays and NMMMUL then takes that product and
            // the factor. Without one, NMMMUL takes the arrays directly. For s*(A*B) the expected
            // order is A, B, NTIMES, s, NMMMUL, so the scalar moves behind the product wherever it
            // was written.
            const TokPairs kernel = t.factor.empty() ? cat({aik, bkj, {NMMMUL, 0}})
                                                     : cat({aik, bkj, {NTIMES, 0}, t.factor, {NMMMUL, 0}});
            EXPECT_EQ(test::exprTokens(r), cat({cij, kernel, {TK_LOOPMARK, K, NRSUM, 0, NPLUS, 0}})) << t.what;
        }
    }
}

// Matrix-matrix statements that are kernels and statements that are not.
TEST_F(KernelTest, MatrixMatrixCheck) {
    const TokPairs cij = ref(c, {idx(I), idx(J)});
    auto prod = [&](const TokPairs& l, const TokPairs& r) { return cat({l, r, {NTIMES, 0}}); };
    struct Case {
        const char* what;
        TokPairs left, right;
        bool kernel;
    };
    // The target may be added on either side of the sum, reduced by it, or absent. SUM - C is
    // refused because it would negate the old target. The summed index K has to appear in both
    // operands and not in the target, each subscript may hold one loop index, and that index must
    // be of kind 201. The stride row shows that 2*k + q is accepted when both operands use it. Two
    // rows are picked out by position after the loop, so new rows belong at the end.
    const std::vector<Case> cases = {
        {"A(i,k)*B(k,j)", cij, accumulate(cij, prod(ref(a, {idx(I), idx(K)}), ref(b, {idx(K), idx(J)})), K), true},
        {"A(k,i)*B(k,j)", cij, accumulate(cij, prod(ref(a, {idx(K), idx(I)}), ref(b, {idx(K), idx(J)})), K), true},
        {"B(k,j)*A(i,k), operands exchanged", cij,
         accumulate(cij, prod(ref(b, {idx(K), idx(J)}), ref(a, {idx(I), idx(K)})), K), true},
        {"minus", cij, accumulate(cij, prod(ref(a, {idx(I), idx(K)}), ref(b, {idx(K), idx(J)})), K, NMINUS), true},
        {"SUM + C", cij,
         cat({prod(ref(a, {idx(I), idx(K)}), ref(b, {idx(K), idx(J)})), {TK_LOOPMARK, K, NRSUM, 0}, cij, {NPLUS, 0}}),
         true},
        {"SUM alone (the target starts at zero)", cij,
         cat({prod(ref(a, {idx(I), idx(K)}), ref(b, {idx(K), idx(J)})), {TK_LOOPMARK, K, NRSUM, 0}}), true},
        {"SUM of a negated product alone", cij,
         cat({prod(ref(a, {idx(I), idx(K)}), ref(b, {idx(K), idx(J)})), {NUMNUS, 0, TK_LOOPMARK, K, NRSUM, 0}}), false},
        {"SUM alone, the summed index in the target", ref(c, {idx(I), idx(K)}),
         cat({prod(ref(a, {idx(I), idx(K)}), ref(b, {idx(K), idx(J)})), {TK_LOOPMARK, K, NRSUM, 0}}), false},
        {"SUM - C", cij,
         cat({prod(ref(a, {idx(I), idx(K)}), ref(b, {idx(K), idx(J)})), {TK_LOOPMARK, K, NRSUM, 0}, cij, {NMINUS, 0}}),
         false},
        {"accumulator other than the target", cij,
         accumulate(ref(d, {idx(I), idx(J)}), prod(ref(a, {idx(I), idx(K)}), ref(b, {idx(K), idx(J)})), K), false},
        {"repeated index A(i,i)", cij,
         accumulate(cij, prod(ref(a, {idx(I), idx(I)}), ref(b, {idx(K), idx(J)})), K), false},
        {"summed index in the target", ref(c, {idx(I), idx(K)}),
         accumulate(ref(c, {idx(I), idx(K)}), prod(ref(a, {idx(I), idx(K)}), ref(b, {idx(K), idx(J)})), K), false},
        {"index inside an index", cij,
         accumulate(cij, prod(ref(a, {idx(I), cat({{NIDENT, q, TK_LOOPIDX1, K, NTIMES, 0}})}), ref(b, {idx(K), idx(J)})),
                    K),
         false},
        {"DOUBLE accumulator of REAL operands", ref(d, {idx(I), idx(J)}),
         accumulate(ref(d, {idx(I), idx(J)}), prod(ref(a, {idx(I), idx(K)}), ref(b, {idx(K), idx(J)})), K), false},
        {"LOGICAL arrays", ref(lg, {idx(I), idx(J)}),
         accumulate(ref(lg, {idx(I), idx(J)}), prod(ref(lg, {idx(I), idx(K)}), ref(lg, {idx(K), idx(J)})), K), false},
        {"index of another loop kind (202)", cij,
         accumulate(cij, prod(ref(a, {idx(I), {TK_LOOPIDX2, K}}), ref(b, {idx(K), idx(J)})), K), false},
        {"stride and offset", cij,
         accumulate(cij,
                    prod(ref(a, {idx(I), {TK_LOOPIDX1, K, NCONST, CT_INT_TWO, NTIMES, 0, NIDENT, q, NPLUS, 0}}),
                         ref(b, {{TK_LOOPIDX1, K, NCONST, CT_INT_TWO, NTIMES, 0, NIDENT, q, NPLUS, 0}, idx(J)})),
                    K),
         true},
    };
    // Only acceptance is compared here; the exact form of the result is checked for a single row
    // afterwards.
    for (const Case& t : cases) EXPECT_EQ(mm(t.left, t.right) > 0, t.kernel) << t.what;
    // The sum alone keeps no accumulator in its marked form.
    EXPECT_EQ(test::exprTokens(mm(cij, cases[5].right)),
              cat({ref(a, {idx(I), idx(K)}), ref(b, {idx(K), idx(J)}), {NMMMUL, 0, TK_LOOPMARK, K, NRSUM, 0}}));
    // A unit with its own MATMUL recognises nothing.
    PHW.RWMASK = 1 << 13;
    // The same row was accepted in the loop above while RWMASK was 0, so bit 13 alone accounts for
    // the refusal.
    EXPECT_EQ(mm(cij, cases[0].right), 0);
}

// Matrix-vector statements in the nest I > K.
TEST_F(KernelTest, MatrixVectorCheck) {
    DO(POU, I) = 1;
    DO(NST, I) = 2;
    const TokPairs yi = ref(y, {idx(I)});
    auto prod = [&](const TokPairs& l, const TokPairs& r) { return cat({l, r, {NTIMES, 0}}); };
    struct Case {
        const char* what;
        TokPairs right;
        bool kernel;
    };
    // Either orientation of the matrix is taken, and the vector may come first. B(k,i) fails as
    // the vector because it also depends on the outer loop, and a DOUBLE matrix with a REAL vector
    // fails on type.
    const std::vector<Case> cases = {
        {"A(i,k)*X(k)", accumulate(yi, prod(ref(a, {idx(I), idx(K)}), ref(x, {idx(K)})), K), true},
        {"A(k,i)*X(k)", accumulate(yi, prod(ref(a, {idx(K), idx(I)}), ref(x, {idx(K)})), K), true},
        {"X(k)*A(k,i)", accumulate(yi, prod(ref(x, {idx(K)}), ref(a, {idx(K), idx(I)})), K), true},
        {"X indexed by the other loop too", accumulate(yi, prod(ref(a, {idx(I), idx(K)}), ref(b, {idx(K), idx(I)})), K),
         false},
        {"DOUBLE matrix, REAL vector", accumulate(yi, prod(ref(d, {idx(I), idx(K)}), ref(x, {idx(K)})), K), false},
    };
    for (const Case& t : cases) EXPECT_EQ(mv(yi, t.right) > 0, t.kernel) << t.what;
    // The transposed row keeps its subscripts as A(k,i) in the result, so the orientation can
    // still be read from the reference itself.
    const int r = mv(yi, cases[1].right);
    EXPECT_EQ(test::exprTokens(r), cat({yi, ref(a, {idx(K), idx(I)}), ref(x, {idx(K)}),
                                        {NMVMUL, 0, TK_LOOPMARK, K, NRSUM, 0, NPLUS, 0}}));
}

// Y(k) = Y(k) + SUM over i of A(k,i)*T, T = X(i) assigned just before the
// innermost loop K: T's value goes in its place and its definition leaves
// the list; not when T is read elsewhere too.
TEST_F(KernelTest, MatrixVectorTemporarySubstituted) {
    DO(POU, I) = 1;
    DO(NST, I) = 2;
    // The sum runs over I, the outer loop, while K only selects the row. X(i) is thus constant
    // throughout K, which is how its value can come to sit in a temporary before that loop.
    const TokPairs yk = ref(y, {idx(K)}), xi = ref(x, {idx(I)});
    const TokPairs right = accumulate(yk, cat({ref(a, {idx(K), idx(I)}), {NTEMP, 1, NTIMES, 0}}), I);
    for (const bool readElsewhere : {false, true}) {
        SCOPED_TRACE(readElsewhere);
        // An unrelated statement in front of P. Its forward link shows whether P is still in the
        // list.
        const int first = statement({NIDENT, s}, {NIDENT, q});
        const int P = statement({NTEMP, 1}, xi);
        XILADD(XBGNTR, K, 0, 0);
        DO(XST, K) = XIL.XILTAL;
        const int S = statement(yk, right);
        // The second read has to be appended before the range is closed below, otherwise it would
        // lie outside XRNGFS to XRNGND.
        if (readElsewhere) statement({NIDENT, s}, {NTEMP, 1});
        // The range starts at this round's first statement, which leaves out the reads and
        // definitions of temporary 1 from the previous round.
        XIL.XRNGFS = first;
        XIL.XRNGND = XIL.XILTAL;
        int init = -1, result = -1, tempdef = 0;
        MVMCHK(K, S, init, result, tempdef);
        // A refusal must leave the list as it was: the first statement still leads to the
        // definition.
        if (readElsewhere) {
            EXPECT_EQ(result, 0);
            EXPECT_EQ(XIL.NXT[first], P);
            continue;
        }
        ASSERT_GT(result, 0);
        EXPECT_EQ(tempdef, P);
        // With P unlinked, the first statement leads straight to the start of loop K.
        EXPECT_EQ(XIL.NXT[first], DO(XST, K));
        EXPECT_EQ(test::exprTokens(result), cat({yk, ref(a, {idx(K), idx(I)}), xi,
                                                 {NMVMUL, 0, TK_LOOPMARK, I, NRSUM, 0, NPLUS, 0}}));
    }
}

// A start in a loop V before the middle loop: C(v,j) = 0 or C(v,j)*2 is
// absorbed (and leaves the list); C(v,j) alone, or a left side that differs
// elsewhere, is not.
TEST_F(KernelTest, StartInTheLoopBeforeTheMiddleLoop) {
    constexpr int V = 5;
    const int i2 = test::UnitTablesTest::sym("I2", TINT);
    const TokPairs cij = ref(c, {idx(I), idx(J)});
    // Loop V's index appears as the variable I2, not as a loop token. DO(INDX, V) ties the two
    // together, so C(I2+1, j) can be matched with the target C(i, j).
    const TokPairs v1 = {NIDENT, i2, NCONST, CT_INT_ONE, NPLUS, 0};
    const TokPairs cvj = ref(c, {v1, idx(J)});
    struct Case {
        const char* what;
        TokPairs left, right;
        int result;  // 1 zero, 2 a factor, 0 nothing
    };
    // Storing C(v,j) unchanged is neither a zero nor a factor, so it stays. In the last row the
    // second subscript is I2+1 where the target has J's, so a different element is being set.
    const std::vector<Case> cases = {
        {"zero", cvj, {NCONST, CT_REAL_ZERO}, 1},
        {"scaled", cvj, cat({cvj, {NIDENT, s, NTIMES, 0}}), 2},
        {"C alone", cvj, cvj, 0},
        {"another element", ref(c, {v1, v1}), {NCONST, CT_REAL_ZERO}, 0},
    };
    for (const Case& t : cases) {
        // Each row links V into the chain and may remove a statement, so the fixture is rebuilt
        // first; the assignments below must follow it or they would be overwritten.
        SetUp();
        SYM.Ty[s] = TREAL;
        DOTB.count = V;
        // V goes between J and the middle loop, giving the chain J, V, I, K. Its number is 5,
        // which is why the count is raised.
        DO(NEXT, J) = V;
        DO(NEXT, V) = I;
        DO(POU, V) = J;
        DO(NST, V) = 1;
        DO(INDX, V) = i2;
        XILADD(XDO, 0, 0, 0);
        DO(XST, V) = XIL.XILTAL;
        const int Z = statement(t.left, t.right);
        XILADD(XENDDO, 0, 0, 0);
        DO(XED, V) = XIL.XILTAL;
        const int S = statement(cij, accumulate(cij, cat({ref(a, {idx(I), idx(K)}), ref(b, {idx(K), idx(J)}), {NTIMES, 0}}), K));
        int init = -1, after = -1, result = -1;
        // Works on the target of S, passed as its left side, and looks for a start among the loops
        // before I. The result shares one integer: 0 for nothing, 1 for a zero start, and larger
        // values for the tree node of the factor.
        MMINT2(K, I, J, TREAL, XIL.P1[S], init, after, result);
        if (t.result == 0) {
            EXPECT_EQ(result, 0) << t.what;
            EXPECT_EQ(XIL.NXT[DO(XST, V)], Z) << t.what;
            continue;
        }
        EXPECT_EQ(init, Z) << t.what;
        // Once the start is absorbed, the loop's first entry links directly to its last, so V's
        // body is empty.
        EXPECT_EQ(XIL.NXT[DO(XST, V)], DO(XED, V)) << t.what;
        if (t.result == 1) {
            EXPECT_EQ(result, 1) << t.what;
        } else {
            ASSERT_GT(result, 1) << t.what;
            EXPECT_EQ(subtreeTokens(result), (TokPairs{NIDENT, s})) << t.what;
        }
    }
}

// A marked nest whose statement cannot be written as MATMUL (here: no
// iteration counts to make sections of) gets its summed statement back.
TEST_F(KernelTest, MarkedStatementNotWrittenIsPutBack) {
    const TokPairs cij = ref(c, {idx(I), idx(J)});
    const TokPairs right =
        accumulate(cij, cat({ref(a, {idx(I), idx(K)}), ref(b, {idx(K), idx(J)}), {NTIMES, 0}}), K);
    // Puts an entry in front of the range, so that first has a predecessor in the list.
    XILADD(XNOOP, 0, 0, 0);
    const int first = XIL.XILTAL + 1;
    // The loops are opened from the outside in and closed below from the inside out, so that the
    // begin and end entries nest properly around the statement.
    for (int l = J; l <= K; ++l) {
        XILADD(XBGNTR, l, 0, 0);
        DO(XST, l) = XIL.XILTAL;
        XILADD(XBGNVB, l, 0, 0);
    }
    const int e = statement(cij, right);
    // The stored number is kept so that a later comparison can tell whether the statement has its
    // own right side again.
    const int original = XIL.P2[e];
    for (int l = K; l >= J; --l) {
        XILADD(XENDVB, l, 0, 0);
        XILADD(XENDTR, l, 0, 0);
        DO(XED, l) = XIL.XILTAL;
    }
    const int last = XIL.XILTAL;
    VECKRN(J);
    // VECKRN leaves two marks, bit 6 on the statement and bit 29 on the outermost loop, and
    // replaces the right side by the kernel form.
    ASSERT_TRUE(BITTST(XIL.BITS2[e], 6));
    EXPECT_TRUE(BITTST(DO(DOBIT3, J), 29));
    EXPECT_NE(XIL.P2[e], original);
    // Both values of PRB lead to the same restoration. The call at the end of the body marks the
    // nest again, because the next round needs a marked statement to start from.
    for (const int state : {PRB_NOTOPT, PRB_OPTIMIZED}) {
        DO(PRB, J) = state;
        kernelsOfRange(first, last);
        EXPECT_FALSE(BITTST(XIL.BITS2[e], 6)) << state;
        EXPECT_EQ(XIL.P2[e], original) << state;
        EXPECT_FALSE(RUN.GIVEUP) << state;
        VECKRN(J);
    }
    // A marked statement whose summed form is not known gives the block up.
    BITSET(XIL.BITS2[e], 6);
    // This kernel form is stored directly, without passing through VECKRN, so no summed form has
    // been recorded for it and there is nothing to put back.
    XIL.P2[e] = test::storeExpr(cat({cij, ref(a, {idx(I), idx(K)}), ref(b, {idx(K), idx(J)}),
                                     {NMMMUL, 0, TK_LOOPMARK, K, NRSUM, 0, NPLUS, 0}}));
    DO(PRB, J) = PRB_NOTOPT;
    kernelsOfRange(first, last);
    EXPECT_TRUE(RUN.GIVEUP);
    // The flag is global and would otherwise stay raised after this test.
    RUN.GIVEUP = false;
}

// Tokens fill the slots from 1 to n, with slot 0 unused. A single pair gives four slots, of which
// only slot 1 carries a token.
int storeSotb(const TokPairs& t) {
    std::vector<int> tok(t.size() / 2 + 3), pnt(tok.size());
    int n = 0;
    for (std::size_t k = 0; k + 1 < t.size(); k += 2) {
        ++n;
        tok[static_cast<std::size_t>(n)] = t[k];
        pnt[static_cast<std::size_t>(n)] = t[k + 1];
    }
    return SOTADD(n, tok.data(), pnt.data());
}

// The buffers have 64 slots including the unused slot 0, so this suits only short forms such as
// the loop lengths compared here.
TokPairs sotbTokens(int id) {
    std::vector<int> tok(64), pnt(64);
    int n = 0;
    SOTGET(id, tok.data(), pnt.data(), n);
    TokPairs out;
    for (int k = 1; k <= n; ++k) out.insert(out.end(), {tok[static_cast<std::size_t>(k)], pnt[static_cast<std::size_t>(k)]});
    return out;
}

// An outer loop J stepping by u whose statement adds u products at
// consecutive offsets of J's index: re-rolled into one product over a loop
// u times as long, and put back (count included) when it is not written.
TEST_F(KernelTest, UnrolledSumRerolled) {
    // u * iteration(J) + offset
    auto unrolled = [](int u, int offset) {
        return TokPairs{NCONST, ECINT(u), TK_LOOPIDX1, J, NTIMES, 0, NCONST, ECINT(offset), NPLUS, 0};
    };
    const TokPairs cki = ref(c, {idx(K), idx(I)});
    struct Case {
        const char* what;
        int step;                   // J's step
        std::vector<int> offsets;   // one term per offset
        int coef;                   // J's coefficient in the subscripts
        bool otherRow;              // the second term's A row runs over I instead of K
        bool rerolled;
    };
    // The terms must cover each offset of one step exactly once. With step 4, offsets 1 to 4 read
    // 4j+1 to 4j+4 and then continue at 4(j+1)+1. Offsets 1, 2, 4, 5 skip 4j+3 and read 4j+5
    // twice, and three terms leave 4j+4 out. With coefficient 2 under step 4, consecutive
    // iterations overlap, since 2j+3 equals 2(j+1)+1.
    const std::vector<Case> cases = {
        {"four terms 1..4", 4, {1, 2, 3, 4}, 4, false, true},
        {"two terms 3, 4", 2, {3, 4}, 2, false, true},
        {"offsets with a gap", 4, {1, 2, 4, 5}, 4, false, false},
        {"one term repeated", 2, {1, 1}, 2, false, false},
        {"fewer terms than the step", 4, {1, 2, 3}, 4, false, false},
        {"coefficient other than the step", 4, {1, 2, 3, 4}, 2, false, false},
        {"another row in one term", 2, {1, 2}, 2, true, false},
        {"step of one, two terms", 1, {1, 2}, 1, false, false},
        {"step 21", 21, {1, 2}, 21, false, false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        TokPairs chain;
        // Builds a left-associated postfix sum: the first product stands alone, and each later
        // product is followed by a plus that joins it to the chain so far.
        for (std::size_t t = 0; t < k.offsets.size(); ++t) {
            const TokPairs row = k.otherRow && t == 1 ? idx(I) : idx(K);
            chain = cat({chain, ref(a, {row, unrolled(k.coef, k.offsets[t])}),
                         ref(b, {unrolled(k.coef, k.offsets[t]), idx(I)}), {NTIMES, 0}});
            if (t > 0) chain.insert(chain.end(), {NPLUS, 0});
        }
        // Restarts the list at entry 0, so each row gets a nest of its own and the entries of the
        // previous row are written over.
        XIL.XILTAL = 0;
        XILADD(XNOOP, 0, 0, 0);
        const int first = XIL.XILTAL + 1;
        for (int l = J; l <= K; ++l) {
            XILADD(XBGNTR, l, 0, 0);
            DO(XST, l) = XIL.XILTAL;
            // The length 10 is recorded twice, as an expression in P2 of the XBGNVB entry and as a
            // stored form in DO(VL). Re-rolling has to change both, and undoing it has to restore
            // both.
            XILADD(XBGNVB, l, test::storeExpr({NCONST, ECINT(10)}), 0);
            DO(VL, l) = storeSotb({NCONST, ECINT(10)});
        }
        DO(INC, J) = storeSotb({NCONST, ECINT(k.step)});
        const int e = statement(cki, accumulate(cki, chain, J));
        // These numbers are taken before VECKRN runs. The entry after DO(XST, J) is the XBGNVB
        // entry, so its P2 is the loop length.
        const int original = XIL.P2[e], count = DO(VL, J), length = XIL.P2[XIL.NXT[DO(XST, J)]];
        for (int l = K; l >= J; --l) {
            XILADD(XENDVB, l, 0, 0);
            XILADD(XENDTR, l, 0, 0);
            DO(XED, l) = XIL.XILTAL;
        }
        const int last = XIL.XILTAL;
        // Clears the mark a previous row may have left on loop J, which is shared by all rows.
        BITCLR(DO(DOBIT3, J), 29);
        VECKRN(J);
        // A refused row must leave the statement unmarked and both its right side and J's count
        // untouched.
        if (!k.rerolled) {
            EXPECT_FALSE(BITTST(XIL.BITS2[e], 6));
            EXPECT_EQ(XIL.P2[e], original);
            EXPECT_EQ(DO(VL, J), count);
            continue;
        }
        ASSERT_TRUE(BITTST(XIL.BITS2[e], 6));
        // One product, J's index plain, the first term's offset kept.
        const TokPairs one = {TK_LOOPIDX1, J, NCONST, ECINT(k.offsets[0]), NPLUS, 0};
        EXPECT_EQ(test::exprTokens(XIL.P2[e]), cat({cki, ref(a, {idx(K), one}), ref(b, {one, idx(I)}),
                                                    {NMMMUL, 0, TK_LOOPMARK, J, NRSUM, 0, NPLUS, 0}}));
        // Ten iterations of step 4 become 40 of step 1. For offsets 3 and 4 with step 2, counting
        // iterations from 0, subscripts 3 to 22 are read in both forms: 2j+3 and 2j+4 for ten
        // values of j, or j+3 for twenty.
        const TokPairs longer = {NCONST, ECINT(10 * k.step)};
        EXPECT_EQ(sotbTokens(DO(VL, J)), longer);
        EXPECT_EQ(test::exprTokens(XIL.P2[XIL.NXT[DO(XST, J)]]), longer);
        // Takes the path where the kernel is not written, which has to undo the changed count
        // along with the statement.
        DO(PRB, J) = PRB_NOTOPT;
        kernelsOfRange(first, last);
        EXPECT_EQ(XIL.P2[e], original);
        EXPECT_EQ(DO(VL, J), count);
        EXPECT_EQ(XIL.P2[XIL.NXT[DO(XST, J)]], length);
        // Loop J is used again by the next row, which expects no result recorded for it.
        DO(PRB, J) = 0;
    }
}

// The factor split off a summand whose product stands as a placeholder P.
TEST_F(KernelTest, FactorOfASummand) {
    const int t = test::UnitTablesTest::sym("T");
    SYM.Kd[t] = KSCA;
    SYM.Ty[s] = SYM.Ty[t] = TREAL;
    const int two = ECINT(2);
    // A single leaf stands for the whole array product, so the factor search can be tested without
    // any array references.
    const TokPairs P{NVECC, MM_HOLD_SECOND};
    struct Case {
        const char* what;
        bool assoc;
        int type;  // element type
        TokPairs summand;
        TokPairs factor;  // empty: no factor; {0, 0}: refused
    };
    // Factors on both sides of P are gathered in reading order, so s*P*t gives s*t. The integer 2
    // becomes a real constant for a real product, but the real group s*t is not converted for a
    // double product. A loop index is no scalar factor, because it changes inside the nest.
    const std::vector<Case> cases{
        {"P alone", false, TREAL, P, {}},
        {"P*s", false, TREAL, cat({P, {NIDENT, s, NTIMES, 0}}), {NIDENT, s}},
        {"s*P*t needs association", false, TREAL, cat({{NIDENT, s}, P, {NTIMES, 0, NIDENT, t, NTIMES, 0}}), {0, 0}},
        {"s*P*t", true, TREAL, cat({{NIDENT, s}, P, {NTIMES, 0, NIDENT, t, NTIMES, 0}}),
         {NIDENT, s, NIDENT, t, NTIMES, 0}},
        {"P/s", true, TREAL, cat({P, {NIDENT, s, NDIVID, 0}}), {NCONST, CT_REAL_ONE, NIDENT, s, NDIVID, 0}},
        {"2*P of reals: the constant converted", true, TREAL, cat({{NCONST, two}, P, {NTIMES, 0}}), {NCONST, -1}},
        {"s*t*P of doubles: a real group is not widened", true, TDBLPR,
         cat({{NIDENT, s, NIDENT, t, NTIMES, 0}, P, {NTIMES, 0}}), {0, 0}},
        {"P*I with I a loop's index", true, TREAL, cat({P, {NIDENT, q, NTIMES, 0}}), {0, 0}},
    };
    // Makes Q the index of loop I; the last row is refused only because of this link.
    DO(INDX, I) = q;
    for (const Case& c : cases) {
        OPT.ASSOC = c.assoc;
        // The factor starts at -2, which is none of the outcomes: -1 for refused, 0 for no factor,
        // and a positive node number otherwise. Root is handed over as a variable and read again
        // afterwards, so the checks follow any change to it.
        int root = buildTree(c.summand), factor = -2;
        SUMXOP(root, c.type, factor);
        if (c.factor.size() == 2 && c.factor[0] == 0) {
            EXPECT_EQ(factor, -1) << c.what;
            continue;
        }
        if (c.factor.empty()) {
            EXPECT_EQ(factor, 0) << c.what;
            continue;
        }
        ASSERT_GT(factor, 0) << c.what;
        const TokPairs got = subtreeTokens(factor);
        if (c.factor[0] == NCONST && c.factor[1] == -1) {
            ASSERT_EQ(got.size(), 2u) << c.what;
            EXPECT_EQ(got[0], NCONST) << c.what;
            EXPECT_EQ(ctType(got[1]), TREAL) << c.what;
        } else {
            EXPECT_EQ(got, c.factor) << c.what;
        }
        // The placeholder product stays, without scalar groups.
        for (std::size_t k = 0; k < subtreeTokens(root).size(); k += 2) EXPECT_NE(subtreeTokens(root)[k], NSGRP);
    }
}

// A subscript t - i becomes (-i) + t; i alone and i + t are taken as they are.
TEST_F(KernelTest, CanonicalSubscriptPosition) {
    const int n = test::UnitTablesTest::sym("N");
    // Builds A(i, n - k), which holds both a subscript that is an index alone and one that needs
    // turning round.
    const int root = buildTree(ref(a, {{TK_LOOPIDX1, I}, {NIDENT, n, TK_LOOPIDX1, K, NMINUS, 0}}));
    ASSERT_TRUE(isTreeNode(root));
    // FNDPVT leaves the node it finds in TREE.PIVNOD, so it has to be called again before each
    // MMTINS on another index.
    FNDPVT(TK_LOOPIDX1, I);
    EXPECT_EQ(MMTINS(TREE.PIVNOD), TREE.PIVNOD);
    FNDPVT(TK_LOOPIDX1, K);
    // The subscript n - k comes back as (-k) + n, which puts the index term first and the
    // remaining offset after it.
    const int sub = MMTINS(TREE.PIVNOD);
    ASSERT_GT(sub, 0);
    EXPECT_EQ(subtreeTokens(sub), (TokPairs{TK_LOOPIDX1, K, NUMNUS, 0, NIDENT, n, NPLUS, 0}));
    // A product is not accepted as a position here: k*1 gives 0 although its value equals k.
    // Building this tree reuses the nodes of the previous one, so sub must have been read before.
    const int other = buildTree(ref(a, {{TK_LOOPIDX1, K, NCONST, CT_INT_ONE, NTIMES, 0}}));
    ASSERT_TRUE(isTreeNode(other));
    FNDPVT(TK_LOOPIDX1, K);
    EXPECT_EQ(MMTINS(TREE.PIVNOD), 0);
}

// Factors in any position of the summand under association.
TEST_F(KernelTest, MatrixMatrixCheckWithScatteredFactors) {
    const int t = test::UnitTablesTest::sym("T");
    SYM.Kd[t] = KSCA;
    SYM.Ty[t] = TREAL;
    const TokPairs cij = ref(c, {idx(I), idx(J)});
    // Reads ((s*A)*t)*B, with one scalar before the first array and another between the two, so
    // A*B does not occur as a product of its own.
    const TokPairs summand = cat({{NIDENT, s}, ref(a, {idx(I), idx(K)}), {NTIMES, 0, NIDENT, t, NTIMES, 0},
                                  ref(b, {idx(K), idx(J)}), {NTIMES, 0}});
    // Without ASSOC the scalars may not be moved out, so the statement is refused.
    EXPECT_EQ(mm(cij, accumulate(cij, summand, K)), 0);
    OPT.ASSOC = true;
    const int r = mm(cij, accumulate(cij, summand, K));
    ASSERT_GT(r, 0);
    const TokPairs got = test::exprTokens(r);
    const TokPairs tail = {NIDENT, s, NIDENT, t, NTIMES, 0, NMMMUL, 0};
    const TokPairs want = cat({ref(a, {idx(I), idx(K)}), ref(b, {idx(K), idx(J)}), {NTIMES, 0}, tail});
    // Searches for the product and its factor inside the whole result, leaving the accumulator,
    // loop mark and sum around them unchecked.
    EXPECT_NE(std::search(got.begin(), got.end(), want.begin(), want.end()), got.end()) << ::testing::PrintToString(got);
}

// The start loop V before the middle loop I of the nest J > {V, I > K},
// V and I sharing their index: absorbed, V leaves the statement list and
// the loop chain (J counts one loop less); put back exactly, or deleted
// from the DO table once the kernel is written.
TEST_F(KernelTest, StartLoopTakenOutOfTheNest) {
    constexpr int V = 5;
    const int iv = test::UnitTablesTest::sym("IV", TINT);
    const TokPairs v1 = {NIDENT, iv, NCONST, CT_INT_ONE, NPLUS, 0};
    const TokPairs cij = ref(c, {v1, idx(J)});
    const TokPairs summand = cat({ref(a, {v1, idx(K)}), ref(b, {idx(K), idx(J)}), {NTIMES, 0}});
    DOTB.count = V;
    DO(NST, J) = 4;
    DO(NEXT, J) = V;
    DO(LAST, V) = J;
    DO(NEXT, V) = I;
    DO(LAST, I) = V;
    DO(POU, V) = J;
    DO(NST, V) = 1;
    DO(LV, V) = 2;
    // With one index variable for both loops, C(iv+1, j) names the same elements in the start as
    // in the statement to be summed.
    DO(INDX, V) = DO(INDX, I) = iv;
    XILADD(XDO, J, 0, 0);
    DO(XST, J) = XIL.XILTAL;
    XILADD(XDO, V, 0, 0);
    DO(XST, V) = XIL.XILTAL;
    const int Z = statement(cij, {NCONST, CT_REAL_ZERO});
    XILADD(XENDDO, V, 0, 0);
    DO(XED, V) = XIL.XILTAL;
    XILADD(XDO, I, 0, 0);
    DO(XST, I) = XIL.XILTAL;
    XILADD(XBGNTR, K, 0, 0);
    DO(XST, K) = XIL.XILTAL;
    XILADD(XBGNVB, K, 0, 0);
    const int S = statement(cij, accumulate(cij, summand, K));
    XILADD(XENDVB, K, 0, 0);
    XILADD(XENDTR, K, 0, 0);
    DO(XED, K) = XIL.XILTAL;
    XILADD(XENDDO, I, 0, 0);
    DO(XED, I) = XIL.XILTAL;
    XILADD(XENDDO, J, 0, 0);
    DO(XED, J) = XIL.XILTAL;
    // Kept to show that putting the loop back also restores S's right side.
    const int right = XIL.P2[S];
    // Absorbs the start and checks the whole change, then returns the undo record. It runs twice,
    // so the second run also shows that restoring left a nest which can be absorbed again.
    const auto taken = [&] {
        LoopStart undo;
        EXPECT_TRUE(absorbLoopStart(J, K, undo));
        EXPECT_EQ(undo.V, V);
        EXPECT_EQ(XIL.NXT[DO(XST, J)], DO(XST, I));
        EXPECT_EQ(DO(NEXT, J), I);
        EXPECT_EQ(DO(LAST, I), J);
        EXPECT_EQ(DO(NST, J), 3);
        EXPECT_EQ(DOINNR(J), K);
        // The zero start is now part of the kernel, so the right side is the bare sum with no
        // accumulator.
        EXPECT_EQ(test::exprTokens(XIL.P2[S]), cat({summand, {TK_LOOPMARK, K, NRSUM, 0}}));
        return undo;
    };
    restoreLoopStart(taken(), true);
    EXPECT_EQ(XIL.P2[S], right);
    // Follows the links one by one through V's begin, its statement and its end up to loop I,
    // because a single wrong link would drop or misplace part of the loop.
    EXPECT_EQ(XIL.NXT[DO(XST, J)], DO(XST, V));
    EXPECT_EQ(XIL.NXT[DO(XST, V)], Z);
    EXPECT_EQ(XIL.NXT[Z], DO(XED, V));
    EXPECT_EQ(XIL.NXT[DO(XED, V)], DO(XST, I));
    EXPECT_EQ(DO(NEXT, J), V);
    EXPECT_EQ(DO(LAST, I), V);
    EXPECT_EQ(DO(NST, J), 4);
    EXPECT_EQ(DO(PRB, V), 0);
    dropLoopStart(taken());
    // The dropped loop's slot is marked as a hole, and J keeps the shorter chain and the count of
    // 3.
    EXPECT_EQ(DO(PRB, V), PRB_HOLE);
    EXPECT_EQ(DO(NEXT, J), I);
    EXPECT_EQ(DO(NST, J), 3);
}

// The generated statement keeps the index of a loop outside the kernel
// (token 203, the loop listed once); KRNMOV brackets it with a sub-block
// per kept loop, outermost outside.
TEST_F(KernelTest, KeptLoopsBracketTheStatement) {
    constexpr int L = 1, O = 5;
    DOTB.count = O;
    // The enclosing loops are O, then L, then J. O has the highest number although it lies
    // outermost, so the order has to come from the POU links.
    DO(POU, J) = L;
    DO(POU, L) = O;
    DO(INDX, L) = test::UnitTablesTest::sym("L", TINT);
    DO(INDX, O) = test::UnitTablesTest::sym("M", TINT);
    const TokPairs c3 = ref(c, {idx(I), idx(J), idx(L)});
    const int S = statement(c3, {NCONST, CT_REAL_ZERO});
    MmMarked m;
    ExprTokens cs, as, bs;
    // The target's subscript is L + O, which puts two outside loops into one subscript, so both
    // have to be collected from it.
    for (const auto& [t, p] : std::vector<std::pair<int, int>>{{NIDENT, c}, {NLPRN, 0}, {TK_LOOPIDX1, L}, {TK_LOOPIDX1, O},
                                                                {NPLUS, 0}, {NRPRN, 0}})
        cs.add(t, p);
    as.add(NIDENT, a);
    bs.add(NIDENT, b);
    ASSERT_TRUE(MMGEN(S, m, MM_PLAIN_CASE, true, cs, as, bs, false));
    ASSERT_EQ(KEPT.count, 2);
    // The list runs from the inner kept loop to the outer one, following the way out through POU.
    EXPECT_EQ(KEPT.loop[0], L);
    EXPECT_EQ(KEPT.loop[1], O);
    EXPECT_EQ(test::exprTokens(XIL.P1[S]), (TokPairs{NIDENT, c, NLPRN, 0, TK_LOOPIDX3, L, TK_LOOPIDX3, O, NPLUS, 0, NRPRN, 0}));
    int next = 0;
    // Read before KRNMOV, because afterwards the entry following S is the end of a sub-block. This
    // is also the value expected back in next, where processing goes on.
    const int after = XIL.NXT[S];
    KRNMOV(S, J, next);
    EXPECT_EQ(next, after);
    EXPECT_EQ(KEPT.count, 0);
    // Steps outwards from S in both directions: the nearest pair of entries belongs to L and the
    // next pair to O. A begin entry holds the index in P1 and the loop in P2, while an end entry
    // holds the loop in P1.
    const int in1 = XIL.LST[S], in2 = XIL.LST[in1], out1 = XIL.NXT[S], out2 = XIL.NXT[out1];
    EXPECT_EQ(XIL.OPR[in1], XBGNSB);
    EXPECT_EQ(XIL.P2[in1], L);
    EXPECT_EQ(XIL.P1[in1], DO(INDX, L));
    EXPECT_EQ(XIL.OPR[in2], XBGNSB);
    EXPECT_EQ(XIL.P2[in2], O);
    EXPECT_EQ(XIL.OPR[out1], XENDSB);
    EXPECT_EQ(XIL.P1[out1], L);
    EXPECT_EQ(XIL.OPR[out2], XENDSB);
    EXPECT_EQ(XIL.P1[out2], O);
}

// KRNGEN reads the array temporaries of a marked statement under the
// numbers of their copies (MAP), keeping the operand's sign.
TEST_F(KernelTest, MarkedStatementTakesCopiedTemporaries) {
    const TokPairs cij = ref(c, {idx(I), idx(J)});
    for (int l = J; l <= K; ++l) {
        XILADD(XBGNTR, l, 0, 0);
        DO(XST, l) = XIL.XILTAL;
        XILADD(XBGNVB, l, 0, 0);
    }
    TMPTAB.MAP[3] = 7;
    // The temporary is written as -3, so the lookup has to go through MAP[3] and then put the sign
    // back, giving -7.
    const TokPairs right = cat({cij, ref(a, {idx(I), idx(K)}), {NTEMP, -3, NTIMES, 0, NMMMUL, 0, TK_LOOPMARK, K, NRSUM, 0,
                                                                NPLUS, 0}});
    const int e = statement(cij, right);
    // Marks the statement by hand, so KRNGEN sees it as a kernel without VECKRN having run.
    BITSET(XIL.BITS2[e], 6);
    for (int l = K; l >= J; --l) {
        XILADD(XENDVB, l, 0, 0);
        XILADD(XENDTR, l, 0, 0);
        DO(XED, l) = XIL.XILTAL;
    }
    // KRNGEN reports false here, yet the renumbering must already be visible in the statement's
    // right side.
    EXPECT_FALSE(KRNGEN(J));
    const TokPairs got = test::exprTokens(XIL.P2[e]);
    const TokPairs want = {NTEMP, -7, NTIMES, 0};
    // NTIMES is included in the searched string so that the match is tied to the operand's place
    // in the product.
    EXPECT_NE(std::search(got.begin(), got.end(), want.begin(), want.end()), got.end()) << ::testing::PrintToString(got);
}

}  // namespace
}  // namespace zolt
