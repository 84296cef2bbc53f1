// The array table ARTB: the array references of the loop under analysis.
// Operands of token kinds NVECC and NARRCN point into it. Every column has
// one slot after the last entry: the scratch entry of a mapped copy.
#pragma once

#include <cstdint>

namespace zolt {

inline constexpr int ARTB_MAX = 798;
inline constexpr int ARTB_DIMS = 7;
inline constexpr int ARTB_SCRATCH = ARTB_MAX + 1;

// Kinds of reference (KD).
inline constexpr int AK_CONFORM = 0;   // made by the conformability pass
inline constexpr int AK_STORE = 1;     // loop-invariant element stored
inline constexpr int AK_VECTOR = 2;    // carries the loop index, indirect, or whole array
inline constexpr int AK_PROMOTED = 7;  // loop-invariant element held in a temporary
inline constexpr int AK_FETCH = 8;     // loop-invariant element fetched
inline constexpr int AK_BOTH = 11;     // loop-invariant element stored and fetched

// Flag bits (FG).
// outside every mask, scalar IF, block of class 2 and invariant block IF
inline constexpr int AF_UNCONDITIONAL = 1;
inline constexpr int AF_OUTER = 2;      // a subscript depends on an outer index
inline constexpr int AF_MARKED = 3;     // dependence already marked
inline constexpr int AF_LINEAR = 4;     // linearised: the index runs in two dimensions
inline constexpr int AF_OUTOFF = 8;     // outer index in the offset, stride differs
inline constexpr int AF_MAPPED = 9;     // matched through the loop-pair map
inline constexpr int AF_INDIRECT = 13;  // indirect through a loop-dependent element

struct Artb {
    int count = 0;                                    // entries in use (PT word 0)
    std::int32_t PT[ARTB_MAX + 2] = {};               // the array symbol
    std::int32_t KD[ARTB_MAX + 2] = {};               // kind of reference
    std::int32_t OP[ARTB_MAX + 2] = {};               // SOTB string of the conformability pass
    std::int32_t SP[ARTB_MAX + 2] = {};               // element spacing; kind 7: the temporary
    std::int32_t ST[ARTB_MAX + 2] = {};               // stride of the loop index, 0 invariant
    std::int32_t SS[ARTB_DIMS + 1][ARTB_MAX + 2] = {};  // subscript (offset) strings by dimension
    std::int32_t VD[ARTB_MAX + 2] = {};               // vector dimension; <0 indirect; -1 whole
    std::int32_t NS[ARTB_MAX + 2] = {};               // subscript count
    std::int32_t LK[ARTB_MAX + 2] = {};               // next entry of the chain
    std::int32_t LH[ARTB_MAX + 2] = {};               // list of the storing statements
    std::int32_t RH[ARTB_MAX + 2] = {};               // list of the fetching statements
    std::int32_t FG[ARTB_MAX + 2] = {};               // flag bits
    int high = 0;  // highest count since the last clear
};

extern Artb ARTB;

// Load state: no array references.
void resetArtb();
// The same state at a unit's start, clearing only the entries used since
// the last clear (and the scratch entry).
void clearArtbUnit();

// Sets the count of entries in use, keeping the high-water mark.
inline void setArtbCount(int n) {
    ARTB.count = n;
    if (n > ARTB.high) ARTB.high = n;
}

// A slot of the table, scratch entry included.
constexpr bool artbSlot(int e) { return e >= 1 && e <= ARTB_SCRATCH; }

// Copies every column of entry from into entry to.
void artbCopy(int from, int to);

}  // namespace zolt
