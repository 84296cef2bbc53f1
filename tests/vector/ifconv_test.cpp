// IF conversion of a working copy (branches into block IFs, condition
// links), the flattening of nested WHERE blocks, WHERE blocks with a scalar
// mask, and the minimisation of synchronised regions.
#include "vector/ifconv.h"

#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "core/bits.h"
#include "core/dotb.h"
#include "core/exptab.h"
#include "core/msg.h"
#include "core/options.h"
#include "core/runstate.h"
#include "core/tmptab.h"
#include "core/tokens.h"
#include "core/xil.h"
#include "support/tables.h"
#include "support/vecblock_frame.h"
#include "vector/ixmask.h"
#include "vector/minimz.h"
#include "loops/condlink.h"
#include "core/symtab.h"
#include "core/vecwords.h"

namespace zolt {
namespace {

using test::TokPairs;

// Builds a small vector block on loop 2 one statement at a time, runs a single conversion pass
// over it and checks the statement chain that results. SetUp() opens the block, add() and assign()
// append to it, and close() has to follow the last statement and precede the pass, because the
// checks walk from VCW.MARK to VCW.VBEND. Results are read as a list of operation codes, as the
// links between entries (NXT, CD, P2) or as expression tokens. A refused conversion shows up in
// RUN.GIVEUP, in some tests together with a message number. The fixtures further down inherit this
// block and add synchronised regions, readable statement text and index masks.
class IfConvTest : public test::UnitTablesTest {
protected:
    // Symbol numbers, entered anew by each SetUp(). Only C is logical, so flag() can use it as a
    // condition without a relation.
    int a = 0, b = 0, c = 0, x = 0;

    // Tests that loop over cases call this again in each round, so that every case gets fresh
    // tables and a newly opened block.
    void SetUp() override {
        test::UnitTablesTest::SetUp();
        exptabUnitStart();
        DOTB.count = 2;
        DOTB.DOCUR = 2;
        DO(NST, 2) = 1;
        a = sym("A");
        b = sym("B");
        c = sym("C", TLOGIC);
        x = sym("X");
        test::openVectorBlock(2);
    }
    static int add(int op, int p1 = 0, int p2 = 0, int cd = 0) { return test::addBlockStatement(op, p1, p2, cd); }
    static void close() { test::closeVectorBlock(); }
    // Stores a new expression A B NLT on each call and returns its number. A test that keeps the
    // number can check later whether a pass changed that expression or worked on another one.
    int less() { return test::storeExpr({NIDENT, a, NIDENT, b, NLT, 0}); }
    int flag() { return test::storeExpr({NIDENT, c}); }
    // The right side is always B, so the target decides the effect: assigning A changes a
    // condition built by less(), while assigning X leaves it invariant in the loop.
    int assign(int target) { return add(XASSGN, test::storeExpr({NIDENT, target}), test::storeExpr({NIDENT, b})); }
    // Lists the operations between the block's two brackets in chain order. XNOOP entries are
    // skipped, so a statement that a pass blanks out counts as removed.
    static std::vector<int> body() {
        std::vector<int> ops;
        // The walk ends at VBEND, at the end of the chain, or after 100 operations, so that a
        // chain linked into a circle fails the comparison instead of hanging the test.
        for (int e = XIL.NXT[VCW.MARK]; e != 0 && e != VCW.VBEND && ops.size() < 100; e = XIL.NXT[e])
            if (XIL.OPR[e] != XNOOP) ops.push_back(XIL.OPR[e]);
        return ops;
    }
    // Messages are numbered from 1, so NMSG itself indexes the newest one; 0 means that nothing
    // was reported.
    static int lastMessage() { return MSG.NMSG > 0 ? MSG.MSGBUF[MSG.NMSG].number : 0; }
};

TEST_F(IfConvTest, BranchOverAStatementBecomesAnIfWithTheComplementedCondition) {
    // Kept under its own number because the branch shares this expression; the last checks need to
    // see it unchanged after the pass.
    const int cond = less();
    const int go = add(XIFGO, cond, 10);
    // A is read by the condition, so the IF has to stay inside the block. With an invariant
    // condition it would be moved around the block instead.
    const int s = assign(a);  // the condition is not invariant
    add(XLABEL, 10);
    close();
    IFTHEN();
    EXPECT_FALSE(RUN.GIVEUP);
    EXPECT_EQ(body(), (std::vector<int>{XTHEN, XASSGN, XENDIF}));
    // The branch skips the assignment when A < B, so the assignment runs under A >= B. The
    // complement replaces the relation itself, with no NNOT added.
    EXPECT_EQ(test::exprTokens(XIL.P1[go]), (TokPairs{NIDENT, a, NIDENT, b, NGE, 0}));
    EXPECT_EQ(test::exprTokens(cond), (TokPairs{NIDENT, a, NIDENT, b, NLT, 0}));  // the loop's own condition kept
    // The links must agree in both directions: the statement names its controlling IF in CD, and
    // the IF reaches its XENDIF through P2.
    EXPECT_EQ(XIL.CD[s], go);
    EXPECT_EQ(XIL.OPR[XIL.P2[go]], XENDIF);
}

TEST_F(IfConvTest, EveryRelationIsComplemented) {
    // Each relation is listed with its complement, and each pair also appears the other way round,
    // so a table entry wrong in one direction only is still caught.
    const std::pair<int, int> pairs[] = {{NLT, NGE}, {NLE, NGT}, {NEQ, NNE}, {NNE, NEQ}, {NGT, NLE}, {NGE, NLT}};
    for (const auto& [from, to] : pairs) {
        SCOPED_TRACE(from);
        SetUp();
        const int go = add(XIFGO, test::storeExpr({NIDENT, a, NIDENT, b, from, 0}), 10);
        assign(a);
        add(XLABEL, 10);
        close();
        IFTHEN();
        // For NLE the branch skips the assignment when A <= B, so the IF must hold A B NGT.
        EXPECT_EQ(test::exprTokens(XIL.P1[go]), (TokPairs{NIDENT, a, NIDENT, b, to, 0}));
    }
}

TEST_F(IfConvTest, InvariantIfAroundTheWholeBodyGoesAroundTheVectorBlock) {
    // The condition reads A and B while the body assigns only X, so one evaluation before the loop
    // gives the same answer for every iteration.
    const int head = add(XTHEN, less());
    assign(x);
    const int end = add(XENDIF);
    close();
    IFTHEN();
    EXPECT_FALSE(RUN.GIVEUP);
    // The expected chain is COPYST, head, MARK, the body, VBEND, end, COPYND. The IF therefore
    // encloses both brackets of the vector block and still lies within the working copy.
    EXPECT_EQ(XIL.NXT[VCW.COPYST], head);
    EXPECT_EQ(XIL.NXT[head], VCW.MARK);
    EXPECT_EQ(XIL.NXT[VCW.VBEND], end);
    EXPECT_EQ(XIL.NXT[end], VCW.COPYND);
    EXPECT_EQ(body(), (std::vector<int>{XASSGN}));
}

TEST_F(IfConvTest, GotoOverTheOtherBranchBecomesElse) {
    // When C is true control goes to label 10 and runs the second assignment; otherwise it runs
    // the first and jumps over the second. The first assignment thus becomes the THEN part under
    // .NOT. C.
    const int go = add(XIFGO, flag(), 10);
    const int s1 = assign(x);
    // This entry is reused as the ELSE: the second assignment names it as its condition, and the
    // IF links forward to it.
    const int jump = add(XGOTO, 20);
    add(XLABEL, 10);
    const int s2 = assign(a);
    add(XLABEL, 20);
    close();
    IFTHEN();
    EXPECT_FALSE(RUN.GIVEUP);
    EXPECT_EQ(body(), (std::vector<int>{XTHEN, XASSGN, XELSE, XASSGN, XENDIF}));
    // A plain logical has no relation to reverse, so its complement is the operand followed by
    // NNOT.
    EXPECT_EQ(test::exprTokens(XIL.P1[go]), (TokPairs{NIDENT, c, NNOT, 0}));
    EXPECT_EQ(XIL.CD[s1], go);
    EXPECT_EQ(XIL.CD[s2], jump);
    EXPECT_EQ(XIL.P2[go], jump);
}

TEST_F(IfConvTest, BranchToTheNextStatementIsDroppedAndTheLoopMarked) {
    // Whether C is true or false, control arrives at the label that follows, so the branch can go
    // without leaving an IF behind.
    add(XIFGO, flag(), 10);
    add(XLABEL, 10);
    assign(x);
    close();
    IFTHEN();
    EXPECT_EQ(body(), (std::vector<int>{XASSGN}));
    // Dropping the branch leaves a trace on the loop itself, bit 7 of its DOBITS word.
    EXPECT_TRUE(BITTST(DO(DOBITS, 2), 7));
}

// Message 82 belongs to a branch to an earlier label; message 84 covers both ways of leaving the
// loop, by a branch and by XLEAVE.
TEST_F(IfConvTest, BranchesThatCannotBeConvertedAreRefused) {
    struct Case {
        const char* what;
        int message;
    };
    for (const Case& k : {Case{"backward", 82}, Case{"out of the loop", 84}, Case{"exit", 84}}) {
        SCOPED_TRACE(k.what);
        SetUp();
        if (k.message == 82) {
            // The label stands before the branch, so going to it would repeat the assignment.
            // Block IFs can only express skipping forward.
            add(XLABEL, 5);
            assign(x);
            add(XIFGO, flag(), 5);
        } else if (std::string(k.what) == "exit") {
            add(XLEAVE);
        } else {
            // Label 99 is never added to the block, so the target lies outside it.
            add(XIFGO, flag(), 99);
            assign(x);
        }
        close();
        IFTHEN();
        EXPECT_TRUE(RUN.GIVEUP);
        EXPECT_EQ(lastMessage(), k.message);
        RUN.GIVEUP = false;
    }
}

// Every XELSIF opens an IF of its own inside the ELSE part before it. One THEN and two XELSIF make
// three open IFs, hence the three XENDIF at the end where the source had one.
TEST_F(IfConvTest, ElseIfChainBecomesNestedIfs) {
    add(XTHEN, flag());
    assign(x);
    add(XELSIF, flag());
    assign(x);
    add(XELSIF, flag());
    assign(x);
    add(XELSE);
    assign(x);
    add(XENDIF);
    close();
    IFTHEN();
    EXPECT_FALSE(RUN.GIVEUP);
    EXPECT_EQ(body(), (std::vector<int>{XTHEN, XASSGN, XELSE, XTHEN, XASSGN, XELSE, XTHEN, XASSGN, XELSE, XASSGN,
                                        XENDIF, XENDIF, XENDIF}));
}

TEST_F(IfConvTest, TooManyNestedIfsGiveTheLoopUp) {
    // Exactly IFTH_LEVELS open IFs are already refused, so the deepest nest the pass accepts is
    // smaller than this constant.
    for (int k = 0; k < IFTH_LEVELS; ++k) add(XTHEN, flag());
    assign(x);
    for (int k = 0; k < IFTH_LEVELS; ++k) add(XENDIF);
    add(XIFGO, flag(), 10);  // a branch makes the structured pass run
    add(XLABEL, 10);
    close();
    IFTHEN();
    EXPECT_TRUE(RUN.GIVEUP);
    // The same number is reported when sub-blocks are nested too deeply, so 38 stands for an
    // exceeded limit and not for IFs in particular.
    EXPECT_EQ(lastMessage(), 38);
}

TEST_F(IfConvTest, WhereWithAScalarMaskBecomesAnIf) {
    // The mask C is a scalar, so it selects all iterations or none. An ordinary IF does the same
    // work without testing each element.
    const int head = add(XWHERE, flag());
    assign(x);
    const int other = add(XOTHRW, 0, 0, head);
    assign(a);
    const int end = add(XENDWH, 0, 0, other);
    // P2 links each part forward to the next, head to ELSEWHERE to end, while CD links back the
    // other way. Both are filled in by hand because a later entry's number is not known when the
    // earlier one is added.
    XIL.P2[head] = other;
    XIL.P2[other] = end;
    // This mask is a vector reference and can differ between elements, so the second WHERE must
    // come through unchanged.
    const int vector = add(XWHERE, test::storeExpr({NVECC, 1}));
    assign(x);
    const int vend = add(XENDWH, 0, 0, vector);
    XIL.P2[vector] = vend;
    close();
    CHKWHS();
    EXPECT_EQ(body(), (std::vector<int>{XTHEN, XASSGN, XELSE, XASSGN, XENDIF, XWHERE, XASSGN, XENDWH}));
}

TEST_F(IfConvTest, NestedWhereBecomesConsecutiveWheresOnMaskTemporaries) {
    // The two masks are different vector references, so the tests on the mask temporaries below
    // can tell the outer from the inner one.
    const int outer = add(XWHERE, test::storeExpr({NVECC, 1}));
    const int s1 = assign(x);
    // assign() passes no condition, so the owning WHERE has to be written into CD by hand for
    // every statement.
    XIL.CD[s1] = outer;
    const int inner = add(XWHERE, test::storeExpr({NVECC, 2}), 0, outer);
    const int s2 = assign(a);
    XIL.CD[s2] = inner;
    const int innerEnd = add(XENDWH, 0, 0, inner);
    XIL.P2[inner] = innerEnd;
    // A statement of the outer WHERE after the inner one: the outer mask is needed a second time,
    // although the statements between might have changed its operands.
    const int s3 = assign(b);
    XIL.CD[s3] = outer;
    const int outerEnd = add(XENDWH, 0, 0, outer);
    XIL.P2[outer] = outerEnd;
    close();
    // The inner mask is assigned only where the outer one holds. Its temporary is therefore set to
    // .FALSE. everywhere first; otherwise elements outside the outer mask would be undefined in
    // the second WHERE.
    WHRONE(1);
    ASSERT_FALSE(RUN.GIVEUP);
    // tB = .FALSE.; tA = A; WHERE (tA) s1; tB = B END WHERE; WHERE (tB) s2
    // END WHERE; WHERE (tA) s3 END WHERE
    EXPECT_EQ(body(), (std::vector<int>{XVASGN, XVASGN, XWHERE, XASSGN, XVASGN, XENDWH, XWHERE, XASSGN, XENDWH,
                                        XWHERE, XASSGN, XENDWH}));
    std::vector<int> masks;
    // Collects the mask expression of each WHERE in order: outer part before the nest, inner part,
    // outer part after it.
    for (int e = XIL.NXT[VCW.MARK]; e != VCW.VBEND; e = XIL.NXT[e])
        if (XIL.OPR[e] == XWHERE) masks.push_back(XIL.P1[e]);
    ASSERT_EQ(masks.size(), 3u);
    EXPECT_EQ(test::exprTokens(masks[0]), test::exprTokens(masks[2]));  // the outer mask is not evaluated again
    EXPECT_EQ(test::exprTokens(masks[0]).at(0), NTEMP);
    EXPECT_EQ(test::exprTokens(masks[1]).at(0), NTEMP);
    // The statement must be controlled by the new WHERE directly before it, no longer by the
    // original outer entry.
    EXPECT_EQ(XIL.CD[s3], XIL.LST[s3]);
}

// Adds synchronised regions, each a stretch of statements between an XAWAIT and the XADVCE of the
// same number.
class MinimzTest : public IfConvTest {
protected:
    // Waits on A and advances B around the given number of assignments to X. SYNCNT simply takes
    // the number passed, so a test with several regions must number them upward from 1.
    int region(int number, int statements) {
        const int wait = add(XAWAIT, number, test::storeExpr({NIDENT, a}));
        for (int k = 0; k < statements; ++k) assign(x);
        add(XADVCE, number, test::storeExpr({NIDENT, b}));
        VCW.SYNCNT = number;
        return wait;
    }

    // The block's entries in order.
    std::vector<int> entries() {
        // Unlike body() this gives entry numbers and keeps XNOOP entries, so a test can follow one
        // particular statement to its new place.
        std::vector<int> order;
        for (int e = XIL.NXT[VCW.MARK]; e != VCW.VBEND; e = XIL.NXT[e]) order.push_back(e);
        return order;
    }
};

TEST_F(MinimzTest, WithoutRegionsNothingChanges) {
    assign(x);
    close();
    MINIMZ();
    EXPECT_FALSE(RUN.GIVEUP);
    EXPECT_EQ(body(), (std::vector<int>{XASSGN}));
}

TEST_F(MinimzTest, RegionOverTheWholeBodyGivesTheLoopUpAsDataDependent) {
    // Both assignments lie between the wait and the advance, so nothing is left to run outside the
    // region and synchronising would gain nothing.
    region(1, 2);
    close();
    MINIMZ();
    EXPECT_TRUE(RUN.GIVEUP);
    EXPECT_EQ(DO(PRB, 2), PRB_DATADEP);
    EXPECT_EQ(DO(DEPP, 2), 100);
}

TEST_F(MinimzTest, RegionsBecomeOneSubBlockAroundTheBlock) {
    // One assignment stands before the first region and one between the two; the merged sub-block
    // is expected to take in both, which gives four assignments in a row.
    assign(a);
    region(1, 1);
    assign(b);
    region(2, 1);
    close();
    MINIMZ();
    ASSERT_FALSE(RUN.GIVEUP);
    EXPECT_EQ(body(), (std::vector<int>{XAWAIT, XBGNSB, XASSGN, XASSGN, XASSGN, XASSGN, XENDSB, XADVCE}));
    const int wait = XIL.NXT[VCW.MARK];
    EXPECT_EQ(XIL.P1[wait], 1);
    // Both waits name A, and the merged list holds it once, without an NCOMMA.
    EXPECT_EQ(test::exprTokens(XIL.P2[wait]), (TokPairs{NIDENT, a}));  // the same variable once
    EXPECT_EQ(SYMZ.count, 1);
}

TEST_F(MinimzTest, AssignmentsApartFromTheCarriedValueLeaveTheRegion) {
    const int y = sym("Y");
    const int wait = add(XAWAIT, 1, test::storeExpr({NIDENT, a}));
    // The carried statement: it reads the A of the previous iteration and sets the next one, so it
    // must remain between wait and advance.
    const int carried = add(XASSGN, test::storeExpr({NIDENT, a}),
                            test::storeExpr({NIDENT, a, NIDENT, b, NPLUS, 0}));  // A = A + B
    const int up = add(XASSGN, test::storeExpr({NIDENT, x}), test::storeExpr({NIDENT, y}));     // X = Y
    // Moved up, this would change B before the carried statement reads it; moved down, it would
    // read Y after the next statement has changed it.
    const int down = add(XASSGN, test::storeExpr({NIDENT, b}), test::storeExpr({NIDENT, y}));   // B = Y
    const int reads = add(XASSGN, test::storeExpr({NIDENT, y}), test::storeExpr({NIDENT, a}));  // Y = A
    const int advance = add(XADVCE, 1, test::storeExpr({NIDENT, a}));
    VCW.SYNCNT = 1;
    close();
    // MISYNC comes before MIREDU. Calling these two steps instead of MINIMZ shows the moved
    // statements with no sub-block brackets around them.
    MISYNC();
    MIREDU();
    ASSERT_FALSE(RUN.GIVEUP);
    // X = Y goes up; B = Y cannot pass A = A + B upward nor Y = A downward;
    // Y = A reads the carried value and stays.
    EXPECT_EQ(entries(), (std::vector<int>{up, wait, carried, down, reads, advance}));
}

TEST_F(MinimzTest, StatementsMovedDownKeepTheirOrder) {
    const int y = sym("Y");
    const int wait = add(XAWAIT, 1, test::storeExpr({NIDENT, a}));
    // It reads B and X, both assigned afterwards, so neither of those assignments can move above
    // it and down is the only way out.
    const int carried = add(XASSGN, test::storeExpr({NIDENT, a}),
                            test::storeExpr({NIDENT, a, NIDENT, b, NPLUS, 0, NIDENT, x, NPLUS, 0}));  // A = A + B + X
    const int first = add(XASSGN, test::storeExpr({NIDENT, b}), test::storeExpr({NIDENT, y}));   // B = Y
    const int second = add(XASSGN, test::storeExpr({NIDENT, x}), test::storeExpr({NIDENT, y}));  // X = Y
    const int advance = add(XADVCE, 1, test::storeExpr({NIDENT, a}));
    VCW.SYNCNT = 1;
    close();
    MISYNC();
    MIREDU();
    ASSERT_FALSE(RUN.GIVEUP);
    // Both assignments land behind the advance in their source order. Placing each one directly
    // after the advance in turn would have reversed them.
    EXPECT_EQ(entries(), (std::vector<int>{wait, carried, advance, first, second}));
}

TEST_F(MinimzTest, SubBlocksNestedBeyondTheStackGiveTheLoopUp) {
    // Whole-nest mode: the sub-block walk holds 20 levels, the block's own
    // level included.
    for (const auto& [opens, giveUp] : {std::pair{19, false}, std::pair{20, true}}) {
        SCOPED_TRACE(opens);
        SetUp();
        VCW.WHLNST = true;
        DO(NST, 2) = 2;
        add(XAWAIT, 1, test::storeExpr({NIDENT, a}));
        // With 19 opens the block's own level makes 20 and just fits; with 20 opens the walk would
        // need a twenty-first level.
        for (int k = 0; k < opens; ++k) add(XBGNSB, x, 2);
        assign(x);
        for (int k = 0; k < opens; ++k) add(XENDSB, 2);
        add(XADVCE, 1, test::storeExpr({NIDENT, a}));
        VCW.SYNCNT = 1;
        close();
        MISYNC();
        MISVBD();
        EXPECT_EQ(RUN.GIVEUP, giveUp);
        if (giveUp) {
            EXPECT_EQ(lastMessage(), 38);
        }
        TearDown();
    }
}

// Regions over scalar S with array operands A, B, Y (array temporaries
// standing for vector references); the block is described statement by
// statement in reverse Polish order, a new temporary written T.
class RegionPartsTest : public MinimzTest {
protected:
    // Two scalars and three array temporaries. The temporaries are kept here as positive numbers
    // but stand negated in expression tokens, which is why name() compares -pnt.
    int s = 0, q = 0, ya = 0, aa = 0, ba = 0;
    void SetUp() override {
        MinimzTest::SetUp();
        s = sym("S");
        q = sym("Q");
        ya = TMPENT(3, TREAL, 0);
        aa = TMPENT(3, TREAL, 0);
        ba = TMPENT(3, TREAL, 0);
    }
    // A temporary that is none of the three known ones is written T, so the expected text does not
    // depend on the number the pass gives it. The marks ? and # make an unexpected symbol or token
    // visible.
    std::string name(int tok, int pnt) const {
        if (tok == NIDENT) return pnt == s ? "S" : pnt == q ? "Q" : "?";
        if (tok == NTEMP) return -pnt == ya ? "Y" : -pnt == aa ? "A" : -pnt == ba ? "B" : "T";
        return tok == NPLUS ? "+" : tok == NTIMES ? "*" : "#";
    }
    // Joins the names of the token pairs with blanks: S, Q and NPLUS come out as "S Q +".
    std::string text(int id) const {
        std::string out;
        const TokPairs t = test::exprTokens(id);
        for (std::size_t k = 0; k + 1 < t.size(); k += 2) out += (out.empty() ? "" : " ") + name(t[k], t[k + 1]);
        return out;
    }
    // Everything but a wait or an advance is written as left side = right side. XNOOP is not
    // filtered out, so the walk expects only regions and assignments in the block.
    std::vector<std::string> described() const {
        std::vector<std::string> out;
        for (int e = XIL.NXT[VCW.MARK]; e != VCW.VBEND; e = XIL.NXT[e]) {
            const int op = XIL.OPR[e];
            out.push_back(op == XAWAIT ? "wait" : op == XADVCE ? "advance" : text(XIL.P1[e]) + " = " + text(XIL.P2[e]));
        }
        return out;
    }
    // A = vector assignment, S = scalar one; operands as in the names above.
    int statement(const TokPairs& lhs, const TokPairs& rhs) {
        // A left side of one NIDENT pair is a scalar and gives XASSGN; an array temporary on the
        // left gives XVASGN.
        const bool scalar = lhs.size() == 2 && lhs[0] == NIDENT;
        return add(scalar ? XASSGN : XVASGN, test::storeExpr(lhs), test::storeExpr(rhs));
    }
};

TEST_F(RegionPartsTest, PartsApartFromTheCarriedValueLeaveTheRegion) {
    const struct {
        const char* what;
        // The statements between wait and advance as left and right sides, written with
        // placeholders, because the real numbers are entered anew by SetUp() in every round.
        std::vector<std::pair<TokPairs, TokPairs>> region;
        std::vector<std::string> after;
        bool assoc = true;
    } cases[] = {
        // Y may move below: only the copy of S stays.
        {"copy of the variable",
         {{{NIDENT, 0}, {NIDENT, 0, NIDENT, 1, NPLUS, 0}},
          {{NTEMP, -2}, {NIDENT, 0, NTEMP, -3, NTEMP, -4, NTIMES, 0, NPLUS, 0}}},
         {"wait", "S = S Q +", "T = S", "advance", "Y = T A B * +"}},
        // Y is read later in the region: the product is computed before it.
        {"sub-expression",
         {{{NTEMP, -2}, {NIDENT, 0, NTEMP, -3, NTEMP, -4, NTIMES, 0, NPLUS, 0}},
          {{NIDENT, 0}, {NIDENT, 0, NTEMP, -2, NPLUS, 0}}},
         {"T = A B *", "wait", "Y = S T +", "S = S Y +", "advance"}},
        // Y can pass neither way; its right side goes before the region.
        {"right side kept in place",
         {{{NIDENT, 0}, {NIDENT, 0, NTEMP, -2, NPLUS, 0}},
          {{NTEMP, -2}, {NTEMP, -3, NTEMP, -4, NTIMES, 0}},
          {{NIDENT, 0}, {NIDENT, 0, NTEMP, -2, NTIMES, 0}}},
         {"T = A B *", "wait", "S = S Y +", "Y = T", "S = S Y *", "advance"}},
        // The right side cannot pass A = S downward; Y goes below.
        {"right side and store split",
         {{{NIDENT, 0}, {NIDENT, 0, NTEMP, -2, NPLUS, 0}},
          {{NTEMP, -2}, {NTEMP, -3, NTEMP, -4, NTIMES, 0}},
          {{NTEMP, -3}, {NIDENT, 0}}},
         {"T = A B *", "wait", "S = S Y +", "A = S", "advance", "Y = T"}},
        // (A + S) + B: reassociated around S, A + B goes before the region;
        // without reassociation nothing leaves it.
        {"reassociated",
         {{{NTEMP, -2}, {NTEMP, -3, NIDENT, 0, NPLUS, 0, NTEMP, -4, NPLUS, 0}},
          {{NIDENT, 0}, {NIDENT, 0, NTEMP, -2, NPLUS, 0}}},
         {"T = A B +", "wait", "Y = T S +", "S = S Y +", "advance"}},
        {"not reassociated",
         {{{NTEMP, -2}, {NTEMP, -3, NIDENT, 0, NPLUS, 0, NTEMP, -4, NPLUS, 0}},
          {{NIDENT, 0}, {NIDENT, 0, NTEMP, -2, NPLUS, 0}}},
         {"wait", "Y = A S + B +", "S = S Y +", "advance"},
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        // Placeholders: symbol 0 is S, 1 is Q; temporaries -2, -3, -4 are Y, A, B.
        auto real = [&](TokPairs t) {
            // Walks the pairs and changes only operands: NIDENT 0 becomes S and any other NIDENT
            // Q, while NTEMP -2, -3 and -4 become the negated numbers of Y, A and B.
            for (std::size_t k = 0; k + 1 < t.size(); k += 2) {
                if (t[k] == NIDENT) t[k + 1] = t[k + 1] == 0 ? s : q;
                if (t[k] == NTEMP) t[k + 1] = t[k + 1] == -2 ? -ya : t[k + 1] == -3 ? -aa : -ba;
            }
            return t;
        };
        OPT.ASSOC = c.assoc;
        // S is awaited and advanced in every case, so whatever touches S is tied to the region and
        // the rest is free to leave if the order of reads and writes allows it.
        add(XAWAIT, 1, test::storeExpr({NIDENT, s}));
        for (const auto& [lhs, rhs] : c.region) statement(real(lhs), real(rhs));
        add(XADVCE, 1, test::storeExpr({NIDENT, s}));
        VCW.SYNCNT = 1;
        close();
        MISYNC();
        MIREDU();
        ASSERT_FALSE(RUN.GIVEUP);
        // In the first case Y still needs the value S had inside the region, so S is copied to T
        // before the advance and the product with its sum is done afterwards from T.
        EXPECT_EQ(described(), c.after);
        TearDown();
    }
}

TEST_F(MinimzTest, OverlappingRegionsMergePairwiseAndOthersStayApart) {
    const struct {
        const char* what;
        bool strict;  // DOBIT4 bit 24
        // For example 0, 1, 0, 2, 0, -1, 0, -2, 0 opens region 2 before region 1 is closed, with
        // an assignment in every gap.
        std::vector<int> layout;  // 1, 2: XAWAIT of that number; -1, -2: its XADVCE; 0 an assignment
        bool giveUp;
        std::vector<int> after;
    } cases[] = {
        {"overlap", false, {0, 1, 0, 2, 0, -1, 0, -2, 0}, false,
         {XASSGN, XAWAIT, XBGNSB, XASSGN, XASSGN, XASSGN, XENDSB, XADVCE, XASSGN}},
        {"inside", false, {0, 1, 0, 2, 0, -2, 0, -1, 0}, false,
         {XASSGN, XAWAIT, XBGNSB, XASSGN, XASSGN, XASSGN, XENDSB, XADVCE, XASSGN}},
        {"apart", false, {0, 1, 0, -1, 0, 2, 0, -2, 0}, false,
         {XASSGN, XAWAIT, XBGNSB, XASSGN, XENDSB, XADVCE, XASSGN, XAWAIT, XBGNSB, XASSGN, XENDSB, XADVCE, XASSGN}},
        {"apart, strict", true, {0, 1, 0, -1, 0, 2, 0, -2, 0}, true, {}},
        {"merged over the whole body", false, {1, 0, 2, 0, -1, 0, -2}, true, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        OPT.SYNCMERGE = OPT.ASSOC = true;
        // The same layout that is accepted as two separate regions makes the loop give up once
        // this bit is set.
        if (c.strict) BITSET(DO(DOBIT4, 2), 24);
        for (int k : c.layout) {
            // Region 1 waits on and advances A, region 2 B, so a merged list shows which regions
            // went into it.
            if (k == 0) assign(x);
            else add(k > 0 ? XAWAIT : XADVCE, std::abs(k), test::storeExpr({NIDENT, k == 1 || k == -1 ? a : b}));
        }
        VCW.SYNCNT = 2;
        close();
        MINIMZ();
        EXPECT_EQ(RUN.GIVEUP, c.giveUp);
        if (c.giveUp) {
            // Whether the strict bit or a merged region over the whole body is the cause, the loop
            // is recorded as data dependent.
            EXPECT_EQ(DO(PRB, 2), PRB_DATADEP);
        } else {
            EXPECT_EQ(body(), c.after);
            // One number per region pair; the merged lists name both variables.
            if (std::string(c.what) != "apart") {
                // These layouts begin with an assignment outside the regions, so the wait is the
                // second entry after MARK.
                const int wait = XIL.NXT[XIL.NXT[VCW.MARK]];
                EXPECT_EQ(test::exprTokens(XIL.P2[wait]), (TokPairs{NIDENT, a, NIDENT, b, NCOMMA, 0}));
                int advance = wait;
                while (XIL.OPR[advance] != XADVCE) advance = XIL.NXT[advance];
                // The merged region keeps the lower number, so the advance that closes it must
                // carry 1 even where region 2 ended last.
                EXPECT_EQ(XIL.P1[advance], 1);
            }
        }
        TearDown();
    }
}

// WHERE masks that compare the iteration with a bound. VCIXTS replaces the element-wise mask by
// brackets that run only part of the strip.
class IxMaskTest : public IfConvTest {
protected:
    int m = 0, n = 0;
    void SetUp() override {
        IfConvTest::SetUp();
        m = sym("M", TINT);
        n = sym("N", TINT);
        SYM.Ty[1] = TINT;  // the iteration operand
        // The loop length as an expression of one token, the variable N. One test replaces it by a
        // constant to make the length known.
        VCW.VLEN = 1;
        VCW.VTOK[1] = NIDENT;
        VCW.VPNT[1] = n;
    }
    // WHERE (X + 1 rel M) with one assignment, ELSEWHERE with another when
    // asked; bound is the constant to compare with in place of M.
    void candidate(int relation, bool otherPart, int bound = 0) {
        const int head = add(XWHERE, test::storeExpr({NIDENT, 1, NCONST, CT_INT_ONE, NPLUS, 0,
                                                       bound != 0 ? NCONST : NIDENT, bound != 0 ? ECINT(bound) : m,
                                                       relation, 0}));
        // Marks the WHERE for the index-mask conversion; the tests look for the same bit on the
        // XTHEN that results.
        BITSET(XIL.BITS1[head], 8);
        XIL.CD[add(XVASGN, test::storeExpr({NVECC, 1}), test::storeExpr({NVECC, 2}))] = head;
        // Follows the part opened last, so that the XENDWH links back to the ELSEWHERE when there
        // is one and to the WHERE otherwise.
        int last = head;
        if (otherPart) {
            last = add(XOTHRW, 0, 0, head);
            XIL.CD[add(XVASGN, test::storeExpr({NVECC, 1}), test::storeExpr({NCONST, CT_INT_ZERO}))] = last;
        }
        add(XENDWH, 0, 0, last);
        close();
        // WHRSET needs the finished chain, so it runs after close(), and the caller then goes
        // straight to VCIXTS.
        WHRSET(VCW.MARK, VCW.COPYND, 0);
    }
};

TEST_F(IxMaskTest, OrderingMaskBecomesABracketWithItsWholeStripCopy) {
    // The assignment is expected twice: once inside the XVLSTR bracket for a strip that the bound
    // cuts, and once under XELSIF for a strip that lies wholly within it.
    candidate(NLE, false);
    VCIXTS();
    ASSERT_FALSE(RUN.GIVEUP);
    EXPECT_EQ(body(), (std::vector<int>{XTHEN, XVLSTR, XVASGN, XVLEND, XELSIF, XVASGN, XENDIF}));
    const int then = XIL.NXT[VCW.MARK], open = XIL.NXT[then];
    EXPECT_TRUE(BITTST(XIL.BITS1[then], 8));
    EXPECT_EQ(XIL.P1[open], -1);  // no offset: the bracket starts with the strip
    EXPECT_EQ(XIL.P3[open], 2);
    EXPECT_TRUE(BITTST(DO(DOBITS, 2), 30));
    EXPECT_FALSE(BITTST(DO(DOBIT3, 2), 7));  // no two-version code
}

TEST_F(IxMaskTest, ElsewherePartGetsTheComplementedRange) {
    // The WHERE part runs for X + 1 > M and the ELSEWHERE part for X + 1 <= M, so each gets a
    // bracket group of its own, one after the other.
    candidate(NGT, true);
    VCIXTS();
    ASSERT_FALSE(RUN.GIVEUP);
    EXPECT_EQ(body(), (std::vector<int>{XTHEN, XVLSTR, XVASGN, XVLEND, XELSIF, XVASGN, XENDIF, XTHEN, XVLSTR, XVASGN,
                                        XVLEND, XELSIF, XVASGN, XENDIF}));
    const int open = XIL.NXT[XIL.NXT[VCW.MARK]];
    EXPECT_GT(XIL.P1[open], 0);  // iterations above the bound start at an offset
}

TEST_F(IxMaskTest, EqualityAndInequalityMasksBecomeBrackets) {
    // One bracket of one iteration for ==; two around the iteration for /=,
    // and the whole strip when the strip does not hold it.
    const std::vector<int> eq{XTHEN, XVLSTR, XVASGN, XVLEND, XENDIF};
    // The excluded iteration splits the strip into the part before it and the part after it, hence
    // two brackets; the copy under XELSE needs none.
    const std::vector<int> ne{XTHEN, XVLSTR, XVASGN, XVLEND, XVLSTR, XVASGN, XVLEND, XELSE, XVASGN, XENDIF};
    auto joined = [](std::vector<int> a, const std::vector<int>& b) {
        a.insert(a.end(), b.begin(), b.end());
        return a;
    };
    const struct {
        // NEQ is the relation == and NNE is /=, as the expected operations show.
        int relation;
        bool otherPart;
        std::vector<int> ops;
    } cases[] = {
        {NEQ, false, eq},
        {NNE, false, ne},
        {NEQ, true, joined(eq, ne)},
        {NNE, true, joined(ne, eq)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.relation * 10 + c.otherPart);
        SetUp();
        candidate(c.relation, c.otherPart);
        VCIXTS();
        ASSERT_FALSE(RUN.GIVEUP);
        EXPECT_EQ(body(), c.ops);
        EXPECT_TRUE(BITTST(DO(DOBITS, 2), 30));
        TearDown();
    }
}

TEST_F(IxMaskTest, OneIterationBracketStartsAtTheIteration) {
    candidate(NEQ, false);
    VCIXTS();
    ASSERT_FALSE(RUN.GIVEUP);
    const int open = XIL.NXT[XIL.NXT[VCW.MARK]];
    ASSERT_EQ(XIL.OPR[open], XVLSTR);
    // X + 1 == M: iteration M - 1, that is M - 1 - S into the strip
    EXPECT_EQ(test::exprTokens(XIL.P1[open]),
              (TokPairs{NIDENT, m, NCONST, CT_INT_ONE, NMINUS, 0, TK_STRIPOFF, 2, NMINUS, 0}));
    // P1 holds where the bracket starts in the strip and P2 how many iterations it runs, here a
    // single one.
    EXPECT_EQ(test::exprTokens(XIL.P2[open]), (TokPairs{NCONST, CT_INT_ONE}));
}

TEST_F(IxMaskTest, InequalityWithAnIterationOutsideTheLoopRunsEverything) {
    // A loop of 10 iterations never reaches iteration 49: the block runs
    // unmasked and its ELSEWHERE part never.
    VCW.VTOK[1] = NCONST;
    VCW.VPNT[1] = ECINT(10);
    candidate(NNE, true, 50);
    VCIXTS();
    ASSERT_FALSE(RUN.GIVEUP);
    // With the outcome known beforehand, no IF, bracket or mask remains.
    EXPECT_EQ(body(), (std::vector<int>{XVASGN}));
    const int kept = XIL.NXT[VCW.MARK];
    // Reference 2 is the right side of the WHERE part; the ELSEWHERE part would have assigned the
    // constant 0.
    EXPECT_EQ(test::exprTokens(XIL.P2[kept]), (TokPairs{NVECC, 2}));
}

}  // namespace
}  // namespace zolt
