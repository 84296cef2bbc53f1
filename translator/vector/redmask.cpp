/*
 * Takes a reduction out of the WHERE blocks around it and hangs their condition on the reduction
 * node as its right child. MSKRDC first merges nested blocks, then dissolves a block that holds
 * nothing else, moves the statement ahead of its block, or, failing both, chops it out and ANDs
 * the saved condition temporaries. The mask is built in the same node table as the caller's tree,
 * so TREE.ROOT has to come back to the caller's root. Once entries have been chopped, a failure
 * raises RUN.GIVEUP, because the blocks can no longer be left as they were.
 */
#include "vector/redmask.h"

#include <vector>

#include "core/bits.h"
#include "core/exptab.h"
#include "core/msg.h"
#include "core/options.h"
#include "core/order.h"
#include "core/runstate.h"
#include "core/tmptab.h"
#include "core/tokens.h"
#include "core/trace.h"
#include "core/xil.h"
#include "core/xiledit.h"
#include "expr/tree.h"
#include "expr/treeedit.h"
#include "expr/typexp.h"
#include "loops/scaldep.h"
#include "loops/condlink.h"
#include "vector/sparse.h"
#include "core/vecwords.h"

namespace zolt {

namespace {

constexpr int MSG_TOO_LARGE = 11;

using Str = ExprTokens;

int store(const Str& s) { return s.n() < 1 ? 0 : EXPADD(s.n(), s.tok.data(), s.pnt.data()); }

// The buffers are static, so the tokens are copied out before the next call overwrites them. A
// number that is no tree node gives an empty string.
Str subtree(int n) {
    Str s;
    static std::int32_t tok[2502], pnt[2502];
    int len = 0;
    if (isTreeNode(n)) TRETRV(n, tok, pnt, len, 2500);
    for (int k = 1; k <= len; ++k) s.add(tok[k], pnt[k]);
    return s;
}

// An invalid slot gives 0, which lets callers test a neighbour's opcode without checking the slot
// first.
int opOf(int e) { return xilSlot(e) ? XIL.OPR[e] : 0; }

// The string as a second tree; its root, 0 when it cannot be built.
int secondTree(const Str& s) {
    if (s.n() < 1 || !treeRoom(s.n() + 2)) return 0;
    const int root = TREE.ROOT;
    // Starting at TREE.NODCNT appends the nodes behind the caller's tree; starting at 0 would
    // overwrite it.
    TREBLD(s.tok.data(), s.pnt.data(), s.n(), TREE.NODCNT);
    const int made = TREE.ROOT;
    TREE.ROOT = root;
    if (RUN.GIVEUP || !isTreeNode(made)) return 0;
    return made;
}

// Directly nested WHERE blocks of the working copy become one block on
// both masks.
void mergeNested() {
    const int stop = xilSlot(VCW.VBEND) ? VCW.VBEND : 0;
    for (int w = xilSlot(VCW.MARK) ? XIL.NXT[VCW.MARK] : 0, g = 0; xilSlot(w) && w != stop && g <= XILT_MAX;
         w = XIL.NXT[w], ++g) {
        if (opOf(w) != XWHERE) continue;
        const int w2 = XIL.NXT[w];
        if (opOf(w2) != XWHERE) continue;
        const int e2 = XIL.P2[w2];
        if (opOf(e2) != XENDWH || XIL.NXT[e2] != XIL.P2[w]) continue;
        Str m = exprTokens(XIL.P1[w]);
        const Str m2 = exprTokens(XIL.P1[w2]);
        if (m.n() < 1 || m2.n() < 1) continue;
        // The masks are joined in postfix form: a and b become a b NAND.
        for (int k = 1; k <= m2.n(); ++k) m.add(m2.tok[static_cast<std::size_t>(k)], m2.pnt[static_cast<std::size_t>(k)]);
        m.add(NAND, 0);
        const int id = store(m);
        if (id < 1) continue;
        XIL.P1[w] = id;
        // Statements governed by the inner WHERE are handed to the outer one before the inner
        // entry is deleted, or their CD would name a deleted entry.
        for (int e = XIL.NXT[w2], h = 0; xilSlot(e) && e != e2 && h <= XILT_MAX; e = XIL.NXT[e], ++h)
            if (XIL.CD[e] == w2) XIL.CD[e] = w;
        XILDEL(e2);
        XILDEL(w2);
    }
}

}  // namespace

void MSKRDC(int statement, int first, int last, int node) {
    Trace trace{"MSKRDC"};
    if (sparseMayGather() || !xilSlot(statement) || !isTreeNode(node)) return;
    mergeNested();
    if (first == 0) first = statement;
    if (last == 0) last = statement;
    const int arg = TREE.LEFT[node];
    const Str argument = subtree(arg);
    const int argLen = argument.n();
    if (argLen < 1) return;
    int mask = 0;
    const int where = XIL.LST[first];
    // The two direct forms need an argument of one token and a WHERE with no condition around it.
    // A longer argument goes through a temporary further down.
    if (argLen == 1 && opOf(where) == XWHERE && XIL.CD[where] == 0) {
        const int end = XIL.NXT[last];
        const Str m = exprTokens(XIL.P1[where]);
        if (opOf(end) == XENDWH && XIL.P2[where] == end) {
            // The statements are the whole block: the WHERE goes.
            mask = secondTree(m);
            if (mask == 0) return;
            XIL.CD[statement] = XIL.CD[where];
            const int maskExpr = XIL.P1[where];
            XILDEL(end);
            XILDEL(where);
            // The statement now reads the mask in place of the deleted WHERE, so the mask's
            // dependences move to it.
            DDRELK(maskExpr, where, statement, 2);
        } else if (m.n() == 1 && first == statement) {
            // The statement leads the block: it moves before it.
            mask = secondTree(m);
            if (mask == 0) return;
            XIL.CD[statement] = 0;
            // The block stays for its other statements, and its one-token mask can be read by
            // both.
            XILMOV(statement, XIL.LST[where]);
        }
    }
    if (mask == 0) {
        // The condition temporaries of the blocks around the statement.
        std::vector<int> masks;
        int outer = 0;
        bool inWhere = false;
        // Conditions are collected from the innermost outwards up to the first WHERE or ELSEWHERE,
        // that one included. The walk then goes on just to find the outermost such block, which
        // decides how far the statement must move.
        for (int c = XIL.CD[statement], g = 0; xilSlot(c) && g <= XILT_MAX; ++g) {
            const int op = opOf(c);
            const bool w = op == XWHERE || op == XOTHRW;
            if (w) outer = c;
            if (!inWhere) {
                if (static_cast<int>(masks.size()) >= MSKRDC_MASKS) {
                    MESOUT(MSG_T, MSG_TOO_LARGE, "MSKRDC", -1);
                    RUN.GIVEUP = true;
                    return;
                }
                const int t = WHRTMP(c);
                if (t < 1 || RUN.GIVEUP) {
                    RUN.GIVEUP = true;
                    return;
                }
                masks.push_back(t);
            }
            inWhere = inWhere || w;
            c = XIL.CD[constructHead(c)];
        }
        if (outer == 0) return;
        int holder = 0;
        // The entry for the argument's assignment is reserved while the statement is still inside,
        // so it keeps the original conditions when the statement leaves.
        if (argLen > 1) XILBEF(statement, XVASGN, 0, 0, 0, XIL.CD[statement], holder);
        const int target = XIL.CD[constructHead(outer)];
        // Chopping repeats until the statement has the condition that surrounds the outermost
        // WHERE; the bound is 2 * 20 = 40 rounds.
        for (int g = 0; XIL.CD[statement] != target && g < 2 * MSKRDC_MASKS && !RUN.GIVEUP; ++g) IFCHOP(statement);
        if (RUN.GIVEUP) return;
        Str m;
        for (std::size_t k = 0; k < masks.size(); ++k) {
            const Str t = exprTokens(masks[k]);
            for (int j = 1; j <= t.n(); ++j) {
                const int tk = t.tok[static_cast<std::size_t>(j)], tp = t.pnt[static_cast<std::size_t>(j)];
                if (tk == NTEMP && tp < 0 && -tp <= TMPARR_MAX) BITSET(TMPTAB.REFW[-tp], REFW_NOFOLD);
                m.add(tk, tp);
            }
            // Three masks a, b and c give a b NAND c NAND.
            if (k > 0) m.add(NAND, 0);
        }
        mask = secondTree(m);
        if (mask == 0) {
            RUN.GIVEUP = true;
            return;
        }
        if (argLen > 1) {
            const int type = TYPEXP(argLen, argument.tok.data(), argument.pnt.data());
            const int t = TMPENT(TMP_ARRAY_CLASS, type, 0);
            if (t < 1 || RUN.GIVEUP || !xilSlot(holder) || !treeRoom(1)) {
                RUN.GIVEUP = true;
                return;
            }
            if (VCW.WHLNST) TMPTAB.ORDER[t] = CFFDOR(argLen, argument.tok.data(), argument.pnt.data(), 2);
            Str left;
            left.add(NTEMP, -t);
            const int argExpr = store(argument);
            // The reserved entry now evaluates the argument into the temporary under the old
            // blocks, and the reduction reads the temporary outside them.
            XILMOD(holder, XVASGN, store(left), argExpr, 0, XIL.CD[holder]);
            DDRELK(argExpr, statement, holder, 2);
            const int leaf = treeLeaf(NTEMP, -t);
            treeReplace(arg, leaf);
        }
    }
    TREE.RIGHT[node] = mask;
    TREE.PARENT[mask] = node;
    // A token without a masked form keeps its variety and still has the mask as its right child.
    const int masked = maskedReduction(TREE.VARIETY[node]);
    if (masked != 0) TREE.VARIETY[node] = masked;
}

}  // namespace zolt
