// The loop unroller, its body check and the peeling of iterations, on units
// read through the flow-graph build. The statements are shown one a line,
// expressions in reverse Polish ("A ( I 1 + ) = I"), with the remainder
// scalar named "v".
#include "loops/unroll.h"

#include <string>
#include <vector>

#include "core/bits.h"
#include "core/ctab.h"
#include "core/dotb.h"
#include "core/phasewords.h"
#include "core/tokens.h"
#include "core/xiledit.h"
#include "flow/flow_fixture.h"
#include "flow/restruct.h"
#include "loops/lixaft.h"
#include "loops/looppass.h"
#include "loops/unrpass.h"
#include "support/messages.h"

namespace zolt {
namespace {

// Most tests here follow one path: unit() or build() turns Fortran text into tables, the service
// under test changes them, and shown() renders the statement chain for comparison with the
// expected lines.
class UnrollTest : public test::FlowTest {
protected:
    // These switches are set by single cases and would otherwise carry over: a leftover IMODUSR,
    // for instance, changes the factor chosen from 6 to 2 in a later case. They are cleared before
    // the base class tears down its own state.
    void TearDown() override {
        OPT.ONETRIP = false;
        PHW.IANDUSR = PHW.IMODUSR = false;
        test::FlowTest::TearDown();
    }
    // Takes the k-th DO of the statement chain, counted from 0, and answers its loop entry. The
    // lookup is made afresh on each call, so after an unrolling it can name another loop; tests
    // that need the given one keep its number beforehand.
    int loop(int k = 0) { return XIL.P1[entry(XDO, k)]; }

    // The remainder scalar is a generated name, so it is shown as "v" to keep the expected text
    // independent of it. The test for zero keeps an unset UNR.v from matching a name of number 0.
    std::string word(int t, int p) const {
        switch (t) {
            case NIDENT: return p == UNR.v && p != 0 ? "v" : symName(p);
            // Constants that are not integers all look alike as "c", so a comparison of text
            // cannot tell two of them apart.
            case NCONST: return ctIsInt(p) ? std::to_string(ctValue(p)) : "c";
            case NLPRN: return "(";
            case NRPRN: return ")";
            case NCOMMA: return ",";
            case NPLUS: return "+";
            case NMINUS: return "-";
            case NTIMES: return "*";
            case NDIVID: return "/";
            case NEQ: return ".EQ.";
            case NNE: return ".NE.";
            case NLT: return ".LT.";
            case NLE: return ".LE.";
            case NGE: return ".GE.";
            case NGT: return ".GT.";
            case NOR: return ".OR.";
            case NMOD: return "MOD";
            case NIAND: return "IAND";
            case NMAX0: return "MAX0";
            // A token outside the list appears as its number, which makes an unexpected one show
            // up in the failed comparison instead of vanishing.
            default: return "#" + std::to_string(t);
        }
    }
    // Token strings are counted from 1, and n() is the last valid index.
    std::string text(const Toks& s) const {
        std::string out;
        for (int k = 1; k <= s.n(); ++k) out += (k > 1 ? " " : "") + word(s.tok[k], s.pnt[k]);
        return out;
    }
    std::string expr(int id) const { return text(Toks::ofExpr(id)); }
    // Loop bounds and steps live in the SOTB and statement operands in the expression table, so
    // the same number means different things to expr() and sotb().
    std::string sotb(int id) const { return text(Toks::ofSotb(id)); }

    // The executable statements of the unit.
    std::vector<std::string> shown() const {
        std::vector<std::string> out;
        // Starts behind statement 1, which is left out of the listing. The counter g bounds the
        // walk by the table size, so a chain that was linked into a circle ends the loop instead
        // of hanging the test.
        for (int e = XIL.NXT[1], g = 0; e > 0 && g < XILT_MAX; e = XIL.NXT[e], ++g) {
            const int op = XIL.OPR[e];
            // This is a loop entry for XDO alone; for the other statements P1 holds something else
            // and L is not used.
            const int L = XIL.P1[e];
            switch (op) {
                case XDO: {
                    std::string s = "DO " + word(NIDENT, DO(INDX, L)) + " = " + sotb(DO(STR, L)) + ", " +
                                    sotb(DO(END, L));
                    // The comparison is with SOTB entry 1, which stands for a step of one, and not
                    // with a step's value. A loop without a third part in the listing therefore
                    // has step one.
                    if (DO(INC, L) != 1) s += ", " + sotb(DO(INC, L));
                    out.push_back(s);
                    break;
                }
                case XENDDO: out.push_back("END DO"); break;
                case XASSGN: out.push_back(expr(XIL.P1[e]) + " = " + expr(XIL.P2[e])); break;
                case XTHEN: out.push_back("IF " + expr(XIL.P1[e])); break;
                case XELSE: out.push_back("ELSE"); break;
                case XENDIF: out.push_back("END IF"); break;
                case XLABEL: out.push_back("LABEL"); break;
                case XGOTO: out.push_back("GOTO"); break;
                case XPRINT: case XWRITE: out.push_back("WRITE"); break;
                // Statements without a case are dropped, conditional jumps (XIFGO) among them, so
                // equal listings do not prove equal chains. Tests that care about such statements
                // walk XIL themselves.
                default: break;
            }
        }
        return out;
    }
    using Lines = std::vector<std::string>;

    // The unit with the loop, its body given.
    void unit(const std::string& doLine, const std::string& body, const std::string& decl = "") {
        // The DO line must end on label 10, which is supplied here after the body. N = 9 becomes
        // the first line of each listing and the place that peeled code is put behind. The WRITE
        // names A but not the index, so the index value is not needed after the loop.
        build("      PROGRAM P\n      INTEGER I, N, K, A(100), B(100)\n" + decl + "      N = 9\n" + doLine +
              "\n" + body + "   10 CONTINUE\n      WRITE (6, *) A\n      END\n");
    }
    // Unrolls the first loop by the factor as the late pass does.
    int unroll(int factor, bool complete = true) {
        // UNROLL takes its request from UNR, so the loop, the factor and the flags are all set
        // before the call. The answer is the entry of a remainder loop with known bounds, or 0
        // when the remainder is symbolic.
        UNR.UNLOOP = loop();
        UNR.UNFACT = factor;
        UNR.UNCOMP = complete;
        UNR.UNBRAK = false;
        UNR.UNLABL = false;
        int result = 0;
        UNROLL(result);
        return result;
    }
};

// The class follows from trip count and factor. Ten trips by 4 leave 10 mod 4 = 2, which run first
// as 1..2, and 3..10 holds the other eight. A step of 4 from 2 to 14 makes (14 - 2) / 4 + 1 = 4
// trips, so factor 2 divides them exactly and the new step is 4 * 2 = 8.
TEST_F(UnrollTest, PlanAndCodeByTripCountAndFactor) {
    struct Case {
        const char* what;
        const char* doLine;
        int factor;
        int cls;
        Lines want;
    };
    const Case cases[] = {
        {"1..10 by 4: a remainder loop of two, then the unrolled loop from 3",
         "      DO 10 I = 1, 10",
         4,
         UNR_REMAINDER,
         {"N = 9", "DO I = 1, 2", "A ( I ) = I", "END DO", "DO I = 3, 10, 4", "A ( I ) = I",
          "A ( I 1 + ) = I 1 +", "A ( I 2 + ) = I 2 +", "A ( I 3 + ) = I 3 +", "END DO", "WRITE"}},
        {"1..8 by 4: no remainder",
         "      DO 10 I = 1, 8",
         4,
         UNR_EXACT,
         {"N = 9", "DO I = 1, 8, 4", "A ( I ) = I", "A ( I 1 + ) = I 1 +", "A ( I 2 + ) = I 2 +",
          "A ( I 3 + ) = I 3 +", "END DO", "WRITE"}},
        {"1..3 by 4: the body three times",
         "      DO 10 I = 1, 3",
         4,
         UNR_COMPLETE,
         {"N = 9", "A ( 1 ) = 1", "A ( 2 ) = 2", "A ( 3 ) = 3", "WRITE"}},
        {"2..14 by 3, step 4 and factor 2: four trips, two copies a trip",
         "      DO 10 I = 2, 14, 4",
         2,
         UNR_EXACT,
         {"N = 9", "DO I = 2, 14, 8", "A ( I ) = I", "A ( I 4 + ) = I 4 +", "END DO", "WRITE"}},
    };
    for (const Case& c : cases) {
        SetUp();
        unit(c.doLine, "      A(I) = I\n");
        const int L = loop();
        UNR.UNLOOP = L;
        UNR.UNFACT = c.factor;
        int cls = -1;
        // UNCSEI is called by itself first, to read the class while the loop is still as written;
        // unroll() then fills UNR anew and changes the code.
        UNCSEI(cls);
        EXPECT_EQ(cls, c.cls) << c.what;
        unroll(c.factor);
        EXPECT_EQ(shown(), c.want) << c.what;
        // A loop replaced by copies stays in the summary as unrolled; an
        // unrolled loop takes the given loop's place there.
        EXPECT_EQ(DO(PRB, L), c.cls == UNR_COMPLETE ? PRB_UNROLLED : PRB_HOLE) << c.what;
        TearDown();
    }
}

// Seven trips would give one pass of four and three left over. The plan prefers seven straight
// copies here, while eight trips by 4 keep a loop and ten keep two.
TEST_F(UnrollTest, SevenTripsByFourAreUnrolledCompletely) {
    unit("      DO 10 I = 1, 7", "      A(I) = I\n");
    UNR.UNLOOP = loop();
    UNR.UNFACT = 4;
    int cls = -1;
    UNCSEI(cls);
    EXPECT_EQ(cls, UNR_COMPLETE);
    EXPECT_EQ(UNR.copies, 7);
}

TEST_F(UnrollTest, KnownRemainderLoopIsTheResult) {
    unit("      DO 10 I = 1, 10", "      A(I) = I\n");
    const int r = unroll(4);
    // Zero would mean no remainder loop, and r indexes the loop table below, so the test stops
    // here in that case.
    ASSERT_GT(r, 0);
    EXPECT_EQ(sotb(DO(STR, r)), "1");
    EXPECT_EQ(sotb(DO(END, r)), "2");
    // Statement and loop entry must point at each other: XST leads to the DO statement, whose P1
    // leads back to r.
    EXPECT_EQ(XIL.P1[DO(XST, r)], r);
    // The unrolled loop keeps the place of the given one in the chain.
    EXPECT_EQ(sotb(DO(STR, DO(NEXT, r))), "3");
}

// The remainder v runs first and the unrolled loop starts at v + 1, so both loops must agree for
// any N. With a power of two v comes from a mask: for N = 9 and factor 4, 9 AND 3 = 1, then the
// loop covers 2..9. MAX0 is needed because a negative N would mask to a positive count, -1 AND 3
// being 3; MOD keeps the sign, and a negative v makes no trip.
TEST_F(UnrollTest, SymbolicTripCountRemainder) {
    struct Case {
        const char* what;
        bool optonO, iandUser;
        int factor;
        Lines want;
    };
    // In the guarded form N = 8 gives v = 0 and skips the remainder loop, while N = 0 enters it
    // through N .LT. 4 and is kept out of the second loop by N .GE. 4. With factor 2, v is 0 or 1,
    // so a single guarded copy for index 1 takes the place of the remainder loop.
    const Case cases[] = {
        {"IAND of MAX0 and no IF", false, false, 4,
         {"N = 9", "v = N 0 MAX0 3 IAND", "DO I = 1, v", "A ( I ) = B ( I )", "END DO",
          "DO I = v 1 +, N, 4", "A ( I ) = B ( I )", "A ( I 1 + ) = B ( I 1 + )", "A ( I 2 + ) = B ( I 2 + )",
          "A ( I 3 + ) = B ( I 3 + )", "END DO", "WRITE"}},
        {"the unit's own IAND: MOD", false, true, 4,
         {"N = 9", "v = N 4 MOD", "DO I = 1, v", "A ( I ) = B ( I )", "END DO", "DO I = v 1 +, N, 4",
          "A ( I ) = B ( I )", "A ( I 1 + ) = B ( I 1 + )", "A ( I 2 + ) = B ( I 2 + )",
          "A ( I 3 + ) = B ( I 3 + )", "END DO", "WRITE"}},
        {"factor 3: MOD", false, false, 3,
         {"N = 9", "v = N 3 MOD", "DO I = 1, v", "A ( I ) = B ( I )", "END DO", "DO I = v 1 +, N, 3",
          "A ( I ) = B ( I )", "A ( I 1 + ) = B ( I 1 + )", "A ( I 2 + ) = B ( I 2 + )", "END DO", "WRITE"}},
        {"OPTON letter O: guarded loops", true, false, 4,
         {"N = 9", "v = N 3 IAND", "IF v 0 .NE. N 4 .LT. .OR.", "DO I = 1, v", "A ( I ) = B ( I )", "END DO",
          "END IF", "IF N 4 .GE.", "DO I = v 1 +, N, 4", "A ( I ) = B ( I )", "A ( I 1 + ) = B ( I 1 + )",
          "A ( I 2 + ) = B ( I 2 + )", "A ( I 3 + ) = B ( I 3 + )", "END DO", "END IF", "WRITE"}},
        {"factor 2: one guarded copy before the loop", false, false, 2,
         {"N = 9", "v = N 0 MAX0 1 IAND", "IF v 1 .EQ.", "A ( 1 ) = B ( 1 )", "END IF", "DO I = v 1 +, N, 2",
          "A ( I ) = B ( I )", "A ( I 1 + ) = B ( I 1 + )", "END DO", "WRITE"}},
    };
    for (const Case& c : cases) {
        SetUp();
        unit("      DO 10 I = 1, N", "      A(I) = B(I)\n");
        // The switches are set after the unit is built, so they act on the unrolling alone.
        OPT.ONETRIP = c.optonO;
        PHW.IANDUSR = c.iandUser;
        // The remainder's length is not a constant, so no known remainder loop is reported.
        EXPECT_EQ(unroll(c.factor), 0) << c.what;
        EXPECT_EQ(shown(), c.want) << c.what;
        TearDown();
    }
}

// A Fortran DO fixes its trip count on entry. The unrolled form reads bounds again, for example N
// in the second loop after the remainder loop has run, so a body that may change a bound has to be
// refused, whether by assignment, READ or function call.
TEST_F(UnrollTest, RefusedLoopsStayAsTheyWere) {
    struct Case {
        const char* what;
        const char* doLine;
        const char* body;
    };
    const Case cases[] = {
        {"a bound the body changes", "      DO 10 I = K, K + 3", "      K = K + 1\n      A(I) = K\n"},
        {"a known count below one", "      DO 10 I = 5, 1", "      A(I) = I\n"},
        {"an inner loop under complete unrolling", "      DO 10 I = 1, 3",
         "      DO 11 K = 1, 2\n      A(K) = I\n   11 CONTINUE\n"},
        {"a bound read into", "      DO 10 I = 1, N", "      READ (5, *) N\n      A(I) = I\n"},
        {"a function that may change a bound", "      DO 10 I = 1, N", "      A(I) = IFN(I)\n"},
    };
    for (const Case& c : cases) {
        SetUp();
        unit(c.doLine, c.body);
        const Lines before = shown();
        // The table size is compared too, since a refusal after a loop entry was made would leave
        // the listing unchanged and still grow the table.
        const int count = DOTB.count, L = loop();
        unroll(4);
        EXPECT_EQ(shown(), before) << c.what;
        EXPECT_EQ(DOTB.count, count) << c.what;
        EXPECT_NE(DO(PRB, L), PRB_HOLE) << c.what;
        TearDown();
    }
}

// A request of 0 lets UNRCHK choose, a positive one asks for that factor. The result is the factor
// to use, 0 for no unrolling, or a negative number for a refusal: -1 for a function reference and
// the negated opcode for PRINT. The same READ gives 0 when choosing and passes when 4 is
// requested.
TEST_F(UnrollTest, FactorChoice) {
    struct Case {
        const char* what;
        const char* doLine;
        const char* body;
        int requested, iters;
        bool imod;
        int want;
    };
    // The choice shrinks as the body grows: one assignment gets 4, two get 2, three get none. Six
    // trips are taken whole as factor 6. When the unit has its own IMOD, 6 falls to 2 and 8 stays,
    // both being powers of two, whose remainder a mask can give.
    const Case cases[] = {
        {"one assignment over 1..100", "      DO 10 I = 1, 100", "      A(I) = I\n", 0, 0, false, 4},
        {"three assignments", "      DO 10 I = 1, 100", "      A(I) = I\n      B(I) = I\n      K = I\n", 0, 0,
         false, 0},
        {"two assignments, symbolic count", "      DO 10 I = 1, N", "      A(I) = I\n      B(I) = I\n", 0, 0,
         false, 2},
        {"1..6 complete", "      DO 10 I = 1, 6", "      A(I) = I\n", 0, 0, false, 6},
        {"ITERATIONS 3 cancels 4", "      DO 10 I = 1, 100", "      A(I) = I\n", 0, 3, false, 0},
        {"IMOD clash: 6 becomes 2", "      DO 10 I = 1, 100", "      A(I) = I\n", 6, 0, true, 2},
        {"IMOD clash: 8 stays", "      DO 10 I = 1, 100", "      A(I) = I\n", 8, 0, true, 8},
        {"a function reference", "      DO 10 I = 1, 100", "      A(I) = IFN(I)\n", 0, 0, false, -1},
        {"PRINT when choosing", "      DO 10 I = 1, 100", "      PRINT *, I\n", 0, 0, false, -XPRINT},
        {"READ when choosing", "      DO 10 I = 1, 100", "      READ (5, *) A(I)\n", 0, 0, false, 0},
        {"READ with the index in the list, requested", "      DO 10 I = 1, 100", "      READ (5, *) A(I)\n", 4,
         0, false, 4},
    };
    for (const Case& c : cases) {
        SetUp();
        unit(c.doLine, c.body);
        const int L = loop();
        // An ITERATIONS count is written straight into the loop entry; the cases holding 0 have
        // none. Three expected trips are fewer than the factor 4 chosen otherwise, so that choice
        // is cancelled.
        DO(DO_ITERS, L) = c.iters;
        PHW.IMODUSR = c.imod;
        int factor = c.requested;
        bool labels = true;
        // The range handed over is the body alone, from the statement behind the DO to the one
        // before the END DO. The factor goes in as the request and comes back as the answer.
        UNRCHK(L, XIL.NXT[DO(XST, L)], XIL.LST[DO(XED, L)], DO(INDX, L), DO(VL, L), factor, labels);
        EXPECT_EQ(factor, c.want) << c.what;
        TearDown();
    }
}

TEST_F(UnrollTest, ReplacementRewritesOnlyExpressionsNamingTheVariable) {
    // The index replaced by the constant 7; an expression without it is
    // left alone (no new expression).
    struct Case {
        const char* what;
        int statement;
        bool target;
        const char* want;  // empty: left alone
    };
    const Case cases[] = {
        {"subscript of the target", 0, true, "A ( 7 )"},
        {"operand of a sum", 0, false, "B ( K ) 7 +"},
        {"target without the index", 1, true, ""},
        {"value without the index", 1, false, ""},
    };
    for (const Case& c : cases) {
        SetUp();
        unit("      DO 10 I = 1, N", "      A(I) = B(K) + I\n      A(K) = N\n");
        // The added one skips N = 9, so statement 0 is the first assignment of the body.
        const int s = entry(XASSGN, c.statement + 1);
        // The replacement is a token string counted from 1 with slot 0 unused; its length of 1 is
        // passed separately.
        const int tok[2] = {0, NCONST}, pnt[2] = {0, ECINT(7)};
        // Starting from -1 tells an expression reported as left alone, which is 0, from a result
        // that was not written.
        int result = -1;
        UNREPL(c.target ? XIL.P1[s] : XIL.P2[s], DO(INDX, loop()), tok, pnt, 1, result, true);
        if (*c.want == '\0') {
            EXPECT_EQ(result, 0) << c.what;
        } else {
            ASSERT_GT(result, 0) << c.what;
            EXPECT_EQ(expr(result), c.want) << c.what;
        }
        TearDown();
    }
}

TEST_F(UnrollTest, RequestedFactorRefusedWithAMessage) {
    struct Case {
        const char* what;
        const char* body;
        int message;
    };
    const Case cases[] = {
        {"ASSIGNed GO TO", "      ASSIGN 10 TO K\n      GO TO K\n", 272},
        {"index as IOSTAT", "      READ (5, *, IOSTAT=I) A(1)\n", 273},
    };
    for (const Case& c : cases) {
        SetUp();
        unit("      DO 10 I = 1, 100", c.body);
        const int L = loop();
        int factor = 4;
        bool labels = false;
        // Clears what the build may have reported, so that the count covers UNRCHK alone.
        MSG.NMSG = 0;
        UNRCHK(L, XIL.NXT[DO(XST, L)], XIL.LST[DO(XED, L)], DO(INDX, L), DO(VL, L), factor, labels);
        EXPECT_LT(factor, 0) << c.what;
        EXPECT_EQ(count(c.message), 1) << c.what;
        TearDown();
    }
}

// Both the flag bit and the count are set on the loop entry, as the directive's request. UNRFIRST
// uses the count up, leaving 0, and puts a new entry M in the loop's place with step 1 * 2 = 2.
TEST_F(UnrollTest, DirectiveCountGivesEachCopyItsOwnLabels) {
    // A directive count of 2 over four trips: two copies a trip, the jump
    // to the loop's end label going to the end of its own copy.
    build("      PROGRAM P\n      INTEGER I, S, A(10)\n      S = 0\n      DO 10 I = 1, 4\n"
          "      IF (A(I) .EQ. 4) GO TO 10\n      S = S + A(I)\n   10 CONTINUE\n      WRITE (6, *) S\n      END\n");
    LABCNF();
    const int L = loop();
    BITSET(DO(DOBITS, L), 16);
    DO(DO_DCOUNT, L) = 2;
    UNRFIRST();
    EXPECT_EQ(DO(DO_DCOUNT, L), 0);
    ASSERT_NE(entry(XDO), 0);
    const int M = XIL.P1[entry(XDO)];
    EXPECT_NE(M, L);
    EXPECT_EQ(sotb(DO(INC, M)), "2");
    std::vector<int> labels, targets;
    // Collects labels and jump targets in statement order. Equal lists then mean that the first
    // jump goes to the first copy's label and the second jump to the second's; a shared label
    // would send the first copy past the second one's work.
    for (int e = DO(XST, M); e != DO(XED, M); e = XIL.NXT[e]) {
        if (XIL.OPR[e] == XLABEL) labels.push_back(XIL.P1[e]);
        if (XIL.OPR[e] == XIFGO) targets.push_back(XIL.P2[e]);
    }
    ASSERT_EQ(labels.size(), 2u);
    EXPECT_NE(labels[0], labels[1]);
    EXPECT_NE(labels[0], 10);
    EXPECT_EQ(targets, labels);
}

// Works on a bare copy without any unrolling: XILCPY duplicates the body, then UNLBFX compares
// both ranges and renumbers the labels of the copy. The label set 20, 30, 40 is named by three
// kinds of statement, each of which stores its targets differently.
TEST_F(UnrollTest, CopiedLabelsRenumberedInEveryStatementThatNamesThem) {
    // A computed GOTO and a backward jump inside the body, a jump out of it.
    unit("      DO 10 I = 1, N",
         "   20 A(I) = 0\n      GO TO (30, 40) K\n   30 A(I) = 1\n      IF (A(I) .GT. 5) GO TO 20\n"
         "      GO TO 50\n   40 A(I) = 2\n");
    LABCNF();
    const int L = loop();
    const int first = XIL.NXT[DO(XST, L)], last = XIL.LST[DO(XED, L)];
    int copyFirst = 0, copyLast = 0;
    XILCPY(first, last, copyFirst, copyLast);
    ASSERT_GT(copyLast, copyFirst);
    // Must follow the copying, as it needs the bounds of the copy that XILCPY has just returned.
    UNLBFX(first, last, copyFirst, copyLast);
    std::vector<int> labels, cgoto, ifgo, go;
    // The copy is walked by its own links up to copyLast, with a stop at a zero link as well.
    for (int e = copyFirst; e != 0; e = XIL.NXT[e]) {
        const int op = XIL.OPR[e];
        if (op == XLABEL) labels.push_back(XIL.P1[e]);
        if (op == XIFGO) ifgo.push_back(XIL.P2[e]);
        if (op == XGOTO) go.push_back(XIL.P1[e]);
        if (op == XCGOTO) {
            // A computed GOTO keeps its labels as integer constants inside an expression, so they
            // are picked out of the token string in the order they are listed.
            const Toks t = Toks::ofExpr(XIL.P1[e]);
            for (int k = 1; k <= t.n(); ++k)
                if (t.tok[k] == NCONST) cgoto.push_back(ctValue(t.pnt[k]));
        }
        if (e == copyLast) break;
    }
    // Labels 20, 30 and 40 stand in the copy under new numbers; 50 lies
    // outside the body and is left alone.
    ASSERT_EQ(labels.size(), 3u);
    // Order matters in the checks that follow: labels[0], [1] and [2] stand for 20, 30 and 40. The
    // computed GOTO must therefore name [1] and [2], and the backward jump [0].
    for (int l : labels) EXPECT_TRUE(l != 20 && l != 30 && l != 40) << l;
    EXPECT_EQ(cgoto, (std::vector<int>{labels[1], labels[2]}));
    EXPECT_EQ(ifgo, (std::vector<int>{labels[0]}));
    EXPECT_EQ(go, (std::vector<int>{50}));
    // The source keeps its own labels.
    int entryOf = 0, renumbered = 0;
    // Looks up label 30 in the source and answers the number it got at the matching place in the
    // copy, which works only while the source still carries 30.
    UNTSCN(first, copyFirst, 30, last, first, entryOf, renumbered);
    EXPECT_EQ(renumbered, labels[1]);
    // Label 77 is in neither range. The two outputs come in holding the previous answer, so zero
    // results show that a failed search clears them.
    UNTSCN(first, copyFirst, 77, last, first, entryOf, renumbered);
    EXPECT_EQ(entryOf, 0);
    EXPECT_EQ(renumbered, 0);
}

TEST_F(UnrollTest, EarlyExitsKeepTheIndexValue) {
    struct Case {
        const char* what;
        const char* doLine;
        Lines want;
    };
    const Case cases[] = {
        {"complete: each copy sets the index, the final value follows", "      DO 10 I = 1, 3",
         {"N = 9", "I = 1", "A ( 1 ) = 1", "I = 2", "A ( 2 ) = 2", "I = 3", "A ( 3 ) = 3", "I = 4", "WRITE"}},
        {"exact: the unrolled loop runs on a new index, assigned after it", "      DO 10 I = 1, 8",
         {"N = 9", "I = 1", "DO J = 1, 8, 4", "I = J", "A ( J ) = J", "I = J 1 +", "A ( J 1 + ) = J 1 +",
          "I = J 2 +", "A ( J 2 + ) = J 2 +", "I = J 3 +", "A ( J 3 + ) = J 3 +", "END DO", "I = J", "WRITE"}},
    };
    for (const Case& c : cases) {
        SetUp();
        build(std::string("      PROGRAM P\n      INTEGER I, N, A(100)\n      N = 9\n") + c.doLine +
              "\n      A(I) = I\n   10 CONTINUE\n      WRITE (6, *) A, I\n      END\n");
        const int L = loop();
        // The bit is set by hand, as the body has no jump out of the loop; it alone asks UNROLL to
        // keep the index current.
        BITSET(DO(DOBIT4, L), 5);
        unroll(4);
        Lines got = shown();
        // The new index's name.
        const int d = entry(XDO);
        // The generated index is found through the remaining DO and renamed to J in the listing.
        // Complete unrolling leaves no DO, so entry() gives 0 and there is nothing to rename.
        if (d != 0) {
            const std::string j = symName(DO(INDX, XIL.P1[d]));
            for (std::string& l : got)
                for (std::size_t p = l.find(j); p != std::string::npos; p = l.find(j, p + 1)) l.replace(p, j.size(), "J");
        }
        EXPECT_EQ(got, c.want) << c.what;
        TearDown();
    }
}

// The verdict is written into the loop entry by hand, as no dependence analysis is run. One
// hundred trips divide by the chosen factor 4, so the data-dependent loop becomes a single loop
// without remainder.
TEST_F(UnrollTest, LatePassTakesDataDependentLoops) {
    struct Case {
        const char* what;
        int prb;
        bool unrolled;
    };
    const Case cases[] = {{"data dependent", PRB_DATADEP, true}, {"optimized", PRB_OPTIMIZED, false}};
    for (const Case& c : cases) {
        SetUp();
        unit("      DO 10 I = 1, 100", "      A(I) = B(I)\n");
        const int L = loop();
        DO(PRB, L) = c.prb;
        UNRAFTER();
        if (c.unrolled) {
            EXPECT_EQ(shown(), (Lines{"N = 9", "DO I = 1, 100, 4", "A ( I ) = B ( I )", "A ( I 1 + ) = B ( I 1 + )",
                                      "A ( I 2 + ) = B ( I 2 + )", "A ( I 3 + ) = B ( I 3 + )", "END DO", "WRITE"}))
                << c.what;
        } else {
            // The first DO still belongs to the given entry, where an unrolling would have put
            // another in its place.
            EXPECT_EQ(XIL.P1[entry(XDO)], L) << c.what;
        }
        TearDown();
    }
}

// The flag is 1 when the subscripts of the range name the inner index and nothing that spoils it:
// the outer index does, and so does an array temporary beside it.
TEST_F(UnrollTest, ReferenceOfTheInnerIndexOnly) {
    struct Case {
        const char* what;
        std::vector<std::pair<int, int>> subscript;
        int want;
    };
    // The numbers just have to differ, since the tokens built below are matched against the same
    // two values.
    const int outer = 7, inner = 8;
    const Case cases[] = {
        {"inner index alone", {{TK_LOOPIDX1, inner}}, 1},
        {"both indices", {{TK_LOOPIDX1, inner}, {NCOMMA, 0}, {TK_LOOPIDX2, outer}}, 0},
        {"outer index alone", {{TK_LOOPIDX2, outer}}, 0},
        {"an array temporary beside it", {{TK_LOOPIDX1, inner}, {NCOMMA, 0}, {NTEMP, -3}}, 0},
    };
    for (const Case& c : cases) {
        SetUp();
        unit("      DO 10 I = 1, 3", "      K = 1\n");
        Toks rhs;
        rhs.add(NIDENT, sym("A")).add(NLPRN);
        for (auto [t, p] : c.subscript) rhs.add(t, p);
        rhs.add(NRPRN);
        const int a = entry(XASSGN, 1);
        // The right side of K = 1 is replaced by a hand-built reference to A, because the loop
        // index tokens do not come from source text here. The statement is then handed over as a
        // range of one.
        XIL.P2[a] = rhs.expr();
        int flag = -1;
        OUNROI(a, a, outer, inner, flag);
        EXPECT_EQ(flag, c.want) << c.what;
        TearDown();
    }
}

// Adds nothing to the helpers; it gives the peeling tests a suite name of their own.
class PeelTest : public UnrollTest {};

// Side 1 takes iterations from the front and side 2 from the back. From 2 in steps of 3, two front
// iterations are 2 and 2 + 3 = 5. Whichever side is asked for, the copies go behind the statement
// passed in, here N = 9.
TEST_F(PeelTest, IterationsPeeledAsStraightCode) {
    struct Case {
        const char* what;
        const char* doLine;
        int n, side;
        Lines peeled;
    };
    const Case cases[] = {
        {"one off the front", "      DO 10 I = 1, N", 1, 1, {"A ( 1 ) = 1"}},
        {"one off the back", "      DO 10 I = 1, N", 1, 2, {"A ( N ) = N"}},
        {"two off the front, step 3", "      DO 10 I = 2, N, 3", 2, 1, {"A ( 2 ) = 2", "A ( 5 ) = 5"}},
        {"two off the back of a constant end", "      DO 10 I = 1, 20, 2", 2, 2, {"A ( 18 ) = 18", "A ( 20 ) = 20"}},
    };
    for (const Case& c : cases) {
        SetUp();
        unit(c.doLine, "      A(I) = I\n");
        const int L = loop(), count = DOTB.count;
        const int after = entry(XASSGN);  // N = 9
        Lines want = {"N = 9"};
        want.insert(want.end(), c.peeled.begin(), c.peeled.end());
        // Taken before LPPEEL runs, so this is the loop as written. Comparing against it shows
        // that the peeling does not trim the loop's bounds; after a success that remains for the
        // caller to do.
        const Lines rest = [&] {
            Lines r = shown();
            r.erase(r.begin());
            return r;
        }();
        want.insert(want.end(), rest.begin(), rest.end());
        EXPECT_EQ(LPPEEL(c.n, c.side, L, after), 1) << c.what;
        EXPECT_EQ(shown(), want) << c.what;
        // The loop itself stays; the peeling loop is gone from the table.
        EXPECT_EQ(DO(PRB, L), 0) << c.what;
        EXPECT_EQ(XIL.P1[DO(XST, L)], L) << c.what;
        EXPECT_LE(DOTB.count, count + 1) << c.what;
        TearDown();
    }
}

// Peeling n iterations needs exactly n copies, so a check that answers another factor has to end
// in a refusal, as 3 does when the unit has its own IMOD.
TEST_F(PeelTest, RefusalLeavesTheUnitAsItWas) {
    struct Case {
        const char* what;
        const char* body;
        int n;
        bool imod;
    };
    const Case cases[] = {
        {"the IMOD rule answers another factor", "      A(I) = I\n", 3, true},
        {"an inner loop", "      DO 11 K = 1, 2\n      A(K) = I\n   11 CONTINUE\n", 1, false},
        {"an ASSIGNed GO TO", "      ASSIGN 10 TO K\n      GO TO K\n", 1, false},
    };
    for (const Case& c : cases) {
        SetUp();
        unit("      DO 10 I = 1, N", c.body);
        PHW.IMODUSR = c.imod;
        const Lines before = shown();
        const int L = loop(), count = DOTB.count, next = DO(NEXT, 1);
        std::vector<int> chain;
        // Records the statement numbers themselves. The listing omits some statements, and it
        // would also look the same if a statement had been replaced by an equal copy.
        for (int e = 1; e > 0; e = XIL.NXT[e]) chain.push_back(e);
        EXPECT_EQ(LPPEEL(c.n, 1, L, entry(XASSGN)), -1) << c.what;
        EXPECT_EQ(shown(), before) << c.what;
        std::vector<int> after;
        for (int e = 1; e > 0; e = XIL.NXT[e]) after.push_back(e);
        EXPECT_EQ(after, chain) << c.what;
        // The chain of loops from entry 1 must not keep a loop that was made for the attempt.
        EXPECT_EQ(DO(NEXT, 1), next) << c.what;
        EXPECT_EQ(DO(PRB, L), 0) << c.what;
        EXPECT_TRUE(DOTB.count == count || DO(PRB, DOTB.count + 1) == PRB_HOLE) << c.what;
        TearDown();
    }
}

// Runs the early pass over a whole unit. Unlike the tests of UNROLL, no loop or factor is named,
// so these cases check what the pass picks by itself.
class EarlyPassTest : public UnrollTest {
protected:
    void early(const std::string& source) {
        build(source);
        UNRFIRST();
    }
};

// A short loop disappears completely, which is how the cases recognise it. The limits are on trips
// and on work: three trips pass and five do not, and eleven assignments over three trips are too
// many. A loop of no trips stays, and so does a body with a branch.
TEST_F(EarlyPassTest, ShortInnermostLoopsOnly) {
    struct Case {
        const char* what;
        const char* loopText;
        bool unrolled;
    };
    const Case cases[] = {
        {"three trips", "      DO 10 I = 1, 3\n      A(I) = I\n   10 CONTINUE\n", true},
        {"one trip with the same start and end", "      DO 10 I = 4, 4\n      A(I) = I\n   10 CONTINUE\n", true},
        {"five trips: above the default count", "      DO 10 I = 1, 5\n      A(I) = I\n   10 CONTINUE\n", false},
        {"no trip", "      DO 10 I = 3, 1\n      A(I) = I\n   10 CONTINUE\n", false},
        {"eleven assignments over three trips",
         "      DO 10 I = 1, 3\n"
         "      A(I) = 1\n      A(I) = 2\n      A(I) = 3\n      A(I) = 4\n      A(I) = 5\n      A(I) = 6\n"
             "      A(I) = 7\n      A(I) = 8\n      A(I) = 9\n      A(I) = 10\n      A(I) = 11\n   10 CONTINUE\n",
         false},
        {"an IF in the body", "      DO 10 I = 1, 3\n      IF (I .GT. 1) A(I) = I\n   10 CONTINUE\n", false},
        {"a GO TO in the body",
         "      DO 10 I = 1, 3\n      IF (A(I) .GT. 1) GO TO 10\n      A(I) = I\n   10 CONTINUE\n", false},
    };
    for (const Case& c : cases) {
        SetUp();
        early(std::string("      PROGRAM P\n      INTEGER I, A(10)\n") + c.loopText +
              "      WRITE (6, *) A\n      END\n");
        // entry() answers 0 when the unit has no DO left.
        EXPECT_EQ(entry(XDO) == 0, c.unrolled) << c.what;
        TearDown();
    }
}

TEST_F(EarlyPassTest, IndexUsedAfterTheLoopKeepsIt) {
    early("      PROGRAM P\n      INTEGER I, A(10)\n      DO 10 I = 1, 3\n      A(I) = I\n   10 CONTINUE\n"
          "      WRITE (6, *) A, I\n      END\n");
    EXPECT_NE(entry(XDO), 0);
}

// The inner loop ends at N and is not short by a known count, so the question is whether the outer
// one may be copied around it. With ten statements c is 1 + 10 + 1 + 1 = 13, and 2 * 13 = 26 is
// within 32; with sixteen it is 19, and 38 is above.
TEST_F(EarlyPassTest, OuterLoopCopiesItsInnerLoop) {
    struct Case {
        const char* what;
        int statements;
        bool unrolled;
    };
    // c counts the inner DO, its statements, its END DO and the outer END
    // DO: two trips of 13 fit 8 x 4, two of 19 do not.
    const Case cases[] = {{"ten inner statements", 10, true}, {"sixteen inner statements", 16, false}};
    for (const Case& c : cases) {
        SetUp();
        std::string body;
        for (int k = 1; k <= c.statements; ++k) body += "      A(I) = A(I) + " + std::to_string(k) + "\n";
        early("      PROGRAM P\n      INTEGER I, J, N, A(10)\n      N = 5\n      DO 20 J = 1, 2\n"
              "      DO 10 I = 1, N\n" +
              body + "   10 CONTINUE\n   20 CONTINUE\n      WRITE (6, *) A\n      END\n");
        // Unrolled: two copies of the inner loop, each with a loop entry
        // of its own.
        if (c.unrolled) {
            // Two copies sharing one loop entry would let a later change to one alter the other.
            EXPECT_NE(XIL.P1[entry(XDO, 0)], XIL.P1[entry(XDO, 1)]) << c.what;
            EXPECT_EQ(sotb(DO(STR, XIL.P1[entry(XDO, 0)])), "1") << c.what;
        } else {
            // The first DO still runs on J, so the outer loop is in place.
            EXPECT_EQ(DO(INDX, XIL.P1[entry(XDO, 0)]), sym("J")) << c.what;
        }
        TearDown();
    }
}

// The loop is the three-trip one that the early pass removes by default, so its survival is due to
// the -nv option alone.
TEST_F(EarlyPassTest, WithoutVectorDirectivesNothingIsUnrolled) {
    build("      PROGRAM P\n      INTEGER I, A(10)\n      DO 10 I = 1, 3\n      A(I) = I\n   10 CONTINUE\n"
          "      WRITE (6, *) A\n      END\n",
          1, {"-nv"});
    UNRFIRST();
    EXPECT_NE(entry(XDO), 0);
}

}  // namespace
}  // namespace zolt
