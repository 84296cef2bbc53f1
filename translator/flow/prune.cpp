/*
 * Deletes statements that control can never reach. GFPRUN has markFrom mark the blocks reached
 * from the first XEXEC, then from later XENTRY or XPROCD statements without predecessors. If every
 * walk succeeds, it deletes the statements that stand in no block and then the unreached blocks,
 * both through LGXDEL, which also gives up the table slots of deleted loops. The walks add to the
 * shared marks in BBT.REACHED, and deleteUnreached uses those marks up as it goes. A last pass
 * removes closing brackets that have no opening one.
 */
#include "flow/prune.h"

#include <cstdint>
#include <vector>

#include "flow/bbtab.h"
#include "core/bits.h"
#include "core/dotb.h"
#include "core/msg.h"
#include "core/symbits.h"
#include "core/options.h"
#include "core/trace.h"
#include "core/xil.h"
#include "core/xiledit.h"
#include "flow/flowgraph.h"
#include "source/srcread.h"

namespace zolt {

namespace {

bool onList(int e) { return e >= 1 && e <= XILT_MAX; }

int opr(int e) { return onList(e) ? XIL.OPR[e] : 0; }

// 0 stands for a statement that is in no block.
int blockOf(int e) { return onList(e) ? lowHalf(XIL.BB[e]) : 0; }

bool opensLoop(int op) { return op == XDO || op == XDOWHL || op == XDOFVR || op == XDOUNT; }

// Statements pruning never deletes: FORMAT, bracket and list-end
// statements, and those that are not executed where they stand (DATA,
// include marks, procedure and interface boundaries).
bool keptByPruning(int op) {
    switch (op) {
        case XFORMT: case XBGNTR: case XENDTR: case XENDTK: case XDATA: case XDATA2: case XDATA3:
        case XINCLD: case XNDINC: case XPROCD: case XCONTS: case XEPROC: case XBINTF: case XEINTF:
            return true;
        default:
            return false;
    }
}

enum class Walk { Done, Failed };

// Marks every block reached from the start block.
Walk markFrom(int start) {
    // An explicit stack replaces recursion. Its bottom slot is a sentinel, so the walk is over
    // when top is back at 1. seen starts empty in each call, while REACHED keeps the marks of
    // earlier starts.
    static int state[WALK_STACK_MAX + 1], blk[WALK_STACK_MAX + 1];
    std::vector<std::uint8_t> seen(static_cast<std::size_t>(BBTAB_MAX + 1), 0);
    int top = 0, visits = 0;
    auto overflow = [](const char* which) {
        if (OPT.FLOWNOTES) {
            MESOUT(MSG_W, 73, which, -1);
            MESOUT(MSG_N, 73, "GFPRUN", -1);
        }
        return Walk::Failed;
    };
    state[++top] = 3;
    blk[top] = WALK_SENTINEL;
    ++visits;
    // Gives 0 when the block was pushed or already seen, -1 for a number outside the graph, -2 for
    // a full stack and -3 for too many visits. Blocks met again count as visits too.
    auto enter = [&](int b, int st) -> int {
        if (b < 1 || b > FLW.BBCNT) {
            MESOUT(MSG_T, 41, "GFTRVS", -1);
            return -1;
        }
        if (++visits > WALK_DONE_MAX) return -3;
        if (seen[b] != 0) return 0;
        if (top >= WALK_STACK_MAX) return -2;
        seen[b] = 1;
        BBT.REACHED[b] = 1;
        state[++top] = BBT.LSCSR[b] == 0 && st == 1 ? 3 : st;
        blk[top] = b;
        return 0;
    };
    int r = enter(start, 2);
    if (r == 0 && BBT.LSCSR[start] != 0) r = enter(BBT.LSCSR[start], 1);
    while (r == 0 && top > 1) {
        const int next = nextSuccessor(state, blk, top);
        if (next != SUCCESSOR_POPPED && next != 0) r = enter(next, 1);
    }
    if (r == -1) return Walk::Failed;
    if (r == -2) return overflow("STAK");
    if (r == -3) return overflow("DONE");
    return Walk::Done;
}

// The first XEXEC of the unit outside interface bodies; 0 when an XEPROC
// comes first or there is none.
int startStatement() {
    int interfaces = 0;
    for (int e = 1, g = 0; onList(e) && g <= XILT_MAX; e = XIL.NXT[e], ++g) {
        const int op = XIL.OPR[e];
        if (op == XBINTF) ++interfaces;
        if (op == XEINTF) --interfaces;
        if (op == XENDTK) return 0;
        if (interfaces > 0) continue;
        if (op == XEPROC) return 0;
        if (op == XEXEC) return e;
    }
    return 0;
}

void clearMarks() {
    for (int b = 0; b <= BBTAB_MAX; ++b) BBT.REACHED[b] = 0;
}

// Deletes statements standing in no block from e on.
void deleteOutsideBlocks(int from, int& pruned) {
    bool inRun = false;
    for (int e = from, g = 0; onList(e) && g <= XILT_MAX; ++g) {
        const int next = XIL.NXT[e];
        const int op = XIL.OPR[e];
        if (op == XENDTK) break;
        if (blockOf(e) == 0 && !keptByPruning(op) && op != XNOOP) {
            // One message covers a whole run of neighbouring deletions.
            if (!inRun) messageAt(e, MSG_N, 42, " ", 0);
            inRun = true;
            LGXDEL(e, e);
            pruned = 1;
        } else {
            inRun = false;
        }
        e = next;
    }
}

void deleteUnreached(int from, int& pruned) {
    // The first pass protects closing statements: an XENDIF is noted when a branch head of its
    // construct is reached, and the block of an XENDDO counts as reached when the block of its
    // loop's XST statement is. Without it an IF or DO that stays could lose its end. It must
    // finish before the second loop, which clears marks.
    std::vector<std::uint8_t> keptEnd(static_cast<std::size_t>(XILT_MAX + 1), 0);
    for (int e = 1, g = 0; onList(e) && g <= XILT_MAX; e = XIL.NXT[e], ++g) {
        const int op = XIL.OPR[e];
        if (op == XENDTK) break;
        const int b = blockOf(e);
        if ((op == XTHEN || op == XELSE || op == XELSIF) && b >= 1 && BBT.REACHED[b] && opr(XIL.CD[e]) == XENDIF)
            keptEnd[static_cast<std::size_t>(XIL.CD[e])] = 1;
        if (op == XENDDO && doSlot(XIL.P1[e])) {
            const int x = blockOf(DO(XST, XIL.P1[e]));
            if (x >= 1 && x <= FLW.BBCNT && BBT.REACHED[x] && b >= 1) BBT.REACHED[b] = 1;
        }
    }
    for (int b = blockOf(from); b >= 1 && b <= FLW.BBCNT; ++b) {
        if (b > 1 && BBT.SEQED[b] == BBT.SEQED[b - 1]) continue;
        if (BBT.REACHED[b]) {
            BBT.REACHED[b] = 0;
            continue;
        }
        const int first = SQTOXL(-BBT.SEQBG[b]), last = SQTOXL(-BBT.SEQED[b]);
        if (first == 0 || last == 0) {
            MESOUT(MSG_W, 41, "GFPRUN", -1);
            continue;
        }
        // An unreached block may begin with the XENDIF of an IF that stays. Of a block END IF, X =
        // 1 only X = 1 is deleted, and a block that is nothing but this END IF is left alone.
        const int op = XIL.OPR[first];
        const bool keptIf = op == XENDIF && keptEnd[static_cast<std::size_t>(first)] != 0;
        if (op == XENDTK || op == XEPROC || (keptIf && first == last)) continue;
        const int region = keptIf ? XIL.NXT[first] : first;
        if (keptIf) keptEnd[static_cast<std::size_t>(first)] = 0;
        if (!onList(region)) continue;
        pruned = 1;
        messageAt(region, MSG_N, 42, " ", 0);
        if (!bitOn(XIL.BITS1[region], BITS1_PRUNE_UNBRACKETED)) {
            int made = 0;
            // Both brackets are kinds that keptByPruning spares, so they outlast the deletion of
            // what stands between them.
            XILBEF(region, XBGNTR, 0, 0, 0, 0, made);
            XILINS(last, XENDTR, 0, 0, 0, 0, made);
        }
        LGXDEL(region, last);
    }
}

}  // namespace

// Both ends are included. Statements that keptByPruning names stay in place, so the range need not
// be empty afterwards.
void LGXDEL(int first, int last) {
    Trace trace{"LGXDEL"};
    for (int e = first, g = 0; onList(e) && g <= XILT_MAX; ++g) {
        const int next = XIL.NXT[e];
        const int op = XIL.OPR[e];
        if (opensLoop(op) && doSlot(XIL.P1[e]) && DO(PRB, XIL.P1[e]) != PRB_HOLE) {
            const int L = XIL.P1[e];
            const int xst = DO(XST, L), xed = DO(XED, L);
            // The loop's entry numbers are replaced by negated LIN values while the statements
            // still exist, and only then is the slot given up. Numbers that are not on the list
            // are left as they are.
            if (onList(xst)) DO(XST, L) = -LIN(xst);
            if (onList(xed)) DO(XED, L) = -LIN(xed);
            DODLET(L, L);
        }
        if (!keptByPruning(op)) XILDEL(e);
        if (e == last) break;
        e = next;
    }
}

void GFPRUN(int& pruned) {
    Trace trace{"GFPRUN", TraceClass::Major};
    // Without a usable start nothing is marked or deleted as unreached, but the cleanup at the end
    // still runs.
    int start = FLW.BBCNT >= 1 && BBT.LSCSR[1] != 0 ? startStatement() : 0;
    if (start != 0 && blockOf(start) >= 1) {
        clearMarks();
        bool failed = false;
        int last = start;
        // Each round marks from one start and then looks further down for an entry that has no
        // predecessor and is still unmarked. Code behind such an entry would otherwise count as
        // unreached.
        for (int s = start, g = 0; s != 0 && g <= XILT_MAX; ++g) {
            if (markFrom(blockOf(s)) == Walk::Failed) {
                failed = true;
                break;
            }
            last = s;
            int next = 0;
            for (int e = XIL.NXT[s], h = 0; onList(e) && h <= XILT_MAX; e = XIL.NXT[e], ++h) {
                const int op = XIL.OPR[e];
                if (op == XENDTK) break;
                const int b = blockOf(e);
                if ((op == XENTRY || op == XPROCD) && b >= 1 && BBT.NPRED[b] == 0 && !BBT.REACHED[b]) {
                    next = e;
                    break;
                }
            }
            s = next;
        }
        // A walk that broke off leaves reachable blocks unmarked, and deleting by its marks would
        // remove live code, so all marks are dropped.
        if (failed) {
            clearMarks();
        } else {
            deleteOutsideBlocks(last, pruned);
            deleteUnreached(last, pruned);
        }
    }
    GFDEDGTO();
    // open counts the brackets not yet closed. In XBGNTR, XENDTR, XENDTR it goes to 1, then 0, and
    // the third statement, met at 0, is deleted.
    int open = 0;
    for (int e = 1, g = 0; onList(e) && g <= XILT_MAX; ++g) {
        const int next = XIL.NXT[e];
        if (XIL.OPR[e] == XENDTK) break;
        if (XIL.OPR[e] == XBGNTR) ++open;
        if (XIL.OPR[e] == XENDTR) {
            if (open == 0) {
                XILDEL(e);
                pruned = 1;
            } else {
                --open;
            }
        }
        e = next;
    }
}

}  // namespace zolt
