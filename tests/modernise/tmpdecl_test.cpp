// Declarations of the compiler's temporaries: the allocatable form with
// its ranks, the form with extents from the loops, and the temporary that
// has neither loops nor a size.
#include "modernise/tmpdecl.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "../writer/writer_fixture.h"
#include "core/dotb.h"
#include "core/order.h"
#include "core/runstate.h"
#include "core/sftb.h"
#include "core/tokens.h"
#include "core/tmptab.h"
#include "writer/declbuf.h"
#include "writer/tmpnames.h"

namespace zolt {
namespace {

std::int32_t word(const char* text) {
    std::uint32_t w = 0;
    for (int k = 3; k >= 0; --k) w = (w << 8) | static_cast<unsigned char>(k < static_cast<int>(std::strlen(text)) ? text[k] : ' ');
    return static_cast<std::int32_t>(w);
}

class TempDecl : public test::WriterTest {
protected:
    void SetUp() override {
        WriterTest::SetUp();
        resetTmptab();
        resetDeclBuf();
    }
    static int scalar(const char* name, int type, int flags = 0) {
        const int s = ++TMPTAB.scount;
        TMPTAB.SNAME1[s] = word(name);
        TMPTAB.SNAME2[s] = word("");
        TMPTAB.TYP[s] = type;
        TMPTAB.SFLAG[s] = flags;
        return s;
    }
    // An array temporary over the given loops (an order entry of them).
    static int array(const char* name, int type, const std::vector<int>& loops, int size = 0) {
        const int a = ++TMPTAB.acount;
        TMPTAB.NAME1[a] = word(name);
        TMPTAB.NAME2[a] = word("");
        TMPTAB.MAP[a] = a;
        TMPTAB.TYPE[a] = type;
        TMPTAB.SIZE[a] = size;
        static int next = 1;
        if (a == 1) next = 1;
        TMPTAB.ORDER[a] = next;
        ORDT.W[next] = static_cast<int>(loops.size());
        for (std::size_t k = 0; k < loops.size(); ++k) ORDT.W[next + 1 + static_cast<int>(k)] = loops[k];
        next += static_cast<int>(loops.size()) + 1;
        return a;
    }
};

TEST_F(TempDecl, NothingWithoutTemporaries) {
    TMPD8X();
    TMPDTY();
    EXPECT_TRUE(output().empty());
}

TEST_F(TempDecl, AllocatableForm) {
    scalar("T1", TINT);
    scalar("T2", TINT, 2);  // a one-element array
    array("A1", TREAL, {2, 3});
    array("A2", TREAL, {2});
    // A loop given up (state -10) is no dimension; only dropped loops: rank 1.
    DO(PRB, 4) = -10;
    array("A3", TREAL, {4});
    TMPD8X();
    EXPECT_EQ(output(), (std::vector<std::string>{"      INTEGER T1, T2(1)",
                                                   "      REAL, ALLOCATABLE :: A1(:,:), A2(:), A3(:)"}));
}

TEST_F(TempDecl, OneColonUnderOptionC) {
    OPT.LOOPOPTFIRST = true;
    array("A1", TREAL, {2, 3});
    TMPD8X();
    EXPECT_EQ(output(), (std::vector<std::string>{"      REAL, ALLOCATABLE :: A1(:)"}));
}

TEST_F(TempDecl, ExtentsFromTheLoops) {
    scalar("T1", TREAL, 2);
    DO(DOBIT3, 2) = 1 << 28;
    DO(41, 2) = 50;
    array("A1", TREAL, {2, 3}, 7);
    TMPDTY();
    EXPECT_EQ(output(), (std::vector<std::string>{"      REAL T1(1), A1(50,7)"}));
}

TEST_F(TempDecl, NoLoopsTakesTheSize) {
    array("A1", TREAL, {}, 12);
    TMPDTY();
    EXPECT_EQ(output(), (std::vector<std::string>{"      REAL A1(12)"}));
}

TEST_F(TempDecl, NoLoopsNoSizeGivesUp) {
    array("A1", TREAL, {}, 0);
    TMPDTY();
    EXPECT_TRUE(test::held(41, "TMPDTY"));
    for (const std::string& line : output()) EXPECT_EQ(line.find("A1)"), std::string::npos) << line;
}

// An extent given by a stored expression (column 41 negative) is written as
// its text; a loop with no known extent and no size gives the unit up.
TEST_F(TempDecl, ExtentTextAndUnknownExtent) {
    const int n = var("N", TINT);
    const int tok[2] = {0, NIDENT}, pnt[2] = {0, n};
    DO(DOBIT3, 2) = 1 << 28;
    DO(41, 2) = -SFTADD(1, tok, pnt);
    array("A1", TREAL, {2}, 5);
    TMPDTY();
    EXPECT_EQ(output(), (std::vector<std::string>{"      REAL A1(N)"}));

    resetTmptab();
    OUTUNIT.clearText();
    array("A2", TREAL, {3}, 0);
    TMPDTY();
    EXPECT_TRUE(test::held(41, "TMPDTY"));
    EXPECT_TRUE(output().empty());
}

// Many temporaries of one type: each statement past the fill limit starts
// again with the keyword.
TEST_F(TempDecl, LongListsStartAgain) {
    for (int k = 1; k <= 250; ++k) array(("B" + std::to_string(k)).c_str(), TINT, {}, 3);
    TMPDTY();
    const std::vector<std::string> lines = output();
    int statements = 0;
    for (const std::string& line : lines) statements += line.rfind("      INTEGER ", 0) == 0;
    EXPECT_GE(statements, 2);
    std::string all;
    for (const std::string& line : lines) all += line;
    EXPECT_NE(all.find("B1(3)"), std::string::npos);
    EXPECT_NE(all.find("B250(3)"), std::string::npos);
}

class TempDeclF77 : public TempDecl {
protected:
    void SetUp() override {
        TempDecl::SetUp();
        OPT.OLDNEWMODE = false;
        TNW.THREE = "PPZ";
    }
    // An array temporary laid out in the work array at offset with n elements.
    static int laidOut(const char* name, int type, int offset, int n) {
        const int a = array(name, type, {2}, offset);
        TMPTAB.LSIZE[a] = n;
        return a;
    }
};

TEST_F(TempDeclF77, NothingWithoutTemporaries) {
    TMPA90();
    EXPECT_TRUE(output().empty());
}

TEST_F(TempDeclF77, TypesWorkArrayAndEquivalence) {
    scalar("T1", TREAL, 2);
    laidOut("A1", TREAL, 1, 10);
    laidOut("A2", TREAL, 11, 4);
    const int mapped = laidOut("A3", TINT, 15, 6);
    TMPTAB.REFW[mapped] = 1 << 14;  // mapped by the loop-pair map: not in the work array
    TMPA90();
    EXPECT_EQ(output(), (std::vector<std::string>{"      INTEGER A3(6)", "      REAL T1(1), A1(10), A2(4)",
                                                   "      REAL PPZ", "      COMMON/Q1ZOLTCM/ PPZ(19999)",
                                                   "      EQUIVALENCE (PPZ(1),A1), (PPZ(11),A2)"}));
}

TEST_F(TempDeclF77, LowerCaseKeywords) {
    OPT.KEEPCASE = true;
    OPT.SPACE = 500;  // at least 1000
    laidOut("A1", TREAL, 1, 10);
    TMPA90();
    EXPECT_EQ(output(), (std::vector<std::string>{"      real A1(10)", "      real PPZ", "      common/q1zoltcm/ PPZ(1000)",
                                                   "      equivalence (PPZ(1),A1)"}));
}

// Temporaries not laid out (allocated at run time) are not placed in the
// work array; with the full declaration part they are declared there as
// ALLOCATABLE, so this form writes nothing of them.
TEST_F(TempDeclF77, NoWorkArrayWithoutLayout) {
    array("A1", TREAL, {2}, 8);
    TMPA90();
    EXPECT_EQ(output(), (std::vector<std::string>{"      REAL A1(8)"}));

    OUTUNIT.clearText();
    OPT.OLDNEWMODE = true;
    OPT.F90DECLS = true;
    resetTmptab();
    laidOut("A2", TREAL, 1, 10);
    TMPA90();
    EXPECT_TRUE(output().empty());
}

}  // namespace
}  // namespace zolt
