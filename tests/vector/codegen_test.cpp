// The clean-up after the final rewriting (IF blocks on constant conditions,
// empty vector-length brackets) and the FORALL form of a working copy.
#include "vector/codegen.h"

#include <algorithm>
#include <initializer_list>
#include <vector>

#include "core/ctab.h"
#include "core/dotb.h"
#include "core/f4lstk.h"
#include "core/options.h"
#include "core/replwords.h"
#include "core/tmptab.h"
#include "core/runstate.h"
#include "core/tokens.h"
#include "core/xil.h"
#include "core/xiledit.h"
#include "expr/sotb.h"
#include "support/tables.h"
#include "core/vecwords.h"

namespace zolt {
namespace {

using test::TokPairs;

class CodegenTest : public test::UnitTablesTest {
protected:
    int x = 0;
    void SetUp() override {
        test::UnitTablesTest::SetUp();
        exptabUnitStart();
        DOTB.count = 2;
        DOTB.DOCUR = 2;
        RUN.GIVEUP = false;
        x = sym("X");
        XILADD(XNOOP, 0, 0, 0);
        first = add(XBGNTR, 2);
        VCW.COPYST = first;
        VCW.MARK = add(XBGNVB, 2);
    }
    int first = 0;
    static int add(int op, int p1 = 0, int p2 = 0, bool made = false) {
        XILADD(op, p1, p2, 0);
        if (made) XIL.BITS1[XIL.XILTAL] |= 1 << 8;
        return XIL.XILTAL;
    }
    int assign(int value) { return add(XASSGN, test::storeExpr({NIDENT, x}), test::storeExpr({NCONST, ECINT(value)})); }
    void close() {
        VCW.VBEND = add(XENDVB, 2);
        VCW.COPYND = add(XENDTR, 2);
    }
    // The values assigned in the range, in order, and the opcodes between.
    std::vector<int> walk() const {
        std::vector<int> out;
        for (int e = XIL.NXT[VCW.MARK]; e > 0 && e != VCW.VBEND && out.size() < 50; e = XIL.NXT[e]) {
            if (XIL.OPR[e] == XASSGN) {
                const TokPairs t = test::exprTokens(XIL.P2[e]);
                out.push_back(1000 + CTAB.W[t[1] + 1]);
            } else {
                out.push_back(XIL.OPR[e]);
            }
        }
        return out;
    }
    static int logical(bool v) { return test::storeExpr({NCONST, v ? CT_TRUE : CT_FALSE}); }
};

TEST_F(CodegenTest, ConstantConditionsKeepTheBranchTaken) {
    // IF (.TRUE.) 1 ELSE 2 END IF ; IF (.FALSE.) 3 ELSE 4 END IF ;
    // IF (.FALSE.) 5 ELSE IF (.TRUE.) 6 ELSE 7 END IF ;
    // IF (.TRUE.) 8 END IF (no ELSE: kept) ; IF (.TRUE.) 9 ELSE 10 END IF
    // not made by the vectoriser: kept.
    add(XTHEN, logical(true), 0, true);
    assign(1);
    add(XELSE);
    assign(2);
    add(XENDIF);
    add(XTHEN, logical(false), 0, true);
    assign(3);
    add(XELSE);
    assign(4);
    add(XENDIF);
    add(XTHEN, logical(false), 0, true);
    assign(5);
    add(XELSIF, logical(true), 0, true);
    assign(6);
    add(XELSE);
    assign(7);
    add(XENDIF);
    add(XTHEN, logical(true), 0, true);
    assign(8);
    add(XENDIF);
    add(XTHEN, logical(true), 0, false);
    assign(9);
    add(XELSE);
    assign(10);
    add(XENDIF);
    close();
    RCLEAN(VCW.COPYST, VCW.COPYND);
    // The ELSE IF taken becomes a THEN of .TRUE. whose ELSE goes on the
    // same walk.
    EXPECT_EQ(walk(), (std::vector<int>{1001, 1004, 1006, XTHEN, 1008, XENDIF, XTHEN, 1009, XELSE, 1010, XENDIF}));
    EXPECT_FALSE(RUN.GIVEUP);
}

TEST_F(CodegenTest, EmptyLengthBracketsGo) {
    add(XVLSTR, 0, test::storeExpr({NCONST, CT_INT_ZERO}));
    assign(1);
    add(XVLSTR, 0, test::storeExpr({NCONST, ECINT(3)}));
    assign(2);
    add(XVLEND);
    add(XVLEND);
    add(XVLSTR, 0, test::storeExpr({NCONST, ECINT(3)}));
    assign(3);
    add(XVLEND);
    close();
    RCLEAN(VCW.COPYST, VCW.COPYND);
    EXPECT_EQ(walk(), (std::vector<int>{XVLSTR, 1003, XVLEND}));
}

TEST_F(CodegenTest, TemporariesAreSizedOrStripMinedAgainstTheSpace) {
    close();
    DO(VL, 2) = 1;
    OPT.SPACE = 19999;
    auto withTemps = [](std::initializer_list<int> types) {
        VCW.FIRSTAT = TMPTAB.acount + 1;
        for (int type : types) TMPENT(3, type, 0);
    };
    auto constantLength = [](int n) {
        VCW.VLEN = 1;
        VCW.VTOK[1] = NCONST;
        VCW.VPNT[1] = ECINT(n);
    };
    // One INTEGER temporary: w = 1; w (N + 6) <= SPACE sizes N elements.
    withTemps({TINT});
    int word = -1;
    EXPECT_EQ(YTPCNT(word), 1);
    EXPECT_EQ(word, 0);
    constantLength(19993);
    YTEMP();
    EXPECT_FALSE(RPLW.STRIP);
    EXPECT_EQ(TMPTAB.SIZE[VCW.FIRSTAT], 19993);
    // One more element strip-mines the block: strips of 19993 elements, a
    // strip statement after the block's start and the length assignment.
    constantLength(19994);
    YTEMP();
    EXPECT_TRUE(RPLW.STRIP);
    EXPECT_EQ(RPLW.STRIPL, 19993);
    EXPECT_EQ(TMPTAB.SIZE[VCW.FIRSTAT], 19993);
    const int strip = XIL.NXT[VCW.MARK];
    ASSERT_EQ(XIL.OPR[strip], XSTRIP);
    EXPECT_EQ(XIL.P3[strip], 19993);
    EXPECT_EQ(XIL.OPR[XIL.NXT[strip]], XASSGN);
    EXPECT_EQ(VCW.VTOK[1], NTEMP);
    EXPECT_EQ(VCW.VPNT[1], RPLW.STRIPLN);
    // Two DOUBLE PRECISION temporaries: w = 4, strips of 4993.
    withTemps({TDBLPR, TDBLPR});
    EXPECT_EQ(YTPCNT(word), 4);
    int length = 0;
    YSTRIP(length);
    EXPECT_EQ(length, 4993);
    // Temporaries of no words per element size nothing and make no strip.
    withTemps({21});
    const int before = TMPTAB.SIZE[VCW.FIRSTAT];
    constantLength(50);
    YTEMP();
    EXPECT_FALSE(RPLW.STRIP);
    EXPECT_EQ(TMPTAB.SIZE[VCW.FIRSTAT], before);
    RPLW.STRIP = false;
}

TEST_F(CodegenTest, ForallFormTakesOnlyVectorAssignments) {
    const int i = sym("I", TINT);
    DO(INDX, 2) = i;
    DO(VL, 2) = 1;
    const int a = add(XVASGN, test::storeExpr({NIDENT, x}), test::storeExpr({NIDENT, 1}));
    close();
    const int fill = F4LSTK.count;
    VC4ALL();
    ASSERT_FALSE(RUN.GIVEUP);
    EXPECT_EQ(XIL.OPR[a], XASSGN);
    EXPECT_EQ(XIL.OPR[XIL.LST[a]], XFORAL);
    EXPECT_EQ(XIL.P1[XIL.LST[a]], fill);
    EXPECT_EQ(XIL.P2[XIL.LST[a]], 1);
    EXPECT_EQ(XIL.OPR[XIL.NXT[a]], XE4ALL);
    EXPECT_EQ(F4LSTK.count, fill + 1);
    EXPECT_EQ(F4LSTK.index[fill + 1], i);
    // The iteration is the index less one.
    const TokPairs right = test::exprTokens(XIL.P2[a]);
    EXPECT_NE(std::find(right.begin(), right.end(), i), right.end());

    // A call in the copy refuses the FORALL form with message 141.
    int call = 0;
    XILBEF(VCW.VBEND, XCALL, sym("S"), 0, 0, 0, call);
    VC4ALL();
    EXPECT_TRUE(RUN.GIVEUP);
    EXPECT_TRUE(test::held(141, " "));
}


// A temporary defined once and used once later in the block is replaced by
// its expression; one used twice, used before its definition, marked not
// to be folded, named in the vector length, or whose operand is assigned
// between definition and use stays.
TEST_F(CodegenTest, SingleUseTemporariesAreFolded) {
    enum Case { Folded, TwoUses, UseFirst, Marked, InLength, OperandSet };
    for (const Case c : {Folded, TwoUses, UseFirst, Marked, InLength, OperandSet}) {
        SCOPED_TRACE(c);
        XIL.NXT[VCW.MARK] = 0;
        XIL.XILTAL = VCW.MARK;
        const int y = sym("Y"), z = sym("Z");
        VCW.FIRSTAT = TMPTAB.acount + 1;
        const int t = TMPENT(3, TREAL, 0);
        if (c == Marked) TMPTAB.REFW[t] = 2;
        DO(VL, 2) = 0;
        if (c == InLength) {
            int tok[2] = {0, NTEMP}, pnt[2] = {0, -t}, n = 1;
            DO(VL, 2) = SOTADD(n, tok, pnt);
        }
        const int temp = test::storeExpr({NTEMP, -t});
        const int use = test::storeExpr({NTEMP, -t, NCONST, ECINT(2), NTIMES, 0});
        if (c == UseFirst) add(XVASGN, test::storeExpr({NIDENT, z}), use);
        const int def = add(XVASGN, temp, test::storeExpr({NIDENT, x, NCONST, CT_REAL_ONE, NPLUS, 0}));
        if (c == OperandSet) add(XVASGN, test::storeExpr({NIDENT, x}), test::storeExpr({NIDENT, z}));
        const int u = add(XVASGN, test::storeExpr({NIDENT, y}), use);
        if (c == TwoUses) add(XVASGN, test::storeExpr({NIDENT, z}), use);
        close();
        FOLDTP(1, 1);
        EXPECT_FALSE(RUN.GIVEUP);
        if (c == Folded) {
            EXPECT_EQ(XIL.NXT[VCW.MARK], u);
            EXPECT_EQ(TMPTAB.TYPE[t], 0);
            EXPECT_EQ(test::exprTokens(XIL.P2[u]),
                      (TokPairs{NIDENT, x, NCONST, CT_REAL_ONE, NPLUS, 0, NCONST, ECINT(2), NTIMES, 0}));
        } else {
            EXPECT_EQ(XIL.OPR[def], XVASGN);
            EXPECT_EQ(XIL.P1[def], temp);
            EXPECT_EQ(TMPTAB.TYPE[t], TREAL);
            EXPECT_EQ(XIL.P2[u], use);
        }
    }
}

// A WHERE mask that is left without array operands after folding turns the
// WHERE block into an IF block.
TEST_F(CodegenTest, FoldedScalarMaskMakesAnIfBlock) {
    const int y = sym("Y");
    VCW.FIRSTAT = TMPTAB.acount + 1;
    const int t = TMPENT(3, TLOGIC, 0);
    add(XVASGN, test::storeExpr({NTEMP, -t}), test::storeExpr({NIDENT, x, NCONST, CT_REAL_ONE, NGT, 0}));
    const int w = add(XWHERE, test::storeExpr({NTEMP, -t}));
    add(XVASGN, test::storeExpr({NIDENT, y}), test::storeExpr({NCONST, CT_REAL_ONE}));
    const int other = add(XOTHRW);
    add(XVASGN, test::storeExpr({NIDENT, y}), test::storeExpr({NIDENT, x}));
    const int end = add(XENDWH);
    close();
    FOLDTP(1, 1);
    EXPECT_EQ(XIL.NXT[VCW.MARK], w);
    EXPECT_EQ(XIL.OPR[w], XTHEN);
    EXPECT_EQ(XIL.OPR[other], XELSE);
    EXPECT_EQ(XIL.OPR[end], XENDIF);
    EXPECT_EQ(test::exprTokens(XIL.P1[w]), (TokPairs{NIDENT, x, NCONST, CT_REAL_ONE, NGT, 0}));
}

}  // namespace
}  // namespace zolt
