#include "vector/kernels.h"

#include <cstdlib>
#include <utility>
#include <vector>

#include "core/bits.h"
#include "core/ctab.h"
#include "core/dotb.h"
#include "core/exptab.h"
#include "core/options.h"
#include "core/runstate.h"
#include "core/sotbtab.h"
#include "core/tmptab.h"
#include "core/tokens.h"
#include "core/trace.h"
#include "core/xil.h"
#include "vector/mmcheck.h"
#include "vector/mmgen.h"
#include "vector/mmtemp.h"
#include "vector/vecline.h"
#include "core/vecwords.h"

namespace zolt {

namespace {

struct Marked {
    int statement = 0, original = 0, marked = 0;
    // A re-rolled sum: the loop whose count was multiplied, its count and
    // its vector block's length before.
    int loop = 0, oldCount = 0, oldLength = 0;
    // A temporary's definition taken out by MVMCHK, and the entry it stood before.
    int tempdef = 0, tempdefBefore = 0;
};
std::vector<Marked> marks;
// Loops opened again for a kernel, until their nest's block is finished,
// with the nest they belong to.
std::vector<int> reopened;
int reopenedNest = 0;
// The nest whose statements were merged for a kernel through a scalar.
int mergedNest = 0;
// The loop taken out of a nest whose start the kernel absorbed, until the
// nest's block is kept or put back.
LoopStart loopStart;
int loopStartNest = 0;

bool ignorable(int opr) { return opr == XNOOP; }

// A block IF around the whole vector block of L's region (the zero-trip
// test of a translated nest): its XTHEN, 0 when there is none.
int blockGuard(int L) {
    const int first = XIL.NXT[DO(XST, L)], last = XIL.LST[DO(XED, L)];
    return xilSlot(first) && xilSlot(last) && XIL.OPR[first] == XTHEN && XIL.OPR[last] == XENDIF ? first : 0;
}

// The one assignment of a tight translated nest from L's region start to
// its end: only region and vector-block brackets besides it, and the block
// IF around L's whole vector block; 0 otherwise.
int singleStatement(int L) {
    int found = 0;
    const int stop = DO(XED, L);
    const int guard = blockGuard(L), guardEnd = guard != 0 ? XIL.LST[stop] : 0;
    for (int e = DO(XST, L), g = 0; xilSlot(e) && g <= XILT_MAX; e = XIL.NXT[e], ++g) {
        const int op = XIL.OPR[e];
        if (op == XASSGN) {
            if (found != 0) return 0;
            found = e;
        } else if (op != XBGNTR && op != XENDTR && op != XBGNVB && op != XENDVB && !ignorable(op) && e != guard &&
                   e != guardEnd) {
            return 0;
        }
        if (e == stop) return found;
    }
    return 0;
}

// A loop of the chain from I up to L was made by the unroller, or has its
// count set by an enclosing loop.
bool refusedChain(int I, int L) {
    const bool countSet = BITTST(DO(DOBIT5, I), DOBIT5_VARTRIP);
    for (int l = I, g = 0; doSlot(l) && g <= DOTB_MAX; l = DO(POU, l), ++g) {
        if (BITTST(DO(DOBITU, l), DOBITU_HANDLED)) return true;
        if (countSet && BITTST(DO(DOBIT5, l), DOBIT5_SETS_COUNT)) return true;
        if (l == L) return false;
    }
    return true;
}

// The constant iteration count of a loop, 0 when unknown.
int constantCount(int loop) {
    // The length string read in place: one INTEGER constant of its own entry.
    const int id = DO(VL, loop);
    if (id < 1 || id > SOTB_MAX || id > SOTB.count || SOTB.LEN(id) != 1 || id + 1 > SOTB.count) return 0;
    if (SOTB.TOK[id + 1] != NCONST || !ctIsInt(SOTB.PNT[id + 1])) return 0;
    return ctValue(SOTB.PNT[id + 1]);
}

bool holdsMark(int id) {
    const ExprTokens r = exprTokens(id);
    for (int k = 1; k <= r.n(); ++k)
        if (r.tok[static_cast<std::size_t>(k)] == NMMMUL || r.tok[static_cast<std::size_t>(k)] == NMVMUL) return true;
    return false;
}

void forget(int S) {
    for (std::size_t k = marks.size(); k-- > 0;)
        if (marks[k].statement == S) marks.erase(marks.begin() + static_cast<std::ptrdiff_t>(k));
}

// Puts the statement's summed right side back; a statement whose right
// side cannot be put back gives the block up.
void unmark(int S) {
    BITCLR(XIL.BITS2[S], BITS2_KERNEL);
    for (const Marked& m : marks)
        if (m.statement == S && XIL.P2[S] == m.marked) {
            XIL.P2[S] = m.original;
            if (m.tempdef > 0 && xilSlot(m.tempdefBefore)) {
                const int a = XIL.LST[m.tempdefBefore];
                XIL.LST[m.tempdef] = a;
                XIL.NXT[m.tempdef] = m.tempdefBefore;
                if (xilSlot(a)) XIL.NXT[a] = m.tempdef;
                XIL.LST[m.tempdefBefore] = m.tempdef;
            }
            if (m.loop != 0) {
                DO(VL, m.loop) = m.oldCount;
                XIL.P2[XIL.NXT[DO(XST, m.loop)]] = m.oldLength;
            }
            return;
        }
    RUN.GIVEUP = true;
}

// Array temporaries of the statement's right side that a copied nest
// renumbered (MAP) take their copies' numbers.
void renumberTemporaries(int S) {
    ExprTokens r = exprTokens(XIL.P2[S]);
    bool changed = false;
    for (int k = 1; k <= r.n(); ++k) {
        const std::size_t u = static_cast<std::size_t>(k);
        const int p = r.pnt[u];
        if (r.tok[u] != NTEMP || p >= 0 || -p > TMPARR_MAX || TMPTAB.MAP[-p] == 0) continue;
        r.pnt[u] = -std::abs(TMPTAB.MAP[-p]);
        changed = true;
    }
    if (!changed) return;
    const int id = storeTokens(r);
    if (id > 0) XIL.P2[S] = id;
}

}  // namespace

KeptLoops KEPT;

void KRNMOV(int S, int X, int& next) {
    Trace trace{"KRNMOV"};
    next = xilSlot(S) ? XIL.NXT[S] : 0;
    if (!xilSlot(S) || !doSlot(X)) return;
    int depth = 0;
    if (!BITTST(DO(DOBIT3, X), DOBIT3_COUNT_TEST))
        for (int e = S, g = 0; xilSlot(e) && g <= XILT_MAX; e = XIL.NXT[e], ++g) {
            if (XIL.OPR[e] == XTHEN) ++depth;
            if (XIL.OPR[e] == XENDIF) --depth;
            if (e == DO(XED, X)) break;
        }
    if (depth < 0) {
        // S stands in a block IF that closes inside X: X's region keeps no
        // vector-block marks.
        for (int pass = 0; pass < 3; ++pass) {
            const int a = pass == 0 ? XADVCE : pass == 1 ? XENDSB : XBGNVB;
            const int b = pass == 0 ? XAWAIT : pass == 1 ? XBGNSB : XENDVB;
            for (int e = DO(XST, X), g = 0; xilSlot(e) && e != DO(XED, X) && g <= XILT_MAX; ++g) {
                const int after = XIL.NXT[e];
                if (XIL.OPR[e] == a || XIL.OPR[e] == b) XILDEL(e);
                e = after;
            }
        }
        VCW.MARK = VCW.COPYST;
        VCW.VBEND = VCW.COPYND;
        next = S;
        return;
    }
    if (KEPT.count > 0) {
        // Innermost first: the chain from X's enclosing loop outwards.
        int placed = 0;
        for (int l = DO(POU, X), g = 0; doSlot(l) && g <= DOTB_MAX && placed < KEPT.count; l = DO(POU, l), ++g)
            for (int k = placed; k < KEPT.count; ++k)
                if (KEPT.loop[k] == l) {
                    std::swap(KEPT.loop[k], KEPT.loop[placed]);
                    ++placed;
                    break;
                }
        for (int k = KEPT.count - 1; k >= 0; --k) {
            const int l = KEPT.loop[k];
            int made = 0;
            XILBEF(S, XBGNSB, DO(INDX, l), l, 0, XIL.CD[S], made);
            XILINS(S, XENDSB, l, 0, 0, XIL.CD[S], made);
        }
    }
    KEPT.count = 0;
}

void resetKernels() {
    KEPT = KeptLoops{};
    marks.clear();
    reopened.clear();
    reopenedNest = 0;
    mergedNest = 0;
    loopStart = LoopStart{};
    loopStartNest = 0;
}

void kernelNestKept() {
    if (loopStartNest != 0 && loopStartNest == DOTB.DONEST) dropLoopStart(loopStart);
    loopStart = LoopStart{};
    loopStartNest = 0;
}

void kernelNestPutBack() {
    if (loopStartNest != 0 && loopStartNest == DOTB.DONEST) restoreLoopStart(loopStart, false);
    loopStart = LoopStart{};
    loopStartNest = 0;
}

bool kernelReopened(int L) {
    if (reopenedNest != DOTB.DONEST) return false;
    for (int l : reopened)
        if (l == L) return true;
    return false;
}

void VECKRN(int L) {
    Trace trace{"VECKRN"};
    if (!OPT.OLDNEWMODE || !doSlot(L)) return;
    const int I = DOINNR(L);
    if (!doSlot(I) || I == L) return;
    const int M = DO(POU, I);
    const int ci = constantCount(I), cl = constantCount(L);
    if (ci > 0 && cl > 0 && static_cast<long long>(ci) * cl <= 20) return;
    if (DO(PRB, I) == PRB_HOLE || DO(PRB, I) == PRB_DELETED) return;
    if (XIL.CD[DO(XST, I)] != XIL.CD[DO(XST, L)] || refusedChain(I, L)) return;
    const bool matrix = M != L && DO(POU, M) == L;
    if (!matrix && M != L) return;
    // A middle loop whose enclosing loop is still to be translated waits
    // for it: the whole nest may be a matrix-matrix kernel.
    if (!matrix && VCW.WHLNST && doSlot(DO(POU, L)) && DO(PRB, DO(POU, L)) == 0 && DO(NST, DO(POU, L)) == 3) return;
    const int S = singleStatement(L);
    if (S == 0 || XIL.CD[S] != XIL.CD[DO(XED, L)]) return;
    int init = 0, result = 0, tempdef = -1;
    if (matrix)
        MMCHEK(I, S, init, result);
    else
        MVMCHK(I, S, init, result, tempdef);
    Marked mark{S, XIL.P2[S], result};
    if (result > 0 && tempdef > 0) {
        mark.tempdef = tempdef;
        mark.tempdefBefore = DO(XST, I);
    }
    // An unrolled sum over L re-rolled into one product.
    if (result < 1 && matrix && DO(NEXT, L) == M && VKUNRL(L, I, S, mark.oldCount, mark.oldLength)) {
        result = XIL.P2[S];
        mark.marked = result;
        mark.loop = L;
    }
    if (result < 1) return;
    forget(S);
    marks.push_back(mark);
    XIL.P2[S] = result;
    BITSET(XIL.BITS2[S], BITS2_KERNEL);
    BITSET(DO(DOBIT3, L), DOBIT3_KERNEL_NEST);
    // The block IF around the whole nest is tested once before it: the
    // kernel statement counts as unconditional inside it.
    if (blockGuard(L) != 0) BITSET(DO(DOBIT3, L), DOBIT3_COUNT_TEST);
    for (int l = I, g = 0; doSlot(l) && g <= DOTB_MAX; l = DO(POU, l), ++g) {
        BITSET(DO(DOBITC, l), DOBITC_NO_CHOICE);
        if (l == L) break;
    }
    VECDELIN(L, I);
}

void markWaitingKernels(const std::vector<int>& loops) {
    const int current = DOTB.DOCUR;
    for (int L : loops) {
        if (!doSlot(L) || DO(PRB, L) != PRB_OPTIMIZED || DO(NST, L) != 2) continue;
        if (BITTST(DO(DOBIT3, L), DOBIT3_KERNEL_NEST)) continue;
        const int O = DO(POU, L);
        if (!doSlot(O) || DO(NST, O) != 3 || DO(PRB, O) == PRB_OPTIMIZED) continue;
        DOTB.DOCUR = L;
        VECKRN(L);
    }
    DOTB.DOCUR = current;
}

// The zero assignment of the nest just before L: only region and
// vector-block brackets between the two and around it; 0 when none.
int zeroStart(int L) {
    const int S = singleStatement(L);
    if (S == 0) return 0;
    int e = XIL.LST[DO(XST, L)];
    for (int g = 0; xilSlot(e) && ignorable(XIL.OPR[e]) && g <= XILT_MAX; ++g) e = XIL.LST[e];
    if (!xilSlot(e) || XIL.OPR[e] != XENDTR || !doSlot(XIL.P1[e])) return 0;
    const int M1 = XIL.P1[e];
    if (BITTST(DO(DOBITC, M1), DOBITC_UNROLL_OUT)) return 0;
    int Z = 0;
    for (int f = XIL.LST[e], g = 0; xilSlot(f) && g <= XILT_MAX; f = XIL.LST[f], ++g) {
        const int op = XIL.OPR[f];
        if (op == XASSGN || op == XVASGN) {
            if (Z != 0) return 0;
            Z = f;
        } else if (op == XBGNTR && XIL.P1[f] == M1) {
            break;
        } else if (op != XBGNTR && op != XENDTR && op != XBGNVB && op != XENDVB && !ignorable(op)) {
            return 0;
        }
    }
    if (Z == 0 || XIL.CD[Z] != XIL.CD[S]) return 0;
    int tok = 0, pnt = 0;
    if (!singleTokenOf(XIL.P2[Z], tok, pnt) || tok != NCONST || !ISZCNST(pnt)) return 0;
    return Z;
}

void VECDELIN(int L, int I) {
    Trace trace{"VECDELIN"};
    const int Z = zeroStart(L), S = singleStatement(L);
    if (Z == 0 || S == 0) return;
    const ExprTokens z = exprTokens(XIL.P1[Z]), c = exprTokens(XIL.P1[S]);
    if (z.n() < 1 || c.n() < 1 || z.tok[1] != c.tok[1] || z.pnt[1] != c.pnt[1]) return;
    // The zero nest stays (the kernel's nest may still be put back as
    // written); the kernel is written as a plain assignment when it sets
    // the same section (zeroStartMatches).
    BITSET(DO(DOBIT5, I), DOBIT5_ZEROED);
}

bool zeroStartMatches(int L, const ExprTokens& target) {
    const int Z = zeroStart(L);
    if (Z == 0) return false;
    const ExprTokens z = exprTokens(XIL.P1[Z]);
    return z.tok == target.tok && z.pnt == target.pnt;
}

bool KRNGEN(int L) {
    Trace trace{"KRNGEN"};
    const int S = singleStatement(L);
    if (S == 0 || !BITTST(XIL.BITS2[S], BITS2_KERNEL)) return false;
    const int I = DOINNR(L);
    if (!doSlot(I)) return false;
    renumberTemporaries(S);
    const ExprTokens r = exprTokens(XIL.P2[S]);
    bool ok = false;
    int spanning = 0;
    KEPT.count = 0;
    for (int k = r.n(); k >= 1; --k) {
        const int t = r.tok[static_cast<std::size_t>(k)];
        if (t == NMMMUL) {
            ok = KRNMMM(S, L, DO(POU, I), I);
            spanning = L;
            break;
        }
        if (t == NMVMUL) {
            ok = KRNMM2(S, DO(POU, I), I);
            spanning = DO(POU, I);
            break;
        }
    }
    if (!ok) return false;
    int next = 0;
    KRNMOV(S, spanning, next);
    for (int l = I, g = 0; doSlot(l) && g <= DOTB_MAX; l = DO(POU, l), ++g) {
        if (DO(PRB, l) == 0 || DO(PRB, l) == PRB_NOTCHOSEN) DO(PRB, l) = PRB_OPTIMIZED;
        if (l == L) break;
    }
    return true;
}

namespace {

// A plain kernel assignment sets the whole section that the zero nest
// just before it cleared: the zero assignment goes (its region stays, empty).
void dropZeroStart(int L, int S) {
    const int I = DOINNR(L);
    if (!doSlot(I) || !BITTST(DO(DOBIT5, I), DOBIT5_ZEROED)) return;
    const ExprTokens target = exprTokens(XIL.P1[S]), rhs = exprTokens(XIL.P2[S]);
    if (target.n() < 1 || !zeroStartMatches(L, target)) return;
    for (int k = 1; k <= rhs.n(); ++k)
        if (rhs.tok[static_cast<std::size_t>(k)] == target.tok[1] && rhs.pnt[static_cast<std::size_t>(k)] == target.pnt[1])
            return;  // the accumulation reads the zeros
    XILDEL(zeroStart(L));
}

}  // namespace

void kernelsOfRange(int first, int last) {
    Trace trace{"KRNCFB"};
    bool opened = false, written = false;
    for (int e = first, g = 0; xilSlot(e) && g <= XILT_MAX; e = XIL.NXT[e], ++g) {
        if (XIL.OPR[e] == XBGNTR && doSlot(XIL.P1[e])) {
            const int L = XIL.P1[e];
            opened |= kernelReopened(L);
            if (BITTST(DO(DOBIT3, L), DOBIT3_KERNEL_NEST) && DO(PRB, L) == PRB_OPTIMIZED && DO(XST, L) == e) {
                const int S = singleStatement(L);
                if (S != 0 && BITTST(XIL.BITS2[S], BITS2_KERNEL)) {
                    if (KRNGEN(L)) {
                        written = true;
                        dropZeroStart(L, S);
                    } else {
                        // Not written: the statement goes back to its summed form.
                        unmark(S);
                        BITCLR(DO(DOBIT3, L), DOBIT3_KERNEL_NEST);
                    }
                    forget(S);
                }
            }
        }
        if (e == last) break;
    }
    // A statement still marked but not written goes back to its summed form.
    for (int e = first, g = 0; xilSlot(e) && g <= XILT_MAX; e = XIL.NXT[e], ++g) {
        if (XIL.OPR[e] == XASSGN && BITTST(XIL.BITS2[e], BITS2_KERNEL) && holdsMark(XIL.P2[e])) {
            unmark(e);
            forget(e);
        }
        if (e == last) break;
    }
    // Loops translated only for a kernel that was not made: the block is
    // given up and the nest stays as written.
    const bool merged = mergedNest != 0 && mergedNest == DOTB.DONEST;
    if ((opened || merged) && !written) RUN.GIVEUP = true;
    if (opened) reopened.clear();
    if (merged) mergedNest = 0;
}

void VKOPEN(int I) {
    Trace trace{"VKOPEN"};
    if (!OPT.OLDNEWMODE || OPT.LOOPOPTFIRST || !VCW.WHLNST || !doSlot(I) || DO(NST, I) != 1) return;
    const int O = DO(POU, I);
    if (!doSlot(O)) return;
    // Enclosing loops still open (state 0) are tried by the nest driver as
    // they are; only an unrolled sum needs them translated as a kernel.
    const bool open = DO(PRB, O) == 0;
    if (!open && DO(PRB, O) != PRB_NOTCHOSEN) return;
    const int P = DO(POU, O);
    const bool outer = doSlot(P) && (DO(PRB, P) == PRB_NOTCHOSEN || (open && DO(PRB, P) == 0));
    // P may hold a loop V before O as well (four loops): V holds the
    // accumulator's start.
    const bool withStart = !open && DO(NST, O) == 2 && outer && DO(NST, P) == 4 && DO(NEXT, P) != O;
    // A two-loop nest whose outer loop sets a scalar that I's statement
    // reads: the scalar's value goes into the statement (MVMCHK's
    // substitution), and the nest comes back whole when no kernel comes of it.
    const bool twoLoops = DO(NST, O) == 2 && !(outer && DO(NST, P) >= 3);
    const bool hoisted = twoLoops && xilSlot(XIL.LST[DO(XST, I)]) && XIL.LST[DO(XST, I)] != DO(XST, O);
    const int plain = DO(NST, O) == 2 && outer && (DO(NST, P) == 3 || withStart) ? 3 : DO(NST, O) == 2 && !open ? 2 : 0;
    const int levels = twoLoops ? 2 : plain;
    if (levels == 0) return;
    const int top = levels == 3 ? P : O;
    if (refusedChain(I, top)) return;
    const int ci = constantCount(I), ct = constantCount(top);
    if (ci > 0 && ct > 0 && static_cast<long long>(ci) * ct <= 20) return;
    // The accumulator's start in a loop just before the middle loop: the
    // loop goes once the start is absorbed, and comes back with the nest
    // when no kernel comes of it.
    const int S = singleStatement(I);
    if (S == 0 || XIL.CD[S] != XIL.CD[DO(XST, I)]) return;
    bool substituted = false;
    if (hoisted && constantCount(I) > 0 && constantCount(O) > 0) {
        const int oldRight = XIL.P2[S], def = XIL.LST[DO(XST, I)], before = XIL.LST[def];
        substituted = substituteTemporary(I, S, O) != 0;
        // Kept only for a kernel; otherwise the nest goes on as it stands
        // (a sum through the scalar, or no kernel at all).
        if (substituted && !(open ? mvOuterCandidate(I, S) : mmCandidate(I, S, 2))) {
            XIL.P2[S] = oldRight;
            const int after = XIL.NXT[before];
            XIL.LST[def] = before;
            XIL.NXT[def] = after;
            XIL.NXT[before] = def;
            XIL.LST[after] = def;
            substituted = false;
        }
    }
    bool startLoop = false;
    if (withStart) {
        for (int l = I, g = 0; g < levels; l = DO(POU, l), ++g)
            if (constantCount(l) < 1) return;
        LoopStart undo;
        if (!absorbLoopStart(top, I, undo)) return;
        loopStart = undo;
        loopStartNest = DOTB.DONEST;
        startLoop = true;
    }
    // The nest is tight: the outer loops hold nothing but the next loop.
    // (Without V the nest is tight: absorbLoopStart checked it.)
    bool tight = true;
    for (int l = top, g = 0; !startLoop && l != I && doSlot(l) && g < 3; l = DO(NEXT, l), ++g) {
        const int first = XIL.NXT[DO(XST, l)];
        const int inner = DO(NEXT, l);
        if (!doSlot(inner) || DO(POU, inner) != l) return;
        if (first != DO(XST, inner) || XIL.NXT[DO(XED, inner)] != DO(XED, l)) tight = false;
    }
    // The sum may go through a scalar: merged into one statement, and the
    // nest is then given up as a whole when no kernel comes of it.
    bool merged = startLoop || substituted;
    const bool counted = constantCount(I) > 0 && constantCount(O) > 0 && constantCount(top) > 0;
    if (levels == 3 && tight && counted && !mmCandidate(I, S, levels) && unrolledCandidate(top, I, S)) {
        // An unrolled sum over the outer loop: re-rolled once it is
        // translated (over known counts only, as the nest is given up whole
        // when no kernel comes of it).
    } else if (open && !substituted) {
        // A two-loop nest that sums over the outer loop once it is translated.
        if (levels != 2 || !tight || !mvOuterCandidate(I, S)) return;
        merged = true;
    } else if (!substituted && (!tight || !mmCandidate(I, S, levels))) {
        // A sum through a scalar only over known counts; a zero start
        // whatever the counts (the block IF of a nest with unknown counts
        // stands around the whole kernel). A nest whose kernel is not
        // written is given up whole.
        bool known = true;
        for (int l = I, g = 0; g < levels; l = DO(POU, l), ++g) known = known && constantCount(l) > 0;
        if (!(known && OLMTML(top, I)) && !absorbZeroStart(top, I)) return;
        merged = true;
    }
    reopened.clear();
    reopenedNest = DOTB.DONEST;
    mergedNest = merged ? DOTB.DONEST : 0;
    for (int l = O, g = 0; doSlot(l) && g < levels; l = DO(POU, l), ++g)
        if (DO(PRB, l) == PRB_NOTCHOSEN || (open && g < levels - 1 && DO(PRB, l) == 0)) {
            DO(PRB, l) = 0;
            reopened.push_back(l);
        }
}

}  // namespace zolt
