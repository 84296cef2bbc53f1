/*
 * Chooses which DO loops of a unit are unrolled and by what factor, leaving the copying to UNROLL.
 * UNRFIRST and UNRAFTER walk the loops from last to first and hand each candidate to a routine
 * that tests it, asks UNRCHK for a factor and fills the shared UNR block. UNROLL takes its orders
 * from that block, so UNLOOP, UNFACT, UNCOMP, UNBRAK and UNLABL must be set before the call. UNRSB
 * also relies on DOTB.DOCUR, which UNRPICK sets first. LPPEEL uses the same machinery to split
 * iterations off one end of a loop.
 */
#include "loops/unrpass.h"

#include <vector>

#include "core/bits.h"
#include "core/ctab.h"
#include "core/dotb.h"
#include "core/exptab.h"
#include "core/msg.h"
#include "core/options.h"
#include "core/phasewords.h"
#include "core/runstate.h"
#include "core/sotbtab.h"
#include "core/symtab.h"
#include "core/tokens.h"
#include "core/trace.h"
#include "core/xil.h"
#include "core/xiledit.h"
#include "expr/sotb.h"
#include "loops/depstr.h"
#include "loops/lixaft.h"
#include "loops/looppass.h"
#include "loops/unroll.h"
#include "parser/stmtexpr.h"

namespace zolt {

namespace {

// Fill levels of the expression table and the statement list above which UNRTSTLP turns every loop
// down.
constexpr int EXPTAB_UNROLL_LIMIT = 92136;
constexpr int XIL_UNROLL_LIMIT = 8200;
constexpr int CHOSEN_FACTOR = 9999;   // the default count, chosen by the check
constexpr int BIG_RHS = 32;           // tokens of a right-hand side that weigh more
constexpr int BODY_BUDGET = 32;       // (weight + statements) x trips
// An XREAD whose P2 is above this value holds its control list as P2 minus the value: 9000012
// means expression 12. Smaller values count as no control list.
constexpr int READ_CONTROL = 9000000;
constexpr int IO_ITEM_UNIT = 1, IO_ITEM_ERR = 2, IO_ITEM_FMT = 4, IO_ITEM_END = 6;
constexpr int IO_POSFMT = 98, IO_POSUNIT = 99;

// Guards entry numbers taken from links and from the DO table before they index the XIL columns.
bool onList(int e) { return xilSlot(e) && e <= xilCount(); }

int defaultCount() { return OPT.UNROLLN_U > 0 ? OPT.UNROLLN_U : 4; }

// A loop the scalariser made from Fortran 90 array syntax, which the
// vectoriser is to write back as array syntax: unrolled, it would come out
// as element statements.
bool generatedForVectoriser(int L) {
    return OPT.NEWNEWMODE && !f77Output() && OPT.VECTORDIR_U &&
           (BITTST(DO(DOBITS, L), DOBITS_GENERATED) || BITTST(DO(DOBIT5, L), DOBIT5_FORALL));
}

// The XDO entry number is tested before its BITS2 word is read, because a loop need not have a
// usable start entry.
bool bracketRule(int loop) {
    const int xdo = DO(XST, loop);
    return OPT.COPYTHRU && !(onList(xdo) && BITTST(XIL.BITS2[xdo], BITS2_UNSWITCHED_CONSTRUCT));
}

bool tripConstant(int id, int& n) { return sotbIntConst(id, n); }

// The count of tokens of expression id.
int exprLength(int id) { return heldExpr(id).n; }

// Held tokens run from 0 to n-1, unlike the 1-based Toks. The pointer word counts only under an
// NIDENT token, since the same number under another token is no symbol.
bool exprMentions(int id, int sym) {
    const Held t = heldExpr(id);
    for (int k = 0; k < t.n; ++k)
        if (t.tok[k] == NIDENT && t.pnt[k] == sym) return true;
    return false;
}

bool sotbMentions(int id, int sym) { return sotbNamesSymbol(id, sym); }

bool exprHas(int id, int token) {
    const Held t = heldExpr(id);
    for (int k = 0; k < t.n; ++k)
        if (t.tok[k] == token) return true;
    return false;
}

// Unrolls UNR.UNLOOP and, when asked, the remainder loop it returns.
void unrollWithRemainder(bool again, bool againComplete) {
    int result = 0;
    UNROLL(result);
    // The second call keeps UNFACT and UNLABL as the first left them and changes just the loop and
    // two switches. What the second call returns is dropped, so the process stops after one
    // remainder loop.
    if (again && result > 0) {
        UNR.UNLOOP = result;
        UNR.UNCOMP = againComplete;
        UNR.UNBRAK = false;
        int ignored = 0;
        UNROLL(ignored);
    }
}

// The backward walk over the unit's loops.
template <typename Visit>
void walkBackward(Visit visit) {
    int last = 1;
    // The step count ends the search even if the NEXT chain should run in a circle.
    for (int g = 0; doSlot(DO(NEXT, last)) && g <= DOTB_MAX; ++g) last = DO(NEXT, last);
    for (int L = last, g = 0; doSlot(L) && L != 1 && g <= DOTB_MAX; ++g) {
        // The predecessor is read before the visit, because the visit may unroll L and remove it
        // from the table. Loop 1 ends the walk and is not visited.
        const int before = DO(LAST, L);
        visit(L);
        if (RUN.ABANDON) return;
        L = before;
    }
}

}  // namespace

void UNRFIRST() {
    Trace trace{"UNRFIRST", TraceClass::Major};
    walkBackward([](int L) {
        // A loop with a directive count is handled whatever the options say; the others need all
        // three options on.
        if (BITTST(DO(DOBITS, L), DOBITS_DIRECTIVE_COUNT)) {
            UNRDIRCT(L);
        } else if (OPT.DEADNOLAST && OPT.UNROLLDIR_G && OPT.UNROLLDIR_U) {
            UNRSHORT(L);
        }
    });
}

void UNRAFTER() {
    Trace trace{"UNRAFTER", TraceClass::Major};
    walkBackward([](int L) {
        if (DO(NST, L) == 1 || DO(PRB, L) == PRB_OPTIMIZED) UNRPICK(L);
    });
}

void UNRDIRCT(int L) {
    Trace trace{"UNRDIRCT"};
    UNR.UNFACT = DO(DO_DCOUNT, L);
    // The count is used up here, before the tests below, so it is gone from the table even when
    // the loop is then left alone.
    DO(DO_DCOUNT, L) = 0;
    const int xst = DO(XST, L), xed = DO(XED, L);
    if (!onList(xst) || !onList(xed)) return;
    UNR.UNINDX = DO(INDX, L);
    // The range is the body without its XDO and XENDDO. UNRCHK may replace the count: 9999 becomes
    // the default count or less, and zero or a negative result leaves the loop as it is.
    UNRCHK(L, XIL.NXT[xst], XIL.LST[xed], DO(INDX, L), DO(VL, L), UNR.UNFACT, UNR.UNLABL);
    if (UNR.UNFACT > 0) {
        UNR.UNLOOP = L;
        UNR.UNCOMP = false;
        UNR.UNBRAK = bracketRule(L);
        unrollWithRemainder(true, false);
        RUN.UNITCHG = true;
    }
}

void UNRSHORT(int L) {
    Trace trace{"UNRSHORT"};
    if (generatedForVectoriser(L)) return;
    int trip = -1;
    // A trip count that is not constant arrives as -1 and fails the second test. With a default
    // count of 4, a loop of 3 trips goes on and one of 5 does not.
    if (UNRTSTLP(L, trip) != 4 || trip < 1 || trip > defaultCount()) return;
    if (DO(NST, L) == 1) {
        if (UNRXCHK(L, DO(XST, L), DO(XED, L)) == 4) UNRBODY(L, DO(XST, L), DO(XED, L));
    } else {
        UNRSOL(L);
    }
}

// Result 4 for a loop that may be considered, -1 otherwise. An unknown trip count does not refuse
// the loop: the result is still 4 and trip stays -1, so callers that need a constant must test
// trip themselves.
int UNRTSTLP(int L, int& trip) {
    Trace trace{"UNRTSTLP"};
    trip = -1;
    if (!doSlot(L)) return -1;
    if (EXPTAB.fill > EXPTAB_UNROLL_LIMIT || xilCount() > XIL_UNROLL_LIMIT) return -1;
    const int prb = DO(PRB, L);
    if (BITTST(DO(DOBITS, L), DOBITS_DIRECTIVE_COUNT) || BITTST(DO(DOBITU, L), DOBITU_HANDLED) ||
        !BITTST(DO(DODIRS, L), DIR_UNROLL) || BITTST(DO(DOBIT3, L), DOBIT3_NO_UNROLL) || prb == PRB_HOLE ||
        prb == PRB_DELETED || BITTST(DO(DOBITS, L), DOBITS_REDUCTION) || BITTST(DO(DOBIT4, L), DOBIT4_INT_COUNT) ||
        BITTST(DO(DODIRS, L), DIR_SKIP) || !BITTST(DO(DODIRS, L), DIR_VECTOR) || DO(XST, L) < 1 ||
        DO(VL, L) < 1)
        return -1;
    int n = 0;
    if (tripConstant(DO(VL, L), n)) trip = n;
    const int x = DO(INDX, L);
    if (x > 0 && SYM.Ty[x] != TINT) return -1;
    return 4;
}

// Unrolls an outer loop by its whole trip count, so no iterations are left over. The nest must be
// small, free of jumps and labels, and have inner trip counts that do not depend on the outer
// index.
void UNRSOL(int L) {
    Trace trace{"UNRSOL"};
    UNR.UNINDX = DO(INDX, L);
    if (UNR.UNINDX > 0 && !BITTST(DO(DOBIT3, L), DOBIT3_INDEX_DEAD) && LIXAFT(L)) return;
    int n = 0;
    if (!tripConstant(DO(VL, L), n) || n > defaultCount()) return;
    const int xst = DO(XST, L), xed = DO(XED, L);
    if (!onList(xst) || !onList(xed)) return;
    // Size.
    int c = 0;
    for (int e = xst, steps = 0; e != xed; ++steps) {
        e = XIL.NXT[e];
        if (!onList(e) || steps > XILT_MAX) return;
        ++c;
        if (XIL.OPR[e] == XASSGN && XIL.P2[e] > 0) {
            const int len = exprLength(XIL.P2[e]);
            // A long right-hand side weighs extra: 70 tokens add 70 / 32 = 2 to the one already
            // counted for the statement.
            if (len >= BIG_RHS) c += len / BIG_RHS;
        }
        // With a default count of 4 the limit is 32, so a loop of 4 trips may have 8 entries; a
        // ninth gives 36 and ends the attempt. The closing entry xed is counted too.
        if (n * c > 8 * defaultCount()) return;
        // Jumps, labels and exits stay as they are in a nest this pass
        // copies.
        switch (XIL.OPR[e]) {
            case XLABEL: case XGOTO: case XIFGO: case XCGOTO: case XAGOTO: case XARTHF: case XASSNL:
            case XCYCLE: case XLEAVE: case XRETRN: case XSTOP: case XENTRY: case XFORMT: case XDATA:
            case XDOWHL: case XDOUNT: case XDOFVR: case XSLCT:
                return;
            default:
                break;
        }
    }
    if (BITTST(DO(DOBIT4, L), DOBIT4_EARLY_EXIT)) return;
    // Nest.
    const int inner = DOINNR(L);
    for (int K = L, g = 0; doSlot(K) && g <= DOTB_MAX; K = DO(NEXT, K), ++g) {
        if (BITTST(DO(DOBIT5, K), DOBIT5_EXPANSION) || DO(VL, K) < 1) return;
        // An inner trip count that names the outer index differs from copy to copy, so such a
        // triangular nest is left alone.
        if (UNR.UNINDX > 0 && sotbMentions(DO(VL, K), UNR.UNINDX)) return;
        if (K == inner) break;
    }
    UNR.UNFACT = n;
    UNRCHK(L, xst, xed, DO(INDX, L), DO(VL, L), UNR.UNFACT, UNR.UNLABL);
    // UNRCHK can lower or refuse the factor. Anything but the full trip count would leave a
    // remainder, so a request for 3 that comes back as 2 is dropped.
    if (UNR.UNFACT != n) return;
    UNR.UNLOOP = L;
    UNR.UNCOMP = false;
    UNR.UNBRAK = bracketRule(L);
    unrollWithRemainder(false, false);
    RUN.UNITCHG = true;
}

// Unrolls a loop whose body is plain assignments, between the bracketing entries a and b. The
// factor starts at 0, which tells UNRCHK to choose one and to apply its stricter tests.
void UNRBODY(int L, int a, int b) {
    Trace trace{"UNRBODY"};
    UNR.UNFACT = 0;
    UNR.UNINDX = DO(INDX, L);
    const bool early = BITTST(DO(DOBIT4, L), DOBIT4_EARLY_EXIT);
    if (!early && UNR.UNINDX > 0 && !BITTST(DO(DOBIT3, L), DOBIT3_INDEX_DEAD) && LIXAFT(L)) return;
    UNRCHK(L, XIL.NXT[a], XIL.LST[b], DO(INDX, L), DO(VL, L), UNR.UNFACT, UNR.UNLABL);
    // UNLABL is set when the body counts anything besides assignments, so a body with a jump or a
    // label stops here.
    if (UNR.UNFACT < 1 || UNR.UNLABL) return;
    // Factor 1 is taken just when start and end are the same SOTB string, as in DO I = K, K. A
    // loop from 2 to 3 by 2 also runs once but is left standing.
    if (UNR.UNFACT == 1 && DO(STR, L) != DO(END, L)) return;
    UNR.UNCOMP = true;
    UNR.UNLOOP = L;
    DOTB.DOCUR = L;
    UNR.UNBRAK = bracketRule(L);
    // A loop with an early exit does not get its remainder loop unrolled as well.
    unrollWithRemainder(!early, true);
    RUN.UNITCHG = true;
}

int UNRTESTV(int L) {
    Trace trace{"UNRTESTV"};
    if (!doSlot(L) || DO(NST, L) != 1 || DO(PRB, L) != PRB_DATADEP || BITTST(DO(DOBITS, L), DOBITS_SCREENED))
        return -1;
    const int xst = DO(XST, L);
    // With its XDO still in place the loop qualifies at once; the two marks below are tested for
    // loops without one.
    if (onList(xst) && XIL.OPR[xst] == XDO) return 4;
    if (BITTST(DO(DOBITS, L), DOBITS_NO_CSE) || BITTST(DO(DOBIT4, L), DOBIT4_TRANSLATED)) return -1;
    return 4;
}

// Works on a loop in one of two forms. If its XDO still stands, the whole body goes to UNRBODY;
// otherwise each sub-block bracketed for L is tried in turn by UNRSB, until a search or check
// fails.
void UNRPICK(int L) {
    Trace trace{"UNRPICK"};
    DOTB.DOCUR = L;
    int trip = -1;
    if (UNRTSTLP(L, trip) != 4 || UNRTESTV(L) != 4) return;
    const int xst = DO(XST, L), xed = DO(XED, L);
    if (onList(xst) && XIL.OPR[xst] == XDO) {
        if (UNRXCHK(L, xst, xed) == 4) UNRBODY(L, xst, xed);
        return;
    }
    int from = xst;
    for (int g = 0; g <= XILT_MAX; ++g) {
        int a = 0, b = 0;
        if (UNRSBSE(L, from, DO(XED, L), a, b) != 4) return;
        if (UNRXCHK(L, a, b) != 4) return;
        // Taken before UNRSB, which turns b into the XENDDO of a new loop that the unroller may
        // then remove.
        const int next = XIL.NXT[b];
        int out = 0;
        UNRSB(a, b, out);
        if (!onList(next)) return;
        from = next;
    }
}

// Finds the next sub-block of L strictly between from and to. The opening entry names its loop in
// P2 and the closing one in P1. Both results are 0 when no complete pair is found.
int UNRSBSE(int L, int from, int to, int& a, int& b) {
    a = b = 0;
    for (int e = XIL.NXT[from], steps = 0; e > 0 && onList(e) && e != to && steps <= XILT_MAX;
         e = XIL.NXT[e], ++steps) {
        if (a == 0 && XIL.OPR[e] == XBGNSB && XIL.P2[e] == L) a = e;
        if (a != 0 && XIL.OPR[e] == XENDSB && XIL.P1[e] == L) {
            b = e;
            return 4;
        }
    }
    a = b = 0;
    return -1;
}

int UNRXCHK(int, int a, int b) {
    Trace trace{"UNRXCHK"};
    if (!onList(a) || !onList(b)) return -1;
    // Empty entries are deleted first, so that the test below sees a body of nothing but XNOOP as
    // empty. The successor is saved because the deletion unlinks e.
    for (int e = XIL.NXT[a], steps = 0; onList(e) && e != b && steps <= XILT_MAX; ++steps) {
        const int next = XIL.NXT[e];
        if (XIL.OPR[e] == XNOOP) XILDEL(e);
        e = next;
    }
    if (!onList(XIL.LST[b]) || !onList(XIL.NXT[a]) || XIL.NXT[a] == b) return -1;
    for (int e = XIL.NXT[a], steps = 0; onList(e) && e != b && steps <= XILT_MAX; e = XIL.NXT[e], ++steps) {
        const int op = XIL.OPR[e];
        // A range that holds block brackets of its own is refused, as its parts are not one plain
        // body.
        if (op == XBGNVB || op == XENDVB || op == XBGNSB || op == XENDSB) return -1;
    }
    return 4;
}

// Turns the sub-block a..b into a scalar loop over the current loop's index, from 1 to the trip
// count, and unrolls that loop. The entry after b lies outside the block and serves as the fixed
// point from which out, the last entry of the result, is found.
void UNRSB(int a, int b, int& out) {
    Trace trace{"UNRSB"};
    const int follow = XIL.NXT[b];
    out = XIL.LST[follow];
    const int cur = DOTB.DOCUR;
    if (!doSlot(cur)) return;
    UNR.UNINDX = DO(INDX, cur);
    int t = DO(VL, cur);
    for (int e = DO(XST, cur), steps = 0; onList(e) && e != a && steps <= XILT_MAX; e = XIL.NXT[e], ++steps) {
        if (XIL.OPR[e] == XSTRIP) {
            // An XSTRIP between the loop's start and the sub-block means the block runs for the
            // count held in that temporary, not for the loop's full trip count.
            t = Toks{}.add(NTEMP, XIL.P2[e]).sotb();
            break;
        }
    }
    UNR.UNFACT = 0;
    UNRCHK(cur, XIL.NXT[a], XIL.LST[b], UNR.UNINDX, t, UNR.UNFACT, UNR.UNLABL);
    // Below 2 there is nothing to gain from a new loop. These tests come before any change to the
    // list, so a refusal leaves the sub-block intact.
    if (UNR.UNFACT < 2 || UNR.UNINDX < 1 || t < 1) return;
    const int M = DONSRT(0, -1, UNR.UNINDX, 1, t, 1, t, a, b);
    if (M < 1) return;
    DO(DEPP, M) = DO(DEPP, cur);
    DO(DODIRS, M) = DO(DODIRS, cur);
    // The brackets themselves become the loop's XDO and XENDDO, so the body needs no moving.
    XILMOD(a, XDO, M, 0, 0, 0);
    XILMOD(b, XENDDO, M, 0, 0, 0);
    // Array temporaries of the sub-block take the index as subscript.
    for (int e = XIL.NXT[a], steps = 0; onList(e) && e != b && steps <= XILT_MAX; e = XIL.NXT[e], ++steps) {
        const int op = XIL.OPR[e];
        if (op != XIFGO && op != XTHEN && op != XASSGN && op != XVASGN) continue;
        for (std::int32_t* col : {XIL.P1, XIL.P2}) {
            // For XIFGO and XTHEN just P1 is treated as an expression; assignments have one in P2
            // as well.
            if (col == XIL.P2 && op != XASSGN && op != XVASGN) continue;
            if (col[e] < 1) continue;
            const Toks old = Toks::ofExpr(col[e]);
            Toks n;
            bool changed = false;
            for (int k = 1; k <= old.n(); ++k) {
                n.add(old.tok[k], old.pnt[k]);
                // A negative pointer word marks an array temporary. In the new loop each iteration
                // deals with one element, so the token gains three followers: left parenthesis,
                // index, right parenthesis.
                if (old.tok[k] == NTEMP && old.pnt[k] < 0) {
                    n.add(NLPRN).add(NIDENT, UNR.UNINDX).add(NRPRN);
                    changed = true;
                }
            }
            if (changed) {
                const int id = n.expr();
                if (id > 0) col[e] = id;
            }
        }
    }
    UNR.UNCOMP = true;
    UNR.UNLOOP = M;
    UNR.UNBRAK = false;
    unrollWithRemainder(true, true);
    out = XIL.LST[follow];
}

// F is both request and answer. On entry 0 means choose a factor under strict tests, 9999 means
// use the default count, and another positive value is a wanted factor. On return a positive F is
// the factor, 0 means not worthwhile and a negative value means refused, in some cases with the
// operation code that caused it.
void UNRCHK(int L, int first, int last, int x, int trips, int& F, bool& labels) {
    Trace trace{"UNRCHK"};
    labels = false;
    int c = 0, a = 0, w = 0;
    bool walk = true;
    if (x > 0) {
        if (SYM.Ty[x] != TINT) {
            F = -1;
            walk = false;
        } else if (DO(STR, L) != 1 && sotbMentions(DO(STR, L), x)) {
            F = -1;
            walk = false;
        }
    }
    for (int e = first, steps = 0; walk; ++steps) {
        if (e < 1 || e > xilCount() || steps > XILT_MAX) {
            MESOUT(MSG_T, 41, "UNRCHK", -1);
            return;
        }
        int op = 0, p1 = 0, p2 = 0, p3 = 0, cd = 0, nxt = 0;
        XILGET(e, op, p1, p2, p3, cd, nxt);
        switch (op) {
            case XASSGN:
                // Marked assignments are not counted, so a body of nothing else ends with c = 0
                // and is refused below.
                if (BITTST(XIL.BITS2[e], BITS2_GENERATED_ASSIGN)) break;
                ++c;
                ++a;
                // Weight and function references matter only while the factor is being chosen. A
                // requested factor skips both tests, and w then stays 0.
                if (F == 0) {
                    const int len = exprLength(p2);
                    if (len >= BIG_RHS) w += len / BIG_RHS;
                    if (exprHas(p1, TK_FUNCREF) || exprHas(p2, TK_FUNCREF)) {
                        F = -1;
                        walk = false;
                    }
                }
                break;
            case XENDIF:
                break;
            case XAGOTO:
                ++c;
                // The loop is refused either way, but the warning appears only when a factor had
                // been asked for.
                if (F == 0) {
                    F = -XAGOTO;
                    walk = false;
                } else {
                    F = -XAGOTO;
                    MESOUT(MSG_W, 272, " ", 0);
                }
                break;
            case XPRINT:
                ++c;
                if (F == 0) {
                    F = -XPRINT;
                    walk = false;
                }
                break;
            case XREAD: case XWRITE: case XINQRE: case XOPEN: case XCLOSE: {
                ++c;
                // Bodies with these statements are not unrolled by choice: F stays 0 and labels
                // stays false.
                if (F == 0) return;
                int control = 0;
                if (op == XWRITE) control = p2;
                else if (op == XREAD) control = p2 > READ_CONTROL ? p2 - READ_CONTROL : 0;
                else control = p1;
                if (control > 0 && x > 0) {
                    const Toks list = Toks::ofExpr(control);
                    for (int k = 1; k <= list.n() && walk; ++k) {
                        const int item = list.tok[k];
                        // The index may appear in these items without harm to the request. In the
                        // expression of any other item it refuses the loop with a warning.
                        if (item == IO_ITEM_UNIT || item == IO_ITEM_ERR || item == IO_ITEM_END ||
                            item == IO_ITEM_FMT || item == IO_POSUNIT || item == IO_POSFMT)
                            continue;
                        const int v = controlItemExpr(item, list.pnt[k]);
                        if (v > 0 && exprMentions(v, x)) {
                            MESOUT(MSG_W, 273, " ", 0);
                            F = -op;
                            walk = false;
                        }
                    }
                }
                break;
            }
            default:
                ++c;
                break;
        }
        if (!walk || e == last) break;
        e = nxt;
    }
    if (c < 1) F = -1;
    if (F >= 0) {
        // True when some counted entry is not an assignment: three assignments and one XIFGO give
        // c = 4 and a = 3. XENDIF is not counted and does not set it.
        labels = c != a;
        const bool r9 = F == CHOSEN_FACTOR;
        if (F == 0) F = CHOSEN_FACTOR;
        if (F == CHOSEN_FACTOR) {
            const int D = defaultCount();
            int N = CHOSEN_FACTOR;
            // An unknown trip count is treated as 9999, in effect a very long loop.
            if (!tripConstant(trips, N)) N = CHOSEN_FACTOR;
            if (N <= D) {
                // Short loops are unrolled completely or not at all. Eight statements and 4 trips
                // give 32 and pass; nine give 36 and yield 0.
                F = (w + c) * N <= BODY_BUDGET ? N : 0;
            } else if (r9) {
                F = D;
            } else {
                // c is at least 1 here, because an empty count has already made F negative.
                const int q = D / c;
                if (q < 2) {
                    F = 0;
                } else {
                    // Rounds the quotient down to 2, 4 or 8, and from 16 up keeps it. With default
                    // count 4 and one statement, q and p are 4: a loop of 8 trips gets factor 4,
                    // while one of 5 gets 5, as 2 x 4 exceeds 5.
                    const int p = q <= 3 ? 2 : q <= 7 ? 4 : q <= 15 ? 8 : q;
                    F = 2 * p <= N ? p : N;
                }
            }
        }
    }
    if (F > 0 && DO(DO_ITERS, L) > 0 && DO(DO_ITERS, L) < F) F = 0;
    // Under this switch other factors above 2 drop to 2, requested ones included: 3 and 6 both
    // become 2. Callers that need an exact factor therefore compare F afterwards.
    if (PHW.IMODUSR && F > 2 && F != 4 && F != 8) F = 2;
}

// Result -1 when the start, end or increment contains a colon token, 0 otherwise.
int UNRDPC(int L) {
    for (int s : {DO(STR, L), DO(END, L), DO(INC, L)}) {
        const Toks t = Toks::ofSotb(s);
        for (int k = 1; k <= t.n(); ++k)
            if (t.tok[k] == NCOLON) return -1;
    }
    return 0;
}

namespace {

// True when a reference of the string qualifies for OUNROI.
bool innerOnlyReference(const Toks& t, int outer, int inner) {
    // Each name followed by a parenthesis is tested on its own, up to its matching parenthesis.
    // A(inner) qualifies and A(inner, outer) does not, but in A(B(inner), outer) the nested
    // B(inner) does. An array temporary among the subscripts disqualifies the reference.
    for (int k = 1; k < t.n(); ++k) {
        if (t.tok[k] != NIDENT || t.tok[k + 1] != NLPRN) continue;
        bool hasInner = false, hasOuter = false, temp = false;
        int depth = 0;
        for (int j = k + 1; j <= t.n(); ++j) {
            const int tk = t.tok[j];
            if (tk == NLPRN) ++depth;
            if (tk == NRPRN && --depth == 0) break;
            if (tk >= TK_LOOPIDX1 && tk <= TK_LOOPIDX3) {
                hasInner = hasInner || t.pnt[j] == inner;
                hasOuter = hasOuter || t.pnt[j] == outer;
            }
            if (tk == NTEMP && t.pnt[j] < 0) temp = true;
        }
        if (hasInner && !hasOuter && !temp) return true;
    }
    return false;
}

}  // namespace

// Sets flag to 1 when an assignment in first..last, on either side, has a reference that varies
// with the inner loop but not with the outer one. The entry last is included.
void OUNROI(int first, int last, int outer, int inner, int& flag) {
    Trace trace{"OUNROI"};
    flag = 0;
    for (int e = first, steps = 0; onList(e) && steps <= XILT_MAX; e = XIL.NXT[e], ++steps) {
        const int op = XIL.OPR[e];
        if (op == XASSGN || op == XVASGN) {
            if (innerOnlyReference(Toks::ofExpr(XIL.P2[e]), outer, inner) ||
                innerOnlyReference(Toks::ofExpr(XIL.P1[e]), outer, inner)) {
                flag = 1;
                return;
            }
        }
        if (e == last) break;
    }
}

// Peels n iterations off loop L, from the front when side is 1 and otherwise from the back, and
// places them after entry E as straight code. It copies the loop, gives the copy n trips and
// unrolls it completely. L's own bounds are not changed here. Result 1, or -1 with the copy
// removed again.
int LPPEEL(int n, int side, int L, int E) {
    Trace trace{"LPPEEL"};
    if (n < 1 || !doSlot(L) || !onList(E)) return -1;
    const int xst = DO(XST, L), xed = DO(XED, L);
    if (!onList(xst) || !onList(xed) || XIL.OPR[xst] != XDO || XIL.OPR[xed] != XENDDO) return -1;
    // Only an innermost loop: the copy's inner loops would share their
    // entries with the loop's own.
    if (DO(NST, L) != 1) return -1;
    const int inc = DO(INC, L);
    int incValue = 1;
    // The peeled start is computed from the increment, so it must be a known integer.
    if (inc != 1 && !Toks::ofSotb(inc).intConstant(incValue)) return -1;
    int f = 0, l = 0;
    XILCPY(xst, xed, f, l);
    if (l < f || !xilSlot(l)) return -1;
    for (int e = f;; e = XIL.NXT[e]) {
        XIL.ECRL[e] = 0;
        XIL.CMCHN[e] = 0;
        if (e == l) break;
    }
    XILMVB(f, l, E);
    const int trip = n == 1 ? 1 : Toks{}.add(NCONST, ECINT(n)).sotb();
    // The distance between the first and last peeled index. Peeling 3 from the back of a loop
    // ending at 10 with increment 1 gives d = 2 and start 8, hence 8, 9 and 10.
    const int d = incValue * (n - 1);
    int start = DO(STR, L);
    if (side != 1) {
        int endValue = 0;
        const Toks end = Toks::ofSotb(DO(END, L));
        if (end.intConstant(endValue)) {
            start = Toks{}.add(NCONST, ECINT(endValue - d)).sotb();
        } else {
            Toks s = end;
            // SOTB strings put the operator after its operands: end, d, minus.
            s.add(NCONST, ECINT(d)).add(NMINUS);
            start = s.sotb();
        }
    }
    // The new table entry follows the order of execution: before L for a front peel, after L for a
    // back peel.
    const int after = side == 1 ? (doSlot(DO(LAST, L)) ? DO(LAST, L) : 0) : L;
    const int M = trip > 0 && start > 0 ? DONSRT(after, DO(LABL, L), DO(INDX, L), start, 1, inc, trip, f, l) : -1;
    // Takes back the table entry, if one was made, and the copied statements, so that a failure
    // leaves no trace in either.
    auto undo = [&](int loop) {
        if (loop > 0) DODLET(loop, loop);
        XILDLR(f, l);
        return -1;
    };
    if (M < 1) return undo(0);
    // Until this point the copied XDO and XENDDO still name L.
    XIL.P1[f] = XIL.P1[l] = M;
    DO(DOBIT4, M) = DO(DOBIT4, L);
    DO(DODIRS, M) = DO(DODIRS, L);
    UNR.UNINDX = DO(INDX, M);
    // The caller may be in the middle of its own unrolling plan, and UNROLL overwrites the block,
    // so it is restored on both ways out.
    UnrollWords saved = UNR;
    UNR.UNFACT = n;
    UNRCHK(M, XIL.NXT[f], XIL.LST[l], DO(INDX, M), DO(VL, M), UNR.UNFACT, UNR.UNLABL);
    if (UNR.UNFACT != n) {
        UNR = saved;
        return undo(M);
    }
    // Raised only after the comparison with n, which a factor of 2 would fail.
    if (n == 1) UNR.UNFACT = 2;
    UNR.UNCOMP = true;
    UNR.UNBRAK = false;
    UNR.UNLOOP = M;
    int result = 0;
    UNROLL(result);
    // The unroller refused when the copied loop still stands.
    const bool refused = XIL.OPR[f] == XDO && XIL.P1[f] == M;
    UNR = saved;
    if (refused) return undo(M);
    return 1;
}

}  // namespace zolt
