#include "driver/switches.h"

namespace zolt {

SwitchText SWT;

SwitchText::SwitchText() {
    for (Cell& c : SWTEXT) c = cellOf(' ');
}

void resetSwitchText() { SWT = SwitchText{}; }

std::string switchTextPrefix(int n) {
    std::string out;
    for (int k = 1; k <= n; ++k)
        out.push_back(k <= SWT.SWLEN && k <= SWITCH_TEXT_MAX ? charOf(SWT.SWTEXT[k]) : ' ');
    return out;
}

// The option listing is written once the switch groups are read.
void LSTOPT() {}

}  // namespace zolt
