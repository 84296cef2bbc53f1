// Clearing the used front of a table's columns: a table reset per unit
// clears only the entries up to its high-water mark, the rest being zero
// since the last whole reset.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdlib>
#include <cstdio>
#include <type_traits>

namespace zolt {

// Sets bytes to zero through the library's memset, out of line: a clear
// the compiler sees bounded is otherwise made an inline string instruction,
// slow to start on the few entries most clears have.
void zeroBytes(void* at, std::size_t bytes);

// The first n entries of a column set to zero.
template <class T>
inline void zeroEntries(T* column, std::size_t n) {
    if constexpr (std::is_arithmetic_v<T>)
        zeroBytes(column, n * sizeof(T));
    else
        std::fill_n(column, n, T{});
}

// Entries 0..high of a column set to zero (high past the end: the whole
// column).
template <class T, std::size_t N>
inline void clearFront(T (&column)[N], int high) {
    const std::size_t n = high < 0 ? 0 : std::min(static_cast<std::size_t>(high) + 1, N);
    zeroEntries(column, n);
#ifdef ZOLT_CHECK_RESETS
    // Checking builds: an entry past the mark was written unseen.
    for (std::size_t k = n; k < N; ++k)
        if (column[k] != T{}) {
            std::fprintf(stderr, "zoltx: table entry %zu past the high-water mark %d not clear\n", k, high);
            std::abort();
        }
#endif
}

// Entries 0..high and low..end set to zero: a column filled from both ends.
template <class T, std::size_t N>
inline void clearEnds(T (&column)[N], int high, int low) {
    const std::size_t n = high < 0 ? 0 : std::min(static_cast<std::size_t>(high) + 1, N);
    const std::size_t m = std::max(n, low < 0 ? std::size_t{0} : std::min(static_cast<std::size_t>(low), N));
    zeroEntries(column, n);
    zeroEntries(column + m, N - m);
#ifdef ZOLT_CHECK_RESETS
    for (std::size_t k = n; k < m; ++k)
        if (column[k] != T{}) {
            std::fprintf(stderr, "zoltx: table entry %zu between the fill marks %d and %d not clear\n", k, high, low);
            std::abort();
        }
#endif
}

}  // namespace zolt
