// Transformations of a loop's scalars: carried scalars bracketed with
// message 19, promoted scalars with their last values, folding.
#include "loops/scalxfrm.h"

#include <string>
#include <vector>

#include "core/artb.h"
#include "core/bits.h"
#include "loops/deptab.h"
#include "core/dotb.h"
#include "core/looprange.h"
#include "core/loopwords.h"
#include "core/options.h"
#include "core/runstate.h"
#include "core/symtab.h"
#include "core/tmptab.h"
#include "core/tokens.h"
#include "core/xil.h"
#include "core/xiledit.h"
#include "expr/sotb.h"
#include "loops/joinlist.h"
#include "loops/scaldep.h"
#include "support/tables.h"
#include "vector/reduct.h"
#include "core/vecwords.h"

namespace zolt {
namespace {

using test::TokPairs;

// DSBLD and DSANLZ are called by the tests themselves, not by close(), so that a test can promote
// a scalar or set a mode between building the table and transforming the loop.
class ScalarXfrmTest : public test::UnitTablesTest {
protected:
    void SetUp() override {
        UnitTablesTest::SetUp();
        sotbUnitStart();
        OPT.LISTING_U = true;
        OPT.FLOWDEPTEST = false;
        seq = 0;
        XILADD(XNOOP, 0, 0, 0);
        I = scalar("I", TINT);
        loop = DOENTR(0, I, 1, 1, 1, 1);
        DOTB.DOCUR = loop;
        DO(STR, loop) = 1;
        DO(NST, loop) = 1;
        xdo = add(XDO, loop, 0, 0);
        LRANGE.BEFORE = xdo;
    }
    void close() {
        LRANGE.END = add(XENDDO, loop, 0, 0);
        // Last values are assigned just before this entry, so XIL.LST[VCW.AFTER] is where the
        // tests look for them.
        VCW.AFTER = add(XNOOP, 0, 0, 0);
    }
    static int scalar(const std::string& n, int type = TREAL) {
        const int s = sym(n, type);
        SYM.Kd[s] = KSCA;
        return s;
    }
    int add(int op, int p1, int p2, int cd) { return test::addNumbered(seq, op, p1, p2, cd); }
    int assign(const TokPairs& target, const TokPairs& value, int cd = 0) {
        return add(XASSGN, test::storeExpr(target), test::storeExpr(value), cd);
    }
    static TokPairs id(int s) { return {NIDENT, s}; }
    static TokPairs element(int entry) { return {NVECC, entry}; }
    // A scalar promoted to temporary x as the vectoriser leaves it.
    static int promote(int s) {
        // The symbol and the temporary refer to each other: the symbol's kind becomes KPRPSC and
        // Ptkd holds x. In expressions the temporary appears as NTEMP with pointer -x.
        const int x = TMPENT(TMP_ARRAY_CLASS, SYM.Ty[s], s);
        TMPTAB.REFW[x] = 2;
        SYM.Kd[s] = KPRPSC;
        SYM.Ptkd[s] = x;
        return x;
    }
    std::vector<int> opcodes() const {
        std::vector<int> out;
        // Inserted entries are found by following NXT, whatever their numbers; the walk leaves out
        // both the XDO and the XENDDO.
        for (int e = XIL.NXT[xdo]; e != 0 && e != LRANGE.END; e = XIL.NXT[e]) out.push_back(XIL.OPR[e]);
        return out;
    }
    int I = 0, loop = 0, xdo = 0, seq = 0;
};

// A carried scalar that cannot be treated as a reduction does not give the loop up. Its statements
// are put between an await and an advance, and message 19 tells of it.
TEST_F(ScalarXfrmTest, CarriedScalarIsBracketedAsARegion) {
    struct Case {
        const char* what;
        int level;
        int op2;     // operator of the second statement
        bool assoc;  // the associative transform
    };
    // The reasons differ while the result is the same: mixed + and * do not form one reduction, +
    // with - is turned down without ASSOC, and below level 3 two definitions are not tried.
    for (const Case c : {Case{"S = S + A(I) then S = S * B(I)", 3, NTIMES, true},
                         Case{"S = S + A(I) then S = S - B(I) without ASSOC: refused by the reduction code", 3,
                              NMINUS, false},
                         Case{"below level 3 two definitions are no reduction", 2, NMINUS, true}}) {
        SetUp();
        OPT.OPTLEVEL = c.level;
        OPT.ASSOC = c.assoc;
        const int S = scalar("S1");
        const int s1 = assign(id(S), {NIDENT, S, NVECC, 1, NPLUS, 0});
        const int s2 = assign(id(S), {NIDENT, S, NVECC, 2, c.op2, 0});
        close();
        DSBLD();
        // DSANLZ works from the kind that DSBLD has set, so this has to hold before the second
        // half of the test means anything.
        ASSERT_EQ(SYM.Kd[S], KCARRY) << c.what;
        DSANLZ();
        EXPECT_FALSE(RUN.GIVEUP) << c.what << ": the region decides later";
        EXPECT_FALSE(RDW.SKIP) << c.what;
        ASSERT_EQ(test::heldCount(MSG_D, 19, ""), 1) << c.what;
        const MsgEntry& m = MSG.MSGBUF[MSG.NMSG];
        EXPECT_EQ(m.number, 19);
        EXPECT_EQ(m.value, S);
        // The two lines give the extent of the region: the first statement that touches S and the
        // last one.
        EXPECT_EQ(m.line, LIN(s1));
        EXPECT_EQ(m.line2, LIN(s2));
        // The await stands before the first statement and the advance after the last, so both
        // updates of S lie in the ordered part.
        EXPECT_EQ(opcodes(), (std::vector<int>{XAWAIT, XASSGN, XASSGN, XADVCE})) << c.what;
        EXPECT_EQ(XIL.P1[XIL.NXT[xdo]], 1) << "the first synchronisation pair";
    }
}

TEST_F(ScalarXfrmTest, CarriedScalarReadAfterItsLastDefinition) {
    // S = S * A(I); B(I) = S: the value is saved for the later use, which
    // reads the save, and the region ends after the definition.
    OPT.OPTLEVEL = 3;
    const int S = scalar("S");
    const int def = assign(id(S), {NIDENT, S, NVECC, 1, NTIMES, 0});
    const int use = assign(element(2), id(S));
    close();
    DSBLD();
    DSANLZ();
    ASSERT_EQ(test::heldCount(MSG_D, 19, ""), 1);
    EXPECT_EQ(MSG.MSGBUF[1].line2, LIN(def));
    // The second statement is the inserted save. The use stays behind the advance, outside the
    // region, and becomes a vector assignment because it now reads an array temporary.
    EXPECT_EQ(opcodes(), (std::vector<int>{XAWAIT, XASSGN, XVASGN, XADVCE, XVASGN}));
    const int save = XIL.NXT[def];
    // The token holds the negated number, so the sign is turned to get an index into TMPTAB.
    const int t = -test::exprTokens(XIL.P1[save])[1];
    EXPECT_EQ(test::exprTokens(XIL.P2[save]), (TokPairs{NIDENT, S}));
    EXPECT_EQ(test::exprTokens(XIL.P2[use]), (TokPairs{NTEMP, -t}));
    // Folding the save into its use would bring the read of S back behind the advance, where
    // another iteration may already have stored S.
    EXPECT_TRUE(BITTST(TMPTAB.REFW[t], REFW_NOFOLD));
    EXPECT_TRUE(BITTST(DO(DOBIT3, loop), DOBIT3_SAVED));
    EXPECT_FALSE(RUN.GIVEUP);
}

TEST_F(ScalarXfrmTest, DependenceOnlyModeFindsTheDependenceQuietly) {
    // S = 1 - S is no reduction.
    const int S = scalar("S");
    // In postfix order this is 1 - S, so S is the subtrahend and its sign changes on each pass.
    assign(id(S), {NCONST, 1, NIDENT, S, NMINUS, 0});
    close();
    DSBLD();
    // The mode is switched on between DSBLD and DSANLZ, so it is the transformation step that must
    // stop at setting DEPFOUND, with no message and no entry added.
    VCW.DEPTEST = true;
    DSANLZ();
    EXPECT_TRUE(VCW.DEPFOUND);
    EXPECT_EQ(MSG.NMSG, 0);
    EXPECT_EQ(opcodes(), (std::vector<int>{XASSGN}));
}

TEST_F(ScalarXfrmTest, LastValueOfAPromotedScalar) {
    struct Case {
        const char* what;
        bool lstval;
        int level;
        bool inserted, messages;
    };
    // Leaving out a last value that is wanted gives the loop up, while NOLSTVAL says that it is
    // not wanted and so costs nothing. The level matters only when LSTVAL is on.
    const Case cases[] = {
        {"level 3: assigned back after the loop", true, 3, true, false},
        {"below level 3: no last value, messages 59 and 60", true, 2, false, true},
        {"NOLSTVAL: nothing after the loop and no message", false, 2, false, false},
    };
    for (const Case& c : cases) {
        SetUp();
        OPT.LSTVAL = c.lstval;
        OPT.OPTLEVEL = c.level;
        const int T = scalar("T");
        assign(id(T), element(1));
        assign(element(2), id(T));
        close();
        DSBLD();
        // The promotion has to come after DSBLD, which must still see an ordinary scalar, and
        // before DSANLZ, which acts on the KPRPSC kind.
        const int x = promote(T);
        DSANLZ();
        const int before = XIL.LST[VCW.AFTER];
        // With nothing inserted, the entry before VCW.AFTER is the loop's XENDDO.
        const bool inserted = XIL.OPR[before] == XASSGN;
        EXPECT_EQ(inserted, c.inserted) << c.what;
        EXPECT_EQ(RUN.GIVEUP, c.messages) << c.what;
        EXPECT_EQ(test::held(59, " "), c.messages) << c.what;
        EXPECT_EQ(test::held(60, " "), c.messages) << c.what;
        if (!inserted) continue;
        EXPECT_EQ(test::exprTokens(XIL.P1[before]), (TokPairs{NIDENT, T})) << c.what;
        // TK_LASTVAL follows the temporary as a postfix operator, so the assignment gives T the
        // last value held in x.
        EXPECT_EQ(test::exprTokens(XIL.P2[before]), (TokPairs{NTEMP, -x, TK_LASTVAL, 0})) << c.what;
        // The last value is marked in three places: on the inserted assignment, on the temporary
        // and on the loop.
        EXPECT_TRUE(BITTST(XIL.BITS1[before], BITS1_LASTVAL));
        EXPECT_TRUE(BITTST(TMPTAB.REFW[x], REFW_LASTVAL));
        EXPECT_TRUE(BITTST(DO(DOBIT4, loop), DOBIT4_LASTVAL));
    }
}

TEST_F(ScalarXfrmTest, ConditionalDefinitions) {
    struct Case {
        const char* what;
        bool useAfterEndIf;
        int message;
    };
    // A use inside the IF runs only after the definition. Behind END IF it also runs when C was
    // false, and then needs a value from an earlier iteration, which is the feedback of message
    // 61.
    for (const Case c : {Case{"used inside its IF: the condition temporary carries the last value", false, 0},
                         Case{"used after END IF: feedback", true, 61}}) {
        SetUp();
        OPT.OPTLEVEL = 3;
        SXW.GUARDRT = true;
        const int T = scalar("T"), C = scalar("C", TLOGIC);
        const int then = add(XTHEN, test::storeExpr(id(C)), 0, 0);
        assign(id(T), element(1), then);
        // Definition and use share the control entry, so they are run or skipped together.
        assign(element(2), id(T), then);
        add(XENDIF, 0, 0, 0);
        if (c.useAfterEndIf) assign(element(3), id(T));
        close();
        DSBLD();
        promote(T);
        DSANLZ();
        if (c.message == 0) {
            // The condition is saved in a temporary before the IF.
            EXPECT_FALSE(RUN.GIVEUP) << c.what;
            EXPECT_EQ(MSG.NMSG, 0) << c.what;
            // The extra assignment at the top belongs to the condition. It has to come before the
            // THEN, so that the condition is recorded on passes that skip the branch as well.
            EXPECT_EQ(opcodes(), (std::vector<int>{XASSGN, XTHEN, XASSGN, XASSGN, XENDIF})) << c.what;
        } else {
            EXPECT_TRUE(RUN.GIVEUP) << c.what;
            EXPECT_TRUE(test::held(c.message, " ")) << c.what;
        }
    }
}

TEST_F(ScalarXfrmTest, ThenAndElseBothDefiningNeedNoCondition) {
    OPT.OPTLEVEL = 3;
    const int T = scalar("T"), C = scalar("C", TLOGIC);
    const int then = add(XTHEN, test::storeExpr(id(C)), 0, 0);
    assign(id(T), element(1), then);
    const int other = add(XELSE, 0, 0, then);
    assign(id(T), element(2), other);
    add(XENDIF, 0, 0, 0);
    assign(element(3), id(T));
    close();
    DSBLD();
    const int x = promote(T);
    DSANLZ();
    EXPECT_FALSE(RUN.GIVEUP);
    // T is set on each pass whichever way C goes, so the last value comes from x alone and needs
    // no condition.
    EXPECT_EQ(test::exprTokens(XIL.P2[XIL.LST[VCW.AFTER]]), (TokPairs{NTEMP, -x, TK_LASTVAL, 0}));
}

// The array entries have to be in the table here, because folding moves array operands from one
// statement to another and must know what they stand for.
class FoldTest : public ScalarXfrmTest {
protected:
    void SetUp() override {
        ScalarXfrmTest::SetUp();
        OPT.OPTLEVEL = 3;
        // A, B, C, D(I): array-table entries 1 to 4.
        for (const char* n : {"A", "B", "C", "D"}) {
            const int a = ++ARTB.count;
            ARTB.PT[a] = sym(n);
            SYM.Kd[ARTB.PT[a]] = KARRAY;
            ARTB.KD[a] = AK_VECTOR;
        }
    }
    // After DSBLD: the scalar promoted and its occurrences replaced.
    int promoteAll(int s) {
        const int x = promote(s);
        for (int e = XIL.NXT[xdo]; e != LRANGE.END; e = XIL.NXT[e]) {
            int changed = 0;
            // Both sides of each statement are covered, so a definition of s turns into a
            // definition of the temporary.
            UTOPRP(NIDENT, s, NTEMP, -x, e, changed);
        }
        return x;
    }
    static TokPairs use(int x) { return {NTEMP, -x}; }
};

TEST_F(FoldTest, PromotedScalarIsFoldedIntoItsUse) {
    OPT.FLOWNOTES = true;
    OPT.MSGON_N = true;
    const int T = scalar("T");
    const int def = assign(id(T), {NVECC, 1, NVECC, 2, NTIMES, 0});
    const int st = assign(element(3), {NIDENT, T, NCONST, 1, NPLUS, 0});
    close();
    DSBLD();
    const int x = promoteAll(T);
    DSFOLD();
    EXPECT_FALSE(RUN.GIVEUP);
    EXPECT_EQ(opcodes(), (std::vector<int>{XASSGN})) << "the definition is gone";
    // For (A(I)*B(I)) + 1 the folded expression takes the place of the temporary's token, and
    // TK_KEEPPAREN behind it keeps it grouped as the separate statement had it.
    EXPECT_EQ(test::exprTokens(XIL.P2[st]),
              (TokPairs{NVECC, 1, NVECC, 2, NTIMES, 0, TK_KEEPPAREN, 0, NCONST, 1, NPLUS, 0}));
    EXPECT_TRUE(test::held(53, " "));
    EXPECT_EQ(MSG.MSGBUF[1].value, T);
    // The definition was entered directly before st and each entry gets the next line, so its line
    // is one less.
    EXPECT_EQ(MSG.MSGBUF[1].line, LIN(st) - 1) << "at the definition's line";
    EXPECT_TRUE(BITTST(DSTB.FLG[dsEntry(T)], 3));
    // With its only definition and use gone, the temporary's table entry is released.
    EXPECT_EQ(TMPTAB.POINT[x], 0);
    EXPECT_EQ(TMPTAB.TYPE[x], 0);
    (void)def;
}

TEST_F(FoldTest, FoldedIntoTheNextDefinitionKeepsItsTarget) {
    // T = A(I)*B(I); T = T + C(I); D(I) = T*T: the first definition goes
    // into the right side of the second, whose target stays the temporary.
    const int T = scalar("T");
    assign(id(T), {NVECC, 1, NVECC, 2, NTIMES, 0});
    const int s2 = assign(id(T), {NIDENT, T, NVECC, 3, NPLUS, 0});
    assign(element(4), {NIDENT, T, NIDENT, T, NTIMES, 0});
    close();
    DSBLD();
    const int x = promoteAll(T);
    DSFOLD();
    EXPECT_FALSE(RUN.GIVEUP);
    // The walk from xdo now meets the second assignment first. That one is not folded on into T*T,
    // so its target is still needed.
    ASSERT_EQ(XIL.NXT[xdo], s2) << "the first definition is gone";
    EXPECT_EQ(test::exprTokens(XIL.P1[s2]), (TokPairs{NTEMP, -x}));
    EXPECT_EQ(test::exprTokens(XIL.P2[s2]),
              (TokPairs{NVECC, 1, NVECC, 2, NTIMES, 0, TK_KEEPPAREN, 0, NVECC, 3, NPLUS, 0}));
}

// Storing a real value into K truncates it. With K folded away, the conversion has to be written
// into the use, or C(I) would receive the untruncated A(I).
TEST_F(FoldTest, IntegerFromRealKeepsTheTruncation) {
    for (const bool ownInt : {false, true}) {
        SetUp();
        // Here the program has a function of its own called INT, so the intrinsic's token must not
        // be used and NIFIX takes its place.
        if (ownInt) SYM.Kd[sym("INT", TINT)] = KFUNC;
        const int K = scalar("K", TINT);
        assign(id(K), element(1));
        const int st = assign(element(3), id(K));
        close();
        DSBLD();
        promoteAll(K);
        DSFOLD();
        EXPECT_EQ(test::exprTokens(XIL.P2[st]), (TokPairs{NVECC, 1, ownInt ? NIFIX : NINTF, 0})) << ownInt;
    }
}

TEST_F(FoldTest, KeptScalars) {
    struct Case {
        const char* what;
        int uses;
        bool longRhs;
        bool noFold;
    };
    // The first two cases are kept for the work that copying would repeat: a sum used twice would
    // be computed twice. The third has a single short use and is kept only because of its flag.
    for (const Case c : {Case{"seven uses", 7, false, false}, Case{"a long right-hand side used twice", 2, true, false},
                         Case{"made for a carried scalar", 1, false, true}}) {
        SetUp();
        const int T = scalar("T");
        const int def = assign(id(T), c.longRhs ? TokPairs{NVECC, 1, NVECC, 2, NPLUS, 0} : element(1));
        for (int k = 0; k < c.uses; ++k) assign(element(3), id(T));
        close();
        DSBLD();
        const int x = promoteAll(T);
        // The flag must be set before DSFOLD looks at the temporary.
        if (c.noFold) BITSET(TMPTAB.REFW[x], REFW_NOFOLD);
        DSFOLD();
        EXPECT_EQ(XIL.OPR[def], XASSGN) << c.what;
        EXPECT_EQ(XIL.NXT[xdo], def) << c.what;
        // A kept temporary still has its table entry, whereas folding clears TYPE to 0.
        EXPECT_NE(TMPTAB.TYPE[x], 0) << c.what;
        EXPECT_FALSE(RUN.GIVEUP) << c.what;
    }
}

TEST_F(FoldTest, OperandStoredBetweenKeepsTheDefinition) {
    // T = A(I); A(I) = 0; C(I) = T: A(I) changes before the use.
    const int T = scalar("T");
    const int def = assign(id(T), element(1));
    assign(element(1), {NCONST, 1});
    assign(element(3), id(T));
    close();
    DSBLD();
    promoteAll(T);
    DSFOLD();
    // Folded past the store, the use would read the new A(I) in place of the value T took before
    // it.
    EXPECT_EQ(XIL.NXT[xdo], def);
}

// DSPRPG finds the condition under which all definitions of a temporary are made, and saves it in
// a temporary of its own when there is one. The body is built in its vector form, so DSBLD is not
// run.
TEST_F(ScalarXfrmTest, GuardOfTheDefinitions) {
    struct Case {
        const char* what;
        int shape;  // 0 THEN only, 1 THEN and ELSE, 2 nested THEN and ELSE
        bool guard;
    };
    // In the third shape the definitions stand under C and D and under C and not D. Together these
    // cover C, so D drops out and the guard is C alone.
    for (const Case c : {Case{"defined under IF (C) only", 0, true}, Case{"defined in THEN and ELSE", 1, false},
                         Case{"defined under IF (C) in both branches of IF (D)", 2, true}}) {
        SetUp();
        const int T = scalar("T"), C = scalar("C", TLOGIC), D = scalar("D", TLOGIC);
        const int x = promote(T);
        const TokPairs target{NTEMP, -x};
        add(XBGNVB, loop, 0, 0);
        const int then = add(XTHEN, test::storeExpr(id(C)), 0, 0);
        if (c.shape == 2) {
            const int inner = add(XTHEN, test::storeExpr(id(D)), 0, then);
            add(XVASGN, test::storeExpr(target), test::storeExpr(element(1)), inner);
            const int other = add(XELSE, 0, 0, inner);
            add(XVASGN, test::storeExpr(target), test::storeExpr(element(2)), other);
            // This closes the inner IF only; the outer one is closed below for all shapes.
            add(XENDIF, 0, 0, 0);
        } else {
            add(XVASGN, test::storeExpr(target), test::storeExpr(element(1)), then);
            if (c.shape == 1) {
                const int other = add(XELSE, 0, 0, then);
                add(XVASGN, test::storeExpr(target), test::storeExpr(element(2)), other);
            }
        }
        add(XENDIF, 0, 0, 0);
        const int endvb = add(XENDVB, loop, 0, 0);
        close();
        const int g = DSPRPG(NTEMP, -x);
        EXPECT_FALSE(RUN.GIVEUP) << c.what;
        EXPECT_EQ(g != 0, c.guard) << c.what;
        if (!c.guard) {
            // The entry before the block's end is still the last END IF, which shows that no
            // assignment was put in.
            EXPECT_EQ(XIL.OPR[XIL.LST[endvb]], XENDIF) << c.what << ": nothing inserted";
            continue;
        }
        const int set = XIL.LST[endvb];
        EXPECT_EQ(XIL.OPR[set], XASSGN) << c.what;
        // The returned number is the expression of the guard itself, the target of the inserted
        // assignment, and 0 means that no guard is needed.
        EXPECT_EQ(XIL.P1[set], g) << c.what;
        EXPECT_EQ(test::exprTokens(XIL.P2[set]), (TokPairs{NIDENT, C})) << c.what;
    }
}


// Group word of an array temporary: leader, element offset, held symbol.
int groupOf(int t) { return static_cast<int>(static_cast<std::uint32_t>(TMPTAB.STOR[t]) >> 22); }
// The offset takes the four bits above the lowest 18, so it runs from 0 to 15; the mask also
// removes sign bits that the shift brings in.
int offsetOf(int t) { return (TMPTAB.STOR[t] >> 18) & 0xf; }
// The low 18 bits hold the symbol whose value fills the element before the loop.
int heldOf(int t) { return TMPTAB.STOR[t] & 0x3ffff; }

TEST_F(FoldTest, WrapAroundCopyOfAnEarlierScalar) {
    // V = A(I); C(I) = U + B(I); U = V: U holds V of the pass before. The
    // copy goes, U's temporary is one element below V's in one group whose
    // first element holds U.
    OPT.LSTVAL = false;
    OPT.FLOWNOTES = true;
    OPT.MSGON_N = true;
    const int U = scalar("U"), V = scalar("V");
    const int sv = assign(id(V), element(1));
    const int sc = assign(element(3), {NIDENT, U, NVECC, 2, NPLUS, 0});
    const int su = assign(id(U), id(V));
    close();
    DSBLD();
    // U's definition comes after its use, so DSBLD sees U as carried from the pass before.
    ASSERT_EQ(SYM.Kd[U], KCARRY);
    const int xv = promoteAll(V);
    DSWRAP();
    EXPECT_FALSE(RUN.GIVEUP);
    // The use of U became a vector assignment. The definition of V keeps its opcode, as promoteAll
    // changed its target without passing through the rewrite.
    EXPECT_EQ(opcodes(), (std::vector<int>{XASSGN, XVASGN})) << "the copy is deleted; U's use reads a temporary";
    EXPECT_EQ(XIL.NXT[xdo], sv);
    ASSERT_EQ(SYM.Kd[U], KPRPSC);
    // Only V was promoted by the test; this temporary was made by DSWRAP.
    const int xu = SYM.Ptkd[U];
    EXPECT_EQ(test::exprTokens(XIL.P2[sc]), (TokPairs{NTEMP, -xu, NVECC, 2, NPLUS, 0}));
    EXPECT_EQ(groupOf(xv), xv) << "V's temporary leads";
    EXPECT_EQ(groupOf(xu), xv);
    // The offset makes the shift by one pass: pass 1 stores V in element 1 and reads U from
    // element 0, pass 2 reads element 1, which is V of pass 1.
    EXPECT_EQ(offsetOf(xv), 1);
    EXPECT_EQ(offsetOf(xu), 0);
    EXPECT_EQ(heldOf(xu), U) << "the first element holds U as it enters the loop";
    // Folding either temporary away would take apart the shared storage that the shift rests on.
    EXPECT_TRUE(BITTST(TMPTAB.REFW[xu], REFW_NOFOLD));
    EXPECT_TRUE(BITTST(TMPTAB.REFW[xv], REFW_NOFOLD));
    EXPECT_TRUE(BITTST(DO(DOBITS, loop), DOBITS_WRAP));
    EXPECT_TRUE(test::held(64, " "));
    (void)su;
}

TEST_F(FoldTest, WrapAroundOfTheScalarItself) {
    // C(I) = A(I) + IM; IM = I: the assignment moves to the top and sets a
    // further temporary one element above IM's.
    OPT.LSTVAL = false;
    SYM.Kd[I] = KCII;
    const int IM = scalar("IM");
    const int sc = assign(element(3), {NVECC, 1, NIDENT, IM, NPLUS, 0});
    const int sm = assign(id(IM), id(I));
    close();
    DSBLD();
    ASSERT_EQ(SYM.Kd[IM], KCARRY);
    DSWRAP();
    EXPECT_FALSE(RUN.GIVEUP);
    EXPECT_EQ(XIL.NXT[xdo], sm) << "moved to the top";
    // The definition now comes before the use, yet the use must still see the old value. That is
    // why the two refer to different temporaries.
    EXPECT_EQ(XIL.NXT[sm], sc);
    const int xm = SYM.Ptkd[IM];
    ASSERT_EQ(test::exprTokens(XIL.P2[sc]), (TokPairs{NVECC, 1, NTEMP, -xm, NPLUS, 0}));
    const TokPairs target = test::exprTokens(XIL.P1[sm]);
    ASSERT_EQ(target.size(), 2u);
    const int fresh = -target[1];
    // In the pass with I = 3 the new temporary receives 3, while the use reads IM's temporary one
    // element lower, where the pass before left 2.
    EXPECT_NE(fresh, xm);
    EXPECT_EQ(groupOf(fresh), fresh);
    EXPECT_EQ(groupOf(xm), fresh);
    EXPECT_EQ(offsetOf(fresh), 1);
    EXPECT_EQ(offsetOf(xm), 0);
    // The first pass has no earlier one to read from, so the first element is filled from IM as it
    // was before the loop.
    EXPECT_EQ(heldOf(xm), IM);
}

TEST_F(FoldTest, MovedDefinitionReadsNothingTheLoopStores) {
    // C(I) = A(I) + IM; IM = X(I): moved to the top, IM = X(I) would read X
    // before this pass stores it. X is C itself, or D sharing C's storage.
    for (const bool shared : {false, true}) {
        SetUp();
        OPT.LSTVAL = false;
        const int IM = scalar("IM");
        // C and D get the same storage group, so the store into C also changes what the read of D
        // would find.
        if (shared) SYM.Equv[ARTB.PT[3]] = SYM.Equv[ARTB.PT[4]] = 1;
        // A non-zero head records that C is stored in the loop. Without it the search for stores
        // into C would find nothing to object to.
        ARTB.LH[3] = 1;
        const int sc = assign(element(3), {NVECC, 1, NIDENT, IM, NPLUS, 0});
        assign(id(IM), element(shared ? 4 : 3));
        close();
        DSBLD();
        ASSERT_EQ(SYM.Kd[IM], KCARRY);
        const std::vector<int> before = opcodes();
        // The count is taken before DSWRAP, so a temporary made and then left over by a refused
        // attempt would show up.
        const int temps = TMPTAB.acount;
        DSWRAP();
        EXPECT_EQ(opcodes(), before) << shared;
        EXPECT_EQ(XIL.NXT[xdo], sc) << shared << ": nothing moved";
        EXPECT_EQ(TMPTAB.acount, temps) << shared << ": no temporary made";
    }
}

TEST_F(FoldTest, NoWrapAroundLeavesTheLoopAsItWas) {
    struct Case {
        const char* what;
        bool useBetween;  // a use of U between the copy and V's definition
        bool conditional; // V defined under a condition
    };
    // In the first case D(I) = U follows the copy and needs U of this pass, not the one before. In
    // the second V is not set on each pass, so an element of its temporary could be missing.
    for (const Case c : {Case{"U used between U = V and V = A(I)", true, false},
                         Case{"V defined under a condition", false, true}}) {
        SetUp();
        OPT.LSTVAL = false;
        const int U = scalar("U"), V = scalar("V");
        // The condition is the element D(I), through table entry 4; with no condition the control
        // entry is 0.
        const int cond = c.conditional ? add(XTHEN, test::storeExpr({NVECC, 4}), 0, 0) : 0;
        assign(id(V), element(1), cond);
        if (cond) add(XENDIF, 0, 0, 0);
        assign(element(3), {NIDENT, U, NVECC, 2, NPLUS, 0});
        assign(id(U), id(V));
        if (c.useBetween) assign(element(4), id(U));
        close();
        DSBLD();
        promoteAll(V);
        const std::vector<int> before = opcodes();
        // This is the number the next array temporary would get, so the count must still be one
        // below it after the refusal.
        const int xu = TMPTAB.acount + 1;
        DSWRAP();
        EXPECT_FALSE(RUN.GIVEUP) << c.what;
        EXPECT_EQ(opcodes(), before) << c.what;
        EXPECT_NE(SYM.Kd[U], KPRPSC) << c.what;
        EXPECT_EQ(TMPTAB.acount, xu - 1) << c.what << ": no temporary made";
    }
}

TEST_F(FoldTest, FusionTrialWithTheJoinedBodies) {
    // Two joined bodies; the second starts at a marker entry. A value that
    // crosses from one body into the next refuses the fusion.
    struct Case {
        const char* what;
        int defBody;       // body of T = A(I)
        int useBody;       // body of C(I) = T
        bool redefined;    // T = B(I) before the use in the use's body
        bool conditional;  // that redefinition under a condition
        bool listed;       // the joined loops are listed
        bool refused;
    };
    // A refusal depends on whether T can cross the marker: a definition in the use's own body,
    // before the use and under no condition, stops the older value. Without the list of joined
    // loops even a harmless body is refused.
    for (const Case c : {Case{"defined and used in one body", 2, 2, false, false, true, false},
                         Case{"defined in the first body, used in the second", 1, 2, false, false, true, true},
                         Case{"set again in the second body first", 1, 2, true, false, true, false},
                         Case{"set again only under a condition", 1, 2, true, true, true, true},
                         Case{"used in the first body, defined in the second", 2, 1, false, false, true, true},
                         Case{"no list of joined loops", 2, 2, false, false, false, true}}) {
        SetUp();
        // The list of joined loops is cleared before and after each case so that no case sees
        // another's entries.
        resetJoinedLoops();
        LPW.FUSTRY = true;
        const int T = scalar("T");
        int start = 0;
        for (int body = 1; body <= 2; ++body) {
            // The marker is entered before anything else of the second body, so its entry number
            // divides the two.
            if (body == 2) start = add(XNOOP, 0, 0, 0);
            // This definition is made only when T is used in the other body. For one body the
            // definition is added together with the use below.
            if (c.defBody == body && c.useBody != body) assign(id(T), element(1));
            if (c.useBody == body) {
                int cond = 0;
                // One path serves two cases: the plain definition in the use's body takes A(I), a
                // redefinition takes B(I). With defBody 2 and useBody 1 neither applies, so body 1
                // reads T before body 2 sets it.
                if (c.redefined || c.defBody == body) {
                    cond = c.conditional ? add(XTHEN, test::storeExpr({NVECC, 4}), 0, 0) : 0;
                    assign(id(T), element(c.redefined ? 2 : 1), cond);
                    if (cond) add(XENDIF, 0, 0, 0);
                }
                assign(element(3), id(T));
            }
        }
        close();
        if (c.listed) {
            // The first body is listed with start 0, having no marker, and the second with the
            // marker's entry.
            joinedLoopAdd(loop, 0);
            joinedLoopAdd(loop, start);
        }
        // The list and FUSTRY have to be in place by now, because the verdict comes out of DSBLD
        // alone; DSANLZ is not run.
        DSBLD();
        EXPECT_EQ(RUN.GIVEUP, c.refused) << c.what;
        // The trial mode is switched off again so that it does not carry over into later work.
        LPW.FUSTRY = false;
        resetJoinedLoops();
    }
}

}  // namespace
}  // namespace zolt
