// Arithmetic IF statements as IF-GOTO statements and the unit's own label
// block, through whole runs.
#include <string>
#include <vector>

#include "support/scratch_dir.h"
#include "flow/flowgraph.h"
#include "flow/labels.h"

namespace zolt {
namespace {

// Translates whole programs and searches the code written to p.f90 for fragments that must appear
// in a given order, or not at all. The arithmetic IF tests check which target gets which test and
// which one is left to fall through. The label tests check that invented labels come from a block
// the unit does not use. The last test skips translation and drives FRESHLB and XPADLB directly
// through the shared state in PLB and FLW, which it resets before and after.
class ArithmeticIfTest : public test::FilesTest {
protected:
    std::string run(const std::string& source, std::vector<std::string> options = {}) {
        translate(source, std::move(options));
        return test::ScratchDir::readCode("p.f90");
    }
    // Each search starts behind the previous match, so fragments may have other text between them
    // but cannot overlap or swap. A failed ASSERT leaves only this helper; the calling test goes
    // on.
    static void inOrder(const std::string& out, const std::vector<std::string>& want) {
        std::size_t at = 0;
        for (const std::string& w : want) {
            const std::size_t found = out.find(w, at);
            ASSERT_NE(found, std::string::npos) << "missing after " << at << ": " << w << "\n" << out;
            at = found + w.size();
        }
    }
};

TEST_F(ArithmeticIfTest, TargetsInEveryOrder) {
    struct Case {
        const char* what;
        const char* body;  // between X = ... and END
        std::vector<std::string> want;
        std::vector<std::string> absent;
    };
    // The label that follows the IF needs no branch, so its test is dropped: with 30 next, IF (X)
    // 10, 20, 30 tests < 0 and == 0 and falls into 30. When the first label follows, the remaining
    // test is written .NOT.X<0.0 and not X>=0.0, because a NaN fails both comparisons and would
    // otherwise fall into label 10.
    const Case cases[] = {
        {"three labels, the last one follows",
         "      IF (X) 10, 20, 30\n   30 CONTINUE\n      WRITE (6, *) 3\n      GO TO 40\n   10 WRITE (6, *) 1\n"
         "   20 WRITE (6, *) 2\n   40 CONTINUE\n",
         {"IF (X < 0.0) GO TO 10", "IF (X == 0.0) GO TO 20", "WRITE (6, *) 3"},
         {"GO TO 30", "IF (X) "}},
        {"two labels, neither follows",
         "      IF (N .EQ. 7) GO TO 15\n      IF (X) 10, 10, 20\n   15 WRITE (6, *) 0\n   10 WRITE (6, *) 1\n"
         "   20 CONTINUE\n",
         {"IF (X <= 0.0) GO TO 10", "GO TO 20", "WRITE (6, *) 0"},
         {"IF (X) "}},
        {"the first label follows: it goes last",
         "      IF (X) 10, 20, 20\n   10 WRITE (6, *) 1\n   20 CONTINUE\n",
         {"IF (.NOT.X<0.0) GO TO 20", "WRITE (6, *) 1"},
         {"GO TO 10"}},
        {"a backward target is tested first",
         "   30 WRITE (6, *) 3\n      X = X - 1.0\n      IF (X) 10, 20, 30\n   10 WRITE (6, *) 1\n"
         "   20 WRITE (6, *) 2\n",
         {"IF (.NOT.X<=0.0) GO TO 30", "IF (X == 0.0) GO TO 20", "WRITE (6, *) 1"},
         {"GO TO 10"}},
        {"integer expression",
         "      IF (N - 3) 10, 20, 10\n   10 WRITE (6, *) 1\n   20 CONTINUE\n",
         {"IF (N - 3 == 0) GO TO 20", "WRITE (6, *) 1"},
         {"GO TO 10"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string out =
            run(std::string("      PROGRAM P\n      X = 1.5\n      N = 2\n") + c.body + "      END\n", {"-dG", "-dL"});
        inOrder(out, c.want);
        for (const std::string& a : c.absent) EXPECT_EQ(out.find(a), std::string::npos) << a << "\n" << out;
    }
}

TEST_F(ArithmeticIfTest, FunctionReferenceIsTestedOnce) {
    const std::string source =
        "      PROGRAM P\n      X = 1.5\n      IF (F(X)) 10, 20, 30\n   10 WRITE (6, *) 1\n   20 WRITE (6, *) 2\n"
        "   30 CONTINUE\n      END\n      REAL FUNCTION F(Y)\n      F = Y\n      END\n";
    // Block IFs off: the tests stay IF-GOTO statements.
    const std::string out = run(source, {"-dG"});
    // The first label follows: the tests go to 30 and 20 (a NaN to 30).
    inOrder(out, {"R1 = F(X)", "IF (.NOT.R1<=0.0) GO TO 30", "IF (R1 == 0.0) GO TO 20"});
    // Only the main program is searched, since the function F follows it. The 9 is the length of
    // "R1 = F(X)", so the search begins after the one reference that is allowed.
    const std::string main = out.substr(0, out.find("END PROGRAM"));
    EXPECT_EQ(main.find("F(X)", main.find("R1 = F(X)") + 9), std::string::npos) << out;
    // Copied declarations cannot declare the temporary: the IF stays.
    EXPECT_NE(run(source, {"-yd"}).find("IF (F(X)) 10, 20, 30"), std::string::npos);
}

TEST_F(ArithmeticIfTest, InventedLabelsComeFromAFreeBlock) {
    // Labels 1..1000 are in use: the block is 1001..2000.
    const std::string out = run(
        "      PROGRAM P\n      K = 0\n      DO 1000 I = 1, 3\n      IF (I .EQ. 2) GOTO 1000\n      K = K + I\n"
        " 1000 CONTINUE\n   10 CONTINUE\n      WRITE (6, *) K\n      END\n",
        {"-dG", "-yX"});
    inOrder(out, {"GO TO 1001", "1001    CONTINUE"});
}

// GENLAB holds the last label given out and LABBLK the first of the block, so 2001 with GENLAB at
// 2000 makes 2001 the next label. XPADLB draws from the same counter but remembers its answer for
// each old label.
TEST(LabelBlockTest, FreshLabelsStayInTheBlock) {
    resetPickedLabels();
    FLW.GENLAB = GENLAB_START;
    EXPECT_EQ(FRESHLB(), 0);  // no block picked
    EXPECT_EQ(XPADLB(7), 0);
    PLB.LABBLK = 2001;
    FLW.GENLAB = 2000;
    EXPECT_EQ(FRESHLB(), 2001);
    EXPECT_EQ(XPADLB(7), 2002);
    EXPECT_EQ(XPADLB(8), 2003);
    EXPECT_EQ(XPADLB(7), 2002);  // the pair is kept
    // The block runs from 2001 to 3000, so with 3000 already given out both functions answer 0.
    FLW.GENLAB = 3000;           // the block is used up
    EXPECT_EQ(FRESHLB(), 0);
    EXPECT_EQ(XPADLB(9), 0);
    // A full map answers 0 and keeps its pairs.
    FLW.GENLAB = 2003;
    // Fills the free places with negative keys, which match none of the labels asked for below.
    for (int k = PLB.padCount + 1; k <= PADMAP_MAX; ++k) {
        PLB.PADOLD[k] = -k;
        PLB.PADNEW[k] = 1;
    }
    PLB.padCount = PLB.padHigh = PADMAP_MAX;
    // GENLAB is back at 2003, so the block has room and the 0 can only come from the full map. The
    // unchanged GENLAB below shows that the failed request used up no label.
    EXPECT_EQ(XPADLB(10), 0);
    EXPECT_EQ(XPADLB(8), 2003);
    EXPECT_EQ(FLW.GENLAB, 2003);
    resetPickedLabels();
    FLW.GENLAB = GENLAB_START;
    // The reset clears every pair held since the last one, also those
    // past a count that went back to zero.
    PLB.LABBLK = 2001;
    FLW.GENLAB = 2000;
    EXPECT_EQ(XPADLB(7), 2001);
    EXPECT_EQ(XPADLB(8), 2002);
    // After label 9 is added the count covers fewer places than were filled, so a reset that went
    // by the count alone would leave an old pair behind.
    PLB.padCount = 0;
    EXPECT_EQ(XPADLB(9), 2003);
    resetPickedLabels();
    for (int k = 0; k <= PADMAP_MAX; ++k) {
        EXPECT_EQ(PLB.PADOLD[k], 0) << k;
        EXPECT_EQ(PLB.PADNEW[k], 0) << k;
    }
    EXPECT_EQ(PLB.padCount, 0);
    EXPECT_EQ(PLB.LABBLK, 0);
    EXPECT_EQ(XPADLB(7), 0);
    FLW.GENLAB = GENLAB_START;
}

}  // namespace
}  // namespace zolt
