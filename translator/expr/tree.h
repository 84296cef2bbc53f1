// Expression trees: one process-wide node table, built from a token string
// by TREBLD and written back by TRETRV, with the small services every
// analysis pass uses on it.
//
// A node is (VARIETY, LEFT, RIGHT, PARENT). A leaf has RIGHT -1 and its
// operand's pointer word in LEFT. An operator of one operand has RIGHT 0; of
// two, LEFT and RIGHT; of n >= 3, LEFT the first and RIGHT a chain of n - 2
// argument links (188) whose LEFT is the next operand and whose last link
// holds the last two. A call (186, 199, 212, 213) has the name leaf in LEFT
// and all its arguments under RIGHT (none, the only one, or a chain of
// links). A subscripted reference is NRPRN(NLPRN(name), list); lists lean
// left (NCOMMA) and ranges too (NCOLON). The root's parent is 9999.
#pragma once

#include <cstdint>

namespace zolt {

inline constexpr int TREE_MAX = 7000;          // nodes 1..TREE_MAX
inline constexpr int TREE_ROOT_PARENT = 9999;  // the parent of a built root
inline constexpr int TREE_STACK = 400;         // levels of every walk stack
inline constexpr int TREE_PAREN_LEVELS = 39;   // parenthesis levels of TREBLD
inline constexpr int TREE_LEAF = -1;           // RIGHT of a leaf

// One walk stack: the node, its visit state and a word for the walk's own use.
struct WalkStack {
    int node[TREE_STACK + 1] = {};
    int state[TREE_STACK + 1] = {};
    int aux[TREE_STACK + 1] = {};
};

struct ExprTree {
    std::int32_t VARIETY[TREE_MAX + 1] = {};
    std::int32_t LEFT[TREE_MAX + 1] = {};
    std::int32_t RIGHT[TREE_MAX + 1] = {};
    std::int32_t PARENT[TREE_MAX + 1] = {};
    int NODCNT = 0;  // highest node in use
    int ROOT = 0;    // root of the current tree

    WalkStack TSTACK;  // tree stack: TREBLD's pending operands, TRETRV's visits
    WalkStack SSTACK;  // search stack: FNDPVT, FNDTKN, EXPCHK, CHASLN, clean-up steps
    WalkStack CSTACK;  // copy stack: TRCOPY, tree comparison, TREETV, CHASLND

    bool COLONF[TREE_PAREN_LEVELS + 1] = {};  // TREBLD: a range is pending at the level
    bool COMMAF[TREE_PAREN_LEVELS + 1] = {};  // TREBLD: a list is pending at the level

    int PIVNOD = 0;  // FNDPVT: the matching leaf
    int PIVSTS = 0;  // FNDPVT: 0 exactly one match, -1 none or several
    int SUMTOP = 0;  // TRNEGP stops climbing here
    bool CLNFLG = false;  // set while the expression clean-up runs
};

extern ExprTree TREE;

// Load state: no nodes.
void resetTree();

// True when n names a node in use.
inline bool isTreeNode(int n) { return n >= 1 && n <= TREE.NODCNT; }
// True when node n is a leaf (no right operand word).
inline bool isTreeLeaf(int n) { return TREE.RIGHT[n] == TREE_LEAF; }

// A new node after the last one; 0 when the tree is full.
inline int appendTreeNode(int tok, int left, int right, int parent) {
    if (TREE.NODCNT >= TREE_MAX) return 0;
    const int n = ++TREE.NODCNT;
    TREE.VARIETY[n] = tok;
    TREE.LEFT[n] = left;
    TREE.RIGHT[n] = right;
    TREE.PARENT[n] = parent;
    return n;
}

// The message type of a walk's internal error: N while the clean-up runs,
// else T.
int walkErrorType();

// Builds the tree of TOK/PNT[1..LEN] after node |NSTART|; ROOT gets its root.
void TREBLD(const int* TOK, const int* PNT, int LEN, int NSTART);

// Writes the subtree of ROOT into TOK/PNT[1..LEN] (no NEOL). CAP is the
// number of places the arrays have from 1; the walk stops with message 41
// rather than write past them.
void TRETRV(int ROOT, int* TOK, int* PNT, int& LEN, int CAP);

// Inserts a node of TOKEN above NODE; NODE returns the new node.
void TREINS(int& NODE, int TOKEN);

// Copies the subtree of NODE; NEWROOT gets the copy's root (parent 0).
void TRCOPY(int NODE, int& NEWROOT);

// The nearest node of TOKEN from NODE up to STOP, both included; 0 if none.
int TOKFND(int TOKEN, int NODE, int STOP);

// Looks in the current tree for the leaf (TOKEN, PNT): PIVNOD and PIVSTS.
void FNDPVT(int TOKEN, int PNT);

// The node of TOKEN under NODE when there is one; 0 none; minus the first
// when there are several.
int FNDTKN(int NODE, int TOKEN);

// The position (from 1) of the parenthesised item that holds NODE; 0 none.
int FNDDIM(int NODE);

// The number of operands or arguments of an operator or call node.
int UTNARG(int NODE);

// 1 when NODE is subtracted an odd number of times within the sum at SUMTOP.
int TRNEGP(int NODE);

// Re-hangs a list ((a, b), c) under LEFT of NODE as a chain through RIGHT.
void TRRLST(int NODE);

// ---------------------------------------------------------------------------
// Depth-first walks with an explicit stack.

enum class WalkEnd { Done, Stopped, TooDeep, BadLink };

inline constexpr int WALK_LEFT = 1, WALK_RIGHT = 2;

// Walks the subtree of top. enter(n) comes first and returns the children
// to visit (WALK_LEFT | WALK_RIGHT; a leaf has none) or -1 to stop;
// between(n) comes after the LEFT subtree and leave(n) after both; each
// returns false to stop. A child below 1 is absent.
template <class Enter, class Between, class Leave>
WalkEnd walkTree(int top, WalkStack& st, Enter&& enter, Between&& between, Leave&& leave) {
    if (!isTreeNode(top)) return WalkEnd::BadLink;
    int depth = 1;
    st.node[1] = top;
    st.state[1] = 0;
    // A node pushed is entered at once; a node returned to goes on from
    // the step its state word names. After a step with no child to visit
    // the node is read from the stack again.
    int n = top;
    int state = 0;
    for (;;) {
        int child = 0;
        if (state == 0) {
            int want = enter(n);
            if (want < 0) return WalkEnd::Stopped;
            if (isTreeLeaf(n)) want = 0;
            st.aux[depth] = want;
            st.state[depth] = 1;
            if ((want & WALK_LEFT) != 0) child = TREE.LEFT[n];
            if (child < 1) {
                n = st.node[depth];
                state = 1;
            }
        }
        if (state == 1 && child < 1) {
            if (!between(n)) return WalkEnd::Stopped;
            st.state[depth] = 2;
            if ((st.aux[depth] & WALK_RIGHT) != 0) child = TREE.RIGHT[n];
            if (child < 1) n = st.node[depth];
        }
        if (child < 1) {
            if (!leave(n)) return WalkEnd::Stopped;
            if (--depth == 0) break;
            n = st.node[depth];
            state = st.state[depth];
            continue;
        }
        if (!isTreeNode(child)) return WalkEnd::BadLink;
        if (depth == TREE_STACK) return WalkEnd::TooDeep;
        ++depth;
        st.node[depth] = child;
        st.state[depth] = 0;
        n = child;
        state = 0;
    }
    return WalkEnd::Done;
}

}  // namespace zolt
