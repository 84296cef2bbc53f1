// Bit vectors and small utilities on integer lists and token strings.
//
// A bit vector is an array of 32-bit words numbered from 1: bit N (from 0)
// is bit N mod 32 of word N/32 + 1. The routines take a pointer to word 1;
// a single flag word is a vector of one word.
#pragma once

#include <cstdint>

namespace zolt {

// Sets bit N of a vector of 32-bit words (bit N % 32 of word N / 32); nothing
// for N below 0.
void BITSET(std::int32_t* vector, int N);
// Clears bit N of a vector of 32-bit words; nothing for N below 0.
void BITCLR(std::int32_t* vector, int N);
// True when bit N of a vector of 32-bit words is set; false for N below 0.
bool BITTST(const std::int32_t* vector, int N);

// Sets bit N (0..31) of one flag word; nothing for N outside.
void BITSET(std::int32_t& word, int N);
// Clears bit N (0..31) of one word; nothing for N outside.
void BITCLR(std::int32_t& word, int N);
// True when bit N (0..31) of one word is set; false for N outside.
bool BITTST(const std::int32_t& word, int N);

// Sorts list[0..n-1] ascending in place (Shell sort, gaps 1, 4, 13, 40 ...).
void UTSORT(std::int32_t* list, int n);

// The first position (from 1) at which the m-pair pattern occurs in the
// n-pair token string; 0 when none or m is outside 1..n. Arrays start at
// position 1.
int UTKIDX(const std::int32_t* tokens, const std::int32_t* operands, int n,
           const std::int32_t* ptokens, const std::int32_t* poperands, int m);

// True when the two n-pair token strings are equal pair by pair.
bool UTEXEQ1(int n, const std::int32_t* tokens1, const std::int32_t* operands1,
             const std::int32_t* tokens2, const std::int32_t* operands2);

// n section triplets ":" joined by commas: NDUM3(-2) NCOLON NDUM3(-1), with
// NCOMMA between them; length = 4n - 1 (0 when n < 1). The arrays need
// 4n - 1 places.
void UTCOLON(int n, std::int32_t* tokens, std::int32_t* operands, int& length);

}  // namespace zolt
