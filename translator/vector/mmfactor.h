// Factor analysis of a matrix-product summand whose two array operands
// stand as placeholder leaves: the scalar parts are grouped (NSGRP),
// brought together under association and split off as one factor; and the
// canonical position of a loop index in a subscript.
#pragma once

#include <vector>

#include "expr/tree.h"

namespace zolt {

// The first leaf of the subtree (left before right) that pred takes; 0 none.
template <class Pred>
int mmFindLeaf(int root, Pred pred) {
    std::vector<int> stack{root};
    while (!stack.empty() && stack.size() <= TREE_STACK) {
        const int m = stack.back();
        stack.pop_back();
        if (!isTreeNode(m)) continue;
        if (isTreeLeaf(m)) {
            if (pred(m)) return m;
            continue;
        }
        stack.push_back(TREE.RIGHT[m]);
        stack.push_back(TREE.LEFT[m]);
    }
    return 0;
}

// Placeholder leaves: NVECC with pointer word 1 (second operand) or 2
// (matrix operand of a matrix-vector product).
inline constexpr int MM_HOLD_SECOND = 1, MM_HOLD_MATRIX = 2;
// True when node is a placeholder leaf.
bool mmPlaceholder(int node);

// Wraps every maximal scalar subexpression of the subtree in an NSGRP
// node; error 1 after a message.
void JXSCAT(int& root, int& error);
// Under association, rotates scalar parts together (products, x/s as
// x*(1/s), x-s as x+(-s)); x+(-y) becomes x-y. work 1 also turns the
// square of a leaf into a product. error 1 after a message.
void JXOPTT(int& work, int& root, int& error);
// Converts the factor to the type: a constant in place, else under a
// conversion node (factor returns it); changed 1 when a node was made.
void JXCNVT(int& factor, int type, int& changed, int& error);
// Removes every NSGRP node of the subtree.
void JXSCRM(int& root, int& error);
// Splits the summand into the placeholder product and a factor: factor 0
// when there is none, its node otherwise, -1 when it cannot be split.
void SUMXOP(int& summand, int type, int& factor);

// The whole subscript holding the loop-index leaf when it is the index
// alone, index plus term, or term minus index (rewritten to (-index)+term);
// else 0.
int MMTINS(int leaf);

}  // namespace zolt
