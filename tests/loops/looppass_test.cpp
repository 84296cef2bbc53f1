// Loop directive bits stamped on statements and the lowering of flagged
// DO WHILE loops.
#include <string>
#include <vector>

#include "core/dotb.h"
#include "core/symbits.h"
#include "core/xil.h"
#include "support/scratch_dir.h"
#include "loops/looppass.h"
#include "support/fixture.h"
#include "support/messages.h"

namespace zolt {
namespace {

class DirectiveBitsTest : public test::ZoltTest {
protected:
    // A loop entered in the DO table with its directive bits, and its XDO.
    static int open(std::int32_t dirs) {
        const int loop = ++DOTB.count;
        DO(DODIRS, loop) = dirs;
        XILADD(XDO, loop, 0, 0);
        return loop;
    }
    static int stmt(int op, int p1 = 0) {
        XILADD(op, p1, 0, 0);
        return XIL.XILTAL;
    }
};

TEST_F(DirectiveBitsTest, StatementsTakeTheInnermostLoopsBits) {
    XILADD(XNOOP, 0, 0, 0);
    const int before = stmt(XASSGN);
    XIL.DIRS[before] = 7;
    const int outer = open(0x10);
    const int a = stmt(XASSGN);
    const int middle = open(0x20);
    const int inner = open(0x40);
    const int b = stmt(XASSGN);
    const int arrays = stmt(XVASGN);
    setBit(XIL.BITS2[arrays], BITS2_ARRAY_SYNTAX);  // array syntax takes the loop's bits too
    XIL.DIRS[arrays] = 3;
    const int endInner = stmt(XENDDO, inner);
    const int endMiddle = stmt(XENDDO, middle);
    const int c = stmt(XASSGN);
    stmt(XENDDO, outer);
    const int after = stmt(XASSGN);
    XIL.DIRS[after] = 9;
    CPYBTS();
    EXPECT_EQ(XIL.DIRS[before], 7);
    EXPECT_EQ(XIL.DIRS[a], 0x10);
    EXPECT_EQ(XIL.DIRS[b], 0x40);
    EXPECT_EQ(XIL.DIRS[arrays], 0x40);
    EXPECT_EQ(XIL.DIRS[endInner], 0x40);
    EXPECT_EQ(XIL.DIRS[endMiddle], 0x20);
    EXPECT_EQ(XIL.DIRS[c], 0x10);
    EXPECT_EQ(XIL.DIRS[after], 9);
}

TEST_F(DirectiveBitsTest, NestingFaultsAreReported) {
    test::holdMessages();
    XILADD(XNOOP, 0, 0, 0);
    std::vector<int> loops;
    for (int k = 1; k <= 31; ++k) loops.push_back(open(k));
    const int deep = stmt(XASSGN);
    for (int k = 31; k >= 1; --k) stmt(XENDDO, loops[static_cast<std::size_t>(k) - 1]);
    stmt(XENDDO, loops[0]);  // one close too many
    CPYBTS();
    EXPECT_EQ(XIL.DIRS[deep], 30);  // the loop at depth 30
    EXPECT_TRUE(test::held(56, " "));
    EXPECT_TRUE(test::held(24, " "));
}

class WhileLoweringTest : public test::FilesTest {};

TEST_F(WhileLoweringTest, ArraySyntaxWhileBecomesAnIfLoop) {
    test::ScratchDir::write("w.f90",
                            "program w\n  real :: a(3)\n  integer :: n\n  a = 1.0\n  n = 0\n"
                            "  do while (sum(a(1:2)) < 10.0)\n     a = a + 1.0\n     n = n + 1\n  end do\n"
                            "  do while (n < 6)\n     n = n + 1\n  end do\n"
                            "  write (6, *) n, a\nend program w\n");
    resetProcessState();
    TERMINAL.toMemory();
    LSTUNIT.toMemory();
    setProcessArguments({"zoltx", "-newnew", "w.f90"});
    EXPECT_EQ(runTranslator(), 0);
    const std::string out = test::ScratchDir::read("Vw.f90");
    // The flagged loop: label, negated test to a second fresh label, body,
    // GO TO back; the plain DO WHILE stays.
    const std::vector<std::string> want = {"    1 continue", "r1 = sum(a(:2))", "if (.not.r1.lt.10.0) go to 2",
                                           "n = n + 1", "go to 1", "    2 continue", "do while(n .lt. 6)"};
    std::size_t at = 0;
    for (const std::string& w : want) {
        const std::size_t found = out.find(w, at);
        ASSERT_NE(found, std::string::npos) << w << "\n" << out;
        at = found + w.size();
    }
}

}  // namespace
}  // namespace zolt
