#include "vector/mmfactor.h"

#include <vector>

#include "core/constconv.h"
#include "core/ctab.h"
#include "core/dotb.h"
#include "core/msg.h"
#include "core/options.h"
#include "core/symtab.h"
#include "core/tokens.h"
#include "core/trace.h"
#include "core/types.h"
#include "expr/tree.h"
#include "expr/treeedit.h"

namespace zolt {

namespace {

constexpr int MSG_TOO_BIG = 11, MSG_BROKEN = 41;
constexpr int ITERATION_SYMBOL = 1;

// The index variable of a loop of the table: it varies inside the nest.
bool loopIndexSymbol(int s) {
    for (int l = 1; l <= DOTB.count && doSlot(l); ++l)
        if (DO(INDX, l) == s) return true;
    return false;
}

// A leaf that stands for one scalar value for the whole product.
bool scalarLeaf(int n) {
    if (!isTreeNode(n) || !isTreeLeaf(n)) return false;
    const int t = TREE.VARIETY[n], p = TREE.LEFT[n];
    if (t == NCONST) return p >= 1;
    if (t == NTEMP) return p >= 1;
    if (t != NIDENT || p <= ITERATION_SYMBOL || p > SYM_MAX) return false;
    return SYM.Kd[p] == KSCA && !loopIndexSymbol(p);
}

bool grouped(int n) { return scalarLeaf(n) || isOpNode(n, NSGRP); }

constexpr bool groupable(int t) {
    return t == NPLUS || t == NMINUS || t == NTIMES || t == NDIVID || t == NEXPON || t == NUMNUS || t == TK_KEEPPAREN;
}

bool unary(int n) { return TREE.RIGHT[n] == 0; }

bool holdsPlaceholder(int n) { return mmFindLeaf(n, mmPlaceholder) != 0; }

// A node above n; 0 (after the message) when the tree is full.
int wrap(int n, int tok, const char* who, int type) {
    if (!treeRoom(1)) {
        MESOUT(type, MSG_TOO_BIG, who, 0);
        return 0;
    }
    int node = n;
    TREINS(node, tok);
    return node;
}

// The NSGRP node's operand takes its place.
int unwrap(int g) {
    const int c = TREE.LEFT[g];
    treeReplace(g, c);
    return c;
}

// Post-order list of the subtree's operator nodes; false past the depth limit.
bool postOrder(int root, std::vector<int>& out) {
    out.clear();
    if (!isTreeNode(root)) return true;
    std::vector<int> stack{root}, state{0};
    while (!stack.empty()) {
        if (static_cast<int>(stack.size()) > TREE_STACK) return false;
        const int n = stack.back();
        if (isTreeLeaf(n)) {
            stack.pop_back();
            state.pop_back();
            continue;
        }
        const int st = state.back()++;
        const int next = st == 0 ? TREE.LEFT[n] : st == 1 ? TREE.RIGHT[n] : 0;
        if (st < 2) {
            if (isTreeNode(next)) {
                stack.push_back(next);
                state.push_back(0);
            }
            continue;
        }
        out.push_back(n);
        stack.pop_back();
        state.pop_back();
    }
    return true;
}

// The operands of the product cluster at n (NTIMES nodes only), in order,
// and its NTIMES nodes.
void productOperands(int n, std::vector<int>& operands, std::vector<int>& nodes) {
    std::vector<int> stack{n};
    while (!stack.empty()) {
        const int m = stack.back();
        stack.pop_back();
        if (isOpNode(m, NTIMES)) {
            nodes.push_back(m);
            stack.push_back(TREE.RIGHT[m]);
            stack.push_back(TREE.LEFT[m]);
        } else {
            operands.push_back(m);
        }
    }
}

// The post-order of the subtree; false (error 1, after the message of the
// routine who) past the depth limit.
bool walkOrder(int root, std::vector<int>& order, const char* who, int type, int& error) {
    if (postOrder(root, order)) return true;
    MESOUT(type, MSG_BROKEN, who, 0);
    error = 1;
    return false;
}

// The product cluster at n rebuilt as (non-scalar operands) * (scalars),
// the scalars grouped; false when it already has that form or has no scalar.
bool gatherProduct(int n) {
    std::vector<int> operands, nodes, vec, sca;
    productOperands(n, operands, nodes);
    for (int o : operands) (grouped(o) ? sca : vec).push_back(o);
    if (sca.empty() || vec.empty()) return false;
    const bool canonical = sca.size() == 1 && TREE.RIGHT[n] == sca[0];
    if (canonical) return false;
    if (sca.size() > 1 && !treeRoom(1)) {
        MESOUT(MSG_W, MSG_TOO_BIG, "JXOPTT-1", 0);
        return false;
    }
    // The cluster's NTIMES nodes are reused: n on top, then the vector
    // products, then the scalar products.
    std::size_t next = 1;
    auto chain = [&](const std::vector<int>& xs) {
        int acc = xs[0];
        for (std::size_t k = 1; k < xs.size(); ++k) {
            const int node = nodes[next++];
            treeSet(node, NTIMES, acc, xs[k]);
            acc = node;
        }
        return acc;
    };
    if (sca.size() > 1)
        for (int& s : sca)
            if (isOpNode(s, NSGRP)) s = TREE.LEFT[s];
    const int v = chain(vec);
    int s = chain(sca);
    if (sca.size() > 1) {
        const int g = treeNode(NSGRP, s, 0);
        treeAdopt(s, g);
        s = g;
    }
    treeSet(n, NTIMES, v, s);
    return true;
}

// The constant one of the type, 0 when there is none.
int oneOf(int type) {
    const int b = baseType(type);
    if (b != TINT && b != TREAL && b != TDBLPR && b != TCMPLX) return 0;
    return GETONE(1, type);
}

}  // namespace

bool mmPlaceholder(int node) {
    return isTreeNode(node) && isTreeLeaf(node) && TREE.VARIETY[node] == NVECC &&
           (TREE.LEFT[node] == MM_HOLD_SECOND || TREE.LEFT[node] == MM_HOLD_MATRIX);
}

void JXSCAT(int& root, int& error) {
    Trace trace{"JXSCAT"};
    error = 0;
    std::vector<int> order;
    if (!walkOrder(root, order, "JXSCAT", MSG_T, error)) return;
    for (int n : order) {
        const int t = TREE.VARIETY[n];
        if (!groupable(t) || !grouped(TREE.LEFT[n]) || (!unary(n) && !grouped(TREE.RIGHT[n]))) continue;
        if (isOpNode(TREE.LEFT[n], NSGRP)) unwrap(TREE.LEFT[n]);
        if (!unary(n) && isOpNode(TREE.RIGHT[n], NSGRP)) unwrap(TREE.RIGHT[n]);
        if (isOpNode(TREE.PARENT[n], NSGRP)) continue;
        const bool top = n == root;
        const int g = wrap(n, NSGRP, "JXSCAT", MSG_T);
        if (g == 0) {
            error = 1;
            return;
        }
        if (top) root = g;
    }
}

void JXOPTT(int& work, int& root, int& error) {
    Trace trace{"JXOPTT"};
    error = 0;
    if (!OPT.ASSOC) return;
    std::vector<int> order;
    if (!walkOrder(root, order, "JXOPTT", MSG_T, error)) return;
    for (int n : order) {
        const int t = TREE.VARIETY[n];
        const int l = TREE.LEFT[n], r = TREE.RIGHT[n];
        if (t == NEXPON && work == 1 && isTreeNode(l) && isTreeLeaf(l) && treeIntValue(r) == 2) {
            // x**2 -> x*x
            if (!treeRoom(1)) {
                MESOUT(MSG_W, MSG_TOO_BIG, "JXOPTT-2", 0);
                error = 1;
                return;
            }
            const int copy = treeLeaf(TREE.VARIETY[l], TREE.LEFT[l]);
            treeSet(n, NTIMES, l, copy);
        } else if (t == NDIVID && grouped(r) && !grouped(l)) {
            // x / s -> x * (1/s): the one of x's type, s converted first
            // when it is an integer and x is not.
            // A placeholder's type is the product's: taken as the scalar's,
            // which SUMXOP checks against the element type.
            const int st = treeType(r), xt = holdsPlaceholder(l) ? st : treeType(l);
            if (baseType(xt) == TINT && baseType(st) == TINT) continue;
            int s = r;
            if (baseType(st) == TINT) {
                int changed = 0, bad = 0;
                JXCNVT(s, xt, changed, bad);
                if (bad != 0) continue;
            } else if (st != xt) {
                continue;
            }
            const int one = oneOf(xt);
            if (one <= 0 || !treeRoom(3)) {
                if (one > 0) MESOUT(MSG_W, MSG_TOO_BIG, "JXOPTT-3", 0);
                continue;
            }
            const int inv = treeNode(NDIVID, treeLeaf(NCONST, one), s);
            treeAdopt(TREE.LEFT[inv], inv);
            treeAdopt(s, inv);
            const int g = treeNode(NSGRP, inv, 0);
            treeAdopt(inv, g);
            treeSet(n, NTIMES, l, g);
        } else if (t == NMINUS && grouped(r) && !grouped(l)) {
            // x - s -> x + (-s)
            if (!treeRoom(2)) {
                MESOUT(MSG_W, MSG_TOO_BIG, "JXOPTT-4", 0);
                error = 1;
                return;
            }
            const int neg = treeNode(NUMNUS, r, 0);
            treeAdopt(r, neg);
            const int g = treeNode(NSGRP, neg, 0);
            treeAdopt(neg, g);
            treeSet(n, NPLUS, l, g);
        } else if (t == NPLUS && isOpNode(r, NUMNUS)) {
            // x + (-y) -> x - y
            treeSet(n, NMINUS, l, TREE.LEFT[r]);
        } else if (t == NPLUS && isOpNode(l, NUMNUS) && !grouped(TREE.LEFT[l]) && !grouped(r)) {
            // (-y) + x with a vector y -> x - y
            treeSet(n, NMINUS, r, TREE.LEFT[l]);
        }
    }
    // Scalars of each product meet under one node.
    if (!postOrder(root, order)) return;
    for (int n : order)
        if (isOpNode(n, NTIMES) && !isOpNode(TREE.PARENT[n], NTIMES)) gatherProduct(n);
}

void JXCNVT(int& factor, int type, int& changed, int& error) {
    Trace trace{"JXCNVT"};
    changed = 0;
    error = 0;
    if (isConstLeaf(factor)) {
        int result = -1;
        UTCNCV(TREE.LEFT[factor], type, result, 1);
        if (result < 1) {
            error = 1;
            return;
        }
        TREE.LEFT[factor] = result;
        return;
    }
    const int b = baseType(type);
    const int tok = b == TINT ? NINTF : type == TREAL ? NREAL : type == TDBLPR ? NDBLE : type == TCMPLX ? NCMPL1 : 0;
    if (tok == 0) {
        error = 1;
        return;
    }
    const int node = wrap(factor, tok, type == TCMPLX ? "JXCNVT-C" : "JXCNVT", MSG_W);
    if (node == 0) {
        error = 1;
        return;
    }
    factor = node;
    changed = 1;
}

void JXSCRM(int& root, int& error) {
    Trace trace{"JXSCRM"};
    error = 0;
    std::vector<int> order;
    if (!walkOrder(root, order, "JXSCRM", walkErrorType(), error)) return;
    for (int n : order) {
        if (TREE.VARIETY[n] != NSGRP) continue;
        const int c = unwrap(n);
        if (n == root) root = c;
    }
}

void SUMXOP(int& summand, int type, int& factor) {
    Trace trace{"SUMXOP"};
    factor = -1;
    int error = 0, work = 1;
    JXSCAT(summand, error);
    if (error != 0) return;
    JXOPTT(work, summand, error);
    if (error != 0) return;
    int f = 0;
    if (mmPlaceholder(summand)) {
        f = 0;
    } else if (isOpNode(summand, NTIMES) && mmPlaceholder(TREE.LEFT[summand]) != mmPlaceholder(TREE.RIGHT[summand])) {
        f = mmPlaceholder(TREE.LEFT[summand]) ? TREE.RIGHT[summand] : TREE.LEFT[summand];
        if (!grouped(f)) return;
    } else {
        return;
    }
    if (f != 0) {
        // The group's operand is the factor once the groups are gone.
        if (isOpNode(f, NSGRP)) f = unwrap(f);
        // Only a widening of one value keeps it: an integer factor of a real
        // or double product, a real factor of a double one (a group would be
        // computed in its own narrower type first).
        const int ft = treeType(f);
        if (ft != type) {
            const bool widens = isTreeLeaf(f) && ((baseType(ft) == TINT && (type == TREAL || type == TDBLPR)) ||
                                                  (ft == TREAL && type == TDBLPR));
            if (!widens) return;
            int changed = 0;
            JXCNVT(f, type, changed, error);
            if (error != 0) return;
        }
    }
    JXSCRM(summand, error);
    if (error != 0) return;
    factor = f;
}

int MMTINS(int leaf) {
    if (!isTreeNode(leaf)) return 0;
    auto position = [](int n) { return isOpNode(TREE.PARENT[n], NCOMMA) || isOpNode(TREE.PARENT[n], NRPRN); };
    if (position(leaf)) return leaf;
    const int p = TREE.PARENT[leaf];
    if (isOpNode(p, NPLUS) && position(p)) return p;
    if (isOpNode(p, NMINUS) && TREE.RIGHT[p] == leaf && position(p)) {
        // t - i -> (-i) + t
        if (!treeRoom(1)) return 0;
        const int t = TREE.LEFT[p];
        const int neg = treeNode(NUMNUS, leaf, 0);
        treeAdopt(leaf, neg);
        treeSet(p, NPLUS, neg, t);
        return p;
    }
    return 0;
}

}  // namespace zolt
