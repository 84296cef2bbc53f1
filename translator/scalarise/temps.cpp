#include "scalarise/temps.h"

#include "core/symbits.h"
#include "core/symtab.h"
#include "core/tokens.h"
#include "core/trace.h"
#include "scalarise/nest.h"

namespace zolt {

namespace {

bool symbolSlot(int s) { return s >= 1 && s <= SYM_LAST; }

}  // namespace

bool ASSYPTTG(int A, int B) {
    if (A == B || !symbolSlot(A) || !symbolSlot(B)) return false;
    if (SYM.Kd[A] != KARRAY || SYM.Kd[B] != KARRAY) return false;
    const bool pa = symBit(2, A, BS2PNTRD), pb = symBit(2, B, BS2PNTRD);
    const bool ta = symBit(2, A, BS2PTDAT), tb = symBit(2, B, BS2PTDAT);
    if (!(pa || ta) || !(pb || tb)) return false;
    return (pa && pb) || (pa && tb) || (ta && pb);
}

bool ASAUTO(int) { return false; }

// A left side that names the assigned array (or an alias of it) again in
// its subscripts is not rewritten yet: RESULT 0 gives the statement up.
void ASIADP(const int* TOK, const int* PNT, int N, int, int& RESULT) {
    Trace trace{"ASIADP"};
    RESULT = AS_NOT_FOUND;
    if (N < 1 || TOK[1] != NIDENT) return;
    const int A = PNT[1];
    for (int k = 2; k <= N; ++k) {
        if (TOK[k] != NIDENT) continue;
        if (PNT[k] == A || ASSYPTTG(PNT[k], A)) {
            RESULT = 0;
            return;
        }
    }
}

}  // namespace zolt
