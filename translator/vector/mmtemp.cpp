#include "vector/mmtemp.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "core/bits.h"
#include "core/ctab.h"
#include "core/dotb.h"
#include "core/exptab.h"
#include "core/symtab.h"
#include "core/tokens.h"
#include "core/trace.h"
#include "core/types.h"
#include "core/xil.h"
#include "expr/sotb.h"
#include "expr/tree.h"
#include "expr/treeedit.h"
#include "flow/flowquery.h"
#include "loops/lixaft.h"
#include "vector/mmcheck.h"
#include "vector/mmfactor.h"
#include "vector/vecline.h"

namespace zolt {

namespace {

bool sameTokens(const ExprTokens& a, const ExprTokens& b) { return a.tok == b.tok && a.pnt == b.pnt; }

int countLeaf(const ExprTokens& s, int tok, int pnt) {
    int n = 0;
    for (int k = 1; k <= s.n(); ++k)
        if (s.tok[static_cast<std::size_t>(k)] == tok && s.pnt[static_cast<std::size_t>(k)] == pnt) ++n;
    return n;
}

bool isTempLeaf(int n, int temp) {
    return isTreeNode(n) && isTreeLeaf(n) && TREE.VARIETY[n] == NIDENT && TREE.LEFT[n] == temp;
}

void unlink(int e) {
    const int a = XIL.LST[e], b = XIL.NXT[e];
    if (xilSlot(a)) XIL.NXT[a] = b;
    if (xilSlot(b)) XIL.LST[b] = a;
    XIL.NXT[e] = XIL.LST[e] = 0;
}

void linkAfter(int e, int after) {
    const int b = XIL.NXT[after];
    XIL.LST[e] = after;
    XIL.NXT[e] = b;
    XIL.NXT[after] = e;
    if (xilSlot(b)) XIL.LST[b] = e;
}

bool at(int e, int opr) { return xilSlot(e) && XIL.OPR[e] == opr; }

// A scalar the merge may drop: a plain local of the unit, in no
// EQUIVALENCE, of C's type.
bool droppable(int temp, int cSym) {
    if (temp < 1 || temp > SYM_MAX || cSym < 1 || cSym > SYM_MAX) return false;
    // The scalar may carry an analysis kind of the loop just translated.
    const int kd = SYM.Kd[temp];
    if (kd != KSCA && kd != KCII && kd != KPRPSC && kd != KUSCA && kd != KCARRY) return false;
    if (SYM.Kd[cSym] != KARRAY || SYM.Equv[temp] != 0) return false;
    if (SYM.Ty[temp] != SYM.Ty[cSym] || SYM.Dlen[temp] != SYM.Dlen[cSym]) return false;
    return SYM.St[temp] == 1;
}

// The scalar's value after the nest L is never read.
bool deadAfter(int temp, int L) {
    const int xed = DO(XED, L);
    const int block = xilSlot(xed) ? lowHalf(XIL.BB[xed]) : 0;
    return block >= 1 && GFDED2(1, temp, -block);
}

}  // namespace

void MMTMPM(int I, int S, MmUndo& undo, int& temp) {
    Trace trace{"MMTMPM"};
    undo = MmUndo{};
    temp = 0;
    const int M = DO(POU, I);
    if (!doSlot(I) || !doSlot(M) || !at(S, XASSGN)) return;
    // U: the last statement of the enclosing loop's body.
    const int U = XIL.NXT[DO(XED, I)];
    if (!at(U, XASSGN) || XIL.NXT[U] != DO(XED, M) || !at(DO(XED, M), XENDDO)) return;
    int tok = 0;
    if (!singleTokenOf(XIL.P1[S], tok, temp) || tok != NIDENT) return;
    const ExprTokens c = exprTokens(XIL.P1[U]), u = exprTokens(XIL.P2[U]);
    if (c.n() < 4 || c.tok[1] != NIDENT || c.tok[2] != NLPRN || countLeaf(c, NIDENT, temp) != 0) return;
    // U: C = T, C = C + T, C = T + C or C = C - T.
    int signU = 1;
    bool accumulate = false;
    if (u.n() == 1 && u.tok[1] == NIDENT && u.pnt[1] == temp) {
        accumulate = false;
    } else if (u.n() == c.n() + 2 && (u.last() == NPLUS || u.last() == NMINUS) && countLeaf(u, NIDENT, temp) == 1) {
        ExprTokens lead, tail;
        for (int k = 1; k <= c.n(); ++k) lead.add(u.tok[static_cast<std::size_t>(k)], u.pnt[static_cast<std::size_t>(k)]);
        for (int k = 2; k <= c.n() + 1; ++k) tail.add(u.tok[static_cast<std::size_t>(k)], u.pnt[static_cast<std::size_t>(k)]);
        const bool cFirst = sameTokens(lead, c) && u.tok[static_cast<std::size_t>(c.n()) + 1] == NIDENT;
        const bool tFirst = u.last() == NPLUS && u.tok[1] == NIDENT && u.pnt[1] == temp && sameTokens(tail, c);
        if (!cFirst && !tFirst) return;
        accumulate = true;
        if (u.last() == NMINUS) signU = -1;
    } else {
        return;
    }
    if (!droppable(temp, c.pnt[1])) return;
    // S: T = T + SUM, T = SUM + T, T = T - SUM, or T = SUM.
    const ExprTokens r = exprTokens(XIL.P2[S]);
    if (r.n() < 3 || r.n() > 2400) return;
    TREE.NODCNT = 0;
    TREBLD(r.tok.data(), r.pnt.data(), r.n(), 0);
    const int root = TREE.ROOT;
    if (!isTreeNode(root)) return;
    int sum = 0, signS = 1;
    bool fromZero = false;
    if (isOpNode(root, NRSUM)) {
        if (countLeaf(r, NIDENT, temp) != 0) return;
        sum = root;
    } else if (isSumNode(root) && countLeaf(r, NIDENT, temp) == 1) {
        if (isTempLeaf(TREE.LEFT[root], temp))
            sum = TREE.RIGHT[root];
        else if (TREE.VARIETY[root] == NPLUS && isTempLeaf(TREE.RIGHT[root], temp))
            sum = TREE.LEFT[root];
        else
            return;
        if (TREE.VARIETY[root] == NMINUS) signS = -1;
        fromZero = true;
    } else {
        return;
    }
    if (!isOpNode(sum, NRSUM)) return;
    // P: T = 0 just before the innermost loop when S adds to T; nothing
    // between the enclosing loop's start and the innermost loop otherwise.
    const int P = XIL.LST[DO(XST, I)];
    if (fromZero) {
        int ztok = 0, zpnt = 0, ptemp = 0;
        if (!at(P, XASSGN) || XIL.LST[P] != DO(XST, M) || XIL.CD[P] != XIL.CD[S] || XIL.CMCHN[P] != 0) return;
        if (!singleTokenOf(XIL.P1[P], ztok, ptemp) || ztok != NIDENT || ptemp != temp) return;
        if (!singleTokenOf(XIL.P2[P], ztok, zpnt) || ztok != NCONST || !ISZCNST(zpnt)) return;
    } else if (P != DO(XST, M)) {
        return;
    }
    if (XIL.CD[U] != XIL.CD[S] || XIL.CMCHN[U] != 0) return;
    const int sign = signS * signU;
    ExprTokens merged;
    if (accumulate) merged = c;
    merged.append(mmSubtree(sum));
    if (accumulate)
        merged.add(sign > 0 ? NPLUS : NMINUS, 0);
    else if (sign < 0)
        return;
    const int id = storeTokens(merged);
    if (id < 1) return;
    undo.oldLeft = XIL.P1[S];
    undo.oldRight = XIL.P2[S];
    undo.inserted = 0;
    undo.use = U;
    undo.useAfter = XIL.LST[U];
    if (fromZero) {
        undo.init = P;
        undo.initAfter = XIL.LST[P];
        unlink(P);
    }
    unlink(U);
    XIL.P1[S] = XIL.P1[U];
    XIL.P2[S] = id;
}

void MMTMPR(int I, int S, const MmUndo& undo) {
    Trace trace{"MMTMPR"};
    (void)I;
    if (undo.use == 0) return;
    if (undo.init != 0) linkAfter(undo.init, undo.initAfter);
    XIL.P1[S] = undo.oldLeft;
    XIL.P2[S] = undo.oldRight;
    linkAfter(undo.use, undo.useAfter);
}

bool OLMTML(int L, int I) {
    Trace trace{"OLMTML"};
    if (!doSlot(L) || !doSlot(I)) return false;
    const int M = DO(POU, I);
    if (!doSlot(M) || (M != L && DO(POU, M) != L)) return false;
    // The innermost region holds one statement.
    const int b = DO(XST, I);
    if (!at(b, XBGNTR) || !at(XIL.NXT[b], XBGNVB)) return false;
    const int S = XIL.NXT[XIL.NXT[b]];
    if (!at(S, XASSGN) || !at(XIL.NXT[S], XENDVB) || XIL.NXT[XIL.NXT[S]] != DO(XED, I)) return false;
    if (XIL.CD[S] != XIL.CD[b]) return false;
    // Three loops: the outer one holds nothing but the middle one.
    if (M != L && (XIL.NXT[DO(XST, L)] != DO(XST, M) || XIL.NXT[DO(XED, M)] != DO(XED, L))) return false;
    MmUndo undo;
    int temp = 0;
    MMTMPM(I, S, undo, temp);
    if (undo.use == 0) return false;
    if (deadAfter(temp, L) && mmCandidate(I, S, M == L ? 2 : 3)) return true;
    MMTMPR(I, S, undo);
    return false;
}

}  // namespace zolt

namespace zolt {

namespace {

// Whether an expression of the entry names the array.
bool namesArray(int e, int sym) {
    for (int id : {XIL.P1[e], XIL.P2[e], XIL.P3[e]}) {
        if (id < 1) continue;
        const ExprTokens t = exprTokens(id);
        if (countLeaf(t, NIDENT, sym) > 0) return true;
    }
    return false;
}

// The one statement of the translated region of I; 0 when it holds more.
int regionStatement(int I) {
    const int b = DO(XST, I);
    if (!at(b, XBGNTR) || !at(XIL.NXT[b], XBGNVB)) return 0;
    const int S = XIL.NXT[XIL.NXT[b]];
    if (!at(S, XASSGN) || !at(XIL.NXT[S], XENDVB) || XIL.NXT[XIL.NXT[S]] != DO(XED, I)) return 0;
    return XIL.CD[S] == XIL.CD[b] ? S : 0;
}

}  // namespace

namespace {

// What the start Z (left side c, of array cSym) gives the accumulation: 1
// when it sets zero, the node of the factor f when it sets C*f (C the same
// element, f scalar; C alone gives the factor one, or nothing when
// aloneGivesNothing), 0 when it cannot be absorbed.
int startResult(int Z, const ExprTokens& c, int cSym, bool aloneGivesNothing) {
    int tok = 0, pnt = 0;
    if (singleTokenOf(XIL.P2[Z], tok, pnt) && tok == NCONST && ISZCNST(pnt)) return 1;
    const ExprTokens r = exprTokens(XIL.P2[Z]);
    if (r.n() < c.n() || r.n() > 2400 || countLeaf(r, NIDENT, cSym) != 1) return 0;
    // Node 1 stays unused: a result of 1 means a zero start.
    TREE.NODCNT = 1;
    TREBLD(r.tok.data(), r.pnt.data(), r.n(), 1);
    int root = TREE.ROOT;
    FNDPVT(NIDENT, cSym);
    if (TREE.PIVSTS != 0 || !isTreeNode(TREE.PIVNOD)) return 0;
    const int ref = TREE.PARENT[TREE.PARENT[TREE.PIVNOD]];
    if (!isOpNode(ref, NRPRN) || !sameTokens(mmSubtree(ref), c) || !treeRoom(2)) return 0;
    const int type = SYM.Ty[cSym];
    if (ref == root) {
        if (aloneGivesNothing) return 0;
        treeBecomeLeaf(ref, NCONST, GETONE(1, type));
        return ref;
    }
    const int holder = treeLeaf(NVECC, MM_HOLD_SECOND);
    treeReplace(ref, holder);
    for (int n = TREE.PARENT[holder], g = 0; isTreeNode(n) && g <= TREE_MAX; n = TREE.PARENT[n], ++g)
        if (TREE.VARIETY[n] == NDIVID) return 0;
    bool negated = false;
    if (isOpNode(root, NUMNUS)) {
        negated = true;
        root = TREE.LEFT[root];
    }
    int factor = -1;
    SUMXOP(root, type, factor);
    if (factor < 0) return 0;
    if (factor == 0) factor = treeLeaf(NCONST, GETONE(1, type));
    if (negated) TREINS(factor, NUMNUS);
    return isTreeNode(factor) && factor > 1 ? factor : 0;
}

}  // namespace

void MMINT1(int I, int S, int& init, int& initAfter, int& result) {
    Trace trace{"MMINT1"};
    init = initAfter = result = 0;
    const int M = DO(POU, I);
    if (!doSlot(I) || !doSlot(M) || !at(S, XASSGN)) return;
    const ExprTokens c = exprTokens(XIL.P1[S]);
    if (c.n() < 4 || c.tok[1] != NIDENT || c.tok[2] != NLPRN) return;
    const int cSym = c.pnt[1];
    int Z = 0;
    for (int e = XIL.LST[DO(XST, I)], g = 0; xilSlot(e) && e != DO(XST, M) && g <= XILT_MAX; e = XIL.LST[e], ++g) {
        if (at(e, XASSGN) && sameTokens(exprTokens(XIL.P1[e]), c)) {
            Z = e;
            break;
        }
        // Anything between that reads or writes C keeps the start where it is.
        if (XIL.OPR[e] != XNOOP && (XIL.OPR[e] != XASSGN || namesArray(e, cSym))) return;
    }
    // A comment carried on the start would go with it.
    if (Z == 0 || XIL.CD[Z] != 0 || XIL.CD[Z] != XIL.CD[S] || XIL.CMCHN[Z] != 0) return;
    // A factor's operands must keep their values up to the loop: a scaled
    // start stands right before it.
    const int r = startResult(Z, c, cSym, false);
    if (r < 1 || (r > 1 && XIL.NXT[Z] != DO(XST, I))) return;
    result = r;
    init = Z;
    initAfter = XIL.LST[Z];
    unlink(Z);
}

void MMINT2(int I, int X, int Y, int type, int lhs, int& init, int& initAfter, int& result) {
    Trace trace{"MMINT2"};
    init = initAfter = result = 0;
    const int M = DO(POU, I);
    const int L = doSlot(M) ? DO(POU, M) : 0;
    if (!doSlot(I) || !doSlot(L) || (X != L && Y != L)) return;
    const int inner = X == L ? Y : X;  // the non-summed kernel loop other than the outer one
    const int V = DO(NEXT, L);
    if (!doSlot(V) || V == M || DO(POU, V) != L || DO(NEXT, V) != M || DO(NST, V) != 1 || !doSlot(inner)) return;
    for (int col : {VL, STR, INC}) {
        const TokenCopy a = sotbCopy(DO(col, V)), b = sotbCopy(DO(col, inner));
        if (a.n != b.n || a.tok != b.tok || a.pnt != b.pnt) return;
    }
    if (!at(DO(XED, V), XENDDO)) return;
    const ExprTokens c = exprTokens(lhs);
    if (c.n() < 4 || c.tok[1] != NIDENT || c.tok[2] != NLPRN) return;
    const int cSym = c.pnt[1];
    // The last assignment of V's body whose left side is C's with V's index
    // in the one place where C has a loop index.
    int Z = 0;
    for (int e = XIL.LST[DO(XED, V)], g = 0; xilSlot(e) && e != DO(XST, V) && g <= XILT_MAX; e = XIL.LST[e], ++g) {
        if (!at(e, XASSGN)) continue;
        const ExprTokens z = exprTokens(XIL.P1[e]);
        if (z.n() != c.n()) continue;
        int differ = 0;
        bool ok = true;
        for (int k = 1; k <= c.n() && ok; ++k) {
            const std::size_t u = static_cast<std::size_t>(k);
            if (z.tok[u] == c.tok[u] && z.pnt[u] == c.pnt[u]) continue;
            const bool cIndex = (c.tok[u] == TK_LOOPIDX1 && c.pnt[u] == inner) ||
                                (c.tok[u] == NIDENT && c.pnt[u] == DO(INDX, inner));
            const bool zIndex = (z.tok[u] == TK_LOOPIDX1 && z.pnt[u] == V) || (z.tok[u] == NIDENT && z.pnt[u] == DO(INDX, V));
            ok = cIndex && zIndex && ++differ == 1;
        }
        // V and the kernel loop may share their index variable: the left
        // sides are then the same tokens.
        const bool shared = differ == 0 && DO(INDX, V) == DO(INDX, inner) && countLeaf(c, NIDENT, DO(INDX, inner)) == 1;
        if (!ok || (differ != 1 && !shared)) continue;
        Z = e;
        break;
    }
    // V holds the start alone: nothing else in it sees C's new value.
    if (Z == 0 || XIL.NXT[DO(XST, V)] != Z || XIL.NXT[Z] != DO(XED, V)) return;
    if (XIL.CD[Z] != 0 || XIL.CMCHN[Z] != 0 || SYM.Ty[cSym] != type) return;
    const int r = startResult(Z, exprTokens(XIL.P1[Z]), cSym, true);
    if (r < 1) return;
    result = r;
    init = Z;
    initAfter = XIL.LST[Z];
    unlink(Z);
}

namespace {

// S = C + SUM or SUM + C, C its left side and in no other place of it: C's
// tokens and the sum's; false for any other right side.
bool accumulatedSum(int S, ExprTokens& c, ExprTokens& summed) {
    c = exprTokens(XIL.P1[S]);
    const ExprTokens r = exprTokens(XIL.P2[S]);
    if (c.n() < 4 || r.n() < 3 || r.n() > 2400 || r.last() != NPLUS || countLeaf(r, NIDENT, c.pnt[1]) != 1) return false;
    TREE.NODCNT = 0;
    TREBLD(r.tok.data(), r.pnt.data(), r.n(), 0);
    const int root = TREE.ROOT;
    if (!isOpNode(root, NPLUS)) return false;
    int sum = TREE.RIGHT[root];
    if (!sameTokens(mmSubtree(TREE.LEFT[root]), c)) {
        sum = TREE.LEFT[root];
        if (!sameTokens(mmSubtree(TREE.RIGHT[root]), c)) return false;
    }
    if (!isOpNode(sum, NRSUM)) return false;
    summed = mmSubtree(sum);
    return true;
}

// The right side with the start absorbed: the sum alone for a zero start
// (result 1), C*f + the sum for a scaled one (result the factor's node in
// the current tree). 0 when it cannot be stored.
int absorbedRight(const ExprTokens& c, const ExprTokens& summed, int result) {
    ExprTokens rebuilt;
    if (result > 1) {
        rebuilt = c;
        rebuilt.append(mmSubtree(result));
        rebuilt.add(NTIMES, 0);
    }
    rebuilt.append(summed);
    if (result > 1) rebuilt.add(NPLUS, 0);
    return storeTokens(rebuilt);
}

}  // namespace

bool absorbZeroStart(int L, int I) {
    Trace trace{"MMINT1"};
    if (!doSlot(L) || !doSlot(I)) return false;
    const int M = DO(POU, I);
    if (!doSlot(M) || (M != L && DO(POU, M) != L)) return false;
    if (M != L && (XIL.NXT[DO(XST, L)] != DO(XST, M) || XIL.NXT[DO(XED, M)] != DO(XED, L))) return false;
    const int S = regionStatement(I);
    if (S == 0 || XIL.NXT[DO(XED, I)] != DO(XED, M)) return false;
    ExprTokens c, summed;
    if (!accumulatedSum(S, c, summed)) return false;
    int init = 0, initAfter = 0, result = 0;
    MMINT1(I, S, init, initAfter, result);
    if (result < 1) return false;
    const int alone = absorbedRight(c, summed, result);
    if (alone < 1) {
        linkAfter(init, initAfter);
        return false;
    }
    const int old = XIL.P2[S];
    XIL.P2[S] = alone;
    // The nest is tight without the start.
    if (XIL.NXT[DO(XST, M)] == DO(XST, I) && mmCandidate(I, S, M == L ? 2 : 3)) return true;
    XIL.P2[S] = old;
    linkAfter(init, initAfter);
    return false;
}

bool absorbLoopStart(int L, int I, LoopStart& undo) {
    Trace trace{"MMINT2"};
    undo = LoopStart{};
    const int M = doSlot(I) ? DO(POU, I) : 0;
    if (!doSlot(L) || !doSlot(M) || DO(POU, M) != L) return false;
    const int V = DO(NEXT, L);
    if (!doSlot(V) || V == M || DO(POU, V) != L || DO(NEXT, V) != M || DO(LAST, M) != V || DO(NST, V) != 1 ||
        DO(PRB, V) != 0)
        return false;
    // L holds V and then M alone, M holds I alone; V is still a loop.
    const int xdo = DO(XST, V), xend = DO(XED, V);
    if (!at(xdo, XDO) || !at(xend, XENDDO) || XIL.NXT[DO(XST, L)] != xdo || XIL.NXT[xend] != DO(XST, M) ||
        XIL.NXT[DO(XED, M)] != DO(XED, L) || XIL.NXT[DO(XST, M)] != DO(XST, I) || XIL.NXT[DO(XED, I)] != DO(XED, M))
        return false;
    if (XIL.CMCHN[xdo] != 0 || XIL.CMCHN[xend] != 0) return false;
    // V's index: the middle loop's, which sets it again, or dead after V.
    if (DO(INDX, V) != DO(INDX, M) && LIXAFT(V)) return false;
    const int S = regionStatement(I);
    ExprTokens c, summed;
    if (S == 0 || !accumulatedSum(S, c, summed)) return false;
    int init = 0, initAfter = 0, result = 0;
    MMINT2(I, M, L, SYM.Ty[c.pnt[1]], XIL.P1[S], init, initAfter, result);
    if (result < 1) return false;
    const int alone = absorbedRight(c, summed, result);
    if (alone < 1) {
        linkAfter(init, initAfter);
        return false;
    }
    undo.V = V;
    undo.init = init;
    undo.initAfter = initAfter;
    undo.statement = S;
    undo.oldRight = XIL.P2[S];
    std::copy_n(DOTB.C[V], DOTB_COLS, undo.row);
    for (int o = L, g = 0; doSlot(o) && g < LOOP_START_DEPTH; o = DO(POU, o), ++g) {
        undo.outer[g] = o;
        undo.size[g] = DO(NST, o);
        DO(NST, o) -= 1;
    }
    // V, emptied, leaves the statement list and the loop chain.
    unlink(xend);
    undo.xdoAfter = XIL.LST[xdo];
    unlink(xdo);
    DO(NEXT, L) = M;
    DO(LAST, M) = L;
    DO(PRB, V) = PRB_DELETED;
    XIL.P2[S] = alone;
    if (mmCandidate(I, S, 3)) return true;
    restoreLoopStart(undo, true);
    undo = LoopStart{};
    return false;
}

void restoreLoopStart(const LoopStart& undo, bool statements) {
    const int V = undo.V;
    if (!doSlot(V)) return;
    std::copy_n(undo.row, DOTB_COLS, DOTB.C[V]);
    for (int g = 0; g < LOOP_START_DEPTH && doSlot(undo.outer[g]); ++g) DO(NST, undo.outer[g]) = undo.size[g];
    const int L = DO(POU, V), M = DO(NEXT, V);
    if (doSlot(L)) DO(NEXT, L) = V;
    if (doSlot(M)) DO(LAST, M) = V;
    if (!statements) return;
    XIL.P2[undo.statement] = undo.oldRight;
    linkAfter(DO(XST, V), undo.xdoAfter);
    linkAfter(undo.init, DO(XST, V));
    linkAfter(DO(XED, V), undo.init);
}

void dropLoopStart(const LoopStart& undo) {
    const int V = undo.V;
    if (!doSlot(V)) return;
    // DODLET counts V out of the enclosing loops' sizes again.
    for (int g = 0; g < LOOP_START_DEPTH && doSlot(undo.outer[g]); ++g) DO(NST, undo.outer[g]) += 1;
    DODLET(V, V);
}

}  // namespace zolt

namespace zolt {

namespace {

constexpr int UNROLL_MAX = 20;  // largest step of an unrolled sum

bool arrayRef(int n) {
    if (!isOpNode(n, NRPRN) || !isOpNode(TREE.LEFT[n], NLPRN)) return false;
    const int leaf = TREE.LEFT[TREE.LEFT[n]];
    if (!isTreeNode(leaf) || !isTreeLeaf(leaf) || TREE.VARIETY[leaf] != NIDENT) return false;
    const int s = TREE.LEFT[leaf];
    return s >= 1 && s <= SYM_MAX && SYM.Kd[s] == KARRAY;
}

int arraySymbol(int n) { return TREE.LEFT[TREE.LEFT[TREE.LEFT[n]]]; }

// Leaves of loop L's index in a subtree.
int indexLeaves(int n, int L, const IndexResolver* r, int& leaf) {
    int count = 0;
    std::vector<int> stack{n};
    while (!stack.empty() && stack.size() < TREE_STACK) {
        const int m = stack.back();
        stack.pop_back();
        if (!isTreeNode(m)) continue;
        if (isTreeLeaf(m)) {
            if (mmLeafLoop(m, r) == L) {
                ++count;
                leaf = m;
            }
            continue;
        }
        stack.push_back(TREE.LEFT[m]);
        stack.push_back(TREE.RIGHT[m]);
    }
    return stack.empty() ? count : -1;
}

// One subscript in L's index: coef * index + (rest) + cst, the rest the
// signed terms that are neither the index term nor integer constants.
struct UnrolledSub {
    int dim = 0, coef = 0, indexTerm = 0, leaf = 0;
    long long cst = 0;
    ExprTokens rest;
};

bool splitSubscript(int sub, int L, const IndexResolver* r, UnrolledSub& u) {
    int leaf = 0;
    if (indexLeaves(sub, L, r, leaf) != 1) return false;
    std::vector<std::pair<int, int>> stack{{sub, 1}};
    for (int g = 0; !stack.empty() && g < 64; ++g) {
        const auto [n, sign] = stack.back();
        stack.pop_back();
        if (isSumNode(n)) {
            stack.emplace_back(TREE.RIGHT[n], TREE.VARIETY[n] == NMINUS ? -sign : sign);
            stack.emplace_back(TREE.LEFT[n], sign);
            continue;
        }
        if (isOpNode(n, NUMNUS)) {
            stack.emplace_back(TREE.LEFT[n], -sign);
            continue;
        }
        int v = 0;
        if (n == leaf) {
            u.coef = sign;
            u.indexTerm = n;
        } else if (isOpNode(n, NTIMES) && (TREE.LEFT[n] == leaf || TREE.RIGHT[n] == leaf)) {
            if (!treeIntConst(TREE.LEFT[n] == leaf ? TREE.RIGHT[n] : TREE.LEFT[n], v)) return false;
            u.coef = sign * v;
            u.indexTerm = n;
        } else if (treeIntConst(n, v)) {
            u.cst += sign * static_cast<long long>(v);
        } else {
            int other = 0;
            if (indexLeaves(n, L, r, other) != 0) return false;
            u.rest.append(mmSubtree(n));
            u.rest.add(sign > 0 ? NPLUS : NMINUS, 0);
        }
    }
    if (!stack.empty() || u.indexTerm == 0) return false;
    u.leaf = leaf;
    return true;
}

// The reference's subscript in L's index and the others' tokens.
struct UnrolledRef {
    int sym = 0;
    UnrolledSub sub;
    std::vector<ExprTokens> others;
};

bool splitRef(int ref, int L, const IndexResolver* r, UnrolledRef& u) {
    if (!arrayRef(ref)) return false;
    u.sym = arraySymbol(ref);
    const std::vector<int> subs = mmSubscripts(ref);
    for (std::size_t d = 0; d < subs.size(); ++d) {
        int leaf = 0;
        const int n = indexLeaves(subs[d], L, r, leaf);
        if (n < 0) return false;
        if (n == 0) {
            u.others.push_back(mmSubtree(subs[d]));
            continue;
        }
        if (u.sub.dim != 0 || !splitSubscript(subs[d], L, r, u.sub)) return false;
        u.sub.dim = static_cast<int>(d) + 1;
    }
    return u.sub.dim != 0;
}

// Re-rolls the chain of u products at node top (a left chain of NPLUS
// nodes) whose subscripts in L's index have coefficient coef and offsets
// one apart from term to term: the first term's node, its index terms
// made the plain index (coefficient 1); 0 when the chain is no such sum.
int reroll(int top, int L, int u, int coef, const IndexResolver* r) {
    std::vector<int> terms;
    int n = top;
    for (int k = 1; k < u; ++k) {
        if (!isOpNode(n, NPLUS)) return 0;
        terms.push_back(TREE.RIGHT[n]);
        n = TREE.LEFT[n];
    }
    terms.push_back(n);
    std::vector<UnrolledRef> prev;
    std::vector<UnrolledRef> first;
    for (std::size_t t = terms.size(); t-- > 0;) {
        const int term = terms[t];
        if (!isOpNode(term, NTIMES)) return 0;
        std::vector<UnrolledRef> cur(2);
        if (!splitRef(TREE.LEFT[term], L, r, cur[0]) || !splitRef(TREE.RIGHT[term], L, r, cur[1])) return 0;
        for (std::size_t s = 0; s < 2; ++s) {
            if (cur[s].sub.coef != coef) return 0;
            if (prev.empty()) continue;
            const UnrolledRef &a = prev[s], &b = cur[s];
            if (a.sym != b.sym || a.sub.dim != b.sub.dim || a.others.size() != b.others.size()) return 0;
            if (a.sub.rest.tok != b.sub.rest.tok || a.sub.rest.pnt != b.sub.rest.pnt || b.sub.cst != a.sub.cst + 1)
                return 0;
            for (std::size_t k = 0; k < a.others.size(); ++k)
                if (a.others[k].tok != b.others[k].tok || a.others[k].pnt != b.others[k].pnt) return 0;
        }
        if (prev.empty()) first = cur;
        prev = cur;
    }
    // Index u * i becomes i.
    for (const UnrolledRef& f : first)
        if (f.sub.indexTerm != f.sub.leaf) treeReplace(f.sub.indexTerm, f.sub.leaf);
    return n;
}

// L's step: the one integer constant u, 1 < u <= UNROLL_MAX; 0 otherwise.
int unrollStep(int L) {
    if (DO(INC, L) == 1) return 0;
    const TokenCopy inc = sotbCopy(DO(INC, L));
    if (inc.n != 1 || inc.tok[1] != NCONST || !ctIsInt(inc.pnt[1])) return 0;
    const int u = ctValue(inc.pnt[1]);
    return u > 1 && u <= UNROLL_MAX ? u : 0;
}

}  // namespace

bool unrolledCandidate(int L, int I, int S) {
    Trace trace{"VKUNRL"};
    const int u = doSlot(L) ? unrollStep(L) : 0;
    if (u == 0 || !at(S, XASSGN)) return false;
    const ExprTokens c = exprTokens(XIL.P1[S]), r = exprTokens(XIL.P2[S]);
    if (c.n() < 4 || r.n() < 3 || r.n() > 2400 || r.last() != NPLUS) return false;
    IndexResolver res;
    res.loops[0] = L;
    TREE.NODCNT = 0;
    TREBLD(r.tok.data(), r.pnt.data(), r.n(), 0);
    const int root = TREE.ROOT;
    if (!isOpNode(root, NPLUS)) return false;
    // C + chain: the chain is the root's left operand with the accumulator
    // at the bottom, or the accumulator stands right of the whole chain.
    int chain = TREE.LEFT[root], accum = TREE.RIGHT[root];
    if (!sameTokens(mmSubtree(accum), c)) {
        // (((C + t1) + t2) + ...): the accumulator is the bottom of the chain.
        int n = root;
        for (int k = 1; k < u && isOpNode(n, NPLUS); ++k) n = TREE.LEFT[n];
        if (!isOpNode(n, NPLUS) || !sameTokens(mmSubtree(TREE.LEFT[n]), c)) return false;
        accum = TREE.LEFT[n];
        treeReplace(n, TREE.RIGHT[n]);
        chain = TREE.ROOT;
    }
    const int term = reroll(chain, L, u, 1, &res);
    if (term == 0) return false;
    return summedCandidate(I, S, c, mmSubtree(term), L, NPLUS, 3);
}

bool VKUNRL(int L, int I, int S, int& oldCount, int& oldLength) {
    Trace trace{"VKUNRL"};
    const int u = doSlot(L) ? unrollStep(L) : 0;
    if (u == 0 || !at(S, XASSGN)) return false;
    const int vb = XIL.NXT[DO(XST, L)];
    if (!at(DO(XST, L), XBGNTR) || !at(vb, XBGNVB)) return false;
    const ExprTokens r = exprTokens(XIL.P2[S]);
    if (r.n() < 3 || r.n() > 2400 || r.last() != NPLUS) return false;
    TREE.NODCNT = 0;
    TREBLD(r.tok.data(), r.pnt.data(), r.n(), 0);
    const int root = TREE.ROOT;
    if (!isOpNode(root, NPLUS)) return false;
    const int sum = isOpNode(TREE.RIGHT[root], NRSUM) ? TREE.RIGHT[root] : TREE.LEFT[root];
    if (!isOpNode(sum, NRSUM)) return false;
    const int mark = TREE.LEFT[sum];
    if (!isOpNode(mark, TK_LOOPMARK) || !isTreeNode(TREE.LEFT[mark]) || TREE.LEFT[TREE.LEFT[mark]] != L) return false;
    const int chain = TREE.RIGHT[mark];
    const int term = reroll(chain, L, u, u, nullptr);
    if (term == 0) return false;
    treeReplace(chain, term);
    const int id = storeTokens(mmSubtree(root));
    if (id < 1) return false;
    const int old = XIL.P2[S];
    XIL.P2[S] = id;
    int init = 0, result = 0;
    MMCHEK(I, S, init, result);
    if (result < 1) {
        XIL.P2[S] = old;
        return false;
    }
    // The loop runs u times as long.
    const TokenCopy vl = sotbCopy(DO(VL, L));
    std::vector<int> tok(static_cast<std::size_t>(vl.n) + 4), pnt(tok.size());
    int n = 0;
    if (vl.n == 1 && vl.tok[1] == NCONST && ctIsInt(vl.pnt[1])) {
        const long long v = static_cast<long long>(ctValue(vl.pnt[1])) * u;
        if (v > 2147483647LL) {
            XIL.P2[S] = old;
            return false;
        }
        tok[1] = NCONST;
        pnt[1] = ECINT(static_cast<int>(v));
        n = 1;
    } else {
        tok[1] = NCONST;
        pnt[1] = ECINT(u);
        for (int k = 1; k <= vl.n; ++k) {
            tok[static_cast<std::size_t>(k) + 1] = vl.tok[static_cast<std::size_t>(k)];
            pnt[static_cast<std::size_t>(k) + 1] = vl.pnt[static_cast<std::size_t>(k)];
        }
        n = vl.n + 2;
        tok[static_cast<std::size_t>(n)] = NTIMES;
        pnt[static_cast<std::size_t>(n)] = 0;
    }
    const int count = SOTADD(n, tok.data(), pnt.data());
    const int length = count > 0 ? EXPADD(n, tok.data(), pnt.data()) : 0;
    if (count < 1 || length < 1) {
        XIL.P2[S] = old;
        return false;
    }
    oldCount = DO(VL, L);
    oldLength = XIL.P2[vb];
    DO(VL, L) = count;
    XIL.P2[vb] = length;
    XIL.P2[S] = result;
    return true;
}

}  // namespace zolt
