// Condition links of IF and WHERE constructs in a working copy: relinking,
// condition temporaries, statements taken out of their constructs.
#include "loops/condlink.h"

#include <vector>

#include "core/artb.h"
#include "core/bits.h"
#include "core/dotb.h"
#include "core/exptab.h"
#include "core/msg.h"
#include "core/order.h"
#include "core/runstate.h"
#include "core/tmptab.h"
#include "core/tokens.h"
#include "core/xil.h"
#include "support/tables.h"
#include "support/vecblock_frame.h"
#include "core/vecwords.h"

namespace zolt {
namespace {

using test::TokPairs;

// Builds IF and WHERE constructs in the working copy of a vector block, then runs the relinking
// and chopping routines on them. A test adds its statements first, calls close() and only then the
// routine, since the routines work on the finished block between VCW.MARK and VCW.VBEND.
class CondLinkTest : public test::UnitTablesTest {
protected:
    int c = 0, d = 0;

    void SetUp() override {
        test::UnitTablesTest::SetUp();
        exptabUnitStart();
        // Loop 2 is the current loop and the one the block is opened for. Tests with several parts
        // call SetUp again to get an empty block.
        DOTB.count = 2;
        DOTB.DOCUR = 2;
        c = sym("C");
        d = sym("D");
        test::openVectorBlock(2);
    }
    // cd is the condition link: the IF, ELSE, WHERE or OTHERWISE the statement stands under, or 0
    // when it stands under none.
    static int add(int op, int p1 = 0, int p2 = 0, int cd = 0) { return test::addBlockStatement(op, p1, p2, cd); }
    static void close() { test::closeVectorBlock(); }
    int cond(int s) { return test::storeExpr({NIDENT, s, NCONST, CT_INT_ZERO, NGT, 0}); }
    int assign(int s) { return add(XASSGN, test::storeExpr({NIDENT, s}), test::storeExpr({NIDENT, d})); }
    // Opcodes from the copy's XBGNVB to its XENDVB.
    static std::vector<int> body() {
        std::vector<int> ops;
        // The limit of 100 ends the walk if a wrong relinking leaves NXT in a circle, so the test
        // fails on the comparison instead of hanging.
        for (int e = XIL.NXT[VCW.MARK]; e != 0 && e != VCW.VBEND && ops.size() < 100; e = XIL.NXT[e])
            ops.push_back(XIL.OPR[e]);
        return ops;
    }
    static int tempOf(int expr) {
        const TokPairs t = test::exprTokens(expr);
        // Gives the number of a lone temporary, above zero for a scalar and below zero for an
        // array one, and 0 for other expressions. A negated temporary has four words, token and
        // pointer for NTEMP and NNOT, so it gives 0 too.
        return t.size() == 2 && t[0] == NTEMP ? t[1] : 0;
    }
};

TEST_F(CondLinkTest, OutermostIfGetsAScalarTemporaryAndItsElseTheNegation) {
    const int condition = cond(c);
    const int head = add(XTHEN, condition);
    const int a = assign(c);
    XIL.CD[a] = head;
    const int other = add(XELSE, 0, 0, head);
    const int b = assign(d);
    XIL.CD[b] = other;
    const int end = add(XENDIF, 0, 0, other);
    close();

    // WHRTMP moves the condition into an assignment just before the IF and makes the IF test the
    // temporary. It notes the result in P3, from which a second call answers without adding
    // anything.
    const int t = WHRTMP(head);
    ASSERT_GT(tempOf(t), 0);  // a scalar temporary
    EXPECT_EQ(TMPTAB.TYP[tempOf(t)], TLOGIC);
    EXPECT_EQ(XIL.P1[head], t);
    EXPECT_EQ(XIL.P3[head], t);
    const int set = XIL.LST[head];
    EXPECT_EQ(XIL.OPR[set], XASSGN);
    EXPECT_EQ(XIL.P1[set], t);
    EXPECT_EQ(XIL.P2[set], condition);
    EXPECT_EQ(XIL.CD[set], 0);
    EXPECT_EQ(WHRTMP(head), t);  // kept

    // An outermost IF is reached on every pass, so its temporary is always set and .NOT. of it is
    // right for the ELSE. No second temporary is needed, as the scalar count of 1 below confirms.
    const int n = WHRTMP(other);
    EXPECT_EQ(test::exprTokens(n), (TokPairs{NTEMP, tempOf(t), NNOT, 0}));
    EXPECT_EQ(XIL.P3[other], n);
    EXPECT_EQ(WHRTMP(other), n);
    // Nothing at the block start: an outermost head needs no .FALSE.
    EXPECT_EQ(body(), (std::vector<int>{XASSGN, XTHEN, XASSGN, XELSE, XASSGN, XENDIF}));
    EXPECT_EQ(TMPTAB.scount, 1);
    (void)end;
}

// The inner condition is evaluated under the outer IF, so its temporary needs a value for when the
// outer one fails. With D = 0, t stays .FALSE. and .NOT. t would be true although the ELSE is not
// reached. The ELSE therefore gets its own temporary u, also .FALSE. at first and set to .NOT. t
// under the outer IF.
TEST_F(CondLinkTest, NestedIfTemporaryStartsFalseAndItsElseGetsASecondTemporary) {
    const int outer = add(XTHEN, cond(d));
    const int head = add(XTHEN, cond(c), 0, outer);
    const int a = assign(c);
    XIL.CD[a] = head;
    const int other = add(XELSE, 0, 0, head);
    const int b = assign(d);
    XIL.CD[b] = other;
    add(XENDIF, 0, 0, other);
    add(XENDIF, 0, 0, outer);
    close();

    const int t = WHRTMP(head);
    const int tt = tempOf(t);
    ASSERT_GT(tt, 0);
    // The assignment carries the link of the outer IF, as it stands inside that construct but
    // ahead of the inner head.
    EXPECT_EQ(XIL.CD[XIL.LST[head]], outer);
    const int init = XIL.NXT[VCW.MARK];
    EXPECT_EQ(XIL.OPR[init], XASSGN);
    EXPECT_EQ(XIL.P1[init], t);
    EXPECT_EQ(test::exprTokens(XIL.P2[init]), (TokPairs{NCONST, CT_FALSE}));
    // BITS1_COND_INIT marks the starting value of the head's temporary; the one made for the ELSE
    // is checked below to lack it.
    EXPECT_TRUE(BITTST(XIL.BITS1[init], BITS1_COND_INIT));

    const int u = WHRTMP(other);
    const int ut = tempOf(u);
    ASSERT_GT(ut, 0);
    EXPECT_NE(ut, tt);
    // Each new statement goes directly before the head, so u is set after t, which it reads. At
    // the block start the order is the reverse: the newest starting value comes first.
    const int setU = XIL.LST[head];
    EXPECT_EQ(XIL.P1[setU], u);
    EXPECT_EQ(test::exprTokens(XIL.P2[setU]), (TokPairs{NTEMP, tt, NNOT, 0}));
    EXPECT_EQ(XIL.CD[setU], outer);
    const int initU = XIL.NXT[VCW.MARK];
    EXPECT_EQ(XIL.P1[initU], u);
    EXPECT_EQ(test::exprTokens(XIL.P2[initU]), (TokPairs{NCONST, CT_FALSE}));
    EXPECT_FALSE(BITTST(XIL.BITS1[initU], BITS1_COND_INIT));
    EXPECT_EQ(XIL.P3[other], u);
    EXPECT_EQ(body(), (std::vector<int>{XASSGN, XASSGN, XTHEN, XASSGN, XASSGN, XTHEN, XASSGN, XELSE, XASSGN,
                                        XENDIF, XENDIF}));
}

TEST_F(CondLinkTest, WhereMasksAreArrayTemporariesAndAMaskTemporaryIsKept) {
    const int m = TMPENT(TMP_ARRAY_CLASS, TLOGIC, 0);
    // The minus sign makes the operand an array temporary, the form a mask takes.
    const int mask = test::storeExpr({NTEMP, -m});
    const int kept = add(XWHERE, mask);
    add(XENDWH, 0, 0, kept);
    const int w = add(XWHERE, cond(c));
    const int other = add(XOTHRW, 0, 0, w);
    add(XENDWH, 0, 0, other);
    const int forced = add(XTHEN, cond(d));
    add(XENDIF, 0, 0, forced);
    close();

    // A condition that is already a mask temporary is returned as it is, and is merely noted in
    // P3.
    EXPECT_EQ(WHRTMP(kept), mask);
    EXPECT_EQ(XIL.P3[kept], mask);
    const int t = WHRTMP(w);
    EXPECT_LT(tempOf(t), 0);
    EXPECT_EQ(XIL.OPR[XIL.LST[w]], XVASGN);
    EXPECT_EQ(test::exprTokens(WHRTMP(other)), (TokPairs{NTEMP, tempOf(t), NNOT, 0}));
    // A negative entry forces an array temporary on an IF.
    const int f = WHRTMP(-forced);
    EXPECT_LT(tempOf(f), 0);
    EXPECT_EQ(XIL.OPR[XIL.LST[forced]], XVASGN);
    EXPECT_EQ(TMPTAB.scount, 0);
}

TEST_F(CondLinkTest, ChoppingTheOnlyStatementOfABranchRemovesTheConstruct) {
    const int head = add(XTHEN, cond(c));
    const int s = assign(c);
    XIL.CD[s] = head;
    add(XENDIF, 0, 0, s);
    close();
    // With its only statement taken out, the construct has nothing left to control, so head and
    // end both go and no temporary is made for the condition.
    IFCHOP(s);
    EXPECT_EQ(body(), (std::vector<int>{XASSGN}));
    EXPECT_EQ(XIL.CD[s], 0);
}

// The IF branch keeps its statement, so only the ELSE goes. The end moves up to follow a, which
// leaves exactly one statement, the XENDIF, between a and s.
TEST_F(CondLinkTest, ChoppingTheOnlyStatementOfAnElseClosesTheIfBeforeIt) {
    const int head = add(XTHEN, cond(c));
    const int a = assign(c);
    XIL.CD[a] = head;
    const int other = add(XELSE, 0, 0, head);
    const int s = assign(d);
    XIL.CD[s] = other;
    add(XENDIF, 0, 0, s);
    close();
    IFCHOP(s);
    EXPECT_EQ(body(), (std::vector<int>{XTHEN, XASSGN, XENDIF, XASSGN}));
    EXPECT_EQ(XIL.NXT[a], XIL.LST[s]);
    EXPECT_EQ(XIL.CD[s], 0);
}

TEST_F(CondLinkTest, ChoppingFirstLastAndMiddleStatements) {
    // First after the head: the condition is evaluated before it.
    {
        const int head = add(XTHEN, cond(c));
        const int s = assign(c);
        XIL.CD[s] = head;
        const int s2 = assign(d);
        XIL.CD[s2] = head;
        add(XENDIF, 0, 0, s2);
        close();
        // s assigns C, which the condition C .GT. 0 reads. Once s stands before the IF, testing
        // there would see the new C, so the condition is saved in a temporary ahead of s.
        IFCHOP(s);
        EXPECT_EQ(body(), (std::vector<int>{XASSGN, XASSGN, XTHEN, XASSGN, XENDIF}));
        EXPECT_EQ(XIL.NXT[s], head);
        EXPECT_EQ(XIL.OPR[XIL.LST[s]], XASSGN);
        EXPECT_GT(tempOf(XIL.P1[XIL.LST[s]]), 0);
        EXPECT_EQ(XIL.CD[s], 0);
    }
    SetUp();
    // Last of two: the construct ends before it.
    {
        const int head = add(XTHEN, cond(c));
        const int s1 = assign(c);
        XIL.CD[s1] = head;
        const int s = assign(d);
        XIL.CD[s] = head;
        add(XENDIF, 0, 0, s);
        close();
        // Nothing after s depends on the condition, so it is enough to move the end in front of s;
        // the scalar count stays 0.
        IFCHOP(s);
        EXPECT_EQ(body(), (std::vector<int>{XTHEN, XASSGN, XENDIF, XASSGN}));
        EXPECT_EQ(XIL.CD[s], 0);
        EXPECT_EQ(TMPTAB.scount, 0);
    }
    SetUp();
    // Middle of three: closed before it, reopened on the temporary after it.
    {
        const int head = add(XTHEN, cond(c));
        const int s1 = assign(c);
        XIL.CD[s1] = head;
        const int s = assign(d);
        XIL.CD[s] = head;
        const int s3 = assign(c);
        XIL.CD[s3] = head;
        const int end = add(XENDIF, 0, 0, s3);
        // Links the head to its end by hand, as IFCHOP has to hand this end on to the reopened IF
        // and give the head a new one.
        XIL.P2[head] = end;
        close();
        // The part after s needs the condition again, but s1 has assigned C by then. Both IFs
        // therefore test the temporary set before the first of them.
        IFCHOP(s);
        EXPECT_EQ(body(), (std::vector<int>{XASSGN, XTHEN, XASSGN, XENDIF, XASSGN, XTHEN, XASSGN, XENDIF}));
        const int t = XIL.P3[head];
        EXPECT_EQ(XIL.P1[head], t);
        const int reopen = XIL.NXT[s];
        EXPECT_EQ(XIL.OPR[reopen], XTHEN);
        EXPECT_EQ(XIL.P1[reopen], t);
        EXPECT_EQ(XIL.P3[reopen], t);
        // The old end now closes the second IF, while the head's P2 leads to a new XENDIF placed
        // directly before s.
        EXPECT_EQ(XIL.P2[reopen], end);
        EXPECT_EQ(XIL.CD[reopen], 0);
        EXPECT_EQ(XIL.CD[s3], reopen);
        EXPECT_EQ(XIL.CD[s], 0);
        EXPECT_EQ(XIL.OPR[XIL.P2[head]], XENDIF);
        EXPECT_EQ(XIL.NXT[XIL.P2[head]], s);
    }
}

// The statements are added without links, and WHRSET works them out from their order. CD leads
// outward to the branch a statement stands under; P2 leads forward from a head or branch to the
// next branch or the end.
TEST_F(CondLinkTest, RelinkingSetsConditionsAndDropsEmptyConstructs) {
    const int e1 = add(XTHEN, cond(c));
    add(XENDIF);
    const int e2 = add(XTHEN, cond(c));
    add(XELSE);
    add(XENDIF);
    const int outer = add(XWHERE, cond(d));
    const int a = assign(c);
    const int other = add(XOTHRW);
    const int inner = add(XTHEN, cond(c));
    const int b = assign(d);
    const int end1 = add(XENDIF);
    const int end2 = add(XENDWH);
    const int after = assign(c);
    close();
    WHRSET(XIL.NXT[VCW.MARK], VCW.VBEND, 0);
    // A dropped statement becomes XNOOP and also leaves the chain, which is why the list of
    // opcodes below shows none. An IF with an ELSE goes too if both branches are empty.
    EXPECT_EQ(XIL.OPR[e1], XNOOP);
    EXPECT_EQ(XIL.OPR[e2], XNOOP);
    EXPECT_EQ(body(), (std::vector<int>{XWHERE, XASSGN, XOTHRW, XTHEN, XASSGN, XENDIF, XENDWH, XASSGN}));
    EXPECT_EQ(XIL.CD[a], outer);
    EXPECT_EQ(XIL.P2[outer], other);
    EXPECT_EQ(XIL.CD[other], outer);
    EXPECT_EQ(XIL.CD[inner], other);
    EXPECT_EQ(XIL.CD[b], inner);
    EXPECT_EQ(XIL.P2[inner], end1);
    EXPECT_EQ(XIL.P2[other], end2);
    EXPECT_EQ(XIL.CD[after], 0);
    // Outward from b the links run inner, other, outer. WHRNXT skips the construct b stands in and
    // gives the next condition, other; WHRNOT goes on to the outermost one. For a statement under
    // no condition they give 0 and the statement itself.
    EXPECT_EQ(WHRNXT(b), other);
    EXPECT_EQ(WHRNXT(after), 0);
    EXPECT_EQ(WHRNOT(b), outer);
    EXPECT_EQ(WHRNOT(after), after);
    EXPECT_EQ(MSG.NMSG, 0);

    // An end with nothing open.
    WHRSET(end1, VCW.VBEND, 0);
    EXPECT_EQ(test::heldCount(MSG_T, 41, "WHRSET"), 1);
    ORDT.NESTPASS = true;
    WHRSET(end1, VCW.VBEND, 0);
    EXPECT_EQ(test::heldCount(MSG_T, 45, "WHRSET"), 1);
}

TEST_F(CondLinkTest, ConstructOpcodesFollowTheConditionsOrder) {
    close();
    // The arrays are read from index 1, so element 0 is a filler and the length of 3 does not
    // count it.
    const std::int32_t scalarTok[] = {0, NIDENT, NCONST, NGT};
    const std::int32_t scalarPnt[] = {0, c, CT_INT_ZERO, 0};
    int h = 0, m = 0, e = 0;
    WHROOO(3, scalarTok, scalarPnt, h, m, e);
    EXPECT_EQ((std::vector<int>{h, m, e}), (std::vector<int>{XTHEN, XELSE, XENDIF}));
    // The same condition on the index of loop 2 is scalar or a mask depending on that loop: it
    // gives an IF until PRB marks loop 2 as PRB_OPTIMIZED, and a WHERE from then on.
    const std::int32_t indexTok[] = {0, TK_LOOPIDX2, NCONST, NGT};
    const std::int32_t indexPnt[] = {0, 2, CT_INT_ZERO, 0};
    WHROOO(3, indexTok, indexPnt, h, m, e);
    EXPECT_EQ(h, XTHEN);
    DO(PRB, 2) = PRB_OPTIMIZED;
    WHROOO(3, indexTok, indexPnt, h, m, e);
    EXPECT_EQ((std::vector<int>{h, m, e}), (std::vector<int>{XWHERE, XOTHRW, XENDWH}));
}

}  // namespace
}  // namespace zolt
