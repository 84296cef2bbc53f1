/*
 * Records the array elements a loop refers to in the table ARTB, and decides how two subscripts
 * relate by replacing their symbols with known values. ARRCNS turns one reference into a new or an
 * existing entry and hands back the token and position that stand for it; ARNWOF does the like for
 * whole arrays, and ARDBLD rebuilds LH and RH from the statements of the current range. AMBGSB
 * tries known relations first, then the conditions of enclosing IF blocks, then DATA values and
 * last the reaching definitions from FNDDEF. DOTB.DOCUR and LRANGE must describe the current loop
 * before these calls.
 */
#include "loops/arref.h"

#include <algorithm>
#include <vector>

#include "core/adtab.h"
#include "core/artb.h"
#include "flow/bbtab.h"
#include "core/bits.h"
#include "core/ctab.h"
#include "loops/deptab.h"
#include "core/dirargwords.h"
#include "core/dotb.h"
#include "core/dumps.h"
#include "core/exptab.h"
#include "core/looprange.h"
#include "core/msg.h"
#include "core/options.h"
#include "core/runstate.h"
#include "core/symbits.h"
#include "core/symtab.h"
#include "core/tmptab.h"
#include "core/tokens.h"
#include "core/trace.h"
#include "flow/udtab.h"
#include "core/xil.h"
#include "expr/treeedit.h"
#include "expr/dimvalue.h"
#include "flow/cprop.h"
#include "flow/flowquery.h"
#include "loops/looppair.h"
#include "loops/scaldep.h"

namespace zolt {

namespace {

// A subscript, iteration count or replacement with more tokens than this is not worked on.
constexpr int AMB_TOKENS = 16;
// Distinct symbols one comparison may seek; a further one makes AMBGSB answer 4. The walk in
// guardsOf also stops once it holds this many facts.
constexpr int AMB_SYMBOLS = 4;
constexpr int AMB_DEFS = 2;
// Past either of these two limits FNDDEF answers 0, the same as when no single definition exists.
constexpr int FNDDEF_BLOCKS = 2400;
constexpr int FNDDEF_DEPTH = 199;
constexpr int GUARD_WALK = 100;     // entries searched back for IF blocks around a loop
constexpr int GUARD_BLOCK = 2000;   // entries of such a block searched forward

bool symOk(int s) { return s >= 1 && s <= SYM_MAX; }

int sotbOf(const DepStr& s) { return s.n >= 1 ? depToSotb(s) : 0; }

// The enclosing level's status rises to 3 when the array is stored by
// another assignment of the loop.
void raiseEnclosing(ElementRef& ref) {
    if (ref.enclosing < 3 && FDSTOR(0, NIDENT, ref.array) == 1) ref.enclosing = 3;
}

bool partnerLoops(int a, int b) {
    // A pair is stored in one order, so both are tried and callers may pass the two loops either
    // way round.
    for (int k = 1; k <= LPM.count && k <= LOOPPAIR_MAX; ++k)
        if ((LPM.LATER[k] == a && LPM.PARTNER[k] == b) || (LPM.LATER[k] == b && LPM.PARTNER[k] == a)) return true;
    return false;
}

// The XIL entry of a statement sequence number outside the working copy.
int statementOfSeq(int seq) {
    // XNOOP entries are passed over, so a statement turned into a no-op is not returned for its
    // old number.
    for (int e = 1, g = 0; xilSlot(e) && g <= XILT_MAX; e = XIL.NXT[e], ++g)
        if (SEQ(e) == seq && XIL.OPR[e] != XNOOP) return e;
    return 0;
}

// Refuses whatever is not a symbol, a constant or one of the four operations, such as an array
// element or MOD. An empty string passes, so callers test the length themselves.
bool plainArithmetic(const DepStr& s) {
    for (int k = 1; k <= s.n; ++k) {
        const int t = s.tok[static_cast<std::size_t>(k)];
        if (t != NIDENT && t != NCONST && t != NPLUS && t != NMINUS && t != NTIMES && t != NDIVID) return false;
    }
    return true;
}

// Adds each symbol of the string once. On false the list may already hold some of the string's
// symbols, so the caller has to give up the comparison.
bool addSymbols(std::vector<int>& list, const DepStr& s) {
    for (int k = 1; k <= s.n; ++k) {
        if (s.tok[static_cast<std::size_t>(k)] != NIDENT) continue;
        const int sym = s.pnt[static_cast<std::size_t>(k)];
        if (std::find(list.begin(), list.end(), sym) != list.end()) continue;
        if (static_cast<int>(list.size()) >= AMB_SYMBOLS) return false;
        list.push_back(sym);
    }
    return true;
}

// A replacement expression as a string: the operand alone, or plus or
// minus a constant.
int relationExpression(int operand, int add) {
    // The sign of operand tells its kind: -7 is the constant at table position 7, 7 is the symbol
    // 7. Of add only the sign counts. Tokens are in postfix order, so symbol N with add = -1 gives
    // N, 1, NMINUS.
    std::int32_t tok[5] = {}, pnt[5] = {};
    int n = 0;
    if (operand < 0) {
        tok[++n] = NCONST;
        pnt[n] = -operand;
    } else {
        tok[++n] = NIDENT;
        pnt[n] = operand;
    }
    if (add != 0) {
        const auto one = intConstant(1);
        if (!one) return 0;
        tok[++n] = NCONST;
        pnt[n] = *one;
        tok[++n] = add > 0 ? NPLUS : NMINUS;
        pnt[n] = 0;
    }
    tok[n + 1] = NEOL;
    return EXPADD(n, tok, pnt);
}

// A relation of the symbol with an operand (a symbol, or a negated
// constant position) as a replacement: the expression and its bound (0
// equal, 1 at least, -1 at most, 2 no direction). False when the relation
// tells nothing of the symbol on that side.
bool relationFact(int code, bool symbolLeft, int operand, int& expression, int& bound) {
    int add = 0;
    if (symbolLeft) {
        switch (code) {
            case REL_LE: bound = -1; break;
            case REL_EQ: bound = 0; break;
            case REL_GE: bound = 1; break;
            case REL_NE: add = 1, bound = 2; break;
            case REL_GT: add = 1, bound = 1; break;
            case REL_LT: add = -1, bound = -1; break;
            default: return false;
        }
    } else {
        switch (code) {
            case REL_EQ: bound = 0; break;
            case REL_LT: add = 1, bound = 1; break;
            case REL_NE: add = 1, bound = 2; break;
            case REL_GT: add = -1, bound = -1; break;
            default: return false;
        }
    }
    expression = relationExpression(operand, add);
    return expression != 0;
}

// A fact taken from the condition of an IF block around the loop.
struct Guard {
    int sym = 0, expression = 0, bound = 0;
};

// The entry that closes the IF block opened at the XTHEN entry: its
// XENDIF; 0 when the chain ends first.
int blockEnd(int xthen) {
    // The opening entry is counted too, so depth is 1 after the first step and returns to 0 at the
    // matching XENDIF; an inner block adds one and takes it off again.
    int depth = 0;
    for (int e = xthen, g = 0; xilSlot(e) && g <= GUARD_BLOCK; e = XIL.NXT[e], ++g) {
        if (XIL.OPR[e] == XTHEN) ++depth;
        if (XIL.OPR[e] == XENDIF && --depth == 0) return e;
    }
    return 0;
}

// The relations of single integer symbols with a symbol or a constant
// that the IF blocks around the loop test (on their THEN branch), where
// nothing in the block may change the symbol.
std::vector<Guard> guardsOf(int xdo) {
    std::vector<Guard> guards;
    // The IF blocks whose THEN branch holds the loop, from the innermost,
    // within a short walk back.
    int depth = 0;
    // Set when an ELSE or ELSE IF of a block still open at the loop is passed: the loop then lies
    // outside the THEN branch of the next open XTHEN met.
    bool elsePart = false;
    for (int branch = xilSlot(xdo) ? XIL.LST[xdo] : 0, g = 0;
         xilSlot(branch) && g <= GUARD_WALK && guards.size() < AMB_SYMBOLS; branch = XIL.LST[branch], ++g) {
        const int op = XIL.OPR[branch];
        // Walking backwards, an XENDIF opens a finished block and its XTHEN closes it. Such blocks
        // lie wholly before the loop and tell nothing about it.
        if (op == XENDIF) ++depth;
        if ((op == XELSE || op == XELSIF) && depth == 0) elsePart = true;
        if (op != XTHEN) continue;
        if (depth > 0) {
            --depth;
            continue;
        }
        const bool inElse = elsePart;
        elsePart = false;
        if (inElse) continue;
        const DepStr c = depFromExpr(XIL.P1[branch]);
        // Three tokens are two operands and a relation, the one form taken here; a compound
        // condition is longer and is skipped.
        if (c.n != 3) continue;
        static constexpr int codes[][2] = {{NLT, REL_LT}, {NLE, REL_LE}, {NEQ, REL_EQ},
                                           {NNE, REL_NE}, {NGT, REL_GT}, {NGE, REL_GE}};
        int code = 0;
        for (const auto& c2 : codes)
            if (c.tok[3] == c2[0]) code = c2[1];
        if (code == 0) continue;
        const auto operandOf = [&](int k) {
            const int t = c.tok[static_cast<std::size_t>(k)], v = c.pnt[static_cast<std::size_t>(k)];
            // Constants come back as negated positions and symbols as positive ones, the coding
            // relationExpression expects; 0 marks an unfit operand.
            if (t == NCONST && ctIsInt(v)) return -v;
            if (t == NIDENT && symOk(v) && SYM.Kd[v] == KSCA && SYM.Ty[v] == TINT) return v;
            return 0;
        };
        const int left = operandOf(1), right = operandOf(2);
        if (left == 0 || right == 0) continue;
        const int end = blockEnd(branch);
        if (end == 0) continue;
        bool calls = false;
        for (int e = branch, g2 = 0; xilSlot(e) && e != end && g2 <= XILT_MAX; e = XIL.NXT[e], ++g2)
            calls = calls || XIL.OPR[e] == XCALL || BITTST(XIL.BITS1[e], BITS1_FUNCREF);
        // A call in the block may change what it can reach.
        const auto exposed = [&](int v) {
            return v > 0 && calls &&
                   (symBit(1, v, BS1MODSY) || symBit(3, v, BS3DUMAR) || SYM.St[v] == 2 || SYM.St[v] == 4);
        };
        // One condition can give two facts. IF (I < N) says I <= N - 1 and also N >= I + 1; a
        // constant side yields none, since its value is not positive.
        for (const bool symbolLeft : {true, false}) {
            const int sym = symbolLeft ? left : right, operand = symbolLeft ? right : left;
            if (sym <= 0 || exposed(sym) || UTISUD(sym, branch, end, -1)) continue;
            // The operand must keep its value as well, or the fact would compare the symbol with a
            // value that no longer holds at the loop.
            if (operand > 0 && (exposed(operand) || UTISUD(operand, branch, end, -1))) continue;
            Guard fact{sym, 0, 0};
            if (relationFact(code, symbolLeft, operand, fact.expression, fact.bound)) guards.push_back(fact);
        }
    }
    return guards;
}

// The strings of one substitution.
struct Trio {
    DepStr a, b, l;
};

// Replaces the symbol in both subscripts and in the iteration count, so all three stay in the same
// terms. On false some strings may be changed already; callers therefore work on a copy.
bool substitute(Trio& t, int sym, const DepStr& r) {
    for (DepStr* s : {&t.a, &t.b, &t.l}) {
        if (!depHas(*s, NIDENT, sym)) continue;
        if (!depReplace(*s, sym, r, AMB_TOKENS)) return false;
        depClean(*s);
        if (s->n > AMB_TOKENS) return false;
    }
    return true;
}

// The difference of X and Y when it is a constant (identical strings: 0).
bool constantDifference(const DepStr& x, const DepStr& y, int& d) {
    return depDiff(x, y, d) == 1;
}

// Exact comparison of one substitution: relation code, or 4.
int compareExact(const Trio& t, int& distance, int& offset) {
    // First the whole span of the loop is tried, with l the iteration count. For a = I, b = I + 12
    // and l = 10, a + l - b is -2, so a stays below b throughout: code 1 with offset 1.
    // Subtracting l tests the other side and gives code 3.
    for (int op : {NPLUS, NMINUS}) {
        const DepStr x = depCombine(t.a, t.l, op);
        int d = 0;
        if (x.n >= 1 && constantDifference(x, t.b, d) && (op == NPLUS ? d <= 0 : d >= 0)) {
            offset = 1;
            return op == NPLUS ? 1 : 3;
        }
    }
    int d = 0;
    if (constantDifference(t.a, t.b, d)) {
        distance = d;
        return d > 0 ? 3 : d == 0 ? 2 : 1;
    }
    return 4;
}

// Comparison under a one-sided fact: the symbol is r + bound * k for some
// k >= 0. Only a direction that holds for every k is taken; no distance.
int compareBounded(const Trio& before, int sym, const DepStr& r, int bound, int& offset) {
    Trio t[3] = {before, before, before};
    // Three samples of the symbol are made: r, r + 1, r + 2 for bound 1, or r, r - 1, r - 2 for
    // bound -1.
    for (int k = 0; k < 3; ++k) {
        DepStr rk = r;
        if (k > 0) {
            const DepStr c = depConst(k);
            rk = depCombine(r, c, bound > 0 ? NPLUS : NMINUS);
            if (rk.n < 1 || rk.n > AMB_TOKENS) return 4;
        }
        if (!substitute(t[k], sym, rk)) return 4;
    }
    // d(k) is linear in k: d0, d0 + s, d0 + 2s.
    auto sloped = [](const int* d, int& slope) {
        // Equal steps between the samples are required. A square of the symbol, with differences
        // such as 0, 1, 4, has steps 1 and 3 and is refused.
        slope = d[1] - d[0];
        return d[2] - d[1] == slope;
    };
    for (int op : {NPLUS, NMINUS}) {
        int d[3] = {};
        bool ok = true;
        for (int k = 0; k < 3 && ok; ++k) {
            const DepStr x = depCombine(t[k].a, t[k].l, op);
            ok = x.n >= 1 && constantDifference(x, t[k].b, d[k]);
        }
        int slope = 0;
        if (!ok || !sloped(d, slope)) continue;
        // The start and the slope must point the same way, so that a larger k cannot cross zero.
        // For a = I, b = I + M, l = N and the fact M >= N, the differences are 0, -1, -2: code 1
        // for every k.
        if (op == NPLUS && d[0] <= 0 && slope <= 0) {
            offset = 1;
            return 1;
        }
        if (op == NMINUS && d[0] >= 0 && slope >= 0) {
            offset = 1;
            return 3;
        }
    }
    int d[3] = {};
    for (int k = 0; k < 3; ++k)
        if (!constantDifference(t[k].a, t[k].b, d[k])) return 4;
    int slope = 0;
    if (!sloped(d, slope)) return 4;
    // Here the start must differ from zero: at k = 0 a zero would mean equal subscripts, not a
    // direction.
    if (d[0] < 0 && slope <= 0) return 1;
    if (d[0] > 0 && slope >= 0) return 3;
    return 4;
}

// The right-hand side of a reaching definition may stand for the symbol at
// the loop: plain arithmetic whose symbols keep their values from the
// definition to the loop.
bool definitionHolds(int def, int xdo, const DepStr& rhs) {
    if (rhs.n < 1 || rhs.n > AMB_TOKENS || !plainArithmetic(rhs)) return false;
    // The walk ends at the loop, or at the working copy linked in its place.
    bool callBetween = false;
    // The walk starts at the definition itself, so a function reference in its own right-hand side
    // counts as a call too.
    for (int e = def, g = 0; xilSlot(e) && e != xdo && e != LRANGE.BEFORE && g <= XILT_MAX; e = XIL.NXT[e], ++g)
        if (XIL.OPR[e] == XCALL || BITTST(XIL.BITS1[e], BITS1_FUNCREF)) callBetween = true;
    for (int k = 1; k <= rhs.n; ++k) {
        if (rhs.tok[static_cast<std::size_t>(k)] != NIDENT) continue;
        const int s = rhs.pnt[static_cast<std::size_t>(k)];
        if (!symOk(s)) return false;
        const int e = dsEntry(s);
        if (e >= 1 && DSTB.LHS[e] >= 1) return false;
        // The search for changes starts after the definition, since only later statements can make
        // its right-hand side stale.
        if (xilSlot(XIL.NXT[def]) && UTISUD(s, XIL.NXT[def], xdo, -1)) return false;
        if (callBetween && (SYM.St[s] == 2 || SYM.St[s] == 4 || symBit(1, s, BS1MODSY) || symBit(3, s, BS3DUMAR)))
            return false;
    }
    return true;
}

}  // namespace

// Takes the next free entry and clears its other fields. It does not chain the entry: LK of the
// predecessor is set by ARLINK or ARRCNS. When the table is full it sets RUN.GIVEUP and returns
// -1, which callers must test before using the index.
int ARTNEW(int array, int nsub, int vd, int kd) {
    if (ARTB.count >= ARTB_MAX) {
        MESOUT(MSG_T, 38, "ARTB", -1);
        RUN.GIVEUP = true;
        return -1;
    }
    const int n = ARTB.count + 1;
    setArtbCount(n);
    ARTB.PT[n] = array;
    ARTB.NS[n] = nsub;
    ARTB.VD[n] = vd;
    ARTB.KD[n] = kd;
    ARTB.OP[n] = ARTB.SP[n] = ARTB.ST[n] = 0;
    for (int k = 1; k <= ARTB_DIMS; ++k) ARTB.SS[k][n] = 0;
    ARTB.LK[n] = ARTB.LH[n] = ARTB.RH[n] = ARTB.FG[n] = 0;
    return n;
}

// The link is stored in the nearest earlier entry of the same array, so chains run from older to
// newer entries. With OPT.EQVCHK on, arrays of the same nonzero Equv share a chain.
void ARLINK(int entry) {
    if (entry < 2 || entry > ARTB.count || entry > ARTB_MAX) return;
    const int array = ARTB.PT[entry];
    const int equiv = OPT.EQVCHK && symOk(array) ? SYM.Equv[array] : 0;
    for (int j = entry - 1; j >= 1; --j) {
        const int pj = ARTB.PT[j];
        if (pj == array || (equiv >= 1 && symOk(pj) && SYM.Equv[pj] == equiv)) {
            ARTB.LK[j] = entry;
            return;
        }
    }
}

// Packs the dimension numbers as decimal digits and negates them: dimensions 1 and 3 give -13.
// Numbers outside 1 to ARTB_DIMS are skipped, and an empty list gives 0.
int indirectVd(const int* dims, int count) {
    int v = 0;
    for (int k = 0; k < count; ++k)
        if (dims[k] >= 1 && dims[k] <= ARTB_DIMS) v = v * 10 + dims[k];
    return -v;
}

// Builds the entry first and then looks for an equal one, so that subscripts can be compared by
// their string positions. ref.tok and ref.pnt get the replacement for the reference; status starts
// at 1 and becomes 3 when the element is both fetched and stored or sits in a temporary.
void ARRCNS(ElementRef& ref) {
    Trace trace{"ARRCNS"};
    ref.status = 1;
    ref.tok = NIDENT;
    ref.pnt = ref.array;
    const int nsub = std::clamp(ref.nsub, 1, ARTB_DIMS);
    const int n = ARTNEW(ref.array, nsub, 0, AK_STORE);
    if (n < 0) return;
    if (!ref.store) ARTB.KD[n] = AK_FETCH;
    for (int k = 1; k <= nsub; ++k) ARTB.SS[k][n] = sotbOf(ref.subs[k]);

    const int equiv = OPT.EQVCHK && symOk(ref.array) ? SYM.Equv[ref.array] : 0;
    int predecessor = 0, duplicate = 0;
    bool mapped = false;
    // The scan runs to the end even after a duplicate is found. The first match is the duplicate,
    // while predecessor ends as the latest entry of the array, the one the new entry is chained
    // to.
    for (int j = 1; j < n; ++j) {
        const int pj = ARTB.PT[j];
        if (pj == ref.array || (equiv >= 1 && symOk(pj) && SYM.Equv[pj] == equiv)) predecessor = j;
        if (duplicate != 0 || pj != ref.array) continue;
        bool same = ARTB.ST[j] == 0 && ARTB.NS[j] == nsub;
        for (int k = 1; same && k <= nsub; ++k) same = ARTB.SS[k][j] == ARTB.SS[k][n];
        if (same) {
            // In whole-nest mode a promoted element also matches when its subscripts differ just
            // in the indices of partner loops.
            duplicate = j;
        } else if (ref.wholeNest && LPM.count > 0 && ARTB.KD[j] == AK_PROMOTED && ARIMAP(j, n) == n) {
            duplicate = j;
            mapped = true;
        }
    }

    if (duplicate != 0) {
        const int j = duplicate;
        // The trial entry is the last one and nothing links to it yet, so lowering the count is
        // enough to drop it.
        --ARTB.count;
        DDLN(ref.store ? ARTB.LH[j] : ARTB.RH[j]);
        switch (ARTB.KD[j]) {
            case AK_STORE: break;
            case AK_FETCH:
                // A store to an element so far only fetched turns its entry into AK_BOTH. In
                // confMode the kind is left alone.
                if (!ref.confMode && ref.store) {
                    ARTB.KD[j] = AK_BOTH;
                    ref.status = 3;
                    raiseEnclosing(ref);
                }
                break;
            case AK_BOTH: ref.status = 3; break;
            // A promoted element lives in temporary SP, so the reference becomes a negated
            // temporary number and not an ARTB position.
            case AK_PROMOTED: {
                const int t = ARTB.SP[j];
                ref.tok = NTEMP;
                ref.pnt = -t;
                if (mapped && t >= 1 && t <= TMPARR_MAX) BITSET(TMPTAB.REFW[t], REFW_MATCHED);
                ref.status = 3;
                return;
            }
            default: MESOUT(MSG_T, 41, "ARRCNS", -1); return;
        }
        ref.tok = NARRCN;
        ref.pnt = j;
        return;
    }

    // Marks an element whose subscripts depend on a loop index, directly or through another
    // element or a temporary. The search stops at the first hit, so AF_INDIRECT is set only when
    // that first hit is an element or a temporary.
    if (ref.wholeNest || ref.confMode) {
        bool hit = false;
        for (int k = 1; k <= nsub && !hit; ++k) {
            const DepStr& s = ref.subs[k];
            for (int m = 1; m <= s.n && !hit; ++m) {
                const int t = s.tok[static_cast<std::size_t>(m)], p = s.pnt[static_cast<std::size_t>(m)];
                if (isLoopIndexToken(t)) {
                    BITSET(ARTB.FG[n], AF_OUTER);
                    hit = true;
                } else if (t == NARRCN && p >= 1 && p < n && BITTST(ARTB.FG[p], AF_OUTER)) {
                    if (doSlot(DOTB.DOCUR)) BITSET(DO(DOBIT4, DOTB.DOCUR), DOBIT4_OUTER_ELEMENT);
                    BITSET(ARTB.FG[n], AF_OUTER);
                    BITSET(ARTB.FG[n], AF_INDIRECT);
                    hit = true;
                } else if (t == NTEMP && p < 0) {
                    BITSET(ARTB.FG[n], AF_OUTER);
                    BITSET(ARTB.FG[n], AF_INDIRECT);
                    hit = true;
                }
            }
        }
    }
    if (predecessor != 0) ARTB.LK[predecessor] = n;
    DDLN(ref.store ? ARTB.LH[n] : ARTB.RH[n]);
    if (!ref.store) raiseEnclosing(ref);
    ref.tok = NARRCN;
    ref.pnt = n;
}

// Returns b when the subscripts of a and b agree token by token, apart from indices of partner
// loops, and flags both entries as mapped; 0 otherwise. The arrays are not compared here, so the
// caller has to match them first, as ARRCNS does.
int ARIMAP(int a, int b) {
    if (!artbSlot(a) || !artbSlot(b)) return 0;
    const bool promoted = ARTB.KD[a] == AK_PROMOTED;
    for (int k = 1; k <= ARTB.NS[b] && k <= ARTB_DIMS; ++k) {
        const DepStr x = depFromSotb(ARTB.SS[k][a]), y = depFromSotb(ARTB.SS[k][b]);
        if (x.n != y.n) return 0;
        for (int m = 1; m <= x.n; ++m) {
            const auto i = static_cast<std::size_t>(m);
            if (x.tok[i] != y.tok[i]) return 0;
            if (x.pnt[i] == y.pnt[i]) continue;
            if (x.tok[i] == TK_LOOPIDX1 && partnerLoops(x.pnt[i], y.pnt[i])) continue;
            if (x.tok[i] == TK_LOOPIDX1 && promoted) MESOUT(MSG_T, 282, " ", ARTB.PT[a]);
            return 0;
        }
    }
    if (promoted) MESOUT(MSG_T, 282, " ", ARTB.PT[a]);
    BITSET(ARTB.FG[a], AF_MAPPED);
    BITSET(ARTB.FG[b], AF_MAPPED);
    return b;
}

// Fills the slot after the last entry without raising the count. If an equal whole-array entry
// exists, that one is returned and the slot is simply left for the next use. entry stays 0 when
// the table is full.
void ARNWOF(int array, int& entry) {
    Trace trace{"ARNWOF"};
    entry = 0;
    if (ARTB.count >= ARTB_MAX) {
        MESOUT(MSG_T, 41, "ARNWOF", -1);
        RUN.GIVEUP = true;
        return;
    }
    const int n = ARTB.count + 1;
    const int w = symOk(array) ? declaredDimensions(array) : 0;
    // An array without declared dimensions is handled as having one.
    const int rank = w >= 1 ? std::clamp(static_cast<int>(NDIM(w)), 1, ARTB_DIMS) : 1;
    ARTB.PT[n] = array;
    ARTB.OP[n] = 0;
    if (const auto zero = intConstant(0)) {
        DepStr z;
        z.tok[1] = NCONST;
        z.pnt[1] = *zero;
        z.n = 1;
        ARTB.OP[n] = depToSotb(z);
    }
    ARTB.SP[n] = ARTB.ST[n] = 1;
    ARTB.VD[n] = -1;
    ARTB.KD[n] = AK_VECTOR;
    ARTB.LK[n] = ARTB.LH[n] = ARTB.RH[n] = ARTB.FG[n] = 0;
    ARTB.NS[n] = rank;
    ARTB.SS[1][n] = 1;
    for (int d = 2; d <= rank; ++d) {
        // Later dimensions take their string from the declaration's ADTAB word. A word of 0 or
        // CT_INT_ONE, or one that yields no tokens, gives 1, as in the first dimension.
        const int ref = w >= 1 && w + d <= ADTAB_MAX ? ADTAB.PSTRT[w + d] : CT_INT_ONE;
        if (ref == CT_INT_ONE || ref == 0) {
            ARTB.SS[d][n] = 1;
            continue;
        }
        std::vector<std::int32_t> tok(ADTAB_WORK_MAX + 2), pnt(ADTAB_WORK_MAX + 2);
        int len = 0;
        ARDTKS(ref, tok.data(), pnt.data(), len);
        ARTB.SS[d][n] = len >= 1 ? depToSotb(depFromTokens(tok.data(), pnt.data(), len)) : 1;
    }
    for (int j = 1; j < n; ++j) {
        // VD = -1 marks whole-array entries, so element entries of the same array are not matched.
        if (ARTB.VD[j] != -1 || ARTB.PT[j] != array || ARTB.NS[j] != rank) continue;
        bool same = true;
        for (int d = 1; same && d <= rank; ++d) same = ARTB.SS[d][j] == ARTB.SS[d][n];
        if (same) {
            entry = j;
            return;
        }
    }
    setArtbCount(n);
    entry = n;
}

void ARDADD(int expression, int mode) {
    const DepStr s = depFromExpr(expression);
    for (int k = 1; k <= s.n; ++k) {
        const int t = s.tok[static_cast<std::size_t>(k)], p = s.pnt[static_cast<std::size_t>(k)];
        if (t != NVECC && t != NARRCN) continue;
        if (p < 1 || p > ARTB.count || p > ARTB_MAX) continue;
        // In mode 1 only the leading token is the target stored into; elements further on, as in
        // its subscripts, are recorded as fetched.
        DDLN(mode == 1 && k == 1 ? ARTB.LH[p] : ARTB.RH[p]);
        if (RUN.GIVEUP) return;
    }
}

// Must run after LRANGE is set: it walks from the entry after BEFORE up to END, END itself
// excluded. A chain that breaks off earlier is reported and ends the rebuild.
void ARDBLD() {
    Trace trace{"ARDBLD"};
    // Entries with a negative VD, such as those of ARNWOF, keep their LH and RH.
    for (int j = 1; j <= ARTB.count && j <= ARTB_MAX; ++j)
        if (ARTB.VD[j] >= 0) ARTB.LH[j] = ARTB.RH[j] = 0;
    int e = xilSlot(LRANGE.BEFORE) ? XIL.NXT[LRANGE.BEFORE] : 0;
    for (int g = 0; e != LRANGE.END && g <= XILT_MAX; ++g) {
        if (!xilSlot(e)) {
            MESOUT(MSG_T, 41, "ARDBLD", -1);
            return;
        }
        int op = 0, p1 = 0, p2 = 0, p3 = 0, cd = 0, nxt = 0;
        XILGET(e, op, p1, p2, p3, cd, nxt);
        if (op == XASSGN || op == XVASGN) {
            // The right-hand side is recorded before the target, in the order the statement uses
            // them.
            ARDADD(p2, 2);
            ARDADD(p1, 1);
        } else if (op == XPACK) {
            ARDADD(p2, 2);
        } else if (op == XUNPCK) {
            ARDADD(p1, 1);
        } else if (op == XTHEN || op == XWHERE) {
            ARDADD(p1, 2);
        } else if (op == XCALL && p2 != 0) {
            ARDADD(p2, 2);
        }
        if (RUN.GIVEUP) return;
        e = nxt;
    }
    if (OPT.DBGDMP && OPT.DUMP_V) ARDDMP();
}

// position is a cursor the caller keeps between calls: after a hit it stands behind the relation
// used, so the next call gives the next fact for the symbol. expression = 0 means nothing was
// found.
void FNDREL(int& position, int sym, int& expression, int& bound) {
    expression = 0;
    bound = 0;
    const int loop = DOTB.DOCUR;
    for (int k = std::max(position, 1); k <= DARG.RELCNT && k <= RELTAB_MAX; ++k) {
        // A relation with loop 0 holds for every loop; others count only for the current one.
        if (DARG.RELLP[k] != 0 && DARG.RELLP[k] != loop) continue;
        const int code = DARG.RELCOD[k];
        int operand = 0;
        if (DARG.RELOP1[k] == sym)
            operand = DARG.RELOP2[k];
        else if (DARG.RELOP2[k] == sym)
            operand = DARG.RELOP1[k];
        else
            continue;
        if (!relationFact(code, DARG.RELOP1[k] == sym, operand, expression, bound)) continue;
        position = k + 1;
        return;
    }
    // A miss moves the cursor by a single step. AMBGSB calls again until it passes RELCNT and then
    // goes on to the next symbol.
    position = position + 1;
}

// Searches backwards through the predecessors of block first for the one assignment that gives a
// listed symbol its value on every path. It answers 0 when paths end at different statements, when
// one has no definition, or when a listed symbol is passed as an actual argument on the way.
int FNDDEF(const int* syms, int count, int first, int last) {
    Trace trace{"FNDDEF"};
    const int nb = FLW.BBCNT;
    if (nb <= 0 || first < 1 || first > nb || count < 1) return 0;
    std::vector<int> list(syms, syms + count);
    auto listed = [&](int s) { return std::find(list.begin(), list.end(), s) != list.end(); };
    std::vector<char> seen(static_cast<std::size_t>(nb) + 1, 0);
    // Blocks of the range count as visited, so a path that comes back through the loop is dropped
    // and not searched.
    for (int b = first; b <= std::min(last, nb); ++b) seen[static_cast<std::size_t>(b)] = 1;
    struct Item {
        int block, depth;
    };
    std::vector<Item> stack;
    auto pushPredecessors = [&](int b, int depth) {
        int n = 0;
        for (int p = b, g = 0; p != 0 && g < BBT.NPRED[b] && g <= PRED_MAX; p = BBT.PNEXT[p], ++g) {
            if (p < 1 || p > PRED_MAX) break;
            stack.push_back({BBT.PRDBLK[p], depth});
            ++n;
        }
        return n;
    };
    // The range's entry has no predecessor: the value comes from outside.
    if (pushPredecessors(first, 1) == 0) return 0;
    int found = 0, visited = 0;
    while (!stack.empty()) {
        const Item it = stack.back();
        stack.pop_back();
        const int b = it.block;
        if (b < 1 || b > nb) return 0;
        if (seen[static_cast<std::size_t>(b)]) continue;
        seen[static_cast<std::size_t>(b)] = 1;
        if (++visited > FNDDEF_BLOCKS || it.depth > FNDDEF_DEPTH) {
            if (OPT.FLOWNOTES) MESOUT(MSG_W, 74, " ", 0);
            return 0;
        }
        // A call may change what it can reach: those symbols are no longer
        // sought, so no definition of them before the call is taken.
        if (BBT.XTRNL[b] == 1)
            list.erase(std::remove_if(list.begin(), list.end(),
                                      [](int s) {
                                          return symBit(1, s, BS1MODSY) || symBit(3, s, BS3DUMAR) || SYM.St[s] == 2 ||
                                                 SYM.St[s] == 4;
                                      }),
                       list.end());
        // Removed symbols stay removed for the other paths too; with none left the search cannot
        // succeed.
        if (list.empty()) return 0;
        bool ended = false;
        const int f = BBT.UDPNT[b], n = BBT.NUD[b];
        // The block's entries are read from the last to the first, so the definition met first is
        // the one in force at the block's end. Plain uses are passed over.
        for (int e = f + n - 1; n > 0 && e >= f && e >= 1 && e <= UDT.count; --e) {
            if (!listed(UDT.SPNT[e])) continue;
            if (BITTST(UDT.ARG[e], UDA_ACTUAL)) return 0;
            if (UDT.LINK[e] >= 0) continue;
            const int stmt = statementOfSeq(UDT.LINE[e]);
            if (stmt == 0 || (found != 0 && found != stmt)) return 0;
            found = stmt;
            ended = true;
            break;
        }
        if (ended) continue;
        // A path that reaches the unit's entry has no definition on it.
        if (pushPredecessors(b, it.depth + 1) == 0) return 0;
    }
    // A definition made by something other than an assignment has no right-hand side to
    // substitute, so it gives 0.
    return xilSlot(found) && XIL.OPR[found] == XASSGN ? found : 0;
}

// Tells how A lies to B in the current loop: 1 below, 2 equal, 3 above, 4 not settled. distance is
// their constant difference when one is known, and offset is 1 when the iteration count was needed
// to keep them apart; with 4 both are 0.
int AMBGSB(const DepStr& A, const DepStr& B, int& distance, int& offset) {
    Trace trace{"AMBGSB"};
    distance = 0;
    offset = 0;
    const int loop = DOTB.DOCUR;
    if (FLW.BBCNT <= 0 || !doSlot(loop)) return 4;
    Trio cur{A, B, depFromSotb(DO(DO_COUNT0, loop))};
    if (cur.l.n < 1 || cur.l.n > AMB_TOKENS || A.n > AMB_TOKENS || B.n > AMB_TOKENS || A.n < 1 || B.n < 1)
        return 4;
    if (!plainArithmetic(cur.l)) return 4;
    std::vector<int> list;
    if (!addSymbols(list, cur.l) || !addSymbols(list, A) || !addSymbols(list, B)) return 4;

    const int xdo = DO(XST, loop);
    // The block of the entry before the working range is preferred; the loop's own opening entry
    // serves when there is none.
    const int block = xilSlot(LRANGE.BEFORE) ? lowHalf(XIL.BB[LRANGE.BEFORE])
                      : xilSlot(xdo)       ? lowHalf(XIL.BB[xdo])
                                           : 0;
    std::size_t si = 0, gi = 0;
    int position = 1, defsUsed = 0, result = 4;
    bool fromDefinitions = false, fromGuards = false;
    std::vector<Guard> guards;
    // Each round tries one substitution. The sources are used in a fixed order, and once
    // fromDefinitions is set the relations and guards are not tried again.
    for (int round = 0; round <= RELTAB_MAX * AMB_SYMBOLS + AMB_DEFS && result == 4; ++round) {
        int sym = 0, expression = 0, bound = 0;
        if (!fromDefinitions) {
            // Symbols brought in by a replacement are appended to the list, so their relations are
            // reached here as well. Nothing is erased from the list during this stage, which keeps
            // si valid.
            while (si < list.size()) {
                FNDREL(position, list[si], expression, bound);
                if (expression != 0) {
                    sym = list[si];
                    break;
                }
                if (position > DARG.RELCNT) {
                    ++si;
                    position = 1;
                }
            }
            if (expression == 0 && !fromGuards) {
                fromGuards = true;
                guards = guardsOf(xdo);
            }
            // The conditions of the IF blocks around the loop, as facts.
            for (; expression == 0 && gi < guards.size(); ++gi) {
                // gi moves on past a guard whether it is used or not, so each is offered once.
                if (std::find(list.begin(), list.end(), guards[gi].sym) == list.end()) continue;
                sym = guards[gi].sym;
                expression = guards[gi].expression;
                bound = guards[gi].bound;
            }
            if (expression == 0) fromDefinitions = true;
        }
        if (fromDefinitions) {
            // An integer the executable part never changes has its DATA value.
            for (const int s : list) {
                const int value = dataConstant(s);
                if (value < 1) continue;
                std::int32_t tok[3] = {0, NCONST, NEOL}, pnt[3] = {0, value, 0};
                expression = EXPADD(1, tok, pnt);
                sym = s;
                break;
            }
        }
        if (fromDefinitions && expression != 0) {
            // A symbol with its value put in is no longer sought, otherwise the next round would
            // find the same constant again.
            list.erase(std::remove(list.begin(), list.end(), sym), list.end());
            bound = 0;
        } else if (fromDefinitions) {
            if (defsUsed >= AMB_DEFS || block < 1) return 4;
            const int def = FNDDEF(list.data(), static_cast<int>(list.size()), block, block);
            if (def == 0) return 4;
            const DepStr target = depFromExpr(XIL.P1[def]);
            // Only an assignment to a plain variable can be substituted; an array element as
            // target ends the comparison.
            if (target.n != 1 || target.tok[1] != NIDENT) return 4;
            sym = target.pnt[1];
            const DepStr rhs = depFromExpr(XIL.P2[def]);
            if (!definitionHolds(def, xdo, rhs)) return 4;
            list.erase(std::remove(list.begin(), list.end(), sym), list.end());
            expression = XIL.P2[def];
            bound = 0;
            ++defsUsed;
        }
        const DepStr r = depFromExpr(expression);
        if (r.n < 1 || r.n > AMB_TOKENS) return 4;
        // The replacement's own symbols may be replaced in later rounds: with N = M + 1 taken, M
        // is sought next.
        if (!addSymbols(list, r)) return 4;
        if (bound == 2) continue;  // a fact without a direction tells nothing
        if (bound != 0) {
            // The substitution is made on copies inside, so an unsettled fact leaves cur unchanged
            // and the next round can try another.
            result = compareBounded(cur, sym, r, bound, offset);
            continue;
        }
        Trio next = cur;
        if (!substitute(next, sym, r)) return 4;
        result = compareExact(next, distance, offset);
        // An unsettled definition carries its substitution into the next
        // pass; an unsettled fact leaves the strings as they were.
        if (result == 4 && fromDefinitions) cur = next;
    }
    if (result != 4 && OPT.FLOWNOTES) MESOUT(MSG_N, 109, " ", 0);
    if (result == 4) distance = offset = 0;
    return result;
}

}  // namespace zolt
