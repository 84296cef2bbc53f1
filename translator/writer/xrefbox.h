// The called-routine box: comment lines at the head of a unit that list
// the subroutines and functions it calls (layout letter R).
#pragma once

#include <string>
#include <vector>

namespace zolt {

inline constexpr int XREF_WIDTH = 63;  // every box line, asterisk in the last column

// The box lines for the called-routine list (comment character cc, lower
// case texts when lower): star, empty, title, empty, the name lines or the
// no-routine row, empty, star.
std::vector<std::string> calledRoutineBox(char cc, bool lower);

// Writes the box to the output and (letter N) the listing, then empties
// the called-routine list.
void TDYXRF();

}  // namespace zolt
