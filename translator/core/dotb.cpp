/*
 * Keeps the table of DO loops: makes, links, moves and deletes rows and refreshes their nesting
 * facts. A parsed loop enters through DOENTR, which takes a new number and pushes it on DOST;
 * loops made later come through DONSRT, which may reuse a hole left by DODLET. Rows hang on two
 * doubly linked chains, NEXT/LAST for working order and NXTP/LSTP for reports, while POU points to
 * the enclosing loop. Insertion and deletion adjust LV and NST, and DOREPAIR rebuilds them from
 * the XIL entries. The root, loop 1, must be set up by resetDotb or clearDotbUnit first.
 */
#include "core/dotb.h"

#include <algorithm>
#include <memory>
#include <type_traits>
#include <utility>

#include "core/bits.h"
#include "core/colclear.h"
#include "core/msg.h"
#include "core/symbits.h"
#include "core/trace.h"
#include "core/xil.h"
#include "core/dirwords.h"
#include "core/dirhandlers.h"
#include "core/loopdirs.h"
#include "core/options.h"
#include "core/gendecl.h"

namespace zolt {

Dotb DOTB;

void resetDotb() {
    // Built again in place rather than copied from a blank second table.
    static_assert(std::is_trivially_destructible_v<Dotb>);
    // No destructor runs for the old contents; the assertion holds this to a type with nothing to
    // destroy.
    std::construct_at(&DOTB);
    // Fresh rows hold 0, but a chain's end is marked -1, because DOADDP reads a 0 in NXTP as not
    // linked.
    DO(NEXT, 1) = -1;
    DO(NXTP, 1) = -1;
}

void clearDotbUnit() {
    // With no loop made since the last clear, only the root's head words
    // can be set: they are cleared here and the columns left as they are
    // (checking builds look at them).
    const bool none = DOTB.high == 0 && DOTB.count == 1 && DOTB.depth == 0;
    if (none)
        for (const int c : DOTB_HEAD_COLUMNS) DO(c, 1) = 0;
    // DOTB.high stays up when DODLET lowers the count. With loops 2 to 6 made and 5 and 6 deleted,
    // count is 4 and DOTB.high is 6, so the bound is 7 and takes in the dropped rows.
    const int high = none ? -1 : std::max({DOTB.high, DOTB.count, DOTB.depth}) + 1;
    clearUnitRows(DOTB.C, high);
    clearUnitFront(DOTB.DOST, high);
    DOTB.count = 1;
    DOTB.depth = 0;
    DOTB.DOCUR = 0;
    DOTB.DONEST = 1;
    DOTB.DONSTE = 0;
    DOTB.RWSWITCH = false;
    DOTB.high = 0;
    DO(NEXT, 1) = -1;
    DO(NXTP, 1) = -1;
}

namespace {

// A slot for a new loop: a hole when holes are counted (the hole count then
// drops), else a new number; -1 when the table is full.
int takeSlot() {
    const int before = DOTB.count;
    const int slot = DOHOLE();
    // DOHOLE returns either an old row, numbered within the former count, or the former count plus
    // 1; only the old row uses up a hole.
    if (slot >= 1 && slot <= before) doHoles() -= 1;
    return slot;
}

// The value of a loop-iteration directive for the loop's index; -1 when
// none. The count for all loops is ITERCOUNT, its copy ITERCOUNT_U.
int iterationValue(int index) {
    int value = -1;
    bool matched = false;
    // The table by index is consulted only while the general count is unchanged since the last
    // loop entered. With both words 8 and a table value of 20 for this index the result is 20; if
    // ITERCOUNT has just become 16, this loop gets 16 and the table counts again from the next
    // loop.
    if (ITW.ITERCOUNT == ITW.ITERCOUNT_U) {
        for (int k = 1; k <= ITW.ITRCNT && k <= ITRTBL_MAX; ++k) {
            if (ITW.ITRSYM[k] == index) {
                value = ITW.ITRVAL[k];
                matched = true;
                break;
            }
        }
    }
    if (!matched) value = ITW.ITERCOUNT >= 1 ? ITW.ITERCOUNT : -1;
    ITW.ITERCOUNT_U = ITW.ITERCOUNT;
    return value;
}

void donsrtError(std::string_view insert) { MESOUT(MSG_F, 41, insert, -1); }

}  // namespace

int DOENTR(int label, int index, int start, int end, int increment, int count) {
    Trace trace{"DOENTR"};
    if (DOTB.count + 1 > DOTB_MAX) {
        MESOUT(MSG_T, 38, "DOTB", -1);
        return 0;
    }
    if (DOTB.depth + 1 > DOTB_MAX) {
        MESOUT(MSG_T, 38, "DOST", -1);
        return 0;
    }
    // Both limits are tested before the count rises, so a refused loop leaves the table and the
    // stack unchanged.
    const int L = ++DOTB.count;
    DOTB.high = std::max(DOTB.high, L);
    DOZERO(L);
    DO(LAST, L) = L - 1;
    DO(NEXT, L - 1) = L;
    DO(NEXT, L) = -1;
    // A parsed loop joins the report chain at once; one made by DONSRT has 0 in both report links
    // until DOADDP is called.
    DO(LSTP, L) = L - 1;
    DO(NXTP, L - 1) = L;
    DO(NXTP, L) = -1;

    DO(LABL, L) = label;
    DO(DO_LABEL0, L) = label;
    DO(INDX, L) = index;
    // Every open loop counts, the immediately enclosing one included.
    if (index > 0) {
        for (int k = 1; k <= DOTB.depth; ++k) {
            const int open = DOTB.DOST[k];
            if (doSlot(open) && DO(INDX, open) == index) {
                MESOUT(MSG_S, 96, " ", index);
                break;
            }
        }
    }

    DO(STR, L) = start;
    DO(END, L) = end;
    DO(INC, L) = increment;
    DO(VL, L) = count;
    DO(DO_COUNT0, L) = count;
    // One past the XIL entries made so far, the place of the entry made next.
    DO(XST, L) = xilCount() + 1;

    const int iters = iterationValue(index);
    DO(DO_ITERS, L) = iters;
    if (iters != -1) BITSET(DO(DOBIT3, L), DOBIT3_ITERATIONS);

    // The pending marks are used up by this loop and cleared, so the next loop does not inherit
    // them.
    if (LDW.DIRMRK) {
        BITSET(DO(DOBITS, L), DOBITS_DESELECTED);
        LDW.DIRMRK = false;
    }
    if (LDW.NODEPLIST) {
        BITSET(DO(DOBIT3, L), DOBIT3_NODEP_LIST);
        LDW.NODEPLIST = false;
    }
    if (OPT.ALTEXPR != 0) DO(DO_ALTCODE, L) = OPT.ALTEXPR;
    // A loop-level UNROLL directive stood before the loop: its count, or
    // the unit's default for a bare UNROLL.
    if (OPT.UNROLLDIR_L) {
        LDW.CNTPND = true;
        LDW.CNTVAL = OPT.UNROLLN;
    }
    if (LDW.CNTPND) {
        // A pending count of 4 is stored with its directive bit; a count of 0 or less forbids
        // unrolling for this loop instead.
        if (LDW.CNTVAL > 0) {
            DO(DO_DCOUNT, L) = LDW.CNTVAL;
            BITSET(DO(DOBITS, L), DOBITS_DIRECTIVE_COUNT);
            LDW.CNTPND = false;
            LDW.CNTVAL = 0;
        } else {
            // The directive was for this loop only.
            BITSET(DO(DOBIT3, L), DOBIT3_NO_UNROLL);
            BITCLR(DO(DOBITS, L), DOBITS_DIRECTIVE_COUNT);
            LDW.CNTPND = false;
        }
    }

    // The directive word is picked up through XIL.CURDIR, so its value is kept and put back around
    // the call.
    const std::int32_t saved = XIL.CURDIR;
    DIRBIT();
    DO(DODIRS, L) = XIL.CURDIR;
    XIL.CURDIR = saved;
    RESTSW();

    // Read before the push, or the loop would become its own parent.
    const int below = DOTB.depth >= 1 ? DOTB.DOST[DOTB.depth] : 0;
    DOTB.DOST[++DOTB.depth] = L;
    DO(NST, L) = 1;
    // NST counts the loop and all loops inside it, not the depth. Entering 2, 3 and 4, each inside
    // the one before, gives NST 3, 2, 1 and LV 1, 2, 3.
    for (int k = 1; k < DOTB.depth; ++k)
        if (doSlot(DOTB.DOST[k])) DO(NST, DOTB.DOST[k]) += 1;
    DO(LV, L) = doSlot(below) ? DO(LV, below) + 1 : 1;
    DO(LVLP, L) = DO(LV, L);
    DO(POU, L) = doSlot(below) ? below : 0;
    return L;
}

// Links the new row after loop a, then finds its parent by following XIL from the start of each
// candidate loop outward. The entries xst and xed must already be linked into the XIL chain, or no
// enclosing loop is found.
int DONSRT(int a, int label, int index, int start, int end, int increment, int count, int xst,
           int xed) {
    Trace trace{"DONSRT"};
    if (a < 0 || a > DOTB.count) {
        donsrtError("DONSRT-bad position");
        return -1;
    }
    const int L = takeSlot();
    if (L < 1) {
        MESOUT(MSG_T, 38, "DONSRT-table full", -1);
        return -1;
    }
    DOZERO(L);
    if (a == 0) {
        DO(NEXT, L) = -1;
        DO(LAST, L) = -1;
    } else {
        const int s = DO(NEXT, a);
        DO(NEXT, L) = s;
        DO(LAST, L) = a;
        if (doSlot(s)) DO(LAST, s) = L;
        DO(NEXT, a) = L;
    }
    DO(LABL, L) = label;
    DO(INDX, L) = index;
    DO(STR, L) = start;
    DO(END, L) = end;
    DO(INC, L) = increment;
    DO(VL, L) = count;
    DO(DO_COUNT0, L) = count;
    DO(XST, L) = xst;
    DO(XED, L) = xed;
    DO(NST, L) = 1;
    DO(LV, L) = 1;
    DO(DO_ITERS, L) = 0;
    DO(DO_VLWORD, L) = 0;
    DO(DO_CNAME, L) = 0;
    if (OPT.ALTEXPR != 0) DO(DO_ALTCODE, L) = OPT.ALTEXPR;
    DO(DODIRS, L) = xilSlot(xst) ? XIL.DIRS[xst] : 0;
    if (a == 0) return L;

    // The enclosing loop: out from loop a along POU.
    int cand = a;
    while (doSlot(cand) && DO(XST, cand) < 0) cand = DO(POU, cand);
    if (!doSlot(cand)) {
        donsrtError("DONSRT-bad position");
        return -1;
    }
    const bool aPassive = DO(PRB, a) == PRB_HOLE || DO(PRB, a) == PRB_COLLAPSED;
    for (int guard = 0; !aPassive && doSlot(cand) && guard <= DOTB_MAX; ++guard) {
        if (DO(PRB, cand) == PRB_BARRIER) break;
        const int cst = DO(XST, cand), ced = DO(XED, cand);
        bool encloses = false;
        if (xilSlot(cst) && xilSlot(ced)) {
            bool seenStart = false;
            for (int e = cst, steps = 0; xilSlot(e) && steps <= XILT_MAX; e = XIL.NXT[e], ++steps) {
                if (e == ced) {
                    // The candidate ends after xst but before xed: the two loops overlap, and
                    // neither can hold the other.
                    if (seenStart) {
                        donsrtError("DONSRT-nesting");
                        return -1;
                    }
                    break;
                }
                if (e == xst) {
                    seenStart = true;
                } else if (seenStart && e == xed) {
                    encloses = true;
                    break;
                }
            }
        }
        if (encloses) {
            DO(POU, L) = cand;
            DO(LV, L) = DO(LV, cand) + 1;
            // Each enclosing loop gains just one, since a nest taken in by the new loop is already
            // in its count.
            for (int o = cand, g = 0; doSlot(o) && g <= DOTB_MAX; o = DO(POU, o), ++g) DO(NST, o) += 1;
            break;
        }
        cand = DO(POU, cand);
    }

    // A following nest that lies inside the new loop.
    const int succ = DO(NEXT, L);
    if (!doSlot(succ)) return L;
    if (xst < 1 || xed < 1) {
        donsrtError("DONSRT-bad args");
        return -1;
    }
    if (DO(PRB, a) == PRB_HOLE) return L;
    for (int e = xst, steps = 0;; e = XIL.NXT[e], ++steps) {
        if (!xilSlot(e) || steps > XILT_MAX) {
            donsrtError("DONSRT-XIL fault");
            return -1;
        }
        if (e == xed) break;
        if (e == DO(XST, succ)) {
            // The nest found starts between xst and xed, so it moves one level down. If it has two
            // loops at LV 1 and 2, they become 2 and 3, and NST of the new loop goes from 1 to 3.
            const int inner = DOINNR(succ);
            for (int o = succ, g = 0; doSlot(o) && g <= DOTB_MAX; o = DO(NEXT, o), ++g) {
                DO(LV, o) += 1;
                DO(NST, L) += 1;
                if (o == inner) break;
            }
            DO(POU, succ) = L;
            break;
        }
    }
    return L;
}

void DOZERO(int loop) {
    if (!doSlot(loop)) return;
    // The row cleared whole by a few wide stores, DOBITU put back.
    auto& row = DOTB.C[loop];
    const std::int32_t keep = row[DOBITU];
    std::fill(std::begin(row), std::end(row), 0);
    row[DOBITU] = keep;
}

// Looks for a deleted row first and raises the count only when there is none. A reused row is
// returned still marked as a hole, so the caller must clear it before asking again, or it gets the
// same row. Rows still on the report chain are passed over, because their links are in use.
int DOHOLE() {
    Trace trace{"DOHOLE"};
    if (doHoles() != 0) {
        for (int k = 2; k <= DOTB.count && k <= DOTB_MAX; ++k)
            if (DO(PRB, k) == PRB_HOLE && DO(LSTP, k) < 1) return k;
        // No reusable row was found, so the count drops to 0 and later calls skip the search.
        doHoles() = 0;
    }
    if (DOTB.count + 1 > DOTB_MAX) return -1;
    DOTB.high = std::max(DOTB.high, DOTB.count + 1);
    return ++DOTB.count;
}

void DODLET(int first, int last) {
    Trace trace{"DODLET"};
    if (!doSlot(first) || !doSlot(last)) return;
    // Going backward lets rows at the top of the table shrink the count. Deleting 5 to 7 with
    // count 7 meets 7, 6, 5 and leaves count 4 with no hole; going forward, 5 and 6 would have
    // become holes.
    for (int o = last, g = 0;; o = DO(LAST, o), ++g) {
        if (o < 2 || !doSlot(o) || g > DOTB_MAX) {
            MESOUT(MSG_F, 41, "DODLET - linkage", -1);
            return;
        }
        DO(PRB, o) = PRB_HOLE;
        if (!onReportChain(o)) {
            if (o == DOTB.count)
                DOTB.count -= 1;
            else
                doHoles() += 1;
        }
        if (o == first) break;
    }
    // The marks set above tell survivors from deleted loops here. Deleting 3 from the nest 2, 3, 4
    // takes NST of 2 from 3 to 2 and LV of 4 from 3 to 2, and makes 2 the parent of 4.
    for (int o = first, g = 0; doSlot(o) && g <= DOTB_MAX; o = DO(NEXT, o), ++g) {
        for (int out = DO(POU, o), h = 0; doSlot(out) && h <= DOTB_MAX; out = DO(POU, out), ++h)
            if (DO(PRB, out) != PRB_HOLE) DO(NST, out) -= 1;
        if (DO(NST, o) >= 2) {
            const int inner = DOINNR(o);
            for (int x = DO(NEXT, o), h = 0; doSlot(x) && h <= DOTB_MAX; x = DO(NEXT, x), ++h) {
                if (DO(PRB, x) != PRB_HOLE) {
                    DO(LV, x) -= 1;
                    if (DO(POU, x) == o) DO(POU, x) = DO(POU, o);
                }
                if (x == inner) break;
            }
        }
        if (o == last) break;
    }
    // The run is unlinked last because DOINNR and the walks above still need its NEXT links.
    const int p = DO(LAST, first), s = DO(NEXT, last);
    if (doSlot(p)) DO(NEXT, p) = s;
    if (doSlot(s)) DO(LAST, s) = p;
}

int DOINNR(int loop) {
    if (!doSlot(loop) || DO(NST, loop) < 2) return loop;
    int x = loop;
    // The nest's loops follow one another on NEXT, so NST - 1 steps reach the last: NST 3 at loop
    // 2 in the chain 2, 3, 4 gives 4.
    for (int k = 1; k < DO(NST, loop); ++k) {
        const int next = DO(NEXT, x);
        if (!doSlot(next)) break;
        x = next;
    }
    return x;
}

// Changes only NEXT and LAST; LV, NST, POU and the report chain stay as they were.
void DOMOVE(int loop, int a) {
    Trace trace{"DOMOVE"};
    if (!doSlot(loop) || !doSlot(a) || loop == a) return;
    const int p = DO(LAST, loop), s = DO(NEXT, loop);
    if (doSlot(p)) DO(NEXT, p) = s;
    if (doSlot(s)) DO(LAST, s) = p;
    // Read after the unlinking. If the loop already follows a, reading it sooner would give the
    // loop itself and link it to itself.
    const int t = DO(NEXT, a);
    DO(NEXT, a) = loop;
    DO(LAST, loop) = a;
    DO(NEXT, loop) = t;
    if (doSlot(t)) DO(LAST, t) = loop;
}

void DOADDP(int loop) {
    Trace trace{"DOADDP"};
    if (!doSlot(loop)) return;
    // Both links nonzero means already on the chain; the last loop passes too, as its NXTP is -1.
    if (DO(NXTP, loop) != 0 && DO(LSTP, loop) != 0) return;
    int before = 0, after = 0;
    // While symbols are made from the top (generated declarations read
    // back) the loop joins the report chain where it stands.
    if (GDS.GENMODE) {
        before = DO(LAST, loop);
        after = DO(NEXT, loop);
    } else {
        before = DO(LAST, loop);
        // Steps back to the nearest loop that is on the report chain, so that chain keeps the
        // order of NEXT. The root is tested by number because its LSTP is 0; a loop standing
        // alone, with LAST -1, also ends up behind the root.
        for (int g = 0; doSlot(before) && before != 1 && !onReportChain(before) && g <= DOTB_MAX; ++g)
            before = DO(LAST, before);
        if (!doSlot(before)) before = 1;
        after = DO(NXTP, before);
    }
    DO(NXTP, loop) = after;
    DO(LSTP, loop) = before;
    DO(LVLP, loop) = DO(LV, loop);
    if (doSlot(after)) DO(LSTP, after) = loop;
    if (doSlot(before)) DO(NXTP, before) = loop;
}

// Climbs to the outermost loop by POU, which must therefore be right, and replays the XIL entries
// from its start, pushing at loop heads and popping at XENDDO.
void DOREPAIR(int loop) {
    Trace trace{"DOREPAIR"};
    if (!doSlot(loop)) return;
    int outer = loop;
    for (int g = 0; doSlot(DO(POU, outer)) && g <= DOTB_MAX; ++g) outer = DO(POU, outer);
    // DOST serves as the working stack, so whatever loops were open on it are lost.
    DOTB.depth = 0;
    const int xed = DO(XED, outer);
    for (int e = DO(XST, outer), steps = 0; xilSlot(e) && e != xed && steps <= XILT_MAX;
         e = XIL.NXT[e], ++steps) {
        const int op = XIL.OPR[e];
        if (op == XDO || op == XDOWHL || op == XDOUNT || op == XDOFVR) {
            const int l = XIL.P1[e];
            if (!doSlot(l) || DOTB.depth >= DOTB_MAX) continue;
            const int below = DOTB.depth >= 1 ? DOTB.DOST[DOTB.depth] : 0;
            DOTB.DOST[++DOTB.depth] = l;
            DO(LV, l) = doSlot(below) ? DO(LV, below) + 1 : 1;
            DO(NST, l) = 1;
            for (int k = 1; k < DOTB.depth; ++k)
                if (doSlot(DOTB.DOST[k])) DO(NST, DOTB.DOST[k]) += 1;
        } else if (op == XENDDO && DOTB.depth >= 1) {
            DOTB.depth -= 1;
        }
    }
}

void XDORST(int first, int last) {
    Trace trace{"XDORST"};
    // The entry last is not looked at, and transfer-loop entries XBGNTR and XENDTR count as well
    // as XDO and XENDDO.
    for (int e = first, steps = 0; xilSlot(e) && e != last && steps <= XILT_MAX;
         e = XIL.NXT[e], ++steps) {
        const int op = XIL.OPR[e], l = XIL.P1[e];
        if (!doSlot(l)) continue;
        if (op == XDO || op == XBGNTR) DO(XST, l) = e;
        if (op == XENDDO || op == XENDTR) DO(XED, l) = e;
    }
}

void DOXLSTED(int first, int last) {
    Trace trace{"DOXLSTED"};
    // Stopping at the entry after last makes last itself part of the range; if last is no XIL
    // slot, the walk runs to the chain's end.
    const int stop = xilSlot(last) ? XIL.NXT[last] : 0;
    for (int e = first, steps = 0; xilSlot(e) && e != stop && steps <= XILT_MAX;
         e = XIL.NXT[e], ++steps) {
        const int op = XIL.OPR[e], l = XIL.P1[e];
        if (!doSlot(l)) continue;
        if (op == XDO) DO(XST, l) = e;
        if (op == XENDDO) DO(XED, l) = e;
    }
}

bool generatedLoop(int loop) {
    return doSlot(loop) && loop >= 2 &&
           (bitOn(DO(DOBITS, loop), DOBITS_GENERATED) || bitOn(DO(DOBIT5, loop), DOBIT5_FORALL));
}

}  // namespace zolt
