/*
 * Joins a single loop with the single loops behind it by working on a copy of their entry chain.
 * VCFUSE gathers the group in FUSG, copies the whole range, has VCFMOV carry statements out from
 * between the loops, passes the later loops to FUSINDEX and links the copy in place of the
 * originals. VCHFUS sets the move marks before the copy is taken, and VCFMOV reads them in the
 * copy. VCFUSX settles the attempt afterwards for the same head loop: by VCW.FAILED it either
 * relinks the saved originals or retires the absorbed loops.
 */
#include "vector/fusion.h"

#include <algorithm>

#include "core/bits.h"
#include "core/dotb.h"
#include "core/exptab.h"
#include "core/loopwords.h"
#include "core/options.h"
#include "core/symbits.h"
#include "core/symtab.h"
#include "core/tokens.h"
#include "core/trace.h"
#include "core/xil.h"
#include "core/xiledit.h"
#include "expr/sotb.h"
#include "vector/loopfuse.h"
#include "loops/unswitch.h"
#include "vector/nestdrv.h"
#include "core/vecwords.h"

namespace zolt {

FusionGroup FUSG;

void resetFusionGroup() { FUSG = FusionGroup{}; }

namespace {

constexpr int FUNCTION_REF = 186;

// Measured in sequence numbers with both ends counted: XST at 10 and XED at 14 give 5. A loop
// without a valid range counts as 1 << 20, so that it goes over the usual limits instead of
// passing as small.
int loopSize(int L) {
    if (!xilSlot(DO(XST, L)) || !xilSlot(DO(XED, L))) return 1 << 20;
    return SEQ(DO(XED, L)) - SEQ(DO(XST, L)) + 1;
}

// VCHFUS moves an XBGNTR or XENDTR only in this form; one that carries values makes it refuse the
// gap.
bool unnumbered(int e) { return XIL.P1[e] == 0 && XIL.P2[e] == 0 && XIL.P3[e] == 0; }

// The loop of an XDO entry, 0 for anything else.
int loopAt(int e) { return xilSlot(e) && XIL.OPR[e] == XDO && doSlot(XIL.P1[e]) ? XIL.P1[e] : 0; }

// A range position of the nest driver that points at a deleted entry moves on.
void movePositions(int gone) {
    // The link is read from the entry itself, so this has to run before XILDEL takes the entry out
    // of the chain.
    const int next = XIL.NXT[gone];
    for (int* p : {&XIL.XRNGFS, &XIL.XRNGND, &NDW.XRBEG, &NDW.XRENDC})
        if (*p == gone) *p = next;
}

// The symbol an operand token stands for, 0 when it has none.
int operandSymbol(int tok, int pnt) {
    if (tok == NIDENT && pnt >= 1 && pnt <= SYM_MAX) return pnt;
    return 0;
}

// Does entry e read or write symbol s? def: it may change s.
void references(int e, int s, bool& any, bool& def) {
    any = def = false;
    const int op = XIL.OPR[e];
    // Both ends of a loop count as reading and changing its index, so nothing else in the entry
    // can add to the answer.
    if ((op == XDO || op == XENDDO) && doSlot(XIL.P1[e]) && DO(INDX, XIL.P1[e]) == s) {
        any = def = true;
        return;
    }
    // A loop reads its bounds and the counts made of them.
    if (op == XDO && doSlot(XIL.P1[e])) {
        const int L = XIL.P1[e];
        for (const int sot : {DO(STR, L), DO(END, L), DO(INC, L), DO(VL, L), DO(DO_COUNT0, L)})
            if (sotbNamesSymbol(sot, s)) any = true;
    }
    int e1 = 0, e2 = 0, e3 = 0, e4 = 0, e5 = 0;
    UTGEXP(e, e1, e2, e3, e4, e5);
    for (int id : {e1, e2, e3, e4, e5}) {
        if (id == 0) continue;
        int start = 0, len = 0;
        // The sign of an expression id is not part of its number; it is looked at again below,
        // where a negative id counts as a definition.
        EXPGET(std::abs(id), start, len);
        bool named = false, call = false;
        for (int k = 0; k < len; ++k) {
            if (EXPTAB.TOK[start + k] == FUNCTION_REF) call = true;
            if (operandSymbol(EXPTAB.TOK[start + k], EXPTAB.PNT[start + k]) == s) named = true;
        }
        if (!named) continue;
        any = true;
        // Only the target of an assignment defines; any other statement, or
        // a function reference, that names the symbol may change it.
        if (op != XASSGN || id < 0 || id == XIL.P1[e] || call) def = true;
    }
}

// A conflicting reference to s from `from` on, up to (not including) stop,
// skipping entries carrying the mark bit.
bool conflictIn(int from, int stop, int s, int mode, int skipBit, bool backward) {
    // The guard ends the walk should the links ever form a ring.
    for (int e = from, guard = 0; xilSlot(e) && e != stop && guard <= XILT_MAX; ++guard) {
        if (!BITTST(XIL.BITS2[e], skipBit)) {
            bool any = false, def = false;
            references(e, s, any, def);
            // Two reads may change places, so with mode 0 a definition is needed for a conflict.
            // With mode 1 the moving statement itself changes s, and a mere read is enough.
            if (def || (mode == 1 && any)) return true;
        }
        e = backward ? XIL.LST[e] : XIL.NXT[e];
    }
    return false;
}

// S moves above loop M (below it): it crosses every statement from M's XDO
// up to S (from S down to M's XENDDO) except those moving the same way,
// which keep their order.
bool mayMove(int M, int S, int E, int mode, int& code, bool above) {
    code = 0;
    // The codes fall into two kinds. Codes 2, 3, 4, 5 and 8 come from the statement itself and
    // hold for either direction; codes 1, 6 and 7 depend on the loop or on what is crossed, so
    // VCHFUS may still try the other way.
    if (!doSlot(M) || KNDOER(M)) return code = 1, false;
    if (BITTST(XIL.BITS1[S], BITS1_FUNCREF)) return code = 2, false;
    int start = 0, len = 0;
    EXPGET(E, start, len);
    if (mode == 1 && len >= 1 && EXPTAB.TOK[start] == NIDENT) {
        const int s = EXPTAB.PNT[start];
        if (s >= 1 && s <= SYM_MAX && BITTST(SYM.Bits2[s], BS2PNTRD)) return code = 8, false;
    }
    for (int k = 0; k < len; ++k) {
        const int tok = EXPTAB.TOK[start + k], pnt = EXPTAB.PNT[start + k];
        if (tok == FUNCTION_REF) return code = 3, false;
        if (tok == NTEMP) return code = 4, false;
        if (tok == NCONST || !isOperandToken(tok)) continue;
        const int s = operandSymbol(tok, pnt);
        // An operand that is not a plain symbol cannot be followed through the entries that would
        // be crossed, so the move is refused.
        if (s == 0) return code = 5, false;
        if (BITTST(SYM.Bits3[s], BS3CMNEQV)) return code = 8, false;
        // The stop is the entry behind XENDDO, which puts the XDO and XENDDO themselves, and with
        // them the index and the bounds, among the crossed entries.
        if (conflictIn(DO(XST, M), XIL.NXT[DO(XED, M)], s, mode, above ? BITS2_MOVE_ABOVE : BITS2_MOVE_BELOW, false))
            return code = 6, false;
        // Moving up, the walk goes from behind M forward to S; moving down, from before M backward
        // to S. S is the excluded stop in both cases and so cannot conflict with itself.
        const bool crossed = above ? conflictIn(XIL.NXT[DO(XED, M)], S, s, mode, BITS2_MOVE_ABOVE, false)
                                   : conflictIn(XIL.LST[DO(XST, M)], S, s, mode, BITS2_MOVE_BELOW, true);
        if (crossed) return code = 7, false;
    }
    return true;
}

void clearMarks(int from, int to) {
    for (int e = from, guard = 0; xilSlot(e) && guard <= XILT_MAX; e = XIL.NXT[e], ++guard) {
        BITCLR(XIL.BITS2[e], BITS2_MOVE_ABOVE);
        BITCLR(XIL.BITS2[e], BITS2_MOVE_BELOW);
        if (e == to) break;
    }
}

// Links first..last in place of the chain from..to.
void linkInPlace(int first, int last, int from, int to) {
    // Only the outer neighbours get new links to the chain put in. The replaced chain keeps its
    // own, so it stays whole and VCFUSX can put it back.
    const int before = XIL.LST[from], after = XIL.NXT[to];
    if (xilSlot(before)) XIL.NXT[before] = first;
    XIL.LST[first] = before;
    if (xilSlot(after)) XIL.LST[after] = last;
    XIL.NXT[last] = after;
}

}  // namespace

// FUSE 50 gives 50 in all, 20 a loop and 5 loops, cut to 3 at pass 3. FUSE 10 gives 4 a loop and a
// tenth of 1, raised to 2. The pass code is applied last, so pass 1 gives one loop and VCFUSE
// collects nothing.
FusionLimits fusionLimits(int fuse, int pass) {
    FusionLimits l;
    l.total = fuse;
    l.perLoop = static_cast<int>(static_cast<float>(fuse) * 0.4f + 0.5f);
    l.loops = std::min(std::max(static_cast<int>(static_cast<float>(fuse) * 0.1f + 0.5f), 2), pass);
    return l;
}

bool MVABVD(int M, int S, int E, int mode, int& code) { return mayMove(M, S, E, mode, code, true); }

bool MVBLWD(int M, int S, int E, int mode, int& code) { return mayMove(M, S, E, mode, code, false); }

// Two walks over the gap. The forward one tries to send each statement above L, the backward one
// sends the assignments left over below B. The directions matter: a statement ignores those
// already marked to go its way, and in each walk the ones it would have to cross have been decided
// before it.
void VCHFUS(int L, int A, int B, int& result) {
    Trace trace{"VCHFUS"};
    result = -1;
    const int from = DO(XED, A), to = DO(XST, B);
    // Marks set earlier in this gap are taken back, so a refused gap leaves none behind.
    auto refuse = [&]() {
        clearMarks(from, to);
        result = -1;
    };
    for (int S = XIL.NXT[from], guard = 0; xilSlot(S) && S != to && guard <= XILT_MAX; S = XIL.NXT[S], ++guard) {
        const int op = XIL.OPR[S];
        // With the declarations kept as written, a statement moved out from
        // between the loops came out twice: such loops stay apart.
        if (!OPT.F90DECLS && (op == XASSGN || op == XFORMT || op == XDATA)) return refuse();
        if (op == XASSGN) {
            if (BITTST(XIL.DIRS[S], DIR_SKIP)) return refuse();
            int code = 0;
            // A KNDOER loop anywhere in the group rules out the way up at once, and the statement
            // is left for the backward walk.
            bool ok = true;
            for (int M : FUSG.loops)
                if (KNDOER(M)) ok = false;
            // These reasons lie in the statement itself, so trying to move it below would fail as
            // well.
            auto hard = [&code]() { return code == 2 || code == 3 || code == 4 || code == 5 || code == 8; };
            // L is the head of the group, so the check covers the earlier loops and gaps up to S
            // too. The target is checked with mode 1 and the right side with mode 0.
            if (ok && !MVABVD(L, S, XIL.P1[S], 1, code)) {
                if (hard()) return refuse();
                ok = false;
            }
            if (ok && !MVABVD(L, S, XIL.P2[S], 0, code)) {
                if (hard()) return refuse();
                ok = false;
            }
            if (ok) BITSET(XIL.BITS2[S], BITS2_MOVE_ABOVE);
        } else if (op == XFORMT || op == XDATA) {
            BITSET(XIL.BITS2[S], BITS2_MOVE_ABOVE);
        } else if (op == XBGNTR && unnumbered(S)) {
            // The brackets change sides: an XBGNTR found between the loops goes up and an XENDTR
            // goes down, so neither remains between the bodies.
            BITSET(XIL.BITS2[S], BITS2_MOVE_ABOVE);
        } else if (op == XENDTR && unnumbered(S)) {
            BITSET(XIL.BITS2[S], BITS2_MOVE_BELOW);
        } else {
            return refuse();
        }
    }
    for (int S = XIL.LST[to], guard = 0; xilSlot(S) && S != from && guard <= XILT_MAX; S = XIL.LST[S], ++guard) {
        if (XIL.OPR[S] == XASSGN && !BITTST(XIL.BITS2[S], BITS2_MOVE_ABOVE)) {
            int code = 0;
            // Any reason refuses the whole gap here, since a statement that can go neither up nor
            // down would stay between the loops.
            if (!MVBLWD(B, S, XIL.P1[S], 1, code) || !MVBLWD(B, S, XIL.P2[S], 0, code)) return refuse();
            BITSET(XIL.BITS2[S], BITS2_MOVE_BELOW);
        }
    }
    result = 4;
}

// Works on the copy while it is still detached. The gap runs from the first loop's XENDDO to the
// last loop's XDO, and both are searched from the outer ends inwards. The marks must have been set
// by VCHFUS; an entry without a mark ends the walk.
void VCFMOV(int first, int last) {
    Trace trace{"VCFMOV"};
    int firstDo = 0, lastEnd = 0;
    for (int e = first, g = 0; xilSlot(e) && g <= XILT_MAX; e = XIL.NXT[e], ++g) {
        if (loopAt(e) && DO(NST, loopAt(e)) == 1) {
            firstDo = e;
            break;
        }
        if (e == last) break;
    }
    for (int e = last, g = 0; xilSlot(e) && g <= XILT_MAX; e = XIL.LST[e], ++g) {
        if (XIL.OPR[e] == XENDDO) {
            lastEnd = e;
            break;
        }
        if (e == first) break;
    }
    if (!firstDo || !lastEnd) return;
    int firstEnd = 0;
    for (int e = firstDo, g = 0; xilSlot(e) && g <= XILT_MAX; e = XIL.NXT[e], ++g)
        if (XIL.OPR[e] == XENDDO) {
            firstEnd = e;
            break;
        }
    int lastDo = 0;
    for (int e = lastEnd, g = 0; xilSlot(e) && g <= XILT_MAX; e = XIL.LST[e], ++g)
        if (XIL.OPR[e] == XDO) {
            lastDo = e;
            break;
        }
    if (!firstEnd || !lastDo || firstEnd == lastEnd) return;
    // Both insertion points move on to the entry just placed, so statements going the same way
    // keep their order. S1 and S2 sent up end as S1, S2, first XDO.
    int aboveAt = XIL.LST[firstDo], belowAt = lastEnd;
    const int head = XIL.P1[firstDo];
    for (int e = XIL.NXT[firstEnd], g = 0; xilSlot(e) && e != lastDo && g <= XILT_MAX; ++g) {
        if (XIL.OPR[e] == XDO) {
            // Jump over a loop of the group.
            while (xilSlot(e) && XIL.OPR[e] != XENDDO) e = XIL.NXT[e];
            if (!xilSlot(e)) return;
            e = XIL.NXT[e];
            continue;
        }
        // Read before the move, because XILMOV gives e new links.
        const int next = XIL.NXT[e];
        if (BITTST(XIL.BITS2[e], BITS2_MOVE_ABOVE)) {
            XILMOV(e, aboveAt);
            aboveAt = e;
        } else if (BITTST(XIL.BITS2[e], BITS2_MOVE_BELOW)) {
            XILMOV(e, belowAt);
            belowAt = e;
            XIL.LINSEQ[e] = packWide(SEQ(e) + 1, LIN(e));
            if (doSlot(head)) BITSET(DO(DOBIT5, head), DOBIT5_MOVED_BELOW);
        } else {
            return;
        }
        e = next;
    }
}

void VCFUSE(int L) {
    Trace trace{"VCFUSE"};
    const FusionLimits limits = fusionLimits(OPT.FUSE, VCW.PASS);
    FUSG.count = 1;
    FUSG.loops.assign(1, L);
    FUSG.moved = false;
    // The flag words are saved before any check can change them; VCFUSX writes them back when the
    // fused attempt fails.
    FUSG.savedDirs = DO(DODIRS, L);
    FUSG.savedBits = DO(DOBITS, L);
    FUSG.savedBit3 = DO(DOBIT3, L);
    VCW.NFUSED = 1;
    if (!BITTST(DO(DODIRS, L), DIR_VECTOR) || DO(NST, L) > 1 || FUSCHXOP(L) != FUSE_YES) return;
    if (loopSize(L) > limits.perLoop) return;

    // C is the loop accepted last and the neighbour the next candidate is compared with; total is
    // the size of the group so far.
    int C = L, total = loopSize(L);
    while (FUSG.count < limits.loops) {
        const int N = XIL.NXT[DO(XED, C)];
        if (!xilSlot(N)) break;
        int D = 0;
        bool between = false;
        if (XIL.OPR[N] == XDO) {
            D = loopAt(N);
        } else {
            const int N2 = XIL.NXT[N], N3 = xilSlot(N2) ? XIL.NXT[N2] : 0;
            if (!xilSlot(N2) || !xilSlot(N3)) break;
            // Two bracketed loops become neighbours by dropping the bracket ends between them. The
            // values of the first XENDTR are carried to the XENDTR behind D; if there is none, the
            // first one must be empty or the group ends here.
            if (XIL.OPR[N] == XENDTR && XIL.OPR[N2] == XBGNTR && XIL.OPR[N3] == XDO) {
                D = loopAt(N3);
                if (!D || !xilSlot(DO(XED, D))) break;
                const int afterD = XIL.NXT[DO(XED, D)];
                if (xilSlot(afterD) && XIL.OPR[afterD] == XENDTR) {
                    XILMOD(afterD, XENDTR, XIL.P1[N], XIL.P2[N], XIL.P3[N], XIL.CD[N]);
                } else if (!unnumbered(N)) {
                    break;
                }
                movePositions(N);
                XILDEL(N);
                movePositions(N2);
                XILDEL(N2);
            } else if (XIL.OPR[N] == XENDTR && XIL.OPR[N2] == XDO) {
                D = loopAt(N2);
                if (!D || !xilSlot(DO(XED, D))) break;
                int made = 0;
                // D has no bracket start of its own, so the XENDTR is made again behind D. That
                // comes before the deletion, while the operands of N can still be read.
                XILINS(DO(XED, D), XENDTR, XIL.P1[N], XIL.P2[N], XIL.P3[N], XIL.CD[N], made);
                movePositions(N);
                XILDEL(N);
            } else if (OPT.FUSEACROSS) {
                int count = 0, e = N;
                for (; xilSlot(e) && XIL.OPR[e] != XDO && count <= FUSION_GAP_MAX; e = XIL.NXT[e]) ++count;
                // The XDO is counted as well: 15 entries between the loops give 16 and pass, 16
                // entries give 17 and end the group.
                if (!xilSlot(e) || ++count > FUSION_GAP_MAX + 1) break;
                D = loopAt(e);
                between = true;
            } else {
                break;
            }
        }
        if (!D || DO(NST, C) != 1 || DO(NST, D) != 1 || FUSCHXOP(D) != FUSE_YES || FUSCHECK(C, D) != FUSE_YES) break;
        // FUSCHECK sees neighbours only; the scalars of the earlier loops too.
        if (std::any_of(FUSG.loops.begin(), FUSG.loops.end() - 1, [D](int G) { return FUSSCALR(G, D); })) break;
        if (between) {
            int result = -1;
            VCHFUS(L, C, D, result);
            if (result != 4) break;
            FUSG.moved = true;
        }
        const int size = loopSize(D);
        // With FUSE 50 and loops of size 18, the second makes 36 and is taken, the third would
        // make 54 and ends the group at two.
        if (loopSize(C) > limits.perLoop || size > limits.perLoop || total + size > limits.total) break;
        total += size;
        FUSG.loops.push_back(D);
        ++FUSG.count;
        C = D;
    }
    if (FUSG.count == 1) return;

    const int last = FUSG.loops.back();
    FUSG.savedEnd = DO(XED, last);
    int first = 0, end = 0;
    // The copy runs from the head's XDO to the end of the last loop, gaps included. From here on
    // the edits go to the copy, so the originals can come back.
    XILCPY(DO(XST, L), DO(XED, last), first, end);
    if (!xilSlot(first) || !xilSlot(end)) {
        FUSG.count = 1;
        return;
    }
    // Zero links at both ends keep walks over the copy from running into the original chain.
    XIL.LST[first] = 0;
    XIL.NXT[end] = 0;
    int fusedFirst = first, fusedLast = end;
    if (FUSG.moved) {
        // The new brackets give VCFMOV an entry in front of the first XDO to insert behind. They
        // also stay outermost, so first and end still enclose the copy after statements have
        // moved.
        const int open = XILNEW(XBGNTR, 0, 0, 0), close = XILNEW(XENDTR, 0, 0, 0);
        if (!open || !close) {
            FUSG.count = 1;
            return;
        }
        XIL.NXT[open] = first;
        XIL.LST[first] = open;
        XIL.NXT[end] = close;
        XIL.LST[close] = end;
        first = open;
        end = close;
        VCFMOV(first, end);
        // Moved statements now stand outside the loops, so the XDO and XENDDO are looked up again;
        // first to end is wider than fusedFirst to fusedLast.
        for (int e = first; xilSlot(e); e = XIL.NXT[e])
            if (XIL.OPR[e] == XDO) {
                fusedFirst = e;
                break;
            }
        for (int e = end; xilSlot(e); e = XIL.LST[e])
            if (XIL.OPR[e] == XENDDO) {
                fusedLast = e;
                break;
            }
    }
    // The later loops' bodies join the head loop.
    for (int e = XIL.NXT[fusedFirst], g = 0; xilSlot(e) && g <= XILT_MAX; ++g) {
        // Taken before FUSINDEX gets the entry, so the walk does not rely on the links of an entry
        // that was changed.
        const int next = XIL.NXT[e];
        const int K = loopAt(e);
        if (K && K != L && std::find(FUSG.loops.begin(), FUSG.loops.end(), K) != FUSG.loops.end())
            FUSINDEX(e, L, K);
        if (e == fusedLast) break;
        e = next;
    }
    FUSG.savedXst = DO(XST, L);
    FUSG.savedXed = DO(XED, L);
    DO(XST, L) = fusedFirst;
    DO(XED, L) = fusedLast;
    // The group has one closing XENDDO, and it must name L, because loops are recognised by P1.
    if (XIL.OPR[fusedLast] == XENDDO) XIL.P1[fusedLast] = L;
    FUSG.copyFirst = first;
    FUSG.copyLast = end;
    linkInPlace(first, end, FUSG.savedXst, FUSG.savedEnd);
    // Tells VCFUSX that there is a copy to settle; without it VCFUSX returns at once.
    VCW.FUSREDO = true;
    VCW.NFUSED = FUSG.count;
    FUSG.quiet = LPW.QUIET;
    LPW.QUIET = true;
}

void VCFUSX(int L) {
    Trace trace{"VCFUSX"};
    if (!VCW.FUSREDO) return;
    LPW.QUIET = FUSG.quiet;
    if (VCW.FAILED) {
        const int before = XIL.LST[FUSG.copyFirst], after = XIL.NXT[FUSG.copyLast];
        // The copy goes; the loops come back where it stood.
        if (xilSlot(before)) XIL.NXT[before] = FUSG.savedXst;
        XIL.LST[FUSG.savedXst] = before;
        if (xilSlot(after)) XIL.LST[after] = FUSG.savedEnd;
        XIL.NXT[FUSG.savedEnd] = after;
        // The copy is cut off from its neighbours before XILDLR gets it, now that they are linked
        // to the originals again.
        XIL.LST[FUSG.copyFirst] = 0;
        XIL.NXT[FUSG.copyLast] = 0;
        XILDLR(FUSG.copyFirst, FUSG.copyLast);
        DO(XST, L) = FUSG.savedXst;
        DO(XED, L) = FUSG.savedXed;
        DO(DODIRS, L) = FUSG.savedDirs;
        DO(DOBITS, L) = FUSG.savedBits;
        DO(DOBIT3, L) = FUSG.savedBit3;
        DO(PRB, L) = 0;
    } else {
        const int last = FUSG.loops.back();
        // Starts at 1 because element 0 is the head, which lives on as the fused loop.
        for (std::size_t k = 1; k < FUSG.loops.size(); ++k) {
            DO(PRB, FUSG.loops[k]) = PRB_FUSED;
            if (DOTB.DONSTE == FUSG.loops[k]) DOTB.DONSTE = L;
        }
        DO(DO_OXST, L) = FUSG.savedXst;
        DO(DO_OXED, L) = FUSG.savedEnd;
        // L takes over the successor of the last loop, and that successor points back to L, so the
        // chain passes over the absorbed loops.
        DO(NEXT, L) = DO(NEXT, last);
        if (doSlot(DO(NEXT, last))) DO(LAST, DO(NEXT, last)) = L;
        BITSET(DO(DOBIT5, L), DOBIT5_FUSED_HEAD);
        // Each enclosing loop counted every loop of the group; three loops fused into one lower
        // its NST by 2.
        for (int o = DO(POU, L), g = 0; doSlot(o) && g <= DOTB_MAX; o = DO(POU, o), ++g)
            DO(NST, o) -= FUSG.count - 1;
        BITSET(DO(DOBITC, L), DOBITC_CHOSEN);
    }
    VCW.FUSREDO = false;
}

}  // namespace zolt
