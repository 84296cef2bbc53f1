#include "scalarise/temps.h"

#include <cstdlib>

#include "core/ctab.h"
#include "core/dotb.h"
#include "core/exptab.h"
#include "core/adtab.h"
#include "core/msg.h"
#include "core/runstate.h"
#include "core/symbits.h"
#include "core/symnames.h"
#include "core/types.h"
#include "core/xil.h"
#include "expr/sotb.h"
#include "expr/typexp.h"
#include "scalarise/ascf8x.h"
#include "scalarise/shape.h"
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

namespace {

constexpr int WORK = 2500;

int w[WORK + 2], wp[WORK + 2];   // the left side being rewritten
int r[WORK + 2], rp[WORK + 2];   // one reference of it
int t[WORK + 2], tp[WORK + 2];   // tokens being built

bool namesAssigned(int k, int n, int A) {
    return k >= 2 && k <= n && w[k] == NIDENT && (wp[k] == A || ASSYPTTG(wp[k], A));
}

// The last token of the reference that starts with the name at K.
int referenceEnd(int k, int n) {
    if (k + 1 > n || w[k + 1] != NLPRN) return k;
    int depth = 0;
    for (int j = k + 1; j <= n; ++j) {
        if (w[j] == NLPRN) ++depth;
        else if (w[j] == NRPRN && --depth == 0) return j;
    }
    return 0;
}

// Replaces w[from..to] by t[1..len]; false when it does not fit.
bool splice(int& n, int from, int to, int len) {
    const int grown = n - (to - from + 1) + len;
    if (grown > WORK) return false;
    int tail[WORK + 2], tailp[WORK + 2];
    const int rest = n - to;
    for (int j = 1; j <= rest; ++j) {
        tail[j] = w[to + j];
        tailp[j] = wp[to + j];
    }
    for (int j = 1; j <= len; ++j) {
        w[from + j - 1] = t[j];
        wp[from + j - 1] = tp[j];
    }
    for (int j = 1; j <= rest; ++j) {
        w[from + len + j - 1] = tail[j];
        wp[from + len + j - 1] = tailp[j];
    }
    n = grown;
    return true;
}

bool put(int& len, int token, int operand) {
    if (len >= WORK) return false;
    t[++len] = token;
    tp[len] = operand;
    return true;
}

}  // namespace

// References to the assigned array inside its own subscripts are evaluated
// into temporaries first, innermost first, so that the loops of the
// statement do not read what they write.
void ASIADP(const int* TOK, const int* PNT, int N, int S, int& RESULT) {
    Trace trace{"ASIADP"};
    RESULT = AS_NOT_FOUND;
    if (N < 1 || N > WORK || TOK[1] != NIDENT) return;
    int n = N;
    for (int k = 1; k <= n; ++k) {
        w[k] = TOK[k];
        wp[k] = PNT[k];
    }
    const int A = wp[1];
    for (int guard = 0; guard <= N; ++guard) {
        int p = 0;
        for (int k = n; k >= 2 && p == 0; --k)
            if (namesAssigned(k, n, A)) p = k;
        if (p == 0) break;
        RESULT = 0;
        const int q = referenceEnd(p, n);
        if (q < p) {
            asMesout(MSG_T, 41, "ASIADP", -1);
            return;
        }
        const int len = q - p + 1;
        for (int j = 1; j <= len; ++j) {
            r[j] = w[p + j - 1];
            rp[j] = wp[p + j - 1];
        }
        r[len + 1] = NEOL;
        rp[len + 1] = 0;
        int H = 0, status = 0;
        ASCF8X(r, rp, len, 0, H, status);
        if (RUN.GIVEUP || status == SHAPE_ERROR || status == SHAPE_FAILED) return;
        const int rank = shapeRank(H);
        int extents[SHAPE_RANK_MAX + 1] = {};
        int pdim[SHAPE_RANK_MAX + 1] = {}, pstrt[SHAPE_RANK_MAX + 1] = {}, pend[SHAPE_RANK_MAX + 1] = {};
        for (int k = 1; k <= rank; ++k) {
            extents[k] = SHP.SHXTNT[H][k];
            // Only a constant extent sizes the temporary.
            if (ASW.ASMIND[k] == 0 || ASW.EXTEXP[k] != 0) {
                asMessage(MSG_T, 16, 0);
                return;
            }
            const int c = std::abs(ASW.ASMIND[k]);
            pdim[k] = ISZCNST(c) ? CT_INT_ONE : c;
            pstrt[k] = CT_INT_ONE;
        }
        const int type = TYPEXP(len, r, rp);
        if (type < 1 || type == TDERIV) return;
        const int T = GETNID(-type);
        if (T < 1) return;
        int tl = 0;
        int element = 0;
        if (rank < 1) {
            put(tl, NIDENT, T);
            element = EXPADD(tl, t, tp);
        } else {
            const int entry = UTADAR(pdim, pstrt, pend, rank);
            if (entry < 1) return;
            SYM.Ptkd[T] = static_cast<std::int16_t>(entry);
            SYM.Kd[T] = KARRAY;
            // T(J1, ..., Jr), its element in the loops.
            put(tl, NIDENT, T);
            put(tl, NLPRN, 0);
            for (int k = 1; k <= rank; ++k) {
                put(tl, NIDENT, indexVariable(k));
                if (k >= 2) put(tl, NCOMMA, 0);
            }
            if (!put(tl, NRPRN, 0)) return;
            element = EXPADD(tl, t, tp);
        }
        const int value = rank < 1 ? EXPADD(len, r, rp) : ASC2SC(r, rp, len, 0);
        if (element < 1 || value < 1 || RUN.GIVEUP) return;
        int at = S;
        if (rank >= 1) {
            const bool masked = NEST.MASKED;
            NEST.MASKED = false;
            ASDOBK(S, rank, extents);
            NEST.MASKED = masked;
            if (NEST.CHNCNT > 0) {
                const int loop = XIL.P1[NEST.CHNXDO[NEST.CHNCNT]];
                if (doSlot(loop)) at = DO(XED, loop);
            }
        }
        int made = 0;
        XILBEF(at, XASSGN, element, value, 0, 0, made);
        if (!xilSlot(made)) return;
        // The reference becomes T, or T's whole section T(1:e1, ...).
        tl = 0;
        put(tl, NIDENT, T);
        if (rank >= 1) {
            put(tl, NLPRN, 0);
            for (int k = 1; k <= rank; ++k) {
                int el = 0;
                SOTGET(extents[k], r, rp, el);
                if (el < 1 || tl + el + 3 > WORK) return;
                put(tl, NCONST, CT_INT_ONE);
                for (int j = 1; j <= el; ++j) put(tl, r[j], rp[j]);
                put(tl, NCOLON, 0);
                if (k >= 2) put(tl, NCOMMA, 0);
            }
            put(tl, NRPRN, 0);
        }
        if (!splice(n, p, q, tl)) return;
    }
    if (RESULT == 0) RESULT = EXPADD(n, w, wp);
}

}  // namespace zolt
