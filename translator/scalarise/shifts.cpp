/*
 * Expands SPREAD (AST2SP) and EOSHIFT or CSHIFT (AST2ES) into loops generated in front of the
 * statement that holds the call, whose node the caller leaves in ASW.PTR2SC. Both load the
 * arguments as token strings, then pick a destination: the left side itself, or a new temporary
 * whose reference replaces the call. The strings become element references on the index variables
 * in ASW.J, which is rearranged for a moment wherever an operand has fewer dimensions than the
 * result, and then restored. AST2ES puts what it learns in the shared SC and argument strings
 * before expandAlong reads them.
 */
#include "scalarise/shifts.h"

#include <algorithm>

#include "core/ctab.h"
#include "core/dotb.h"
#include "core/msg.h"
#include "core/runstate.h"
#include "core/symnames.h"
#include "core/tokens.h"
#include "core/types.h"
#include "core/trace.h"
#include "core/xil.h"
#include "expr/tree.h"
#include "expr/typexp.h"
#include "scalarise/ascf8x.h"
#include "scalarise/ctorshape.h"
#include "scalarise/funcref.h"
#include "scalarise/nest.h"
#include "scalarise/shape.h"
#include "scalarise/shapecmb.h"
#include "scalarise/temps.h"
#include "scalarise/xframe.h"

namespace zolt {

namespace {

// Silent once RUN.GIVEUP is set, so an error already raised deeper down is not followed by a
// second message from here.
void failed() {
    if (!RUN.GIVEUP) asMesout(MSG_T, 41, "AST2SP", -1);
}

bool argString(int node, TokenString& s) {
    if (!isTreeNode(node) || !s.fromTree(argumentValue(node))) return false;
    s.end();
    return true;
}

// Converts a copy, because AST2SP turns the same SOURCE string into element form once per possible
// DIM, each time under a different order of ASW.J. Returns 0 when the conversion gives up.
int elementOf(TokenString& s) {
    s.end();
    static TokenString c;
    c = s;
    const int id = ASC2SC(c.tok, c.pnt, c.n, TREE.NODCNT);
    return RUN.GIVEUP ? 0 : id;
}

// The constant-table position of a known constant extent, 0 otherwise.
int constantExtent(int extent) {
    static TokenString x;
    x.n = 0;
    x.full = false;
    int v = 0;
    if (!x.appendSotb(extent) || x.n != 1 || x.tok[1] != NCONST || !UTISIC(1, x.tok, x.pnt, v)) return 0;
    // A temporary needs at least one element per dimension, so a constant extent of 0 or -2 is
    // declared as 1. The loops still use the real extent.
    return v < 1 ? CT_INT_ONE : x.pnt[1];
}

}  // namespace

// H is the shape entry of the result, so its rank R is SOURCE's rank plus one, and R 1 means a
// scalar SOURCE. The argument tree is SOURCE on the left and a link on the right that holds DIM
// and NCOPIES. A constant DIM gives one nest; any other gives one nest per dimension, selected at
// run time.
void AST2SP(int H, int S, int LEFT, int, int& RESULT) {
    Trace trace{"AST2SP"};
    RESULT = 0;
    const int call = ASW.PTR2SC;
    const int R = shapeRank(H);
    if (!isTreeNode(call) || R < 1 || R > SHAPE_RANK_MAX) return failed();
    const int right = TREE.RIGHT[call];
    if (!isTreeNode(right) || TREE.VARIETY[right] != TK_ARGLINK) return failed();
    static TokenString SRC, DIM, dest;
    if (!argString(TREE.LEFT[call], SRC) || !argString(TREE.LEFT[right], DIM)) return failed();
    int d = 0;
    const bool dimKnown = DIM.n == 1 && DIM.tok[1] == NCONST && UTISIC(1, DIM.tok, DIM.pnt, d);
    if (dimKnown && (d < 1 || d > R)) return failed();
    int extents[SHAPE_RANK_MAX + 1] = {};
    for (int k = 1; k <= R; ++k) extents[k] = SHP.SHXTNT[H][k];
    // With DIM known only at run time: SOURCE's extents and NCOPIES.
    int sourceExtents[SHAPE_RANK_MAX + 1] = {}, ncopies = 0;
    // Which result dimension holds NCOPIES is open until run time, so the extents in H cannot
    // serve every case. SOURCE's own extents and NCOPIES are collected apart and put together for
    // each possible DIM further down.
    if (!dimKnown) {
        static TokenString NC;
        if (!argString(TREE.RIGHT[right], NC)) return failed();
        int len = NC.n;
        ncopies = sotbKeepingTree(len, NC.tok, NC.pnt);
        // A scalar SOURCE has no shape entry and stands as 0; otherwise SOURCE's rank has to be R
        // - 1, or the extents read below would not line up with the result.
        const int HS = R > 1 ? shapeOfString(SRC) : 0;
        if (ncopies < 1 || HS < 0 || shapeRank(HS) != R - 1) return failed();
        for (int k = 1; k < R; ++k)
            if (ASUNKN(sourceExtents[k] = SHP.SHXTNT[HS][k])) return cannotSize();
    }
    const int type = TYPEXP(SRC.n, SRC.tok, SRC.pnt);
    if (type < 1 || type == TDERIV) return asMessage(MSG_T, 49, 0);
    if (!needIndexVariables(R)) return failed();

    // In place only when SOURCE does not name the left side's variable.
    bool direct = call == ASX.ROOT && LEFT > 0 && !ASX.TMPREQ && !NEST.MASKED && dest.load(LEFT) &&
                  dest.tok[1] == NIDENT && !SRC.names(dest.pnt[1]);
    if (direct) {
        RESULT = AS_IN_PLACE_CHECK;
    } else {
        // The temporary is declared with constant bounds, so one extent that is not a known
        // constant ends the expansion here, before anything is created.
        int pdim[SHAPE_RANK_MAX + 1] = {};
        for (int k = 1; k <= R; ++k)
            if ((pdim[k] = constantExtent(extents[k])) == 0) return cannotSize();
        int T = GETNID(-type);
        if (T >= 1 && !temporaryLength(T, SRC)) return;
        if (T < 1 || !declareArray(T, R, pdim)) return failed();
        if (LEFT != 0 && !ASX.TMPREQ) T = ASRUTP(T, S);
        const int ref = ASBDTR(T, R, extents);
        if (!isTreeNode(ref) || !dest.fromTree(ref)) return failed();
        RESULT = replaceCall(call, ref);
        if (RESULT == 0) return failed();
    }
    // dest now holds either the left side or the reference to the temporary, so the rest of the
    // expansion need not know which was chosen.
    const int D = elementOf(dest);
    if (D == 0) return failed();
    // SOURCE's dimension j on index variable j below d, j + 1 from d on.
    const auto sourceElement = [&](int along) {
        if (R == 1) return SRC.store();
        int saved[AS_INDEX_MAX + 1];
        std::copy(ASW.J, ASW.J + AS_INDEX_MAX + 1, saved);
        for (int j = 1; j < R; ++j) ASW.J[j] = saved[j < along ? j : j + 1];
        const int id = elementOf(SRC);
        std::copy(saved, saved + AS_INDEX_MAX + 1, ASW.J);
        return id;
    };
    if (dimKnown) {
        const int Se = sourceElement(d);
        if (Se == 0) return failed();
        plainNest(S, R, extents);
        if (RUN.GIVEUP || NEST.CHNCNT != R) return failed();
        markExpansionLoops(false);
        if (!genBefore(nestBody(S), XASSGN, D, Se)) failed();
        return;
    }
    // One nest per possible DIM under an IF ladder; in place, every nest
    // goes to the dependence test.
    const int dimId = DIM.store();
    // NEQ is the equality operator (inequality is NNE, as in expandAlong), so each arm runs when
    // DIM equals `along`. The ladder has no ELSE arm: a run-time DIM outside 1 to R copies
    // nothing.
    for (int along = 1; along <= R; ++along) {
        const int Se = sourceElement(along);
        const int test = binaryExpr(dimId, oneToken(NCONST, ECINT(along)), NEQ);
        if (Se == 0 || !genIfBefore(S, along == 1 ? XTHEN : XELSIF, test)) return failed();
        int ext[SHAPE_RANK_MAX + 1] = {};
        // Puts NCOPIES at position `along` and moves the later extents up by one. A 4 by 5 SOURCE
        // with 3 copies along 2 gives 4, 3, 5.
        for (int k = 1; k <= R; ++k) ext[k] = k < along ? sourceExtents[k] : k == along ? ncopies : sourceExtents[k - 1];
        plainNest(S, R, ext);
        if (RUN.GIVEUP || NEST.CHNCNT != R) return failed();
        markExpansionLoops(false);
        if (direct) ASDOCK(NEST.CHNXDO, NEST.CHNCNT);
        if (!genBefore(nestBody(S), XASSGN, D, Se)) return failed();
    }
    if (!genIfBefore(S, XENDIF, 0)) failed();
}

namespace {

void esFailed() {
    if (!RUN.GIVEUP) asMesout(MSG_T, 41, "AST2ES", -1);
}

// An argument counts as left out both when there is no node and when a placeholder leaf NDUM3
// keeps its position in the list.
bool omitted(int node) { return !isTreeNode(node) || (isTreeLeaf(node) && TREE.VARIETY[node] == NDUM3); }

bool intConstant(const TokenString& s, int& v) { return s.n == 1 && s.tok[1] == NCONST && UTISIC(1, s.tok, s.pnt, v); }

// Unlike constantExtent, this hands back the value itself without raising it to 1, so expandAlong
// can recognise an empty dimension.
bool knownExtent(int sotb, int& v) {
    static TokenString x;
    x.n = 0;
    x.full = false;
    return x.appendSotb(sotb) && intConstant(x, v);
}

int sotbOf(TokenString& s) {
    s.end();
    int n = s.n;
    return sotbKeepingTree(n, s.tok, s.pnt);
}

int sotbConstant(int v) {
    static TokenString s;
    s.n = 0;
    s.put(NCONST, ECINT(v));
    return sotbOf(s);
}

// Appends V as a term added to what precedes it (nothing for 0).
bool addConstant(TokenString& s, int v) {
    if (v == 0) return true;
    // Strings are in postfix order, operand before operator. The constant is stored by its
    // magnitude and the sign goes into the operator, so -3 becomes 3 followed by NMINUS.
    return s.put(NCONST, ECINT(v < 0 ? -v : v)) && s.put(v < 0 ? NMINUS : NPLUS, 0);
}

// Expression ID with every NIDENT J replaced by the string R.
int substitute(int id, int J, const TokenString& R) {
    static TokenString x, y;
    if (!x.load(id)) return 0;
    y.n = 0;
    // In postfix order a single operand can be replaced by a whole expression without parentheses:
    // the longer string leaves one value where the identifier left one.
    for (int k = 1; k <= x.n; ++k) {
        const bool ok = x.tok[k] == NIDENT && x.pnt[k] == J ? y.append(R) : y.put(x.tok[k], x.pnt[k]);
        if (!ok) return 0;
    }
    return y.store();
}

// One shift expansion: the words every dimension's split loops read.
struct ShiftCall {
    bool cshift = false;
    int type = 0, R = 0, S = 0;
    int extent[SHAPE_RANK_MAX + 1] = {};
    int D = 0, elem = 0;             // destination and ARRAY in element form
    // shiftOneToken just says that SHIFT is a lone identifier, which may also name an array, so it
    // is tested together with shiftArray.
    bool shiftKnown = false, shiftArray = false, shiftOneToken = false;
    int shift = 0;                   // the known SHIFT
    bool hasBoundary = false, boundaryArray = false;
};

ShiftCall SC;
// The strings of ARRAY, SHIFT, BOUNDARY and DIM. BOUNDARY and DIM are empty when not given, and
// AST2ES reads an empty SDM as DIM 1.
TokenString SA, SSH, SBD, SDM;

// A loop over index variable J with extent EXTENT built in front of P;
// with START its start and trip count changed. Its body: LHS = RHS.
bool splitLoop(int P, int J, int extent, int start, int trip, int lhs, int rhs) {
    const int saved = ASW.J[1];
    // plainNest takes the variable of its first loop from ASW.J[1], so J is placed there while the
    // single loop is built.
    ASW.J[1] = J;
    int ext[SHAPE_RANK_MAX + 1] = {};
    ext[1] = extent;
    plainNest(P, 1, ext);
    ASW.J[1] = saved;
    if (RUN.GIVEUP || NEST.CHNCNT != 1) return false;
    markExpansionLoops(false);
    const int loop = XIL.P1[NEST.CHNXDO[1]];
    if (!doSlot(loop)) return false;
    // A start of 0 leaves the loop running from 1 to EXTENT. Otherwise the trip count must change
    // along with the start, as the loop was built for EXTENT trips: with extent 10 and start 8 it
    // has to be 3.
    if (start != 0) {
        DO(STR, loop) = start;
        DO(VL, loop) = DO(DO_COUNT0, loop) = trip;
    }
    return genBefore(DO(XED, loop), XASSGN, lhs, rhs) != 0;
}

// The expansion along dimension d, in front of S.
bool expandAlong(int d) {
    const int S = SC.S, R = SC.R, n = SC.extent[d], J = ASW.J[d];
    int nv = 0;
    const bool nKnown = knownExtent(n, nv);
    // No element along d: nothing to copy.
    if (nKnown && nv <= 0) return true;
    static TokenString N, SV, x;
    N.n = 0;
    if (!N.appendSotb(n)) return false;
    const int nid = N.store(), zero = oneToken(NCONST, CT_INT_ZERO);

    // st = MOD(X, n), kept 0 when n is 0 so that no loop runs on an unset shift.
    const auto reduced = [&](int B, int st, int X) {
        const int m = binaryExpr(X, nid, NMOD);
        if (m == 0) return false;
        if (nKnown) return genBefore(B, XASSGN, st, m) != 0;
        return genIfBefore(B, XTHEN, binaryExpr(nid, zero, NNE)) && genBefore(B, XASSGN, st, m) &&
               genIfBefore(B, XELSE, 0) && genBefore(B, XASSGN, st, zero) && genIfBefore(B, XENDIF, 0);
    };
    bool svKnown = false;
    int sv = 0, st = 0;
    SV.n = 0;
    // A constant CSHIFT shift can be reduced here only if n is known too, and nv is above 0 after
    // the return above. The remainder keeps the sign of the shift: for n 5, 7 becomes 2 and -7
    // becomes -2. An EOSHIFT shift is kept whole, since its counts are limited by minimums later.
    if (SC.shiftKnown && (!SC.cshift || nKnown)) {
        svKnown = true;
        sv = SC.cshift ? SC.shift % nv : SC.shift;
        // Its tokens, for counts on an extent known only at run time.
        SV.put(NCONST, ECINT(sv < 0 ? -sv : sv));
        if (sv < 0) SV.put(NUMNUS, 0);
    } else if (!SC.shiftArray && SC.shiftOneToken && !SC.cshift) {
        SV = SSH;
    } else {
        const int T = GETNID(-TINT);
        if (T < 1) return false;
        st = oneToken(NIDENT, T);
        SV.put(NIDENT, T);
        if (!SC.shiftArray) {
            const int X = SSH.store();
            if (X == 0 || !(SC.cshift ? reduced(S, st, X) : genBefore(S, XASSGN, st, X) != 0)) return false;
        }
    }
    // With a lone scalar variable as SHIFT, its sign test is placed outside the outer loops, at
    // the price of a second copy of the nest. In the other run-time cases the test stands inside a
    // single nest.
    const bool twoNests = !SC.shiftKnown && !SC.shiftArray && SC.shiftOneToken;

    // The outer nest over the other dimensions, with the SHIFT and
    // BOUNDARY elements on its index variables.
    int saved[AS_INDEX_MAX + 1], ext[SHAPE_RANK_MAX + 1] = {};
    std::copy(ASW.J, ASW.J + AS_INDEX_MAX + 1, saved);
    // Closes the gap left by d so that the R - 1 outer loops, and the SHIFT and BOUNDARY arrays of
    // that rank, use the remaining variables in order. For R 3 and d 2, positions 1 and 2 hold the
    // variables of dimensions 1 and 3.
    for (int k = 1, j = 1; j <= R; ++j)
        if (j != d) {
            ASW.J[k] = saved[j];
            ext[k++] = SC.extent[j];
        }
    int shElem = 0, bdElem = 0;
    if (SC.shiftArray) shElem = elementOf(SSH);
    if (SC.boundaryArray) bdElem = elementOf(SBD);
    plainNest(S, R - 1, ext);
    bool ok = !RUN.GIVEUP && NEST.CHNCNT == R - 1;
    markExpansionLoops(false);
    // P is where code goes inside the nest, Q1 the nest's outermost loop. With R 1 there is no
    // outer loop and Q1 is S itself, so the order in which code is generated is what keeps the
    // arms of the IF apart.
    int P = nestBody(S), P2 = P, Q1 = NEST.CHNCNT > 0 ? NEST.CHNXDO[1] : S, Q2 = Q1;
    if (ok && twoNests) {
        // Also built in front of S, so it follows the first nest and the ELSE can go between them,
        // in front of Q2.
        plainNest(S, R - 1, ext);
        ok = !RUN.GIVEUP && NEST.CHNCNT == R - 1;
        markExpansionLoops(false);
        P2 = nestBody(S);
        Q2 = NEST.CHNCNT > 0 ? NEST.CHNXDO[1] : S;
    }
    // The split loops use J, the variable of dimension d, and SC.D and SC.elem are written on all
    // R variables, so the full order has to be back before they are generated.
    std::copy(saved, saved + AS_INDEX_MAX + 1, ASW.J);
    ASW.INDEXCOUNT = std::max(ASW.INDEXCOUNT, R);
    if (!ok || (SC.shiftArray && shElem == 0) || (SC.boundaryArray && bdElem == 0)) return false;
    if (SC.shiftArray && !(SC.cshift ? reduced(P, st, shElem) : genBefore(P, XASSGN, st, shElem) != 0)) return false;
    int bv = 0;
    // The boundary element is fetched into a scalar once per turn of the outer nest, ahead of the
    // split loops; with two nests each needs its own assignment.
    if (SC.boundaryArray) {
        const int T = GETNID(-SC.type);
        if (T < 1 || !temporaryLength(T, SA)) return false;
        bv = oneToken(NIDENT, T);
        if (!genBefore(P, XASSGN, bv, bdElem) || (twoNests && !genBefore(P2, XASSGN, bv, bdElem))) return false;
    } else if (SC.hasBoundary) {
        bv = SBD.store();
    } else {
        bv = oneToken(NCONST, GETONE(0, SC.type));
    }
    if (bv == 0) return false;

    // Subscript J + sv + k*n, K being -1, 0 or 1; one constant when sv and
    // n are known.
    const auto shifted = [&](int k) {
        x.n = 0;
        x.put(NIDENT, J);
        if (svKnown && (k == 0 || nKnown)) {
            addConstant(x, sv + k * nv);
        } else {
            if (svKnown) addConstant(x, sv);
            else x.append(SV), x.put(NPLUS, 0);
            if (k != 0) {
                x.append(N);
                x.put(k < 0 ? NMINUS : NPLUS, 0);
            }
        }
        return x.full ? 0 : substitute(SC.elem, J, x);
    };
    // The number v counts only when shift and extent are both known; otherwise it was computed
    // from zeros and is ignored, and BUILD writes the same quantity into x as a postfix
    // expression.
    const auto count = [&](int v, auto&& build) {
        if (svKnown && nKnown) return sotbConstant(v);
        x.n = 0;
        build();
        return x.full ? 0 : sotbOf(x);
    };
    // MIN0(sv, n) and MIN0(-sv, n) for EOSHIFT.
    const auto minShift = [&](bool negative) {
        x.append(SV);
        if (negative) x.put(NUMNUS, 0);
        x.append(N);
        x.put(NMIN0, 0);
    };
    // At run time a shift of 0 falls in the ELSE arm, where the fill count is 0 and the copy
    // covers the whole dimension.
    const int svIf = svKnown ? 0 : binaryExpr(SV.store(), zero, NGT);
    if (!svKnown && !genIfBefore(twoNests ? Q1 : P, XTHEN, svIf)) return false;
    // Shift to lower subscripts: 1 to c1 are copied from J + sv, the rest is filled. For n 10 and
    // sv 3, c1 is 7, and the second loop starts at 8 with 3 trips. An EOSHIFT by 12 has moved 10
    // and c1 0, so all ten elements are filled.
    if (!svKnown || sv >= 0) {
        const int moved = std::min(sv, nv);
        const int c1 = SC.cshift ? nv - sv : nv - moved;
        const int e1 = count(c1, [&] {
            x.append(N);
            if (SC.cshift) x.append(SV);
            else minShift(false);
            x.put(NMINUS, 0);
        });
        const int start = count(c1 + 1, [&] {
            x.append(N);
            if (SC.cshift) x.append(SV);
            else minShift(false);
            x.put(NMINUS, 0);
            x.put(NCONST, CT_INT_ONE);
            x.put(NPLUS, 0);
        });
        const int trip = count(SC.cshift ? sv : moved, [&] {
            if (SC.cshift) x.append(SV);
            else minShift(false);
        });
        const int src = shifted(0), wrap = SC.cshift ? shifted(-1) : bv;
        if (e1 == 0 || start == 0 || trip == 0 || src == 0 || wrap == 0) return false;
        // With both numbers known, a loop that would have no trips is not generated at all: the
        // copy when c1 is 0, the fill when c1 is n.
        if (!(svKnown && nKnown && c1 == 0) && !splitLoop(P, J, e1, 0, 0, SC.D, src)) return false;
        if (!(svKnown && nKnown && c1 == nv) && !splitLoop(P, J, n, start, trip, SC.D, wrap)) return false;
    }
    if (!svKnown) {
        // The ELSE goes in front of the second nest, or, with a single nest, into its body behind
        // the loops just generated. P then moves on to the second body.
        if (!genIfBefore(twoNests ? Q2 : P, XELSE, 0)) return false;
        if (twoNests) P = P2;
    }
    // Shift to higher subscripts: c2 elements at the start are filled and the rest copied. For n
    // 10 and sv -3, the copy starts at 4 with 7 trips and reads J - 3, while elements 1 to 3 of a
    // CSHIFT read J + 7, that is 8 to 10.
    if (!svKnown || sv < 0) {
        const int c2 = SC.cshift ? -sv : std::min(-sv, nv);
        const int e2 = count(c2, [&] {
            if (SC.cshift) {
                x.append(SV);
                x.put(NUMNUS, 0);
            } else {
                minShift(true);
            }
        });
        const int start = count(c2 + 1, [&] {
            if (SC.cshift) {
                x.append(SV);
                x.put(NUMNUS, 0);
            } else {
                minShift(true);
            }
            x.put(NCONST, CT_INT_ONE);
            x.put(NPLUS, 0);
        });
        const int trip = count(nv - c2, [&] {
            x.append(N);
            if (SC.cshift) {
                x.append(SV);
                x.put(NPLUS, 0);
            } else {
                minShift(true);
                x.put(NMINUS, 0);
            }
        });
        const int src = shifted(0), wrap = SC.cshift ? shifted(1) : bv;
        if (e2 == 0 || start == 0 || trip == 0 || src == 0 || wrap == 0) return false;
        if (!(svKnown && nKnown && c2 == nv) && !splitLoop(P, J, n, start, trip, SC.D, src)) return false;
        if (!(svKnown && nKnown && c2 == 0) && !splitLoop(P, J, e2, 0, 0, SC.D, wrap)) return false;
    }
    // Two nests are closed in front of S, behind both of them; otherwise the IF was opened inside
    // the outer body and must end there.
    if (!svKnown && !genIfBefore(twoNests ? S : P, XENDIF, 0)) return false;
    return true;
}

}  // namespace

// Decodes the call, fills SC and the argument strings, chooses the destination and leaves the
// loops to expandAlong, called once for a DIM that is settled and once per dimension under an IF
// ladder for one that is not. S is the statement the loops go in front of, and LEFT its left side.
void AST2ES(int, int S, int LEFT, int code, int& RESULT) {
    Trace trace{"AST2ES"};
    RESULT = 0;
    SC = ShiftCall{};
    SC.S = S;
    SC.cshift = code == 746;
    const int call = ASW.PTR2SC;
    if (!isTreeNode(call)) return esFailed();
    // Without DIM (and BOUNDARY) the right child is SHIFT itself.
    const int link = TREE.RIGHT[call];
    if (!isTreeNode(link)) return esFailed();
    const bool linked = TREE.VARIETY[link] == TK_ARGLINK;
    const int shiftNode = linked ? TREE.LEFT[link] : link;
    int boundary = 0, dim = 0;
    const int rest = linked ? TREE.RIGHT[link] : 0;
    // In the four-argument form of code 745 the rest is another link with BOUNDARY on the left and
    // DIM on the right; a lone third argument is BOUNDARY. For CSHIFT a third argument is DIM.
    if (rest != 0 && code == 745 && isTreeNode(rest) && TREE.VARIETY[rest] == TK_ARGLINK) {
        boundary = argumentValue(TREE.LEFT[rest]);
        dim = argumentValue(TREE.RIGHT[rest]);
    } else if (rest != 0 && code == 745) {
        boundary = argumentValue(rest);
    } else if (rest != 0) {
        dim = argumentValue(rest);
    }
    SC.hasBoundary = !omitted(boundary);
    static TokenString dest;
    // These strings outlive the call, so they are emptied first; otherwise an omitted BOUNDARY or
    // DIM would leave the previous call's text in the tests below.
    SBD.n = SDM.n = 0;
    if (!argString(TREE.LEFT[call], SA) || !argString(shiftNode, SSH) ||
        (SC.hasBoundary && !argString(boundary, SBD)) || (!omitted(dim) && !argString(dim, SDM)))
        return esFailed();
    SC.type = TYPEXP(SA.n, SA.tok, SA.pnt);
    // Derived-type arrays keep the statement as written.
    if (SC.type == TDERIV) return asMessage(MSG_T, 49, 0);
    if (SC.type < 1 || TYPEXP(SSH.n, SSH.tok, SSH.pnt) != TINT) return esFailed();

    const int HA = shapeOfString(SA);
    SC.R = shapeRank(HA);
    if (HA < 1 || SC.R < 1 || SC.R > SHAPE_RANK_MAX) return esFailed();
    int asmind[SHAPE_RANK_MAX + 1] = {}, extexp[SHAPE_RANK_MAX + 1] = {};
    for (int k = 1; k <= SC.R; ++k) {
        SC.extent[k] = SHP.SHXTNT[HA][k];
        // Copied before shapeOfString runs again for SHIFT and BOUNDARY, because temporaryDims has
        // to be given the values that belong to ARRAY.
        asmind[k] = ASW.ASMIND[k];
        extexp[k] = ASW.EXTEXP[k];
        if (ASUNKN(SC.extent[k])) return cannotSize();
    }
    SC.shiftKnown = intConstant(SSH, SC.shift);
    SC.shiftArray = !SC.shiftKnown && shapeRank(shapeOfString(SSH)) > 0;
    SC.shiftOneToken = SSH.n == 1 && SSH.tok[1] == NIDENT;
    SC.boundaryArray = SC.hasBoundary && shapeRank(shapeOfString(SBD)) > 0;
    if (!needIndexVariables(SC.R)) return esFailed();

    // In place only when no argument names the left side's variable.
    const bool direct = call == ASX.ROOT && LEFT > 0 && !ASX.TMPREQ && !NEST.MASKED && dest.load(LEFT) &&
                        dest.tok[1] == NIDENT && !SA.names(dest.pnt[1]) && !SSH.names(dest.pnt[1]) &&
                        !SBD.names(dest.pnt[1]) && !SDM.names(dest.pnt[1]);
    if (direct) {
        RESULT = AS_IN_PLACE;
    } else {
        int pdim[SHAPE_RANK_MAX + 1] = {};
        if (!temporaryDims(SC.R, asmind, extexp, pdim)) return;
        int T = GETNID(-SC.type);
        if (T >= 1 && !temporaryLength(T, SA)) return;
        if (T < 1 || !declareArray(T, SC.R, pdim)) return esFailed();
        if (LEFT != 0 && !ASX.TMPREQ) T = ASRUTP(T, S);
        const int ref = ASBDTR(T, SC.R, SC.extent);
        if (!isTreeNode(ref) || !dest.fromTree(ref)) return esFailed();
        RESULT = replaceCall(call, ref);
        if (RESULT == 0) return esFailed();
    }
    SC.D = elementOf(dest);
    SC.elem = elementOf(SA);
    if (SC.D == 0 || SC.elem == 0) return esFailed();

    // DIM 1 when it is not given; a DIM known only at run time chooses
    // among the expansions along every dimension.
    int d = 1;
    const bool dimKnown = SDM.n == 0 || intConstant(SDM, d);
    // For a rank-1 array the only valid DIM is 1, so a run-time DIM needs no ladder there.
    if (dimKnown || SC.R == 1) {
        if (!dimKnown) d = 1;
        if (d < 1 || d > SC.R) return esFailed();
        if (!expandAlong(d)) return esFailed();
        return;
    }
    const int dimId = SDM.store();
    // Each arm holds the full expansion along k. As in AST2SP there is no ELSE, so a DIM matching
    // no dimension stores nothing.
    for (int k = 1; k <= SC.R; ++k) {
        const int test = binaryExpr(dimId, oneToken(NCONST, ECINT(k)), NEQ);
        if (!genIfBefore(S, k == 1 ? XTHEN : XELSIF, test) || !expandAlong(k)) return esFailed();
    }
    if (!genIfBefore(S, XENDIF, 0)) esFailed();
}

}  // namespace zolt
