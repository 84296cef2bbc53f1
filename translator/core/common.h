// The COMMON table: per unit, the member symbols of every COMMON block in
// order, as runs of words: at a run's position r the block symbol, at r+1
// the member count n, at r+2..r+1+n the members. A freed run keeps its
// place with its first word negative and its count giving its slots. The
// offset table beside it holds each member's byte offset in its block.
// Word 0 is the next free position.
#pragma once

#include <cstdint>

namespace zolt {

inline constexpr int CMNTAB_SIZE = 12500;   // words 0..CMNTAB_SIZE-1
inline constexpr int PAD_BYTES = 24;        // padding between large arrays
inline constexpr int PAD_ELEMENTS = (PAD_BYTES + 3) / 4;

struct CommonTable {
    std::int32_t W[CMNTAB_SIZE] = {};    // word 0: next free position
    std::int32_t OFF[CMNTAB_SIZE] = {};  // byte offsets, 0 at run headers
    int high = 1;                        // highest next free position since the last reset
};

extern CommonTable CMN;

// Load state and a unit's start: next free position 1, word 1 0.
void resetCommonTable();

// The next free word of the COMMON table.
inline int cmnNext() { return CMN.W[0]; }

// Adds n member symbols (members[0..n-1]) to the block's run.
void ADDCMN(int block, int n, const int* members);
// Offsets of every live run.
void CMNOFF();
// Offsets of the run at r; its last member is marked BS2LSINC.
void CMNOFS(int r);
// The block's size in bytes; 0 when it has no run.
int CMNSIZ(int block);
// The block's live run: first = r+2, countPos = r+1; 0 and -1 when none.
void GETCMN(int block, int& first, int& countPos);
// Reorders misaligned blocks; status 4 when one was reordered.
void ALIGNMT(int& status);
// Inserts padding arrays between large array members; status 4 when
// padding was made.
void PADBTWN(int& status);

}  // namespace zolt
