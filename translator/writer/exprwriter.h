// The expression writer: a reverse Polish token string written into the
// statement as Fortran text, piece by piece, with the operator spellings,
// inserted parentheses and optional blanks of the layout letters; and the
// two tree preparations it uses (structure-component chains, MAX/MIN
// chains folded into one call).
#pragma once

namespace zolt {

inline constexpr int EXPW_DEPTH = 600;       // levels of the walk stack
inline constexpr int STK_TOKENS = 1000;      // tokens of a rewritten component string
inline constexpr int STK_CHAIN = 10;         // elements of a component chain

// Words of the expression writer that live between calls.
struct ExprWriterWords {
    int OPNPAR = 0;       // parentheses written and not yet closed in the statement
    int OPNCAL = 0;       // of them, those that belong to an intrinsic name
    bool INSUB = false;   // inside a subscript: arithmetic without blanks, commas by letter B
    bool ARGCTX = false;  // argument-list context: the statement writer keeps OPNPAR across calls
    int STMOPR = 0;       // opcode of the statement being written (signed-constant rule)
};

extern ExprWriterWords EXPW;

// Load state: no parentheses open, outside subscripts and argument lists.
void resetExprWriter();

// Appends the text of TOK/PNT[1..N] to the statement being written.
void TDYSCR(const int* TOK, const int* PNT, int N);

// The stored expression id as text in the statement (0: nothing).
void tdyExpr(int id);

// The token string of expression id where the expression table holds it,
// tokens from index 1, with its length in n; EXPGET reports a bad id or a
// hole on the way. False when there is nothing to read in place: no tokens,
// or a hole, which is fetched with EXPOUT as before.
bool storedTokens(int id, const int*& tok, const int*& pnt, int& n);

// The expression id as text in the statement, read where the table holds
// it when the look-up finds it without a report; false, with nothing
// written, for an id it would report or an empty string.
bool tdyExprInPlace(int id);

// The SOTB string at the position as text in the statement.
void tdySotb(int position);

// Rewrites flattened structure components of TOK/PNT[1..N] into chains
// joined by "%" and builds the tree above node COUNT.
void TDYSTK(const int* TOK, const int* PNT, int N, int& COUNT);

// A component chain through a record with UNION maps: an element whose
// member list lacks the next element is replaced by the first of its maps
// whose member list holds it. CHAIN holds LENGTH symbols from index 0.
void TDYVAXST(int* CHAIN, int LENGTH);

// Folds a nested MAX or MIN chain below NODE into argument links.
void TDYMNX(int NODE);

}  // namespace zolt
