#include "core/scratch.h"

#include <cstring>

namespace zolt {

namespace {

constexpr std::size_t POOL_MAX = 64;

// An array given back, with its room.
struct Returned {
    int* cells;
    std::size_t room;
};

// Arrays given back, the latest last; never freed, so that no exit order
// matters. A fixed table: borrowing and giving back neither allocate nor
// throw.
struct Pool {
    Returned arrays[POOL_MAX];
    std::size_t count;
};
constinit Pool pool{};

}  // namespace

ScratchInts::ScratchInts(std::size_t size) : cells_(nullptr), size_(size), room_(0) {
    // The latest array given back that is large enough.
    for (std::size_t k = pool.count; k-- > 0;) {
        if (pool.arrays[k].room < size) continue;
        cells_ = pool.arrays[k].cells;
        room_ = pool.arrays[k].room;
        --pool.count;
        if (k < pool.count) std::memmove(&pool.arrays[k], &pool.arrays[k + 1], (pool.count - k) * sizeof(Returned));
        return;
    }
    cells_ = new int[size];
    room_ = size;
}

ScratchInts::~ScratchInts() {
    if (pool.count < POOL_MAX) {
        pool.arrays[pool.count++] = Returned{cells_, room_};
        return;
    }
    delete[] cells_;
}

}  // namespace zolt
