// A set of marks over 0..N that a walk empties in constant time: each mark
// holds the number of the pass that set it, and a new pass only counts on.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>

namespace zolt {

template <std::size_t N>
class PassMarks {
public:
    // A new pass: every mark unset.
    void clear() {
        if (++pass_ == 0) {
            std::fill_n(mark_, N + 1, 0u);
            pass_ = 1;
        }
    }
    // True when mark k is set in this pass.
    bool test(std::size_t k) const { return mark_[k] == pass_; }
    // Sets mark k.
    void set(std::size_t k) { mark_[k] = pass_; }
    // Sets the mark; false when it was set already.
    bool insert(std::size_t k) {
        if (mark_[k] == pass_) return false;
        mark_[k] = pass_;
        return true;
    }

private:
    std::uint32_t pass_ = 1;
    std::uint32_t mark_[N + 1] = {};
};

}  // namespace zolt
