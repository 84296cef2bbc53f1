// The DO-loop table: 43 parallel columns of 800 words, indexed by loop
// number. Loop 1 is the root of the unit's chains.
#pragma once

#include <cstdint>

namespace zolt {

inline constexpr int DOTB_MAX = 799;  // loops 1..DOTB_MAX
inline constexpr int DOTB_COLS = 43;

// Named columns.
enum DoCol : int {
    LABL = 0, INDX = 1, STR = 2, END = 3, INC = 4, VL = 5, XST = 6, XED = 7,
    DODIRS = 8, PRB = 9, NST = 10, LV = 11, DEPP = 16, POU = 17, NEXT = 18,
    LAST = 19, NXTP = 22, LSTP = 23, LVLP = 24, DOBITS = 32, PDP = 33,
    DOBIT3 = 34, DOBIT4 = 36, DOBIT5 = 37, DOBITU = 38, DOBITC = 39,
};

struct Dotb {
    std::int32_t C[DOTB_COLS][DOTB_MAX + 1] = {};
    int count = 1;     // highest loop number in use
    int depth = 0;     // loops open on DOST
    int DOST[DOTB_MAX + 1] = {};  // open-loop stack; DOST[0] is the hole count
    int DOCUR = 0;     // loop under analysis
    int DONEST = 1;    // first loop of the nest under work
    int DONSTE = 0;    // last loop of that nest
};

extern Dotb DOTB;

void resetDotb();

inline std::int32_t& DO(int col, int loop) { return DOTB.C[col][loop]; }

}  // namespace zolt
