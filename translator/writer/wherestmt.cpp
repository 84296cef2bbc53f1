/*
 * Writes masked-assignment blocks, picking the form by looking at the entries around a WHERE
 * before any text goes out. Entries merged into the WHERE are overwritten with XNOOP, so they are
 * not written again later. The indent a block WHERE raises is lowered again at its END WHERE.
 */
#include "writer/wherestmt.h"

#include "core/trace.h"
#include "core/xil.h"
#include "core/options.h"
#include "writer/exprwriter.h"
#include "writer/tdybuf.h"
#include "writer/tdyout.h"

namespace zolt {

namespace {

bool slot(int e) { return e >= 1 && e <= XILT_MAX; }
int opAt(int e) { return slot(e) ? XIL.OPR[e] : 0; }
int nextOf(int e) { return slot(e) ? XIL.NXT[e] : 0; }
int lineOf(int e) { return slot(e) ? wideLow(XIL.LINSEQ[e]) : -1; }

// A statement copied as text on entry e's own source line.
bool copiedOnLine(int other, int e) { return opAt(other) == XTEXT && lineOf(other) == lineOf(e); }

bool assignmentLike(int op) { return op == XASSGN || op == XVASGN || op == XPACK || op == XUNPCK; }

bool writeWhere(int e, int mask) {
    int n = nextOf(e);
    // Nothing is written and the indent stays; XENDWH tests its preceding entry the same way.
    if (copiedOnLine(n, e)) return false;
    if (opAt(n) == XENDWH) {
        XIL.OPR[n] = XNOOP;
        return false;
    }
    // ELSEWHERE directly after WHERE means the first branch is empty, so the mask is negated:
    // WHERE (m), ELSEWHERE, a = b, END WHERE can become WHERE (.NOT. (m)) a = b.
    const bool negated = opAt(n) == XOTHRW;
    if (negated) {
        XIL.OPR[n] = XNOOP;
        n = nextOf(n);
    }
    // One assignment alone in the block: one WHERE statement, no step.
    const bool oneLine = !OPT.F90STYLE && assignmentLike(opAt(n)) && opAt(nextOf(n)) == XENDWH;
    if (OPT.INDENTWHERE && !oneLine) raiseIndent(OPT.INDWH);
    tdyToken(keywordCase("WHERE") + " (");
    if (negated) tdyToken(keywordCase(".NOT.") + " (");
    tdyExpr(mask);
    tdyFormed(") ");
    if (negated) tdyFormed(") ");
    if (oneLine) {
        // Returning false leaves the text unflushed for the assignment to join; dropping END WHERE
        // also avoids lowering an indent that was not raised.
        XIL.OPR[nextOf(n)] = XNOOP;
        return false;
    }
    if (!OPT.INDENTWHERE) raiseIndent(OPT.INDWH);
    return true;
}

}  // namespace

bool isWhereStatement(int op) { return op == XWHERE || op == XOTHRW || op == XENDWH; }

bool writeWhereStatement(int e, int op, int p1) {
    Trace trace{"TDYWHR"};
    switch (op) {
        case XWHERE: return writeWhere(e, p1);
        case XOTHRW:
            if (opAt(nextOf(e)) == XENDWH) return false;
            tdyBlockKeyword("ELSEWHERE", tdyMiddleColumn(OPT.INDWH));
            return true;
        case XENDWH:
            if (copiedOnLine(slot(e) ? XIL.LST[e] : 0, e)) return false;
            lowerIndent(OPT.INDWH);
            tdyBlockKeyword("END WHERE", TDYBUF.INDENT);
            return true;
        default: return false;
    }
}

}  // namespace zolt
