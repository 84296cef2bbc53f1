/*
 * Makes, relinks and rewrites nodes of the shared TREE in place, so that a pass can change an
 * expression without building it again. New nodes come from the end of the one node table and
 * start with parent 0; the relinking functions then hook them in and keep the links down (LEFT,
 * RIGHT) and up (PARENT) in step. UTADFA uses the same table to open an empty place in a call's
 * argument chain.
 */
#include "expr/treeedit.h"

#include <climits>

#include "expr/treedump.h"
#include "core/msg.h"
#include "core/options.h"
#include "core/ctab.h"
#include "core/tokens.h"
#include "core/trace.h"
#include "expr/typexp.h"

namespace zolt {

bool treeRoom(int k) { return TREE.NODCNT + k <= TREE_MAX - 1; }

int treeNode(int tok, int left, int right) { return appendTreeNode(tok, left, right, 0); }

void treeAdopt(int child, int parent) {
    if (isTreeNode(child)) TREE.PARENT[child] = parent;
}

void treeSet(int n, int tok, int left, int right) {
    TREE.VARIETY[n] = tok;
    TREE.LEFT[n] = left;
    TREE.RIGHT[n] = right;
    // A leaf's LEFT is a pointer word, not a node number; adopting it would overwrite the parent
    // of an unrelated node.
    if (right != TREE_LEAF) {
        treeAdopt(left, n);
        if (right > 0) treeAdopt(right, n);
    }
}

void treeBecome(int n, int x) {
    if (n == x) return;
    // x keeps its own links, but its operands now name n as their parent, so x must no longer
    // serve as a live operator.
    treeSet(n, TREE.VARIETY[x], TREE.LEFT[x], TREE.RIGHT[x]);
}

void treeBecomeLeaf(int n, int tok, int pnt) {
    TREE.VARIETY[n] = tok;
    TREE.LEFT[n] = pnt;
    TREE.RIGHT[n] = TREE_LEAF;
}

void treeReplace(int old, int repl) {
    const int p = TREE.PARENT[old];
    TREE.PARENT[repl] = p;
    if (old == TREE.ROOT) TREE.ROOT = repl;
    // The root's parent, 9999, is no node and has no link to change; there only ROOT moves.
    if (!isTreeNode(p)) return;
    if (TREE.LEFT[p] == old) {
        TREE.LEFT[p] = repl;
    } else if (TREE.RIGHT[p] == old) {
        TREE.RIGHT[p] = repl;
    }
}

int treeSibling(int n) {
    const int p = TREE.PARENT[n];
    if (!isTreeNode(p) || isTreeLeaf(p)) return 0;
    if (TREE.LEFT[p] == n) return TREE.RIGHT[p] > 0 ? TREE.RIGHT[p] : 0;
    if (TREE.RIGHT[p] == n) return TREE.LEFT[p];
    return 0;
}

bool intConstantAt(int pos, int& value) {
    if (!ctInRange(pos) || !ctIsInt(pos)) return false;
    value = ctValue(pos);
    return true;
}

int treeIntValue(int n) {
    int v = 0;
    return treeIntConst(n, v) ? v : 0;
}

std::optional<int> intConstant(long long value) {
    // Tested before the cast: 2147483648 gives no constant instead of a wrapped value.
    if (value < INT_MIN || value > INT_MAX) return std::nullopt;
    return ECINT(static_cast<int>(value));
}

int treeType(int n) {
    int type = 0, array = 0;
    TREETV(n, type, array);
    return type;
}

int treeBaseType(int n) { return baseType(treeType(n)); }

void cleanDump(const char* tag) {
    if (OPT.DBGMODE && OPT.DUMP_9) TREDMH(tag);
}

namespace {

// An argument link over a and b, under parent.
int addLink(int a, int b, int parent) {
    const int link = appendTreeNode(TK_ARGLINK, a, b, parent);
    TREE.PARENT[a] = link;
    TREE.PARENT[b] = link;
    return link;
}

}  // namespace

void UTADFA(int call, int arg, int& added) {
    Trace trace{"UTADFA"};
    added = 0;
    if (!isTreeNode(call) || TREE.VARIETY[call] != TK_FUNCREF || isTreeLeaf(call)) {
        MESOUT(MSG_T, 41, "UTADFA", -1);
        return;
    }
    // The node that holds arg, and whether under its RIGHT.
    int holder = 0;
    bool inRight = false;
    if (arg != 0) {
        int k = TREE.RIGHT[call];
        if (k == arg && isTreeNode(arg)) {
            holder = call;
            inRight = true;
        }
        for (int guard = 0; holder == 0 && isTreeNode(k) && TREE.VARIETY[k] == TK_ARGLINK && guard < TREE_MAX;
             ++guard) {
            if (TREE.LEFT[k] == arg) {
                holder = k;
            } else if (TREE.RIGHT[k] == arg) {
                // Except in the last link, RIGHT is the next link, so arg is found here only as
                // the last argument.
                holder = k;
                inRight = true;
            }
            k = TREE.RIGHT[k];
        }
        if (holder == 0) {
            MESOUT(MSG_T, 41, "UTADFA", -1);
            return;
        }
    }
    const int first = TREE.RIGHT[call];
    // f() needs just the new leaf; f(a) needs the leaf and a link over the two. Counting both
    // first leaves the tree untouched when they do not fit.
    const int need = arg == 0 && first == 0 ? 1 : 2;
    if (TREE.NODCNT + need > TREE_MAX) {
        MESOUT(MSG_T, 11, "UTADFA", -1);
        return;
    }
    const int e = appendTreeNode(NDUM3, -1, TREE_LEAF, 0);
    if (arg == 0 && first == 0) {
        TREE.RIGHT[call] = e;
        TREE.PARENT[e] = call;
    } else if (arg == 0) {
        TREE.RIGHT[call] = addLink(e, first, call);
    } else if (inRight) {
        // arg was the last argument: a link takes its place.
        TREE.RIGHT[holder] = addLink(arg, e, holder);
    } else {
        // For f(a, b) with arg a, link(a, b) becomes link(a, link(e, b)).
        TREE.RIGHT[holder] = addLink(e, TREE.RIGHT[holder], holder);
    }
    added = e;
}

}  // namespace zolt
