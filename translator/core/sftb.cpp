/*
 * Stores short token strings in the shared arrays of SFTB and reads or compares them by position.
 * SFTADD searches the entries before it appends one at next; SFTGET and SFDLCMPR check a position
 * with namesEntry before they read it. A unit start resets next alone, so old words remain but lie
 * beyond the walk.
 */
#include "core/sftb.h"

#include "core/msg.h"
#include "core/symtab.h"
#include "core/trace.h"
#include "core/upcalls.h"
#include "core/tokens.h"

namespace zolt {

Sftb SFTB;

namespace {

constexpr int MSG_TOO_LARGE = 11;
constexpr int MSG_INTERNAL = 41;

// An entry of length 0 passes, and a walk steps over it by one word.
bool namesEntry(int p) {
    return p >= 1 && p < SFTB.next && SFTB.TOK[p] >= 0 && p + SFTB.TOK[p] < SFTB.next &&
           p + SFTB.TOK[p] <= SFTB_MAX;
}

}  // namespace

void resetSftb() {
    static const Sftb fresh{};
    SFTB = fresh;
}

void sftbUnitStart() { SFTB.next = 1; }

int SFTADD(int n, const int* TOK, const int* PNT) {
    Trace trace{"SFTADD"};
    if (n < 0) {
        MESOUT(MSG_F, MSG_INTERNAL, "SFTADD", -1);
        return 0;
    }
    // Entries appended directly by the declaration processors keep the same
    // layout; a walk that meets a word that is no length stops there.
    for (int p = 1; namesEntry(p); p += SFTB.TOK[p] + 1) {
        if (SFTB.TOK[p] != n) continue;
        bool same = true;
        for (int k = 1; k <= n && same; ++k) same = SFTB.TOK[p + k] == TOK[k] && SFTB.PNT[p + k] == PNT[k];
        if (same) return p;
    }
    // With n = 3 and next = 8975 the sum is 8978 and the entry fits, its last word at 8978; with
    // next = 8976 it is refused.
    if (SFTB.next < 1 || SFTB.next + n > SFTB_ADD_LIMIT) {
        MESOUT(MSG_F, MSG_TOO_LARGE, "SFTB", -1);
        return 0;
    }
    int p = SFTB.next;
    SFTB.TOK[p] = n;
    SFTB.PNT[p] = 0;
    for (int k = 1; k <= n; ++k) {
        SFTB.TOK[p + k] = TOK[k];
        SFTB.PNT[p + k] = PNT[k];
    }
    SFTB.next = p + n + 1;
    return p;
}

void SFTGET(int p, int* TOK, int* PNT, int& n) {
    Trace trace{"SFTGET"};
    if (!namesEntry(p)) {
        n = 0;
        return;
    }
    n = SFTB.TOK[p];
    for (int k = 1; k <= n; ++k) {
        TOK[k] = SFTB.TOK[p + k];
        PNT[k] = SFTB.PNT[p + k];
    }
}

int SFDLCMPR(int ref, int n, const int* TOK, const int* PNT) {
    Trace trace{"SFDLCMPR"};
    // A positive reference is a single constant, so it matches one NCONST token whose pointer
    // equals it.
    if (ref > 0) return n == 1 && TOK[1] == NCONST && PNT[1] == ref ? 4 : -1;
    int p = -ref;
    if (ref == 0 || !namesEntry(p) || SFTB.TOK[p] != n) return -1;
    for (int k = 1; k <= n; ++k) {
        if (SFTB.TOK[p + k] != TOK[k] || SFTB.PNT[p + k] != PNT[k]) return -1;
        if (TOK[k] == NIDENT && !UPCALL.NOTDEF(NIDENT, PNT[k])) return -1;
    }
    return 4;
}

}  // namespace zolt
