// The walk over a unit's calls: the calls it gives, with their
// arguments, and the current-entry words it leaves.
#include "modernise/intfcheck.h"

#include <cstdint>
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

// The word search gives the first match wherever it stands: inside the
// blocks compared eight at a time, in either half of a block, in the tail
// after them, with a second match later, and none in a range that stops
// just before it.
TEST(FindWordTest, FirstMatchInBlocksAndTail) {
    struct Case {
        int length;  // words searched
        int at;      // the match (-1: none)
        int second;  // a later match (-1: none)
    };
    const Case cases[] = {
        {0, -1, -1}, {1, 0, -1},  {7, 6, -1},   {8, 0, -1},   {8, 3, -1},   {8, 4, -1},   {8, 7, -1},
        {9, 8, -1},  {16, 15, -1}, {17, 16, -1}, {23, 11, 12}, {24, 5, 20}, {24, -1, -1}, {31, 29, 30},
    };
    constexpr std::int32_t WANTED = 55;
    for (const Case& c : cases) {
        // The words past the range hold the value too: the search never reads them.
        std::vector<std::int32_t> words(static_cast<std::size_t>(c.length) + 9, WANTED);
        for (int k = 0; k < c.length; ++k) words[static_cast<std::size_t>(k)] = k == c.at || k == c.second ? WANTED : k;
        const std::int32_t* first = words.data();
        EXPECT_EQ(findWord(first, first + c.length, WANTED) - first, c.at < 0 ? c.length : c.at)
            << "length " << c.length << ", match at " << c.at;
    }
}

}  // namespace
}  // namespace zolt
