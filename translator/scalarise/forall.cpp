/*
 * Turns FORALL constructs into DO loops and, where iterations depend on each other, splits the
 * loops so that values are computed before they are stored. AS4ALL rewrites the XFORAL brackets
 * through AS4ADO, then calls AS4ADD, which tests the marked nests with AS4NLZ and passes dependent
 * ones to AS4SPLT. The split asks AS4DSTK for the constructs open around a statement, AS4TPEX for
 * a temporary, and AS4NEST or AS4NSTI to close and reopen the nest. The routines share the scratch
 * arrays tok and pnt, so a string held there does not outlive a call that fills them.
 */
#include "scalarise/shape.h"
#include "scalarise/forall.h"
#include "core/loopwords.h"

#include <cstdlib>

#include "core/adtab.h"
#include "core/bits.h"
#include "core/ctab.h"
#include "core/dotb.h"
#include "core/exptab.h"
#include "core/f4lstk.h"
#include "core/msg.h"
#include "core/options.h"
#include "core/prswords.h"
#include "core/runstate.h"
#include "core/sftb.h"
#include "core/symbits.h"
#include "core/symnames.h"
#include "core/symtab.h"
#include "core/tokens.h"
#include "core/trace.h"
#include "core/unitwords.h"
#include "core/xil.h"
#include "core/xiledit.h"
#include "expr/expcln.h"
#include "expr/sotb.h"
#include "expr/tree.h"
#include "expr/typexp.h"
#include "parser/stmtexpr.h"
#include "scalarise/ascf8x.h"
#include "scalarise/depsafe.h"
#include "scalarise/exprwork.h"
#include "scalarise/nest.h"
#include "scalarise/temps.h"
#include "scalarise/unitpass.h"
#include "scalarise/where.h"
#include "vector/nestdrv.h"

namespace zolt {

namespace {

constexpr int WORK = 2500;

// Strings are used from index 1; the second extra slot leaves room for a NEOL after a full string
// of WORK tokens.
int tok[WORK + 2], pnt[WORK + 2];
// Holds the string appendSotb fetches, kept apart from tok because the caller's own string is
// often being built there.
int tok2[WORK + 2], pnt2[WORK + 2];

bool symbolSlot(int s) { return s >= 1 && s <= SYM_LAST; }

// Once the string is full, further tokens are dropped and n stays where it is, so a caller that
// tests only its last put still learns of an overflow.
bool put(int* t, int* p, int& n, int token, int operand) {
    if (n >= WORK) return false;
    t[++n] = token;
    p[n] = operand;
    return true;
}

// Appends expression ID's tokens to t/p[1..n]; false when they do not fit.
bool append(int* t, int* p, int& n, int id) {
    int start = 0, len = 0;
    EXPGET(id, start, len);
    // The whole length is checked first, so on failure nothing has been appended.
    if (len < 1 || n + len > WORK) return false;
    for (int k = 0; k < len; ++k) put(t, p, n, EXPTAB.TOK[start + k], EXPTAB.PNT[start + k]);
    return true;
}

// Appends the stride/offset string S.
bool appendSotb(int* t, int* p, int& n, int s) {
    int m = 0;
    SOTGET(s, tok2, pnt2, m);
    if (m < 1 || n + m > WORK) return false;
    for (int k = 1; k <= m; ++k) put(t, p, n, tok2[k], pnt2[k]);
    return true;
}

// True when the stride/offset string S names symbol V.
bool sotbNames(int s, int v) { return sotbNamesSymbol(s, v); }

// The integer constant of the stride/offset string S once simplified: its
// CTAB position, 0 when it is not one.
int constantExtent(int s) {
    int t[WORK + 2], p[WORK + 2];
    int n = 0;
    SOTGET(s, t, p, n);
    if (n < 1 || n > WORK / 2) return 0;
    t[n + 1] = NEOL;
    EXPCLN(t, p, n, 0);
    int value = 0;
    // Zero and negative values are refused too, so a trip count that simplifies to 0 is not used
    // as a constant extent.
    if (!UTISIC(n, t, p, value) || value < 1) return 0;
    return ECINT(value);
}

int loopOf(int xdo) { return xilSlot(xdo) && XIL.OPR[xdo] == XDO ? XIL.P1[xdo] : 0; }

bool forallLoop(int loop) { return doSlot(loop) && bitOn(DO(DOBIT5, loop), DOBIT5_FORALL); }

// The type of the assignment's target, LOGICAL for a mask.
int targetType(int target) {
    int start = 0, len = 0;
    EXPGET(target, start, len);
    if (len < 1 || len > WORK) return 0;
    // Overwrites tok and pnt, so a caller must not be building a string there across this call.
    EXPOUT(target, tok, pnt, len);
    return TYPEXP(len, tok, pnt);
}

// Whether the outermost FORALL F .. E can be converted here: only
// assignments and what the block scalariser made of them, at most
// FORALL_LOOPS_MAX loops and FORALL_CONSTRUCTS_MAX enclosing constructs.
bool convertible(int F, int E) {
    // Per open construct the loops and constructs it adds around a statement.
    int addedLoops[FORALL_CONSTRUCTS_MAX + 2] = {}, added[FORALL_CONSTRUCTS_MAX + 2] = {};
    // loopDepth and depth follow what is open at the moment; loops adds up over the whole
    // construct and does not fall at a closer.
    int open = 0, loops = 0, loopDepth = 0, depth = 0;
    auto push = [&](int l, int c) {
        if (open > FORALL_CONSTRUCTS_MAX) return false;
        ++open;
        addedLoops[open] = l;
        added[open] = c;
        loopDepth += l;
        depth += c;
        // A temporary has at most ARRAY_RANK_MAX dimensions, one per loop.
        return loopDepth <= ARRAY_RANK_MAX && depth <= FORALL_CONSTRUCTS_MAX;
    };
    auto pop = [&]() {
        if (open < 1) return false;
        loopDepth -= addedLoops[open];
        depth -= added[open];
        --open;
        return true;
    };
    for (int e = F, steps = 0; xilSlot(e) && steps <= XILT_MAX; e = XIL.NXT[e], ++steps) {
        const int op = XIL.OPR[e];
        switch (op) {
            case XFORAL: {
                const int first = XIL.P1[e] + 1, count = XIL.P2[e];
                if (first < 1 || count < 1 || first + count - 1 > F4LSTK_MAX) return false;
                loops += count;
                // The mask counts as one more construct because AS4ALL puts an IF inside the
                // loops: two indexes with a mask add 2 loops and 3 constructs.
                if (!push(count, count + (XIL.P3[e] != 0 ? 1 : 0))) return false;
                break;
            }
            case XE4ALL: case XENDDO: case XENDIF:
                if (!pop()) return false;
                break;
            case XDO:
                if (!push(1, 1)) return false;
                break;
            case XTHEN:
                if (!push(0, 1)) return false;
                break;
            case XASSGN:
                if (leadingName(XIL.P1[e]) == 0 || targetType(XIL.P1[e]) == TDERIV) return false;
                break;
            case XELSE: case XBGNTR: case XENDTR: case XNOOP:
                break;
            default: return false;
        }
        // An IF counts towards this limit too, though it opens no loop.
        if (op == XDO || op == XTHEN) ++loops;
        if (loops > FORALL_LOOPS_MAX) return false;
        if (e == E) return true;
    }
    // Reached when the list or the step limit ends before E is met.
    return false;
}

// The entry after which a work array's companion gets its DATA statement.
int declarationsEnd() {
    // The search runs backwards from XILCUR, which AS4ADD sets to the nest in hand, and stops at
    // the nearest XNDDCL. The stored positions serve only when there is none.
    for (int e = XIL.XILCUR, steps = 0; xilSlot(e) && steps <= XILT_MAX; e = XIL.LST[e], ++steps)
        if (XIL.OPR[e] == XNDDCL) return e;
    const int level = UNITW.PROCLV < 0 ? 0 : UNITW.PROCLV > PROC_LEVELS ? PROC_LEVELS : UNITW.PROCLV;
    return PRS.NDDCL[level] != 0 ? PRS.NDDCL[level] : UNITW.ENDDCL;
}

// The new DO loop copying LOOP, between XDO and XENDDO.
int copyLoop(int loop, int xdo, int xed) {
    // The new loop shares the index, bound, stride and trip strings of LOOP. Its parent is looked
    // up from the new XDO, so that entry must be in the list before this call.
    const int fresh = DONSRT(UTDOPT(xdo), -1, DO(INDX, loop), DO(STR, loop), DO(END, loop), DO(INC, loop),
                             DO(VL, loop), xdo, xed);
    if (fresh < 1) return 0;
    XIL.P1[xdo] = XIL.P1[xed] = fresh;
    setBit(DO(DOBITS, fresh), DOBITS_GENERATED);
    clearBit(DO(DODIRS, fresh), DIR_LSTVAL);
    return fresh;
}

// The opener of list entry C inserted after A (or before B when A is 0);
// the new entry.
int opener(int C, int A, int B) {
    const int c = std::abs(C);
    int n = 0;
    // A new XDO has no loop yet; its P1 is filled later by copyLoop.
    if (XIL.OPR[c] == XDO) {
        if (A != 0) XILINS(A, XDO, 0, 0, 0, 0, n);
        else XILBEF(B, XDO, 0, 0, 0, 0, n);
    } else {
        // A negative entry means the statement lies in the ELSE branch, so the new IF tests the
        // opposite: inside the ELSE of IF (L) it becomes IF (.NOT. L).
        const int condition = C < 0 ? negatedMask(XIL.P1[c]) : XIL.P1[c];
        if (A != 0) XILINS(A, XTHEN, condition, 0, 0, 0, n);
        else XILBEF(B, XTHEN, condition, 0, 0, 0, n);
        if (xilSlot(n)) setBit(XIL.BITS2[n], BITS2_SCALARISER_IF);
    }
    return n;
}

// The closer of list entry C inserted after A (or before B when A is 0).
int closer(int C, int A, int B) {
    const int c = std::abs(C);
    const int op = XIL.OPR[c] == XDO ? XENDDO : XENDIF;
    int n = 0;
    if (A != 0) XILINS(A, op, 0, 0, 0, 0, n);
    else XILBEF(B, op, 0, 0, 0, 0, n);
    if (xilSlot(n) && op == XENDIF) setBit(XIL.BITS2[n], BITS2_SCALARISER_IF);
    return n;
}

// Gives the reopened XDO entries new loops ending at their old ends.
void reopenLoops(const int* list, const int* reopened, const int* oldEnds, int count) {
    for (int i = 1; i <= count; ++i) {
        const int c = list[i];
        // An IF needs nothing more here, as the reopened XTHEN is closed by the XENDIF that closed
        // the original.
        if (c <= 0 || XIL.OPR[c] != XDO) continue;
        const int loop = XIL.P1[c];
        if (!doSlot(loop) || !xilSlot(reopened[i]) || !xilSlot(oldEnds[i])) continue;
        copyLoop(loop, reopened[i], oldEnds[i]);
    }
}

// Closes the constructs of LIST after S, builds the copy nest and reopens
// them; POINT gets the innermost closer of the copy nest.
void AS4NEST(int S, int count, const int* list, int& POINT) {
    // For one loop holding S and then R, the result is a loop with S, a loop for the copy and a
    // loop with R. The first keeps the old loop number, the other two get new ones.
    int oldEnds[FORALL_CONSTRUCTS_MAX + 1] = {}, reopened[FORALL_CONSTRUCTS_MAX + 1] = {};
    int last = S;
    for (int i = 1; i <= count; ++i) {
        const int c = std::abs(list[i]);
        // Each closer goes directly after S, so working from the outermost inwards leaves the
        // innermost next to S and the outermost, kept in last, furthest away.
        const int made = closer(list[i], S, 0);
        if (i == 1) last = made;
        if (XIL.OPR[c] == XDO) {
            const int loop = XIL.P1[c];
            // The old end is saved before the loop is cut short at the new closer, because the
            // reopened loop has to end there.
            oldEnds[i] = DO(XED, loop);
            XIL.P1[made] = loop;
            DO(XED, loop) = made;
        }
    }
    // Each opener goes after a and each closer before b, and both then move to the new entries, so
    // the next pair lands inside the previous one.
    int a = last, b = XIL.NXT[last], outerClose = 0;
    for (int i = 1; i <= count; ++i) {
        const int open = opener(list[i], a, 0);
        const int close = closer(list[i], 0, b);
        if (XIL.OPR[open] == XDO) copyLoop(XIL.P1[std::abs(list[i])], open, close);
        if (i == 1) outerClose = close;
        a = open;
        b = close;
    }
    POINT = b;
    a = outerClose;
    for (int i = 1; i <= count; ++i) {
        // The chain starts behind the outermost closer of the copy nest, so what followed S runs
        // once all the copies are done.
        reopened[i] = opener(list[i], a, 0);
        a = reopened[i];
    }
    reopenLoops(list, reopened, oldEnds, count);
}

// Closes the constructs of LIST before the mask IF M and reopens them;
// POINT gets the innermost closer.
void AS4NSTI(int M, int count, const int* list, int& POINT) {
    int oldEnds[FORALL_CONSTRUCTS_MAX + 1] = {}, reopened[FORALL_CONSTRUCTS_MAX + 1] = {};
    POINT = 0;
    // Innermost first, each directly before M, which leaves the outermost closer next to M.
    for (int i = count; i >= 1; --i) {
        const int c = std::abs(list[i]);
        const int made = closer(list[i], 0, M);
        if (i == count) POINT = made;
        if (XIL.OPR[c] == XDO) {
            const int loop = XIL.P1[c];
            oldEnds[i] = DO(XED, loop);
            XIL.P1[made] = loop;
            DO(XED, loop) = made;
        }
    }
    // The openers land between the new closers and M. M and what follows it therefore run in a
    // second nest, after the first has finished all its iterations.
    for (int i = 1; i <= count; ++i) reopened[i] = opener(list[i], 0, M);
    reopenLoops(list, reopened, oldEnds, count);
}

// Appends the subscript (I - lo) / inc + 1 of LOOP to r/rp[1..n], simplified.
bool subscriptOf(int loop, int* r, int* rp, int& n) {
    // With lo = 3 and inc = 2, index 7 gives (7 - 3) / 2 + 1 = 3, the element for the third
    // iteration.
    const int I = DO(INDX, loop), lo = DO(STR, loop), inc = DO(INC, loop);
    const bool unitStride = inc == SOTB_ONE || constantExtent(inc) == CT_INT_ONE;
    int t[WORK + 2], p[WORK + 2];
    int m = 0;
    SOTGET(lo, t, p, m);
    int lowValue = 0;
    // A loop that starts at constant 1 with unit stride needs no arithmetic: the index is the
    // subscript.
    if (unitStride && UTISIC(m, t, p, lowValue) && lowValue == 1) return put(r, rp, n, NIDENT, I);
    m = 0;
    put(t, p, m, NIDENT, I);
    if (!appendSotb(t, p, m, lo)) return false;
    put(t, p, m, NMINUS, 0);
    if (!unitStride) {
        if (!appendSotb(t, p, m, inc)) return false;
        put(t, p, m, NDIVID, 0);
    }
    put(t, p, m, NCONST, CT_INT_ONE);
    put(t, p, m, NPLUS, 0);
    t[m + 1] = NEOL;
    EXPCLN(t, p, m, 0);
    if (m < 1 || n + m > WORK) return false;
    for (int k = 1; k <= m; ++k) put(r, rp, n, t[k], p[k]);
    return true;
}

// The extent of LOOP's dimension in a temporary of a triangular nest:
// among the arrays whose subscripts in TARGET (an array element) name
// LOOP's index, the declared extent of the dimension it subscripts, a
// constant preferred to an expression and the smaller constant to the
// larger. Its tokens in t/p[1..n]; false when nothing is offered.
bool declaredExtentOffer(int target, int loop, int* t, int* p, int& n) {
    n = 0;
    int len = 0, start = 0;
    EXPGET(target, start, len);
    if (len < 4 || len > WORK) return false;
    EXPOUT(target, tok, pnt, len);
    if (tok[1] != NIDENT || !symbolSlot(pnt[1]) || SYM.Kd[pnt[1]] != KARRAY || tok[2] != NLPRN) return false;
    // The tree is built above the nodes in use. Their count and the root are saved here and put
    // back at the end, and the search looks only at nodes above the old count.
    const int I = DO(INDX, loop), nodes = TREE.NODCNT, root = TREE.ROOT;
    TREBLD(tok, pnt, len, nodes);
    static int offer[WORK + 2], offerPnt[WORK + 2];
    auto constant = [](const int* ct, const int* cp, int m, int& v) {
        return m == 1 && ct[1] == NCONST && UTISIC(1, ct, cp, v);
    };
    for (int R = nodes + 1; R <= TREE.NODCNT; ++R) {
        if (TREE.VARIETY[R] != NRPRN || isTreeLeaf(R)) continue;
        const int lp = TREE.LEFT[R], base = isTreeNode(lp) && !isTreeLeaf(lp) ? TREE.LEFT[lp] : 0;
        if (!isTreeNode(base) || !isTreeLeaf(base) || TREE.VARIETY[base] != NIDENT) continue;
        const int B = TREE.LEFT[base];
        if (!symbolSlot(B) || SYM.Kd[B] != KARRAY || runTimeExtents(B)) continue;
        const int P = declaredEntry(B);
        if (P < 1) continue;
        // The subscripts, last first along the comma chain.
        int subs[ARRAY_RANK_MAX + 2] = {}, count = 0;
        int x = TREE.RIGHT[R];
        while (isTreeNode(x) && !isTreeLeaf(x) && TREE.VARIETY[x] == NCOMMA && count <= ARRAY_RANK_MAX) {
            subs[++count] = TREE.RIGHT[x];
            x = TREE.LEFT[x];
        }
        if (isTreeNode(x) && count <= ARRAY_RANK_MAX) subs[++count] = x;
        if (count != NDIM(P)) continue;
        for (int k = 1; k <= count; ++k) {
            // The subscripts were collected from the last one back: for A(I,J), subs[1] is J and
            // belongs to dimension 2.
            const int d = count + 1 - k;
            // Is I a leaf of the subscript, outside references nested in it?
            bool names = false;
            int stack[WORK + 2], depth = 0;
            stack[++depth] = subs[k];
            while (depth > 0 && !names) {
                const int y = stack[depth--];
                if (!isTreeNode(y)) continue;
                if (isTreeLeaf(y)) {
                    names = TREE.VARIETY[y] == NIDENT && TREE.LEFT[y] == I;
                    continue;
                }
                if (TREE.VARIETY[y] == NRPRN || depth + 2 > WORK) continue;
                stack[++depth] = TREE.LEFT[y];
                stack[++depth] = TREE.RIGHT[y];
            }
            if (!names) continue;
            const int ref = ADTAB.PDIM[P + d];
            // The last extent of an assumed-size dummy is entered as 1.
            if ((SYM.St[B] == 4 || symBit(3, B, BS3DUMAR)) && d == count && ref == CT_INT_ONE) continue;
            int m = 0;
            ARDTKS(ref, offer, offerPnt, m);
            if (m < 1 || m > WORK) continue;
            int v = 0, w = 0;
            const bool offerConstant = constant(offer, offerPnt, m, v);
            // The first offer is taken as it comes. After that a constant 100 gives way to 50 but
            // not to N, a single token N gives way only to a constant, and a string of several
            // tokens gives way to whichever offer comes next.
            const bool take = n == 0 || n > 1 || (constant(t, p, n, w) ? offerConstant && v < w : offerConstant);
            if (!take) continue;
            n = m;
            for (int j = 1; j <= m; ++j) t[j] = offer[j], p[j] = offerPnt[j];
        }
    }
    TREE.NODCNT = nodes;
    TREE.ROOT = root;
    return n > 0;
}

// The temporary of STATEMENT (a mask when MASK): its element reference,
// 0 when none can be made.
int AS4TPEX(int S, int FIRST, int LAST, int count, const int* list, bool mask) {
    Trace trace{"AS4TPEX"};
    int loops[FORALL_CONSTRUCTS_MAX + 1] = {}, rank = 0;
    // Per dimension its extent: the loop's trip count (0), or an extent
    // of the target's declaration (a dimension reference) in a triangular nest.
    int declared[ARRAY_RANK_MAX + 1] = {};
    for (int i = count; i >= 1; --i) {
        const int loop = list[i] > 0 ? loopOf(list[i]) : 0;
        if (!doSlot(loop)) continue;
        if (rank >= ARRAY_RANK_MAX) return 0;
        loops[++rank] = loop;
        // A trip count that names no other listed index has a value before the nest starts, which
        // is where a temporary with run-time extents is allocated.
        if (AS4LNIN(loop, list, count)) continue;
        // A trip count naming an enclosing index: only an assignment's
        // target declares the extent.
        static int t[WORK + 2], p[WORK + 2];
        int n = 0;
        if (mask || !declaredExtentOffer(XIL.P1[S], loop, t, p, n)) return 0;
        declared[rank] = ARDNEW(n, t, p);
        if (declared[rank] == 0) return 0;
    }
    if (rank < 1) return 0;
    const int type = mask ? TLOGIC : targetType(XIL.P1[S]);
    if (type < 1 || type == TDERIV) return 0;
    std::int32_t pdim[ARRAY_RANK_MAX + 1] = {}, pstrt[ARRAY_RANK_MAX + 1] = {}, pend[ARRAY_RANK_MAX + 1] = {};
    bool constant = true;
    for (int d = 1; d <= rank; ++d) {
        const int ref = declared[d];
        // Zero marks an extent that is not a known constant. One such dimension is enough to give
        // the whole array run-time extents.
        pdim[d] = ref == 0 ? constantExtent(DO(VL, loops[d])) : ref > 0 && ctIsInt(ref) ? ref : 0;
        pstrt[d] = CT_INT_ONE;
        constant = constant && pdim[d] > 0;
    }
    const int T = GETNID(-type);
    if (T < 1) return 0;
    // A character temporary takes the length of the variable it will be copied to.
    if (type == TCHAR) SYM.Dlen[T] = SYM.Dlen[leadingName(XIL.P1[S])];
    if (constant) {
        const int entry = UTADAR(pdim, pstrt, pend, rank);
        if (entry < 1) return 0;
        SYM.Ptkd[T] = static_cast<std::int16_t>(entry);
        SYM.Kd[T] = KARRAY;
    } else {
        F90ASAL(rank, T);
        // F90ASAL returns no result, so success is read from the kind it sets.
        if (RUN.ABANDON || SYM.Kd[T] != KARRAY) return 0;
        // The string is started only now because F90ASAL builds its own strings in tok and pnt.
        int n = 0;
        put(tok, pnt, n, NIDENT, T);
        put(tok, pnt, n, NLPRN, 0);
        for (int d = 1; d <= rank; ++d) {
            if (declared[d] != 0) {
                static int t[WORK + 2], p[WORK + 2];
                int m = 0;
                ARDTKS(declared[d], t, p, m);
                if (m < 1 || n + m > WORK) return 0;
                for (int k = 1; k <= m; ++k) put(tok, pnt, n, t[k], p[k]);
            } else if (!appendSotb(tok, pnt, n, DO(VL, loops[d]))) {
                return 0;
            }
            // A comma follows the second operand of each pair, so three extents read T ( e1 e2 ,
            // e3 , ).
            if (d >= 2) put(tok, pnt, n, NCOMMA, 0);
        }
        if (!put(tok, pnt, n, NRPRN, 0)) return 0;
        const int shape = EXPADD(n, tok, pnt);
        n = 0;
        put(tok, pnt, n, NIDENT, T);
        const int whole = EXPADD(n, tok, pnt);
        int made = 0;
        // Allocation and release stand outside FIRST and LAST, so they happen once for the nest
        // and not on each iteration.
        XILBEF(FIRST, XALLC2, 0, shape, 0, 0, made);
        XILINS(LAST, XFREE2, 0, whole, 0, 0, made);
    }
    static int r[WORK + 2], rp[WORK + 2];
    int n = 0;
    put(r, rp, n, NIDENT, T);
    put(r, rp, n, NLPRN, 0);
    for (int d = 1; d <= rank; ++d) {
        if (!subscriptOf(loops[d], r, rp, n)) return 0;
        if (d >= 2) put(r, rp, n, NCOMMA, 0);
    }
    if (!put(r, rp, n, NRPRN, 0)) return 0;
    return EXPADD(n, r, rp);
}

// The inner reference of TARGET to its own array and TARGET with it
// replaced by TEMPORARY.
bool AS4IAEX(int TARGET, int TEMPORARY, int& INNER, int& NEWTARGET) {
    int n = 0, start = 0;
    EXPGET(TARGET, start, n);
    if (n < 4 || n > WORK) return false;
    int t[WORK + 2], p[WORK + 2];
    EXPOUT(TARGET, t, p, n);
    const int A = t[1];
    (void)A;
    const int array = p[1];
    int from = 0, to = 0;
    // Starts past the array name and its parenthesis. In A(A(I)) the inner reference runs from
    // token 3 to token 6, so INNER is A(I) and, with temporary T(I), NEWTARGET is A(T(I)). Only
    // the first such reference is replaced.
    for (int k = 3; k < n && from == 0; ++k)
        if (t[k] == NIDENT && p[k] == array && t[k + 1] == NLPRN) from = k;
    if (from == 0) return false;
    for (int k = from + 1, depth = 0; k <= n; ++k) {
        if (t[k] == NLPRN) ++depth;
        if (t[k] == NRPRN && --depth == 0) {
            to = k;
            break;
        }
    }
    if (to == 0) return false;
    // The pointers are set back by one because EXPADD takes strings from index 1, which makes
    // token FROM the first.
    INNER = EXPADD(to - from + 1, t + from - 1, p + from - 1);
    int m = 0;
    for (int k = 1; k < from; ++k) put(tok, pnt, m, t[k], p[k]);
    if (!append(tok, pnt, m, TEMPORARY)) return false;
    for (int k = to + 1; k <= n; ++k) put(tok, pnt, m, t[k], p[k]);
    NEWTARGET = EXPADD(m, tok, pnt);
    return INNER > 0 && NEWTARGET > 0;
}

}  // namespace

// Puts one DO loop around FIRST .. LAST. A second call with the same two entries puts its loop
// inside the earlier one, since the new entries go directly next to the body. INC is 0 when no
// stride was given and then comes back as SOTB_ONE.
void AS4ADO(int IX, int ST, int ED, int& INC, int FIRST, int LAST) {
    Trace trace{"AS4ADO"};
    const int parent = UTDOPT(FIRST);
    int trip = SOTB_ONE;
    // The same string for both bounds means one iteration whatever the stride, so the trip count
    // is one.
    if (ED == ST) {
        INC = SOTB_ONE;
    } else {
        int n = 0;
        if (!appendSotb(tok, pnt, n, ED) || !appendSotb(tok, pnt, n, ST)) return;
        put(tok, pnt, n, NMINUS, 0);
        if (INC == 0) {
            put(tok, pnt, n, NCONST, CT_INT_ONE);
            put(tok, pnt, n, NPLUS, 0);
            INC = SOTB_ONE;
        } else {
            // The trip count is (ED - ST + INC) / INC: from 1 to 10 by 3 this gives (10 - 1 + 3) /
            // 3 = 4.
            if (!appendSotb(tok, pnt, n, INC)) return;
            put(tok, pnt, n, NPLUS, 0);
            if (!appendSotb(tok, pnt, n, INC)) return;
            put(tok, pnt, n, NDIVID, 0);
        }
        tok[n + 1] = NEOL;
        trip = ESOTEXT(n, tok, pnt);
    }
    int xdo = 0, xed = 0;
    XILBEF(FIRST, XDO, 0, 0, 0, 0, xdo);
    XILINS(LAST, XENDDO, 0, 0, 0, 0, xed);
    if (!xilSlot(xdo) || !xilSlot(xed)) return;
    // The new entries keep their own sequence numbers but take the line numbers of the entries
    // they enclose.
    XIL.LINSEQ[xdo] = packWide(SEQ(xdo), LIN(FIRST));
    XIL.LINSEQ[xed] = packWide(SEQ(xed), LIN(LAST));
    const int L = DONSRT(parent, -1, IX, ST, ED, INC, trip, xdo, xed);
    if (L < 1) return;
    XIL.P1[xdo] = XIL.P1[xed] = L;
    // AS4ADD and AS4NLZ select loops by this mark; a loop without it is left out of the dependence
    // test.
    setBit(DO(DOBIT5, L), DOBIT5_FORALL);
}

// Works from the outside in: once a FORALL is replaced, the walk goes on inside it and meets
// nested ones next. Dependences are looked at only after the walk, when AS4ADD can see whole loop
// nests.
void AS4ALL() {
    Trace trace{"AS4ALL"};
    const int level = UNITW.PROCLV;
    int bracketEnd = 0;  // the XENDTR of the copy-through bracket in force
    for (int e = 1, steps = 0; xilSlot(e) && steps <= 4 * XILT_MAX; ++steps) {
        int op = 0, p1 = 0, p2 = 0, p3 = 0, cd = 0, nxt = 0;
        XILGET(e, op, p1, p2, p3, cd, nxt);
        if (op == XENDTK) break;
        // The level follows the walk from one procedure to the next and gets its old value back at
        // the end.
        if (op == XPROCD) UNITW.PROCLV = p3;
        if (e == bracketEnd) bracketEnd = 0;
        if (op != XFORAL) {
            e = nxt;
            continue;
        }
        const int E = ASNXBL(e, XFORAL);
        if (!xilSlot(E)) break;
        if (!convertible(e, E)) {
            // Left as written, its nested FORALLs with it.
            e = XIL.NXT[E];
            continue;
        }
        // Nested FORALLs fall inside the bracket already set, so they get none of their own.
        // bracketEnd is cleared when the walk reaches that XENDTR.
        if (OPT.COPYTHRU && bracketEnd == 0) {
            int b = 0;
            XILBEF(e, XBGNTR, 0, 0, 0, 0, b);
            XILINS(E, XENDTR, 0, 0, 0, 0, bracketEnd);
        }
        // Counting down makes the last index the outermost loop: FORALL (I, J) gives DO J around
        // DO I.
        for (int k = p2; k >= 1; --k) {
            const int slot = p1 + k;
            // AS4ADO writes to its INC argument; the local variable keeps the F4LSTK entry
            // unchanged.
            int inc = F4LSTK.stride[slot];
            AS4ADO(F4LSTK.index[slot], F4LSTK.lower[slot], F4LSTK.upper[slot], inc, e, E);
        }
        if (p3 != 0) {
            int t = 0, f = 0;
            // Comes after the loops have been made and goes directly next to the body, so the mask
            // is tested inside the innermost loop, where all the indexes have values.
            XILBEF(e, XTHEN, p3, 0, 0, 0, t);
            XILINS(E, XENDIF, 0, 0, 0, 0, f);
            for (const int g : {t, f})
                if (xilSlot(g)) setBit(XIL.BITS2[g], BITS2_SCALARISER_IF);
        }
        // Read while the entry is still linked.
        const int after = XIL.NXT[e];
        XILDEL(e);
        XILDEL(E);
        e = after;
    }
    UNITW.PROCLV = level;
    AS4ADD();
}

// Takes one outermost FORALL nest at a time. Inner marked loops are covered by the test and split
// of the nest around them, because the walk goes on behind its end.
void AS4ADD() {
    Trace trace{"AS4ADD"};
    for (int e = 1, steps = 0; xilSlot(e) && steps <= 4 * XILT_MAX; ++steps) {
        // Work arrays made for this nest depend on it: declarationsEnd begins its backward search
        // at XILCUR.
        XIL.XILCUR = e;
        const int op = XIL.OPR[e];
        if (op == XENDTK) break;
        if (op != XDO || !forallLoop(XIL.P1[e])) {
            e = XIL.NXT[e];
            continue;
        }
        const int L = ASNXBL(e, XDO);
        if (!xilSlot(L)) break;
        ASBERD(XIL.NXT[e], L);
        // A nest without dependences stays as plain loops and needs no temporary.
        if (AS4NLZ(e, L)) AS4SPLT(e, L);
        // L is still the end of the nest after a split, because the reopened outermost loop takes
        // over the old XENDDO.
        e = XIL.NXT[L];
    }
}

// True when the marked loops from FIRST to LAST depend on one another's results. FORALL evaluates
// all right-hand sides before it stores, so plain loops could then give different values.
bool AS4NLZ(int FIRST, int LAST) {
    Trace trace{"AS4NLZ"};
    int list[FORALL_LOOPS_MAX + 1] = {}, count = 0;
    for (int e = FIRST, steps = 0; xilSlot(e) && steps <= XILT_MAX; e = XIL.NXT[e], ++steps) {
        if (XIL.OPR[e] == XDO && forallLoop(XIL.P1[e])) {
            // More loops than the list holds: taken as dependent.
            if (count >= FORALL_LOOPS_MAX) return true;
            list[++count] = e;
        }
        if (e == LAST) break;
    }
    if (count == 0) return false;
    // Set for this one ASBNLZ call and cleared straight after, so that other dependence tests do
    // not run in this mode.
    LPW.FORALLTEST = true;
    const bool dependent = ASBNLZ(list, count) != 0;
    LPW.FORALLTEST = false;
    return dependent;
}

// Collects the constructs open at STATEMENT, outermost first, from LIST[1]. A closed construct
// drops out because its closer lowers COUNT. A DO, an IF and its ELSE before the statement leave
// two entries: the DO, and the IF with a minus sign.
void AS4DSTK(int STATEMENT, int FIRST, int& COUNT, int* LIST) {
    COUNT = 0;
    for (int e = FIRST, steps = 0; xilSlot(e) && e != STATEMENT && steps <= XILT_MAX; e = XIL.NXT[e], ++steps) {
        const int op = XIL.OPR[e];
        if (op == XDO || op == XTHEN) {
            if (COUNT >= FORALL_CONSTRUCTS_MAX) {
                // One above the limit tells the caller that the list is incomplete; AS4SPLT then
                // makes no temporary.
                COUNT = FORALL_CONSTRUCTS_MAX + 1;
                return;
            }
            LIST[++COUNT] = e;
        } else if ((op == XENDDO || op == XENDIF) && COUNT > 0) {
            --COUNT;
        } else if (op == XELSE && COUNT > 0) {
            LIST[COUNT] = -LIST[COUNT];
        }
    }
}

bool AS4LNIN(int LOOP, const int* LIST, int COUNT) {
    if (!doSlot(LOOP)) return true;
    for (int i = 1; i <= COUNT; ++i) {
        const int loop = LIST[i] > 0 ? loopOf(LIST[i]) : 0;
        if (doSlot(loop) && loop != LOOP && sotbNames(DO(VL, LOOP), DO(INDX, loop))) return false;
    }
    return true;
}

// True when the mask can be tested where it stands, without being stored first. AS4SPLT makes a
// mask temporary only on false, so a doubtful mask has to give false: the cost is an extra array,
// not a wrong result.
bool AS4IDP(int MASK, int FIRST, int LAST) {
    int n = 0, start = 0;
    EXPGET(MASK, start, n);
    if (n < 1 || n > WORK) return false;
    int t[WORK + 2], p[WORK + 2];
    EXPOUT(MASK, t, p, n);
    if (t[1] != NIDENT) return false;
    const int M = p[1];
    // This pair of bits settles the answer at once, without a look at the statements.
    if (symbolSlot(M) && symBit(4, M, BS4ZLTID) && !symBit(1, M, BS1INF90)) return true;
    for (int k = 1, depth = 0; k <= n; ++k) {
        const int tk = t[k];
        if (tk == NLPRN) {
            // One level of parentheses is accepted, and arithmetic only inside it: L(I+1) passes,
            // L(K(I)) does not. A token outside the listed ones also gives false.
            if (++depth > 1) return false;
        } else if (tk == NRPRN) {
            --depth;
        } else if (tk == NPLUS || tk == NMINUS || tk == NTIMES) {
            if (depth < 1) return false;
        } else if (tk != NIDENT && tk != NCONST && tk != NNOT && tk != NCOMMA) {
            return false;
        }
    }
    for (int e = FIRST, steps = 0; xilSlot(e) && steps <= XILT_MAX; e = XIL.NXT[e], ++steps) {
        if (XIL.OPR[e] == XASSGN) {
            // An assignment to a name in the mask could change the test for later iterations, so
            // such a mask has to be stored.
            if (namesSymbol(MASK, leadingName(XIL.P1[e]))) return false;
            for (const int side : {XIL.P1[e], XIL.P2[e]}) {
                int s0 = 0, len = 0;
                EXPGET(side, s0, len);
                bool named = false;
                for (int k = 0; k < len; ++k) {
                    if (EXPTAB.TOK[s0 + k] == NIDENT && EXPTAB.PNT[s0 + k] == M) named = true;
                    // Order counts here: once the mask's leading name has been seen, a later
                    // TK_FUNCREF on the same side gives false, while one that stands before the
                    // name does not.
                    if (named && EXPTAB.TOK[s0 + k] == TK_FUNCREF) return false;
                }
            }
        }
        if (e == LAST) break;
    }
    return true;
}

// True when the target's subscripts contain another element of the same array, as in A(A(I)) =
// X(I). Such a statement reads A while it stores into A, so one temporary for the value is not
// enough.
bool AS4IAAD(int STATEMENT) {
    if (!xilSlot(STATEMENT) || XIL.OPR[STATEMENT] != XASSGN) return false;
    int start = 0, len = 0;
    EXPGET(XIL.P1[STATEMENT], start, len);
    if (len <= 3 || EXPTAB.TOK[start] != NIDENT) return false;
    const int A = EXPTAB.PNT[start];
    if (!symbolSlot(A) || SYM.Kd[A] != KARRAY) return false;
    for (int k = 2; k < len - 1; ++k)
        if (EXPTAB.TOK[start + k] == NIDENT && EXPTAB.PNT[start + k] == A && EXPTAB.TOK[start + k + 1] == NLPRN)
            return true;
    return false;
}

// Splits A(I) = value into a nest computing T(I) = value and a nest of its own doing A(I) = T(I).
// Targets with BS4ZLTID are passed over, and a statement for which no temporary can be made stays
// as it is. Masks that AS4IDP refuses are computed into an array ahead of their IF.
void AS4SPLT(int FIRST, int LAST) {
    Trace trace{"AS4SPLT"};
    int list[FORALL_CONSTRUCTS_MAX + 2] = {};
    bool inner = false;  // the statement is a copy whose target reads its own array
    for (int e = FIRST, steps = 0; xilSlot(e) && e != LAST && steps <= 4 * XILT_MAX; ++steps) {
        const int op = XIL.OPR[e];
        const int target = XIL.P1[e];
        const int name = op == XASSGN ? leadingName(target) : 0;
        if (op == XASSGN && symbolSlot(name) && !symBit(4, name, BS4ZLTID)) {
            int count = 0;
            AS4DSTK(e, FIRST, count, list);
            const int T = count <= FORALL_CONSTRUCTS_MAX ? AS4TPEX(e, FIRST, LAST, count, list, false) : 0;
            if (T == 0) {
                inner = false;
                e = XIL.NXT[e];
                continue;
            }
            int value = XIL.P2[e], newTarget = target;
            // Second round, for a copy such as A(A(I)) = T1(I): the statement becomes T2(I) = A(I)
            // and the new copy A(T2(I)) = T1(I), so this read of A is finished before A is stored
            // into.
            if (inner) {
                int innerRef = 0;
                if (AS4IAEX(target, T, innerRef, newTarget)) {
                    value = XIL.P2[e];
                    XIL.P2[e] = innerRef;
                } else {
                    newTarget = target;
                }
            }
            int point = 0;
            AS4NEST(e, count, list, point);
            int copy = 0;
            if (inner && newTarget != target) {
                XILBEF(point, XASSGN, newTarget, value, 0, 0, copy);
            } else {
                XILBEF(point, XASSGN, target, T, 0, 0, copy);
            }
            // Done after the copy is built, which still needs the old target.
            XIL.P1[e] = T;
            // Allows one extra round only: the flag is set by the first copy that reads its own
            // array and cleared by the second, even if that target still names the array.
            inner = AS4IAAD(copy) && !inner;
            // Resumes at the copy when it has to be split itself, otherwise at the closer behind
            // it, so that the copy is not taken for a new statement.
            e = inner ? copy : point;
            continue;
        }
        if (op == XTHEN && !AS4IDP(XIL.P1[e], FIRST, LAST)) {
            int count = 0;
            AS4DSTK(e, FIRST, count, list);
            const int T = count <= FORALL_CONSTRUCTS_MAX ? AS4TPEX(e, FIRST, LAST, count, list, true) : 0;
            if (T != 0) {
                int point = 0;
                AS4NSTI(e, count, list, point);
                int made = 0;
                // POINT closes the first nest, so the whole mask array is filled before the
                // reopened nest tests it. The walk resumes at POINT, past this assignment.
                XILBEF(point, XASSGN, T, XIL.P1[e], 0, 0, made);
                XIL.P1[e] = T;
                e = point;
                continue;
            }
        }
        inner = false;
        e = XIL.NXT[e];
    }
    // The split has moved loop ends and added loops. DOREPAIR is therefore called for the loops
    // that now stand side by side, the walk jumping from each XENDDO to the entry behind it until
    // it reaches LAST.
    for (int e = FIRST, steps = 0; xilSlot(e) && steps <= XILT_MAX; ++steps) {
        if (XIL.OPR[e] == XDO && doSlot(XIL.P1[e])) {
            const int loop = XIL.P1[e];
            DOREPAIR(loop);
            const int end = DO(XED, loop);
            if (!xilSlot(end) || end == LAST) break;
            e = XIL.NXT[end];
            continue;
        }
        if (e == LAST) break;
        e = XIL.NXT[e];
    }
}

// Makes ARRAY an allocatable work array of rank N whose extents are generated INTEGER variables,
// and enters it in AUTOAR. It returns no result: a return before the kind is set leaves ARRAY as
// it was, which is how AS4TPEX recognises failure. Overwrites tok and pnt.
void F90ASAL(int N, int ARRAY) {
    Trace trace{"F90ASAL"};
    if (N < 1 || N > ARRAY_RANK_MAX || !symbolSlot(ARRAY)) return;
    // Both tables are checked first, so a full one is reported before any extent variable has been
    // generated.
    if (AUTOAR.count >= AUTOAR_MAX || ADTAB.next + N + 1 >= ADTAB_MAX) {
        MESOUT(MSG_F, 11, "F90ASAL", -1);
        return;
    }
    std::int32_t pdim[ARRAY_RANK_MAX + 1] = {}, pstrt[ARRAY_RANK_MAX + 1] = {}, pend[ARRAY_RANK_MAX + 1] = {};
    for (int d = 1; d <= N; ++d) {
        const int U = GETNID(-TINT);
        if (U < 1) return;
        setSymBit(1, U, BS1DIMSN);
        int n = 0;
        put(tok, pnt, n, NIDENT, U);
        const int s = SFTADD(n, tok, pnt);
        if (s < 1) return;
        // The minus sign marks a reference to an SFTB string; the constant extents AS4TPEX passes
        // to UTADAR are positive CTAB positions.
        pdim[d] = -s;
        pstrt[d] = CT_INT_ONE;
    }
    const int entry = UTADAR(pdim, pstrt, pend, N);
    if (entry < 1) {
        MESOUT(MSG_F, 11, "F90ASAL", -1);
        return;
    }
    SYM.Ptkd[ARRAY] = static_cast<std::int16_t>(entry);
    SYM.Kd[ARRAY] = KARRAY;
    setSymBit(2, ARRAY, BS2ALLOC);
    const int companion = GETNIDS(ARRAY);
    if (companion >= 1) {
        // A plain INTEGER, declared with the other generated variables.
        clearSymBit(2, companion, BS2PNTRD);
        clearSymBit(4, companion, BS4F77PTR20);
        SYM.Intvl[ARRAY] = companion;
        int n = 0;
        put(tok, pnt, n, NIDENT, companion);
        const int names = EXPADD(n, tok, pnt);
        n = 0;
        // The value list reads / 0 /, so the companion variable starts out as zero.
        put(tok, pnt, n, NDIVID, 0);
        put(tok, pnt, n, NCONST, CT_INT_ZERO);
        put(tok, pnt, n, NDIVID, 0);
        const int values = EXPADD(n, tok, pnt);
        const int at = declarationsEnd();
        int made = 0;
        if (xilSlot(at)) XILINS(at, XDATA3, names, values, 0, 0, made);
    }
    // Entries count from 1, so the counter goes up before the slot is filled.
    ++AUTOAR.count;
    AUTOAR.ARRAY[AUTOAR.count] = ARRAY;
    AUTOAR.IVAR[AUTOAR.count] = GETNID(-TINT);
}

}  // namespace zolt
