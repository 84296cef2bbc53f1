#include "loops/depstr.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "core/ctab.h"
#include "core/sotbtab.h"
#include "core/tokens.h"
#include "expr/sotb.h"
#include "support/constants.h"
#include "support/tables.h"

namespace zolt {
namespace {

// A string's columns read as a fully cleared room would: zero wherever
// nothing was written, the written entries kept through copies and moves,
// and the whole room clear behind a raw pointer, whichever access came first.
TEST(DepColTest, ReadsAsAClearedRoomWhateverTheOrderOfAccess) {
    DepStr s;
    const DepStr& view = s;
    EXPECT_EQ(view.tok[5], 0);
    s.tok[3] = 7;
    s.pnt[3] = -2;
    s.n = 3;
    EXPECT_EQ(view.tok[1], 0);
    EXPECT_EQ(view.tok[4], 0);
    EXPECT_EQ(view.tok[DepCol::ROOM - 1], 0);
    EXPECT_EQ(s.tok[10], 0);  // a read through the writable column clears, never invents
    const int* raw = view.tok.data();
    for (std::size_t i = 0; i < DepCol::ROOM; ++i) ASSERT_EQ(raw[i], i == 3 ? 7 : 0) << i;

    // Entries a caller writes through upTo's pointer stay visible.
    DepStr t;
    int* p = t.tok.upTo(2);
    p[1] = 11;
    p[2] = 12;
    EXPECT_EQ(std::as_const(t).tok[2], 12);
    EXPECT_EQ(std::as_const(t).tok[3], 0);

    DepStr copy = s;
    s.tok[3] = 8;
    EXPECT_EQ(copy.tok[3], 7);
    EXPECT_EQ(copy.pnt[3], -2);
    EXPECT_EQ(std::as_const(copy).tok[2000], 0);
    copy = t;
    EXPECT_EQ(std::as_const(copy).tok[1], 11);
    EXPECT_EQ(std::as_const(copy).tok[3], 0);
    DepStr moved = std::move(copy);
    EXPECT_EQ(std::as_const(moved).tok[2], 12);
    EXPECT_EQ(DepCol::size(), static_cast<std::size_t>(EXPCLN_MAX + 4));
}


// A length or step read in place as one INTEGER constant answers as the
// copy the dependence tests make of it does, for every kind of string and
// for ids that name no string.
class SotbIntConstTest : public test::UnitTablesTest {
protected:
    static int sotb(const test::TokPairs& pairs) {
        return test::storeSotbPairs(pairs);
    }
};

TEST_F(SotbIntConstTest, AnswersAsTheDependenceStringCopyDoes) {
    const int seven = test::enterInteger(7), minus = test::enterInteger(-3);
    const int half = test::enterConstant("0.5", TREAL);
    const std::vector<std::pair<const char*, int>> ids = {
        {"the constant 1", sotb({NCONST, CT_INT_ONE})},
        {"seven", sotb({NCONST, seven})},
        {"minus three", sotb({NCONST, minus})},
        {"zero", sotb({NCONST, CT_INT_ZERO})},
        {"a real constant", sotb({NCONST, half})},
        {"a variable", sotb({NIDENT, 5})},
        {"two tokens", sotb({NCONST, seven, NUMNUS, 0})},
        {"id 0", 0},
        {"a negative id", -4},
        {"past the count", SOTB.count + 1},
        {"past the table", SOTB_MAX + 1},
    };
    for (const auto& [what, id] : ids) {
        int inPlace = -999, copied = -999;
        const bool a = sotbIntConst(id, inPlace);
        const bool b = depIntConst(depFromSotb(id), copied);
        EXPECT_EQ(a, b) << what;
        EXPECT_EQ(inPlace, copied) << what;
    }
    int v = 0;
    EXPECT_TRUE(sotbIntConst(ids[1].second, v));
    EXPECT_EQ(v, 7);
}

}  // namespace
}  // namespace zolt
