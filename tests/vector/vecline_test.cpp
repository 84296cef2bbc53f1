// Copies of stored token strings: the tokens in order, zeros after the end,
// equal copies comparing equal, whether the string is held in place or on
// the heap. Views in place: the same length and tokens as a copy.
#include "vector/vecline.h"

#include <string>
#include <vector>

#include "core/ctab.h"
#include "core/sotbtab.h"
#include "core/tokens.h"
#include "expr/sotb.h"
#include "support/tables.h"

namespace zolt {
namespace {

class TokenCopyTest : public test::UnitTablesTest {
protected:
    // Enters a sum of n operands (n - 1 operators) in SOTB; its id.
    int storedSum(int n) {
        std::vector<int> tok{0}, pnt{0};
        tok.push_back(NIDENT);
        pnt.push_back(sym("V1", TINT));
        for (int k = 2; k <= n; ++k) {
            tok.push_back(NIDENT);
            pnt.push_back(sym("V" + std::to_string(k), TINT));
            tok.push_back(NPLUS);
            pnt.push_back(0);
        }
        const int len = static_cast<int>(tok.size()) - 1;
        std::vector<int> t = tok, p = pnt;
        t.push_back(NEOL);
        p.push_back(0);
        int m = len;
        return SOTADD(m, t.data(), p.data());
    }
};

TEST_F(TokenCopyTest, ShortAndLongStringsCopyWhole) {
    for (const int operands : {2, 14, 15, 16, 40}) {
        SCOPED_TRACE(operands);
        const int id = storedSum(operands);
        ASSERT_GT(id, 0);
        const TokenCopy c = sotbCopy(id);
        int n = 0;
        std::vector<int> tok(SOTB.LEN(id) + 2), pnt(tok.size());
        SOTGET(id, tok.data(), pnt.data(), n);
        ASSERT_EQ(c.n, n);
        ASSERT_EQ(c.tok.size(), static_cast<std::size_t>(n) + 4);
        for (int k = 1; k <= n; ++k) {
            EXPECT_EQ(c.tok[static_cast<std::size_t>(k)], tok[static_cast<std::size_t>(k)]);
            EXPECT_EQ(c.pnt[static_cast<std::size_t>(k)], pnt[static_cast<std::size_t>(k)]);
        }
        // Entry 0 and the room after the end read zero.
        EXPECT_EQ(c.tok[0], 0);
        for (int k = n + 1; k < n + 4; ++k) EXPECT_EQ(c.tok[static_cast<std::size_t>(k)], 0);
        // A copy equals another copy of the same string, not one of another.
        EXPECT_TRUE(sotbCopy(id).tok == c.tok);
        EXPECT_FALSE(sotbCopy(storedSum(operands + 1)).tok == c.tok);
    }
}

TEST_F(TokenCopyTest, StringOutsideTheTableIsEmpty) {
    const TokenCopy c = sotbCopy(SOTB.count + 5);
    EXPECT_EQ(c.n, 0);
    EXPECT_EQ(c.tok.size(), 4u);
    EXPECT_EQ(c.tok[0], 0);
}

// A view reads in place what a copy holds: the tokens of a stored string,
// nothing for an id that names no string (outside the table, or an entry
// running past its end).
TEST_F(TokenCopyTest, ViewReadsWhatCopyHolds) {
    const int one = storedSum(1), two = storedSum(2), many = storedSum(40);
    ASSERT_GT(one, 0);
    ASSERT_GT(two, 0);
    ASSERT_GT(many, 0);
    const int last = many;
    // An entry whose length runs past the table's end.
    const int savedLength = SOTB.LEN(last);
    SOTB.LEN(last) = SOTB.count;
    const int pastEnd = last;
    for (const int id : {one, two, pastEnd, 0, -3, SOTB.count + 5, SOTB_MAX + 1}) {
        SCOPED_TRACE(id);
        const TokenCopy c = sotbCopy(id);
        const SotbView v = sotbView(id);
        ASSERT_EQ(v.n, c.n);
        for (int k = 1; k <= v.n; ++k) {
            EXPECT_EQ(v.tok[k], c.tok[static_cast<std::size_t>(k)]);
            EXPECT_EQ(v.pnt[k], c.pnt[static_cast<std::size_t>(k)]);
        }
    }
    EXPECT_EQ(sotbView(pastEnd).n, 0);
    SOTB.LEN(last) = savedLength;
    EXPECT_EQ(sotbView(many).n, SOTB.LEN(many));
    EXPECT_EQ(sotbView(two).n, 3);
    EXPECT_EQ(sotbView(two).tok[3], NPLUS);
}

}  // namespace
}  // namespace zolt
