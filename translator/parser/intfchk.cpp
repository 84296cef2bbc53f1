/*
 * Looks for two procedures that a single reference could mean. Each procedure is paired with the
 * later ones in the array, the two dummy lists are fetched and compared place by place, and the
 * first pair without a telling difference ends the search with message 455.
 */
#include "parser/intfchk.h"

#include "core/adtab.h"
#include "core/msg.h"
#include "core/symtab.h"
#include "core/trace.h"
#include "core/sftb.h"
#include "core/tokens.h"

namespace zolt {

namespace {

bool validSym(int s) { return s >= 1 && s <= SYM_LAST; }

int rankOf(int d) {
    const int p = SYM.Ptkd[d];
    return SYM.Kd[d] == KARRAY && p >= 1 && p <= ADTAB_MAX ? NDIM(p) : 0;
}

// Two dummies that a reference can tell apart.
bool distinct(int a, int b) {
    if (SYM.Dlen[a] != SYM.Dlen[b] || SYM.Kd[a] != SYM.Kd[b] || SYM.Ty[a] != SYM.Ty[b]) return true;
    return SYM.Kd[a] == KARRAY && rankOf(a) != rankOf(b);
}

struct Dummies {
    int n = 0;
    int tok[SFTB_MAX + 1];
    int pnt[SFTB_MAX + 1];
    explicit Dummies(int proc) {
        if (SYM.Ptkd[proc] > 0) SFTGET(SYM.Ptkd[proc], tok, pnt, n);
    }
};

// Unequal dummy counts settle a pair at once; otherwise one place that distinct() tells apart is
// enough. Places where either entry is no identifier decide nothing, so two empty lists that pass
// the first test are ambiguous.
bool ambiguous(int p, int q) {
    if (SYM.Npnt[p] == SYM.Npnt[q] || SYM.Args[p] != SYM.Args[q]) return false;
    const Dummies a(p), b(q);
    if (a.n != b.n) return false;
    for (int k = 1; k <= a.n; ++k) {
        if (a.tok[k] != NIDENT || b.tok[k] != NIDENT) continue;
        if (validSym(a.pnt[k]) && validSym(b.pnt[k]) && distinct(a.pnt[k], b.pnt[k])) return false;
    }
    return true;
}

}  // namespace

int F90CHKXF(const int* procs, int n) {
    Trace trace{"F90CHKXF"};
    for (int i = 0; i < n; ++i) {
        for (int j = i + 1; j < n; ++j) {
            if (!validSym(procs[i]) || !validSym(procs[j]) || !ambiguous(procs[i], procs[j])) continue;
            MESOUT(MSG_S, 455, " ", 0);
            return -1;
        }
    }
    return 0;
}

}  // namespace zolt
