// Logical simplification: conditions made by the restructuring passes kept
// small and comparable. LGSMPL simplifies a logical string (with LGSMP2 for
// two comparisons of one expression and TRDUPE for repeated operands of
// .AND. and .OR. chains), LOGNOT negates one, LOGREL negates a relational
// operator, LOGCMP tells whether two conditions are equal or opposite,
// TRLOGC applies De Morgan's rule and BNCXIOMD turns CMPLX(REAL(Z),
// AIMAG(Z)) back into Z.
#pragma once

#include "core/rpnbuf.h"

namespace zolt {

// Simplifies TOK/PNT[1..LEN] in place; the result may be longer (a negated
// .AND. becomes an .OR. of negations) but never past CAP tokens.
void LGSMPL(int& LEN, int* TOK, int* PNT, int CAP = RPN_MAX);

// Combines the two comparisons under the .AND. or .OR. node NODE.
void LGSMP2(int NODE);

// An operand of the OP chain topped by TOP, other than NODE, equal to it; 0
// when there is none.
int TRDUPE(int NODE, int TOP, int OP);

// Replaces TOK/PNT[1..LEN] by its negation; LEN may grow by one, never past
// CAP (message 11 and the string unchanged).
void LOGNOT(int& LEN, int* TOK, int* PNT, int CAP = RPN_MAX);

// The relational operator that negates OP (GT, GE, LT, LE); others unchanged.
int LOGREL(int OP);

// 1 when the strings are equal, 2 when one negates the other, -1 otherwise.
int LOGCMP(const int* TOK1, const int* PNT1, int LEN1, const int* TOK2, const int* PNT2, int LEN2);

// (.NOT.A) .AND. (.NOT.B) becomes .NOT.(A .OR. B), and the dual, in place.
void TRLOGC(int& LEN, int* TOK, int* PNT);

// The id of expression ID with CMPLX(REAL(Z), AIMAG(Z)) replaced by Z; ID
// when nothing changed.
int BNCXIOMD(int ID);

}  // namespace zolt
