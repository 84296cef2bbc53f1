#include "scalarise/stencil.h"

#include "core/ctab.h"
#include "core/dotb.h"
#include "core/exptab.h"
#include "core/intrtab.h"
#include "core/msg.h"
#include "core/runstate.h"
#include "core/tokens.h"
#include "core/trace.h"
#include "core/types.h"
#include "core/xil.h"
#include "expr/expcln.h"
#include "expr/tree.h"
#include "expr/typexp.h"
#include "scalarise/ctorshape.h"
#include "scalarise/nest.h"
#include "scalarise/shape.h"
#include "scalarise/xframe.h"

namespace zolt {

namespace {

constexpr int SHIFT_STACK = 400;
constexpr int SHIFTS_MAX = 200;

int f90Class(int t) {
    const int row = f90Row(t);
    return row >= 1 && row <= F90_ROWS ? F90TAB[row].cls : ' ';
}

bool isShift(int t) { return t >= 744 && t <= 746; }

bool arrayCall(int t) {
    return (t >= 700 && t <= 760) || t == TK_ARRCONS || t == 1860 || t == 1861 ||
           (t >= 1701 && t <= 1805 && f90Class(t) == 'T');
}

bool otherCall(int t) {
    return (t >= 34 && t <= 138) || (t >= 401 && t <= 460) || (t >= 1806 && t <= 1852) || t == 1862 ||
           t == TK_FUNCREF || (t >= 1701 && t <= 1805 && (f90Class(t) == 'E' || f90Class(t) == 'I'));
}

void internal(const char* name) { asMesout(MSG_T, 41, name, -1); }

// The integer value of a constant leaf or of a negated one.
bool intValue(int node, int& v) {
    if (!isTreeNode(node)) return false;
    if (isTreeLeaf(node)) {
        const int c = TREE.LEFT[node];
        if (TREE.VARIETY[node] != NCONST || !ctInRange(c) || !ctIsInt(c)) return false;
        v = ctValue(c);
        return true;
    }
    if (TREE.VARIETY[node] != NUMNUS) return false;
    const int a = isTreeNode(TREE.LEFT[node]) ? TREE.LEFT[node] : TREE.RIGHT[node];
    if (!isTreeNode(a) || !isTreeLeaf(a) || !intValue(a, v)) return false;
    v = -v;
    return true;
}

int argumentOf(int node) {
    return isTreeNode(node) && TREE.VARIETY[node] == TK_KEYARG ? TREE.RIGHT[node] : node;
}

// One shift node's arguments.
struct Shift {
    int node = 0, array = 0, boundary = 0;
    int s = 0, d = 0;
    bool cshift = false;
};

bool readShift(int node, Shift& x) {
    x = Shift{};
    x.node = node;
    x.cshift = TREE.VARIETY[node] == 746;
    x.array = argumentOf(TREE.LEFT[node]);
    const int link = TREE.RIGHT[node];
    if (!isTreeNode(link) || TREE.VARIETY[link] != TK_ARGLINK || !isTreeNode(x.array)) return false;
    if (!intValue(argumentOf(TREE.LEFT[link]), x.s) || (x.s != 1 && x.s != -1)) return false;
    int dim = argumentOf(TREE.RIGHT[link]);
    if (TREE.VARIETY[node] == 745) {
        if (!isTreeNode(dim) || TREE.VARIETY[dim] != TK_ARGLINK) return false;
        x.boundary = argumentOf(TREE.LEFT[dim]);
        dim = argumentOf(TREE.RIGHT[dim]);
        if (!isTreeNode(x.boundary) || !isTreeLeaf(x.boundary)) return false;
    }
    return isTreeNode(dim) && isTreeLeaf(dim) && intValue(dim, x.d) && x.d >= 1;
}

// The shift nodes of the tree under ROOT; -1 when the walk overflows.
int shiftNodes(int root, int* nodes) {
    int stack[SHIFT_STACK + 1], depth = 0, count = 0;
    stack[++depth] = root;
    while (depth > 0) {
        const int n = stack[depth--];
        if (!isTreeNode(n) || isTreeLeaf(n)) continue;
        if (isShift(TREE.VARIETY[n])) {
            if (count >= SHIFTS_MAX) return -1;
            nodes[++count] = n;
            continue;
        }
        for (const int c : {TREE.LEFT[n], TREE.RIGHT[n]}) {
            if (!isTreeNode(c)) continue;
            if (depth >= SHIFT_STACK) return -1;
            stack[++depth] = c;
        }
    }
    return count;
}

// Builds the tree of expression ID after the nodes in use; its root.
int treeOf(int id) {
    static TokenString s;
    if (!s.load(id)) return 0;
    s.end();
    TREBLD(s.tok, s.pnt, s.n, TREE.NODCNT);
    return isTreeNode(TREE.ROOT) ? TREE.ROOT : 0;
}

void splice(int node, int by, int& root) {
    const int parent = TREE.PARENT[node];
    if (node == root || !isTreeNode(parent)) {
        root = by;
        TREE.PARENT[by] = TREE_ROOT_PARENT;
        return;
    }
    if (TREE.LEFT[parent] == node) TREE.LEFT[parent] = by;
    else TREE.RIGHT[parent] = by;
    TREE.PARENT[by] = parent;
}

struct StencilWords {
    int d = 0;
    bool plus = false, minus = false;
    int J = 0;        // the index variable of dimension d
    int upper = 0;    // the stride/offset entry of the dimension-d loop's END
};

StencilWords SW;

// A transforming pass over the right side RIGHT: 2 the interior, 3 the
// first element along d, 4 the last. The rewritten expression's id, 0 on
// failure.
int shiftedCopy(int right, int pass) {
    const int nodes = TREE.NODCNT, keptRoot = TREE.ROOT;
    int root = treeOf(right);
    int list[SHIFTS_MAX + 1];
    const int count = root != 0 ? shiftNodes(root, list) : -1;
    int id = 0;
    bool ok = count >= 1;
    static TokenString a, r, out;
    for (int k = 1; k <= count && ok; ++k) {
        Shift x;
        ok = readShift(list[k], x) && x.d == SW.d;
        if (!ok) break;
        const bool atBoundary = !x.cshift && ((pass == 3 && x.s == -1) || (pass == 4 && x.s == 1));
        if (atBoundary) {
            int by = x.boundary;
            if (by == 0) {
                ok = a.fromTree(x.array);
                const int type = ok ? TYPEXP(a.n, a.tok, a.pnt) : 0;
                by = type >= 1 ? newLeaf(NCONST, GETONE(0, type)) : 0;
            }
            ok = ok && isTreeNode(by);
            if (ok) splice(x.node, by, root);
            continue;
        }
        // The index variable of d replaced: the wrap-around element, or i + s.
        r.n = 0;
        if (x.cshift && pass == 3 && x.s == -1) {
            ok = r.appendSotb(SW.upper);
        } else if (x.cshift && pass == 4 && x.s == 1) {
            ok = r.put(NCONST, CT_INT_ONE);
        } else {
            ok = r.put(NIDENT, SW.J) && r.put(NCONST, CT_INT_ONE) && r.put(x.s > 0 ? NPLUS : NMINUS, 0);
        }
        ok = ok && a.fromTree(x.array);
        if (!ok) break;
        out.n = 0;
        for (int t = 1; t <= a.n && ok; ++t)
            ok = a.tok[t] == NIDENT && a.pnt[t] == SW.J ? out.append(r) : out.put(a.tok[t], a.pnt[t]);
        if (!ok) break;
        out.end();
        const int saved = TREE.ROOT;
        TREBLD(out.tok, out.pnt, out.n, TREE.NODCNT);
        const int sub = TREE.ROOT;
        TREE.ROOT = saved;
        ok = isTreeNode(sub);
        if (ok) splice(x.node, sub, root);
    }
    if (ok && out.fromTree(root)) id = out.store();
    TREE.NODCNT = nodes;
    TREE.ROOT = keptRoot;
    return ok ? id : 0;
}

// The analysis pass: d and the shift flags; false when a shift is not
// accepted.
bool analyse(int right) {
    const int nodes = TREE.NODCNT, keptRoot = TREE.ROOT;
    const int root = treeOf(right);
    int list[SHIFTS_MAX + 1];
    const int count = root != 0 ? shiftNodes(root, list) : -1;
    bool ok = count >= 1;
    SW.d = 0;
    SW.plus = SW.minus = false;
    static TokenString a;
    for (int k = 1; k <= count && ok; ++k) {
        Shift x;
        ok = readShift(list[k], x) && (SW.d == 0 || x.d == SW.d) && a.fromTree(x.array);
        // The ARRAY argument holds no further call.
        for (int t = 1; t <= a.n && ok; ++t) ok = !arrayCall(a.tok[t]) && !otherCall(a.tok[t]);
        if (!ok) break;
        SW.d = x.d;
        (x.s > 0 ? SW.plus : SW.minus) = true;
    }
    if (count < 0) internal("ASSPTT");
    TREE.NODCNT = nodes;
    TREE.ROOT = keptRoot;
    return ok;
}

}  // namespace

int ASSPTT(int RIGHT, int PASS) {
    if (PASS == 1) return analyse(RIGHT) ? RIGHT : 0;
    return shiftedCopy(RIGHT, PASS);
}

namespace {

int loopOf(int xdo) { return xilSlot(xdo) ? XIL.P1[xdo] : 0; }

int substituted(int id, const TokenString& by) {
    static TokenString s;
    if (!s.load(id)) return 0;
    return ASSBST(NIDENT, SW.J, s.n, s.tok, s.pnt, by.n, by.tok, by.pnt);
}

// A boundary statement LEFT = R with the index variable of d replaced by
// BY, placed in front of PLACE inside a nest over dimensions 1 .. d-1;
// with MASK (not 0) under an IF on the mask so replaced. PLACE, 0 when it
// could not be built.
int boundary(int S, int R, const TokenString& by, int place, const int* saved, int n, int mask = 0) {
    int at = place;
    if (SW.d > 1) {
        int ext[SHAPE_RANK_MAX + 1] = {};
        for (int k = 1; k < SW.d; ++k) ext[k] = DO(END, loopOf(saved[n - k + 1]));
        plainNest(place, SW.d - 1, ext);
        if (RUN.GIVEUP || NEST.CHNCNT != SW.d - 1) return 0;
        ASDOCK(NEST.CHNXDO, NEST.CHNCNT);
        at = nestBody(place);
    }
    const int L = substituted(XIL.P1[S], by), V = substituted(R, by);
    if (L == 0 || V == 0) return 0;
    if (mask != 0) {
        const int M = substituted(mask, by);
        if (M == 0 || genIfBefore(at, XTHEN, M) == 0) return 0;
        at = genIfBefore(at, XENDIF, 0);
        if (at == 0) return 0;
    }
    if (genBefore(at, XASSGN, L, V) == 0) return 0;
    return place;
}

int sotbOf(TokenString& s) {
    s.end();
    int n = s.n;
    return sotbKeepingTree(n, s.tok, s.pnt);
}

void rewrite(int S, int maskIf, const char* name);

void ASSP21(int S) {
    Trace trace{"ASSP21"};
    if (!xilSlot(S)) return internal("ASSP21");
    const int n = NEST.CHNCNT;
    if (n < SW.d || n < 1) return internal("ASSP21");
    // A nest of its own when S shares its loops with other statements.
    const int inner = NEST.CHNXDO[n];
    if (!(XIL.NXT[inner] == S && XIL.NXT[S] == DO(XED, loopOf(inner)))) {
        int ends[SHAPE_RANK_MAX + 1] = {};
        for (int k = 1; k <= n; ++k) ends[k] = DO(END, loopOf(NEST.CHNXDO[n - k + 1]));
        const int after = XIL.NXT[DO(XED, loopOf(NEST.CHNXDO[1]))];
        plainNest(after, n, ends);
        if (RUN.GIVEUP || NEST.CHNCNT != n) return internal("ASSP21");
        ASDOCK(NEST.CHNXDO, n);
        int moved = 0;
        XILINS(NEST.CHNXDO[n], XASSGN, XIL.P1[S], XIL.P2[S], 0, 0, moved);
        if (!xilSlot(moved)) return;
        XIL.ICRS[moved] = XIL.ICRS[S];
        XILDEL(S);
        S = moved;
    }
    rewrite(S, 0, "ASSP21");
}

// The WHERE form at END WHERE: the current nest holds the mask IF right
// after its innermost XDO, and the assignment in it.
void ASSP22() {
    Trace trace{"ASSP22"};
    const int n = NEST.CHNCNT;
    if (n < SW.d || n < 1) return internal("ASSP22");
    const int inner = NEST.CHNXDO[n];
    const int test = xilSlot(inner) ? XIL.NXT[inner] : 0;
    if (!xilSlot(test) || XIL.OPR[test] != XTHEN) return internal("ASSP22");
    const int S = XIL.NXT[test];
    if (!xilSlot(S) || XIL.OPR[S] != XASSGN) return internal("ASSP22");
    rewrite(S, test, "ASSP22");
}

// The shifts of S's right side (of the mask of IF MASKIF when not 0) made
// index offsets on the narrowed loop along d, with the first and last
// elements along d assigned beside it.
void rewrite(int S, int maskIf, const char* name) {
    const int n = NEST.CHNCNT;
    int saved[CHNXDO_MAX + 1] = {};
    for (int k = 1; k <= n; ++k) saved[k] = NEST.CHNXDO[k];
    const int dimXdo = saved[n - SW.d + 1], dimLoop = loopOf(dimXdo);
    SW.J = DO(INDX, dimLoop);
    SW.upper = DO(END, dimLoop);
    // The expression whose shifts are rewritten: the right side, or the mask.
    const int source = maskIf != 0 ? XIL.P1[maskIf] : XIL.P2[S];
    const int interior = ASSPTT(source, 2);
    if (interior == 0) return internal(name);
    if (maskIf != 0) XIL.P1[maskIf] = interior;
    else XIL.P2[S] = interior;
    // One boundary statement: its right side and mask for pass P.
    const auto place = [&](int p, const TokenString& by, int at) {
        const int R = maskIf != 0 ? XIL.P2[S] : ASSPTT(source, p);
        const int M = maskIf != 0 ? ASSPTT(source, p) : 0;
        if (R == 0 || (maskIf != 0 && M == 0)) return false;
        return boundary(S, R, by, at, saved, n, M) != 0;
    };
    static TokenString by;
    if (SW.minus) {
        by.n = 0;
        by.put(NCONST, CT_INT_ONE);
        if (!place(3, by, dimXdo)) return internal(name);
    }
    // The fresh nest goes after the boundary statements of the last element.
    int tail = SW.d < n ? DO(XED, loopOf(saved[n - SW.d])) : XIL.NXT[DO(XED, dimLoop)];
    if (SW.plus) {
        by.n = 0;
        by.appendSotb(SW.upper);
        const int at = XIL.NXT[DO(XED, dimLoop)];
        if (!place(4, by, at)) return internal(name);
        if (SW.d == n) tail = at;
    }
    // The loop along d narrowed to the interior.
    static TokenString x;
    if (SW.minus) {
        x.n = 0;
        x.put(NCONST, CT_INT_TWO);
        DO(STR, dimLoop) = sotbOf(x);
    }
    if (SW.plus) {
        x.n = 0;
        x.appendSotb(SW.upper);
        x.put(NCONST, CT_INT_ONE);
        x.put(NMINUS, 0);
        DO(END, dimLoop) = sotbOf(x);
    }
    x.n = 0;
    x.appendSotb(DO(END, dimLoop));
    x.appendSotb(DO(STR, dimLoop));
    x.put(NMINUS, 0);
    x.put(NCONST, CT_INT_ONE);
    x.put(NPLUS, 0);
    DO(VL, dimLoop) = DO(DO_COUNT0, dimLoop) = sotbOf(x);
    // Later conformable statements join a fresh nest over the full range.
    int ext[SHAPE_RANK_MAX + 1] = {};
    for (int k = 1; k <= SW.d; ++k) ext[k] = k == SW.d ? SW.upper : DO(END, loopOf(saved[n - k + 1]));
    plainNest(tail, SW.d, ext);
    if (RUN.GIVEUP || NEST.CHNCNT != SW.d) return internal(name);
    int fresh[CHNXDO_MAX + 1] = {};
    for (int k = 1; k <= SW.d; ++k) fresh[k] = NEST.CHNXDO[k];
    for (int k = 1; k <= n - SW.d; ++k) NEST.CHNXDO[k] = saved[k];
    for (int k = 1; k <= SW.d; ++k) NEST.CHNXDO[n - SW.d + k] = fresh[k];
    NEST.CHNCNT = n;
}

}  // namespace

bool ASOVLP(int A, int B) {
    static TokenString a, b;
    if (!a.load(A) || !b.load(B)) return false;
    for (int i = 1; i <= a.n; ++i)
        if (a.tok[i] == NIDENT && b.names(a.pnt[i])) return true;
    return false;
}

bool ASSPC1(bool, int SL, int E) {
    Trace trace{"ASSPC1"};
    if (SL == 0 || shapeRank(SL) < 1) return false;
    if (!xilSlot(E)) {
        internal("ASSPC1");
        return false;
    }
    if (XIL.OPR[E] != XVASGN || NEST.MASKED) return false;
    static TokenString r;
    if (!r.load(XIL.P2[E]) || isShift(r.tok[r.n])) return false;
    bool shifts = false;
    for (int t = 1; t <= r.n; ++t) {
        if (otherCall(r.tok[t]) || (arrayCall(r.tok[t]) && !isShift(r.tok[t]))) return false;
        shifts = shifts || isShift(r.tok[t]);
    }
    // A left side read on the right would have its wrap-around elements
    // read after the interior loop wrote them.
    if (!shifts || ASOVLP(XIL.P1[E], XIL.P2[E])) return false;
    return ASSPTT(XIL.P2[E], 1) != 0 && SW.d <= shapeRank(SL) && indexVariable(SW.d) != 0;
}

bool ASSPC2(bool, int SL, int E) {
    Trace trace{"ASSPC2"};
    if (SL == 0 || shapeRank(SL) < 1) return false;
    if (!xilSlot(E)) {
        internal("ASSPC2");
        return false;
    }
    const int S = XIL.NXT[E];
    if (XIL.OPR[E] != XWHERE || !xilSlot(S) || XIL.OPR[S] != XVASGN) return false;
    const int end = XIL.NXT[S];
    if (!xilSlot(end) || XIL.OPR[end] != XENDWH) return false;
    const int mask = XIL.P1[E], left = XIL.P1[S], right = XIL.P2[S];
    // The boundary elements are done after the interior: nothing the mask
    // reads may be written, nor the right side read its own target.
    if (ASOVLP(mask, left) || ASOVLP(mask, right) || ASOVLP(left, right)) return false;
    static TokenString r;
    for (const int side : {left, right}) {
        if (!r.load(side)) return false;
        for (int t = 1; t <= r.n; ++t)
            if (arrayCall(r.tok[t]) || otherCall(r.tok[t])) return false;
    }
    if (!r.load(mask)) return false;
    bool shifts = false;
    for (int t = 1; t <= r.n; ++t) {
        if (otherCall(r.tok[t]) || (arrayCall(r.tok[t]) && !isShift(r.tok[t]))) return false;
        shifts = shifts || isShift(r.tok[t]);
    }
    return shifts && ASSPTT(mask, 1) != 0 && SW.d <= shapeRank(SL) && indexVariable(SW.d) != 0;
}

int ASSPCL(bool RX, int SL, int E) {
    Trace trace{"ASSPCL"};
    if (!RX) return SPECIAL_NONE;
    if (ASSPC1(RX, SL, E)) return SPECIAL_ASSIGNMENT;
    return ASSPC2(RX, SL, E) ? SPECIAL_WHERE : SPECIAL_NONE;
}

void ASSP2S(int P, int NEW) {
    if (P == SPECIAL_ASSIGNMENT) {
        if (!xilSlot(NEW) || ASSPTT(XIL.P2[NEW], 1) == 0) return internal("ASSP21");
        ASSP21(NEW);
    } else if (P == SPECIAL_WHERE) {
        // The mask IF of the nest's innermost loop holds the shifts.
        const int inner = NEST.CHNCNT >= 1 ? NEST.CHNXDO[NEST.CHNCNT] : 0;
        const int test = xilSlot(inner) ? XIL.NXT[inner] : 0;
        if (!xilSlot(test) || XIL.OPR[test] != XTHEN || ASSPTT(XIL.P1[test], 1) == 0) return internal("ASSP22");
        ASSP22();
    }
}

int ASSBST(int TOKEN, int POINTER, int N, const int* TOK, const int* PNT, int RN, const int* RTOK,
           const int* RPNT) {
    static TokenString a, b;
    a.n = 0;
    for (int k = 1; k <= N; ++k) {
        if (TOK[k] == TOKEN && PNT[k] == POINTER) {
            for (int j = 1; j <= RN; ++j)
                if (!a.put(RTOK[j], RPNT[j])) return 0;
        } else if (!a.put(TOK[k], PNT[k])) {
            return 0;
        }
    }
    b.n = 0;
    for (int k = 1; k <= a.n; ++k) {
        if (!b.put(a.tok[k], a.pnt[k])) return 0;
        const int t = a.tok[k];
        if ((t == NPLUS || t == NMINUS) && b.n >= 3 && b.tok[b.n - 1] == NCONST && b.tok[b.n - 2] == NCONST) {
            static TokenString w;
            w.n = 0;
            w.put(b.tok[b.n - 2], b.pnt[b.n - 2]);
            w.put(b.tok[b.n - 1], b.pnt[b.n - 1]);
            w.put(t, 0);
            w.end();
            int len = w.n;
            const int nodes = TREE.NODCNT, root = TREE.ROOT;
            EXPCLN(w.tok, w.pnt, len, nodes);
            TREE.NODCNT = nodes;
            TREE.ROOT = root;
            if (len == 1) {
                b.n -= 3;
                b.put(w.tok[1], w.pnt[1]);
            }
        }
    }
    return b.store();
}

bool ASSPFN(int) { return false; }

namespace {

// An operator, or an intrinsic whose value is computed element by element
// or from its arguments' properties.
bool computing(int t) {
    if ((t >= 14 && t <= 138) || t == 184 || (t >= 401 && t <= 460) || t == 1862) return true;
    if (t >= 1806 && t <= F90_SPECIFIC_LAST) return true;
    const int c = t >= 1701 && t <= F90_SPECIFIC_LAST ? f90Class(t) : ' ';
    return c == 'E' || c == 'I';
}

}  // namespace

bool ASCLBL(int NODE) {
    if (!isTreeNode(NODE) || !computing(TREE.VARIETY[NODE])) return false;
    static TokenString s;
    if (!simplifiedSubtree(NODE, s)) return false;
    for (int k = 1; k <= s.n; ++k) {
        const int t = s.tok[k];
        if ((t >= 33 && t <= 138) || (t >= 401 && t <= 460) || t == 1862) return false;
        if (t >= 1701 && t <= F90_SPECIFIC_LAST && (t >= 1806 || computing(t))) return false;
    }
    return true;
}

}  // namespace zolt
