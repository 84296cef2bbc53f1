/*
 * Enters DO loops that have no control variable and closes labelled loops. PRDOWH turns the loop
 * part into a condition string, enters it with DOENTR and adds XDOWHL. PRLOOP later pops loops off
 * the DOTB stack while their label is that of the current statement, adding one XENDDO for each.
 */
#include "parser/doloop.h"

#include "core/bits.h"
#include "core/cells.h"
#include "core/dotb.h"
#include "core/msg.h"
#include "core/symbits.h"
#include "core/trace.h"
#include "core/xil.h"
#include "core/dirwords.h"
#include "source/lexer.h"
#include "core/runstate.h"
#include "core/stmtbuf.h"
#include "core/ctab.h"
#include "core/rpnbuf.h"
#include "expr/rpngen.h"
#include "expr/sotb.h"
#include "core/tokens.h"
#include "parser/labels.h"
#include "parser/parse.h"
#include "parser/stmtexpr.h"

namespace zolt {

void PRDOWH(int p, int& status) {
    Trace trace{"PRDOWH"};
    status = 0;
    int tok[RPN_MAX + 2] = {}, pnt[RPN_MAX + 2] = {};
    int n = 0;
    Cell digits[7] = {};
    int d = 0;
    RPW.ARRSX = false;
    // A bare DO, like a DO with just a label, gets the constant true as its condition.
    if (stmtEndsAt(p)) {
        tok[1] = NCONST;
        pnt[1] = CT_TRUE;
        n = 1;
    } else {
        // q stays on the last cell taken, so q + 1 is the next one to read after the digits and
        // the optional comma.
        int q = p - 1;
        while (d < 6 && cellIsDigit(q + 1)) digits[++d] = stmtCell(++q);
        if (d > 0 && cellIs(q + 1, ',')) ++q;
        if (stmtEndsAt(q + 1)) {
            tok[1] = NCONST;
            pnt[1] = CT_TRUE;
            n = 1;
        } else {
            if (!cellsSpell(q + 1, "WHILE(")) {
                status = 1;
                return;
            }
            // WHILE( takes cells q + 1 to q + 6, so the condition starts at q + 7.
            LXANLZ(-(q + 7));
            if (RUN.GIVEUP) return;
            RPW.RPMODE = 1;
            int count = TKT.MT - 1;
            int next = 0;
            convertTokens(1, count, next);
            if (RUN.GIVEUP) return;
            n = RPNBUF.RT;
            for (int k = 1; k <= n; ++k) {
                tok[k] = RPNBUF.RPN[k];
                pnt[k] = RPNBUF.RPP[k];
            }
        }
    }
    bool overflow = false;
    const int label = d > 0 ? CNVC2I(digits + 1, d, overflow) : 0;
    const int condition = SOTADD(n, tok, pnt);
    // The condition sits where DOPSR passes the end value; -1 fills the places of the control
    // variable, start, increment and count.
    const int loop = DOENTR(label, -1, -1, condition, -1, -1);
    if (loop < 1) return;
    XILADD(XDOWHL, loop, 0, 0);
    if (RPW.ARRSX) {
        BITSET(DO(DOBIT4, loop), DOBIT4_ARRAY_SYNTAX);
        if (xilSlot(XIL.XILTAL)) setBit(XIL.BITS2[XIL.XILTAL], BITS2_ARRAY_SYNTAX);
    }
}

void PRLOOP() {
    Trace trace{"PRLOOP"};
    int previous = 0;
    int previousStart = 0;
    const int firstLoop = DO(NEXT, 1) >= 1 ? DO(NEXT, 1) : 2;
    while (DOTB.depth > 0) {
        const int L = DOTB.DOST[DOTB.depth];
        // Stops at the first loop with another label, so loops further out stay open.
        if (!doSlot(L) || L < firstLoop || DO(LABL, L) != STMT.label) break;
        const int last = XIL.XILTAL;
        // Tested for the innermost loop alone, before an XENDDO becomes the newest entry and hides
        // the terminal statement's own operation.
        if (previous == 0 && xilSlot(last) && LIN(last) == XIL.CURLIN) {
            const int op = XIL.OPR[last];
            if (op == XCYCLE || op == XAGOTO || op == XSTOP || op == XRETRN || op == XGOTO || op == XLEAVE)
                MESOUT(MSG_S, 691, " ", 0);
        }
        // An outer loop shares the terminal label. Uses of that label between its start and the
        // inner loop's start are given an invented label, placed after the inner XENDDO so that
        // they reach the outer loop's end; it is written only if PLBLSUB found a use.
        if (previous != 0 && DO(STR, L) < 0) {
            const int invented = nextInventedLabel();
            DO(STR, L) = -DO(STR, L);
            bool found = false;
            PLBLSUB(DO(XST, L), previousStart, STMT.label, invented, found);
            if (found) XILADD(XLABEL, invented, 0, 0);
        }
        if (previous != 0) BITSET(DO(DOBIT3, previous), DOBIT3_SHARED_END);
        XILADD(XENDDO, L, 0, 0);
        const int e = XIL.XILTAL;
        if (xilSlot(e)) setBit(XIL.BITS2[e], BITS2_LABELLED_END);
        // COMATT keeps this to one call when several loops end together.
        if (!PST.COMATT) {
            PRCOM();
            PST.COMATT = true;
        }
        DO(XED, L) = e;
        --DOTB.depth;
        RESTSW();
        previous = L;
        previousStart = DO(XST, L);
    }
}

}  // namespace zolt
