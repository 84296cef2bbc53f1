#include "scalarise/iolist90.h"

#include <algorithm>

#include "core/runstate.h"
#include "core/symtab.h"
#include "core/tokens.h"
#include "core/trace.h"
#include "core/types.h"
#include "core/xil.h"
#include "core/ctab.h"
#include "core/symnames.h"
#include "expr/typexp.h"
#include "scalarise/expand.h"
#include "scalarise/shape.h"
#include "scalarise/shapecmb.h"
#include "scalarise/xframe.h"

namespace zolt {

// Lists, control items and formats keep their array syntax for now.
bool ASIO90(int, int, int& NEWLIST, int&, int& FOLLOWUP) {
    NEWLIST = 0;
    FOLLOWUP = 0;
    return false;
}

bool ASIOKW(int, int&, int& LAST) {
    LAST = 0;
    return false;
}

int ASFRMT(int, int) { return 0; }

namespace {

// Index variables for every rank the shape table holds.
bool indexVariablesForShapes() {
    int rank = 0;
    for (int h = 1; h <= SHP.count && h <= SHAPE_MAX; ++h) rank = std::max(rank, SHP.SHRANK[h]);
    rank = std::min(rank, AS_INDEX_MAX);
    if (!needIndexVariables(rank)) return false;
    ASW.INDEXCOUNT = std::max(ASW.INDEXCOUNT, rank);
    return true;
}

// The expansion loop of ASXPRN: the rewritten expression, or EXPR when
// nothing was expanded; 0 after a failure.
int expandAll(int POSITION, int EXPR, bool& failed) {
    failed = false;
    int expr = EXPR;
    static TokenString s;
    for (int guard = 0; guard < 100 && expr > 0 && ASSHCH(expr); ++guard) {
        if (RUN.GIVEUP || !indexVariablesForShapes() || !s.load(expr)) {
            failed = true;
            return 0;
        }
        s.end();
        ASX.TMPREQ = true;
        int result = 0, follow = 0;
        const bool done = AST2SC(s.tok, s.pnt, s.n, POSITION, 0, result, follow);
        // Statements left for the block scan would stay unscalarised here.
        if (!done || RUN.GIVEUP || result <= 0 || follow != 0) {
            failed = true;
            return 0;
        }
        expr = result;
    }
    if (RUN.GIVEUP) {
        failed = true;
        return 0;
    }
    return expr;
}

// A variable holding EXPR, assigned in front of POSITION unless EXPR is
// one identifier; 0 when it cannot be made.
int holdingVariable(int POSITION, int expr) {
    static TokenString s;
    if (!s.load(expr) || s.n < 1) return 0;
    if (s.n == 1 && s.tok[1] == NIDENT) return s.pnt[1];
    const int type = TYPEXP(s.n, s.tok, s.pnt);
    if (type < 1 || type == TDERIV) return 0;
    int length = 0;
    if (type == TCHAR || type == TNCHAR) {
        length = UTCHRLEN(s.tok, s.pnt, s.n);
        if (length < 1) return 0;
    }
    const int v = GETNID(-type);
    if (v < 1) return 0;
    if (length > 0) SYM.Dlen[v] = ECINT(length);
    static TokenString name;
    name.n = 0;
    name.put(NIDENT, v);
    if (genBefore(POSITION, XASSGN, name.store(), expr) == 0) return 0;
    return v;
}

}  // namespace

int ASXPRN(int POSITION, int EXPR, bool& FAILED) {
    Trace trace{"ASXPRN"};
    FAILED = false;
    if (EXPR <= 0 || !xilSlot(POSITION)) return 0;
    const int expr = expandAll(POSITION, EXPR, FAILED);
    if (FAILED || expr == EXPR) return 0;
    const int v = holdingVariable(POSITION, expr);
    FAILED = v == 0;
    return v;
}

int ASXPRN(int POSITION, int EXPR, int MODE) {
    bool failed = false;
    if (MODE == XPRN_VARIABLE) {
        const int v = ASXPRN(POSITION, EXPR, failed);
        RUN.GIVEUP = false;
        return v;
    }
    if (EXPR <= 0 || !xilSlot(POSITION)) return 0;
    const int expr = expandAll(POSITION, EXPR, failed);
    if (MODE != XPRN_KEEPFLAG) RUN.GIVEUP = false;
    if (failed || expr == EXPR) return 0;
    return expr;
}

}  // namespace zolt
