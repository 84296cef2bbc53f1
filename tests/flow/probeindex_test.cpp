// The fixed probed index of the flow passes: keys that share a home slot,
// a refill after clear, a fill up to the number of keys it is made for, and
// fillings of different sizes one after another.
#include <cstdint>
#include <memory>

#include <gtest/gtest.h>

#include "flow/probeindex.h"

namespace zolt {
namespace {

TEST(ProbeIndex, KeysSharingASlotKeepTheirOwnValues) {
    auto index = std::make_unique<ProbeIndex<16>>();
    // Sixteen slots half filled: keys whose home slot is taken are probed past.
    for (std::uint64_t k = 0; k < 8; ++k) (*index)[k << 32 | 7] = static_cast<int>(k) + 100;
    for (std::uint64_t k = 0; k < 8; ++k) EXPECT_EQ(index->find(k << 32 | 7, -1), static_cast<int>(k) + 100);
    EXPECT_EQ(index->find(9ull << 32 | 7, -1), -1);
    // A key made again keeps its value; a new one starts at 0.
    EXPECT_EQ((*index)[3ull << 32 | 7], 103);
    EXPECT_EQ((*index)[11ull << 32 | 7], 0);
}

TEST(ProbeIndex, ClearForgetsEveryKeyAndTheSlotsServeAgain) {
    auto index = std::make_unique<ProbeIndex<8192>>();
    for (int round = 0; round < 3; ++round) {
        for (std::uint64_t k = 1; k <= 4096; ++k) {
            EXPECT_EQ((*index)[k * 7919 + static_cast<std::uint64_t>(round)], 0);
            (*index)[k * 7919 + static_cast<std::uint64_t>(round)] = static_cast<int>(k);
        }
        for (std::uint64_t k = 1; k <= 4096; ++k)
            ASSERT_EQ(index->find(k * 7919 + static_cast<std::uint64_t>(round), 0), static_cast<int>(k));
        // The keys of the round before are gone.
        if (round > 0) {
            EXPECT_EQ(index->find(7919 + static_cast<std::uint64_t>(round - 1), -5), -5);
        }
        index->clear(4096);
        EXPECT_EQ(index->find(7919 + static_cast<std::uint64_t>(round), -5), -5);
    }
}

TEST(ProbeIndex, FillingsOfEverySizeAfterOneAnother) {
    // Each filling probes a span fitted to its keys: small after large and
    // large after small keep every key of their own and none of the last.
    auto index = std::make_unique<ProbeIndex<8192>>();
    const std::uint64_t sizes[] = {3, 4096, 1, 100, 32, 33, 4000, 0, 64};
    std::uint64_t base = 0;
    for (const std::uint64_t n : sizes) {
        index->clear(n);
        const std::uint64_t old = base;
        base += 100000;
        for (std::uint64_t k = 0; k < n; ++k) (*index)[(base + k) << 20 | 5] = static_cast<int>(k) + 1;
        for (std::uint64_t k = 0; k < n; ++k) ASSERT_EQ(index->find((base + k) << 20 | 5, 0), static_cast<int>(k) + 1) << n;
        EXPECT_EQ(index->find(old << 20 | 5, -1), -1) << n;
        EXPECT_EQ(index->find((base + n) << 20 | 5, -1), -1) << n;
    }
}

}  // namespace
}  // namespace zolt
