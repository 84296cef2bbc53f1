// The shape walk: the shape of one expression, computed bottom-up over its
// expression tree with an explicit level stack. Besides the shape it
// checks subscripts, sections, vector subscripts, elemental operations and
// reductions, and, by the mode words of ASW, rewrites the expression into
// its element form (ASC2SC), stops at the first call to expand, or wants
// only the rank (ASRANK).
#pragma once

namespace zolt {

inline constexpr int AS_LEVELS_MAX = 303;
inline constexpr int AS_IMPDO_MAX = 7;
inline constexpr int AS_MARKED_MAX = 99;

// Walk statuses.
inline constexpr int SHAPE_OK = 0;
inline constexpr int SHAPE_UNPROVED = 1;  // two extents could not be proved equal
inline constexpr int SHAPE_ERROR = -4;    // an error message was issued
inline constexpr int SHAPE_FAILED = -2;   // a table overflowed or an internal error

// The implied DOs enclosing the node being visited: tree nodes of the DO
// variable, first value, last value and increment (0 when absent).
struct ImpliedDoStack {
    int depth = 0;
    int var[AS_IMPDO_MAX + 1] = {};
    int first[AS_IMPDO_MAX + 1] = {};
    int last[AS_IMPDO_MAX + 1] = {};
    int step[AS_IMPDO_MAX + 1] = {};
};

extern ImpliedDoStack ASIMPDO;

// Tree nodes that count as shaped operands although their token does not
// say so (array constructors made into lists).
struct MarkedList {
    int count = 0;
    int node[AS_MARKED_MAX + 1] = {};
};

extern MarkedList ASMARKED;

// The shape of TOK/PNT[1..LEN] in RESULT (a shape-table entry, 0 for a
// scalar). TREE 0 or positive builds the tree after that node; negative
// walks the existing tree whose root is node -TREE. STATUS as above.
void ASCF8X(int* TOK, int* PNT, int LEN, int TREE, int& RESULT, int& STATUS);

// The element form of the expression (rewrite mode): its expression id.
int ASC2SC(int* TOK, int* PNT, int LEN, int TREE);

// True when tree node NODE is a whole array written as a section: every
// subscript a triplet without stride whose bounds are omitted or the
// declared ones.
bool ASNAKD(int NODE);

// The rank (0..7) of the expression. STATUS -2 when the walk could not
// tell (the rank returned is then 0).
int ASRANK(int* TOK, int* PNT, int LEN, int TREE, int& STATUS);

// True when the node is in the marked list.
bool ASXFMD(int NODE);

// True when symbol S's extents are set at run time (ALLOCATABLE, POINTER,
// assumed shape): its declaration holds no extent.
bool runTimeExtents(int s);

// The array-dimension entry that describes symbol S's dimensions; 0 none.
int declaredEntry(int s);

// True when the node leaves a word on the shape stack once processed.
bool isShapedOperand(int node);

}  // namespace zolt
