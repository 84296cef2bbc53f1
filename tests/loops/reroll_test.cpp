// Re-rolling of hand-unrolled loop bodies: the statement form over copies
// that each advance one element, the reduction form over sums of
// consecutive elements, and the loops that stay as they are.
#include "loops/reroll.h"

#include <memory>
#include <vector>

#include "core/artb.h"
#include "core/bits.h"
#include "loops/deptab.h"
#include "core/dotb.h"
#include "core/looprange.h"
#include "core/tokens.h"
#include "core/xil.h"
#include "core/xiledit.h"
#include "expr/treeedit.h"
#include "loops/arref.h"
#include "loops/depstr_fixture.h"
#include "core/ixtab.h"
#include "core/order.h"
#include "core/repltk.h"
#include "loops/scaldep.h"
#include "support/tables.h"

namespace zolt {
namespace {

using test::str;

// Checks REROLL on one loop whose body is written by hand: mode 1 folds unrolled statement copies,
// mode 2 folds the repeated terms of a sum. The helpers enter array references with a stride and
// an offset, place statements in call order and then link the references into the dependence
// lists. Refusals are shown by comparing a Snapshot from before the call with one from after it.
// The last test calls the comparisons RERRAY and RERCMP directly.
int cst(int v) { return *intConstant(v); }

class RerollTest : public test::OneLoopTest {
protected:
    void SetUp() override {
        OneLoopTest::SetUp();
        B = sym("B");
        SYM.Kd[B] = KARRAY;
        S = sym("S");
        BITSET(DO(DOBIT3, loop), 31);  // the index is dead after the loop
        // Makes place start a new body, also when a test calls SetUp again for its next case.
        last = 0;
    }
    // A vector reference X(step*k + offset), one per statement copy.
    int ref(int array, int offset, int step) {
        // X(4*k + 1) is ref(X, 1, 4): the stride goes into ST and the offset into the first
        // subscript, both as stored strings.
        const int e = ARTNEW(array, 1, 1, AK_VECTOR);
        ARTB.ST[e] = depToSotb(str({NCONST, cst(step)}));
        ARTB.SP[e] = 1;
        ARTB.SS[1][e] = depToSotb(str({NCONST, cst(offset)}));
        ARLINK(e);
        return e;
    }
    int place(int opr, int p1, int p2) {
        int e = stmt;
        // The first statement overwrites the one the fixture already has in the loop; later ones
        // go in after the previous one, so the body keeps the order of the calls.
        if (last == 0) {
            XILMOD(stmt, opr, p1, p2, 0, 0);
        } else {
            XILINS(last, opr, p1, p2, 0, 0, e);
        }
        last = e;
        XIL.XILCUR = e;
        return e;
    }
    // A(step*k + a) = B(step*k + b).
    int copy(int a, int b, int step) {
        // The source is entered before the target, so the first copy has entries 1 and 2 and later
        // copies start at 3. The test of four copies counts on these numbers.
        const int f = ref(B, b, step), s = ref(A, a, step);
        const int e = place(XVASGN, test::storeExpr({NVECC, s}), test::storeExpr({NVECC, f}));
        DDLN(ARTB.RH[f]);
        DDLN(ARTB.LH[s]);
        return e;
    }
    void step(int c) { DO(INC, loop) = depToSotb(str({NCONST, cst(c)})); }
    std::vector<int> body() const {
        std::vector<int> ops;
        // Walks only the entries strictly between the two bounds of the loop range.
        for (int e = XIL.NXT[LRANGE.BEFORE]; xilSlot(e) && e != LRANGE.END; e = XIL.NXT[e]) ops.push_back(XIL.OPR[e]);
        return ops;
    }
    int B = 0, S = 0, last = 0;
};

// Everything REROLL may change, to show a refusal changed nothing.
struct Snapshot {
    // Four numbers for each entry: its slot, opcode and first two operands. A moved entry
    // therefore shows up as well as a changed one.
    std::vector<int> chain;
    // These copies are made when the Snapshot is constructed, so it must be constructed before
    // REROLL runs.
    std::unique_ptr<Artb> artb = std::make_unique<Artb>(ARTB);
    std::unique_ptr<DepLinks> links = std::make_unique<DepLinks>(DDL);
    int vl = 0, bits = 0;
    explicit Snapshot(int loop) : vl(DO(VL, loop)), bits(DO(DOBITS, loop)) {
        for (int e = LRANGE.BEFORE; xilSlot(e); e = XIL.NXT[e]) {
            chain.insert(chain.end(), {e, XIL.OPR[e], XIL.P1[e], XIL.P2[e]});
            if (e == LRANGE.END) break;
        }
    }
    bool same(const Snapshot& o) const {
        return chain == o.chain && vl == o.vl && bits == o.bits &&
               std::equal(artb->ST, artb->ST + ARTB_MAX + 2, o.artb->ST) &&
               std::equal(artb->LH, artb->LH + ARTB_MAX + 2, o.artb->LH) &&
               std::equal(artb->RH, artb->RH + ARTB_MAX + 2, o.artb->RH) && links->count == o.links->count &&
               std::equal(links->POINT, links->POINT + DDL_MAX + 1, o.links->POINT) &&
               std::equal(links->NEXT, links->NEXT + DDL_MAX + 1, o.links->NEXT);
    }
};

TEST_F(RerollTest, FourCopiesBecomeOneStatement) {
    step(4);
    const int first = copy(0, 0, 4);
    copy(1, 1, 4);
    copy(2, 2, 4);
    copy(3, 3, 4);
    IXTB.count = 1;
    IXTB.IXSYM[1] = I;
    IXTB.IXSTRT[1] = 1;
    // The index entry starts with the loop's step of 4, so that the check below can see it brought
    // down to one.
    IXTB.IXSTEP[1] = DO(INC, loop);
    REROLL(1);
    EXPECT_EQ(body(), std::vector<int>{XVASGN});
    // The first copy is the one that is kept, and the loop's end follows it directly.
    EXPECT_EQ(XIL.NXT[first], LRANGE.END);
    for (int e = 1; e <= ARTB.count; ++e) EXPECT_EQ(ARTB.ST[e], 1) << "stride of entry " << e;
    EXPECT_EQ(IXTB.IXSTEP[1], 1);
    // Each old trip handled four elements and each new one handles a single element, so N trips
    // become N * 4.
    EXPECT_EQ(DO(VL, loop), depToSotb(depCombine(str({NIDENT, N}), str({NCONST, cst(4)}), NTIMES)));
    EXPECT_TRUE(BITTST(DO(DOBITS, loop), 7));
    EXPECT_TRUE(BITTST(DO(DOBITS, loop), 12));
    // The deleted copies no longer store or fetch.
    for (int e = 3; e <= ARTB.count; ++e) {
        EXPECT_FALSE(ddlSlot(ARTB.LH[e])) << e;
        EXPECT_FALSE(ddlSlot(ARTB.RH[e])) << e;
    }
    // Entry 2 is the target of the first copy, and its store must still point at the statement
    // that was kept.
    EXPECT_EQ(DDL.POINT[ARTB.LH[2]], first);
}

TEST_F(RerollTest, LoopsThatStayAsTheyAre) {
    struct Case {
        const char* what;
        int step;
        std::vector<int> offsets;  // of each copy, target and source alike
        bool liveIndex = false, liveScalar = false, sync = false, sameSource = false;
    };
    const Case cases[] = {
        {"three copies, step 4", 4, {0, 1, 2}},
        {"the last two copies swapped", 4, {0, 1, 3, 2}},
        {"step 1", 1, {0, 1, 2, 3}},
        {"a symbolic step", 0, {0, 1, 2, 3}},
        {"step -2", -2, {0, 1}},
        {"the index used after the loop", 4, {0, 1, 2, 3}, true},
        {"another scalar of the table live after the loop", 4, {0, 1, 2, 3}, false, true},
        {"a synchronised statement", 4, {0, 1, 2, 3}, false, false, true},
        {"the same source in both copies", 2, {0, 1}, false, false, false, true},
    };
    for (const Case& c : cases) {
        SetUp();
        // A step of 0 stands for the symbolic step K; the references then get a stride of 4, so
        // that only the loop's step is unknown.
        if (c.step == 0)
            DO(INC, loop) = depToSotb(str({NIDENT, sym("K", TINT)}));
        else
            step(c.step);
        const int stride = c.step == 0 ? 4 : c.step;
        for (int o : c.offsets) copy(o, c.sameSource ? 0 : o, stride);
        if (c.sameSource) {
            // Both copies read one and the same reference.
            const DepStr first = depFromExpr(XIL.P2[stmt]);
            XIL.P2[last] = test::storeExpr({NVECC, first.pnt[1]});
        }
        if (c.liveIndex) {
            // Undoes the mark set in SetUp that the index is dead after the loop.
            BITCLR(DO(DOBIT3, loop), 31);
            BITSET(DO(DOBIT3, loop), 30);
        }
        if (c.liveScalar) {
            IXTB.count = 2;
            IXTB.IXSYM[1] = I;
            IXTB.IXSYM[2] = S;
        }
        if (c.sync) {
            int n = 0;
            XILBEF(stmt, XAWAIT, 1, 0, 0, 0, n);
        }
        // Taken after all of the case's changes, so that only what REROLL does can make a
        // difference.
        const Snapshot before(loop);
        REROLL(1);
        EXPECT_TRUE(before.same(Snapshot(loop))) << c.what;
        EXPECT_FALSE(BITTST(DO(DOBITS, loop), 7)) << c.what;
        TearDown();
    }
}

TEST_F(RerollTest, UnrolledSumsBecomeOneTerm) {
    struct Case {
        const char* what;
        int step;
        bool products;
    };
    const Case cases[] = {
        {"S = S + A(I) + A(I+1) + A(I+2) + A(I+3)", 4, false},
        {"S = S + A(I)*B(I) + A(I+1)*B(I+1)", 2, true},
    };
    for (const Case& c : cases) {
        SetUp();
        step(c.step);
        test::TokPairs rhs{NIDENT, S};
        std::vector<int> refs;
        // One group for each element of the step. In reverse Polish the sum grows as S A + A + and
        // the product form as S A B * +.
        for (int g = 0; g < c.step; ++g) {
            const int a = ref(A, g, c.step);
            refs.push_back(a);
            rhs.insert(rhs.end(), {NVECC, a});
            if (c.products) {
                const int b = ref(B, g, c.step);
                refs.push_back(b);
                rhs.insert(rhs.end(), {NVECC, b, NTIMES, 0});
            }
            rhs.insert(rhs.end(), {NPLUS, 0});
        }
        const int e = place(XASSGN, test::storeExpr({NIDENT, S}), test::storeExpr(rhs));
        // The references are linked only once the statement that reads them has been placed.
        for (int r : refs) DDLN(ARTB.RH[r]);
        int end = 0;
        XILINS(e, XENDVB, 0, 0, 0, 0, end);
        REROLL(2);
        // With products the references alternate between A and B, so refs[0] and refs[1] are both
        // factors of the first term, the one that stays.
        const test::TokPairs want = c.products ? test::TokPairs{NIDENT, S, NVECC, refs[0], NVECC, refs[1], NTIMES, 0, NPLUS, 0}
                                               : test::TokPairs{NIDENT, S, NVECC, refs[0], NPLUS, 0};
        EXPECT_EQ(test::exprTokens(XIL.P2[e]), want) << c.what;
        EXPECT_EQ(ARTB.ST[refs[0]], 1) << c.what;
        EXPECT_TRUE(ddlSlot(ARTB.RH[refs[0]])) << c.what;
        EXPECT_FALSE(ddlSlot(ARTB.RH[refs.back()])) << c.what << ": a dropped term reads nothing";
        EXPECT_TRUE(BITTST(DO(DOBITS, loop), 12)) << c.what;
        TearDown();
    }
    // The statement form refuses a sum.
    SetUp();
    step(2);
    const int a0 = ref(A, 0, 2), a1 = ref(A, 1, 2);
    // The same kind of unrolled sum, but in mode 1, which must leave the loop as it was.
    place(XASSGN, test::storeExpr({NIDENT, S}), test::storeExpr({NIDENT, S, NVECC, a0, NPLUS, 0, NVECC, a1, NPLUS, 0}));
    const Snapshot before(loop);
    REROLL(1);
    EXPECT_TRUE(before.same(Snapshot(loop)));
}

TEST_F(RerollTest, ElementsAdvancedByOne) {
    const int a0 = ref(A, 0, 2), a1 = ref(A, 1, 2), a2 = ref(A, 2, 2), b1 = ref(B, 1, 2);
    const int c0 = ARTNEW(A, 1, 0, AK_FETCH);
    ARTB.SS[1][c0] = depToSotb(str({NCONST, cst(1)}));
    // The answer is 1 when the second reference is the next element of the same array and both
    // strides equal the step, here offsets 0 and 1 with stride 2.
    EXPECT_EQ(RERRAY(a0, a1, 2), 1);
    EXPECT_EQ(RERRAY(a0, a2, 2), 0) << "two elements on";
    EXPECT_EQ(RERRAY(a1, a0, 2), 0) << "one element back";
    EXPECT_EQ(RERRAY(a0, b1, 2), 0) << "another array";
    EXPECT_EQ(RERRAY(a0, a1, 4), 0) << "the stride is not the step";
    // A loop-invariant element read by both copies does not stop them.
    EXPECT_EQ(RERCMP(test::storeExpr({NVECC, a0, NARRCN, c0, NPLUS, 0}),
                     test::storeExpr({NVECC, a1, NARRCN, c0, NPLUS, 0}), 2),
              1);
    // Two identical references do not advance by an element, so they are not consecutive copies.
    EXPECT_EQ(RERCMP(test::storeExpr({NVECC, a0}), test::storeExpr({NVECC, a0}), 2), 0);
    EXPECT_EQ(RERCMP(test::storeExpr({NVECC, a0, NIDENT, 1, NPLUS, 0}),
                     test::storeExpr({NVECC, a1, NIDENT, 1, NPLUS, 0}), 2),
              0)
        << "the iteration operand";
}

}  // namespace
}  // namespace zolt
