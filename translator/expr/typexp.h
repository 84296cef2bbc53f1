// Expression types: the type of a reverse Polish string (TYPEXP) and of an
// expression tree (TREETV, with the kind rule TREETVKN), the length of a
// character expression (UTCHRLEN), and the per-expression checks and
// fix-ups on the work string: operand types (EXPCHK), typed constants
// (KINDFX), array sections inside LEN (CHASLN, CHASLND) and token
// insertion (EXINTK).
#pragma once

namespace zolt {

inline constexpr int TYPEXP_STACK = 200;  // entries of the string walk
inline constexpr int TREETV_STACK = 100;  // entries of the tree walk

// The string walk's stack: per entry the type, the symbol (an operand's
// pointer word, else 0) and the rank (array dimensions still open), and the
// subscript state of the operand on top (a colon was seen).
struct TypeStack {
    int type[TYPEXP_STACK + 1] = {};
    int sym[TYPEXP_STACK + 1] = {};
    int rank[TYPEXP_STACK + 1] = {};
    int sp = 0;
    bool section = false;
    bool overflow = false;  // a push found the stack full

    // The type on top; 0 when empty.
    int top() const { return sp >= 1 ? type[sp] : 0; }
    // Pushes a type, symbol and rank; a full stack sets overflow instead.
    void push(int t, int s = 0, int r = 0);
    // Pops n entries (none for n below 1).
    void remove(int n);
    // Pops n entries and pushes type t.
    void replace(int n, int t);
};

extern TypeStack TYSTK;

// Load state: the stack empty.
void resetTypeStack();

// The priority of a type when two operands meet (0 for codes outside 1..21).
int typePriority(int type);

// The default kind, in bytes, of a type code (0 outside 1..21).
int defaultKind(int type);

// The type of the reverse Polish string TOK/PNT[1..LEN]; 0 when unknown.
int TYPEXP(int LEN, const int* TOK, const int* PNT);

// TYPE gets the type of the subtree of NODE; ARRAY 1 when it is
// array-valued, else 0.
void TREETV(int NODE, int& TYPE, int& ARRAY);

// The kind argument of the Fortran 90 intrinsic call NODE applied to its
// table result TYPE. STACK[1..SP] are the tree walk's entries before the
// arguments are removed.
void TREETVKN(int NODE, const int* STACK, int SP, int& TYPE);

// The length of the character expression TOK/PNT[1..LEN]; -1 when a length
// is not a known constant.
int UTCHRLEN(const int* TOK, const int* PNT, int LEN);

// Checks the operand types of every operator of the work string.
void EXPCHK();

// True when EXPCHK would report nothing for TOK/PNT[1..LEN] as the work
// string, seen without building its tree.
bool expchkQuiet(const int* TOK, const int* PNT, int LEN);

// Replaces each constant of a non-default integer or logical kind in the
// work string by a new variable assigned before statement STMT; FLAG 4 when
// something was replaced, else 0.
void KINDFX(int STMT, int& FLAG);

// True when TOK/PNT[1..LEN] holds no constant that KINDFX would replace.
bool kindfxQuiet(const int* TOK, const int* PNT, int LEN);

// expchkQuiet, chcnexQuiet and kindfxQuiet of TOK/PNT[1..LEN] in one pass,
// and no token banned either (0: none is).
bool examineQuiet(const int* TOK, const int* PNT, int LEN, int banned);

// Turns every array section under NODE into the element at its lower
// bounds; FLAG 4 when a section changed, else 0.
void CHASLN(int NODE, int& FLAG);

// The work of CHASLN for one reference: NODE its NRPRN node, ASYM the array.
void CHASLND(int NODE, int ASYM, int& FLAG);

// The id of a copy of expression ID with the N tokens INSTOK/INSPNT after
// every token equal to (TOK, PNT); ID when nothing was inserted.
int EXINTK(int ID, int TOK, int PNT, const int* INSTOK, const int* INSPNT, int N);

}  // namespace zolt
