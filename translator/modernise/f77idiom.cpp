/*
 * Rewrites entries of the unit's entry chain in place and fixes the order in which the other idiom
 * rewrites are called. F77XIL handles DATA object lists under F90DECLS and, without F90TYPE, swaps
 * the codes of TYPE and ACCEPT entries; the two options act independently.
 */
#include "modernise/f77idiom.h"

#include <vector>

#include "core/symbits.h"
#include "core/symnames.h"
#include "core/symtab.h"
#include "core/trace.h"
#include "core/xil.h"
#include "core/options.h"
#include "core/exptab.h"
#include "core/tokens.h"
#include "modernise/fmtrw.h"
#include "modernise/idiomrw.h"

namespace zolt {

namespace {

bool validSymbol(int s) { return s >= 1 && s <= SYM_LAST; }

// Every symbol of the DATA object list marked not-through is replaced, here
// and later in the list, by one new INTEGER name.
void renameDataObjects(int e) {
    const int id = XIL.P1[e];
    if (id < 1) return;
    int start = 0, len = 0;
    EXPGET(id, start, len);
    if (len < 1) return;
    std::vector<std::int32_t> tok(static_cast<std::size_t>(len) + 2), pnt(tok.size());
    int n = 0;
    EXPOUT(id, tok.data(), pnt.data(), n);
    bool changed = false;
    for (int k = 1; k <= n; ++k) {
        const int s = pnt[static_cast<std::size_t>(k)];
        if (tok[static_cast<std::size_t>(k)] != NIDENT || !validSymbol(s) || !symBit(1, s, BS1NOTHR)) continue;
        setSymBit(1, s, BS1CHANGE);
        const int fresh = GETNID(-TINT);
        // Without a new name the function leaves before anything is stored, so the entry keeps its
        // old list.
        if (!validSymbol(fresh)) return;
        // Later occurrences are replaced at once, so one symbol gets one name: in A, B, A with A
        // marked, step 1 changes positions 1 and 3.
        for (int j = k; j <= n; ++j)
            if (tok[static_cast<std::size_t>(j)] == NIDENT && pnt[static_cast<std::size_t>(j)] == s)
                pnt[static_cast<std::size_t>(j)] = fresh;
        changed = true;
    }
    if (!changed) return;
    const int stored = EXPADD(n, tok.data(), pnt.data());
    // The entry is pointed at the new list only if storing it succeeded.
    if (stored > 0) XIL.P1[e] = stored;
}

}  // namespace

int F77XIL() {
    Trace trace{"F77XIL"};
    for (int e = 1, guard = 0; xilSlot(e) && guard <= XILT_MAX; e = XIL.NXT[e], ++guard) {
        const int op = XIL.OPR[e];
        if (OPT.F90DECLS && op == XDATA3 && XIL.P1[e] > 0) {
            renameDataObjects(e);
        } else if (!OPT.F90TYPE) {
            if (op == XTYPEX) XIL.OPR[e] = XPRINT;
            else if (op == XACCPT) XIL.OPR[e] = XREAD;
        }
    }
    return 0;
}

void F77PRE() {
    Trace trace{"F77PRE"};
    WRELDO();
    WMKINP();
    WGFNAG();
    WSF2IP();
}

void F77AFT() {
    Trace trace{"F77AFT", TraceClass::Major};
    if (OPT.OLDNEWMODE) WPAUSE();
    if (OPT.F90FORMAT) WFIOFM();
    if (OPT.OLDNEWMODE) WXCHCL();
    WXCHPD();
}

}  // namespace zolt
