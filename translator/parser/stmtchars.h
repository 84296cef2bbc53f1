// Character access to the statement buffer for the declaration readers:
// positions 1..NT-1 hold the statement's characters, NT its end mark.
#pragma once

#include <string_view>

#include "core/asciicase.h"
#include "core/cells.h"
#include "core/stmtbuf.h"

namespace zolt {

// The character at position k; '\0' at the end mark and outside the text.
inline char stmtChar(int k) {
    if (k < 1 || k >= STMT.NT || k > TXT_MAX) return '\0';
    const Cell c = STMT.TXT[k];
    if (c == EOS_MARK || c == EOI_MARK) return '\0';
    return charOf(c);
}


// True for a digit.
inline bool isDigitChar(char c) { return c >= '0' && c <= '9'; }
// True for a letter of either case.
inline bool isLetterChar(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

// True when the text at k spells word (letters compared in upper case).
inline bool stmtMatch(int k, std::string_view word) {
    for (std::size_t i = 0; i < word.size(); ++i)
        if (upperAscii(stmtChar(k + static_cast<int>(i))) != word[i]) return false;
    return true;
}

// Whether the characters from position k spell word (compared as they
// stand).
inline bool stmtTextAt(int k, std::string_view word) {
    for (std::size_t i = 0; i < word.size(); ++i)
        if (stmtChar(k + static_cast<int>(i)) != word[i]) return false;
    return true;
}

// The ")" that matches the "(" at k, counting round parentheses only and
// passing over character constants; 0 when it does not close.
int stmtCloseParen(int k);

// The first "::" at or after k outside parentheses and character
// constants: the position of its first colon, 0 when none.
int stmtDoubleColon(int k);

}  // namespace zolt
