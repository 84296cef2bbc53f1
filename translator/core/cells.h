// Character cells: text inside the translator is held one character per
// 32-bit word, the character in the low byte and blanks in the other three.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace zolt {

using Cell = std::int32_t;

inline constexpr Cell BLANK_MASK = 0x20202000;

// The cell of a character.
constexpr Cell cellOf(char c) { return BLANK_MASK | static_cast<unsigned char>(c); }

// The character of a cell (its low byte).
constexpr char charOf(Cell c) { return static_cast<char>(c & 0xff); }

// End marks are plain numbers, so no character cell can equal them.
inline constexpr Cell EOS_MARK = 36;  // end of statement
inline constexpr Cell EOI_MARK = 37;  // end of input

// The integer value of n cells: an optional sign, then digits (not checked).
// Beyond 2147483647 the overflow flag is set and the limit returned.
int CNVC2I(const Cell* cells, int n, bool& overflow);

// Appends a name to a comma-separated list of at most limit characters;
// overflow = 1 and the list unchanged when it does not fit.
void UTACHL(std::string_view name, std::string& list, int limit, int& overflow);

}  // namespace zolt
