// The switch text and its parser.
#pragma once

#include <string>

#include "core/cells.h"

namespace zolt {

inline constexpr int SWITCH_TEXT_MAX = 256;

struct SwitchText {
    Cell SWTEXT[SWITCH_TEXT_MAX + 1];  // cells 1..SWLEN
    int SWLEN = 1;
    SwitchText();
};

extern SwitchText SWT;

void resetSwitchText();

// The first n characters of the switch text (blank beyond its length).
std::string switchTextPrefix(int n);

// Writes the option listing line to the listing.
void LSTOPT();

}  // namespace zolt
