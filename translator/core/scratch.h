// Work arrays of ints borrowed for the length of a call from a pool kept
// for the run, so that a routine called in a hot loop neither allocates nor
// clears its work room. The contents are whatever the last borrower left:
// a borrower reads only what it wrote.
#pragma once

#include <cstddef>

namespace zolt {

class ScratchInts {
public:
    explicit ScratchInts(std::size_t size);
    ~ScratchInts();
    ScratchInts(const ScratchInts&) = delete;
    ScratchInts& operator=(const ScratchInts&) = delete;

    // The first cell.
    int* data() { return cells_; }
    // The first cell, read only.
    const int* data() const { return cells_; }
    int& operator[](std::size_t k) { return cells_[k]; }
    int operator[](std::size_t k) const { return cells_[k]; }
    // The count of cells borrowed.
    std::size_t size() const { return size_; }

private:
    int* cells_;
    std::size_t size_;
    std::size_t room_;
};

}  // namespace zolt
