#include "scalarise/shaperule.h"

#include <algorithm>

#include "core/ctab.h"
#include "core/exptab.h"
#include "core/msg.h"
#include "core/runstate.h"
#include "core/tokens.h"
#include "core/trace.h"
#include "expr/sotb.h"
#include "expr/tree.h"
#include "expr/typexp.h"
#include "scalarise/ascf8x.h"
#include "scalarise/shape.h"
#include "scalarise/xframe.h"

namespace zolt {

namespace {

constexpr int R_NOT_ARRAY = 11, R_DIM_TYPE = 12, R_TRANSPOSE_RANK = 18, R_NCOPIES_TYPE = 28, R_NCOPIES = 29,
              R_DIM = 30, R_SOURCE_RANK = 31, R_DIM_VALUE = 32, R_ORDER_SIZE = 33, R_ORDER_RANK = 34,
              R_PAD = 35, R_SOURCE = 36, R_SHAPE_SIZE = 37, R_ORDER_SHAPE = 38, R_SHAPE_RANK = 39,
              R_PAD_NEEDED = 56;

void error(int record, int& STATUS) {
    asMessage(MSG_S, record, 0);
    STATUS = SHAPE_ERROR;
}

// The rule work string would overflow: the statement is given up.
void full(int& STATUS) {
    workStringFull("RPN");
    STATUS = SHAPE_FAILED;
}

// The word of an argument: popped when the argument is shaped, else 0.
int popWord(int node, ShapeStack& st) {
    if (!isShapedOperand(node)) return 0;
    const int w = st.top();
    st.pop();
    return w;
}

bool isArrayWord(int w) { return w != 0 && shapeRank(w) > 0; }

bool extentValue(int extent, int& value) {
    int tok[XWORK + 2], pnt[XWORK + 2], n = 0;
    SOTGET(extent, tok, pnt, n);
    return n == 1 && tok[1] == NCONST && UTISIC(1, tok, pnt, value);
}

bool intLeaf(int node, int& value) {
    if (!isTreeNode(node) || !isTreeLeaf(node) || TREE.VARIETY[node] != NCONST) return false;
    int tok[2] = {0, NCONST}, pnt[2] = {0, TREE.LEFT[node]};
    return UTISIC(1, tok, pnt, value);
}

// The items of a node's argument or element list: LEFT first, then the
// links under RIGHT.
int itemsOf(int node, int* items, int max) {
    int n = 0;
    if (!isTreeNode(node)) return 0;
    if (isTreeNode(TREE.LEFT[node]) && n < max) items[++n] = TREE.LEFT[node];
    int x = TREE.RIGHT[node];
    for (int g = 0; isTreeNode(x) && g <= TREE_MAX; ++g) {
        if (TREE.VARIETY[x] != TK_ARGLINK) {
            if (n < max) items[++n] = x;
            break;
        }
        if (n < max) items[++n] = TREE.LEFT[x];
        x = TREE.RIGHT[x];
    }
    return n;
}

// Rewrite mode: the argument's subtree with its index variables renamed
// (from[k] becomes to[k]) takes the call's place.
void rewriteInPlace(int CALL, int ARG, const int* from, const int* to, int count, int& STATUS) {
    static TokenString s;
    if (!s.fromTree(ARG)) {
        if (s.full) full(STATUS);
        else STATUS = SHAPE_FAILED;
        return;
    }
    for (int k = 1; k <= s.n; ++k) {
        if (s.tok[k] != NIDENT) continue;
        for (int i = 1; i <= count; ++i)
            if (from[i] != 0 && s.pnt[k] == from[i]) {
                s.pnt[k] = to[i];
                break;
            }
    }
    s.end();
    const int parent = TREE.PARENT[CALL];
    const int root = TREE.ROOT;
    TREBLD(s.tok, s.pnt, s.n, TREE.NODCNT);
    const int fresh = TREE.ROOT;
    TREE.ROOT = root;
    if (RUN.ABANDON || !isTreeNode(fresh)) {
        STATUS = SHAPE_FAILED;
        return;
    }
    if (CALL == ASW.ROOT || !isTreeNode(parent)) {
        ASW.ROOT = fresh;
        TREE.PARENT[fresh] = TREE_ROOT_PARENT;
    } else {
        if (TREE.LEFT[parent] == CALL) TREE.LEFT[parent] = fresh;
        else TREE.RIGHT[parent] = fresh;
        TREE.PARENT[fresh] = parent;
    }
    RUN.UNITCHG = true;
}

int newEntry(int rank, int& STATUS) {
    const int E = newShapeEntry();
    if (E == 0) {
        STATUS = SHAPE_FAILED;
        return 0;
    }
    SHP.SHRANK[E] = rank;
    return E;
}

bool pushWord(ShapeStack& st, int w, int& STATUS) {
    st.push(w);
    if (st.overflow) {
        asMesout(MSG_T, 11, "AS-SHAPES", -1);
        STATUS = SHAPE_FAILED;
        return false;
    }
    return true;
}

// RESHAPE, its body; the caller restores the expansion flag.
void reshape(int CALL, ShapeStack& st, int& RESULT, int& STATUS) {
    const int code = TREE.VARIETY[CALL];
    const int source = argumentValue(TREE.LEFT[CALL]);
    int shape = 0, pad = 0, order = 0;
    const int right = TREE.RIGHT[CALL];
    if (code == 734) {
        shape = argumentValue(right);
    } else if (code == 735 || code == 736) {
        if (!isTreeNode(right) || TREE.VARIETY[right] != TK_ARGLINK) return error(R_NOT_ARRAY, STATUS);
        shape = argumentValue(TREE.LEFT[right]);
        (code == 735 ? pad : order) = argumentValue(TREE.RIGHT[right]);
    } else {
        const int second = isTreeNode(right) ? TREE.RIGHT[right] : 0;
        if (!isTreeNode(right) || TREE.VARIETY[right] != TK_ARGLINK || !isTreeNode(second) ||
            TREE.VARIETY[second] != TK_ARGLINK)
            return error(R_NOT_ARRAY, STATUS);
        shape = argumentValue(TREE.LEFT[right]);
        pad = argumentValue(TREE.LEFT[second]);
        order = argumentValue(TREE.RIGHT[second]);
    }
    int n = 0;
    if (order != 0) {
        const int w = popWord(order, st);
        if (!isArrayWord(w) || shapeRank(w) != 1) return error(R_ORDER_RANK, STATUS);
        if (!extentValue(SHP.SHXTNT[w][1], n) || n < 1 || n > 7) return error(R_ORDER_SIZE, STATUS);
    }
    if (pad != 0 && !isArrayWord(popWord(pad, st))) return error(R_PAD, STATUS);
    const int shapeWord = isShapedOperand(shape) ? st.top() : 0;
    if (!isArrayWord(shapeWord) || shapeRank(shapeWord) != 1) return error(R_SHAPE_RANK, STATUS);
    int R = 0;
    if (!extentValue(SHP.SHXTNT[shapeWord][1], R) || R < 1 || R > 7) return error(R_SHAPE_SIZE, STATUS);
    if (order != 0 && n != R) return error(R_ORDER_SHAPE, STATUS);
    st.pop();
    const int sourceWord = popWord(source, st);
    if (!isArrayWord(sourceWord)) return error(R_SOURCE, STATUS);

    const int E = newEntry(R, STATUS);
    if (E == 0) return;
    const int unknown = unknownExtent();
    long long size = -1;  // the result's size when known
    if (isTreeNode(shape) && TREE.VARIETY[shape] == TK_ARRCONS) {
        int items[SHAPE_RANK_MAX + 2];
        const int m = itemsOf(shape, items, SHAPE_RANK_MAX + 1);
        int c = 0;
        const int first = m >= 1 ? items[1] : 0;
        if (m == 1 && isTreeNode(first) && TREE.VARIETY[first] == TK_IMPDOLIST && intLeaf(TREE.LEFT[first], c)) {
            const int x = constantExtentOf(c);
            for (int d = 1; d <= R; ++d) SHP.SHXTNT[E][d] = x;
            size = 1;
            for (int d = 1; d <= R; ++d) size *= c;
        } else {
            size = 1;
            static TokenString s;
            for (int d = 1; d <= R; ++d) {
                const int item = d <= m ? items[d] : 0;
                if (!s.fromTree(item)) {
                    if (s.full) return full(STATUS);
                    size = -1;
                    break;
                }
                s.end();
                int len = s.n;
                SHP.SHXTNT[E][d] = ESOTEXT(len, s.tok, s.pnt);
                int v = 0;
                if (size >= 0 && s.n == 1 && s.tok[1] == NCONST && UTISIC(1, s.tok, s.pnt, v)) size *= v;
                else size = -1;
                if (size < 0) break;
            }
        }
    }
    if (size <= 0) {
        size = -1;
        for (int d = 1; d <= R; ++d) SHP.SHXTNT[E][d] = unknown;
    }
    if (pad == 0 && size > 0) {
        long long have = 1;
        for (int d = 1; d <= shapeRank(sourceWord) && have > 0; ++d) {
            int v = 0;
            if (!extentValue(SHP.SHXTNT[sourceWord][d], v) || v == -1) have = -1;
            else have *= v;
        }
        if (have > 0 && have < size) return error(R_PAD_NEEDED, STATUS);
    }
    // ORDER of constants without PAD: the loops are re-indexed instead.
    if (code == 736 && isTreeNode(order) && TREE.VARIETY[order] == TK_ARRCONS) {
        static TokenString o;
        int perm[SHAPE_RANK_MAX + 1] = {};
        bool ok = o.fromTree(order);
        if (o.full) return full(STATUS);
        ok = ok && o.n == R + 1 && o.tok[o.n] == TK_ARRCONS && o.pnt[o.n] == R;
        bool seen[SHAPE_RANK_MAX + 2] = {};
        for (int j = 1; j <= R && ok; ++j) {
            int one[2] = {0, o.tok[j]}, onep[2] = {0, o.pnt[j]}, v = 0;
            ok = o.tok[j] == NCONST && UTISIC(1, one, onep, v) && v >= 1 && v <= R && !seen[v];
            if (ok) seen[v] = true, perm[j] = v;
        }
        for (int j = 1; j <= R && ok; ++j)
            ok = j <= shapeRank(sourceWord) && SHP.SHXTNT[E][perm[j]] == SHP.SHXTNT[sourceWord][j];
        if (ok) {
            ASW.EXPANSION = false;
            int asmind[SHAPE_RANK_MAX + 1], extexp[SHAPE_RANK_MAX + 1];
            std::copy(ASW.ASMIND, ASW.ASMIND + SHAPE_RANK_MAX + 1, asmind);
            std::copy(ASW.EXTEXP, ASW.EXTEXP + SHAPE_RANK_MAX + 1, extexp);
            for (int j = 1; j <= R; ++j) {
                ASW.ASMIND[perm[j]] = asmind[j];
                ASW.EXTEXP[perm[j]] = extexp[j];
            }
            if (ASW.REWRITE) {
                int from[SHAPE_RANK_MAX + 1] = {}, to[SHAPE_RANK_MAX + 1] = {};
                for (int j = 1; j <= R; ++j) from[j] = indexVariable(j), to[j] = indexVariable(perm[j]);
                rewriteInPlace(CALL, source, from, to, R, STATUS);
                if (STATUS == SHAPE_FAILED) return;
            }
        }
    }
    if (ASW.FINDCALL && ASW.EXPANSION) RESULT = sourceWord;
    pushWord(st, E, STATUS);
}

}  // namespace

int constantExtentOf(int value) {
    int pos = ECINT(value);
    int tok[3] = {0, NCONST, NEOL}, pnt[3] = {0, pos, 0};
    int n = 1;
    return ESOTEXT(n, tok, pnt);
}

void ASCFRS(int CALL, ShapeStack& st, int& RESULT, int& STATUS) {
    Trace trace{"ASCFRS"};
    const bool before = ASW.EXPANSION;
    ASW.EXPANSION = true;
    reshape(CALL, st, RESULT, STATUS);
    if (before) ASW.EXPANSION = true;
}

void ASCFTP(int CALL, ShapeStack& st, int&, int& STATUS) {
    Trace trace{"ASCFTP"};
    const int arg = argumentValue(TREE.LEFT[CALL]);
    if (!isShapedOperand(arg) && !pushWord(st, 0, STATUS)) return;
    if (st.depth == 0 || st.top() == 0) return error(R_NOT_ARRAY, STATUS);
    const int A = st.top();
    if (shapeRank(A) != 2) return error(R_TRANSPOSE_RANK, STATUS);
    const int E = newEntry(2, STATUS);
    if (E == 0) return;
    SHP.SHXTNT[E][1] = SHP.SHXTNT[A][2];
    SHP.SHXTNT[E][2] = SHP.SHXTNT[A][1];
    st.w[st.depth] = E;
    std::swap(ASW.ASMIND[1], ASW.ASMIND[2]);
    std::swap(ASW.EXTEXP[1], ASW.EXTEXP[2]);
    if (ASW.REWRITE) {
        const int from[3] = {0, indexVariable(1), indexVariable(2)};
        const int to[3] = {0, indexVariable(2), indexVariable(1)};
        rewriteInPlace(CALL, arg, from, to, 2, STATUS);
    }
}

void ASCFSP(int CALL, ShapeStack& st, int& RESULT, int& STATUS) {
    Trace trace{"ASCFSP"};
    const int source = argumentValue(TREE.LEFT[CALL]);
    const int link = TREE.RIGHT[CALL];
    if (!isTreeNode(link) || TREE.VARIETY[link] != TK_ARGLINK) return error(R_NOT_ARRAY, STATUS);
    const int dim = argumentValue(TREE.LEFT[link]);
    const int ncopies = argumentValue(TREE.RIGHT[link]);
    if (popWord(ncopies, st) != 0) return error(R_NCOPIES, STATUS);
    static TokenString N;
    if (!N.fromTree(ncopies)) return N.full ? full(STATUS) : error(R_NCOPIES, STATUS);
    if (baseType(TYPEXP(N.n, N.tok, N.pnt)) != TINT) return error(R_NCOPIES_TYPE, STATUS);
    N.end();
    int len = N.n;
    const int extent = ESOTEXT(len, N.tok, N.pnt);
    if (popWord(dim, st) != 0) return error(R_DIM, STATUS);
    int d = 0;
    if (isTreeNode(dim) && isTreeLeaf(dim) && TREE.VARIETY[dim] == NCONST) {
        int type = 0, array = 0;
        TREETV(dim, type, array);
        if (baseType(type) != TINT || !intLeaf(dim, d)) return error(R_DIM_TYPE, STATUS);
    } else {
        ASW.EXPANSION = true;
    }
    const int S = popWord(source, st);
    const int r = shapeRank(S);
    if (r >= 7) return error(R_SOURCE_RANK, STATUS);
    const bool known = d != 0 || (isTreeNode(dim) && isTreeLeaf(dim) && TREE.VARIETY[dim] == NCONST);
    if (known && (d < 1 || d > r + 1)) return error(R_DIM_VALUE, STATUS);
    const int E = newEntry(r + 1, STATUS);
    if (E == 0) return;
    if (known) {
        for (int k = 1; k <= r; ++k) SHP.SHXTNT[E][k < d ? k : k + 1] = SHP.SHXTNT[S][k];
        SHP.SHXTNT[E][d] = extent;
    } else {
        bool same = true;
        for (int k = 1; k <= r; ++k) same = same && SHP.SHXTNT[S][k] == extent;
        const int x = same ? extent : unknownExtent();
        for (int k = 1; k <= r + 1; ++k) SHP.SHXTNT[E][k] = x;
    }
    if (!pushWord(st, E, STATUS)) return;
    if (!ASW.EXPANSION && known) {
        for (int k = r; k >= d; --k) {
            ASW.ASMIND[k + 1] = ASW.ASMIND[k];
            ASW.EXTEXP[k + 1] = ASW.EXTEXP[k];
        }
        ASW.ASMIND[d] = 0;
        ASW.EXTEXP[d] = 0;
        int pos = 0;
        if (ASEVCP(N.n, N.tok, N.pnt, pos)) {
            ASW.ASMIND[d] = -pos;
            ASW.EXTEXP[d] = N.n == 1 && N.tok[1] == NCONST ? 0 : EXPADD(N.n, N.tok, N.pnt);
        }
        if (ASW.REWRITE) {
            int from[SHAPE_RANK_MAX + 1] = {}, to[SHAPE_RANK_MAX + 1] = {}, c = 0;
            for (int k = r; k >= d; --k) {
                ++c;
                from[c] = indexVariable(k);
                to[c] = indexVariable(k + 1);
            }
            rewriteInPlace(CALL, source, from, to, c, STATUS);
        }
    }
    if (ASW.FINDCALL && ASW.EXPANSION) RESULT = E;
}

}  // namespace zolt
