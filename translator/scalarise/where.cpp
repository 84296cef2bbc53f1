/*
 * Rewrites and tests WHERE constructs held as chains of XIL entries, which run from the WHERE to
 * its END WHERE. The walker body() hands the entries between the two to a lambda, and the tests
 * and the split are built on it; ASWH2T walks the chain itself because it changes the closing
 * entry. Masks and sections are built as postfix token strings in one shared pair of work arrays,
 * so a string has to be stored before the next one is loaded. The split also reads and changes the
 * nest state in NEST and relies on the shape entry SHAPE_WHERE being set up beforehand.
 */
#include "scalarise/where.h"

#include "core/bits.h"
#include "core/exptab.h"
#include "core/runstate.h"
#include "core/symbits.h"
#include "core/symtab.h"
#include "core/tokens.h"
#include "core/trace.h"
#include "core/xil.h"
#include "core/xiledit.h"
#include "scalarise/asblok.h"
#include "scalarise/exprwork.h"
#include "scalarise/ascf8x.h"
#include "scalarise/nest.h"
#include "scalarise/shape.h"
#include "scalarise/shapecmb.h"
#include "scalarise/temps.h"

namespace zolt {

namespace {

constexpr int WORK = EXPR_WORK;

// Used from index 1. The two spare places leave room for a token after the last one, as
// negatedMask needs for its .NOT.
int tok[WORK + 2], pnt[WORK + 2];

bool symbolSlot(int s) { return s >= 1 && s <= SYM_LAST; }

// The tokens of expression ID in tok/pnt[1..]: their count, 0 when too long.
int tokensOf(int id) { return loadTokens(id, tok, pnt); }

// True when expressions A and B name a common symbol.
bool shareName(int a, int b) {
    int start = 0, len = 0;
    EXPGET(a, start, len);
    for (int k = 0; k < len; ++k)
        if (EXPTAB.TOK[start + k] == NIDENT && namesSymbol(b, EXPTAB.PNT[start + k])) return true;
    return false;
}

// True when the left side ID names its own array inside its subscripts.
bool selfSubscripted(int id) {
    int start = 0, len = 0;
    EXPGET(id, start, len);
    if (len < 2 || EXPTAB.TOK[start] != NIDENT) return false;
    // Token 1 is the assigned array, so the search starts at the token after it: A(A(1)) gives
    // true, A(I) false. A symbol that may share storage with the array counts as well.
    const int a = EXPTAB.PNT[start];
    for (int k = 1; k < len; ++k) {
        if (EXPTAB.TOK[start + k] != NIDENT) continue;
        const int t = EXPTAB.PNT[start + k];
        if (t == a || ASSYPTTG(t, a)) return true;
    }
    return false;
}

// The entries of the construct body after W up to its END WHERE; F gets
// each in turn, the walk stops when F answers false. The END WHERE, or 0.
template <typename F>
int body(int W, F&& f) {
    // The step count ends the walk even if the chain should loop back on itself.
    for (int e = xilSlot(W) ? XIL.NXT[W] : 0, steps = 0; xilSlot(e) && steps <= XILT_MAX; ++steps) {
        const int op = XIL.OPR[e];
        if (op == XENDWH) return e;
        if (op == XENDTK) return 0;
        // The successor is taken before F runs, because F may insert entries around e. Without
        // this, ASWHSPLT would next meet the WHERE it had just put in after a call.
        const int next = XIL.NXT[e];
        if (!f(e)) return 0;
        e = next;
    }
    return 0;
}

void markArraySyntax(int e) {
    if (xilSlot(e)) setBit(XIL.BITS2[e], BITS2_ARRAY_SYNTAX);
}

}  // namespace

void ASWH2T(int W) {
    Trace trace{"ASWH2T"};
    if (!xilSlot(W)) return;
    if (XIL.OPR[W] == XWHERE) {
        // Only the operation changes: the mask in P1 stays where it is and becomes the condition
        // of the IF.
        XIL.OPR[W] = XTHEN;
        int b = 0;
        XILBEF(W, XBGNTR, 0, 0, 0, 0, b);
        RUN.UNITCHG = true;
    }
    for (int e = XIL.NXT[W], steps = 0; xilSlot(e) && steps <= XILT_MAX; e = XIL.NXT[e], ++steps) {
        const int op = XIL.OPR[e];
        if (op == XENDTK) return;
        if (op == XOTHRW) {
            XIL.OPR[e] = XELSE;
        } else if (op == XENDWH) {
            XIL.OPR[e] = XENDIF;
            int t = 0;
            // XENDTR goes after the END IF, so the region encloses the whole IF construct, as
            // XBGNTR stands before its head.
            XILINS(e, XENDTR, 0, 0, 0, 0, t);
            return;
        }
    }
}

bool ASWHCALL(int W) {
    bool found = false;
    body(W, [&](int e) {
        if (XIL.OPR[e] == XCALL && symbolSlot(XIL.P1[e]) && symBit(3, XIL.P1[e], BS3ARRAY)) found = true;
        return !found;
    });
    return found;
}

void ASWHSV(int W, int& FIRST, int& LAST) {
    // Cleared first, so that a construct without an END WHERE leaves the caller with FIRST 0.
    FIRST = LAST = 0;
    const int end = ASNXEW(W);
    if (!xilSlot(W) || !xilSlot(end)) return;
    XILCPY(W, end, FIRST, LAST);
}

int wholeSection(int T, int RANK) {
    int n = 0;
    tok[++n] = NIDENT;
    pnt[n] = T;
    tok[++n] = NLPRN;
    pnt[n] = 0;
    // The comma follows the dimension it joins, as an operator follows its operands. Rank 2 gives
    // T ( NDUM3 NDUM3 : NDUM3 NDUM3 : , ), ten tokens. The bound keeps room for four tokens and
    // the closing parenthesis.
    for (int k = 1; k <= RANK && n + 4 < WORK; ++k) {
        tok[++n] = NDUM3;
        pnt[n] = -1;
        tok[++n] = NDUM3;
        pnt[n] = -1;
        tok[++n] = NCOLON;
        pnt[n] = 0;
        if (k >= 2) {
            tok[++n] = NCOMMA;
            pnt[n] = 0;
        }
    }
    tok[++n] = NRPRN;
    pnt[n] = 0;
    return EXPADD(n, tok, pnt);
}

int negatedMask(int ID) {
    const int len = tokensOf(ID);
    if (len < 1 || len >= WORK) return ID;
    tok[len + 1] = NNOT;
    pnt[len + 1] = 0;
    const int id = EXPADD(len + 1, tok, pnt);
    if (id < 1) return ID;
    EXPMARK(id);
    return id;
}

bool whereMaskConflict(int W, int MASK) {
    bool hit = false;
    body(W, [&](int e) {
        const int op = XIL.OPR[e];
        if (op == XVASGN || op == XASSGN) hit = namesSymbol(MASK, leadingName(XIL.P1[e]));
        // Stopping at the first hit keeps a later assignment from setting the answer back to
        // false.
        return !hit;
    });
    return hit;
}

bool whereBodyFits(int W) {
    const int kept = SHP.count;
    bool fits = true;
    const int end = body(W, [&](int e) {
        if (XIL.OPR[e] != XVASGN) return true;
        const int p1 = XIL.P1[e], p2 = XIL.P2[e];
        for (const int side : {p1, p2}) {
            const int len = tokensOf(side);
            int result = 0, status = 0;
            if (len > 0) ASCF8X(tok, pnt, len, 0, result, status);
            if (len == 0 || RUN.GIVEUP) fits = false;
            // The analysis is only a trial: shape entries it added are dropped after each side, so
            // a long body does not fill the table.
            SHP.count = kept;
        }
        if (selfSubscripted(p1)) fits = false;
        return fits;
    });
    SHP.count = kept;
    // body() also answers 0 when the chain ends without an END WHERE, and such a construct does
    // not fit.
    return fits && xilSlot(end);
}

bool ASWHSPLT(int W, int& MASK, bool& SAVED) {
    Trace trace{"ASWHSPLT"};
    if (!xilSlot(W)) return false;
    MASK = XIL.P1[W];
    EXPMARK(MASK);
    // The mask may stay when it is a plain section whose names nothing in
    // the body assigns or passes.
    const int len = tokensOf(MASK);
    // A mask such as M(:) passes. A comparison ends in its operator instead of the parenthesis and
    // fails, as does a subscript holding any token not listed below; these masks go to a
    // temporary.
    bool plain = len >= 3 && tok[1] == NIDENT && tok[2] == NLPRN && tok[len] == NRPRN;
    for (int k = 3; k < len && plain; ++k) {
        const int t = tok[k];
        plain = t == NIDENT || t == NCOLON || t == NCOMMA || t == NPLUS || t == NMINUS || t == NDUM3;
    }
    if (plain) {
        body(W, [&](int e) {
            const int op = XIL.OPR[e];
            // Names on the right side count too, so a mask that is merely read in the body also
            // gets a temporary.
            if (op == XVASGN || op == XASSGN) plain = !shareName(XIL.P1[e], MASK) && !shareName(XIL.P2[e], MASK);
            else if (op == XCALL) plain = !shareName(XIL.P2[e], MASK);
            return plain;
        });
    }
    if (!plain) {
        const int t = ASGTLT(MASK, W);
        const int rank = shapeRank(SHAPE_WHERE);
        const int T = t > 0 ? leadingName(t) : 0;
        if (t > 0 && T > 0) {
            EXPMARK(t);
            // The loops that fill the temporary must run unmasked. The assignment reads the old
            // NEST.MASK, so it has to be generated before NEST.MASK is switched to the temporary;
            // from then on the nest is masked by the saved copy.
            NEST.MASKED = false;
            if (rank > 0) ASDOBK(W, rank, SHP.SHXTNT[SHAPE_WHERE]);
            int made = 0;
            ASXILI(W, XASSGN, t, NEST.MASK, 0, 0, made);
            NEST.MASKED = true;
            NEST.MASK = t;
            const int section = wholeSection(T, rank);
            if (section > 0) {
                EXPMARK(section);
                MASK = section;
                SAVED = true;
            }
        }
        // Read again after a call, the mask might not be what it was.
        if (!SAVED) return false;
    }
    // m is the mask in force at the current entry. With mask M, a call in the first part becomes
    // END WHERE, CALL, WHERE (M); one after ELSEWHERE is followed by a WHERE on M .NOT. instead.
    int m = MASK;
    body(W, [&](int e) {
        const int op = XIL.OPR[e];
        if (op == XOTHRW) {
            m = negatedMask(m);
        } else if (op == XCALL) {
            int close = 0, open = 0;
            XILBEF(e, XENDWH, 0, 0, 0, 0, close);
            XILINS(e, XWHERE, m, 0, 0, 0, open);
            markArraySyntax(close);
            markArraySyntax(open);
        }
        return true;
    });
    return true;
}

}  // namespace zolt
