/*
 * Shrinks the XIL entry list by deleting loops, IF blocks and XBGNTR/XENDTR pairs that have no
 * effect, and updates the loop table for generated loops. ASXCLN walks the entries and passes each
 * generated loop with a body to AS1TRP, which removes it if one pass through the body is enough.
 * UTCHEX with ASNOVAR supplies the evidence for that decision. ASNODEP and ASDOSM leave the
 * entries alone and follow the loop table's NEXT links, the first clearing a directive bit, the
 * second linking loops into the report chain.
 */
#include "scalarise/shape.h"
#include "scalarise/unitpass.h"

#include "core/ctab.h"
#include "core/dotb.h"
#include "core/exptab.h"
#include "core/symbits.h"
#include "core/tokens.h"
#include "core/trace.h"
#include "core/xil.h"
#include "core/xiledit.h"
#include "expr/expcln.h"
#include "expr/sotb.h"
#include "expr/utchex.h"
#include "scalarise/nest.h"

namespace zolt {

namespace {

constexpr int CTAB_ONE = 1;   // the constant-table position of the integer 1
constexpr int WORK = EXPCLN_MAX;

// Scratch shared by constantExtent and refold, so its contents do not survive a call to either.
int tok[WORK + 2], pnt[WORK + 2];

bool holdsToken(int id, int token, int operand, bool anyOperand) {
    int start = 0, len = 0;
    EXPGET(id, start, len);
    for (int k = 0; k < len; ++k)
        if (EXPTAB.TOK[start + k] == token && (anyOperand || EXPTAB.PNT[start + k] == operand)) return true;
    return false;
}

// The first token's operand of expression ID when it is an identifier.
int leadingSymbol(int id) {
    int start = 0, len = 0;
    EXPGET(id, start, len);
    return len > 0 && EXPTAB.TOK[start] == NIDENT ? EXPTAB.PNT[start] : 0;
}

// Reasons to keep a loop found in one expression: args[1] the index
// variable, args[2] the count.
int ASNOVAR(int expr, int& stmt, int* args) {
    // Returns the expression id unchanged, so the UTCHEX scan only counts and rewrites nothing.
    if (expr <= 0) return expr;
    if (holdsToken(expr, TK_FUNCREF, 0, true) || holdsToken(expr, NIDENT, args[1], false)) {
        ++args[2];
        return expr;
    }
    const int op = XIL.OPR[stmt];
    if ((op == XASSGN || op == XVASGN) && XIL.P1[stmt] == expr) {
        // An assignment that reads its own target gives a different result on each pass: K = K + 1
        // in a loop to 5 adds 5, but only 1 once the loop is gone.
        const int target = leadingSymbol(expr);
        if (target != 0 && XIL.P2[stmt] > 0 && holdsToken(XIL.P2[stmt], NIDENT, target, false)) ++args[2];
    }
    return expr;
}

// The extent string of a loop as a constant, or -1.
int constantExtent(int sotb) {
    int n = 0;
    SOTGET(sotb, tok, pnt, n);
    int value = 0;
    return n >= 1 && n <= WORK && UTISIC(n, tok, pnt, value) ? value : -1;
}

// Folds the expressions of an assignment whose index became a constant.
void refold(int e) {
    if (XIL.OPR[e] != XASSGN && XIL.OPR[e] != XVASGN) return;
    for (std::int32_t* field : {XIL.P1, XIL.P2}) {
        const int id = field[e];
        int start = 0, len = 0;
        EXPGET(id, start, len);
        // A single token has nothing to fold.
        if (len < 2 || len > WORK) continue;
        EXPOUT(id, tok, pnt, len);
        EXPCLN(tok, pnt, len, 0);
        if (len >= 1) field[e] = EXPADD(len, tok, pnt);
    }
}

void removeLoop(int loop, int xdo) {
    // The end entry is read first, because DODLET gives up the table slot that holds it.
    const int xed = DO(XED, loop);
    DODLET(loop, loop);
    XILDEL(xdo);
    if (xilSlot(xed)) XILDEL(xed);
}

}  // namespace

// Sets E to 0 when the loop was removed and leaves it unchanged otherwise.
void AS1TRP(int& E) {
    Trace trace{"AS1TRP"};
    if (!xilSlot(E) || XIL.OPR[E] != XDO) return;
    const int loop = XIL.P1[E];
    if (!doSlot(loop)) return;
    const int xed = DO(XED, loop);
    if (!xilSlot(xed)) return;
    const int index = DO(INDX, loop);
    if (DO(STR, loop) == SOTB_ONE && DO(END, loop) == SOTB_ONE && DO(INC, loop) == SOTB_ONE &&
        DO(VL, loop) == SOTB_ONE) {
        // A loop from 1 to 1: its index becomes the constant 1.
        for (int e = XIL.NXT[E], g = 0; xilSlot(e) && e != xed && g <= XILT_MAX; e = XIL.NXT[e], ++g) {
            if (XIL.OPR[e] == XDO || XIL.OPR[e] == XENDDO) continue;
            int changed = 0;
            UTOPRP(NIDENT, index, NCONST, CTAB_ONE, e, changed);
            if (changed != 0) refold(e);
        }
        removeLoop(loop, E);
        E = 0;
        return;
    }
    // A body that does not depend on the index runs once, provided the loop
    // runs at least once.
    if (DO(STR, loop) != SOTB_ONE || DO(INC, loop) != SOTB_ONE || constantExtent(DO(END, loop)) < 1) return;
    if (XIL.NXT[E] == xed) return;
    int args[UTCHEX_ARGS + 1] = {0, index, 0, 0, 0, 0};
    int status = 0;
    UTCHEX(XIL.NXT[E], XIL.LST[xed], ASNOVAR, args, status);
    if (args[2] != 0) return;
    removeLoop(loop, E);
    E = 0;
}

void ASXCLN() {
    Trace trace{"ASXCLN"};
    int E = 1;
    for (int guard = 0; xilSlot(E) && guard <= 4 * XILT_MAX; ++guard) {
        const int N = XIL.NXT[E];
        if (!xilSlot(N) || XIL.OPR[N] == XENDTK || XIL.OPR[N] < 1) break;
        const int op = XIL.OPR[E];
        // Taken before any deletion, as the place to resume from.
        const int before = XIL.LST[E];
        bool deleted = false;
        if (op == XDO && doSlot(XIL.P1[E]) && bitOn(DO(DOBITS, XIL.P1[E]), DOBITS_GENERATED)) {
            const int loop = XIL.P1[E];
            if (N == DO(XED, loop) && XIL.OPR[N] == XENDDO) {
                removeLoop(loop, E);
                deleted = true;
            } else {
                int e = E;
                AS1TRP(e);
                deleted = e == 0;
            }
        } else if (op == XTHEN && XIL.OPR[N] == XENDIF && !holdsToken(XIL.P1[E], TK_FUNCREF, 0, true)) {
            XILDEL(E);
            XILDEL(N);
            deleted = true;
        } else if (op == XELSE && XIL.OPR[N] == XENDIF) {
            // Only the ELSE goes; the ENDIF still closes the IF.
            XILDEL(E);
            deleted = true;
        } else if (op == XBGNTR && XIL.OPR[N] == XENDTR && !bitOn(XIL.BITS2[E], BITS2_LOOP_EMPTIED)) {
            XILDEL(E);
            XILDEL(N);
            deleted = true;
        }
        // Stepping back catches pairs that a deletion has just made adjacent: in THEN, DO, ENDDO,
        // ENDIF the loop goes first, then THEN meets ENDIF and both go.
        E = deleted && xilSlot(before) ? before : (deleted ? 1 : N);
    }
}

void ASNODEP() {
    for (int L = DO(NEXT, 1), g = 0; doSlot(L) && L != 1 && g <= DOTB_MAX; L = DO(NEXT, L), ++g)
        if (generatedLoop(L)) clearBit(DO(DODIRS, L), DIR_DEPCHK);
}

void ASDOSM() {
    Trace trace{"ASDOSM"};
    for (int L = DO(NEXT, 1), g = 0; doSlot(L) && L != 1 && g <= DOTB_MAX; L = DO(NEXT, L), ++g) {
        if (!generatedLoop(L) || onReportChain(L)) continue;
        int P = DO(LAST, L);
        // Finds the nearest earlier loop already on the chain, or slot 1 as its head.
        for (int h = 0; doSlot(P) && P != 1 && !onReportChain(P) && h <= DOTB_MAX; ++h) P = DO(LAST, P);
        if (!doSlot(P)) P = 1;
        const int seqL = SEQ(DO(XST, L));
        // Keeps the chain in order of loop start: with starts at 10 and 30, a loop starting at 20
        // goes between them.
        for (int h = 0; h <= DOTB_MAX; ++h) {
            const int n = DO(NXTP, P);
            if (!doSlot(n) || n == 1 || SEQ(DO(XST, n)) >= seqL) break;
            P = n;
        }
        const int after = DO(NXTP, P);
        DO(NXTP, L) = after;
        DO(LSTP, L) = P;
        if (doSlot(after)) DO(LSTP, after) = L;
        DO(NXTP, P) = L;
        const int outer = DO(POU, L);
        // If P ended before L starts, or is its direct parent, the level comes from the parent;
        // otherwise P is still open around L and L lies one level below it.
        if (P == 1 || P == outer || SEQ(DO(XED, P)) <= seqL) {
            if (!doSlot(outer) || outer == 1) DO(LVLP, L) = 1;
            else DO(LVLP, L) = onReportChain(outer) ? DO(LVLP, outer) + 1 : DO(LV, outer) + 1;
        } else {
            DO(LVLP, L) = DO(LVLP, P) + 1;
        }
        if (DO(NST, L) > 1) {
            const int inner = DOINNR(L);
            for (int k = DO(NEXT, L), h = 0; doSlot(k) && h <= DOTB_MAX; k = DO(NEXT, k), ++h) {
                DOADDP(k);
                // Inner loops keep their depth relative to L: with LV 2 and LVLP 1 for L, a loop
                // of LV 3 gets LVLP 2.
                DO(LVLP, k) = DO(LV, k) + DO(LVLP, L) - DO(LV, L);
                if (k == inner) break;
            }
            // The nest is done, so the outer walk resumes after its innermost loop.
            L = inner;
        }
    }
}

}  // namespace zolt
