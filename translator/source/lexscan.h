// Scan state shared by the parts of the lexical analyser: the token loop
// (lexer.cpp), constants (lexconst.cpp) and identifiers (lexident.cpp).
// Private to the lexer.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "core/asciicase.h"
#include "core/cells.h"
#include "source/lexer.h"
#include "core/stmtbuf.h"

namespace zolt::lex {

inline constexpr int PAREN_LEVELS = 50;   // parenthesis-kind stack: depths 0..49
inline constexpr int CTOR_MARK = 763;     // level opened by "(/" (or inside one, not after a name)
inline constexpr int HOLLERITH_MAX = 509;
inline constexpr int NAME_MAX = 31;       // 250 with VENDOREXT
inline constexpr int NAME_MAX_EXT = 250;
inline constexpr int INSERT_LEN = 32;
inline constexpr int KOPERATOR = 18;    // kind of an operator name made by INTERFACE OPERATOR

// What a handler leaves: the next token, the end of the scan at the current
// cell (NEOL follows), or a stop after a message (no NEOL).
enum class Step { Next, End, Stop };

// The words of a scan that start anew with every statement.
struct ScanWords {
    int start = 0;          // the caller's start, sign included
    int pos = 0;            // current cell
    int last = 0;           // last cell of the statement before its end mark
    bool marked = false;    // an end mark follows the last cell
    int depth = 0;
    int eqDepth = -1;       // depth of the first "=" of a declaration statement
    int slash = 0;          // flips at every "/" at depth 0
    bool ctor = false;      // between "(/" and "/)"
    bool star = false;      // a "*" at depth 0 before any "="
    bool eqSeen = false;
    bool compPending = false;  // the next name follows a component separator
    int action = 2;         // lookup action: 1 declare, 2 reference
    bool sfFlag = false;    // a statement-function definition is lexed
    int savedCurstr = 0;
    int savedVstruc = -1;
    int entryVstruc = -1;
};

struct Scan : ScanWords {
    // Constructor marks by parenthesis level, clear from markHigh up.
    int mark[PAREN_LEVELS] = {};
    int markHigh = -1;  // highest level marked since the marks were cleared
};

extern Scan SC;

// The character of cell p, or '\0' outside cells 1..last and for a cell
// that holds no character.
inline char chAt(int p) {
    // 1..last as one unsigned test: p - 1 below last.
    if (static_cast<unsigned>(p) - 1u >= static_cast<unsigned>(SC.last)) return '\0';
    const Cell c = STMT.TXT[p];
    return (c & ~0xff) == (BLANK_MASK & ~0xff) ? charOf(c) : '\0';
}

// True for a letter of either case.
constexpr bool isLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
// True for a digit.
constexpr bool isDigit(char c) { return c >= '0' && c <= '9'; }
// True for either quote.
constexpr bool isQuote(char c) { return c == '\'' || c == '"'; }
// True for a character of a name: letter, digit, "_" or "$".
constexpr bool isNameChar(char c) { return isLetter(c) || isDigit(c) || c == '_' || c == '$'; }
// The characters of names by code, for a test without compares.
inline constexpr auto NAME_CHARS = [] {
    std::array<bool, 256> t{};
    for (int c = 0; c < 256; ++c) t[static_cast<std::size_t>(c)] = isNameChar(static_cast<char>(c));
    return t;
}();
// True for the operand token codes 1-5.
constexpr bool isOperandCode(int code) { return code >= 1 && code <= 5; }

// True while the statement's first token is being made.
inline bool firstToken() { return TKT.MT == 1; }
// The token made last; 0 before the first.
inline int prevToken() { return TKT.MT > 1 ? TKT.TKN[TKT.MT - 1] : 0; }
// Stores a token code and its pointer word at the token being made.
inline void put(int code, int value) {
    TKT.TKN[TKT.MT] = code;
    TKT.TKP[TKT.MT] = value;
}

// Constructor mark of a parenthesis level; 0 for levels outside the stack.
inline int markAt(int depth) { return depth >= 0 && depth < PAREN_LEVELS ? SC.mark[depth] : 0; }
// Sets the constructor mark of a level inside the stack.
inline void setMark(int depth, int m) {
    if (depth < 0 || depth >= PAREN_LEVELS) return;
    SC.mark[depth] = m;
    if (depth > SC.markHigh) SC.markHigh = depth;
}

// A syntax message of the lexer, its insert blank-padded to 32 characters.
void lexMessage(int number, std::string_view insert, int value);

// Word matching of dotted words and logical constants: exact, or in
// either case in case-sensitive mode.
bool sameWord(std::string_view text, std::string_view word);

// Constants: at a digit, at "." before a digit, or at "-" before either.
Step numericConstant(int p);
// At "." when the cells form .TRUE., .FALSE., .T. or .F.: their length.
int logicalLength(int p);
// The logical constant of that length at p, with its kind suffix.
Step logicalConstant(int p, int length);
// At the opening quote.
Step characterConstant(int p, int type);
// At B, O, Z or X before a quote.
Step typelessConstant(int p);
// The value of a named kind, with its symbol; 0 when it has none.
int namedKindValue(std::string_view name, int& sym);

// Identifiers: at a letter, at "%" that is no separator, at "/" that
// begins a name between slashes; first is the character of cell p.
Step identifier(int p, char first);
// The component separator at the current cell.
Step separator(bool percent);

}  // namespace zolt::lex
