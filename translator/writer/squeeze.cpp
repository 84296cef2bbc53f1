/*
 * Measures how many blanks each of two lines can lose, and rebuilds them as one line if the first
 * frees enough columns for what remains of the second. Both lines are measured before the buffer
 * is touched, so giving up leaves it unchanged.
 */
#include "writer/squeeze.h"

#include <algorithm>
#include <cctype>
#include <string>

#include "core/trace.h"
#include "core/options.h"
#include "writer/tdybuf.h"

namespace zolt {

namespace {

bool alnum(char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0; }

// Line k as 1-based columns: col(m) is position m - 1 of the text.
struct Line {
    const char* text;
    int len;
    // Columns outside the text read as blank, so tests on neighbours need no bounds check.
    char col(int m) const { return m >= 1 && m <= TDY_TEXT ? text[m - 1] : ' '; }
};

// First non-blank column within the length, or fallback when all blank.
int startColumn(const Line& l, int fallback) {
    for (int m = 1; m <= l.len; ++m)
        if (l.col(m) != ' ') return m;
    return fallback;
}

bool droppable(const Line& l, int m) { return l.col(m) == ' ' && (!alnum(l.col(m - 1)) || !alnum(l.col(m + 1))); }

// Must apply the same rule as squeezed, or the decision to join would rest on a wrong length.
int droppableCount(const Line& l, int s) {
    int d = 0;
    for (int m = s + 1; m < l.len; ++m)
        if (droppable(l, m)) ++d;
    if (l.len >= 1 && l.col(l.len) == ' ') ++d;
    return d;
}

// The kept characters of columns s+1 .. len-1 and the last one when not blank.
std::string squeezed(const Line& l, int s) {
    std::string out;
    for (int m = s + 1; m < l.len; ++m)
        if (l.col(m) != ' ' || !droppable(l, m)) out.push_back(l.col(m));
    if (l.len > s && l.col(l.len) != ' ') out.push_back(l.col(l.len));
    return out;
}

}  // namespace

void TDYSQZ() {
    Trace trace{"TDYSQZ"};
    TdyBuf& b = TDYBUF;
    if (b.LINCNT != 2) return;
    for (int k = 1; k <= 2; ++k)
        if (std::find(b.LINTXT[k], b.LINTXT[k] + TDY_TEXT, '\'') != b.LINTXT[k] + TDY_TEXT) return;
    const Line l1{b.LINTXT[1], std::clamp(b.LINLEN[1], 0, TDY_TEXT)};
    const Line l2{b.LINTXT[2], std::clamp(b.LINLEN[2], 0, TDY_TEXT)};
    const int p = startColumn(l1, std::max(b.INDENT, 1));
    static constexpr char FORMAT[] = "FORMAT";
    bool format = true;
    for (int k = 0; k < 6 && format; ++k)
        format = std::toupper(static_cast<unsigned char>(l1.col(p + k))) == FORMAT[k];
    if (format) return;
    const int q = startColumn(l2, std::max(OPT.INDCN + b.INDENT, 1));
    const int d1 = droppableCount(l1, p), d2 = droppableCount(l2, q);
    const int t2 = l2.len - q + 1;
    if (d1 <= t2 - d2) return;

    // Everything through the first non-blank column is copied as it is, which keeps the
    // indentation; squeezed starts one column later.
    std::string joined(l1.text, static_cast<std::size_t>(std::min(p, l1.len)));
    if (p > l1.len) joined.assign(l1.text, static_cast<std::size_t>(std::max(l1.len, 0)));
    joined += squeezed(l1, p);
    if (q <= l2.len && l2.col(q) != ' ') joined.push_back(l2.col(q));
    joined += squeezed(l2, q);
    joined.resize(std::min<std::size_t>(joined.size(), TDY_TEXT));
    std::fill(b.LINTXT[1], b.LINTXT[1] + TDY_TEXT, ' ');
    std::copy(joined.begin(), joined.end(), b.LINTXT[1]);
    b.LINLEN[1] = static_cast<int>(joined.size());
    std::fill(b.LINTXT[2], b.LINTXT[2] + TDY_TEXT, ' ');
    b.LINLEN[2] = 0;
    b.LINCNT = 1;
}

}  // namespace zolt
