#include "scalarise/arrcons.h"

#include <algorithm>
#include <cstdlib>

#include "core/ctab.h"
#include "core/dotb.h"
#include "core/msg.h"
#include "core/runstate.h"
#include "core/symnames.h"
#include "core/symtab.h"
#include "core/exptab.h"
#include "core/symbits.h"
#include "core/tokens.h"
#include "core/trace.h"
#include "core/xil.h"
#include "expr/expcln.h"
#include "expr/sotb.h"
#include "expr/tree.h"
#include "expr/typexp.h"
#include "scalarise/ascf8x.h"
#include "scalarise/ctorshape.h"
#include "scalarise/funcref.h"
#include "scalarise/shape.h"
#include "scalarise/shapecmb.h"
#include "scalarise/temps.h"
#include "scalarise/nest.h"
#include "scalarise/xframe.h"

namespace zolt {

namespace {


// The stride/offset string of expression ID; 0 when it cannot be made.
int sotbOf(int id) {
    static TokenString s;
    if (!s.load(id)) return 0;
    s.end();
    int n = s.n;
    return sotbKeepingTree(n, s.tok, s.pnt);
}

}  // namespace

bool ASDBK1(int S, int N, const int* COUNTS, const int* VARS, const int* STARTS, const int* ENDS,
            const int* STEPS) {
    Trace trace{"ASDBK1"};
    int P = UTDOPT(S);
    NEST.CHNCNT = 0;
    int E = S;
    for (int k = N; k >= 1; --k) {
        const int start = sotbOf(STARTS[k]), end = sotbOf(ENDS[k]);
        const int step = STEPS[k] == 0 ? SOTB_ONE : sotbOf(STEPS[k]);
        if (start < 1 || end < 1 || step < 1) return false;
        int xdo = 0, xed = 0;
        XILBEF(E, XDO, 0, 0, 0, 0, xdo);
        if (!xilSlot(xdo)) return false;
        XILBEF(E, XENDDO, 0, 0, 0, 0, xed);
        if (!xilSlot(xed)) return false;
        XIL.LINSEQ[xdo] = packWide(SEQ(xdo), LIN(S));
        XIL.LINSEQ[xed] = packWide(SEQ(xed), LIN(S));
        E = xed;
        if (NEST.CHNCNT >= CHNXDO_MAX) return false;
        NEST.CHNXDO[++NEST.CHNCNT] = xdo;
        const int L = DONSRT(P, -1, VARS[k], start, end, step, COUNTS[k], xdo, xed);
        if (L < 1) return false;
        XIL.P1[xdo] = L;
        XIL.P1[xed] = L;
        setBit(DO(DOBITS, L), DOBITS_GENERATED);
        clearBit(DO(DODIRS, L), DIR_LSTVAL);
        P = L;
    }
    return true;
}

namespace {

constexpr int WORK_MAX = 99;  // entries of the flattened implied DO
constexpr int ELEMENTS_MAX = 2500;

// Renamed implied-DO variables: the program's variable keeps its value.
struct Renames {
    int count = 0;
    int from[WORK_MAX + 1] = {};
    int to[WORK_MAX + 1] = {};
};

Renames RENAMES;

int renamed(int sym) {
    for (int k = RENAMES.count; k >= 1; --k)
        if (RENAMES.from[k] == sym) return RENAMES.to[k];
    return sym;
}

// The subtree of NODE with the renamed variables, in S; false when too long.
bool treeString(int node, TokenString& S) {
    if (!S.fromTree(node)) return false;
    for (int k = 1; k <= S.n; ++k)
        if (S.tok[k] == NIDENT) S.pnt[k] = renamed(S.pnt[k]);
    S.end();
    return true;
}

int storeTree(int node) {
    static TokenString s;
    return treeString(node, s) ? s.store() : 0;
}


// Expression ID with the first index variable replaced by TOKEN/OPERAND.
int withIndex(int id, int token, int operand) {
    static TokenString s;
    if (!s.load(id)) return 0;
    const int j = indexVariable(1);
    bool changed = false;
    for (int k = 1; k <= s.n; ++k)
        if (s.tok[k] == NIDENT && s.pnt[k] == j) s.tok[k] = token, s.pnt[k] = operand, changed = true;
    if (changed && token == NCONST && s.n > 1) {
        // A constant subscript is folded: D(1+1) is written D(2).
        const int root = TREE.ROOT, nodes = TREE.NODCNT;
        int n = s.n;
        EXPCLN(s.tok, s.pnt, n, nodes);
        TREE.ROOT = root;
        TREE.NODCNT = nodes;
        s.n = n;
    }
    return s.store();
}

// The shape of the string, analysed on a tree of its own.
int arrayShapeOf(TokenString& s) {
    const int H = shapeOfString(s);
    if (H < 0) return -1;
    return shapeRank(H) > 0 ? H : 0;
}

// The element form of the string in the index variables.
int elementOfString(TokenString& s) {
    static TokenString c;
    c = s;
    c.end();
    const int id = ASC2SC(c.tok, c.pnt, c.n, TREE.NODCNT);
    return RUN.GIVEUP ? 0 : id;
}

// K = K + 1, then D(K) = VALUE, before B.
bool store(int B, int K, int D, int value) {
    static TokenString inc;
    inc.n = 0;
    inc.put(NIDENT, K);
    inc.put(NCONST, CT_INT_ONE);
    inc.put(NPLUS, 0);
    const int target = withIndex(D, NIDENT, K);
    return target != 0 && value != 0 && genBefore(B, XASSGN, oneToken(NIDENT, K), inc.store()) != 0 &&
           genBefore(B, XASSGN, target, value) != 0;
}

// An array-valued item: a nest over its shape H before B and the stores
// in its body.
bool storeArray(int B, int K, int D, TokenString& item, int H) {
    const int r = shapeRank(H);
    int extents[SHAPE_RANK_MAX + 1] = {};
    for (int d = 1; d <= r; ++d) {
        extents[d] = SHP.SHXTNT[H][d];
        if (ASUNKN(extents[d])) {
            cannotSize();
            return false;
        }
    }
    if (!needIndexVariables(r)) return false;
    const int value = elementOfString(item);
    if (value == 0) return false;
    plainNest(B, r, extents);
    if (RUN.GIVEUP || NEST.CHNCNT != r) return false;
    markExpansionLoops(true);
    return store(nestBody(B), K, D, value);
}

// The count of elements a temporary needs for one element; -1 when it
// cannot be told.
long long elementCount(int e) {
    static TokenString s;
    if (!treeString(e, s)) return -1;
    if (isTreeNode(e) && TREE.VARIETY[e] == TK_IMPDOLIST) {
        s.put(TK_ARRCONS, 1);
        const int H = arrayShapeOf(s);
        if (H <= 0) return -1;
        static TokenString x;
        int n = 0;
        SOTGET(SHP.SHXTNT[H][1], x.tok, x.pnt, n);
        int v = 0;
        if (n == 1 && x.tok[1] == NCONST && UTISIC(1, x.tok, x.pnt, v)) return v < 0 ? -1 : v;
        // (c + X) / X: at most |c| + 1.
        int c = 0;
        int one[2] = {0, NCONST}, onep[2] = {0, x.pnt[1]};
        if (n == 5 && x.tok[1] == NCONST && UTISIC(1, one, onep, c) && x.tok[2] == NIDENT && x.tok[3] == NPLUS &&
            x.tok[4] == NIDENT && x.pnt[4] == x.pnt[2] && x.tok[5] == NDIVID)
            return std::abs(c) + 1;
        return -1;
    }
    const int H = arrayShapeOf(s);
    if (H < 0) return -1;
    if (H == 0) return 1;
    long long size = 1;
    for (int d = 1; d <= shapeRank(H); ++d) {
        const int m = ASW.ASMIND[d];
        if (m == 0 || !ctInRange(std::abs(m)) || !ctIsInt(std::abs(m))) return -1;
        size *= std::max(0, ctValue(std::abs(m)));
    }
    return size;
}

int flattenedItems(int list, int* w, int& n) {
    n = 1;
    w[1] = list;
    for (int i = 1; i <= n; ++i) {
        const int x = w[i];
        if (x <= 0 || !isTreeNode(x) || TREE.VARIETY[x] != TK_IMPDOLIST) continue;
        int items[WORK_MAX + 2], ctl = 0;
        const int m = impliedDoItems(x, items, WORK_MAX + 1, ctl);
        if (ctl == 0 || n + m + 1 > WORK_MAX) return -1;
        for (int k = n; k > i; --k) w[k + m + 1] = w[k];
        w[i] = -ctl;
        for (int k = 1; k <= m; ++k) w[i + k] = items[k];
        w[i + m + 1] = -x;
        n += m + 1;
    }
    return n;
}

}  // namespace

bool ASIDDO(int P, int CTL, int VARIABLE, int& NEWP) {
    Trace trace{"ASIDDO"};
    NEWP = P;
    const int enclosing = UTDOPT(P);
    int start = 0, end = 0, step = 0;
    impliedDoBounds(CTL, start, end, step);
    static TokenString a, b, c, t;
    if (!treeString(start, a) || !treeString(end, b) || (step != 0 && !treeString(step, c))) return false;
    t.n = 0;
    bool ok = t.append(b) && t.append(a) && t.put(NMINUS, 0);
    if (step == 0) ok = ok && t.put(NCONST, CT_INT_ONE) && t.put(NPLUS, 0);
    else ok = ok && t.append(c) && t.put(NPLUS, 0) && t.append(c) && t.put(NDIVID, 0);
    if (!ok) return false;
    t.end();
    int n = a.n;
    const int s1 = sotbKeepingTree(n, a.tok, a.pnt);
    n = b.n;
    const int s2 = sotbKeepingTree(n, b.tok, b.pnt);
    n = c.n;
    const int s3 = step == 0 ? SOTB_ONE : sotbKeepingTree(n, c.tok, c.pnt);
    n = t.n;
    const int trip = sotbKeepingTree(n, t.tok, t.pnt);
    if (s1 < 1 || s2 < 1 || s3 < 1 || trip < 1) return false;
    const int xdo = genBefore(P, XDO, 0);
    const int xed = xdo != 0 ? genBefore(P, XENDDO, 0) : 0;
    if (xed == 0) return false;
    XIL.LINSEQ[xdo] = packWide(SEQ(xdo), LIN(P));
    XIL.LINSEQ[xed] = packWide(SEQ(xed), LIN(P));
    const int L = DONSRT(enclosing, -1, VARIABLE, s1, s2, s3, trip, xdo, xed);
    if (L < 1) return false;
    XIL.P1[xdo] = L;
    XIL.P1[xed] = L;
    setBit(DO(DOBITS, L), DOBITS_GENERATED);
    setBit(DO(DODIRS, L), DIR_LSTVAL);
    setBit(DO(DOBIT5, L), DOBIT5_EXPANSION);
    NEWP = xed;
    return true;
}

bool AST2ID(int LIST, int S, int K, int D) {
    Trace trace{"AST2ID"};
    static int w[WORK_MAX + 2];
    int n = 0;
    if (!isTreeNode(LIST) || TREE.VARIETY[LIST] != TK_IMPDOLIST || flattenedItems(LIST, w, n) < 0) {
        asMesout(MSG_T, 41, "AST2ID", -1);
        return false;
    }
    const int base = RENAMES.count;
    int P = S;
    for (int i = 1; i <= n; ++i) {
        const int x = w[i];
        if (x < 0 && TREE.VARIETY[-x] == TK_IMPDOCTL) {
            const int ctl = -x;
            const int var = TREE.LEFT[ctl];
            const int sym = isTreeNode(var) && isTreeLeaf(var) ? TREE.LEFT[var] : 0;
            const int fresh = GETNID(-TINT);
            if (fresh < 1 || RENAMES.count >= WORK_MAX) return false;
            if (!ASIDDO(P, ctl, fresh, P)) return false;
            RENAMES.from[++RENAMES.count] = sym;
            RENAMES.to[RENAMES.count] = fresh;
            continue;
        }
        if (x < 0) {
            if (RENAMES.count > base) --RENAMES.count;
            P = XIL.NXT[P];
            continue;
        }
        static TokenString item;
        if (!treeString(x, item)) return false;
        const int H = arrayShapeOf(item);
        if (H < 0) return false;
        if (H == 0) {
            if (!store(P, K, D, item.store())) return false;
        } else if (!storeArray(P, K, D, item, H)) {
            return false;
        }
    }
    RENAMES.count = base;
    return true;
}

void AST2AC(int H, int S, int LEFT, int, int& RESULT) {
    Trace trace{"AST2AC"};
    RESULT = 0;
    RENAMES.count = 0;
    const int call = ASW.PTR2SC;
    const auto failed = [&] {
        if (!RUN.GIVEUP) asMesout(MSG_T, 41, "AST2AC", -1);
        ASW.PTR2SC = call;
        ASW.ROOT = ASX.ROOT;
    };
    static int items[ELEMENTS_MAX + 2];
    const int n = constructorElements(call, items, ELEMENTS_MAX + 1);
    if (n < 1 || n > ELEMENTS_MAX) return failed();
    static TokenString first, all, dest;
    if (!treeString(isTreeNode(items[1]) && TREE.VARIETY[items[1]] == TK_IMPDOLIST ? TREE.LEFT[items[1]] : items[1],
                    first) ||
        !all.fromTree(call))
        return failed();
    const int type = TYPEXP(first.n, first.tok, first.pnt);
    if (type < 1 || type == TDERIV) return failed();
    int length = 0;
    if (type == TCHAR || type == TNCHAR) {
        length = GTCHLN(first.n, first.tok, first.pnt);
        // A temporary of unknown length would cut the elements.
        if (length < 1) {
            cannotSize();
            return failed();
        }
    }
    bool direct = call == ASX.ROOT && LEFT > 0 && !ASX.TMPREQ && !NEST.MASKED && dest.load(LEFT) &&
                  dest.tok[1] == NIDENT && !all.names(dest.pnt[1]);

    bool allScalar = true;
    long long count = 0;
    for (int k = 1; k <= n; ++k) {
        const int e = items[k];
        static TokenString s;
        const bool list = isTreeNode(e) && TREE.VARIETY[e] == TK_IMPDOLIST;
        int He = 0;
        if (!list) {
            if (!treeString(e, s)) return failed();
            He = arrayShapeOf(s);
            if (He < 0) return failed();
        }
        if (list || He > 0) allScalar = false;
        if (direct) continue;
        const long long c = elementCount(e);
        if (c < 0) {
            cannotSize();
            return failed();
        }
        count += c;
    }
    if (!needIndexVariables(1)) return failed();
    int D = 0;
    if (direct) {
        RESULT = AS_IN_PLACE;
        dest.end();
        D = elementOfString(dest);
    } else {
        if (shapeRank(H) != 1 || ASUNKN(SHP.SHXTNT[H][1])) {
            cannotSize();
            return failed();
        }
        if (count > 2147483647LL) {
            cannotSize();
            return failed();
        }
        const int T = GETNID(-type);
        if (T < 1) return failed();
        if (length > 0) SYM.Dlen[T] = ECINT(length);
        int pdim[2] = {0, count < 1 ? CT_INT_ONE : ECINT(static_cast<int>(count))};
        if (!declareArray(T, 1, pdim)) return failed();
        const int extent[2] = {0, SHP.SHXTNT[H][1]};
        const int ref = ASBDTR(T, 1, extent);
        if (!isTreeNode(ref) || !dest.fromTree(ref)) return failed();
        RESULT = replaceCall(call, ref);
        if (RESULT == 0) return failed();
        D = elementOfString(dest);
    }
    if (D == 0) return failed();

    if (allScalar) {
        for (int p = 1; p <= n; ++p) {
            const int target = withIndex(D, NCONST, ECINT(p));
            const int value = storeTree(items[p]);
            if (target == 0 || value == 0 || genBefore(S, XASSGN, target, value) == 0) return failed();
        }
    } else {
        const int K = GETNID(-TINT);
        if (K < 1 || genBefore(S, XASSGN, oneToken(NIDENT, K), oneToken(NCONST, CT_INT_ZERO)) == 0)
            return failed();
        for (int k = 1; k <= n && !RUN.GIVEUP; ++k) {
            const int e = items[k];
            if (isTreeNode(e) && TREE.VARIETY[e] == TK_IMPDOLIST) {
                if (!AST2ID(e, S, K, D)) return failed();
                continue;
            }
            static TokenString s;
            if (!treeString(e, s)) return failed();
            const int He = arrayShapeOf(s);
            if (He < 0) return failed();
            if (He == 0 ? !store(S, K, D, s.store()) : !storeArray(S, K, D, s, He)) return failed();
        }
    }
    ASW.PTR2SC = call;
    ASW.ROOT = ASX.ROOT;
    if (RUN.GIVEUP) RESULT = 0;
}

}  // namespace zolt
