#include "loops/depstr.h"

#include <gtest/gtest.h>

#include <utility>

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

}  // namespace
}  // namespace zolt
