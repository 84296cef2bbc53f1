/*
 * Supplies the building blocks for expanding a transformational call into loops and a temporary.
 * Token strings come from stored expressions, trees or stride/offset entries, are edited in a
 * TokenString and go back to the expression table through store(). An expansion typically needs
 * index variables and a declared temporary, then a nest from plainNest, statements placed at
 * nestBody, and finally replaceCall to put the result in the statement's tree. ASX.ROOT, TREE, ASW
 * and the loop chain in NEST are shared state, and the nest helpers describe just the last nest
 * built. Several functions keep static work strings, so they are not reentrant.
 */
#include "scalarise/xframe.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>

#include "core/adtab.h"
#include "core/bits.h"
#include "core/ctab.h"
#include "core/dotb.h"
#include "core/exptab.h"
#include "core/msg.h"
#include "core/runstate.h"
#include "core/sftb.h"
#include "core/sotbtab.h"
#include "core/symbits.h"
#include "core/symnames.h"
#include "core/symtab.h"
#include "core/tokens.h"
#include "core/xil.h"
#include "expr/expcln.h"
#include "expr/tree.h"
#include "scalarise/ascf8x.h"
#include "scalarise/asblok.h"
#include "scalarise/funcref.h"
#include "scalarise/nest.h"
#include "scalarise/shape.h"
#include "scalarise/temps.h"

namespace zolt {

ExpandWords ASX;

void resetExpandWords() {
    ASX = ExpandWords{};
    resetReuseList();
}

bool TokenString::put(int t, int p) {
    // The limit is XWORK although the arrays are two longer: end() writes at n + 1, which must
    // still exist when the string is full.
    if (n >= XWORK) {
        full = true;
        return false;
    }
    ++n;
    tok[n] = t;
    pnt[n] = p;
    return true;
}

bool TokenString::append(const TokenString& s) {
    // On overflow the tokens already copied stay, so the caller has to drop the string. S must be
    // a different object: appending a string to itself would move its own end along with the loop.
    for (int k = 1; k <= s.n; ++k)
        if (!put(s.tok[k], s.pnt[k])) return false;
    return true;
}

bool TokenString::appendSotb(int sotb) {
    if (sotb < 1 || sotb > SOTB.count) return false;
    const int len = SOTB.LEN(sotb);
    // The entry's length is held at position sotb and its tokens at sotb + 1 to sotb + len, hence
    // the check on the last of them.
    if (len < 1 || sotb + len > SOTB.count) return false;
    for (int k = 1; k <= len; ++k)
        if (!put(SOTB.TOK[sotb + k], SOTB.PNT[sotb + k])) return false;
    return true;
}

bool TokenString::load(int id) {
    n = 0;
    full = false;
    int start = 0, len = 0;
    EXPGET(id, start, len);
    // full tells a string that is too long from an empty one; both return false with n at 0.
    if (len > XWORK) full = true;
    if (len < 1 || len > XWORK) return false;
    EXPOUT(id, tok, pnt, len);
    n = len;
    return true;
}

bool TokenString::fromTree(int node) {
    n = 0;
    full = false;
    if (!isTreeNode(node)) return false;
    // Read into a buffer that holds any tree, so that the length is known
    // before the work string is written.
    static int bt[2 * TREE_MAX + 2], bp[2 * TREE_MAX + 2];
    int len = 0;
    TRETRV(node, bt, bp, len, 2 * TREE_MAX);
    if (len > XWORK) full = true;
    if (len < 1 || len > XWORK) return false;
    for (int k = 1; k <= len; ++k) {
        tok[k] = bt[k];
        pnt[k] = bp[k];
    }
    n = len;
    return true;
}

int TokenString::store() {
    if (n < 1) return 0;
    // The end token is written but not counted in n, so later appends overwrite it.
    end();
    const int id = EXPADD(n, tok, pnt);
    if (id > 0) EXPMARK(id);
    return id;
}

bool TokenString::names(int s) const {
    for (int k = 1; k <= n; ++k)
        if (tok[k] == NIDENT && (pnt[k] == s || ASSYPTTG(pnt[k], s))) return true;
    return false;
}

void workStringFull(const char* name) { asMesout(MSG_T, 11, name, -1); }

int newLeaf(int token, int operand) {
    const int n = appendTreeNode(token, operand, TREE_LEAF, 0);
    if (n == 0) asMesout(MSG_F, 11, "TREE", -1);
    return n;
}

int replaceCall(int call, int node) {
    if (!isTreeNode(call) || !isTreeNode(node)) return 0;
    const int parent = TREE.PARENT[call];
    // A call at the root has no parent link to redirect, so the root itself moves. The links are
    // changed before the tree is read back; a result of 0 therefore leaves NODE already in place.
    if (call == ASX.ROOT || !isTreeNode(parent)) {
        ASX.ROOT = node;
        TREE.PARENT[node] = TREE_ROOT_PARENT;
    } else {
        if (TREE.LEFT[parent] == call) TREE.LEFT[parent] = node;
        else TREE.RIGHT[parent] = node;
        TREE.PARENT[node] = parent;
    }
    static TokenString s;
    if (!s.fromTree(ASX.ROOT)) {
        workStringFull("AS-WORK");
        return 0;
    }
    return s.store();
}

int argumentValue(int node) {
    return isTreeNode(node) && TREE.VARIETY[node] == TK_KEYARG ? TREE.RIGHT[node] : node;
}

bool needIndexVariables(int rank) {
    for (int k = 1; k <= rank && k <= AS_INDEX_MAX; ++k) {
        // Variables made earlier are reused: with J[1] and J[2] set, rank 3 makes just J[3]. A
        // rank above AS_INDEX_MAX fills the words there are and then returns false.
        if (ASW.J[k] != 0) continue;
        const int j = GETNID(-TINT);
        if (j < 1) return false;
        setSymBit(1, j, BS1INF90);
        ASW.J[k] = j;
    }
    return rank <= AS_INDEX_MAX;
}

bool indexVariablesForShapes() {
    int rank = 0;
    for (int h = 1; h <= SHP.count && h <= SHAPE_MAX; ++h) rank = std::max(rank, SHP.SHRANK[h]);
    // Cut to the limit first, so the call below can fail only when no name is to be had.
    rank = std::min(rank, AS_INDEX_MAX);
    if (!needIndexVariables(rank)) return false;
    ASW.INDEXCOUNT = std::max(ASW.INDEXCOUNT, rank);
    return true;
}

bool temporaryDims(int rank, const int* asmind, const int* extexp, int* pdim) {
    static TokenString s;
    for (int k = 1; k <= rank; ++k) {
        // Tested before the expression, so a dimension with asmind 0 is refused even when extexp
        // holds an extent.
        if (asmind[k] == 0) {
            cannotSize();
            return false;
        }
        if (extexp[k] > 0) {
            if (!s.load(extexp[k])) {
                cannotSize();
                return false;
            }
            const int pos = SFTADD(s.n, s.tok, s.pnt);
            if (pos < 1) return false;
            // The sign tells the two kinds apart: entry 7 is passed as -7, while asmind 12 or -12
            // both give 12.
            pdim[k] = -pos;
            continue;
        }
        const int c = std::abs(asmind[k]);
        pdim[k] = ISZCNST(c) ? CT_INT_ONE : c;
    }
    return true;
}

bool declareArray(int T, int rank, const int* pdim) {
    std::int32_t dim[SHAPE_RANK_MAX + 1] = {}, start[SHAPE_RANK_MAX + 1] = {}, end[SHAPE_RANK_MAX + 1] = {};
    for (int k = 1; k <= rank; ++k) {
        dim[k] = pdim[k];
        start[k] = CT_INT_ONE;
    }
    // The symbol is changed only after the table has accepted the entry, so a refusal leaves T as
    // it was. Each lower bound is 1.
    const int entry = UTADAR(dim, start, end, rank);
    if (entry < 1) return false;
    SYM.Ptkd[T] = static_cast<std::int16_t>(entry);
    SYM.Kd[T] = KARRAY;
    return true;
}

int genBefore(int B, int op, int p1, int p2) {
    int n = 0;
    XILBEF(B, op, p1, p2, 0, 0, n);
    if (!xilSlot(n)) return 0;
    RUN.UNITCHG = true;
    return n;
}

int genIfBefore(int B, int op, int condition) {
    const int n = genBefore(B, op, condition);
    if (n != 0) setBit(XIL.BITS2[n], BITS2_SCALARISER_IF);
    return n;
}

void markExpansionLoops(bool lastValue) {
    for (int i = 1; i <= NEST.CHNCNT; ++i) {
        const int e = NEST.CHNXDO[i];
        const int loop = xilSlot(e) ? XIL.P1[e] : 0;
        // An entry that is no XDO slot, or names no loop, is skipped rather than marked.
        if (!doSlot(loop)) continue;
        setBit(DO(DOBIT5, loop), DOBIT5_EXPANSION);
        if (lastValue) setBit(DO(DODIRS, loop), DIR_LSTVAL);
    }
}

int nestBody(int S) {
    if (NEST.CHNCNT < 1) return S;
    const int e = NEST.CHNXDO[NEST.CHNCNT];
    const int loop = xilSlot(e) ? XIL.P1[e] : 0;
    // Inserting before the closing entry of the last loop in the chain puts statements inside all
    // loops, after those already there.
    return doSlot(loop) ? DO(XED, loop) : S;
}

int nestInnermost(int S) { return NEST.CHNCNT < 1 ? S : NEST.CHNXDO[NEST.CHNCNT]; }

void plainNest(int S, int rank, const int* extents) {
    const bool masked = NEST.MASKED;
    NEST.MASKED = false;
    // Cleared even for rank 0, so that nestBody and nestInnermost return S instead of entries of
    // an earlier nest.
    NEST.CHNCNT = 0;
    if (rank > 0) ASDOBK(S, rank, extents);
    NEST.MASKED = masked;
}

void cannotSize() { asMessage(MSG_T, 16, 0); }

bool simplifiedSubtree(int NODE, TokenString& S) {
    if (!S.fromTree(NODE)) return false;
    int len = S.n;
    // EXPCLN works on nodes above the current count and may move the root. Restoring both gives
    // those nodes back and leaves the statement's tree current.
    const int nodes = TREE.NODCNT, root = TREE.ROOT;
    EXPCLN(S.tok, S.pnt, len, TREE.NODCNT);
    TREE.NODCNT = nodes;
    TREE.ROOT = root;
    S.n = len;
    return len >= 1;
}

bool temporaryLength(int T, const TokenString& S) {
    if (T < 1 || T > SYM_LAST || (SYM.Ty[T] != TCHAR && SYM.Ty[T] != TNCHAR)) return true;
    int len = GTCHLN(S.n, S.tok, S.pnt);
    if (len < 1 && S.n >= 4 && S.tok[1] == NIDENT && S.tok[2] == NLPRN && S.tok[S.n] == NRPRN) {
        // A plain subscripted reference, no substring: its declared length.
        int depth = 0, k = 2;
        for (; k <= S.n; ++k) {
            // Finds where the first parenthesis closes. C(I) closes at its last token, 4, and
            // takes the declared length of C; C(I)(2:3) closes at 4 too, but more tokens follow,
            // so its length stays unknown.
            if (S.tok[k] == NLPRN || S.tok[k] == TK_SUBSTR) ++depth;
            else if (S.tok[k] == NRPRN && --depth == 0) break;
        }
        const int v = S.pnt[1], d = v >= 1 && v <= SYM_LAST ? SYM.Dlen[v] : 0;
        if (k == S.n && d > 0 && ctIsInt(d)) len = ctValue(d);
    }
    if (len < 1) {
        asMessage(MSG_T, 106, 0);
        return false;
    }
    // Dlen holds a position in the constant table, not the length itself, which is why ECINT is
    // needed here and ctValue above.
    SYM.Dlen[T] = ECINT(len);
    return true;
}

int oneToken(int token, int operand) {
    static TokenString s;
    s.n = 0;
    s.put(token, operand);
    return s.store();
}

int binaryExpr(int a, int b, int op) {
    static TokenString x, y;
    // Operands come first and the operator last: A of three tokens and B of two give six with an
    // operator, five with op 0.
    if (!x.load(a) || !y.load(b) || !x.append(y) || (op != 0 && !x.put(op, 0))) return 0;
    return x.store();
}

int elementAt(int T, int d) {
    static TokenString s;
    s.n = 0;
    s.put(NIDENT, T);
    s.put(NLPRN, 0);
    s.put(NCONST, ECINT(d));
    s.put(NRPRN, 0);
    return s.store();
}

int shapeOfString(const TokenString& s) {
    static TokenString c;
    // The analysis gets a copy, because S is const and the end token has to be written. Starting
    // at TREE.NODCNT keeps the nodes in use out of its way.
    c = s;
    c.end();
    int H = 0, status = 0;
    ASCF8X(c.tok, c.pnt, c.n, TREE.NODCNT, H, status);
    if (status == SHAPE_ERROR || status == SHAPE_FAILED || ASW.STOPPED) return -1;
    return H;
}

}  // namespace zolt
