#include "core/scratch.h"

#include <utility>
#include <vector>

namespace zolt {

namespace {

constexpr std::size_t POOL_MAX = 64;

// Arrays given back with their room; never freed, so that no exit order
// matters.
std::vector<std::pair<int*, std::size_t>>& pool() {
    static auto* arrays = new std::vector<std::pair<int*, std::size_t>>();
    return *arrays;
}

}  // namespace

ScratchInts::ScratchInts(std::size_t size) : cells_(nullptr), size_(size), room_(0) {
    auto& arrays = pool();
    // The latest array given back that is large enough.
    for (std::size_t k = arrays.size(); k-- > 0;) {
        if (arrays[k].second < size) continue;
        cells_ = arrays[k].first;
        room_ = arrays[k].second;
        arrays.erase(arrays.begin() + static_cast<std::ptrdiff_t>(k));
        return;
    }
    cells_ = new int[size];
    room_ = size;
}

ScratchInts::~ScratchInts() {
    auto& arrays = pool();
    if (arrays.size() < POOL_MAX) {
        try {
            arrays.emplace_back(cells_, room_);
            return;
        } catch (...) {
        }
    }
    delete[] cells_;
}

}  // namespace zolt
