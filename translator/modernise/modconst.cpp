/*
 * Finds the named constants that array bounds depend on, orders them so that each follows those
 * its value names, and declares them or has them brought in by USE lines. F90CPARM fills and
 * orders the list in MCP and declares from it; F90USPAR works on the same list and splits it by
 * the file each constant comes from. The USE name pairs and the ONLY token list, also in MCP, are
 * filled through the add functions. Progress is kept in marks on the symbols: BS1DCLRD for
 * declared and BS1SCRTH for dealt with. The lists count from 1.
 */
#include "modernise/modconst.h"
#include "core/filetab.h"

#include <algorithm>
#include <vector>

#include "core/adtab.h"
#include "core/msg.h"
#include "core/symbits.h"
#include "core/symtab.h"
#include "core/trace.h"
#include "source/infiles.h"
#include "core/options.h"
#include "core/sftb.h"
#include "core/tokens.h"
#include "modernise/constdecl.h"
#include "writer/declbuf.h"
#include "writer/paramdecl.h"
#include "writer/tdybuf.h"

namespace zolt {

constinit ModuleConstants MCP;

void resetModuleConstants() { MCP = ModuleConstants{}; }

namespace {

bool isConstant(int s) { return s >= 2 && s <= SYM_LAST && SYM.Kd[s] == KCPARM; }

// The named constants among the identifiers of a stored string.
std::vector<int> constantsOf(int sftbPos) {
    // The buffers are shared by all calls, so the constants are copied out before the next call
    // overwrites them. A constant named twice in the string appears twice in the result.
    static int tok[9001], pnt[9001];
    std::vector<int> out;
    int n = 0;
    SFTGET(sftbPos, tok, pnt, n);
    for (int k = 1; k <= n && k <= 9000; ++k)
        if (tok[k] == NIDENT && isConstant(pnt[k])) out.push_back(pnt[k]);
    return out;
}

// A negative Intvl is the negated position of the value's stored tokens; any other value names no
// constants.
std::vector<int> valueConstants(int s) { return SYM.Intvl[s] < 0 ? constantsOf(-SYM.Intvl[s]) : std::vector<int>{}; }

bool listed(int count, int s) {
    for (int k = 1; k <= count; ++k)
        if (MCP.LIST[k] == s) return true;
    return false;
}

bool append(int& count, int s) {
    if (count >= CPLIST_MAX) {
        MESOUT(MSG_F, 11, "F90CPARM-LIST", -1);
        return false;
    }
    MCP.LIST[++count] = s;
    return true;
}

// The list reordered so that each constant follows those its value names
// (depth first, explicit stack); constants met only through values join
// it. A constant that names itself through others is reported once and
// its circular reference left out of the order.
void closure(int& count, bool& declared) {
    // For a list of M alone with M = N + 1, M is opened, N is found through its value and placed
    // first, and the list becomes N, M with count 2. If N in turn names M, M is still open: the
    // warning is given, that reference is skipped, and both are still placed once.
    std::vector<int> roots(MCP.LIST + 1, MCP.LIST + 1 + count);
    std::vector<int> order;
    // 0 new, 1 open, 2 placed; kept for the run and put back to 0 where set.
    static std::vector<char> state(SYM_MAX + 1, 0);
    std::vector<int> touched;
    // Records each symbol on its first change, so that only those entries need putting back to 0
    // and the next call starts clean.
    auto mark = [&](int u, char v) {
        if (state[u] == 0) touched.push_back(u);
        state[u] = v;
    };
    bool reported = false;
    struct Frame {
        int sym;
        std::vector<int> deps;
        std::size_t next;
    };
    for (int root : roots) {
        if (state[root] != 0) continue;
        std::vector<Frame> stack;
        stack.push_back({root, valueConstants(root), 0});
        mark(root, 1);
        while (!stack.empty()) {
            // The reference is good only until the next push_back, which may move the frames; next
            // is therefore advanced and u copied first.
            Frame& f = stack.back();
            if (f.next < f.deps.size()) {
                const int u = f.deps[f.next++];
                if (state[u] == 2) continue;
                if (state[u] == 1) {
                    if (!reported) MESOUT(MSG_W, 41, "F90CPARM-CYCLE", u);
                    reported = true;
                    continue;
                }
                mark(u, 1);
                // A constant reached only through a value counts too: if it is already declared,
                // the caller must name its constants one by one.
                if (symBit(1, u, BS1DCLRD)) declared = true;
                stack.push_back({u, valueConstants(u), 0});
                continue;
            }
            mark(f.sym, 2);
            order.push_back(f.sym);
            stack.pop_back();
        }
    }
    for (int u : touched) state[u] = 0;
    count = 0;
    for (int s : order)
        if (!append(count, s)) break;
}

// The list by symbol number as far as the values allow: each time the
// lowest-numbered constant whose value names no constant still to come.
void sortBySymbol(int count) {
    // With 12, 7 and 9 in the list and 7 naming 12, the order becomes 9, 12, 7: 7 has to wait
    // although its number is lowest. A constant naming itself is not held back by that.
    std::vector<int> rest(MCP.LIST + 1, MCP.LIST + 1 + count), out;
    while (!rest.empty()) {
        std::size_t pick = rest.size();
        for (std::size_t i = 0; i < rest.size(); ++i) {
            bool ready = true;
            for (int u : valueConstants(rest[i]))
                if (u != rest[i] && std::find(rest.begin(), rest.end(), u) != rest.end()) ready = false;
            if (ready && (pick == rest.size() || rest[i] < rest[pick])) pick = i;
        }
        if (pick == rest.size()) pick = 0;  // circular: closure reported it
        out.push_back(rest[pick]);
        rest.erase(rest.begin() + static_cast<std::ptrdiff_t>(pick));
    }
    std::copy(out.begin(), out.end(), MCP.LIST + 1);
}

void declareConstant(int s, int second) {
    int status = 0;
    if (second == 0) F90DPARM(s, 0, status);
    else REGPRM(s, 1, status);
}

}  // namespace

// Gives a name usable in a module name: "inc/sizes.inc" becomes "sizes" and "my-defs.h" becomes
// "my_defs". The suffix is what follows the first dot, so "a.b.inc" keeps its whole text and
// becomes "a_b_inc".
std::string includeStem(std::string_view name) {
    const std::size_t slash = name.find_last_of('/');
    std::string stem(slash == std::string_view::npos ? name : name.substr(slash + 1));
    stem = stem.substr(0, stem.find(' '));
    const std::size_t dot = stem.find('.');
    if (dot != std::string::npos) {
        const std::string tail = stem.substr(dot + 1);
        if (tail == "inc" || tail == "INC" || tail == "h" || tail == "H") stem.resize(dot);
    }
    for (char& c : stem) {
        const bool ok = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
        if (!ok) c = '_';
    }
    return stem;
}

// An empty unitSide means the name is used as it stands in the module. When the table is full
// nothing is stored and false tells the caller to stop.
bool addUseName(const std::string& moduleSide, const std::string& unitSide) {
    if (MCP.UNLCNT >= UNL_MAX) {
        MESOUT(MSG_F, 11, "USE-NAMES", -1);
        return false;
    }
    MCP.UNLCNT += 1;
    MCP.UNLMOD[MCP.UNLCNT] = moduleSide;
    MCP.UNLUSE[MCP.UNLCNT] = unitSide;
    return true;
}

bool addOnlyToken(int tok, int pnt) {
    if (MCP.ONLYCNT >= ONLYWS_MAX) {
        MESOUT(MSG_F, 11, "ONLY-LIST", -1);
        return false;
    }
    MCP.ONLYCNT += 1;
    MCP.ONLYTOK[MCP.ONLYCNT] = tok;
    MCP.ONLYPNT[MCP.ONLYCNT] = pnt;
    return true;
}

// A symbol already in the list counts as success and adds nothing, so callers may offer the same
// constant repeatedly.
bool addOnlyItem(int s) {
    for (int k = 1; k <= MCP.ONLYCNT; ++k)
        if (MCP.ONLYTOK[k] == NIDENT && MCP.ONLYPNT[k] == s) return true;
    if (MCP.ONLYCNT > 0 && !addOnlyToken(NCOMMA, 0)) return false;
    return addOnlyToken(NIDENT, s);
}

// With count above 0 on entry the list in MCP is taken as it stands; otherwise it is gathered from
// the bounds of the arrays in vars. declared is read as well as set: once true, each constant not
// yet declared is also entered as a USE name.
void F90CPARM(int& count, bool& declared, const int* vars, int nvars, int declare, int second) {
    Trace trace{"F90CPARM"};
    if (count <= 0) {
        count = 0;
        for (int i = 0; i < nvars; ++i) {
            const int v = vars[i];
            if (v < 2 || v > SYM_LAST || SYM.Kd[v] != KARRAY) continue;
            const int p = declarator(v);
            if (p == 0) continue;
            const int n = std::clamp(NDIM(p), 0, ARRAY_RANK_MAX);
            for (int d = 1; d <= n && p + d <= ADTAB_MAX; ++d) {
                for (const int w : {ADTAB.PSTRT[p + d], ADTAB.PEND[p + d]}) {
                    // A bound below 0 is the negated position of a stored expression, the only
                    // kind that can name constants. For A(N, 2*M) both upper bounds are such, and
                    // N and M are listed.
                    if (w >= 0) continue;
                    for (int s : constantsOf(-w)) {
                        if (listed(count, s)) continue;
                        if (!append(count, s)) return;
                        if (symBit(1, s, BS1DCLRD)) declared = true;
                    }
                }
            }
        }
        closure(count, declared);
    }
    if (count <= 0) return;
    if (declare == 1) sortBySymbol(count);
    for (int k = 1; k <= count; ++k) {
        const int s = MCP.LIST[k];
        // The mark is read before it is set below, so the tests see whether the constant was
        // declared before this call.
        const bool done = symBit(1, s, BS1DCLRD);
        if (declared && !done && !addUseName(symName(s), "")) return;
        // Under INCMOD a constant already declared is not declared again when it carries BS1SCRTH,
        // as F90USPAR leaves it, or comes from a file other than 1.
        if (OPT.INCMOD && declare == 1 && second == 0 && done && (symBit(1, s, BS1SCRTH) || SYM.File[s] != 1))
            continue;
        if (declare == 1 || second == 1) setSymBit(1, s, BS1DCLRD);
        if (declare == 1) declareConstant(s, second);
    }
}

// First writes one USE line per other file, then handles the constants of file 1 and of f.
// BS1SCRTH keeps a constant from being taken twice and remains set on return.
void F90USPAR(int count, int f, int b, bool& request) {
    Trace trace{"F90USPAR"};
    for (int k = 1; k <= count; ++k) {
        const int s = MCP.LIST[k];
        const int file = SYM.File[s];
        if (symBit(1, s, BS1SCRTH) || file == 1 || file == f) continue;
        const std::string module = includeStem(fileTableName(file)) + "_M";
        tdyToken(TDYBUF.KWCASE == 2 ? "use " + module + ", only: " : "USE " + module + ", ONLY: ");
        tdyToken(symName(s));
        setSymBit(1, s, BS1SCRTH);
        // Gathers the rest of the same file into this line: for N and M from sizes.inc it reads
        // "USE sizes_M, ONLY: N, M", and the outer loop then passes over M.
        for (int j = k + 1; j <= count; ++j) {
            const int t = MCP.LIST[j];
            if (SYM.File[t] != file || symBit(1, t, BS1SCRTH)) continue;
            tdyToken(", " + symName(t));
            setSymBit(1, t, BS1SCRTH);
        }
        TDYPUT(0, 0, 0, 0);
    }
    for (int k = 1; k <= count; ++k) {
        const int s = MCP.LIST[k];
        if (symBit(1, s, BS1SCRTH)) continue;
        // Constants below file 2 are declared here and reported through request. Those of f are
        // declared and join the ONLY list only when their symbol number is above b; the others are
        // left unmarked. List order is kept, so a constant comes after those its value names.
        if (SYM.File[s] < 2) {
            request = true;
        } else if (SYM.File[s] == f && s > b) {
            addOnlyItem(s);
        } else {
            continue;
        }
        declareConstant(s, 0);
        setSymBit(1, s, BS1DCLRD);
        setSymBit(1, s, BS1SCRTH);
    }
}

}  // namespace zolt
