#include "scalarise/inquiry.h"

#include "core/adtab.h"
#include "core/ctab.h"
#include "core/msg.h"
#include "core/phasewords.h"
#include "core/runstate.h"
#include "core/sftb.h"
#include "core/symbits.h"
#include "core/symnames.h"
#include "core/symtab.h"
#include "core/tokens.h"
#include "core/trace.h"
#include "core/xil.h"
#include "expr/expcln.h"
#include "expr/sotb.h"
#include "expr/tree.h"
#include "scalarise/ascf8x.h"
#include "scalarise/extcopy.h"
#include "scalarise/shape.h"
#include "scalarise/shaperule.h"
#include "scalarise/temps.h"
#include "scalarise/xframe.h"

namespace zolt {

namespace {

constexpr int TYPE_STRUCTURE = 21;

void failed(const char* name) {
    if (!RUN.GIVEUP) asMesout(MSG_T, 41, name, -1);
}

// A case not expanded: the statement stays as written.
void keep() { asMessage(MSG_T, 49, 0); }

int oneToken(int token, int operand) {
    static TokenString s;
    s.n = 0;
    s.put(token, operand);
    return s.store();
}

int binary(int a, int b, int op) {
    static TokenString x, y;
    if (!x.load(a) || !y.load(b) || !x.append(y) || !x.put(op, 0)) return 0;
    return x.store();
}

bool argString(int node, TokenString& s) {
    if (!isTreeNode(node) || !s.fromTree(argumentValue(node))) return false;
    s.end();
    return true;
}

bool constantOf(const TokenString& s, int& v) {
    return s.n == 1 && s.tok[1] == NCONST && UTISIC(1, s.tok, s.pnt, v);
}

int maxOperator() { return bitOn(PHW.RWMASK, RW_MAX) ? NMAX + TINT : NMAX; }

// Appends the value of extent string EXTENT: the extent when it is a
// constant of 1 or more, 0 for a constant below 1, else MAX(e, 0). ZERO
// tells a known empty extent.
bool extentValue(int extent, TokenString& out, bool& zero) {
    static TokenString x;
    zero = false;
    if (ASUNKN(extent)) return false;
    int n = 0;
    SOTGET(extent, x.tok, x.pnt, n);
    x.n = n;
    if (n < 1) return false;
    int v = 0;
    if (constantOf(x, v)) {
        if (v < 1) {
            zero = true;
            return out.put(NCONST, CT_INT_ZERO);
        }
        return out.append(x);
    }
    return out.append(x) && out.put(NCONST, CT_INT_ZERO) && out.put(maxOperator(), 0);
}

int extentValueId(int H, int d) {
    static TokenString s;
    s.n = 0;
    bool zero = false;
    if (!extentValue(SHP.SHXTNT[H][d], s, zero)) return 0;
    return s.store();
}

// The product of the extent values; the constant 0 as soon as one is
// known empty.
int sizeValue(int H) {
    static TokenString s;
    s.n = 0;
    const int r = shapeRank(H);
    for (int d = 1; d <= r; ++d) {
        bool zero = false;
        if (!extentValue(SHP.SHXTNT[H][d], s, zero)) return 0;
        if (zero) return oneToken(NCONST, CT_INT_ZERO);
        if (d > 1 && !s.put(NTIMES, 0)) return 0;
    }
    const int nodes = TREE.NODCNT, root = TREE.ROOT;
    int n = s.n;
    s.end();
    if (n > 1) EXPCLN(s.tok, s.pnt, n, nodes);
    TREE.NODCNT = nodes;
    TREE.ROOT = root;
    s.n = n;
    return s.store();
}

// The symbol of a whole array of rank R (the name alone, or with every
// bound omitted), 0 for any other expression.
int wholeArray(const TokenString& a, int R) {
    if (R >= 1 && a.n == 1 && a.tok[1] == NIDENT) {
        const int s = a.pnt[1];
        return s >= 1 && s <= SYM_LAST && (SYM.Kd[s] == KARRAY || symBit(3, s, BS3ARRAY)) ? s : 0;
    }
    if (R < 1 || a.n != 4 * R + 2 || a.tok[1] != NIDENT || a.tok[2] != NLPRN) return 0;
    for (int d = 1; d <= R; ++d) {
        const int k = 3 + 4 * (d - 1);
        if (a.tok[k] != NDUM3 || a.tok[k + 1] != NCOLON || a.tok[k + 2] != NDUM3 ||
            a.tok[k + 3] != (d == R ? NRPRN : NCOMMA))
            return 0;
    }
    return a.pnt[1];
}

bool entryValues(int s) {
    if (symBit(2, s, BS2ALLOC)) return false;
    return !((symBit(2, s, BS2PNTRD) || symBit(3, s, BS3PTSTR)) && !symBit(4, s, BS4ZLTID));
}

// One declared bound of S: a constant position (> 0) or a negated SFTB
// position; 0 when it cannot be told.
bool boundString(int s, int word, bool lower, TokenString& out) {
    out.n = 0;
    if (word > 0) return out.put(NCONST, word);
    if (word == 0) return lower && out.put(NCONST, CT_INT_ONE);
    int n = 0;
    SFTGET(-word, out.tok, out.pnt, n);
    out.n = n;
    if (n < 1 || (n == 1 && (out.tok[1] == NTIMES || out.tok[1] == NCOLON))) return false;
    out.end();
    if (entryValues(s)) ASRSET(out.n, out.tok, out.pnt);
    return !RUN.GIVEUP;
}

// The UBOUND or LBOUND value of dimension D, stored; 0 when it cannot be
// told (the statement stays as written).
int boundValue(int H, int s, bool upper, int d) {
    static TokenString lo, up;
    if (s == 0) return upper ? extentValueId(H, d) : oneToken(NCONST, CT_INT_ONE);
    const int P = declaredEntry(s);
    if (P == 0 || P + d > ADTAB_MAX) return 0;
    if (!boundString(s, ADTAB.PSTRT[P + d], true, lo) || !boundString(s, ADTAB.PEND[P + d], false, up)) return 0;
    // A dimension known to be empty has the bounds 1 and 0.
    int l = 0, u = 0;
    const bool constLower = constantOf(lo, l);
    if (constLower && constantOf(up, u)) {
        if (u < l) return oneToken(NCONST, upper ? CT_INT_ZERO : CT_INT_ONE);
    } else if (constLower && l == 1) {
        if (!upper) return lo.store();
        if (!up.put(NCONST, CT_INT_ZERO) || !up.put(maxOperator(), 0)) return 0;
    } else {
        int e = 0;
        static TokenString x;
        int n = 0;
        SOTGET(SHP.SHXTNT[H][d], x.tok, x.pnt, n);
        x.n = n;
        // Bounds that are expressions: kept only where the extent is known
        // to be positive.
        if (!constantOf(x, e) || e < 1) return 0;
    }
    return (upper ? up : lo).store();
}

int scalarTemporary(int call, int& RESULT, const char* name) {
    const int T = GETNID(-TINT);
    const int leaf = T >= 1 ? newLeaf(NIDENT, T) : 0;
    if (leaf == 0) return 0;
    RESULT = replaceCall(call, leaf);
    if (RESULT == 0) {
        failed(name);
        return 0;
    }
    return oneToken(NIDENT, T);
}

int arrayTemporary(int call, int R, int& RESULT, const char* name) {
    const int T = GETNID(-TINT);
    int pdim[2] = {0, ECINT(R)};
    if (T < 1 || !declareArray(T, 1, pdim)) return 0;
    const int rext[2] = {0, constantExtentOf(R)};
    const int ref = ASBDTR(T, 1, rext);
    if (!isTreeNode(ref)) return 0;
    RESULT = replaceCall(call, ref);
    if (RESULT == 0) {
        failed(name);
        return 0;
    }
    return T;
}


// DIM: a known constant into K (0 when it is not one), its string's id
// into ID.
bool dimArgument(int call, int R, int& k, int& id) {
    static TokenString D;
    k = 0;
    id = 0;
    if (!argString(TREE.RIGHT[call], D)) return false;
    int v = 0;
    if (constantOf(D, v)) {
        if (v < 1 || v > R) return false;
        k = v;
    }
    id = D.store();
    return id != 0;
}

// z = VALUE(d) before S, for the constant K, or over an IF ladder on DIM.
template <typename Value>
bool assignByDim(int S, int z, int R, int k, int dim, Value value) {
    if (k != 0) {
        const int v = value(k);
        return v != 0 && genBefore(S, XASSGN, z, v);
    }
    for (int d = 1; d <= R; ++d) {
        const int v = value(d);
        const int cond = binary(dim, oneToken(NCONST, ECINT(d)), NEQ);
        if (v == 0 || cond == 0 || !genIfBefore(S, d == 1 ? XTHEN : XELSIF, cond) || !genBefore(S, XASSGN, z, v))
            return false;
    }
    return genIfBefore(S, XENDIF, 0) != 0;
}

}  // namespace

void AST2SH(int H, int S, int, int& RESULT) {
    Trace trace{"AST2SH"};
    RESULT = 0;
    const int call = ASW.PTR2SC;
    const int R = shapeRank(H);
    // SHAPE of a scalar is an empty array: left as written.
    if (!isTreeNode(call) || R < 1) return keep();
    int values[SHAPE_RANK_MAX + 1] = {};
    for (int d = 1; d <= R; ++d)
        if ((values[d] = extentValueId(H, d)) == 0) return keep();
    const int T = arrayTemporary(call, R, RESULT, "AST2SH");
    if (T == 0) return failed("AST2SH");
    for (int d = 1; d <= R; ++d)
        if (!genBefore(S, XASSGN, elementAt(T, d), values[d])) return failed("AST2SH");
}

void AST2SZ(int H, int S, int code, int& RESULT) {
    Trace trace{"AST2SZ"};
    RESULT = 0;
    const int call = ASW.PTR2SC;
    const int R = shapeRank(H);
    if (!isTreeNode(call) || R < 1) return keep();
    int k = 0, dim = 0;
    if (code == 740 && !dimArgument(call, R, k, dim)) return keep();
    int whole = 0;
    if (code == 739 && (whole = sizeValue(H)) == 0) return keep();
    for (int d = 1; d <= R && code == 740; ++d)
        if (ASUNKN(SHP.SHXTNT[H][d])) return keep();
    const int z = scalarTemporary(call, RESULT, "AST2SZ");
    if (z == 0) return failed("AST2SZ");
    const bool ok = code == 739 ? genBefore(S, XASSGN, z, whole) != 0
                                : assignByDim(S, z, R, k, dim, [H](int d) { return extentValueId(H, d); });
    if (!ok) failed("AST2SZ");
}

void AST2UB(int H, int S, int code, int& RESULT) {
    Trace trace{"AST2UB"};
    RESULT = 0;
    const int call = ASW.PTR2SC;
    const int R = shapeRank(H);
    if (!isTreeNode(call) || R < 1) return keep();
    const bool upper = code == 750 || code == 751, withDim = code == 751 || code == 753;
    static TokenString A;
    if (!argString(TREE.LEFT[call], A)) return keep();
    const int s = wholeArray(A, R);
    if (s != 0 && (s > SYM_LAST || SYM.Ty[s] == TYPE_STRUCTURE)) return keep();
    int values[SHAPE_RANK_MAX + 1] = {};
    int k = 0, dim = 0;
    if (withDim && !dimArgument(call, R, k, dim)) return keep();
    for (int d = 1; d <= R; ++d)
        if ((k == 0 || d == k) && (values[d] = boundValue(H, s, upper, d)) == 0) return keep();
    if (!withDim) {
        const int T = arrayTemporary(call, R, RESULT, "AST2UB");
        if (T == 0) return failed("AST2UB");
        for (int d = 1; d <= R; ++d)
            if (!genBefore(S, XASSGN, elementAt(T, d), values[d])) return failed("AST2UB");
        return;
    }
    const int t = scalarTemporary(call, RESULT, "AST2UB");
    if (t == 0) return failed("AST2UB");
    if (!assignByDim(S, t, R, k, dim, [&values](int d) { return values[d]; })) failed("AST2UB");
}

}  // namespace zolt
