#include "core/scratch.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <vector>

namespace zolt {
namespace {

// Arrays borrowed at once never share cells, and each holds what its
// borrower wrote, however many are out.
TEST(ScratchInts, ArraysOutTogetherAreApartAndKeepTheirCells) {
    for (const std::size_t out : {std::size_t{3}, std::size_t{70}}) {
        std::vector<std::unique_ptr<ScratchInts>> held;
        for (std::size_t k = 0; k < out; ++k) {
            held.push_back(std::make_unique<ScratchInts>(8 + k % 5));
            for (std::size_t i = 0; i < held.back()->size(); ++i) (*held.back())[i] = static_cast<int>(1000 * k + i);
        }
        std::set<const int*> starts;
        for (std::size_t k = 0; k < out; ++k) {
            EXPECT_TRUE(starts.insert(held[k]->data()).second) << k;
            EXPECT_EQ(held[k]->size(), 8 + k % 5);
            for (std::size_t i = 0; i < held[k]->size(); ++i)
                ASSERT_EQ((*held[k])[i], static_cast<int>(1000 * k + i)) << out << " " << k << " " << i;
        }
        // Given back in any order, more than the pool keeps.
        for (std::size_t k = 0; k < out; k += 2) held[k].reset();
        held.clear();
    }
}

// A borrow takes the latest array given back that is large enough; the
// ones it passes over stay for later borrows.
TEST(ScratchInts, LatestLargeEnoughArrayIsLentAndTheOthersStay) {
    // Sizes no other borrower in the process asks for.
    constexpr std::size_t BIG = (std::size_t{1} << 22) + 7, SMALL = (std::size_t{1} << 21) + 3;
    // Every array the pool holds taken out first: more borrows than it keeps.
    std::vector<std::unique_ptr<ScratchInts>> drained;
    for (int k = 0; k < 100; ++k) drained.push_back(std::make_unique<ScratchInts>(1));
    const int* big = nullptr;
    const int* small = nullptr;
    {
        ScratchInts a(BIG);
        ScratchInts b(SMALL);
        big = a.data();
        small = b.data();
    }  // b given back after a: the latest
    {
        ScratchInts wide(SMALL + 100);  // passes over the small one
        EXPECT_EQ(wide.data(), big);
        ScratchInts narrow(SMALL);
        EXPECT_EQ(narrow.data(), small);
        ScratchInts other(SMALL);
        EXPECT_NE(other.data(), small);
        EXPECT_NE(other.data(), big);
    }
}

}  // namespace
}  // namespace zolt
