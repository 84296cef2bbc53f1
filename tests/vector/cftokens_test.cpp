// Expressions read in place by the conformability pass: the same length and
// tokens as a copy of the entry, nothing for an id that names no entry.
#include "vector/cftokens.h"

#include <cstdint>
#include <vector>

#include "core/exptab.h"
#include "core/tokens.h"
#include "support/tables.h"

namespace zolt {
namespace {

class CfViewTest : public test::UnitTablesTest {};

TEST_F(CfViewTest, ViewReadsWhatCopyHolds) {
    const int a = sym("A", TINT), b = sym("B", TINT);
    const std::int32_t oneTok[] = {0, NIDENT}, onePnt[] = {0, a};
    const std::int32_t sumTok[] = {0, NIDENT, NIDENT, NPLUS}, sumPnt[] = {0, a, b, 0};
    const int one = EXPADD(1, oneTok, onePnt), sum = EXPADD(3, sumTok, sumPnt);
    ASSERT_GT(one, 0);
    ASSERT_GT(sum, 0);
    for (const int id : {one, sum, 0, -sum, EXPTAB.fill + 3}) {
        SCOPED_TRACE(id);
        const ExprTokens copy = exprTokens(id);
        const CfView view = cfExprView(id);
        ASSERT_EQ(view.n, copy.n());
        for (int k = 1; k <= view.n; ++k) {
            EXPECT_EQ(view.tok[k], copy.tok[static_cast<std::size_t>(k)]);
            EXPECT_EQ(view.pnt[k], copy.pnt[static_cast<std::size_t>(k)]);
        }
    }
    const CfView s = cfExprView(sum);
    ASSERT_EQ(s.n, 3);
    EXPECT_EQ(s.tok[1], NIDENT);
    EXPECT_EQ(s.pnt[2], b);
    EXPECT_EQ(s.tok[3], NPLUS);
}

}  // namespace
}  // namespace zolt
