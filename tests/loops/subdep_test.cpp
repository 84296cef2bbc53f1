// The subscript dependence test: relations and distances of shifted
// references, the loop-length offset, long subscripts, the NO DEPCHK list,
// EQUIVALENCE offsets and the small services of the verdicts.
#include "loops/subdep.h"

#include <vector>

#include "core/artb.h"
#include "core/bits.h"
#include "loops/deptab.h"
#include "core/dotb.h"
#include "core/looprange.h"
#include "core/options.h"
#include "core/runstate.h"
#include "core/symbits.h"
#include "core/tokens.h"
#include "expr/sotb.h"
#include "expr/treeedit.h"
#include "loops/arref.h"
#include "loops/scaldep.h"
#include "core/adtab.h"
#include "parser/equivalence.h"
#include "loops/depstr_fixture.h"
#include "support/tables.h"

namespace zolt {
namespace {

using test::str;

// Gives the value half of an NCONST token, so a subscript of 5 is written as the pair {NCONST,
// cst(5)} in the case tables.
int cst(int v) { return *intConstant(v); }

// Adds a builder of references to the fixture's one loop. A test calls vector() once for each
// reference, runs DVANLZ over the loop and reads the verdict from DVW, the loop entry or the
// statement chain.
class SubscriptTest : public test::OneLoopTest {
protected:
    // A vector reference A(I + offset) stored or fetched by the statement.
    int vector(const DepStr& offset, bool store) {
        // Makes a one-dimensional entry for A whose subscript is the offset alone; the loop index
        // is implied by the vector kind. ARLINK puts it in the array's chain, and DDLN puts it on
        // the statement's left-hand or right-hand list as store asks.
        const int e = ARTNEW(A, 1, 1, AK_VECTOR);
        ARTB.ST[e] = 1;
        ARTB.SP[e] = 1;
        ARTB.SS[1][e] = depToSotb(offset);
        ARLINK(e);
        XIL.XILCUR = stmt;
        DDLN(store ? ARTB.LH[e] : ARTB.RH[e]);
        return e;
    }
};

// The distance is the fetch offset minus the store offset. A(I+1) = A(I) gives 0 - 1 = -1 with
// relation 1 (less), the one case here that is a dependence. A(I) = A(I+2) gives 2 - 0 = 2 with
// relation 3 (greater). An offset of N, the loop length, goes into LOFF and leaves the distance 0.
TEST_F(SubscriptTest, ShiftedReferencesOfOneArray) {
    struct Case {
        const char* what;
        std::vector<int> fetch, store;
        int rel, dist, loff;
        bool dependent;
    };
    const Case cases[] = {
        {"A(I+1) = A(I)", {NCONST, cst(0)}, {NCONST, cst(1)}, 1, -1, 0, true},
        {"A(I) = A(I+2)", {NCONST, cst(2)}, {NCONST, cst(0)}, 3, 2, 0, false},
        {"A(I) = A(I+N) over a loop of length N", {NIDENT, N}, {NCONST, cst(0)}, 3, 0, 1, false},
        {"A(I+N) = A(I)", {NCONST, cst(0)}, {NIDENT, N}, 1, 0, 1, false},
    };
    for (const Case& c : cases) {
        // The test framework has already run SetUp once for the whole test; each case runs it
        // again so that its references start from empty tables and the first one is entry 1.
        SetUp();
        vector(str(c.fetch), false);  // fetches come first
        vector(str(c.store), true);
        DVANLZ();
        EXPECT_EQ(DVW.REL, c.rel) << c.what;
        EXPECT_EQ(DVW.DIST, c.dist) << c.what;
        EXPECT_EQ(DVW.LOFF, c.loff) << c.what;
        // A dependence puts the statement in a synchronised region.
        EXPECT_EQ(XIL.OPR[XIL.LST[stmt]] == XAWAIT, c.dependent) << c.what;
        EXPECT_FALSE(RUN.GIVEUP) << c.what;
        // The fetch is entry 1 and the store entry 2, so the link from 1 to 2 must still stand
        // after the analysis.
        EXPECT_EQ(ARTB.LK[1], 2) << c.what << ": chain restored";
        TearDown();
    }
}

// Offsets 0 and 1 are the pair found dependent in the test above, so each case shows that its one
// exemption is enough to suppress the verdict.
TEST_F(SubscriptTest, PairsThatAreNotTested) {
    struct Case {
        const char* what;
        bool fetchOnly, sameEntry, nodep, list;
    };
    const Case cases[] = {
        {"two fetches", true, false, false, false},
        {"the array marked NODEP", false, false, true, false},
        {"a NO DEPCHK list before the loop names it", false, false, false, true},
    };
    for (const Case& c : cases) {
        SetUp();
        vector(str({NCONST, cst(0)}), false);
        vector(str({NCONST, cst(1)}), !c.fetchOnly);
        if (c.nodep) setSymBit(3, A, BS3NODEP);
        if (c.list) {
            int made = 0;
            // The list is a directive statement placed before the DO, and bit 3 of DOBIT3 is set
            // on the loop as well; the case supplies both.
            XILBEF(DO(XST, loop), XDIREC, 11, test::storeExpr({NIDENT, A}), 0, 0, made);
            BITSET(DO(DOBIT3, loop), 3);
        }
        DVANLZ();
        EXPECT_FALSE(RUN.GIVEUP) << c.what;
        EXPECT_NE(DO(PRB, loop), PRB_DATADEP) << c.what;
        TearDown();
    }
}

// DVDIFF answers 1 for less, 2 for equal, 3 for greater and 4 for unknown, with the distance as
// first minus second: 3 against 5 gives -2, and I+4 against I-1 gives 4 - (-1) = 5.
TEST_F(SubscriptTest, Comparisons) {
    std::vector<int> longA{NIDENT, I}, longB{NIDENT, I};
    for (int k = 0; k < 20; ++k) {
        // Each round appends a constant and a plus, so the strings grow from one token to 1 + 2 *
        // 20 = 41.
        longA.insert(longA.end(), {NCONST, cst(1), NPLUS, 0});
        longB.insert(longB.end(), {NCONST, cst(2), NPLUS, 0});
    }
    struct Case {
        const char* what;
        std::vector<int> a, b;
        int rel, dist;
    };
    const Case cases[] = {
        {"two constants", {NCONST, cst(3)}, {NCONST, cst(5)}, 1, -2},
        {"identical", {NIDENT, I, NCONST, cst(1), NPLUS, 0}, {NIDENT, I, NCONST, cst(1), NPLUS, 0}, 2, 0},
        {"constants ending equal strings", {NIDENT, I, NCONST, cst(4), NPLUS, 0}, {NIDENT, I, NCONST, cst(1), NMINUS, 0}, 3, 5},
        {"a prefix plus a constant", {NIDENT, I, NCONST, cst(3), NPLUS, 0}, {NIDENT, I}, 3, 3},
        {"a prefix minus a constant", {NIDENT, I}, {NIDENT, I, NCONST, cst(3), NMINUS, 0}, 3, 3},
        {"41 tokens each: unknown without comparing", longA, longB, 4, 0},
        {"unrelated names", {NIDENT, sym("K", TINT)}, {NIDENT, sym("L", TINT)}, 4, 0},
    };
    for (const Case& c : cases) {
        // 99 is no expected distance, so an unknown relation must also write its 0 to pass.
        int d = 99;
        EXPECT_EQ(DVDIFF(str(c.a), str(c.b), d), c.rel) << c.what;
        EXPECT_EQ(d, c.dist) << c.what;
    }
    // The vectors hold token and value pairs, hence the halving.
    ASSERT_EQ(static_cast<int>(longA.size()) / 2, 41);
}

// Exchanging the operands must mirror the answer, in the same codes as DVDIFF: one is less than
// the loop length, and the length is greater than one.
TEST_F(SubscriptTest, LengthAndOneAgainstEachOther) {
    int d = 0;
    EXPECT_EQ(DVCOMP(1, DO(VL, loop), d), 1);
    EXPECT_EQ(DVCOMP(DO(VL, loop), 1, d), 3);
}

// The answers are 1 for a positive stride, 2 for a negative one and 3 when the sign is unknown. A
// missing stride (0) and the loop length both count as positive.
TEST_F(SubscriptTest, StrideSigns) {
    struct Case {
        const char* what;
        int stride, want;
    };
    const Case cases[] = {
        {"none", 0, 1},
        {"the loop length", DO(VL, loop), 1},
        {"2", depToSotb(str({NCONST, cst(2)})), 1},
        {"-3", depToSotb(str({NCONST, cst(-3)})), 2},
        {"a name", depToSotb(str({NIDENT, sym("K", TINT)})), 3},
    };
    for (const Case& c : cases) EXPECT_EQ(STRSGN(c.stride), c.want) << c.what;
}

TEST_F(SubscriptTest, IndirectSubscripts) {
    const int ip = sym("IP");
    SYM.Kd[ip] = KARRAY;
    struct Case {
        const char* what;
        std::vector<int> s;
        int want;
    };
    const Case cases[] = {
        {"I + 1", {NIDENT, I, NCONST, cst(1), NPLUS, 0}, 1},
        {"2 * I", {NCONST, cst(2), NIDENT, I, NTIMES, 0}, 1},
        {"no loop index", {NIDENT, N}, 0},
        {"a division", {NIDENT, I, NCONST, cst(2), NDIVID, 0}, 0},
        {"through an element", {NARRCN, 1, NIDENT, I, NPLUS, 0}, 1},
    };
    for (const Case& c : cases) EXPECT_EQ(DVIXDM(str(c.s)), c.want) << c.what;
}

TEST_F(SubscriptTest, EquivalencedArrays) {
    const int B = sym("B");
    SYM.Kd[B] = KARRAY;
    const int arrays[] = {A, B};
    // REAL A(10), B(10) with A(1) at B(11): no storage shared; with A(1)
    // at B(3), B is mapped onto A's subscripts.
    struct Case {
        const char* what;
        int offsetB, status, shift;
    };
    const Case cases[] = {
        {"disjoint storage", 10 * 32, 1, 0},
        {"overlapping storage: B(I) is A(I-2)", 2 * 32, 0, -2},
    };
    for (const Case& c : cases) {
        SetUp();
        // The array list holds the number B had before this SetUp, so the name must land on the
        // same entry again.
        ASSERT_EQ(sym("B"), B);  // made again after the reset
        for (int s : arrays) {
            SYM.Kd[s] = KARRAY;
            SYM.Ty[s] = TREAL;
            // The bounds are read from index 1, slot 0 being padding: one dimension of ten
            // elements running from 1 to 10.
            std::int32_t pdim[3] = {0, cst(10)}, pstrt[3] = {0, cst(1)}, pend[3] = {0, cst(10)}, pcum[3] = {};
            SYM.Ptkd[s] = static_cast<std::int16_t>(ADDARR(-1, pdim, pstrt, pend, pcum));
        }
        EQVT.NEQ = 2;
        EQVT.SYM[1] = A;
        EQVT.SYM[2] = B;
        EQVT.CLASS[1] = EQVT.CLASS[2] = 1;
        EQVT.OFFSET[1] = 0;
        // Offsets are in bits and a REAL takes 32, so 64 is two elements and B(I) becomes A(I-2).
        EQVT.OFFSET[2] = c.offsetB;
        const int a = ARTNEW(A, 1, 1, AK_VECTOR), b0 = ARTNEW(B, 1, 1, AK_VECTOR);
        ARTB.SS[1][a] = ARTB.SS[1][b0] = depToSotb(str({NCONST, cst(0)}));
        // DVEQOF may replace b, so it gets a copy of b0; status starts at 9 so that either answer
        // has to be written.
        int b = b0, status = 9;
        DVEQOF(a, b, status);
        EXPECT_EQ(status, c.status) << c.what;
        if (c.status == 0) {
            EXPECT_EQ(b, ARTB_SCRATCH) << c.what;
            // Comparing entry numbers relies on depToSotb giving equal strings the same entry.
            EXPECT_EQ(ARTB.SS[1][b], depToSotb(str({NCONST, cst(c.shift)}))) << c.what;
        }
        TearDown();
    }
}

TEST_F(SubscriptTest, SmallServices) {
    // The sign is dropped from the common multiple, and a zero operand gives zero.
    EXPECT_EQ(DVLCM(4, -6), 12);
    EXPECT_EQ(DVLCM(0, 5), 0);
    const DepStr s = str({NIDENT, N});
    // With N as the symbol and 3 as the last argument, the coefficients 1 and 4, three apart,
    // answer 4; 1 and 3, two apart, answer -1.
    EXPECT_EQ(DVRNGES(str({NCONST, cst(1), NIDENT, N, NTIMES, 0}), str({NCONST, cst(4), NIDENT, N, NTIMES, 0}), s, 3), 4);
    EXPECT_EQ(DVRNGES(str({NCONST, cst(1), NIDENT, N, NTIMES, 0}), str({NCONST, cst(3), NIDENT, N, NTIMES, 0}), s, 3), -1);
    EXPECT_EQ(DVDFND(str({NIDENT, I, NIDENT, N, NPLUS, 0}), s), 0);
    EXPECT_EQ(DVDFND(str({NIDENT, I, NIDENT, N, NTIMES, 0}), s), 1);
}

}  // namespace
}  // namespace zolt
