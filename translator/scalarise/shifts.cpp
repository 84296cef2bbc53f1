#include "scalarise/shifts.h"

#include <algorithm>

#include "core/ctab.h"
#include "core/msg.h"
#include "core/runstate.h"
#include "core/symnames.h"
#include "core/tokens.h"
#include "core/trace.h"
#include "core/xil.h"
#include "expr/sotb.h"
#include "expr/tree.h"
#include "expr/typexp.h"
#include "scalarise/ascf8x.h"
#include "scalarise/funcref.h"
#include "scalarise/nest.h"
#include "scalarise/shape.h"
#include "scalarise/temps.h"
#include "scalarise/xframe.h"

namespace zolt {

namespace {

void failed() {
    if (!RUN.GIVEUP) asMesout(MSG_T, 41, "AST2SP", -1);
}

bool argString(int node, TokenString& s) {
    if (!isTreeNode(node) || !s.fromTree(argumentValue(node))) return false;
    s.end();
    return true;
}

int elementOf(TokenString& s) {
    s.end();
    static TokenString c;
    c = s;
    const int id = ASC2SC(c.tok, c.pnt, c.n, TREE.NODCNT);
    return RUN.GIVEUP ? 0 : id;
}

// The constant-table position of a known constant extent, 0 otherwise.
int constantExtent(int extent) {
    static TokenString x;
    int n = 0, v = 0;
    SOTGET(extent, x.tok, x.pnt, n);
    if (n != 1 || x.tok[1] != NCONST || !UTISIC(1, x.tok, x.pnt, v)) return 0;
    return v < 1 ? CT_INT_ONE : x.pnt[1];
}

}  // namespace

void AST2SP(int H, int S, int LEFT, int, int& RESULT) {
    Trace trace{"AST2SP"};
    RESULT = 0;
    const int call = ASW.PTR2SC;
    const int R = shapeRank(H);
    if (!isTreeNode(call) || R < 1 || R > SHAPE_RANK_MAX) return failed();
    const int right = TREE.RIGHT[call];
    if (!isTreeNode(right) || TREE.VARIETY[right] != TK_ARGLINK) return failed();
    static TokenString SRC, DIM, dest;
    if (!argString(TREE.LEFT[call], SRC) || !argString(TREE.LEFT[right], DIM)) return failed();
    int d = 0;
    // A DIM known only at run time keeps the statement as written.
    if (!(DIM.n == 1 && DIM.tok[1] == NCONST && UTISIC(1, DIM.tok, DIM.pnt, d)) || d < 1 || d > R)
        return asMessage(MSG_T, 49, 0);
    int extents[SHAPE_RANK_MAX + 1] = {};
    for (int k = 1; k <= R; ++k) extents[k] = SHP.SHXTNT[H][k];
    const int type = TYPEXP(SRC.n, SRC.tok, SRC.pnt);
    if (type < 1 || type == TDERIV || type == TCHAR || type == TNCHAR) return asMessage(MSG_T, 49, 0);
    if (!needIndexVariables(R)) return failed();

    // In place only when SOURCE does not name the left side's variable.
    bool direct = call == ASX.ROOT && LEFT > 0 && !ASX.TMPREQ && !NEST.MASKED && dest.load(LEFT) &&
                  dest.tok[1] == NIDENT && !SRC.names(dest.pnt[1]);
    if (direct) {
        RESULT = AS_IN_PLACE_CHECK;
    } else {
        int pdim[SHAPE_RANK_MAX + 1] = {};
        for (int k = 1; k <= R; ++k)
            if ((pdim[k] = constantExtent(extents[k])) == 0) return cannotSize();
        int T = GETNID(-type);
        if (T < 1 || !declareArray(T, R, pdim)) return failed();
        if (LEFT != 0 && !ASX.TMPREQ) T = ASRUTP(T, S);
        const int ref = ASBDTR(T, R, extents);
        if (!isTreeNode(ref) || !dest.fromTree(ref)) return failed();
        RESULT = replaceCall(call, ref);
        if (RESULT == 0) return failed();
    }
    const int D = elementOf(dest);
    int Se = 0;
    if (R == 1) {
        Se = SRC.store();
    } else {
        int saved[AS_INDEX_MAX + 1];
        std::copy(ASW.J, ASW.J + AS_INDEX_MAX + 1, saved);
        for (int j = 1; j < R; ++j) ASW.J[j] = saved[j < d ? j : j + 1];
        Se = elementOf(SRC);
        std::copy(saved, saved + AS_INDEX_MAX + 1, ASW.J);
    }
    if (D == 0 || Se == 0) return failed();
    plainNest(S, R, extents);
    if (RUN.GIVEUP || NEST.CHNCNT != R) return failed();
    markExpansionLoops(false);
    if (!genBefore(nestBody(S), XASSGN, D, Se)) failed();
}

}  // namespace zolt
