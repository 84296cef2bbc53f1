// Work ints for a token string of known size: on the stack when it is
// short, as most statement parts are, else borrowed from the scratch pool.
// The contents are not cleared.
#pragma once

#include <cstddef>
#include <optional>

#include "core/scratch.h"

namespace zolt {

class WorkInts {
public:
    explicit WorkInts(std::size_t size) : size_(size) {
        if (size > SMALL) pooled_.emplace(size);
    }
    WorkInts(const WorkInts&) = delete;
    WorkInts& operator=(const WorkInts&) = delete;

    // The first cell.
    int* data() { return pooled_ ? pooled_->data() : small_; }
    // The first cell, read only.
    const int* data() const { return pooled_ ? pooled_->data() : small_; }
    int& operator[](std::size_t k) { return data()[k]; }
    int operator[](std::size_t k) const { return data()[k]; }
    // The count of cells held.
    std::size_t size() const { return size_; }

private:
    static constexpr std::size_t SMALL = 64;
    int small_[SMALL];
    std::size_t size_;
    std::optional<ScratchInts> pooled_;
};

}  // namespace zolt
