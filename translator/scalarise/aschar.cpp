/*
 * Decides whether the scalariser skips a statement. A statement outside a WHERE is settled from
 * its one entry, while a WHERE is followed entry by entry to its end, so that one CHARACTER
 * operand in the mask or in an array assignment keeps the whole block as written.
 */
#include "scalarise/aschar.h"

#include "core/msg.h"
#include "core/trace.h"
#include "core/types.h"
#include "core/xil.h"
#include "core/exptab.h"
#include "core/tokens.h"
#include "parser/stmtexpr.h"
#include "scalarise/shape.h"

namespace zolt {

bool characterOperand(int id) {
    int start = 0, len = 0;
    EXPGET(id, start, len);
    for (int k = 0; k < len; ++k) {
        const int t = EXPTAB.TOK[start + k];
        if (t < NIDENT || t > NTEMP) continue;
        const int type = GETTYP(t, EXPTAB.PNT[start + k]);
        if (type == TCHAR || type == TNCHAR) return true;
    }
    return false;
}

bool ASCHAR(int E, int& NEXT, int MODE) {
    Trace trace{"ASCHAR"};
    bool leave = false, inWhere = false;
    NEXT = xilSlot(E) ? XIL.NXT[E] : 0;
    // The step count ends the walk even if the NXT links form a loop.
    for (int e = E, steps = 0; xilSlot(e) && steps <= XILT_MAX; ++steps) {
        int op = 0, p1 = 0, p2 = 0, p3 = 0, cd = 0, nxt = 0;
        XILGET(e, op, p1, p2, p3, cd, nxt);
        // NEXT moves along with the walk, so at the closing entry it already points past the whole
        // WHERE.
        NEXT = nxt;
        bool character = false;
        if (op == XASSGN && !inWhere) {
            leave = true;
        } else if (op == XVASGN) {
            character = characterOperand(p1) || characterOperand(p2);
        } else if (op == XWHERE) {
            inWhere = true;
            character = characterOperand(p1);
        } else if (op == XENDWH || op == XENDTK) {
            break;
        }
        // Fortran 77 output cannot keep character array syntax as written:
        // it is scalarised like any other.
        if (character && !f77Output()) {
            leave = true;
            if (MODE == 1) asMessage(MSG_T, 41, 0);
        }
        if (!inWhere) break;
        e = nxt;
    }
    return leave;
}

}  // namespace zolt
