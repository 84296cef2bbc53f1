/*
 * Turns function references and structure component chains in the work string RPNBUF into the
 * forms used after conversion. FNCREF works on the words directly: it drops the name in front of
 * the arguments and puts a call token behind them, sharing RT and the end word RPS.ENDW with its
 * caller. Component chains go through a tree instead: RPNSET hands each item to RPNSTR, which
 * builds the tree, flattens the chains during a walk, checks operators on derived types and writes
 * the tokens back over the old ones. The tree, the symbol table and the RUN flags are shared
 * state, so several steps save and restore them.
 */
#include "expr/rpnref.h"

#include <algorithm>
#include <string>
#include <vector>

#include "core/adtab.h"
#include "core/msg.h"
#include "core/symbits.h"
#include "core/symtab.h"
#include "core/trace.h"
#include "core/options.h"
#include "core/runstate.h"
#include "core/ctab.h"
#include "core/intrtab.h"
#include "core/rpnbuf.h"
#include "expr/rpnconv.h"
#include "expr/rpngen.h"
#include "core/sftb.h"
#include "core/tokens.h"
#include "core/iftab.h"
#include "core/scope.h"
#include "scalarise/ascf8x.h"
#include "core/calledlist.h"
#include "scalarise/shape.h"
#include "expr/tree.h"
#include "expr/typexp.h"

namespace zolt {

namespace {

constexpr int MSG_SF_REFERENCE = 14;
constexpr int MSG_INTRINSIC_ARGS = 16;
constexpr int MSG_ARRAY_NOT_DECLARED = 28;
constexpr int MSG_RECURSION = 458;

constexpr int POS_REAL = 4, POS_CMPLX = 8;
constexpr int POS_ARRAY_FIRST = 117, POS_ARRAY_LAST = 147;
constexpr int ID_CMPLX = 1720, ID_REAL = 1782, ID_MAX = 1762, ID_MIN = 1767;

// The operator between the links of a MAX or MIN chain of token t, and
// whether t makes chains at all.
int chainLink(int t) {
    // Where the result differs from t, the inner steps of a chain use the general operator and
    // only the last step carries t itself. For NAMAX0 with three arguments the chain is a, b,
    // NMAX, c, NAMAX0.
    switch (t) {
        case NMAX: case NMAX0: case NAMAX1: case NDMAX1: case NMIN: case NMIN0: case NAMIN1: case NDMIN1:
            return t;
        case NAMAX0: case NMAX1: return NMAX;
        case NAMIN0: case NMIN1: return NMIN;
        case ID_MAX: case ID_MIN: case 1809: case 1811: case 1831: case 1832: case 1848: case 1850:
            return t;
        case 1808: case 1849: return ID_MAX;
        case 1810: case 1851: return ID_MIN;
        default: return 0;
    }
}

// MAX(a, b, c, ...) as a chain of two-operand calls over the reference at
// RT; its arguments start at starts[1..n] and end before starts[n+1].
bool buildChain(int call, int n, const int* starts) {
    // The chain is gathered aside because it is written over its own source. With four one-word
    // arguments the second link lands on the word that still holds the fourth argument.
    std::vector<std::pair<int, int>> out;
    const int link = chainLink(call);
    // Tokens above F77_SECOND_LAST carry their argument count in the pointer word, and each link
    // of a chain takes two operands.
    const int pnt = call > F77_SECOND_LAST ? 2 : 0;
    for (int a = 1; a <= n; ++a) {
        for (int r = starts[a]; r < starts[a + 1]; ++r) out.push_back({RPNBUF.RPN[r], RPNBUF.RPP[r]});
        if (a >= 2) out.push_back({a < n ? link : call, pnt});
    }
    const int base = RPNBUF.RT;
    // A chain grows by one word for each argument after the first but gains only the word of the
    // name, so the new end must be checked before anything is written.
    if (base - 1 + static_cast<int>(out.size()) > RPN_MAX) {
        MESOUT(MSG_F, MSG_TOO_LARGE, "RPNGEN", -1);
        return false;
    }
    int w = base;
    for (const auto& [t, p] : out) {
        RPNBUF.RPN[w] = t;
        RPNBUF.RPP[w] = p;
        ++w;
    }
    RPNBUF.RT = RPS.ENDW = w - 1;
    return true;
}

}  // namespace

// On entry RT is at the name and RPS.ENDW at the last argument word. Each branch chooses the call
// token and its pointer word, and the common tail moves the arguments and writes them. Branches
// that return early after a message leave the words as they were.
void FNCREF() {
    Trace trace{"FNCREF"};
    const int at = RPNBUF.RT;
    const int s = RPNBUF.RPP[at];
    const int l = RPS.LLEVEL;
    // An end word equal to the name's position means there are no arguments, so the level's item
    // count is not used.
    const bool hasArgs = RPS.ENDW != at;
    const int n = hasArgs ? RPS.LCOUNT[l] : 0;
    int call = 0, pnt = 0;
    if (!validSymbol(s)) return;
    if (OPT.KEEPINCLUDE && SYM.Kd[s] == KSTMFN) {
        call = TK_SFREF;
        pnt = s;
        const int e = SYM.Ptkd[s];
        const int dummies = e >= 1 && e <= SFTB_MAX ? SFTB.PNT[e] : 0;
        // A wrong argument count is reported, but the reference is still built. A stored count of
        // 0 turns the check off.
        if (dummies != 0 && dummies != n) MESOUT(MSG_S, MSG_SF_REFERENCE, " ", s);
    } else {
        // A symbol marked generic skips the intrinsic lookup and goes the way of a user function,
        // or of an undeclared array.
        const int code = symBit(1, s, BS1GENRC) ? 0 : INTRNF(s);
        if (code != 0) {
            setSymBit(1, s, BS1INTRN);
            call = code <= F77_ROWS ? f77Token(code) : code;
            const bool isReal = code == POS_REAL || code == ID_REAL;
            const bool isCmplx = code == POS_CMPLX || code == ID_CMPLX;
            if (isReal || isCmplx || (code >= POS_ARRAY_FIRST && code <= POS_ARRAY_LAST)) {
                // These intrinsics keep the argument count in the pointer word even when their
                // token comes from the F77 table, since the count can vary: one or two for the
                // REAL codes, one to three for the CMPLX codes.
                pnt = n;
                if ((isReal && (n < 1 || n > 2)) || (isCmplx && (n < 1 || n > 3))) {
                    MESOUT(MSG_S, MSG_INTRINSIC_ARGS, " ", s);
                    return;
                }
            } else if (n > 2 && chainLink(call) != 0) {
                int starts[RPN_ITEMS + 2];
                for (int a = 1; a <= n; ++a) starts[a] = RPS.LITEM[l][a];
                // This extra start, one past the last argument, lets buildChain find the end of
                // every argument in the same way.
                starts[n + 1] = RPS.ENDW + 1;
                // buildChain writes the words and sets RT and ENDW itself, so the common tail must
                // not run after it.
                buildChain(call, n, starts);
                return;
            } else if (call == NDBLCX) {
                // The one-argument form has a token of its own. Two arguments keep NDBLCX, and any
                // other count is an error.
                if (n == 1) call = NDBLC1;
                else if (n != 2) {
                    MESOUT(MSG_S, MSG_INTRINSIC_ARGS, " ", s);
                    return;
                }
            } else if (code <= F77_ROWS) {
                if (n != F77TAB[code].args) {
                    MESOUT(MSG_S, MSG_INTRINSIC_ARGS, " ", s);
                    return;
                }
            } else {
                pnt = n;
            }
        } else if (RPW.RPMODE == 0 && at == 1) {
            // In mode 0, a name at the very start of the string that is no intrinsic is taken for
            // an undeclared array, not a function, and the string stays as it is.
            if (!RUN.GIVEUP && !RPW.UNHAND) MESOUT(MSG_S, MSG_ARRAY_NOT_DECLARED, " ", s);
            return;
        } else {
            call = TK_FUNCREF;
            pnt = s;
            RPW.UFREF = true;
            setSymBit(1, s, BS1NOSPC);
            if (OPT.ROUTINELIST) TDYART(s);
            setSymBit(2, s, BS2FNCRF);
            // The symbol linked through Equv is marked as well, so that both symbols count as
            // referenced as a function.
            const int result = SYM.Equv[s];
            if (result > 0 && validSymbol(result)) setSymBit(2, result, BS2FNCRF);
            if ((s == PSCOPE.CURUNIT || s == PSCOPE.CURPROC) &&
                (!symBit(1, s, BS1RECUR) || SYM.St[s] == 7))
                MESOUT(MSG_S, MSG_RECURSION, " ", s);
        }
    }
    // Only this form can grow: it drops the name but adds two words, the argument count and the
    // call. The other forms keep their length, as the call token takes the place gained from the
    // name.
    if (call == TK_FUNCREF && RPS.ENDW + 1 > RPN_MAX) {
        MESOUT(MSG_F, MSG_TOO_LARGE, "RPNGEN", -1);
        return;
    }
    // The arguments slide down one word over the name. With the name at 5 and arguments at 6 to 8,
    // they move to 5 to 7 and the call goes to 8; a TK_FUNCREF has its count at 8 and the call at
    // 9.
    for (int r = at; r < RPS.ENDW; ++r) {
        RPNBUF.RPN[r] = RPNBUF.RPN[r + 1];
        RPNBUF.RPP[r] = RPNBUF.RPP[r + 1];
    }
    int w = RPS.ENDW;
    if (call == TK_FUNCREF) {
        RPNBUF.RPN[w] = TK_ARGCOUNT;
        RPNBUF.RPP[w] = n;
        ++w;
    }
    RPNBUF.RPN[w] = call;
    RPNBUF.RPP[w] = pnt;
    RPNBUF.RT = RPS.ENDW = w;
}

namespace {

constexpr int MSG_ILLEGAL_EXPR = 12;
constexpr int MSG_DERIVED_USAGE = 445;
constexpr int MSG_ONE_RANK = 529;
constexpr int MSG_RANK_LEFT_OF_POINTER = 538;
constexpr int MSG_COMPONENT = 555;
constexpr int HANDLED = 9999;  // a selector node already flattened

bool isArraySymbol(int s) { return SYM.Kd[s] == KARRAY || symBit(3, s, BS3ARRAY); }

// The symbol of a chain part: an identifier leaf, or a subscripted
// reference NRPRN(NLPRN(name), list); 0 for anything else.
int partSymbol(int node, bool& subscripted) {
    // Only these two node shapes are accepted, so callers that get a valid symbol with subscripted
    // set may follow LEFT of LEFT to the name leaf and RIGHT to the subscript list.
    subscripted = false;
    if (!isTreeNode(node)) return 0;
    if (TREE.VARIETY[node] == NIDENT && isTreeLeaf(node)) return TREE.LEFT[node];
    if (TREE.VARIETY[node] != NRPRN) return 0;
    const int open = TREE.LEFT[node];
    if (!isTreeNode(open) || TREE.VARIETY[open] != NLPRN) return 0;
    const int name = TREE.LEFT[open];
    if (!isTreeNode(name) || TREE.VARIETY[name] != NIDENT || !isTreeLeaf(name)) return 0;
    subscripted = true;
    return TREE.LEFT[name];
}

// The component symbol is listed for the structure whose Dlen names the
// list.
bool inComponentList(int comp, int owner) {
    // At entry e the TOK word holds the number of components, and their symbols follow in the PNT
    // words from e + 1. A component also matches by its name pointer, so another symbol of the
    // same name is accepted.
    const int e = SYM.Dlen[owner];
    if (e < 1 || e > SFTB_MAX) return false;
    const int n = SFTB.TOK[e];
    for (int j = 1; j <= n && e + j <= SFTB_MAX; ++j) {
        const int c = SFTB.PNT[e + j];
        if (c == comp || (validSymbol(c) && SYM.Npnt[c] == SYM.Npnt[comp])) return true;
    }
    return false;
}

// A path symbol met for the first time behind a POINTER component.
void setUpPathSymbol(int s) {
    // The bit marks a symbol already set up, which makes repeated calls harmless when several
    // chains share a path.
    if (symBit(2, s, BS2NDDCL)) return;
    setSymBit(2, s, BS2NDDCL);
    const int st = SYM.Strcr[s];
    if (st < 1 || (validSymbol(st) && symBit(2, st, BS2PNTRD))) setSymBit(2, s, BS2PNTRD);
    if (!validSymbol(st)) return;
    const int e = SYM.Strls[st];
    if (e < 1 || e > SFTB_MAX) return;
    // Index 0 is unused. The symbol becomes a one-dimensional array starting at 1, with the number
    // of components of its structure as its extent.
    std::int32_t pdim[2] = {0, ECINT(SFTB.TOK[e])}, pstrt[2] = {0, CT_INT_ONE}, pend[2] = {0, 0};
    const int w = UTADAR(pdim, pstrt, pend, 1);
    if (w < 1) return;
    SYM.Ptkd[s] = static_cast<std::int16_t>(w);
    SYM.Kd[s] = KARRAY;
}

// The node becomes the segment's symbol, with the gathered subscripts
// TOK/PNT[1..len] (a last comma included) when there are any.
bool replaceNode(int node, int flat, const int* tok, const int* pnt, int len) {
    // The node is changed in place and keeps its number, so links from its parent stay valid. On
    // false the chain has to be given up.
    if (!isTreeNode(node)) return false;
    if (len == 0) {
        TREE.VARIETY[node] = NIDENT;
        TREE.LEFT[node] = flat;
        TREE.RIGHT[node] = TREE_LEAF;
        return true;
    }
    // TREBLD leaves its result in TREE.ROOT, so the root of the main tree is saved around the
    // call. The length len - 1 leaves out the closing comma.
    const int root = TREE.ROOT;
    TREBLD(tok, pnt, len - 1, TREE.NODCNT);
    const int list = TREE.ROOT;
    TREE.ROOT = root;
    const int leaf = RUN.GIVEUP ? 0 : appendTreeNode(NIDENT, flat, TREE_LEAF, 0);
    const int open = leaf == 0 ? 0 : appendTreeNode(NLPRN, leaf, 0, node);
    if (open == 0 || !isTreeNode(list)) return false;
    TREE.PARENT[leaf] = open;
    TREE.PARENT[list] = node;
    TREE.VARIETY[node] = NRPRN;
    TREE.LEFT[node] = open;
    TREE.RIGHT[node] = list;
    return true;
}

struct ChainResult {
    bool ok = true;     // the walk goes on
    bool stop = false;  // the walk ends here
};

// Flattens the chain whose top selector is `top`.
ChainResult flattenChain(int top) {
    // Parts are numbered from the right. For a%b%c, parts 1, 2 and 3 are c, b and a, so the base
    // is always part c of the count, and sel[2] and sel[3] are the same selector.
    ChainResult r;
    int nodes[RPNSTR_PARTS + 2] = {}, syms[RPNSTR_PARTS + 2] = {};
    bool subs[RPNSTR_PARTS + 2] = {};
    int sel[RPNSTR_PARTS + 2] = {};  // the selector over each part
    int c = 0, n = top;
    while (true) {
        // One round can store two parts after this test, so the count can reach RPNSTR_PARTS + 1,
        // the last index the arrays have room for.
        if (c >= RPNSTR_PARTS) {
            MESOUT(MSG_T, MSG_INTERNAL, "RPNSTR", -1);
            r.stop = true;
            return r;
        }
        nodes[++c] = TREE.RIGHT[n];
        sel[c] = n;
        const int left = TREE.LEFT[n];
        if (isTreeNode(left) && TREE.VARIETY[left] == TK_COMPSEL) {
            n = left;
            continue;
        }
        nodes[++c] = left;
        sel[c] = n;
        break;
    }
    for (int k = 1; k <= c; ++k) {
        syms[k] = partSymbol(nodes[k], subs[k]);
        if (!validSymbol(syms[k])) {
            MESOUT(MSG_S, MSG_COMPONENT, " ", 0);
            r.stop = true;
            return r;
        }
    }
    const int base = syms[c];
    if (SYM.Ty[base] != TDERIV || SYM.Kd[base] == KSTRUC || (subs[c] && !isArraySymbol(base))) {
        MESOUT(MSG_S, MSG_COMPONENT, " ", base);
        r.stop = true;
        return r;
    }
    // From here the walk goes from the base towards the last component, noting whether a pointer
    // or an array lies to the left of the current part.
    bool pointerBased = symBit(2, base, BS2PNTRD) || (symBit(3, base, BS3PTSTR) && !symBit(4, base, BS4ZLTID));
    bool rankSeen = isArraySymbol(base);
    int split = 0;
    const bool inModule = validSymbol(PSCOPE.CURUNIT) && SYM.Kd[PSCOPE.CURUNIT] == KMODULE;
    for (int k = c - 1; k >= 1; --k) {
        const int s = syms[k];
        if (symBit(2, s, BS2PNTRD) && split == 0) {
            // The first POINTER component splits the chain if it is of derived type or has a
            // pointer or an array to its left. In a(i)%p with array a the split is at p; with a
            // plain scalar a and a non-derived p there is no split. The part's own rank is noted
            // only after this test.
            if (SYM.Ty[s] == TDERIV || pointerBased || rankSeen) split = k;
            else pointerBased = true;
        }
        bool bad = false;
        if (isArraySymbol(s)) rankSeen = true;
        else if (subs[k]) bad = true;
        // Each part must belong to the structure type of the part on its left. Private components
        // are accepted only while a module is the current unit.
        if (SYM.Ty[syms[k + 1]] != TDERIV || !inComponentList(s, syms[k + 1])) bad = true;
        if (!inModule && symBit(1, s, BS1PRIVT)) bad = true;
        if (bad) {
            MESOUT(MSG_S, MSG_COMPONENT, " ", base);
            r.stop = true;
            return r;
        }
    }
    int status = 0;
    RPNSTRSC(status, c, nodes, syms, base, TREE.NODCNT);
    if (status == -3) {
        r.stop = true;
        return r;
    }
    // Segments: the whole chain, or runs that overlap at the POINTER
    // components from the split point on.
    std::vector<std::pair<int, int>> segs;
    if (split == 0) {
        segs.push_back({c, 1});
    } else {
        // For a%p%q%x with pointers p and q of derived type, the split is at part 3 and the
        // segments are a%p, p%q and q%x. If x is a POINTER too, a last segment with x alone
        // follows.
        segs.push_back({c, split});
        for (int cur = split; cur > 1;) {
            int next = 1;
            for (int k = cur - 1; k >= 2; --k) {
                if (symBit(2, syms[k], BS2PNTRD)) {
                    next = k;
                    break;
                }
            }
            segs.push_back({cur, next});
            cur = next;
        }
        if (symBit(2, syms[1], BS2PNTRD)) segs.push_back({1, 1});
    }
    const bool endsInPointer = split != 0 && symBit(2, syms[1], BS2PNTRD);
    int kept = 0;
    for (std::size_t i = 0; i < segs.size(); ++i) {
        const auto [up, lo] = segs[i];
        std::string name;
        for (int k = up; k >= lo; --k) {
            if (k != up) name += '%';
            name += symName(syms[k]);
        }
        if (static_cast<int>(name.size()) > RPNSTR_NAME) {
            MESOUT(MSG_T, MSG_INTERNAL, "RPNSTR", -1);
            r.stop = true;
            return r;
        }
        const int len = static_cast<int>(name.size());
        int flat = 0;
        // The first segment's name is only looked up, so it must exist already. Later paths are
        // declared on demand in the block of their leftmost symbol, and a lone last component uses
        // its own symbol.
        if (i == 0) flat = LKUPNM(name, len, LK_ORDINARY, LK_FIND, SYM.CURBLK);
        else if (up == 1 && lo == 1) flat = syms[1];
        else flat = LKUPNM(name, len, LK_ORDINARY, LK_DECLARE, SYM.Block[syms[up]]);
        if (!validSymbol(flat)) {
            MESOUT(MSG_F, MSG_INTERNAL, "RPNSTR", -1);
            r.stop = true;
            return r;
        }
        if (i > 0) {
            setUpPathSymbol(flat);
            if (up == 1 && lo == 1 && SYM.Ty[flat] == TDERIV) {
                const int e = SYM.Strls[flat];
                for (int j = 1; e >= 1 && j <= SFTB.TOK[e] && e + j <= SFTB_MAX; ++j)
                    if (validSymbol(SFTB.PNT[e + j])) setUpPathSymbol(SFTB.PNT[e + j]);
            }
        }
        if (endsInPointer && up != lo && SYM.Ty[flat] != TDERIV) SYM.Ty[flat] = TINT;
        // The subscripts of the segment's parts, the lowest first; with a
        // split the lowest part keeps its own.
        static int gtok[RPNSTR_SUBS + 2], gpnt[RPNSTR_SUBS + 2];
        static int part[RPN_MAX + 2], ppnt[RPN_MAX + 2];
        int glen = 0;
        for (int k = lo; k <= up; ++k) {
            // With a split, the lowest part is left out because it is also the top part of the
            // next segment, which gathers its subscripts. In a(i)%p(j)%x the segment a%p gets i
            // and p%x gets j. Without a split, a(i)%b(j) gives the list j, i.
            if (!subs[k] || (split != 0 && k == lo && !(up == 1 && lo == 1))) continue;
            int plen = 0;
            TRETRV(TREE.RIGHT[nodes[k]], part, ppnt, plen, RPN_MAX);
            if (RUN.GIVEUP || glen + plen + 1 > RPNSTR_SUBS) {
                MESOUT(MSG_T, MSG_INTERNAL, "RPNSTR", -1);
                r.stop = true;
                return r;
            }
            for (int j = 1; j <= plen; ++j) gtok[glen + j] = part[j], gpnt[glen + j] = ppnt[j];
            glen += plen;
            gtok[++glen] = NCOMMA;
            gpnt[glen] = 0;
        }
        // Without a split the top selector itself becomes the reference. With one, each segment
        // takes over an existing node, and parent is the selector that will join it to the
        // segments before it.
        int repl = top, parent = 0;
        if (split != 0) {
            if (endsInPointer) {
                repl = nodes[up];
                parent = sel[up];
            } else if (i == 0) {
                repl = sel[split];
            } else {
                repl = nodes[lo];
                parent = sel[lo];
                bool sub = false;
                partSymbol(repl, sub);
                // With nothing gathered, only the name leaf is replaced, so the part's own
                // subscript list stays in the tree.
                if (sub && glen == 0) repl = TREE.LEFT[TREE.LEFT[repl]];
            }
        }
        if (!replaceNode(repl, flat, gtok, gpnt, glen)) {
            MESOUT(MSG_S, MSG_COMPONENT, " ", base);
            r.stop = true;
            return r;
        }
        if (i == 0 || !isTreeNode(parent)) {
            kept = i == 0 ? repl : kept;
        } else {
            // The segments joined so far become the left operand of the next selector. For a%p%q%x
            // this gives ((a%p, p%q), q%x), with kept as the top of the joined part.
            TREE.LEFT[parent] = kept;
            TREE.PARENT[kept] = parent;
            kept = parent;
        }
    }
    // The walk in RPNSTR goes on into the children, so the selectors left in this chain are masked
    // to keep them from being flattened again. RPNSTR turns them back afterwards. Chains inside
    // subscripts are not masked and get their own turn.
    for (int k = 1; k < c; ++k)
        if (isTreeNode(sel[k]) && TREE.VARIETY[sel[k]] == TK_COMPSEL) TREE.VARIETY[sel[k]] = HANDLED;
    return r;
}

}  // namespace

void RPNSET() {
    Trace trace{"RPNSET"};
    for (int l = 1; l <= std::max(RPS.LLEVEL, 1); ++l) {
        const int count = RPS.LCOUNT[l];
        RPS.IHIGH = std::max(RPS.IHIGH, count);  // its items are moved below
        // With fewer than two items the whole string is one expression, rewritten from position 1.
        if (count < 2) {
            int len = 0;
            RPNSTR(1, RPNBUF.RT, len);
            RPNBUF.RT = len;
            continue;
        }
        for (int k = 1; k <= count; ++k) {
            const int from = RPS.LITEM[l][k];
            // An item ends just before the next one starts, and the last one ends at RT. This
            // relies on the starts of later items having been corrected for earlier shrinking.
            const int to = k < count ? RPS.LITEM[l][k + 1] - 1 : RPNBUF.RT;
            const int len = to - from + 1;
            if (len < 1) continue;
            int newLen = 0;
            RPNSTR(from, len, newLen);
            if (newLen > len) {
                MESOUT(MSG_S, MSG_ILLEGAL_EXPR, " ", 0);
                return;
            }
            const int gap = len - newLen;
            if (gap == 0) continue;
            // Closing the gap keeps the items adjacent. If item 1 shrinks from five words to
            // three, an item 2 that started at 6 now starts at 4, and RT falls by 2.
            for (int r = to + 1; r <= RPNBUF.RT; ++r) {
                RPNBUF.RPN[r - gap] = RPNBUF.RPN[r];
                RPNBUF.RPP[r - gap] = RPNBUF.RPP[r];
            }
            for (int j = k + 1; j <= count; ++j) RPS.LITEM[l][j] -= gap;
            RPNBUF.RT -= gap;
        }
    }
    // The end marker is laid again, because the string may now end earlier than it did.
    RPNBUF.RPN[RPNBUF.RT + 1] = NEOL;
    RPNBUF.RPP[RPNBUF.RT + 1] = 0;
}

void RPNSTR(int START, int LENGTH, int& NEWLEN) {
    Trace trace{"RPNSTR"};
    // Until a result is stored the length stays as given, so every early return leaves the stretch
    // and its length unchanged.
    NEWLEN = LENGTH;
    if (LENGTH < 1 || START < 1 || START + LENGTH - 1 > RPN_MAX) return;
    SHP.count = SHAPE_KEPT;
    ASW.REWRITE = ASW.FINDCALL = false;
    // The flags are cleared so that a failure of this TREBLD call can be told from an earlier one,
    // then merged back so that neither is lost. Fatal messages are off meanwhile, and the
    // component message is given instead.
    const bool fatalListed = OPT.MSGON_F;
    const bool giveUp = RUN.GIVEUP, abandon = RUN.ABANDON;
    RUN.GIVEUP = RUN.ABANDON = false;
    OPT.MSGON_F = false;
    TREBLD(RPNBUF.RPN + (START - 1), RPNBUF.RPP + (START - 1), LENGTH, 0);
    OPT.MSGON_F = fatalListed;
    const bool failed = RUN.GIVEUP || RUN.ABANDON;
    RUN.GIVEUP = RUN.GIVEUP || giveUp;
    RUN.ABANDON = RUN.ABANDON || abandon;
    if (failed) {
        MESOUT(MSG_S, MSG_COMPONENT, " ", 0);
        return;
    }
    const int root = TREE.ROOT;
    bool stopped = false;
    const auto enter = [&](int n) {
        if (!stopped && TREE.VARIETY[n] == TK_COMPSEL) {
            const ChainResult r = flattenChain(n);
            if (r.stop) {
                stopped = true;
                // A chain in error ends the walk, but the tree is still checked and written back
                // below, with the chains flattened before it.
                return -1;
            }
        }
        return WALK_LEFT | WALK_RIGHT;
    };
    const auto yes = [](int) { return true; };
    const WalkEnd e = walkTree(root, TREE.SSTACK, enter, yes, yes);
    if (e == WalkEnd::TooDeep || e == WalkEnd::BadLink) {
        MESOUT(MSG_T, MSG_INTERNAL, "RPNSTR", -1);
        MESOUT(MSG_S, MSG_COMPONENT, " ", 0);
    }
    // The selectors must have their real token again before RPNDERTY and TRETRV read the tree.
    for (int n = 1; n <= TREE.NODCNT; ++n)
        if (TREE.VARIETY[n] == HANDLED) TREE.VARIETY[n] = TK_COMPSEL;
    RPNDERTY(root);
    static int out[RPN_MAX + 2], outp[RPN_MAX + 2];
    int len = 0;
    TRETRV(root, out, outp, len, RPN_MAX);
    // The result goes back over the original words, so one that is empty or longer than the
    // stretch is dropped and the old words stay.
    if (len < 1 || len > LENGTH) return;
    for (int k = 1; k <= len; ++k) {
        RPNBUF.RPN[START + k - 1] = out[k];
        RPNBUF.RPP[START + k - 1] = outp[k];
    }
    NEWLEN = len;
}

void RPNSTRSC(int& STATUS, int COUNT, const int* NODES, const int* SYMS, int BASE, int NODCNT) {
    Trace trace{"RPNSTRSC"};
    STATUS = 0;
    // Parts are visited from the last component to the base, so "before" means further right in
    // the source. For a(1:2)%b(1:3), b sets rankBefore and a then gives MSG_ONE_RANK; a part with
    // rank left of a POINTER component gives the other message.
    bool rankBefore = false, pointerBefore = false;
    static int scratch[RPNSTRSC_WORK + 2], spnt[RPNSTRSC_WORK + 2];
    static std::int32_t savedTok[RPNSTRSC_WORK + 2], savedPnt[RPNSTRSC_WORK + 2];
    for (int k = 1; k <= COUNT; ++k) {
        const int s = SYMS[k];
        bool subscripted = false;
        partSymbol(NODES[k], subscripted);
        if (!subscripted) {
            if (SYM.Kd[s] == KARRAY) rankBefore = true;
        } else if (RPNBUF.RT > RPNSTRSC_WORK) {
            MESOUT(MSG_W, MSG_INTERNAL, "RPNSTR", -1);
        } else {
            int len = 0;
            // The list goes in from position 3, after the name and "(". For a(i) the list is one
            // word and the whole reference is four, hence len + 3; the limit keeps the ")" within
            // RPNSTRSC_WORK.
            TRETRV(TREE.RIGHT[NODES[k]], scratch + 2, spnt + 2, len, RPNSTRSC_WORK - 3);
            scratch[1] = NIDENT, spnt[1] = s;
            scratch[2] = NLPRN, spnt[2] = 0;
            // TRETRV wrote from position 3 on.
            scratch[len + 3] = NRPRN, spnt[len + 3] = 0;
            const int rt = RPNBUF.RT;
            // The work string is saved with its end marker and put back after ASCF8X, which is
            // called here only to learn the rank of the subscripted part.
            for (int j = 1; j <= rt + 1; ++j) savedTok[j] = RPNBUF.RPN[j], savedPnt[j] = RPNBUF.RPP[j];
            int result = 0, status = 0;
            ASW.RANKONLY = true;
            ASCF8X(scratch, spnt, len + 3, NODCNT, result, status);
            ASW.RANKONLY = false;
            const int rank = shapeRank(result);
            for (int j = 1; j <= rt + 1; ++j) RPNBUF.RPN[j] = savedTok[j], RPNBUF.RPP[j] = savedPnt[j];
            RPNBUF.RT = rt;
            if (rank != 0) {
                if (rankBefore || pointerBefore) {
                    MESOUT(MSG_S, rankBefore ? MSG_ONE_RANK : MSG_RANK_LEFT_OF_POINTER, " ", BASE);
                    STATUS = -3;
                    break;
                }
                rankBefore = true;
            }
        }
        if (symBit(2, s, BS2PNTRD)) pointerBefore = true;
    }
}

void RPNDERTY(int ROOT) {
    Trace trace{"RPNDERTY"};
    if (!isTreeNode(ROOT)) return;
    bool reported = false;
    const auto enter = [](int) { return WALK_LEFT | WALK_RIGHT; };
    const auto between = [](int) { return true; };
    const auto leave = [&](int n) {
        const int t = TREE.VARIETY[n];
        // Operands are visited before their operator, and nodes outside the range NPLUS to NNEQV
        // pass unchecked. A missing operand keeps type 0 and so never counts as derived.
        if (t < NPLUS || t > NNEQV) return true;
        int lt = 0, rt = 0, arr = 0;
        if (isTreeNode(TREE.LEFT[n])) TREETV(TREE.LEFT[n], lt, arr);
        if (isTreeNode(TREE.RIGHT[n])) TREETV(TREE.RIGHT[n], rt, arr);
        if (lt != TDERIV && rt != TDERIV) return true;
        if (F90XTFND(IF_OPERATOR, t) != 0) return true;
        // The unary signs have tokens of their own, so an interface entered under the binary token
        // is accepted for them too.
        if ((t == NUMNUS && F90XTFND(IF_OPERATOR, NMINUS) != 0) || (t == NUPLUS && F90XTFND(IF_OPERATOR, NPLUS) != 0)) return true;
        MESOUT(MSG_S, MSG_DERIVED_USAGE, " ", 0);
        reported = true;
        // Returning false ends the walk, so one call reports at most one operator. The flag then
        // keeps the internal error from being added to that message.
        return false;
    };
    WalkStack st;
    const WalkEnd e = walkTree(ROOT, st, enter, between, leave);
    if (!reported && (e == WalkEnd::TooDeep || e == WalkEnd::BadLink)) MESOUT(MSG_T, MSG_INTERNAL, "RPNDERTY", -1);
}

}  // namespace zolt
