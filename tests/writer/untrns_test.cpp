// Copy-through of the executable part: source lines as they stand, the
// translated regions written from their entries.
#include "writer/untrns.h"

#include <gtest/gtest.h>

#include "source/echo.h"
#include "writer/labelmap.h"
#include "writer/tdyout.h"
#include "writer_fixture.h"

namespace zolt {
namespace {

// Fixture for copy-through runs. source() supplies the lines to be copied, and at() ties entries
// to them by line number, counted from 1 in the order of the vector.
class RegionCopyTest : public test::WriterTest {
protected:
    void SetUp() override {
        WriterTest::SetUp();
        clearEchoStore();
        resetLabelMap();
        resetExprWriter();
        OPT.OLDNEWMODE = false;
        OPT.OLDOLDSEL = true;
        OPT.RENUMLAB = OPT.RENUMFMT = false;
        OPT.COPYTHRU = true;
        OPT.CASESET = OPT.CASESET_G = false;
        TDYBUF.INDENT = 1;
        OUTUNIT.clearText();
    }
    void TearDown() override {
        // OPT is global, so a switch left on here would carry over into whatever test runs next.
        OPT.COPYTHRU = false;
        WriterTest::TearDown();
    }
    static void source(const std::vector<std::string>& lines) {
        for (const std::string& l : lines) {
            int n = 0;
            EKOPUT(n, l);
        }
    }
    // An entry at source line, with comment lines from first (count n).
    static int at(int e, int line, int first = 0, int n = 0) {
        XIL.LINSEQ[e] = line;
        XIL.ECRL[e] = packWide(first, n);
        return e;
    }
    // A = value at source line.
    int assign(int a, const char* value, int line, int first = 0, int n = 0) {
        return at(entry(XASSGN, expr({NIDENT, a}), expr({NCONST, rc(value)})), line, first, n);
    }
};

TEST_F(RegionCopyTest, OnlyTranslatedRegionsAreWrittenAgain) {
    source({"      PROGRAM T", "      REAL A, B", "      A=1.0", "C     the region", "      B=A+", "     &  2.0",
            "      A  =  3.0", "      END"});
    const int a = var("A", TREAL), b = var("B", TREAL);
    entry(XNDDCL);
    entry(XEXEC);
    assign(a, "1.0", 3);
    at(entry(XBGNTR), 5);
    at(entry(XASSGN, expr({NIDENT, b}), expr({NIDENT, a, NCONST, rc("2.0"), NPLUS, 0})), 5, 4, 1);
    at(entry(XENDTR), 5);
    assign(a, "3.0", 7);
    at(entry(XEPROC), 8);
    // The last operand equals the number of source lines, here 8. The other tests follow the same
    // rule with 4 and 6.
    entry(XENDTK, 1, 8);
    TDYOUT(1, 99999);
    // The region's comment line comes once, its continuation line not at all.
    EXPECT_EQ(output(), (std::vector<std::string>{"      PROGRAM T", "      REAL A, B", "      A=1.0", "C     the region",
                                                  "      B = A + 2.0", "      A  =  3.0", "      END"}));
}

TEST_F(RegionCopyTest, StatementsOutsideRegionsNeedNoWriter) {
    // IDENTIFY has no writer: copied, the region after it is still written.
    source({"      PROGRAM T", "      IDENTIFY (T(I1) = A(I1), I1 = 1:N)", "      A=1.0", "      END"});
    const int a = var("A", TREAL);
    entry(XNDDCL);
    entry(XEXEC);
    at(entry(XIDNT2, 0), 2);
    at(entry(XBGNTR), 3);
    assign(a, "1.0", 3);
    at(entry(XENDTR), 3);
    at(entry(XEPROC), 4);
    entry(XENDTK, 1, 4);
    TDYOUT(1, 99999);
    EXPECT_EQ(output(), (std::vector<std::string>{"      PROGRAM T", "      IDENTIFY (T(I1) = A(I1), I1 = 1:N)",
                                                  "      A = 1.0", "      END"}));
}

// Same source as the test before, but the IDENTIFY now sits inside the region. The fallback covers
// the whole unit, so the output equals the source line for line.
TEST_F(RegionCopyTest, ARegionWithoutAWriterCopiesTheUnit) {
    source({"      PROGRAM T", "      IDENTIFY (T(I1) = A(I1), I1 = 1:N)", "      A=1.0", "      END"});
    const int a = var("A", TREAL);
    entry(XNDDCL);
    entry(XEXEC);
    at(entry(XBGNTR), 2);
    at(entry(XIDNT2, 0), 2);
    at(entry(XENDTR), 2);
    assign(a, "1.0", 3);
    at(entry(XEPROC), 4);
    entry(XENDTK, 1, 4);
    TDYOUT(1, 99999);
    EXPECT_EQ(output(), (std::vector<std::string>{"      PROGRAM T", "      IDENTIFY (T(I1) = A(I1), I1 = 1:N)",
                                                  "      A=1.0", "      END"}));
}

TEST_F(RegionCopyTest, RegionsStartAtTheFirstColumnAndLeaveItThere) {
    // A region inside a copied loop: the copied lines keep their
    // indentation, the written statement starts at the statement column.
    source({"      PROGRAM T", "      DO 10 I = 1, 2", "         A=1.0", "         A=2.0", "   10 CONTINUE",
            "      END"});
    const int a = var("A", TREAL);
    entry(XNDDCL);
    entry(XEXEC);
    at(entry(XDO, 1), 2);
    at(entry(XBGNTR), 3);
    assign(a, "1.0", 3);
    at(entry(XENDTR), 3);
    assign(a, "2.0", 4);
    at(entry(XLABEL, 10), 5);
    at(entry(XEPROC), 6);
    entry(XENDTK, 1, 6);
    // A column other than the start-up value of 1 shows both effects: the region's statement still
    // begins in column 7, and the value 4 is back after the run.
    TDYBUF.INDENT = 4;
    TDYOUT(1, 99999);
    EXPECT_EQ(output(), (std::vector<std::string>{"      PROGRAM T", "      DO 10 I = 1, 2", "      A = 1.0",
                                                  "         A=2.0", "   10 CONTINUE", "      END"}));
    EXPECT_EQ(TDYBUF.INDENT, 4) << "the unit's column comes back";
}

// Nesting depth from the outer region runs 1, 2, 1, stays at 1 over the kind 1 entry, and reaches
// 0 at the last XENDTR, which is the match.
TEST_F(RegionCopyTest, RegionEndCountsNestedRegions) {
    const int outer = entry(XBGNTR);
    entry(XBGNTR);
    entry(XENDTR);
    entry(XENDTR, 0, 1);  // kind 1 closes nothing
    const int close = entry(XENDTR);
    EXPECT_EQ(regionEnd(outer), close);
    // Nothing follows this opener, so the search runs off the list and reports 0.
    const int open = entry(XBGNTR);
    EXPECT_EQ(regionEnd(open), 0);
}

}  // namespace
}  // namespace zolt
