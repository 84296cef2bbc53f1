// The called-routine list: the subroutines and functions a unit calls, in
// the order first met, collected while the unit is parsed (layout letter R)
// and written as a comment box when the unit is written.
#pragma once

namespace zolt {

inline constexpr int CALLED_MAX = 200;

struct CalledRoutines {
    int count = 0;
    int SYMS[CALLED_MAX + 1] = {};
    bool LONGNM = false;  // a listed routine's name is longer than 8 characters
};

extern CalledRoutines CALLED;

// Empties the list (start of every unit).
void resetCalledRoutines();

// Adds the routine's symbol once; past 200 routines message 41 and layout
// letter R is switched off.
void TDYART(int symbol);

}  // namespace zolt
