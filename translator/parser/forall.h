// FORALL statements and constructs: the index triplets of every FORALL
// header of the unit are recorded in F4LSTK; PR4ALL appends XFORAL and, for
// a one-line FORALL statement, its assignment and XE4ALL.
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

void resetForallTable();

// The FORALL statement in the statement buffer: status 0, or 1 after
// message 475 or a full table (the statement is then copied as text).
void PR4ALL(int& status);

}  // namespace zolt
