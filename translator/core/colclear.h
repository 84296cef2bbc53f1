// Clearing the used front of a table's columns: a table reset per unit
// clears only the entries up to its high-water mark, the rest being zero
// since the last whole reset.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdlib>
#include <cstdio>
#include <cstring>
#include <type_traits>

namespace zolt {

// Sets bytes to zero through the library's memset, out of line: a clear
// the compiler sees bounded is otherwise made an inline string instruction,
// slow to start on the few entries most clears have.
void zeroBytes(void* at, std::size_t bytes);

// A store of N zero bytes at p.
template <std::size_t N>
inline void zeroStoreOf(unsigned char* p) {
    static constexpr unsigned char zero[N] = {};
    std::memcpy(p, zero, N);
}

// 4 to 32 bytes set to zero by two stores that may overlap, in the caller:
// most per-unit clears are of a few entries, and a call costs more than
// the stores. False for other sizes, left to zeroBytes.
inline bool zeroFewBytes(void* at, std::size_t bytes) {
    auto* p = static_cast<unsigned char*>(at);
    if (bytes >= 16 && bytes <= 32) {
        zeroStoreOf<16>(p);
        zeroStoreOf<16>(p + bytes - 16);
    } else if (bytes >= 8 && bytes < 16) {
        zeroStoreOf<8>(p);
        zeroStoreOf<8>(p + bytes - 8);
    } else if (bytes >= 4 && bytes < 8) {
        zeroStoreOf<4>(p);
        zeroStoreOf<4>(p + bytes - 4);
    } else {
        return false;
    }
    return true;
}

// The first n entries of a column set to zero.
template <class T>
inline void zeroEntries(T* column, std::size_t n) {
    if constexpr (std::is_arithmetic_v<T>)
        zeroBytes(column, n * sizeof(T));
    else
        std::fill_n(column, n, T{});
}

// The same for the clears of a unit's start, most of a few entries: up to
// 32 bytes are stored here, without the call.
template <class T>
inline void zeroFewEntries(T* column, std::size_t n) {
    if constexpr (std::is_arithmetic_v<T>)
        if (zeroFewBytes(column, n * sizeof(T))) return;
    zeroEntries(column, n);
}

// Checking builds: an entry past the mark was written unseen.
template <class T, std::size_t N>
inline void checkClearPast([[maybe_unused]] const T (&column)[N], [[maybe_unused]] std::size_t n,
                           [[maybe_unused]] int high) {
#ifdef ZOLT_CHECK_RESETS
    for (std::size_t k = n; k < N; ++k)
        if (column[k] != T{}) {
            std::fprintf(stderr, "zoltx: table entry %zu past the high-water mark %d not clear\n", k, high);
            std::abort();
        }
#endif
}

// The number of entries 0..high within a column of N.
template <std::size_t N>
constexpr std::size_t frontCount(int high) {
    return high < 0 ? 0 : std::min(static_cast<std::size_t>(high) + 1, N);
}

// Entries 0..high of a column set to zero (high past the end: the whole
// column).
template <class T, std::size_t N>
inline void clearFront(T (&column)[N], int high) {
    const std::size_t n = frontCount<N>(high);
    zeroEntries(column, n);
    checkClearPast(column, n, high);
}

// clearFront for the per-unit resets run at each unit's start.
template <class T, std::size_t N>
inline void clearUnitFront(T (&column)[N], int high) {
    const std::size_t n = frontCount<N>(high);
    zeroFewEntries(column, n);
    checkClearPast(column, n, high);
}

// Rows 0..high of a table stored row by row set to zero, for the per-unit
// resets (high past the end: every row).
template <class T, std::size_t N, std::size_t M>
inline void clearUnitRows(T (&rows)[N][M], int high) {
    static_assert(std::is_arithmetic_v<T>);
    const std::size_t n = frontCount<N>(high);
    if (!zeroFewBytes(rows, n * sizeof(rows[0]))) zeroBytes(rows, n * sizeof(rows[0]));
#ifdef ZOLT_CHECK_RESETS
    for (std::size_t k = n; k < N; ++k)
        for (std::size_t c = 0; c < M; ++c)
            if (rows[k][c] != T{}) {
                std::fprintf(stderr, "zoltx: table row %zu past the high-water mark %d not clear\n", k, high);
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
