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
#include "core/tmptab.h"
#include "writer/declbuf.h"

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
    OPT.OPTON_C = true;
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

}  // namespace
}  // namespace zolt
