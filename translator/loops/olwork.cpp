/*
 * Bit access to the DO table, walks over its NEXT and POU chains, and the traffic of token strings
 * between the expression and SOTB tables and OlToks. A transformation reads a string with
 * olFromExpr or olFromSotb, edits it in memory, and enters it again with olToExpr or olToSotb,
 * which return an id. Failure shows as an empty string or id 0, so callers test n or the id before
 * going on.
 */
#include "loops/olwork.h"

#include "core/bits.h"
#include "core/ctab.h"
#include "core/dotb.h"
#include "core/exptab.h"
#include "core/tokens.h"
#include "expr/sotb.h"

namespace zolt {

namespace {
constexpr int WORK_MAX = 2500;
}

bool dobit(int col, int loop, int bit) { return doSlot(loop) && BITTST(DO(col, loop), bit); }
void setDobit(int col, int loop, int bit) {
    if (doSlot(loop)) BITSET(DO(col, loop), bit);
}
void clearDobit(int col, int loop, int bit) {
    if (doSlot(loop)) BITCLR(DO(col, loop), bit);
}

std::vector<int> olNestLoops() {
    std::vector<int> loops;
    // The guard bounds the walk by the table's size, so a NEXT chain that ran in a circle would
    // still end. DONSTE itself is included.
    for (int l = DOTB.DONEST, guard = 0; doSlot(l) && guard <= DOTB_MAX; l = DO(NEXT, l), ++guard) {
        loops.push_back(l);
        if (l == DOTB.DONSTE) break;
    }
    return loops;
}

std::vector<int> olLoopNest(int loop) {
    std::vector<int> loops;
    if (!doSlot(loop)) return loops;
    // NST counts the loop itself: a loop with NST 3 yields itself and the next two on the NEXT
    // chain. NST and NEXT must therefore agree when this is called.
    const int n = DO(NST, loop);
    for (int l = loop, k = 0; doSlot(l) && k < n && k <= DOTB_MAX; l = DO(NEXT, l), ++k) loops.push_back(l);
    return loops;
}

bool olEncloses(int outer, int inner) {
    // Starts from inner's parent, so a loop does not enclose itself.
    for (int o = doSlot(inner) ? DO(POU, inner) : 0, guard = 0; doSlot(o) && guard <= DOTB_MAX;
         o = DO(POU, o), ++guard)
        if (o == outer) return true;
    return false;
}

OlToks olFromExpr(int id) {
    OlToks t;
    int start = 0, len = 0;
    if (id < 1) return t;
    EXPGET(id, start, len);
    if (len < 1 || len > WORK_MAX) return t;
    t.tok.assign(static_cast<std::size_t>(len) + 3, 0);
    t.pnt.assign(t.tok.size(), 0);
    int n = 0;
    EXPOUT(id, t.tok.data(), t.pnt.data(), n);
    t.n = n;
    return t;
}

OlToks olFromSotb(int id) {
    OlToks t;
    if (id < 1) return t;
    std::vector<int> tok(WORK_MAX + 2, 0), pnt(WORK_MAX + 2, 0);
    int n = 0;
    SOTGET(id, tok.data(), pnt.data(), n);
    if (n < 1 || n > WORK_MAX) return t;
    for (int k = 1; k <= n; ++k) t.push(tok[static_cast<std::size_t>(k)], pnt[static_cast<std::size_t>(k)]);
    return t;
}

int olToExpr(OlToks& t) {
    if (t.n < 1 || t.n > WORK_MAX) return 0;
    // Works on the caller's string: the arrays are resized to n + 2 and the end token goes in slot
    // n + 1, while olToSotb builds its own copy.
    t.tok.resize(static_cast<std::size_t>(t.n) + 2);
    t.pnt.resize(t.tok.size());
    t.tok[static_cast<std::size_t>(t.n) + 1] = NEOL;
    t.pnt[static_cast<std::size_t>(t.n) + 1] = 0;
    const int id = EXPADD(t.n, t.tok.data(), t.pnt.data());
    return id > 0 ? id : 0;
}

int olToSotb(OlToks& t) {
    if (t.n < 1 || t.n > WORK_MAX) return 0;
    std::vector<int> tok(static_cast<std::size_t>(t.n) + 2, 0), pnt(tok.size(), 0);
    for (int k = 1; k <= t.n; ++k) {
        tok[static_cast<std::size_t>(k)] = t.tok[static_cast<std::size_t>(k)];
        pnt[static_cast<std::size_t>(k)] = t.pnt[static_cast<std::size_t>(k)];
    }
    tok[static_cast<std::size_t>(t.n) + 1] = NEOL;
    int n = t.n;
    const int id = SOTADD(n, tok.data(), pnt.data());
    return id > 0 ? id : 0;
}

bool olSingleInt(const OlToks& t, int& value) {
    if (t.n != 1 || t.tok[1] != NCONST) return false;
    const int c = t.pnt[1];
    if (c < 1 || c > CTAB_MAX || !ctIsInt(c)) return false;
    value = ctValue(c);
    return true;
}

int olFirstToken(int id, int* pointer) {
    int start = 0, len = 0;
    if (id < 1) return 0;
    EXPGET(id, start, len);
    if (len < 1) return 0;
    if (pointer != nullptr) *pointer = EXPTAB.PNT[start];
    return EXPTAB.TOK[start];
}

}  // namespace zolt
