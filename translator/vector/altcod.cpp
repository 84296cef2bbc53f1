/*
 * Puts a run-time test around the translated form of a loop, so that the block runs when the test
 * holds and a scalar copy of the original loop runs when it does not. ALTCOD hands the loop to
 * twoVersions, which has buildTest join the ALTCODE value and the dependence test, copies the
 * original entries, and splices test, block and copy into one XIL chain. A missing dependence test
 * costs only speed, but a needed one that cannot be made sends the loop through putBack to its
 * original code. The chain is cut and relinked only after the copy and its DO-table entries exist.
 */
#include "vector/altcod.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <vector>

#include "core/bits.h"
#include "core/ctab.h"
#include "core/dotb.h"
#include "core/exptab.h"
#include "core/msg.h"
#include "core/runstate.h"
#include "core/tokens.h"
#include "core/trace.h"
#include "core/xil.h"
#include "core/xiledit.h"
#include "expr/typexp.h"
#include "loops/doops.h"
#include "loops/looppass.h"
#include "loops/peelblock.h"
#include "vector/nestdrv.h"
#include "vector/vecline.h"
#include "core/vecwords.h"

namespace zolt {

namespace {

bool warned310 = false;  // message 310 issued in this unit

// Postfix token list counted from 1: slot 0 stays unused, so tok[1] is the first token and n is
// also the index of the last. A full list refuses the push and keeps what it has.
struct Tokens {
    std::array<std::int32_t, ALTCOD_TOKENS + 3> tok{}, pnt{};
    int n = 0;
    bool push(std::int32_t t, std::int32_t p) {
        if (n >= ALTCOD_TOKENS) return false;
        ++n;
        tok[static_cast<std::size_t>(n)] = t;
        pnt[static_cast<std::size_t>(n)] = p;
        return true;
    }
};

// The tokens of an expression; false when they do not fit.
bool expressionTokens(int id, Tokens& out) {
    int start = 0, len = 0;
    EXPGET(id, start, len);
    if (start <= 0 || len <= 0) return false;
    if (len > ALTCOD_TOKENS) return false;
    out.n = 0;
    for (int k = 0; k < len; ++k)
        if (!out.push(EXPTAB.TOK[start + k], EXPTAB.PNT[start + k])) return false;
    return true;
}

// On false the list may already hold part of the addition, so callers drop the whole test rather
// than use it.
bool appendTokens(Tokens& to, const Tokens& from) {
    for (int k = 1; k <= from.n; ++k)
        if (!to.push(from.tok[static_cast<std::size_t>(k)], from.pnt[static_cast<std::size_t>(k)])) return false;
    return true;
}

// The value of a one-token integer constant string.
bool constantValue(const Tokens& t, int& value) {
    if (t.n != 1 || t.tok[1] != NCONST || !ctIsInt(t.pnt[1])) return false;
    value = ctValue(t.pnt[1]);
    return true;
}

// X c op with a constant c and a lower-bound test: the larger constant is the
// stronger test.
bool boundTest(const Tokens& t) {
    // Tokens stand in postfix order: X, 100, NGE reads as X >= 100.
    return t.n == 3 && isOperandToken(t.tok[1]) && t.tok[2] == NCONST && ctIsInt(t.pnt[2]) &&
           (t.tok[3] == NGE || t.tok[3] == NGT);
}

// The translated block goes and the loop's original code comes back.
void putBack(int L) {
    // Without an XBGNTR and XENDTR pair around the block nothing is changed, neither the chain nor
    // the DO table.
    const int first = DO(XST, L), last = DO(XED, L);
    if (!xilSlot(first) || !xilSlot(last) || XIL.OPR[first] != XBGNTR || XIL.OPR[last] != XENDTR) return;
    linkOriginal(L, first, last);
    const int inner = XIL.NXT[first];
    // The block's entries are cut off at both ends before they are deleted, and each successor is
    // read before XILDEL takes its entry. The guard bounds the walk should the chain be circular.
    if (inner != last && xilSlot(inner)) {
        const int lastInner = XIL.LST[last];
        XIL.LST[inner] = 0;
        XIL.NXT[lastInner] = 0;
        for (int f = inner, guard = 0; xilSlot(f) && guard <= XILT_MAX; ++guard) {
            const int n = XIL.NXT[f];
            XIL.ECRL[f] = 0;
            XILDEL(f);
            if (f == lastInner) break;
            f = n;
        }
    }
    DO(XST, L) = DO(DO_OXST, L);
    DO(XED, L) = DO(DO_OXED, L);
    FNDFMT(DO(DO_OXST, L), DO(DO_OXED, L));
    DO(PRB, L) = 1;
    // Iterations peeled for the block went with it.
    undoPeel(L);
}

// The XENDDO that closes the XDO at e, counting nested loops.
int matchingEnd(int e, int last) {
    // Starting on the XDO itself makes the depth 1, so an inner pair goes to 2 and back and only
    // the XENDDO that reaches 0 is the match.
    int depth = 0;
    for (int f = e, guard = 0; xilSlot(f) && guard <= XILT_MAX; f = XIL.NXT[f], ++guard) {
        if (XIL.OPR[f] == XDO) ++depth;
        if (XIL.OPR[f] == XENDDO && --depth == 0) return f;
        if (f == last) break;
    }
    return 0;
}

// Builds the test of loop L from its ALTCODE value A and dependence test D;
// false when it cannot be built. An empty result means no test is needed.
bool buildTest(int L, int A, int D, Tokens& test) {
    test.n = 0;
    if (A > 0) {
        Tokens a;
        if (!expressionTokens(A, a)) return false;
        std::vector<int> tok(a.tok.begin(), a.tok.begin() + a.n + 1), pnt(a.pnt.begin(), a.pnt.begin() + a.n + 1);
        // A logical ALTCODE value is the test itself; a value of another type is a threshold that
        // the iteration count must reach.
        if (TYPEXP(a.n, tok.data(), pnt.data()) == TLOGIC) {
            test = a;
        } else {
            const bool useVl = BITTST(DO(DOBITS, L), DOBITS_COUNT_VL) || BITTST(DO(DOBITS, L), DOBITS_COLLAPSED);
            const TokenCopy count = sotbCopy(useVl ? DO(VL, L) : DO(DO_OVL, L));
            if (count.n <= 0) return false;
            Tokens c;
            for (int k = 1; k <= count.n; ++k)
                if (!c.push(count.tok[static_cast<std::size_t>(k)], count.pnt[static_cast<std::size_t>(k)])) return false;
            int cv = 0, av = 0;
            // Two constants are settled here: count 200 against threshold 100 always holds and
            // adds no test, while count 50 against 100 still gives the test 50 >= 100, which
            // selects the scalar copy.
            if (!(constantValue(c, cv) && constantValue(a, av) && cv >= av)) {
                if (!appendTokens(test, c) || !appendTokens(test, a) || !test.push(NGE, 0)) return false;
            }
        }
    }
    if (D > 0) {
        Tokens d;
        if (!expressionTokens(D, d)) return false;
        // Two lower bounds on the same operand with the same operator merge into the stronger one:
        // N >= 100 and N >= 250 leave N >= 250. Other pairs are joined by NAND after both
        // operands.
        const bool sameForm = boundTest(test) && boundTest(d) && test.tok[3] == d.tok[3] &&
                              test.tok[1] == d.tok[1] && test.pnt[1] == d.pnt[1];
        if (sameForm) {
            if (ctValue(d.pnt[2]) > ctValue(test.pnt[2])) test = d;
        } else {
            // Noted before the append, since afterwards the list is never empty and a lone
            // dependence test would get an operator with one operand.
            const bool hadTest = test.n > 0;
            if (!appendTokens(test, d)) return false;
            if (hadTest && !test.push(NAND, 0)) return false;
        }
    }
    return true;
}

// Gives the copy of the original loop its own DO-table entries; the copy of
// L, 0 when the table could not take them.
int copyLoops(int L, int first, int last) {
    const int M = DOCOPY(L, L);
    if (RUN.GIVEUP || M <= 0) return 0;
    DO(NEXT, M) = DO(NEXT, L);
    DO(PRB, M) = 0;
    DO(DO_ALTV, M) = 0;
    // When the two end entries name different loops, an XENDDO of L may lie inside the range, and
    // it must name the copy too.
    if (XIL.P1[first] != XIL.P1[last]) {
        for (int e = first, guard = 0; xilSlot(e) && guard <= XILT_MAX; e = XIL.NXT[e], ++guard) {
            if (XIL.OPR[e] == XENDDO && XIL.P1[e] == L) XIL.P1[e] = M;
            if (e == last) break;
        }
    }
    XIL.P1[first] = M;
    XIL.P1[last] = M;
    DO(DO_OXST, M) = DO(XST, M) = first;
    DO(DO_OXED, M) = DO(XED, M) = last;
    // The copy runs every iteration of the original loop.
    unpeeledCopy(L, M);
    return M;
}

}  // namespace

void resetAltcodUnit() { warned310 = false; }

namespace {

void twoVersions(int L) {
    if (!doSlot(L)) return;
    // An optimized loop prefers its DO_PDPV test when there is one; otherwise PDP serves, with
    // negative values taken as no test.
    const int D = DO(PRB, L) == PRB_OPTIMIZED && DO(DO_PDPV, L) > 0 ? DO(DO_PDPV, L) : std::max(DO(PDP, L), 0);
    int A = DO(DO_ALTX, L) > 0 ? DO(DO_ALTX, L) : 0;
    if (A == 0 && D == 0) return;
    if (VCW.WHLNST) {
        // The whole nest makes no second version.
        putBack(L);
        return;
    }
    if (DO(PRB, L) != PRB_OPTIMIZED) return;
    const int first = DO(XST, L), last = DO(XED, L);
    if (!xilSlot(first) || !xilSlot(last) || XIL.OPR[first] != XBGNTR || XIL.OPR[last] != XENDTR) {
        if (D > 0) putBack(L);
        return;
    }
    // A kernel nest is tested for dependence only; its ALTCODE value is ignored.
    if (BITTST(DO(DOBIT3, L), DOBIT3_KERNEL_NEST)) {
        if (D == 0) return;
        A = 0;
    }
    // Near the table limit a loop without a dependence test keeps its translated block untested,
    // since that test would only choose the faster version. One with a dependence test goes on and
    // may still fail in the copy.
    if (D == 0 && DOTB.count >= ALTCOD_LOOP_LIMIT) {
        if (!warned310) {
            warned310 = true;
            MESOUT(MSG_W, 310, " ", 0);
        }
        return;
    }
    if (BITTST(DO(DOBIT3, L), DOBIT3_ITERATIONS) && doSlot(DOTB.DOCUR) && DO(PRB, DOTB.DOCUR) == PRB_OPTIMIZED) A = 0;

    Tokens test;
    if (!buildTest(L, A, D, test)) {
        // A test that could not be built: the loop's correctness may rest on it.
        if (D > 0) putBack(L);
        return;
    }
    // An empty test means the translated block can stand alone, as with a constant count at or
    // above the threshold.
    if (test.n == 0) return;
    if (BITTST(DO(DOBITC, L), DOBITC_NO_TWO_VERSION)) {
        if (D > 0) putBack(L);
        return;
    }

    // The scalar version first, so that a full table changes nothing.
    const int oxst = DO(DO_OXST, L), oxed = DO(DO_OXED, L);
    if (!xilSlot(oxst) || !xilSlot(oxed)) {
        if (D > 0) putBack(L);
        return;
    }
    int copyFirst = 0, copyLast = 0;
    XILCPY(oxst, oxed, copyFirst, copyLast);
    const int id = EXPADD(test.n, test.tok.data(), test.pnt.data());
    const int M = RUN.ABANDON || !xilSlot(copyFirst) || !xilSlot(copyLast) || id <= 0
                      ? 0
                      : copyLoops(L, copyFirst, copyLast);
    if (M <= 0) {
        // Clearing GIVEUP confines the failure to this loop, which returns to its original code.
        // An abandoned run is left as it stands.
        RUN.GIVEUP = false;
        if (!RUN.ABANDON) putBack(L);
        return;
    }
    XIL.LST[copyFirst] = 0;
    XIL.NXT[copyLast] = 0;

    const int pou = DO(POU, L);
    if (doSlot(pou) && DO(LABL, pou) == DO(LABL, L) && DO(LABL, L) > 0) BITSET(DO(DOBIT4, L), DOBIT4_OWN_END);

    // XTHEN normally follows XBGNTR directly. With the count in VL, an assignment standing there
    // stays ahead of the test, which may read VL; otherwise an entry marked BITS1_KEEP_FRONT does.
    int at = first;
    const int next = XIL.NXT[first];
    if (xilSlot(next) && next != last) {
        const bool useVl = BITTST(DO(DOBITS, L), DOBITS_COUNT_VL);
        if ((useVl && XIL.OPR[next] == XASSGN) || (!useVl && BITTST(XIL.BITS1[next], BITS1_KEEP_FRONT))) at = next;
    }
    int made = 0;
    XILINS(at, XTHEN, id, 0, 0, 0, made);
    // The finished order is XBGNTR, XTHEN, translated block, XENDTR with P2 of 1, XELSE, scalar
    // copy, XENDIF, XENDTR with P2 of 2.
    XIL.P2[last] = 1;
    int elseEntry = 0, endif = 0;
    XILINS(last, XELSE, 0, 0, 0, 0, elseEntry);
    XILINS(elseEntry, XENDIF, 0, 0, 0, 0, endif);
    XIL.NXT[elseEntry] = copyFirst;
    XIL.LST[copyFirst] = elseEntry;
    XIL.NXT[copyLast] = endif;
    XIL.LST[endif] = copyLast;

    if (DO(NST, M) > 1) LPREPL(elseEntry, endif);
    BITSET(DO(DOBITS, M), DOBITS_SCALAR_VERSION);
    if (DO(NST, M) > 1) {
        const int inner = DOINNR(M);
        for (int k = DO(NEXT, M), guard = 0; doSlot(k) && guard <= DOTB_MAX; k = DO(NEXT, k), ++guard) {
            BITSET(DO(DOBITS, k), DOBITS_SCALAR_VERSION);
            if (k == inner) break;
        }
    }
    if (D == 0) BITSET(DO(DOBIT3, M), DOBIT3_NO_UNROLL);

    const int scalarFirst = XIL.NXT[elseEntry];
    XIL.ECRL[scalarFirst] = 0;
    XIL.ICRS[scalarFirst] = 0;
    XIL.CMCHN[scalarFirst] = 0;
    for (int e = scalarFirst, guard = 0; xilSlot(e) && e != endif && guard <= XILT_MAX; ++guard) {
        const int n = XIL.NXT[e];
        const int op = XIL.OPR[e];
        // FORMAT and DATA statements are dropped from the copy, as a second one with the same
        // label or variables would not be valid Fortran.
        if (op == XFORMT || op == XDATA) {
            XILDEL(e);
        } else if (op == XDO && doSlot(XIL.P1[e])) {
            const int K = XIL.P1[e];
            if (DO(POU, K) == L) DO(POU, K) = M;
            // A nested loop in the copy needs its own table entry, or both versions would share
            // one; its XDO and matching XENDDO are renumbered together.
            if (K != L && K != M) {
                const int K2 = DOCOPY(K, K);
                if (RUN.GIVEUP || K2 <= 0) return;
                const int close = matchingEnd(e, XIL.LST[endif]);
                XIL.P1[e] = K2;
                if (close > 0) XIL.P1[close] = K2;
                BITSET(DO(DOBIT3, K), DOBIT3_NO_UNROLL);
                DO(LABL, K2) = -1;
                DO(PRB, K2) = 0;
            }
        }
        e = n;
    }
    // A label of -1 fails the test for a positive label shared with an enclosing loop.
    DO(LABL, M) = -1;
    int close = 0;
    XILINS(endif, XENDTR, L, 2, 0, 0, close);
    // The loop's range now ends at the second XENDTR, so it covers both versions.
    DO(XED, L) = close;
    VCW.COPYND = close;
}

}  // namespace

void ALTCOD(int L) {
    Trace trace{"ALTCOD"};
    twoVersions(L);
    // What stays translated keeps its peel.
    if (doSlot(L) && DO(PRB, L) == PRB_OPTIMIZED) keepPeel(L);
}

}  // namespace zolt
