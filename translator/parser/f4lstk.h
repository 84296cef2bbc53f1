// The FORALL table: the index triplets of the unit's FORALL headers. An
// XFORAL entry names its rows by the fill before its first row (P1) and the
// number of rows (P2).
#pragma once

namespace zolt {

inline constexpr int F4LSTK_MAX = 399;

struct F4lstk {
    int count = 0;                   // rows in use
    int IX[F4LSTK_MAX + 1] = {};     // index symbol
    int ST[F4LSTK_MAX + 1] = {};     // start, end and increment as SOTB strings
    int ED[F4LSTK_MAX + 1] = {};
    int INC[F4LSTK_MAX + 1] = {};
};

extern F4lstk F4LSTK;

void resetF4lstk();

}  // namespace zolt
