// Expression clean-up: a token string reduced to a short normal form
// (EXPCLN), the rounds of rewrite steps on its tree (TRECLN), the lighter
// simplification of the reverse Polish work string (SMPLFY) and the check of
// a bound or length expression (SPECEXPR).
#pragma once

#include <cstdint>

#include "expr/tree.h"

namespace zolt {

inline constexpr int EXPCLN_MAX = 2048;         // tokens of a string that is cleaned
inline constexpr int EXPCLN_KEEP_LONGER = -4321; // NSTART: no collection, result always kept
inline constexpr int EXPCLN_ROUNDS = 13;
inline constexpr int CLNCACHE_ENTRIES = 3;
inline constexpr int CLNCACHE_TOKENS = 20;      // strings cached: below 21 tokens

struct CleanCacheEntry {
    int inLen = 0;
    int inTok[CLNCACHE_TOKENS + 1] = {};
    int inPnt[CLNCACHE_TOKENS + 1] = {};
    int outLen = 0;  // -1: the input is kept
    int outTok[CLNCACHE_TOKENS + 1] = {};
    int outPnt[CLNCACHE_TOKENS + 1] = {};
    int stamp = 0;
};

struct CleanWords {
    int top = 0;                 // root of the tree being cleaned
    bool changed = false;        // a step rewrote the tree in this round
    bool changed2 = false;       // like-term collection merged terms in this round
    bool changedAtAll = false;   // the last TRECLN rewrote something
    bool collected = false;      // collection combined terms (read by the last constant step)
    bool restart = false;        // TRCBMU moved a sign into an enclosing sum
    bool divisorCancel = false;  // set by the dependence tests and the vectoriser around their calls
    bool cacheSwitch = false;    // results of short strings are cached while set
    // Integer named constants stay names (the Fortran 90 mode word).
    bool keepNamedConstants = false;
    WalkStack constStack;        // the constant steps' walks (and TRFNDP's)
    CleanCacheEntry cache[CLNCACHE_ENTRIES + 1];
    int stampCounter = 0;
};

extern CleanWords CLW;

// Load state: no clean-up under way, the cache empty.
void resetCleanWords();

// Messages held and counted for the unit: a step that said something
// changes the figure.
int cleanMessagesHeld();

// The words of symbol s that building and cleaning a tree read, packed
// into one: its type and kind. -1 for a symbol of which they read more (a
// named constant, an array, a character or equivalenced variable).
int plainSymbolWords(int s);

// True for a string of constants, loop indices, symbols with plain words
// and arithmetic alone: what a tree built from it reads is the constant
// table, the words (put in words[1..LEN]) and the string.
bool plainArithmeticWords(const int* TOK, const int* PNT, int LEN, std::int32_t* words);

// Cleans TOK/PNT[1..LEN] in place; LEN is updated. NSTART is the node base
// (0, or the node count of a tree the caller keeps), or EXPCLN_KEEP_LONGER,
// for which the arrays need room for EXPCLN_MAX tokens. The statement-error
// flag comes back as it was given.
void EXPCLN(int* TOK, int* PNT, int& LEN, int NSTART);

// Cleans the tree at ROOT; MODE odd collects like terms.
void TRECLN(int ROOT, int MODE);

// Simplifies the reverse Polish work string in place: named constants, the
// character folds and the write-back folds.
void SMPLFY();

// Checks the bound or length expression in the work string: STATUS -1 when an
// intrinsic it calls may not stand there.
void SPECEXPR(int& STATUS);

}  // namespace zolt
