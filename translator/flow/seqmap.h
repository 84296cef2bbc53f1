#pragma once

#include <algorithm>
#include <cstddef>
#include <vector>

#include "core/xil.h"

namespace zolt {

// XIL entries by statement sequence number: the first entry noted under
// each number.
class StatementsBySeq {
public:
    // Forgets every entry noted.
    void clear() { bySeq_.assign(1, 0); }
    // Notes entry E under its sequence number unless one is there already.
    void note(int e) {
        const int s = SEQ(e);
        if (s < 1 || s > XILT_MAX * 4) return;
        const auto at = static_cast<std::size_t>(s);
        // Grown by halves at least: the numbers come in rising order.
        if (bySeq_.size() <= at) bySeq_.resize(std::max(at + 1, bySeq_.size() + bySeq_.size() / 2), 0);
        if (bySeq_[at] == 0) bySeq_[at] = e;
    }
    // The entry of statement SEQ; 0 when none was noted.
    int at(int seq) const {
        return seq >= 1 && seq < static_cast<int>(bySeq_.size()) ? bySeq_[static_cast<std::size_t>(seq)] : 0;
    }

private:
    std::vector<int> bySeq_{0};
};

}  // namespace zolt
