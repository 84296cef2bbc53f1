// Length selectors of entities: the "*" length after an entity's name
// (NAME*20, LINE*(N), S*(*)), read from the token table.
#pragma once

namespace zolt {

inline constexpr int LEN_ASSUMED = -99999;  // "(*)"

// Reads the selector whose "*" is token position: length a CTAB position,
// LEN_ASSUMED, minus an SFTB position of an expression, or 0; count the
// tokens taken ("*" included), -1 when none could be read.
void GETLEN(int position, int& length, int& count);

}  // namespace zolt
