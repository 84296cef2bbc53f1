/*
 * Recognises a type keyword at a statement position and gives its type code and the number of
 * characters it covers; both are 0 when there is none. FNDTYX works on an upper-case copy of the
 * first 20 characters, rules out assignments and REALIGN, then tries the keyword tables. Selectors
 * go to ATTRKIND or CHARKIND, and derived types and records to their own readers. Attributes and
 * "::" are taken in last, and what type and length cannot express is left in TSPW.
 */
#include "parser/typespec.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <string_view>

#include "core/msg.h"
#include "core/symtab.h"
#include "core/trace.h"
#include "core/options.h"
#include "core/stmtbuf.h"
#include "core/cmdwords.h"
#include "core/ctab.h"
#include "core/tokens.h"
#include "parser/attrspec.h"
#include "parser/dertype.h"
#include "parser/records.h"
#include "core/scope.h"
#include "parser/stmtchars.h"
#include "parser/typeselect.h"

namespace zolt {

TypeSpecWords TSPW;

// Clears the two form marks and keeps CHARLEN, whereas resetTypeSpecWords puts the whole structure
// back to its initial state.
void clearTypeSpecMarks() { TSPW.F90FORM = TSPW.DCOLON = false; }
void resetTypeSpecWords() { TSPW = TypeSpecWords{}; }

namespace {

constexpr int KW_LEN = 20;
constexpr int CHAR_PAREN_LIMIT = 1319;  // a CHARACTER selector must close within it

// The keyword text as FNDTYX reads it.
struct Keyword {
    std::array<char, KW_LEN> c{};
    // A pure prefix test: REALX starts with REAL too. Callers therefore look at the next character
    // where it matters.
    bool starts(std::string_view s) const {
        return s.size() <= KW_LEN && std::equal(s.begin(), s.end(), c.begin());
    }
    char at(std::size_t k) const { return k < KW_LEN ? c[k] : ' '; }
};

// A sized form: its text, type and length.
struct Sized {
    std::string_view text;
    int type;
};

// A family of type keywords: sized forms tried in order, then the plain
// keyword (with a KIND selector when "(" follows it).
struct Family {
    std::string_view word;
    int type;
    std::array<Sized, 4> sized;
};

// Families with three sizes leave the fourth entry empty, and loops over sized have to skip an
// empty text, which would match anything.
constexpr Family FAMILIES[] = {
    {"INTEGER", TINT, {{{"INTEGER*2", TINT2}, {"INTEGER*4", TINT}, {"INTEGER*1", TINT1}, {"INTEGER*8", TINT8}}}},
    {"REAL", TREAL, {{{"REAL*8", TDBLPR}, {"REAL*16", TEXTND}, {"REAL*4", TREAL}}}},
    {"COMPLEX", TCMPLX, {{{"COMPLEX*16", TDBLCX}, {"COMPLEX*32", TEXTCX}, {"COMPLEX*8", TCMPLX}}}},
    {"LOGICAL", TLOGIC, {{{"LOGICAL*2", THALF}, {"LOGICAL*1", TBIT}, {"LOGICAL*4", TLOGIC}}}},
};

// Fixed keywords without sizes, tried after the families.
constexpr Sized PLAIN[] = {
    {"DOUBLEPRECISION", TDBLPR}, {"DOUBLECOMPLEX", TDBLCX}, {"DOUBLE", TDBLPR}};

// Removes the zeros after "*0" that a digit follows (INTEGER*04 reads as
// INTEGER*4); the number removed.
int dropSizeZeros(Keyword& kw) {
    if (std::memchr(kw.c.data(), '*', KW_LEN - 1) == nullptr) return 0;
    for (int k = 0; k + 1 < KW_LEN; ++k) {
        // A "/" before the "*" opens a list of initial values, where "*0" is a repeat count and
        // not a size.
        if (kw.c[static_cast<std::size_t>(k)] == '/') return 0;
        if (kw.c[static_cast<std::size_t>(k)] != '*' || kw.c[static_cast<std::size_t>(k) + 1] != '0') continue;
        int removed = 0;
        int j = k + 1;
        // Each round shifts the rest left by one and needs another digit behind the zero, so the
        // last digit survives: INTEGER*004 becomes INTEGER*4 and 2 is returned.
        while (j + 1 < KW_LEN && kw.at(static_cast<std::size_t>(j)) == '0' &&
               isDigitChar(kw.at(static_cast<std::size_t>(j) + 1))) {
            std::copy(kw.c.begin() + j + 1, kw.c.end(), kw.c.begin() + j);
            kw.c[KW_LEN - 1] = ' ';
            ++removed;
        }
        return removed;
    }
    return 0;
}

// An "=" at level 0 before any "::": the statement is an assignment.
bool assignment(int position) {
    int depth = 0;
    char quote = 0;
    for (int k = position; k < STMT.NT; ++k) {
        const char c = stmtChar(k);
        if (quote != 0) {
            if (c == quote) quote = 0;
            continue;
        }
        if (c == '\'' || c == '"') quote = c;
        if (c == '(') ++depth;
        if (c == ')') --depth;
        if (c == ':' && stmtChar(k + 1) == ':') {
            // A side effect on the shared marks: the "::" is recorded even though the result is
            // false. An "=" inside parentheses, as in INTEGER(KIND=4), does not count as an
            // assignment.
            TSPW.DCOLON = true;
            return false;
        }
        if (c == '=' && depth == 0) return true;
    }
    return false;
}

// REALIGN at the start: true when it is REAL followed by a name.
bool realAlign(int position) {
    const int after = position + 7;
    // The text is REAL followed by a name beginning IGN, or the REALIGN directive. REALIGN(10)
    // declares an array, whereas in REALIGN A(I) WITH B(I) a W follows the closing parenthesis, so
    // it is not REAL.
    if (stmtMatch(after, "WITH")) return stmtDoubleColon(position) == 0;
    for (int k = after; k < STMT.NT; ++k) {
        if (stmtChar(k) != '(') continue;
        const int close = stmtCloseParen(k);
        return close != 0 && stmtChar(close + 1) != 'W';
    }
    return false;
}

// A KIND selector at the "(" in statement position p: type and length
// through its ")".
void kindSelector(int position, int p, int& type, int& length) {
    int aux = 0;
    ATTRKIND(p, aux, type);
    // ATTRKIND has moved p to the closing parenthesis. INTEGER(4) at position 1 enters with p at
    // 8, leaves with 10 and has length 10.
    length = p - position + 1;
}

// "CHARACTER*8, FUNCTION ..." and "," inside a definition.
void characterComma(int position, int& length) {
    const int comma = position + length;
    // With a "::" further on, the comma introduces attributes and is left for FNDTYX. Otherwise it
    // belongs to the type and is counted in length.
    if (stmtChar(comma) != ',' || stmtDoubleColon(comma) != 0) return;
    ++length;
    bool bad = SYM.STRDEF > 0;
    const int f = comma + 1;
    if (!bad && stmtMatch(f, "FUNCTION")) {
        const char next = stmtChar(f + 8);
        bad = true;
        if (PSCOPE.CURUNIT == 0 && next != '(' && next != ',') {
            for (int k = f + 8; k < STMT.NT; ++k) {
                const char c = stmtChar(k);
                // Tells a variable whose name begins with FUNCTION from a function heading. In
                // CHARACTER*8,FUNCTIONAL(10) a digit follows the "(", so it is accepted; in
                // CHARACTER*8,FUNCTION F(X) no comma follows the ")", so message 32 is given.
                if ((c == '(' && isDigitChar(stmtChar(k + 1))) || c == ',') {
                    bad = false;
                    break;
                }
                if (c == '(') {
                    // The first ")" decides.
                    for (int j = k; j < STMT.NT; ++j) {
                        if (stmtChar(j) != ')') continue;
                        bad = stmtChar(j + 1) != ',';
                        break;
                    }
                    break;
                }
            }
        }
    }
    if (bad) MESOUT(MSG_S, 32, " ", 0);
}

// CHARACTER and its length: false when the selector never closes.
bool character(int position, int& type, int& length) {
    type = TCHAR;
    TSPW.CHARLEN = CT_INT_ONE;
    length = 9;
    const int s = position + 9;
    int open = 0;
    if (stmtChar(s) == '(') open = s;
    // Both CHARACTER(...) and CHARACTER*(...) set open, and from there on they are handled alike.
    if (stmtChar(s) == '*' && stmtChar(s + 1) == '(') open = s + 1;
    if (open != 0) {
        int depth = 0, k = open;
        for (; k < STMT.NT; ++k) {
            if (k - position + 1 > CHAR_PAREN_LIMIT) break;
            if (stmtChar(k) == '(') ++depth;
            if (stmtChar(k) == ')' && --depth == 0) break;
        }
        // An unclosed or overlong selector clears type and length, so the statement is not taken
        // as a CHARACTER declaration.
        if (depth != 0 || k >= STMT.NT || k - position + 1 > CHAR_PAREN_LIMIT) {
            type = length = 0;
            return false;
        }
        length = k - position + 1;
        int len = CT_INT_ONE, kind = CT_INT_ONE, end = open, status = 0;
        CHARKIND(open, CHARKIND_DECLARATION, len, kind, end, status);
        // Without status 4 CHARLEN stays at the constant 1, and length keeps the extent found by
        // the scan above.
        if (status == 4) {
            TSPW.CHARLEN = len;
            length = end - position + 1;
        }
    } else if (stmtChar(s) == '*') {
        int k = s + 1, value = 0;
        bool overflow = false;
        while (isDigitChar(stmtChar(k))) {
            value = value * 10 + (stmtChar(k) - '0');
            if (value > 99999999) overflow = true;
            ++k;
        }
        // Refused when no digit follows the "*", when the statement ends right after the digits so
        // that nothing is declared, or when the number is above 99999999. CHARLEN then stays at
        // the constant 1.
        if (k == s + 1 || stmtChar(k) == '\0' || overflow) {
            MESOUT(MSG_S, 492, " ", 0);
            length = k - position;
        } else {
            int pos = CT_INT_ONE;
            // CHARLEN takes the constant's table position, not its value. For CHARACTER*80 X at
            // position 1, k stops at 13 and length is 12.
            ECTAB(value, -1, pos);
            TSPW.CHARLEN = pos;
            length = k - position;
        }
    }
    characterComma(position, length);
    return true;
}

}  // namespace

int sizedType(int type, int bytes) {
    for (const Family& f : FAMILIES) {
        // A type belongs to a family through its plain code or one of its sizes, so
        // sizedType(TDBLPR, 4) finds REAL and gives TREAL. The result is 0 when the family has no
        // such size.
        bool member = f.type == type;
        for (const Sized& s : f.sized) member = member || (!s.text.empty() && s.type == type);
        if (!member) continue;
        // The "*" is part of the compared ending, so a size of 6 cannot match REAL*16.
        const std::string size = "*" + std::to_string(bytes);
        for (const Sized& s : f.sized)
            if (s.text.size() > size.size() && s.text.substr(s.text.size() - size.size()) == size) return s.type;
    }
    return 0;
}

void FNDTYX(int position, int& type, int& length) {
    Trace trace{"FNDTYX"};
    char saved[KW_LEN];
    std::memcpy(saved, STMT.keyword, KW_LEN);
    // type is also an input: a negative value marks a heading, for which attributes and "::" are
    // not read. It has to be saved before type is cleared.
    const bool heading = type < 0;
    type = 0;
    length = 0;
    Keyword kw;
    if (position > 1) {
        for (int k = 0; k < KW_LEN; ++k) {
            const char c = stmtChar(position + k);
            kw.c[static_cast<std::size_t>(k)] = c == '\0' ? ' ' : c;
        }
    } else {
        std::memcpy(kw.c.data(), STMT.keyword, KW_LEN);
    }
    for (char& c : kw.c) c = upperAscii(c);
    const int zeros = dropSizeZeros(kw);
    // Each return from here on calls this first, so STMT.keyword leaves as it came in. A new exit
    // has to do the same.
    auto finish = [&]() { std::memcpy(STMT.keyword, saved, KW_LEN); };

    bool recognise = !(STMT.zeroEquals && assignment(position));
    // Every keyword below begins with one of these letters.
    switch (kw.c[0]) {
        // A keyword added to the tables with a different first letter needs a case here, or it is
        // not tried.
        case 'B': case 'C': case 'D': case 'I': case 'L': case 'R': case 'T': case 'V': break;
        default: recognise = false;
    }
    if (recognise && kw.starts("REALIGN")) recognise = realAlign(position);
    if (recognise) {
        bool done = false;
        if (kw.starts("DIMENSION")) {
            type = TYPE_ATTRONLY, length = 9, done = true;
        } else if (kw.starts("VIRTUAL")) {
            type = TYPE_ATTRONLY, length = 7, done = true;
        }
        for (const Family& f : FAMILIES) {
            if (done || !kw.starts(f.word)) continue;
            done = true;
            const std::size_t w = f.word.size();
            if (kw.at(w) == '*') {
                for (const Sized& s : f.sized) {
                    // The digit test stops a short size from matching a longer number. INTEGER*16
                    // starts with INTEGER*1, but a 6 follows, so no size fits and the statement is
                    // not a type statement.
                    if (s.text.empty() || !kw.starts(s.text) || isDigitChar(kw.at(s.text.size()))) continue;
                    type = s.type;
                    // The zeros were removed from the copy, not from the statement, so they are
                    // added back: INTEGER*004 has a text of 9 characters and covers 11.
                    length = static_cast<int>(s.text.size()) + zeros;
                    break;
                }
                if (type == 0) {
                    // An unsupported size: no type statement.
                    finish();
                    return;
                }
            } else if (kw.at(w) == '(') {
                // ATTRKIND takes the plain type as its input and leaves it in place when the
                // selector is bad, so it has to be set first.
                type = f.type;
                kindSelector(position, position + static_cast<int>(w), type, length);
            } else {
                // Plain INTEGER is the default integer the command line chose.
                type = f.type == TINT && CMD.DEFINT != 0 ? CMD.DEFINT : f.type;
                length = static_cast<int>(w);
            }
        }
        // DOUBLE stands last in PLAIN because it is a prefix of the other two entries and would
        // hide them.
        for (const Sized& s : PLAIN) {
            if (done || !kw.starts(s.text)) continue;
            done = true;
            type = s.type;
            length = static_cast<int>(s.text.size());
        }
        if (!done && kw.starts("CHARACTER")) {
            done = true;
            if (!character(position, type, length)) {
                finish();
                return;
            }
        }
        if (!done && kw.starts("TYPE") && !(OPT.OLDNEWMODE && !OPT.F90TYPE)) {
            done = true;
            // status starts at -1, so it counts as a failure unless F90DERTY sets it to 0. After a
            // failure no type is reported.
            int status = -1, len = 0;
            F90DERTY(position, len, status);
            if (status != 0) {
                type = length = 0;
                finish();
                return;
            }
            type = TDERIV;
            length = len;
        }
        if (!done && kw.starts("RECORD/")) {
            done = true;
            int status = -1, len = 0;
            ERECRD(len, status);
            if (status != 0) {
                type = length = 0;
                finish();
                return;
            }
            type = TDERIV;
            length = len;
        }
        if (!done && kw.starts("BYTE")) type = TBYTE, length = 4;
    }

    if (!heading) {
        // No type keyword was found, so the statement may open with an attribute, such as
        // INTENT(IN) :: A. It is then reported as TYPE_ATTRONLY.
        if (type == 0 && length == 0) {
            int p = 1;
            ATTRBT(p);
            if (SATTR.INTENT != 0 || SATTR.OPTIONAL || SATTR.PRIVATE || SATTR.PUBLIC || SATTR.ALLOCATABLE ||
                SATTR.POINTER || SATTR.TARGET || SATTR.SEQUENCE) {
                type = TYPE_ATTRONLY;
                TSPW.F90FORM = true;
                length = stmtChar(p) == ':' ? p : p - 1;
            }
        } else if (position == 1 && stmtChar(position + length) != '\0') {
            const int after = position + length;
            // ATTRBT moves p past the attributes. As position is 1 here, p is also the number of
            // characters covered. The comma of CHARACTER*8, A does not get here, since
            // characterComma has already counted it.
            if (stmtChar(after) == ',') {
                int p = after + 1;
                ATTRBT(p);
                TSPW.F90FORM = true;
                if (p > 1 && stmtChar(p) == ':' && stmtChar(p - 1) == ':') TSPW.DCOLON = true;
                length = p;
            } else if (stmtChar(after) == ':' && stmtChar(after + 1) == ':') {
                TSPW.F90FORM = TSPW.DCOLON = true;
                // INTEGER::X has 7 characters of keyword and two colons, so length becomes 9 and
                // the names start at 10.
                length += 2;
            }
        }
    }
    // A second size after a complete type, as in INTEGER*4*8 or INTEGER(4)*8, gives message 111,
    // but type and length are still returned.
    if (type > 0 && stmtChar(position + length) == '*' && stmtChar(position + length + 1) != '(')
        MESOUT(MSG_S, 111, " ", 0);
    finish();
}

}  // namespace zolt
