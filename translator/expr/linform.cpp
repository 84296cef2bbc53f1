/*
 * TRESHF moves the pivot leaf towards the root by regrouping sums and products until it, or the
 * product holding it, is an operand of the root. Each round looks at the pivot's parent and
 * grandparent and either extracts the form, lets rotate regroup the nodes, or sets TREE.PIVSTS to
 * -1 at an operator that is not linear. Stride and offset go to LINF as 1-based reverse Polish
 * strings, and sign changes are applied to the tree as well. LINF.FORM is not cleared at the
 * start, so after status -1 it still holds its earlier value.
 */
#include "expr/linform.h"

#include "core/msg.h"
#include "core/trace.h"
#include "expr/treedump.h"
#include "core/options.h"
#include "core/runstate.h"
#include "core/ctab.h"
#include "core/tokens.h"
#include "expr/tree.h"
#include "expr/treeedit.h"

namespace zolt {

LinearForm LINF;

void resetLinearForm() {
    static const LinearForm fresh{};
    LINF = fresh;
}

namespace {

constexpr int MSG_INTERNAL = 41;

// Unary minus is not accepted here because TRESHF rewrites it as 0 - x on the pivot's path
// beforehand.
bool isLinearOp(int n) {
    if (!isTreeNode(n) || isTreeLeaf(n)) return false;
    const int t = TREE.VARIETY[n];
    return t == NTIMES || t == NPLUS || t == NMINUS;
}
bool isRoot(int n) { return n == TREE.ROOT; }

void notLinear() { TREE.PIVSTS = -1; }

bool writeString(int node, int* tok, int* pnt, int& len) {
    // Only a give-up raised by this TRETRV call counts as a failure; a flag that was already up
    // does not.
    const bool wasGivenUp = RUN.GIVEUP;
    TRETRV(node, tok, pnt, len, LINFORM_MAX);
    if (RUN.GIVEUP && !wasGivenUp) {
        MESOUT(MSG_F, MSG_INTERNAL, "TRESHF", -1);
        return false;
    }
    return true;
}

void oneToken(int* tok, int* pnt, int& len, int pos) {
    tok[1] = NCONST;
    pnt[1] = pos;
    len = 1;
}

// Negates the offset string and its leaf r in the tree.
void negateOffset(int r) {
    int v = 0;
    if (LINF.OFFLEN == 1 && LINF.OFFTOK[1] == NCONST && treeIntConst(r, v)) {
        // The value is widened before the negation, since the smallest int has no positive
        // counterpart in int. Without a constant for the result, the unary minus below is used.
        if (const auto c = intConstant(-static_cast<long long>(v))) {
            LINF.OFFPNT[1] = *c;
            TREE.LEFT[r] = *c;
            return;
        }
    }
    if (LINF.OFFLEN < LINFORM_MAX) {
        // In reverse Polish the operator comes last, so one NUMNUS at the end negates the whole
        // string.
        LINF.OFFTOK[++LINF.OFFLEN] = NUMNUS;
        LINF.OFFPNT[LINF.OFFLEN] = 0;
    }
    int node = r;
    TREINS(node, NUMNUS);
}

void dumpBeforeExtraction() {
    if (OPT.DBGMODE && OPT.DUMP_H) TREDMP();
}

// The pivot p is an operand of the root x.
void extractAtRoot(int p, int x) {
    dumpBeforeExtraction();
    // In SHUFFLE mode the rotated tree is itself the result, so the strings and the form code stay
    // untouched.
    if (LINF.SHUFFLE) return;
    const bool pLeft = TREE.LEFT[x] == p;
    const int r = pLeft ? TREE.RIGHT[x] : TREE.LEFT[x];
    if (TREE.VARIETY[x] == NTIMES) {
        if (!writeString(r, LINF.STRTOK, LINF.STRPNT, LINF.STRLEN)) return;
        oneToken(LINF.OFFTOK, LINF.OFFPNT, LINF.OFFLEN, CT_INT_ZERO);
        LINF.FORM = LF_TIMES;
        return;
    }
    oneToken(LINF.STRTOK, LINF.STRPNT, LINF.STRLEN, CT_INT_ONE);
    if (!writeString(r, LINF.OFFTOK, LINF.OFFPNT, LINF.OFFLEN)) return;
    LINF.FORM = LF_PLUS;
    if (TREE.VARIETY[x] != NMINUS) return;
    if (!pLeft) {
        // r - pivot is r + pivot * (-1).
        if (!treeRoom(2)) {
            MESOUT(MSG_F, MSG_INTERNAL, "TRESHF", -1);
            return;
        }
        const int m = treeNode(NTIMES, 0, 0);
        treeSet(m, NTIMES, p, treeLeaf(NCONST, CT_INT_MINUS_ONE));
        TREE.RIGHT[x] = m;
        treeAdopt(m, x);
        TREE.VARIETY[x] = NPLUS;
        // The offset string already holds r with its right sign, so only the stride changes: 10 -
        // i has stride -1 and offset 10.
        oneToken(LINF.STRTOK, LINF.STRPNT, LINF.STRLEN, CT_INT_MINUS_ONE);
        LINF.FORM = LF_BOTH;
        return;
    }
    // pivot - r is read as pivot + (-r), so the operand is negated together with the switch of the
    // root to NPLUS.
    negateOffset(r);
    TREE.VARIETY[x] = NPLUS;
}

// The product x = pivot * c is an operand of the root y.
void extractProduct(int pivot, int x, int y) {
    dumpBeforeExtraction();
    if (LINF.SHUFFLE) return;
    const int c = TREE.LEFT[x] == pivot ? TREE.RIGHT[x] : TREE.LEFT[x];
    const bool xLeft = TREE.LEFT[y] == x;
    const int r = xLeft ? TREE.RIGHT[y] : TREE.LEFT[y];
    if (!writeString(c, LINF.STRTOK, LINF.STRPNT, LINF.STRLEN)) return;
    if (!writeString(r, LINF.OFFTOK, LINF.OFFPNT, LINF.OFFLEN)) return;
    LINF.FORM = LF_BOTH;
    if (TREE.VARIETY[y] != NMINUS) return;
    // The minus belongs to the right operand of y. In i * 4 - n that is the offset, giving -n; in
    // 10 - i * 4 it is the product, so the stride becomes -4 and the offset stays 10.
    if (xLeft) {
        negateOffset(r);
    } else {
        int v = 0;
        std::optional<int> neg;
        if (LINF.STRLEN == 1 && treeIntConst(c, v)) neg = intConstant(-static_cast<long long>(v));
        if (neg) {
            LINF.STRPNT[1] = *neg;
            TREE.LEFT[c] = *neg;
        } else {
            if (LINF.STRLEN < LINFORM_MAX) {
                LINF.STRTOK[++LINF.STRLEN] = NUMNUS;
                LINF.STRPNT[LINF.STRLEN] = 0;
            }
            int node = c;
            TREINS(node, NUMNUS);
        }
    }
    TREE.VARIETY[y] = NPLUS;
}

// Moves p (the pivot or its product) one level up: Y = X's parent.
bool rotate(int p, int X, int Y) {
    // s is the other operand of X and u the other operand of Y. Y keeps its place in the tree, so
    // nothing above it has to be relinked. A product X under a sum Y must not come here, as (p *
    // s) + u cannot be regrouped this way; TRESHF passes the product itself as p instead.
    const bool pLeft = TREE.LEFT[X] == p;
    const bool xLeft = TREE.LEFT[Y] == X;
    const int s = pLeft ? TREE.RIGHT[X] : TREE.LEFT[X];
    const int u = xLeft ? TREE.RIGHT[Y] : TREE.LEFT[Y];
    const int a = TREE.VARIETY[X], b = TREE.VARIETY[Y];
    // A product over a sum is multiplied out, which needs u twice and therefore a copy. (i + 2) *
    // 3 becomes i * 3 + 2 * 3, from which the next round reads stride 3 and offset 2 * 3. SHUFFLE
    // mode does not multiply out and stops here.
    if (b == NTIMES && a != NTIMES) {
        if (LINF.SHUFFLE) return false;
        int u2 = 0;
        if (isTreeLeaf(u)) {
            if (!treeRoom(2)) return false;
            u2 = treeLeaf(TREE.VARIETY[u], TREE.LEFT[u]);
        } else {
            TRCOPY(u, u2);
            if (u2 == 0 || !treeRoom(1)) return false;
        }
        const int M = treeNode(NTIMES, 0, 0);
        if (xLeft) {
            // (p a s) * u or (s a p) * u: p * u stays in X, s * u' in M.
            treeSet(X, NTIMES, p, u);
            treeSet(M, NTIMES, s, u2);
        } else {
            treeSet(X, NTIMES, u, p);
            treeSet(M, NTIMES, u2, s);
        }
        if (pLeft)
            treeSet(Y, a, X, M);
        else
            treeSet(Y, a, M, X);
        return true;
    }
    // A minus in front of a regrouped operand flips the operator inside it: (p - 7) + 2 is p - (7
    // - 2), and 10 - (7 - p) is (10 - 7) + p.
    if (xLeft && pLeft) {  // (p a s) b u = p a (s b' u)
        const int b2 = a == NMINUS && b != NTIMES ? flipSum(b) : b;
        treeSet(X, b2, s, u);
        treeSet(Y, a, p, X);
    } else if (xLeft) {  // (s a p) b u = (s b u) a p
        treeSet(X, b, s, u);
        treeSet(Y, a, X, p);
    } else if (pLeft) {  // u b (p a s) = (u a' s) b p
        const int a2 = b == NMINUS ? flipSum(a) : a;
        treeSet(X, a2, u, s);
        treeSet(Y, b, X, p);
    } else {  // u b (s a p) = (u b s) a' p
        const int a2 = b == NMINUS ? flipSum(a) : a;
        treeSet(X, b, u, s);
        treeSet(Y, a2, X, p);
    }
    return true;
}

}  // namespace

void TRESHF() {
    Trace trace{"TRESHF"};
    const int pivot = TREE.PIVNOD;
    if (pivot < 1) {
        MESOUT(MSG_F, MSG_INTERNAL, "TRESHF", -1);
        return;
    }
    TREE.PIVSTS = 0;
    // i - c is i + (-c); unary minus on the way up is 0 - x.
    if (!isRoot(pivot)) {
        const int parent = TREE.PARENT[pivot];
        int v = 0;
        if (isOpNode(parent, NMINUS) && TREE.LEFT[parent] == pivot && treeIntConst(TREE.RIGHT[parent], v)) {
            if (const auto c = intConstant(-static_cast<long long>(v))) {
                TREE.VARIETY[parent] = NPLUS;
                TREE.LEFT[TREE.RIGHT[parent]] = *c;
            }
        }
        // The path is prepared up to the root or the first operator that is not linear. For -i + 3
        // it yields (0 - i) + 3, which rotate turns into (0 + 3) - i, so the stride ends as -1.
        for (int n = parent; isTreeNode(n); n = TREE.PARENT[n]) {
            if (isOpNode(n, NUMNUS)) {
                if (!treeRoom(1)) break;
                treeSet(n, NMINUS, treeLeaf(NCONST, CT_INT_ZERO), TREE.LEFT[n]);
            } else if (!isLinearOp(n)) {
                break;
            }
            if (isRoot(n)) break;
        }
    }
    if (isRoot(pivot)) {
        if (LINF.SHUFFLE) return;
        oneToken(LINF.STRTOK, LINF.STRPNT, LINF.STRLEN, CT_INT_ONE);
        oneToken(LINF.OFFTOK, LINF.OFFPNT, LINF.OFFLEN, CT_INT_ZERO);
        LINF.FORM = LF_ALONE;
        return;
    }
    // The pivot climbs or a product is multiplied out in each round; the guard ends the loop with
    // status -1 if the root is not reached in TREE_MAX + 1 rounds.
    for (int guard = 0; guard <= TREE_MAX; ++guard) {
        int p = pivot;
        int X = TREE.PARENT[p];
        if (!isLinearOp(X)) return notLinear();
        if (isRoot(X)) return extractAtRoot(p, X);
        int Y = TREE.PARENT[X];
        if (!isLinearOp(Y)) return notLinear();
        // The product of the pivot moves through sums as one unit, so p, X and Y shift up one
        // level and the stride stays attached to the pivot.
        if (TREE.VARIETY[X] == NTIMES && TREE.VARIETY[Y] != NTIMES) {
            if (isRoot(Y)) return extractProduct(pivot, X, Y);
            p = X;
            X = Y;
            Y = TREE.PARENT[Y];
            if (!isLinearOp(Y)) return notLinear();
        }
        if (!rotate(p, X, Y)) return;
    }
    notLinear();
}

}  // namespace zolt
