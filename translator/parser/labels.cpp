/*
 * Gives a labelled statement its XLABEL entry, or moves branches to a loop's last statement over
 * to a fresh label. Parsing a branch calls markBranchTarget, which records it in the sign of the
 * loop's STR; PRLABL, run when the labelled statement arrives, reads that sign and clears it. The
 * marks must therefore be made before the terminal statement is handled. PLBLSUB then walks the
 * entry list along NXT and rewrites matching labels, storing a new expression id where the labels
 * sit in a token string. The old and new label go into RLB as a pair.
 */
#include "parser/labels.h"

#include <cstdint>
#include <string>
#include <vector>

#include "core/cells.h"
#include "core/dotb.h"
#include "core/msg.h"
#include "core/trace.h"
#include "core/xil.h"
#include "core/runstate.h"
#include "source/srcread.h"
#include "core/stmtbuf.h"
#include "core/ctab.h"
#include "core/exptab.h"
#include "core/tokens.h"
#include "core/flowwords.h"
#include "parser/dclpsr.h"
#include "parser/fmtrec.h"
#include "parser/parse.h"

namespace zolt {

// Slots run from 1 to count; slot 0 is not filled.
RelabelList RLB;

// Clearing the count is enough, since PRLABL writes both halves of a pair when it takes a slot.
void resetRelabelList() { RLB.count = 0; }

// GENLAB holds the last label handed out. A label taken here is used up even when PRLABL then
// finds no branch to change, so the numbers can have gaps.
int nextInventedLabel() { return ++FLW.GENLAB; }

void markBranchTarget(int label) {
    // Searched from the innermost loop outwards, so when nested loops share a terminal label only
    // the innermost is marked. A label that ends no open loop changes nothing.
    for (int k = DOTB.depth; k >= 1; --k) {
        const int loop = DOTB.DOST[k];
        if (doSlot(loop) && DO(LABL, loop) == label) {
            // The sign test keeps a second branch to the same label from turning the mark off
            // again.
            if (DO(STR, loop) > 0) DO(STR, loop) = -DO(STR, loop);
            return;
        }
    }
}

namespace {

// rewriteExprTokens, noting in found that something changed.
template <class Change>
int rewriteExpr(int id, Change change, bool& found) {
    // A changed id is the sign of a rewrite. found is only ever raised here, so callers can pass
    // one flag through several expressions.
    const int fresh = rewriteExprTokens(id, change);
    if (fresh != id) found = true;
    return fresh;
}

// A label list of integer constants: each constant of the old value
// becomes the new one.
int relabelConstants(int id, int oldLabel, int newLabel, bool& found) {
    return rewriteExpr(
        id,
        [&](int k, std::vector<std::int32_t>& tok, std::vector<std::int32_t>& pnt) {
            // pnt holds a constant's table position, so values are compared, not positions, and
            // the new label must first be made a constant by ECINT.
            if (tok[k] != NCONST || !ctIsInt(pnt[k]) || ctValue(pnt[k]) != oldLabel) return false;
            pnt[k] = ECINT(newLabel);
            return true;
        },
        found);
}

// A control list: the branch items among codes whose value is the old
// label.
int relabelControlList(int id, int oldLabel, int newLabel, bool withEnd, bool& found) {
    return rewriteExpr(
        id,
        [&](int k, std::vector<std::int32_t>& tok, std::vector<std::int32_t>& pnt) {
            // Here the label stands in pnt itself rather than as a constant's position. Codes 6
            // and 59 count as branches only with withEnd, which PLBLSUB sets for XREAD and XWRITE.
            const bool branch = tok[k] == 2 || (withEnd && (tok[k] == 6 || tok[k] == 59));
            if (!branch || pnt[k] != oldLabel) return false;
            pnt[k] = newLabel;
            return true;
        },
        found);
}

// The labels of an arithmetic IF, held as token codes.
int relabelArithmetic(int id, int oldLabel, int newLabel, bool& found) {
    return rewriteExpr(
        id,
        [&](int k, std::vector<std::int32_t>& tok, std::vector<std::int32_t>&) {
            if (tok[k] != oldLabel) return false;
            tok[k] = newLabel;
            return true;
        },
        found);
}

// The alternate returns of a call: the constant before each 196.
int relabelAlternateReturns(int id, int oldLabel, int newLabel, bool& found) {
    return rewriteExpr(
        id,
        [&](int k, std::vector<std::int32_t>& tok, std::vector<std::int32_t>& pnt) {
            // The constant is read from slot k - 1, and strings start at 1, so a marker in slot 1
            // has none before it.
            if (tok[k] != TK_ALTRET || k < 2) return false;
            const int c = k - 1;
            if (tok[c] != NCONST || !ctIsInt(pnt[c]) || ctValue(pnt[c]) != oldLabel) return false;
            pnt[c] = ECINT(newLabel);
            return true;
        },
        found);
}

// Must agree with the value in iostmt.h: a control word of 9000012 means control list 12.
inline constexpr int READ_LIST_OFFSET = 9000000;

// Step 5 of PRLABL: the pending comments go to the newest entry.
void labelComments() {
    if (RUN.ENDUNIT) {
        SRC.COMBEF = 0;
        SRC.COMSIN = 0;
    } else if (SRC.COMBEF == 0) {
        // COMSIN is cleared once handed over, so the same comments are not attached twice.
        SRC.COMBEF = SRC.COMSIN;
        SRC.COMSIN = 0;
    } else {
        ADDCOM(0);
    }
    PST.COMATT = true;
}

}  // namespace

std::string labelDigits(int label) {
    Cell cells[32] = {};
    int n = 0;
    INTCEL(label, cells, n);
    std::string s;
    for (int k = 0; k < n && k < 32; ++k) s.push_back(charOf(cells[k]));
    return s;
}

void PLBLSUB(int first, int stop, int oldLabel, int newLabel, bool& found) {
    Trace trace{"PLBLSUB"};
    // Cleared on entry, so a caller making two passes needs a flag for each and must join them
    // itself.
    found = false;
    int steps = 0;
    // The step count ends the walk even if the NXT links form a ring.
    for (int e = first; xilSlot(e) && steps <= XILT_MAX; e = XIL.NXT[e], ++steps) {
        switch (XIL.OPR[e]) {
        case XGOTO:
            if (XIL.P1[e] == oldLabel) {
                XIL.P1[e] = newLabel;
                found = true;
            }
            break;
        case XIFGO:
            if (XIL.P2[e] == oldLabel) {
                XIL.P2[e] = newLabel;
                found = true;
            }
            break;
        case XCGOTO:
            if (XIL.P1[e] > 0) XIL.P1[e] = relabelConstants(XIL.P1[e], oldLabel, newLabel, found);
            break;
        case XAGOTO:
            if (XIL.P2[e] > 0) XIL.P2[e] = relabelConstants(XIL.P2[e], oldLabel, newLabel, found);
            break;
        case XASSNL:
            // The ASSIGN must change along with the branches, or a GO TO through the variable
            // would still aim at the old label.
            if (XIL.P1[e] == oldLabel) {
                XIL.P1[e] = newLabel;
                found = true;
            }
            break;
        case XREAD:
            // The offset is taken off before the list is rewritten and put back on the new id; a
            // smaller control word is left as it is.
            if (XIL.P2[e] > READ_LIST_OFFSET)
                XIL.P2[e] = READ_LIST_OFFSET +
                            relabelControlList(XIL.P2[e] - READ_LIST_OFFSET, oldLabel, newLabel, true, found);
            break;
        case XWRITE:
            if (XIL.P2[e] > 0) XIL.P2[e] = relabelControlList(XIL.P2[e], oldLabel, newLabel, true, found);
            break;
        case XBCKSP:
        case XENDFL:
        case XREWND:
        case XINQRE:
        case XOPEN:
        case XCLOSE:
            if (XIL.P1[e] > 0) XIL.P1[e] = relabelControlList(XIL.P1[e], oldLabel, newLabel, false, found);
            break;
        case XARTHF:
            XIL.P2[e] = relabelArithmetic(XIL.P2[e], oldLabel, newLabel, found);
            break;
        case XCALL:
            if (XIL.P2[e] > 0) XIL.P2[e] = relabelAlternateReturns(XIL.P2[e], oldLabel, newLabel, found);
            break;
        default:
            break;
        }
        // The test looks at the next entry, so first itself is handled before stop is considered.
        if (XIL.NXT[e] == stop && stop != 0) break;
    }
}

void PRLABL(int& status) {
    Trace trace{"PRLABL"};
    status = 0;
    const int label = STMT.label;
    // FORMAT(I) = 3 assigns to an array element, hence the zeroEquals test. The label is kept in
    // the XFORMT entry, with no XLABEL.
    if (!STMT.zeroEquals && keywordIs("FORMAT(")) {
        XILADD(XFORMT, 0, label, WFADFM());
        status = 1;
        return;
    }
    if (DOTB.depth == 0) {
        if (keywordIs("ENDIF")) MESOUT(MSG_W, 148, "branch to ENDIF statement", -2);
        XILADD(XLABEL, label, 0, 0);
        labelComments();
        return;
    }
    const int L = DOTB.DOST[DOTB.depth];
    if (doSlot(L) && DO(LABL, L) == label) {
        if (!keywordIs("CONTINUE") && !keywordIs("ENDDO"))
            MESOUT(MSG_W, 148, "non-continue/enddo termination", -2);
        if (L - 1 >= 1 && DO(LABL, L - 1) == label) MESOUT(MSG_W, 148, "shared do termination", -2);
        // An ASSIGN of the label before the loop lets a GO TO through the
        // variable reach the terminal statement from inside. A unit with
        // no ASSIGN has none to look for.
        bool assignedBefore = false;
        for (int e = 1, steps = 0; PST.ASSIGNS > 0 && xilSlot(e) && e != DO(XST, L) && steps <= XILT_MAX;
             e = XIL.NXT[e], ++steps)
            if (XIL.OPR[e] == XASSNL && XIL.P1[e] == label) assignedBefore = true;
        // With no marked branch and no earlier ASSIGN the loop end needs no label, so no XLABEL is
        // made.
        if (DO(STR, L) > 0 && !assignedBefore) return;
        // If GENLAB is 5000 and a GO TO 10 inside DO 10 marked the loop, the label is 5001: the
        // XGOTO changes from 10 to 5001 and XLABEL 5001 is added here.
        const int invented = nextInventedLabel();
        if (DO(STR, L) < 0) DO(STR, L) = -DO(STR, L);
        if (RLB.count >= RLB_MAX) {
            MESOUT(MSG_F, 11, "PARSE-RLB", -1);
            return;
        }
        ++RLB.count;
        RLB.NEWLBL[RLB.count] = invented;
        RLB.OLDLBL[RLB.count] = label;
        bool found = false;
        // Entries ahead of the loop are touched only when an ASSIGN there names the label; the
        // second pass runs from the loop's start to the end of the list.
        if (assignedBefore) PLBLSUB(1, DO(XST, L), label, invented, found);
        bool inside = false;
        PLBLSUB(DO(XST, L), 0, label, invented, inside);
        found = found || inside;
        if (found) XILADD(XLABEL, invented, 0, 0);
        labelComments();
        return;
    }
    // The innermost loop was tested above. A match here means an outer loop ends while an inner
    // one is open, as when 20 arrives in DO 20, DO 10; message 24 is given and no XLABEL made.
    for (int k = 1; k < DOTB.depth; ++k) {
        const int outer = DOTB.DOST[k];
        if (doSlot(outer) && DO(LABL, outer) == label) {
            MESOUT(MSG_S, 24, labelDigits(label), -2);
            return;
        }
    }
    XILADD(XLABEL, label, 0, 0);
    labelComments();
}

}  // namespace zolt
