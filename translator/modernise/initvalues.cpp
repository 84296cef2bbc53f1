#include "modernise/initvalues.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "core/adtab.h"
#include "core/symbits.h"
#include "core/symtab.h"
#include "core/trace.h"
#include "core/types.h"
#include "core/xil.h"
#include "core/options.h"
#include "core/runstate.h"
#include "core/ctab.h"
#include "core/exptab.h"
#include "core/tokens.h"
#include "modernise/idiomtok.h"
#include "parser/stmtexpr.h"
#include "writer/declbuf.h"

namespace zolt {

namespace {

// A token string as (code, pointer) pairs, 0-based.
using Pairs = std::vector<std::pair<std::int32_t, std::int32_t>>;

Pairs listOf(int id) {
    const zolt::Tokens t = fetchTokens(id);
    Pairs out;
    for (int k = 1; k <= t.size(); ++k)
        out.emplace_back(t.tok[static_cast<std::size_t>(k)], t.pnt[static_cast<std::size_t>(k)]);
    return out;
}

int store(const Pairs& t) {
    zolt::Tokens out;
    for (const auto& [a, b] : t) out.add(a, b);
    return out.store();
}

bool isConstant(const Pairs& t, std::size_t k) { return k < t.size() && t[k].first == NCONST; }

// A constant, with its sign when it has one: the number of tokens, 0 when
// the tokens at k are no such value.
std::size_t signedConstant(const Pairs& t, std::size_t k) {
    if (k < t.size() && (t[k].first == NMINUS || t[k].first == NUMNUS || t[k].first == NPLUS || t[k].first == NUPLUS))
        return isConstant(t, k + 1) ? 2 : 0;
    return isConstant(t, k) ? 1 : 0;
}

bool integerConstant(int c, int& value) {
    if (c < 1 || c >= CTAB.count || CTAB.W[c] != TINT) return false;
    value = CTAB.W[c + 1];
    return true;
}

// The element count of an array of constant size; 0 when not known.
int constantSize(int s) {
    const int p = declarator(s);
    int n = 0;
    if (p < 1 || !integerConstant(SIZE(p), n) || n < 1) return 0;
    return n;
}

// The DATA value list ("/" values "/") of an initialisation: a constant,
// for an array repeated over its elements, or a constructor of constants
// as long as the array. Empty when it has no such form: the declaration
// then keeps its value.
Pairs dataValues(int s, const Pairs& value) {
    const bool array = SYM.Kd[s] == KARRAY;
    Pairs out{{NDIVID, 0}};
    const std::size_t one = signedConstant(value, 0);
    if (one > 0 && one == value.size()) {
        if (array) {
            const int n = constantSize(s);
            if (n < 1) return {};
            out.emplace_back(NCONST, ECINT(n));
            out.emplace_back(NTIMES, 0);
        }
        out.insert(out.end(), value.begin(), value.end());
    } else if (array && value.size() >= 3 && value.front().first == TK_LCONS && value.back().first == TK_RCONS) {
        int count = 0;
        for (std::size_t k = 1; k + 1 < value.size();) {
            const std::size_t len = signedConstant(value, k);
            if (len == 0) return {};
            if (count > 0) out.emplace_back(NCOMMA, 0);
            out.insert(out.end(), value.begin() + static_cast<long>(k), value.begin() + static_cast<long>(k + len));
            ++count;
            k += len;
            if (k + 1 < value.size() && value[k].first != NCOMMA) return {};
            if (k + 1 < value.size()) ++k;
        }
        if (count != constantSize(s)) return {};
    } else {
        return {};
    }
    out.emplace_back(NDIVID, 0);
    return out;
}

// A variable whose type declaration gave it a value.
bool initialisedVariable(int s) {
    if (s < 2 || s > SYM.SYMCNT || SYM.Intvl[s] == 0 || SYM.Args[s] == 0) return false;
    if (symBit(2, s, BS2PRMAT) || SYM.Kd[s] == KCPARM || symBit(1, s, BS1DATA)) return false;
    if (symBit(1, s, BS1NOTHR) || symBit(1, s, BS1CHANGE)) return false;
    return SYM.Kd[s] == KSCA || SYM.Kd[s] == KARRAY;
}

struct Moved {
    int sym = 0;
    int values = 0;
};

// The declaration's entities: each "= value" of a variable that takes a
// DATA statement is taken out. Returns the list without them.
Pairs moveValues(const Pairs& list, std::vector<Moved>& moved) {
    Pairs out;
    int depth = 0, entity = 0;
    for (std::size_t k = 0; k < list.size(); ++k) {
        const int t = list[k].first;
        if (t == NLPRN || t == TK_LCONS) ++depth;
        if (t == NRPRN || t == TK_RCONS) --depth;
        if (depth == 0 && t == NCOMMA) entity = 0;
        if (depth == 0 && t == NIDENT && entity == 0) entity = list[k].second;
        if (depth == 0 && t == NEQUAL && initialisedVariable(entity)) {
            std::size_t end = k + 1;
            for (int d = 0; end < list.size(); ++end) {
                const int u = list[end].first;
                if (u == NLPRN || u == TK_LCONS) ++d;
                if (u == NRPRN || u == TK_RCONS) --d;
                if (d == 0 && u == NCOMMA) break;
                if (d < 0) break;
            }
            const Pairs value(list.begin() + static_cast<long>(k + 1), list.begin() + static_cast<long>(end));
            const Pairs data = dataValues(entity, value);
            if (!data.empty()) {
                moved.push_back({entity, store(data)});
                k = end - 1;
                continue;
            }
        }
        out.push_back(list[k]);
    }
    return out;
}

}  // namespace

int F90INITY() {
    Trace trace{"F90INITY", TraceClass::Major};
    // Fortran 90 output keeps each value in its declaration, which also
    // keeps the variable static.
    if (!f77Output()) return 0;
    std::vector<Moved> moved;
    int endDecls = 0;
    for (int e = 1, guard = 0; e >= 1 && e <= XILT_MAX && guard <= XILT_MAX; e = XIL.NXT[e], ++guard) {
        const int op = XIL.OPR[e];
        if (op == XNDDCL) {
            endDecls = e;
            break;
        }
        if (op == XEXEC || op == XENDTK) break;
        if (op != XDTYPE || XIL.P1[e] <= 0 || XIL.CD[e] != 0) continue;
        const Pairs list = listOf(XIL.P1[e]);
        const std::size_t before = moved.size();
        const Pairs kept = moveValues(list, moved);
        if (moved.size() != before) XIL.P1[e] = store(kept);
    }
    if (moved.empty()) return 0;
    if (endDecls == 0) return 0;
    std::stable_sort(moved.begin(), moved.end(), [](const Moved& a, const Moved& b) { return a.sym < b.sym; });
    int after = endDecls;
    for (const Moved& m : moved) {
        const int objects = store({{NIDENT, m.sym}});
        int n = 0;
        XILINS(after, XDATA3, objects, m.values, 0, 0, n);
        if (n < 1) break;
        after = n;
        SYM.Args[m.sym] = 0;
        if (RUN.ABANDON) return -6;
    }
    return 0;
}

}  // namespace zolt
