// Shape combination and comparison: the services the shape walk and the
// shape rules of intrinsic calls share on shape-table entries and on the
// operands of a tree node.
#pragma once

namespace zolt {

inline constexpr int SHAPE_STACK_MAX = 302;

// The shape walk's stack: one word per shaped operand below the node being
// processed, 0 for a scalar, else a shape-table entry.
struct ShapeStack {
    int w[SHAPE_STACK_MAX + 2] = {};
    int depth = 0;
    bool overflow = false;  // a push found it full

    // The word on top; 0 when empty.
    int top() const { return depth >= 1 ? w[depth] : 0; }
    // Pushes a word; a full stack sets overflow instead.
    void push(int word) {
        if (depth >= SHAPE_STACK_MAX) {
            overflow = true;
            return;
        }
        w[++depth] = word;
    }
    // Pops n words (all when fewer are left).
    void pop(int n = 1) { depth = depth >= n ? depth - n : 0; }
};

// Comparison results of ASSHCP.
inline constexpr int SHAPES_CONFORM = 0;
inline constexpr int SHAPES_DIFFER = 1;
inline constexpr int SHAPES_MAY_DIFFER = 2;

// Combines the words of an operation's operands into one word for the
// operation (RIGHT 0: a unary operation). STATUS: unchanged, 1 when extents
// could not be proved equal, -4 after an error message.
void ASCFND(int RIGHT, int LEFT, ShapeStack& st, int& STATUS);

// Shape rule of REAL(A, KIND), CMPLX(X, KIND) and CMPLX(X, Y, KIND); in
// rewrite mode the call loses its KIND argument.
void ASCFRL(int CALL, ShapeStack& st);

// A triplet whose parts are not scalars: record 107, STATUS -4.
void ASCFCOLN(int TRIPLET, const ShapeStack& st, int& STATUS);

// Compares entries A and B (0: a scalar): SHAPES_CONFORM, SHAPES_DIFFER or
// SHAPES_MAY_DIFFER.
void ASSHCP(int A, int B, int& RESULT);

// Silent conformance of entries A and B: SHAPE_OK when they conform or
// either is a scalar, SHAPE_UNPROVED when an extent may differ,
// SHAPE_ERROR when they do not conform.
int ASCFND1(int A, int B);

// The array expression TOK/PNT[1..LEN] as an implied-DO list over its
// elements in array element order, driven by the scalariser index
// variables: RESULT its expression id, 0 for a scalar expression.
void ASA2ID(const int* TOK, const int* PNT, int LEN, int& RESULT);

// True when the stride/offset entry is the unknown extent.
bool ASUNKN(int EXTENT);

// True when the string names an ALLOCATABLE or POINTER array, whose extents
// are only known at run time.
bool ASCHKA(int LEN, const int* TOK, const int* PNT);

// True when the string evaluates at compile time to one constant; POSITION
// gets its constant-table position.
bool ASEVCP(int LEN, const int* TOK, const int* PNT, int& POSITION);

// The argument nodes of an intrinsic call that are shaped operands, last
// argument first, in LIST[1..COUNT].
void ASLARX(int CALL, int& COUNT, int* LIST);

// Walks the stored expression and tells whether it holds a call to expand.
bool ASSHCH(int EXPRESSION);

}  // namespace zolt
