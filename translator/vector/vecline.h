// The vectoriser's current statement (an XIL entry made current for the
// entries appended next and for the line of the messages issued meanwhile)
// and copies of stored token strings.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace zolt {

// Makes entry e current: XILCUR, its line, sequence number and basic block,
// and the message line.
void makeCurrent(int e);

// Makes entry e current for the lifetime of the object; the message line is
// put back afterwards.
class AtEntry {
public:
    explicit AtEntry(int e);
    ~AtEntry();
    AtEntry(const AtEntry&) = delete;
    AtEntry& operator=(const AtEntry&) = delete;

private:
    int line_;
};

// One column of a token copy: a short string is held in place, a longer
// one on the heap, so that the copies a loop's trial makes allocate nothing.
class TokenCol {
public:
    static constexpr std::size_t IN_PLACE = 32;

    // Makes size cells, all zero.
    void zeroed(std::size_t size) {
        size_ = size;
        if (size <= IN_PLACE) {
            heap_.clear();
            std::fill(cells_, cells_ + size, 0);
        } else {
            heap_.assign(size, 0);
        }
    }
    // The first cell.
    std::int32_t* data() { return size_ <= IN_PLACE ? cells_ : heap_.data(); }
    // The first cell, read only.
    const std::int32_t* data() const { return size_ <= IN_PLACE ? cells_ : heap_.data(); }
    std::int32_t& operator[](std::size_t k) { return data()[k]; }
    std::int32_t operator[](std::size_t k) const { return data()[k]; }
    // The count of cells.
    std::size_t size() const { return size_; }
    // Same count of cells, each the same.
    bool operator==(const TokenCol& o) const {
        return size_ == o.size_ && std::equal(data(), data() + size_, o.data());
    }

private:
    // Written by zeroed() before any read: not cleared at construction.
    std::int32_t cells_[IN_PLACE];
    std::vector<std::int32_t> heap_;
    std::size_t size_ = 0;
};

// A token string copied out of SOTB, 1-based, with room for two more
// tokens after its end.
struct TokenCopy {
    TokenCol tok, pnt;
    int n = 0;
};

// The tokens of SOTB string id; empty for an id outside the table.
TokenCopy sotbCopy(int id);

}  // namespace zolt
