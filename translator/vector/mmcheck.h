// Matrix-product patterns in the statements of a translated nest: the
// recognition of C = C +- SUM(k: A*B) and its marked form.
#pragma once

#include <vector>

#include "core/exptab.h"

namespace zolt {

// The token string of the subtree at node n.
ExprTokens mmSubtree(int n);
// The subscript nodes of a reference, in dimension order.
std::vector<int> mmSubscripts(int ref);

// The loops whose indices count as index operands while they are not
// translated yet.
struct IndexResolver {
    int loops[3] = {0, 0, 0};
};
// Loop of the index operand at a tree leaf: token 201 names its loop; with
// a resolver set, an identifier that is the index of one of the listed
// loops (not translated yet) counts as that loop's index. 0 for any other
// leaf, -1 for an index operand the checks cannot take (202, 203).
int mmLeafLoop(int node, const IndexResolver* r);

// One way a summand may hold the two array operands and a scalar factor.
// The table of accepted shapes is kMmShapes in mmcheck.cpp.
struct MmShape {
    int outer;       // token of the summand's top node
    int innerSide;   // 0: both operands under the top; 1/2: the inner product is the left/right child
    int scalarSide;  // within the inner node: 0 none, 1 left, 2 right (the scalar's position)
    bool assoc;      // needs reassociation
    bool factor;     // yields a scalar factor
};

// The pieces of an accumulation found in a right side (tree nodes).
struct MmParts {
    int root = 0;      // NPLUS or NMINUS node
    int accum = 0;     // accumulator reference
    int scaled = 0;    // the accumulator's product C*f, 0 when C stands alone
    int sum = 0;       // SUM node
    int summed = 0;    // the summed loop
    int first = 0;     // the two array operands as they stand
    int second = 0;
    int factor = 0;    // scalar factor node, 0 none
    bool negated = false;  // a unary minus over the summand
};

// Splits the tree of a right side C +- SUM(k: e) into its parts; false
// when the right side has another form or the summand no shape of the
// table (ASSOC allows the rotations).
bool mmSplit(int root, MmParts& parts, bool assoc);

// The kernel checks: the id of the marked right side, 0 when the statement
// is not a kernel. MVMCHK for a nest of two loops (I and its enclosing
// loop), MMCHEK for three. init: the absorbed initialisation entry (always
// 0 here: a zero start is absorbed before the enclosing loops are
// translated, see MMINT1 in mmtemp.h). tempdef: the entry just before I's
// loop that assigned a scalar temporary read only by S, whose value was
// put in the temporary's place; it is taken out of the list (-1 none).
void MVMCHK(int I, int S, int& init, int& result, int& tempdef);
// The matrix-product check of S in a nest of three loops (not for a
// statement marked already): the right side marked as a product.
void MMCHEK(int I, int S, int& init, int& result);

// MVMCHK's substitution before the loop O around I is translated: a
// scalar set by the entry just before I's loop in O's body (O holding
// nothing else) and read once in S's right side, a temporary or a local
// variable dead after O whose value I's loop cannot change, has its value
// put in its place, and the entry leaves the list. The entry, 0 when none.
int substituteTemporary(int I, int S, int O);

// The matrix-vector test for the two-loop nest of I and O (O still to be
// translated) whose statement C = C +- e in I's loop becomes a sum over O
// once O is translated (Y(K) = Y(K) + A(K,I)*X(I) with I O's index).
bool mvOuterCandidate(int I, int S);
// The tests of mmCandidate on S with the right side c +- SUM(loop: term)
// in place of its own (op NPLUS or NMINUS); S is left as it was.
bool summedCandidate(int I, int S, const ExprTokens& c, const ExprTokens& term, int loop, int op, int levels);

// The same tests without a result, for a statement whose enclosing loops
// are not translated yet (their index variables still stand as names).
bool mmCandidate(int I, int S, int levels);

// The nearest proper ancestor reference (NRPRN) of a node; the node itself
// when it is one and has none; else 0.
int MMFNDP(int node);

}  // namespace zolt
