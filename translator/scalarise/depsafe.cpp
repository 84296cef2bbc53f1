/*
 * Tests generated loops for carried dependences and, for a block where one may exist, scalarises
 * the array statements singly. The tests reduce XDO entries to loop numbers in DEPW.WORK, look for
 * pointer overlap across the list, then try a cheap token comparison on a loop before falling back
 * on LPDEPEND. The second pass walks the statement chain, puts each element assignment in the nest
 * recorded in NEST and runs the same test on that nest. A hit leads to separate loops, a scalar
 * temporary or an array temporary. Shape and mask must be set before ASDOBK builds a nest.
 */
#include "scalarise/depsafe.h"
#include "core/loopwords.h"

#include <string>
#include <vector>

#include "core/dotb.h"
#include "core/exptab.h"
#include "core/symtab.h"
#include "core/tokens.h"
#include "core/trace.h"
#include "core/xil.h"
#include "core/dumps.h"
#include "core/units.h"
#include "core/symnames.h"
#include "core/xiledit.h"
#include "core/options.h"
#include "core/runstate.h"
#include "core/symbits.h"
#include "core/unitwords.h"
#include "expr/typexp.h"
#include "scalarise/asblok.h"
#include "scalarise/exprwork.h"
#include "scalarise/ascf8x.h"
#include "scalarise/aschar.h"
#include "scalarise/nest.h"
#include "scalarise/shape.h"
#include "scalarise/shapecmb.h"
#include "scalarise/temps.h"
#include "scalarise/where.h"
#include "vector/nestdrv.h"

namespace zolt {

namespace {

bool symbolSlot(int s) { return s >= 1 && s <= SYM_LAST; }

struct Assigned {
    int symbol;
    int element;  // expression id of the element assigned
};

// The expressions of entry E that may read or write an array.
int expressionsOf(int e, int* ids) {
    switch (XIL.OPR[e]) {
        case XASSGN: case XVASGN:
            ids[0] = XIL.P1[e];
            ids[1] = XIL.P2[e];
            return 2;
        case XTHEN: case XELSIF: case XIFGO: case XWHERE:
            ids[0] = XIL.P1[e];
            return 1;
        case XCALL:
            ids[0] = XIL.P2[e];
            return 1;
        default: return 0;
    }
}

// True when the tokens from start on begin with the whole of element; what follows the match is
// ignored, as the name may stand mid-expression. The length test keeps the comparison inside the
// expression: 3 tokens left against an element of 4 is false at once.
bool sameRun(int start, int len, int element) {
    int es = 0, el = 0;
    EXPGET(element, es, el);
    if (el > len) return false;
    for (int k = 0; k < el; ++k)
        if (EXPTAB.TOK[start + k] != EXPTAB.TOK[es + k] || EXPTAB.PNT[start + k] != EXPTAB.PNT[es + k]) return false;
    return true;
}

// True when S may share storage with the assigned array A without being A.
bool mayAlias(int s, int a) {
    // The assigned array itself is no alias here; sameRun judges its references by their
    // subscripts.
    if (s == a || !symbolSlot(s) || !symbolSlot(a)) return false;
    if (ASSYPTTG(s, a)) return true;
    // The two Equv values are not compared, so arrays of unrelated equivalences count as
    // overlapping too. That only sends the loop on to LPDEPEND.
    return SYM.Kd[s] == KARRAY && SYM.Equv[s] != 0 && SYM.Equv[a] != 0;
}

// True when the loop's body provably runs as one array operation: every
// array it assigns is named in the body only as the very element assigned.
bool plainlyIndependent(int loop) {
    if (!doSlot(loop)) return false;
    const int xdo = DO(XST, loop), xed = DO(XED, loop);
    if (!xilSlot(xdo) || !xilSlot(xed)) return false;
    std::vector<int> entries;
    // The count g bounds the walk, so a chain that never reaches xed still ends.
    for (int e = xdo, g = 0; xilSlot(e) && g <= XILT_MAX; e = XIL.NXT[e], ++g) {
        entries.push_back(e);
        if (e == xed) break;
    }
    std::vector<Assigned> assigned;
    for (const int e : entries) {
        const int op = XIL.OPR[e];
        // A call or an array assignment still in the body may touch more than one element per
        // pass, which comparing tokens cannot judge.
        if (op == XCALL || op == XVASGN) return false;
        if (op != XASSGN) continue;
        int start = 0, len = 0;
        EXPGET(XIL.P1[e], start, len);
        if (len < 1 || EXPTAB.TOK[start] != NIDENT) return false;
        assigned.push_back({EXPTAB.PNT[start], XIL.P1[e]});
    }
    // A second walk is needed because a statement may read an array that only a later one assigns;
    // the list must be complete before names are checked.
    for (const int e : entries) {
        int ids[2] = {};
        const int n = expressionsOf(e, ids);
        for (int k = 0; k < n; ++k) {
            int start = 0, len = 0;
            EXPGET(ids[k], start, len);
            for (int t = 0; t < len; ++t) {
                if (EXPTAB.TOK[start + t] != NIDENT) continue;
                const int s = EXPTAB.PNT[start + t];
                for (const Assigned& a : assigned) {
                    if (mayAlias(s, a.symbol)) return false;
                    if (s == a.symbol && !sameRun(start + t, len - t, a.element)) return false;
                }
            }
        }
    }
    return true;
}

// The loops LOOPS[1..N] tested in order: 0 when none carries a
// dependence, else the position of the first that may.
int testLoops(const int* loops, int n) {
    int position = 0;
    // The pointer test takes the whole list at once and its hit is final. The token test comes
    // next because it can clear a loop without the LPDEPEND call.
    if (ASPTRCFL(n, loops, position)) return position;
    for (int i = 1; i <= n; ++i) {
        if (plainlyIndependent(loops[i])) continue;
        if (LPDEPEND(loops[i]) == -1) return i;
    }
    return 0;
}

// Loop numbers of the XDO entries LIST[1..N], tested in slices of the
// work list's length: 0, or the position in LIST of a loop found unsafe.
int testEntries(const int* LIST, int N) {
    DEPW.TESTING = LPW.ASDEPTEST = true;
    int result = 0;
    // With 35 entries and slices of 30, the second slice starts at first = 31; a hit at its
    // position 3 is reported as 31 + 3 - 1 = 33.
    for (int first = 1; first <= N && result == 0; first += DEP_WORK_MAX) {
        DEPW.COUNT = 0;
        for (int i = first; i <= N && DEPW.COUNT < DEP_WORK_MAX; ++i) {
            const int xdo = LIST[i];
            DEPW.WORK[++DEPW.COUNT] = xilSlot(xdo) && XIL.OPR[xdo] == XDO ? XIL.P1[xdo] : 0;
        }
        // A number that doSlot rejects makes its entry the answer, so an entry that cannot be
        // tested counts as unsafe and testLoops sees only valid loop slots.
        for (int i = 1; i <= DEPW.COUNT && result == 0; ++i)
            if (!doSlot(DEPW.WORK[i])) result = first + i - 1;
        if (result == 0) {
            const int p = testLoops(DEPW.WORK, DEPW.COUNT);
            if (p != 0) result = first + p - 1;
        }
    }
    // The loops above end through their conditions and not by a return, so both flags are cleared
    // on each path out.
    DEPW.TESTING = LPW.ASDEPTEST = false;
    return result;
}

}  // namespace

DepsafeWords DEPW;

void resetDepsafeWords() { DEPW = DepsafeWords{}; }

bool ASPTFEST(int S, int E) {
    if (!symbolSlot(S) || SYM.Kd[S] != KARRAY) return false;
    const bool sp = symBit(2, S, BS2PNTRD), st = symBit(2, S, BS2PTDAT);
    if (!sp && !st) return false;
    int start = 0, len = 0;
    EXPGET(E, start, len);
    for (int k = 0; k < len; ++k) {
        if (EXPTAB.TOK[start + k] != NIDENT) continue;
        const int T = EXPTAB.PNT[start + k];
        if (T == S || !symbolSlot(T) || SYM.Kd[T] != KARRAY) continue;
        const bool tp = symBit(2, T, BS2PNTRD), tt = symBit(2, T, BS2PTDAT);
        // At least one of the pair must have the pointer bit; two arrays that have only BS2PTDAT
        // are not taken to overlap.
        if ((sp && tp) || (st && tp) || (sp && tt)) return true;
    }
    return false;
}

bool ASPTRCFL(int COUNT, const int* LOOPS, int& POSITION) {
    // A copy, because entries are struck out during the walk. Loops past DOCK_MAX are not looked
    // at.
    int copy[DOCK_MAX + 1] = {};
    const int n = COUNT < DOCK_MAX ? COUNT : DOCK_MAX;
    for (int i = 1; i <= n; ++i) copy[i] = LOOPS[i];
    for (int i = 1; i <= n; ++i) {
        const int L = copy[i];
        if (!doSlot(L) || L == 0) continue;
        const int first = DO(XST, L), last = DO(XED, L);
        if (!xilSlot(first) || !xilSlot(last) || first == last) continue;
        for (int e = XIL.NXT[first], g = 0; xilSlot(e) && g <= XILT_MAX; e = XIL.NXT[e], ++g) {
            // A loop nested in L is struck from the copy, since its body is walked here as part of
            // L. With the outer loop at position 1 and the inner at 2, a conflict in the inner
            // body is reported as 1.
            if (XIL.OPR[e] == XDO)
                for (int j = 1; j <= n; ++j)
                    if (copy[j] == XIL.P1[e]) copy[j] = 0;
            if (XIL.OPR[e] == XASSGN) {
                int start = 0, len = 0;
                EXPGET(XIL.P1[e], start, len);
                if (len > 0 && EXPTAB.TOK[start] == NIDENT) {
                    const int S = EXPTAB.PNT[start];
                    // The search restarts at the top of the body for each assignment: a read
                    // placed before the write can still meet the stored value on a later pass.
                    for (int f = XIL.NXT[first], h = 0; xilSlot(f) && h <= XILT_MAX; f = XIL.NXT[f], ++h) {
                        if ((XIL.OPR[f] == XASSGN && ASPTFEST(S, XIL.P2[f])) ||
                            (XIL.OPR[f] == XTHEN && ASPTFEST(S, XIL.P1[f]))) {
                            POSITION = i;
                            return true;
                        }
                        if (f == last) break;
                    }
                }
            }
            if (e == last) break;
        }
    }
    POSITION = 0;
    return false;
}

int ASBNLZ(const int* LIST, int N) {
    Trace trace{"ASBNLZ"};
    // An empty list carries no dependence, and LIST[1] and LIST[N] exist only from here on.
    if (N < 1) return 0;
    if (OPT.DBGMODE && OPT.DUMP_P)
        TERMINAL.line("+++ASBNLZ,DOCHEK(1),DOCHEK(CHEKNO)= " + std::to_string(LIST[1]) + " " +
                      std::to_string(LIST[N]));
    return testEntries(LIST, N);
}

void ASSNLZ(int D1, int D2, int& RESULT) {
    Trace trace{"ASSNLZ"};
    RESULT = 0;
    if (D1 < 1 || D2 < D1 || D2 > NEST.CHNCNT) return;
    // testEntries counts from 1, so the pointer is set to make LIST[1] the entry CHNXDO[D1]. For
    // D1 = 2 and D2 = 3, a hit at position 2 gives RESULT 3.
    const int p = testEntries(NEST.CHNXDO + D1 - 1, D2 - D1 + 1);
    if (p != 0) RESULT = D1 + p - 1;
}

namespace {

constexpr int WORK = EXPR_WORK;
// One buffer, filled from cell 1, serves the whole pass. tokensOf, shapeOf and elementOf each
// overwrite it, so keep the ids they return and never rely on tokens from an earlier call.
int tok[WORK + 2], pnt[WORK + 2];

int tokensOf(int id) { return loadTokens(id, tok, pnt); }
int shapeOf(int id) { return shapeOfTokens(tok, pnt, tokensOf(id)); }
int elementOf(int id) { return elementOfTokens(tok, pnt, tokensOf(id)); }

// True when the left side names its own array inside its subscripts.
bool selfSubscripted(int id) {
    int start = 0, len = 0;
    EXPGET(id, start, len);
    if (len < 2 || EXPTAB.TOK[start] != NIDENT) return false;
    const int a = EXPTAB.PNT[start];
    // Starts behind the leading name. In A(A(1:3)) = B the assignment would change the subscripts
    // while the loop still reads them.
    for (int k = 1; k < len; ++k)
        if (EXPTAB.TOK[start + k] == NIDENT && (EXPTAB.PNT[start + k] == a || ASSYPTTG(EXPTAB.PNT[start + k], a)))
            return true;
    return false;
}

// The second pass over one block, a statement at a time.
class SecondPass {
public:
    void run(int first, int last, int firstLevel, int maxRank) {
        // The stop entry is fixed before any edit, since the statement at last may be deleted
        // during the walk.
        const int end = xilSlot(last) && XIL.OPR[last] != XENDTK ? XIL.NXT[last] : last;
        for (int e = first, g = 0; g <= XILT_MAX; ++g) {
            if (!xilSlot(e) || e == end || XIL.OPR[e] == XENDTK) {
                if (xilSlot(e)) close(e);
                return;
            }
            if (RUN.ABANDON) return;
            // Taken before the entry is handled, because a scalarised statement is deleted and a
            // kept one may get a new entry behind it.
            const int op = XIL.OPR[e], next = XIL.NXT[e];
            if (op == XPROCD) {
                UNITW.PROCLV = XIL.P3[e];
                if (firstLevel >= 1 && firstLevel <= XIL.P3[e] && maxRank > 0) makeIndexVariables(maxRank);
            }
            // Drops the shape entries of the statement before. A shape needed longer is first
            // copied to a fixed slot, as with SHAPE_GROUP.
            SHP.count = SHAPE_KEPT;
            XIL.XILCUR = e;
            if (op == XVASGN && arraySyntaxMark(e)) {
                if (!statement(e) && inWhere_) keepMasked(e);
                e = next;
                continue;
            }
            if (op == XWHERE && arraySyntaxMark(e) && !inWhere_) {
                e = where(e);
                continue;
            }
            if (inWhere_ && op == XOTHRW) {
                // Both forms of the mask must turn together: the element guards scalarised
                // statements, the section those kept as written.
                whereMask_ = negatedMask(whereMask_);
                whereSection_ = negatedMask(whereSection_);
                XILDEL(e);
                e = next;
                continue;
            }
            if (inWhere_ && op == XENDWH) {
                inWhere_ = false;
                NEST.MASKED = false;
                close(e);
                XILDEL(e);
                e = next;
                continue;
            }
            // Any other entry ends the nest, so array statements on either side of it never share
            // loops and keep their order around it.
            close(e);
            e = next;
        }
    }

private:
    bool nest_ = false;     // a bracket is open and its last nest may take the next statement
    bool inWhere_ = false;  // inside a WHERE construct whose mask lives in a temporary
    int whereMask_ = 0;     // the temporary's element (negated in the ELSEWHERE part)
    int whereSection_ = 0;  // its whole section, likewise

    // The mask evaluated into a LOGICAL temporary in a nest of its own; the
    // body's statements then get a nest each with an IF on the temporary.
    // The entry after the WHERE statement, or after the construct when it
    // stays as written.
    int where(int e) {
        close(e);
        const int end = ASNXEW(e);
        if (!xilSlot(end)) return XIL.NXT[e];
        const int after = XIL.NXT[end];
        int next = 0;
        // A construct that cannot be taken apart is stepped over whole, up to the entry behind its
        // end.
        if (ASCHAR(e, next, 0) || ASWHCALL(e) || !whereBodyFits(e)) {
            RUN.GIVEUP = false;
            return after;
        }
        const int mask = XIL.P1[e];
        const int H = shapeOf(mask);
        const int rank = shapeRank(H);
        if (RUN.GIVEUP || rank < 1 || ASSHCH(mask)) {
            RUN.GIVEUP = false;
            return after;
        }
        ASCOPY(H, SHAPE_WHERE);
        const int element = elementOf(mask);
        const int t = element > 0 ? ASGTLT(mask, e) : 0;
        int start = 0, len = 0;
        if (t > 0) EXPGET(t, start, len);
        const int section = len > 0 ? wholeSection(EXPTAB.PNT[start], rank) : 0;
        if (t < 1 || section < 1 || RUN.GIVEUP) {
            RUN.GIVEUP = false;
            return after;
        }
        EXPMARK(t);
        EXPMARK(section);
        int b = 0;
        XILBEF(e, XBGNTR, 0, 0, 0, 0, b);
        RUN.UNITCHG = true;
        // This nest computes the mask itself, so it must not be guarded by it; statement()
        // switches the guard on for the body.
        NEST.MASKED = false;
        ASDOBK(e, rank, SHP.SHXTNT[SHAPE_WHERE]);
        int made = 0;
        ASXILI(e, XASSGN, t, element, 0, 0, made);
        // The bracket stays open for the body. With inWhere_ set, each body statement still gets
        // fresh loops, but no second XBGNTR.
        nest_ = inWhere_ = true;
        whereMask_ = t;
        whereSection_ = section;
        const int following = XIL.NXT[e];
        XILDEL(e);
        return following;
    }

    // A body statement left as written gets a WHERE of its own on the
    // saved mask.
    void keepMasked(int e) {
        close(e);
        int open = 0, shut = 0;
        XILBEF(e, XWHERE, whereSection_, 0, 0, 0, open);
        // The walk took its next entry before this insertion, so it passes over this XENDWH.
        // Meeting it would end the surrounding construct too early.
        XILINS(e, XENDWH, 0, 0, 0, 0, shut);
        for (const int g : {open, shut})
            if (xilSlot(g)) setBit(XIL.BITS2[g], BITS2_ARRAY_SYNTAX);
    }

    // Ends the nest in progress before E.
    void close(int e) {
        if (!nest_) return;
        int t = 0;
        XILBEF(e, XENDTR, 0, 0, 0, 0, t);
        nest_ = false;
    }

    // Scalarises the array assignment E; false when it stays as written.
    bool statement(int e) {
        int after = 0;
        if (ASCHAR(e, after, 0)) return false;
        const int p1 = XIL.P1[e], p2 = XIL.P2[e];
        int Sl = shapeOf(p1);
        const bool Lx = ASSHCH(p1), Rx = ASSHCH(p2);
        if (RUN.GIVEUP || Lx || Rx || selfSubscripted(p1)) {
            RUN.GIVEUP = false;
            return false;
        }
        int start = 0, len = 0;
        EXPGET(p1, start, len);
        const int s = len > 0 && EXPTAB.TOK[start] == NIDENT ? EXPTAB.PNT[start] : 0;
        // For such a left side the nest follows the right side's shape if the ranks agree; a
        // scalar right side leaves the left side's own.
        if (symbolSlot(s) && (symBit(2, s, BS2ALLOC) || symBit(2, s, BS2PNTRD))) {
            const int Sr = shapeOf(p2);
            if (Sr != 0 && shapeRank(Sr) == shapeRank(Sl)) Sl = Sr;
        }
        const int rank = shapeRank(Sl);
        if (rank < 1 || RUN.GIVEUP) {
            RUN.GIVEUP = false;
            return false;
        }
        bool fresh = !nest_ || inWhere_;
        // A statement may join the open nest only if its shape conforms to the one that nest was
        // built for, kept in SHAPE_GROUP.
        if (nest_ && !inWhere_) {
            int result = 0;
            ASSHCP(Sl, SHAPE_GROUP, result);
            if (result != SHAPES_CONFORM) {
                close(e);
                fresh = true;
            }
        }
        // Both element forms are made before a bracket or loop is added, so a failure here leaves
        // no empty nest behind.
        const int L = elementOf(p1), R = elementOf(p2);
        if (L < 1 || R < 1 || RUN.GIVEUP) {
            RUN.GIVEUP = false;
            return false;
        }
        if (!nest_) {
            int b = 0;
            XILBEF(e, XBGNTR, 0, 0, 0, 0, b);
            RUN.UNITCHG = true;
            nest_ = true;
        }
        bool own = false;
        if (fresh) {
            ASCOPY(Sl, SHAPE_GROUP);
            // Mask words come before ASDOBK, which builds the nest from them.
            NEST.MASKED = inWhere_;
            NEST.MASK = whereMask_;
            ASDOBK(e, rank, SHP.SHXTNT[SHAPE_GROUP]);
            own = true;
        }
        const int n = NEST.CHNCNT;
        if (n < 1) return false;
        int made = 0;
        ASXILI(e, XASSGN, L, R, 0, 0, made);
        if (!xilSlot(made)) return false;
        XIL.ICRS[made] = XIL.ICRS[e];
        int k = 0;
        ASSNLZ(1, n, k);
        // The entry the nest's body follows: the innermost XDO, or the one behind it when a mask
        // guards the body. If made comes directly after it, no earlier statement shares the loops.
        const int head = NEST.MASKED ? XIL.NXT[NEST.CHNXDO[n]] : NEST.CHNXDO[n];
        if (k != 0 && XIL.NXT[head] != made) {
            // Own nest: loops k .. n of the statement's own after the shared ones.
            ASDONS(k, e);
            XILMOV(made, NEST.MASKED ? XIL.NXT[NEST.CHNXDO[n]] : NEST.CHNXDO[n]);
            own = own || k == 1;
            // The new loops hold this statement alone, so the test is repeated for them. D1 is
            // passed by value, so k can take the result as well. With n = 3 and k = 2, loops 2 and
            // 3 are tested again and loop 1 stays shared.
            ASSNLZ(k, n, k);
        }
        // In A(1:9) = A(3) the third pass would change the value later passes read, so it is
        // fetched once beforehand. That needs loops of the statement's own: ahead of a shared
        // nest, the fetch would miss what earlier statements there store.
        if (k != 0 && own && shapeRank(shapeOf(p2)) == 0 && !characterOperand(p2)) {
            // Scalar temporary: the right side once, before the nest.
            const int type = TYPEXP(tokensOf(p2), tok, pnt);
            const int T = type >= 1 && type != TDERIV && type != TCHAR && type != TNCHAR ? GETNID(-type) : 0;
            if (T >= 1) {
                int m = 0;
                tok[++m] = NIDENT;
                pnt[m] = T;
                const int id = EXPADD(m, tok, pnt);
                int assigned = 0;
                XILBEF(NEST.CHNXDO[1], XASSGN, id, R, 0, 0, assigned);
                XIL.P2[made] = id;
                k = 0;
            }
        }
        // The temporary spans only loops k .. n: for n = 3 and k = 2 it has rank 2.
        if (k != 0) {
            // Array temporary written by this nest and copied by a second one.
            const int t = ASGTTP(e, n - k + 1);
            if (t < 1 || RUN.GIVEUP) {
                RUN.GIVEUP = false;
                XILDEL(made);
                close(e);
                return false;
            }
            ASDONS(k, e);
            int copy = 0;
            // In A(2:5) = A(1:4) the first loops now fill the temporary and these copy it to A, so
            // no element of A is stored before the right side has been read.
            ASXILI(e, XASSGN, L, t, 0, 0, copy);
            XIL.P1[made] = t;
        }
        XILDEL(e);
        return true;
    }
};

}  // namespace

void ASBKDD(int FIRST, int LAST, int FIRSTLEVEL, int INDEXCOUNT) {
    Trace trace{"ASBKDD"};
    ASW.REWRITE = ASW.FINDCALL = ASW.MATMUL = false;
    NEST.MASKED = false;
    // The walk sets PROCLV at each XPROCD, so the caller's level is saved here and put back
    // afterwards.
    const int level = UNITW.PROCLV;
    if (OPT.DBGMODE && OPT.DUMP_P) XILDMP();
    SecondPass pass;
    pass.run(FIRST, LAST, FIRSTLEVEL, INDEXCOUNT);
    UNITW.PROCLV = level;
    if (OPT.DBGMODE && OPT.DUMP_P) {
        XILDMP();
        DMPSO();
    }
}

}  // namespace zolt
