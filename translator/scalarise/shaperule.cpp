/*
 * Works out the shape of calls to intrinsics such as RESHAPE, MATMUL and TRANSFER. A rule finds
 * the words of the call's shaped arguments on the ShapeStack with the last argument on top, takes
 * them from last to first and normally leaves one word for the call. STATUS carries the outcome:
 * SHAPE_ERROR after a message, SHAPE_FAILED when the work is given up, SHAPE_UNPROVED when extents
 * may differ. The ASW flags steer side work: REWRITE replaces a call in the tree, FINDCALL asks
 * for RESULT, and CHECKPASS lets the extent warning out. ASCFXR routes the call codes of the
 * second half to their rules.
 */
#include "scalarise/shaperule.h"

#include <algorithm>
#include <cstdlib>

#include "core/constconv.h"
#include "core/ctab.h"
#include "core/sftb.h"
#include "core/symtab.h"
#include "core/exptab.h"
#include "core/msg.h"
#include "core/runstate.h"
#include "core/tokens.h"
#include "core/trace.h"
#include "expr/expcln.h"
#include "expr/exprcmp.h"
#include "expr/intrcall.h"
#include "expr/sotb.h"
#include "expr/tree.h"
#include "expr/typexp.h"
#include "scalarise/ascf8x.h"
#include "scalarise/ctorshape.h"
#include "scalarise/shape.h"
#include "scalarise/xframe.h"

namespace zolt {

namespace {

constexpr int R_NOT_ARRAY = 11, R_DIM_TYPE = 12, R_TRANSPOSE_RANK = 18, R_NCOPIES_TYPE = 28, R_NCOPIES = 29,
              R_DIM = 30, R_SOURCE_RANK = 31, R_DIM_VALUE = 32, R_ORDER_SIZE = 33, R_ORDER_RANK = 34,
              R_PAD = 35, R_SOURCE = 36, R_SHAPE_SIZE = 37, R_ORDER_SHAPE = 38, R_SHAPE_RANK = 39,
              R_PAD_NEEDED = 56;

// Returns nothing, so that a rule can report and leave in one statement with return error(...).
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
    // Must be called from the last argument to the first, since it looks only at the top. A shaped
    // operand with word 0 and an unshaped one give the same answer.
    if (!isShapedOperand(node)) return 0;
    const int w = st.top();
    st.pop();
    return w;
}

bool isArrayWord(int w) { return w != 0 && shapeRank(w) > 0; }

// Also true for the unknown extent, which is the constant -1, so callers have to test the range of
// the value themselves.
bool extentValue(int extent, int& value) {
    int tok[XWORK + 2], pnt[XWORK + 2], n = 0;
    SOTGET(extent, tok, pnt, n);
    return n == 1 && tok[1] == NCONST && UTISIC(1, tok, pnt, value);
}

// Takes literal constants only: for a named constant or an expression it gives false and leaves
// value as it was.
bool intLeaf(int node, int& value) {
    if (!isTreeNode(node) || !isTreeLeaf(node) || TREE.VARIETY[node] != NCONST) return false;
    int tok[2] = {0, NCONST}, pnt[2] = {0, TREE.LEFT[node]};
    return UTISIC(1, tok, pnt, value);
}

// The items of a node's argument or element list: LEFT first, then the
// links under RIGHT.
int itemsOf(int node, int* items, int max) {
    // Items past max are dropped. A link's LEFT is stored untested, so the items behind it keep
    // their positions.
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
    // Goes by way of the token string: the argument is written out, renamed, rebuilt as a fresh
    // subtree and hung where the call was. CALL is then out of the tree, so the rules do this as
    // their last use of it.
    static TokenString s;
    if (!s.fromTree(ARG)) {
        if (s.full) full(STATUS);
        else STATUS = SHAPE_FAILED;
        return;
    }
    for (int k = 1; k <= s.n; ++k) {
        if (s.tok[k] != NIDENT) continue;
        // The break renames a token once at most, which lets a swap work: with I1 to I2 and I2 to
        // I1, a token I1 becomes I2 and is not turned back. Slots that hold 0 are skipped.
        for (int i = 1; i <= count; ++i)
            if (from[i] != 0 && s.pnt[k] == from[i]) {
                s.pnt[k] = to[i];
                break;
            }
    }
    s.end();
    const int parent = TREE.PARENT[CALL];
    // TREBLD delivers the new subtree through TREE.ROOT, so the old root is kept and put back.
    const int root = TREE.ROOT;
    TREBLD(s.tok, s.pnt, s.n, TREE.NODCNT);
    const int fresh = TREE.ROOT;
    TREE.ROOT = root;
    if (RUN.ABANDON || !isTreeNode(fresh)) {
        STATUS = SHAPE_FAILED;
        return;
    }
    // A call at the top of the statement has no parent to relink; ASW.ROOT has to move instead, or
    // it would still point at the replaced call.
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

// Sets the rank only; the caller has to fill extents 1 to rank. When the answer is 0, STATUS is
// already set and the caller just returns.
int newEntry(int rank, int& STATUS) {
    const int E = newShapeEntry();
    if (E == 0) {
        STATUS = SHAPE_FAILED;
        return 0;
    }
    SHP.SHRANK[E] = rank;
    return E;
}

// Neither push nor pop clears the overflow flag, so after one overflow later calls on the same
// stack fail too.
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
    // The call code tells which optional arguments exist: 734 has SHAPE alone, 735 adds PAD, 736
    // adds ORDER, and the remaining form has both. The last argument hangs directly on RIGHT, the
    // ones before it in links.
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
        // ORDER, PAD, SHAPE and SOURCE are unstacked in this order. ORDER's length must be a
        // constant from 1 to 7 and, as tested below, equal to the result's rank.
        const int w = popWord(order, st);
        if (!isArrayWord(w) || shapeRank(w) != 1) return error(R_ORDER_RANK, STATUS);
        if (!extentValue(SHP.SHXTNT[w][1], n) || n < 1 || n > 7) return error(R_ORDER_SIZE, STATUS);
    }
    if (pad != 0 && !isArrayWord(popWord(pad, st))) return error(R_PAD, STATUS);
    const int shapeWord = isShapedOperand(shape) ? st.top() : 0;
    if (!isArrayWord(shapeWord) || shapeRank(shapeWord) != 1) return error(R_SHAPE_RANK, STATUS);
    int R = 0;
    // The length of SHAPE is the rank of the result, so it has to be known now: SHAPE = (/2, 3,
    // 4/) has extent 3 and gives rank 3. An unknown length reads as -1 and fails the range test.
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
        // A constructor with one implied DO over a literal repeats that value: with 5 and R = 3
        // each extent is 5 and the size is 125.
        if (m == 1 && isTreeNode(first) && TREE.VARIETY[first] == TK_IMPDOLIST && intLeaf(TREE.LEFT[first], c)) {
            const int x = constantExtentOf(c);
            for (int d = 1; d <= R; ++d) SHP.SHXTNT[E][d] = x;
            size = 1;
            for (int d = 1; d <= R; ++d) size *= c;
        } else {
            size = 1;
            static TokenString s;
            // Otherwise item d is the extent of dimension d. The size is multiplied up while the
            // items are constants; the first one that is not ends the loop with size -1.
            for (int d = 1; d <= R; ++d) {
                const int item = d <= m ? items[d] : 0;
                if (!s.fromTree(item)) {
                    if (s.full) return full(STATUS);
                    size = -1;
                    break;
                }
                s.end();
                int len = s.n;
                SHP.SHXTNT[E][d] = sotbKeepingTree(len, s.tok, s.pnt);
                int v = 0;
                if (size >= 0 && s.n == 1 && s.tok[1] == NCONST && UTISIC(1, s.tok, s.pnt, v)) size *= v;
                else size = -1;
                if (size < 0) break;
            }
        }
    }
    // The loop above may have stopped with some extents not entered, so unless the size is known
    // and positive the whole entry is filled with the unknown extent.
    if (size <= 0) {
        size = -1;
        for (int d = 1; d <= R; ++d) SHP.SHXTNT[E][d] = unknown;
    }
    // Without PAD the source has to supply all the elements: SHAPE = (/2, 3/) needs 6, so a source
    // of extent 5 is refused. One source extent that is not a known constant makes have -1 and
    // skips the test.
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
        // A constructor of R constants is written as these constants and a TK_ARRCONS token that
        // carries the count, hence R + 1 tokens.
        ok = ok && o.n == R + 1 && o.tok[o.n] == TK_ARRCONS && o.pnt[o.n] == R;
        bool seen[SHAPE_RANK_MAX + 2] = {};
        // seen makes sure that perm is a permutation of 1 to R; a repeated value such as (/1, 1/)
        // leaves the call to expansion.
        for (int j = 1; j <= R && ok; ++j) {
            int one[2] = {0, o.tok[j]}, onep[2] = {0, o.pnt[j]}, v = 0;
            ok = o.tok[j] == NCONST && UTISIC(1, one, onep, v) && v >= 1 && v <= R && !seen[v];
            if (ok) seen[v] = true, perm[j] = v;
        }
        // Source dimension j feeds result dimension perm[j], so both must have the same extent
        // entry. A source (3,4) with SHAPE (/4, 3/) and ORDER (/2, 1/) passes: result extent 2 is
        // 3 like source extent 1, and result extent 1 is 4 like source extent 2.
        for (int j = 1; j <= R && ok; ++j)
            ok = j <= shapeRank(sourceWord) && SHP.SHXTNT[E][perm[j]] == SHP.SHXTNT[sourceWord][j];
        if (ok) {
            ASW.EXPANSION = false;
            int asmind[SHAPE_RANK_MAX + 1], extexp[SHAPE_RANK_MAX + 1];
            // Read from copies, as writing slot perm[j] in place would destroy a value that a
            // later j still has to move.
            std::copy(ASW.ASMIND, ASW.ASMIND + SHAPE_RANK_MAX + 1, asmind);
            std::copy(ASW.EXTEXP, ASW.EXTEXP + SHAPE_RANK_MAX + 1, extexp);
            for (int j = 1; j <= R; ++j) {
                ASW.ASMIND[perm[j]] = asmind[j];
                ASW.EXTEXP[perm[j]] = extexp[j];
            }
            if (ASW.REWRITE) {
                int from[SHAPE_RANK_MAX + 1] = {}, to[SHAPE_RANK_MAX + 1] = {};
                // With ORDER (/2, 1/) a source indexed by variables 1 and 2 gets variables 2 and
                // 1.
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

// Stores the number as a one-token string and returns its table entry, which is what SHXTNT holds,
// not the number itself.
int constantExtentOf(int value) {
    int pos = ECINT(value);
    int tok[3] = {0, NCONST, NEOL}, pnt[3] = {0, pos, 0};
    int n = 1;
    return ESOTEXT(n, tok, pnt);
}

void ASCFRS(int CALL, ShapeStack& st, int& RESULT, int& STATUS) {
    Trace trace{"ASCFRS"};
    // The flag is shared with the other calls of the walk. It is set before reshape, which may
    // clear it for this call alone, and set again afterwards if it was on before.
    const bool before = ASW.EXPANSION;
    ASW.EXPANSION = true;
    reshape(CALL, st, RESULT, STATUS);
    if (before) ASW.EXPANSION = true;
}

void ASCFTP(int CALL, ShapeStack& st, int&, int& STATUS) {
    Trace trace{"ASCFTP"};
    const int arg = argumentValue(TREE.LEFT[CALL]);
    // An unshaped argument has no word yet; a 0 is pushed so that the call still has one when the
    // error below is reported.
    if (!isShapedOperand(arg) && !pushWord(st, 0, STATUS)) return;
    if (st.depth == 0 || st.top() == 0) return error(R_NOT_ARRAY, STATUS);
    const int A = st.top();
    if (shapeRank(A) != 2) return error(R_TRANSPOSE_RANK, STATUS);
    const int E = newEntry(2, STATUS);
    if (E == 0) return;
    SHP.SHXTNT[E][1] = SHP.SHXTNT[A][2];
    SHP.SHXTNT[E][2] = SHP.SHXTNT[A][1];
    st.w[st.depth] = E;
    // The index data of the two dimensions trade places like the extents, whatever the mode; only
    // the change to the tree depends on REWRITE.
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
    // NCOPIES becomes the extent of the new dimension as a string, so it need not be constant.
    const int extent = sotbKeepingTree(len, N.tok, N.pnt);
    if (popWord(dim, st) != 0) return error(R_DIM, STATUS);
    int d = 0;
    if (isTreeNode(dim) && isTreeLeaf(dim) && TREE.VARIETY[dim] == NCONST) {
        int type = 0, array = 0;
        TREETV(dim, type, array);
        if (baseType(type) != TINT || !intLeaf(dim, d)) return error(R_DIM_TYPE, STATUS);
    } else {
        // Without a literal DIM the place of the new dimension is open, so the call cannot be
        // replaced by re-indexing.
        ASW.EXPANSION = true;
    }
    const int S = popWord(source, st);
    const int r = shapeRank(S);
    if (r >= 7) return error(R_SOURCE_RANK, STATUS);
    // The second half keeps a literal DIM of 0 known, so that the range test refuses it; d alone
    // could not tell it from a DIM that is no literal.
    const bool known = d != 0 || (isTreeNode(dim) && isTreeLeaf(dim) && TREE.VARIETY[dim] == NCONST);
    if (known && (d < 1 || d > r + 1)) return error(R_DIM_VALUE, STATUS);
    const int E = newEntry(r + 1, STATUS);
    if (E == 0) return;
    if (known) {
        // Dimensions from d on move up by one: a source (3,4) with DIM 2 and NCOPIES 5 gives
        // (3,5,4).
        for (int k = 1; k <= r; ++k) SHP.SHXTNT[E][k < d ? k : k + 1] = SHP.SHXTNT[S][k];
        SHP.SHXTNT[E][d] = extent;
    } else {
        // With DIM open, the extents are certain only if each source extent is the NCOPIES entry,
        // for then the place makes no difference. A scalar source passes, and its one new
        // dimension gets NCOPIES.
        bool same = true;
        for (int k = 1; k <= r; ++k) same = same && SHP.SHXTNT[S][k] == extent;
        const int x = same ? extent : unknownExtent();
        for (int k = 1; k <= r + 1; ++k) SHP.SHXTNT[E][k] = x;
    }
    if (!pushWord(st, E, STATUS)) return;
    if (!ASW.EXPANSION && known) {
        // From the top down, so that no slot is overwritten before it has been moved.
        for (int k = r; k >= d; --k) {
            ASW.ASMIND[k + 1] = ASW.ASMIND[k];
            ASW.EXTEXP[k + 1] = ASW.EXTEXP[k];
        }
        ASW.ASMIND[d] = 0;
        ASW.EXTEXP[d] = 0;
        int pos = 0;
        if (ASEVCP(N.n, N.tok, N.pnt, pos)) {
            // A constant NCOPIES is stored as its negated constant-table position. EXTEXP stays 0
            // for a literal and otherwise gets the expression; if NCOPIES is not constant, both
            // slots stay 0.
            ASW.ASMIND[d] = -pos;
            ASW.EXTEXP[d] = N.n == 1 && N.tok[1] == NCONST ? 0 : EXPADD(N.n, N.tok, N.pnt);
        }
        if (ASW.REWRITE) {
            int from[SHAPE_RANK_MAX + 1] = {}, to[SHAPE_RANK_MAX + 1] = {}, c = 0;
            // With DIM 2 a source indexed by variables 1 and 2 gets 1 and 3. Variable 2 then no
            // longer indexes it, so the same element repeats along the new dimension.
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

// ---------------------------------------------------------------------------
// Inquiry, location and rearranging intrinsics.

namespace zolt {

// Holds the operand entries of the latest MATMUL. ASCFMM fills it before its rank and extent
// tests, so it is set even when the call is then refused.
MatmulOperands ASMMOP;

void resetMatmulOperands() { ASMMOP = MatmulOperands{}; }

namespace {

constexpr int R_INPUT_RANK = 22, R_VECTOR_PACK = 23, R_ARRAY_SCALAR = 24, R_VECTOR_UNPACK = 25,
              R_MASK_ARRAY = 26, R_MASK_FIELD = 27, R_MERGE = 21, R_MATMUL_RANKS = 19, R_MATMUL_EXTENTS = 20,
              R_EXTENTS_MAY_DIFFER = 8, R_DIM_EXCEEDS = 13, R_SHIFT = 42, R_BOUNDARY = 43, R_SIZE_ARG = 98,
              R_ASSUMED_SIZE = 99;
constexpr int F90_TRANSFER = 1800;

void fail(int record, int& STATUS) {
    asMessage(MSG_S, record, 0);
    STATUS = SHAPE_ERROR;
}

// The warning belongs to the check pass, but STATUS is marked in any pass; a status already set is
// left alone.
void mayDiffer(int& STATUS) {
    if (ASW.CHECKPASS) asMessage(MSG_W, R_EXTENTS_MAY_DIFFER, 0);
    if (STATUS == SHAPE_OK) STATUS = SHAPE_UNPROVED;
}

// The statement is left as written by a scalarising pass; the checks pass
// over it.
void leaveAsWritten(const char* insert) {
    // STOPPED is set in any pass, while a message is given only outside the check and rank-only
    // passes.
    ASW.STOPPED = true;
    if (ASW.CHECKPASS || ASW.RANKONLY) return;
    if (insert != nullptr) asMesout(MSG_T, 41, insert, -1);
    else cannotSize();
}

int typeOf(int node) {
    int type = 0, array = 0;
    if (isTreeNode(node)) TREETV(node, type, array);
    return type;
}

bool omittedArg(int node) {
    // An omitted argument is either no node at all or a leaf NDUM3 that holds its place.
    return !isTreeNode(node) || (isTreeLeaf(node) && TREE.VARIETY[node] == NDUM3);
}

bool assumedLast(int w) {
    int v = 0;
    const int r = shapeRank(w);
    return r >= 1 && extentValue(SHP.SHXTNT[w][r], v) && v == -1;
}

// The arguments of a call: LEFT, then the links under RIGHT.
int callArgs(int CALL, int* args, int max) {
    const int n = itemsOf(CALL, args, max);
    for (int k = 1; k <= n; ++k) args[k] = argumentValue(args[k]);
    return n;
}

// SIZE, UBOUND and LBOUND: ARRAY and DIM checked, DIM's word popped; the
// word of ARRAY, 0 after an error.
int arrayAndDim(int CALL, bool withDim, bool size, ShapeStack& st, int& STATUS) {
    // On success ARRAY's word is left on top, for the caller to overwrite with the word of the
    // result.
    const int array = argumentValue(TREE.LEFT[CALL]);
    const int dim = withDim ? argumentValue(TREE.RIGHT[CALL]) : 0;
    if (!isShapedOperand(array)) {
        fail(R_ARRAY_SCALAR, STATUS);
        return 0;
    }
    if (withDim && isShapedOperand(dim)) {
        const int w = st.top();
        if (w > 0 && shapeRank(w) > 0) {
            fail(R_DIM_VALUE, STATUS);
            return 0;
        }
        st.pop();
    }
    const int w = st.top();
    const int r = shapeRank(w);
    if (w < 1 || r < 1) {
        fail(R_ARRAY_SCALAR, STATUS);
        return 0;
    }
    if (size && !withDim && !ASW.RANKONLY && assumedLast(w)) {
        fail(R_ASSUMED_SIZE, STATUS);
        return 0;
    }
    if (withDim) {
        if (baseType(typeOf(dim)) != TINT) {
            fail(R_DIM_TYPE, STATUS);
            return 0;
        }
        int v = 0;
        // DIM's value is tested only if it is a literal. For SIZE of an array whose extents are 3
        // and -1, DIM 1 passes and DIM 2 is refused.
        if (intLeaf(dim, v)) {
            if (v > r) {
                fail(R_DIM_EXCEEDS, STATUS);
                return 0;
            }
            if (size && !ASW.RANKONLY && v == r && assumedLast(w)) {
                fail(R_ASSUMED_SIZE, STATUS);
                return 0;
            }
        }
    }
    return w;
}

// An element size of TRANSFER: VALUE when constant (true), else the
// length expression in S (false). KNOWN false when it cannot be told.
bool elementSize(int node, int& value, TokenString& S, bool& known, bool& derived) {
    // With known set, true means the size is in value and false that it is the string S. With
    // known unset neither may be used, and derived singles out the derived types.
    known = true;
    derived = false;
    S.n = 0;
    const int type = typeOf(node);
    if (type == TDERIV) {
        derived = true;
        known = false;
        return false;
    }
    if (type != TCHAR && type != TNCHAR) {
        value = std::max(1, typeBytes(type));
        return true;
    }
    if (isTreeNode(node) && isTreeLeaf(node) && TREE.VARIETY[node] == NCONST) {
        value = CHARCNT(TREE.LEFT[node]);
        // A length of 0 counts as unknown, which also keeps ASCFTRFR from dividing by it.
        known = value > 0;
        return true;
    }
    if (isTreeNode(node) && isTreeLeaf(node) && TREE.VARIETY[node] == NIDENT) {
        const int s = TREE.LEFT[node];
        // A positive Dlen is the constant-table position of the length, a negative one the negated
        // number of a stored length expression.
        const int d = s >= 1 && s <= SYM_LAST ? SYM.Dlen[s] : 0;
        if (d > 0 && ctInRange(d) && ctIsInt(d)) {
            value = ctValue(d);
            known = value > 0;
            return true;
        }
        if (d < 0) {
            int n = 0;
            SFTGET(-d, S.tok, S.pnt, n);
            S.n = n;
            known = n > 0;
            return false;
        }
    }
    known = false;
    return false;
}

}  // namespace

void ASCFSH(int CALL, ShapeStack& st, int& RESULT, int& STATUS) {
    Trace trace{"ASCFSH"};
    const int source = argumentValue(TREE.LEFT[CALL]);
    const int E = newEntry(1, STATUS);
    if (E == 0) return;
    const bool shaped = isShapedOperand(source);
    const int w = shaped ? st.top() : 0;
    SHP.SHXTNT[E][1] = constantExtentOf(w != 0 ? shapeRank(w) : 1);
    if (ASW.FINDCALL) RESULT = w;
    // A shaped source already has a word, which is overwritten; an unshaped one has none, so the
    // call needs a new one.
    if (shaped && st.depth >= 1) st.w[st.depth] = E;
    else pushWord(st, E, STATUS);
}

void ASCFSZ(int CALL, ShapeStack& st, int& RESULT, int& STATUS) {
    Trace trace{"ASCFSZ"};
    const int w = arrayAndDim(CALL, TREE.VARIETY[CALL] == 740, true, st, STATUS);
    if (w == 0) return;
    if (ASW.FINDCALL) RESULT = w;
    st.w[st.depth] = 0;
}

void ASCFUB(int CALL, ShapeStack& st, int& RESULT, int& STATUS) {
    Trace trace{"ASCFUB"};
    const int code = TREE.VARIETY[CALL];
    const bool withDim = code == 751 || code == 753;
    const int w = arrayAndDim(CALL, withDim, false, st, STATUS);
    if (w == 0) return;
    if (ASW.FINDCALL) RESULT = w;
    // With DIM the result is one bound, a scalar; without it a vector with one bound per
    // dimension, so extent 3 for an array of rank 3.
    if (withDim) {
        st.w[st.depth] = 0;
        return;
    }
    const int E = newEntry(1, STATUS);
    if (E == 0) return;
    SHP.SHXTNT[E][1] = constantExtentOf(shapeRank(w));
    st.w[st.depth] = E;
}

void ASCFML(int CALL, ShapeStack& st, int& RESULT, int& STATUS) {
    Trace trace{"ASCFML"};
    int slots[12] = {}, n = 0, err = 0;
    FXKYWD(CALL, n, slots, err);
    if (err != 0 && STATUS == SHAPE_OK) STATUS = SHAPE_UNPROVED;
    const int array = slots[1], mask = n >= 2 ? slots[2] : 0;
    int list[66] = {}, count = 0;
    ASLARX(CALL, count, list);
    if (count > st.depth) return fail(R_NOT_ARRAY, STATUS);
    // -1 means that the argument has no word on the stack; 0 could not say that, since it is the
    // word of a shaped operand that turned out scalar.
    int aw = -1, mw = -1;
    for (int p = 1; p <= count; ++p) {
        // The list runs from the last argument back, so its item p owns the p-th word from the
        // top.
        if (list[p] == array) aw = st.w[st.depth - (p - 1)];
        if (list[p] == mask && mask != 0) mw = st.w[st.depth - (p - 1)];
    }
    if (aw < 0 || shapeRank(aw) == 0) return fail(R_INPUT_RANK, STATUS);
    if (mw >= 0) {
        // ASCFND folds the two words it finds on top, so it gets copies to test the mask against
        // the array. Resetting depth drops the folded word and leaves the arguments' own words for
        // pop(count).
        const int depth = st.depth;
        st.push(aw);
        st.push(mw);
        ASCFND(mask, array, st, STATUS);
        st.depth = depth;
        if (STATUS == SHAPE_ERROR || STATUS == SHAPE_FAILED) return;
    }
    const int E = newEntry(1, STATUS);
    if (E == 0) return;
    SHP.SHXTNT[E][1] = constantExtentOf(shapeRank(aw));
    st.pop(count);
    if (ASW.FINDCALL) RESULT = aw;
    pushWord(st, E, STATUS);
}

void ASCFMG(int CALL, ShapeStack& st, int& RESULT, int& STATUS) {
    Trace trace{"ASCFMG"};
    int args[4] = {};
    if (callArgs(CALL, args, 3) != 3) return fail(R_NOT_ARRAY, STATUS);
    // The declarators are evaluated from left to right, so the words come off from the third
    // argument to the first; another order would mix them up.
    const int m = popWord(args[3], st), f = popWord(args[2], st), t = popWord(args[1], st);
    // A scalar fits any mask, so only array operands are compared with it. A certain difference is
    // an error; a possible one is reported once for both.
    if (isArrayWord(m)) {
        int cf = SHAPES_CONFORM, ct = SHAPES_CONFORM;
        if (isArrayWord(f)) {
            ASSHCP(f, m, cf);
            if (cf == SHAPES_DIFFER) return fail(R_MERGE, STATUS);
        }
        if (isArrayWord(t)) {
            ASSHCP(t, m, ct);
            if (ct == SHAPES_DIFFER) return fail(R_MERGE, STATUS);
        }
        if (cf != SHAPES_CONFORM || ct != SHAPES_CONFORM) mayDiffer(STATUS);
    }
    // The second argument gives the shape if it is an array, then the first; with two scalars the
    // mask does.
    const int w = isArrayWord(f) ? f : (isArrayWord(t) ? t : m);
    if (ASW.FINDCALL) RESULT = w;
    pushWord(st, w, STATUS);
}

void ASCFMM(int CALL, ShapeStack& st, int&, int& STATUS) {
    Trace trace{"ASCFMM"};
    const int a = argumentValue(TREE.LEFT[CALL]), b = argumentValue(TREE.RIGHT[CALL]);
    if (!isShapedOperand(a) || !isShapedOperand(b) || st.depth < 2 || st.top() == 0)
        return fail(R_NOT_ARRAY, STATUS);
    const int A = st.w[st.depth - 1], B = st.top();
    ASMMOP.A = A;
    ASMMOP.B = B;
    const int ra = shapeRank(A), rb = shapeRank(B);
    int ia = 0, ib = 0;
    // ia and ib are the extents summed over and must agree: for (2,3) by (3,4) both are 3. A
    // vector has only its one extent to offer.
    if (ra == 2 && rb == 2) ia = SHP.SHXTNT[A][2], ib = SHP.SHXTNT[B][1];
    else if (ra == 1 && rb == 2) ia = SHP.SHXTNT[A][1], ib = SHP.SHXTNT[B][1];
    else if (ra == 2 && rb == 1) ia = SHP.SHXTNT[A][2], ib = SHP.SHXTNT[B][1];
    else return fail(R_MATMUL_RANKS, STATUS);
    if (ASUNKN(ia) || ASUNKN(ib)) {
        mayDiffer(STATUS);
    } else if (ia != ib) {
        static TokenString x, y;
        int nx = 0, ny = 0;
        SOTGET(ia, x.tok, x.pnt, nx);
        SOTGET(ib, y.tok, y.pnt, ny);
        int diff = 0;
        if (nx > 0 && ny > 0) EXPCMP(x.tok, x.pnt, nx, y.tok, y.pnt, ny, diff, TREE.NODCNT);
        else diff = EXPCMP_UNKNOWN;
        if (diff == EXPCMP_UNKNOWN) {
            mayDiffer(STATUS);
        } else if (diff != 0) {
            static TokenString d;
            int nd = 0;
            SOTGET(std::abs(diff), d.tok, d.pnt, nd);
            int v = 0;
            if (nd >= 1 && d.tok[1] == NCONST && !(nd == 1 && UTISIC(1, d.tok, d.pnt, v) && v == 0))
                return fail(R_MATMUL_EXTENTS, STATUS);
            mayDiffer(STATUS);
        }
    }
    const int E = newEntry(ra == 2 && rb == 2 ? 2 : 1, STATUS);
    if (E == 0) return;
    // The summed dimension drops out: (2,3) by (3,4) gives (2,4), a vector of 3 by (3,4) gives
    // extent 4, and (2,3) by a vector of 3 gives extent 2.
    if (ra == 2 && rb == 2) {
        SHP.SHXTNT[E][1] = SHP.SHXTNT[A][1];
        SHP.SHXTNT[E][2] = SHP.SHXTNT[B][2];
        ASW.MATMUL = true;
    } else if (ra == 1) {
        SHP.SHXTNT[E][1] = SHP.SHXTNT[B][2];
    } else {
        SHP.SHXTNT[E][1] = SHP.SHXTNT[A][1];
    }
    st.pop(2);
    pushWord(st, E, STATUS);
}

void ASCFPK(int CALL, ShapeStack& st, int& RESULT, int& STATUS) {
    Trace trace{"ASCFPK"};
    const int code = TREE.VARIETY[CALL];
    const int array = argumentValue(TREE.LEFT[CALL]);
    int mask = argumentValue(TREE.RIGHT[CALL]), vector = 0;
    if (code == 731) {
        const int link = TREE.RIGHT[CALL];
        if (!isTreeNode(link) || TREE.VARIETY[link] != TK_ARGLINK) return fail(R_NOT_ARRAY, STATUS);
        mask = argumentValue(TREE.LEFT[link]);
        vector = argumentValue(TREE.RIGHT[link]);
    }
    // How many mask elements are true is not known here, so the extent stays unknown unless
    // VECTOR, present with code 731, sets it.
    int extent = unknownExtent();
    if (code == 731) {
        const int v = popWord(vector, st);
        if (!isArrayWord(v) || shapeRank(v) != 1) return fail(R_VECTOR_PACK, STATUS);
        extent = SHP.SHXTNT[v][1];
    }
    const bool ms = isShapedOperand(mask);
    // The mask is the later argument, so the array's word lies below the mask's if that is shaped
    // and on top if not.
    const int aw = !isShapedOperand(array) ? 0 : (ms ? (st.depth >= 2 ? st.w[st.depth - 1] : 0) : st.top());
    if (aw < 1 || shapeRank(aw) < 1) return fail(R_ARRAY_SCALAR, STATUS);
    // Tests the mask against the array and folds their words into one, which the result's entry
    // then replaces.
    ASCFND(mask, array, st, STATUS);
    if (STATUS == SHAPE_ERROR || STATUS == SHAPE_FAILED) return;
    const int E = newEntry(1, STATUS);
    if (E == 0) return;
    SHP.SHXTNT[E][1] = extent;
    if (st.depth >= 1) st.w[st.depth] = E;
    if (ASW.FINDCALL) RESULT = E;
}

void ASCFUP(int CALL, ShapeStack& st, int& RESULT, int& STATUS) {
    Trace trace{"ASCFUP"};
    int args[4] = {};
    if (callArgs(CALL, args, 3) != 3) return fail(R_NOT_ARRAY, STATUS);
    const int f = popWord(args[3], st), m = popWord(args[2], st);
    static TokenString s;
    // A mask that is the constant CT_TRUE has no shape to give, so the mask tests are skipped and
    // the field's word becomes the result.
    const bool constantTrue = s.fromTree(args[2]) && s.n == 1 && s.tok[1] == NCONST && s.pnt[1] == CT_TRUE;
    const int v = isShapedOperand(args[1]) ? st.top() : 0;
    if (!isShapedOperand(args[1]) && !pushWord(st, 0, STATUS)) return;
    if (v < 1 || shapeRank(v) != 1) return fail(R_VECTOR_UNPACK, STATUS);
    if (!constantTrue && (m == 0 || shapeRank(m) == 0)) return fail(R_MASK_ARRAY, STATUS);
    if (isArrayWord(f) && !constantTrue) {
        int c = SHAPES_CONFORM;
        ASSHCP(f, m, c);
        if (c == SHAPES_DIFFER) return fail(R_MASK_FIELD, STATUS);
    }
    const int w = constantTrue ? f : m;
    st.w[st.depth] = w;
    if (ASW.FINDCALL) RESULT = w;
}

void ASCFES(int CALL, ShapeStack& st, int&, int& STATUS) {
    Trace trace{"ASCFES"};
    const int code = TREE.VARIETY[CALL];
    const int array = argumentValue(TREE.LEFT[CALL]);
    const int link = TREE.RIGHT[CALL];
    int shift = 0, boundary = 0, dim = 0;
    // With code 745 BOUNDARY comes between SHIFT and DIM; with the other codes the item after
    // SHIFT is DIM. Without a link the right node is SHIFT itself.
    if (isTreeNode(link) && TREE.VARIETY[link] == TK_ARGLINK) {
        shift = argumentValue(TREE.LEFT[link]);
        const int rest = TREE.RIGHT[link];
        if (code == 745 && isTreeNode(rest) && TREE.VARIETY[rest] == TK_ARGLINK) {
            boundary = argumentValue(TREE.LEFT[rest]);
            dim = argumentValue(TREE.RIGHT[rest]);
        } else if (code == 745) {
            boundary = argumentValue(rest);
        } else {
            dim = argumentValue(rest);
        }
    } else {
        shift = argumentValue(link);
    }
    const bool dimGiven = !omittedArg(dim), boundaryGiven = !omittedArg(boundary);
    const int dw = dimGiven ? popWord(dim, st) : 0;
    const int bw = boundaryGiven ? popWord(boundary, st) : 0;
    const int sw = popWord(shift, st);
    if (!isShapedOperand(array)) {
        pushWord(st, 0, STATUS);
        return fail(R_ARRAY_SCALAR, STATUS);
    }
    // The array's word is read and stays on top: a shift keeps the shape, so it serves as the word
    // of the call.
    const int aw = st.top();
    const int r = shapeRank(aw);
    if (aw < 1 || r < 1) return fail(R_ARRAY_SCALAR, STATUS);
    if (dimGiven) {
        int v = 0;
        if (typeOf(dim) != TINT) return fail(R_DIM, STATUS);
        // A DIM that has a word needs the word 0. Otherwise only a literal can be tested, and it
        // must lie from 1 to the rank.
        if (isShapedOperand(dim) ? dw != 0 : (intLeaf(dim, v) && (v < 1 || v > r))) return fail(R_DIM, STATUS);
    }
    if (typeOf(shift) != TINT) return fail(R_SHIFT, STATUS);
    // SHIFT may have at most one dimension less than the array, so rank 2 for an array of rank 3;
    // BOUNDARY follows the same limit.
    if (sw >= 1 && shapeRank(sw) > r - 1) return fail(R_SHIFT, STATUS);
    if (code == 745 && boundaryGiven && bw >= 1 && shapeRank(bw) > r - 1) return fail(R_BOUNDARY, STATUS);
}

void ASCFTRFR(int CALL, ShapeStack& st, int& RESULT, int& STATUS) {
    Trace trace{"ASCFTRFR"};
    int slots[12] = {}, n = 0, err = 0;
    FXKYWD(CALL, n, slots, err);
    if (err != 0 && STATUS == SHAPE_OK) STATUS = SHAPE_UNPROVED;
    const int source = slots[1], mold = n >= 2 ? slots[2] : 0, size = n >= 3 ? slots[3] : 0;
    int list[66] = {}, count = 0;
    ASLARX(CALL, count, list);
    if (count > st.depth) return fail(R_NOT_ARRAY, STATUS);
    int sw = 0, mw = 0, zw = -1;
    for (int p = 1; p <= count; ++p) {
        const int w = st.w[st.depth - (p - 1)];
        if (list[p] == source) sw = w;
        if (list[p] == mold && mold != 0) mw = w;
        if (list[p] == size && size != 0) zw = w;
    }
    const bool sized = !omittedArg(size);
    if (sized && ((zw >= 0 && shapeRank(zw) != 0) || baseType(typeOf(size)) != TINT))
        return fail(R_SIZE_ARG, STATUS);
    st.pop(count);
    // Stays 0, a scalar result, when SIZE is absent and MOLD is scalar. A given SIZE is the extent
    // itself; an array MOLD without it needs the element sizes.
    int word = 0;
    if (sized) {
        static TokenString z;
        if (!z.fromTree(size)) return full(STATUS);
        z.end();
        int len = z.n;
        const int E = newEntry(1, STATUS);
        if (E == 0) return;
        SHP.SHXTNT[E][1] = sotbKeepingTree(len, z.tok, z.pnt);
        word = E;
    } else if (mw != 0 && shapeRank(mw) != 0) {
        static TokenString ss, sm;
        int vs = 0, vm = 0;
        bool ks = true, km = true, ds = false, dm = false;
        const bool cs = elementSize(source, vs, ss, ks, ds);
        const bool cm = elementSize(mold, vm, sm, km, dm);
        // A derived-type operand has no byte count here.
        if (ds || dm) return leaveAsWritten(nullptr);
        // A character operand that is neither a named variable nor a
        // constant: its length is not told here.
        if ((!ks && !cs && ss.n == 0) || (!km && !cm && sm.n == 0)) return leaveAsWritten("ASCFTRFR");
        const int E = newEntry(1, STATUS);
        if (E == 0) return;
        word = E;
        if (!ks || !km) {
            SHP.SHXTNT[E][1] = unknownExtent();
        } else if (sw == 0 || shapeRank(sw) == 0) {
            if (cs && cm) {
                // Rounded up, so that the result holds all of the source: 8 bytes into elements of
                // 3 give (3 + 8 - 1) / 3 = 3.
                SHP.SHXTNT[E][1] = constantExtentOf((vm + vs - 1) / vm);
            } else {
                static TokenString x;
                x.n = 0;
                bool ok = true;
                const auto bytes = [&](bool c, int v, const TokenString& t) {
                    return c ? x.put(NCONST, ECINT(v)) : x.append(t);
                };
                // The same formula in postfix, s m + 1 - m / with s and m the two element sizes,
                // for when at least one is an expression. A false from put or append is taken as a
                // full string.
                ok = bytes(cs, vs, ss) && bytes(cm, vm, sm) && x.put(NPLUS, 0) && x.put(NCONST, CT_INT_ONE) &&
                     x.put(NMINUS, 0) && bytes(cm, vm, sm) && x.put(NDIVID, 0);
                if (!ok) return full(STATUS);
                x.end();
                int len = x.n;
                SHP.SHXTNT[E][1] = sotbKeepingTree(len, x.tok, x.pnt);
            }
        } else {
            static TokenString N, x;
            N.n = 0;
            bool unknown = false;
            // Builds the element count as a postfix product: extents 3 and 4 give 3 4 *, so an
            // operator is due from the second extent on.
            for (int d = 1; d <= shapeRank(sw); ++d) {
                if (ASUNKN(SHP.SHXTNT[sw][d])) unknown = true;
                int m = 0;
                SOTGET(SHP.SHXTNT[sw][d], x.tok, x.pnt, m);
                x.n = m;
                if (!N.append(x) || (d > 1 && !N.put(NTIMES, 0))) return full(STATUS);
            }
            if (unknown) {
                SHP.SHXTNT[E][1] = unknownExtent();
            } else {
                int len = N.n;
                const int root = TREE.ROOT;
                if (len > 1) EXPCLN(N.tok, N.pnt, len, TREE.NODCNT);
                TREE.ROOT = root;
                N.n = len;
                int v = 0;
                if (cs && cm && UTISIC(N.n, N.tok, N.pnt, v) && N.n == 1) {
                    // Ten elements of 4 bytes into elements of 8 give (10 * 4 + 8 - 1) / 8 = 5.
                    SHP.SHXTNT[E][1] = constantExtentOf((v * vs + vm - 1) / vm);
                } else {
                    x.n = 0;
                    const auto put = [&](bool c, int val, const TokenString& t) {
                        return c ? x.put(NCONST, ECINT(val)) : x.append(t);
                    };
                    // In postfix this is N s * m + 1 - m /, the element count times the source's
                    // element size, rounded up to whole elements of MOLD.
                    const bool ok = x.append(N) && put(cs, vs, ss) && x.put(NTIMES, 0) && put(cm, vm, sm) &&
                                    x.put(NPLUS, 0) && x.put(NCONST, CT_INT_ONE) && x.put(NMINUS, 0) &&
                                    put(cm, vm, sm) && x.put(NDIVID, 0);
                    if (!ok) return full(STATUS);
                    x.end();
                    int xl = x.n;
                    SHP.SHXTNT[E][1] = sotbKeepingTree(xl, x.tok, x.pnt);
                }
            }
        }
    }
    if (ASW.FINDCALL) RESULT = word;
    pushWord(st, word, STATUS);
}

// True says only that the code belongs to one of these rules, even if that rule failed, so the
// caller has to look at STATUS. For other codes nothing is touched.
bool ASCFXR(int CALL, ShapeStack& st, int& RESULT, int& STATUS) {
    const int code = TREE.VARIETY[CALL];
    switch (code) {
        case 738: ASCFSH(CALL, st, RESULT, STATUS); return true;
        case 739: case 740: ASCFSZ(CALL, st, RESULT, STATUS); return true;
        case 750: case 751: case 752: case 753: ASCFUB(CALL, st, RESULT, STATUS); return true;
        case 1764: case 1769: ASCFML(CALL, st, RESULT, STATUS); return true;
        case 727: ASCFMG(CALL, st, RESULT, STATUS); return true;
        case 729: ASCFMM(CALL, st, RESULT, STATUS); return true;
        case 730: case 731: ASCFPK(CALL, st, RESULT, STATUS); return true;
        case 732: ASCFUP(CALL, st, RESULT, STATUS); return true;
        case 744: case 745: case 746: ASCFES(CALL, st, RESULT, STATUS); return true;
        case F90_TRANSFER: ASCFTRFR(CALL, st, RESULT, STATUS); return true;
        default: return false;
    }
}

}  // namespace zolt
