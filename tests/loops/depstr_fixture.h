// Token strings for the dependence tests, written as (token, pointer) pairs.
#pragma once

#include <cstddef>
#include <vector>

#include "loops/depstr.h"

namespace zolt::test {

inline DepStr str(const std::vector<int>& pairs) {
    std::vector<int> tok{0}, pnt{0};
    for (std::size_t i = 0; i + 1 < pairs.size(); i += 2) {
        tok.push_back(pairs[i]);
        pnt.push_back(pairs[i + 1]);
    }
    return depFromTokens(tok.data(), pnt.data(), static_cast<int>(tok.size()) - 1);
}

}  // namespace zolt::test
