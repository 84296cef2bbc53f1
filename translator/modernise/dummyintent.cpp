#include "modernise/dummyintent.h"

#include <algorithm>

#include "core/adtab.h"
#include "core/flowwords.h"
#include "core/exptab.h"
#include "core/sftb.h"
#include "core/symbits.h"
#include "core/symtab.h"
#include "core/tokens.h"
#include "core/trace.h"
#include "core/xil.h"
#include "flow/flowquery.h"
#include "writer/declbuf.h"

namespace zolt {

namespace {

// The identifiers of a bound or length word (a negative word names its
// stored expression).
void identifiersOf(int word, std::vector<int>& out) {
    if (word >= 0) return;
    static int tok[SFTB_MAX + 1], pnt[SFTB_MAX + 1];
    int n = 0;
    SFTGET(-word, tok, pnt, n);
    for (int k = 1; k <= n && k <= SFTB_MAX; ++k)
        if (tok[k] == NIDENT && pnt[k] >= 2 && pnt[k] <= SYM.SYMCNT) out.push_back(pnt[k]);
}

// A bound or character length of the unit's declarations names d.
bool namedByBound(int d) {
    std::vector<int> names;
    for (int s = 2; s <= SYM.SYMCNT && s <= SYM_MAX; ++s) {
        if (s == d || (SYM.Kd[s] != KARRAY && SYM.Ty[s] != TCHAR && SYM.Ty[s] != TNCHAR)) continue;
        names.clear();
        boundNames(s, names);
        if (std::find(names.begin(), names.end(), d) != names.end()) return true;
    }
    return false;
}

// Calls seen(symbol) for the plain name each assignment of the statement
// list, as it now stands, sets, until seen returns true; true then.
template <typename Seen>
bool forEachAssignedName(Seen seen) {
    for (int e = XIL.NXT[1], g = 0; e >= 1 && e <= XILT_MAX && g <= XILT_MAX; e = XIL.NXT[e], ++g) {
        const int op = XIL.OPR[e];
        if (op == XENDTK) break;
        if (op != XASSGN && op != XVASGN) continue;
        int start = 0, len = 0;
        if (XIL.P1[e] < 1) continue;
        EXPGET(XIL.P1[e], start, len);
        if (len >= 1 && EXPTAB.TOK[start] == NIDENT && seen(EXPTAB.PNT[start])) return true;
    }
    return false;
}

// An assignment of the statement list as it now stands sets d.
bool assignedNow(int d) {
    return forEachAssignedName([d](int s) { return s == d; });
}

// What an IntentFacts keeps: per symbol 2..count, whether an assignment
// sets it and whether another's bound or length names it, each read on
// first need.
struct KeptFacts {
    int holders = 0;
    int count = 0;
    bool assignedRead = false, boundRead = false;
    std::vector<unsigned char> assigned, bound;
};

KeptFacts& kept() {
    static KeptFacts k;
    return k;
}

// Symbols 2..count, count the table's size when first asked.
void startFacts(KeptFacts& k, std::vector<unsigned char>& facts) {
    if (!k.assignedRead && !k.boundRead) k.count = std::min(SYM.SYMCNT, SYM_MAX);
    facts.assign(static_cast<std::size_t>(std::max(k.count, 0)) + 1, 0);
}

// Which symbols an assignment sets, read once for the holders.
void readAssignments(KeptFacts& k) {
    startFacts(k, k.assigned);
    forEachAssignedName([&k](int d) {
        if (d >= 2 && d <= k.count) k.assigned[static_cast<std::size_t>(d)] = 1;
        return false;
    });
    k.assignedRead = true;
}

// Which symbols another's bound or length names, read once for the holders.
void readBoundNames(KeptFacts& k) {
    startFacts(k, k.bound);
    std::vector<int> names;
    for (int s = 2; s <= k.count; ++s) {
        if (SYM.Kd[s] != KARRAY && SYM.Ty[s] != TCHAR && SYM.Ty[s] != TNCHAR) continue;
        names.clear();
        boundNames(s, names);
        for (const int d : names)
            if (d != s && d >= 2 && d <= k.count) k.bound[static_cast<std::size_t>(d)] = 1;
    }
    k.boundRead = true;
}

}  // namespace

IntentFacts::IntentFacts() {
    KeptFacts& k = kept();
    if (k.holders++ == 0) k.assignedRead = k.boundRead = false;
}

IntentFacts::~IntentFacts() { --kept().holders; }

namespace {

bool setByAssignment(int d) {
    KeptFacts& k = kept();
    if (k.holders == 0) return assignedNow(d);
    if (!k.assignedRead) readAssignments(k);
    if (d > k.count) return assignedNow(d);
    return k.assigned[static_cast<std::size_t>(d)] != 0;
}

bool readByBound(int d) {
    KeptFacts& k = kept();
    if (k.holders == 0) return namedByBound(d);
    if (!k.boundRead) readBoundNames(k);
    if (d > k.count) return namedByBound(d);
    return k.bound[static_cast<std::size_t>(d)] != 0;
}

}  // namespace

void boundNames(int s, std::vector<int>& names) {
    if (s == 0) return;
    // A function's array result that is no array symbol keeps its bounds
    // apart, as its declaration writes them.
    const bool result = SYM.Kd[s] != KARRAY && symBit(3, s, BS3ARRAY);
    if (SYM.Kd[s] == KARRAY || result) {
        const int p = result ? SYM.Commn[s] : declarator(s);
        for (int k = 1; p > 0 && p <= ADTAB_MAX && k <= std::clamp(NDIM(p), 0, ARRAY_RANK_MAX); ++k) {
            identifiersOf(ADTAB.PSTRT[p + k], names);
            identifiersOf(ADTAB.PEND[p + k], names);
        }
    }
    if (SYM.Ty[s] == TCHAR || SYM.Ty[s] == TNCHAR) identifiersOf(SYM.Dlen[s], names);
}

int dummyIntent(int d, bool returnCode) {
    Trace trace{"dummyIntent"};
    if (d < 2 || d > SYM.SYMCNT || SYM.Kd[d] == KFUNC || SYM.St[d] == 6) return INTENT_NONE;
    // Without a flow graph the chains may be partial: nothing is claimed.
    if (FLW.BBCNT <= 0 && !symBit(1, d, BS1IN) && !symBit(1, d, BS1OUT)) return INTENT_NONE;
    int used = 0, defined = 0, passed = 0;
    UTHREF(d, used, defined, passed);
    bool read = used != 0, written = defined != 0 || returnCode, pointer = passed != 0;
    const bool givenIn = symBit(1, d, BS1IN), givenOut = symBit(1, d, BS1OUT);
    if (givenIn || givenOut) {
        pointer = false;
        read = read || givenIn;
        written = written || givenOut;
    }
    if (pointer) return INTENT_NONE;
    if (!written && !givenIn && setByAssignment(d)) written = true;
    if (!read && !written) return INTENT_NONE;
    if (read && written && !symBit(1, d, BS1DIMSN) && !givenIn && GFDED2(1, d, 0)) read = false;
    // The value the dummy came in with may still reach the caller: OUT
    // would let it be lost.
    if (!read && written && !givenOut && !GFENTRYDEAD(d)) read = true;
    // A bound read on entry: not OUT.
    if (!read && written && !givenOut && readByBound(d)) read = true;
    return read && written ? INTENT_IS_INOUT : read ? INTENT_IS_IN : INTENT_IS_OUT;
}

}  // namespace zolt
