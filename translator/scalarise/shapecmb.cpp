/*
 * Decides whether operand shapes fit together and which shape an operation takes. A shape is a
 * word, 0 for a scalar or else an entry whose rank and extents lie in SHP; the walk pushes the
 * words in operand order, so the right operand's word lies on top. The conformance routines settle
 * a pair of extents through compareExtents and differ in what they do with the answer: ASCFND and
 * ASCFRL give messages and update the stack, while ASSHCP and ASCFND1 return a code. The work
 * strings are static and count from 1.
 */
#include "scalarise/shapecmb.h"

#include "core/msg.h"
#include "core/symbits.h"
#include "core/symtab.h"
#include "core/trace.h"
#include "core/runstate.h"
#include "core/ctab.h"
#include "expr/expcln.h"
#include "expr/exprcmp.h"
#include "core/exptab.h"
#include "expr/sotb.h"
#include "core/tokens.h"
#include "expr/tree.h"
#include "expr/typexp.h"
#include "scalarise/ascf8x.h"
#include "scalarise/shape.h"

namespace zolt {

namespace {

// Token limit of the work strings. The arrays have WORK + 2 slots because slot 0 is unused and
// ASSHCH writes an NEOL behind the last token, at index 2501 when 2500 are used.
constexpr int WORK = 2500;

// The token string of a subtree; 0 tokens for a node that is none.
int subtreeString(int node, int* tok, int* pnt) {
    int n = 0;
    if (isTreeNode(node)) TRETRV(node, tok, pnt, n, WORK);
    // An overlong string counts as none, so runTimeShaped answers false and ASCFRL leaves the call
    // unrewritten.
    return n > WORK ? 0 : n;
}

bool runTimeShaped(int node) {
    static int tok[WORK + 2], pnt[WORK + 2];
    const int n = subtreeString(node, tok, pnt);
    return n > 0 && ASCHKA(n, tok, pnt);
}

// The value of a one-token integer constant string.
bool integerConstant(int n, const int* tok, const int* pnt, int& value) {
    return UTISIC(n, tok, pnt, value);
}

// Differ alone proves a mismatch; the users here treat Unknown and MayDiffer alike.
enum class ExtentOrder { Same, Unknown, Differ, MayDiffer };

// Compares two extents: the same number, a run-time extent, a nonzero
// constant difference, or a difference the strings cannot settle.
// Named constants are put in first when asked.
ExtentOrder compareExtents(int a, int b, bool constants) {
    if (a == b) return ExtentOrder::Same;
    if (ASUNKN(a) || ASUNKN(b)) return ExtentOrder::Unknown;
    static int ta[WORK + 2], pa[WORK + 2], tb[WORK + 2], pb[WORK + 2];
    int na = 0, nb = 0;
    SOTGET(a, ta, pa, na);
    SOTGET(b, tb, pb, nb);
    if (na < 1 || nb < 1) return ExtentOrder::MayDiffer;
    const int root = TREE.ROOT;
    if (constants) {
        bool replaced = false;
        // Works on the fetched copies, so the stored entries keep their names. A token for N, a
        // named constant of value 10, becomes the constant 10, and a longer string is then folded
        // by EXPCLN.
        const auto put = [&](int* t, int* p, int n) {
            for (int k = 1; k <= n; ++k) {
                const int s = p[k];
                if (t[k] != NIDENT || s < 1 || s > SYM_LAST || SYM.Kd[s] != KCPARM || SYM.Ptkd[s] <= 0) continue;
                t[k] = NCONST;
                p[k] = SYM.Ptkd[s];
                replaced = true;
            }
        };
        put(ta, pa, na);
        put(tb, pb, nb);
        if (replaced) {
            if (na > 1) EXPCLN(ta, pa, na, TREE.NODCNT);
            if (nb > 1) EXPCLN(tb, pb, nb, TREE.NODCNT);
        }
    }
    int diff = 0;
    EXPCMP(ta, pa, na, tb, pb, nb, diff, TREE.NODCNT);
    TREE.ROOT = root;
    if (diff == 0) return ExtentOrder::Same;
    if (diff == EXPCMP_UNKNOWN) return ExtentOrder::MayDiffer;
    static int td[WORK + 2], pd[WORK + 2];
    int nd = 0;
    // EXPCMP hands back a signed table entry, whose absolute value is the entry of the difference
    // string. A lone constant 2 there gives Differ, a constant 0 gives Same, and a string such as
    // N - M stays MayDiffer.
    SOTGET(diff < 0 ? -diff : diff, td, pd, nd);
    int value = 0;
    if (nd == 1 && td[1] == NCONST) {
        if (integerConstant(nd, td, pd, value) && value == 0) return ExtentOrder::Same;
        if (pd[1] == CT_INT_ZERO) return ExtentOrder::Same;
        return ExtentOrder::Differ;
    }
    return ExtentOrder::MayDiffer;
}

// Conformance of two entries of equal rank in a combination: -4 after
// record 14, 1 when some extent could not be proved equal, else 0. The
// warning (record 8) once, when allowed.
int conformExtents(int X, int Y, bool warnAllowed) {
    // Both entries must have the rank of X, as one index runs through both. An unproved extent
    // does not end the loop, because a later dimension may still differ for certain.
    int result = 0;
    bool warned = false;
    const auto unproved = [&] {
        result = 1;
        if (warnAllowed && ASW.CHECKPASS && !warned) {
            asMessage(MSG_W, 8, 0);
            warned = true;
        }
    };
    for (int d = 1; d <= SHP.SHRANK[X]; ++d) {
        switch (compareExtents(SHP.SHXTNT[X][d], SHP.SHXTNT[Y][d], false)) {
            case ExtentOrder::Same: break;
            case ExtentOrder::Unknown:
            case ExtentOrder::MayDiffer: unproved(); break;
            case ExtentOrder::Differ:
                asMessage(MSG_S, 14, 0);
                return SHAPE_ERROR;
        }
    }
    return result;
}

// The argument nodes of a call laid out as LEFT, then a chain of links.
int argumentNodes(int call, int* args, int max) {
    // Arguments A, B, C come as LEFT = A and RIGHT = a link holding B and C, so the last argument
    // is no link and is added after the loop. Arguments beyond max are dropped; guard ends a chain
    // that runs in a circle.
    int n = 0;
    if (isTreeNode(TREE.LEFT[call]) && n < max) args[++n] = TREE.LEFT[call];
    int x = TREE.RIGHT[call];
    for (int guard = 0; isTreeNode(x) && TREE.VARIETY[x] == TK_ARGLINK && guard <= TREE_MAX; ++guard) {
        if (n < max && isTreeNode(TREE.LEFT[x])) args[++n] = TREE.LEFT[x];
        x = TREE.RIGHT[x];
    }
    if (isTreeNode(x) && n < max) args[++n] = x;
    return n;
}

int argumentValue(int node) {
    return isTreeNode(node) && TREE.VARIETY[node] == TK_KEYARG ? TREE.RIGHT[node] : node;
}

}  // namespace

// The stack ends with one word for the operation: two shaped operands fold into one, one shaped
// operand has its word reused, and with none a 0 is pushed.
void ASCFND(int RIGHT, int LEFT, ShapeStack& st, int& STATUS) {
    if (RIGHT == 0) {
        if (!isShapedOperand(LEFT)) st.push(0);
        return;
    }
    const bool rs = isShapedOperand(RIGHT), ls = isShapedOperand(LEFT);
    int X = 0, Y = 0;
    if (rs && ls) {
        Y = st.top();
        st.pop();
        X = st.top();
    } else if (rs) {
        Y = st.top();
    } else if (ls) {
        X = st.top();
    } else {
        st.push(0);
    }
    if (st.depth < 1) return;
    int& word = st.w[st.depth];
    if (X == Y || X == 0) {
        word = Y;
        return;
    }
    if (Y == 0) {
        word = X;
        return;
    }
    if (shapeRank(X) != shapeRank(Y)) {
        asMessage(MSG_S, 7, 0);
        STATUS = SHAPE_ERROR;
        return;
    }
    // An ALLOCATABLE or POINTER array on either side silences the warning, but STATUS still
    // becomes SHAPE_UNPROVED.
    const bool leftMarked = LEFT != 0 && runTimeShaped(LEFT);
    const bool rightMarked = RIGHT != 0 && runTimeShaped(RIGHT);
    const int c = conformExtents(X, Y, !leftMarked && !rightMarked);
    if (c == SHAPE_ERROR) {
        STATUS = SHAPE_ERROR;
        return;
    }
    if (c == 1 && STATUS == SHAPE_OK) STATUS = SHAPE_UNPROVED;
    // The side without run-time extents gives the better known shape: for an ALLOCATABLE A plus a
    // B of extent 10, B's word is kept.
    word = leftMarked && !rightMarked ? Y : X;
}

void ASCFRL(int CALL, ShapeStack& st) {
    Trace trace{"ASCFRL"};
    const int code = TREE.VARIETY[CALL];
    int x = TREE.LEFT[CALL], y = 0, kind = TREE.RIGHT[CALL];
    if (code == 749 && isTreeNode(kind) && TREE.VARIETY[kind] == TK_ARGLINK) {
        y = TREE.LEFT[kind];
        kind = TREE.RIGHT[kind];
    }
    // Words come off in reverse argument order: KIND, Y, then the first argument. KIND's word is
    // dropped unread, as it has no part in the shape.
    if (isShapedOperand(kind)) st.pop();
    int yw = 0, xw = 0;
    if (y != 0 && isShapedOperand(y)) {
        yw = st.top();
        st.pop();
    }
    if (isShapedOperand(x)) {
        xw = st.top();
        st.pop();
    }
    // Pushed ahead of the conformance tests, so an early return still leaves the one word that
    // stands for the call.
    st.push(yw != 0 ? yw : xw);
    if (xw != 0 && yw != 0) {
        if (shapeRank(xw) != shapeRank(yw)) {
            asMessage(MSG_S, 7, 0);
            return;
        }
        if (conformExtents(xw, yw, true) == SHAPE_ERROR) return;
    }
    if (!ASW.REWRITE) return;
    // The precision follows the KIND value; a KIND that is no constant stays.
    static int tok[WORK + 2], pnt[WORK + 2];
    const int n = subtreeString(kind, tok, pnt);
    int position = 0, value = 0;
    if (n < 1 || !ASEVCP(n, tok, pnt, position)) return;
    int one[2] = {0, NCONST}, onep[2] = {0, position};
    if (!integerConstant(1, one, onep, value)) return;
    const bool dbl = value == defaultKind(TDBLPR);
    if (code == 747) {
        TREE.VARIETY[CALL] = dbl ? NDBLE : NREAL;
        TREE.RIGHT[CALL] = 0;
    } else if (code == 748) {
        TREE.VARIETY[CALL] = dbl ? NDBLC1 : NCMPL1;
        TREE.RIGHT[CALL] = 0;
    } else if (code == 749) {
        TREE.VARIETY[CALL] = dbl ? NDBLCX : NCMPLX;
        // Y moves up into the place of the link node, which drops out together with KIND, so its
        // parent must become CALL.
        TREE.RIGHT[CALL] = y;
        if (isTreeNode(y)) TREE.PARENT[y] = CALL;
    }
    RUN.UNITCHG = true;
}

void ASCFCOLN(int TRIPLET, const ShapeStack& st, int& STATUS) {
    const int right = TREE.RIGHT[TRIPLET], left = TREE.LEFT[TRIPLET];
    const bool rs = isTreeNode(right) && isShapedOperand(right);
    const bool ls = isTreeNode(left) && isShapedOperand(left);
    // The stack is read but not popped. With both parts shaped, the right one's word lies on top
    // and the left one's just below.
    const int rw = rs ? st.top() : 0;
    const int lw = ls ? (rs ? (st.depth >= 2 ? st.w[st.depth - 1] : 0) : st.top()) : 0;
    if (shapeRank(rw) > 0 || shapeRank(lw) > 0) {
        asMessage(MSG_S, 107, 0);
        STATUS = SHAPE_ERROR;
    }
}

// Unlike in ASCFND1, a scalar against an array is SHAPES_DIFFER here. SHAPES_MAY_DIFFER does not
// end the loop, as a later dimension can still settle it as SHAPES_DIFFER.
void ASSHCP(int A, int B, int& RESULT) {
    RESULT = SHAPES_CONFORM;
    if (A == B) return;
    if (A == 0 || B == 0) {
        RESULT = shapeRank(A == 0 ? B : A) == 0 ? SHAPES_CONFORM : SHAPES_DIFFER;
        return;
    }
    if (shapeRank(A) != shapeRank(B)) {
        RESULT = SHAPES_DIFFER;
        return;
    }
    for (int d = 1; d <= shapeRank(A); ++d) {
        switch (compareExtents(SHP.SHXTNT[A][d], SHP.SHXTNT[B][d], ASW.CHECKPASS)) {
            case ExtentOrder::Same: break;
            case ExtentOrder::Unknown:
            case ExtentOrder::MayDiffer: RESULT = SHAPES_MAY_DIFFER; break;
            case ExtentOrder::Differ: RESULT = SHAPES_DIFFER; return;
        }
    }
}

int ASCFND1(int A, int B) {
    if (A == B || A == 0 || B == 0 || shapeRank(A) == 0 || shapeRank(B) == 0) return SHAPE_OK;
    if (shapeRank(A) != shapeRank(B)) return SHAPE_ERROR;
    int result = SHAPE_OK;
    for (int d = 1; d <= shapeRank(A); ++d) {
        switch (compareExtents(SHP.SHXTNT[A][d], SHP.SHXTNT[B][d], false)) {
            case ExtentOrder::Same: break;
            case ExtentOrder::Unknown:
            case ExtentOrder::MayDiffer: result = SHAPE_UNPROVED; break;
            case ExtentOrder::Differ: return SHAPE_ERROR;
        }
    }
    return result;
}

// The unknown extent is an entry that holds the single constant -1. Its token is read straight
// from SOTB at EXTENT + 1, without a copy of the string.
bool ASUNKN(int EXTENT) {
    if (EXTENT < 1 || EXTENT > SOTB_MAX || SOTB.LEN(EXTENT) != 1) return false;
    int tok[2] = {0, SOTB.TOK[EXTENT + 1]}, pnt[2] = {0, SOTB.PNT[EXTENT + 1]};
    int value = 0;
    return tok[1] == NCONST && integerConstant(1, tok, pnt, value) && value == -1;
}

bool ASCHKA(int LEN, const int* TOK, const int* PNT) {
    for (int k = 1; k <= LEN; ++k) {
        const int s = PNT[k];
        if (TOK[k] != NIDENT || s < 1 || s > SYM_LAST || SYM.Kd[s] != KARRAY) continue;
        if (symBit(2, s, BS2ALLOC) || symBit(2, s, BS2PNTRD) || symBit(3, s, BS3PTSTR)) return true;
    }
    return false;
}

// Folds a copy, so TOK and PNT stay as they are. With N a named integer constant 4, the string N 1
// + becomes 4 1 +, and EXPCLN can leave the constant 5. A token outside the permitted kinds ends
// the attempt, and POSITION is then not set.
bool ASEVCP(int LEN, const int* TOK, const int* PNT, int& POSITION) {
    constexpr int EVAL_MAX = 99;
    if (LEN < 1 || LEN > EVAL_MAX) return false;
    int tok[EVAL_MAX + 2], pnt[EVAL_MAX + 2];
    for (int k = 1; k <= LEN; ++k) {
        int t = TOK[k], p = PNT[k];
        if (t == NIDENT && p >= 1 && p <= SYM_LAST && SYM.Kd[p] == KCPARM && baseType(SYM.Ty[p]) == TINT &&
            SYM.Ptkd[p] > 0) {
            t = NCONST;
            p = SYM.Ptkd[p];
        }
        const bool allowed = t == NCONST || (t >= NPLUS && t <= F77_LAST_TOKEN) ||
                             (t >= F77_SECOND_FIRST && t <= F77_SECOND_LAST);
        if (!allowed) return false;
        tok[k] = t;
        pnt[k] = p;
    }
    tok[LEN + 1] = NEOL;
    pnt[LEN + 1] = 0;
    int n = LEN;
    if (n > 1) {
        const int root = TREE.ROOT;
        EXPCLN(tok, pnt, n, TREE.NODCNT);
        TREE.ROOT = root;
    }
    if (n != 1 || tok[1] != NCONST) return false;
    POSITION = pnt[1];
    return true;
}

void ASLARX(int CALL, int& COUNT, int* LIST) {
    COUNT = 0;
    const int t = isTreeNode(CALL) ? TREE.VARIETY[CALL] : 0;
    if (!((t >= 1701 && t <= 1805) || t == TK_PROCREF)) {
        MESOUT(MSG_T, 41, "ASLARX", -1);
        return;
    }
    int args[64] = {};
    const int n = argumentNodes(CALL, args, 63);
    // Backward, so that LIST[p] belongs to the stack word at depth - (p - 1); ASCFML and ASCFTRFR
    // index the stack this way. LIST needs room for indices up to 63.
    for (int k = n; k >= 1; --k) {
        const int v = argumentValue(args[k]);
        if (isShapedOperand(v)) LIST[++COUNT] = v;
    }
}

// The walk is run for its effect on ASW.EXPANSION; its shape and status are dropped. An empty
// expression or one above WORK tokens is not walked and gives false.
bool ASSHCH(int EXPRESSION) {
    Trace trace{"ASSHCH"};
    static int tok[WORK + 2], pnt[WORK + 2];
    int start = 0, len = 0;
    EXPGET(EXPRESSION, start, len);
    if (len < 1 || len > WORK) return false;
    for (int k = 1; k <= len; ++k) {
        tok[k] = EXPTAB.TOK[start + k - 1];
        pnt[k] = EXPTAB.PNT[start + k - 1];
    }
    tok[len + 1] = NEOL;
    pnt[len + 1] = 0;
    int result = 0, status = 0;
    ASCF8X(tok, pnt, len, 0, result, status);
    return ASW.EXPANSION;
}

}  // namespace zolt
