/*
 * Rewrites the reductions in one statement's expression as the element each iteration contributes,
 * and turns their masks into conditional blocks around the statement. REPLRM builds a tree from
 * the token lists, collects the reduction nodes children first, and hands each to Rewrite::handle,
 * which edits the tree in place. Masks leave the tree through storeSubtree and come back as opener
 * and closing statements in XIL, linked by CD (the enclosing construct) and P2 (the next part of
 * the block). The finished tree is written back over the caller's lists.
 */
#include "vector/replrm.h"

#include <vector>

#include "core/ctab.h"
#include "core/dotb.h"
#include "core/exptab.h"
#include "core/msg.h"
#include "core/tokens.h"
#include "core/trace.h"
#include "core/xil.h"
#include "core/xiledit.h"
#include "expr/tree.h"
#include "expr/treeedit.h"
#include "loops/condlink.h"
#include "vector/olvect.h"
#include "vector/sections.h"

namespace zolt {

// REPLRM clears REDREQ on entry but leaves WHRMADE alone, so that flag stays set over several
// calls until the words are reset.
ReplrmWords RRW;

void resetReplrmWords() { RRW = ReplrmWords{}; }

namespace {

constexpr int MSG_INTERNAL = 41;
constexpr int ITERATION = 1;  // NIDENT symbol of the iteration operand

bool isMasked(int t) { return t >= NMMINL && t <= NMMINV; }
bool isLocation(int t) { return t == NRMINL || t == NRMAXL || t == 156 || t == 158 || t == 159; }
bool isMark(int n) { return isTreeNode(n) && !isTreeLeaf(n) && TREE.VARIETY[n] == TK_LOOPMARK; }
// The loop number is the pointer held in LEFT of the mark's left leaf; 0 means the mark names no
// loop.
int markLoop(int mark) { return isTreeNode(TREE.LEFT[mark]) ? TREE.LEFT[TREE.LEFT[mark]] : 0; }
int opOf(int e) { return xilSlot(e) ? XIL.OPR[e] : 0; }

// The subtree of n as a stored expression; 0 when it cannot be written.
int storeSubtree(int n) {
    // The lists are 1-based, as for the other token lists here. The buffers are static, so each
    // call overwrites the tokens of the one before; what outlives the call is the stored
    // expression.
    static std::int32_t tok[REPLRM_CAP + 2], pnt[REPLRM_CAP + 2];
    int len = 0;
    TRETRV(n, tok, pnt, len, REPLRM_CAP);
    return len > 0 ? EXPADD(len, tok, pnt) : 0;
}

// The mark node goes, its operand takes its place.
void dropMark(int mark) {
    const int operand = TREE.RIGHT[mark];
    treeReplace(mark, operand);
}

// What one REPLRM call needs while it works through its nodes. The mode decides how an index is
// written, which marked reductions are rewritten, and whether nested reductions are merged.
struct Rewrite {
    int statement;
    int mode;
    int loop;  // the current loop

    // The index operand of loop k as (token, pointer).
    void indexOf(int k, int& tok, int& pnt) const {
        // In negative modes the current loop is the iteration operand and another loop is
        // TK_LOOPIDX3 with its own number; otherwise REFIDX chooses the form.
        if (mode < 0) {
            tok = k == loop ? NIDENT : TK_LOOPIDX3;
            pnt = k == loop ? ITERATION : k;
            return;
        }
        REFIDX(k, tok, pnt);
    }

    // Opening entry on mask m before the statement, with its own closing
    // after `last`; the statement and what follows it up to last move
    // under the construct.
    void countBlock(int node, int maskExpr, int head, int middle, int end) {
        int open = 0;
        // The opener takes over the statement's old CD, so the new block nests inside whatever
        // enclosed the statement. That link has to be read before the next line overwrites it.
        XILBEF(statement, head, maskExpr, 0, 0, XIL.CD[statement], open);
        XIL.CD[statement] = open;
        int last = statement, closeCd = open, other = 0;
        const int parent = TREE.PARENT[node];
        // Where the count is the whole right side or a direct factor of it, a false mask must
        // still give the temporary a value. For example T = COUNT(m) * 5 becomes T = 1 * 5 under m
        // and T = 0 in the other part, which agrees with 0 * 5.
        const bool atRoot = node == TREE.ROOT || (isOpNode(parent, NTIMES) && parent == TREE.ROOT);
        int tk = 0, tp = 0;
        if (atRoot && singleTokenOf(XIL.P1[statement], tk, tp) && tk == NTEMP && tp != 0) {
            const int t = mode < 0 ? OLVRMT(tp) : tp;
            const std::int32_t lt[2] = {0, NTEMP}, lp[2] = {0, t};
            XIL.P1[statement] = EXPADD(1, lt, lp);
            XILINS(statement, middle, 0, 0, 0, open, other);
            const std::int32_t zt[2] = {0, NCONST}, zp[2] = {0, CT_INT_ZERO};
            int zero = 0;
            XILINS(other, XVASGN, XIL.P1[statement], EXPADD(1, zt, zp), 0, other, zero);
            // With a second part, the closing follows the zero assignment and its CD names the
            // middle statement instead of the opener.
            last = zero;
            closeCd = other;
        }
        int close = 0;
        XILINS(last, end, 0, 0, 0, closeCd, close);
        // P2 chains the parts of the block: opener to middle to closing, or opener straight to
        // closing when there is no middle.
        XIL.P2[open] = other != 0 ? other : close;
        if (other != 0) XIL.P2[other] = close;
        RRW.WHRMADE = true;
    }

    // A masked reduction's mask becomes a block around the statement.
    void hoistMask(int maskNode) {
        const int maskExpr = storeSubtree(maskNode);
        if (maskExpr == 0) return;
        int start = 0, len = 0;
        EXPGET(maskExpr, start, len);
        std::vector<std::int32_t> mt(1, 0), mp(1, 0);
        for (int k = 0; k < len; ++k) {
            mt.push_back(EXPTAB.TOK[start + k]);
            mp.push_back(EXPTAB.PNT[start + k]);
        }
        int head = 0, middle = 0, end = 0;
        WHROOO(len, mt.data(), mp.data(), head, middle, end);
        const int e = XIL.LST[statement];
        // If the statement before is a closing, its CD leads to the opener. For a block with a
        // middle part, as countBlock builds it, CD names the middle, so the head test below fails
        // and the statement is not pulled into the wrong part.
        const int opener = opOf(e) == end ? XIL.CD[e] : 0;
        if (xilSlot(opener) && opOf(opener) == head && UTEXIDN(XIL.P1[opener], maskExpr) == 1) {
            // The statement can join the preceding block of the same mask. If the next statement
            // opens a block on that mask too, the closing e and the opener f between them both
            // become superfluous.
            const int f = XIL.NXT[statement];
            if ((opOf(f) == XTHEN || opOf(f) == XWHERE) && UTEXIDN(XIL.P1[f], maskExpr) == 1) {
                // Three blocks become one.
                for (int g = XIL.NXT[f], guard = 0; xilSlot(g) && guard <= XILT_MAX; g = XIL.NXT[g], ++guard) {
                    // Only direct members of f are relinked; statements nested deeper keep their
                    // own opener. The guard bounds the walk should the NXT chain not end.
                    if (XIL.CD[g] == f) XIL.CD[g] = opener;
                    if (g == XIL.P2[f]) {
                        if (opOf(g) == end) {
                            XIL.P2[opener] = g;
                            XIL.CD[g] = opener;
                        }
                        break;
                    }
                }
                XIL.CD[statement] = opener;
                XILDEL(e);
                XILDEL(f);
                RRW.WHRMADE = true;
            } else {
                // Only the block before matches: the statement becomes a member and the closing
                // moves behind it, so P2 of the opener stays valid.
                XIL.CD[statement] = opener;
                XILMOV(e, statement);
            }
            return;
        }
        int open = 0, close = 0;
        XILBEF(statement, head, maskExpr, 0, 0, XIL.CD[statement], open);
        XIL.CD[statement] = open;
        XILINS(statement, end, 0, 0, 0, open, close);
        XIL.P2[open] = close;
        RRW.WHRMADE = true;
    }

    // Node n takes its left operand's place.
    void toElement(int n) {
        const int value = TREE.LEFT[n];
        if (!isTreeNode(value)) return;
        treeReplace(n, value);
    }

    // Nodes come children first, and the operator is read afresh here, so a parent that an inner
    // reduction has changed is treated as what it has become.
    void handle(int n) {
        if (!isTreeNode(n) || isTreeLeaf(n)) return;
        const int t = TREE.VARIETY[n];
        if (!isReductionOperator(t)) return;
        int k = loop;
        int mark = isMark(TREE.LEFT[n]) ? TREE.LEFT[n] : isMark(TREE.RIGHT[n]) ? TREE.RIGHT[n] : 0;
        if (mark != 0) {
            const int m = markLoop(mark);
            // A mark on a collapsed loop is dropped and the reduction is handled as one of the
            // current loop. Otherwise mode 1 rewrites it for the marked loop, mode -3 does so
            // unless that loop is the current one, and the remaining modes just remove the mark
            // and keep the reduction.
            if (doSlot(m) && DO(PRB, m) == PRB_COLLAPSED) {
                dropMark(mark);
            } else if (mode == 1) {
                dropMark(mark);
                k = m;
            } else if (mode == -3) {
                dropMark(mark);
                if (m == loop) return;
                k = m;
            } else {
                dropMark(mark);
                return;
            }
        }
        const int parent = TREE.PARENT[n];
        // A sum over a count is a single count over both loops: SUM(REAL(COUNT(m))) becomes
        // COUNT(m). The search upward skips one conversion and one mark.
        if (t == NRCNT && (mode == -3 || mode == -4) && n != TREE.ROOT && isTreeNode(parent)) {
            int up = parent;
            if (isOpNode(up, NREAL) || isOpNode(up, NINTF)) up = TREE.PARENT[up];
            if (isMark(up)) up = TREE.PARENT[up];
            if (isOpNode(up, NRSUM)) {
                const int maskNode = TREE.LEFT[n];
                // The sum has not been handled yet, so its own mark may still be there; the mask
                // then goes beneath the mark, which keeps the loop known when the new count's turn
                // comes.
                const int holder = isMark(TREE.LEFT[up]) ? TREE.LEFT[up] : up;
                if (holder == up)
                    TREE.LEFT[up] = maskNode;
                else
                    TREE.RIGHT[holder] = maskNode;
                TREE.PARENT[maskNode] = holder;
                TREE.VARIETY[up] = NRCNT;
                return;
            }
        }
        if (t == NRCNT) {
            const int maskNode = TREE.LEFT[n];
            // The mask must be stored before the node becomes a constant leaf, since that takes
            // the mask out of the tree. If it cannot be stored, the count stays as it is.
            const int maskExpr = storeSubtree(maskNode);
            if (maskExpr == 0) return;
            int start = 0, len = 0;
            EXPGET(maskExpr, start, len);
            std::vector<std::int32_t> mt(1, 0), mp(1, 0);
            for (int j = 0; j < len; ++j) {
                mt.push_back(EXPTAB.TOK[start + j]);
                mp.push_back(EXPTAB.PNT[start + j]);
            }
            int head = 0, middle = 0, end = 0;
            WHROOO(len, mt.data(), mp.data(), head, middle, end);
            treeBecomeLeaf(n, NCONST, CT_INT_ONE);
            countBlock(n, maskExpr, head, middle, end);
            return;
        }
        // The element of a location is the index of loop k plus one, so index 4 gives location 5.
        if (isLocation(t)) {
            int it = 0, ip = 0;
            indexOf(k, it, ip);
            const int a = treeLeaf(it, ip), b = treeLeaf(NCONST, CT_INT_ONE);
            treeSet(n, NPLUS, a, b);
            return;
        }
        // Both operands stay in place; a dot product's element is simply their product.
        if (t == NRDOT) {
            TREE.VARIETY[n] = NTIMES;
            return;
        }
        if (isMasked(t)) {
            // The outer reduction is looked for two levels up, with one node between. It takes the
            // mask as its right operand and the masked operator, and is handled later in that
            // form.
            const int grand = isTreeNode(parent) ? TREE.PARENT[parent] : 0;
            const int maskNode = TREE.RIGHT[n];
            if ((mode == -3 || mode == -4) && n != TREE.ROOT && isTreeNode(grand) && isTreeNode(maskNode) &&
                treeType(maskNode) != 0 && !isTreeLeaf(grand) && TREE.VARIETY[grand] >= 139 &&
                TREE.VARIETY[grand] <= 160) {
                // The two reductions become one masked reduction.
                treeReplace(n, TREE.LEFT[n]);
                TREE.RIGHT[grand] = maskNode;
                TREE.PARENT[maskNode] = grand;
                TREE.VARIETY[grand] = t;
                return;
            }
            // The mask goes into a block first, because toElement then puts the value in the
            // node's place and the mask is lost from the tree. A masked sum of a under m thus
            // leaves a, executed where m holds.
            if (isTreeNode(maskNode)) hoistMask(maskNode);
        }
        toElement(n);
    }
};

}  // namespace

// Tokens and pointers are 1-based and need room up to index capacity, as the result may be longer
// than the input. On an early return the lists and length keep their old contents.
void REPLRM(int statement, int& length, std::int32_t* tokens, std::int32_t* pointers, int mode, int capacity) {
    Trace trace{"REPLRM"};
    RRW.REDREQ = false;
    if (length < 1) return;
    std::vector<int> tok(static_cast<std::size_t>(length) + 2), pnt(static_cast<std::size_t>(length) + 2);
    for (int k = 1; k <= length; ++k) {
        tok[static_cast<std::size_t>(k)] = tokens[k];
        pnt[static_cast<std::size_t>(k)] = pointers[k];
    }
    tok[static_cast<std::size_t>(length) + 1] = NEOL;
    TREBLD(tok.data(), pnt.data(), length, 0);
    if (!isTreeNode(TREE.ROOT)) return;
    // The reduction nodes, children before parents.
    std::vector<int> order;
    // The nodes are collected before any is changed, because handle relinks and replaces nodes and
    // would disturb a walk in progress.
    const WalkEnd end = walkTree(
        TREE.ROOT, TREE.SSTACK, [](int) { return WALK_LEFT | WALK_RIGHT; }, [](int) { return true; },
        [&](int n) {
            if (!isTreeLeaf(n) && isReductionOperator(TREE.VARIETY[n])) order.push_back(n);
            return true;
        });
    // A walk that broke off gives an incomplete list, so the call ends with a message before any
    // node is rewritten.
    if (end == WalkEnd::TooDeep || end == WalkEnd::BadLink) {
        MESOUT(MSG_T, MSG_INTERNAL, "REPLRM", -1);
        return;
    }
    Rewrite r{statement, mode, DOTB.DOCUR};
    for (const int n : order) r.handle(n);
    std::vector<std::int32_t> ot(static_cast<std::size_t>(capacity) + 2), op(static_cast<std::size_t>(capacity) + 2);
    int len = 0;
    TRETRV(TREE.ROOT, ot.data(), op.data(), len, capacity);
    if (len < 1) return;
    for (int k = 1; k <= len; ++k) {
        tokens[k] = ot[static_cast<std::size_t>(k)];
        pointers[k] = op[static_cast<std::size_t>(k)];
    }
    length = len;
}

}  // namespace zolt
