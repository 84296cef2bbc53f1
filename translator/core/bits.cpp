/*
 * Bit operations on 32-bit words and vectors of them, an in-place sort, and search, comparison and
 * generation of token strings held as parallel token and operand arrays. The public bit routines
 * check the bit number before calling the unchecked helpers.
 */
#include "core/bits.h"

#include <utility>

#include "core/tokens.h"

namespace zolt {

namespace {

// Unsigned, so that bit 31 can be shifted and masked like the others; b must be 0 to 31.
constexpr std::uint32_t bitMask(int b) { return std::uint32_t{1} << b; }

void setBit(std::int32_t& word, int b) {
    word = static_cast<std::int32_t>(static_cast<std::uint32_t>(word) | bitMask(b));
}

void clearBit(std::int32_t& word, int b) {
    word = static_cast<std::int32_t>(static_cast<std::uint32_t>(word) & ~bitMask(b));
}

bool testBit(std::int32_t word, int b) { return (static_cast<std::uint32_t>(word) & bitMask(b)) != 0; }

}  // namespace

// A negative bit number names no bit of the vector: nothing is touched.

void BITSET(std::int32_t* vector, int N) {
    if (N < 0) return;
    // Bit 37 is bit 5 of word 1; the vector must reach word N / 32.
    setBit(vector[N / 32], N % 32);
}

void BITCLR(std::int32_t* vector, int N) {
    if (N < 0) return;
    clearBit(vector[N / 32], N % 32);
}

bool BITTST(const std::int32_t* vector, int N) {
    if (N < 0) return false;
    return testBit(vector[N / 32], N % 32);
}

void BITSET(std::int32_t& word, int N) {
    if (N >= 0 && N < 32) setBit(word, N);
}

void BITCLR(std::int32_t& word, int N) {
    if (N >= 0 && N < 32) clearBit(word, N);
}

bool BITTST(const std::int32_t& word, int N) { return N >= 0 && N < 32 && testBit(word, N); }

void UTSORT(std::int32_t* list, int n) {
    if (n < 2) return;
    // The gaps are 1, 4, 13 and so on: n = 20 starts at 13, then 4, and the pass at 1 leaves the
    // list ascending.
    int gap = 1;
    while (3 * gap + 1 <= n) gap = 3 * gap + 1;
    for (; gap >= 1; gap /= 3) {
        for (int i = gap; i < n; ++i) {
            for (int j = i; j >= gap && list[j - gap] > list[j]; j -= gap)
                std::swap(list[j - gap], list[j]);
        }
    }
}

// The result is 1-based, so 0 can mean no match, an empty pattern or one longer than the string.
int UTKIDX(const std::int32_t* tokens, const std::int32_t* operands, int n,
           const std::int32_t* ptokens, const std::int32_t* poperands, int m) {
    if (m < 1 || m > n) return 0;
    for (int p = 0; p <= n - m; ++p) {
        int k = 0;
        while (k < m && tokens[p + k] == ptokens[k] && operands[p + k] == poperands[k]) ++k;
        if (k == m) return p + 1;
    }
    return 0;
}

bool UTEXEQ1(int n, const std::int32_t* tokens1, const std::int32_t* operands1,
             const std::int32_t* tokens2, const std::int32_t* operands2) {
    for (int k = 0; k < n; ++k)
        if (tokens1[k] != tokens2[k] || operands1[k] != operands2[k]) return false;
    return true;
}

void UTCOLON(int n, std::int32_t* tokens, std::int32_t* operands, int& length) {
    // The last group drops its comma: n = 2 gives 7 tokens, the one comma at index 3.
    length = n < 1 ? 0 : 4 * n - 1;
    static constexpr std::int32_t groupTok[4] = {NDUM3, NCOLON, NDUM3, NCOMMA};
    static constexpr std::int32_t groupOpd[4] = {-2, 0, -1, 0};
    for (int k = 0; k < length; ++k) {
        tokens[k] = groupTok[k % 4];
        operands[k] = groupOpd[k % 4];
    }
}

}  // namespace zolt
