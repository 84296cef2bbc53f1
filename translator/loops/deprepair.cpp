/*
 * Handles a conflict found between two references, a and b, of the loop in DOTB.DOCUR. DVREOR
 * tries to remove it by changing the statement order or by fetching into a temporary copy first.
 * DVVCXS works out two part lengths for splitting the loop, while DVWAIT and DVWTV write
 * conditions on offsets, strides and loop length into shared strings in DVV. Conditions are built
 * as postfix DepStr values, in which an empty string stands for failure and passes through each
 * later combination. A wait or vector-length condition that would outgrow its room makes the loop
 * be given up rather than cut short.
 */
#include "loops/deprepair.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "core/artb.h"
#include "core/bits.h"
#include "loops/deptab.h"
#include "core/dotb.h"
#include "core/exptab.h"
#include "core/looprange.h"
#include "core/msg.h"
#include "core/options.h"
#include "core/runstate.h"
#include "core/symnames.h"
#include "core/symtab.h"
#include "core/tmptab.h"
#include "core/tokens.h"
#include "core/trace.h"
#include "core/types.h"
#include "core/xil.h"
#include "core/xiledit.h"
#include "loops/depstr.h"
#include "loops/depverd.h"
#include "loops/mvsafe.h"
#include "core/ixtab.h"
#include "core/order.h"
#include "core/repltk.h"
#include "loops/scaldep.h"
#include "loops/subdep.h"

namespace zolt {

namespace {

// Reorder table by direction (1..18): order 1, then order 2.
constexpr int REORDER[2][19] = {
    {0, 1, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 1},
    {0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 1, 0, 0, 0, 0, 0},
};

std::size_t at(int k) { return static_cast<std::size_t>(k); }
int loopNow() { return DOTB.DOCUR; }
// A negative level counts as 3, and from 3 up DVREOR leaves the statements alone.
int level() { return OPT.OPTLEVEL < 0 ? 3 : OPT.OPTLEVEL; }
bool linear(int e) { return BITTST(ARTB.FG[e], AF_LINEAR); }

// The value of a single integer constant string (the constant string 1
// included).
bool constOf(int id, int& v) {
    if (id == 1) {
        v = 1;
        return true;
    }
    return sotbIntConst(id, v);
}

// The last link of a dependence list, 0 for an empty one. The counter g ends the walk even if the
// links run in a circle.
int tailLink(int head) {
    int last = 0;
    for (int l = head, g = 0; ddlSlot(l) && g <= DDL_MAX; l = DDL.NEXT[l], ++g) last = l;
    return last;
}

// One neighbour pointing back is enough, so the first and the last statement of a chain pass too.
bool linked(int e) {
    if (!xilSlot(e)) return false;
    const int p = XIL.LST[e], n = XIL.NXT[e];
    return (xilSlot(p) && XIL.NXT[p] == e) || (xilSlot(n) && XIL.LST[n] == e);
}

bool isAssignment(int s) { return XIL.OPR[s] == XASSGN || XIL.OPR[s] == XVASGN; }

// A condition does not fit: no string is cut short, the loop is given up.
void giveUpOverflow() {
    const int L = loopNow();
    if (doSlot(L)) DO(PRB, L) = PRB_DATADEP;
    // With KEEPGO set only the loop is marked; otherwise the flag for the whole run goes up as
    // well.
    if (!DVW.KEEPGO) RUN.GIVEUP = true;
}

DepStr one(int tok, int pnt) {
    const std::int32_t t[2] = {0, tok}, p[2] = {0, pnt};
    return depFromTokens(t, p, 1);
}

// a followed by the operator of one operand (an intrinsic or NUMNUS).
DepStr unary(const DepStr& a, int op) {
    DepStr s;
    // Room is kept behind the new token because depClean writes an end mark one position past the
    // string.
    if (a.n < 1 || a.n + 1 > static_cast<int>(a.tok.size()) - 3) return s;
    s = a;
    s.tok[at(++s.n)] = op;
    s.pnt[at(s.n)] = 0;
    depClean(s);
    return s;
}

DepStr absOf(const DepStr& a) { return unary(a, NABS); }

// L * s, with the stride's absolute value unless it is a non-negative
// constant.
DepStr lengthTimes(const DepStr& len, int stride, bool absolute) {
    int c = 0;
    // A constant stride is folded at once: -2 gives len * 2 with absolute set and len * (-2)
    // without.
    if (constOf(stride, c)) return depCombine(len, depConst(absolute ? std::abs(c) : c), NTIMES);
    return depCombine(len, absolute ? absOf(depFromSotb(stride)) : depFromSotb(stride), NTIMES);
}

// The conditions joined by .AND. after the string's own; false when the
// result would not fit (nothing written then).
bool appendConditions(std::int32_t* tok, std::int32_t* pnt, int& len, const std::vector<DepStr>& parts) {
    // The first pass only measures. In postfix the .AND. follows its second operand, so each part
    // costs one extra token unless it opens the string: parts of 3 and 5 tokens on an empty string
    // need 3 + 5 + 1 = 9. An empty part, a condition that could not be built, also gives false
    // instead of being left out.
    int need = 0;
    int n = len;
    for (const DepStr& p : parts) {
        if (p.n < 1) return false;
        need += p.n + (n > 0 ? 1 : 0);
        n += p.n;
    }
    if (len + need > DVCOND_MAX) return false;
    for (const DepStr& p : parts) {
        // Must be read before the part is copied, since len is above 0 afterwards in either case.
        const bool join = len > 0;
        for (int k = 1; k <= p.n; ++k) {
            ++len;
            tok[len] = p.tok[at(k)];
            pnt[len] = p.pnt[at(k)];
        }
        if (join) {
            ++len;
            tok[len] = NAND;
            pnt[len] = 0;
        }
    }
    return true;
}

void clearWait() { DVV.WLEN = DVV.WCNT = 0; }

void noVectorLengthTest() {
    DVV.VLEN = 0;
    DVV.WAITW = DVWAIT_NONE;
}

// Moves the dependence-list link of a statement that now stands just
// before `before` ahead of that statement's link.
void orderBefore(std::int32_t head, int stmt, int before) {
    // Only the statements of two adjacent links are exchanged, so the chain through DDL.NEXT keeps
    // its shape. Nothing happens unless stmt's link directly follows that of before.
    int prev = 0;
    for (int l = head, g = 0; ddlSlot(l) && g <= DDL_MAX; prev = l, l = DDL.NEXT[l], ++g) {
        if (DDL.POINT[l] == stmt && prev != 0 && DDL.POINT[prev] == before) {
            std::swap(DDL.POINT[l], DDL.POINT[prev]);
            return;
        }
    }
}

// The references u of the right-hand side replaced by a placeholder that
// conflicts with nothing.
DepStr withoutOperand(DepStr s, int u) {
    // One operand replaces another, so length and postfix structure stay valid. moveAfter needs
    // this because u's conflict with the store is the very one the move settles, and it must not
    // count against the move.
    const DepStr c = depConst(1);
    for (int k = 1; k <= s.n; ++k)
        if (s.tok[at(k)] == NVECC && s.pnt[at(k)] == u) {
            s.tok[at(k)] = NCONST;
            s.pnt[at(k)] = c.pnt[1];
        }
    return s;
}

// 0 means the statement may not move. The limits of the check are in MVW, which the caller sets
// first.
int safe(int stmt, int kind, int direction, const DepStr& s) {
    return MVSAFE(stmt, kind, direction, s.n, s.tok.data(), s.pnt.data());
}

// U fetches u before S stores s: U goes after the last store S2.
int moveAfter(int u, int s, int a, int d, int U, int S, int S2) {
    if (u != a || !isAssignment(U) || dvReorderAllowed(d, 1) != 1) return 0;
    // A reference between u and s on the chain that is stored to would be passed by the move, so
    // it ends the attempt. LK can be negative, hence the absolute values.
    for (int e = std::abs(ARTB.LK[u]), g = 0; artbSlot(e) && e != s && g <= ARTB_MAX; e = std::abs(ARTB.LK[e]), ++g)
        if (ddlSlot(ARTB.LH[e])) return 0;
    const int second = DDL.NEXT[ARTB.RH[u]];
    if (ddlSlot(second) && !(xilSlot(DDL.POINT[second]) && SEQ(DDL.POINT[second]) > SEQ(S))) return 0;
    // Behind S2 the statement must still run under the same condition. The statement after S2 has
    // to be linked because it serves as the forward limit of the checks below.
    if (XIL.CD[U] != XIL.CD[S2] || !linked(XIL.NXT[S2])) return 0;
    MVW.BACK = 0;
    MVW.FWD = XIL.NXT[S2];
    MVW.EXTRA = 0;
    if (safe(U, 1, 2, depFromExpr(XIL.P1[U])) == 0) return 0;
    const DepStr rhs = withoutOperand(depFromExpr(XIL.P2[U]), u);
    // A postfix string of one or two tokens has room for a single operand only, so the check
    // starts at three.
    if (rhs.n > 2 && safe(U, MV_EXPRESSION, 2, rhs) == 0) return 0;
    // Nothing has been changed so far, which lets each return above report 0 truthfully. From here
    // the order matters: the copy is made, it takes over the dependence links of both sides, and
    // only then is U deleted.
    int n = 0;
    XILDUP(U, S2, n);
    if (!xilSlot(n)) return 0;
    // The copy gets the sequence number of S2 to suit its new place but keeps U's own source line.
    XIL.LINSEQ[n] = packWide(SEQ(S2), LIN(U));
    XIL.ECRL[n] = 0;  // the comment lines stay where they were
    DDRELK(XIL.P1[n], U, n, 1);
    DDRELK(XIL.P2[n], U, n, 2);
    XILDEL(U);
    return S2;
}

// Another reference of u's array in the expression.
bool otherReference(const DepStr& s, int u) {
    for (int k = 1; k <= s.n; ++k) {
        const int t = s.tok[at(k)], p = s.pnt[at(k)];
        if ((t == NVECC || t == NARRCN) && p != u && artbSlot(p) && ARTB.PT[p] == ARTB.PT[u]) return true;
    }
    return false;
}

// U fetches u after S stores s: U goes before S, or u is read from a
// temporary copy made before S.
int moveBefore(int u, int s, int b, int d, int U, int S) {
    // The table is asked for order 2 when the store is the second reference of the pair, for order
    // 1 when it is the first.
    if (dvReorderAllowed(d, s == b ? 2 : 1) != 1 || XIL.CD[U] != XIL.CD[S]) return 0;
    const DepStr target = depFromExpr(XIL.P1[U]);
    const DepStr rhs = depFromExpr(XIL.P2[U]);
    bool movable = isAssignment(U) && target.n >= 1;
    if (movable) {
        MVW.BACK = S;
        MVW.FWD = 0;
        MVW.EXTRA = 0;
        // Checked in turn: u alone, the whole right-hand side, further references to u's array on
        // either side, and the target. A failure does not return; it leads on to the temporary
        // copy below.
        movable = safe(U, MV_EXPRESSION, 1, one(NVECC, u)) != 0 && safe(U, MV_EXPRESSION, 1, rhs) != 0 &&
                  !otherReference(rhs, u) &&
                  !(target.tok[1] == NVECC && artbSlot(target.pnt[1]) && ARTB.PT[target.pnt[1]] == ARTB.PT[u]) &&
                  safe(U, 1, 1, target) != 0;
    }
    if (movable) {
        // LST[S] is the statement in front of S, so U lands directly before the store. U keeps its
        // number, yet its links are renewed for the new position.
        XILMOV(U, XIL.LST[S]);
        DDRELK(XIL.P1[U], U, U, 1);
        DDRELK(XIL.P2[U], U, U, 2);
        return U;
    }
    // A temporary copy of the fetched vector, read from S on.
    const int array = ARTB.PT[u];
    if (array < 1 || array > SYM_MAX) return 0;
    int order = 0;
    if (DVW.WHLNST) {
        const std::int32_t t[2] = {0, NVECC}, p[2] = {0, u};
        // The index order is found before the temporary is entered, so a failure here leaves no
        // entry behind.
        order = CFFDOR(1, t, p, 1);
        if (order < 1) return 0;
    }
    const int T = TMPENT(TMP_ARRAY_CLASS, SYM.Ty[array], array);
    if (T < 1) return 0;
    BITSET(TMPTAB.REFW[T], REFW_NOFOLD);
    if (DVW.WHLNST) TMPTAB.ORDER[T] = order;
    const std::int32_t lt[2] = {0, NTEMP}, lp[2] = {0, -T}, rt[2] = {0, NVECC}, rp[2] = {0, u};
    const int lhs = EXPADD(1, lt, lp), value = EXPADD(1, rt, rp);
    int n = 0;
    // With S as A(I) = X and U as B(I) = A(I+1), the result is T = A(I+1), A(I) = X, B(I) = T: the
    // old values are saved before S overwrites them.
    XILBEF(S, XVASGN, lhs, value, 0, XIL.CD[S], n);
    if (!xilSlot(n)) return 0;
    // Starts behind S, which evaluates its own operands before it stores and may go on reading u.
    // Later statements up to and including U read T instead, and each one changed gives up its
    // link in u's fetch list.
    for (int e = XIL.NXT[S], g = 0; xilSlot(e) && g <= XILT_MAX; e = XIL.NXT[e], ++g) {
        int found = 0;
        XLSRCH(e, found, NVECC, u);
        if (found != 0) {
            REPLTK(e, NVECC, u, NTEMP, -T);
            DDRELS(ARTB.RH[u], e, 0);
        }
        if (e == U) break;
    }
    // The copy now fetches u and gets a link of its own. If S fetches u too, the new link may
    // stand just behind that of S, so the two are swapped to follow the statement order.
    DDRELS(ARTB.RH[u], 0, n);
    orderBefore(ARTB.RH[u], n, S);
    return n;
}

}  // namespace

// Directions 1, 4, 15 and 18 pass for order 1, and 6, 10 and 13 for order 2; values out of range
// give 0.
int dvReorderAllowed(int d, int order) {
    if (d < 1 || d > 18 || order < 1 || order > 2) return 0;
    return REORDER[order - 1][d];
}

void DVREOR(int a, int b, int d, int& result) {
    Trace trace{"DVREOR"};
    result = 0;
    const int L = loopNow();
    if (!doSlot(L) || level() >= 3 || DVW.FUSTEST || DO(NST, L) >= 2) return;
    const bool sa = ddlSlot(ARTB.LH[a]), sb = ddlSlot(ARTB.LH[b]);
    // Exactly one of the two may be stored to. With two stores or two fetches there is no fetch to
    // move past a store.
    if (sa == sb) return;
    const int s = sa ? a : b, u = sa ? b : a;
    if (!ddlSlot(ARTB.RH[u])) return;
    // The last fetch and the first and last store mark out the area of the move. When U and S are
    // the same statement there is nothing to reorder.
    const int U = DDL.POINT[tailLink(ARTB.RH[u])];
    const int S = DDL.POINT[ARTB.LH[s]];
    const int S2 = DDL.POINT[tailLink(ARTB.LH[s])];
    if (!linked(U) || !linked(S) || !linked(S2) || U == S) return;
    // Both helpers overwrite the limits in MVW for their checks, so the caller's values are put
    // back however they end.
    const MoveWords saved = MVW;
    if (SEQ(U) < SEQ(S))
        result = moveAfter(u, s, a, d, U, S, S2);
    else if (SEQ(U) > SEQ(S))
        result = moveBefore(u, s, b, d, U, S);
    MVW = saved;
}

void DVVCXS(int k, int a, int b) {
    Trace trace{"DVVCXS"};
    const int L = loopNow();
    if (!doSlot(L) || DVV.ONCE || DVW.QUERY || DVW.FUSTEST || DVV.SPL1 != 0 || DVV.WORST != 0) return;
    // b must follow a directly on the LK chain and be its last entry.
    if (std::abs(ARTB.LK[a]) != b || ARTB.LK[b] != 0) return;
    int ca = 0, cb = 0;
    if (!constOf(ARTB.ST[a], ca) || !constOf(ARTB.ST[b], cb)) return;
    if (std::abs(ca) != 1 || std::abs(cb) != 1 || (ca > 0 && cb > 0)) return;
    const int up = ca > 0 ? a : b, down = up == a ? b : a;
    const DepStr len = depFromSotb(DO(VL, L));
    if (len.n < 1) return;
    DepStr first;
    int assignment = 0;
    // One reference runs up from 1 while the other runs down from the loop length, so they meet
    // halfway. For a length of 11 the first part takes 5 iterations, touching 1 to 5 and 11 to 7,
    // and the second takes 6.
    if (ARTB.SS[k][up] == 1 && ARTB.SS[k][down] == DO(VL, L)) {
        first = depCombine(len, depConst(2), NDIVID);
    } else {
        // Otherwise the distance between the offsets decides. Offsets 3 and 10 give (7 + 1) / 2 =
        // 4, so the first part touches 3 to 6 and 10 to 7, which do not overlap.
        const DepStr diff = depCombine(depFromSotb(ARTB.SS[k][a]), depFromSotb(ARTB.SS[k][b]), NMINUS);
        const DepStr half = depCombine(depCombine(absOf(diff), depConst(1), NPLUS), depConst(2), NDIVID);
        if (half.n < 1) return;
        const int T = GETNID(-TINT);
        if (T < 1) return;
        const DepStr t = one(NIDENT, T);
        const int lhs = EXPADD(t.n, t.toks(), t.pnts());
        const int rhs = EXPADD(half.n, half.toks(), half.pnts());
        if (lhs < 1 || rhs < 1 || !xilSlot(LRANGE.BEFORE)) return;
        XILINS(LRANGE.BEFORE, XASSGN, lhs, rhs, 0, 0, assignment);
        if (!xilSlot(assignment)) return;
        // The offsets may lie further apart than the loop runs. The minimum keeps the second part,
        // len - first, from becoming negative.
        first = depCombine(t, len, NMIN0);
    }
    const DepStr second = depCombine(len, first, NMINUS);
    if (first.n < 1 || second.n < 1) {
        // The assignment to T is already in the statement list and would be left without a use.
        if (xilSlot(assignment)) XILDEL(assignment);
        return;
    }
    DVV.SPL1 = EXPADD(first.n, first.toks(), first.pnts());
    DVV.SPL2 = EXPADD(second.n, second.toks(), second.pnts());
    DVV.SPLSTMT = assignment;
    DVV.ONCE = true;
}

// Joins to the wait string the conditions under which a and b can touch the same element. The
// longer string is put together in local arrays and reaches DVV only after its length and its
// invariance in the loop have been checked.
void DVWAIT(int a, int b, int k) {
    Trace trace{"DVWAIT"};
    const int L = loopNow();
    if (!doSlot(L)) return;
    if (DVV.TOTAL > DVCOND_TOTAL) {
        clearWait();
        giveUpOverflow();
        return;
    }
    const int sa = ARTB.ST[a], sb = ARTB.ST[b];
    if (sa == 0 && sb == 0) return;
    if (ARTB.VD[a] > 0 && ARTB.VD[b] > 0 && ARTB.VD[a] != ARTB.VD[b]) return;
    if (linear(a) != linear(b)) return;
    const DepStr len = depFromSotb(DO(VL, L));
    const DepStr oa = depFromSotb(ARTB.SS[k][a]), ob = depFromSotb(ARTB.SS[k][b]);
    // An offset or a length that cannot be read empties the whole wait condition, not just this
    // pair's share.
    if (len.n < 1 || oa.n < 1 || ob.n < 1) {
        clearWait();
        return;
    }
    std::vector<DepStr> parts;
    int counted = 0;
    const bool differ = ARTB.SS[k][a] != ARTB.SS[k][b];
    const DepStr diff = depCombine(oa, ob, NMINUS);
    int c = 0;
    if (differ) {
        if (sa == sb) {
            int d = 0;
            DepStr x;
            bool make = true;
            if (depIntConst(diff, d)) {
                make = d > OPT.MINVL;
                x = depConst(std::abs(d));
            } else {
                x = absOf(diff);
            }
            if (make) {
                // The offsets must lie closer together than the distance covered in len
                // iterations: stride 2 and length 100 give a bound of 200. The strides compared
                // here are string ids, and id 1 is the constant 1.
                const DepStr bound = sa == 1 || sa == 0 ? len : lengthTimes(len, sa, !(constOf(sa, c) && c >= 0));
                parts.push_back(depCombine(x, bound, NLT));
                ++counted;
            }
        } else {
            const DepStr one1 = depConst(1);
            // The positions run from o to o + (len - 1) * stride. The sign of a constant stride
            // tells which end is lower; for other strides MIN0 and MAX0 settle it at run time.
            // Stride id 0 stays on one point.
            auto range = [&](const DepStr& o, int st, DepStr& lo, DepStr& hi) {
                if (st == 0) {
                    lo = hi = o;
                    return;
                }
                const DepStr steps = depCombine(len, one1, NMINUS);
                const DepStr last = depCombine(o, depCombine(steps, depFromSotb(st), NTIMES), NPLUS);
                int v = 0;
                if (constOf(st, v)) {
                    lo = v >= 0 ? o : last;
                    hi = v >= 0 ? last : o;
                } else {
                    lo = depCombine(o, last, NMIN0);
                    hi = depCombine(o, last, NMAX0);
                }
            };
            DepStr loA, hiA, loB, hiB;
            range(oa, sa, loA, hiA);
            range(ob, sb, loB, hiB);
            // Two ranges overlap when the upper end of each reaches the lower end of the other.
            // Offset 1 with stride 2 and offset 5 with stride 1 over 10 iterations give 1 to 19
            // and 5 to 14; 19 >= 5 and 14 >= 1, so they can meet.
            parts.push_back(depCombine(depCombine(hiA, loB, NGE), depCombine(hiB, loA, NGE), NAND));
            ++counted;
        }
    }
    if (sa == sb && differ) {
        // Offsets with different ids may still be equal at run time. With equal strides the two
        // then move in step, so the difference must not be 0. The divisibility tests below go into
        // the string but not into counted.
        ++counted;
        parts.push_back(depCombine(diff, depConst(0), NNE));
        if (!(constOf(sa, c) && std::abs(c) == 1)) {
            // References of equal stride meet only if the stride divides the offset difference: 6
            // apart with stride 4 never meet, as MOD(6, 4) = 2. A distance of 1 is divisible only
            // by 1 and -1, so testing the stride's absolute value is enough.
            if (std::abs(DVW.DIST) == 1)
                parts.push_back(depCombine(absOf(depFromSotb(sa)), depConst(1), NEQ));
            else
                parts.push_back(depCombine(depCombine(diff, depFromSotb(sa), NMOD), depConst(0), NEQ));
        }
    } else if (sa != sb && sa != 1 && sb != 1 && DVMNUS(sa, sb)) {
        parts.push_back(depCombine(depCombine(diff, depFromSotb(sb), NMOD), depConst(0), NEQ));
    }
    if (parts.empty()) return;
    std::int32_t tok[DVCOND_MAX + 2] = {}, pnt[DVCOND_MAX + 2] = {};
    int n = DVV.WLEN;
    std::copy(DVV.WTOK, DVV.WTOK + n + 1, tok);
    std::copy(DVV.WPNT, DVV.WPNT + n + 1, pnt);
    if (!appendConditions(tok, pnt, n, parts) || DVV.TOTAL + n > DVCOND_TOTAL) {
        clearWait();
        giveUpOverflow();
        return;
    }
    if (VCEXOT(depFromTokens(tok, pnt, n)) != 4) {
        // Not invariant in the loop: no run-time test, the dependence stands.
        clearWait();
        return;
    }
    DVV.stringsWritten = true;
    std::copy(tok, tok + n + 1, DVV.WTOK);
    std::copy(pnt, pnt + n + 1, DVV.WPNT);
    DVV.WLEN = n;
    DVV.WCNT += counted;
    DVV.TOTAL += n;
}

// Adds the conditions under which the pair collides within one vector. A plain return adds nothing
// for this pair, whereas DVWAIT_NONE in WAITW turns the vector-length test off.
void DVWTV(int a, int b, int k) {
    Trace trace{"DVWTV"};
    const int L = loopNow();
    if (!doSlot(L)) return;
    if (DVV.TOTAL > DVCOND_TOTAL) {
        noVectorLengthTest();
        giveUpOverflow();
        return;
    }
    if (ARTB.VD[a] > 0 && ARTB.VD[b] > 0 && ARTB.VD[a] != ARTB.VD[b]) return;
    if (linear(a) != linear(b)) return;
    int r1 = a, r2 = b;
    if (!DVCFCT(a, b, r1, r2)) {
        DVV.WAITW = DVWAIT_NONE;
        return;
    }
    if (!ddlSlot(ARTB.LH[a]) && !ddlSlot(ARTB.LH[b])) return;
    // From here on the pair is taken in the order left in r1 and r2, not as a and b.
    const int o1 = ARTB.SS[k][r1], o2 = ARTB.SS[k][r2], s1 = ARTB.ST[r1], s2 = ARTB.ST[r2];
    const DepStr len = depFromSotb(DO(VL, L));
    if (len.n < 1) {
        DVV.WAITW = DVWAIT_NONE;
        return;
    }
    std::vector<DepStr> parts;
    int c1 = 0, c2 = 0;
    const bool k1 = constOf(s1, c1), k2 = constOf(s2, c2);
    if (o1 == o2) {
        if (s1 == s2) return;
        if (k1 && c1 == 1 && !k2) {
            const DepStr x = depFromSotb(s2);
            // From the common start r1 takes each element and r2 each x-th, so they next meet x
            // elements on, within reach if x < len. At x = 1 they move in step, and a negative x
            // leads away from r1.
            parts.push_back(depCombine(x, depConst(0), NGE));
            parts.push_back(depCombine(x, depConst(1), NNE));
            parts.push_back(depCombine(x, len, NLT));
        } else if (k1 && k2 && c2 != 1) {
            if ((c1 < 0) != (c2 < 0) || std::abs(c2) <= std::abs(c1)) return;
            // The two meet again at the least common multiple of their strides. Strides 2 and 3
            // give 6, which r1 reaches at its fourth element: 2 * (len - 1) >= 6 holds from len =
            // 4.
            const int lcm = DVLCM(c1, c2);
            int count = 0;
            if (!depIntConst(len, count)) {
                const DepStr steps = depCombine(depConst(std::abs(c1)), depCombine(len, depConst(1), NMINUS), NTIMES);
                parts.push_back(depCombine(steps, depConst(lcm), NGE));
            } else {
                // With a constant length the answer is known now. For strides 2 and 3 a count of 3
                // gives 4 < 6 and needs no test, while 4 reaches 6 and brings the message. The
                // product is formed in long long because it could overflow an int.
                if (static_cast<long long>(count - 1) * std::abs(c1) < lcm) return;
                MESOUT(MSG_W, 41, "DVWTV", -1);
                DVV.WAITW = DVWAIT_NONE;
                return;
            }
        } else {
            DVV.WAITW = DVWAIT_NONE;
            return;
        }
    } else if (s1 == s2) {
        const DepStr diff = depCombine(depFromSotb(o2), depFromSotb(o1), NMINUS);
        const int dist = std::abs(DVW.DIST);
        if (k1 && c1 == 1) {
            // r1 can run into r2's start only when that lies ahead of it. Offsets 1 and 5 differ
            // by 4, so the loop must run more than 4 iterations.
            parts.push_back(depCombine(diff, depConst(0), NGT));
            if (!(DVW.DIST != 0 && dist < OPT.MINVL)) parts.push_back(depCombine(diff, len, NLT));
        } else {
            if (DVW.DIST == 0 || dist >= OPT.MINVL)
                parts.push_back(depCombine(absOf(diff), lengthTimes(len, s1, true), NLT));
            // The difference must have the sign of the stride, which the product tests when the
            // stride is not constant. Stride -2 from 9 towards 3 gives diff = -6: negative,
            // divisible by 2, and 6 < len * 2 from len = 4 on.
            if (k1)
                parts.push_back(depCombine(diff, depConst(0), c1 < 0 ? NLT : NGT));
            else
                parts.push_back(depCombine(depCombine(diff, depFromSotb(s1), NTIMES), depConst(0), NGT));
            if (!(k1 && std::abs(c1) == 1)) {
                if (dist == 1)
                    parts.push_back(depCombine(absOf(depFromSotb(s1)), depConst(1), NEQ));
                else
                    parts.push_back(depCombine(depCombine(diff, depFromSotb(s1), NMOD), depConst(0), NEQ));
            }
        }
    } else {
        DVV.WAITW = DVWAIT_NONE;
        return;
    }
    if (parts.empty()) return;
    DVV.stringsWritten = true;
    // Appends straight to the shared string, unlike DVWAIT. This works because appendConditions
    // measures first and writes nothing when it returns false.
    if (!appendConditions(DVV.VTOK, DVV.VPNT, DVV.VLEN, parts)) {
        noVectorLengthTest();
        giveUpOverflow();
    }
}

}  // namespace zolt
