#include "writer/copylines.h"

#include <algorithm>
#include <cctype>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "core/bits.h"
#include "core/listing.h"
#include "core/msg.h"
#include "core/trace.h"
#include "core/units.h"
#include "source/outfiles.h"
#include "source/echo.h"
#include "core/options.h"
#include "writer/writerwords.h"

namespace zolt {

namespace {

bool skippedByFlags(std::int32_t flags) {
    const bool keepIncludeLines = OPT.KEEPINCLUDE || OPT.TRACEMODE;
    return BITTST(flags, keepIncludeLines ? EKO_INCLUDED : EKO_INCLINE);
}

// A fixed-form comment mark in column 1.
bool commentMark(char c) { return c == 'C' || c == 'c' || c == '*'; }

// A fixed-form comment line as the reader sees it: a line with nothing in
// it, a comment mark in column 1, or the inline comment character as the
// first character in any column but 6.
bool isCommentLine(std::string_view t) {
    const std::size_t first = t.find_first_not_of(' ');
    if (first == std::string_view::npos) return true;
    return commentMark(t[0]) || (t[first] == OPT.INLCHR && first != 5);
}

// A fixed-form continuation line (a code line): column 6 neither blank nor
// "0", whatever stands in columns 1 to 5.
bool isContinuation(std::string_view t) { return t.size() >= 6 && t[5] != ' ' && t[5] != '0'; }

// A "#" in column 1: a preprocessor line marker, which the reader drops
// and compilers skip. Copied, it becomes a comment, so that it continues
// nothing.
bool isLineMarker(std::string_view t) { return !t.empty() && t[0] == '#'; }

void emit(const std::string& text) {
    putOutputLine(text);
    if (OPT.LISTCOPIED && OPT.LISTING) {
        pageLines(1);
        LSTUNIT.line(" " + text);
    }
}

// The echo line and its flag word.
std::string fetch(int line, std::int32_t& flags) {
    std::string text;
    int len = EKOGET(line, text, EKO_LINE_LEN);
    flags = EKO.EKOFLG;
    text.resize(static_cast<std::size_t>(len));
    return text;
}

// The state of a statement's text across its lines: an open character
// constant (its quote) and Hollerith characters still owed.
struct TextState {
    char quote = 0;
    int hollerith = 0;
};

// Scans the statement text of columns from..text.size() of one line and
// returns the column (0-based) of an inline "!" comment, npos when none.
std::size_t scanText(std::string_view text, std::size_t from, TextState& st) {
    for (std::size_t k = from; k < text.size(); ++k) {
        const char c = text[k];
        if (st.hollerith > 0) {
            st.hollerith -= 1;
            continue;
        }
        if (st.quote != 0) {
            if (c == st.quote) st.quote = 0;  // a doubled quote reopens at once
            continue;
        }
        if (c == '\'' || c == '"') {
            st.quote = c;
        } else if (c == '!') {
            return k;
        } else if ((c == 'H' || c == 'h') && k > from && std::isdigit(static_cast<unsigned char>(text[k - 1]))) {
            // A count before H that no name character precedes.
            std::size_t d = k;
            while (d > from && std::isdigit(static_cast<unsigned char>(text[d - 1]))) --d;
            const bool named = d > from && (std::isalnum(static_cast<unsigned char>(text[d - 1])) || text[d - 1] == '_' ||
                                            text[d - 1] == '$');
            if (!named) st.hollerith = std::atoi(std::string(text.substr(d, k - d)).c_str());
        }
    }
    return std::string_view::npos;
}

bool wordChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '$'; }

// Keywords, and the joined spellings of keyword pairs, that fixed-form
// source may split with blanks.
bool keywordPrefix(std::string_view w) {
    static constexpr std::string_view words[] = {
        "ALLOCATABLE", "ASSIGN", "BACKSPACE", "BLOCKDATA", "CHARACTER", "COMMON", "COMPLEX", "CONTINUE",
        "DIMENSION", "DOUBLECOMPLEX", "DOUBLEPRECISION", "ELSEIF", "ENDDO", "ENDFILE", "ENDIF",
        "EQUIVALENCE", "EXTERNAL", "FORMAT", "FUNCTION", "GOTO", "IMPLICIT", "INQUIRE", "INTEGER",
        "INTRINSIC", "LOGICAL", "NAMELIST", "PARAMETER", "PRECISION", "PROGRAM", "RETURN", "REWIND",
        "SUBROUTINE"};
    std::string up(w);
    for (char& c : up) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    for (std::string_view k : words)
        if (k.substr(0, std::min(k.size(), up.size())) == up && up.size() <= k.size()) return true;
    return false;
}

// Two keywords that free form takes with a blank between them too
// ("END IF", "GO TO"): the blank stays.
bool keywordPair(std::string_view left, const std::string& joined) {
    static constexpr std::string_view firsts[] = {"BLOCK", "DOUBLE", "ELSE", "END", "GO"};
    static constexpr std::string_view pairs[] = {"BLOCKDATA", "DOUBLECOMPLEX", "DOUBLEPRECISION", "ELSEIF",
                                                 "ENDDO", "ENDFILE", "ENDIF", "GOTO"};
    auto upper = [](std::string_view w) {
        std::string u(w);
        for (char& c : u) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        return u;
    };
    const std::string l = upper(left), j = upper(joined);
    return std::find(std::begin(firsts), std::end(firsts), l) != std::end(firsts) &&
           std::find(std::begin(pairs), std::end(pairs), j) != std::end(pairs);
}

bool allDigits(std::string_view w) {
    return !w.empty() && std::all_of(w.begin(), w.end(), [](char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; });
}

// Blanks of the statement text (columns from on) that fixed form ignores
// inside a keyword or a number ("DIM EN SION", "3 2 7") are taken out,
// since free form would read two tokens there; every other blank stays.
// st is the text state at from.
std::string joinSplitWords(const std::string& text, std::size_t from, TextState st) {
    std::string out = text.substr(0, std::min(from, text.size()));
    for (std::size_t k = from; k < text.size(); ++k) {
        const char c = text[k];
        if (st.hollerith > 0) {
            st.hollerith -= 1;
            out.push_back(c);
            continue;
        }
        if (st.quote != 0) {
            if (c == st.quote) st.quote = 0;
            out.push_back(c);
            continue;
        }
        if (c == '!') return out + text.substr(k);
        if (c == ' ') {
            std::size_t next = text.find_first_not_of(' ', k);
            if (next == std::string::npos) return out + text.substr(k);
            std::size_t ls = out.size();
            while (ls > from && wordChar(out[ls - 1])) --ls;
            const std::string_view left(out.data() + ls, out.size() - ls);
            std::size_t re = next;
            while (re < text.size() && wordChar(text[re])) ++re;
            const std::string_view right(text.data() + next, re - next);
            const std::string joined = std::string(left) + std::string(right);
            const bool split = !left.empty() && !right.empty() &&
                               ((allDigits(left) && allDigits(right)) ||
                                (!allDigits(left) && keywordPrefix(joined) && !keywordPair(left, joined)));
            if (!split) out.append(text, k, next - k);
            k = next - 1;
            continue;
        }
        if (c == '\'' || c == '"') {
            st.quote = c;
        } else if ((c == 'H' || c == 'h') && k > from && std::isdigit(static_cast<unsigned char>(text[k - 1]))) {
            std::size_t d = out.size();
            while (d > from && std::isdigit(static_cast<unsigned char>(out[d - 1]))) --d;
            const bool named = d > from && wordChar(out[d - 1]);
            if (!named) st.hollerith = std::atoi(out.substr(d).c_str());
        }
        out.push_back(c);
    }
    return out;
}

// The next line of the range that holds statement text (no comment, no
// blank line, not skipped); 0 when none.
int nextStatementLine(int from, int last) {
    for (int l = from; l <= last; ++l) {
        std::int32_t flags = 0;
        std::string text = fetch(l, flags);
        if (skippedByFlags(flags)) continue;
        if (isCommentLine(text) || isLineMarker(text)) continue;
        return l;
    }
    return 0;
}

}  // namespace

void TDYFCP(int firstComment, int commentCount, int firstLine, int lineCount) {
    Trace trace{"TDYFCP"};
    std::int32_t flags = 0;
    for (int k = 0; k < commentCount; ++k) {
        std::string text = fetch(firstComment + k, flags);
        text[0] = '!';
        emit(text);
    }
    const int last = firstLine + lineCount - 1;
    const std::size_t width = static_cast<std::size_t>(std::max(OPT.LINWID, 7));
    TextState st;
    for (int l = firstLine; l <= last; ++l) {
        std::string text = fetch(l, flags);
        if (skippedByFlags(flags)) continue;
        if (OPT.FREEIN) {
            emit(text);
            continue;
        }
        if (isCommentLine(text)) {
            if (text.find_first_not_of(' ') == std::string::npos) text.clear();
            else if (commentMark(text[0])) text[0] = '!';
            emit(text);
            continue;
        }
        if (isLineMarker(text)) {
            emit("!" + text);
            continue;
        }
        // Columns past the line width (sequence numbers) are no code.
        if (text.size() > width) text.resize(width);
        if (!isContinuation(text)) {
            st = TextState{};
            if (text.size() >= 6 && text[5] == '0') text[5] = ' ';
            // A label of zeros, which the reader refuses and fixed-form
            // compilers ignore, is no label in free form either.
            const std::string_view field = std::string_view(text).substr(0, 5);
            if (field.find_first_not_of(" 0") == std::string_view::npos && field.find('0') != std::string_view::npos)
                std::fill_n(text.begin(), std::min<std::size_t>(5, text.size()), ' ');
        } else if (l != firstLine) {
            // The first line of the range keeps its column 6: what it
            // continues is not copied here.
            text[5] = '&';
        }
        text = joinSplitWords(text, std::min<std::size_t>(6, text.size()), st);
        const std::size_t bang = scanText(text, std::min<std::size_t>(6, text.size()), st);
        const int next = nextStatementLine(l + 1, last);
        bool continued = false;
        if (next != 0) {
            std::string following = fetch(next, flags);
            continued = isContinuation(following);
        }
        if (continued) {
            if (bang != std::string::npos) {
                // The mark goes before an inline comment.
                text = text.substr(0, bang) + "&" + text.substr(bang);
            } else {
                text.resize(width, ' ');
                text += '&';
            }
        }
        while (!text.empty() && text.back() == ' ') text.pop_back();
        emit(text);
    }
}

namespace {

constexpr std::size_t FIXED_TEXT_COLUMNS = 66;  // columns 7 to 72

// One statement's text (label first) written from column 7 in lines of
// exactly 66 columns, so that a character constant cut at column 72 goes
// on unchanged on the next line.
void emitFixedStatement(const std::string& statement) {
    std::size_t start = statement.find_first_not_of(' ');
    if (start == std::string::npos) return;
    std::string label;
    std::size_t k = start;
    while (k < statement.size() && std::isdigit(static_cast<unsigned char>(statement[k])) && label.size() < 5)
        label.push_back(statement[k++]);
    if (!label.empty() && k < statement.size() && statement[k] == ' ') {
        start = statement.find_first_not_of(' ', k);
        if (start == std::string::npos) return;
    } else {
        label.clear();
    }
    std::string body = statement.substr(start);
    while (!body.empty() && body.back() == ' ') body.pop_back();
    for (std::size_t at = 0; at < body.size() || at == 0; at += FIXED_TEXT_COLUMNS) {
        std::string line = at == 0 ? label : std::string();
        line.resize(5, ' ');
        line += at == 0 ? ' ' : '&';
        line += body.substr(at, FIXED_TEXT_COLUMNS);
        emit(line);
        if (body.empty()) break;
    }
}

}  // namespace

void copyFreeAsFixed(int firstLine, int lastLine) {
    Trace trace{"copyFreeAsFixed"};
    std::int32_t flags = 0;
    std::string statement;
    std::vector<std::string> comments;  // met inside a continued statement
    bool continued = false;
    TextState st;
    for (int l = firstLine; l <= lastLine; ++l) {
        std::string text = fetch(l, flags);
        if (skippedByFlags(flags)) continue;
        const std::size_t first = text.find_first_not_of(' ');
        const bool comment = first == std::string::npos ? st.quote == 0 : text[first] == '!' && st.quote == 0;
        if (comment || text.rfind("#", 0) == 0) {
            std::string out = first == std::string::npos ? std::string() : text;
            if (!out.empty() && out[0] != '#') out = "C" + out.substr(first + 1);
            if (continued) comments.push_back(out);
            else emit(out);
            continue;
        }
        std::size_t from = continued ? first : 0;
        // A continuation line's leading "&" resumes the text right after it.
        if (continued && text[first] == '&') from = first + 1;
        const std::size_t bang = scanText(text, from, st);
        std::string part = text.substr(from, bang == std::string::npos ? std::string::npos : bang - from);
        while (!part.empty() && part.back() == ' ' && st.quote == 0) part.pop_back();
        continued = !part.empty() && part.back() == '&';
        if (continued) part.pop_back();
        statement += part;
        if (continued) continue;
        for (const std::string& c : comments) emit(c);
        comments.clear();
        emitFixedStatement(statement);
        statement.clear();
        st = TextState{};
    }
    for (const std::string& c : comments) emit(c);
    if (!statement.empty()) emitFixedStatement(statement);
}

void TABEXP(std::string_view text, int length, std::string& result, int resultWidth, int& resultLength) {
    result.clear();
    const std::size_t width = static_cast<std::size_t>(std::max(resultWidth, 0));
    const int n = std::min<int>(length, static_cast<int>(text.size()));
    for (int i = 0; i < n && result.size() < width; ++i) {
        const char c = text[static_cast<std::size_t>(i)];
        if (c != '\t') {
            result.push_back(c);
            continue;
        }
        const std::size_t col = result.size() + 1;  // column of the TAB
        std::size_t before;                          // characters before the next one
        if (col <= 6) {
            const bool digit = i + 1 < n && std::isdigit(static_cast<unsigned char>(text[static_cast<std::size_t>(i) + 1]));
            before = digit ? 5 : 6;
        } else {
            before = 8 * ((col - 1) / 8) + 8;
        }
        result.resize(std::min(before, width), ' ');
    }
    resultLength = static_cast<int>(result.size());
}

}  // namespace zolt
