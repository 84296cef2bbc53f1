/*
 * Checks bit operations on arrays of 32-bit words and on a single word, an in-place integer sort,
 * and the search, comparison and filling of token strings. A token string is held as two parallel
 * arrays, tokens and operands, so the last three tests pass both arrays side by side. Most tests
 * walk a table of cases and compare whole vectors, which exposes a stray write in a neighbouring
 * word as well as a wrong result.
 */
#include "core/bits.h"

#include <algorithm>
#include <random>
#include <vector>

#include <gtest/gtest.h>

#include "core/tokens.h"

namespace zolt {
namespace {

using Words = std::vector<std::int32_t>;

// Bit N lives in word N / 32 at position N % 32, counted from the lowest bit. For N = 70 that is
// word 2, position 6, value 64; N = 31 is the sign bit, hence INT32_MIN.
TEST(Bits, SetClearTestAcrossWords) {
    struct Case { int N; Words after; };
    const Case cases[] = {
        {0, {1, 0, 0}},
        {1, {2, 0, 0}},
        {31, {INT32_MIN, 0, 0}},
        {32, {0, 1, 0}},
        {63, {0, INT32_MIN, 0}},
        {64, {0, 0, 1}},
        {70, {0, 0, 64}},
    };
    for (const Case& c : cases) {
        Words v(3, 0);
        BITSET(v.data(), c.N);
        EXPECT_EQ(v, c.after) << "N=" << c.N;
        for (int n = 0; n < 96; ++n) EXPECT_EQ(BITTST(v.data(), n), n == c.N) << "N=" << c.N << " n=" << n;
        BITSET(v.data(), c.N);  // setting twice changes nothing
        EXPECT_EQ(v, c.after);

        // Starting from all ones shows a clear that takes more than its own bit, which an all-zero
        // array would hide.
        Words full(3, -1);
        BITCLR(full.data(), c.N);
        for (int n = 0; n < 96; ++n) EXPECT_EQ(BITTST(full.data(), n), n != c.N) << "N=" << c.N << " n=" << n;
    }
}

// The word is tried once as all zeros and once as all ones, so both a wrong set and a wrong clear
// would show.
TEST(Bits, NegativeBitNumberTouchesNothing) {
    std::int32_t v[2] = {0, 0};
    BITSET(v, -1);
    EXPECT_EQ(v[0], 0);
    v[0] = -1;
    BITCLR(v, -1);
    EXPECT_EQ(v[0], -1);
    EXPECT_FALSE(BITTST(v, -1));
}

// These calls pass the word itself rather than a pointer, so valid bit numbers end at 31 and
// anything else is ignored.
TEST(Bits, SingleFlagWord) {
    std::int32_t w = 0;
    BITSET(w, 22);
    EXPECT_EQ(w, 1 << 22);
    EXPECT_TRUE(BITTST(w, 22));
    BITSET(w, 32);  // no second word to reach
    BITSET(w, -1);
    EXPECT_EQ(w, 1 << 22);
    EXPECT_FALSE(BITTST(w, 32));
    BITCLR(w, 22);
    EXPECT_EQ(w, 0);
}

TEST(Bits, Utsort) {
    struct Case { Words in; Words out; };
    const Case cases[] = {
        {{5, 1, 4, 1}, {1, 1, 4, 5}},
        {{}, {}},
        {{3}, {3}},
        {{2, 1}, {1, 2}},
        {{-3, 7, 0, -3, INT32_MIN, INT32_MAX}, {INT32_MIN, -3, -3, 0, 7, INT32_MAX}},
        {{13, 12, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1}, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13}},
    };
    for (const Case& c : cases) {
        Words v = c.in;
        UTSORT(v.data(), static_cast<int>(v.size()));
        EXPECT_EQ(v, c.out);
    }

    // Lengths around the gap steps 4, 13, 40, 121, against a known sort.
    std::mt19937 gen(7);
    // Each gap is tried one below, at and one above its length. Values run from -25 to 24, so the
    // longer inputs are full of duplicates, and the fixed seed repeats the same data on each run.
    for (int n : {3, 4, 5, 12, 13, 14, 39, 40, 41, 120, 121, 122, 1000}) {
        Words v(n);
        for (auto& x : v) x = static_cast<std::int32_t>(gen() % 50) - 25;
        Words want = v;
        std::sort(want.begin(), want.end());
        UTSORT(v.data(), n);
        EXPECT_EQ(v, want) << "n=" << n;
    }
}

// The element past n is the smallest, so a sort that reached it would move it to the front.
TEST(Bits, UtsortLeavesElementsBeyondN) {
    Words v{3, 2, 1, 0};
    UTSORT(v.data(), 3);
    EXPECT_EQ(v, (Words{1, 2, 3, 0}));
}

// The result is a position counted from 1, and 0 means not found. Tokens and operands must both
// agree: pattern {2, 1} with operands {9, 7} matches the tokens at position 3, but the operand
// there is 3, so the answer is 0.
TEST(Bits, Utkidx) {
    const Words tok{1, 15, 2, 1, 15, 2, 14};
    const Words opd{7, 0, 3, 7, 0, 4, 0};
    struct Case { Words ptok, popd; int at; };
    const Case cases[] = {
        {{1, 15, 2}, {7, 0, 3}, 1},
        {{1, 15, 2}, {7, 0, 4}, 4},   // tokens match at 1, operand only at 4
        {{2}, {4}, 6},
        {{14}, {0}, 7},
        {{15}, {0}, 2},               // first of two
        {{1, 15, 2, 1, 15, 2, 14}, {7, 0, 3, 7, 0, 4, 0}, 1},
        {{2, 1}, {9, 7}, 0},
        {{}, {}, 0},                  // empty pattern
    };
    for (const Case& c : cases)
        EXPECT_EQ(UTKIDX(tok.data(), opd.data(), 7, c.ptok.data(), c.popd.data(), static_cast<int>(c.ptok.size())), c.at);

    // A pattern longer than the string.
    const Words longTok{1, 15, 2, 1, 15, 2, 14, 14};
    const Words longOpd(8, 0);
    EXPECT_EQ(UTKIDX(tok.data(), opd.data(), 7, longTok.data(), longOpd.data(), 8), 0);
    // The pattern is the string's own first three pairs, so reading past the given length of 2
    // would report a match at 1.
    EXPECT_EQ(UTKIDX(tok.data(), opd.data(), 2, tok.data(), opd.data(), 3), 0);
}

TEST(Bits, Utexeq1) {
    const Words t1{1, 15, 2}, o1{5, 0, 9};
    struct Case { Words t2, o2; int n; bool equal; };
    const Case cases[] = {
        {{1, 15, 2}, {5, 0, 9}, 3, true},
        {{1, 16, 2}, {5, 0, 9}, 3, false},
        {{1, 15, 2}, {5, 0, 8}, 3, false},
        {{1, 15, 3}, {5, 0, 8}, 2, true},  // only n pairs compared
        {{9}, {9}, 0, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(UTEXEQ1(c.n, t1.data(), o1.data(), c.t2.data(), c.o2.data()), c.equal);
}

// For n dimensions the call writes 4n - 1 pairs: three per dimension and a comma between
// dimensions, so 2 gives 7 and 0 gives none.
TEST(Bits, Utcolon) {
    struct Case { int n; Words tok, opd; };
    const Case cases[] = {
        {2,
         {NDUM3, NCOLON, NDUM3, NCOMMA, NDUM3, NCOLON, NDUM3},
         {-2, 0, -1, 0, -2, 0, -1}},
        {1, {NDUM3, NCOLON, NDUM3}, {-2, 0, -1}},
        {0, {}, {}},
    };
    for (const Case& c : cases) {
        // The 99s mark untouched entries, and the odd starting length proves that the call stores
        // a length even for n = 0.
        Words tok(12, 99), opd(12, 99);
        int length = -5;
        UTCOLON(c.n, tok.data(), opd.data(), length);
        ASSERT_EQ(length, static_cast<int>(c.tok.size())) << "n=" << c.n;
        EXPECT_EQ(Words(tok.begin(), tok.begin() + length), c.tok);
        EXPECT_EQ(Words(opd.begin(), opd.begin() + length), c.opd);
        EXPECT_EQ(tok[length], 99) << "nothing written past the length";
    }
    EXPECT_EQ(NCOLON, 13);
}

}  // namespace
}  // namespace zolt
