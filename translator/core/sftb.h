// The statement function table: statement-function bodies and other short
// strings of the declaration part, each stored once. An entry at p of L
// tokens: TOK[p] = L, TOK[p+1..p+L] the tokens; PNT[p] the header word (0
// when made; the parser puts a statement function's dummy count there),
// PNT[p+1..p+L] the pointer words. Dimension references name an entry by its
// position negated.
#pragma once

#include <cstdint>

namespace zolt {

inline constexpr int SFTB_MAX = 8999;        // words 1..SFTB_MAX
inline constexpr int SFTB_ADD_LIMIT = 8978;  // SFTADD uses no word past it

struct Sftb {
    std::int32_t TOK[SFTB_MAX + 1] = {};
    std::int32_t PNT[SFTB_MAX + 1] = {};
    int next = 1;  // next free word
};

extern Sftb SFTB;

// Load state: the table empty.
void resetSftb();
// Start of a unit: the table empty.
void sftbUnitStart();

// The position of an entry holding TOK/PNT[1..n], found or added; 0 when the
// table is full.
int SFTADD(int n, const int* TOK, const int* PNT);

// Copies entry p into TOK/PNT[1..n]; n = 0 when p names no entry.
void SFTGET(int p, int* TOK, int* PNT, int& n);

// Whether the dimension reference ref (a CTAB position, or an SFTB entry
// negated) stands for TOK/PNT[1..n]: 4 when it does, -1 when not. An SFTB
// string matches only when none of its variables is ever defined.
int SFDLCMPR(int ref, int n, const int* TOK, const int* PNT);

}  // namespace zolt
