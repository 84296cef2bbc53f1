// Small edits of the expression tree shared by the clean-up, comparison,
// linear-form and logical passes: new nodes, relinking a node into another's
// place, integer-constant leaves and checked integer arithmetic.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <optional>

#include "core/tokens.h"
#include "expr/tree.h"

namespace zolt {

// True when k more nodes fit below the limit the rewrites keep to (6999).
bool treeRoom(int k);

// A new node (parent 0); the caller checked the room.
int treeNode(int tok, int left, int right);
// A new leaf.
inline int treeLeaf(int tok, int pnt) { return treeNode(tok, pnt, TREE_LEAF); }

// Sets the parent of child when child is a node.
void treeAdopt(int child, int parent);

// Makes node n (VARIETY, LEFT, RIGHT) and links its operands back to it.
void treeSet(int n, int tok, int left, int right);

// Node n takes the contents of node x (x's operands move under n); n keeps
// its place in the tree.
void treeBecome(int n, int x);

// Node n becomes the leaf (tok, pnt).
void treeBecomeLeaf(int n, int tok, int pnt);

// In the parent of old, the link to old points to repl, which takes old's
// parent (the root word follows when old was the root).
void treeReplace(int old, int repl);

// The other operand of n's parent (0 when n has no two-operand parent).
int treeSibling(int n);

// True when the constant at table position pos is an INTEGER; value gets
// its value.
bool intConstantAt(int pos, int& value);
// True when n is an INTEGER constant leaf; value gets its value.
inline bool treeIntConst(int n, int& value) {
    if (!isTreeNode(n) || !isTreeLeaf(n) || TREE.VARIETY[n] != NCONST) return false;
    return intConstantAt(TREE.LEFT[n], value);
}
// True when n is an INTEGER constant leaf.
inline bool treeIntConst(int n) {
    int v = 0;
    return treeIntConst(n, v);
}
// The value of an INTEGER constant leaf; 0 for any other node.
int treeIntValue(int n);

// The CTAB position of an integer value, or none when it does not fit in 32
// bits.
std::optional<int> intConstant(long long value);

// True for the tokens of a sum: + and -.
inline bool isSumToken(int t) { return t == NPLUS || t == NMINUS; }
// True for the relational operator tokens .LT. .. .GE.
inline bool isRelationalToken(int t) { return t >= NLT && t <= NGE; }
// True when t is one of set.
inline bool tokenIn(int t, std::initializer_list<int> set) {
    for (int s : set)
        if (t == s) return true;
    return false;
}

// True when node n is an operator node of token tok.
inline bool isOpNode(int n, int tok) { return isTreeNode(n) && !isTreeLeaf(n) && TREE.VARIETY[n] == tok; }
// True when node n is a + or - node.
inline bool isSumNode(int n) { return isTreeNode(n) && !isTreeLeaf(n) && isSumToken(TREE.VARIETY[n]); }
// True when node n is a constant leaf.
inline bool isConstLeaf(int n) { return isTreeNode(n) && isTreeLeaf(n) && TREE.VARIETY[n] == NCONST; }
// The other sum operator: - for +, + for -.
inline int flipSum(int t) { return t == NPLUS ? NMINUS : NPLUS; }

// The base type of the subtree at n (TREETV).
int treeBaseType(int n);
// The type of the subtree at n (TREETV).
int treeType(int n);

// Dumps the node table under a tag when the clean-up dump is asked for.
void cleanDump(const char* tag);

// Adds an empty argument (an NDUM3 leaf with pointer -1) to the function
// call node `call` of the expression tree, right after its argument node
// `arg`, or in front of all its arguments when arg is 0; argument links are
// chained as needed. added returns the new argument node, 0 when none was
// added (message 41 for a bad node, 11 for a full node table).
void UTADFA(int call, int arg, int& added);

}  // namespace zolt
