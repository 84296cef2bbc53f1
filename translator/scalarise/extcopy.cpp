/*
 * Replaces variables in declared bound strings by copies whose value is fixed at unit entry.
 * ASRSET finds or makes the copy, records the pair in XCOPY and has its assignments inserted in
 * the XIL list; dropExtentCopies undoes this by searching the list for those same assignments.
 * Both rely on one form of three entries, XBGNTR, XASSGN, XENDTR, so insertion and removal have to
 * change together.
 */
#include "scalarise/extcopy.h"

#include "core/colclear.h"
#include "core/msg.h"
#include "core/symbits.h"
#include "core/symnames.h"
#include "core/symtab.h"
#include "core/trace.h"
#include "core/xil.h"
#include "core/exptab.h"
#include "core/tokens.h"
#include "scalarise/udleast.h"

namespace zolt {

ExtentCopies XCOPY;

// Clears up to high, not count, because dropExtentCopies zeroes count and leaves its entries in
// the arrays.
void resetExtentCopies() {
    clearFront(XCOPY.bound, XCOPY.high);
    clearFront(XCOPY.copy, XCOPY.high);
    XCOPY.count = XCOPY.high = 0;
}

namespace {

bool boundCandidate(int s) {
    if (s < 1 || s > SYM_LAST || SYM.Kd[s] != KSCA) return false;
    const int st = SYM.St[s];
    return st == 1 || st == 2 || st == 4 || symBit(3, s, BS3DUMAR);
}

int oneToken(int tok, int pnt) {
    std::int32_t t[2] = {0, tok}, p[2] = {0, pnt};
    return EXPADD(1, t, p);
}

// copy = bound after the start of the executable part and after every
// later entry point.
void assignCopy(int bound, int copy) {
    // The statement under analysis stays the current one.
    const int cur = XIL.XILCUR, line = XIL.CURLIN, seq = XIL.CURSEQ, bb = XIL.CURBB;
    // The destructor puts the saved position back on the early returns as well.
    struct Restore {
        int cur, line, seq, bb;
        ~Restore() {
            XIL.XILCUR = cur;
            XIL.CURLIN = line;
            XIL.CURSEQ = seq;
            XIL.CURBB = bb;
        }
    } restore{cur, line, seq, bb};
    const int left = oneToken(NIDENT, copy), right = oneToken(NIDENT, bound);
    bool executable = false;
    for (int e = 1, steps = 0; xilSlot(e) && steps <= XILT_MAX; e = XIL.NXT[e], ++steps) {
        const int op = XIL.OPR[e];
        if (op == XENDTK) break;
        // An XENTRY met before XEXEC gets no assignment of its own; the one after XEXEC comes
        // later in the list.
        const bool start = op == XEXEC || (op == XENTRY && executable);
        if (op == XEXEC) executable = true;
        if (!start) continue;
        int b = 0, a = 0, t = 0;
        XILINS(e, XBGNTR, 0, 0, 0, 0, b);
        if (!xilSlot(b)) return;
        XILINS(b, XASSGN, left, right, 0, 0, a);
        if (!xilSlot(a)) return;
        XILINS(a, XENDTR, 0, 0, 0, 0, t);
        if (!xilSlot(t)) return;
        // Goes on from the inserted XENDTR, so the new entries are not walked again.
        e = t;
    }
}

int copyOf(int s) {
    for (int k = 1; k <= XCOPY.count; ++k)
        if (XCOPY.bound[k] == s) return XCOPY.copy[k];
    return 0;
}

bool isCopy(int s) {
    for (int k = 1; k <= XCOPY.count; ++k)
        if (XCOPY.copy[k] == s) return true;
    return false;
}

}  // namespace

void ASRSET(int LEN, int* TOK, int* PNT) {
    Trace trace{"ASRSET"};
    for (int k = 1; k <= LEN; ++k) {
        if (TOK[k] != NIDENT || !boundCandidate(PNT[k])) continue;
        const int s = PNT[k];
        // A variable already in the list takes its existing copy, so N in two bounds gives one
        // copy and one set of assignments.
        if (const int c = copyOf(s); c != 0) {
            PNT[k] = c;
            continue;
        }
        if (!asleast::UTISUD(s, 0, 0, 1)) continue;
        // Tokens replaced before the list was found full keep their copies.
        if (XCOPY.count >= XCOPY_MAX) {
            MESOUT(MSG_T, 11, "AS-XCOPY", -1);
            return;
        }
        const int c = GETNID(s);
        if (c <= 0) return;
        ++XCOPY.count;
        XCOPY.high = std::max(XCOPY.high, XCOPY.count);
        XCOPY.bound[XCOPY.count] = s;
        XCOPY.copy[XCOPY.count] = c;
        PNT[k] = c;
        assignCopy(s, c);
    }
}

void dropExtentCopies() {
    Trace trace{"dropExtentCopies"};
    if (XCOPY.count == 0) return;
    for (int e = 1, steps = 0; xilSlot(e) && steps <= XILT_MAX; ++steps) {
        const int next = XIL.NXT[e];
        if (XIL.OPR[e] == XENDTK) break;
        if (XIL.OPR[e] == XBGNTR && xilSlot(next) && XIL.OPR[next] == XASSGN && xilSlot(XIL.NXT[next]) &&
            XIL.OPR[XIL.NXT[next]] == XENDTR) {
            const int left = XIL.P1[next];
            int start = 0, len = 0;
            EXPGET(left, start, len);
            if (len == 1 && EXPTAB.TOK[start] == NIDENT && isCopy(EXPTAB.PNT[start])) {
                // Read while the three entries are still linked; the walk goes on there.
                const int after = XIL.NXT[XIL.NXT[next]];
                XILDEL(XIL.NXT[next]);
                XILDEL(next);
                XILDEL(e);
                e = after;
                continue;
            }
        }
        e = next;
    }
    for (int k = 1; k <= XCOPY.count; ++k) clearSymBit(2, XCOPY.copy[k], BS2NDDCL);
    XCOPY.count = 0;
}

}  // namespace zolt
