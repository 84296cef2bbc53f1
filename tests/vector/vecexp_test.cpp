// Vector expressions: array references become array-table operands with
// their varying subscript split into stride and offset, the refusals that
// end a loop's translation, and the bounds of the fixed stacks.
#include <algorithm>
#include <iterator>
#include <string>
#include <vector>

#include "core/adtab.h"
#include "core/artb.h"
#include "core/bits.h"
#include "core/ctab.h"
#include "core/dotb.h"
#include "core/ixtab.h"
#include "core/msg.h"
#include "core/options.h"
#include "core/runstate.h"
#include "core/symbits.h"
#include "core/tmptab.h"
#include "core/tokens.h"
#include "core/xil.h"
#include "expr/sotb.h"
#include "loops/depstr.h"
#include "support/constants.h"
#include "support/tables.h"
#include "vector/ixtb.h"
#include "vector/vecexp.h"
#include "vector/vectrz.h"
#include "core/vecwords.h"

namespace zolt {
namespace {

class VectorExprTest : public test::UnitTablesTest {
protected:
    int loop = 2;
    int I = 0;

    void SetUp() override {
        test::UnitTablesTest::SetUp();
        ixStartLoop();
        vexStartLoop();
        ARTB.count = 0;
        DOTB.count = loop;
        DOTB.DOCUR = loop;
        I = sym("I", TINT);
        DO(INDX, loop) = I;
        DO(NST, loop) = 1;
        XILADD(XNOOP, 0, 0, 0);
        XILADD(XBGNVB, loop, 0, 0);
        // MARK keeps the index of the XBGNVB entry just added. convert() takes the sequence number
        // after this entry as its current statement, so MARK must be set before any conversion.
        VCW.MARK = XIL.XILTAL;
        XIL.XILCUR = VCW.MARK;
        IXADD(I, 1, 1);
        length(100);
    }
    void TearDown() override {
        // Index kinds go back before the base class takes its tables down, the reverse of the
        // order in SetUp.
        ixRestoreKinds();
        test::UnitTablesTest::TearDown();
    }
    static void length(int n) {
        // The length is a token string of one constant, counted from slot 1. Calling this again
        // replaces the 100 that SetUp gave, as the extent test does.
        VCW.VLEN = 1;
        VCW.VTOK[1] = NCONST;
        VCW.VPNT[1] = test::enterInteger(n);
    }
    // An array of the given constant extents.
    int array(const std::string& name, std::vector<int> extents) {
        const int s = sym(name);
        SYM.Kd[s] = KARRAY;
        // Dimensions count from 1 and slot 0 stays zero, so eight slots hold at most seven
        // extents.
        std::int32_t pdim[8] = {}, pstrt[8] = {}, pend[8] = {}, pcum[9] = {};
        for (std::size_t d = 0; d < extents.size(); ++d) {
            // With a lower bound of 1 the upper bound equals the extent, so one constant serves as
            // both.
            pdim[d + 1] = pend[d + 1] = test::enterInteger(extents[d]);
            pstrt[d + 1] = CT_INT_ONE;
        }
        // The number of dimensions is passed negated: extents {10, 100} give -2.
        SYM.Ptkd[s] = static_cast<std::int16_t>(ADDARR(-static_cast<int>(extents.size()), pdim, pstrt, pend, pcum));
        return s;
    }
    struct Result {
        test::TokPairs tokens;
        int cls = 0;
    };
    static Result convert(const test::TokPairs& in, int left = 0) {
        const int id = test::storeExpr(in);
        XIL.CURSEQ = SEQ(VCW.MARK) + 1;  // a statement of the body
        // Starting out as id means that a conversion which leaves it alone gives back the input
        // tokens. The temporary test relies on comparing input and output this way.
        int out = id;
        Result r;
        VECEXP(id, out, r.cls, left);
        r.tokens = test::exprTokens(out);
        return r;
    }
    // Reads a stored stride or offset as an integer. A form that does not reduce to a constant
    // gives -999, which no test here expects, so the comparison fails instead of passing by
    // chance.
    static int value(int sotb) {
        DepStr s = depFromSotb(sotb);
        depClean(s);
        int v = -999;
        return depIntConst(s, v) ? v : -999;
    }
};

TEST_F(VectorExprTest, LinearSubscriptBecomesStrideAndOffset) {
    const int A = array("A", {100});
    const int c2 = test::enterInteger(2);
    // A(2*I + 1): I is 1 + iteration, so the subscript is 2 * iteration + 3.
    const Result r = convert({NIDENT, A, NLPRN, 0, NCONST, c2, NIDENT, I, NTIMES, 0, NCONST, CT_INT_ONE, NPLUS, 0,
                              NRPRN, 0});
    ASSERT_FALSE(RUN.GIVEUP);
    EXPECT_EQ(r.tokens, (test::TokPairs{NVECC, 1}));
    // A reference that varies with the loop has class 3; the invariant element A(K) further down
    // gives 1.
    EXPECT_EQ(r.cls, 3);
    // VD is the position of the varying subscript: 1 here, 2 for B(J, I) below.
    EXPECT_EQ(ARTB.VD[1], 1);
    EXPECT_EQ(value(ARTB.ST[1]), 2);
    EXPECT_EQ(value(ARTB.SS[1][1]), 3);
    EXPECT_TRUE(BITTST(ARTB.FG[1], 1));
}

// The linear form of a subscript is kept for the unit: with the constants
// laid anew, the same tokens name other values and give another form.
TEST_F(VectorExprTest, LinearFormsFollowTheConstantTableLaidAnew) {
    const int A = array("A", {100});
    const int c7 = test::enterInteger(7);
    // A(7*I + 1): I is 1 + iteration, so the subscript is 7 * iteration + 8.
    const test::TokPairs in{NIDENT, A, NLPRN, 0, NCONST, c7, NIDENT, I, NTIMES, 0, NCONST, CT_INT_ONE, NPLUS, 0,
                            NRPRN, 0};
    // The second round meets the same tokens with the constants unchanged, so a form kept from the
    // first round must give the same 7 and 8.
    for (int round = 1; round <= 2; ++round) {
        ARTB.count = 0;
        const Result r = convert(in);
        ASSERT_FALSE(RUN.GIVEUP) << round;
        ASSERT_EQ(r.tokens, (test::TokPairs{NVECC, 1})) << round;
        EXPECT_EQ(value(ARTB.ST[1]), 7) << round;
        EXPECT_EQ(value(ARTB.SS[1][1]), 8) << round;
    }
    ctabUnitStart();
    // The order of these two entries matters. 100 has to take its old slot first, so that 5 lands
    // in the slot that held 7. The tokens in the input still point there and now read A(5*I + 1),
    // which is 5 * iteration + 6.
    ASSERT_EQ(test::enterInteger(100), VCW.VPNT[1]);
    ASSERT_EQ(test::enterInteger(5), c7);
    ARTB.count = 0;
    const Result r = convert(in);
    ASSERT_FALSE(RUN.GIVEUP);
    EXPECT_EQ(value(ARTB.ST[1]), 5);
    EXPECT_EQ(value(ARTB.SS[1][1]), 6);
}

// A loop start clears only the levels and temporaries the last loop wrote:
// after deep references and a promoted temporary, the next loop converts
// as a fresh one and the work words read as new.
TEST_F(VectorExprTest, LoopStartForgetsLevelsAndPromotedTemporaries) {
    const int A = array("A", {100}), B = array("B", {100});
    const test::TokPairs temp{NTEMP, 5};
    // Temporary 5 is linked to -3, so the same token pair must come out with the new pointer in
    // this loop and unchanged after the next loop start.
    vexLinkTemp(5, -3);
    EXPECT_EQ(convert(temp).tokens, (test::TokPairs{NTEMP, -3})) << "promoted in this loop";
    // A(B(B(I))): three levels deep.
    convert({NIDENT, A, NLPRN, 0, NIDENT, B, NLPRN, 0, NIDENT, B, NLPRN, 0, NIDENT, I, NRPRN, 0, NRPRN, 0,
             NRPRN, 0});
    EXPECT_GE(VXW.deepest, 3);
    // The nested reference serves to dirty the deep levels, and its outcome is not checked.
    // Clearing the flag keeps a refusal there from reaching the conversion at the end.
    RUN.GIVEUP = false;
    vexStartLoop();
    // A value-initialised work area is the yardstick. The loop below compares every level up to
    // and including VEX_LEVELS, so a clear that stops short of the deepest level used shows up.
    const VectorExprWork none{};
    EXPECT_EQ(VXW.depth, 0);
    for (int lv = 0; lv <= VEX_LEVELS; ++lv) {
        EXPECT_EQ(VXW.cls[lv], none.cls[lv]) << lv;
        EXPECT_EQ(VXW.nargs[lv], none.nargs[lv]) << lv;
        EXPECT_EQ(VXW.name[lv], none.name[lv]) << lv;
        EXPECT_TRUE(std::equal(std::begin(VXW.start[lv]), std::end(VXW.start[lv]), std::begin(none.start[lv]))) << lv;
    }
    EXPECT_TRUE(std::equal(std::begin(VXW.tempLink), std::end(VXW.tempLink), std::begin(none.tempLink)));
    EXPECT_EQ(convert(temp).tokens, temp) << "not promoted in the next loop";
}

TEST_F(VectorExprTest, InvariantAndVaryingSubscriptsOfOneReference) {
    const int B = array("B", {10, 100});
    const int J = sym("J", TINT);
    const Result r = convert({NIDENT, B, NLPRN, 0, NIDENT, J, NCOMMA, 0, NIDENT, I, NRPRN, 0});
    ASSERT_FALSE(RUN.GIVEUP);
    EXPECT_EQ(r.tokens, (test::TokPairs{NVECC, 1}));
    EXPECT_EQ(ARTB.VD[1], 2);
    // The expected form is the single token J, with slot 0 unused. Both vectors are temporaries,
    // so their data pointers must be used up within this one expression.
    EXPECT_TRUE(depSame(depFromSotb(ARTB.SS[1][1]), depFromTokens(std::vector<int>{0, NIDENT}.data(),
                                                                  std::vector<int>{0, J}.data(), 1)));
    // The varying subscript is plain I, that is 1 + iteration, hence offset 1.
    EXPECT_EQ(value(ARTB.SS[2][1]), 1);
}

TEST_F(VectorExprTest, InvariantElementAndRepeatedReferences) {
    const int A = array("A", {100});
    const int K = sym("K", TINT);
    const Result element = convert({NIDENT, A, NLPRN, 0, NIDENT, K, NRPRN, 0});
    // K is no loop index, so the element is the same in each iteration: class 1 and an NARRCN
    // operand instead of NVECC.
    EXPECT_EQ(element.cls, 1);
    ASSERT_EQ(element.tokens.size(), 2u);
    EXPECT_EQ(element.tokens[0], NARRCN);

    ARTB.count = 0;
    const Result twice = convert({NIDENT, A, NLPRN, 0, NIDENT, I, NRPRN, 0, NIDENT, A, NLPRN, 0, NIDENT, I, NRPRN, 0,
                                  NPLUS, 0});
    EXPECT_EQ(twice.tokens, (test::TokPairs{NVECC, 1, NVECC, 1, NPLUS, 0}));
    // Both operands name entry 1. The second A(I) finds the entry made by the first, so the table
    // does not grow.
    EXPECT_EQ(ARTB.count, 1);
}

TEST_F(VectorExprTest, TwoVaryingSubscriptsAreRefused) {
    const int C = array("C", {100, 100});
    // C(I, I) walks the diagonal and varies in both dimensions, while an entry's VD names just one
    // varying subscript. The loop is given up with message 391.
    convert({NIDENT, C, NLPRN, 0, NIDENT, I, NCOMMA, 0, NIDENT, I, NRPRN, 0});
    EXPECT_TRUE(RUN.GIVEUP);
    EXPECT_TRUE(test::held(391, " "));
}

// Subscripts that make no single tree: a list with its commas after the
// subscripts (B(J I ,)), and one subscript of two operands (A(1 I)). The
// loop is given up quietly; no internal error, no wrong stride.
TEST_F(VectorExprTest, SubscriptsThatMakeNoTreeGiveTheLoopUp) {
    const int A = array("A", {100});
    const int B = array("B", {10, 100});
    const int J = sym("J", TINT);
    // Token strings are postfix: operands come first, then their operator. Each row breaks that
    // inside the parentheses, leaving two trees or an operator with too few operands.
    const struct {
        const char* what;
        test::TokPairs tokens;
    } cases[] = {
        {"commas after the subscripts", {NIDENT, B, NLPRN, 0, NIDENT, J, NIDENT, I, NCOMMA, 0, NRPRN, 0}},
        {"invariant list with commas after", {NIDENT, B, NLPRN, 0, NIDENT, J, NIDENT, J, NCOMMA, 0, NRPRN, 0}},
        {"two operands in one subscript", {NIDENT, A, NLPRN, 0, NCONST, CT_INT_ONE, NIDENT, I, NRPRN, 0}},
        {"operator short of operands", {NIDENT, A, NLPRN, 0, NIDENT, I, NPLUS, 0, NRPRN, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        RUN.GIVEUP = false;
        ARTB.count = 0;
        convert(c.tokens);
        EXPECT_TRUE(RUN.GIVEUP);
        EXPECT_FALSE(test::held(41, "TREBLD"));
        // The count was zeroed for this case, so anything but 0 would be an entry left behind by
        // the refused reference.
        EXPECT_EQ(ARTB.count, 0);
    }
}

// One row of the extent test. MSG_T goes with a loop given up, MSG_W with a warning after which
// the loop goes on, and 0 with silence.
struct BoundsCase {
    const char* what;
    int vectorLength;
    bool dummy;
    int storage;
    int rank;
    int type;  // message type expected, 0 none
};

TEST_F(VectorExprTest, ConstantLengthOverAConstantExtent) {
    const std::vector<BoundsCase> cases = {
        {"local array, 200 over 100", 200, false, 0, 1, MSG_T},
        {"dummy argument", 200, true, 0, 1, 0},
        {"storage class 4", 200, false, 4, 1, 0},
        {"one dimension of storage class 2", 200, false, 2, 1, MSG_W},
        {"two dimensions of storage class 2", 200, false, 2, 2, MSG_T},
        {"length within the extent", 100, false, 0, 1, 0},
    };
    for (const BoundsCase& c : cases) {
        // The framework has already run SetUp once and will run TearDown once more at the end. The
        // extra pair around each row rebuilds the tables, so A gets fresh attributes and the
        // message counts start from nothing.
        SetUp();
        length(c.vectorLength);
        // With two dimensions the reference is A(1, I), so the varying subscript still runs over
        // the extent of 100 and the length of 200 exceeds it as in the other rows.
        const int A = c.rank == 1 ? array("A", {100}) : array("A", {5, 100});
        if (c.dummy) setSymBit(3, A, BS3DUMAR);
        SYM.St[A] = static_cast<std::int16_t>(c.storage);
        test::TokPairs ref{NIDENT, A, NLPRN, 0};
        if (c.rank == 2) ref.insert(ref.end(), {NCONST, CT_INT_ONE, NCOMMA, 0});
        ref.insert(ref.end(), {NIDENT, I, NRPRN, 0});
        convert(ref);
        EXPECT_EQ(RUN.GIVEUP, c.type == MSG_T) << c.what;
        // Adding both types catches a second message of the other type. The check below then pins
        // down which type the one message has.
        EXPECT_EQ(test::heldCount(MSG_T, 306, "") + test::heldCount(MSG_W, 306, ""), c.type != 0 ? 1 : 0)
            << c.what;
        if (c.type != 0) {
            EXPECT_EQ(test::heldCount(c.type, 306, ""), 1) << c.what;
        }
        TearDown();
    }
}

TEST_F(VectorExprTest, VolatileAndUserFunctionsInhibitTheLoop) {
    const int X = sym("X");
    setSymBit(1, X, BS1VOLAT);
    convert({NIDENT, X});
    EXPECT_TRUE(RUN.GIVEUP);
    EXPECT_TRUE(test::held(192, " "));

    const int A = array("A", {100});
    const int F = sym("F");
    SYM.Kd[F] = KFUNC;
    // The same call is tried with two storage classes of F: 0 is refused with message 25, 9 is
    // converted as a vector operand of class 3.
    struct Case {
        int storage;
        bool refused;
    };
    for (const Case c : {Case{0, true}, Case{9, false}}) {
        RUN.GIVEUP = false;
        // Message 25 from the first case would otherwise still be held in the second, where it
        // must be absent.
        startUnitMessages();
        ARTB.count = 0;
        SYM.St[F] = static_cast<std::int16_t>(c.storage);
        // The call is postfix too: the argument A(I), the argument count 1, then the function.
        const Result r = convert({NIDENT, A, NLPRN, 0, NIDENT, I, NRPRN, 0, TK_ARGCOUNT, 1, TK_FUNCREF, F});
        EXPECT_EQ(RUN.GIVEUP, c.refused) << c.storage;
        EXPECT_EQ(test::held(25, " "), c.refused) << c.storage;
        if (!c.refused) {
            EXPECT_EQ(r.cls, 3);
        }
    }
}

// An operand whose pointer names no entry of its table has no type: the
// conversion warns of it, and of no operand that has one.
TEST_F(VectorExprTest, OperandsWithoutATypeAreWarnedOf) {
    const int X = sym("X", TINT);
    struct Case {
        const char* what;
        test::TokPairs in;
        int warnings;
    };
    // Tables are indexed from 1, so 0 is as invalid as an index past the end. NVECC 5 fails for
    // another reason: ARTB.count is zeroed before each case, so entry 5 has not been made.
    const Case cases[] = {
        {"symbol and constant", {NIDENT, X, NCONST, CT_INT_ONE, NPLUS, 0}, 0},
        {"symbol past its table", {NIDENT, SYM_MAX + 1, NCONST, CT_INT_ONE, NPLUS, 0}, 1},
        {"symbol 0", {NIDENT, 0, NCONST, CT_INT_ONE, NPLUS, 0}, 1},
        {"constant past its table", {NIDENT, X, NCONST, CTAB_MAX + 1, NPLUS, 0}, 1},
        {"constant 0", {NIDENT, X, NCONST, 0, NPLUS, 0}, 1},
        {"scalar temporary past its table", {NIDENT, X, NTEMP, TMPSCL_MAX + 2, NPLUS, 0}, 1},
        {"array entry not made", {NIDENT, X, NVECC, 5, NPLUS, 0}, 1},
    };
    for (const Case& c : cases) {
        RUN.GIVEUP = false;
        startUnitMessages();
        ARTB.count = 0;
        convert(c.in);
        // The exact count matters: one bad operand gives one warning, and the valid operand beside
        // it adds none.
        EXPECT_EQ(test::heldCount(MSG_W, 41, "GETTYP"), c.warnings) << c.what;
    }
}

TEST_F(VectorExprTest, NestingDeeperThanTheLevelStackHaltsTheLoop) {
    const int A = array("A", {100});
    // Writes A(A(...A(K)...)) with the given number of references: all the openings, K, then all
    // the closings. K is invariant, so no varying subscript can cause a refusal and depth alone is
    // tested.
    auto nested = [&](int depth) {
        test::TokPairs t;
        for (int k = 0; k < depth; ++k) t.insert(t.end(), {NIDENT, A, NLPRN, 0});
        t.insert(t.end(), {NIDENT, sym("K", TINT)});
        for (int k = 0; k < depth; ++k) t.insert(t.end(), {NRPRN, 0});
        return t;
    };
    // The two calls sit on either side of the limit: VEX_LEVELS - 1 nested references still
    // convert, and one more gives the loop up with message 38.
    convert(nested(VEX_LEVELS - 1));
    EXPECT_FALSE(RUN.GIVEUP);
    ARTB.count = 0;
    convert(nested(VEX_LEVELS));
    EXPECT_TRUE(RUN.GIVEUP);
    EXPECT_TRUE(test::held(38, "VECEXP"));
}

TEST_F(VectorExprTest, SubBlocksDeeperThanTheStackHaltTheLoop) {
    // A full stack of SUBBLOCK_MAX open blocks must pass and one more must halt. Begins and ends
    // are equal in number, so depth is what differs between the two runs.
    for (int open : {SUBBLOCK_MAX, SUBBLOCK_MAX + 1}) {
        SetUp();
        for (int k = 0; k < open; ++k) XILADD(XBGNSB, I, loop, 0);
        for (int k = 0; k < open; ++k) XILADD(XENDSB, loop, 0, 0);
        XILADD(XENDVB, loop, 0, 0);
        // XILTAL is the entry added last, so it has to be read straight after its XILADD. VBEND
        // gets the XENDVB entry and COPYND the XENDTR entry, and both must be set before VECTRZ
        // runs.
        VCW.VBEND = XIL.XILTAL;
        XILADD(XENDTR, loop, 0, 0);
        VCW.COPYND = XIL.XILTAL;
        VECTRZ();
        EXPECT_EQ(RUN.GIVEUP, open > SUBBLOCK_MAX) << open;
        EXPECT_EQ(test::held(38, "VECTRZ"), open > SUBBLOCK_MAX) << open;
        TearDown();
    }
}

}  // namespace
}  // namespace zolt

namespace zolt {
namespace {

// IF (X(I) .NE. 0) S = S + X(I)*Y(I): the test goes only under an explicit
// level 3, since an infinite Y(I) times 0 is not 0.
TEST_F(VectorExprTest, ZeroTestAroundAnUpdateGoesOnlyUnderExplicitLevelThree) {
    for (const bool explicitLevel : {false, true}) {
        SetUp();
        // The level is 3 in both runs; what changes is whether it counts as set explicitly.
        OPT.OPTLEVEL = 3;
        OPT.OPTLEVEL_SET = explicitLevel;
        const int X = array("X", {100}), Y = array("Y", {100}), S = sym("S");
        const test::TokPairs x{NIDENT, X, NLPRN, 0, NIDENT, I, NRPRN, 0};
        test::TokPairs cond = x;
        cond.insert(cond.end(), {NCONST, CT_INT_ZERO, NNE, 0});
        // Postfix for S + X(I)*Y(I): S, X(I), Y(I), times, plus. The X(I) tokens are the same ones
        // the condition uses.
        test::TokPairs update{NIDENT, S};
        update.insert(update.end(), x.begin(), x.end());
        update.insert(update.end(), {NIDENT, Y, NLPRN, 0, NIDENT, I, NRPRN, 0, NTIMES, 0, NPLUS, 0});
        XILADD(XTHEN, test::storeExpr(cond), 0, 0);
        const int ifEntry = XIL.XILTAL;
        XILADD(XASSGN, test::storeExpr({NIDENT, S}), test::storeExpr(update), 0);
        const int assign = XIL.XILTAL;
        // CD names the test an entry runs under and P2 of the test names its XENDIF. The test sets
        // these links by hand, for the assignment and the XENDIF alike.
        XIL.CD[assign] = ifEntry;
        XILADD(XENDIF, 0, 0, 0);
        XIL.CD[XIL.XILTAL] = ifEntry;
        XIL.P2[ifEntry] = XIL.XILTAL;
        XILADD(XENDVB, loop, 0, 0);
        VCW.VBEND = XIL.XILTAL;
        XILADD(XENDTR, loop, 0, 0);
        VCW.COPYND = XIL.XILTAL;
        VECTRZ();
        EXPECT_EQ(XIL.OPR[ifEntry] == XNOOP, explicitLevel) << explicitLevel;
        if (explicitLevel) {
            // With the test gone the assignment must depend on nothing; a CD still naming the
            // XNOOP entry would be stale.
            EXPECT_EQ(XIL.CD[assign], 0);
        } else {
            // A test that stays becomes the mask of a vector assignment, hence XWHERE in place of
            // XTHEN.
            EXPECT_EQ(XIL.OPR[ifEntry], XWHERE);
        }
        TearDown();
    }
}

}  // namespace
}  // namespace zolt

namespace zolt {
namespace {

// IF (N > 0) around an inner translated loop of count N: placed inside the
// inner loop's brackets (as its own guard) or around them, it goes; a test
// of another count stays.
TEST_F(VectorExprTest, ZeroTripGuardOfAnInnerLoopGoes) {
    struct Case {
        const char* what;
        bool inside;   // XBGNTR, XTHEN, XBGNVB ... XENDVB, XENDIF, XENDTR
        bool sameCount;
    };
    for (const Case c : {Case{"inside the brackets", true, true}, Case{"around the brackets", false, true},
                         Case{"a test of another count", true, false}}) {
        SetUp();
        const int inner = 3, N = sym("N", TINT), M = sym("M", TINT);
        DOTB.count = inner;
        DO(NST, inner) = 1;
        // SOTADD takes the token count by reference, so it needs a variable and not a literal. The
        // stored string is the single token N and becomes the loop's count, against which the
        // guard is compared.
        int one = 1, tok[3] = {0, NIDENT, 0}, pnt[3] = {0, N, 0};
        DO(VL, inner) = SOTADD(one, tok, pnt);
        const int cond = test::storeExpr({NIDENT, c.sameCount ? N : M, NCONST, CT_INT_ZERO, NGT, 0});
        auto add = [](int op, int p1) {
            XILADD(op, p1, 0, 0);
            return XIL.XILTAL;
        };
        int guard = 0, block = 0, endif = 0;
        if (c.inside) {
            add(XBGNTR, inner);
            guard = add(XTHEN, cond);
            block = add(XBGNVB, inner);
        } else {
            guard = add(XTHEN, cond);
            add(XBGNTR, inner);
            block = add(XBGNVB, inner);
        }
        // In both layouts the vector block lies under the guard, so its CD is set alike; just the
        // position of XBGNTR and XENDTR differs.
        XIL.CD[block] = guard;
        const int body = add(XVASGN, test::storeExpr({NIDENT, M}));
        XIL.CD[body] = guard;
        add(XENDVB, inner);
        if (c.inside) {
            endif = add(XENDIF, 0);
            add(XENDTR, inner);
        } else {
            add(XENDTR, inner);
            endif = add(XENDIF, 0);
        }
        XIL.CD[endif] = guard;
        XIL.P2[guard] = endif;
        int condition = guard;
        // The condition goes in as the guard and comes back as 0 when the guard has been dropped,
        // so the argument must be a variable.
        VCDVLT(block, condition);
        const bool gone = c.sameCount;
        // The guard counts as present if it is still an XTHEN and its predecessor still links to
        // it. Either overwriting the entry or unlinking it therefore counts as gone.
        EXPECT_EQ(XIL.OPR[guard] == XTHEN && XIL.NXT[XIL.LST[guard]] == guard, !gone) << c.what;
        EXPECT_EQ(condition, gone ? 0 : guard) << c.what;
        EXPECT_EQ(XIL.CD[body], gone ? 0 : guard) << c.what;
        TearDown();
    }
}

}  // namespace
}  // namespace zolt
