// Unswitching: invariant IFs leave their loops around two versions; IFs
// that cannot be proved invariant leave the unit exactly as it was.
#include "loops/unswitch.h"

#include <string>

#include "core/bits.h"
#include "loops/unswitch_fixture.h"

namespace zolt {
namespace {

class UnswitchTest : public test::LoopRewriteTest {};

std::string unit(const std::string& decls, const std::string& body) {
    return "      SUBROUTINE S(A, N, K, FLAG)\n      REAL A(*)\n      INTEGER N, K, I\n      LOGICAL FLAG\n" + decls +
           "      DO 10 I = 1, N\n" + body + "   10 CONTINUE\n      END\n";
}

TEST_F(UnswitchTest, InvariantIfGoesAroundTwoVersions) {
    prepare(unit("", "      IF (FLAG) THEN\n      A(I) = 0.0\n      ELSE\n      A(I) = 1.0\n      END IF\n"));
    ASSERT_TRUE(BITTST(DO(DODIRS, XIL.P1[entry(XDO)]), 1));
    KNIIFR();
    const std::vector<int> want = {XBGNTR, XTHEN,  XDO,    XASSGN, XENDDO, XELSE,
                                   XDO,    XASSGN, XENDDO, XENDIF, XENDTR};
    EXPECT_EQ(from(XBGNTR, 11), want);
    EXPECT_EQ(liveLoops(), 2);
    EXPECT_EQ(count(394), 1);
    // Each version keeps its own branch, and the loops their own labels.
    const int first = entry(XDO), second = entry(XDO, 1);
    EXPECT_NE(XIL.P1[first], XIL.P1[second]);
    EXPECT_NE(DO(LABL, XIL.P1[first]), DO(LABL, XIL.P1[second]));
    EXPECT_NE(XIL.P2[XIL.NXT[first]], XIL.P2[XIL.NXT[second]]);
    EXPECT_EQ(DO(XST, XIL.P1[second]), second);
    EXPECT_EQ(XIL.P1[DO(XED, XIL.P1[second])], XIL.P1[second]);
}

TEST_F(UnswitchTest, IfWithoutElseLeavesOneVersion) {
    prepare(unit("", "      IF (K .GT. 1) THEN\n      A(I) = A(I) + 1.0\n      END IF\n"));
    KNIIFR();
    EXPECT_EQ(from(XBGNTR, 7), (std::vector<int>{XBGNTR, XTHEN, XDO, XASSGN, XENDDO, XENDIF, XENDTR}));
    EXPECT_EQ(liveLoops(), 1);
}

TEST_F(UnswitchTest, ConditionKnownTrueKeepsTheFirstVersionOnly) {
    prepare(unit("", "      IF (.TRUE.) THEN\n      A(I) = 0.0\n      ELSE\n      A(I) = 1.0\n      END IF\n"));
    KNIIFR();
    EXPECT_EQ(countOf(XTHEN), 0);
    EXPECT_EQ(countOf(XDO), 1);
    EXPECT_EQ(liveLoops(), 1);
}

TEST_F(UnswitchTest, IfInvariantInTheOuterLoopTooMovesOutOfBoth) {
    prepare("      SUBROUTINE S(B, N, M, K)\n      REAL B(10,*)\n      INTEGER N, M, K, I, J\n"
            "      DO 20 J = 1, M\n      DO 10 I = 1, N\n      IF (K .EQ. 2) THEN\n      B(I,J) = I\n"
            "      ELSE\n      B(I,J) = J\n      END IF\n   10 CONTINUE\n   20 CONTINUE\n      END\n");
    KNIIFR();
    EXPECT_EQ(count(394), 1);
    EXPECT_EQ(count(401), 1);
    // The first IF is the hoisted one, around the outer loop and the
    // bracketed inner version; four loops remain.
    EXPECT_EQ(from(XTHEN, 4), (std::vector<int>{XTHEN, XDO, XBGNTR, XDO}));
    EXPECT_EQ(countOf(XDO), 4);
    EXPECT_EQ(liveLoops(), 4);
    EXPECT_EQ(countOf(XTHEN), 1);
}

// Loops that must not be unswitched: the XIL and the DO table stay as
// they were, and no note is issued.
TEST_F(UnswitchTest, RefusalsChangeNothing) {
    struct Case {
        const char* what;
        std::string source;
    };
    const std::string branches = "      IF (FLAG) THEN\n      A(I) = 0.0\n      ELSE\n      A(I) = 1.0\n      END IF\n";
    const Case cases[] = {
        {"condition on the index", unit("", "      IF (I .GT. 5) THEN\n      A(I) = 0.0\n      END IF\n")},
        {"variable set in the loop",
         unit("", "      IF (K .GT. 5) THEN\n      A(I) = 0.0\n      END IF\n      K = K + 1\n")},
        {"variable read into in the loop", unit("", branches + "      READ (5, *) FLAG\n")},
        {"CALL in the loop", unit("", branches + "      CALL T(A)\n")},
        {"function in the condition",
         unit("      INTEGER F\n", "      IF (F(K) .GT. 5) THEN\n      A(I) = 0.0\n      END IF\n")},
        {"function elsewhere in the body", unit("      REAL G\n", branches + "      A(I) = A(I) + G(A)\n")},
        {"EQUIVALENCEd variable",
         unit("      INTEGER KK, LL\n      EQUIVALENCE (KK, LL)\n",
              "      IF (KK .GT. 5) THEN\n      A(I) = 0.0\n      END IF\n")},
        {"variable passed as an argument", unit("", branches + "      CALL T(FLAG)\n")},
        {"named IF construct",
         unit("", "      NM: IF (FLAG) THEN\n      A(I) = 0.0\n      ELSE NM\n      A(I) = 1.0\n      END IF NM\n")},
        {"labels beside an I/O statement",
         unit("", "      IF (FLAG) THEN\n      IF (A(I) .LT. 0.0) GO TO 5\n      WRITE (6, *) I\n"
                  "    5 A(I) = 1.0\n      END IF\n")},
    };
    for (const Case& c : cases) {
        SetUp();
        SCOPED_TRACE(c.what);
        prepare(c.source);
        const Snapshot before = snapshot();
        KNIIFR();
        EXPECT_TRUE(snapshot() == before) << c.what;
        EXPECT_EQ(count(394), 0) << c.what;
        TearDown();
    }
}

// The search of a loop for an invariant IF looks at the loop's own body
// only: an IF inside an inner loop is not the outer loop's, one after the
// inner loop is.
TEST_F(UnswitchTest, SearchFindsOnlyIfsOfTheLoopsOwnBody) {
    struct Case {
        const char* what;
        const char* before;  // outer body before the inner loop
        const char* inner;   // inner body
        const char* after;   // outer body after the inner loop
        bool found;
    };
    const char* const cond = "      IF (K .GT. 1) THEN\n      B(1,J) = 0.0\n      END IF\n";
    const char* const innerIf = "      IF (K .GT. 1) THEN\n      B(I,J) = 0.0\n      END IF\n";
    const char* const plain = "      B(I,J) = 1.0\n";
    const Case cases[] = {
        {"IF before the inner loop", cond, plain, "", true},
        {"IF after the inner loop", "", plain, cond, true},
        {"IF only inside the inner loop", "", innerIf, "", false},
        {"no IF at all", "      B(1,J) = 2.0\n", plain, "", false},
    };
    for (const Case& c : cases) {
        SetUp();
        SCOPED_TRACE(c.what);
        prepare(std::string("      SUBROUTINE S(B, N, M, K)\n      REAL B(10,*)\n      INTEGER N, M, K, I, J\n"
                            "      DO 20 J = 1, M\n") +
                c.before + "      DO 10 I = 1, N\n" + c.inner + "   10 CONTINUE\n" + c.after +
                "   20 CONTINUE\n      END\n");
        const int outer = XIL.P1[entry(XDO)];
        const Snapshot before = snapshot();
        int ifEntry = -1;
        KNDOCK(outer, ifEntry, 0, 0);
        EXPECT_TRUE(snapshot() == before);
        if (c.found) {
            ASSERT_GT(ifEntry, 0);
            EXPECT_EQ(XIL.OPR[ifEntry], XTHEN);
            // Not an entry of the inner loop.
            const int inner = XIL.P1[entry(XDO, 1)];
            for (int e = DO(XST, inner); e != DO(XED, inner); e = XIL.NXT[e]) EXPECT_NE(e, ifEntry);
        } else {
            EXPECT_EQ(ifEntry, 0);
        }
        TearDown();
    }
}

TEST_F(UnswitchTest, LabelledGotoInTheBodyGetsFreshLabelsInTheCopy) {
    prepare(unit("", "      IF (K .EQ. 1) THEN\n      IF (A(I) .LT. 3.0) GO TO 5\n      A(I) = 2.0 * A(I)\n"
                     "    5 A(I) = A(I) + 1.0\n      ELSE\n      A(I) = 0.0\n      END IF\n"));
    KNIIFR();
    ASSERT_EQ(countOf(XDO), 2);
    // Every label is placed once, and each GOTO reaches a label of its
    // own loop version.
    std::vector<int> placed;
    for (int e = 1; e != 0; e = XIL.NXT[e])
        if (XIL.OPR[e] == XLABEL) placed.push_back(XIL.P1[e]);
    for (std::size_t a = 0; a < placed.size(); ++a)
        for (std::size_t b = a + 1; b < placed.size(); ++b) EXPECT_NE(placed[a], placed[b]);
    for (int v = 0; v < 2; ++v) {
        const int L = XIL.P1[entry(XDO, v)];
        for (int e = DO(XST, L); e != DO(XED, L); e = XIL.NXT[e]) {
            if (XIL.OPR[e] != XIFGO && XIL.OPR[e] != XGOTO) continue;
            const int target = XIL.OPR[e] == XIFGO ? XIL.P2[e] : XIL.P1[e];
            bool inside = false;
            for (int x = DO(XST, L); x != DO(XED, L); x = XIL.NXT[x])
                inside = inside || (XIL.OPR[x] == XLABEL && XIL.P1[x] == target);
            EXPECT_TRUE(inside || target == DO(LABL, L)) << "version " << v;
        }
    }
}

}  // namespace
}  // namespace zolt
