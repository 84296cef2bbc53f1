// Items of a list held as one token string.
#include "scalarise/asiols.h"

#include <utility>
#include <vector>

#include "core/msg.h"
#include "core/tokens.h"
#include "support/fixture.h"
#include "support/messages.h"

namespace zolt {
namespace {

using ItemsTest = test::ZoltTest;

// First and last token and array flag of every item of the list.
std::vector<std::vector<int>> items(const std::vector<std::pair<int, int>>& list) {
    std::vector<int> tok{0}, pnt{0};
    for (const auto& [t, p] : list) tok.push_back(t), pnt.push_back(p);
    std::vector<std::vector<int>> out;
    int position = 0, end = 0, array = 0;
    for (int guard = 0; guard < 50; ++guard) {
        ASIOLS(tok.data(), pnt.data(), static_cast<int>(list.size()), position, end, array);
        if (position < 0) break;
        out.push_back({position, end, array});
    }
    return out;
}

TEST_F(ItemsTest, ItemsAndTheirArrayFlag) {
    const int a = 7, x = 8;
    // X, A(1:3), A(X, 2), SUM(A), (A(I), I = 1, 3)
    const std::vector<std::pair<int, int>> list{
        {NIDENT, x}, {NCOMMA, 0},
        {NIDENT, a}, {NLPRN, 0}, {NCONST, 1}, {NCOLON, 0}, {NCONST, 15}, {NRPRN, 0}, {NCOMMA, 0},
        {NIDENT, a}, {NLPRN, 0}, {NIDENT, x}, {NCOMMA, 0}, {NCONST, 13}, {NRPRN, 0}, {NCOMMA, 0},
        {NIDENT, a}, {700, 1}, {NCOMMA, 0},
        {NIDENT, a}, {NLPRN, 0}, {NIDENT, 9}, {NRPRN, 0}, {NIDENT, 9}, {NCONST, 1}, {NCONST, 15},
        {TK_IMPDOCTL, 3}, {TK_IMPDOLIST, 2}};
    const std::vector<std::vector<int>> expected{{1, 1, 0}, {3, 8, 1}, {10, 15, 0}, {17, 18, 1}, {20, 28, 0}};
    EXPECT_EQ(items(list), expected);
    EXPECT_EQ(MSG.NMSG, 0);
}

TEST_F(ItemsTest, UnbalancedListEnds) {
    test::holdMessages();
    const std::vector<std::pair<int, int>> list{{NIDENT, 7}, {NLPRN, 0}, {NCONST, 1}, {NCOMMA, 0}, {NIDENT, 8}};
    EXPECT_TRUE(items(list).empty());
    EXPECT_EQ(test::heldCount(MSG_T, 41, "ASIOLS"), 1);
}

}  // namespace
}  // namespace zolt
