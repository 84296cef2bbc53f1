#include "core/swtext.h"

#include <algorithm>
#include <iterator>
#include <string>

#include "core/listing.h"
#include "core/options.h"
#include "core/units.h"

namespace zolt {

SwitchText SWT;

SwitchText::SwitchText() {
    std::fill(std::begin(SWTEXT), std::end(SWTEXT), cellOf(' '));
    std::fill(std::begin(SWTYPED), std::end(SWTYPED), cellOf(' '));
}

void resetSwitchText() { SWT = SwitchText{}; }

void loadSwitchText(std::string_view text) {
    SWT = SwitchText{};
    int n = static_cast<int>(std::min<std::size_t>(text.size(), SWITCH_TEXT_MAX));
    for (int k = 1; k <= n; ++k) SWT.SWTEXT[k] = cellOf(text[k - 1]);
    SWT.SWLEN = n;
}

Cell switchCell(int k) {
    if (k < 1 || k > SWT.SWLEN || k > SWITCH_TEXT_MAX) return cellOf(' ');
    return SWT.SWTEXT[k];
}

std::string switchTextPrefix(int n) {
    std::string out;
    for (int k = 1; k <= n; ++k) out.push_back(charOf(switchCell(k)));
    return out;
}

void LSTOPT() {
    const bool on[] = {
        OPT.ASSOC,   OPT.OPTON_B,  OPT.OPTON_C,  OPT.DEPCHK,   OPT.EQVCHK,    OPT.FREEIN,
        OPT.OPTON_G, OPT.OPTON_H,  OPT.OPTON_I,  OPT.OPTON_J,  OPT.OPTON_K,   OPT.OPTON_L,
        OPT.ALTCODE, OPT.SKIP,     OPT.OPTON_O,  OPT.OPTON_P,  OPT.OPTON_Q,   OPT.SPLIT,
        OPT.OPTON_S, OPT.OPTON_T,  OPT.LSTVAL,   OPT.VECTORDIR, OPT.OPTON_W,  OPT.WRITEOUT,
        OPT.COPYTHRU, (OPT.OPTLEVEL & 1) != 0, OPT.OPTON_1,
    };
    constexpr std::string_view letters = "ABCDEFGHIJKLMNOPQRSTUVWXYZ1";
    static_assert(std::size(on) == letters.size());
    std::string onList, offList;
    for (std::size_t k = 0; k < letters.size(); ++k)
        (on[k] ? onList : offList).push_back(letters[k]);
    LSTUNIT.line("  OPTON = " + onList + " " + " OPTOFF = " + offList + " ");
}

}  // namespace zolt
