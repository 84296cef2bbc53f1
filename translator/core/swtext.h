// The switch text: the items of the command line or of a SWITCH directive
// as cells, which the switch parser reads and the listing heading prints.
#pragma once

#include <string>
#include <string_view>

#include "core/cells.h"

namespace zolt {

inline constexpr int SWITCH_TEXT_MAX = 256;

struct SwitchText {
    Cell SWTEXT[SWITCH_TEXT_MAX + 1];   // cells 1..SWLEN, blank beyond
    Cell SWTYPED[SWITCH_TEXT_MAX + 1];  // the text as typed, before case folding
    int SWLEN = 1;
    SwitchText();
};

extern SwitchText SWT;

// Load state: no switch text.
void resetSwitchText();

// Makes text (at most SWITCH_TEXT_MAX characters) the switch text.
void loadSwitchText(std::string_view text);

// Cell k of the switch text; a blank outside 1..SWLEN.
Cell switchCell(int k);

// True when cell k of the switch text is the character c.
inline bool switchCellIs(int k, char c) { return switchCell(k) == cellOf(c); }

// The first n characters of the switch text (blank beyond its length).
std::string switchTextPrefix(int n);

// Writes the option listing line to the listing.
void LSTOPT();

}  // namespace zolt
