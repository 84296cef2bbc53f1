// Tokenising and reducing the expressions of declaration selectors and
// bounds.
#pragma once

#include <cstdint>

namespace zolt {

// Tokenises the statement from position p up to the ")" that closes the
// level open there, its names taken as references, with no derived
// type or vendor structure open; false when the lexer reported an error.
bool lexSelector(int p);

// The CTAB position of an INTEGER constant that the string TOK/PNT[1..n]
// (with or without its NEOL) consists of; 0 otherwise.
int singleIntConstant(const std::int32_t* TOK, const std::int32_t* PNT, int n);

// The value of a named INTEGER constant as an INTEGER CTAB position: its
// Intvl, or the one-constant SFTB string that Intvl names; 0 when none.
int namedIntValue(int sym);

// Appends TOK/PNT[1..n] to SFTB as a new entry (no search): minus its
// position, or 0 after message 11 when it does not fit.
int sftAppend(int n, const std::int32_t* TOK, const std::int32_t* PNT);

}  // namespace zolt

namespace zolt {

// Converts the tokens TKN/TKP[first..last] into the reverse Polish work
// string and cleans it (node base nodeBase); false when the conversion
// reported an error. RPNBUF then holds the string, NEOL after RT.
bool convertTokens(int first, int last, int nodeBase);

}  // namespace zolt

namespace zolt {

// The constant value of the lexer tokens TKN/TKP[first..last]: evaluated
// as they stand, else through their reverse Polish form; 0 when not
// constant. The work string may be overwritten.
int evaluateTokens(int first, int last);

}  // namespace zolt
