// Recognisers and checks of the reverse Polish conversion: complex
// constants, named-constant values, conversion markers, whole-array
// sections, and the operand-count and implied-DO checks of a finished work
// string.
#pragma once

#include <cstdint>

namespace zolt {

// RPPARM status.
inline constexpr int RPPARM_DONE = 50;
inline constexpr int RPPARM_KEPT = 110;
inline constexpr int RPPARM_FULL = 2600;

// At a "(" at token position POS that follows neither a name nor a
// constant: when a complex constant ( re , im ) follows, writes it to the
// work string, moves POS to the ")" and lowers DEPTH (parenthesis level)
// and OPDEPTH (operator-stack depth) by one. Returns true when it did.
bool RPCMPX(int& POS, int& DEPTH, int& OPDEPTH);

// Replaces the named constant S by its value in the work string: STATUS
// RPPARM_DONE, RPPARM_KEPT or RPPARM_FULL. CODE is the token that named it.
void RPPARM(int CODE, int S, int& STATUS);

// For a conversion marker CODE (below 1): converts the expression written
// from work-string position 1 - CODE to the type of symbol S.
void RPTYPE(int CODE, int S);

// Whole-array expansion after the name at token position POS of the
// stretch START..END being converted at parenthesis level LEVEL. When it
// expands, "(", ":" "," ... ")" follow the name in the token table, END, N
// and MT grow, WHOLE is set and STATUS is 0; otherwise STATUS tells why not.
void RCOLON(int POS, int START, int& END, int LEVEL, bool& WHOLE, int& N, int& STATUS);

// The same expansion on the source-order string TOK/PNT[1..N] (room for
// CAP tokens): every array name not followed by "(" gets a full section.
// Nothing is written past CAP; false when a section did not fit.
bool F90ACLN(std::int32_t* TOK, std::int32_t* PNT, int& N, int CAP);

// The declared section list of array S as source-order tokens in
// TOK/PNT[1..N] (room for CAP); S negated: the shape without bounds.
// Returns 0, or -1 when the list did not fit (N then 0).
int F90COLON(int S, std::int32_t* TOK, std::int32_t* PNT, int& N, int CAP);

// Operand-count check of the finished work string (message 106).
void RPCHEK();

// Type check of the implied-DO control items of the finished work string.
void RPIDSY();

}  // namespace zolt
