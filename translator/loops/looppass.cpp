/*
 * Walks the XIL list to stamp directive bits, to turn flagged loops into labels and jumps, and to
 * clear FORMATs that a range repeats. CPYBTS carries the bits of the open loops on a stack, while
 * CVRTDO edits the list, the expression table and the DO table together. The walks carry a step
 * count, so a damaged chain cannot hold them forever.
 */
#include "loops/looppass.h"

#include <cstdint>
#include <vector>

#include "core/bits.h"
#include "core/dotb.h"
#include "core/msg.h"
#include "core/symbits.h"
#include "core/trace.h"
#include "core/xil.h"
#include "core/xiledit.h"
#include "core/runstate.h"
#include "core/exptab.h"
#include "expr/sotb.h"
#include "core/tokens.h"
#include "flow/labels.h"

namespace zolt {

LoopPassWords LPS;

void resetLoopPassWords() { LPS = LoopPassWords{}; }

namespace {

constexpr int CPYBTS_DEPTH = 30;
constexpr int TOKENS_MAX = 2500;

bool onList(int e) { return e >= 1 && e <= XILT_MAX; }

bool opensLoop(int op) { return op == XDO || op == XDOWHL || op == XDOUNT || op == XDOFVR; }

}  // namespace

// Every statement inside a loop takes the loop's directive bits, whatever
// it holds: a statement with array syntax or a construct name is as much
// under the loop's SKIP or NOVECTOR as any other.
void CPYBTS() {
    Trace trace{"CPYBTS"};
    std::int32_t stack[CPYBTS_DEPTH + 1] = {};
    int depth = 0, excess = 0;
    for (int e = 1, guard = 0; onList(e) && guard <= XILT_MAX; e = XIL.NXT[e], ++guard) {
        const int op = XIL.OPR[e];
        if (opensLoop(op)) {
            ++depth;
            if (depth > CPYBTS_DEPTH) {
                MESOUT(MSG_W, 56, " ", 0);
                // Loops beyond the stack are counted, and their statements take the bits at the
                // top level. With 31 nested loops excess is 1, and the first XENDDO lowers excess
                // instead of popping level 30.
                ++excess;
                depth = CPYBTS_DEPTH;
            } else {
                stack[depth] = doSlot(XIL.P1[e]) ? DO(DODIRS, XIL.P1[e]) : 0;
            }
        }
        // Stamped before the XENDDO below pops the level, so the closing entry still gets the bits
        // of its own loop.
        if (depth > 0) XIL.DIRS[e] = stack[depth];
        if (op == XENDDO) {
            if (excess > 0) {
                --excess;
            } else if (--depth < 0) {
                MESOUT(MSG_W, 24, " ", 0);
                depth = 0;
            }
        }
    }
}

void CVRTDO() {
    Trace trace{"CVRTDO"};
    for (int e = 1, guard = 0; onList(e) && guard <= XILT_MAX; ++guard) {
        const int next = XIL.NXT[e];
        const int op = XIL.OPR[e];
        const int loop = XIL.P1[e];
        if ((op != XDOWHL && op != XDOUNT) || loop < 1 || loop > 800 || !doSlot(loop) ||
            !BITTST(DO(DOBIT4, loop), DOBIT4_ARRAY_SYNTAX)) {
            e = next;
            continue;
        }
        // The closing XENDDO.
        int close = 0;
        // Starts at e itself, so count is 1 at once; a nested loop takes it to 2 and back, and it
        // reaches 0 at the matching XENDDO.
        for (int f = e, count = 0, g = 0; onList(f) && g <= XILT_MAX; f = XIL.NXT[f], ++g) {
            if (opensLoop(XIL.OPR[f])) ++count;
            if (XIL.OPR[f] == XENDDO && --count == 0) {
                close = f;
                break;
            }
        }
        // The test .NOT. (condition).
        std::vector<std::int32_t> tok, pnt;
        int n = 0;
        const int cond = DO(END, loop);
        if (cond > 0) {
            // Slot 0 is unused, and the spare slots leave room for the .NOT. appended after n
            // tokens.
            tok.assign(TOKENS_MAX + 3, 0);
            pnt.assign(TOKENS_MAX + 3, 0);
            SOTGET(cond, tok.data(), pnt.data(), n);
            if (n < 1 || n > TOKENS_MAX) n = 0;
        }
        // Labels that no statement of the unit carries; without them the
        // loop stays as it is.
        const int top = DO(LABL, loop) != 0 ? DO(LABL, loop) : FRESHLB();
        const int exit = top != 0 ? FRESHLB() : 0;
        // Checked before the list is touched, so a loop that cannot be converted keeps its
        // entries.
        if (close == 0 || n == 0 || top == 0 || exit == 0) {
            e = next;
            continue;
        }
        tok[static_cast<std::size_t>(n) + 1] = NNOT;
        pnt[static_cast<std::size_t>(n) + 1] = 0;
        ++n;
        const int test = EXPADD(n, tok.data(), pnt.data());
        if (test < 1) {
            e = next;
            continue;
        }
        RUN.UNITCHG = true;
        int s = 0;
        // Each XILBEF places its entry directly before e, so the order of the calls is the order
        // in the list: XBGNTR, the top label, then the jump to exit.
        XILBEF(e, XBGNTR, 0, 0, 0, 0, s);
        XILBEF(e, XLABEL, top, 0, 0, 0, s);
        XILBEF(e, XIFGO, test, exit, 0, 0, s);
        if (onList(s)) setBit(XIL.BITS2[s], BITS2_ARRAY_SYNTAX);
        // Moves on to each new entry, so that the jump back, the exit label and XENDTR follow one
        // another behind the old end of the loop.
        int after = close;
        XILINS(after, XGOTO, top, 0, 0, 0, s);
        if (onList(s)) after = s;
        XILINS(after, XLABEL, exit, 0, 0, 0, s);
        if (onList(s)) after = s;
        XILINS(after, XENDTR, 0, 0, 0, 0, s);
        XILDEL(e);
        XILDEL(close);
        DODLET(loop, DOINNR(loop));
        e = next;
    }
}

void FNDFMT(int first, int last) {
    Trace trace{"FNDFMT"};
    // last is left out of the walk, and the same range goes to RMFRMT so that the FORMATs visited
    // here are spared.
    for (int e = first, guard = 0; onList(e) && e != last && guard <= XILT_MAX; e = XIL.NXT[e], ++guard)
        if (XIL.OPR[e] == XFORMT) RMFRMT(XIL.P2[e], first, last);
}

}  // namespace zolt
