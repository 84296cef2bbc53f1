// Token strings as the dependence tests handle them: 1-based token and
// pointer columns with their length, read from the stride/offset table or
// the expression table, simplified and compared.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

#include "expr/expcln.h"

namespace zolt {

// A column of ROOM entries that reads zero wherever nothing was written.
// Its storage is made at the first write and cleared only as far as it is
// written: the entries below the clear mark are valid, those above are
// zero to a reader. A caller taking the raw pointer gets the whole room
// cleared, or (upTo) the entries it names, when it writes no further.
class DepCol {
public:
    static constexpr std::size_t ROOM = EXPCLN_MAX + 4;

    DepCol() = default;
    DepCol(const DepCol& o) { copyFrom(o); }
    DepCol(DepCol&& o) noexcept : cells_(o.cells_), clear_(o.clear_) {
        o.cells_ = nullptr;
        o.clear_ = 0;
    }
    DepCol& operator=(const DepCol& o) {
        if (this != &o) copyFrom(o);
        return *this;
    }
    DepCol& operator=(DepCol&& o) noexcept {
        if (this != &o) {
            release(cells_);
            cells_ = o.cells_;
            clear_ = o.clear_;
            o.cells_ = nullptr;
            o.clear_ = 0;
        }
        return *this;
    }
    ~DepCol() {
        if (cells_ != nullptr) release(cells_);
    }

    int operator[](std::size_t i) const { return i < clear_ ? cells_[i] : 0; }
    int& operator[](std::size_t i) {
        upTo(i);
        return cells_[i];
    }
    // Entries 0..last valid; the pointer stays the column's.
    int* upTo(std::size_t last) const {
        if (last < clear_) return cells_;  // clear_ > 0: storage made
        return grow(last);
    }
    // Entries 1..last for a caller that writes every one of them: only
    // entry 0 is cleared, as a reader may find it.
    int* fill(std::size_t last) {
        if (last < clear_) return cells_;
        if (cells_ == nullptr) cells_ = take();
        if (clear_ == 0) cells_[0] = 0;
        clear_ = last < ROOM ? last + 1 : ROOM;
        return cells_;
    }
    int* data() { return upTo(ROOM - 1); }
    const int* data() const { return upTo(ROOM - 1); }
    static constexpr std::size_t size() { return ROOM; }

private:
    // Makes entries up to last valid: storage taken first if there is none.
    int* grow(std::size_t last) const;
    // Storage comes from a pool kept for the run: a column made and dropped
    // in a hot loop costs no allocation after the first.
    static int* take();
    // Gives storage back to the pool (freed when the pool is full).
    static void release(int* cells) noexcept;

    // Copies the words of o that were ever written.
    void copyFrom(const DepCol& o) {
        clear_ = 0;
        if (o.clear_ == 0) return;
        if (cells_ == nullptr) cells_ = take();
        std::memcpy(cells_, o.cells_, o.clear_ * sizeof(int));
        clear_ = o.clear_;
    }
    mutable int* cells_ = nullptr;
    mutable std::size_t clear_ = 0;
};

struct DepStr {
    DepCol tok, pnt;  // positions 1..n, room for the clean-up
    int n = 0;
    // The columns for a reader of 1..n and the word after: only those are
    // made valid.
    const int* toks() const { return tok.upTo(static_cast<std::size_t>(n < 0 ? 0 : n) + 1); }
    // The pointer column, made valid the same way.
    const int* pnts() const { return pnt.upTo(static_cast<std::size_t>(n < 0 ? 0 : n) + 1); }
};

// The SOTB string id (empty for an id that names no entry).
DepStr depFromSotb(int id);
// The expression-table string id.
DepStr depFromExpr(int id);
// Tokens and pointers given as 1-based columns.
DepStr depFromTokens(const int* tok, const int* pnt, int n);

// Tokens and pointer words equal.
bool depSame(const DepStr& a, const DepStr& b);
// Simplifies the string in place.
void depClean(DepStr& s);
// A followed by B and the operator (the string A op B), simplified.
DepStr depCombine(const DepStr& a, const DepStr& b, int op);
// A single INTEGER constant: its value.
bool depIntConst(const DepStr& s, int& value);
// The SOTB string id is a single INTEGER constant: its value. The answer of
// depIntConst(depFromSotb(id), value), read in place.
bool sotbIntConst(int id, int& value);
// The difference A - B: 0 equal; a constant sets value and answers 1;
// 0 when it is not a constant, -1 when it cannot be found.
int depDiff(const DepStr& a, const DepStr& b, int& value);
// A string of one integer constant.
DepStr depConst(int value);
// Enters the string in SOTB; its id, or 0.
int depToSotb(DepStr s);
// Replaces every NIDENT operand sym by the string r; false when a result
// would exceed max tokens.
bool depReplace(DepStr& s, int sym, const DepStr& r, int max);
// The string holds the operand (token, pointer).
bool depHas(const DepStr& s, int tok, int pnt);

}  // namespace zolt
