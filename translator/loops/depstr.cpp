/*
 * Builds, compares and converts the short postfix token strings used for dependence conditions. A
 * string is two parallel columns, tokens and pointers, filled from position 1, and its length n is
 * 0 when it could not be made. Strings come from the SOTB or expression tables or from constants,
 * are joined by depCombine and tidied by depClean, and can go back to SOTB through depToSotb. The
 * columns' cells are recycled through a pool shared by the whole program, which has no lock and so
 * suits one thread only.
 */
#include "loops/depstr.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "core/ctab.h"
#include "core/exptab.h"
#include "core/sotbtab.h"
#include "core/tokens.h"
#include "expr/expcln.h"
#include "expr/exprcmp.h"
#include "expr/sotb.h"
#include "expr/tree.h"
#include "expr/treeedit.h"

namespace zolt {

namespace {

// Columns given back, ready to be taken again. Plain words, set before any
// code runs and never destroyed: a column dropped at the process's exit
// still finds the pool.
constexpr std::size_t POOL_MAX = 256;
int* pooled[POOL_MAX];
std::size_t pooledCount = 0;

}  // namespace

// The cells still hold whatever was in them before; grow zeroes them as they come into use.
int* DepCol::take() {
    if (pooledCount == 0) return new int[ROOM];
    return pooled[--pooledCount];
}

int* DepCol::grow(std::size_t last) const {
    if (cells_ == nullptr) cells_ = take();
    // clear_ is the first position not yet zeroed, so only the new stretch is cleared: with clear_
    // at 4 and last at 9, positions 4 to 9 are set and clear_ becomes 10. The end is capped at
    // ROOM.
    if (last >= clear_) {
        const std::size_t end = last < ROOM ? last + 1 : ROOM;
        std::memset(cells_ + clear_, 0, (end - clear_) * sizeof(int));
        clear_ = end;
    }
    return cells_;
}

void DepCol::release(int* cells) noexcept {
    if (cells == nullptr) return;
    if (pooledCount < POOL_MAX) {
        pooled[pooledCount++] = cells;
        return;
    }
    delete[] cells;
}

DepStr depFromSotb(int id) {
    DepStr s;
    if (id < 1 || id > SOTB_MAX || id > SOTB.count) return s;
    const int len = SOTB.LEN(id);
    // The entry's tokens follow its head at id + 1 to id + len, so the last one must still lie
    // inside the used table.
    if (len < 1 || len > EXPCLN_MAX || id + len > SOTB.count) return s;
    // SOTGET writes entries 1..len, every one of them.
    const auto last = static_cast<std::size_t>(len);
    SOTGET(id, s.tok.fill(last), s.pnt.fill(last), s.n);
    s.n = std::clamp(s.n, 0, len);
    return s;
}

DepStr depFromExpr(int id) {
    DepStr s;
    if (id < 1) return s;
    int start = 0, len = 0;
    EXPGET(id, start, len);
    if (start < 1 || len < 1 || len > EXPCLN_MAX) return s;
    int* tok = s.tok.fill(static_cast<std::size_t>(len));
    int* pnt = s.pnt.fill(static_cast<std::size_t>(len));
    for (int k = 1; k <= len; ++k) {
        // The table's first token is at start itself while the string begins at 1, hence the - 1.
        tok[k] = EXPTAB.TOK[start + k - 1];
        pnt[k] = EXPTAB.PNT[start + k - 1];
    }
    s.n = len;
    return s;
}

DepStr depFromTokens(const int* tok, const int* pnt, int n) {
    DepStr s;
    if (n < 1 || n > EXPCLN_MAX) return s;
    int* t = s.tok.fill(static_cast<std::size_t>(n));
    int* p = s.pnt.fill(static_cast<std::size_t>(n));
    for (int k = 1; k <= n; ++k) {
        t[k] = tok[k];
        p[k] = pnt[k];
    }
    s.n = n;
    return s;
}

// Compares token by token, so equal values written differently count as different; depDiff looks
// further.
bool depSame(const DepStr& a, const DepStr& b) {
    if (a.n != b.n) return false;
    for (int k = 1; k <= a.n; ++k) {
        const auto i = static_cast<std::size_t>(k);
        if (a.tok[i] != b.tok[i] || a.pnt[i] != b.pnt[i]) return false;
    }
    return true;
}

void depClean(DepStr& s) {
    if (s.n < 2) return;
    // The tree root is shared state that the call may change, so it is put back afterwards.
    const int root = TREE.ROOT;
    // The end mark takes position n + 1, so the caller must leave that position free.
    s.tok[static_cast<std::size_t>(s.n) + 1] = NEOL;
    s.pnt[static_cast<std::size_t>(s.n) + 1] = 0;
    // EXPCLN reads 1..n and writes no further than it read.
    const auto end = static_cast<std::size_t>(s.n) + 1;
    EXPCLN(s.tok.upTo(end), s.pnt.upTo(end), s.n, TREE.NODCNT);
    TREE.ROOT = root;
    s.n = std::clamp(s.n, 0, EXPCLN_MAX);
}

DepStr depCombine(const DepStr& a, const DepStr& b, int op) {
    DepStr s;
    // An empty operand or a result that is too long gives an empty string. Calls can therefore be
    // nested and only the last result tested.
    if (a.n < 1 || b.n < 1 || a.n + b.n + 1 > EXPCLN_MAX) return s;
    const int n = a.n + b.n + 1;
    int* tok = s.tok.fill(static_cast<std::size_t>(n));
    int* pnt = s.pnt.fill(static_cast<std::size_t>(n));
    const int *aTok = a.toks(), *aPnt = a.pnts(), *bTok = b.toks(), *bPnt = b.pnts();
    int k = 0;
    for (int j = 1; j <= a.n; ++j) {
        tok[++k] = aTok[j];
        pnt[k] = aPnt[j];
    }
    for (int j = 1; j <= b.n; ++j) {
        tok[++k] = bTok[j];
        pnt[k] = bPnt[j];
    }
    // The operator goes last: x and len with NLT become x, len, NLT, which reads x < len.
    tok[++k] = op;
    pnt[k] = 0;
    s.n = k;
    depClean(s);
    return s;
}

bool depIntConst(const DepStr& s, int& value) {
    if (s.n != 1 || s.tok[1] != NCONST) return false;
    const int p = s.pnt[1];
    if (p < 1 || p > CTAB_MAX || !ctIsInt(p)) return false;
    value = ctValue(p);
    return true;
}

bool sotbIntConst(int id, int& value) {
    // Reads the table in place without building a string. The single token of the entry is at id +
    // 1, which must be in use as well.
    if (id < 1 || id > SOTB_MAX || id > SOTB.count || SOTB.LEN(id) != 1 || id + 1 > SOTB.count) return false;
    const int p = SOTB.PNT[id + 1];
    if (SOTB.TOK[id + 1] != NCONST || p < 1 || p > CTAB_MAX || !ctIsInt(p)) return false;
    value = ctValue(p);
    return true;
}

// Returns 1 with a - b in value when the difference is a known constant, 0 when it is known but
// not constant, and -1 when nothing can be said. value is 0 in the last two cases, so the result
// has to be tested first.
int depDiff(const DepStr& a, const DepStr& b, int& value) {
    value = 0;
    if (a.n < 1 || b.n < 1) return -1;
    if (depSame(a, b)) return 1;
    const int root = TREE.ROOT;
    int diff = 0;
    // EXPCMP reads positions 1..n of each string and writes none.
    const auto na = static_cast<std::size_t>(a.n), nb = static_cast<std::size_t>(b.n);
    EXPCMP(a.tok.upTo(na), a.pnt.upTo(na), a.n, b.tok.upTo(nb), b.pnt.upTo(nb), b.n, diff, TREE.NODCNT);
    TREE.ROOT = root;
    if (diff == 0) return 1;
    if (diff == EXPCMP_UNKNOWN) return -1;
    // The size of diff is the SOTB id of the difference and its sign the sign of the value: minus
    // the id of a string holding 3 gives -3. The unknown mark must be sorted out before this, as
    // it is no id.
    const DepStr d = depFromSotb(diff < 0 ? -diff : diff);
    int v = 0;
    if (!depIntConst(d, v)) return 0;
    value = diff < 0 ? -v : v;
    return 1;
}

DepStr depConst(int value) {
    DepStr s;
    const auto p = intConstant(value);
    if (!p) return s;
    s.tok[1] = NCONST;
    s.pnt[1] = *p;
    s.n = 1;
    return s;
}

// Takes the string by value because SOTADD rewrites it; the caller's copy stays as it was.
int depToSotb(DepStr s) {
    if (s.n < 1) return 0;
    // SOTADD reads and rewrites positions 1..n only.
    const auto n = static_cast<std::size_t>(s.n);
    const int id = SOTADD(s.n, s.tok.upTo(n), s.pnt.upTo(n));
    return id > 0 ? id : 0;
}

bool depReplace(DepStr& s, int sym, const DepStr& r, int max) {
    if (r.n < 1) return false;
    DepStr out;
    int k = 0;
    for (int j = 1; j <= s.n; ++j) {
        const auto i = static_cast<std::size_t>(j);
        if (s.tok[i] == NIDENT && s.pnt[i] == sym) {
            if (k + r.n > max) return false;
            for (int m = 1; m <= r.n; ++m) {
                out.tok[static_cast<std::size_t>(++k)] = r.tok[static_cast<std::size_t>(m)];
                out.pnt[static_cast<std::size_t>(k)] = r.pnt[static_cast<std::size_t>(m)];
            }
        } else {
            if (k + 1 > max) return false;
            out.tok[static_cast<std::size_t>(++k)] = s.tok[i];
            out.pnt[static_cast<std::size_t>(k)] = s.pnt[i];
        }
    }
    out.n = k;
    s = out;
    return true;
}

bool depHas(const DepStr& s, int tok, int pnt) {
    for (int j = 1; j <= s.n; ++j)
        if (s.tok[static_cast<std::size_t>(j)] == tok && s.pnt[static_cast<std::size_t>(j)] == pnt) return true;
    return false;
}

}  // namespace zolt
