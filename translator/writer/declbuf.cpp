/*
 * Builds declaration text in one global buffer and writes it out as source lines. DCRENT joins a
 * symbol's name, array bounds and character length and appends them through dclPut; DCRLIN then
 * cuts the buffer into a first line and continuation lines. Bounds and lengths come as words: a
 * negative one points to a stored expression, a positive one to a constant, and zero gives no
 * text. dclPut leaves DCLCNT on the next free cell while DCRLIN takes it as the last cell to
 * write, so the ", " after the last entry is written too unless DCLCNT is moved back first.
 */
#include "writer/declbuf.h"

#include <algorithm>
#include <bit>
#include <cstring>

#include "core/adtab.h"
#include "core/symbits.h"
#include "core/symtab.h"
#include "core/options.h"
#include "core/ctab.h"
#include "core/sftb.h"
#include "core/tokens.h"
#include "writer/names.h"
#include "writer/opndtext.h"
#include "writer/tdybuf.h"
#include "writer/writerwords.h"

namespace zolt {

DeclBuf::DeclBuf() { std::fill(std::begin(DCLTXT), std::end(DCLTXT), ' '); }

DeclBuf DCLBUF;

void resetDeclBuf() { DCLBUF = DeclBuf{}; }

// Text put at DCLCNT is an append and moves it; text put elsewhere overwrites cells and leaves it
// alone. With DCLCNT at 8, "A, " fills cells 8 to 10 and DCLCNT becomes 11. Characters outside
// 1..DCLCAP are dropped.
void dclPut(int from, const std::string& text) {
    DeclBuf& d = DCLBUF;
    const bool advance = d.DCLCNT == from;
    int k = from;
    for (const char c : text) {
        if (k >= 1 && k <= d.DCLCAP) d.DCLTXT[k] = c;
        ++k;
    }
    if (advance) d.DCLCNT = std::min(k, d.DCLCAP + 1);
}

namespace {

std::string exprText(int sftbPos) {
    int tok[SFTB_MAX + 2], pnt[SFTB_MAX + 2];
    int n = 0;
    SFTGET(sftbPos, tok, pnt, n);
    return n > 0 ? sourceText(tok, pnt, n) : std::string();
}

// Appends the name of symbol s to t straight from the name pool, as the
// source text of a one-name string spells it; false where the pool is not
// read that way.
bool appendPoolName(std::string& t, int s) {
    // The bytes of a word lie in character order only on a little-endian machine; elsewhere the
    // caller falls back to sourceText.
    if constexpr (std::endian::native != std::endian::little) return false;
    if (s < 1 || s > SYM_LAST) return false;
    const int len = SYM.Nlen[s], pool = SYM.Npnt[s];
    // Four characters share a word: a name of 5 at pool word 10 ends in word 11, which must still
    // lie within the pool.
    if (len < 1 || len > 500 || pool < 1 || pool + (len + 3) / 4 - 1 > POOL_MAX) return false;
    // Character k of a pool word is its byte k.
    t.append(reinterpret_cast<const char*>(&SYM.POOL[pool]), static_cast<std::size_t>(len));
    return true;
}

// Appends the text of the stored expression to t, read once; nothing when
// afterColon and it starts with ":" where t ends with one.
void appendExprText(std::string& t, int sftbPos, bool afterColon) {
    int tok[SFTB_MAX + 2], pnt[SFTB_MAX + 2];
    int n = 0;
    SFTGET(sftbPos, tok, pnt, n);
    // After a lower bound "2:", an upper expression starting with ":" adds nothing, so "2::"
    // cannot arise.
    if (n < 1 || (afterColon && tok[1] == NCOLON && !t.empty() && t.back() == ':')) return;
    // A bound that is one name, the usual case, needs no rendering.
    if (n == 1 && tok[1] == NIDENT && appendPoolName(t, pnt[1])) return;
    t += sourceText(tok, pnt, n);
}

std::string intText(int v, bool paren) {
    std::string s = std::to_string(v);
    return v < 0 && paren ? "(" + s + ")" : s;
}

}  // namespace

int declarator(int s) {
    int p = SYM.Ptkd[s];
    if (p < 1 || p > ADTAB_MAX) return 0;
    // A link in range leads to another entry whose bounds are used instead; it is followed one
    // step only.
    if (ADTAB.PSTRT[p] > 0 && ADTAB.PSTRT[p] <= ADTAB_MAX) p = ADTAB.PSTRT[p];
    return p;
}

std::string boundWordText(int word) {
    if (word < 0) return exprText(-word);
    if (word == 0 || !ctInRange(word)) return "";
    if (ctIsInt(word)) return std::to_string(ctValue(word));
    return constantSpelling(word);
}

namespace {

std::string boundsWritten(int p, bool deferred, bool parenNegative, bool lastAssumed) {
    if (p == 0) return "";
    const int n = std::clamp(NDIM(p), 0, ARRAY_RANK_MAX);
    if (n == 0) return "";
    const bool bare = WRITER.noParen;
    std::string t = "(";
    for (int d = 1; d <= n; ++d) {
        const int lo = ADTAB.PSTRT[p + d];
        const int hi = ADTAB.PEND[p + d];
        if (deferred) {
            t += ":";
        } else {
            if (lo < 0) {
                appendExprText(t, -lo, false);
                // A constant lower bound of 1 is left out: 1 to 10 gives "(10)", 0 to 5 gives
                // "(0:5)".
                t += ':';
            } else if (lo > 0 && ctInRange(lo) && !(ctIsInt(lo) && ctValue(lo) == 1)) {
                t += (ctIsInt(lo) ? intText(ctValue(lo), parenNegative && !bare) : boundWordText(lo)) + ":";
            }
            // Only the last upper bound gives way to "*"; its lower bound stays, as in "(10,0:*)".
            if (lastAssumed && d == n) {
                t += "*";
            } else if (hi < 0) {
                appendExprText(t, -hi, true);
            } else if (hi > 0 && ctInRange(hi)) {
                t += ctIsInt(hi) ? intText(ctValue(hi), parenNegative && !bare) : boundWordText(hi);
            }
        }
        t += d < n ? "," : ")";
    }
    return t;
}

}  // namespace

std::string boundsText(int s, bool deferred, bool parenNegative) {
    return SYM.Kd[s] == KARRAY ? boundsWritten(declarator(s), deferred, parenNegative, false) : "";
}

std::string assumedSizeBoundsText(int s) {
    return SYM.Kd[s] == KARRAY ? boundsWritten(declarator(s), false, false, true) : "";
}

int arrayValue(int function) {
    if (function < 2 || function > SYM_LAST) return 0;
    const int r = SYM.Kd[function] == KFUNC ? SYM.Equv[function] : 0;
    if (r > 1 && r <= SYM_LAST) return symBit(3, r, BS3ARRAY) ? r : 0;
    const bool isFunction = SYM.Kd[function] == KFUNC || SYM.St[function] == 7;
    return isFunction && symBit(3, function, BS3ARRAY) ? function : 0;
}

std::string resultBoundsText(int s, bool asWritten) {
    if (SYM.Kd[s] == KARRAY || !symBit(3, s, BS3ARRAY)) return boundsText(s, false, false);
    // A symbol that is not KARRAY but has the array bit keeps its bounds entry in Commn, not in
    // Ptkd.
    int p = SYM.Commn[s];
    if (p < 1 || p > ADTAB_MAX) return "";
    if (asWritten && ADTAB.PSTRT[p] > 0 && ADTAB.PSTRT[p] <= ADTAB_MAX) p = ADTAB.PSTRT[p];
    return boundsWritten(p, false, false, false);
}

std::string lengthWordText(int word) {
    if (word < 0) {
        const std::string e = exprText(-word);
        return e.empty() ? "" : "*(" + e + ")";
    }
    if (word == 0 || !ctInRange(word)) return "";
    if (ctIsInt(word)) {
        const int v = ctValue(word);
        // Length 8 gives "*8"; length 1 needs no suffix.
        return v == 0 || v == 1 ? "" : "*" + std::to_string(v);
    }
    // Any other constant (the assumed length "*"): its stored characters.
    std::string inner;
    for (int k = 1; k <= ctLength(word); ++k) inner.push_back(static_cast<char>(ctChar(word, k) & 0xff));
    return "*(" + inner + ")";
}

std::string charLengthText(int s) {
    if (SYM.Ty[s] != TCHAR && SYM.Ty[s] != TNCHAR) return "";
    return lengthWordText(SYM.Dlen[s]);
}

// m = 1 leaves out the bounds, m = 2 the length, other values keep both: a character array of 10
// elements of length 8 gives "A(10)*8, ".
void DCRENT(int s, int m) {
    if (s < 1 || s > SYM_LAST) return;
    std::string t = symName(s);
    if (m != 1 && !symBit(2, s, BS2ARNPD)) {
        const bool deferred = symBit(2, s, BS2ALLOC) && !OPT.NEWOLDMODE;
        t += boundsText(s, deferred, true);
    }
    if (m != 2) t += charLengthText(s);
    t += ", ";
    dclPut(DCLBUF.DCLCNT, t);
}

namespace {

// The last comma at parenthesis depth 0 among cells from..to, 0 when none.
int lastTopComma(int from, int to) {
    // Depth and quote state start fresh, so from must lie outside parentheses and strings. In
    // "A(2,3), B" the comma after ")" is found, not the one between 2 and 3.
    int depth = 0, found = 0;
    char quote = 0;
    for (int k = from; k <= to; ++k) {
        const char c = DCLBUF.DCLTXT[k];
        if (quote != 0) {
            if (c == quote) quote = 0;
            continue;
        }
        if (c == '\'' || c == '"') quote = c;
        else if (c == '(') ++depth;
        else if (c == ')') --depth;
        else if (c == ',' && depth == 0) found = k;
    }
    return found;
}

}  // namespace

void DCRLIN() {
    const DeclBuf& d = DCLBUF;
    const int total = std::clamp(d.DCLCNT, 0, d.DCLCAP);
    const int width = OPT.FREEOUT ? 132 : 72;
    const char mark = OPT.FREEOUT ? '&' : '.';
    // The limit of 130 leaves room for the "&" added to a free-form line that goes on.
    int n = std::min({total, width, 130});
    // Regenerated text is cut after a comma between entries, keeping each entry whole; without
    // such a comma the full width is used.
    if (d.REGEN && n < total) {
        const int c = lastTopComma(1, n);
        if (c > 0) n = c;
    }
    auto line = [&](std::string text, bool more) {
        if (OPT.FREEOUT && more) text += '&';
        TDYLIN(text, static_cast<int>(text.size()));
    };
    line(std::string(d.DCLTXT + 1, static_cast<std::size_t>(n)), n < total);
    int at = n + 1;
    while (at <= total) {
        // The prefix takes 6 columns, or 8 with REGEN, so both chunk sizes end at column 72.
        // Without REGEN, 150 cells in fixed form split into 1 to 72, 73 to 138 and 139 to 150.
        const int chunk = d.REGEN ? 64 : 66;
        int end = std::min(total, at + chunk - 1);
        if (d.REGEN && end < total) {
            const int c = lastTopComma(at, end);
            if (c > 0) end = c;
        }
        std::string prefix = std::string(5, ' ') + mark;
        if (d.REGEN) prefix += "  ";
        line(prefix + std::string(d.DCLTXT + at, static_cast<std::size_t>(end - at + 1)), end < total);
        at = end + 1;
    }
}

}  // namespace zolt
