// The switch text and its parser: blank-, comma- or "-"-separated items,
// each a keyword (usually with "=" and a value) or a letter switch with its
// letters. One parser reads the command line's switches and every SWITCH
// directive.
#pragma once

#include <string>
#include <string_view>

#include "core/cells.h"
#include "core/swtext.h"

namespace zolt {

// Reads the unsigned decimal number in the cells after pos, at most
// maxDigits of them; pos ends on the first cell after pos that is no digit
// (or after maxDigits digits). False, with n unchanged, when no digit
// follows; a number beyond 2147483647 gives 2147483647.
bool readSwitchNumber(int& pos, int& n, int maxDigits = SWITCH_TEXT_MAX);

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

}  // namespace zolt
