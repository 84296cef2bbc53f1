// The walk over a unit's calls: the calls it gives, with their
// arguments, and the current-entry words it leaves.
#include "modernise/intfcheck.h"

#include <string>
#include <utility>
#include <vector>

#include "parser/exec_fixture.h"

namespace zolt {
namespace {

using CallWalkTest = test::ExecTest;

// Every call is met once, in list order, and the walk leaves the current
// entry and line as it found them, the sequence and block words as the
// last entry of the list (no call) gives them.
TEST_F(CallWalkTest, CallsInListOrderAndTheCurrentEntryAfterwards) {
    declare("X", TREAL);
    declare("Y", TREAL);
    parseAll({"CALLS(X,3)", "Y=1", "CALLT", "CALLU(Y)", "X=Y"});
    // Each entry gets sequence and block words of its own.
    for (int e = 1; e <= xilCount(); ++e) {
        XIL.LINSEQ[e] = packWide(e * 10, e + 100);
        XIL.BB[e] = e + 200;
    }
    int last = 1;
    while (XIL.NXT[last] >= 1) last = XIL.NXT[last];
    XIL.XILCUR = 7;
    XIL.CURLIN = 9;
    std::vector<std::pair<std::string, int>> seen;
    forEachCall([&](int callee, const std::vector<int>& args) {
        seen.emplace_back(symName(callee), static_cast<int>(args.size()));
    });
    EXPECT_EQ(seen, (std::vector<std::pair<std::string, int>>{{"S", 2}, {"T", 0}, {"U", 1}}));
    EXPECT_EQ(XIL.XILCUR, 7);
    EXPECT_EQ(XIL.CURLIN, 9);
    EXPECT_EQ(XIL.CURSEQ, last * 10);
    EXPECT_EQ(XIL.CURBB, last + 200);
}

}  // namespace
}  // namespace zolt
