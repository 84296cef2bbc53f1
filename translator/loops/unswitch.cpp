/*
 * Takes an IF whose condition does not change inside a DO loop out of that loop, by making two
 * versions of the loop under one IF construct, each keeping one branch. KNIIFR drives the work: on
 * an innermost loop KNDOCK searches for such an IF and KNDIIR rewrites the loop, then the same two
 * are tried on the enclosing loops, going outwards. Within KNDIIR the copy gets its own labels
 * (KNRNDO) before its own loop entries (KNDOUP), because the second reads the label map KNMAP that
 * the first fills. The flag BITS2_UNSWITCH links the steps: it marks the chosen IF so that its
 * copy can be found, then the hoisted IF so that the search in the next outer loop recognises it.
 */
#include "loops/unswitch.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "core/flowwords.h"
#include "core/bits.h"
#include "core/ctab.h"
#include "core/dotb.h"
#include "core/exptab.h"
#include "core/msg.h"
#include "core/pickedlabels.h"
#include "core/rpnbuf.h"
#include "core/runstate.h"
#include "core/symtab.h"
#include "core/tokens.h"
#include "core/trace.h"
#include "flow/udtab.h"
#include "core/xil.h"
#include "core/xiledit.h"
#include "loops/exprtext.h"
#include "expr/logsimp.h"
#include "flow/flowgraph.h"
#include "flow/labels.h"
#include "loops/ifsimp.h"

namespace zolt {

namespace {

constexpr int WORK = RPN_MAX + 2;
constexpr int HOIST_LIMIT = 101;  // enclosing loops an IF is hoisted through

using Str = ExprText;

bool load(int id, Str& s) { return loadExprText(id, s); }

// The four loop statements that an XENDDO can close here. KNDOCK unswitches an XDO loop, but loops
// of the other kinds may lie inside it and must be counted to match the ends.
bool opensLoop(int op) { return op == XDO || op == XDOWHL || op == XDOUNT || op == XDOFVR; }

// Times the loop has been unswitched in this pass. It returns a reference, so KNDIIR can raise the
// count and KNIIFR can clear it.
int& knCount(int loop) { return DO(KN_DO_COUNT, loop); }

// The XENDDO matching the loop statement at e; 0 when none.
int matchingEnd(int e, int stop) {
    // The walk starts on the loop statement itself, so depth is 1 after the first step: for DO,
    // DO, END DO, END DO it runs 1, 2, 1, 0 and the last entry is returned.
    int depth = 0;
    for (int x = e, g = 0; xilSlot(x) && g <= XILT_MAX; x = XIL.NXT[x], ++g) {
        if (opensLoop(XIL.OPR[x])) ++depth;
        if (XIL.OPR[x] == XENDDO && --depth == 0) return x;
        // Tested after the match, so an end that is itself the stop entry is still found.
        if (x == stop) break;
    }
    return 0;
}

// The map of KNRNDO.
struct LabelMap {
    // Pairs are held from index 1 to count: oldL[k] becomes newL[k].
    int oldL[KN_LABEL_PAIRS + 1] = {};
    int newL[KN_LABEL_PAIRS + 1] = {};
    int count = 0;
};
// Filled anew by each KNRNDO call and read through KNRLAB, so it describes just the latest copy.
LabelMap KNMAP;

// Fresh labels still to be had from the unit's block.
int freshLabelsLeft() {
    // No block has been set aside for the unit. Otherwise the count runs from the first unused
    // label to the block's top: with GENLAB 110 and a top of 120, labels 111 to 120 are left,
    // which is 10.
    if (PLB.LABBLK < 1) return 0;
    const int top = std::min(PLB.LABBLK + PICKED_LABELS - 1, LABEL_LAST);
    const int from = std::max(FLW.GENLAB + 1, PLB.LABBLK);
    return top >= from ? top - from + 1 : 0;
}

// Statements that block the copying of a loop that has labels: KNRNDO rewrites label numbers in
// XLABEL, XGOTO and XIFGO entries and in no others.
bool labelStatement(int op) {
    return op == XCGOTO || op == XAGOTO || op == XARTHF || op == XOPEN || op == XCLOSE || op == XINQRE ||
           op == XREWND || op == XBCKSP || op == XENDFL || op == XREAD || op == XWRITE || op == XPRINT ||
           op == XACCPT || op == XASSNL || op == XTYPEX || op == XCALL;
}

// Whether loop L can be copied with every label and construct of its copy
// made its own: the labels fit the map and the block of fresh labels, the
// only statements naming labels are GOTOs and IF-GOTOs, no construct has a
// name, a branch to an end label shared with an enclosing loop is not
// cut off, and the XIL has room for the copy.
bool copyable(int L) {
    const int xst = DO(XST, L), xed = DO(XED, L);
    std::vector<int> labels;
    // Collects distinct positive labels, so that the size of the list is the number of map pairs
    // and fresh labels KNRNDO will need.
    auto add = [&](int l) {
        if (l <= 0) return;
        for (int k : labels)
            if (k == l) return;
        labels.push_back(l);
    };
    add(DO(LABL, L));
    bool naming = false, branches = false;
    int span = 0;
    for (int e = xst, g = 0; xilSlot(e) && g <= XILT_MAX; e = XIL.NXT[e], ++g) {
        ++span;
        const int op = XIL.OPR[e];
        if (op == XLABEL) add(XIL.P1[e]);
        // The end label of an inner loop is kept in the DO table, and KNRNDO renames it as well,
        // so it has to be counted.
        if (op == XENDDO && doSlot(XIL.P1[e]) && XIL.P1[e] != L) add(DO(LABL, XIL.P1[e]));
        if (opensLoop(op) && doSlot(XIL.P1[e]) && DO(DO_CNAME, XIL.P1[e]) != 0) return false;
        if (op == XTHEN && (BITTST(XIL.BITS2[e], BITS2_NAMED) || XIL.P3[e] != 0)) return false;
        if (op == XSLCT && XIL.P3[e] != 0) return false;
        if (labelStatement(op)) naming = true;
        if (op == XGOTO || op == XIFGO) branches = true;
        if (e == xed) break;
    }
    if (static_cast<int>(labels.size()) > KN_LABEL_PAIRS) return false;
    // A loop without labels needs no fresh ones and may hold label-naming statements, as nothing
    // in the copy has to be renamed.
    if (!labels.empty() && (naming || freshLabelsLeft() < static_cast<int>(labels.size()))) return false;
    const int label = DO(LABL, L);
    // KNDIIR takes the end label away from L when an enclosing loop shares it, so a body that
    // branches cannot be accepted in that case.
    if (label > 0 && branches)
        for (int o = DO(POU, L), g = 0; doSlot(o) && g <= DOTB_MAX; o = DO(POU, o), ++g)
            if (DO(LABL, o) == label) return false;
    // The copy needs span entries. The 16 leaves room for the entries inserted around it: two by
    // KNCHEI and up to seven by KNDIIR.
    return xilCount() + span + 16 < XILT_MAX;
}

// Whether the body from first up to xed, inner loops skipped, holds an IF
// (or, when hoisting past an outer loop, an IF-GOTO) before any inner loop
// without its end: only then can KNDOCK find an IF or stop at one.
bool ifOutsideInnerLoops(int first, int xed, int mode) {
    for (int e = first, g = 0; xilSlot(e) && e != xed && g <= XILT_MAX; ++g) {
        const int op = XIL.OPR[e];
        if (op == XTHEN || (mode == 1 && op == XIFGO)) return true;
        if (opensLoop(op)) {
            const int end = matchingEnd(e, xed);
            if (end == 0) return false;
            e = XIL.NXT[end];
            continue;
        }
        e = XIL.NXT[e];
    }
    return false;
}

bool hasFunctionToken(int id) {
    if (id < 1) return false;
    int start = 0, len = 0;
    EXPGET(id, start, len);
    // An expression of unusable length is reported as holding a function, which makes KNDOER
    // refuse the loop.
    if (len < 1 || len > RPN_MAX) return true;
    // Read in place: no copy of the expression.
    for (int k = 0; k < len; ++k)
        if (EXPTAB.TOK[start + k] == TK_FUNCREF) return true;
    return false;
}

// Sets or clears a BITS2 flag on the entries first..last.
void markRange(int first, int last, int bit, bool on) {
    // Both ends are included, since last is tested after its flag has been changed.
    for (int e = first, g = 0; xilSlot(e) && g <= XILT_MAX; e = XIL.NXT[e], ++g) {
        if (on)
            BITSET(XIL.BITS2[e], bit);
        else
            BITCLR(XIL.BITS2[e], bit);
        if (e == last) break;
    }
}

// Deletes first..last along the list; loops among them leave the DO table.
void deleteRange(int first, int last) {
    for (int e = first, g = 0; xilSlot(e) && g <= XILT_MAX; ++g) {
        // Read before XILDEL, because the entry's link cannot be relied on once it is deleted.
        const int next = XIL.NXT[e];
        if (opensLoop(XIL.OPR[e])) {
            const int loop = XIL.P1[e];
            // The table entry goes only if it is in use and still names this statement as its
            // start; otherwise it belongs to another statement.
            if (doSlot(loop) && DO(PRB, loop) != PRB_HOLE && DO(XST, loop) == e) DODLET(loop, DOINNR(loop));
        }
        XILDEL(e);
        if (e == last) break;
        e = next;
    }
}

// The condition id simplified: 1 .TRUE., 0 .FALSE., -1 neither.
int constantCondition(int id) {
    Str s;
    // A condition that cannot be loaded counts as unknown, so KNDIIR keeps both versions of the
    // loop.
    if (!load(id, s)) return -1;
    int n = s.n;
    LGSMPL(n, s.tok.data(), s.pnt.data(), WORK - 1);
    if (n == 1 && s.tok[1] == NCONST) {
        if (s.pnt[1] == CT_TRUE) return 1;
        if (s.pnt[1] == CT_FALSE) return 0;
    }
    return -1;
}

}  // namespace

void resetUnswitchMap() { KNMAP = LabelMap{}; }

// True when conditions a and b have a variable in common, as X > 0 and X + Y < 5 do. Equal ids and
// expressions that cannot be loaded also give true, which makes KNDOCK stop rather than hoist past
// the statement.
bool KNUSED(int a, int b) {
    if (a == b && a > 0) return true;
    Str x, y;
    if (!load(a, x) || !load(b, y)) return true;
    for (int i = 1; i <= x.n; ++i) {
        if (x.tok[i] != NIDENT) continue;
        for (int j = 1; j <= y.n; ++j)
            if (y.tok[j] == NIDENT && y.pnt[j] == x.pnt[i]) return true;
    }
    return false;
}

// True when the loop calls a subroutine or a function, or when L is no valid loop; KNDOCK then
// leaves the loop alone.
bool KNDOER(int L) {
    Trace trace{"KNDOER"};
    if (!doSlot(L)) return true;
    const int xst = DO(XST, L), xed = DO(XED, L);
    for (int e = xst, g = 0; xilSlot(e) && e != xed && g <= XILT_MAX; e = XIL.NXT[e], ++g) {
        if (XIL.OPR[e] == XCALL || BITTST(XIL.BITS1[e], BITS1_FUNCREF)) return true;
        // A function may change what the condition reads.
        int e1 = 0, e2 = 0, e3 = 0, e4 = 0, e5 = 0;
        UTGEXP(e, e1, e2, e3, e4, e5);
        // A negative e1 is looked up by its magnitude.
        for (int id : {e1 < 0 ? -e1 : e1, e2, e3})
            if (id > 0 && hasFunctionToken(id)) return true;
    }
    return false;
}

// True when the IF's condition keeps its value throughout the loop. Each variable in it must be a
// plain one, not the loop's index and not equivalenced, and must have no disqualifying entry in
// the use-definition table within the loop. Functions and temporaries are refused outright.
bool KNIFND(int ifEntry, int L) {
    Trace trace{"KNIFND"};
    if (!xilSlot(ifEntry) || !doSlot(L)) return false;
    Str c;
    if (!load(XIL.P1[ifEntry], c)) return false;
    const int from = SEQ(DO(XST, L)), to = SEQ(DO(XED, L));
    for (int k = 1; k <= c.n; ++k) {
        const int t = c.tok[k], p = c.pnt[k];
        if (t == TK_FUNCREF || t == NTEMP) return false;
        if (t >= 201 && t <= 203) return false;
        // Operators pass; among operands, just variables and constants do.
        if (isOperandToken(t) && t != NIDENT && t != NCONST) return false;
        if (t != NIDENT) continue;
        if (p < 2 || p > SYM_MAX || p == DO(INDX, L) || SYM.Equv[p] != 0) return false;
        int e = SYM.Globl[p];
        for (int g = 0; e >= 1 && e <= UDT.count && g <= UDTAB_MAX; e = UDT.LINK[e] & 0xffff, ++g) {
            const int line = UDT.LINE[e];
            if (line < from || line >= to) continue;
            // A negative link or the actual-argument flag rules the variable out, as the loop may
            // then change it; other entries are harmless. The low 16 bits of the link lead to the
            // next entry.
            if (UDT.LINK[e] < 0 || BITTST(UDT.ARG[e], UDA_ACTUAL)) return false;
        }
    }
    return true;
}

// Turns an ELSE IF into an ELSE with an IF nested in it, so that the IF before it has one
// condition and two branches. IF (a), ELSE IF (b), ELSE, END IF becomes IF (a), ELSE, IF (b),
// ELSE, END IF, END IF. Status is 4 when done and -1 when not.
void KNCHEI(int E, int& status) {
    Trace trace{"KNCHEI"};
    status = -1;
    if (!xilSlot(E) || XIL.OPR[E] != XELSIF) return;
    int F = E;
    // Steps from branch to branch of this construct until its END IF.
    for (int g = 0; xilSlot(F) && XIL.OPR[F] != XENDIF && g <= XILT_MAX; ++g) F = chainNext(F);
    if (!xilSlot(F) || XIL.OPR[F] != XENDIF) return;
    // Must be found before the nested IF is inserted: afterwards chainNext would count that IF as
    // an inner construct and run past its branches.
    const int after = chainNext(E);
    int inner = 0, outerEnd = 0;
    XILINS(E, XTHEN, XIL.P1[E], 0, 0, after, inner);
    if (inner == 0) return;
    XILINS(F, XENDIF, XIL.P1[F], 0, 0, 0, outerEnd);
    // Without the second END IF the construct would be unbalanced, so the nested IF is taken out
    // again; E itself has not been changed yet.
    if (outerEnd == 0) {
        XILDEL(inner);
        return;
    }
    // F now closes the nested IF; its former P1 has gone to the new END IF, which closes the outer
    // one.
    XIL.P1[F] = 0;
    XILMOD(E, XELSE, 0, 0, 0, outerEnd);
    status = 4;
}

// Sets ifEntry to the IF to hoist out of L, or to 0. In mode 0 the first IF with an unchanging
// condition will do. In mode 1 it must carry the flag KNDIIR left on the IF it hoisted out of the
// inner loop, whose condition is c.
void KNDOCK(int L, int& ifEntry, int mode, int c) {
    Trace trace{"KNDOCK"};
    ifEntry = 0;
    if (!doSlot(L)) return;
    const int xst = DO(XST, L), xed = DO(XED, L);
    if (!xilSlot(xst) || !xilSlot(xed) || XIL.OPR[xst] != XDO) return;
    const int first = XIL.NXT[xst];
    if (!xilSlot(first) || SEQ(xed) - SEQ(first) >= KN_SPAN) return;
    // The checks of the whole body only for a body that holds a candidate.
    if (!ifOutsideInnerLoops(first, xed, mode) || KNDOER(L) || !copyable(L)) return;
    for (int e = first, g = 0; xilSlot(e) && e != xed && g <= XILT_MAX; ++g) {
        const int op = XIL.OPR[e];
        // IFs inside inner loops are passed over; one can be taken from here only after it has
        // been hoisted out of its own loop.
        if (opensLoop(op)) {
            const int end = matchingEnd(e, xed);
            if (end == 0) return;
            e = XIL.NXT[end];
            continue;
        }
        const bool flagged = BITTST(XIL.BITS2[e], BITS2_UNSWITCH);
        // When hoisting further out, an earlier unflagged IF that tests a variable of c ends the
        // search.
        if (mode == 1 && (op == XTHEN || op == XIFGO) && !flagged && KNUSED(c, XIL.P1[e])) return;
        if (op == XTHEN && (mode == 0 || flagged) && KNIFND(e, L)) {
            const int br = chainNext(e);
            if (br == 0) return;
            // KNDIIR builds a plain IF and ELSE, so a following ELSE IF is split first. This comes
            // last because it changes the program, and the IF has been accepted by then.
            if (XIL.OPR[br] == XELSIF) {
                int status = 0;
                KNCHEI(br, status);
                if (status != 4) return;
            }
            ifEntry = e;
            return;
        }
        e = XIL.NXT[e];
    }
}

// The last flagged entry of the loop, both ends included, or 0. KNDIIR clears the flags in the
// loop and sets one before copying, so in the copy this finds the counterpart of the chosen IF.
int KNFBIT(int L) {
    if (!doSlot(L)) return 0;
    int found = 0;
    const int xed = DO(XED, L);
    for (int e = DO(XST, L), g = 0; xilSlot(e) && g <= XILT_MAX; e = XIL.NXT[e], ++g) {
        if (BITTST(XIL.BITS2[e], BITS2_UNSWITCH)) found = e;
        if (e == xed) break;
    }
    return found;
}

// A label not in the map comes back unchanged with found 0, so branches that leave the copied loop
// keep their target.
void KNRLAB(int label, int& newLabel, int& found) {
    newLabel = label;
    found = 0;
    for (int k = 1; k <= KNMAP.count; ++k)
        if (KNMAP.oldL[k] == label) {
            newLabel = KNMAP.newL[k];
            found = 1;
            return;
        }
}

// Gives the labels in the copied loop M fresh numbers. Status is 0 when there was nothing to
// rename, 1 when labels were mapped, and 999 when the map or the fresh labels ran out.
void KNRNDO(int M, int& status) {
    Trace trace{"KNRNDO"};
    status = 0;
    KNMAP.count = 0;
    if (!doSlot(M)) return;
    // Enters one label in the map; a label met again keeps its first fresh number. False means
    // that the renaming must stop.
    auto enter = [&](int old) {
        if (old <= 0) return true;
        int fresh = 0, found = 0;
        KNRLAB(old, fresh, found);
        if (found) return true;
        if (KNMAP.count >= KN_LABEL_PAIRS) {
            status = 999;
            return false;
        }
        fresh = FRESHLB();
        if (fresh == 0) {
            status = 999;
            return false;
        }
        ++KNMAP.count;
        KNMAP.oldL[KNMAP.count] = old;
        KNMAP.newL[KNMAP.count] = fresh;
        status = 1;
        return true;
    };
    const int xst = DO(XST, M), xed = DO(XED, M);
    // The copy's own end label goes into the map too: a GOTO to it in the
    // copy must reach the copy's end.
    if (DO(LABL, M) > 0) {
        if (!enter(DO(LABL, M))) return;
        int fresh = 0, found = 0;
        KNRLAB(DO(LABL, M), fresh, found);
        DO(LABL, M) = fresh;
    }
    for (int e = xst, g = 0; xilSlot(e) && g <= XILT_MAX; e = XIL.NXT[e], ++g) {
        const int op = XIL.OPR[e];
        if (op == XLABEL && XIL.P1[e] > 0 && !enter(XIL.P1[e])) return;
        // Inner ends in the copy still point at the original loops here, so this reads the
        // original labels. The end of M is left out: M already has its fresh label, which would
        // otherwise be renamed a second time.
        if (op == XENDDO && e != xed && doSlot(XIL.P1[e]) && DO(LABL, XIL.P1[e]) > 0 && !enter(DO(LABL, XIL.P1[e])))
            return;
        if (e == xed) break;
    }
    if (KNMAP.count == 0) return;
    // A second walk, because a forward GOTO comes before its label and the map must be complete.
    // With 50 mapped to 901, GOTO 50 becomes GOTO 901, while a GOTO to a label outside the loop
    // stays.
    for (int e = xst, g = 0; xilSlot(e) && g <= XILT_MAX; e = XIL.NXT[e], ++g) {
        int fresh = 0, found = 0;
        switch (XIL.OPR[e]) {
            case XLABEL:
            case XGOTO:
                KNRLAB(XIL.P1[e], fresh, found);
                if (found) XIL.P1[e] = fresh;
                break;
            case XIFGO:
                KNRLAB(XIL.P2[e], fresh, found);
                if (found) XIL.P2[e] = fresh;
                break;
            default: break;
        }
        if (e == xed) break;
    }
}

// Enters the inner loops of the copy M in the DO table. Until then their statements name the
// original loops, from which bounds, directives and counts are taken. The entries first and last
// belong to M, which the caller has entered, and are skipped.
void KNDOUP(int M, int first, int last) {
    Trace trace{"KNDOUP"};
    if (!doSlot(M) || !xilSlot(first) || !xilSlot(last)) return;
    std::vector<std::pair<int, int>> made;  // (copied-from loop, new loop)
    int prev = M;
    for (int e = XIL.NXT[first], g = 0; xilSlot(e) && e != last && g <= XILT_MAX; e = XIL.NXT[e], ++g) {
        if (!opensLoop(XIL.OPR[e])) continue;
        const int O = XIL.P1[e];
        const int x = matchingEnd(e, last);
        if (!doSlot(O) || x == 0) continue;
        int label = DO(LABL, O), found = 0;
        if (label > 0) KNRLAB(DO(LABL, O), label, found);
        const int N = DONSRT(prev, label, DO(INDX, O), DO(STR, O), DO(END, O), DO(INC, O), DO(VL, O), e, x);
        if (!doSlot(N)) continue;
        DO(DODIRS, N) = DO(DODIRS, O);
        DO(DOBIT4, N) = DO(DOBIT4, O);
        DO(DO_PARTNER, N) = -1;
        knCount(N) = knCount(O);
        BITSET(DO(DOBITS, N), DOBITS_COPY);
        // Done after O has been read from the same field; from here on the copied DO and its end
        // name the new loop.
        XIL.P1[e] = XIL.P1[x] = N;
        made.emplace_back(O, N);
        prev = N;
    }
    // EXIT and CYCLE in the copy leave or repeat the copied loops.
    for (int e = XIL.NXT[first], g = 0; xilSlot(e) && e != last && g <= XILT_MAX; e = XIL.NXT[e], ++g) {
        if (XIL.OPR[e] != XCYCLE && XIL.OPR[e] != XLEAVE) continue;
        for (const auto& [from, to] : made)
            if (from != 0 && XIL.P1[e] == from) XIL.P1[e] = to;
    }
}

void CHGCONAM(int first, int last, int oldLoop, int newLoop) {
    Trace trace{"CHGCONAM"};
    // Named constructs are not copied (the loop is not unswitched); the
    // copy's EXIT and CYCLE of the loop itself name the new loop.
    for (int e = first, g = 0; xilSlot(e) && g <= XILT_MAX; e = XIL.NXT[e], ++g) {
        if ((XIL.OPR[e] == XCYCLE || XIL.OPR[e] == XLEAVE) && XIL.P1[e] == oldLoop) XIL.P1[e] = newLoop;
        if (e == last) break;
    }
}

// Rewrites L as IF (condition), L, ELSE, copy of L, END IF. The entry ifEntry must have been
// accepted by KNDOCK, which has checked that the loop can be copied and that there is room.
void KNDIIR(int L, int ifEntry) {
    Trace trace{"KNDIIR"};
    if (!doSlot(L) || !xilSlot(ifEntry)) return;
    // FORMAT and DATA statements leave the body.
    {
        // Taken before the move, so that the brackets enclose just what UTMVFM puts between the
        // loop's end and this entry.
        const int follow = XIL.NXT[DO(XED, L)];
        int moved = 0;
        UTMVFM(L, moved);
        if (moved == 1 && xilSlot(follow)) {
            int s = 0;
            XILINS(DO(XED, L), XBGNTR, 0, 0, 0, 0, s);
            XILBEF(follow, XENDTR, 0, 0, 0, 0, s);
        }
    }
    const int xst = DO(XST, L), xed = DO(XED, L);
    // Leaves exactly one flagged entry in the loop, which KNFBIT relies on to find the same IF in
    // the copy.
    markRange(xst, xed, BITS2_UNSWITCH, false);
    BITSET(XIL.BITS2[ifEntry], BITS2_UNSWITCH);
    const int condition = XIL.P1[ifEntry];

    // The copy, linked after the loop.
    int nf = 0, nl = 0;
    XILCPY(xst, xed, nf, nl);
    if (!xilSlot(nf) || !xilSlot(nl)) return;
    XIL.ECRL[nf] = 0;
    XIL.CMCHN[nf] = 0;
    // The copy is spliced into the doubly linked list: xed, after becomes xed, nf to nl, after.
    const int after = XIL.NXT[xed];
    XIL.LST[nf] = xed;
    XIL.NXT[xed] = nf;
    XIL.NXT[nl] = after;
    if (xilSlot(after)) XIL.LST[after] = nl;

    // With the copy behind it, L no longer ends at the label it shared with an enclosing loop.
    // This precedes DONSRT so that the copy does not inherit the label.
    if (DO(LABL, L) > 0)
        for (int o = DO(POU, L), g = 0; doSlot(o) && g <= DOTB_MAX; o = DO(POU, o), ++g)
            if (DO(LABL, o) == DO(LABL, L)) {
                DO(LABL, L) = -1;
                break;
            }
    BITSET(DO(DOBITS, L), DOBITS_BRACKET);
    BITSET(DO(DOBIT3, L), DOBIT3_UNSWITCHED);
    UTRSEQ();
    const int M = DONSRT(DOINNR(L), DO(LABL, L), DO(INDX, L), DO(STR, L), DO(END, L), DO(INC, L), DO(VL, L), nf, nl);
    if (!doSlot(M)) {
        // No entry for the copy: take it out again.
        XIL.NXT[xed] = after;
        if (xilSlot(after)) XIL.LST[after] = xed;
        XIL.NXT[nl] = 0;
        for (int e = nf, g = 0; xilSlot(e) && g <= XILT_MAX; ++g) {
            const int n = e == nl ? 0 : XIL.NXT[e];
            XIL.OPR[e] = XNOOP;
            XIL.NXT[e] = XIL.LST[e] = 0;
            e = n;
        }
        return;
    }
    DO(DODIRS, M) = DO(DODIRS, L);
    DO(DOBIT4, M) = DO(DOBIT4, L);
    DO(DO_CNAME, M) = DO(DO_CNAME, L);
    DO(DO_PARTNER, M) = -1;
    BITSET(DO(DOBITS, M), DOBITS_COPY);
    BITSET(DO(DOBITS, M), DOBITS_BRACKET);
    BITSET(DO(DOBIT3, M), DOBIT3_UNSWITCHED);
    // Both versions carry the raised count, so the copy cannot be unswitched more often than the
    // original.
    knCount(L) = knCount(M) = knCount(L) + 1;
    XIL.P1[nf] = XIL.P1[nl] = M;

    // The order matters: KNDOUP needs the label map from KNRNDO. CHGCONAM then redirects the EXIT
    // and CYCLE statements that name L itself.
    int status = 0;
    KNRNDO(M, status);
    KNDOUP(M, nf, nl);
    CHGCONAM(nf, nl, L, M);
    GFBUILD(2);

    // IF (c) THEN, the loop, ELSE, the copy, END IF, bracketed.
    int begin = 0, hoisted = 0, elseEntry = 0, endif = 0, end = 0;
    XILBEF(xst, XBGNTR, 0, 0, 0, 0, begin);
    int op = XIL.OPR[ifEntry];
    // If the IF has become a no-op, its CD link tells which kind it was: a block IF has one.
    if (op == XNOOP) op = XIL.CD[ifEntry] != 0 ? XTHEN : XIFGO;
    XILBEF(xst, op, condition, op == XIFGO ? XIL.P2[ifEntry] : 0, 0, 0, hoisted);
    XILBEF(nf, XELSE, 0, 0, 0, 0, elseEntry);
    XILINS(nl, XENDIF, 0, 0, 0, 0, endif);
    if (xilSlot(endif)) XILINS(endif, XENDTR, 0, 0, 0, 0, end);
    if (!xilSlot(begin) || !xilSlot(hoisted) || !xilSlot(elseEntry) || !xilSlot(endif) || !xilSlot(end)) return;
    // The flag lets KNDOCK in mode 1 find this IF in the next enclosing loop.
    XIL.BITS2[hoisted] = 0;
    BITSET(XIL.BITS2[hoisted], BITS2_UNSWITCH);
    XIL.CD[hoisted] = elseEntry;
    XIL.CD[elseEntry] = endif;
    markRange(begin, end, BITS2_UNSWITCHED_CONSTRUCT, true);

    // Each version keeps its branch.
    KNKPTR(L, ifEntry);
    const int copiedIf = KNFBIT(M);
    if (copiedIf != 0) KNKPFL(M, copiedIf);

    // The copy is empty when the IF was the whole body and had no ELSE. DO, IF (c), S, END IF, END
    // DO then becomes IF (c), the loop, END IF, and elseEntry 0 tells the code below that there is
    // no second version.
    if (XIL.NXT[elseEntry] == DO(XST, M) && XIL.NXT[DO(XST, M)] == DO(XED, M)) {
        const int mst = DO(XST, M), med = DO(XED, M);
        DODLET(M, M);
        XILDEL(elseEntry);
        XILDEL(mst);
        XILDEL(med);
        elseEntry = 0;
        XIL.CD[hoisted] = endif;
    }
    // A constant condition needs one version only. For .TRUE. the ELSE part goes and L stays; for
    // .FALSE. everything from the IF to the ELSE goes and the copy stays, or the whole construct
    // if there is no copy.
    const int known = constantCondition(condition);
    if (known == 1) {
        if (elseEntry != 0) deleteRange(elseEntry, XIL.LST[endif]);
        XILDEL(endif);
        XILDEL(hoisted);
    } else if (known == 0) {
        if (elseEntry != 0) {
            deleteRange(hoisted, elseEntry);
            XILDEL(endif);
        } else {
            deleteRange(hoisted, endif);
        }
    }
}

// Runs the pass over the unit, starting from innermost loops that have the vector directive.
void KNIIFR() {
    Trace trace{"KNIIFR", TraceClass::Major};
    bool any = false;
    for (int L = DO(NEXT, 1), g = 0; doSlot(L) && g <= DOTB_MAX * 4 && !RUN.ABANDON; L = DO(NEXT, L), ++g) {
        if (DO(PRB, L) == PRB_HOLE || DO(NST, L) != 1 || !BITTST(DO(DODIRS, L), DIR_VECTOR)) continue;
        if (!xilSlot(DO(XST, L)) || XIL.OPR[DO(XST, L)] != XDO) continue;
        // A loop is unswitched at most twice. After the first time L and its copy both have count
        // 1, so each can be split once more, giving up to four versions.
        for (int count = knCount(L); count <= 1 && !RUN.ABANDON; ++count) {
            int ifEntry = 0;
            KNDOCK(L, ifEntry, 0, 0);
            if (ifEntry == 0) break;
            // Saved because KNDIIR reduces the loop to one branch of this IF, while the outer
            // searches still need the condition.
            const int condition = XIL.P1[ifEntry];
            messageAt(DO(XST, L), MSG_N, 394, " ", 0);
            RUN.UNITCHG = true;
            any = true;
            KNDIIR(L, ifEntry);
            // An empty flow graph after the rebuild ends the pass, though the counts are still
            // cleared.
            if (FLW.BBCNT == 0) goto done;
            for (int O = DO(POU, L), k = 0; doSlot(O) && k < HOIST_LIMIT; O = DO(POU, O), ++k) {
                int outer = 0;
                KNDOCK(O, outer, 1, condition);
                if (outer == 0) break;
                messageAt(DO(XST, O), MSG_N, 401, " ", 0);
                KNDIIR(O, outer);
                if (FLW.BBCNT == 0) goto done;
            }
        }
    }
done:
    // The counts hold for one run, so the next run starts from 0.
    for (int L = 1; L <= DOTB.count && L <= DOTB_MAX; ++L) knCount(L) = 0;
    if (any && FLW.BBCNT > 0) GFBUILD(2);
}

// The next ELSE, ELSE IF or END IF of the construct that e belongs to, or 0 when the list runs
// out. Nested constructs raise and lower depth, so their branches are skipped: in IF, IF, ELSE,
// END IF, ELSE the first IF leads to the last ELSE.
int chainNext(int e) {
    int depth = 0;
    for (int x = XIL.NXT[e], g = 0; xilSlot(x) && g <= XILT_MAX; x = XIL.NXT[x], ++g) {
        const int op = XIL.OPR[x];
        if (op == XTHEN) {
            ++depth;
        } else if (op == XENDIF) {
            if (depth == 0) return x;
            --depth;
        } else if ((op == XELSE || op == XELSIF) && depth == 0) {
            return x;
        }
    }
    return 0;
}

}  // namespace zolt
