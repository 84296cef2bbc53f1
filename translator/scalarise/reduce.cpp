/*
 * Expands SUM, PRODUCT, MAXVAL, MINVAL, ALL, ANY and COUNT into loops before statement S that
 * accumulate into a scalar, a temporary array or the left side itself. ASRDWH reduces a whole
 * array to one scalar. ASRDDM reduces along one dimension and asks ASSDOK whether the other term
 * of an addition can serve as the start value. Both read the arguments from the tree, choose an
 * operator and a start value, build the nest and let body write the innermost statements. ASRDDM
 * permutes ASW.J while it makes element forms and must restore it before the nest is built.
 */
#include "scalarise/reduce.h"

#include <algorithm>
#include <cstdlib>

#include "core/symbits.h"
#include "core/ctab.h"
#include "core/msg.h"
#include "core/phasewords.h"
#include "core/runstate.h"
#include "core/symnames.h"
#include "core/symtab.h"
#include "core/tokens.h"
#include "core/trace.h"
#include "core/xil.h"
#include "expr/sotb.h"
#include "expr/tree.h"
#include "expr/typexp.h"
#include "scalarise/ascf8x.h"
#include "scalarise/funcref.h"
#include "scalarise/nest.h"
#include "scalarise/shape.h"
#include "scalarise/temps.h"
#include "scalarise/xframe.h"

namespace zolt {

namespace {

constexpr int F90_HUGE = 1737;
constexpr int SUM_DIM = 701, SUM_DIM_MASK = 703;

enum class Red { Sum, Product, Maxval, Minval, All, Any, Count };

// The codes lie in consecutive groups, so the tests have to stay in rising order; a code above 719
// is taken as COUNT.
Red kindOf(int code) {
    if (code <= 703) return Red::Sum;
    if (code <= 707) return Red::Product;
    if (code <= 711) return Red::Maxval;
    if (code <= 715) return Red::Minval;
    if (code <= 717) return Red::All;
    if (code <= 719) return Red::Any;
    return Red::Count;
}

bool extreme(Red k) { return k == Red::Maxval || k == Red::Minval; }

// The forms with MASK of MAXVAL and MINVAL: they need a first-hit flag.
bool maskedExtreme(int code) { return code == 710 || code == 714 || code == 711 || code == 715; }

int resultType(Red k, const TokenString& array) {
    if (k == Red::Count) return TINT;
    if (k == Red::All || k == Red::Any) return TLOGIC;
    return TYPEXP(array.n, array.tok, array.pnt);
}

// The accumulation operator; 0 when MAX or MIN is the unit's own name and
// no specific intrinsic fits the type (the comparison form is used).
int operatorOf(Red k, int type) {
    switch (k) {
        case Red::Sum: return NPLUS;
        case Red::Product: return NTIMES;
        case Red::All: return NAND;
        case Red::Any: return NOR;
        case Red::Count: return NPLUS;
        case Red::Maxval:
        case Red::Minval: {
            const bool max = k == Red::Maxval;
            // When the generic name is not available, the numeric types from TINT to TDBLPR still
            // have an operator of their own, found by adding the type number.
            if (!bitOn(PHW.RWMASK, max ? RW_MAX : RW_MIN)) return max ? NMAX : NMIN;
            if (type >= TINT && type <= TDBLPR) return (max ? NMAX : NMIN) + type;
            return 0;
        }
    }
    return 0;
}

// The neutral element of the operator. Sums and products start from an integer constant whatever
// the accumulator's type, since Fortran converts on assignment. MAXVAL and MINVAL do not take
// their start from here.
int initialConstant(Red k) {
    switch (k) {
        case Red::Product: return CT_INT_ONE;
        case Red::All: return CT_TRUE;
        case Red::Any: return CT_FALSE;
        default: return CT_INT_ZERO;
    }
}


// -HUGE(x) for MAXVAL, HUGE(x) for MINVAL, x the result (element).
int hugeOf(Red k, int result) {
    static TokenString s;
    // HUGE depends on just the type and kind of its argument, so the accumulator may be named here
    // before it has a value.
    if (!s.load(result)) return 0;
    if (!s.put(F90_HUGE, 1)) return 0;
    if (k == Red::Maxval && !s.put(NUMNUS, 0)) return 0;
    return s.store();
}

// Expression E with index variables 1..rank (or only `only` when not 0)
// replaced by the constant 1.
int firstElement(int E, int rank, int only) {
    static TokenString s;
    if (!s.load(E)) return 0;
    for (int k = 1; k <= s.n; ++k) {
        if (s.tok[k] != NIDENT) continue;
        for (int r = 1; r <= rank; ++r) {
            if (only != 0 && r != only) continue;
            // The loops start at 1, so this gives the element of the first pass: A(J1+2,J2)
            // becomes A(1+2,1), or A(1+2,J2) when only is 1.
            if (s.pnt[k] == ASW.J[r] && ASW.J[r] != 0) {
                s.tok[k] = NCONST;
                s.pnt[k] = CT_INT_ONE;
            }
        }
    }
    return s.store();
}

// result op element, or MAX(result, element).
int accumulation(int op, int result, int element) {
    // Operands precede the operator, so T, A(J1) and + in a row stand for T + A(J1). Comparisons
    // are built the same way.
    static TokenString a, b;
    if (!a.load(result) || !b.load(element) || !a.append(b) || !a.put(op, 0)) return 0;
    return a.store();
}

int conditionOf(int left, int op, int right) { return accumulation(op, left, right); }

bool knownPositive(int extent) {
    int tok[XWORK + 2], pnt[XWORK + 2], n = 0;
    SOTGET(extent, tok, pnt, n);
    int v = 0;
    // An extent that is not a lone positive constant counts as possibly empty.
    return n == 1 && tok[1] == NCONST && UTISIC(1, tok, pnt, v) && v > 0;
}

// The element form of a token string in the index variables as they stand.
int elementOf(TokenString& s) {
    if (s.n < 1) return 0;
    s.end();
    // The copy leaves the array form in S, from which ASRDDM makes a new element form for each
    // possible DIM.
    static TokenString c;
    c = s;
    const int id = ASC2SC(c.tok, c.pnt, c.n, TREE.NODCNT);
    return RUN.GIVEUP ? 0 : id;
}

void failed() {
    if (!RUN.GIVEUP) asMesout(MSG_T, 41, "AST2SC", -1);
}

// The body of one reduction into R (result or its element) of element A
// under mask M (0 none), in front of B; F the first-hit flag or 0.
bool body(Red k, int code, int op, int B, int R, int A, int M, int F) {
    const int one = oneToken(NCONST, CT_INT_ONE);
    // COUNT has the mask as its argument, so A is the condition itself and M is not used.
    if (k == Red::Count) {
        const int inc = accumulation(NPLUS, R, one);
        return inc && genIfBefore(B, XTHEN, A) && genBefore(B, XASSGN, R, inc) && genIfBefore(B, XENDIF, 0);
    }
    int acc = 0;
    if (op != 0) {
        acc = accumulation(op, R, A);
        if (acc == 0) return false;
    }
    if (M != 0 && !genIfBefore(B, XTHEN, M)) return false;
    // With a mask the entries read IF (M), IF (F), R = A, F = .FALSE., ELSE, R = MAX(R, A), END
    // IF, END IF. The first selected element replaces the start value outright, and the start
    // value survives when nothing is selected.
    if (maskedExtreme(code) && F != 0) {
        const int fid = oneToken(NIDENT, F);
        if (!genIfBefore(B, XTHEN, fid) || !genBefore(B, XASSGN, R, A) ||
            !genBefore(B, XASSGN, fid, oneToken(NCONST, CT_FALSE)) || !genIfBefore(B, XELSE, 0))
            return false;
    }
    if (op != 0) {
        if (!genBefore(B, XASSGN, R, acc)) return false;
    } else {
        // MAX and MIN are the unit's own names: a comparison instead.
        const int test = conditionOf(A, k == Red::Maxval ? NGT : NLT, R);
        if (!test || !genIfBefore(B, XTHEN, test) || !genBefore(B, XASSGN, R, A) || !genIfBefore(B, XENDIF, 0))
            return false;
    }
    if (maskedExtreme(code) && F != 0 && !genIfBefore(B, XENDIF, 0)) return false;
    if (M != 0 && !genIfBefore(B, XENDIF, 0)) return false;
    return true;
}

}  // namespace

// SUM(A) over three elements becomes T = 0 and a loop on J1 from 1 to 3 with T = T + A(J1); the
// call in S becomes T.
void ASRDWH(int code, int H, int S, int& RESULT) {
    Trace trace{"ASRDWH"};
    RESULT = 0;
    const Red k = kindOf(code);
    const int call = ASW.PTR2SC;
    const int rank = shapeRank(H);
    static TokenString A, M;
    M.n = 0;
    if (!isTreeNode(call) || rank < 1 || !A.fromTree(argumentValue(TREE.LEFT[call]))) return failed();
    // These forms have no DIM, so the right side is MASK itself or absent.
    if (isTreeNode(TREE.RIGHT[call]) && !M.fromTree(argumentValue(TREE.RIGHT[call]))) return failed();
    int extents[SHAPE_RANK_MAX + 1] = {};
    bool known = true;
    for (int d = 1; d <= rank; ++d) {
        extents[d] = SHP.SHXTNT[H][d];
        // A single extent not known to be positive clears the flag for good, as the array may then
        // be empty.
        known = known && knownPositive(extents[d]);
    }
    const int type = resultType(k, A);
    if (type < 1 || type == TDERIV) return failed();
    const int T = GETNID(-type);
    if (T < 1) return failed();
    const int leaf = newLeaf(NIDENT, T);
    if (leaf == 0) return failed();
    RESULT = replaceCall(call, leaf);
    // The index variables must exist before elementOf can write subscripts with them.
    if (RESULT == 0 || !needIndexVariables(rank)) return failed();

    const int Ae = elementOf(A);
    const int Me = M.n > 0 ? elementOf(M) : 0;
    if (Ae == 0 || (M.n > 0 && Me == 0)) return failed();
    const int Tid = oneToken(NIDENT, T);
    const int op = operatorOf(k, type);

    // The accumulator's start: the first element, or -HUGE / HUGE where
    // there may be no element to start from.
    int init = 0;
    // Starting from A(1,1) makes the nest meet that element again, which leaves a maximum or
    // minimum unchanged. An empty array has to give -HUGE or HUGE, and a mask may leave out the
    // first element, so those cases start from the constant.
    if (extreme(k)) init = known && !maskedExtreme(code) ? firstElement(Ae, rank, 0) : hugeOf(k, Tid);
    else init = oneToken(NCONST, initialConstant(k));
    // Emitted before the nest is built, so the start value is set once, ahead of the loops.
    if (init == 0 || !genBefore(S, XASSGN, Tid, init)) return failed();
    int F = 0;
    if (maskedExtreme(code)) {
        F = GETNID(-TLOGIC);
        if (F < 1 || !genBefore(S, XASSGN, oneToken(NIDENT, F), oneToken(NCONST, CT_TRUE))) return failed();
    }
    plainNest(S, rank, extents);
    if (RUN.GIVEUP) return;
    markExpansionLoops(true);
    if (!body(k, code, op, nestBody(S), Tid, Ae, Me, F)) return failed();
}

// True for statements such as B = C + SUM(A, 1) or B = B + SUM(A, 1), where the sum can be
// accumulated in B on top of the other term. Reductions other than SUM answer false.
bool ASSDOK(int S) {
    Trace trace{"ASSDOK"};
    if (S < 1 || S > xilCount() || !xilSlot(S)) {
        asMesout(MSG_T, 41, "ASSDOK", -1);
        return false;
    }
    int op = 0, p1 = 0, p2 = 0, p3 = 0, cd = 0, nxt = 0;
    XILGET(S, op, p1, p2, p3, cd, nxt);
    const int call = ASW.PTR2SC;
    if (!isTreeNode(call)) return false;
    const int code = TREE.VARIETY[call];
    if (code != SUM_DIM && code != SUM_DIM_MASK) return false;
    static TokenString L, R, Y;
    // The left side must be a bare array name; a section or an element is refused.
    if (!L.load(XIL.P1[S]) || L.n != 1 || L.tok[1] != NIDENT) return false;
    const int B = L.pnt[1];
    if (B < 1 || B > SYM_LAST || SYM.Kd[B] != KARRAY) return false;
    if (!R.load(XIL.P2[S])) return false;
    int sums = 0;
    for (int i = 1; i <= R.n; ++i) {
        const int t = R.tok[i];
        if (t == SUM_DIM || t == SUM_DIM_MASK) {
            ++sums;
            continue;
        }
        // Tokens in these ranges rule the statement out wherever they stand on the right side.
        if ((t >= FORM_FIRST && t <= 760) || t == TK_ARRCONS || t == 1860 || t == 1861 || t == TK_FUNCREF ||
            (t >= 34 && t <= 138) || (t >= 400 && t <= 460) || (t >= 1806 && t <= 1852) || t == 1862 ||
            (t >= 1701 && t <= 1805))
            return false;
    }
    if (sums != 1) return false;
    const int root = ASX.ROOT;
    // The sum must be a direct operand of the outermost addition. In B = C + 2 * SUM(A, 1),
    // accumulating in B would lose the factor.
    if (!isTreeNode(root) || TREE.VARIETY[root] != NPLUS) return false;
    int other = 0;
    if (TREE.LEFT[root] == call) other = TREE.RIGHT[root];
    else if (TREE.RIGHT[root] == call) other = TREE.LEFT[root];
    else return false;
    const int link = TREE.RIGHT[call];
    // With a mask the right side is a link that holds DIM and MASK; otherwise it is DIM itself.
    const int dim = argumentValue(isTreeNode(link) && TREE.VARIETY[link] == TK_ARGLINK ? TREE.LEFT[link] : link);
    if (!isTreeNode(dim) || !isTreeLeaf(dim) || TREE.VARIETY[dim] != NCONST) return false;
    // Token arrays count from 1, so slot 0 is padding.
    int value = 0, tok[2] = {0, NCONST}, pnt[2] = {0, TREE.LEFT[dim]};
    if (!UTISIC(1, tok, pnt, value)) return false;
    static TokenString C;
    // An array or mask that mentions B would be read while B holds partial sums.
    if (!C.fromTree(call) || C.names(B)) return false;
    if (!Y.fromTree(other)) return false;
    // Y equal to B needs no start assignment. Another use of B in Y, such as its elements in
    // reverse order, could read values already overwritten.
    const bool same = Y.n == L.n && Y.tok[1] == L.tok[1] && Y.pnt[1] == L.pnt[1];
    return same || !Y.names(B);
}

// For SUM(A, 2) with A of rank 3 the entries are loops on J3 and J2, then T(J2,J3) = 0, then a
// loop on J1 with T(J2,J3) = T(J2,J3) + A(J2,J1,J3).
void ASRDDM(int code, int H, int S, int LEFT, int& RESULT) {
    Trace trace{"ASRDDM"};
    RESULT = 0;
    const Red k = kindOf(code);
    const int call = ASW.PTR2SC;
    const int r = shapeRank(H);
    if (!isTreeNode(call) || r < 1 || r > SHAPE_RANK_MAX) return failed();
    static TokenString A, M, D, L, Y;
    M.n = D.n = L.n = Y.n = 0;
    const int link = TREE.RIGHT[call];
    const bool linked = isTreeNode(link) && TREE.VARIETY[link] == TK_ARGLINK;
    if (!A.fromTree(argumentValue(TREE.LEFT[call])) ||
        !D.fromTree(argumentValue(linked ? TREE.LEFT[link] : link)))
        return failed();
    if (linked && !M.fromTree(argumentValue(TREE.RIGHT[link]))) return failed();
    // dConst stays 0 when DIM is not a constant, and that value selects the IF chain over the
    // possible dimensions below. A constant outside 1 to r gives up.
    int dConst = 0;
    if (D.n == 1 && D.tok[1] == NCONST && !UTISIC(1, D.tok, D.pnt, dConst)) return failed();
    if (D.n == 1 && D.tok[1] == NCONST && (dConst < 1 || dConst > r)) return failed();
    int extents[SHAPE_RANK_MAX + 1] = {}, asmind[SHAPE_RANK_MAX + 1] = {}, extexp[SHAPE_RANK_MAX + 1] = {};
    for (int d = 1; d <= r; ++d) {
        extents[d] = SHP.SHXTNT[H][d];
        asmind[d] = ASW.ASMIND[d];
        extexp[d] = ASW.EXTEXP[d];
    }
    const int type = resultType(k, A);
    if (type < 1 || type == TDERIV) return failed();
    const int op = operatorOf(k, type);

    // Where the result goes: straight into the left side, a scalar, or a
    // temporary of rank r - 1.
    bool direct = false, yInit = false, yIsLeft = false;
    // Accumulating in the left side is taken only when it has the result's
    // type: another type would convert every partial result.
    if (LEFT > 0 && L.load(LEFT) && TYPEXP(L.n, L.tok, L.pnt) != type) LEFT = -LEFT;
    // A negative LEFT blocks this path but is still nonzero for the ASRUTP test below. An argument
    // of rank 1 reduces to a scalar and goes to a temporary.
    if (LEFT > 0 && r >= 2 && !ASX.TMPREQ && !NEST.MASKED) {
        if (call == ASX.ROOT) {
            direct = true;
        } else if (ASSDOK(S)) {
            direct = yInit = true;
            const int root = ASX.ROOT;
            const int other = TREE.LEFT[root] == call ? TREE.RIGHT[root] : TREE.LEFT[root];
            if (!Y.fromTree(other)) return failed();
        }
    }
    int T = 0, refRoot = 0;
    if (direct) {
        if (!L.load(LEFT)) return failed();
        // This answer stands when an argument mentions the left side's variable; it becomes
        // AS_IN_PLACE once the names show no overlap.
        RESULT = AS_IN_PLACE_CHECK;
        if (L.tok[1] == NIDENT) {
            const int B = L.pnt[1];
            const bool aliased = A.names(B) || M.names(B) || (dConst == 0 && D.names(B));
            if (!aliased) RESULT = AS_IN_PLACE;
            // When Y is the left side, its present values already are the start of the sums.
            yIsLeft = yInit && Y.n == L.n && std::equal(Y.tok + 1, Y.tok + Y.n + 1, L.tok + 1) &&
                      std::equal(Y.pnt + 1, Y.pnt + Y.n + 1, L.pnt + 1);
        }
    } else {
        if (r == 1) {
            T = GETNID(-type);
            if (T < 1) return failed();
            refRoot = newLeaf(NIDENT, T);
        } else {
            int pdim[SHAPE_RANK_MAX + 1] = {};
            if (dConst != 0) {
                // The bounds of the kept dimensions close up: for DIM 2 of three, dimensions 1 and
                // 3 become 1 and 2.
                int asm2[SHAPE_RANK_MAX + 1] = {}, ext2[SHAPE_RANK_MAX + 1] = {}, j = 0;
                for (int d = 1; d <= r; ++d)
                    if (d != dConst) asm2[++j] = asmind[d], ext2[j] = extexp[d];
                if (!temporaryDims(r - 1, asm2, ext2, pdim)) return;
            } else {
                for (int j = 1; j <= r - 1; ++j) {
                    // Either dimension may be the one that remains here.
                    if (asmind[j] == 0 || asmind[j + 1] == 0) return cannotSize();
                    // Result dimension j comes from argument dimension j when DIM is above j, else
                    // from j + 1. The larger bound is declared to hold either: bounds 4, 9 and 2
                    // give 9 and 9.
                    const int a = std::abs(asmind[j]), b = std::abs(asmind[j + 1]);
                    int c = ctValue(b) > ctValue(a) ? b : a;
                    if (ISZCNST(c)) c = CT_INT_ONE;
                    pdim[j] = c;
                }
            }
            T = GETNID(-type);
            if (T < 1 || !declareArray(T, r - 1, pdim)) return failed();
            if (LEFT != 0 && !ASX.TMPREQ) T = ASRUTP(T, S);
            const int dLast = dConst != 0 ? dConst : r;
            int rest[SHAPE_RANK_MAX + 1] = {}, j = 0;
            for (int d = 1; d <= r; ++d)
                if (d != dLast) rest[++j] = extents[d];
            refRoot = ASBDTR(T, r - 1, rest);
        }
        if (!isTreeNode(refRoot)) return failed();
        static TokenString ref;
        if (!ref.fromTree(refRoot)) return failed();
        // From here on L is the target of the accumulation, whether left side or temporary.
        L = ref;
        RESULT = replaceCall(call, refRoot);
        if (RESULT == 0) return failed();
    }
    if (!needIndexVariables(r)) return failed();

    int F = 0;
    if (maskedExtreme(code)) {
        F = GETNID(-TLOGIC);
        if (F < 1) return failed();
    }
    // A constant DIM makes one pass. Otherwise pass d writes a complete nest that reduces
    // dimension d, as one branch of an IF chain on the value of DIM.
    const int first = dConst != 0 ? dConst : 1, last = dConst != 0 ? dConst : r;
    for (int d = first; d <= last; ++d) {
        if (dConst == 0) {
            const int cond = conditionOf(D.store(), NEQ, oneToken(NCONST, ECINT(d)));
            if (cond == 0 || !genIfBefore(S, d == 1 ? XTHEN : XELSIF, cond)) return failed();
        }
        // Element forms: the result's dimensions run on J2, J3, ...; the
        // argument's dimension d on J1.
        int saved[AS_INDEX_MAX + 1];
        std::copy(ASW.J, ASW.J + AS_INDEX_MAX + 1, saved);
        // The result has r - 1 dimensions, so its subscripts become J2 to Jr and J1 is left free
        // for the reduction loop.
        for (int j = 1; j < r; ++j) ASW.J[j] = saved[j + 1];
        const int Re = elementOf(L);
        // Y has the shape of the result, so its element form is made while the result's numbering
        // is in force.
        const int Ye = yInit && !yIsLeft ? elementOf(Y) : 0;
        // Dimension d gets J1, those before it move up by one and those after it keep their
        // number. For r = 3 and d = 2 the argument is A(J2,J1,J3), which agrees with T(J2,J3) in
        // dimensions 1 and 3.
        for (int j = 1; j <= r; ++j) ASW.J[j] = j < d ? saved[j + 1] : (j == d ? saved[1] : saved[j]);
        const int Ae = elementOf(A);
        const int Me = M.n > 0 ? elementOf(M) : 0;
        std::copy(saved, saved + AS_INDEX_MAX + 1, ASW.J);
        if (Re == 0 || Ae == 0 || (M.n > 0 && Me == 0) || (yInit && !yIsLeft && Ye == 0)) return failed();

        int list[SHAPE_RANK_MAX + 1] = {}, j = 0;
        // The extents follow the same numbering: J1 runs over dimension d, and the others take J2
        // onward in their old order.
        list[++j] = extents[d];
        for (int e = 1; e <= r; ++e)
            if (e != d) list[++j] = extents[e];
        plainNest(S, r, list);
        if (RUN.GIVEUP) return;
        markExpansionLoops(true);
        // The start value goes in front of this loop but inside the outer ones, so it is set anew
        // for each element of the result.
        const int inner = nestInnermost(S);
        int init = 0;
        // -1 means that no start assignment is needed, 0 that building one failed. For MAXVAL and
        // MINVAL the extent of dimension d alone matters, since an empty outer dimension makes no
        // pass; just J1 becomes 1, as in A(J2,1,J3).
        if (yInit) init = yIsLeft ? -1 : Ye;
        else if (extreme(k))
            init = knownPositive(extents[d]) && !maskedExtreme(code) ? firstElement(Ae, 1, 1) : hugeOf(k, Re);
        else init = oneToken(NCONST, initialConstant(k));
        if (init == 0 || (init > 0 && !genBefore(inner, XASSGN, Re, init))) return failed();
        // The flag is raised again before each run of the reduction loop; otherwise the elements
        // of the result after the first would not start from a selected value.
        if (F != 0 && !genBefore(inner, XASSGN, oneToken(NIDENT, F), oneToken(NCONST, CT_TRUE))) return failed();
        if (!body(k, code, op, nestBody(S), Re, Ae, Me, F)) return failed();
    }
    // Closes the chain opened in pass 1; a constant DIM opened none.
    if (dConst == 0 && !genIfBefore(S, XENDIF, 0)) return failed();
}

}  // namespace zolt
