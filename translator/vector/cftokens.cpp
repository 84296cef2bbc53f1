/*
 * Gives bounds-checked read access to expression strings, subscript strings and loop orders, with
 * empty or zero results for positions out of range.
 */
#include "vector/cftokens.h"

#include "core/exptab.h"
#include "core/order.h"
#include "core/sotbtab.h"

namespace zolt {

CfView cfExprView(int id) {
    int start = 0, len = 0;
    if (id >= 1) EXPGET(id, start, len);
    if (len < 1) return {EXPTAB.TOK, EXPTAB.PNT, 0};
    // The base is moved back by one so that indexes run from 1: with start 5, tok[1] reads
    // EXPTAB.TOK[5].
    return {EXPTAB.TOK + start - 1, EXPTAB.PNT + start - 1, len};
}

int cfLoopAt(int p, int k) { return k >= 1 && k <= orderLength(p) ? ORDT.W[p + k] : 0; }

bool cfHolds(int p, int loop) {
    for (int k = 1; k <= orderLength(p); ++k)
        if (ORDT.W[p + k] == loop) return true;
    return false;
}

bool cfSotbString(int id, int& start, int& len) {
    start = len = 0;
    if (id < 1 || id > SOTB_MAX) return false;
    // The entry at id holds the length and the tokens follow it: id 10 with length 3 covers 11 to
    // 13.
    len = SOTB.TOK[id];
    start = id + 1;
    return len >= 1 && id + len <= SOTB_MAX;
}

bool cfSameLoops(int a, int b) {
    const int n = orderLength(a);
    if (n < 1 || n != orderLength(b)) return false;
    for (int k = 1; k <= n; ++k)
        if (!cfHolds(a, ORDT.W[b + k])) return false;
    return true;
}

}  // namespace zolt
