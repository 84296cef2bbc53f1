/*
 * Replaces SIZE and LEN references whose value is known at translation time by constants, and
 * holds some helpers for trees, stored token lists and loop ranges. The two folders that work on
 * RPNBUF share a pattern: scan for the token, build the shared TREE, turn nodes into constant
 * leaves, and unload the tree into the buffer only if something was folded. RMSIZE edits the token
 * table TKT directly, while RMSIZT carries its result into both. Token lists here count from 1,
 * and TKT.MT is the position of the closing NEOL, which edits of the table have to keep up to
 * date.
 */
#include "expr/lensize.h"

#include <cstdlib>
#include <vector>

#include "core/adtab.h"
#include "core/msg.h"
#include "core/symtab.h"
#include "core/trace.h"
#include "core/xil.h"
#include "core/xiledit.h"
#include "expr/listutil.h"
#include "core/toktab.h"
#include "core/ctab.h"
#include "core/rpnbuf.h"
#include "expr/sotb.h"
#include "core/tokens.h"
#include "expr/tree.h"
#include "expr/treeedit.h"
#include "core/looprange.h"

namespace zolt {

namespace {

constexpr int MSG_INTERNAL = 41;
// A token code that RMLEN treats exactly like NLEN.
constexpr int LEN_F90 = 1752;

// A walk ended early by one of its callbacks is not a fault, so callers must keep their own flag
// for that case.
bool walkFault(WalkEnd e) { return e == WalkEnd::TooDeep || e == WalkEnd::BadLink; }
bool isCharType(int t) { return t == TCHAR || t == TNCHAR; }
bool isSymbol(int s) { return s >= 1 && s <= SYM_LAST; }

// The array's descriptor when n is a bare array name with one; else 0.
int arrayDescriptor(int n) {
    if (!isTreeNode(n) || !isTreeLeaf(n) || TREE.VARIETY[n] != NIDENT) return 0;
    const int s = TREE.LEFT[n];
    if (!isSymbol(s) || SYM.Kd[s] != KARRAY || SYM.Ptkd[s] < 1) return 0;
    return SYM.Ptkd[s];
}

// The constant value of SIZE over descriptor w along d (0: the whole
// array); 0 when it is not a constant.
int sizeConstant(int w, int d) {
    // The result is used as the operand of an NCONST token, so it is an index into the constant
    // table and not the size itself. Entries of zero or below count as not constant.
    if (d == 0) return SIZE(w) > 0 ? SIZE(w) : 0;
    if (d < 1 || d > NDIM(w)) return 0;
    return ADTAB.PDIM[w + d] > 0 ? ADTAB.PDIM[w + d] : 0;
}

// Rewrites every SIZE node of the current tree; false when the rewrite must
// be dropped (a DIM argument that is no integer constant, a walk fault).
bool foldSizes(bool& replaced, const char* who) {
    replaced = false;
    bool dropped = false;
    const WalkEnd end = walkTree(
        TREE.ROOT, TREE.SSTACK, [](int) { return WALK_LEFT | WALK_RIGHT; }, [](int) { return true; },
        [&](int n) {
            if (isTreeLeaf(n)) return true;
            const int t = TREE.VARIETY[n];
            if (t != SIZE_FORM1 && t != SIZE_FORM2) return true;
            int d = 0;
            if (t == SIZE_FORM2) {
                const int dim = TREE.RIGHT[n];
                if (!isConstLeaf(dim) || !ctIsInt(TREE.LEFT[dim])) {
                    // Nodes folded earlier in this walk stay folded in TREE. The false result
                    // makes RMSIZT return before it unloads the tree, so RPNBUF keeps its old
                    // contents.
                    dropped = true;
                    return false;
                }
                d = ctValue(TREE.LEFT[dim]);
            }
            const int w = arrayDescriptor(TREE.LEFT[n]);
            // A SIZE of anything but a bare array name, or of an extent that is not constant,
            // stays as it is and does not stop the folding of the others.
            if (w == 0) return true;
            const int c = sizeConstant(w, d);
            if (c == 0) return true;
            treeBecomeLeaf(n, NCONST, c);
            replaced = true;
            return true;
        });
    if (walkFault(end)) {
        MESOUT(MSG_T, MSG_INTERNAL, who, -1);
        return false;
    }
    return !dropped;
}

bool isNamed(int tok, int pnt, std::string_view name) {
    return tok == NIDENT && isSymbol(pnt) && SYMEQL(pnt, name, static_cast<int>(name.size()));
}

// Replaces TKT positions from..to by n tokens; the table keeps its NEOL.
bool replaceTokens(int from, int to, const int* tok, const int* pnt, int n) {
    const int removed = to - from + 1;
    const int newMT = TKT.MT - removed + n;
    if (newMT > TKT_MAX) return false;
    // The tail is copied out first because the new tokens may overwrite it when n exceeds the
    // number removed. With MT 10, from 3, to 6 and n 1, four tokens go, the tail at 7 to 10 moves
    // to 4 to 7, and MT becomes 7.
    std::vector<int> tailT(TKT.TKN + to + 1, TKT.TKN + TKT.MT + 1), tailP(TKT.TKP + to + 1, TKT.TKP + TKT.MT + 1);
    for (int k = 1; k <= n; ++k) {
        TKT.TKN[from + k - 1] = tok[k];
        TKT.TKP[from + k - 1] = pnt[k];
    }
    for (std::size_t k = 0; k < tailT.size(); ++k) {
        TKT.TKN[from + n + static_cast<int>(k)] = tailT[k];
        TKT.TKP[from + n + static_cast<int>(k)] = tailP[k];
    }
    TKT.MT = newMT;
    TKT.TKN[TKT.MT] = NEOL;
    TKT.TKP[TKT.MT] = 0;
    return true;
}

}  // namespace

// Folds SIZE in RPNBUF, then overwrites the item of TKT holding the first SIZE reference with the
// resulting buffer tokens. endpos becomes the position just after them, or stays 0 when TKT was
// not changed.
void RMSIZT(int& endpos) {
    Trace trace{"RMSIZT"};
    endpos = 0;
    bool any = false;
    for (int k = 1; k <= RPNBUF.RT && !any; ++k)
        any = RPNBUF.RPN[k] == SIZE_FORM1 || RPNBUF.RPN[k] == SIZE_FORM2;
    if (!any) return;
    TREBLD(RPNBUF.RPN, RPNBUF.RPP, RPNBUF.RT, 0);
    if (!isTreeNode(TREE.ROOT)) return;
    bool replaced = false;
    if (!foldSizes(replaced, "RMSIZT") || !replaced) return;
    std::vector<int> tok(RPN_MAX + 2), pnt(RPN_MAX + 2);
    int n = 0;
    TRETRV(TREE.ROOT, tok.data(), pnt.data(), n, RPN_MAX);
    if (n < 1) return;
    for (int k = 1; k <= n; ++k) {
        RPNBUF.RPN[k] = tok[static_cast<std::size_t>(k)];
        RPNBUF.RPP[k] = pnt[static_cast<std::size_t>(k)];
    }
    RPNBUF.RT = n;
    RPNBUF.RPN[n + 1] = NEOL;
    RPNBUF.RPP[n + 1] = 0;
    // The item of the token table that holds the first SIZE reference.
    int itemStart = 1, depth = 0, at = 0;
    for (int k = 1; k < TKT.MT; ++k) {
        const int t = TKT.TKN[k];
        if (t == NLPRN) ++depth;
        if (t == NRPRN) --depth;
        // Commas and equal signs inside parentheses do not start an item. In N = SIZE ( A ) , M =
        // 3 the item starts at 3 and ends at 6; one constant replaces it, and endpos is 4, where
        // the comma now stands.
        if (depth == 0 && (t == NCOMMA || t == NEQUAL)) itemStart = k + 1;
        if (isNamed(t, TKT.TKP[k], "SIZE") && TKT.TKN[k + 1] == NLPRN) {
            at = k;
            break;
        }
    }
    if (at == 0) return;
    int itemEnd = TKT.MT - 1;
    depth = 0;
    for (int k = itemStart; k < TKT.MT; ++k) {
        const int t = TKT.TKN[k];
        if (t == NLPRN) ++depth;
        if (t == NRPRN) --depth;
        if (depth == 0 && t == NCOMMA) {
            itemEnd = k - 1;
            break;
        }
    }
    if (replaceTokens(itemStart, itemEnd, RPNBUF.RPN, RPNBUF.RPP, n)) endpos = itemStart + n;
}

// Adds up the lengths of the leaves below node and turns node into a constant leaf; changed is
// then 4, the value RMLEN tests for. For 'ab' // C with C declared of length 5 the sum is 7. A
// single leaf of unknown length leaves the tree untouched. The walk uses CSTACK because RMLEN
// calls this from inside a walk that occupies SSTACK.
void RMLENA(int node, int& changed) {
    Trace trace{"RMLENA"};
    changed = 0;
    long long sum = 0;
    bool ok = true;
    const WalkEnd end = walkTree(
        node, TREE.CSTACK, [](int) { return WALK_LEFT | WALK_RIGHT; }, [](int) { return true; },
        [&](int n) {
            // The node being folded is not itself a concatenation, so it is exempt from the test
            // below.
            if (n == node) return true;
            const int t = TREE.VARIETY[n];
            if (!isTreeLeaf(n)) {
                // Only concatenations are measured: a function of its leaves
                // has a length of its own.
                ok = t == NCNCAT || t == TK_KEEPPAREN;
                return ok;
            }
            const int p = TREE.LEFT[n];
            if (t == NCONST && !ctIsInt(p) && isCharType(ctType(p))) {
                sum += p == CT_BLANK ? 0 : ctLength(p);
                return true;
            }
            if (t == NIDENT && isSymbol(p) && isCharType(SYM.Ty[p])) {
                const int dl = SYM.Dlen[p];
                if (dl > 0 && ctIsInt(dl)) {
                    sum += ctValue(dl);
                    return true;
                }
                const int v = SYM.Ptkd[p];
                // A character named constant whose declared length is no integer constant takes
                // its length from its value, found through Ptkd.
                if (dl > 0 && isCharType(ctType(dl)) && SYM.Kd[p] == KCPARM && v > 0 && !ctIsInt(v) &&
                    isCharType(ctType(v))) {
                    sum += v == CT_BLANK ? 0 : ctLength(v);
                    return true;
                }
            }
            ok = false;
            return false;
        });
    if (walkFault(end)) {
        MESOUT(MSG_T, MSG_INTERNAL, "RMLENA", -1);
        return;
    }
    if (!ok || isTreeLeaf(node)) return;
    const std::optional<int> c = intConstant(sum);
    if (!c) return;
    treeBecomeLeaf(node, NCONST, *c);
    changed = 4;
}

void RMLEN() {
    Trace trace{"RMLEN"};
    bool any = false;
    for (int k = 1; k <= RPNBUF.RT && !any; ++k) any = RPNBUF.RPN[k] == LEN_F90 || RPNBUF.RPN[k] == NLEN;
    if (!any) return;
    TREBLD(RPNBUF.RPN, RPNBUF.RPP, RPNBUF.RT, 0);
    if (!isTreeNode(TREE.ROOT)) return;
    bool folded = false;
    // Each restart follows a fold that turned one LEN node into a leaf, so the number of passes is
    // bounded by the LEN nodes in the tree.
    for (bool again = true; again;) {
        again = false;
        const WalkEnd end = walkTree(
            TREE.ROOT, TREE.SSTACK,
            [&](int n) {
                if (!isTreeLeaf(n) && (TREE.VARIETY[n] == LEN_F90 || TREE.VARIETY[n] == NLEN)) {
                    int c = 0;
                    RMLENA(n, c);
                    if (c == 4) {
                        folded = again = true;
                        return -1;  // the tree changed above: start again
                    }
                }
                return WALK_LEFT | WALK_RIGHT;
            },
            [](int) { return true; }, [](int) { return true; });
        if (walkFault(end)) {
            MESOUT(walkErrorType(), MSG_INTERNAL, "RMLEN", -1);
            return;
        }
    }
    if (!folded) return;
    int n = 0;
    TRETRV(TREE.ROOT, RPNBUF.RPN, RPNBUF.RPP, n, RPN_MAX);
    RPNBUF.RT = n;
    RPNBUF.RPN[n + 1] = NEOL;
    RPNBUF.RPP[n + 1] = 0;
}

// Folds SIZE references in TKT without building a tree, and sets changed to 1 if it replaced any.
// A reference it cannot resolve is skipped.
void RMSIZE(int& changed) {
    Trace trace{"RMSIZE"};
    changed = 0;
    // The shortest reference, SIZE ( A ), takes four tokens, and its last one must lie before the
    // NEOL at MT.
    for (int k = 1; k + 3 < TKT.MT; ++k) {
        if (!isNamed(TKT.TKN[k], TKT.TKP[k], "SIZE") || TKT.TKN[k + 1] != NLPRN || TKT.TKN[k + 2] != NIDENT)
            continue;
        const int s = TKT.TKP[k + 2];
        if (!isSymbol(s) || SYM.Kd[s] != KARRAY || SYM.Ptkd[s] < 1) continue;
        int d = 0, close = k + 3;
        if (TKT.TKN[close] == NCOMMA) {
            int q = close + 1;
            // The keyword may stand as the identifier DIM or as a token of its own. For SIZE ( A ,
            // 2 ) starting at k, q is k + 4 and close is k + 5; with DIM = before the 2, both are
            // two higher.
            if ((isNamed(TKT.TKN[q], TKT.TKP[q], "DIM") || TKT.TKN[q] == KEYWORD_BASE + 17) &&
                TKT.TKN[q + 1] == NEQUAL)
                q += 2;
            int pos = 0;
            if (TKT.TKN[q] == NCONST) pos = TKT.TKP[q];
            if (TKT.TKN[q] == NIDENT && isSymbol(TKT.TKP[q]) && SYM.Kd[TKT.TKP[q]] == KCPARM)
                pos = SYM.Ptkd[TKT.TKP[q]];
            if (pos < 1 || !ctIsInt(pos)) continue;
            d = ctValue(pos);
            close = q + 1;
        }
        if (TKT.TKN[close] != NRPRN) continue;
        const int c = sizeConstant(SYM.Ptkd[s], d);
        if (c == 0) continue;
        const int tok[2] = {0, NCONST}, pnt[2] = {0, c};
        if (!replaceTokens(k, close, tok, pnt, 1)) return;
        changed = 1;
    }
}

// Removes the inner nodes with token tok, putting the left child of each in its place; a right
// child is dropped with its node. On a fault err is 1, and removals already made remain.
void RMVTKN(int tok, int& root, int& err) {
    Trace trace{"RMVTKN"};
    err = 0;
    WalkStack& st = TREE.SSTACK;
    int depth = 0;
    bool fault = !isTreeNode(root);
    if (!fault) st.node[++depth] = root;
    while (depth > 0 && !fault) {
        int n = st.node[depth--];
        // A removed node's child takes its place and is examined again.
        for (int guard = 0; !isTreeLeaf(n) && TREE.VARIETY[n] == tok && guard < TREE_MAX; ++guard) {
            const int child = TREE.LEFT[n];
            if (!isTreeNode(child)) {
                fault = true;
                break;
            }
            // The caller's root has to follow when the topmost node is removed, or it would name a
            // node no longer in the tree.
            if (n == root) root = child;
            treeReplace(n, child);
            n = child;
        }
        if (fault || isTreeLeaf(n)) continue;
        // The right child is pushed first so that the left one is examined first.
        for (int c : {TREE.RIGHT[n], TREE.LEFT[n]}) {
            if (c < 1) continue;
            if (!isTreeNode(c) || depth == TREE_STACK) {
                fault = true;
                break;
            }
            st.node[++depth] = c;
        }
    }
    if (fault) {
        MESOUT(walkErrorType(), MSG_INTERNAL, "RMVTKN", -1);
        err = 1;
    }
}

// Appends the tokens stored under sot to TKT. The first overwrites the entry at MT and the last
// lands on the new MT: with MT 5 and four tokens, they fill 5 to 8 and MT becomes 8. No NEOL is
// written here. An empty list, or one that does not fit, changes nothing.
void SOTARG(int sot) {
    Trace trace{"SOTARG"};
    std::vector<int> tok(RPN_MAX + 2), pnt(RPN_MAX + 2);
    int n = 0;
    SOTGET(sot, tok.data(), pnt.data(), n);
    if (n < 1 || TKT.MT + n - 1 > TKT_MAX) return;
    for (int k = 1; k <= n; ++k) {
        TKT.TKN[TKT.MT + k - 1] = tok[static_cast<std::size_t>(k)];
        TKT.TKP[TKT.MT + k - 1] = pnt[static_cast<std::size_t>(k)];
    }
    TKT.MT += n - 1;
}

// Returns 0 as soon as UTLSCS reports the token and operand pair in an expression of a statement
// after LRANGE.BEFORE and ahead of LRANGE.END, else 1. An invalid BEFORE gives an empty range and
// thus 1.
int UTXTMP(int tok, int opnd) {
    Trace trace{"UTXTMP"};
    const std::int32_t toks[1] = {tok}, opnds[1] = {opnd};
    int e = xilSlot(LRANGE.BEFORE) ? XIL.NXT[LRANGE.BEFORE] : 0;
    // The guard ends the loop even if the NXT chain runs in a circle.
    for (int guard = 0; xilSlot(e) && e != LRANGE.END && guard <= XILT_MAX; e = XIL.NXT[e], ++guard) {
        int f[5] = {};
        UTGEXP(e, f[0], f[1], f[2], f[3], f[4]);
        for (int x : f)
            if (x != 0 && UTLSCS(1, toks, opnds, std::abs(x)) != 0) return 0;
    }
    return 1;
}

}  // namespace zolt
