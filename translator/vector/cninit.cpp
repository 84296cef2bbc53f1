/*
 * Cuts the names out of the OPT.CNCALLNAMES list, raises them to upper case and sets the BS2CNCAL
 * bit on those that LKUPNM finds as a function or subroutine; other names are passed over.
 */
#include "vector/cninit.h"

#include <string>

#include "core/options.h"
#include "core/symbits.h"
#include "core/symtab.h"
#include "core/tokens.h"
#include "core/trace.h"

namespace zolt {

namespace {

constexpr int LIST_WIDTH = 80;
constexpr int NAME_MAX = 32;

bool ends(char c) { return c == ')' || c == ' ' || c == ','; }

}  // namespace

void CNINIT() {
    Trace trace{"CNINIT"};
    std::string list = OPT.CNCALLNAMES.substr(0, LIST_WIDTH);
    // Padding with blanks makes an empty list return at the search below.
    list.resize(LIST_WIDTH, ' ');
    std::size_t k = list.find_first_not_of(' ');
    if (k == std::string::npos) return;
    while (k < list.size() && list[k] != ')') {
        std::string name;
        while (k < list.size() && !ends(list[k])) {
            char c = list[k++];
            if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
            // Characters past NAME_MAX are read but dropped, so the rest of a long name does not
            // start another one.
            if (name.size() < NAME_MAX) name += c;
        }
        if (!name.empty()) {
            const int s = LKUPNM(name, static_cast<int>(name.size()), LK_ORDINARY, LK_FIND, SYM.CURBLK);
            if (s >= 1 && s <= SYM_MAX && (SYM.Kd[s] == KFUNC || SYM.Kd[s] == KSUB)) setSymBit(2, s, BS2CNCAL);
        }
        if (k >= list.size() || list[k] == ')') break;
        ++k;
        while (k < list.size() && list[k] == ' ') ++k;
    }
}

}  // namespace zolt
