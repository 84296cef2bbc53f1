/*
 * Judges whether two array references in the current loop can touch one element in a harmful
 * order, and acts on it. DVVCVC compares two vectors, DVVCAC a vector with a single element.
 * DVDLN8 takes such a verdict, finds a conflict class and the region of statements concerned, and
 * may reorder or split it. DVMARK reports what remains and has DVSYNC bracket the region with an
 * await and an advance, unless DVPOTL turns the pair into a run-time condition. DVW holds the
 * pair's words and DVV the loop's; the start routines clear DVV before the tests, and
 * finishLoopVerdicts combines the collected conditions.
 */
#include "loops/depverd.h"

#include <algorithm>
#include <cstdlib>

#include "core/adtab.h"
#include "core/artb.h"
#include "core/bits.h"
#include "core/ctab.h"
#include "loops/deptab.h"
#include "core/dotb.h"
#include "core/exptab.h"
#include "core/looprange.h"
#include "core/loopwords.h"
#include "core/msg.h"
#include "core/options.h"
#include "core/runstate.h"
#include "core/sftb.h"
#include "core/symtab.h"
#include "core/tmptab.h"
#include "core/tokens.h"
#include "core/trace.h"
#include "core/types.h"
#include "core/xil.h"
#include "core/xiledit.h"
#include "flow/flowquery.h"
#include "loops/doops.h"
#include "loops/peelblock.h"
#include "loops/mvsafe.h"
#include "loops/subdep.h"
#include "parser/equivalence.h"
#include "core/vecwords.h"

namespace zolt {

VerdictWords DVV;

void resetVerdictWords() { DVV = VerdictWords{}; }

namespace {

// Larger than any link number, so the first real head replaces it when a minimum is sought.
constexpr int LIST_HEAD_MAX = 99999;
constexpr int KIND_INDUCTION = 6;

// The statement of an array reference: its first store, else its first fetch.
int referenceStatement(int a) {
    if (!artbSlot(a)) return 0;
    for (const int head : {ARTB.LH[a], ARTB.RH[a]})
        if (ddlSlot(head) && xilSlot(DDL.POINT[head])) return DDL.POINT[head];
    return 0;
}

// Conflict classes by direction (1..18): order 1, then order 2.
constexpr int CONFLICT[2][19] = {
    {0, 0, 0, 2, 0, 0, 2, 2, 2, 2, 2, 2, 2, 2, 0, 0, 2, 0, 0},
    {0, 2, 2, 2, 2, 0, 0, 2, 0, 0, 0, 0, 2, 0, 0, 2, 2, 2, 2},
};

std::size_t at(int k) { return static_cast<std::size_t>(k); }
int loopNow() { return DOTB.DOCUR; }
bool symOk(int s) { return s >= 1 && s <= SYM_MAX; }

bool singleConst(int id, int& v) { return sotbIntConst(id, v); }

// Gives a link number, not a statement, and 0 for an empty list. The counter g ends the walk even
// if the links should form a ring.
int listTail(int head) {
    int last = 0;
    for (int l = head, g = 0; ddlSlot(l) && g <= DDL_MAX; l = DDL.NEXT[l], ++g) last = l;
    return last;
}

int listCount(int head) {
    int n = 0;
    for (int l = head, g = 0; ddlSlot(l) && g <= DDL_MAX; l = DDL.NEXT[l], ++g) ++n;
    return n;
}

int pointOf(int link) { return ddlSlot(link) ? DDL.POINT[link] : 0; }

bool linear(int e) { return BITTST(ARTB.FG[e], AF_LINEAR); }

// The element length in bytes of an array's type.
int elementBytes(int e) { return symOk(ARTB.PT[e]) ? typeBytes(SYM.Ty[ARTB.PT[e]]) : 0; }

// Relation of v's offset to e's subscript, from the pair's relation.
int relationFrom(int v, int a) {
    // REL is stated for a against b. When v is b the view turns round, so 1 and 3 change places,
    // while 2 (equal) and 4 (unknown) read the same from both sides.
    if (v == a) return DVW.REL;
    return DVW.REL == 1 ? 3 : DVW.REL == 3 ? 1 : DVW.REL;
}

// offset + (length - 1) * stride.
DepStr lastElement(int offset, int stride) {
    // Offset 5, length 10 and stride 2 give 5 + 9 * 2 = 23. Strides are SOTB ids, and id 1 is
    // taken as stride one, which needs no multiplication. Without a usable loop length the result
    // is empty, so callers test n first.
    const int L = loopNow();
    const DepStr len = depFromSotb(doSlot(L) ? DO(VL, L) : 0);
    if (len.n < 1) return DepStr{};
    const DepStr steps = depCombine(len, depConst(1), NMINUS);
    const DepStr span = stride == 1 ? steps : depCombine(steps, depFromSotb(stride), NTIMES);
    return depCombine(depFromSotb(offset), span, NPLUS);
}

// DVCOMP without touching the pair's words.
int compareKeep(int x, int y, int& distance) {
    const DependenceWords saved = DVW;
    const int r = DVCOMP(x, y, distance);
    const int rel = DVW.REL, dist = DVW.DIST;
    DVW = saved;
    DVW.REL = rel;
    DVW.DIST = dist;
    return r;
}

// Appends the part to a condition string; false when it does not fit.
bool appendPart(std::int32_t* tok, std::int32_t* pnt, int& len, const DepStr& part, bool joinAnd) {
    // Room is checked before the first token is written, so a refused part leaves the string as it
    // was. NAND goes after the part it joins: three tokens and a further part of three make seven.
    const int need = part.n + (joinAnd ? 1 : 0);
    if (len + need > DVCOND_MAX) return false;
    for (int k = 1; k <= part.n; ++k) {
        ++len;
        tok[len] = part.tok[at(k)];
        pnt[len] = part.pnt[at(k)];
    }
    if (joinAnd) {
        ++len;
        tok[len] = NAND;
        pnt[len] = 0;
    }
    return true;
}

bool sameString(const std::int32_t* t1, const std::int32_t* p1, int n1, const std::int32_t* t2,
                const std::int32_t* p2, int n2) {
    if (n1 != n2) return false;
    for (int k = 1; k <= n1; ++k)
        if (t1[k] != t2[k] || p1[k] != p2[k]) return false;
    return true;
}

// An array-table operand whose entry depends on an outer index.
bool outerElement(const std::int32_t* tok, const std::int32_t* pnt, int n) {
    for (int k = 1; k <= n; ++k)
        if (tok[k] == NARRCN && artbSlot(pnt[k]) && BITTST(ARTB.FG[pnt[k]], AF_OUTER)) return true;
    return false;
}

bool linked(int e) {
    // One neighbour pointing back is enough, since a statement at either end of the list has only
    // one.
    if (!xilSlot(e)) return false;
    const int p = XIL.LST[e], n = XIL.NXT[e];
    return (xilSlot(p) && XIL.NXT[p] == e) || (xilSlot(n) && XIL.LST[n] == e);
}

void giveUpDependent() {
    const int L = loopNow();
    if (doSlot(L)) DO(PRB, L) = PRB_DATADEP;
    if (!DVW.KEEPGO) RUN.GIVEUP = true;
}

}  // namespace

void startLoopVerdicts() {
    // The strings are cleared only when written: most loops write none.
    if (DVV.stringsWritten) DVV = VerdictWords{};
    // The scalar words are reset for every loop, the strings only if stringsWritten is set. Code
    // that writes a condition string must therefore set it, or old text outlives its loop.
    static_cast<VerdictScalars&>(DVV) = VerdictScalars{};
}

// DVMARK measures each later pair against these words; left over from another chain, they could
// make a new pair look covered already.
void startChainVerdicts() {
    DVV.REGION = false;
    DVV.REGFIRST = DVV.REGLAST = DVV.REGCLASS = 0;
}

namespace {

// A split prepared for a pair and not used: its assignment goes.
void dropSplitStatement() {
    if (xilSlot(DVV.SPLSTMT)) XILDEL(DVV.SPLSTMT);
    DVV.SPLSTMT = 0;
}

}  // namespace

// Must run before a pair's subscripts are tested, as DVCDSY appends to the strings. TOTAL and ONCE
// are left alone because they count for the whole loop. Clearing SPL1 is enough to cancel a split,
// since DVDLN8 wants both lengths.
void startPairVerdicts() {
    DVV.WLEN = DVV.WCNT = DVV.VLEN = 0;
    DVV.NESTFLAG = false;
    DVV.RECDIST = 0;
    DVV.SPL1 = 0;
    dropSplitStatement();
    DVW.CLAS = 0;
    DVW.FRST = DVW.LAST = 0;
}

void finishLoopVerdicts() {
    dropSplitStatement();
    const int L = loopNow();
    if (!doSlot(L)) return;
    if (OPT.CONDDEP && xilSlot(DVV.CHHEAD)) {
        int pdp = CMBCND(DVV.CHHEAD, DVV.CHTAIL, 2);
        int wait = DVV.WAITW;
        if (DVV.WAITW != DVWAIT_NONE) wait = CMBCND(DVV.CHHEAD, DVV.CHTAIL, 3);
        // A result of -1 is a failure and marks the loop dependent. If only the first fails, the
        // second stands in for it; if only the second fails, it becomes 0; if both fail, no
        // condition remains.
        if (pdp == -1 || wait == -1) {
            DO(PRB, L) = PRB_DATADEP;
            if (pdp == -1 && wait == -1) {
                pdp = wait = 0;
            } else if (pdp == -1) {
                pdp = wait;
            } else {
                wait = 0;
            }
            if (!DVW.WHLNST) RUN.GIVEUP = true;
        }
        DVV.PDP = pdp;
        DO(PDP, L) = pdp;
        DVV.WAITW = wait;
        if (pdp > 0) BITSET(DO(DOBITC, L), DOBITC_NO_CHOICE);
    }
}

// Non-zero means the distance is no multiple of the smaller stride, so the two never meet: strides
// 4 and 2 with distance 3 leave 1. Zero means undecided, as for strides 2 and 4 in that order,
// because the first must be a multiple of the second.
int DVNDIV(int a, int b, int distance) {
    int sa = 0, sb = 0;
    if (ARTB.ST[a] == 1 || ARTB.ST[b] == 1) return 0;
    if (!singleConst(ARTB.ST[a], sa) || !singleConst(ARTB.ST[b], sb)) return 0;
    // Zero strides are sorted out before the modulo divides by them, and long long keeps abs
    // defined for the lowest int.
    if (sa == 0 || sb == 0 || sa % sb != 0 || std::abs(static_cast<long long>(distance)) >= 1000000) return 0;
    return distance % std::min(sa, sb);
}

int DVDIFX(int k, int a, int b) {
    // One split is made for a loop; after that the answer is 0 at once, without a look at the
    // ranges.
    if (DVV.ONCE) return 0;
    int sa = 0, sb = 0, oa = 0, ob = 0, n = 0;
    const int L = loopNow();
    if (!doSlot(L) || !singleConst(ARTB.ST[a], sa) || !singleConst(ARTB.ST[b], sb) ||
        !singleConst(ARTB.SS[k][a], oa) || !singleConst(ARTB.SS[k][b], ob) || !singleConst(DO(VL, L), n))
        return 0;
    const long long la = static_cast<long long>(n - 1) * sa + oa, lb = static_cast<long long>(n - 1) * sb + ob;
    const long long loA = std::min<long long>(oa, la), hiA = std::max<long long>(oa, la);
    const long long loB = std::min<long long>(ob, lb), hiB = std::max<long long>(ob, lb);
    // With 10 iterations, 1 upward by 1 covers 1 to 10 and 20 downward by 1 covers 20 to 11, so 10
    // <= 11 answers 1. Touching ends count as apart too: strides of opposite sign reach a shared
    // end in the same iteration.
    if (hiA <= loB || hiB <= loA) return 1;
    if (!DVW.QUERY && !DVW.FUSTEST && std::abs(sa) == std::abs(sb) && DVW.DIST > 0) {
        const int s = std::abs(sa);
        // With stride 1, DIST 9 and 10 iterations, m is 10 / 2 = 5, giving parts of 5 and 5. Only
        // the lengths are stored here; DVDLN8 builds the two parts.
        const int m = (s + DVW.DIST) / (2 * s);
        const DepStr c1 = depConst(m), c2 = depConst(n - m);
        DVV.SPL1 = EXPADD(1, c1.tok.data(), c1.pnt.data());
        DVV.SPL2 = EXPADD(1, c2.tok.data(), c2.pnt.data());
        DVV.ONCE = true;
    }
    return 0;
}

// Handles one subscript at a time; the conditions of a pair are joined with NAND in both the wait
// and the advance string. A pair with a linear reference adds nothing.
void DVCDSY(int k, int a, int b) {
    Trace trace{"DVCDSY"};
    if (linear(a) || linear(b)) return;
    const bool first = DVV.WCNT == 0;
    ++DVV.WCNT;
    DepStr part = depFromSotb(ARTB.SS[k][a]);
    const DepStr y = depFromSotb(ARTB.SS[k][b]);
    // Without both offsets there is no condition, and the zeros make DVPOTL decline the pair.
    if (part.n < 1 || y.n < 1) {
        DVV.WLEN = DVV.WCNT = 0;
        return;
    }
    bool fits = part.n + y.n + 1 <= DVCOND_MAX;
    if (fits) {
        // part.n is the base of the index and so grows only after the copy. Offsets of 3 and 1
        // tokens give 5, with NEQ at the end.
        for (int m = 1; m <= y.n; ++m) {
            part.tok[at(part.n + m)] = y.tok[at(m)];
            part.pnt[at(part.n + m)] = y.pnt[at(m)];
        }
        part.n += y.n + 1;
        part.tok[at(part.n)] = NEQ;
        part.pnt[at(part.n)] = 0;
    }
    // The joining NAND counts from the second condition on. TOTAL is the budget for all pairs of
    // the loop, while WLEN and VLEN belong to this pair.
    const int added = part.n + (first ? 0 : 1);
    fits = fits && DVV.TOTAL + added <= DVCOND_TOTAL && DVV.WLEN + part.n + 1 <= DVCOND_MAX &&
           DVV.VLEN + part.n + 1 <= DVCOND_MAX;
    if (!fits) {
        // A condition is never cut short: the loop is given up.
        DVV.WLEN = DVV.WCNT = 0;
        giveUpDependent();
        return;
    }
    if (VCEXOT(part) != 4) {
        DVV.WLEN = DVV.WCNT = 0;
        return;
    }
    DVV.stringsWritten = true;
    appendPart(DVV.WTOK, DVV.WPNT, DVV.WLEN, part, DVV.WLEN > 0);
    appendPart(DVV.VTOK, DVV.VPNT, DVV.VLEN, part, DVV.VLEN > 0);
    DVV.TOTAL += added;
}

// Answers 4 when no token is found that can change within the loop, an empty string included, and
// -1 at the first one that can.
int VCEXOT(const DepStr& s) {
    for (int k = 1; k <= s.n; ++k) {
        const int t = s.tok[at(k)], p = s.pnt[at(k)];
        if (t == NIDENT) {
            const int e = dsEntry(p);
            // A definition list in DSTB means the scalar is stored in the loop; symbols of kind
            // KIND_INDUCTION are let through even so.
            if (e >= 1 && ddlSlot(DSTB.LHS[e]) && !(symOk(p) && SYM.Kd[p] == KIND_INDUCTION)) return -1;
        } else if (isLoopIndexToken(t) || t == NTEMP) {
            return -1;
        } else if (t == NARRCN && artbSlot(p) && BITTST(ARTB.FG[p], AF_OUTER)) {
            return -1;
        }
    }
    return 4;
}

// True when the two strings add up to zero, such as 2 and -2; a sum that does not simplify to a
// constant counts as false.
bool DVMNUS(int a, int b) {
    int v = 1;
    return depIntConst(depCombine(depFromSotb(a), depFromSotb(b), NPLUS), v) && v == 0;
}

// The sign of extent tells its kind: positive is a constant-table entry, negative the number of an
// extent string, zero none. The answer 1 means found equal, and doubt ends in 0.
int VLEQDM(int length, int extent) {
    if (extent == 0) return 0;
    const DepStr len = depFromSotb(length);
    if (len.n < 1) return 0;
    if (extent > 0) {
        int v = 0;
        return extent <= CTAB_MAX && ctIsInt(extent) && depIntConst(len, v) && v == ctValue(extent) ? 1 : 0;
    }
    DepStr ext;
    SFTGET(-extent, ext.tok.data(), ext.pnt.data(), ext.n);
    if (ext.n < 1) return 0;
    if (depSame(len, ext)) {
        for (int k = 1; k <= len.n; ++k) {
            // Identical tokens still do not count as equal if UTISUD answers true for a scalar
            // among them.
            const int p = len.pnt[at(k)];
            if (len.tok[at(k)] == NIDENT && UTISUD(p, 0, 0, 1)) return 0;
        }
        return 1;
    }
    if (len.n > 1) {
        // Strings written differently, such as N+1 and 1+N, can still have a difference of zero.
        int d = 1;
        depClean(ext);
        if (depDiff(len, ext, d) == 1 && d == 0) return 1;
    }
    return 0;
}

int DVVCAC(int k, int a, int b) {
    Trace trace{"DVVCAC"};
    // v is the reference whose vector runs in subscript k, e the single element. The answer 3
    // means no dependence is left between them, 1 and 2 that one stands.
    const int v = ARTB.VD[a] == k ? a : b, e = v == a ? b : a;
    const int L = loopNow();
    auto result = [&](int verdict) {
        // DVMARK later turns NESTFLAG into the outer-dependence bit of the loop.
        if (DVW.WHLNST && (verdict == 1 || verdict == 2)) DVV.NESTFLAG = true;
        return verdict;
    };
    const int s = STRSGN(ARTB.ST[v]);
    if (s == 3) return result(1);
    const int rel = relationFrom(v, a);
    // A vector that starts beyond the element and runs away from it never reaches it: upward from
    // 8 misses element 5, and so does downward from 3.
    if ((rel == 3 && s == 1) || (rel == 1 && s == 2)) return 3;
    if (DVRNGE(ARTB.SS[k][e], ARTB.SS[k][v], ARTB.ST[v]) == 1) return 3;
    // The element meets the vector only in the last iteration; safe only
    // when the element is not stored, and for an ascending vector.
    if (!OPT.OLDNEWMODE && !DVW.FUSTEST && !DVW.QUERY && s == 1 && !ddlSlot(ARTB.LH[e])) {
        const DepStr last = lastElement(ARTB.SS[k][v], ARTB.ST[v]);
        const DepStr x = depFromSotb(ARTB.SS[k][e]);
        if (last.n >= 1 && x.n >= 1) {
            // A last element of 10 against element 12 gives d = -2, so the vector stops short; 10
            // against 10 is the meeting in the last iteration.
            if (depSame(last, x)) return 3;
            int d = 0;
            if (depDiff(last, x, d) == 1 && d <= 0) return 3;
        }
    }
    if (DVW.REL == 4 || (DVW.VARL && std::abs(DVW.DIST) > 5)) return result(1);
    const int level = OPT.OPTLEVEL < 0 ? 3 : OPT.OPTLEVEL;
    // Peeling is tried after the range tests because it changes the loop, which they do not. If it
    // succeeds, the remaining iterations no longer meet the element.
    if (level >= 3 && !DVW.WHLNST && s == 1 && doSlot(L) && DO(NST, L) < 2 &&
        DVPEEL(DVW.REL, -DVW.DIST, v, k, e) == 1)
        return 3;
    if (e == a && ARTB.KD[e] == AK_STORE && ddlSlot(ARTB.LH[e])) {
        if (doSlot(L)) DO(PRB, L) = PRB_DATADEP;
        if (!DVW.WHLNST) RUN.GIVEUP = true;
    }
    return result(2);
}

// Answers 3 when the vectors never clash, 1 when a dependence must be assumed and 2 when no
// verdict can be given. 0 means nothing to order or, with reorderable set, that the order of the
// statements decides; direction then holds the code for dvConflictClass.
int DVVCVC(int k, int a, int b, int& direction, bool& reorderable) {
    Trace trace{"DVVCVC"};
    direction = 0;
    reorderable = false;
    const int L = loopNow();
    if (!doSlot(L)) return 2;
    if (DVW.OREL != 0) BITSET(DO(DOBIT3, L), DOBIT3_OUTER_DEP);
    if (linear(a) && linear(b) && DO(NST, L) > 1) return 1;
    const int sta = ARTB.ST[a], stb = ARTB.ST[b];
    const bool equal = sta == stb;
    int c = 0;
    // Equal strides from equal offsets meet in the same iteration, even though the stride's value
    // is not known.
    if (equal && sta != 1 && !singleConst(sta, c) && DVW.REL == 2) return 0;
    int n = 0;
    if (DVW.REL == 4 && equal && sta != 1 && singleConst(DO(VL, L), n) && n > 0 &&
        DVRNGES(depFromSotb(ARTB.SS[k][a]), depFromSotb(ARTB.SS[k][b]), depFromSotb(sta), n) == 4)
        return 3;
    // Distances count elements, so they say nothing when the two element lengths differ.
    if (elementBytes(a) != elementBytes(b)) return 1;
    int ignored = 0;
    const int rs = equal ? 2 : compareKeep(sta, stb, ignored);
    if (rs == 4) return 1;
    if (DVW.REL == 2 && rs == 2) return 0;
    int sa = 1, sb = 1;
    if (!equal) {
        sa = STRSGN(sta);
        sb = STRSGN(stb);
        if (sa == 3 || sb == 3) return 1;
    } else if (sta != 1) {
        sa = sb = STRSGN(sta);
        if (sa == 3) {
            // The sign of this stride is unknown, but with INCT set the loop's own increment is
            // taken as upward.
            if (DVW.INCT && sta == DO(INC, L))
                sa = sb = 1;
            else
                return 1;
        }
    }
    const int dist = DVW.DIST;
    if (dist != 0 && DVNDIV(a, b, dist) != 0) return 3;
    if (DVW.REL == 4) return 1;
    if (sa == sb) {
        // With stride one and length 10, offsets 1 and 11 cover 1 to 10 and 11 to 20, so a
        // distance of 10 is just enough.
        if (sta == 1 && stb == 1 && dist != 0 && singleConst(DO(VL, L), n) && n <= std::abs(dist)) return 3;
        // Both directions are asked, because a start outside the other's range may still belong to
        // a vector that runs into the other.
        if (DVRNGE(ARTB.SS[k][a], ARTB.SS[k][b], stb) == 1 && DVRNGE(ARTB.SS[k][b], ARTB.SS[k][a], sta) == 1)
            return 3;
        const int array = ARTB.PT[a];
        int p = symOk(array) ? SYM.Ptkd[array] : 0;
        if (p >= 1 && p <= ADTAB_MAX && ADTAB.PSTRT[p] > 0) p = ADTAB.PSTRT[p];
        const int extent = p >= 1 && p + k <= ADTAB_MAX ? ADTAB.PDIM[p + k] : 0;
        // A loop as long as the dimension leaves no room for two different offsets: with extent
        // 10, length 10 and stride one, starts at 1 and 2 reach 10 and 11. A warning is given and
        // the loop is ruled out.
        if (dist != 0 && k < ARTB.NS[a] && VLEQDM(DO(VL, L), extent) == 1) {
            messageAt(referenceStatement(a), MSG_W, 306, " ", array);
            if (DVW.QUERY) {
                RUN.GIVEUP = true;
            } else {
                DO(PRB, L) = PRB_NOTCHOSEN;
                BITSET(DO(DOBITC, L), DOBITC_NO_CHOICE);
                if (!DVW.KEEPGO) RUN.GIVEUP = true;
            }
            return 2;
        }
        reorderable = true;
        DVV.RECDIST = dist;
        // Packs three values into 1..18, with rs and REL from 1 to 3 and sa 1 or 2. Equal upward
        // strides with REL 3 give 6 + 3 + 9 - 12 = 6. A 4 in rs or REL was turned away above,
        // since it would run into the next code.
        direction = 3 * rs + DVW.REL + 9 * sa - 12;
        const bool anyLinear = linear(a) || linear(b);
        if (DVW.VARL && std::abs(dist) > 5 && !anyLinear) {
            // UNK = 1 marks the dependence as possible, not proved: DVMARK then reports it only
            // under DEPCHK, and DVPOTL may test it at run time.
            DVW.UNK = 1;
            DVWAIT(a, b, k);
            if (DVV.WAITW != DVWAIT_NONE) DVWTV(a, b, k);
        }
        if (!singleConst(sta, c)) {
            DVW.UNK = 1;
            if (!anyLinear) {
                DVWAIT(a, b, k);
                if (DVV.WAITW != DVWAIT_NONE) DVWTV(a, b, k);
            }
        }
        return 0;
    }
    const bool towards = (sb == 1 && DVW.REL == 3) || (sb == 2 && DVW.REL == 1);
    if (!towards) return 3;
    // DVDIFX can do more than answer: it may leave two split lengths, which DVDLN8 uses if the
    // pair ends as a dependence.
    if (dist != 0 && DVDIFX(k, a, b) == 1) return 3;
    DVVCXS(k, a, b);
    return 1;
}

int dvConflictClass(int d, int order) {
    // An unknown code or order gets 2, the highest class in the table, so doubt counts as a
    // dependence.
    if (d < 1 || d > 18 || order < 1 || order > 2) return 2;
    return CONFLICT[order - 1][d];
}

int DVCONF(int list1, int list2, int d, int& first, int& last) {
    const int h1 = list1, h2 = list2;
    const int t1 = listTail(list1), t2 = listTail(list2);
    int cls = 0;
    if (listCount(list1) == 1 && listCount(list2) == 1) {
        first = std::min(h1, h2);
        last = std::max(h1, h2);
        // Order 2 means list1 comes first. With d = 6, a store to element i+1 ahead of the fetch
        // of i gets 0; the fetch ahead of the store gets 2, since each iteration then needs the
        // one before.
        cls = dvConflictClass(d, h1 < h2 ? 2 : 1);
    } else {
        // The lists may interleave, so both orders are looked up and the higher class wins. With d
        // = 6, list1 at links 3 and 7 and list2 at 5, c1 is 0 and c2 is 2; the region 7 to 5 is
        // then swapped to 5 to 7.
        const int c1 = dvConflictClass(d, t2 <= h1 ? 1 : 2);
        const int c2 = dvConflictClass(d, h2 <= t1 ? 1 : 2);
        if (c1 == c2) {
            cls = c1;
            first = std::min({h1, h2, t1, t2});
            last = std::max({h1, h2, t1, t2});
        } else if (c2 < c1) {
            cls = c1;
            first = h1;
            last = t2;
        } else {
            cls = c2;
            first = t1;
            last = h2;
        }
        if (first > last) std::swap(first, last);
    }
    if (DVW.OACC > 0) {
        // Gets the REL part back from d: 6 gives 3 and 7 gives 1. The outcome replaces the class
        // found above, while first and last stay.
        const int m = d % 3 == 0 ? 3 : d % 3;
        if (DVW.OACC == m && DVW.OACS == d / 9 + 1) {
            cls = 0;
        } else {
            cls = 2;
            if (doSlot(loopNow())) BITSET(DO(DOBIT3, loopNow()), DOBIT3_OUTER_DEP);
        }
    }
    return cls;
}

// status 1 says the pair needs no further handling; with 0, CLAS, FRST and LAST are there for
// DVMARK to use.
void DVDLN8(int a, int b, bool dependent, bool reorderable, int d, int& status) {
    Trace trace{"DVDLN8"};
    status = 0;
    const int L = loopNow();
    if (!doSlot(L)) return;
    if (DO(PRB, L) == PRB_DATADEP) {
        // The loop is already dependent, so the region is its whole body and no list is searched.
        DVW.FRST = xilSlot(LRANGE.BEFORE) ? XIL.NXT[LRANGE.BEFORE] : 0;
        DVW.LAST = xilSlot(LRANGE.END) ? XIL.LST[LRANGE.END] : 0;
        if (DVW.CLAS < 1) DVW.CLAS = 2;
        return;
    }
    int first = 0, last = 0;
    if (dependent) {
        DVW.CLAS = 2;
        const bool sa = ddlSlot(ARTB.LH[a]), sb = ddlSlot(ARTB.LH[b]);
        // One store against fetches: a store at link 4 and fetches at 2 and 6 give 2 to 6. Link
        // numbers stand for statement order here.
        if (sa && !sb && listCount(ARTB.LH[a]) == 1) {
            first = std::min<int>(ARTB.LH[a], ARTB.RH[b]);
            last = std::max(static_cast<int>(ARTB.LH[a]), listTail(ARTB.RH[b]));
        } else if (sb && !sa && listCount(ARTB.LH[b]) == 1) {
            first = std::min<int>(ARTB.LH[b], ARTB.RH[a]);
            last = std::max(static_cast<int>(ARTB.LH[b]), listTail(ARTB.RH[a]));
        } else {
            first = LIST_HEAD_MAX;
            for (int h : {ARTB.LH[a], ARTB.RH[a], ARTB.LH[b], ARTB.RH[b]}) {
                if (!ddlSlot(h)) continue;
                first = std::min(first, std::min(h, LIST_HEAD_MAX));
                last = std::max(last, listTail(h));
            }
        }
        // With no fetch on either side only stores can clash; class 1 also opens the way to the
        // constant test below.
        if (!ddlSlot(ARTB.RH[a]) && !ddlSlot(ARTB.RH[b])) DVW.CLAS = 1;
        if (DVW.OACC != 0 && DVW.UNK != 0) BITSET(DO(DOBIT3, L), DOBIT3_OUTER_DEP);
    } else if (reorderable) {
        // Starts below the lowest class so that a store against a fetch of class 0 still yields a
        // region. Clashing stores count as 1; a later class 0 then cannot widen the region, while
        // a 2 raises the class and widens it.
        DVW.CLAS = -1;
        bool region = false;
        auto widen = [&](int f, int l) {
            first = region ? std::min(first, f) : f;
            last = region ? std::max(last, l) : l;
            region = true;
        };
        int f = 0, l = 0;
        if (ddlSlot(ARTB.LH[a]) && ddlSlot(ARTB.LH[b])) {
            if (DVCONF(ARTB.LH[a], ARTB.LH[b], d, f, l) > 0) {
                DVW.CLAS = 1;
                first = f;
                last = l;
                region = true;
            }
        }
        if (ddlSlot(ARTB.LH[a]) && ddlSlot(ARTB.RH[b])) {
            const int c = DVCONF(ARTB.LH[a], ARTB.RH[b], d, f, l);
            if (c >= DVW.CLAS) {
                DVW.CLAS = c;
                widen(f, l);
            }
        }
        if (ddlSlot(ARTB.LH[b]) && ddlSlot(ARTB.RH[a])) {
            // The list of a stays in front because d describes a against b; exchanged, the order
            // would be read backwards.
            const int c = DVCONF(ARTB.RH[a], ARTB.LH[b], d, f, l);
            if (c >= DVW.CLAS) {
                DVW.CLAS = c;
                widen(f, l);
            }
        }
        if (!region) {
            status = 1;
            return;
        }
        // DVREOR may move statements, so trial runs must not reach it. If something moved, the
        // pair is settled.
        if (!DVW.FUSTEST && !DVW.QUERY && !LPW.FORALLTEST && ARTB.PT[a] == ARTB.PT[b]) {
            int moved = 0;
            DVREOR(a, b, d, moved);
            if (moved != 0) {
                status = 1;
                return;
            }
        }
    } else {
        return;
    }
    DVW.FRST = pointOf(first);
    DVW.LAST = pointOf(last);
    if (DVW.CLAS == 0) return;
    // Stores of one constant in every statement: their order is harmless.
    if (DVW.CLAS == 1) {
        int value = 0;
        bool same = true, seen = false;
        for (int h : {ARTB.LH[a], ARTB.LH[b]}) {
            for (int k = h, g = 0; ddlSlot(k) && g <= DDL_MAX && same; k = DDL.NEXT[k], ++g) {
                const int s = DDL.POINT[k];
                const DepStr r = xilSlot(s) ? depFromExpr(XIL.P2[s]) : DepStr{};
                // Constants are compared by their pointer words. A link without a statement gives
                // an empty string and fails the test, and seen keeps two empty lists from passing.
                if (r.n != 1 || r.tok[1] != NCONST || (seen && r.pnt[1] != value)) same = false;
                value = r.pnt[1];
                seen = true;
            }
        }
        if (same && seen) status = 1;
        if (status == 1) return;
    }
    // Two versions of the region, selected by the split conditions.
    const int level = OPT.OPTLEVEL < 0 ? 3 : OPT.OPTLEVEL;
    const int F = DVW.FRST, E = DVW.LAST;
    if (DVV.SPL1 == 0 || DVV.SPL2 == 0 || level < 3 || DO(NST, L) >= 2 || !linked(F) || !linked(E) ||
        XIL.CD[F] != 0 || XIL.CD[E] != 0)
        return;
    int nf = 0, nl = 0;
    // Copied before the brackets go in, so that the copy holds the bare statements. The original
    // gets a bracket with SPL1, the copy one with SPL1 and SPL2.
    XILCPY(F, E, nf, nl);
    if (!xilSlot(nf) || !xilSlot(nl)) return;
    int s1 = 0, e1 = 0, s2 = 0, e2 = 0;
    XILBEF(F, XVLSTR, -1, DVV.SPL1, L, 0, s1);
    XILINS(E, XVLEND, 0, 0, L, 0, e1);
    if (xilSlot(e1)) XILINS(e1, XVLSTR, DVV.SPL1, DVV.SPL2, L, 0, s2);
    if (xilSlot(s2)) XILINS(s2, XVLEND, 0, 0, L, 0, e2);
    if (!xilSlot(s1) || !xilSlot(e1) || !xilSlot(s2) || !xilSlot(e2)) {
        // The table is full: the loop is given up with the working copy.
        RUN.GIVEUP = true;
        return;
    }
    // The copy is hung between its brackets by hand; both directions must be set, as the list is
    // walked either way.
    XIL.NXT[s2] = nf;
    XIL.LST[nf] = s2;
    XIL.NXT[nl] = e2;
    XIL.LST[e2] = nl;
    BITSET(DO(DOBIT3, L), DOBIT3_LENGTH_TEST);
    // The enclosing loops, up to but not including loop 1, are ruled out, since the split lengths
    // were made for this loop.
    for (int o = DO(POU, L), g = 0; doSlot(o) && o != 1 && g <= DOTB_MAX; o = DO(POU, o), ++g) {
        DO(PRB, o) = PRB_NOTCHOSEN;
        BITSET(DO(DOBITC, o), DOBITC_NO_CHOICE);
    }
    // The zeros stop a second split from the same lengths. SPLSTMT must forget its statement, or
    // dropSplitStatement would delete it later.
    DVV.SPL1 = DVV.SPL2 = 0;
    DVV.SPLSTMT = 0;
    status = 1;
}

void DVMKMS(int a, int b) {
    const bool decided = DVW.UNK == 0;
    const bool equivalenced = ARTB.PT[a] != ARTB.PT[b];
    int number = 0;
    if (DVW.CLAS == 2)
        number = equivalenced ? (decided ? 163 : 162) : (decided ? 37 : 36);
    else
        number = decided ? 34 : 33;
    const int l1 = xilSlot(DVW.FRST) ? LIN(DVW.FRST) : XIL.CURLIN;
    const int l2 = xilSlot(DVW.LAST) ? LIN(DVW.LAST) : l1;
    const int array = ARTB.PT[a];
    // Only the message just before is remembered, so a repeat is dropped when array, number and
    // both lines agree with it.
    if (array == DVV.MSGARR && number == DVV.MSGNUM && l1 == DVV.MSGL1 && l2 == DVV.MSGL2) return;
    if (DVW.CNT - DVW.CNT0 >= DVMSG_MAX) return;
    DVV.MSGARR = array;
    DVV.MSGNUM = number;
    DVV.MSGL1 = l1;
    DVV.MSGL2 = l2;
    LPW.DEPLN1 = l1;
    LPW.DEPLN2 = l2;
    MESOUT(MSG_D, number, " ", array);
    // Only decided dependences raise WORST, and once it is above 0 DVPEEL refuses to peel.
    const int worst = number == 37 ? 3 : number == 163 ? 2 : number == 34 ? 1 : 0;
    DVV.WORST = std::max(DVV.WORST, worst);
}

// status 0 lets the work go on, 1 means the loop is given up or a query has its answer, and 2 that
// there are too many dependences.
void DVMARK(int a, int b, bool keepGoing, int& status) {
    Trace trace{"DVMARK"};
    status = 0;
    const int L = loopNow();
    if (!doSlot(L)) return;
    if (((BITTST(ARTB.FG[a], AF_OUTOFF) || BITTST(ARTB.FG[b], AF_OUTOFF)) && DO(NST, L) > 1) || DVV.NESTFLAG)
        BITSET(DO(DOBIT3, L), DOBIT3_OUTER_DEP);
    const int sf = xilSlot(DVW.FRST) ? SEQ(DVW.FRST) : 0, sl = xilSlot(DVW.LAST) ? SEQ(DVW.LAST) : 0;
    if (!DVV.REGION && DVW.UNK != 1) {
        DVV.REGION = true;
        DVV.REGFIRST = sf;
        DVV.REGLAST = sl;
        DVV.REGCLASS = DVW.CLAS;
    } else if (DVV.REGION) {
        // A pair inside the recorded region and of no higher class is covered by it. With 10 to 40
        // at class 2 on record, a pair at 15 to 30 only gets its marks, without message or
        // synchronisation, while one at 5 to 30 goes on.
        if (sf >= DVV.REGFIRST && sl <= DVV.REGLAST && DVW.CLAS <= DVV.REGCLASS) {
            if (DVW.CLAS > 0) {
                BITSET(ARTB.FG[a], AF_MARKED);
                BITSET(ARTB.FG[b], AF_MARKED);
            }
            return;
        }
        if (sf <= DVV.REGFIRST && sl >= DVV.REGLAST && DVW.CLAS > 0 && DVV.RECDIST == 0 && DVW.UNK != 1) {
            DVV.REGFIRST = sf;
            DVV.REGLAST = sl;
            DVV.REGCLASS = DVW.CLAS;
        }
    }
    // A class of 0 or less needs no synchronisation, and a dependence only suspected counts only
    // under DEPCHK.
    if (DVW.CLAS <= 0 || !(DVW.UNK == 0 || OPT.DEPCHK)) return;
    if (ARTB.KD[a] == AK_PROMOTED || ARTB.KD[b] == AK_PROMOTED) {
        // The wait condition guards the promoted element only when the
        // synchronisation switch turns it into the loop's run-time test.
        if (DVW.UNK < 1 || DVV.WLEN == 0 || !OPT.CONDDEP) {
            RUN.GIVEUP = true;
            DO(PRB, L) = PRB_DATADEP;
        } else {
            for (int o = DO(POU, L), g = 0; doSlot(o) && o != 1 && g <= DOTB_MAX; o = DO(POU, o), ++g)
                DO(PRB, o) = PRB_NOTCHOSEN;
        }
    }
    BITSET(ARTB.FG[a], AF_MARKED);
    BITSET(ARTB.FG[b], AF_MARKED);
    DVMKMS(a, b);
    status = RUN.GIVEUP ? 1 : 0;
    // Leaves before the count and DVSYNC, so that a query puts no brackets into the statements.
    if (DVW.QUERY) {
        // The query learns of the dependence through the give-up flag.
        RUN.GIVEUP = true;
        status = 1;
        return;
    }
    ++DVW.CNT;
    // Without an enclosing loop other than 1, a tenth dependence since CNT0 ends with status 2
    // before it is synchronised.
    const int limit = doSlot(DO(POU, L)) && DO(POU, L) != 1 ? 309 : 9;
    if (DVW.CNT - DVW.CNT0 > limit) {
        status = 2;
        return;
    }
    // Kind 3 is a reference with a vector dimension, 4 one without; DVSYNC picks the operand token
    // by it.
    DVSYNC(a, b, ARTB.VD[a] != 0 ? 3 : 4, ARTB.VD[b] != 0 ? 3 : 4);
    // The region stays in the loop; the minimisation of regions decides.
    (void)keepGoing;
    if (RUN.GIVEUP) status = 1;
}

// A negative wait says that a run-time condition covers the pair, and DVSYNC then inserts nothing.
void DVPOTL(int& wait, int& advance) {
    wait = advance = 0;
    if (DVV.WLEN < 1 || DVV.WCNT < 1 || DVW.UNK != 1) return;
    int waitExpr = 0, advExpr = 0;
    // The wait condition of the pair before needs no second node; CONDNO, negated, refers to it.
    if (sameString(DVV.WTOK, DVV.WPNT, DVV.WLEN, DVV.PWTOK, DVV.PWPNT, DVV.PWLEN)) {
        wait = advance = -DVV.CONDNO;
    } else {
        const bool outer = outerElement(DVV.WTOK, DVV.WPNT, DVV.WLEN);
        DVV.stringsWritten = true;
        std::copy(DVV.WTOK, DVV.WTOK + DVV.WLEN + 1, DVV.PWTOK);
        std::copy(DVV.WPNT, DVV.WPNT + DVV.WLEN + 1, DVV.PWPNT);
        DVV.PWLEN = DVV.WLEN;
        if (outer) return;
        DVV.CONDNO = 1;
        waitExpr = EXPADD(DVV.WLEN, DVV.WTOK, DVV.WPNT);
        wait = advance = -1;
    }
    if (DVW.CLAS != 0 && DVV.VLEN >= 1 &&
        !sameString(DVV.VTOK, DVV.VPNT, DVV.VLEN, DVV.PVTOK, DVV.PVPNT, DVV.PVLEN)) {
        const bool outer = outerElement(DVV.VTOK, DVV.VPNT, DVV.VLEN);
        DVV.stringsWritten = true;
        std::copy(DVV.VTOK, DVV.VTOK + DVV.VLEN + 1, DVV.PVTOK);
        std::copy(DVV.VPNT, DVV.VPNT + DVV.VLEN + 1, DVV.PVPNT);
        DVV.PVLEN = DVV.VLEN;
        if (!outer) advExpr = EXPADD(DVV.VLEN, DVV.VTOK, DVV.VPNT);
    }
    // A node is made when at least one of the two conditions is new; the other goes in as 0.
    if (waitExpr < 1 && advExpr < 1) return;
    int marker = 0;
    if (waitExpr >= 1) {
        const std::int32_t t[2] = {0, NTEMP}, p[2] = {0, 1};
        marker = EXPADD(1, t, p);
    }
    const int n = XILNEW(XASSGN, marker, std::max(waitExpr, 0), std::max(advExpr, 0));
    if (!xilSlot(n)) return;
    // The chain is never part of the statement list.
    XIL.LST[n] = xilSlot(DVV.CHTAIL) ? DVV.CHTAIL : 0;
    XIL.NXT[n] = 0;
    if (xilSlot(DVV.CHTAIL))
        XIL.NXT[DVV.CHTAIL] = n;
    else
        DVV.CHHEAD = n;
    DVV.CHTAIL = n;
}

// Answers 1 when the iterations in question stand outside the block, through this call or an
// earlier one, otherwise -1.
int DVPEEL(int relation, int negDistance, int v, int k, int e) {
    Trace trace{"DVPEEL"};
    const int L = loopNow();
    if (!doSlot(L) || DVW.QUERY || DVW.FUSTEST || !(OPT.AGGRVECTOR || OPT.EXTF77) || DVV.WORST != 0) return -1;
    if (DO(NST, L) > 1) return -1;
    int trips = 0;
    if (singleConst(DO(VL, L), trips) && trips >= 1 && trips <= 11) return -1;
    int f = 1;
    if (ARTB.ST[v] != 1 && (!singleConst(ARTB.ST[v], f) || f == 0)) return -1;
    const int distance = -negDistance;
    int n = 0;
    bool front = relation == 2 || (distance >= 1 && distance <= 2);
    if (front) {
        if (BITTST(DO(DOBITS, L), DOBITS_EXCHANGE)) return -1;
        // Peels up to the iteration that reaches the element: distance 2 gives 3 at stride 1 and 2
        // at stride 2, distance 0 gives 1.
        n = std::max(1, (std::abs(distance) + f) / f);
        // One peel serves the whole loop, so a later pair must want the same count at the same
        // end. PEEL is positive for the front and negative for the back.
        if (DVV.PEEL != 0) return DVV.PEEL == n ? 1 : -1;
    } else {
        const DepStr last = lastElement(ARTB.SS[k][v], ARTB.ST[v]);
        const DepStr x = depFromSotb(ARTB.SS[k][e]);
        int c = 0;
        if (last.n >= 1 && depSame(last, x)) {
            n = 1;
        } else if (x.n >= 1 && last.n >= 1 && depDiff(x, last, c) == 1 && c > 0) {
            n = std::max(1, c / f);
        } else {
            return -1;
        }
        if (n > 3) return -1;
        if (DVV.PEEL != 0) return DVV.PEEL == -n ? 1 : -1;
    }
    // The peeled iterations stand before or after the block, which runs
    // over the rest; nothing is changed unless the peel is made.
    if (peelForBlock(n, front) != 1) return -1;
    if (RUN.GIVEUP) return -1;
    DVV.PEEL = front ? n : -n;
    if (front) {
        // The table describes the iterations that remain.
        for (int r = 1; r <= ARTB.count && r <= ARTB_MAX; ++r) {
            // Only vectors move: peeling 2 iterations at stride 3 shifts offset 1 to 1 + 2 * 3 =
            // 7. A peel at the back leaves the first elements where they are.
            const int d = ARTB.VD[r];
            if (d < 1 || d > ARTB_DIMS) continue;
            const DepStr shift = depCombine(depConst(n), depFromSotb(ARTB.ST[r]), NTIMES);
            const int id = depToSotb(depCombine(depFromSotb(ARTB.SS[d][r]), shift, NPLUS));
            if (id >= 1) ARTB.SS[d][r] = id;
        }
    }
    return 1;
}

void DVSYNC(int a, int b, int kindA, int kindB) {
    Trace trace{"DVSYNC"};
    const int L = loopNow();
    auto operand = [](int e, int kind, std::int32_t& t, std::int32_t& p) {
        if (kind == 3 && ARTB.VD[e] < 0) {
            t = NIDENT;
            p = ARTB.PT[e];
        } else {
            t = kind == 3 ? NVECC : NARRCN;
            p = e;
        }
    };
    int w = a, adv = b, kw = kindA, ka = kindB;
    // b supplies the advance only if it is stored into; otherwise the two trade places, and their
    // kinds must go with them.
    if (!ddlSlot(ARTB.LH[b])) {
        std::swap(w, adv);
        std::swap(kw, ka);
    }
    std::int32_t tw = 0, pw = 0, ta = 0, pa = 0;
    operand(w, kw, tw, pw);
    operand(adv, ka, ta, pa);
    int waitNo = 0, advNo = 0;
    const bool sameKind = ARTB.PT[a] == ARTB.PT[b] ||
                          (symOk(ARTB.PT[a]) && symOk(ARTB.PT[b]) && SYM.Ty[ARTB.PT[a]] == SYM.Ty[ARTB.PT[b]]);
    if (OPT.CONDDEP && sameKind) {
        DVPOTL(waitNo, advNo);
        if (waitNo < 0) return;
    }
    int first = DVW.FRST, last = DVW.LAST;
    // Brackets are placed next to statements in the list; for others the message is all that
    // happens.
    if (!linked(first) || !linked(last)) {
        MESOUT(MSG_T, 38, " ", ARTB.PT[a]);
        return;
    }
    if (first != last && doSlot(L)) BITSET(DO(DOBIT4, L), DOBIT4_WIDE_SYNC);
    // Widened first, so that the steps below look at the neighbours of the final ends.
    if (doSlot(L) && DO(NST, L) > 1) DVSYOT(first, last);
    // Existing brackets are passed from the inside out, XBGNSB before XCNAWT, so that the new pair
    // encloses them. With the tests exchanged, the outer bracket would be left behind.
    if (xilSlot(XIL.LST[first]) && XIL.OPR[XIL.LST[first]] == XBGNSB) first = XIL.LST[first];
    if (xilSlot(XIL.LST[first]) && XIL.OPR[XIL.LST[first]] == XCNAWT) first = XIL.LST[first];
    if (xilSlot(XIL.NXT[last]) && XIL.OPR[XIL.NXT[last]] == XENDSB) last = XIL.NXT[last];
    if (xilSlot(XIL.NXT[last]) && XIL.OPR[XIL.NXT[last]] == XCNADV) last = XIL.NXT[last];
    // One numbering with the carried-scalar regions: no two regions share a number.
    const int depNo = std::max(DVW.CNT, VCW.SYNCNT + 1);
    const std::int32_t wt[2] = {0, tw}, wp[2] = {0, pw}, at2[2] = {0, ta}, ap[2] = {0, pa};
    const int ew = EXPADD(1, wt, wp);
    const int ea = EXPADD(1, at2, ap);
    int n = 0;
    XILBEF(first, XAWAIT, depNo, ew, waitNo, XIL.CD[first], n);
    // The advance takes its CD from the statement that follows the region, or 0 at the end of the
    // list.
    const int after = XIL.NXT[last];
    XILINS(last, XADVCE, depNo, ea, advNo, xilSlot(after) ? XIL.CD[after] : 0, n);
    // With CNT 2 and SYNCNT 4 the number used is 5; stored here, it makes the next one higher.
    VCW.SYNCNT = depNo;
}

void DVSYOT(int& first, int& last) {
    Trace trace{"DVSYOT"};
    const int L = loopNow();
    if (!doSlot(L)) return;
    // A bracket of a loop one level deeper than the current one.
    const auto inner = [&](int e) {
        const int l = XIL.P1[e];
        return doSlot(l) && DO(LV, l) == DO(LV, L) + 1;
    };
    for (int e = xilSlot(first) ? XIL.LST[first] : 0, g = 0; xilSlot(e) && e != LRANGE.BEFORE && g <= XILT_MAX;
         e = XIL.LST[e], ++g) {
        // Going back, an end bracket means that inner loop is over before the region starts, so
        // the search stops. A start bracket met first means the region begins inside the loop, and
        // it moves out to the bracket.
        if (XIL.OPR[e] == XENDTR && inner(e)) break;
        if (XIL.OPR[e] == XBGNTR && inner(e)) first = e;
    }
    for (int e = xilSlot(last) ? XIL.NXT[last] : 0, g = 0; xilSlot(e) && e != LRANGE.END && g <= XILT_MAX;
         e = XIL.NXT[e], ++g) {
        // The same going forward with the brackets exchanged, so that the advance does not land
        // inside an inner loop.
        if (XIL.OPR[e] == XBGNTR && inner(e)) break;
        if (XIL.OPR[e] == XENDTR && inner(e)) last = e;
    }
}

}  // namespace zolt
