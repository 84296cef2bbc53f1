/*
 * Follows the XIL entries with a stack of open blocks to find the first one that does not nest.
 * step applies one entry to the stack and answers with a message number, which CHKBLK reports
 * before it stops.
 */
#include "parser/chkblk.h"

#include "core/msg.h"
#include "core/trace.h"
#include "core/xil.h"
#include "parser/entryline.h"

namespace zolt {

namespace {

enum Block { SENTINEL, DO_BLOCK, THEN_BLOCK, ELSEIF_BLOCK, ELSE_BLOCK, WHERE_BLOCK, ELSEWHERE_BLOCK };

bool inWhere(int b) { return b == WHERE_BLOCK || b == ELSEWHERE_BLOCK; }
bool inIf(int b) { return b == THEN_BLOCK || b == ELSEIF_BLOCK || b == ELSE_BLOCK; }

// The message of an entry out of place, 0 when it fits; the stack changed.
int step(int op, int* stack, int& depth) {
    // ELSE, ELSEIF and ELSEWHERE rewrite this slot in place, so a whole IF or WHERE takes one
    // level.
    int& top = stack[depth];
    auto push = [&](int b) {
        if (depth >= CHKBLK_DEPTH) return 11;
        stack[++depth] = b;
        return 0;
    };
    switch (op) {
        case XDO: case XDOWHL: case XDOUNT: case XDOFVR: return inWhere(top) ? 234 : push(DO_BLOCK);
        case XENDDO:
            if (top != DO_BLOCK) return 235;
            --depth;
            return 0;
        case XTHEN: return inWhere(top) ? 236 : push(THEN_BLOCK);
        case XELSIF:
        case XELSE:
            // After an ELSE the top is ELSE_BLOCK, so a second ELSE or a late ELSEIF gives 237.
            if (top != THEN_BLOCK && top != ELSEIF_BLOCK) return 237;
            top = op == XELSIF ? ELSEIF_BLOCK : ELSE_BLOCK;
            return 0;
        case XENDIF:
            if (!inIf(top)) return 237;
            --depth;
            return 0;
        case XWHERE: return inWhere(top) ? 238 : push(WHERE_BLOCK);
        case XOTHRW:
            if (top != WHERE_BLOCK) return 239;
            top = ELSEWHERE_BLOCK;
            return 0;
        case XENDWH:
            if (!inWhere(top)) return 239;
            --depth;
            return 0;
        default: return 0;
    }
}

}  // namespace

void CHKBLK() {
    Trace trace{"CHKBLK", TraceClass::Major};
    static int stack[CHKBLK_DEPTH + 1];
    int depth = 0;
    // The sentinel matches no closing entry, so an END with nothing open is reported and depth
    // cannot fall below 0.
    stack[0] = SENTINEL;
    int e = 1;
    int at = 0;
    for (int guard = 0; xilSlot(e) && guard < XILT_MAX; e = XIL.NXT[e], ++guard) {
        at = e;
        if (XIL.OPR[e] == XENDTK) break;
        const int message = step(XIL.OPR[e], stack, depth);
        if (message != 0) {
            AtEntryLine line(e);
            if (message == 11) MESOUT(MSG_S, 11, "CHKBLK", -1);
            else MESOUT(MSG_S, message, " ", 0);
            return;
        }
    }
    if (depth > 0) {
        AtEntryLine line(at);
        const int top = stack[depth];
        // Only the innermost open block is named, at the last entry walked: an IF left open inside
        // a DO gives 156, not 240.
        MESOUT(MSG_S, top == DO_BLOCK ? 240 : inIf(top) ? 156 : 159, " ", 0);
    }
}

}  // namespace zolt
