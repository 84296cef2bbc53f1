#include "core/dirhandlers.h"

#include <algorithm>

#include "core/cells.h"
#include "core/dirwords.h"
#include "core/exptab.h"
#include "core/loopdirs.h"
#include "core/msg.h"
#include "core/rpnbuf.h"
#include "core/symtab.h"
#include "core/tokens.h"
#include "core/trace.h"
#include "core/xil.h"

namespace zolt {

IterationWords ITW;

void resetIterationWords() { ITW = IterationWords{}; }

namespace {

constexpr auto NONE = std::string_view::npos;

// Characters first..last (from 1) of the text; empty when the range is.
std::string_view span(std::string_view text, std::size_t first, std::size_t last) {
    if (first < 1 || last < first || first > text.size()) return {};
    return text.substr(first - 1, last - first + 1);
}

// Position (from 1) of the first c at or after position k; NONE when none.
std::size_t findFrom(std::string_view text, char c, std::size_t k) {
    const std::size_t at = k >= 1 ? text.find(c, k - 1) : text.find(c);
    return at == NONE ? NONE : at + 1;
}

// The symbol of a name in a directive's list. A name the unit has not met
// yet is made as its first use would make it; under IMPLICIT NONE there is
// none to make (0), and the item is passed over rather than giving the
// unit an untyped symbol.
int symbolOf(std::string_view name) {
    const int length = static_cast<int>(name.size());
    const int s = LKUPNM(name, length, LK_ORDINARY, LK_FIND, SYM.CURBLK);
    if (s != 0) return s;
    const int cls = name.empty() ? 0 : charClass(name.front());
    if (cls < 1 || cls > NCLASS || SYM.IMPTYA[cls] == TUNTYPED) return 0;
    return FNDSYM(name, length);
}

// COUNT(n): the count for all loops at the levels of the scope; COUNT(0)
// stands for -1.
void countDirective(int start, int scope, std::string_view text) {
    const std::size_t close = findFrom(text, ')', 1);
    const std::string_view digits = close == NONE ? std::string_view{} : span(text, start + 1, close - 1);
    const int n = digits == "0" ? -1 : CH2INT(digits);
    if (n == 0) {
        MESOUT(MSG_W, 77, "COUNT", -1);
        return;
    }
    ITW.ITERCOUNT = n;
    if (scope >= SCOPE_ROUTINE) ITW.ITERCOUNT_U = n;
    if (scope >= SCOPE_GLOBAL) ITW.ITERCOUNT_G = n;
}

// ITERATIONS(name=value, ...): one ITRTBL entry per item; a faulty item
// ends the list, the items before it stay.
void iterationList(int start, std::string_view text) {
    std::size_t k = static_cast<std::size_t>(start) + 1;
    for (;;) {
        const std::size_t eq = findFrom(text, '=', k);
        if (eq == NONE || eq == k) {
            MESOUT(MSG_W, 77, "ITERATIONS", -1);
            return;
        }
        const std::size_t comma = findFrom(text, ',', eq), colon = findFrom(text, ':', eq);
        const std::size_t sep = comma == NONE ? colon : colon == NONE ? comma : std::min(comma, colon);
        const std::size_t close = findFrom(text, ')', eq);
        const std::size_t end = sep != NONE ? sep : close != NONE ? close : text.size() + 1;
        const int sym = symbolOf(span(text, k, eq - 1));
        if (ITW.ITRCNT >= ITRTBL_MAX && sym >= 1) {
            MESOUT(MSG_W, 360, "ITRTBL", -1);
            return;
        }
        const int n = CH2INT(span(text, eq + 1, end - 1));
        if (n == 0) {
            MESOUT(MSG_W, 77, "ITERATIONS", -1);
            return;
        }
        if (sym >= 1) {
            const int entry = ++ITW.ITRCNT;
            ITW.ITRSYM[entry] = sym;
            ITW.ITRVAL[entry] = n;
        }
        if (sep == NONE) return;
        k = sep + 1;
    }
}

}  // namespace

void ARGITR(int start, int mode, int scope, std::string_view text) {
    Trace trace{"ARGITR"};
    const bool items = findFrom(text, '=', static_cast<std::size_t>(start)) != NONE;
    if (mode == ITR_COUNT) {
        if (items)
            MESOUT(MSG_W, 77, "COUNT", -1);
        else
            countDirective(start, scope, text);
        return;
    }
    if (!items) {
        MESOUT(MSG_W, 77, "ITERATIONS", -1);
        return;
    }
    iterationList(start, text);
}

void ARIGNR(int start, int mode, int scope, std::string_view text) {
    Trace trace{"ARIGNR"};
    int code = 0;
    switch (mode) {
    case IGN_NODEPCHK: code = DIREC_NODEPCHK; break;
    case IGN_MODE2: code = DIREC_MODE2; break;
    case IGN_MODE4: code = DIREC_MODE4; break;
    default: return;  // a CNCALL list: the caller keeps its names
    }
    RPNBUF.RT = 0;
    std::size_t k = static_cast<std::size_t>(start) + 1;
    for (;;) {
        // An item ends at its "," or at the ")" of the list, whichever
        // comes first.
        const std::size_t comma = findFrom(text, ',', k), close = findFrom(text, ')', k);
        const bool last = close != NONE && (comma == NONE || close < comma);
        const std::size_t end = last ? close : comma;
        if (end == NONE || end == k) {
            MESOUT(MSG_W, 77, "IGNORE", -1);
            return;
        }
        const int sym = symbolOf(span(text, k, end - 1));
        if (sym >= 1 && !rpnAppend(NIDENT, sym)) return;
        if (last) break;
        k = end + 1;
    }
    if (scope != SCOPE_LOOP || RPNBUF.RT < 1) return;
    const int id = EXPADD(RPNBUF.RT, RPNBUF.RPN, RPNBUF.RPP);
    if (id < 1) return;
    XILADD(XDIREC, code, id, 0);
    if (mode == IGN_NODEPCHK) LDW.NODEPLIST = true;
}

}  // namespace zolt
