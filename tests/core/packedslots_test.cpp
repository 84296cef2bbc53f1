#include "core/packedslots.h"

#include <gtest/gtest.h>

namespace zolt {
namespace {

using Memo = PackedSlots<int, 8>;

// Entries lie one after another in the order their slots were first
// filled, whatever slots the hashes chose; a slot filled again keeps its
// entry.
TEST(PackedSlotsTest, EntriesArePackedInFillOrder) {
    static Memo memo;
    memo.fill(7) = 70;
    memo.fill(2) = 20;
    memo.fill(7) = 71;
    ASSERT_EQ(memo.size(), 2u);
    ASSERT_NE(memo.find(7), nullptr);
    ASSERT_NE(memo.find(2), nullptr);
    EXPECT_EQ(*memo.find(7), 71);
    EXPECT_EQ(*memo.find(2), 20);
    EXPECT_EQ(memo.find(2), memo.find(7) + 1);
    EXPECT_EQ(memo.find(3), nullptr);
}

// Hashes equal modulo the slot count share one slot: the later fill
// replaces the earlier one's value in the same entry.
TEST(PackedSlotsTest, HashesOfOneSlotShareItsEntry) {
    static Memo memo;
    memo.fill(3) = 1;
    memo.fill(3 + 8) = 2;
    EXPECT_EQ(memo.size(), 1u);
    EXPECT_EQ(*memo.find(3 + 16), 2);
}

// A clear forgets every slot, and the next fills start from the first
// entry again; a memo filled in every slot holds one entry a slot.
TEST(PackedSlotsTest, ClearForgetsAndRefillsFromTheStart) {
    static Memo memo;
    for (unsigned h = 0; h < 20; ++h) memo.fill(h) = static_cast<int>(h);
    EXPECT_EQ(memo.size(), 8u);
    const int* first = memo.find(0);
    memo.clear();
    EXPECT_EQ(memo.size(), 0u);
    for (unsigned h = 0; h < 8; ++h) EXPECT_EQ(memo.find(h), nullptr) << h;
    memo.fill(5) = 55;
    EXPECT_EQ(memo.find(5), first);
    EXPECT_EQ(*memo.find(13), 55);
}

}  // namespace
}  // namespace zolt
