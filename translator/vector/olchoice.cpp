/*
 * Decides which loops of a nest become vector loops and carries the decision out. OLTHGT first
 * grades how closely the loops are nested; OLPICK then works level by level, lets OLCHCE compare a
 * loop with those around it, and records winners through OLMKLP and OLPKEP. OLFVCT finally walks
 * the closing brackets and hands the chosen loops to OLVECT, putting code back where that fails.
 * The parts share the PRB word and the mark bits of the loop table. The stride figures from OLSCNT
 * have to be in place before loops are scored.
 */
#include "vector/olchoice.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "core/adtab.h"
#include "core/artb.h"
#include "core/bits.h"
#include "core/ctab.h"
#include "core/dotb.h"
#include "core/dumpform.h"
#include "core/dumps.h"
#include "core/exptab.h"
#include "core/msg.h"
#include "core/options.h"
#include "core/runstate.h"
#include "core/symtab.h"
#include "core/tokens.h"
#include "core/trace.h"
#include "core/xil.h"
#include "expr/dimvalue.h"
#include "loops/deptab.h"
#include "loops/depverd.h"
#include "loops/mvsafe.h"
#include "loops/olsnap.h"
#include "loops/olwork.h"
#include "vector/nestdrv.h"
#include "vector/olvect.h"
#include "core/vecwords.h"

namespace zolt {

namespace {

// The values rise from good to bad, so std::max can merge the grades of several statements into
// the worst one; a new class must keep that order.
constexpr int CLASS_TIGHT = 1, CLASS_PLAIN = 3, CLASS_TEMPS = 5, CLASS_LOOSE = 7;
// Limits for the power-of-two rule in olStrideWeight, 2 to the 2nd and 2 to the 19th.
constexpr int SPAN_POW_MIN = 4, SPAN_POW_MAX = 524288;

// A negative level means that none is set and is read as 3.
int optimisationLevel() { return OPT.OPTLEVEL < 0 ? 3 : OPT.OPTLEVEL; }

// A loop with a data dependence still counts as open, although eligible() refuses it. It can
// therefore win in OLCHCE only through the kernel or SELECT tests, which come before eligibility.
bool isOpen(int loop) { return doSlot(loop) && (DO(PRB, loop) == 0 || DO(PRB, loop) == PRB_DATADEP); }

// The loop's trip count is a single constant or its length is known.
bool fixedLength(int loop) {
    int v = 0;
    return olSingleInt(olFromSotb(DO(VL, loop)), v) || DO(COL_KNOWNVL, loop) > 0;
}

bool exprHas(int id, auto pred) {
    const OlToks t = olFromExpr(id);
    // Token lists are counted from 1, so index 0 is never examined.
    for (int k = 1; k <= t.n; ++k)
        if (pred(t.tok[static_cast<std::size_t>(k)], t.pnt[static_cast<std::size_t>(k)])) return true;
    return false;
}

bool holdsIndex13(int id) {
    return exprHas(id, [](int t, int) { return t == TK_LOOPIDX1 || t == TK_LOOPIDX3; });
}

bool isVbOf(int e, int opr, int loop) { return XIL.OPR[e] == opr && XIL.P1[e] == loop; }

// The loop's own zero-trip guard, IF (count > 0) THEN ... ENDIF just inside
// its brackets: e is its XTHEN or its XENDIF.
bool ownGuard(int e, int loop) {
    const int start = DO(XST, loop), end = DO(XED, loop);
    if (!xilSlot(start) || !xilSlot(end) || !isVbOf(start, XBGNTR, loop) || !isVbOf(end, XENDTR, loop)) return false;
    // The guard must be the first and last entry between the brackets; an IF anywhere else is
    // ordinary code and makes the nest loose.
    const int c = XIL.NXT[start], endif = XIL.LST[end];
    if (e != c && e != endif) return false;
    if (!xilSlot(c) || !xilSlot(endif) || XIL.OPR[c] != XTHEN || XIL.OPR[endif] != XENDIF) return false;
    // The THEN and ENDIF entries must refer to each other where they carry a link at all; a link
    // of 0 is accepted.
    if ((XIL.P2[c] != 0 && XIL.P2[c] != endif) || (XIL.CD[endif] != 0 && XIL.CD[endif] != c)) return false;
    const OlToks t = olFromExpr(XIL.P1[c]);
    const auto n = static_cast<std::size_t>(t.n);
    // The condition is stored in postfix form, so a test of a count against zero ends with the
    // constant 0 followed by the greater-than token. At least one more token must stand before
    // them for the count itself.
    return t.n >= 3 && t.tok[n] == NGT && t.tok[n - 1] == NCONST && t.pnt[n - 1] == CT_INT_ZERO;
}

// Trip count of a loop: its value, and whether it is an expected count.
int tripCount(int loop, bool& expected) {
    expected = false;
    int v = 0;
    // A constant length takes precedence over an expected one, and 0 means that the count is
    // unknown.
    if (olSingleInt(olFromSotb(DO(VL, loop)), v)) return v;
    if (DO(COL_EXPECT, loop) > 0) {
        expected = true;
        return DO(COL_EXPECT, loop);
    }
    return 0;
}

bool eligible(int loop) {
    if (!doSlot(loop)) return false;
    // The tests do not stop at the first failure. Besides answering, the function may change PRB,
    // so calling it has an effect on later open tests.
    bool ok = true;
    bool expected = false;
    const int t = tripCount(loop, expected);
    // With MINVL at 8, a loop of 5 trips is marked too short and is no longer open. An unknown
    // count of 0 is not treated as short, and a loop with the fused-head bit is exempt.
    if (OPT.MINVL > 0 && t > 0 && t < OPT.MINVL && !dobit(DOBIT5, loop, DOBIT5_FUSED_HEAD)) {
        DO(PRB, loop) = PRB_TOOSHORT;
        ok = false;
    }
    if (DO(DEPP, loop) > 60) ok = false;
    if (!dobit(DODIRS, loop, DIR_VECTOR)) ok = false;
    // The outer dependence bit matters only for a loop that has others inside it; an innermost
    // loop may carry it and still be taken.
    if (dobit(DOBIT3, loop, DOBIT3_OUTER_DEP) && DO(NST, loop) > 1) ok = false;
    if (DO(PRB, loop) == PRB_DATADEP) ok = false;
    if (dobit(DOBIT5, loop, DOBIT5_STMTVEC)) ok = false;
    if (dobit(DOBITS, loop, DOBITS_DESELECTED)) ok = false;
    if (OLCHAS(loop) == -1) ok = false;
    return ok;
}

}  // namespace

int olStrideWeight(int loop) {
    // Starts from the percentage of non-unit references and adjusts it by the span. With 40
    // percent, a span of 8 gives 120, 6 gives 60, 7 gives 20 and 1 leaves 40. A span of 2 is below
    // the power-of-two range and takes the milder factor.
    int w = DO(COL_NONUNIT, loop);
    const int s = DO(COL_SPAN, loop);
    if (s > 1 && s % 2 == 0) {
        const bool pow2 = s >= SPAN_POW_MIN && s <= SPAN_POW_MAX && (s & (s - 1)) == 0;
        w = pow2 ? w * 3 : w * 3 / 2;
    } else if (s > 1) {
        w = w / 2;
    }
    return w;
}

// Summed in this order with single-precision constants, so that every
// machine makes the same choice.
int olScore(int loop, int penalty) {
    // A lower score is better. A DEPP of 20, a stride weight of 45, a penalty of 50 and no WHERE
    // share add up to 34.5, which is cut to 34.
    float s = 0.3f * static_cast<float>(DO(DEPP, loop));
    s += 0.3f * static_cast<float>(olStrideWeight(loop));
    s += 0.3f * static_cast<float>(penalty);
    s += 0.1f * static_cast<float>(DO(COL_WHERE, loop));
    return static_cast<int>(s);
}

void olShortness(int tA, bool expA, int tB, bool expB, int& pA, int& pB) {
    pA = pB = 50;
    if (tA > 0 && tB > 0) {
        // Two expected counts are estimates, so a longer B gains nothing once A is above 48: with
        // 60 and 200 both penalties become 0, where A would otherwise get 70.
        if (expA && expB && tB > tA && tA > 48) tA = tB;
        const long long m = std::max(tA, tB);
        // The penalty is the shortfall against the longer loop in percent: counts of 25 and 100
        // give 75 and 0. The maximum is a long long, so the product does not overflow an int.
        pA = static_cast<int>((m - tA) * 100 / m);
        pB = static_cast<int>((m - tB) * 100 / m);
    } else if (tA > 0) {
        // With only one count known there is nothing to compare; above 12 trips the known loop
        // gets the light penalty of 10, while the unknown one stays at 50.
        pA = tA > 12 ? 10 : 50;
    } else if (tB > 0) {
        pB = tB > 12 ? 10 : 50;
    }
}

namespace {

bool selectWins(int loop) {
    // The SELECT directive is not honoured for an outer loop with the outer dependence bit.
    return doSlot(loop) && dobit(DODIRS, loop, DIR_SELECT) &&
           (DO(NST, loop) == 1 || !dobit(DOBIT3, loop, DOBIT3_OUTER_DEP));
}

}  // namespace

int OLTHCK(int direction, int start, int L, int stop) {
    Trace trace{"OLTHCK"};
    const bool back = direction == 3;
    int r = CLASS_TIGHT;
    // Walks outward from a limit of the inner loop to the matching bracket of L, backwards for
    // direction 3 and forwards otherwise, and returns the worst class met. A broken chain or an
    // entry not listed below gives the loose class.
    for (int e = xilSlot(start) ? (back ? XIL.LST[start] : XIL.NXT[start]) : 0, guard = 0;; ++guard) {
        if (!xilSlot(e) || guard > XILT_MAX) return CLASS_LOOSE;
        const int op = XIL.OPR[e];
        // This test must come before the one against stop, because OLTHGT passes the limit of L as
        // stop and that entry is normally this very bracket.
        if (back ? isVbOf(e, XBGNTR, L) : isVbOf(e, XENDTR, L)) return r;
        if (e == stop) return CLASS_LOOSE;
        // The branches with empty bodies let bookkeeping entries and the loop's own zero-trip
        // guard pass without worsening the class.
        if (back ? isVbOf(e, XBGNVB, L) : isVbOf(e, XENDVB, L)) {
        } else if ((op == XTHEN || op == XENDIF) && ownGuard(e, L)) {
        } else if (op == XENDSB || op == XBGNSB || op == XCNAWT || op == XCNADV) {
        } else if (op == XASSGN || op == XVASGN) {
            if (olFirstToken(XIL.P1[e]) == NTEMP) {
                r = std::max(r, CLASS_TEMPS);
                // An assignment to a temporary is tolerated only if the length of L is known;
                // otherwise the pair is loose.
                if (!fixedLength(L)) return CLASS_LOOSE;
            } else {
                r = std::max(r, CLASS_PLAIN);
            }
        } else {
            return CLASS_LOOSE;
        }
        e = back ? XIL.LST[e] : XIL.NXT[e];
    }
}

int OLTHMI(int L) {
    Trace trace{"OLTHMI"};
    // Used when the next loop is not exactly one nesting step below L, so the starting class is
    // already plain and tight can never result.
    int res = CLASS_PLAIN, depth = 0;
    const int end = DO(XED, L);
    for (int e = xilSlot(DO(XST, L)) ? XIL.NXT[DO(XST, L)] : 0, guard = 0; xilSlot(e) && e != end && guard <= XILT_MAX;
         e = XIL.NXT[e], ++guard) {
        const int op = XIL.OPR[e];
        if (op == XBGNVB && XIL.P1[e] == L) continue;
        if (op == XENDVB && XIL.P1[e] == L) break;
        if (op == XENDVB) {
            // The assignments between the end of an inner vector block and its closing bracket are
            // checked on their own. If one stores to or reads a loop index, or its value depends
            // on L, the nest cannot be treated as closely nested.
            for (int f = XIL.NXT[e], g = 0; xilSlot(f) && f != end && XIL.OPR[f] != XENDTR && g <= XILT_MAX;
                 f = XIL.NXT[f], ++g) {
                if (XIL.OPR[f] != XASSGN) continue;
                const bool bad1 = exprHas(XIL.P1[f], [](int t, int p) {
                    return t == TK_LOOPIDX1 || t == TK_LOOPIDX3 || (t == NTEMP && p < 0);
                });
                const bool bad2 = exprHas(XIL.P2[f], [L](int t, int p) {
                    return t == TK_LOOPIDX1 || t == TK_LOOPIDX3 || (t == TK_LOOPMARK && p == L);
                });
                if (bad1 || bad2) {
                    setDobit(DOBITC, L, DOBITC_LOOSE);
                    return CLASS_LOOSE;
                }
            }
            continue;
        }
        if (op == XBGNTR && XIL.P1[e] > 0) {
            // Statements inside inner regions belong to those loops; only entries at depth 0
            // affect the grade of L.
            ++depth;
            continue;
        }
        if (op == XENDTR && XIL.P1[e] > 0) {
            --depth;
            continue;
        }
        if (depth != 0) continue;
        if (op == XASSGN || op == XVASGN) {
            if (olFirstToken(XIL.P1[e]) == NTEMP) {
                res = std::max(res, CLASS_TEMPS);
                if (!fixedLength(L)) return CLASS_LOOSE;
            }
        } else if (op != XNOOP) {
            return CLASS_LOOSE;
        }
    }
    return res;
}

int OLTHGT(int R) {
    Trace trace{"OLTHGT"};
    if (!doSlot(R)) return 0;
    // A single loop is tight by definition, and no neighbour needs to be examined.
    if (DO(NST, R) == 1) {
        setDobit(DOBITC, R, DOBITC_TIGHT1);
        setDobit(DOBITC, R, DOBITC_TIGHTALL);
        return 4;
    }
    int worst = CLASS_TIGHT;
    const int last = DOINNR(R);
    // The walk runs from the innermost loop outwards, since the bit for a nest that is tight all
    // the way down is derived from the same bit of the next inner loop.
    for (int L = last, guard = 0; doSlot(L) && guard <= DOTB_MAX; L = DO(LAST, L), ++guard) {
        int res = CLASS_TIGHT;
        if (DO(NST, L) == 1) {
            setDobit(DOBITC, L, DOBITC_TIGHT1);
            setDobit(DOBITC, L, DOBITC_TIGHTALL);
        } else {
            const int N = DO(NEXT, L);
            if (!doSlot(N)) break;
            if (DO(NST, N) != DO(NST, L) - 1) {
                res = OLTHMI(L);
            } else {
                // Both gaps between the pair are graded, the one before the inner loop and the one
                // behind it; the second is looked at only if the first is not loose already.
                const int r1 = OLTHCK(3, DO(XST, N), L, DO(XST, L));
                if (r1 == CLASS_LOOSE) {
                    res = CLASS_LOOSE;
                } else {
                    const int r2 = OLTHCK(4, DO(XED, N), L, DO(XED, L));
                    res = std::max(r1, r2);
                    // The statements after the inner loop's vector block are searched backwards
                    // from its closing bracket. An assignment whose target holds a loop index
                    // overrides the grade found so far.
                    for (int e = xilSlot(DO(XED, N)) ? XIL.LST[DO(XED, N)] : 0, g = 0;
                         xilSlot(e) && XIL.OPR[e] != XENDVB && g <= XILT_MAX; e = XIL.LST[e], ++g)
                        if (XIL.OPR[e] == XASSGN && holdsIndex13(XIL.P1[e])) {
                            res = CLASS_LOOSE;
                            setDobit(DOBITC, L, DOBITC_LOOSE);
                            break;
                        }
                }
                if (res == CLASS_TIGHT) {
                    setDobit(DOBITC, L, DOBITC_TIGHT1);
                    // Tight with the next loop is not enough for this bit: the next loop must
                    // itself be tight down to the innermost.
                    if (dobit(DOBITC, N, DOBITC_TIGHTALL)) setDobit(DOBITC, L, DOBITC_TIGHTALL);
                }
            }
            if (res == CLASS_PLAIN)
                setDobit(DOBITC, L, DOBITC_PLAIN);
            else if (res == CLASS_TEMPS && optimisationLevel() >= 3)
                setDobit(DOBITC, L, DOBITC_TEMPS);
            else if (res != CLASS_TIGHT)
                setDobit(DOBITC, L, DOBITC_LOOSE);
        }
        // The worst class so far carries outwards. With classes 1, 3, 1 from the inside, the
        // middle and the outer loop both get the bit below; once a 5 or 7 has been met, no further
        // loop does.
        worst = std::max(worst, res);
        if (worst == CLASS_PLAIN) setDobit(DOBITC, L, DOBITC_WORSTPLAIN);
        if (L == R) break;
    }
    return dobit(DOBITC, R, DOBITC_TIGHTALL) ? 4 : 0;
}

int OLCHAS(int L) {
    // Innermost loops and loops with the ASSOC directive are never refused here; for others a
    // single loop with the reduction bit in the list is enough for -1.
    if (!doSlot(L) || DO(NST, L) <= 1 || dobit(DODIRS, L, DIR_ASSOC)) return 0;
    for (int l : olLoopNest(L))
        if (dobit(DOBIT4, l, DOBIT4_REDUCTION)) return -1;
    return 0;
}

void OLCHCE(int A, int B, int& chosen) {
    Trace trace{"OLCHCE"};
    chosen = 0;
    // A kernel nest wins before any other test, even when the loop would not be eligible. B is
    // asked first, so the outer candidate prevails if both carry the bit.
    if (doSlot(B) && dobit(DOBIT3, B, DOBIT3_KERNEL_NEST)) {
        chosen = B;
        return;
    }
    if (doSlot(A) && dobit(DOBIT3, A, DOBIT3_KERNEL_NEST)) {
        chosen = A;
        return;
    }
    // OLPICK passes 0 for A when an earlier comparison chose neither loop. B is then compared with
    // itself, which reduces the rest to the SELECT and eligibility tests.
    if (A <= 0) A = B;
    if (!doSlot(A)) return;
    if (selectWins(A)) {
        chosen = A;
        return;
    }
    if (selectWins(B)) {
        chosen = B;
        return;
    }
    bool expA = false, expB = false;
    int tA = tripCount(A, expA);
    int tB = doSlot(B) ? tripCount(B, expB) : 0;
    int pA = 50, pB = 50;
    olShortness(tA, expA, tB, expB, pA, pB);
    // Both loops are tested even if the first fails, because eligible() also records loops that
    // are too short.
    const bool okA = eligible(A);
    const bool okB = doSlot(B) && eligible(B);
    if (!okA && !okB) return;
    if (okA != okB) {
        chosen = okA ? A : B;
        return;
    }
    if (A == B) {
        chosen = A;
        return;
    }
    // A loop free of dependences wins without scoring, but the thresholds differ: A needs a DEPP
    // above 10 in B, while B needs one above 20 in A.
    if (DO(DEPP, A) == 0 && DO(DEPP, B) > 10) {
        chosen = A;
        return;
    }
    if (DO(DEPP, B) == 0 && DO(DEPP, A) > 20) {
        chosen = B;
        return;
    }
    const int sA = olScore(A, pA);
    int sB = olScore(B, pB);
    if (DO(NST, B) > 1 && dobit(DOBIT3, B, DOBIT3_PROMOTED)) sB += 20;
    // B has to be better by more than 10 points to displace A. Against a score of 40 for A, a 30
    // leaves A in place and a 29 lets B win.
    chosen = sB < sA - 10 ? B : A;
}

void OLPMXNST(int& maxLevel, int& maxNest) {
    Trace trace{"OLPMXNST"};
    maxLevel = maxNest = 0;
    for (int l : olNestLoops()) {
        if (isOpen(l)) {
            maxLevel = std::max(maxLevel, DO(LV, l));
            maxNest = std::max(maxNest, DO(NST, l));
        }
        if (!dobit(DOBIT3, l, DOBIT3_KERNEL_NEST)) continue;
        // The loops around a kernel nest are barred from selection: eligible() and selectWins()
        // both refuse an outer loop with this bit.
        for (int o = DO(POU, l), g = 0; doSlot(o) && g <= DOTB_MAX; o = DO(POU, o), ++g)
            if (!dobit(DOBIT3, o, DOBIT3_KERNEL_NEST)) setDobit(DOBIT3, o, DOBIT3_OUTER_DEP);
    }
}

void OLVLCK(int L, int O) {
    Trace trace{"OLVLCK"};
    const OlToks t = olFromSotb(DO(VL, L));
    if (t.n < 1) return;
    for (int k = 1; k <= t.n; ++k) {
        const int tk = t.tok[static_cast<std::size_t>(k)];
        // Tokens that need no check of their own pass here. Any token that is neither one of these
        // nor a loop index returns and leaves the variable-trip bit set.
        if (tk == NIDENT || tk == NCONST || (tk >= 9 && tk <= 21)) continue;
        if (!isLoopIndexToken(tk)) return;
        const int K = t.pnt[static_cast<std::size_t>(k)];
        if (!doSlot(K)) return;
        // An index in the trip count is acceptable if its loop has a positive PRB, or if it was
        // not chosen and lies around O, so that its value is already fixed when O starts.
        const bool ok = DO(PRB, K) > 0 || (!dobit(DOBITC, K, DOBITC_CHOSEN) && olEncloses(K, O));
        if (!ok) return;
    }
    if (!xilSlot(DO(XST, O))) return;
    // The bit is cleared only if the length can also be evaluated ahead of O. Every earlier return
    // keeps it set, which is the cautious outcome.
    if (MVSAFK(DO(XST, L), MV_EXPRESSION, 1, t.n, t.tok.data(), t.pnt.data(), DO(XST, O)) != 0)
        clearDobit(DOBIT5, L, DOBIT5_VARTRIP);
}

void OLVLCH(int first, int last, int mode) {
    Trace trace{"OLVLCH"};
    for (int L = first, guard = 0; doSlot(L) && guard <= DOTB_MAX; L = DO(NEXT, L), ++guard) {
        if (dobit(DOBIT5, L, DOBIT5_VARTRIP)) {
            int O = 0;
            for (int o = DO(POU, L), g = 0; doSlot(o) && g <= DOTB_MAX; o = DO(POU, o), ++g) {
                const bool chosen = dobit(DOBITC, o, DOBITC_CHOSEN);
                const bool open = mode == 1 && xilSlot(DO(XST, o)) && XIL.OPR[DO(XST, o)] != XDO && isOpen(o);
                // The assignment is repeated on the way out, so O ends up as the outermost loop
                // that qualifies. If there is none, the length varies with no vector loop and the
                // bit can go.
                if (chosen || open) O = o;
            }
            if (O == 0)
                clearDobit(DOBIT5, L, DOBIT5_VARTRIP);
            else
                OLVLCK(L, O);
        }
        if (L == last) break;
    }
}

void OLMKLP(int L, int mode) {
    Trace trace{"OLMKLP"};
    if (L < 1 || !doSlot(L)) {
        MESOUT(MSG_W, 41, "OLMKLP-DP", 0);
        return;
    }
    DO(PRB, L) = PRB_OPTIMIZED;
    // Only loops still at 0 are closed, so results with a reason of their own survive.
    for (int o = DO(POU, L), g = 0; doSlot(o) && g <= DOTB_MAX; o = DO(POU, o), ++g)
        if (DO(PRB, o) == 0) DO(PRB, o) = PRB_NOTCHOSEN;
    if (OPT.DBGMODE && OPT.DUMP_G3) {
        dumpEntry(1);
        dumpFmt("(' LOOP CHOSEN',I6,'  RESULT',I6)", {L, DO(PRB, L)});
    }
    if (mode == 1) {
        const int end = DO(XED, L);
        for (int e = DO(XST, L), g = 0; xilSlot(e) && g <= XILT_MAX; e = XIL.NXT[e], ++g) {
            // Inner loops are found by their vector block entries rather than through the loop
            // chain, so only those bracketed within L are reached.
            if (XIL.OPR[e] == XBGNVB && XIL.P1[e] != L && doSlot(XIL.P1[e])) {
                const int K = XIL.P1[e];
                if (DO(PRB, K) == 0) DO(PRB, K) = PRB_NOTCHOSEN;
                if (DO(PRB, L) == PRB_OPTIMIZED) setDobit(DOBIT3, K, DOBIT3_INNER_CHOSEN);
            }
            if (e == end) break;
        }
    }
    if (OPT.DBGMODE && OPT.DUMP_L) {
        char line[64];
        std::snprintf(line, sizeof line, " OLMKLP: LOOP %d CHOSEN, PRB %d", L, DO(PRB, L));
        MESONE(MSG_N, line, " ", 0, 0, 0);
    }
}

void OLPKEP() {
    Trace trace{"OLPKEP"};
    for (int l : olNestLoops()) {
        // The result is turned into the CHOSEN bit, which LPTROR and LPTRNS read when deciding
        // what to keep. The bit is only added here, never taken away.
        if (DO(PRB, l) == PRB_OPTIMIZED) setDobit(DOBITC, l, DOBITC_CHOSEN);
        if (DO(PRB, l) == 0) DO(PRB, l) = PRB_NOTCHOSEN;
    }
}

void OLPICK() {
    Trace trace{"OLPICK"};
    int maxLevel = 0, maxNest = 0;
    OLPMXNST(maxLevel, maxNest);
    if (maxLevel == 0 || maxNest == 0) return;
    // Stale variable-trip bits are cleared before loops are compared. Mode 1 also counts open,
    // bracketed loops as possible vector loops, since none may be chosen yet.
    OLVLCH(DOTB.DONEST, DOTB.DONSTE, 1);
    for (int level = maxLevel; level >= 1; --level) {
        for (int L : olNestLoops()) {
            // Openness is tested again for each loop, because choosing one closes others in the
            // same pass.
            if (!isOpen(L) || DO(LV, L) != level) continue;
            int best = L;
            bool anyOpen = false;
            // The best loop so far meets each open loop around it in turn, so it passes through
            // OLCHCE as A and the outer challenger as B. The result may be 0, and the next round
            // then starts from the challenger.
            for (int E = DO(POU, L), g = 0; doSlot(E) && g <= DOTB_MAX; E = DO(POU, E), ++g) {
                if (!isOpen(E)) continue;
                anyOpen = true;
                int c = 0;
                OLCHCE(best, E, c);
                best = c;
            }
            // A loop with no open loop around it is compared with itself, so that the directive
            // and eligibility tests still apply to it.
            if (!anyOpen && best > 0) {
                int c = 0;
                OLCHCE(best, best, c);
                best = c;
            }
            if (best > 0) {
                OLMKLP(best, 1);
            } else {
                // If nothing qualified, L and the open loops around it are closed together, so
                // lower levels do not try them again.
                DO(PRB, L) = PRB_NOTCHOSEN;
                for (int E = DO(POU, L), g = 0; doSlot(E) && g <= DOTB_MAX; E = DO(POU, E), ++g)
                    if (isOpen(E)) DO(PRB, E) = PRB_NOTCHOSEN;
            }
        }
    }
    OLPKEP();
}

void OLFVCT(int& status) {
    Trace trace{"OLFVCT"};
    status = -1;
    if (OPT.DBGMODE && OPT.DUMP_G4) VCXDMP("OLFVCT");
    // The entries just outside the range are remembered because translation may replace the first
    // or last entry of the range itself.
    const int before = xilSlot(XIL.XRNGFS) ? XIL.LST[XIL.XRNGFS] : 0;
    const int after = xilSlot(XIL.XRNGND) ? XIL.NXT[XIL.XRNGND] : 0;
    const int stop = after;
    for (int e = XIL.XRNGFS, guard = 0; xilSlot(e) && e != stop && guard <= XILT_MAX; ++guard) {
        const int L = XIL.P1[e];
        // Acting on closing brackets means that an inner region is reached before the one around
        // it.
        if (XIL.OPR[e] != XENDTR || L <= 0 || !doSlot(L)) {
            e = XIL.NXT[e];
            continue;
        }
        // A loop with this result is taken as done: it counts as optimised and sets the status
        // without a call to OLVECT.
        if (DO(PRB, L) == -12) {
            DO(PRB, L) = PRB_OPTIMIZED;
            status = 4;
            e = XIL.NXT[e];
            continue;
        }
        if (DO(PRB, L) != PRB_OPTIMIZED && DO(PRB, L) != PRB_COLLAPSED) {
            e = XIL.NXT[e];
            continue;
        }
        DOTB.DOCUR = L;
        int resume = 0;
        OLVECT(L, resume);
        if (RUN.ABANDON) return;
        if (!RUN.GIVEUP) {
            status = 4;
            // The walk goes on after the loop's translated block.
            e = xilSlot(resume) ? XIL.NXT[resume] : XIL.NXT[e];
            continue;
        }
        if (VCW.OUTER) status = -1;
        if (RSW.TRANSFORMED) {
            // The untranslated code of a restructured nest no longer
            // matches it: the whole nest is given up by the caller.
            RUN.GIVEUP = false;
            status = -1;
            return;
        }
        // The loop and everything around it are marked as failed. Translations of earlier loops
        // leave the status at 4 unless the OUTER flag has reset it.
        DO(PRB, L) = 1;
        for (int o = DO(POU, L), g = 0; doSlot(o) && g <= DOTB_MAX; o = DO(POU, o), ++g) DO(PRB, o) = 1;
        RUN.GIVEUP = false;
        const int top = xilSlot(before) ? XIL.NXT[before] : XIL.XRNGFS;
        const int end = xilSlot(after) ? XIL.LST[after] : XIL.XRNGND;
        XIL.XRNGFS = NDW.XRBEG = top;
        XIL.XRNGND = NDW.XRENDC = end;
        // The regions still bracketed in the range are marked as not chosen, replacing the mark
        // set just above where a loop appears in both, and LPTROR in mode 1 then removes them all.
        for (int f = top, g = 0; xilSlot(f) && g <= XILT_MAX; f = XIL.NXT[f], ++g) {
            if (XIL.OPR[f] == XBGNTR && XIL.P1[f] > 0 && doSlot(XIL.P1[f])) DO(PRB, XIL.P1[f]) = PRB_NOTCHOSEN;
            if (f == end) break;
        }
        const int cur = L;
        DOTB.DOCUR = cur;
        LPTROR(1);
        // LPTROR leaves the range narrowed to the current loop, so it is widened to the anchors
        // again.
        XIL.XRNGFS = NDW.XRBEG = xilSlot(before) ? XIL.NXT[before] : XIL.XRNGFS;
        XIL.XRNGND = NDW.XRENDC = xilSlot(after) ? XIL.LST[after] : XIL.XRNGND;
        // XED now names the end of the code that was put back, so the walk resumes behind it.
        const int next = xilSlot(DO(XED, L)) ? XIL.NXT[DO(XED, L)] : 0;
        e = next;
    }
}

void OLSCNT(int& count) {
    Trace trace{"OLSCNT"};
    count = 2;
    const int L = DOTB.DOCUR;
    if (!doSlot(L)) return;
    long long total = 0, nonunit = 0;
    int span = 0;
    for (int a = 1; a <= ARTB.count && a <= ARTB_MAX; ++a) {
        const int vd = ARTB.VD[a];
        if (vd == 0) continue;
        if (vd < 0) {
            // A reference with a negative VD is counted as three non-unit ones, so it weighs more
            // than an ordinary entry, which adds at most two.
            total += 3;
            nonunit += 3;
            continue;
        }
        const int u = (ARTB.LH[a] != 0 ? 1 : 0) + (ARTB.RH[a] != 0 ? 1 : 0);
        total += u;
        int c = 0;
        const OlToks st = olFromSotb(ARTB.ST[a]);
        const bool constStride = olSingleInt(st, c);
        // An ST of 1 is accepted as unit stride without a table lookup; other strides must reduce
        // to the constant 1.
        const bool unit = ARTB.ST[a] == 1 || (constStride && c == 1);
        if (vd == 1) {
            // In the first dimension a stride of -1 is not held against the loop. In any higher
            // dimension even a unit stride counts as non-unit.
            if (!unit && !(constStride && c == -1)) nonunit += u;
        } else {
            nonunit += u;
            setDobit(DOBITC, L, DOBITC_NONFIRST);
        }
        int cum = 1;
        if (vd >= 2) {
            const int p = declaredDimensions(ARTB.PT[a]);
            // The step in storage between neighbours of a higher dimension comes from the declared
            // sizes. It is 0 when it cannot be found, and a unit stride then does not raise the
            // span.
            cum = p >= 1 && p + vd <= ADTAB_MAX ? std::max(dimensionValue(ADTAB.PCUM[p + vd]), 0) : 0;
        }
        if (unit) {
            span = std::max(span, vd == 1 ? 1 : cum);
        } else if (constStride) {
            const int s = std::abs(c);
            if (vd == 1)
                span = std::max(span, s);
            else if (cum > 0)
                span = static_cast<int>(std::min<long long>(static_cast<long long>(s) * cum, 1 << 30));
        }
    }
    // Stored as a whole percentage: 3 non-unit references out of 8 give 37. A loop without
    // references gets 0, which avoids a division by zero.
    DO(COL_NONUNIT, L) = total > 0 ? static_cast<int>(100 * nonunit / total) : 0;
    DO(COL_SPAN, L) = span;
    VCCLPS();
}

void VCCLPS() {
    Trace trace{"VCCLPS"};
    const int L = DOTB.DOCUR;
    if (!doSlot(L)) return;
    if (DO(POU, L) <= 0 && DO(NST, L) <= 1) return;
    if (dobit(DOBIT3, L, DOBIT3_NO_COLLAPSE) || dobit(DOBITS, L, DOBITS_EXCHANGE)) return;
    // Starts by assuming that the length fits every dimension; a mismatch in a higher dimension
    // lowers the code to 15, which still allows collapsing but withholds the exact-fit bit.
    int code = 16;
    for (int a = 1; a <= ARTB.count && a <= ARTB_MAX; ++a) {
        const int vd = ARTB.VD[a];
        // Any early return leaves both bits as they were, because they are set only after all
        // references have passed.
        if (vd < 0) return;
        if (vd == 0 && BITTST(ARTB.FG[a], AF_OUTER)) return;
        if (vd > 0) {
            int c = 0;
            const bool unit = ARTB.ST[a] == 1 || (olSingleInt(olFromSotb(ARTB.ST[a]), c) && c == 1);
            if (!unit || BITTST(ARTB.FG[a], AF_OUTOFF)) return;
        }
        if (vd > 0 && ARTB.NS[a] > 1) {
            const int array = ARTB.PT[a];
            int p = array >= 1 && array <= SYM_MAX ? SYM.Ptkd[array] : 0;
            // The array's dimension record may refer to another one, which is then used in its
            // place.
            if (p >= 1 && p <= ADTAB_MAX && ADTAB.PSTRT[p] > 0) p = ADTAB.PSTRT[p];
            const int extent = p >= 1 && p + vd <= ADTAB_MAX ? ADTAB.PDIM[p + vd] : 0;
            if (VLEQDM(DO(VL, L), extent) != 1) {
                // A length that does not match the first dimension leaves gaps in storage between
                // the columns, so the loops cannot run as one.
                if (vd == 1) return;
                code = 15;
            }
        }
    }
    if (code == 16) setDobit(DOBIT5, L, DOBIT5_EXACT_FIT);
    setDobit(DOBIT5, L, DOBIT5_COLLAPSIBLE);
}

void OLSKIN(int start, int& close) {
    Trace trace{"OLSKIN"};
    close = 0;
    const int L = xilSlot(start) ? XIL.P1[start] : 0;
    for (int e = xilSlot(start) ? XIL.NXT[start] : 0, g = 0; xilSlot(e) && g <= XILT_MAX; e = XIL.NXT[e], ++g) {
        if (XIL.OPR[e] == XENDTR && XIL.P1[e] == L && XIL.P2[e] != 1) {
            close = e;
            return;
        }
        // The range end is itself tested before the search stops here. A search without success
        // leaves close at 0 and writes a warning.
        if (e == XIL.XRNGND) break;
    }
    MESOUT(MSG_W, 41, "OLSKIN", 0);
}

int OLSWOK(int O, int I) {
    Trace trace{"OLSWOK"};
    if (!doSlot(O) || !doSlot(I) || !olEncloses(O, I)) return -1;
    for (int l : {O, I}) {
        if (dobit(DOBITC, l, DOBITC_NO_CHOICE)) return -1;
        if (dobit(DOBIT3, l, DOBIT3_OUTER_DEP) || dobit(DOBIT3, l, DOBIT3_KERNEL_NEST)) return -1;
    }
    for (int l = DO(POU, I), g = 0; doSlot(l) && g <= DOTB_MAX; l = DO(POU, l), ++g) {
        if (dobit(DOBIT5, I, DOBIT5_VARTRIP) && dobit(DOBIT5, l, DOBIT5_STMTVEC)) return -1;
        if (l == O) break;
    }
    for (int l = DO(POU, I), g = 0; doSlot(l) && g <= DOTB_MAX; l = DO(POU, l), ++g) {
        if (!dobit(DOBITC, l, DOBITC_TIGHT1)) return -1;
        if (l == O) break;
    }
    return 0;
}

int OLSWCH(int O, int I) {
    Trace trace{"OLSWCH"};
    const int r = OLSWOK(O, I);
    // Only O is marked as chosen, and only after a positive answer; a refusal changes nothing.
    if (r == 0) setDobit(DOBITC, O, DOBITC_CHOSEN);
    return r;
}

}  // namespace zolt
