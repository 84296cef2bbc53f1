/*
 * Keeps one global switch text as cells counted from 1 and prints the option listing line. A load
 * replaces the whole text, and prefixes are read through switchCell, which answers blank outside
 * it. The listing line reads the current option words instead, through the letter table.
 */
#include "core/swtext.h"

#include <algorithm>
#include <iterator>
#include <string>

#include "core/listing.h"
#include "core/options.h"
#include "core/switchtable.h"
#include "core/units.h"

namespace zolt {

SwitchText SWT;

SwitchText::SwitchText() {
    std::fill(std::begin(SWTEXT), std::end(SWTEXT), cellOf(' '));
    std::fill(std::begin(SWTYPED), std::end(SWTYPED), cellOf(' '));
}

void resetSwitchText() { SWT = SwitchText{}; }

void loadSwitchText(std::string_view text) {
    // Starting afresh blanks whatever a longer earlier text left behind; SWTYPED stays blank too.
    SWT = SwitchText{};
    int n = static_cast<int>(std::min<std::size_t>(text.size(), SWITCH_TEXT_MAX));
    for (int k = 1; k <= n; ++k) SWT.SWTEXT[k] = cellOf(text[k - 1]);
    SWT.SWLEN = n;
}

Cell switchCell(int k) {
    // The last test keeps the index inside the array even if SWLEN is set too large.
    if (k < 1 || k > SWT.SWLEN || k > SWITCH_TEXT_MAX) return cellOf(' ');
    return SWT.SWTEXT[k];
}

std::string switchTextPrefix(int n) {
    std::string out;
    for (int k = 1; k <= n; ++k) out.push_back(charOf(switchCell(k)));
    return out;
}

void LSTOPT() {
    // Each letter shows the first word its OPTON row stores; an integer
    // word (the level of Z) is read on its lowest bit.
    constexpr std::string_view letters = "ABCDEFGHIJKLMNOPQRSTUVWXYZ1";
    std::string onList, offList;
    for (char c : letters) {
        const LetterSwitch* row = findLetter(SwitchGroup::Opton, c);
        bool on = false;
        if (row != nullptr && !row->stores.empty()) {
            const WordStore& s = row->stores.front();
            // An integer word of 2 lists its letter as off, 3 as on.
            on = s.logical != nullptr ? OPT.*s.logical : s.integer != nullptr && (OPT.*s.integer & 1) != 0;
        }
        (on ? onList : offList).push_back(c);
    }
    LSTUNIT.line("  OPTON = " + onList + " " + " OPTOFF = " + offList + " ");
}

}  // namespace zolt
