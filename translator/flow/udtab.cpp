/*
 * Holds the use/definition table and clears, queries and prints it. A symbol's entries form a
 * chain from its Globl through the low 16 bits of LINK to ever older entries, with 0 as its end;
 * the sign bit of LINK marks a definition. The query and the dump both walk these chains, so Globl
 * and the table must come from the same build. Walks stop after UDTAB_MAX steps, so even a looping
 * chain ends.
 */
#include "flow/udtab.h"

#include <algorithm>
#include <string>

#include "core/colclear.h"
#include "core/dumpform.h"
#include "core/dumps.h"
#include "core/symbits.h"
#include "core/symtab.h"
#include "core/tokens.h"
#include "core/trace.h"

namespace zolt {

UdTab UDT;

void resetUdTab() {
    static const UdTab fresh{};
    UDT = fresh;
}

// A rebuild restarts count at 0 and keeps the earlier count in high, so the larger of the two is
// cleared: 500 entries, then a rebuild with 300, clears up to 500.
void clearUdTabUnit() {
    // No entry made since the last clear: the columns are clear already
    // (mark -1: checking builds look at them).
    const int high = UDT.high == 0 && UDT.count == 0 ? -1 : std::max(UDT.high, UDT.count);
    for (auto* column : {&UDT.LINK, &UDT.ARG, &UDT.LINE, &UDT.BBLK, &UDT.SPNT}) clearUnitFront(*column, high);
    UDT.count = 0;
    UDT.high = 0;
}

namespace {

constexpr int CHAIN_LIST_MAX = 40;

// The entries of one symbol's use/definition chain of one kind, at most 40.
FmtValues chainEntries(int head, bool definitions) {
    FmtValues out;
    int e = head;
    for (int steps = 0; e >= 1 && e <= UDT.count && steps < UDTAB_MAX; ++steps) {
        if ((UDT.LINK[e] < 0) == definitions && static_cast<int>(out.size()) < CHAIN_LIST_MAX) out.emplace_back(e);
        e = UDT.LINK[e] & 0xffff;
    }
    return out;
}

void chainList(const char* title, const FmtValues& entries) {
    // Twenty entries fit a line: 20 need one and 21 two. An empty list still gets one for its
    // title, as -1 / 20 truncates to 0.
    dumpReserve((static_cast<int>(entries.size()) - 1) / 20 + 1);
    FmtValues v{title};
    v.insert(v.end(), entries.begin(), entries.end());
    dumpFmt("(4X, A12, 20I6, :, /, (16X, 20I6))", v);
}

}  // namespace

// True when the chain of a scalar or array has no definition and no entry marked UDA_ACTUAL, since
// a variable passed on may be set by the callee. An empty chain gives true; other symbol kinds
// give false.
bool NOTDEF(int tokenKind, int sym) {
    Trace trace{"NOTDEF"};
    if (tokenKind != NIDENT || sym < 1 || sym > SYM_MAX) return false;
    if (SYM.Kd[sym] != KSCA && SYM.Kd[sym] != KARRAY) return false;
    int e = SYM.Globl[sym] & 0xffff;
    for (int steps = 0; e != 0 && steps < UDTAB_MAX; ++steps) {
        if (e < 1 || e > UDTAB_MAX) break;
        if (UDT.LINK[e] < 0 || bitOn(UDT.ARG[e], UDA_ACTUAL)) return false;
        e = UDT.LINK[e] & 0xffff;
    }
    return true;
}

void GFDMUD() {
    newPageIf(LST.LSTLIN + 10 > OPT.PAGE);
    dumpLine("");
    dumpLine(" +++ USE/DEFINITION TABLE +++ ");
    dumpLine("");
    dumpLine("     N   OP   LINE   NEXT   BBLK   SPNT   ARG");
    dumpLine("");
    for (int e = 1; e <= UDT.count && e <= UDTAB_MAX; ++e) {
        dumpEntry(1);
        dumpFmt("(I6, 2X, A3, 4I7, I6)", {e, UDT.LINK[e] < 0 ? "DEF" : "USE", UDT.LINE[e], UDT.LINK[e] & 0xffff,
                                         UDT.BBLK[e], UDT.SPNT[e], UDT.ARG[e]});
    }
    dumpLine("");
    DMPSYM(0);
    for (int s = 1; s <= SYM.SYMCNT && s <= SYM_MAX; ++s) {
        const int head = SYM.Globl[s];
        if (head < 1 || head > UDT.count) continue;
        const std::string name = symName(s);
        dumpEntry(1);
        if (name.size() <= 4)
            dumpFmt("(1X, A4)", {padRight(name, 4)});
        else
            dumpFmt("(1X, 2A4)", {padRight(name.substr(0, 4), 4), padRight(name.substr(4, 4), 4)});
        chainList("DEFINITIONS:", chainEntries(head, true));
        chainList("USES:       ", chainEntries(head, false));
    }
}

}  // namespace zolt
