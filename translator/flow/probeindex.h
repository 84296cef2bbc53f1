// A fixed table from keys to int values, probed in place and emptied in
// constant time: no allocation however often it is made again. A filling
// probes only as many slots as its keys need, so that a small one stays
// within a few pages and cache lines of the table.
#pragma once

#include <cstddef>
#include <cstdint>

#include "core/passmarks.h"

namespace zolt {

// SLOTS is a power of two, at least twice the keys one filling holds.
template <std::size_t SLOTS>
class ProbeIndex {
    static_assert((SLOTS & (SLOTS - 1)) == 0);

public:
    // Every key gone; the next filling holds at most `keys` keys.
    void clear(std::size_t keys) {
        used_.clear();
        std::size_t span = MIN_SPAN;
        while (span < 2 * keys && span < SLOTS) span <<= 1;
        mask_ = span - 1;
    }
    // The value of key k, made 0 when the key is new.
    int& operator[](std::uint64_t k) {
        std::size_t h = home(k);
        while (used_.test(h) && keys_[h] != k) h = (h + 1) & mask_;
        if (used_.insert(h)) {
            keys_[h] = k;
            values_[h] = 0;
        }
        return values_[h];
    }
    // The value of key k; absent when the key was never made.
    int find(std::uint64_t k, int absent) const {
        for (std::size_t h = home(k); used_.test(h); h = (h + 1) & mask_)
            if (keys_[h] == k) return values_[h];
        return absent;
    }

private:
    static constexpr std::size_t MIN_SPAN = SLOTS < 64 ? SLOTS : 64;
    // The first slot probed for key k.
    std::size_t home(std::uint64_t k) const {
        return static_cast<std::size_t>((k * 0x9E3779B97F4A7C15ull) >> 40) & mask_;
    }
    std::size_t mask_ = SLOTS - 1;
    std::uint64_t keys_[SLOTS] = {};
    int values_[SLOTS] = {};
    PassMarks<SLOTS - 1> used_;
};

}  // namespace zolt
