/*
 * Moves a transformational call out of an input/output list item, so that the item refers to a
 * computed result instead. The item's shape walk finds the call, whose tokens are then compared
 * with the enclosing implied-DO variables. A call free of them goes straight to AST2SC; otherwise
 * the levels it names are recorded in ASKEPT, ASIDDM supplies a filling assignment, and that
 * assignment is expanded and turned into a loop nest. The steps hand state on through ASW, ASX,
 * ASKEPT and TREE, so their order matters.
 */
#include "scalarise/ast2io.h"

#include <algorithm>

#include "core/ctab.h"
#include "core/msg.h"
#include "core/runstate.h"
#include "core/symnames.h"
#include "core/symtab.h"
#include "core/tokens.h"
#include "core/trace.h"
#include "core/types.h"
#include "core/xil.h"
#include "expr/tree.h"
#include "expr/typexp.h"
#include "scalarise/ascf8x.h"
#include "scalarise/expand.h"
#include "scalarise/funcref.h"
#include "scalarise/nest.h"
#include "scalarise/shape.h"
#include "scalarise/shapecmb.h"
#include "scalarise/xframe.h"

namespace zolt {

namespace {

// Token strings are in postfix order, so a RESHAPE call is known by its last token falling in this
// range.
constexpr int RESHAPE_FIRST = 734, RESHAPE_LAST = 737;
constexpr int FILL_EXPANSIONS = 100;


// A RESHAPE whose SHAPE argument names a used implied-DO variable.
bool reshapeOnUsedLevel(TokenString& v) {
    if (v.n < 1 || v.tok[v.n] < RESHAPE_FIRST || v.tok[v.n] > RESHAPE_LAST) return false;
    v.end();
    const int keepRoot = TREE.ROOT;
    // The tree is built from NODCNT on and ROOT is put back afterwards, so the caller's tree stays
    // the current one.
    TREBLD(v.tok, v.pnt, v.n, TREE.NODCNT);
    const int call = TREE.ROOT;
    TREE.ROOT = keepRoot;
    if (!isTreeNode(call)) return false;
    int shape = TREE.RIGHT[call];
    // In the other varieties the right child may be an argument link, whose left child is then the
    // SHAPE argument.
    if (TREE.VARIETY[call] != RESHAPE_FIRST && isTreeNode(shape) && TREE.VARIETY[shape] == TK_ARGLINK)
        shape = TREE.LEFT[shape];
    static TokenString s;
    if (!s.fromTree(argumentValue(shape))) return false;
    for (int j = 1; j <= ASKEPT.count; ++j)
        for (int k = 1; k <= s.n; ++k)
            if (s.tok[k] == NIDENT && s.pnt[k] == ASKEPT.var[j]) return true;
    return false;
}

// Expands the calls of the filling assignment E; false after a failure.
bool expandFill(int E, int& FOLLOWUP) {
    static TokenString v;
    // Each round replaces the right side by its expanded form and tests that again, so several
    // calls are worked off one after another, within FILL_EXPANSIONS rounds.
    for (int g = 0; g < FILL_EXPANSIONS && xilSlot(E) && ASSHCH(XIL.P2[E]); ++g) {
        if (RUN.GIVEUP || !indexVariablesForShapes() || !v.load(XIL.P2[E])) return false;
        if (reshapeOnUsedLevel(v)) {
            cannotSize();
            return false;
        }
        // Loaded afresh because the RESHAPE test worked in the same buffer.
        if (!v.load(XIL.P2[E])) return false;
        v.end();
        int result = 0, follow = 0;
        const bool done = AST2SC(v.tok, v.pnt, v.n, E, 0, result, follow);
        if (!done || RUN.GIVEUP || result <= 0) {
            cannotSize();
            return false;
        }
        if (FOLLOWUP == 0 && follow != 0) FOLLOWUP = follow;
        XIL.P2[E] = result;
    }
    return !RUN.GIVEUP;
}

// An array-valued filling assignment E becomes a nest over its shape
// holding the element assignment.
bool elementFill(int E) {
    static TokenString s;
    if (!s.load(XIL.P2[E])) return false;
    int H = 0, status = 0;
    ASCF8X(s.tok, s.pnt, s.n, 0, H, status);
    if (status == SHAPE_ERROR || status == SHAPE_FAILED || RUN.GIVEUP) return false;
    const int rank = shapeRank(H);
    // Rank 0 needs no nest: the entry itself becomes a scalar assignment.
    if (rank == 0) {
        XIL.OPR[E] = XASSGN;
        return true;
    }
    int extents[SHAPE_RANK_MAX + 1] = {};
    for (int d = 1; d <= rank; ++d) extents[d] = SHP.SHXTNT[H][d];
    if (!indexVariablesForShapes()) return false;
    // Both sides are reduced to element form before the nest is built. The right one must be
    // finished first, because s is then reused for the left.
    const int right = ASC2SC(s.tok, s.pnt, s.n, 0);
    if (!s.load(XIL.P1[E])) return false;
    const int left = ASC2SC(s.tok, s.pnt, s.n, 0);
    if (left <= 0 || right <= 0) return false;
    plainNest(E, rank, extents);
    if (NEST.CHNCNT < 1) return false;
    markExpansionLoops(false);
    int e = 0;
    XILINS(nestInnermost(E), XASSGN, left, right, 0, 0, e);
    if (!xilSlot(e)) return false;
    XIL.ECRL[E] = 0;
    XIL.CMCHN[E] = 0;
    XILDEL(E);
    return true;
}

}  // namespace

void AST2IO(int S, int ITEM, int& NEWITEM, int D, const int* VARS, const int* STARTS, const int* ENDS,
            const int* STEPS, int& FOLLOWUP) {
    Trace trace{"AST2IO"};
    NEWITEM = 0;
    static TokenString item, C;
    if (!item.load(ITEM)) {
        workStringFull("AST2IO");
        return;
    }
    item.end();
    int H = 0, status = 0;
    ASW.PTR2SC = 0;
    // While FINDCALL is set, the shape walk leaves the node of the call to expand in PTR2SC. The 0
    // stored beforehand fails the isTreeNode test when the walk finds none.
    ASW.FINDCALL = true;
    ASCF8X(item.tok, item.pnt, item.n, 0, H, status);
    ASW.FINDCALL = false;
    const int call = ASW.PTR2SC;
    ASX.ROOT = ASW.ROOT;
    if (RUN.GIVEUP) return;
    if (status == SHAPE_ERROR || status == SHAPE_FAILED || !isTreeNode(call) || !C.fromTree(call)) {
        asMesout(MSG_T, 41, "AST2IO", -1);
        return;
    }
    // The enclosing implied DOs whose variable the call names.
    ASKEPT.count = 0;
    // With D = 3 and a call that names only VARS[3], ASKEPT gets one entry holding the variable
    // and bounds of level 3. With D = 1 the loop does not run, so the call is evaluated once.
    for (int k = 2; k <= D && k <= AS_IMPDO_MAX; ++k) {
        bool used = false;
        for (int j = 1; j <= C.n && !used; ++j) used = C.tok[j] == NIDENT && C.pnt[j] == VARS[k];
        if (!used) continue;
        const int m = ++ASKEPT.count;
        ASKEPT.var[m] = VARS[k];
        ASKEPT.start[m] = STARTS[k];
        ASKEPT.end[m] = ENDS[k];
        ASKEPT.step[m] = STEPS[k];
    }
    if (ASKEPT.count == 0) {
        // Evaluated once in front of the statement.
        ASX.TMPREQ = true;
        int result = 0, follow = 0;
        const bool done = AST2SC(item.tok, item.pnt, item.n, S, 0, result, follow);
        if (!done || result <= 0) {
            RUN.GIVEUP = true;
            return;
        }
        if (FOLLOWUP == 0 && follow != 0) FOLLOWUP = follow;
        NEWITEM = result;
        return;
    }
    const int type = TYPEXP(C.n, C.tok, C.pnt);
    if (type < 1 || type == TDERIV) {
        asMessage(MSG_T, 49, 0);
        return;
    }
    int length = 0;
    if (type == TCHAR || type == TNCHAR) {
        length = GTCHLN(C.n, C.tok, C.pnt);
        if (length < 1) return cannotSize();
    }
    // The call's own shape, walked after the item's tree so that the call
    // node stays where the find-call walk left it.
    const int root = ASX.ROOT;
    C.end();
    int R = 0;
    ASCF8X(C.tok, C.pnt, C.n, TREE.NODCNT, R, status);
    ASX.ROOT = root;
    ASW.PTR2SC = call;
    if (RUN.GIVEUP) return;
    if (status == SHAPE_ERROR || status == SHAPE_FAILED) {
        asMesout(MSG_T, 41, "AST2IO", -1);
        return;
    }
    const int Cid = C.store();
    const int T = Cid > 0 ? GETNID(-type) : 0;
    if (T < 1) return cannotSize();
    if (length > 0) SYM.Dlen[T] = ECINT(length);
    int E = 0, result = 0;
    ASIDDM(R, S, T, Cid, E, result);
    if (RUN.GIVEUP || E == 0 || result <= 0) {
        if (!RUN.GIVEUP) cannotSize();
        return;
    }
    if (!expandFill(E, FOLLOWUP)) {
        RUN.GIVEUP = true;
        return;
    }
    if (!elementFill(E)) {
        cannotSize();
        return;
    }
    // Set on this path only after the filling loops exist, so NEWITEM is still 0 after a failure
    // above.
    NEWITEM = result;
}

}  // namespace zolt
