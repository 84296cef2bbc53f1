// The array table: entries, chains, duplicates, the table's limit, the
// lists rebuilt from statements, and the resolution of ambiguous subscripts
// through RELATION facts and reaching definitions.
#include "loops/arref.h"

#include <string>
#include <vector>

#include "core/artb.h"
#include "loops/deptab.h"
#include "core/dirargwords.h"
#include "core/dotb.h"
#include "core/looprange.h"
#include "core/runstate.h"
#include "core/tokens.h"
#include "expr/sotb.h"
#include "expr/treeedit.h"
#include "flow/flow_fixture.h"
#include "loops/depstr_fixture.h"
#include "support/tables.h"

namespace zolt {
namespace {

using test::str;

// Follows NEXT from head until link 0 and gathers the POINT of each link, so the result is the
// statement numbers in list order. A head of 0 gives an empty vector.
std::vector<int> links(std::int32_t head) {
    std::vector<int> out;
    for (int l = head; l != 0; l = DDL.NEXT[l]) out.push_back(DDL.POINT[l]);
    return out;
}

// Enters references to one array A into the table and reads the entries back. Statements come from
// statement(), and element() then records a reference as made from one of them.
class ArrayTableTest : public test::UnitTablesTest {
protected:
    void SetUp() override {
        UnitTablesTest::SetUp();
        OPT.LISTING_U = true;
        sotbUnitStart();
        XILADD(XNOOP, 0, 0, 0);
        A = sym("A");
        SYM.Kd[A] = KARRAY;
        I = sym("I", TINT);
        J = sym("J", TINT);
    }
    // An element A(subscript) entered from statement e.
    ElementRef element(const DepStr& subscript, bool store, int e) {
        // ElementRef carries no statement number. ARRCNS takes it from XILCUR, so this must be set
        // before the call or the reference is linked to the wrong statement.
        XIL.XILCUR = e;
        ElementRef r;
        r.array = A;
        r.nsub = 1;
        r.subs[1] = subscript;
        r.store = store;
        ARRCNS(r);
        // Returned after ARRCNS has filled in tok, pnt and status, which the tests compare.
        return r;
    }
    int statement() {
        XILADD(XASSGN, 0, 0, 0);
        return XIL.XILTAL;
    }
    int A = 0, I = 0, J = 0;
};

// Two fetches and a store of A(J) must end in one entry. Fetching statements are linked from RH
// and storing ones from LH, while KD moves from AK_FETCH to AK_BOTH.
TEST_F(ArrayTableTest, RepeatedElementsShareTheirEntry) {
    const DepStr j = str({NIDENT, J});
    const int s1 = statement(), s2 = statement(), s3 = statement();
    const ElementRef a = element(j, false, s1);
    const ElementRef b = element(j, false, s2);
    EXPECT_EQ(ARTB.count, 1);
    EXPECT_EQ(a.tok, NARRCN);
    EXPECT_EQ(b.pnt, a.pnt);
    // New links go to the tail, so the list keeps the order in which the statements were entered.
    EXPECT_EQ(links(ARTB.RH[1]), (std::vector<int>{s1, s2}));
    EXPECT_EQ(ARTB.KD[1], AK_FETCH);
    EXPECT_EQ(b.status, 1);
    const ElementRef c = element(j, true, s3);
    EXPECT_EQ(ARTB.count, 1);
    EXPECT_EQ(ARTB.KD[1], AK_BOTH);
    // The status tells the two repeats apart: 1 for a fetch that finds an entry already fetched, 3
    // for the store that joins it.
    EXPECT_EQ(c.status, 3);
    EXPECT_EQ(links(ARTB.LH[1]), (std::vector<int>{s3}));
    // Another element of the array: a new entry on the same chain.
    element(str({NIDENT, I}), true, s3);
    EXPECT_EQ(ARTB.count, 2);
    EXPECT_EQ(ARTB.LK[1], 2);
    EXPECT_EQ(ARTB.KD[2], AK_STORE);
}

// ARTNEW alone leaves the entries unchained; ARLINK joins those of the same array. The entry for B
// lies between the two of A to show that the chain skips it.
TEST_F(ArrayTableTest, ShiftedVectorReferencesFormOneChain) {
    // A(I) and A(I+1): stride 1 with offsets 0 and 1.
    const int zero = depToSotb(depConst(0)), one = depToSotb(depConst(1));
    const int b = sym("B");
    const int e1 = ARTNEW(A, 1, 1, AK_VECTOR);
    const int e2 = ARTNEW(b, 1, 1, AK_VECTOR);
    const int e3 = ARTNEW(A, 1, 1, AK_VECTOR);
    for (int e : {e1, e2, e3}) {
        ARTB.ST[e] = 1;
        ARTB.SP[e] = 1;
        ARLINK(e);
    }
    // The offsets are stored after ARLINK has run, so the chain from e1 to e3 can't depend on
    // them: it joins references to one array whatever their subscripts.
    ARTB.SS[1][e1] = zero;
    ARTB.SS[1][e3] = one;
    EXPECT_EQ(ARTB.LK[e1], e3);
    EXPECT_EQ(ARTB.LK[e2], 0);
    EXPECT_EQ(ARTB.ST[e1], ARTB.ST[e3]);
    EXPECT_NE(ARTB.SS[1][e1], ARTB.SS[1][e3]);
    const int dims[] = {1, 3};
    // The dimension numbers become decimal digits, negated, in the order given: 1 and 3 give -13,
    // 2 and 1 give -21.
    EXPECT_EQ(indirectVd(dims, 2), -13);
    const int reversed[] = {2, 1};
    EXPECT_EQ(indirectVd(reversed, 2), -21);
}

TEST_F(ArrayTableTest, TheTableHolds798References) {
    // Entries are numbered from 1 without gaps. The fatal assertion stops the loop at the first
    // wrong number instead of reporting the rest of the table.
    for (int k = 1; k <= ARTB_MAX; ++k) ASSERT_EQ(ARTNEW(A, 1, 0, AK_FETCH), k);
    EXPECT_FALSE(RUN.GIVEUP);
    // One reference too many returns -1, gives up the unit with message 38 and leaves the count at
    // ARTB_MAX.
    EXPECT_EQ(ARTNEW(A, 1, 0, AK_FETCH), -1);
    EXPECT_TRUE(RUN.GIVEUP);
    EXPECT_TRUE(test::held(38, "ARTB"));
    EXPECT_EQ(ARTB.count, ARTB_MAX);
    int entry = 0;
    // Cleared so that the check below proves ARNWOF itself gives up on a full table, and not the
    // ARTNEW call before it.
    RUN.GIVEUP = false;
    ARNWOF(A, entry);
    EXPECT_EQ(entry, 0);
    EXPECT_TRUE(RUN.GIVEUP);
    EXPECT_TRUE(test::held(41, "ARNWOF"));
}

// The second ARNWOF call for the same array must find the first entry instead of adding another.
TEST_F(ArrayTableTest, WholeArrayEntryOnce) {
    int first = 0, again = 0;
    ARNWOF(A, first);
    ARNWOF(A, again);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(again, 1);
    EXPECT_EQ(ARTB.count, 1);
    EXPECT_EQ(ARTB.VD[1], -1);
    EXPECT_EQ(ARTB.KD[1], AK_VECTOR);
    EXPECT_EQ(ARTB.SS[1][1], 1);
}

TEST_F(ArrayTableTest, ListsRebuiltFetchesBeforeTheStore) {
    // Two bare entries without lists. The expressions below name them by number: NVECC 1 stands
    // for A(I) and NVECC 2 for A(I+1).
    ARTNEW(A, 1, 1, AK_VECTOR);
    ARTNEW(A, 1, 1, AK_VECTOR);
    const int head = statement();
    // A(I+1) = A(I) * 2, then WHERE (A(I) > 0).
    const int s = statement();
    // P1 is the side stored into and P2 the side fetched from, so this statement belongs in LH of
    // entry 2 and RH of entry 1.
    XIL.P1[s] = test::storeExpr({NVECC, 2});
    XIL.P2[s] = test::storeExpr({NVECC, 1, NCONST, 1, NTIMES, 0});
    const int w = statement();
    XIL.OPR[w] = XWHERE;
    // In a WHERE, P1 holds the condition, so the reference in it counts as a fetch although it
    // stands in the same field as a store's target.
    XIL.P1[w] = test::storeExpr({NVECC, 1, NCONST, 1, NGT, 0});
    const int end = statement();
    XIL.OPR[end] = XENDWH;
    ARTB.LH[1] = 77;  // stale
    // BEFORE names the statement ahead of the range, not its first one; the two statements that
    // hold references lie between it and END.
    LRANGE.BEFORE = head;
    LRANGE.END = end;
    ARDBLD();
    EXPECT_EQ(links(ARTB.RH[1]), (std::vector<int>{s, w}));
    EXPECT_EQ(ARTB.LH[1], 0);
    EXPECT_EQ(links(ARTB.LH[2]), (std::vector<int>{s}));
    EXPECT_EQ(ARTB.RH[2], 0);
    // Link numbers grow as links are taken, so the smaller head shows which list was started
    // first.
    EXPECT_LT(ARTB.RH[1], ARTB.LH[2]);  // the fetch is linked first
}

TEST_F(ArrayTableTest, RelationFacts) {
    // I .LT. J, K .EQ. 3, L .GE. J, M .NE. J.
    const int K = sym("K", TINT), L = sym("L", TINT), M = sym("M", TINT);
    const auto three = intConstant(3);
    ASSERT_TRUE(three);
    // An operand above zero is a symbol; a constant is given as the negated number of its table
    // entry, hence the minus before *three.
    const int facts[][3] = {{I, J, REL_LT}, {K, -*three, REL_EQ}, {L, J, REL_GE}, {M, J, REL_NE}};
    for (const auto& f : facts) {
        const int k = ++DARG.RELCNT;
        DARG.RELOP1[k] = f[0];
        DARG.RELOP2[k] = f[1];
        DARG.RELCOD[k] = f[2];
    }
    struct Case {
        const char* what;
        int sym;
        std::vector<int> want;
        int bound;
    };
    const Case cases[] = {
        {"I .LT. J: J - 1 for I", I, {NIDENT, J, NCONST, CT_INT_ONE, NMINUS, 0}, -1},
        {"I .LT. J: I + 1 for J", J, {NIDENT, I, NCONST, CT_INT_ONE, NPLUS, 0}, 1},
        {"K .EQ. 3", K, {NCONST, *three}, 0},
        {"L .GE. J: J bounds L from below", L, {NIDENT, J}, 1},
        {"M .NE. J has no direction", M, {NIDENT, J, NCONST, CT_INT_ONE, NPLUS, 0}, 2},
    };
    for (const Case& c : cases) {
        // FNDREL searches from position on, so each case starts again at 1. The 9 is a bound no
        // case expects, which shows that FNDREL sets it. The bounds mean: -1 the expression limits
        // the symbol from above, 1 from below, 0 it is equal, 2 no direction.
        int position = 1, expression = 0, bound = 9;
        FNDREL(position, c.sym, expression, bound);
        ASSERT_GT(expression, 0) << c.what;
        EXPECT_EQ(test::exprTokens(expression), c.want) << c.what;
        EXPECT_EQ(bound, c.bound) << c.what;
    }
    // The fact about K is number 2, so a search from 4 finds nothing: the expression is 0 and
    // position ends at 5, one past the four facts.
    int position = 4, expression = 0, bound = 0;
    FNDREL(position, K, expression, bound);
    EXPECT_EQ(expression, 0);
    EXPECT_EQ(position, 5);
    // Facts of another loop are not seen.
    DARG.RELLP[2] = 7;
    DOTB.DOCUR = 6;
    position = 1;
    FNDREL(position, K, expression, bound);
    EXPECT_EQ(expression, 0);
}

// Asks AMBGSB how two subscripts of A lie to each other in a loop built from source. The answers
// used here are 1 when the first lies below the second, 3 when it lies above and 4 when nothing is
// known. distance is the constant between them, if known; offset is 1 when they are at least a
// loop length apart.
class AmbiguousTest : public test::FlowTest {
protected:
    // A loop over N with the facts or assignments before it.
    void loop(const std::string& before) {
        build("      PROGRAM P\n      INTEGER I, K, M, N, A(100)\n      N = 10\n" + before +
              "      DO 10 I = 1, N\n      A(I) = A(I + K + M)\n   10 CONTINUE\n      END\n");
        ASSERT_GT(FLW.BBCNT, 0);
        // P1 of the XDO statement is the loop's number in DOTB. BEFORE is set to the XDO itself,
        // so the definitions looked at are those that reach the loop from above.
        DOTB.DOCUR = XIL.P1[entry(XDO)];
        LRANGE.BEFORE = entry(XDO);
        I = sym("I");
        K = sym("K");
        M = sym("M");
        N = sym("N");
    }
    void fact(int a, int b, int code) {
        const int k = ++DARG.RELCNT;
        DARG.RELOP1[k] = a;
        DARG.RELOP2[k] = b;
        DARG.RELCOD[k] = code;
        // Loop 0 ties the fact to no particular loop, so it is found although DOCUR names the loop
        // just built.
        DARG.RELLP[k] = 0;
    }
    int I = 0, K = 0, M = 0, N = 0;
};

TEST_F(AmbiguousTest, ReachingAssignmentMakesTheOffsetALoopLength) {
    loop("      K = N\n");
    int distance = 9, offset = 0;
    // A(I) against A(I + K): K is N, the loop's length.
    EXPECT_EQ(AMBGSB(str({NIDENT, I}), str({NIDENT, I, NIDENT, K, NPLUS, 0}), distance, offset), 1);
    EXPECT_EQ(offset, 1);
}

TEST_F(AmbiguousTest, ConstantDifferenceThroughAnEquation) {
    loop("");
    const auto two = intConstant(2);
    fact(K, -*two, REL_EQ);
    int distance = 0, offset = 0;
    EXPECT_EQ(AMBGSB(str({NIDENT, I, NIDENT, K, NPLUS, 0}), str({NIDENT, I}), distance, offset), 3);
    EXPECT_EQ(distance, 2);
    EXPECT_EQ(offset, 0);
}

TEST_F(AmbiguousTest, InequalitiesGiveOnlyTheirDirection) {
    struct Case {
        const char* what;
        int code;
        int want, distance;
    };
    // A(I + K) against A(I): K .GT. 0 puts it above without a distance;
    // K .LT. 1 puts it at or below; K .NE. 0 says nothing.
    const Case cases[] = {
        {"K .GT. 0", REL_GT, 3, 0},
        {"K .GE. 1", REL_GE, 3, 0},
        {"K .LT. 0", REL_LT, 1, 0},
        {"K .LE. 0: may be identical", REL_LE, 4, 0},
        {"K .NE. 0", REL_NE, 4, 0},
    };
    for (const Case& c : cases) {
        // Facts and statements add up within a unit, so each case needs tables of its own. The
        // framework also calls SetUp before the test and TearDown after it, so both must stand
        // being run twice in a row.
        SetUp();
        loop("");
        // The constant is 1 for .GE. alone: for integers K .GE. 1 says the same as K .GT. 0, and
        // the two cases must agree.
        const auto v = intConstant(c.code == REL_GE ? 1 : 0);
        fact(K, -*v, c.code);
        // Starting from 9 shows that AMBGSB writes the distance even when it has none to give.
        int distance = 9, offset = 9;
        EXPECT_EQ(AMBGSB(str({NIDENT, I, NIDENT, K, NPLUS, 0}), str({NIDENT, I}), distance, offset), c.want)
            << c.what;
        EXPECT_EQ(distance, c.distance) << c.what;
        TearDown();
    }
}

// With N = 10 and M = 10 the loop stores A(1) to A(10) and fetches A(11) to A(20), so nothing is
// shared. With M = 3 it fetches A(4) to A(13), which overlaps, so .LE. must answer 4.
TEST_F(AmbiguousTest, AtLeastALoopLengthApart) {
    struct Case {
        const char* what;
        int code, want;
    };
    const Case cases[] = {
        {"M .GE. N: at least the loop length above", REL_GE, 1},
        {"M .LE. N: it may overlap", REL_LE, 4},
        {"M .EQ. N: exactly the loop length", REL_EQ, 1},
    };
    for (const Case& c : cases) {
        SetUp();
        loop("");
        fact(M, N, c.code);
        int distance = 0, offset = 0;
        EXPECT_EQ(AMBGSB(str({NIDENT, I}), str({NIDENT, I, NIDENT, M, NPLUS, 0}), distance, offset), c.want)
            << c.what;
        EXPECT_EQ(offset, c.want == 1 ? 1 : 0) << c.what;
        TearDown();
    }
}

TEST_F(AmbiguousTest, LimitsAnswerUnknown) {
    // With K = N the plain comparison at the end would answer 1, so a 4 there comes from the limit
    // being tried.
    loop("      K = N\n");
    const int extra[] = {sym("A"), sym("P")};
    int distance = 0, offset = 0;
    // Five symbols: N, I, K, M and one more.
    EXPECT_EQ(AMBGSB(str({NIDENT, I, NIDENT, K, NPLUS, 0, NIDENT, M, NPLUS, 0}),
                     str({NIDENT, I, NIDENT, extra[1], NPLUS, 0}), distance, offset),
              4);
    // Seventeen tokens.
    std::vector<int> longer{NIDENT, I};
    // Each round adds two tokens to the first one: 1 + 8 * 2 = 17. The difference is a plain
    // constant 8, so it is the length alone that makes the answer unknown.
    for (int k = 0; k < 8; ++k) longer.insert(longer.end(), {NCONST, CT_INT_ONE, NPLUS, 0});
    EXPECT_EQ(AMBGSB(str(longer), str({NIDENT, I}), distance, offset), 4);
    // Without basic blocks there are no reaching definitions, so the assignment to K can't be
    // used.
    FLW.BBCNT = 0;
    EXPECT_EQ(AMBGSB(str({NIDENT, I}), str({NIDENT, I, NIDENT, K, NPLUS, 0}), distance, offset), 4);
}

// K may be replaced by N only if a single definition reaches the loop and N still has the value it
// had there. Two branches that both assign N count as two definitions. After N = N + 1, K is 10
// while the loop runs to 11, so the replacement would be wrong.
TEST_F(AmbiguousTest, ReachingDefinitionMustBeUnique) {
    struct Case {
        const char* what;
        const char* before;
        int want;
    };
    const Case cases[] = {
        {"one assignment", "      K = N\n", 1},
        {"assigned on one path only", "      IF (N .GT. 5) K = N\n", 4},
        {"two assignments on two paths", "      IF (N .GT. 5) THEN\n      K = N\n      ELSE\n      K = N\n      END IF\n", 4},
        {"its value changed before the loop", "      K = N\n      N = N + 1\n", 4},
    };
    for (const Case& c : cases) {
        SetUp();
        loop(c.before);
        int distance = 0, offset = 0;
        EXPECT_EQ(AMBGSB(str({NIDENT, I}), str({NIDENT, I, NIDENT, K, NPLUS, 0}), distance, offset), c.want)
            << c.what;
        TearDown();
    }
}


// A unit read whole, the loop located by its index.
class AmbiguousUnitTest : public test::FlowTest {
protected:
    void unit(const std::string& source) {
        build(source);
        ASSERT_GT(FLW.BBCNT, 0);
        // Goes through the whole unit and keeps the last loop whose index is I, which passes over
        // the outer loop on J.
        for (int e = 1; e != 0; e = XIL.NXT[e])
            if (XIL.OPR[e] == XDO && DO(INDX, XIL.P1[e]) == sym("I")) xdo = e;
        ASSERT_GT(xdo, 0);
        DOTB.DOCUR = XIL.P1[xdo];
        LRANGE.BEFORE = xdo;
    }
    // A(I + K) against A(I).
    int compare(int& distance) {
        int offset = 0;
        distance = 0;
        return AMBGSB(str({NIDENT, sym("I"), NIDENT, sym("K"), NPLUS, 0}), str({NIDENT, sym("I")}), distance,
                      offset);
    }
    int xdo = 0;
};

// The call stands after the inner loop but inside the loop on J, so what it changes reaches the
// inner loop on the second pass. Passing K therefore spoils K = 1, while passing N leaves the
// distance of 1.
TEST_F(AmbiguousUnitTest, ACallLeavesALocalAssignmentStanding) {
    struct Case {
        const char* what;
        const char* call;
        int want, distance;
    };
    // N is a dummy argument the call may change; K is local and kept.
    const Case cases[] = {
        {"the call takes N", "      CALL X(A, N)\n", 3, 1},
        {"the call takes K", "      CALL X(A, K)\n", 4, 0},
    };
    for (const Case& c : cases) {
        SetUp();
        unit(std::string("      SUBROUTINE S(N, A)\n      INTEGER I, J, K, N\n      REAL A(N)\n      K = 1\n") +
             "      DO 20 J = 1, 2\n      DO 10 I = 1, N - 1\n      A(I) = A(I + K)\n   10 CONTINUE\n" + c.call +
             "   20 CONTINUE\n      END\n");
        int distance = 0;
        EXPECT_EQ(compare(distance), c.want) << c.what;
        EXPECT_EQ(distance, c.distance) << c.what;
        TearDown();
    }
}

// The DATA value 2 can stand for K only if nothing in the unit may change it. An assignment after
// the loop counts too, since a later call may then start with K at 3.
TEST_F(AmbiguousUnitTest, DataValueOfAnIntegerNeverAssigned) {
    struct Case {
        const char* what;
        const char* after;
        int want, distance;
    };
    const Case cases[] = {
        {"never assigned", "", 3, 2},
        {"assigned after the loop", "      K = 3\n", 4, 0},
        {"passed to a call", "      CALL X(K)\n", 4, 0},
    };
    for (const Case& c : cases) {
        SetUp();
        unit(std::string("      SUBROUTINE S(N, A)\n      INTEGER I, K, N\n      REAL A(N)\n      DATA K /2/\n") +
             "      DO 10 I = 1, N - 2\n      A(I) = A(I + K)\n   10 CONTINUE\n" + c.after + "      END\n");
        int distance = 0;
        EXPECT_EQ(compare(distance), c.want) << c.what;
        EXPECT_EQ(distance, c.distance) << c.what;
        TearDown();
    }
}

// The condition gives a direction for K only while K keeps its value in the block. The changes
// tried stand after the loop and still cancel it, so the whole block is examined, not just the way
// to the loop. The call cancels it even though K is not among its arguments.
TEST_F(AmbiguousUnitTest, ConditionOfTheIfBlockAroundTheLoop) {
    struct Case {
        const char* what;
        const char* condition;
        const char* inside;
        int want;
    };
    // K is a dummy argument: only the condition tells its sign.
    const Case cases[] = {
        {"K .GT. 0 puts A(I + K) above A(I)", "K .GT. 0", "", 3},
        {"0 .LT. K reads the same", "0 .LT. K", "", 3},
        {"K .LT. 0 puts it below", "K .LT. 0", "", 1},
        {"K changed in the block", "K .GT. 0", "      K = K - 2\n", 4},
        {"a call in the block may change K", "K .GT. 0", "      CALL X(A)\n", 4},
    };
    for (const Case& c : cases) {
        SetUp();
        unit(std::string("      SUBROUTINE S(N, K, A)\n      INTEGER I, K, N\n      REAL A(N)\n") + "      IF (" +
             c.condition + ") THEN\n      DO 10 I = 1, N - 2\n      A(I) = A(I + K)\n   10 CONTINUE\n" +
             c.inside + "      END IF\n      END\n");
        int distance = 0;
        EXPECT_EQ(compare(distance), c.want) << c.what;
        TearDown();
    }
    // The ELSE branch of the test says the opposite: nothing is taken.
    SetUp();
    // In this ELSE branch K is at least 1, which would put A(I + K) above, yet the expected answer
    // is 4: a condition serves only the branch directly under it. The framework's own TearDown
    // ends this last unit.
    unit("      SUBROUTINE S(N, K, A)\n      INTEGER I, K, N\n      REAL A(N)\n      IF (K .LE. 0) THEN\n"
         "      N = 0\n      ELSE\n      DO 10 I = 1, N - 2\n      A(I) = A(I + K)\n   10 CONTINUE\n"
         "      END IF\n      END\n");
    int distance = 0;
    EXPECT_EQ(compare(distance), 4);
}

}  // namespace
}  // namespace zolt
