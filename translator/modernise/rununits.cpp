#include "modernise/rununits.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <string_view>
#include <vector>

#include "core/asciicase.h"
#include "core/cmdwords.h"
#include "source/textio.h"

namespace zolt {

RunUnits RUNU;

void resetRunUnits() { RUNU = RunUnits{}; }

namespace {


inline bool startsWith(std::string_view s, std::string_view p) { return s.starts_with(p); }

bool nameChar(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == '$';
}

// The name that starts at position k.
std::string nameAt(std::string_view s, std::size_t k) {
    std::size_t end = k;
    while (end < s.size() && nameChar(s[end])) ++end;
    return k < s.size() ? std::string(s.substr(k, end - k)) : std::string();
}

// True when the statement holds "=" outside parentheses: an assignment.
bool assignment(std::string_view s) {
    // Most statements looked at hold no "=".
    if (s.find('=') == std::string_view::npos) return false;
    int depth = 0;
    for (char c : s) {
        if (c == '(') ++depth;
        if (c == ')') --depth;
        if (c == '=' && depth == 0) return true;
    }
    return false;
}

std::string unitName;  // the unit the scan is in

// One statement, upper case, without blanks and character constants.
void statement(std::string_view s) {
    if (s.empty() || assignment(s)) return;
    std::string_view t = s;
    for (std::string_view prefix : {"RECURSIVE", "PURE", "ELEMENTAL"})
        if (startsWith(t, prefix)) t.remove_prefix(prefix.size());
    if (startsWith(t, "SUBROUTINE")) {
        const std::string name = nameAt(t, 10);
        if (!name.empty()) RUNU.procedures.insert(name);
        unitName = name;
        return;
    }
    if (startsWith(t, "ENTRY")) {
        const std::string name = nameAt(t, 5);
        if (!name.empty() && !unitName.empty()) {
            RUNU.procedures.insert(name);
            RUNU.owner[name] = unitName;
        }
        return;
    }
    if (startsWith(t, "PROGRAM") || startsWith(t, "BLOCKDATA") || startsWith(t, "MODULE")) {
        unitName.clear();
        return;
    }
    const std::size_t f = t.find("FUNCTION");
    if (f == std::string_view::npos) return;
    const std::string_view type = t.substr(0, f);
    static constexpr std::string_view TYPES[] = {"", "INTEGER", "REAL", "DOUBLEPRECISION", "COMPLEX",
                                                 "DOUBLECOMPLEX", "LOGICAL", "CHARACTER", "BYTE"};
    bool typed = false;
    for (std::string_view w : TYPES) {
        if (type == w || (!w.empty() && startsWith(type, w) && (type[w.size()] == '*' || type[w.size()] == '(')))
            typed = true;
    }
    if (!typed) return;
    const std::string name = nameAt(t, f + 8);
    if (name.empty()) return;
    RUNU.procedures.insert(name);
    unitName = name;
    const std::string_view rest = t.substr(f + 8 + name.size());
    const bool character = startsWith(type, "CHARACTER");
    if (character && (type == "CHARACTER*(*)" || type == "CHARACTER(*)" || type == "CHARACTER(LEN=*)" ||
                      startsWith(rest, "*(*)")))
        RUNU.assumedLength.insert(name);
}

// A source line's statement text: blanks and character constants out,
// upper case; a comment ends it. Appended to out.
void squeezeInto(std::string_view line, bool freeForm, std::string& out) {
    // Written in place: the text is never longer than the line.
    const std::size_t at = out.size();
    out.resize(at + line.size());
    char* const first = out.data() + at;
    char* w = first;
    char quote = 0;
    for (char c : line) {
        if (quote != 0) {
            if (c == quote) quote = 0;
            continue;
        }
        if (c == '\'' || c == '"') {
            quote = c;
            *w++ = '\'';
            continue;
        }
        if (c == '!') break;
        if (c == ' ' || c == '\t' || (freeForm && c == '&')) continue;
        *w++ = upperAscii(c);
    }
    out.resize(at + static_cast<std::size_t>(w - first));
}

// The longest start of a statement a heading is told by:
// "DOUBLEPRECISIONFUNCTION" and one character more.
constexpr std::size_t HEADING_WORD = 24;

// The words a heading begins with, and the type words a function's may.
constexpr std::string_view HEADING_WORDS[] = {"RECURSIVE", "PURE",      "ELEMENTAL", "SUBROUTINE", "ENTRY",
                                               "PROGRAM",   "BLOCKDATA", "MODULE",    "FUNCTION"};
constexpr std::string_view HEADING_TYPES[] = {"INTEGER", "REAL",    "DOUBLEPRECISION", "DOUBLECOMPLEX",
                                              "COMPLEX", "LOGICAL", "CHARACTER",       "BYTE"};

// The text and the word are the same as far as both go.
inline bool agrees(std::string_view text, std::string_view word) {
    const std::size_t n = std::min(word.size(), text.size());
    return std::char_traits<char>::compare(text.data(), word.data(), n) == 0;
}

// False when a statement whose text begins so (up to HEADING_WORD
// characters) is no heading and names no unit: statement() would pass it by.
// A type statement is a heading only when FUNCTION, a "*" or a "(" follows
// its type word.
bool mayBeHeading(std::string_view start) {
    const auto& WORDS = HEADING_WORDS;
    const auto& TYPES = HEADING_TYPES;
    constexpr std::string_view FUNCTION = "FUNCTION";
    if (start.empty()) return true;
    for (std::string_view w : WORDS)
        if (w[0] == start[0] && agrees(start, w)) return true;
    for (std::string_view w : TYPES) {
        if (w[0] != start[0] || !agrees(start, w)) continue;
        if (start.size() <= w.size()) return true;
        const std::string_view rest = start.substr(w.size());
        if (rest[0] == '*' || rest[0] == '(' || agrees(rest, FUNCTION)) return true;
    }
    return false;
}

// The characters of a statement's start that tell most statements from a
// heading: every heading and type word is at least this long.
constexpr std::size_t HEADING_PREFIX = 4;

// The characters of a statement's start looked at before more: a type
// word and the character after it, for the commonest types.
constexpr std::size_t HEADING_GLANCE = 8;
static_assert(HEADING_GLANCE >= HEADING_PREFIX && HEADING_GLANCE <= HEADING_WORD);

// False when no heading or type word agrees with the start of a statement
// of up to HEADING_PREFIX characters: mayBeHeading is then false too.
// Four characters as one word.
constexpr std::uint32_t packed(std::string_view four) {
    return static_cast<std::uint32_t>(static_cast<unsigned char>(four[0])) |
           static_cast<std::uint32_t>(static_cast<unsigned char>(four[1])) << 8 |
           static_cast<std::uint32_t>(static_cast<unsigned char>(four[2])) << 16 |
           static_cast<std::uint32_t>(static_cast<unsigned char>(four[3])) << 24;
}

// The first HEADING_PREFIX characters of every heading and type word.
struct WordStarts {
    std::uint32_t at[std::size(HEADING_WORDS) + std::size(HEADING_TYPES)] = {};
    constexpr WordStarts() {
        std::size_t k = 0;
        for (std::string_view w : HEADING_WORDS) at[k++] = packed(w);
        for (std::string_view w : HEADING_TYPES) at[k++] = packed(w);
    }
};
constexpr WordStarts WORD_STARTS;
static_assert(HEADING_PREFIX == 4);

bool anyWordAgrees(std::string_view start) {
    if (start.empty()) return true;
    // A full start agrees with a word when their first four are the same.
    if (start.size() == HEADING_PREFIX) {
        const std::uint32_t four = packed(start);
        for (const std::uint32_t w : WORD_STARTS.at)
            if (w == four) return true;
        return false;
    }
    for (std::string_view w : HEADING_WORDS)
        if (w[0] == start[0] && agrees(start, w)) return true;
    for (std::string_view w : HEADING_TYPES)
        if (w[0] == start[0] && agrees(start, w)) return true;
    return false;
}

// mayBeHeading for a start of at least HEADING_PREFIX characters: only a
// word whose first four characters are its own can agree with it.
bool mayBeHeadingFromFour(std::string_view start) {
    constexpr std::string_view FUNCTION = "FUNCTION";
    const std::uint32_t four = packed(start);
    std::size_t k = 0;
    for (std::string_view w : HEADING_WORDS)
        if (WORD_STARTS.at[k++] == four && agrees(start, w)) return true;
    for (std::string_view w : HEADING_TYPES) {
        if (WORD_STARTS.at[k++] != four || !agrees(start, w)) continue;
        if (start.size() <= w.size()) return true;
        const std::string_view rest = start.substr(w.size());
        if (rest[0] == '*' || rest[0] == '(' || agrees(rest, FUNCTION)) return true;
    }
    return false;
}

// False when a statement whose start is this is no heading.
bool startMayBeHeading(std::string_view start) {
    if (start.size() >= HEADING_PREFIX) return mayBeHeadingFromFour(start);
    return anyWordAgrees(start) && mayBeHeading(start);
}

// The first three letters of the heading and type words: by the first two,
// a bit for each third letter.
struct StartTriples {
    std::uint32_t third[26][26] = {};
    constexpr void add(std::string_view w) { third[w[0] - 'A'][w[1] - 'A'] |= std::uint32_t{1} << (w[2] - 'A'); }
    constexpr StartTriples() {
        for (std::string_view w : HEADING_WORDS) add(w);
        for (std::string_view w : HEADING_TYPES) add(w);
    }
};
constexpr StartTriples START_TRIPLES;

// Per character: a letter's place in the alphabet (either case), -1 for
// anything else; and whether a fixed-form line beginning with it is a
// comment or debug line.
struct CharClasses {
    signed char letter[256] = {};
    bool skipped[256] = {};
    constexpr CharClasses() {
        for (int c = 0; c < 256; ++c) letter[c] = -1;
        for (int k = 0; k < 26; ++k) letter['A' + k] = letter['a' + k] = static_cast<signed char>(k);
        for (char c : {'C', 'c', '*', '!', 'D', 'd'}) skipped[static_cast<unsigned char>(c)] = true;
    }
};
constexpr CharClasses CHAR_CLASSES;

constexpr int letterIndex(char c) { return CHAR_CLASSES.letter[static_cast<unsigned char>(c)]; }

// True when the first three characters squeezeStart would give a
// statement begin no heading or type word: anyWordAgrees is then false.
// False when that is not known from them (a quote, a comment, fewer than
// three).
bool noWordStarts(std::string_view body) {
    // Most statements begin with three letters.
    if (body.size() >= 3) {
        const int a = letterIndex(body[0]), b = letterIndex(body[1]), c = letterIndex(body[2]);
        if ((a | b | c) >= 0) return (START_TRIPLES.third[a][b] >> c & 1u) == 0;
    }
    int letter[3];
    int n = 0;
    for (const char c : body) {
        if (c == ' ' || c == '\t') continue;
        if (c == '\'' || c == '"' || c == '!') return false;
        letter[n] = letterIndex(c);
        if (letter[n] < 0) return true;
        if (n == 1 && START_TRIPLES.third[letter[0]][letter[1]] == 0) return true;
        if (++n == 3) return (START_TRIPLES.third[letter[0]][letter[1]] >> letter[2] & 1u) == 0;
    }
    return false;
}

// The first characters of what squeezeInto would give a fixed-form line,
// at most limit of them, into out; their number.
std::size_t squeezeStart(std::string_view line, char* out, std::size_t limit) {
    std::size_t n = 0;
    char quote = 0;
    for (const char c : line) {
        if (n >= limit) break;
        if (quote != 0) {
            if (c == quote) quote = 0;
            continue;
        }
        if (c == '\'' || c == '"') {
            quote = c;
            out[n++] = '\'';
            continue;
        }
        if (c == '!') break;
        if (c == ' ' || c == '\t') continue;
        out[n++] = upperAscii(c);
    }
    return n;
}

// The first character other than a blank or tab; npos on a blank line.
std::size_t firstNonBlank(std::string_view line) {
    for (std::size_t k = leadingBlanks(line); k < line.size(); ++k)
        if (line[k] != ' ' && line[k] != '\t') return k;
    return std::string_view::npos;
}

// Where the text of a fixed-form line starts when its first six columns
// are blank and it holds something other than blanks and tabs by column
// 72: no label, no continuation. 0 for any other line.
std::size_t plainStatementText(std::string_view line) {
    constexpr std::string_view SIX = "      ";
    if (line.size() <= 6 || line.compare(0, 6, SIX) != 0) return 0;
    const std::size_t end = std::min<std::size_t>(line.size(), 72);
    for (std::size_t k = 6; k < end; ++k)
        if (line[k] != ' ' && line[k] != '\t') return k;
    return 0;
}

}  // namespace

void scanUnitHeadings(std::string_view text, bool freeForm) {
    unitName.clear();
    std::string current;
    bool continued = false;  // free form: the last line ended with "&"
    bool skipping = false;   // fixed form: the statement is no heading
    for (std::size_t pos = 0; pos < text.size();) {
        const std::size_t newline = std::min(text.find('\n', pos), text.size());
        std::string_view line(text.data() + pos, newline - pos);
        pos = newline + 1;
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (freeForm) {
            const std::size_t first = line.find_first_not_of(" \t");
            if (first == std::string_view::npos || line[first] == '!') continue;
            const std::size_t bang = line.find('!');
            const std::size_t end =
                line.find_last_not_of(" \t", bang == std::string_view::npos ? std::string_view::npos : bang - 1);
            const bool more = end != std::string_view::npos && line[end] == '&';
            if (!continued) current.clear();
            squeezeInto(line, true, current);
            continued = more;
            if (!more) {
                statement(current);
                current.clear();
            }
            continue;
        }
        if (line.empty()) continue;
        if (CHAR_CLASSES.skipped[static_cast<unsigned char>(line[0])]) continue;
        std::string_view body;
        bool continuation = false;
        if (const std::size_t text = plainStatementText(line); text != 0) {
            // Most lines: no label, no continuation mark, text by column 72.
            body = std::string_view(line.data() + text, std::min<std::size_t>(line.size(), 72) - text);
        } else {
            const std::size_t first = firstNonBlank(line);
            if (first == std::string_view::npos) continue;
            if (line.size() > 72) line.remove_suffix(line.size() - 72);
            continuation = line.size() > 5 && line[5] != ' ' && line[5] != '0' && line[0] != '\t';
            // The statement field: after column 6, or after a leading tab.
            if (line[0] == '\t') body = std::string_view(line.data() + 1, line.size() - 1);
            else if (line.size() > 6) body = std::string_view(line.data() + 6, line.size() - 6);
            // Blanks before the text squeeze to nothing.
            if (line[0] != '\t' && first > 6) body.remove_prefix(std::min(first - 6, body.size()));
        }
        if (!continuation) {
            if (!skipping) statement(current);
            current.clear();
            // Most statements are told apart by their first word: the rest
            // of theirs is not squeezed, and for most a few characters are
            // enough.
            char start[HEADING_WORD];
            skipping = noWordStarts(body);
            if (!skipping) {
                // A glance first: when its characters rule a heading out,
                // so would more of them.
                const std::size_t n = squeezeStart(body, start, HEADING_GLANCE);
                skipping = !startMayBeHeading({start, n});
                if (!skipping && n == HEADING_GLANCE) {
                    // The line squeezed whole begins as a longer look would:
                    // its start tells the rest.
                    squeezeInto(body, false, current);
                    skipping = !startMayBeHeading(std::string_view(current).substr(0, HEADING_WORD));
                    continue;
                }
            }
        }
        if (!skipping) squeezeInto(body, false, current);
    }
    if (!skipping) statement(current);
}

void scanRunUnits() {
    const int last = static_cast<int>(CMD.INPUTS.size()) - 1;
    for (int k = RUNU.scanned + 1; k <= last; ++k) {
        const std::string& name = CMD.INPUTS[static_cast<std::size_t>(k)];
        const WholeFileText file(name);
        if (!file.ok()) continue;
        const std::string lower = upperAscii(name);
        const bool freeForm = lower.size() > 4 && lower.compare(lower.size() - 4, 4, ".F90") == 0;
        scanUnitHeadings(file.text(), freeForm);
    }
    RUNU.scanned = std::max(RUNU.scanned, last);
}

void notePassedUnit(std::string_view name) {
    if (!name.empty()) RUNU.passed.insert(upperAscii(name));
}

bool interfaceAhead(std::string_view name) {
    scanRunUnits();
    const std::string n = upperAscii(name);
    const auto o = RUNU.owner.find(n);
    const std::string& unit = o == RUNU.owner.end() ? n : o->second;
    return RUNU.procedures.contains(n) && !RUNU.assumedLength.contains(n) && !RUNU.passed.contains(unit);
}

bool assumedLengthFunction(std::string_view name) {
    scanRunUnits();
    return RUNU.assumedLength.contains(upperAscii(name));
}

}  // namespace zolt
