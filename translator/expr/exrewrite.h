// Expression rewrites over the statement list: the unit-wide clean-up
// NEWEXP with its visitor EXAMXP (character folding, null strings, kinds
// of constants, LEN of whole arrays), the replacement visitors of the
// scalariser and the loop optimiser, and TRESCR, which writes a tree as an
// infix token sequence.
#pragma once

namespace zolt {

// The expression examiner: a UTCHEX visitor; the id to keep (0 when the
// whole item of an output statement vanished).
int EXAMXP(int expr, int& stmt, int* args);

// EXAMXP over every expression of the unit.
void NEWEXP();

// Inside the LEN call at node: unsubscripted array names become their first
// elements. changed 4 when something was rewritten, else 0.
void ELEMNT(int node, int& changed);

// The element reference at node back to the bare array name when its
// subscripts are the array's lower bounds.
void ELDF77(int node);

// Null strings out of expr; out the id to keep, 0 when the whole item of an
// output statement vanished.
void NULLSP(int expr, int& out, int stmt);

// Null substrings inside the LEN call at node become the null string.
void NULLSB(int node, int& changed);

// UTCHEX visitors: each gives the id of the rewritten expression, expr
// itself when nothing changed.

// Every run of the tokens of expression args[1] becomes those of expression
// args[2].
int UTRPLEX(int expr, int& stmt, int* args);
// Every reference to the temporary whose pointer word is args[1] (with its
// subscript list) becomes the tokens set beforehand with
// utrptempReplacement.
int UTRPTEMP(int expr, int& stmt, int* args);
// Every token args[1] with pointer args[2] becomes token args[3] with
// pointer args[4].
int UTRPLTOK(int expr, int& stmt, int* args);
// The index of loop args[1] becomes the SOTB string args[2] and promoted
// temporaries their scalars; the result is cleaned.
int UTRPLPEX(int expr, int& stmt, int* args);

// The token sequence a UTRPTEMP walk puts in place of the temporary.
struct TempReplacement {
    const int* toks = nullptr;  // toks[1..n]
    const int* opnds = nullptr;
    int n = 0;
};
// Sets the tokens that UTRPTEMP puts in place of the temporary.
void utrptempReplacement(const TempReplacement& r);

// expr with every occurrence of oldtoks/oldopnds[1..oldlen] replaced by
// newtoks/newopnds[1..newlen]; expr when nothing matched.
int UTEXRPLC(int expr, const int* oldtoks, const int* oldopnds, int oldlen, const int* newtoks,
             const int* newopnds, int newlen);

// The subtree at node as infix tokens into toks/opnds[1..len].
void TRESCR(int node, int* toks, int* opnds, int& len);

}  // namespace zolt
