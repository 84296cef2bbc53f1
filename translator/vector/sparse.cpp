#include "vector/sparse.h"

#include <algorithm>
#include <cstdint>
#include <map>
#include <vector>

#include "core/scratch.h"
#include "core/artb.h"
#include "core/bits.h"
#include "core/ctab.h"
#include "core/dotb.h"
#include "core/exptab.h"
#include "core/intrtab.h"
#include "core/msg.h"
#include "core/options.h"
#include "core/order.h"
#include "core/runstate.h"
#include "core/tmptab.h"
#include "core/tokens.h"
#include "core/trace.h"
#include "core/types.h"
#include "core/xil.h"
#include "expr/sotb.h"
#include "loops/condlink.h"
#include "vector/ifconv.h"
#include "vector/vecline.h"
#include "core/vecwords.h"

namespace zolt {

namespace {

constexpr int MSG_NO_SPARSE = 578;
constexpr int ITERATION = 1;          // NIDENT symbol of the iteration operand
constexpr int TABLE_MAX = 100;        // distinct references of one block
constexpr int MSG_SPLIT_REDUCTION = 103;
constexpr int SOTB_WORK = 2500;

int opOf(int e) { return xilSlot(e) ? XIL.OPR[e] : 0; }

using Str = ExprTokens;

Str fromSotb(int id) {
    Str s;
    if (id < 1) return s;
    ScratchInts t(SOTB_WORK + 2), p(SOTB_WORK + 2);  // SOTGET writes 1..n
    int n = 0;
    SOTGET(id, t.data(), p.data(), n);
    for (int k = 1; k <= n && k <= SOTB_WORK; ++k) s.add(t[static_cast<std::size_t>(k)], p[static_cast<std::size_t>(k)]);
    return s;
}

int storedSotb(const Str& s) {
    if (s.n() < 1 || s.n() > SOTB_WORK) return 0;
    std::vector<int> t(s.tok.begin(), s.tok.end()), p(s.pnt.begin(), s.pnt.end());
    int n = s.n();
    const int id = SOTADD(n, t.data(), p.data());
    return id > 0 ? id : 0;
}

// A token of an element value the gathered form keeps as it is: scalars,
// constants, operators and the elemental intrinsics.
bool plainToken(int t, int p) {
    if (t == NIDENT) return p != ITERATION;
    if (t == NCONST || t == TK_KEEPPAREN) return true;
    if (t >= NPLUS && t <= NNEQV) return true;
    if (isF90IntrinsicToken(t)) return F90TAB[f90Row(t)].cls == 'E';
    return (t >= F77_FIRST_TOKEN && t <= F77_LAST_TOKEN) || (t >= F77_SECOND_FIRST && t <= F77_SECOND_LAST);
}

bool invariantString(int id) {
    const Str s = fromSotb(id);
    for (int k = 1; k <= s.n(); ++k) {
        const int t = s.tok[static_cast<std::size_t>(k)], p = s.pnt[static_cast<std::size_t>(k)];
        if (!plainToken(t, p)) return false;
    }
    return true;
}

// A reference that runs with the loop in one dimension, directly, with a
// known stride, every other subscript fixed in the loop.
bool gatherable(int p) {
    if (p < 1 || p > ARTB.count || p > ARTB_MAX) return false;
    if (ARTB.KD[p] != AK_VECTOR) return false;
    const int v = ARTB.VD[p];
    const int ns = ARTB.NS[p];
    if (v < 1 || v > ns || ns > ARTB_DIMS || ARTB.ST[p] < 1) return false;
    for (int bit : {AF_OUTER, AF_LINEAR, AF_OUTOFF, AF_MAPPED, AF_INDIRECT})
        if (BITTST(ARTB.FG[p], bit)) return false;
    if (!invariantString(ARTB.ST[p])) return false;
    const Str st = fromSotb(ARTB.ST[p]);
    if (st.n() == 1 && st.tok[1] == NCONST && st.pnt[1] == CT_INT_ZERO) return false;
    for (int d = 1; d <= ns; ++d)
        if (ARTB.SS[d][p] < 1 || !invariantString(ARTB.SS[d][p])) return false;
    return true;
}

// An element the loop reads and never stores, the same in every
// iteration: written as it stands.
bool invariantElement(int p) { return p >= 1 && p <= ARTB.count && p <= ARTB_MAX && ARTB.KD[p] == AK_FETCH; }

// An element of token k of s the loop only fetches, not through a vector
// subscript.
bool fetchedElement(const Str& s, int k) {
    const auto at = static_cast<std::size_t>(k);
    if (s.tok[at] != NARRCN || !invariantElement(s.pnt[at])) return false;
    return k == s.n() || s.tok[at + 1] != NLPRN;
}

// An array temporary of the loop whose element q holds iteration q: alive,
// not an extent-sized vector, sharing no storage, ordered by this loop
// alone. Inside a gathered block it is fetched and stored through the
// index vector like an array reference.
bool loopTemp(int t) {
    if (t < std::max(VCW.FIRSTAT, 1) || t > TMPTAB.acount || t > TMPARR_MAX) return false;
    if (TMPTAB.TYPE[t] == 0 || TMPTAB.EXTT[t] != 0 || TMPTAB.STOR[t] != 0 || TMPTAB.SIZE[t] < 0) return false;
    const int o = TMPTAB.ORDER[t];
    return o >= 1 && o < ORDT_MAX && ORDT.W[o] == 1 && ORDT.W[o + 1] == DOTB.DOCUR;
}

// Token k of s: a loop temporary standing alone (no subscript of its own).
bool loopTempAt(const Str& s, int k) {
    const auto at = static_cast<std::size_t>(k);
    if (s.tok[at] != NTEMP || s.pnt[at] >= 0 || !loopTemp(-s.pnt[at])) return false;
    return k == s.n() || s.tok[at + 1] != NLPRN;
}

// Reductions whose value over the gathered elements is their value under
// the mask: not those that give a position, nor a count of iterations.
bool gatheredReduction(int t) {
    switch (t) {
        case NRCNT: case NRALL: case NRANY: case NRMINV: case NRMAXV: case NRSUM: case TK_DOT1: case NRDOT:
        case NRPROD:
            return true;
        default:
            return false;
    }
}

// The sparse table of one block: reference entry, its gathered copy; the
// loop temporaries of the block.
struct Table {
    std::vector<int> ref, fresh, temps;
    bool has(int p) const {
        for (int r : ref)
            if (r == p) return true;
        return false;
    }
    void addTemp(int t) {
        for (int x : temps)
            if (x == t) return;
        temps.push_back(t);
    }
};

// Checks one expression of the block and enters its references; false when
// the block cannot be gathered. The left side is an element running with
// the loop or a loop temporary; a right side may hold reductions only when
// it is assigned to a scalar (reduced over the gathered elements).
bool enter(int id, bool left, bool reduced, Table& tab) {
    const Str s = exprTokens(id);
    if (s.n() < 1) return false;
    if (left) {
        if (s.n() != 1) return false;
        const int t = s.tok[1], p = s.pnt[1];
        if (t == NTEMP && loopTempAt(s, 1)) {
            tab.addTemp(-p);
            return true;
        }
        if (t == NIDENT) return reduced && p != ITERATION;
        if (t != NVECC) return false;
    }
    bool reduction = false;
    for (int k = 1; k <= s.n(); ++k) {
        const int t = s.tok[static_cast<std::size_t>(k)], p = s.pnt[static_cast<std::size_t>(k)];
        if (t == NVECC) {
            if (!left && invariantElement(p)) continue;
            if (!gatherable(p)) return false;
            if (!tab.has(p)) {
                if (static_cast<int>(tab.ref.size()) >= TABLE_MAX) {
                    MESOUT(MSG_T, 38, "QPCK", -1);
                    RUN.GIVEUP = true;
                    return false;
                }
                tab.ref.push_back(p);
            }
            continue;
        }
        if (!left && fetchedElement(s, k)) continue;
        if (!left && loopTempAt(s, k)) {
            tab.addTemp(-p);
            continue;
        }
        if (reduced && gatheredReduction(t)) {
            reduction = true;
            continue;
        }
        if (!plainToken(t, p)) return false;
    }
    return !reduced || left || reduction;
}

// The mask: element values of the loop's references, nothing stored.
bool maskFits(int id) {
    const Str s = exprTokens(id);
    if (s.n() < 1) return false;
    for (int k = 1; k <= s.n(); ++k) {
        const int t = s.tok[static_cast<std::size_t>(k)], p = s.pnt[static_cast<std::size_t>(k)];
        if (t == NVECC) {
            if (!gatherable(p) && !invariantElement(p)) return false;
            continue;
        }
        if (fetchedElement(s, k)) continue;
        // A temporary of the loop, as long as the loop.
        if (loopTempAt(s, k)) continue;
        if (!plainToken(t, p)) return false;
    }
    return true;
}

// A statement assigning a scalar: a reduction left in its block.
bool scalarTarget(int id) {
    int t = 0, p = 0;
    return singleTokenOf(id, t, p) && t == NIDENT;
}

// Reads the statements strictly between first and last into the table:
// vector assignments that can be gathered, listed in body.
bool readBody(int first, int last, Table& tab, std::vector<int>& body) {
    for (int e = XIL.NXT[first], guard = 0; e != last; e = XIL.NXT[e], ++guard) {
        if (!xilSlot(e) || guard > XILT_MAX) {
            MESOUT(MSG_T, 41, "SPARSE", -1);
            RUN.GIVEUP = true;
            return false;
        }
        if (opOf(e) != XVASGN) return false;
        const bool reduced = scalarTarget(XIL.P1[e]);
        if (!enter(XIL.P2[e], false, reduced, tab) || !enter(XIL.P1[e], true, reduced, tab)) return false;
        body.push_back(e);
    }
    return !body.empty() && (!tab.ref.empty() || !tab.temps.empty());
}

bool bodyFits(int first, int last) {
    Table tab;
    std::vector<int> body;
    return readBody(first, last, tab, body);
}

// The gathered copy of reference p: the same subscripts, the running one
// taken through the index vector (1-based positions): offset + (iv - 1) x
// stride.
int gatheredCopy(int p, int iv) {
    if (ARTB.count >= ARTB_MAX) {
        MESOUT(MSG_T, 41, "SPARSE", -1);
        RUN.GIVEUP = true;
        return 0;
    }
    const int n = ARTB.count + 1;
    artbCopy(p, n);
    const int v = ARTB.VD[p];
    const Str off = fromSotb(ARTB.SS[v][p]);
    const Str st = fromSotb(ARTB.ST[p]);
    Str s;
    const bool oneOffset = off.n() == 1 && off.tok[1] == NCONST && off.pnt[1] == CT_INT_ONE;
    const bool unit = ARTB.ST[p] == 1 || (st.n() == 1 && st.tok[1] == NCONST && st.pnt[1] == CT_INT_ONE);
    if (oneOffset && unit) {
        s.add(NTEMP, -iv);
    } else {
        for (int k = 1; k <= off.n(); ++k) s.add(off.tok[static_cast<std::size_t>(k)], off.pnt[static_cast<std::size_t>(k)]);
        s.add(NTEMP, -iv);
        s.add(NCONST, CT_INT_ONE);
        s.add(NMINUS, 0);
        if (!unit) {
            for (int k = 1; k <= st.n(); ++k) s.add(st.tok[static_cast<std::size_t>(k)], st.pnt[static_cast<std::size_t>(k)]);
            s.add(NTIMES, 0);
        }
        s.add(NPLUS, 0);
    }
    const int id = storedSotb(s);
    if (id < 1) {
        RUN.GIVEUP = true;
        return 0;
    }
    ARTB.SS[v][n] = id;
    ARTB.VD[n] = -1;
    setArtbCount(n);
    return n;
}

// SPAREP: expression id with every reference of the table replaced by its
// gathered copy, and every loop temporary of the table subscripted by the
// index vector.
int SPAREP(int id, Table& tab, int iv) {
    if (id < 1) return id;
    const Str s = exprTokens(id);
    Str out;
    bool replaced = false;
    for (int k = 1; k <= s.n(); ++k) {
        const int t = s.tok[static_cast<std::size_t>(k)];
        int p = s.pnt[static_cast<std::size_t>(k)];
        if (t == NTEMP && loopTempAt(s, k) && std::find(tab.temps.begin(), tab.temps.end(), -p) != tab.temps.end()) {
            out.add(NTEMP, p);
            out.add(NLPRN, 0);
            out.add(NTEMP, -iv);
            out.add(NRPRN, 0);
            replaced = true;
            continue;
        }
        for (std::size_t j = 0; t == NVECC && j < tab.ref.size(); ++j) {
            if (tab.ref[j] != p) continue;
            if (tab.fresh[j] == 0) tab.fresh[j] = gatheredCopy(p, iv);
            if (tab.fresh[j] == 0) return id;
            p = tab.fresh[j];
            replaced = true;
            break;
        }
        out.add(t, p);
    }
    if (!replaced) return id;
    const int fresh = storeTokens(out);
    if (fresh < 1) RUN.GIVEUP = true;
    return fresh > 0 ? fresh : id;
}

// SPAFND: the first WHERE block after start, before the vector block's end:
// its XWHERE, its XOTHRW (0 when none) and its XENDWH (0 when the block
// holds another WHERE or runs past the vector block).
void SPAFND(int start, int& where, int& other, int& endWhere) {
    where = other = endWhere = 0;
    int e = start;
    for (int guard = 0; xilSlot(e) && e != VCW.VBEND && e != VCW.COPYND && guard <= XILT_MAX; ++guard) {
        if (opOf(e) == XWHERE) break;
        e = XIL.NXT[e];
    }
    if (opOf(e) != XWHERE) return;
    where = e;
    for (int f = XIL.NXT[e], guard = 0; xilSlot(f) && guard <= XILT_MAX; f = XIL.NXT[f], ++guard) {
        const int op = opOf(f);
        if (op == XWHERE || f == VCW.VBEND || f == VCW.COPYND) return;
        if (op == XOTHRW) {
            if (other != 0) return;
            other = f;
        } else if (op == XENDWH) {
            endWhere = f;
            return;
        }
    }
}

// The ELSEWHERE part becomes a block of its own under the negated mask,
// held in a temporary set before the first block; the new end of the first
// block, 0 when no temporary could be made.
int splitElsewhere(int where, int other) {
    const int negated = WHRTMP(other);
    if (negated == 0 || RUN.GIVEUP) {
        RUN.GIVEUP = true;
        return 0;
    }
    int end = 0;
    XILBEF(other, XENDWH, 0, 0, 0, where, end);
    if (end == 0) {
        RUN.GIVEUP = true;
        return 0;
    }
    XIL.OPR[other] = XWHERE;
    XIL.P1[other] = XIL.P3[other] = negated;
    XIL.CD[other] = XIL.CD[where];
    XIL.P2[where] = end;
    XIL.P2[other] = 0;
    return end;
}

// Gathers one WHERE block whose statements are all vector assignments of
// references running with the loop; false, changing nothing, otherwise.
bool gather(int where, int endWhere, int loop) {
    Table tab;
    const int mask = XIL.P1[where];
    if (!maskFits(mask)) return false;
    std::vector<int> body;
    if (!readBody(where, endWhere, tab, body)) return false;
    tab.fresh.assign(tab.ref.size(), 0);

    const int count = TMPENT(1, TINT, 0);
    if (count < 1 || RUN.GIVEUP) return false;
    const int iv = TMPENT(TMP_ARRAY_CLASS, TINT, 0);
    if (iv < 1 || RUN.GIVEUP) return false;
    TMPTAB.EXTT[iv] = count;
    BITSET(TMPTAB.REFW[iv], REFW_INDEX_VECTOR);
    BITSET(TMPTAB.REFW[iv], REFW_NOFOLD);

    Str target, positions, length;
    target.add(NTEMP, -iv);
    positions.add(NIDENT, ITERATION);
    positions.add(NCONST, CT_INT_ONE);
    positions.add(NPLUS, 0);
    length.add(NTEMP, count);
    const int targetId = storeTokens(target), positionsId = storeTokens(positions), lengthId = storeTokens(length);
    if (targetId < 1 || positionsId < 1 || lengthId < 1) {
        RUN.GIVEUP = true;
        return false;
    }
    const int cd = XIL.CD[where];
    int pack = 0, open = 0, close = 0;
    XILBEF(where, XPACK, targetId, positionsId, mask, cd, pack);
    XILBEF(where, XVLSTR, -1, lengthId, loop, cd, open);
    XILBEF(endWhere, XVLEND, 0, 0, loop, cd, close);
    if (pack == 0 || open == 0 || close == 0) {
        RUN.GIVEUP = true;
        return false;
    }
    // Stored and fetched through the index vector: never folded into a use.
    for (int t : tab.temps) BITSET(TMPTAB.REFW[t], REFW_NOFOLD);
    for (int e : body) {
        XIL.P1[e] = SPAREP(XIL.P1[e], tab, iv);
        XIL.P2[e] = SPAREP(XIL.P2[e], tab, iv);
        XIL.CD[e] = cd;
        if (RUN.GIVEUP) return false;
    }
    XILDEL(where);
    XILDEL(endWhere);
    BITSET(DO(DOBITS, loop), DOBITS_BRACKET);
    return true;
}

// Temporaries made before the step: only those of the loop whose elements
// follow the iterations, which the blocks can take through the index
// vector.
bool tempsFit() {
    for (int t = std::max(VCW.FIRSTAT, 1); t <= TMPTAB.acount && t <= TMPARR_MAX; ++t)
        if (TMPTAB.TYPE[t] != 0 && !loopTemp(t)) return false;
    return true;
}

// A scalar statement still inside a WHERE block: a reduction the sparse
// step was to gather, which the Fortran 90 WHERE form cannot hold.
bool scalarInWhere() {
    if (!OPT.OLDNEWMODE) return false;
    int depth = 0;
    for (int e = XIL.NXT[VCW.MARK], guard = 0; xilSlot(e) && e != VCW.VBEND && guard <= XILT_MAX;
         e = XIL.NXT[e], ++guard) {
        const int op = opOf(e);
        if (op == XWHERE) ++depth;
        if (op == XENDWH) --depth;
        if (depth > 0 && (op == XASSGN || (op == XVASGN && scalarTarget(XIL.P1[e])))) return true;
    }
    return false;
}

// The gathered form is written with PACK, COUNT and an index vector
// allocated to the loop's length (never strip-mined): the Fortran 90 output,
// one loop translated on its own. Without array temporaries allowed, the
// index vector then refuses the loop (the profitability count's T 490).
bool outputFits() {
    const int loop = DOTB.DOCUR;
    if (!OPT.OLDNEWMODE || !OPT.ALLOCTEMPS) return false;
    return !VCW.WHLNST && !ORDT.NESTPASS && doSlot(loop) && DO(NST, loop) <= 1;
}

}  // namespace

bool sparseMayGather() {
    return OPT.SPARSEDIR && (OPT.OPTLEVEL < 0 || OPT.OPTLEVEL >= 3) && outputFits();
}

namespace {

bool loopFits() { return outputFits() && tempsFit(); }

}  // namespace

void SPARSE() {
    Trace trace{"SPARSE"};
    WHRONE(1);
    if (RUN.GIVEUP) return;
    const int L = DOTB.DOCUR;
    bool any = false;
    if (loopFits()) {
        int where = 0, other = 0, endWhere = 0;
        for (SPAFND(XIL.NXT[VCW.MARK], where, other, endWhere); where > 0;) {
            int after = XIL.NXT[where];
            if (endWhere > 0) {
                after = XIL.NXT[endWhere];
                if (other == 0) {
                    if (gather(where, endWhere, L)) any = true;
                } else if (maskFits(XIL.P1[where]) && (XIL.NXT[where] == other || bodyFits(where, other)) &&
                           bodyFits(other, endWhere)) {
                    // An empty first part is left for the clean-up to delete.
                    const bool empty = XIL.NXT[where] == other;
                    const int end = splitElsewhere(where, other);
                    if (RUN.GIVEUP) return;
                    if (!empty && gather(where, end, L)) any = true;
                    if (RUN.GIVEUP) return;
                    if (gather(other, endWhere, L)) any = true;
                }
                if (RUN.GIVEUP) return;
            }
            SPAFND(after, where, other, endWhere);
        }
    }
    if (!any) {
        AtEntry at{VCW.MARK};
        MESOUT(MSG_W, MSG_NO_SPARSE, " ", 0);
    }
    if (scalarInWhere()) {
        AtEntry at{VCW.MARK};
        MESOUT(MSG_T, MSG_SPLIT_REDUCTION, " ", 0);
        RUN.GIVEUP = true;
        return;
    }
    if (any) BITSET(DO(DOBIT4, L), DOBIT4_GATHERED);
}

}  // namespace zolt
