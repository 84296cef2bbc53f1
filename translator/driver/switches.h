// The switch text and its parser: blank-, comma- or "-"-separated items,
// each a keyword (usually with "=" and a value) or a letter switch with its
// letters. One parser reads the command line's switches and every SWITCH
// directive.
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

void resetSwitchText();

// Makes text (at most SWITCH_TEXT_MAX characters) the switch text.
void loadSwitchText(std::string_view text);

// Cell k of the switch text; a blank outside 1..SWLEN.
Cell switchCell(int k);

inline bool switchCellIs(int k, char c) { return switchCell(k) == cellOf(c); }

// Reads the unsigned decimal number in the cells after pos, at most
// maxDigits of them; pos ends on the first cell after pos that is no digit
// (or after maxDigits digits). False, with n unchanged, when no digit
// follows; a number beyond 2147483647 gives 2147483647.
bool readSwitchNumber(int& pos, int& n, int maxDigits = SWITCH_TEXT_MAX);

// The first n characters of the switch text (blank beyond its length).
std::string switchTextPrefix(int n);

// The warning a parse ended with; number 0 when it read the whole text.
struct SwitchMessage {
    int type = 0;
    int number = 0;
    std::string insert;
    int value = 0;
};

// Parses the switch text and sets the option words; returns the message
// that ended it without issuing it.
SwitchMessage readSwitchText();

// Parses the switch text, sets the option words and issues its message.
void RDSWCH();

// Writes the option listing line to the listing.
void LSTOPT();

}  // namespace zolt
