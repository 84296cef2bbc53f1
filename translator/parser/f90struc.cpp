#include "parser/f90struc.h"

#include <algorithm>
#include <cstdint>

#include "core/adtab.h"
#include "core/msg.h"
#include "core/symbits.h"
#include "core/symnames.h"
#include "core/symtab.h"
#include "core/trace.h"
#include "parser/equivalence.h"
#include "core/runstate.h"
#include "core/sftb.h"
#include "core/tokens.h"
#include "expr/tree.h"
#include "expr/treeedit.h"
#include "parser/dclpsr.h"

namespace zolt {

namespace {

bool validSym(int s) { return s >= 1 && s <= SYM_LAST; }
bool derived(int sym) { return sym >= 1 && sym <= SYM_LAST && SYM.Ty[sym] == TDERIV; }

// The symbol an identifier or a function-reference token stands for: a
// function with a RESULT variable stands for that variable.
int operandSymbol(int tok, int pnt) {
    if (pnt < 1 || pnt > SYM_LAST) return 0;
    if (tok == TK_FUNCREF && SYM.Equv[pnt] > 0 && SYM.Equv[pnt] <= SYM_LAST) return SYM.Equv[pnt];
    return pnt;
}

bool isName(int tok) { return tok == NIDENT || tok == TK_FUNCREF; }

}  // namespace

// The declaration part's completion of an implicitly typed structure
// object is not made here.
int F90STRUC(const std::int32_t* TKN, const std::int32_t* TKP, int count) {
    Trace trace{"F90STRUC"};
    const int k = count - 1;  // the token before the separator
    if (k < 1) return 0;
    if (isName(TKN[k])) {
        const int s = operandSymbol(TKN[k], TKP[k]);
        if (k == 1 || derived(s) || TKN[k - 1] != NRPRN) return s;
    } else if (TKN[k] == NRPRN) {
        // The "(" that matches, and the name before it.
        int level = 0;
        int j = k;
        for (; j >= 1; --j) {
            if (TKN[j] == NRPRN) ++level;
            if (TKN[j] == NLPRN && --level == 0) break;
        }
        if (j > 1 && isName(TKN[j - 1])) {
            const int s = operandSymbol(TKN[j - 1], TKP[j - 1]);
            if (!derived(s) && j - 1 > 1 && TKN[j - 2] == NRPRN) return 0;
            return s;
        }
    }
    for (int j = k; j >= 1; --j)
        if (isName(TKN[j]) && derived(operandSymbol(TKN[j], TKP[j]))) return operandSymbol(TKN[j], TKP[j]);
    return 0;
}

namespace {

constexpr int WORK_MAX = 2500;  // entries of the qualified-symbol work lists

struct WorkList {
    int n = 0;
    int SYMB[WORK_MAX + 1] = {};
};

// The component symbols of the SFTB component list at list.
int components(int list, int* out) {
    static int tok[SFTB_MAX + 1], pnt[SFTB_MAX + 1];
    int n = 0, m = 0;
    if (list >= 1 && list <= SFTB_MAX) SFTGET(list, tok, pnt, n);
    for (int j = 1; j <= n; ++j)
        if (validSym(pnt[j])) out[++m] = pnt[j];
    return m;
}

int storeList(const int* syms, int n) {
    static int tok[WORK_MAX + 1], pnt[WORK_MAX + 1];
    for (int j = 1; j <= n; ++j) {
        tok[j] = 1;
        pnt[j] = syms[j];
    }
    return n >= 1 ? SFTADD(n, tok, pnt) : 0;
}

bool overflow(const char* who) {
    MESOUT(MSG_F, 11, who, -1);
    return false;
}

// The qualified symbols parent%c for the components of the list into
// out[1..]; false when one could not be made or the list is full.
bool qualify(int parent, int list, int* out, int& n) {
    static int comps[SFTB_MAX + 1];
    const int m = components(list, comps);
    n = 0;
    for (int j = 1; j <= m; ++j) {
        // A component's own components are new symbols each time: the
        // component lookup would search the structure being referenced.
        const bool fresh = SYM.NEWNAME;
        if (symBit(2, parent, BS2DERID)) SYM.NEWNAME = true;
        const int q = UTCATSYM(parent, comps[j], LK_REFERENCE);
        SYM.NEWNAME = fresh;
        if (q < 1) return false;
        shareRecordClass(q);
        if (n >= WORK_MAX) return overflow("F90DERCT");
        out[++n] = q;
        if (PRS.DTNEST > 0) {
            setSymBit(1, q, BS1NOSPC);
            setSymBit(2, q, BS2DERID);
        }
    }
    return true;
}

bool expandable(int q) { return SYM.Ty[q] == TDERIV && !symBit(2, q, BS2PNTRD); }

}  // namespace

void F90DERCT(int type, int object) {
    Trace trace{"F90DERCT"};
    if (!validSym(type) || !validSym(object) || SYM.Dlen[type] < 1) return;
    static WorkList work;
    static int sub[WORK_MAX + 1];
    if (!qualify(object, SYM.Dlen[type], work.SYMB, work.n)) return;
    for (int i = 1; i <= work.n; ++i) {
        const int e = work.SYMB[i];
        if (!expandable(e)) continue;
        const int comp = SYM.Strcr[e];
        int m = 0;
        if (!validSym(comp) || SYM.Dlen[comp] < 1) continue;
        if (!qualify(e, SYM.Dlen[comp], sub, m)) return;
        SYM.Strls[e] = static_cast<std::int16_t>(storeList(sub, m));
        if (work.n - 1 + m > WORK_MAX) {
            overflow("F90DERCT");
            return;
        }
        // The entry gives way to its own components.
        std::copy_backward(work.SYMB + i + 1, work.SYMB + work.n + 1, work.SYMB + work.n + m);
        std::copy(sub + 1, sub + m + 1, work.SYMB + i);
        work.n += m - 1;
        --i;
    }
    SYM.Strls[object] = static_cast<std::int16_t>(storeList(work.SYMB, work.n));
}

int F90DTARR(int object) {
    Trace trace{"F90DTARR"};
    if (!validSym(object) || SYM.Strls[object] < 1 || SYM.Kd[object] != KARRAY || SYM.Ptkd[object] < 1) return -1;
    static WorkList work;
    work.n = components(SYM.Strls[object], work.SYMB);
    // The intermediate components too, once each.
    for (int i = 1; i <= work.n; ++i) {
        const int p = SYM.Strcu[work.SYMB[i]];
        if (!validSym(p) || p == object || SYM.Strcr[p] < 1 || SYM.Ty[p] != TDERIV) continue;
        if (std::find(work.SYMB + 1, work.SYMB + work.n + 1, p) != work.SYMB + work.n + 1) continue;
        if (work.n >= WORK_MAX) return overflow("F90DTARR"), -1;
        work.SYMB[++work.n] = p;
    }
    const int od = SYM.Ptkd[object];
    const bool objectPoints = symBit(2, object, BS2PNTRD) || (symBit(3, object, BS3PTSTR) && !symBit(4, object, BS4ZLTID));
    for (int i = 1; i <= work.n; ++i) {
        const int e = work.SYMB[i];
        // Its own dimensions: those of the components on its way up.
        std::int32_t pdim[ARRAY_RANK_MAX + 2] = {}, pstrt[ARRAY_RANK_MAX + 2] = {}, pend[ARRAY_RANK_MAX + 2] = {},
                     pcum[ARRAY_RANK_MAX + 2] = {};
        int r = 0;
        bool fits = true, pointerOnWay = false;
        for (int q = e; validSym(q) && q != object; q = SYM.Strcu[q]) {
            const int c = SYM.Strcr[q];
            if (!validSym(c)) break;
            if (symBit(2, c, BS2PNTRD)) pointerOnWay = true;
            if (SYM.Kd[c] != KARRAY || SYM.Ptkd[c] < 1) continue;
            const int d = SYM.Ptkd[c];
            for (int k = 1; k <= NDIM(d); ++k) {
                if (r >= ARRAY_RANK_MAX) {
                    fits = false;
                    break;
                }
                ++r;
                pdim[r] = ADTAB.PDIM[d + k];
                pstrt[r] = ADTAB.PSTRT[d + k];
                pend[r] = ADTAB.PEND[d + k];
            }
        }
        const bool combine = r > 0 && fits && !objectPoints && !(symBit(2, object, BS2ALLOC) && pointerOnWay);
        int entry = od;
        if (combine) {
            for (int k = 1; k <= NDIM(od) && r < ARRAY_RANK_MAX; ++k) {
                ++r;
                pdim[r] = ADTAB.PDIM[od + k];
                pstrt[r] = ADTAB.PSTRT[od + k];
                pend[r] = ADTAB.PEND[od + k];
            }
            entry = ADDARR(-r, pdim, pstrt, pend, pcum);
            if (entry < 1) entry = od;
        }
        SYM.Ptkd[e] = static_cast<std::int16_t>(entry);
        SYM.Kd[e] = KARRAY;
    }
    return 0;
}

namespace {

constexpr int MSG_NO_LEAVES = 441, MSG_BAD_CONSTRUCTOR = 468;
constexpr int EXPANSION_PASSES = 400;  // bound of the repeated expansions

// A 1-based copy of a list, for the routines that read TOK/PNT[1..n].
struct OneBased {
    std::vector<std::int32_t> tok{0}, pnt{0};
    int n = 0;
    explicit OneBased(const TokenList& l) : n(l.size()) {
        tok.insert(tok.end(), l.tok.begin(), l.tok.end());
        pnt.insert(pnt.end(), l.pnt.begin(), l.pnt.end());
    }
};

bool reachedThroughPointer(int s) {
    return symBit(2, s, BS2PNTRD) || (symBit(3, s, BS3PTSTR) && !symBit(4, s, BS4ZLTID));
}

// The structure type named by a constructor node NRPRN(NLPRN(type), list);
// 0 for another node.
int constructorType(int n) {
    if (!isTreeNode(n) || isTreeLeaf(n) || TREE.VARIETY[n] != NRPRN) return 0;
    const int open = TREE.LEFT[n];
    if (!isTreeNode(open) || isTreeLeaf(open) || TREE.VARIETY[open] != NLPRN) return 0;
    const int name = TREE.LEFT[open];
    if (!isTreeNode(name) || !isTreeLeaf(name) || TREE.VARIETY[name] != NIDENT) return 0;
    const int s = TREE.LEFT[name];
    return validSym(s) && SYM.Kd[s] == KSTRUC ? s : 0;
}

// The values of a constructor node, in order.
std::vector<int> constructorValues(int n) {
    std::vector<int> values;
    int list = TREE.RIGHT[n];
    while (isTreeNode(list) && !isTreeLeaf(list) && TREE.VARIETY[list] == NCOMMA && TREE.RIGHT[list] > 0 &&
           static_cast<int>(values.size()) < TREE_MAX) {
        values.push_back(TREE.RIGHT[list]);
        list = TREE.LEFT[list];
    }
    if (isTreeNode(list)) values.push_back(list);
    return {values.rbegin(), values.rend()};
}

// True when an ancestor of n is a constructor of type.
bool insideConstructor(int n, int type) {
    int steps = 0;
    for (int p = TREE.PARENT[n]; isTreeNode(p) && steps <= TREE_MAX; p = TREE.PARENT[p], ++steps)
        if (constructorType(p) == type) return true;
    return false;
}

int typeOf(int s) { return SYM.Kd[s] == KSTRUC ? s : SYM.Strcu[s]; }

// Step 2: the k-th values of every constructor of type, one item per
// component, "," between items.
int flatten(int type, const TokenList& in, TokenList& out) {
    static int comps[SFTB_MAX + 1];
    const int n = validSym(type) ? components(SYM.Dlen[type], comps) : 0;
    static std::int32_t rt[TREE_MAX + 1], rp[TREE_MAX + 1];
    const OneBased value(in);
    for (int k = 1; k <= n; ++k) {
        TREBLD(value.tok.data(), value.pnt.data(), value.n, 0);
        if (!isTreeNode(TREE.ROOT)) return STRCN_NO_TREE;
        const int last = TREE.NODCNT;
        std::vector<int> outer;
        for (int c = 1; c <= last; ++c)
            if (constructorType(c) == type && !insideConstructor(c, type)) outer.push_back(c);
        for (int c : outer) {
            const std::vector<int> values = constructorValues(c);
            if (static_cast<int>(values.size()) != n) return STRCN_MISMATCH;
            treeReplace(c, values[static_cast<std::size_t>(k - 1)]);
        }
        int len = 0;
        TRETRV(TREE.ROOT, rt, rp, len, TREE_MAX);
        if (RUN.GIVEUP) return STRCN_TOO_DEEP;
        if (k > 1) out.push(NCOMMA, 0);
        for (int j = 1; j <= len; ++j) out.push(rt[j], rp[j]);
    }
    return STRCN_DONE;
}

// The items of a list: [first, last) index ranges split at "," outside
// parentheses and array constructors.
std::vector<std::pair<int, int>> items(const TokenList& list) {
    std::vector<std::pair<int, int>> out;
    int depth = 0, start = 0;
    for (int j = 0; j < list.size(); ++j) {
        const int t = list.tok[static_cast<std::size_t>(j)];
        if (t == NLPRN || t == TK_SUBSTR || t == TK_LCONS) ++depth;
        if (t == NRPRN || t == TK_RCONS) --depth;
        if (t == NCOMMA && depth == 0) {
            out.emplace_back(start, j);
            start = j + 1;
        }
    }
    if (list.size() > 0) out.emplace_back(start, list.size());
    return out;
}

TokenList slice(const TokenList& list, int from, int to) {
    TokenList s;
    for (int j = from; j < to; ++j) s.push(list.tok[static_cast<std::size_t>(j)], list.pnt[static_cast<std::size_t>(j)]);
    return s;
}

void append(TokenList& to, const TokenList& from) {
    to.tok.insert(to.tok.end(), from.tok.begin(), from.tok.end());
    to.pnt.insert(to.pnt.end(), from.pnt.begin(), from.pnt.end());
}

// The type of a constructor that an item still holds; 0 when none.
int heldConstructor(const TokenList& item) {
    for (int j = 0; j + 1 < item.size(); ++j) {
        const int s = item.pnt[static_cast<std::size_t>(j)];
        if (item.tok[static_cast<std::size_t>(j)] == NIDENT && validSym(s) && SYM.Kd[s] == KSTRUC &&
            SYM.Dlen[s] >= 1 && item.tok[static_cast<std::size_t>(j + 1)] == NLPRN)
            return s;
    }
    return 0;
}

}  // namespace

void F90XPLST(const std::int32_t* TKN, const std::int32_t* TKP, int count, TokenList& out, int mode) {
    Trace trace{"F90XPLST"};
    static int leaves[SFTB_MAX + 1];
    TokenList in;
    for (int j = 1; j <= count; ++j) in.push(TKN[j], TKP[j]);
    for (int pass = 0; pass < EXPANSION_PASSES; ++pass) {
        out = TokenList{};
        bool again = false;
        for (int j = 0; j < in.size(); ++j) {
            const int t = in.tok[static_cast<std::size_t>(j)];
            int s = in.pnt[static_cast<std::size_t>(j)];
            if (t == NIDENT && validSym(s) && symBit(4, s, BS4XQREF) && symBit(3, s, BS3ACTARG) &&
                symBit(2, s, BS2PNTRD) && validSym(SYM.Xpns[s]))
                s = SYM.Xpns[s];
            if (t != NIDENT || !derived(s) || SYM.Strls[s] < 1) {
                out.push(t, s);
                continue;
            }
            const int m = components(SYM.Strls[s], leaves);
            for (int i = 1; i <= m; ++i) {
                if (i > 1 && mode == 1) out.push(NCOMMA, 0);
                out.push(NIDENT, leaves[i]);
                if (derived(leaves[i]) && SYM.Strls[leaves[i]] >= 1 && leaves[i] != s) again = true;
            }
        }
        if (!again) return;
        in = out;
    }
}

int F90STRCN(int object, const std::int32_t* TKN, const std::int32_t* TKP, int count, TokenList& out) {
    Trace trace{"F90STRCN"};
    out = TokenList{};
    TokenList in;
    for (int j = 1; j <= count; ++j) in.push(TKN[j], TKP[j]);
    const bool constructor = count >= 2 && TKN[1] == NIDENT && validSym(TKP[1]) && SYM.Kd[TKP[1]] == KSTRUC &&
                             TKN[2] == NLPRN;
    if (!constructor) {
        for (int j = 0; j < in.size(); ++j) {
            const int s = in.pnt[static_cast<std::size_t>(j)];
            if (in.tok[static_cast<std::size_t>(j)] == NIDENT && validSym(s) && SYM.Kd[s] == KSTRUC) continue;
            out.push(in.tok[static_cast<std::size_t>(j)], s);
        }
        return STRCN_DONE;
    }
    if (!validSym(object)) return STRCN_NO_TREE;
    if (const int st = flatten(typeOf(object), in, out); st != STRCN_DONE) return st;
    // Constructors of the component types, in place, until none is left.
    for (int pass = 0; pass < EXPANSION_PASSES; ++pass) {
        bool changed = false;
        TokenList next;
        const auto list = items(out);
        for (std::size_t i = 0; i < list.size(); ++i) {
            if (i > 0) next.push(NCOMMA, 0);
            const TokenList item = slice(out, list[i].first, list[i].second);
            const int type = heldConstructor(item);
            if (type == 0) {
                append(next, item);
                continue;
            }
            TokenList expanded;
            if (const int st = flatten(type, item, expanded); st != STRCN_DONE) return st;
            append(next, expanded);
            changed = true;
        }
        out = next;
        if (!changed) break;
    }
    // Structure objects by their leaves.
    TokenList last;
    static int leaves[SFTB_MAX + 1];
    for (int j = 0; j < out.size(); ++j) {
        const int t = out.tok[static_cast<std::size_t>(j)], s = out.pnt[static_cast<std::size_t>(j)];
        if (t != NIDENT || !derived(s) || SYM.Kd[s] == KSTRUC || SYM.Strls[s] < 1 || reachedThroughPointer(s)) {
            last.push(t, s);
            continue;
        }
        const int m = components(SYM.Strls[s], leaves);
        for (int i = 1; i <= m; ++i) {
            if (i > 1) last.push(NCOMMA, 0);
            last.push(NIDENT, leaves[i]);
        }
    }
    out = last;
    return STRCN_DONE;
}

int F90SPARM(int constant, int value) {
    Trace trace{"F90SPARM"};
    if (!validSym(constant)) return STRCN_MISMATCH;
    if (SYM.Strls[constant] < 1) {
        MESOUT(MSG_S, MSG_NO_LEAVES, " ", constant);
        return STRCN_MISMATCH;
    }
    static int tok[SFTB_MAX + 1], pnt[SFTB_MAX + 1];
    int n = 0;
    if (value >= 1 && value <= SFTB_MAX) SFTGET(value, tok, pnt, n);
    if (n >= 1 && tok[n] == NEOL) --n;
    TokenList flat;
    if (const int st = F90STRCN(constant, tok, pnt, n, flat); st != STRCN_DONE) {
        if (st == STRCN_MISMATCH) MESOUT(MSG_S, MSG_BAD_CONSTRUCTOR, " ", constant);
        return st;
    }
    TokenList list;
    const OneBased flatList(flat);
    F90XPLST(flatList.tok.data(), flatList.pnt.data(), flatList.n, list, 1);
    static int leaves[SFTB_MAX + 1];
    const int m = components(SYM.Strls[constant], leaves);
    const auto values = items(list);
    if (static_cast<int>(values.size()) != m) {
        MESOUT(MSG_S, MSG_BAD_CONSTRUCTOR, " ", constant);
        return STRCN_MISMATCH;
    }
    for (int k = 1; k <= m; ++k) {
        const int leaf = leaves[k];
        const TokenList item = slice(list, values[static_cast<std::size_t>(k - 1)].first,
                                     values[static_cast<std::size_t>(k - 1)].second);
        setSymBit(2, leaf, BS2PRMAT);
        const bool single = item.size() == 1 && item.tok[0] == NCONST;
        int v = 0;
        if (single && SYM.Kd[leaf] != KARRAY) {
            v = item.pnt[0];
        } else if (item.size() >= 1) {
            const OneBased stored(item);
            const int pos = SFTADD(stored.n, stored.tok.data(), stored.pnt.data());
            v = pos > 0 ? -pos : 0;
        }
        SYM.Intvl[leaf] = v;
        if (SYM.Kd[leaf] != KARRAY) {
            SYM.Kd[leaf] = KCPARM;
            SYM.Ptkd[leaf] = static_cast<std::int16_t>(v);
        }
    }
    return STRCN_DONE;
}

int F90DRTSP(const std::int32_t* TKN, const std::int32_t* TKP, int count) {
    Trace trace{"F90DRTSP"};
    if (count < 1) return 0;
    TREBLD(TKN, TKP, count, 0);
    const int root = TREE.ROOT;
    if (!isTreeNode(root)) return 0;
    // The name below a subscripted reference NRPRN(NLPRN(name), list).
    auto subscripted = [](int n) {
        const int open = TREE.LEFT[n];
        if (!isTreeNode(open) || isTreeLeaf(open)) return 0;
        const int name = TREE.LEFT[open];
        return isTreeNode(name) && isTreeLeaf(name) ? TREE.LEFT[name] : 0;
    };
    auto designated = [&](int n) {
        if (!isTreeNode(n)) return 0;
        if (isTreeLeaf(n)) return TREE.VARIETY[n] == NIDENT ? TREE.LEFT[n] : 0;
        return TREE.VARIETY[n] == NRPRN ? subscripted(n) : 0;
    };
    int s = 0;
    if (TREE.VARIETY[root] == TK_COMPSEL && !isTreeLeaf(root))
        s = designated(TREE.RIGHT[root]);
    else
        s = designated(root);
    return validSym(s) ? s : 0;
}

}  // namespace zolt
