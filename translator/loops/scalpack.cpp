// The counter idiom: a counter raised by one under a WHERE mask and used
// as the subscript of stores and fetches becomes PACK and UNPACK of the
// section the pass fills.
#include <algorithm>
#include <vector>

#include "core/artb.h"
#include "loops/deptab.h"
#include "core/dotb.h"
#include "core/exptab.h"
#include "core/looprange.h"
#include "core/tmptab.h"
#include "core/symtab.h"
#include "core/tokens.h"
#include "core/trace.h"
#include "core/xil.h"
#include "loops/scaldep.h"
#include "loops/scalxfrm.h"
#include "core/vecwords.h"

namespace zolt {

namespace {

using Str = ExprTokens;

int tk(const Str& s, int k) { return s.tok[static_cast<std::size_t>(k)]; }
int pt(const Str& s, int k) { return s.pnt[static_cast<std::size_t>(k)]; }
int store(const Str& s) { return EXPADD(s.n(), s.tok.data(), s.pnt.data()); }

bool entryOk(int a) { return a >= 1 && a <= ARTB.count && a <= ARTB_MAX; }

// The array a token names, 0 for none.
int arrayOf(int t, int p) {
    if ((t == NVECC || t == NARRCN) && entryOk(p)) return ARTB.PT[p];
    return 0;
}

// Operations a masked PACK source must not evaluate where the mask is
// false.
bool guardedOperation(int t) {
    return t == NEXPON || t == NDIVID || t == NSQRT || t == NEXP || t == NLOG || t == NATAN2 || t == 308;
}

// The expression names symbol s, as a scalar or as an array.
bool names(const Str& s, int sym) {
    for (int k = 1; k <= s.n(); ++k) {
        if (tk(s, k) == NIDENT && pt(s, k) == sym) return true;
        if (arrayOf(tk(s, k), pt(s, k)) == sym) return true;
    }
    return false;
}

// array ( V ): an element of an array-table entry subscripted by the
// counter alone; its entry, 0 otherwise.
int counterElement(const Str& s, int v) {
    if (s.n() != 4 || tk(s, 1) != NARRCN || !entryOk(pt(s, 1)) || tk(s, 2) != NLPRN || tk(s, 3) != NIDENT ||
        pt(s, 3) != v || tk(s, 4) != NRPRN)
        return 0;
    return pt(s, 1);
}

// A source or target of the rewrite: an array operand of the loop
// (vector references, loop-invariant scalars and constants, operators);
// nothing that names the counter, the packed array, a temporary or an
// operation evaluated only where the mask holds.
bool plainOperand(const Str& s, int v, int array) {
    bool vector = false;
    for (int k = 1; k <= s.n(); ++k) {
        const int t = tk(s, k), p = pt(s, k);
        if (t == NVECC) {
            if (!entryOk(p)) return false;
            vector = true;
        }
        if (t == NARRCN && !entryOk(p)) return false;
        if (t == NTEMP || isLoopIndexToken(t) || guardedOperation(t)) return false;
        if (t >= NMMINL && t <= TK_ILAST) return false;
    }
    return vector && !names(s, v) && !names(s, array);
}

struct PackUse {
    int stmt = 0;
    bool store = false;  // array(V) = e, else e = array(V)
    int entry = 0;       // the array-table entry of array(V)
};

}  // namespace

void DSPACK(int v, int defs, int uses, int& status) {
    Trace trace{"DSPACK"};
    status = -1;
    const int L = DOTB.DOCUR;
    if (v < 1 || v > SYM_MAX || !doSlot(L)) return;
    // The nest strategy writes no sections into PACK and UNPACK operands.
    if (VCW.WHLNST) return;
    std::vector<int> dl, ul;
    for (int l = defs; ddlSlot(l) && dl.size() <= DDL_MAX; l = DDL.NEXT[l]) dl.push_back(l);
    for (int l = uses; ddlSlot(l) && ul.size() <= DDL_MAX; l = DDL.NEXT[l]) ul.push_back(l);
    if (dl.size() != 1 || ul.size() < 2) return;
    const int inc = DDL.POINT[dl.front()];
    if (!xilSlot(inc) || DDL.POINT[ul.front()] != inc) return;
    if (XIL.OPR[inc] != XASSGN && XIL.OPR[inc] != XVASGN) return;
    // V = V + 1 or V = 1 + V.
    const Str left = exprTokens(XIL.P1[inc]), right = exprTokens(XIL.P2[inc]);
    if (left.n() != 1 || tk(left, 1) != NIDENT || pt(left, 1) != v) return;
    if (right.n() != 3 || tk(right, 3) != NPLUS) return;
    const bool vFirst = tk(right, 1) == NIDENT && pt(right, 1) == v && tk(right, 2) == NCONST && pt(right, 2) == 1;
    const bool vSecond = tk(right, 2) == NIDENT && pt(right, 2) == v && tk(right, 1) == NCONST && pt(right, 1) == 1;
    if (!vFirst && !vSecond) return;
    // A WHERE of the loop's own level holding the increment first and
    // nothing but the stores and fetches after it.
    // Under an ELSEWHERE, the WHERE's mask negated; the WHERE's own
    // statements stand before the pack and must not change the mask.
    const int where = XIL.CD[inc];
    if (!xilSlot(where) || XIL.NXT[where] != inc) return;
    const bool otherwise = XIL.OPR[where] == XOTHRW;
    const int head = otherwise ? XIL.CD[where] : where;
    if (!xilSlot(head) || XIL.OPR[head] != XWHERE || XIL.CD[head] != 0) return;
    if (otherwise && XIL.P1[where] != 0) return;
    Str mask = exprTokens(XIL.P1[head]);
    if (mask.n() < 1 || names(mask, v)) return;
    if (otherwise) {
        for (int e = XIL.NXT[head], g = 0; e != where; e = XIL.NXT[e], ++g) {
            if (!xilSlot(e) || g > XILT_MAX) return;
            if (XIL.OPR[e] != XVASGN && XIL.OPR[e] != XASSGN) return;
            const Str target = exprTokens(XIL.P1[e]);
            if (target.n() < 1) return;
            const int named = tk(target, 1) == NIDENT ? pt(target, 1) : arrayOf(tk(target, 1), pt(target, 1));
            if (named < 1 || names(mask, named)) return;
        }
        mask.add(NNOT, 0);
    }
    std::vector<PackUse> found;
    int endwh = 0;
    for (int e = XIL.NXT[inc], g = 0; g <= XILT_MAX; e = XIL.NXT[e], ++g) {
        if (!xilSlot(e) || e == LRANGE.END) return;
        if (XIL.OPR[e] == XENDWH && XIL.CD[e] == where) {
            endwh = e;
            break;
        }
        if (XIL.OPR[e] != XVASGN || XIL.CD[e] != where) return;
        const Str target = exprTokens(XIL.P1[e]), source = exprTokens(XIL.P2[e]);
        PackUse u;
        u.stmt = e;
        if ((u.entry = counterElement(target, v)) != 0) {
            u.store = true;
            if (!plainOperand(source, v, ARTB.PT[u.entry])) return;
        } else if ((u.entry = counterElement(source, v)) != 0) {
            // The fetch fills a vector reference of the loop.
            if (target.n() != 1 || tk(target, 1) != NVECC || !plainOperand(target, v, ARTB.PT[u.entry])) return;
        } else {
            return;
        }
        found.push_back(u);
    }
    if (found.empty()) return;
    // Every further use of V is one of those statements.
    for (std::size_t k = 1; k < ul.size(); ++k) {
        const int s = DDL.POINT[ul[k]];
        if (std::none_of(found.begin(), found.end(), [&](const PackUse& u) { return u.stmt == s; })) return;
    }
    // The lists and the fetched targets: the mask names none of them and
    // none shares storage; no other statement of the loop names a list or
    // calls out.
    std::vector<int> arrays;
    for (const PackUse& u : found) {
        arrays.push_back(ARTB.PT[u.entry]);
        if (!u.store) {
            const Str target = exprTokens(XIL.P1[u.stmt]);
            arrays.push_back(arrayOf(tk(target, 1), pt(target, 1)));
        }
    }
    for (const int a : arrays) {
        if (a < 1 || a > SYM_MAX || SYM.Equv[a] >= 1 || names(mask, a)) return;
    }
    // Only the lists are filled or read out of order; the fetched targets
    // are stored element by element and keep their dependences.
    std::vector<int> lists;
    for (const PackUse& u : found) lists.push_back(ARTB.PT[u.entry]);
    for (const PackUse& u : found) {
        if (u.store) continue;
        // A fetch into an array the loop packs into reads its own stores.
        const Str target = exprTokens(XIL.P1[u.stmt]);
        const int a = arrayOf(tk(target, 1), pt(target, 1));
        for (const PackUse& w : found)
            if (ARTB.PT[w.entry] == a) return;
    }
    for (int e = xilSlot(LRANGE.BEFORE) ? XIL.NXT[LRANGE.BEFORE] : 0, g = 0;
         xilSlot(e) && e != LRANGE.END && g <= XILT_MAX; e = XIL.NXT[e], ++g) {
        if (e == where || e == inc || e == endwh ||
            std::any_of(found.begin(), found.end(), [&](const PackUse& u) { return u.stmt == e; }))
            continue;
        const int op = XIL.OPR[e];
        if (op == XCALL) return;
        if (op != XASSGN && op != XVASGN && op != XTHEN && op != XWHERE && op != XELSIF && op != XBGNVB) continue;
        for (const int id : {XIL.P1[e], op == XASSGN || op == XVASGN || op == XBGNVB ? XIL.P2[e] : 0}) {
            if (id < 1) continue;
            const Str s = exprTokens(id);
            for (const int a : lists)
                if (names(s, a)) return;
        }
    }

    // The first element the pass fills; every new expression and the
    // statement T = V + 1 are made before anything changes, so that a
    // full table leaves the loop as it was.
    // A scalar temporary: one made for a loop that is given up later goes
    // with the loop's other temporaries.
    const int first = TMPENT(1, SYM.Ty[v], 0);
    if (first < 1) return;
    Str tgt, start, count, element;
    tgt.add(NTEMP, first);
    start.add(NIDENT, v);
    start.add(NCONST, 1);
    start.add(NPLUS, 0);
    count.add(NIDENT, v);
    count.append(mask);
    count.add(NRCNT, 0);
    count.add(NPLUS, 0);
    const int tgtExpr = store(tgt), startExpr = store(start), countExpr = store(count);
    if (tgtExpr < 1 || startExpr < 1 || countExpr < 1) return;
    std::vector<int> sections, masks, elements;
    for (const PackUse& u : found) {
        Str section, one;
        section.add(NARRCN, u.entry);
        section.add(NLPRN, 0);
        section.add(NTEMP, first);
        section.add(NCOLON, 0);
        section.add(NIDENT, v);
        section.add(NRPRN, 0);
        one.add(NARRCN, u.entry);
        sections.push_back(store(section));
        masks.push_back(store(mask));
        elements.push_back(store(one));
        if (sections.back() < 1 || masks.back() < 1 || elements.back() < 1) return;
    }
    int made = 0;
    XILBEF(inc, XASSGN, tgtExpr, startExpr, 0, 0, made);
    if (!xilSlot(made) || made == inc) return;

    // The WHERE goes (or ends before the ELSEWHERE): its mask is given
    // to each statement.
    if (otherwise) {
        XILMOD(where, XENDWH, 0, 0, 0, head);
    } else {
        DDRELK(XIL.P1[where], where, inc, 2);
        XIL.OPR[where] = XNOOP;
    }
    XILDEL(endwh);
    XILMOD(inc, XVASGN, XIL.P1[inc], countExpr, 0, 0);
    for (std::size_t k = 0; k < found.size(); ++k) {
        const PackUse& u = found[k];
        // The element is no longer stored or read one at a time.
        DDRELK(elements[k], u.stmt, 0, u.store ? 1 : 2);
        if (u.store)
            XILMOD(u.stmt, XPACK, sections[k], XIL.P2[u.stmt], masks[k], 0);
        else
            XILMOD(u.stmt, XUNPCK, XIL.P1[u.stmt], sections[k], masks[k], 0);
    }
    status = 4;
    for (int o = DO(POU, L), g = 0; doSlot(o) && g <= DOTB_MAX; o = DO(POU, o), ++g) DO(PRB, o) = PRB_NOTCHOSEN;
}

}  // namespace zolt
