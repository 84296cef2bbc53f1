// The state of translated loops that the writers of temporaries, sections
// and assignments read while a unit is written: the vectoriser's open
// sub-block stack and strip stack, the section-syntax word, and the
// writer's own name-only word and sub-block flag.
//
// The vector writer pushes the sub-block stack at each XBGNSB and cuts it
// back at XENDSB; the writers that supply subscripts themselves raise
// NAMONL and SUBBLK around their calls. The strip stack and SECSYN are read
// by TDYATM but set by no writer: the lengths of XVLSTR brackets are kept
// in the vector writer's own stack (VWW).
#pragma once

#include <cstdint>

#include "core/cells.h"

namespace zolt {

inline constexpr int SUBBLK_MAX = 20;  // open sub-blocks
inline constexpr int STRIP_MAX = 20;   // open strips
inline constexpr int STRIP_TEXT = 66;  // characters of the strips' vector-length text

struct SubBlock {
    int loop = 0;    // DO loop of the sub-block
    int second = 0;
    int index = 0;   // > 0 a symbol; <= 0 the negation is an operand pointer word
};

struct Strip {
    int offset = 0;  // expression id of the offset, 0 none
    int count = 0;
    int loop = 0;
};

struct VecBlockState {
    int SBCNT = 0;                  // open sub-blocks
    SubBlock SB[SUBBLK_MAX + 1];
    bool STRPON = false;            // strips are on
    int STRDEP = 0;                 // strips open
    Strip STRIP[STRIP_MAX + 1];
    int STRVLN = 0;                 // the strips' vector-length text
    Cell STRVL[STRIP_TEXT + 1] = {};
    bool SECSYN = false;            // a statement in array syntax is written
    bool NAMONL = false;            // temporaries are written by their names only
    bool SUBBLK = false;            // the statements of a vector sub-block are written
};

extern VecBlockState VBS;

// Load state: no sub-blocks, no strips.
void resetVecBlockState();

}  // namespace zolt
