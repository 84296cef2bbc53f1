/*
 * Decides whether array references in the current loop, DOTB.DOCUR, can conflict between
 * iterations. DVANLZ walks the chains of reference entries linked through ARTB.LK, hands each
 * eligible pair to testPair, and passes what is not proved independent to record, which has DVDLN8
 * and DVMARK judge it. Within a pair, subscripts are compared one dimension at a time by DVCOMP,
 * which relies on DVDIFF and falls back on DVCMPV when that is undecided. Side results travel in
 * the shared DVW record and are reset for each dimension, so they must be used before the next
 * comparison. RUN.GIVEUP ends the analysis from any depth.
 */
#include "loops/subdep.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "core/adtab.h"
#include "core/artb.h"
#include "core/bits.h"
#include "core/ctab.h"
#include "loops/deptab.h"
#include "core/dirhandlers.h"
#include "core/dotb.h"
#include "core/exptab.h"
#include "core/looprange.h"
#include "core/loopwords.h"
#include "core/msg.h"
#include "core/options.h"
#include "core/runstate.h"
#include "core/symbits.h"
#include "core/symtab.h"
#include "core/tmptab.h"
#include "core/tokens.h"
#include "core/trace.h"
#include "core/types.h"
#include "core/xil.h"
#include "expr/dimvalue.h"
#include "loops/arref.h"
#include "loops/depverd.h"
#include "loops/looppair.h"
#include "parser/equivalence.h"

namespace zolt {

// Carries side results past the return values: DVDIFF leaves LOFF, DVCOMP leaves OREL and OSGN,
// DVPINC leaves INCT, and testPair keeps the pair's UNK, BOTH and OACC.
DependenceWords DVW;

void resetDependenceWords() { DVW = DependenceWords{}; }

namespace {

// DVDIFF answers undecided when both strings together pass this size, and DVCMPV yields an empty
// string when a substitution would.
constexpr int COMPARE_TOKENS = 80;

bool symOk(int s) { return s >= 1 && s <= SYM_MAX; }
bool entryOk(int e) { return e >= 1 && e <= ARTB.count && e <= ARTB_MAX; }
int loopNow() { return DOTB.DOCUR; }
int loopIndex() { return doSlot(loopNow()) ? DO(INDX, loopNow()) : 0; }

// Relation codes used throughout: for a distance first minus second, 1 means the first lies below,
// 2 equal, 3 above. Subscripts 5 and 3 give distance 2 and so code 3. Code 4, undecided, is
// produced elsewhere.
int classify(int d) { return d > 0 ? 3 : d == 0 ? 2 : 1; }

std::size_t at(int k) { return static_cast<std::size_t>(k); }

// The order of the two loops does not matter; a pair matches whichever of them is recorded as the
// later one.
bool partnerLoops(int a, int b) {
    for (int k = 1; k <= LPM.count && k <= LOOPPAIR_MAX; ++k)
        if ((LPM.LATER[k] == a && LPM.PARTNER[k] == b) || (LPM.LATER[k] == b && LPM.PARTNER[k] == a)) return true;
    return false;
}

// Equal tokens and operand words; loop indices of paired loops count as
// equal in whole-nest mode.
bool sameTokens(const DepStr& a, int fa, const DepStr& b, int fb, int n) {
    const bool paired = DVW.WHLNST && LPM.count > 0;
    for (int k = 0; k < n; ++k) {
        const int ta = a.tok[at(fa + k)], tb = b.tok[at(fb + k)];
        const int pa = a.pnt[at(fa + k)], pb = b.pnt[at(fb + k)];
        if (ta != tb) return false;
        if (pa == pb) continue;
        if (paired && ta == TK_LOOPIDX1 && partnerLoops(pa, pb)) continue;
        return false;
    }
    return true;
}

// Leaves v untouched on failure, so callers may read it only after a true result.
bool intConstToken(int tok, int pnt, int& v) {
    if (tok != NCONST || pnt < 1 || pnt > CTAB_MAX || !ctIsInt(pnt)) return false;
    v = ctValue(pnt);
    return true;
}

bool isSum(int t) { return t == NPLUS || t == NMINUS; }

// The loop's length as a constant.
bool constantLength(int loop, int& n) {
    // A loop without a valid slot passes operand 0; a false result means that n must not be relied
    // on.
    return sotbIntConst(doSlot(loop) ? DO(VL, loop) : 0, n);
}

// Relation restrictions on loops that enclose loops.
int restrict(int r, int distance, const DepStr& a) {
    if (r != 1 && r != 3) return r;
    const int L = loopNow();
    if (!doSlot(L) || DO(NST, L) <= 1) return r;
    if (DVW.QUERY) {
        for (int k = 1; k <= a.n; ++k) {
            if (a.tok[at(k)] != NIDENT) continue;
            const int s = a.pnt[at(k)];
            // The queried loop and the loops inside it.
            for (int l = L, g = 0; doSlot(l) && g <= DOTB_MAX; l = DO(NEXT, l), ++g) {
                if (DO(INDX, l) == s) {
                    int n = 0;
                    // The first index found decides. With a constant length of 10, distance 11
                    // keeps the order and distance 10 becomes 4; a symbolic length also gives 4.
                    return constantLength(l, n) && std::abs(distance) > n ? r : 4;
                }
                if (l == DOINNR(L)) break;
            }
        }
    }
    if (OPT.OLDNEWMODE && !OPT.LOOPOPTFIRST && DVW.WHLNST) {
        for (int k = 1; k <= a.n; ++k) {
            if (a.tok[at(k)] != TK_LOOPIDX1) continue;
            int n = 0;
            // Here a distance equal to the length is enough, unlike the query case above: length
            // 10 and distance 10 keep the order.
            return constantLength(a.pnt[at(k)], n) && std::abs(distance) >= n ? r : 4;
        }
    }
    return r;
}

// Yields 0 for an empty list or an invalid statement, which DVARCN reads as "no such access".
int firstSeq(std::int32_t head) {
    const int e = ddlSlot(head) ? DDL.POINT[head] : 0;
    return xilSlot(e) ? SEQ(e) : 0;
}

int listCount(std::int32_t head) {
    int n = 0;
    // The step counter bounds the walk, so a damaged or circular list still ends.
    for (int l = head, g = 0; ddlSlot(l) && g <= DDL_MAX; l = DDL.NEXT[l], ++g) ++n;
    return n;
}

// The declared lower bound of dimension d is the constant 1.
bool lowerBoundOne(int array, int d) {
    if (!symOk(array)) return false;
    int p = SYM.Ptkd[array];
    // A positive PSTRT in the header entry redirects to another descriptor, whose dimension
    // entries are then used.
    if (p >= 1 && p <= ADTAB_MAX && ADTAB.PSTRT[p] > 0) p = ADTAB.PSTRT[p];
    if (p < 1 || p + d > ADTAB_MAX) return false;
    const int ref = ADTAB.PSTRT[p + d];
    return ref >= 1 && ref <= CTAB_MAX && ctIsInt(ref) && ctValue(ref) == 1;
}

// The declared layout of an array when every extent and bound is an
// integer constant.
struct Layout {
    int rank = 0;
    int extent[8] = {}, lower[8] = {}, cumulative[8] = {};
    long long elements = 0;
};

// Fails on the first dimension that is not constant, and out is then only partly filled. Extents
// 10 and 20 give cumulative sizes 1 and 10 and 200 elements.
bool constantLayout(int array, Layout& out) {
    if (!symOk(array)) return false;
    int p = SYM.Ptkd[array];
    if (p >= 1 && p <= ADTAB_MAX && ADTAB.PSTRT[p] > 0) p = ADTAB.PSTRT[p];
    if (p < 1 || p > ADTAB_MAX) return false;
    out.rank = NDIM(p);
    if (out.rank < 1 || out.rank > 7 || p + out.rank > ADTAB_MAX) return false;
    long long size = 1;
    for (int d = 1; d <= out.rank; ++d) {
        const int e = dimensionConstant(ADTAB.PDIM[p + d]), l = dimensionConstant(ADTAB.PSTRT[p + d]);
        if (e < 1 || l < 1) return false;
        out.extent[d] = ctValue(e);
        out.lower[d] = ctValue(l);
        if (out.extent[d] < 1) return false;
        out.cumulative[d] = static_cast<int>(size);
        size *= out.extent[d];
        // The cap keeps each cumulative size within int and the next product within long long.
        if (size > (1LL << 30)) return false;
    }
    out.elements = size;
    return true;
}

int equivalenceOffset(int s, int& cls) {
    int found = 0, offset = 0;
    for (int k = 1; k <= EQVT.NEQ && k <= EQVTAB_MAX; ++k) {
        if (EQVT.SYM[k] != s) continue;
        ++found;
        cls = EQVT.CLASS[k];
        offset = EQVT.OFFSET[k];
    }
    // A symbol listed more than once has no single position, so it gets class 0 just as an
    // unlisted one does.
    if (found != 1) cls = 0;
    return offset;
}

int elementBits(int s) {
    if (!symOk(s)) return 0;
    // Equivalence offsets are compared with this size, so it is given in bits; 0 means that the
    // size is unknown.
    const int bytes = typeBytes(SYM.Ty[s]);
    return bytes > 0 ? bytes * 8 : 0;
}

// The right-hand side of a statement is exactly the element operand.
bool rhsIsElement(int stmt, int entry) {
    const DepStr r = depFromExpr(XIL.P2[stmt]);
    return r.n == 1 && r.tok[1] == NARRCN && r.pnt[1] == entry;
}

// Records the dependence of a pair (or a conflict that reordering may
// remove); true when the analysis ends.
bool record(int a, int b, bool dependent, bool reorderable, int direction) {
    int status = 0;
    DVDLN8(a, b, dependent, reorderable, direction, status);
    if (status == 1 || RUN.GIVEUP) return RUN.GIVEUP;
    DVMARK(a, b, DVW.KEEPGO, status);
    if (status == 1) return true;
    if (status == 2) {
        const int L = loopNow();
        if (xilSlot(LRANGE.END)) messageAt(LRANGE.END, MSG_D, 62, " ", 0);
        if (doSlot(L)) DO(PRB, L) = PRB_DATADEP;
        // With KEEPGO set, the analysis of this loop still ends through the true result, but the
        // run as a whole is not given up.
        if (!DVW.KEEPGO) RUN.GIVEUP = true;
        return true;
    }
    return RUN.GIVEUP;
}

enum class Pair { Independent, Dependent, Reorderable, Stop };

// Proves a pair apart or classifies its conflict. One dimension that keeps the references apart is
// enough for independence and overrides a dependence noted in an earlier dimension, so the loop
// goes on after finding one.
Pair testPair(int a, int bIn, int& direction) {
    // A local copy, because DVEQOF may replace it with a scratch entry whose subscripts are
    // expressed in terms of the other array. The caller still records the original entry.
    int b = bIn;
    direction = 0;
    bool reorderable = false;
    startPairVerdicts();
    // References of two arrays of one EQUIVALENCE class.
    if (ARTB.PT[a] != ARTB.PT[b]) {
        int status = 0;
        DVEQOF(a, b, status);
        if (status == 1) return Pair::Independent;
        if (status == 2) return Pair::Dependent;
    }
    DVW.UNK = 2;
    DVW.OACC = DVW.OACS = 0;
    DVW.BOTH = false;
    // A negative VD gives no dimension for the ordinary comparison. With DEPCHK off the pair is
    // let through; with it on, DVINDR alone can prove independence, and only for equal subscript
    // counts other than 1.
    if (ARTB.VD[a] < 0 || ARTB.VD[b] < 0) {
        if (!OPT.DEPCHK) return Pair::Independent;
        int status = 0;
        if (ARTB.NS[a] != 1 && ARTB.NS[a] == ARTB.NS[b]) DVINDR(status, a, b);
        return status == 1 ? Pair::Independent : Pair::Dependent;
    }
    if (ARTB.NS[a] != ARTB.NS[b]) {
        DVW.UNK = 1;
        return Pair::Dependent;
    }
    DVW.UNK = 0;
    DVW.BOTH = ARTB.VD[a] == 0 && ARTB.VD[b] == 0;
    // Handles a case like A(I) = A(5): the fixed element is fetched once, by the one statement
    // that stores the varying reference, and is its whole right side. The iteration that reaches
    // A(5) writes its own value back, so the value fetched never changes.
    if ((ARTB.VD[a] > 0) != (ARTB.VD[b] > 0)) {
        const int v = ARTB.VD[a] > 0 ? a : b, e = v == a ? b : a;
        if (!ddlSlot(ARTB.LH[e]) && listCount(ARTB.RH[e]) == 1 && listCount(ARTB.LH[v]) == 1) {
            const int stmt = DDL.POINT[ARTB.RH[e]];
            if (stmt == DDL.POINT[ARTB.LH[v]] && xilSlot(stmt) && rhsIsElement(stmt, e)) return Pair::Independent;
        }
    }
    bool dependent = false;
    const bool oneLinear = BITTST(ARTB.FG[a], AF_LINEAR) != BITTST(ARTB.FG[b], AF_LINEAR);
    const bool anyLinear = BITTST(ARTB.FG[a], AF_LINEAR) || BITTST(ARTB.FG[b], AF_LINEAR);
    bool folded = false;
    for (int k = 1; k <= ARTB.NS[a] && k <= ARTB_DIMS; ++k) {
        DVW.REL = 2;
        DVW.DIST = 0;
        DVW.LOFF = 0;
        DVW.OREL = DVW.OSGN = 0;
        // Identical subscript numbers are equal without a comparison, and the defaults set just
        // above already say so.
        if (ARTB.SS[k][a] != ARTB.SS[k][b]) DVW.REL = DVCOMP(ARTB.SS[k][a], ARTB.SS[k][b], DVW.DIST);
        if (DVW.REL == 4) DVW.UNK = 1;
        int verdict = 0;
        const bool va = k == ARTB.VD[a], vb = k == ARTB.VD[b];
        if (va && vb) {
            int d = 0;
            bool r = false;
            verdict = DVVCVC(k, a, b, d, r);
            if (r) {
                reorderable = true;
                direction = d;
            }
        } else if (va || vb) {
            verdict = DVVCAC(k, a, b);
        } else {
            // In a dimension that neither reference varies in, a linear entry cannot be matched
            // with one that is not, so the conflict is assumed.
            if (oneLinear) {
                DVW.UNK = 1;
                return Pair::Dependent;
            }
            // A nonzero OREL means that both subscripts share an outer index. A(J) and A(J+1)
            // differ within one J but meet in another, so the relation is folded into OACC for
            // later use instead of proving independence.
            if (DVW.REL != 2 && DVW.OREL != 0) {
                if (!folded) {
                    DVW.OACC = DVW.OREL;
                    DVW.OACS = DVW.OSGN;
                    folded = true;
                } else if (DVW.OACC != DVW.OREL || DVW.OACS != DVW.OSGN) {
                    // Dimensions that disagree on relation or sign leave -1, no common direction.
                    DVW.OACC = -1;
                }
            } else if (DVW.REL == 1 || DVW.REL == 3) {
                return Pair::Independent;
            } else if (DVW.REL == 4) {
                DVCDSY(k, a, b);
            }
            // Asked once, at the last dimension, so that UNK already reflects all of them.
            if (DVW.BOTH && k == ARTB.NS[a]) DVARCN(k, a, b, verdict);
        }
        if (RUN.GIVEUP) return Pair::Stop;
        // Verdict 1 is a dependence of unknown extent and 2 a known one; 0 says nothing, and any
        // other value proves independence.
        if (verdict == 1) {
            DVW.UNK = 1;
            if (!anyLinear) {
                DVWAIT(a, b, k);
                if (DVV.WAITW != DVWAIT_NONE) DVWTV(a, b, k);
            }
            dependent = true;
        } else if (verdict == 2) {
            dependent = true;
        } else if (verdict != 0) {
            return Pair::Independent;
        }
    }
    // No dimension proved the two apart.
    if (dependent) return Pair::Dependent;
    return reorderable ? Pair::Reorderable : Pair::Independent;
}

}  // namespace

void DVANLZ() {
    Trace trace{"DVANLZ"};
    const int L = loopNow();
    if (!doSlot(L)) return;
    const bool savedDepchk = OPT.DEPCHK;
    // The fusion test works under its own checking option. The saved value is put back at the end,
    // so leaving the function early after this point would leak the change.
    if (DVW.FUSTEST) OPT.DEPCHK = OPT.DEPCHK_U;
    if (xilSlot(DO(XST, L))) XIL.CURLIN = LIN(DO(XST, L));
    DVW.CNT0 = DVW.CNT;
    startLoopVerdicts();
    int n = 0;
    DVW.VARL = !constantLength(L, n);
    DVW.INCT = false;
    {
        int inc = 0;
        // Only an increment that is not constant needs the evidence DVPINC collects.
        if (!sotbIntConst(DO(INC, L), inc)) DVPINC(DO(INC, L));
    }
    bool stop = false;
    const int count = std::min(ARTB.count, ARTB_MAX);
    std::vector<int> chain;  // one entry's chain at a time, the room kept
    for (int i = 1; i <= count && !stop; ++i) {
        const int array = ARTB.PT[i];
        if (symOk(array) && symBit(3, array, BS3NODEP)) continue;
        if (BITTST(DO(DOBIT3, L), DOBIT3_NODEP_LIST) && DVEXDR(array, DIREC_NODEPCHK) == 1) continue;
        if (OPT.DEPCHK && ddlSlot(ARTB.LH[i]) && ARTB.VD[i] < 0) {
            int status = 0;
            DVAUTO(i, status);
            // An entry can conflict with itself, since a store through uncertain subscripts may
            // hit one element twice.
            if (status == 1 && record(i, i, true, false, 0)) break;
            if (RUN.GIVEUP) break;
        }
        // A negative link marks an entry already handled as part of an earlier chain.
        if (ARTB.LK[i] < 0) continue;
        if (OPT.DEPCHK && OPT.EQVCHK) {
            DVEQAS(i);
            if (RUN.GIVEUP) break;
        }
        startChainVerdicts();
        chain.clear();
        // The members are gathered before any link is negated. The step bound ends a circular
        // chain.
        for (int e = i, g = 0; entryOk(e) && g <= ARTB_MAX; e = std::abs(ARTB.LK[e]), ++g) chain.push_back(e);
        for (std::size_t x = 0; x < chain.size() && !stop; ++x) {
            for (std::size_t y = x + 1; y < chain.size() && !stop; ++y) {
                const int a = chain[x], b = chain[y];
                const bool stored = ddlSlot(ARTB.LH[a]) || ddlSlot(ARTB.LH[b]);
                const bool usedA = ddlSlot(ARTB.LH[a]) || ddlSlot(ARTB.RH[a]);
                const bool usedB = ddlSlot(ARTB.LH[b]) || ddlSlot(ARTB.RH[b]);
                // Two fetches never conflict, and an entry with neither stores nor fetches takes
                // no part.
                if (!stored || !usedA || !usedB) continue;
                int direction = 0;
                const Pair p = testPair(a, b, direction);
                if (p == Pair::Stop || RUN.GIVEUP) {
                    stop = true;
                } else if (p != Pair::Independent) {
                    stop = record(a, b, p == Pair::Dependent, p == Pair::Reorderable, direction) || RUN.GIVEUP;
                }
            }
        }
        for (int e : chain)
            if (ARTB.LK[e] > 0) ARTB.LK[e] = -ARTB.LK[e];
    }
    if (!stop) finishLoopVerdicts();
    // Removes the visited marks. The breaks above also arrive here, so later users find positive
    // links even after an early end.
    for (int e = 1; e <= count; ++e) ARTB.LK[e] = std::abs(ARTB.LK[e]);
    OPT.DEPCHK = savedDepchk;
}

// Relates subscript a to b by the codes of classify, or 4. The distance means something only when
// a constant difference was found, and is forced to 0 for an undecided result.
int DVCOMP(int a, int b, int& distance) {
    DVW.OREL = 0;
    DVW.OSGN = 0;
    distance = 0;
    const int L = loopNow();
    int n = 0;
    if (doSlot(L) && !constantLength(L, n)) {
        // Number 1 stands for the constant one here, as in DVINDR, where a stride of 1 needs no
        // multiplication. It is taken as lying below a symbolic loop length.
        if (a == 1 && b == DO(VL, L)) return 1;
        if (b == 1 && a == DO(VL, L)) return 3;
    }
    const DepStr A = depFromSotb(a), B = depFromSotb(b);
    int r = DVDIFF(A, B, distance);
    if (DVW.WHLNST) {
        for (int k = 1; k <= A.n; ++k) {
            if (A.tok[at(k)] != TK_LOOPIDX1 || !depHas(B, TK_LOOPIDX1, A.pnt[at(k)])) continue;
            DVW.OREL = r;
            if (r == 2 || r == 4) {
                DVW.OSGN = 0;
            } else {
                // The coefficient of the index: its change from 0 to 1.
                const DepStr z = depConst(0), o = depConst(1);
                int c = 0;
                DepStr x = A, y = A;
                for (int m = 1; m <= x.n; ++m)
                    if (x.tok[at(m)] == TK_LOOPIDX1 && x.pnt[at(m)] == A.pnt[at(k)]) {
                        x.tok[at(m)] = NCONST;
                        x.pnt[at(m)] = z.pnt[1];
                        y.tok[at(m)] = NCONST;
                        y.pnt[at(m)] = o.pnt[1];
                    }
                depClean(x);
                depClean(y);
                DVW.OSGN = depDiff(y, x, c) == 1 ? (c >= 0 ? 1 : 2) : 3;
            }
            // Only the first index that both subscripts share is considered.
            break;
        }
    }
    // Second attempt for an undecided pair: if only one side holds an enclosing loop's index, its
    // extreme values may still lie wholly to one side of the other subscript. A result of 0 means
    // not applicable and keeps r.
    if (OPT.DEPCHK && r == 4 && doSlot(L)) {
        const int outer = DO(POU, L);
        if (doSlot(outer) && outer != 1 && DO(INDX, outer) >= 1) {
            int rel = 0;
            const int v = DVCMPV(A, B, NIDENT, 0, DO(INDX, outer), DO(INC, outer), DO(STR, outer), DO(END, outer),
                                 distance, rel);
            if (v > 0) r = v;
        } else if (DO(NST, L) > 1) {
            int rel = 0;
            const int v = DVCMPV(A, B, TK_LOOPIDX1, TK_LOOPIDX3, 0, 0, 0, 0, distance, rel);
            if (v > 0) r = v;
            if (v == 4) DVW.OREL = 4;
        }
    }
    if (r == 4) distance = 0;
    return r;
}

// Tries the cheap structural matches first and the symbolic ones last. Strings are in postfix
// order, so J+3 is J, 3, plus, and a trailing constant sits just before the final operator. LOFF
// is set when the gap involves the loop length.
int DVDIFF(const DepStr& A, const DepStr& B, int& distance) {
    distance = 0;
    int r = 4;
    if (A.n < 1 || B.n < 1 || A.n + B.n > COMPARE_TOKENS) return 4;
    const int L = loopNow();
    auto done = [&](int d) {
        distance = d;
        return restrict(classify(d), d, A);
    };
    int va = 0, vb = 0;
    if (A.n == 1 && B.n == 1 && intConstToken(A.tok[1], A.pnt[1], va) && intConstToken(B.tok[1], B.pnt[1], vb))
        return done(va - vb);
    // When neither reference varies in this loop but a loop index appears, only an exact match is
    // conclusive.
    if (DVW.BOTH) {
        bool index = false;
        for (int k = 1; k <= A.n; ++k) index = index || isLoopIndexToken(A.tok[at(k)]);
        if (index) return A.n == B.n && sameTokens(A, 1, B, 1, A.n) ? 2 : 4;
    }
    if (A.n == B.n) {
        if (sameTokens(A, 1, B, 1, A.n)) return restrict(2, 0, A);
        const int n = A.n;
        if (n >= 2 && sameTokens(A, 1, B, 1, n - 2) && isSum(A.tok[at(n)]) && isSum(B.tok[at(n)]) &&
            intConstToken(A.tok[at(n - 1)], A.pnt[at(n - 1)], va) &&
            intConstToken(B.tok[at(n - 1)], B.pnt[at(n - 1)], vb)) {
            // The operator supplies the sign: J-2 against J+1 gives -2 - 1 = -3, so the first lies
            // below.
            const int ca = A.tok[at(n)] == NPLUS ? va : -va, cb = B.tok[at(n)] == NPLUS ? vb : -vb;
            return done(ca - cb);
        }
    }
    const bool aLonger = A.n > B.n;
    const DepStr& lng = aLonger ? A : B;
    const DepStr& sht = aLonger ? B : A;
    if (lng.n != sht.n && sameTokens(lng, 1, sht, 1, sht.n)) {
        const int d = lng.n - sht.n;
        const int op = lng.tok[at(lng.n)];
        const DepStr len = depFromSotb(doSlot(L) ? DO(VL, L) : 0);
        // Longer = shorter op length: which one lies below.
        auto byLength = [&](int opTok) {
            // The result must describe A against B, so it flips when B is the longer string.
            const bool plus = opTok == NPLUS;
            return aLonger ? (plus ? 3 : 1) : (plus ? 1 : 3);
        };
        if (isSum(op) && len.n >= 1 && d == len.n + 1 && sameTokens(lng, sht.n + 1, len, 1, len.n)) {
            // The gap is the loop length and not a known number, so the distance stays 0 and LOFF
            // reports the kind of gap; DVRNGE relies on it.
            DVW.LOFF = 1;
            return restrict(byLength(op), 0, A);
        }
        int c = 0;
        if (isSum(op) && d == 2 && intConstToken(lng.tok[at(lng.n - 1)], lng.pnt[at(lng.n - 1)], c)) {
            const int signedC = op == NPLUS ? c : -c;
            // With A as J-4 and B as J the distance is -4; with the two exchanged it is 4.
            return done(aLonger ? signedC : -signedC);
        }
        const DepStr inc = depFromSotb(doSlot(L) ? DO(INC, L) : 0);
        // A trailing increment gives an order only after DVPINC has set INCT, since its sign is
        // otherwise unknown.
        if (isSum(op) && DVW.INCT && inc.n >= 1 && d == inc.n + 1 && DVDFND(lng, inc) == 0)
            return restrict(byLength(op), 0, A);
    }
    if (OPT.SYMSUBTEST && OPT.DEPCHK) {
        int d = 0;
        if (!depSame(A, B) && depDiff(A, B, d) == 1 && d != 0) return done(d);
    }
    const DepStr len = depFromSotb(doSlot(L) ? DO(VL, L) : 0);
    if (len.n >= 1) {
        for (int op : {NPLUS, NMINUS}) {
            if (A.n + len.n + 1 > COMPARE_TOKENS) break;
            const DepStr x = depCombine(A, len, op);
            if (x.n != B.n) continue;
            if (sameTokens(x, 1, B, 1, x.n)) {
                DVW.LOFF = 1;
                return restrict(op == NPLUS ? 1 : 3, 0, A);
            }
            if (!OPT.SYMSUBTEST) return 4;
            int d = 0;
            const int k = depDiff(x, B, d);
            // x is A moved by one loop length. For A = J and B = J+N+2 with length N, x minus B is
            // -2, so B lies at least a full length above A and the relation is 1. The minus case
            // mirrors this.
            if (k == 1 && (op == NPLUS ? d <= 0 : d >= 0)) {
                DVW.LOFF = 1;
                return restrict(op == NPLUS ? 1 : 3, 0, A);
            }
        }
    }
    if (OPT.SYMSUBTEST && OPT.DEPCHK) {
        int off = 0;
        r = AMBGSB(A, B, distance, off);
        if (off != 0) DVW.LOFF = 1;
        if (r != 4) return restrict(r, distance, A);
    }
    distance = 0;
    return 4;
}

// Compares strings when just one of them holds a certain operand, by putting the ends of its range
// in its place. With sym given it looks for that symbol, otherwise for a token between tokX and
// tokY. Returns 0 when the method does not apply and 4 when it applies but proves nothing.
int DVCMPV(const DepStr& A, const DepStr& B, int tokX, int tokY, int sym, int increment, int start, int end,
           int& distance, int& relation) {
    relation = 0;
    auto match = [&](int t, int p) {
        if (sym != 0) return (t == tokX || (tokY != 0 && t == tokY)) && p == sym;
        return t >= tokX && t <= std::max(tokX, tokY);
    };
    auto find = [&](const DepStr& s, int& t, int& p) {
        for (int k = 1; k <= s.n; ++k)
            if (match(s.tok[at(k)], s.pnt[at(k)])) {
                t = s.tok[at(k)];
                p = s.pnt[at(k)];
                return true;
            }
        return false;
    };
    int ta = 0, pa = 0, tb = 0, pb = 0;
    const bool inA = find(A, ta, pa), inB = find(B, tb, pb);
    // An operand on both sides or on neither gives no range to test.
    if (inA == inB) return 0;
    const DepStr& S = inA ? A : B;
    const DepStr& T = inA ? B : A;
    const int tok = inA ? ta : tb, pnt = inA ? pa : pb;
    auto put = [&](const DepStr& value) {
        DepStr out;
        int k = 0;
        for (int m = 1; m <= S.n; ++m) {
            if (S.tok[at(m)] == tok && S.pnt[at(m)] == pnt) {
                // An empty string signals that the substitution did not fit; the users below test
                // n for it.
                if (k + value.n > COMPARE_TOKENS) return DepStr{};
                for (int v = 1; v <= value.n; ++v) {
                    out.tok[at(++k)] = value.tok[at(v)];
                    out.pnt[at(k)] = value.pnt[at(v)];
                }
            } else {
                if (k + 1 > COMPARE_TOKENS) return DepStr{};
                out.tok[at(++k)] = S.tok[at(m)];
                out.pnt[at(k)] = S.pnt[at(m)];
            }
        }
        out.n = k;
        depClean(out);
        return out;
    };
    // The coefficient of the operand, when S is linear in it.
    const DepStr s0 = put(depConst(0)), s1 = put(depConst(1)), s2 = put(depConst(2));
    int c1 = 0, c2 = 0;
    // Equal steps from 0 to 1 and from 1 to 2 are required as the sign of linearity: 3*J+1 gives
    // 1, 4, 7 and passes, J*J gives 0, 1, 4 and fails.
    if (s0.n < 1 || s1.n < 1 || s2.n < 1 || depDiff(s1, s0, c1) != 1 || depDiff(s2, s1, c2) != 1 || c1 != c2)
        return 0;
    int sign = c1 >= 0 ? 1 : 2;
    DepStr low, high;
    if (sym != 0) {
        const int incSign = STRSGN(increment);
        if (incSign == 3) {
            sign = 3;
        } else {
            // From here on sign 1 means that the expression rises from start to end. A negative
            // coefficient with a negative increment rises too.
            sign = sign == incSign ? 1 : 2;
        }
        low = depFromSotb(start);
        high = depFromSotb(end);
    } else {
        // Without a symbol the operand is a loop number whose index is taken to run from 0 to its
        // length minus 1.
        low = depConst(0);
        const DepStr len = depFromSotb(doSlot(pnt) ? DO(VL, pnt) : 0);
        high = len.n >= 1 ? depCombine(len, depConst(1), NMINUS) : DepStr{};
    }
    if (sign == 3 || low.n < 1 || high.n < 1) return 4;
    for (int tryHigh = 0; tryHigh <= 1; ++tryHigh) {
        const DepStr x = put(tryHigh ? high : low);
        if (x.n < 1) continue;
        int d = 0;
        const int r = DVDIFF(x, T, d);
        if (r != 1 && r != 3) continue;
        // A rising expression is greatest at the end and least at the start, so only "end below"
        // or "start above" covers the whole range. With J from 1 to 10 against 11, the end value
        // 10 lies below, which settles it.
        const bool fits = sign == 1 ? ((tryHigh && r == 1) || (!tryHigh && r == 3))
                                    : ((tryHigh && r == 3) || (!tryHigh && r == 1));
        if (!fits) continue;
        distance = 0;
        // The test ran on the side holding the operand, so the relation is turned round when that
        // side is B.
        relation = inA ? r : (r == 1 ? 3 : 1);
        return relation;
    }
    relation = 4;
    return 4;
}

// Returns 0, not 1, on success: x must end in s followed by plus or minus. For J, K, plus and s =
// K, the comparison starts at token 2.
int DVDFND(const DepStr& x, const DepStr& s) {
    if (x.n < s.n + 1 || s.n < 1 || !isSum(x.tok[at(x.n)])) return 1;
    return sameTokens(x, x.n - s.n, s, 1, s.n) ? 0 : 1;
}

void DVPINC(int increment) {
    for (int e = 1; e <= ARTB.count && e <= ARTB_MAX; ++e) {
        const int v = ARTB.VD[e];
        if (v < 1 || v > ARTB_DIMS) continue;
        // A subscript that starts at a declared lower bound of 1 and steps by this increment can
        // only stay inside the array by going up, which is the evidence for treating the increment
        // as positive.
        if (ARTB.ST[e] == increment && ARTB.SS[v][e] == 1 && lowerBoundOne(ARTB.PT[e], v)) {
            DVW.INCT = true;
            return;
        }
    }
}

// Result 1 stands for a stride that is not negative, 2 for a negative one and 3 for unknown. A
// missing stride and the loop length itself count as 1.
int STRSGN(int stride) {
    const int L = loopNow();
    if (stride == 0 || (doSlot(L) && stride == DO(VL, L))) return 1;
    const DepStr s = depFromSotb(stride);
    if (s.n == 1 && s.tok[1] == NCONST) {
        int v = 0;
        if (!intConstToken(s.tok[1], s.pnt[1], v)) return 3;
        return v >= 0 ? 1 : 2;
    }
    const DepStr len = depFromSotb(doSlot(L) ? DO(VL, L) : 0);
    if (len.n < 1 || s.n < 1) return 3;
    // The full travel, length minus one times stride, may reduce to a constant although neither
    // factor is one; its sign then gives the direction.
    const DepStr m = depCombine(depCombine(len, depConst(1), NMINUS), s, NTIMES);
    int v = 0;
    if (!depIntConst(m, v)) return 3;
    return v < 1 ? 2 : 1;
}

// True only for a plain sum or product form that contains the current loop's index. Any other kind
// of token makes the answer 0, even if the index is present.
int DVIXDM(const DepStr& s) {
    const int index = loopIndex();
    bool has = false;
    for (int k = 1; k <= s.n; ++k) {
        const int t = s.tok[at(k)];
        if (t == NIDENT) {
            has = has || s.pnt[at(k)] == index;
            continue;
        }
        if (t != NCONST && t != NARRCN && t != NPLUS && t != NMINUS && t != NTIMES) return 0;
    }
    return has ? 1 : 0;
}

// Looks for one dimension that separates two references whose VD is negative; status 1 means
// found, 0 means nothing proved.
void DVINDR(int& status, int a, int b) {
    status = 0;
    const int index = loopIndex();
    // Accepts a subscript only if none of its operands can change with the loop: no vector
    // operand, no negative operand word and no loop index.
    auto free = [&](const DepStr& s) {
        for (int k = 1; k <= s.n; ++k) {
            const int t = s.tok[at(k)], p = s.pnt[at(k)];
            if (t == NVECC || (isOperandToken(t) && p < 0) || t == TK_LOOPIDX1 || (t == NIDENT && p == index))
                return false;
        }
        return true;
    };
    for (int k = 1; k <= ARTB.NS[a] && k <= ARTB_DIMS; ++k) {
        int d = 0;
        const int r = ARTB.SS[k][a] == ARTB.SS[k][b] ? 2 : DVCOMP(ARTB.SS[k][a], ARTB.SS[k][b], d);
        const DepStr x = depFromSotb(ARTB.SS[k][a]), y = depFromSotb(ARTB.SS[k][b]);
        if ((r == 1 || r == 3) && free(x) && free(y)) {
            status = 1;
            return;
        }
        // Rebuilds the varying subscript as start plus index times stride. If this equals the
        // other entry's expression, both reach the same element in the same iteration and no
        // other.
        if (r == 4 && (k == ARTB.VD[a] || k == ARTB.VD[b])) {
            const int v = k == ARTB.VD[a] ? a : b, u = v == a ? b : a;
            DepStr ix;
            ix.tok[1] = NIDENT;
            ix.pnt[1] = index;
            ix.n = 1;
            DepStr term = ix;
            if (ARTB.ST[v] != 1) term = depCombine(ix, depFromSotb(ARTB.ST[v]), NTIMES);
            const DepStr full = depCombine(depFromSotb(ARTB.SS[k][v]), term, NPLUS);
            if (full.n >= 1 && depToSotb(full) == ARTB.SS[k][u]) {
                status = 1;
                return;
            }
        }
        // Equal subscripts holding the loop index tie the pair to one iteration: A(K(I),I) and
        // A(M(I),I) can meet only for the same I.
        if (r == 2 && DVIXDM(x) == 1) {
            status = 1;
            return;
        }
    }
}

// Asks whether a store may hit the same element in two iterations, as A(K(I)) may when K repeats a
// value. Returning with status 0 means that a dimension, or the value stored, makes that harmless.
void DVAUTO(int e, int& status) {
    status = 0;
    if (LPW.TRIAL2 || LPW.ASDEPTEST || !entryOk(e) || !ddlSlot(ARTB.LH[e])) return;
    for (int k = 1; k <= ARTB.NS[e] && k <= ARTB_DIMS; ++k) {
        const DepStr s = depFromSotb(ARTB.SS[k][e]);
        if (DVIXDM(s) == 1) return;
        int count = 0, which = 0, whichTok = 0;
        for (int m = 1; m <= s.n; ++m) {
            const int t = s.tok[at(m)], p = s.pnt[at(m)];
            if (t == NVECC || (t == NTEMP && p < 0)) {
                ++count;
                which = p;
                whichTok = t;
            }
        }
        if (count != 1) continue;
        // A single index list marked as a permutation names different elements, so the stores do
        // not overlap. The temporary below is judged by its own mark.
        if (whichTok == NVECC && entryOk(which) && symOk(ARTB.PT[which]) && symBit(1, ARTB.PT[which], BS1PERM))
            return;
        if (whichTok == NTEMP && -which >= 1 && -which <= TMPARR_MAX && BITTST(TMPTAB.REFW[-which], REFW_PERMUTED))
            return;
    }
    if (listCount(ARTB.LH[e]) == 1 && !ddlSlot(ARTB.RH[e])) {
        const int stmt = DDL.POINT[ARTB.LH[e]];
        if (xilSlot(stmt)) {
            const DepStr r = depFromExpr(XIL.P2[stmt]);
            // Storing one constant or plain identifier repeatedly leaves the same value, so the
            // order of the stores does not matter.
            if (r.n == 1 && ((r.tok[1] == NIDENT && r.pnt[1] != loopIndex()) || r.tok[1] == NCONST)) return;
            if (r.n >= 1 && (r.tok[1] == NARRCN || r.tok[1] == NVECC) && r.pnt[1] == e) return;
        }
    }
    DVW.UNK = 2;
    status = 1;
}

// Gives up the run when a DSTB base shares the array's equivalence class and at least one of the
// two is stored.
void DVEQAS(int e) {
    if (!entryOk(e)) return;
    const int array = ARTB.PT[e];
    if (!symOk(array) || SYM.Equv[array] < 1) return;
    for (int d = 1; d <= DSTB.NUMB && d <= DSTB_MAX; ++d) {
        const int s = DSTB.BASE[d];
        if (!symOk(s) || SYM.Equv[s] != SYM.Equv[array]) continue;
        if (!ddlSlot(DSTB.LHS[d]) && !ddlSlot(ARTB.LH[e])) continue;
        const int store = ddlSlot(ARTB.LH[e]) ? DDL.POINT[ARTB.LH[e]] : 0;
        const int s1 = ddlSlot(DSTB.LHS[d]) ? DDL.POINT[DSTB.LHS[d]] : 0;
        const int s2 = ddlSlot(DSTB.RHS[d]) ? DDL.POINT[DSTB.RHS[d]] : 0;
        // Of the other item's store and fetch, the later statement is the one reported.
        const int other = xilSlot(s1) && xilSlot(s2) ? (SEQ(s1) >= SEQ(s2) ? s1 : s2) : xilSlot(s1) ? s1 : s2;
        const int first = xilSlot(store) ? store : other;
        // The line numbers go into LPW before the MESOUT call, which receives none as arguments.
        LPW.DEPLN1 = xilSlot(first) ? LIN(first) : XIL.CURLIN;
        LPW.DEPLN2 = xilSlot(other) ? LIN(other) : LPW.DEPLN1;
        MESOUT(MSG_D, 162, " ", array);
        RUN.GIVEUP = true;
        return;
    }
}

// Places two equivalenced arrays against each other. Status 1 means that their storage does not
// overlap, 2 that a conflict must be assumed, and 0 that testPair goes on, normally with b
// replaced by an entry in the first array's terms.
void DVEQOF(int a, int& b, int& status) {
    status = 2;
    const int sa = ARTB.PT[a], sb = ARTB.PT[b];
    int ca = 0, cb = 0;
    const int oa = equivalenceOffset(sa, ca), ob = equivalenceOffset(sb, cb);
    // Storage that cannot be placed is taken as shared.
    if (ca == 0 || cb == 0 || ca != cb) return;
    const int diff = oa - ob;
    const bool stored = ddlSlot(ARTB.LH[a]) || ddlSlot(ARTB.LH[b]);
    if (diff == 0 && stored && DVW.FUSTEST) {
        // The caller sees the zero status and goes on to its dimension loop, where RUN.GIVEUP
        // stops it.
        RUN.GIVEUP = true;
        status = 0;
        return;
    }
    Layout la, lb;
    const int bits = elementBits(sa), bitsB = elementBits(sb);
    if (!constantLayout(sa, la) || !constantLayout(sb, lb) || bits < 1 || bitsB < 1) return;
    if (la.rank != ARTB.NS[a] || lb.rank != ARTB.NS[b]) return;
    if (ARTB.NS[a] != ARTB.NS[b]) {
        status = 0;
        return;
    }
    if (la.elements > 1 && lb.elements > 1) {
        // The one with the larger offset starts first.
        const long long gap = std::llabs(static_cast<long long>(diff));
        const long long firstLength = (diff > 0 ? la.elements * bits : lb.elements * bitsB);
        // A first array of 100 elements of 32 bits fills 3200 bits, so a gap of 3200 or more keeps
        // the two apart.
        if (diff != 0 && gap >= firstLength) {
            status = 1;
            return;
        }
    }
    const int ns = ARTB.NS[a];
    // All extents but the last must agree, or a fixed storage offset would not be a fixed shift of
    // each subscript.
    for (int d = 1; d < ns; ++d)
        if (la.extent[d] != lb.extent[d]) return;
    if (bits != bitsB || diff % bits != 0) return;
    int shift[8] = {};
    int r = diff / bits;
    // Splits the offset in elements into one shift per dimension, last dimension first. With
    // extents 10 and 20 and an offset of 23, dimension 2 shifts by 2 and the remaining 3 goes to
    // dimension 1, before the lower bounds are allowed for. A negative offset gives negative parts
    // that still add up.
    for (int d = ns; d >= 2; --d) {
        const int q = r / lb.cumulative[d];
        r = r % lb.cumulative[d];
        shift[d] = q + la.lower[d] - lb.lower[d];
    }
    shift[1] = r + la.lower[1] - lb.lower[1];
    // The shifted subscripts go into the one scratch entry, leaving the real entry intact. It is
    // overwritten by the next call, so it serves only the current pair.
    const int m = ARTB_SCRATCH;
    artbCopy(b, m);
    for (int d = 1; d <= ns; ++d) {
        if (shift[d] == 0) continue;
        const DepStr s = depFromSotb(ARTB.SS[d][b]);
        int v = 0;
        DepStr t = depIntConst(s, v) ? depConst(v + shift[d]) : depCombine(s, depConst(shift[d]), NPLUS);
        const int id = depToSotb(t);
        // Status is still 2 and b unchanged here, so a failure counts as a conflict.
        if (id < 1) return;
        ARTB.SS[d][m] = id;
    }
    b = m;
    status = 0;
}

// Walks back from the loop's starting statement to the nearest directive of this kind and returns
// 1 if its list names the array.
int DVEXDR(int array, int kind) {
    const int L = loopNow();
    const int xdo = doSlot(L) ? DO(XST, L) : 0;
    for (int e = xilSlot(xdo) ? XIL.LST[xdo] : 0, g = 0; xilSlot(e) && g <= XILT_MAX; e = XIL.LST[e], ++g) {
        if (XIL.OPR[e] != XDIREC || XIL.P1[e] != kind) continue;
        // The nearest list is the loop's own; an earlier one spoke for an
        // earlier loop.
        return depHas(depFromExpr(XIL.P2[e]), NIDENT, array) ? 1 : 0;
    }
    return 0;
}

// Judges a pair that does not vary in the current loop: 2 keeps the dependence, 3 dismisses it.
void DVARCN(int, int a, int b, int& status) {
    status = 0;
    if (DVW.UNK != 0) {
        status = 2;
    } else if (!doSlot(loopNow()) || DO(NST, loopNow()) < 2) {
        status = 3;
    } else if (ARTB.NS[a] == 1 && (DVW.REL == 2 || DVW.REL == 4)) {
        auto earlier = [](int x, int y) { return x == 0 ? y : y == 0 ? x : std::min(x, y); };
        const int m1 = earlier(firstSeq(ARTB.LH[a]), firstSeq(ARTB.LH[b]));
        const int m2 = earlier(firstSeq(ARTB.RH[a]), firstSeq(ARTB.RH[b]));
        if (m1 == 0 || m2 == 0)
            status = 3;
        else if (m1 <= m2)
            status = DVW.REL == 2 || !BITTST(ARTB.FG[a], AF_OUTER) ? 3 : 2;
        else
            status = 2;
    } else {
        status = BITTST(ARTB.FG[a], AF_OUTER) || BITTST(ARTB.FG[b], AF_OUTER) ? 2 : 3;
    }
    if (status != 2) return;
    const int L = loopNow();
    if (ARTB.KD[a] == AK_PROMOTED || ARTB.KD[b] == AK_PROMOTED) {
        // A kept dependence on a promoted entry also rules out the enclosing loops as choices; the
        // walk stops before loop 1.
        for (int o = DO(POU, L), g = 0; doSlot(o) && o != 1 && g <= DOTB_MAX; o = DO(POU, o), ++g) {
            DO(PRB, o) = PRB_NOTCHOSEN;
            BITSET(DO(DOBITC, o), DOBITC_NO_CHOICE);
        }
    }
    if (BITTST(ARTB.FG[a], AF_OUTER) || BITTST(ARTB.FG[b], AF_OUTER)) BITSET(DO(DOBIT3, L), DOBIT3_OUTER_DEP);
}

// Returns 1 when x lies outside the span that starts at y and moves by s. For y = 1, s = 2 and
// length 5 the span ends at 9, so 10 is outside; 4 counts as inside although no step lands on it.
int DVRNGE(int x, int y, int s) {
    const DepStr X = depFromSotb(x), Y = depFromSotb(y), S = depFromSotb(s);
    int xv = 0, yv = 0, sv = 0;
    if (depIntConst(X, xv) && depIntConst(Y, yv) && depIntConst(S, sv)) {
        const int L = loopNow();
        int n = 0;
        // Without a usable length the far end is unknown, so only the side before the start can be
        // tested.
        if (!constantLength(L, n) || n <= 0) return sv >= 1 ? (xv < yv ? 1 : 0) : (yv < xv ? 1 : 0);
        const long long last = static_cast<long long>(n - 1) * sv + yv;
        if (sv >= 1) return xv < yv || xv > last ? 1 : 0;
        return yv < xv || xv < last ? 1 : 0;
    }
    int sv2 = 0;
    // For symbolic values a unit stride covers one loop length, and a nonzero LOFF says that the
    // subscripts are that far apart.
    return depIntConst(S, sv2) && (sv2 == 1 || sv2 == -1) && DVW.LOFF != 0 ? 1 : 0;
}

// Expects both strings as a constant times s with matching remainders, and returns 4 when the
// constants differ by at least m, otherwise -1. Constants 1 and 5 with m = 4 give 4.
int DVRNGES(const DepStr& a, const DepStr& b, const DepStr& s, int m) {
    if (a.n != b.n || a.n < s.n + 2 || s.n < 1) return -1;
    int ca = 0, cb = 0;
    if (!intConstToken(a.tok[1], a.pnt[1], ca) || !intConstToken(b.tok[1], b.pnt[1], cb)) return -1;
    for (int k = 1; k <= s.n; ++k)
        if (a.tok[at(k + 1)] != s.tok[at(k)] || b.tok[at(k + 1)] != s.tok[at(k)]) return -1;
    if (a.tok[at(s.n + 2)] != NTIMES || b.tok[at(s.n + 2)] != NTIMES) return -1;
    for (int k = s.n + 3; k <= a.n; ++k)
        if (a.tok[at(k)] != b.tok[at(k)]) return -1;
    return std::abs(static_cast<long long>(ca) - cb) >= m ? 4 : -1;
}

int DVLCM(int a, int b) {
    // Widened before taking the absolute value, because the most negative int has no positive
    // counterpart. A zero argument returns 0 and so never reaches the division.
    long long x = std::llabs(static_cast<long long>(a)), y = std::llabs(static_cast<long long>(b));
    if (x == 0 || y == 0) return 0;
    long long p = x, q = y;
    while (q != 0) {
        const long long t = p % q;
        p = q;
        q = t;
    }
    // Divides before multiplying to keep the intermediate small: 4 and 6 have the common divisor
    // 2, and 4 / 2 * 6 is 12.
    return static_cast<int>(x / p * y);
}

// Orders two references by their positions in the DDL lists. first and second are always set; the
// result is true only when the accesses of the two do not interleave.
bool DVCFCT(int a, int b, int& first, int& second) {
    auto head = [](std::int32_t h) { return ddlSlot(h) ? static_cast<int>(h) : 0; };
    auto tail = [](std::int32_t h) {
        int last = 0;
        for (int l = h, g = 0; ddlSlot(l) && g <= DDL_MAX; l = DDL.NEXT[l], ++g) last = l;
        return last;
    };
    const bool sa = ddlSlot(ARTB.LH[a]), sb = ddlSlot(ARTB.LH[b]);
    first = a;
    second = b;
    if (sa && sb) {
        if (head(ARTB.LH[b]) < head(ARTB.LH[a])) std::swap(first, second);
        const int lastStore = tail(ARTB.LH[first]), lastFetch = tail(ARTB.RH[first]);
        const int firstOther = head(ARTB.LH[second]);
        // The second reference's first store must not precede the last store or last fetch of the
        // first.
        if (firstOther < lastStore || (lastFetch != 0 && firstOther < lastFetch)) return false;
        if (ddlSlot(ARTB.RH[second])) return head(ARTB.RH[second]) >= lastStore;
        return true;
    }
    if (sa || sb) {
        const int st = sa ? a : b, fe = sa ? b : a;
        // A fetch that begins before the store makes the fetching entry first; its last fetch must
        // then come no later than the first store.
        if (head(ARTB.RH[fe]) != 0 && head(ARTB.RH[fe]) < head(ARTB.LH[st])) {
            first = fe;
            second = st;
            return tail(ARTB.RH[fe]) <= head(ARTB.LH[st]);
        }
        first = st;
        second = fe;
        return head(ARTB.RH[fe]) >= tail(ARTB.LH[st]);
    }
    // With no store on either side the order is immaterial, and the arguments keep their places.
    return true;
}

}  // namespace zolt
