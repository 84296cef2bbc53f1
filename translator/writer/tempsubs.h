// Temporary operands and section subscripts: a compiler temporary under its
// final name, with the subscripts of the loops it was made for, in the
// operand text ATMTXT; the lower bound of one subscript; and the removal of
// full-range sections from a token string.
#pragma once

#include <string>

namespace zolt {

// t > 0 scalar temporary t, t <= 0 array temporary -t, into ATMTXT/ATMLEN.
void TDYATM(int t);

// Appends to ATMTXT the lower bound of the subscript for loop L: base b
// (> 0 a symbol, < 0 scalar temporary -b, 0 none), offset r, the strip
// offset; "1" when nothing was written and oneIfEmpty. True when a base,
// offset or strip offset was written.
bool TDYBND(int b, int r, int L, bool oneIfEmpty);

// The last element of a section of length vl starting at lower, the
// constants folded ("N-1+2" is "N+1").
std::string upperBound(const std::string& vl, const std::string& lower);

// Copies TOK/PNT[1..n] into OTOK/OPNT[1..on] without subscript lists made
// only of full ":" ranges.
void TDRMCL(const int* TOK, const int* PNT, int n, int* OTOK, int* OPNT, int& on);
// Whether TDRMCL would remove anything from TOK/PNT[1..n].
bool fullSectionsIn(const int* TOK, const int* PNT, int n);

}  // namespace zolt
