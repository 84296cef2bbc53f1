#include "scalarise/packmerge.h"

#include "core/msg.h"
#include "core/runstate.h"
#include "core/symnames.h"
#include "core/tokens.h"
#include "core/trace.h"
#include "core/xil.h"
#include "expr/tree.h"
#include "expr/typexp.h"
#include "scalarise/ascf8x.h"
#include "scalarise/funcref.h"
#include "scalarise/nest.h"
#include "scalarise/shape.h"
#include "scalarise/shapecmb.h"
#include "scalarise/temps.h"
#include "scalarise/xframe.h"

namespace zolt {

namespace {

void failed(const char* name) {
    if (!RUN.GIVEUP) asMesout(MSG_T, 41, name, -1);
}

bool argString(int node, TokenString& s) {
    if (!isTreeNode(node) || !s.fromTree(argumentValue(node))) return false;
    s.end();
    return true;
}

// The element form of S on the index variables; S itself for a scalar.
int elementOf(TokenString& s, int rank) {
    if (s.n < 1) return 0;
    s.end();
    static TokenString c;
    c = s;
    if (rank < 1) return c.store();
    const int id = ASC2SC(c.tok, c.pnt, c.n, TREE.NODCNT);
    return RUN.GIVEUP ? 0 : id;
}

}  // namespace

void AST2MG(int H, int S, int LEFT, int, int& RESULT) {
    Trace trace{"AST2MG"};
    RESULT = 0;
    const int call = ASW.PTR2SC;
    const int R = shapeRank(H);
    int asmind[SHAPE_RANK_MAX + 1] = {}, extexp[SHAPE_RANK_MAX + 1] = {}, extents[SHAPE_RANK_MAX + 1] = {};
    for (int d = 1; d <= R; ++d) {
        asmind[d] = ASW.ASMIND[d];
        extexp[d] = ASW.EXTEXP[d];
        extents[d] = SHP.SHXTNT[H][d];
    }
    if (!isTreeNode(call)) return failed("AST2MG");
    const int right = TREE.RIGHT[call];
    if (!isTreeNode(right) || TREE.VARIETY[right] != TK_ARGLINK) return failed("AST2MG");
    static TokenString TS, FS, MS, dest;
    if (!argString(TREE.LEFT[call], TS) || !argString(TREE.LEFT[right], FS) || !argString(TREE.RIGHT[right], MS))
        return failed("AST2MG");
    const int type = TYPEXP(TS.n, TS.tok, TS.pnt);
    // Character results keep the statement as written.
    if (type == TCHAR || type == TNCHAR) return asMessage(MSG_T, 49, 0);
    if (type < 1 || type == TDERIV) return failed("AST2MG");
    if (R > 0 && !needIndexVariables(R)) return failed("AST2MG");

    // An argument that names the left side's variable goes through a
    // temporary: in place its loops could read elements already replaced.
    bool direct = R > 0 && call == ASX.ROOT && LEFT > 0 && !ASX.TMPREQ && !NEST.MASKED && dest.load(LEFT);
    if (direct) {
        const int B = dest.tok[1] == NIDENT ? dest.pnt[1] : 0;
        direct = B != 0 && !TS.names(B) && !FS.names(B) && !MS.names(B);
    }
    if (direct) {
        RESULT = AS_IN_PLACE_CHECK;
    } else if (R == 0) {
        const int T = GETNID(-type);
        const int leaf = T >= 1 ? newLeaf(NIDENT, T) : 0;
        if (leaf == 0) return failed("AST2MG");
        RESULT = replaceCall(call, leaf);
        if (RESULT == 0) return failed("AST2MG");
        dest.n = 0;
        dest.put(NIDENT, T);
    } else {
        for (int d = 1; d <= R; ++d)
            if (ASUNKN(extents[d])) return cannotSize();
        int pdim[SHAPE_RANK_MAX + 1] = {};
        if (!temporaryDims(R, asmind, extexp, pdim)) return;
        int T = GETNID(-type);
        if (T < 1 || !declareArray(T, R, pdim)) return failed("AST2MG");
        if (LEFT != 0 && !ASX.TMPREQ) T = ASRUTP(T, S);
        const int ref = ASBDTR(T, R, extents);
        if (!isTreeNode(ref) || !dest.fromTree(ref)) return failed("AST2MG");
        RESULT = replaceCall(call, ref);
        if (RESULT == 0) return failed("AST2MG");
    }
    const int D = elementOf(dest, R), t = elementOf(TS, R), f = elementOf(FS, R), m = elementOf(MS, R);
    if (D == 0 || t == 0 || f == 0 || m == 0) return failed("AST2MG");
    int B = S;
    if (R > 0) {
        plainNest(S, R, extents);
        if (RUN.GIVEUP || NEST.CHNCNT != R) return failed("AST2MG");
        markExpansionLoops(false);
        B = nestBody(S);
    }
    if (!genIfBefore(B, XTHEN, m) || !genBefore(B, XASSGN, D, t) || !genIfBefore(B, XELSE, 0) ||
        !genBefore(B, XASSGN, D, f) || !genIfBefore(B, XENDIF, 0))
        failed("AST2MG");
}

}  // namespace zolt
