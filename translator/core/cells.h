// Character cells: text inside the translator is held one character per
// 32-bit word, the character in the low byte and blanks in the other three.
// Scanners compare cells against the character word table CHARWD.
#pragma once

#include <array>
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

// Positions in the character word table.
enum CharWord : int {
    CW_A = 1,          // 1..26 "A".."Z"
    CW_DIGIT1 = 27,    // 27..35 "1".."9"
    CW_DIGIT0 = 36,
    CW_BLANK = 37,
    CW_EQUAL = 38,
    CW_PLUS = 39,
    CW_MINUS = 40,
    CW_STAR = 41,
    CW_SLASH = 42,
    CW_LPAREN = 43,
    CW_RPAREN = 44,
    CW_COMMA = 45,
    CW_POINT = 46,
    CW_DOLLAR = 47,
    CW_APOST = 48,
    CW_QUOTE = 49,
    CW_COLON = 50,
    CW_NUMBER0 = 51,   // the number 0
    CW_PERCENT = 52,
    CW_AMPER = 53,
    CW_EXCLAM = 54,
    CW_QUERY = 55,
    CW_AT = 56,
    CW_EOS = 57,       // the number 36
    CW_EOI = 58,       // the number 37
    CW_LESS = 59,
    CW_GREATER = 60,
    CW_UNDERSCORE = 61,
    CW_LOWER_A = 62,   // 62..87 "a".."z"
    CW_CASEDIFF = 88,  // the number 32, lower case minus upper case
    CW_LBRACKET = 89,
    CW_RBRACKET = 90,
    CW_HASH = 91,
    CW_S = 92,
    CW_BAR = 93,
    CW_EXCLAM2 = 94,
    CW_CR = 95,
    CW_FORMFEED = 96,
    CW_TAB = 97,
    CW_CR2 = 98,
    CW_BACKSLASH = 99,
    CW_VTAB = 100,
    CW_BLANK2 = 101,
};

inline constexpr int CHARWD_SIZE = 101;

namespace detail {
// The character-word table: each slot's character as a cell.
constexpr std::array<Cell, CHARWD_SIZE + 1> makeCharWords() {
    std::array<Cell, CHARWD_SIZE + 1> w{};
    for (int k = 0; k < 26; ++k) {
        w[CW_A + k] = cellOf(static_cast<char>('A' + k));
        w[CW_LOWER_A + k] = cellOf(static_cast<char>('a' + k));
    }
    for (int k = 0; k < 9; ++k) w[CW_DIGIT1 + k] = cellOf(static_cast<char>('1' + k));
    w[CW_DIGIT0] = cellOf('0');
    const char punct[] = " =+-*/(),.$'\":";  // 37..50
    for (int k = 0; k < 14; ++k) w[CW_BLANK + k] = cellOf(punct[k]);
    w[CW_NUMBER0] = 0;
    w[CW_PERCENT] = cellOf('%');
    w[CW_AMPER] = cellOf('&');
    w[CW_EXCLAM] = cellOf('!');
    w[CW_QUERY] = cellOf('?');
    w[CW_AT] = cellOf('@');
    w[CW_EOS] = EOS_MARK;
    w[CW_EOI] = EOI_MARK;
    w[CW_LESS] = cellOf('<');
    w[CW_GREATER] = cellOf('>');
    w[CW_UNDERSCORE] = cellOf('_');
    w[CW_CASEDIFF] = 32;
    w[CW_LBRACKET] = cellOf('[');
    w[CW_RBRACKET] = cellOf(']');
    w[CW_HASH] = cellOf('#');
    w[CW_S] = cellOf('S');
    w[CW_BAR] = cellOf('|');
    w[CW_EXCLAM2] = cellOf('!');
    w[CW_CR] = cellOf('\r');
    w[CW_FORMFEED] = cellOf('\f');
    w[CW_TAB] = cellOf('\t');
    w[CW_CR2] = cellOf('\r');
    w[CW_BACKSLASH] = cellOf('\\');
    w[CW_VTAB] = cellOf('\v');
    w[CW_BLANK2] = cellOf(' ');
    return w;
}
}  // namespace detail

// The character word table, entries 1..101 (entry 0 unused).
inline constexpr std::array<Cell, CHARWD_SIZE + 1> CHARWD = detail::makeCharWords();

// The first n characters of text as cells 0..n-1; characters beyond the
// text count as blanks.
void CHTOWD(std::string_view text, int n, Cell* cells);

// The integer value of n cells: an optional sign, then digits (not checked).
// Beyond 2147483647 the overflow flag is set and the limit returned.
int CNVC2I(const Cell* cells, int n, bool& overflow);

// The value of a string of decimal digits; 0 when it is empty or holds any
// other character. A value beyond 2147483647 gives 2147483647.
int CH2INT(std::string_view text);

// Position of the last non-blank among the first n characters; 0 when all
// are blank.
int GETNBL(std::string_view text, int n);

// Position of the last non-blank character; 1 when all are blank.
int CHLSNB(std::string_view text);

// The integer as cells without blanks, a negative value in parentheses
// unless the writer's noParen word is set; n is the count (at most 13).
void INTCEL(int value, Cell* cells, int& n);


// The integer as text ("-" when negative); result its length.
int UTINT2CH(int value, std::string& text);

// The digits of a non-negative value right-justified in a text of the given
// width (1..99); result the digit count, or -1 when the width is out of
// range, the value negative or the digits do not fit (text then unchanged).
int intToTextWidth(int value, std::string& text, int width);

// Unquotes the character literal in text[0..n-1] in place: 0 and n the
// inner length (doubled apostrophes collapsed, the rest of text blanked),
// -1 for the empty literal '', -3 for anything that is not a literal.
int UTQUOT(std::string& text, int& n);

// The first n characters of text with the case of every letter inverted.
void UTRVRS(int n, std::string_view text, std::string& result);

// Appends a name to a comma-separated list of at most limit characters;
// overflow = 1 and the list unchanged when it does not fit.
void UTACHL(std::string_view name, std::string& list, int limit, int& overflow);

// Inserts a copy of statement cells first..last before cell at, moving the
// rest up; nothing changes when the statement would pass its capacity or
// the positions are not within the statement.
void CPYTXT(int first, int last, int at);

// Copies the non-blank characters of from, up to the first of the stop
// characters, into to (its length kept, blank padded); result the count.
int copyToStop(std::string_view from, std::string& to, const std::array<char, 3>& stops);

// Appends n words to buffer[0..capacity-1] holding count words; false and
// nothing appended when they do not fit.
bool appendWords(std::int32_t* buffer, int capacity, int& count, const std::int32_t* words, int n);

}  // namespace zolt
