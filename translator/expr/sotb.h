// The stride/offset table: subscript, stride, offset and bound strings,
// each stored once. An entry at p of L tokens: TOK[p] = L, TOK[p+1..p+L] the
// tokens; PNT[p] = CLEAN, PNT[p+1..p+L] the pointer words. The position is
// the entry's id. CLEAN is 0 for a clean string, the id of its clean copy,
// SOTB_NOT_SIMPLIFIED, or the negated id of a kept copy in the expression
// table.
#pragma once

#include <cstdint>

namespace zolt {

inline constexpr int SOTB_MAX = 24999;             // words 1..SOTB_MAX
inline constexpr int SOTB_ADD_LIMIT = 24998;       // count + n above it is full
inline constexpr int SOTB_COLLECT_AT = 17500;      // seven tenths of the table
inline constexpr int SOTB_NOT_SIMPLIFIED = 100000;
inline constexpr int SOTB_FREED = -123;            // first token of a freed entry

struct Sotb {
    std::int32_t TOK[SOTB_MAX + 1] = {};
    std::int32_t PNT[SOTB_MAX + 1] = {};
    int count = 0;           // last word in use
    bool collected = false;  // entries were freed in this unit

    std::int32_t& LEN(int p) { return TOK[p]; }
    std::int32_t& CLEAN(int p) { return PNT[p]; }
};

extern Sotb SOTB;

// The clean-up SOTADD simplifies new strings with (EXPCLN; tests put their own).
using SotbCleaner = void (*)(int* TOK, int* PNT, int& LEN, int NSTART);
extern SotbCleaner sotbCleaner;

// Load state: entry 1 (the constant 1) made.
void resetSotb();
// Start-up: makes entry 1, the one-token string of the integer 1.
void sotbStartup();
// Start of a unit: count 2, not collected.
void sotbUnitStart();

// Finds or adds TOK/PNT[1..n] and gives its id, or the id of its clean copy;
// -1 when the table is full. A string simplified on the way in is written
// back into TOK, PNT and n.
int SOTADD(int& n, int* TOK, int* PNT);

// Copies entry id into TOK/PNT[1..n]; an id that names no entry leaves all
// unchanged.
void SOTGET(int id, int* TOK, int* PNT, int& n);

// SOTADD, and for a new clean entry also a kept copy in the expression table.
int ESOTEXT(int& n, int* TOK, int* PNT);

// From seven tenths full on, frees every entry that mentions a loop index and
// is not held by the DO-loop table.
void SOTGBC();

}  // namespace zolt
