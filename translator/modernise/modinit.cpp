/*
 * Scans the symbol table of a module for a block 0 symbol whose initial value holds an array or
 * structure constructor and, at the first hit, declares a companion subroutine symbol and links it
 * from the module through Equv.
 */
#include "modernise/modinit.h"

#include <string>

#include "core/symbits.h"
#include "core/symnames.h"
#include "core/symtab.h"
#include "core/trace.h"
#include "core/sftb.h"
#include "core/tokens.h"
#include "core/scope.h"

namespace zolt {

namespace {

constexpr int NAME_MAX = 500;

bool excluded(int s) {
    if (SYM.Kd[s] == KCPARM || symBit(2, s, BS2PRMAT) || symBit(2, s, BS2ALLOC)) return true;
    const bool pointer = symBit(3, s, BS3PTSTR) || symBit(2, s, BS2PNTRD);
    return pointer && !symBit(4, s, BS4ZLTID);
}

bool trigger(int s) {
    // A negative Intvl is the negated position of a stored token string; zero or more leaves no
    // string to search, so such a symbol cannot trigger.
    if (SYM.Block[s] != 0 || SYM.Intvl[s] >= 0 || excluded(s)) return false;
    static int tok[9001], pnt[9001];
    int n = 0;
    SFTGET(-SYM.Intvl[s], tok, pnt, n);
    for (int k = 1; k <= n && k <= 9000; ++k) {
        if (tok[k] == TK_ARRCONS) return true;
        if (tok[k] == NIDENT && pnt[k] >= 2 && pnt[k] <= SYM_LAST && SYM.Kd[pnt[k]] == KSTRUC) return true;
    }
    return false;
}

int lookup(const std::string& name, int action) {
    return LKUPNM(name, static_cast<int>(name.size()), LK_ORDINARY, action, 0);
}

}  // namespace

void F90MINIT() {
    Trace trace{"F90MINIT"};
    const int unit = PSCOPE.CURUNIT;
    if (unit < 2 || unit > SYM_LAST || SYM.Kd[unit] != KMODULE) return;
    bool found = false;
    for (int s = 1; s <= SYM.SYMCNT && !found; ++s) found = trigger(s);
    if (!found) return;
    // The module symbol reader takes a module's Equv as a symbol index only while this bit is set;
    // otherwise it would carry the number over without rebasing it.
    setSymBit(4, unit, BS4MINIT);
    int suffix = lookup("BDX", LK_FIND);
    if (suffix == 0) {
        suffix = lookup("BDX", LK_DECLARE);
        if (suffix < 2) return;
    } else {
        suffix = GETNID(suffix);
        if (suffix < 2) return;
        const int t = SYM.Ty[suffix];
        if (t >= 0 && t < 22 && NIDC.NIDCNT[t] > 0) NIDC.NIDCNT[t] -= 1;
        clearSymBit(2, suffix, BS2NDDCL);
    }
    setSymBit(1, suffix, BS1NOSPC);
    setSymBit(1, suffix, BS1NOTHR);
    std::string name = symName(unit) + symName(suffix);
    if (name.size() > NAME_MAX) name.resize(NAME_MAX);
    const int sub = lookup(name, LK_DECLARE);
    if (sub < 2) return;
    setSymBit(1, sub, BS1NOSPC);
    SYM.Kd[sub] = KSUB;
    SYM.Equv[unit] = static_cast<std::int16_t>(sub);
}

}  // namespace zolt
