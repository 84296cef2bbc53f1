// The FORALL table: the index triplets of every FORALL header of the unit.
#pragma once

#include <cstdint>

namespace zolt {

inline constexpr int F4LSTK_MAX = 399;

struct ForallTable {
    int count = 0;
    std::int32_t index[F4LSTK_MAX + 1] = {};   // index variable's symbol
    std::int32_t lower[F4LSTK_MAX + 1] = {};   // SOTB string
    std::int32_t upper[F4LSTK_MAX + 1] = {};   // SOTB string
    std::int32_t stride[F4LSTK_MAX + 1] = {};  // SOTB string, or 1 when none is written
};

extern ForallTable F4LSTK;

// Load state: no FORALL headers.
void resetForallTable();

}  // namespace zolt
