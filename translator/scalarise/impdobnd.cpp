#include "scalarise/impdobnd.h"

#include "core/bits.h"
#include "core/ctab.h"
#include "core/msg.h"
#include "core/runstate.h"
#include "core/symbits.h"
#include "core/symnames.h"
#include "core/symtab.h"
#include "core/tokens.h"
#include "core/trace.h"
#include "core/xil.h"
#include "expr/expcln.h"
#include "expr/tree.h"
#include "scalarise/ascf8x.h"
#include "scalarise/asblok.h"
#include "scalarise/ctorshape.h"
#include "scalarise/funcref.h"
#include "scalarise/shape.h"
#include "scalarise/xframe.h"

namespace zolt {

namespace {

void failed() {
    if (!RUN.GIVEUP) asMesout(MSG_T, 41, "AST2IX", -1);
}

// A bound already held in a temporary's element (made for an enclosing
// implied DO) stays as it is.
bool hoisted(int b) {
    if (TREE.VARIETY[b] != NRPRN) return false;
    const int lp = TREE.LEFT[b];
    const int base = isTreeNode(lp) ? TREE.LEFT[lp] : 0;
    if (!isTreeNode(base) || !isTreeLeaf(base) || TREE.VARIETY[base] != NIDENT) return false;
    const int s = TREE.LEFT[base];
    return s >= 1 && s <= SYM_LAST && symBit(4, s, BS4ZLTID);
}

}  // namespace

void AST2IX(int S, int& RESULT, int& FOLLOWUP) {
    Trace trace{"AST2IX"};
    RESULT = 0;
    FOLLOWUP = 0;
    const int ctl = ASW.PTR2SC;
    if (!isTreeNode(ctl) || TREE.VARIETY[ctl] != TK_IMPDOCTL) return failed();
    const ImpliedDoStack saved = ASIMPDO;
    int bounds[3] = {};
    impliedDoBounds(ctl, bounds[0], bounds[1], bounds[2]);
    int made[3] = {};
    static TokenString s;
    for (int k = 0; k < 3; ++k) {
        const int b = bounds[k];
        if (!isTreeNode(b) || isTreeLeaf(b) || hoisted(b)) continue;
        if (!s.fromTree(b)) return workStringFull("AST2IX");
        int len = s.n;
        s.end();
        const int nodes = TREE.NODCNT, root = TREE.ROOT;
        EXPCLN(s.tok, s.pnt, len, nodes);
        TREE.NODCNT = nodes;
        TREE.ROOT = root;
        s.n = len;
        int v = 0;
        if (UTISIC(s.n, s.tok, s.pnt, v)) {
            const int leaf = newLeaf(NCONST, ECINT(v));
            if (leaf == 0 || (RESULT = replaceCall(b, leaf)) == 0) return failed();
            continue;
        }
        const int bound = s.store();
        ASCPRS(s.tok, s.pnt, s.n);
        const int t = GETNID(-TINT);
        if (bound == 0 || t < 1) return failed();
        const bool syntax = ASANYS(s.tok, s.pnt, s.n);
        // A bound of array syntax is scanned again from its assignment: only
        // for an assignment the block scan is on, not for an I/O list.
        if (syntax && (S != ASW.CURSTMT || (XIL.OPR[S] != XASSGN && XIL.OPR[S] != XVASGN)))
            return asMessage(MSG_T, 49, 0);
        if (ASKEPT.count == 0) {
            const int leaf = newLeaf(NIDENT, t);
            if (leaf == 0 || (RESULT = replaceCall(b, leaf)) == 0) return failed();
            made[k] = genBefore(S, syntax ? XVASGN : XASSGN, oneToken(NIDENT, t), bound);
            if (made[k] == 0) return failed();
            if (syntax) setBit(XIL.BITS2[made[k]], BITS2_ARRAY_SYNTAX);
        } else {
            // A bound on an enclosing implied DO's variable: one value per
            // iteration of that implied DO.
            ASW.PTR2SC = b;
            ASIDDM(0, S, t, bound, made[k], RESULT);
            ASW.PTR2SC = ctl;
            if (RUN.GIVEUP || made[k] == 0 || RESULT == 0) return;
        }
        ASIMPDO = saved;
    }
    ASIMPDO = saved;
    // The scan resumes only at a bound that still holds array syntax.
    for (int k = 2; k >= 0; --k)
        if (made[k] != 0 && XIL.OPR[made[k]] == XVASGN) FOLLOWUP = made[k];
    if (RESULT == 0) failed();
}

}  // namespace zolt
