// Expressions of executable statements: a run of the token table converted
// to reverse Polish form and entered in the expression table, and the
// direction words the statement processors ask about.
#pragma once

namespace zolt {

// The conversion the statement processors call: RPNGEN (tests put their
// own).
using TokenConverter = void (*)(int first, int& count, int& next);
extern TokenConverter tokenConverter;

// Converts count tokens from token first into the work string; next as
// RPNGEN gives it.
void convertTokens(int first, int& count, int& next);

// The translation writes Fortran 77 (Fortran 77 to 77, Fortran 90 to 77).
bool f77Output();
// Fortran 77 output: token k of a reverse Polish string of length len, at
// parenthesis depth depth, is a whole array inside parentheses (a vector
// subscript, A(K)), which Fortran 77 writes element by element.
bool f77VectorSubscript(const int* tok, const int* pnt, int len, int k, int depth);

// Both directions that write Fortran 90 (from Fortran 77 or 90 input).
bool fortran90Output();

// The work string entered without its end token; its id, 0 when empty or
// not stored.
int enterWorkString();

// Converts count tokens from token first in expression mode (the caller
// raises the list words of argument lists); the id of the entered string,
// 0 after an error (the statement-error flag is then set, or nothing was
// stored).
int convertExpression(int first, int count);

// convertExpression over the whole token table before its NEOL.
int convertCondition();

// The type code of the work string (90 when it has none).
int workStringType();

}  // namespace zolt
