#include "vector/maxloc.h"

#include <vector>

#include "core/artb.h"
#include "core/bits.h"
#include "core/ctab.h"
#include "core/dotb.h"
#include "core/exptab.h"
#include "core/scratch.h"
#include "core/ixtab.h"
#include "core/msg.h"
#include "core/options.h"
#include "core/phasewords.h"
#include "core/runstate.h"
#include "core/symbits.h"
#include "core/symtab.h"
#include "core/tmptab.h"
#include "core/tokens.h"
#include "core/trace.h"
#include "core/types.h"
#include "core/xil.h"
#include "expr/expcln.h"
#include "expr/linform.h"
#include "expr/logsimp.h"
#include "expr/sotb.h"
#include "expr/tree.h"
#include "expr/treeedit.h"
#include "loops/condlink.h"
#include "vector/reduct.h"
#include "vector/redmask.h"
#include "vector/vecline.h"
#include "core/vecwords.h"

namespace zolt {

ExtremeWords XMW;

void resetExtremeWords() { XMW = ExtremeWords{}; }

namespace {

constexpr int MSG_INTERNAL = 41;
constexpr int ITERATION_OPERAND = 1;  // NIDENT symbol of the iteration operand

using Str = ExprTokens;

Str sotb(int id) {
    Str s;
    const TokenCopy c = sotbCopy(id);
    for (int k = 1; k <= c.n; ++k) s.add(c.tok[static_cast<std::size_t>(k)], c.pnt[static_cast<std::size_t>(k)]);
    return s;
}

int sotbOne() {
    std::int32_t t[3] = {0, NCONST, NEOL}, p[3] = {0, CT_INT_ONE, 0};
    int n = 1;
    return SOTADD(n, t, p);
}

// The string entered in SOTB: its id, 0 when refused.
int sotbOf(const Str& s) {
    if (s.n() < 1) return 0;
    std::vector<std::int32_t> t(s.tok.begin(), s.tok.end()), p(s.pnt.begin(), s.pnt.end());
    int n = s.n();
    const int id = SOTADD(n, t.data(), p.data());
    return id > 0 ? id : 0;
}

bool isOne(const Str& s) { return s.n() == 1 && s.tok[1] == NCONST && s.pnt[1] == CT_INT_ONE; }
bool same(const Str& a, const Str& b) { return a.tok == b.tok && a.pnt == b.pnt; }

int opOf(int e) { return xilSlot(e) ? XIL.OPR[e] : 0; }
bool isVector(int t, int p) { return t == NVECC || (t == NTEMP && p < 0); }

bool single(int id, int& t, int& p) {
    const Str s = exprTokens(id);
    if (s.n() != 1) return false;
    t = s.tok[1];
    p = s.pnt[1];
    return true;
}

// Two operands for the same vector: one token, or two array-table entries
// of the same array with the same subscripts and stride.
bool sameVector(int t1, int p1, int t2, int p2) {
    if (t1 != t2) return false;
    if (p1 == p2) return true;
    if (t1 != NVECC) return false;
    const auto ok = [](int e) { return e >= 1 && e <= ARTB.count && e <= ARTB_MAX; };
    if (!ok(p1) || !ok(p2) || ARTB.PT[p1] != ARTB.PT[p2] || ARTB.NS[p1] != ARTB.NS[p2] ||
        ARTB.VD[p1] != ARTB.VD[p2] || !same(sotb(ARTB.ST[p1]), sotb(ARTB.ST[p2])))
        return false;
    for (int d = 1; d <= ARTB.NS[p1] && d <= ARTB_DIMS; ++d)
        if (!same(sotb(ARTB.SS[d][p1]), sotb(ARTB.SS[d][p2]))) return false;
    return true;
}

bool outside(int e) { return e < 1 || e > xilCount(); }

void internal(const char* where, int type = MSG_T) { MESOUT(type, MSG_INTERNAL, where, -1); }

// The rewritten block's end: END WHERE goes, ELSEWHERE opens a block of
// its own on the negated mask; then the WHERE goes.
bool dissolve() {
    const int end = XMW.blockEnd;
    if (opOf(end) == XENDWH) {
        XILDEL(end);
    } else if (opOf(end) == XOTHRW) {
        Str m = exprTokens(XIL.P1[XMW.where]);
        int len = m.n();
        std::vector<std::int32_t> tok(RPN_MAX + 2), pnt(RPN_MAX + 2);
        for (int k = 1; k <= len; ++k) {
            tok[static_cast<std::size_t>(k)] = m.tok[static_cast<std::size_t>(k)];
            pnt[static_cast<std::size_t>(k)] = m.pnt[static_cast<std::size_t>(k)];
        }
        LOGNOT(len, tok.data(), pnt.data(), RPN_MAX);
        if (len < 1) return false;
        const int id = EXPADD(len, tok.data(), pnt.data());
        XIL.OPR[end] = XWHERE;
        XIL.P1[end] = id;
        XIL.CD[end] = XMW.outer;
    } else {
        return false;
    }
    if (outside(XMW.where)) {
        internal(XMW.single ? "IXMXDG" : "IXMXGN");
        return false;
    }
    XILDEL(XMW.where);
    return true;
}

// The string simplified and stored; its id.
int clean(const Str& s) {
    int len = s.n();
    if (len < 1 || len > EXPCLN_MAX) return storeTokens(s);
    ScratchInts tok(EXPCLN_MAX + 2), pnt(EXPCLN_MAX + 2);
    tok[0] = pnt[0] = 0;
    tok[static_cast<std::size_t>(len) + 1] = pnt[static_cast<std::size_t>(len) + 1] = 0;
    for (int k = 1; k <= len; ++k) {
        tok[static_cast<std::size_t>(k)] = s.tok[static_cast<std::size_t>(k)];
        pnt[static_cast<std::size_t>(k)] = s.pnt[static_cast<std::size_t>(k)];
    }
    EXPCLN(tok.data(), pnt.data(), len, 0);
    return len < 1 ? storeTokens(s) : EXPADD(len, tok.data(), pnt.data());
}

bool mentionsTemp(int id, int operand) {
    const Str s = exprTokens(id);
    for (int k = 1; k <= s.n(); ++k)
        if (s.tok[static_cast<std::size_t>(k)] == NTEMP && s.pnt[static_cast<std::size_t>(k)] == operand) return true;
    return false;
}

// Statements of the working copy that set the execution record: its
// .FALSE. at the start and its .TRUE. in the block.
bool setsRecord(int e) {
    int t = 0, p = 0;
    return (opOf(e) == XVASGN || opOf(e) == XASSGN) && single(XIL.P1[e], t, p) && t == NTEMP &&
           p == -XMW.record;
}

// The execution record is read by something other than the position
// scalar's last value: another scalar's condition or a statement.
bool recordReadElsewhere(int entry) {
    const int r = -XMW.record;
    for (int x = 1; x <= IXTB.count && x <= IXTB_MAX; ++x)
        if (x != entry && IXTB.IXSYM[x] != 0 && IXTB.IXCOND[x] == r) return true;
    for (int e = VCW.MARK, g = 0; xilSlot(e) && g <= XILT_MAX; e = XIL.NXT[e], ++g) {
        if (e != XMW.where && !setsRecord(e) && (mentionsTemp(XIL.P1[e], r) || mentionsTemp(XIL.P2[e], r)))
            return true;
        if (e == VCW.VBEND) break;
    }
    return false;
}

// Nothing reads the record once the position is computed from MAXLOC or
// MINLOC: its assignments and the temporary go.
void dropRecord() {
    std::vector<int> sets;
    for (int e = VCW.MARK, g = 0; xilSlot(e) && g <= XILT_MAX; e = XIL.NXT[e], ++g) {
        if (e != XMW.first && setsRecord(e)) sets.push_back(e);
        if (e == VCW.VBEND) break;
    }
    for (const int e : sets) XILDEL(e);
    TMPTAB.TYPE[XMW.record] = 0;
}

// The vector operand (its ABS on absolute values) with its reduction
// token after it.
Str vectorWith(int token) {
    Str s;
    s.add(XMW.vecTok, XMW.vecPnt);
    if (XMW.absFlag) s.add(NABS, 0);
    s.add(token, 0);
    return s;
}

constexpr int MASK_TOKENS = 2500;  // tokens of a comparison read

bool isAbsToken(int t) {
    return t == NIABS || t == NABS || t == NDABS || t == NCABS || t == 1701 || t == 1813 || t == 1819 || t == 1842;
}

// One side of the comparison: what it is, its tokens, and the ABS call
// it stood under.
struct Side {
    enum Form { Other, Vector, Name, Element, Reference } form = Other;
    Str tok;
    bool abs = false;
    int absToken = 0;
};

Side sideOf(int node) {
    Side s;
    if (!isTreeNode(node)) return s;
    if (!isTreeLeaf(node) && isAbsToken(TREE.VARIETY[node])) {
        s.abs = true;
        s.absToken = TREE.VARIETY[node];
        node = TREE.LEFT[node];
        if (!isTreeNode(node)) return s;
    }
    static std::int32_t tok[MASK_TOKENS + 2], pnt[MASK_TOKENS + 2];
    int len = 0;
    TRETRV(node, tok, pnt, len, MASK_TOKENS);
    for (int k = 1; k <= len; ++k) s.tok.add(tok[k], pnt[k]);
    if (len == 1 && isVector(tok[1], pnt[1])) s.form = Side::Vector;
    else if (len == 1 && tok[1] == NIDENT) s.form = Side::Name;
    else if (len == 1 && tok[1] == NARRCN) s.form = Side::Element;
    else if (len >= 4 && TREE.VARIETY[node] == NRPRN && tok[1] == NARRCN && tok[2] == NLPRN) s.form = Side::Reference;
    return s;
}

// The update's right side: the vector alone, or its ABS when the search
// is on absolute values.
bool updateTakes(int e, bool& absolute) {
    const Str r = exprTokens(XIL.P2[e]);
    absolute = false;
    if (r.n() == 2 && isAbsToken(r.tok[2]) && XMW.absFlag) {
        absolute = true;
    } else if (r.n() != 1) {
        return false;
    }
    return sameVector(r.tok[1], r.pnt[1], XMW.vecTok, XMW.vecPnt);
}

}  // namespace

void IXMXWH(int& result) {
    Trace trace{"IXMXWH"};
    result = 1;
    XMW.maskTemp = 0;
    const int u = XMW.where;
    if (opOf(u) == XWHERE) {
        XMW.maskExpr = XIL.P1[u];
    } else if (opOf(u) == XVASGN && opOf(XIL.NXT[u]) == XWHERE && UTEXIDN(XIL.P1[u], XIL.P1[XIL.NXT[u]]) == 1) {
        int t = 0, p = 0;
        if (!single(XIL.P1[u], t, p) || t != NTEMP) return;
        XMW.maskExpr = XIL.P2[u];
        XMW.maskTemp = p;
        XMW.where = XIL.NXT[u];
    } else {
        return;
    }
    XMW.outer = XIL.CD[XMW.where];
    const Str m = exprTokens(XMW.maskExpr);
    if (m.n() < 3 || m.n() > MASK_TOKENS) return;
    // A comparison of two operands, possibly negated.
    TREBLD(m.tok.data(), m.pnt.data(), m.n(), 0);
    int root = TREE.ROOT;
    int rel = isTreeNode(root) ? TREE.VARIETY[root] : 0;
    if (rel == NNOT && isTreeNode(TREE.LEFT[root]) && isRelationalToken(TREE.VARIETY[TREE.LEFT[root]])) {
        root = TREE.LEFT[root];
        rel = LOGREL(TREE.VARIETY[root]);
    }
    if (rel != NLT && rel != NLE && rel != NGT && rel != NGE) return;
    Side side[2] = {sideOf(TREE.LEFT[root]), sideOf(TREE.RIGHT[root])};
    TREE.NODCNT = 0;
    TREE.ROOT = 0;
    XMW.absFlag = XMW.absScalar = XMW.absUpdate = XMW.positionOnly = false;
    const int absSides = (side[0].abs ? 1 : 0) + (side[1].abs ? 1 : 0);
    if (absSides == 1) {
        const Side& a = side[0].abs ? side[0] : side[1];
        if (a.form != Side::Vector) return;
        XMW.absFlag = true;
    } else if (absSides == 2) {
        for (const Side& a : side)
            if (a.form != Side::Vector && a.form != Side::Name && a.form != Side::Reference) return;
        XMW.absFlag = true;
        XMW.absScalar = side[0].form == Side::Name || side[1].form == Side::Name;
    }
    for (int v = 0; v < 2; ++v) {
        const Side& vec = side[v];
        const Side& other = side[1 - v];
        if (vec.form != Side::Vector) continue;
        if (other.form == Side::Name || other.form == Side::Element) {
            XMW.sclTok = other.tok.tok[1];
            XMW.sclPnt = other.tok.pnt[1];
        } else if (other.form == Side::Reference && vec.tok.tok[1] == NVECC) {
            // A(IMAX): the comparison through the element at the position.
            if (XMW.absFlag && other.absToken != NABS) return;
            XMW.positionOnly = true;
            XMW.reference = other.tok;
        } else {
            continue;
        }
        XMW.vecTok = vec.tok.tok[1];
        XMW.vecPnt = vec.tok.pnt[1];
        XMW.orientation = v;
        XMW.relation = rel;
        result = 0;
        return;
    }
}

void IXMXCH(int& result) {
    Trace trace{"IXMXCH"};
    result = 1;
    const int L = DOTB.DOCUR;
    if (GETTYP(XMW.sclTok, XMW.sclPnt) != GETTYP(XMW.vecTok, XMW.vecPnt)) return;
    if (XMW.vecTok == NTEMP) {
        if (doSlot(L) && DO(NST, L) > 1) return;
        const int t = -XMW.vecPnt;
        if (t < 1 || t > TMPARR_MAX) return;
        BITSET(TMPTAB.REFW[t], REFW_NOFOLD);
    }
    const int f = XIL.NXT[XMW.where];
    const int second = xilSlot(f) ? XIL.NXT[f] : 0;
    if (outside(f) || outside(second)) {
        internal("IXMXCH");
        return;
    }
    XMW.first = f;
    // The update X = v (or ABS(v)): the statement defining the extreme.
    auto isUpdate = [](int e) {
        if (e != XMW.defining) return false;
        int t = 0, p = 0;
        if (!single(XIL.P1[e], t, p) || t != XMW.sclTok || p != XMW.sclPnt) return false;
        bool absolute = false;
        if (!updateTakes(e, absolute)) return false;
        // On absolute values X takes ABS(v), or v itself when X is compared
        // in absolute value too.
        if (XMW.absFlag && !absolute && !XMW.absScalar) return false;
        XMW.absUpdate = absolute;
        return true;
    };
    if (opOf(second) == XENDWH || opOf(second) == XOTHRW) {
        if (!isUpdate(f)) return;
        XMW.single = true;
        XMW.blockEnd = second;
        result = 0;
        return;
    }
    const int third = XIL.NXT[second];
    if (outside(third)) {
        internal("IXMXCH");
        return;
    }
    if (opOf(third) != XENDWH && opOf(third) != XOTHRW) return;
    XMW.blockEnd = third;
    // The position scalar's entry.
    const int lo = SEQ(XMW.where), hi = SEQ(third);
    int entry = 0;
    for (int k = 1; k <= IXTB.count && k <= IXTB_MAX && entry == 0; ++k)
        if (IXTB.IXSYM[k] != 0 && IXTB.IXSEQ[k] > lo && IXTB.IXSEQ[k] < hi) entry = k;
    if (entry == 0 || !isUpdate(second)) return;
    // The first statement is the execution record: T = .TRUE.
    int t = 0, p = 0;
    if (!single(XIL.P1[f], t, p) || t != NTEMP || p >= 0 || -p > TMPARR_MAX || TMPTAB.TYPE[-p] != TLOGIC) return;
    int ct = 0, cp = 0;
    if (!single(XIL.P2[f], ct, cp) || ct != NCONST || cp != CT_TRUE) return;
    XMW.record = -p;
    XMW.indexEntry = entry;
    XMW.indexSym = IXTB.IXSYM[entry];
    result = 0;
}

void IXMXON(int& result) {
    Trace trace{"IXMXON"};
    result = 1;
    const int a = XMW.vecPnt;
    const Str& ref = XMW.reference;
    const int element = ref.n() >= 1 ? ref.pnt[1] : 0;
    const auto entryOk = [](int e) { return e >= 1 && e <= ARTB.count && e <= ARTB_MAX; };
    if (XMW.vecTok != NVECC || !entryOk(a) || !entryOk(element) || ARTB.PT[element] != ARTB.PT[a]) return;
    const int type = GETTYP(XMW.vecTok, XMW.vecPnt);
    if (GETTYP(NARRCN, element) != type) return;
    const int vd = ARTB.VD[a];
    if (vd < 1 || vd > ARTB.NS[a] || vd > ARTB_DIMS) return;
    XMW.sub = ARTB.SS[vd][a];
    XMW.stride = ARTB.ST[a];
    // The block: the position statement alone.
    const int f = XIL.NXT[XMW.where];
    const int end = xilSlot(f) ? XIL.NXT[f] : 0;
    if (outside(f) || outside(end)) {
        internal("IXMXON");
        return;
    }
    if (f != XMW.defining || opOf(end) != XENDWH) return;
    XMW.blockEnd = end;
    XMW.first = f;
    int t = 0, p = 0;
    if (!single(XIL.P1[f], t, p) || t != NIDENT) return;
    // IMAX = the element's own subscript: offset and stride of the vector.
    const Str r = exprTokens(XIL.P2[f]);
    if (r.n() < 1 || r.n() > MASK_TOKENS) return;
    VCW.FAILED = false;
    TREBLD(r.tok.data(), r.pnt.data(), r.n(), 0);
    FNDPVT(NIDENT, ITERATION_OPERAND);
    if (TREE.PIVSTS != 0 || TREE.PIVNOD < 1) return;
    LINF.SHUFFLE = false;
    TRESHF();
    if (TREE.PIVSTS != 0) return;
    VCW.FAILED = true;
    Str offset, coefficient;
    const bool plus = LINF.FORM == LF_PLUS || LINF.FORM == LF_BOTH;
    const bool times = LINF.FORM == LF_TIMES || LINF.FORM == LF_BOTH;
    if (plus) {
        for (int k = 1; k <= LINF.OFFLEN; ++k) offset.add(LINF.OFFTOK[k], LINF.OFFPNT[k]);
    } else {
        offset.add(NCONST, CT_INT_ZERO);
    }
    if (times) {
        for (int k = 1; k <= LINF.STRLEN; ++k) coefficient.add(LINF.STRTOK[k], LINF.STRPNT[k]);
    } else {
        coefficient.add(NCONST, CT_INT_ONE);
    }
    TREE.NODCNT = 0;
    TREE.ROOT = 0;
    const int off = sotbOf(offset), coef = sotbOf(coefficient);
    if (off < 1 || coef < 1 || off != XMW.sub || coef != XMW.stride) return;
    VCW.FAILED = false;
    XMW.indexSym = p;
    XMW.posStart = off;
    XMW.posStep = coef;
    // XT holds the element at the position as the loop starts.
    const int xt = TMPENT(1, XMW.absFlag && type == TCMPLX ? TREAL : type, 0);
    if (xt < 1 || RUN.GIVEUP) return;
    Str left, value = ref;
    left.add(NTEMP, xt);
    if (XMW.absFlag) value.add(NABS, 0);
    const int leftId = storeTokens(left), valueId = storeTokens(value);
    if (leftId < 1 || valueId < 1) return;
    int made = 0;
    XILINS(XMW.where, XASSGN, leftId, valueId, 0, XMW.outer, made);
    if (!xilSlot(made)) return;
    XMW.sclTok = NTEMP;
    XMW.sclPnt = xt;
    // ABS of the element is held in XT already.
    XMW.absScalar = false;
    result = 0;
}

void IXMXRV() {
    Trace trace{"IXMXRV"};
    const bool less = XMW.relation == NLT || XMW.relation == NLE;
    const bool minimum = less == (XMW.orientation == 0);
    XMW.kind = minimum ? 1 : 2;
    if (XMW.vecTok == NVECC && XMW.vecPnt >= 1 && XMW.vecPnt <= ARTB.count && XMW.vecPnt <= ARTB_MAX) {
        const int a = XMW.vecPnt;
        const int vd = ARTB.VD[a];
        XMW.sub = vd >= 1 && vd <= ARTB_DIMS ? ARTB.SS[vd][a] : 0;
        XMW.stride = ARTB.ST[a];
    } else {
        XMW.sub = XMW.stride = sotbOne();
    }
}

void IXMXDG(int& result) {
    Trace trace{"IXMXDG"};
    result = 1;
    const bool max = XMW.kind == 2;
    if (OPT.OLDNEWMODE && bitOn(PHW.RWMASK, max ? RW_MAX : RW_MIN)) return;
    // The extreme of ABS(v) taken against ABS(X) gives no value for X.
    if (XMW.absScalar || (XMW.absFlag && !XMW.absUpdate)) return;
    // MAX(MAXVAL(v), X) or MIN(MINVAL(v), X).
    Str r = vectorWith(max ? NRMAXV : NRMINV);
    r.add(XMW.sclTok, XMW.sclPnt);
    r.add(max ? NMAX : NMIN, 0);
    const int d = XMW.defining;
    const int id = storeTokens(r);
    if (id < 1) return;
    if (!dissolve()) {
        RUN.GIVEUP = true;
        return;
    }
    XILMOD(d, XVASGN, XIL.P1[d], id, 0, XMW.outer);
    if (XMW.outer != 0) {
        TREBLD(r.tok.data(), r.pnt.data(), r.n(), 0);
        const int node = TREE.ROOT;
        const int red = isTreeNode(node) ? TREE.LEFT[node] : 0;
        if (!isTreeNode(red) || TREE.VARIETY[red] != (max ? NRMAXV : NRMINV)) {
            internal("IXMXDG");
            RUN.GIVEUP = true;
            return;
        }
        MSKRDC(d, 0, 0, red);
        if (RUN.GIVEUP) return;
        static std::int32_t tok[2502], pnt[2502];
        int len = 0;
        TRETRV(TREE.ROOT, tok, pnt, len, 2500);
        if (len < 1) return;
        XILMOD(d, XVASGN, XIL.P1[d], EXPADD(len, tok, pnt), 0, XIL.CD[d]);
        TREE.NODCNT = 0;
        TREE.ROOT = 0;
    }
    result = 0;
}

namespace {

// The location statement d under an enclosing WHERE: its MAXLOC or MINLOC
// (token loc, the root of its right side) gets the mask of the blocks
// around it and d leaves them. The id of ANY(mask), 0 when no mask was
// attached, -1 on failure (the loop is given up).
int maskLocation(int d, int loc) {
    const Str r = exprTokens(XIL.P2[d]);
    TREBLD(r.tok.data(), r.pnt.data(), r.n(), 0);
    const int red = TREE.ROOT;
    if (!isTreeNode(red) || TREE.VARIETY[red] != loc) {
        internal("IXMXGN-330", MSG_F);
        RUN.GIVEUP = true;
        return -1;
    }
    MSKRDC(d, d, d, red);
    if (RUN.GIVEUP) return -1;
    static std::int32_t tok[2502], pnt[2502];
    int len = 0;
    TRETRV(TREE.ROOT, tok, pnt, len, 2500);
    if (len < 1) {
        RUN.GIVEUP = true;
        return -1;
    }
    XILMOD(d, XVASGN, XIL.P1[d], EXPADD(len, tok, pnt), 0, XIL.CD[d]);
    int any = 0;
    if (TREE.VARIETY[red] != loc && isTreeNode(TREE.RIGHT[red])) {
        len = 0;
        TRETRV(TREE.RIGHT[red], tok, pnt, len, 2500);
        if (len < 1 || len >= 2500) {
            RUN.GIVEUP = true;
            return -1;
        }
        tok[++len] = NRANY;
        pnt[len] = 0;
        any = EXPADD(len, tok, pnt);
    }
    TREE.NODCNT = 0;
    TREE.ROOT = 0;
    return any;
}

}  // namespace

void IXMXGN(int& result) {
    Trace trace{"IXMXGN"};
    result = 1;
    const int L = DOTB.DOCUR;
    // MAXLOC and MINLOC give the first of equal extremes, the loop with
    // .GE. or .LE. the last: only the strict comparisons are taken.
    if (XMW.relation != NGT && XMW.relation != NLT) return;
    const bool recordForm = !XMW.positionOnly;
    if ((recordForm && XMW.record == 0) || !doSlot(L)) return;
    // The one-element temporary must be declared: not where the
    // declarations are copied as written.
    if (OPT.OLDNEWMODE && !generatedNamesDeclared()) return;
    const int entry = XMW.indexEntry;
    if (recordForm && !ixSlot(entry)) return;
    const Str start = sotb(recordForm ? IXTB.IXSTRT[entry] : XMW.posStart);
    const Str step = sotb(recordForm ? IXTB.IXSTEP[entry] : XMW.posStep);
    const Str sub = sotb(XMW.sub), st = sotb(XMW.stride);
    if (start.n() < 1 || step.n() < 1 || sub.n() < 1 || st.n() < 1) return;
    if (XMW.vecTok == NVECC) {
        const int a = XMW.vecPnt;
        if (a < 1 || a > ARTB.count || a > ARTB_MAX || ARTB.NS[a] < 1 || ARTB.NS[a] > ARTB_DIMS) return;
        if (ARTB.VD[a] < 1 || ARTB.VD[a] > ARTB.NS[a]) return;
    }
    // KT receives MAXLOC or MINLOC of the vector (rank one): a scalar
    // temporary of one element, written bare where it is assigned and
    // with its subscript (1) elsewhere. K is the position as a scalar.
    const int kt = TMPENT(1, TINT, 0);
    if (kt < 1 || RUN.GIVEUP) return;
    BITSET(TMPTAB.SFLAG[kt], SFLAG_ONE_ELEMENT);
    const int k = TMPENT(1, TINT, 0);
    if (k < 1 || RUN.GIVEUP) return;

    // KT = MAXLOC(v); K = (KT(1) - 1 [+ strip offset]) * ST + SUB.
    Str ktLeft;
    ktLeft.add(NTEMP, kt);
    const Str locRight = vectorWith(XMW.kind == 2 ? NRMAXL : NRMINL);
    // On absolute values the element and the extreme are compared in ABS.
    Str kx;
    kx.add(NTEMP, kt);
    kx.add(NCONST, CT_INT_ONE);
    kx.add(NMINUS, 0);
    if (XMW.vecTok == NVECC) {
        kx.add(TK_STRIPOFF, 0);
        kx.add(NPLUS, 0);
    }
    if (!isOne(st)) {
        kx.append(st);
        kx.add(NTIMES, 0);
    }
    kx.append(sub);
    kx.add(NPLUS, 0);
    Str kLeft;
    kLeft.add(NTEMP, k);
    // The element at K, written like the vector operand.
    Str element;
    if (XMW.vecTok == NVECC) {
        const int a = XMW.vecPnt;
        element.add(NIDENT, ARTB.PT[a]);
        element.add(NLPRN, 0);
        for (int j = 1; j <= ARTB.NS[a]; ++j) {
            if (j > 1) element.add(NCOMMA, 0);
            if (j == ARTB.VD[a]) {
                element.add(NTEMP, k);
            } else {
                const Str s = sotb(ARTB.SS[j][a]);
                if (s.n() < 1) return;
                element.append(s);
            }
        }
        element.add(NRPRN, 0);
    } else {
        element.add(XMW.vecTok, XMW.vecPnt);
        element.add(NLPRN, 0);
        element.add(NTEMP, k);
        element.add(NRPRN, 0);
    }
    Str scalar;
    scalar.add(XMW.sclTok, XMW.sclPnt);
    Str compared = element, against = scalar;
    if (XMW.absFlag) compared.add(NABS, 0);
    if (XMW.absScalar) against.add(NABS, 0);
    Str test;
    test.append(XMW.orientation == 0 ? compared : against);
    test.append(XMW.orientation == 0 ? against : compared);
    test.add(XMW.relation, 0);
    Str updated = element;
    if (XMW.absUpdate) updated.add(NABS, 0);
    // IMAX = ((K [+ strip offset] - SUB) / ST) * step + start.
    Str pos;
    pos.add(NTEMP, k);
    if (XMW.vecTok == NTEMP) {
        pos.add(TK_STRIPOFF, 0);
        pos.add(NPLUS, 0);
    }
    const bool shift = !same(start, sub);
    if (shift) {
        pos.append(sub);
        pos.add(NMINUS, 0);
    }
    const bool scale = !same(step, st);
    if (scale && !isOne(st)) {
        pos.append(st);
        pos.add(NDIVID, 0);
    }
    if (scale && !isOne(step)) {
        pos.append(step);
        pos.add(NTIMES, 0);
    }
    if (shift) {
        pos.append(start);
        pos.add(NPLUS, 0);
    }
    Str index;
    index.add(NIDENT, XMW.indexSym);
    const int ids[] = {storeTokens(ktLeft), storeTokens(locRight), storeTokens(kLeft), clean(kx), storeTokens(test),
                       storeTokens(scalar), storeTokens(updated), storeTokens(index), clean(pos)};
    for (const int id : ids)
        if (id < 1) return;

    // From here on the block is rewritten; a failure gives the loop up.
    const int where = XMW.where;
    if (recordForm) {
        if (recordReadElsewhere(entry)) {
            Str rec;
            rec.add(NTEMP, -XMW.record);
            int made = 0;
            XILBEF(where, XVASGN, storeTokens(rec), XMW.maskExpr, 0, XIL.CD[where], made);
        } else {
            dropRecord();
        }
        XILDEL(XMW.first);
    }
    const int d = XMW.defining;
    if (!dissolve()) {
        RUN.GIVEUP = true;
        return;
    }
    XILMOD(d, XVASGN, ids[0], ids[1], 0, XMW.outer);
    // Under an enclosing WHERE the location is taken over its mask m, and
    // what follows stands under IF (ANY(m)): MAXLOC of no element is 0.
    int cd = XMW.outer, guard = 0, guardEnd = 0;
    if (XMW.outer != 0) {
        const int any = maskLocation(d, XMW.kind == 2 ? NRMAXL : NRMINL);
        if (any < 0) return;
        cd = XIL.CD[d];
        if (any > 0) {
            XILBEF(d, XTHEN, any, 0, 0, cd, guard);
            if (!xilSlot(guard)) {
                RUN.GIVEUP = true;
                return;
            }
            XIL.CD[d] = guard;
            cd = guard;
        }
    }
    int kStmt = 0, open = 0, update = 0, posStmt = 0, close = 0;
    XILINS(d, XASSGN, ids[2], ids[3], 0, cd, kStmt);
    if (xilSlot(kStmt)) XILINS(kStmt, XTHEN, ids[4], 0, 0, cd, open);
    // The position-only form has no extreme of its own to update.
    if (xilSlot(open) && recordForm) XILINS(open, XASSGN, ids[5], ids[6], 0, open, update);
    if (!recordForm) update = open;
    if (xilSlot(update)) XILINS(update, XASSGN, ids[7], ids[8], 0, open, posStmt);
    if (xilSlot(posStmt)) XILINS(posStmt, XENDIF, 0, 0, 0, open, close);
    if (!xilSlot(close)) {
        RUN.GIVEUP = true;
        return;
    }
    XIL.P2[open] = close;
    if (guard != 0) {
        XILINS(close, XENDIF, 0, 0, 0, guard, guardEnd);
        if (!xilSlot(guardEnd)) {
            RUN.GIVEUP = true;
            return;
        }
        XIL.P2[guard] = guardEnd;
    }
    BITSET(XIL.BITS1[posStmt], BITS1_REDUCTION);
    if (recordForm) IXTB.IXSYM[entry] = 0;
    BITSET(DO(DOBITS, L), DOBITS_REDUCTION);
    if (VCW.WHLNST) {
        for (int o = DO(POU, L), g = 0; doSlot(o) && g <= DOTB_MAX; o = DO(POU, o), ++g) DO(PRB, o) = 1;
        BITSET(DO(DODIRS, L), DIR_SELECT);
    }
    result = 0;
}

void IXMXMN(int first, int second, int& result) {
    Trace trace{"IXMXMN"};
    result = 1;
    resetExtremeWords();
    XMW.defining = first;
    XMW.where = second;
    if (!xilSlot(first) || !xilSlot(second)) return;
    IXMXWH(result);
    if (result != 0) return;
    if (XMW.positionOnly)
        IXMXON(result);
    else
        IXMXCH(result);
    if (result != 0) return;
    IXMXRV();
    const bool max = XMW.kind == 2;
    if (XMW.single) {
        if (bitOn(PHW.RWMASK, max ? RW_MAX : RW_MIN)) {
            result = 1;
            return;
        }
        IXMXDG(result);
    } else {
        IXMXGN(result);
    }
    if (xilSlot(VCW.MARK) && xilSlot(VCW.VBEND)) {
        const bool gaveUp = RUN.GIVEUP;
        WHRSET(VCW.MARK, XIL.NXT[VCW.VBEND], XIL.CD[VCW.MARK]);
        RUN.GIVEUP = RUN.GIVEUP || gaveUp;
    }
}

}  // namespace zolt
