/*
 * Replaces one token pair by another in the expressions a single XIL entry refers to. The
 * operation code decides whether P1, P2 or both hold an expression; each is rewritten through the
 * expression table, and the id that comes back is stored in the entry. Other operations are left
 * untouched.
 */
#include "core/repltk.h"

#include <cstdint>
#include <cstdlib>
#include <vector>

#include "core/exptab.h"
#include "core/tokens.h"
#include "core/trace.h"
#include "core/xil.h"

namespace zolt {

namespace {

// The expression with the pair replaced from token `from` on: its new id,
// or id itself when nothing matched.
int replaced(int id, int from, int oldKind, int oldPointer, int newKind, int newPointer) {
    // Kind and pointer must both match; returning true reports the token as changed.
    return rewriteExprTokens(id, [&](int k, std::vector<std::int32_t>& tok, std::vector<std::int32_t>& pnt) {
        if (k < from || tok[k] != oldKind || pnt[k] != oldPointer) return false;
        tok[k] = newKind;
        pnt[k] = newPointer;
        return true;
    });
}

}  // namespace

void REPLTK(int statement, int oldKind, int oldPointer, int newKind, int newPointer) {
    Trace trace{"REPLTK"};
    const int s = std::abs(statement);
    if (!xilSlot(s)) return;
    const bool vectorOld = oldKind == NVECC || oldPointer < 0;
    const bool vectorNew = newKind == NVECC || newPointer < 0;
    const bool makesVector = !vectorOld && vectorNew;
    // An unchanged id means that nothing matched, so the result tells whether the field was really
    // altered.
    auto swap = [&](std::int32_t& field, int from) {
        const int fresh = replaced(field, from, oldKind, oldPointer, newKind, newPointer);
        if (fresh == field) return false;
        field = fresh;
        return true;
    };
    const int op = XIL.OPR[s];
    switch (op) {
        case XASSGN:
        case XVASGN: {
            // With statement -7, entry 7 is rewritten from token 2 on, which spares the assigned
            // variable.
            bool changed = XIL.P1[s] > 0 && swap(XIL.P1[s], statement < 0 ? 2 : 1);
            // The swap stands before the ||, since a change in P1 would otherwise short-circuit it
            // and leave P2 unrewritten.
            changed = swap(XIL.P2[s], 1) || changed;
            // Replacing pointer 5 by -3 brings in an array temporary, so a changed XASSGN becomes
            // XVASGN; without a match the code stays.
            if (changed && makesVector) XIL.OPR[s] = XVASGN;
            return;
        }
        case XTHEN:
        case XWHERE:
        case XRETRN:
        case XUNPCK:
            swap(XIL.P1[s], 1);
            return;
        case XPACK:
        case XBGNVB:
        case XCGOTO:
        case XADVCE:
        case XCALL:
        case XAWAIT:
            swap(XIL.P2[s], 1);
            return;
        default:
            return;
    }
}

}  // namespace zolt
