/*
 * Converts between plain text, integers and cells, and makes small edits to names, literals and
 * the statement buffer. Most routines work only on what the caller passes; INTCEL also reads the
 * writer's noParen word, and CPYTXT edits STMT in place. Input that does not fit is reported in
 * different ways, such as an overflow flag, a negative status, a clipped value or simply an
 * unchanged target, so a caller has to check in the way the routine offers.
 */
#include "core/cells.h"

#include <algorithm>

#include "core/trace.h"
#include "core/stmtbuf.h"
#include "core/writerwords.h"

namespace zolt {

namespace {

constexpr long long INT_LIMIT = 2147483647LL;

// Decimal digits of |value| (no sign).
std::string absDigits(int value) {
    // Widened before the sign is dropped, because -2147483648 has no positive counterpart in int.
    long long v = value;
    if (v < 0) v = -v;
    return std::to_string(v);
}

}  // namespace

void CHTOWD(std::string_view text, int n, Cell* cells) {
    for (int k = 0; k < n; ++k) {
        char c = k < static_cast<int>(text.size()) ? text[k] : ' ';
        cells[k] = cellOf(c);
    }
}

int CNVC2I(const Cell* cells, int n, bool& overflow) {
    overflow = false;
    if (n <= 0) return 0;
    int sign = 1;
    int k = 0;
    if (cells[0] == cellOf('-')) {
        sign = -1;
        k = 1;
    } else if (cells[0] == cellOf('+')) {
        k = 1;
    }
    // Testing the limit after every digit keeps the value small enough for the next multiplication
    // by ten. The cells of "-42" build 4, then 42, and get the sign at the end; a sign alone gives
    // 0.
    long long value = 0;
    for (; k < n; ++k) {
        value = value * 10 + (charOf(cells[k]) - '0');
        // Cells are not checked to be digits, so the running value may also
        // run away downward; both ways stop at the limit.
        if (value > INT_LIMIT || value < -INT_LIMIT) {
            overflow = true;
            return value > 0 ? sign * 2147483647 : -sign * 2147483647;
        }
    }
    return sign * static_cast<int>(value);
}

int CH2INT(std::string_view text) {
    if (text.empty()) return 0;
    for (char c : text)
        if (c < '0' || c > '9') return 0;
    long long value = 0;
    for (char c : text) {
        value = value * 10 + (c - '0');
        if (value > INT_LIMIT) return 2147483647;
    }
    return static_cast<int>(value);
}

int GETNBL(std::string_view text, int n) {
    int len = std::min<int>(n, static_cast<int>(text.size()));
    for (int k = len; k >= 1; --k)
        if (text[k - 1] != ' ') return k;
    return 0;
}

int CHLSNB(std::string_view text) {
    for (int k = static_cast<int>(text.size()); k >= 1; --k)
        if (text[k - 1] != ' ') return k;
    return 1;
}

void INTCEL(int value, Cell* cells, int& n) {
    n = 0;
    // -5 becomes the four cells of (-5), or two cells when noParen is set. The longest case,
    // -2147483648, takes 11 cells and two parentheses.
    bool paren = value < 0 && !WRITER.noParen;
    if (paren) cells[n++] = cellOf('(');
    for (char c : std::to_string(value)) cells[n++] = cellOf(c);
    if (paren) cells[n++] = cellOf(')');
}

int UTINT2CH(int value, std::string& text) {
    text = value < 0 ? "-" + absDigits(value) : absDigits(value);
    return static_cast<int>(text.size());
}

int intToTextWidth(int value, std::string& text, int width) {
    if (width < 1 || width > 99 || value < 0) return -1;
    std::string digits = absDigits(value);
    int count = static_cast<int>(digits.size());
    if (count > width) return -1;
    // 42 in width 5 gives three blanks and 42, with result 2.
    text = std::string(width - count, ' ') + digits;
    return count;
}

int UTQUOT(std::string& text, int& n) {
    Trace trace{"UTQUOT"};
    int len = std::min<int>(n, static_cast<int>(text.size()));
    if (len < 2 || text[0] != '\'') return -3;
    if (len == 2) return text[1] == '\'' ? -1 : -3;
    if (text[len - 1] != '\'') return -3;
    // The outer pair is counted too, so one undoubled apostrophe inside makes the count odd.
    if (std::count(text.begin(), text.begin() + len, '\'') % 2 != 0) return -3;
    int out = 0;
    for (int k = 1; k < len - 1; ++k) {
        // Writing into the same text works because out stays behind k. The seven characters
        // 'it''s' become it's and three blanks, and n becomes 4.
        text[out++] = text[k];
        if (text[k] == '\'' && k + 1 < len - 1 && text[k + 1] == '\'') ++k;
    }
    std::fill(text.begin() + out, text.begin() + len, ' ');
    n = out;
    return 0;
}

void UTRVRS(int n, std::string_view text, std::string& result) {
    result.clear();
    int len = std::min<int>(n, static_cast<int>(text.size()));
    for (int k = 0; k < len; ++k) {
        char c = text[k];
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c + 32);
        else if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 32);
        result.push_back(c);
    }
}

void UTACHL(std::string_view name, std::string& list, int limit, int& overflow) {
    overflow = 0;
    std::size_t needed = list.size() + name.size() + 1;
    if (needed > static_cast<std::size_t>(limit)) {
        overflow = 1;
        return;
    }
    if (!list.empty()) list.push_back(',');
    list.append(name);
}

void CPYTXT(int first, int last, int at) {
    Trace trace{"CPYTXT"};
    int m = last - first + 1;
    int nt = STMT.NT;
    if (m <= 0 || first < 1 || last > nt || at < 1 || at > nt + 1) return;
    // Since m is at most nt, this limit also keeps the range within the copy buffer.
    if (nt + m > TXT_MAX) return;
    // The copy is taken before the move, so a range at or after the
    // insertion point is copied as it was.
    static Cell copy[TXT_MAX];
    std::copy(STMT.TXT + first, STMT.TXT + last + 1, copy);
    // The tail moves from its last cell down, as source and target may overlap. Copying cells 2..3
    // of ABCD before cell 1 gives BCABCD; at = nt + 1 moves nothing and appends.
    std::copy_backward(STMT.TXT + at, STMT.TXT + nt + 1, STMT.TXT + nt + m + 1);
    std::copy(copy, copy + m, STMT.TXT + at);
    STMT.NT = nt + m;
}

int copyToStop(std::string_view from, std::string& to, const std::array<char, 3>& stops) {
    int count = 0;
    int width = static_cast<int>(to.size());
    for (char c : from) {
        // Stops are tested before blanks are skipped, so a blank given as a stop character does
        // end the copy.
        if (c == stops[0] || c == stops[1] || c == stops[2]) break;
        if (c == ' ') continue;
        if (count == width) break;
        to[count++] = c;
    }
    std::fill(to.begin() + count, to.end(), ' ');
    return count;
}

bool appendWords(std::int32_t* buffer, int capacity, int& count, const std::int32_t* words, int n) {
    // Compared by subtraction, so that a large n cannot overflow the sum.
    if (n < 0 || count < 0 || n > capacity - count) return false;
    std::copy(words, words + n, buffer + count);
    count += n;
    return true;
}

}  // namespace zolt
