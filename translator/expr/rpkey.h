// Keyword arguments and argument forms of intrinsic calls met by the
// reverse Polish conversion: RP8XKY turns "name =" into a keyword token,
// RPKYC0 and its checkers put the arguments of an intrinsic call in their
// slots and choose the call's form token.
#pragma once

namespace zolt {

inline constexpr int RPKY_SLOTS = 4;
inline constexpr int RPKY_SCRATCH = 1000;

// Checks the keyword just written to the work string (PREVTOK: the lexer
// token before it; FIRSTPTR: the statement's first lexer pointer, the called
// name in a CALL; LEVEL: the conversion's parenthesis level).
void RP8XKY(int PREVTOK, int FIRSTPTR, int LEVEL);

// Chooses the checker for the call token at RPNBUF position RT.
void RPKYC0();

// Reductions SUM ... ANY.
void RPNARG();

// The other array intrinsics.
void RPKYC1();

// REAL and CMPLX.
void RPKYC2();

}  // namespace zolt
