// What the expansions of transformational calls share: the request for a
// temporary, the result words, token work strings, the replacement of the
// call in the statement's tree, the declaration of temporaries, and the
// statements and marks they generate.
#pragma once

namespace zolt {

inline constexpr int AS_IN_PLACE = -98;        // the left side was written; the statement goes
inline constexpr int AS_IN_PLACE_CHECK = -99;  // the same, and its loops need a dependence test
inline constexpr int XWORK = 2500;

struct ExpandWords {
    bool TMPREQ = false;  // the result must go into a temporary
    int ROOT = 0;         // root of the statement's tree during an expansion
    int LEFT = 0;         // left-side expression id handed to the expansion
};

extern ExpandWords ASX;

// Load state; also the start of every unit (the reuse list emptied).
void resetExpandWords();

// A token work string.
struct TokenString {
    int n = 0;
    bool full = false;  // a write did not fit
    int tok[XWORK + 2] = {};
    int pnt[XWORK + 2] = {};

    // Appends one token; false when the string is full.
    bool put(int t, int p);
    // Appends another string; false when it does not fit.
    bool append(const TokenString& s);
    // Replaces the string by expression ID; false when it does not fit.
    bool load(int id);
    // Appends stride/offset entry SOTB; false when it names no entry, is
    // empty or does not fit.
    bool appendSotb(int sotb);
    // Replaces the string by the subtree of NODE; false when it does not fit.
    bool fromTree(int node);
    // Stores the string as an expression: its id, 0 for an empty string.
    int store();
    // True when an NIDENT of the string names S or a symbol that may share
    // its storage.
    bool names(int s) const;
    // Puts the end token (NEOL) after the last token.
    void end() {
        tok[n + 1] = 14;
        pnt[n + 1] = 0;
    }
};

// The element T(d) of a rank-1 array at constant position d: its id.
int elementAt(int T, int d);

// The shape analysis of the string on a tree of its own: its shape
// entry, -1 when it fails.
int shapeOfString(const TokenString& s);

// A stored expression of one token: its id.
int oneToken(int token, int operand);

// A op B of two stored expressions (op 0: A followed by B only); 0 when
// it does not fit.
int binaryExpr(int a, int b, int op);

// Message 11 for a work string that would overflow: the statement is
// given up.
void workStringFull(const char* name);

// A new leaf node.
int newLeaf(int token, int operand);

// Puts NODE in the place of CALL in the statement's tree (ASX.ROOT); the
// whole tree read back and stored: its id, 0 when it could not be.
int replaceCall(int call, int node);

// The argument value of a node (a keyword argument gives its value).
int argumentValue(int node);

// Makes index variables 1 .. RANK where they are missing.
bool needIndexVariables(int rank);

// Index variables for every rank the shape table holds; the index count
// raised to the largest.
bool indexVariablesForShapes();

// Dimension words for a temporary of RANK dimensions: per dimension the
// constant-table position of the extent (0 made 1) or the negated
// statement-function entry of its expression. False after message 16.
bool temporaryDims(int rank, const int* asmind, const int* extexp, int* pdim);

// Declares T an array of the dimension words; false when the array table
// refuses.
bool declareArray(int T, int rank, const int* pdim);
// S := the subtree of NODE, simplified (EXPCLN) on tree nodes that are
// given back afterwards; false when it does not fit or comes out empty.
bool simplifiedSubtree(int NODE, TokenString& S);

// A CHARACTER temporary T takes the constant length of the expression S;
// false after array-syntax message 106 when that length is not known.
// A temporary of another type: true.
bool temporaryLength(int T, const TokenString& S);

// Generated statements: a new entry before B; its number, 0 when none
// could be made.
int genBefore(int B, int op, int p1, int p2 = 0);
// An IF, ELSE IF, ELSE or END IF made by the scalariser.
int genIfBefore(int B, int op, int condition);

// Marks the loops of the last nest as expansion loops, with the LSTVAL
// directive bit when asked.
void markExpansionLoops(bool lastValue);

// Where the body of the last nest goes: its innermost XENDDO, S when no
// loop was made.
int nestBody(int S);
// The innermost XDO of the last nest, S when no loop was made.
int nestInnermost(int S);

// Builds the nest over the extents with the masked-nest flag cleared.
void plainNest(int S, int rank, const int* extents);

// Message 16 for a temporary that cannot be sized: the statement is given up.
void cannotSize();

}  // namespace zolt
