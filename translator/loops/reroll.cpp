/*
 * Recognises a body whose c copies do together what one statement does over c times the elements,
 * and folds it into that statement. REROLL tests first and writes afterwards: its early returns
 * all lie before the first change to the array table, the index table, the entries or the loop
 * length. RERCMP compares two expressions token by token and leaves differing array references to
 * RERRAY, which asks DVDIFF for a distance of exactly one element. The new length goes into both
 * the DO table and the vectoriser's words.
 */
#include "loops/reroll.h"

#include <cstdlib>
#include <vector>

#include "core/artb.h"
#include "core/bits.h"
#include "loops/deptab.h"
#include "core/dotb.h"
#include "core/exptab.h"
#include "core/looprange.h"
#include "core/tokens.h"
#include "core/trace.h"
#include "core/xil.h"
#include "core/xiledit.h"
#include "flow/flowquery.h"
#include "loops/depstr.h"
#include "loops/lixaft.h"
#include "core/ixtab.h"
#include "core/order.h"
#include "core/repltk.h"
#include "loops/scaldep.h"
#include "loops/subdep.h"
#include "core/vecwords.h"

namespace zolt {

namespace {

std::size_t at(int k) { return static_cast<std::size_t>(k); }
bool entryOk(int e) { return e >= 1 && e <= ARTB.count && e <= ARTB_MAX; }

// Id 1 is answered here as the constant 1, without a lookup.
bool constOf(int id, int& v) {
    if (id == 1) {
        v = 1;
        return true;
    }
    return sotbIntConst(id, v);
}

// A scalar of the table whose value may be needed after the loop.
bool liveScalarAfter(int L) {
    if (IXTB.count < 2) return false;
    const int xed = DO(XED, L);
    const int block = xilSlot(xed) ? lowHalf(XIL.BB[xed]) : 0;
    for (int i = 1; i <= IXTB.count && i <= IXTB_MAX; ++i) {
        const int s = IXTB.IXSYM[i];
        if (s < 1 || s == DO(INDX, L)) continue;
        // With no block known for the end entry nothing can be shown dead, so the scalar counts as
        // live and the loop is left alone.
        if (block < 1 || !GFDED2(1, s, -block)) return true;
    }
    return false;
}

bool synchronised() {
    if (VCW.SYNCNT != 0) return true;
    for (int e = XIL.NXT[LRANGE.BEFORE], g = 0; xilSlot(e) && e != LRANGE.END && g <= XILT_MAX;
         e = XIL.NXT[e], ++g)
        if (XIL.OPR[e] == XAWAIT || XIL.OPR[e] == XADVCE) return true;
    return false;
}

int firstBodyEntry() {
    int e = xilSlot(LRANGE.BEFORE) ? XIL.NXT[LRANGE.BEFORE] : 0;
    for (int g = 0; xilSlot(e) && e != LRANGE.END && g <= XILT_MAX; e = XIL.NXT[e], ++g)
        if (XIL.OPR[e] != XNOOP && XIL.OPR[e] != XBGNVB) return e;
    return 0;
}

// The statements of the body, each the previous one advanced by one
// element; empty when the body is not of that form.
std::vector<int> unrolledStatements(int c) {
    std::vector<int> list;
    for (int e = XIL.NXT[LRANGE.BEFORE], g = 0; xilSlot(e) && e != LRANGE.END && g <= XILT_MAX;
         e = XIL.NXT[e], ++g) {
        const int op = XIL.OPR[e];
        if (op == XNOOP || op == XBGNVB) continue;
        if (op != XVASGN) return {};
        if (!list.empty()) {
            const int p = list.back();
            // Comparing neighbours is enough: with c = 4, three successive advances of one element
            // put the copies at offsets 0, 1, 2 and 3.
            if (RERCMP(XIL.P1[p], XIL.P1[e], c) != 1 || RERCMP(XIL.P2[p], XIL.P2[e], c) != 1) return {};
        }
        list.push_back(e);
        // This also turns away a negative step: with c = -4 the first statement already makes the
        // list longer than c.
        if (static_cast<int>(list.size()) > c) return {};
    }
    if (static_cast<int>(list.size()) != c) return {};
    return list;
}

// The reduction statement S = S + c terms; its group length (2 for sums,
// 4 for sums of products), 0 when it is not of that form.
int unrolledReduction(int stmt, int c) {
    if (!xilSlot(stmt) || (XIL.OPR[stmt] != XVASGN && XIL.OPR[stmt] != XASSGN)) return 0;
    // The block must end right after the statement, so nothing else in the body can depend on the
    // terms that are dropped.
    if (!xilSlot(XIL.NXT[stmt]) || XIL.OPR[XIL.NXT[stmt]] != XENDVB) return 0;
    const DepStr lhs = depFromExpr(XIL.P1[stmt]), rhs = depFromExpr(XIL.P2[stmt]);
    if (lhs.n < 1 || rhs.n < 1 || rhs.tok[1] != lhs.tok[1] || rhs.pnt[1] != lhs.pnt[1]) return 0;
    // Operators follow their operands, so S plus c terms is S, then "term +" c times, and products
    // are "a b * +". With c = 4 that is 9 tokens for sums and 17 for products.
    const int group = rhs.n == 2 * c + 1 ? 2 : rhs.n == 4 * c + 1 ? 4 : 0;
    if (group == 0) return 0;
    for (int g = 0; g < c; ++g) {
        // Token 1 is S, so group g starts at 2 + group * g: for products with c = 2 the groups
        // start at 2 and 6 and the string ends at 9.
        const int k = 2 + group * g;
        if (rhs.tok[at(k)] != NVECC || rhs.tok[at(k + group - 1)] != NPLUS) return 0;
        if (group == 4 && (rhs.tok[at(k + 1)] != NVECC || rhs.tok[at(k + 2)] != NTIMES)) return 0;
        if (g == 0) continue;
        const int references = group == 4 ? 2 : 1;
        // A reference is compared with the one in the same position of the previous group, so both
        // factors of a product must advance.
        for (int m = 0; m < references; ++m)
            if (RERRAY(rhs.pnt[at(k - group + m)], rhs.pnt[at(k + m)], c) != 1) return 0;
    }
    return group;
}

// The vectoriser's length list (the loop's length when it has none) times c.
DepStr longerLength(int L, int c) {
    // A loop of 25 iterations at step 4 gets length 100; a symbolic length becomes a product
    // string.
    DepStr len;
    if (VCW.VLEN >= 1 && VCW.VLEN <= VLIST_MAX)
        len = depFromTokens(VCW.VTOK, VCW.VPNT, VCW.VLEN);
    else
        len = depFromSotb(DO(VL, L));
    return depCombine(len, depConst(c), NTIMES);
}

}  // namespace

int RERRAY(int a, int b, int c) {
    if (!entryOk(a) || !entryOk(b)) return 0;
    if (ARTB.PT[a] != ARTB.PT[b] || ARTB.NS[a] != ARTB.NS[b] || ARTB.ST[a] != ARTB.ST[b] || ARTB.VD[a] != ARTB.VD[b])
        return 0;
    int v = 0;
    const DepStr stride = depFromSotb(ARTB.ST[a]);
    // One iteration must move exactly c elements, so that c copies one element apart fill the gap
    // with no hole or overlap.
    if (!depIntConst(stride, v) || v != c) return 0;
    const int vd = ARTB.VD[a];
    if (vd < 1 || vd > ARTB.NS[a] || vd > ARTB_DIMS) return 0;
    for (int d = 1; d <= ARTB.NS[a] && d <= ARTB_DIMS; ++d)
        if (d != vd && ARTB.SS[d][a] != ARTB.SS[d][b]) return 0;
    // The distance test works through DVW, which may hold the state of an analysis in progress, so
    // its words are put back.
    const DependenceWords saved = DVW;
    int distance = 0;
    const int r = DVDIFF(depFromSotb(ARTB.SS[vd][a]), depFromSotb(ARTB.SS[vd][b]), distance);
    DVW = saved;
    // The distance is a relative to b: A(I) against A(I+1) gives -1. The opposite order gives 1
    // and is refused.
    return (r == 1 || r == 3) && distance == -1 ? 1 : 0;
}

int RERCMP(int a, int b, int c) {
    const DepStr x = depFromExpr(a), y = depFromExpr(b);
    if (x.n < 1 || x.n != y.n) return 0;
    for (int k = 1; k <= x.n; ++k) {
        const int t = x.tok[at(k)];
        if (t != y.tok[at(k)]) return 0;
        if (x.pnt[at(k)] != y.pnt[at(k)]) {
            // A difference is allowed in array references alone; other scalars or constants must
            // match exactly.
            if (t != NVECC || RERRAY(x.pnt[at(k)], y.pnt[at(k)], c) != 1) return 0;
        } else if (t == NVECC || (t == NIDENT && x.pnt[at(k)] == 1)) {
            // A vector reference repeated unchanged did not advance with its copy: A(I) = B(I)
            // followed by A(I+1) = B(I) cannot become one statement.
            return 0;
        }
    }
    return 1;
}

void REROLL(int mode) {
    Trace trace{"REROLL"};
    const int L = DOTB.DOCUR;
    if (!doSlot(L) || !xilSlot(LRANGE.BEFORE) || !xilSlot(LRANGE.END)) return;
    // A value needed after the loop would get a wrong last value.
    if (BITTST(DO(DOBITS, L), DOBITS_DIRECTIVE_COUNT) || liveScalarAfter(L) || LIXAFT(L)) return;
    int c = 0;
    if (DO(INC, L) == 1 || !sotbIntConst(DO(INC, L), c) || std::abs(c) < 2) return;
    // The walk over the body last: most loops step by one.
    if (synchronised()) return;

    std::vector<int> statements;
    int reduction = 0, group = 0;
    if (mode == 1) {
        statements = unrolledStatements(c);
        if (statements.empty()) return;
    } else {
        reduction = firstBodyEntry();
        group = unrolledReduction(reduction, c);
        if (group == 0) return;
    }
    // Every stride must stay a whole number of elements.
    for (int e = 1; e <= ARTB.count && e <= ARTB_MAX; ++e) {
        int v = 0;
        // A stride smaller than c would divide to 0, which would make the reference stand still.
        if (ARTB.ST[e] != 0 && (!sotbIntConst(ARTB.ST[e], v) || v / c == 0)) return;
    }
    for (int i = 1; i <= IXTB.count && i <= IXTB_MAX; ++i) {
        int v = 0;
        if (IXTB.IXSTEP[i] != 0 && (!constOf(IXTB.IXSTEP[i], v) || v / c == 0)) return;
    }
    // The new length is built and stored before anything is rewritten, so a string too long for
    // VTOK and VPNT leaves the loop as it was.
    const DepStr length = longerLength(L, c);
    if (length.n < 1 || length.n > VLIST_MAX) return;
    const int newLength = depToSotb(length);
    if (newLength < 1) return;

    // The tests above have already shown these strides constant; a stride of 4 with c = 4 becomes
    // 1.
    for (int e = 1; e <= ARTB.count && e <= ARTB_MAX; ++e) {
        int v = 0;
        if (ARTB.ST[e] != 0 && sotbIntConst(ARTB.ST[e], v)) ARTB.ST[e] = depToSotb(depConst(v / c));
    }
    for (int i = 1; i <= IXTB.count && i <= IXTB_MAX; ++i) {
        int v = 0;
        if (IXTB.IXSTEP[i] == 0 || !constOf(IXTB.IXSTEP[i], v)) continue;
        const DepStr step = depConst(v / c);
        IXTB.IXSTEP[i] = depToSotb(step);
        DepStr start = depFromSotb(IXTB.IXSTRT[i]);
        // A start string that begins with the scalar itself and has a constant just before its
        // final token holds the old step there: K 4 + with c = 4 becomes K 1 +.
        if (i >= 2 && start.n >= 2 && start.tok[1] == NIDENT && start.pnt[1] == IXTB.IXSYM[i] &&
            start.tok[at(start.n - 1)] == NCONST) {
            start.pnt[at(start.n - 1)] = step.pnt[1];
            IXTB.IXSTRT[i] = depToSotb(start);
        }
    }

    if (mode == 1) {
        // The first copy stays; everything from its successor to the entry before LRANGE.END goes.
        const int first = XIL.NXT[statements.front()], last = XIL.LST[LRANGE.END];
        if (first != LRANGE.END) {
            for (int e = first, g = 0; xilSlot(e) && g <= XILT_MAX; e = XIL.NXT[e], ++g) {
                // The dependence links are found through the operands of P1 and P2, so they are
                // dropped before XILDLR deletes the entries.
                DDRELK(XIL.P1[e], e, 0, 1);
                DDRELK(XIL.P2[e], e, 0, 2);
                if (e == last) break;
            }
            XILDLR(first, last);
        }
    } else {
        DepStr rhs = depFromExpr(XIL.P2[reduction]);
        // The references of the groups dropped no longer read there.
        for (int k = 2 + group; k <= rhs.n; ++k)
            if (rhs.tok[at(k)] == NVECC && entryOk(rhs.pnt[at(k)])) DDRELS(ARTB.RH[rhs.pnt[at(k)]], reduction, 0);
        // S and its first group remain: 3 tokens for a sum, 5 for a sum of products.
        rhs.n = 1 + group;
        XIL.P2[reduction] = EXPADD(rhs.n, rhs.toks(), rhs.pnts());
    }

    // DO(VL, L) and the VCW list must describe the same length, so they are replaced together.
    DO(VL, L) = newLength;
    VCW.VLEN = length.n;
    for (int k = 1; k <= length.n; ++k) {
        VCW.VTOK[k] = length.tok[at(k)];
        VCW.VPNT[k] = length.pnt[at(k)];
    }
    BITSET(DO(DOBITS, L), DOBITS_COUNT_VL);
    BITSET(DO(DOBITS, L), DOBITS_BRACKET);
}

}  // namespace zolt
