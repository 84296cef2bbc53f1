#include "vector/minimz.h"

#include <cstdlib>
#include <vector>

#include "core/bits.h"
#include "core/dotb.h"
#include "core/exptab.h"
#include "core/msg.h"
#include "core/options.h"
#include "core/runstate.h"
#include "core/tokens.h"
#include "core/trace.h"
#include "core/xil.h"
#include "core/xiledit.h"
#include "loops/mvsafe.h"
#include "vector/condlink.h"
#include "vector/subscr.h"
#include "vector/vecline.h"
#include "vector/vecwords.h"

namespace zolt {

SyncTable SYMZ;

void resetSyncTable() { SYMZ = SyncTable{}; }

namespace {

constexpr int SELECT_BIT = 13;  // DOBITS: the loop is named by the SELECT directive
constexpr int PRB_NOT_CHOSEN = -10;

int opOf(int e) { return xilSlot(e) ? XIL.OPR[e] : 0; }
int nextOf(int e) { return xilSlot(e) ? XIL.NXT[e] : 0; }

// The first entry of the vector block, stepping over one no-op.
int firstOfBlock() {
    int e = nextOf(VCW.MARK);
    if (opOf(e) == XNOOP) e = nextOf(e);
    return e;
}

// Appends a list's expression id; false when the list is full.
bool listAdd(std::vector<int>& list, int expression) {
    if (expression == 0) return true;
    if (static_cast<int>(list.size()) >= SYNC_LIST_MAX) {
        RUN.GIVEUP = true;
        return false;
    }
    list.push_back(std::abs(expression));
    return true;
}

// The token string of an expression, 1-based.
struct Tokens {
    std::vector<std::int32_t> tok{0}, pnt{0};
    int n() const { return static_cast<int>(tok.size()) - 1; }
};

Tokens tokensOf(int id) {
    Tokens t;
    if (id <= 0) return t;
    int start = 0, len = 0;
    EXPGET(id, start, len);
    for (int k = 0; k < len; ++k) {
        t.tok.push_back(EXPTAB.TOK[start + k]);
        t.pnt.push_back(EXPTAB.PNT[start + k]);
    }
    return t;
}

// Whether the assignment's left side (as assigned) and right side (as used)
// may both move to the region's start (1) or end (2).
bool movable(int s, const Tokens& lhs, const Tokens& rhs, int direction) {
    if (lhs.n() < 1) return false;
    if (MVSAFE(s, 1, direction, lhs.n(), lhs.tok.data(), lhs.pnt.data()) == 0) return false;
    return rhs.n() < 1 || MVSAFE(s, MV_EXPRESSION, direction, rhs.n(), rhs.tok.data(), rhs.pnt.data()) != 0;
}

}  // namespace

void MIREDU() {
    Trace trace{"MIREDU"};
    const MoveWords saved = MVW;
    for (int k = 1; k <= SYMZ.count && !RUN.GIVEUP; ++k) {
        const int wait = SYMZ.BEGIN[k], advance = SYMZ.END[k];
        if (SYMZ.COUNTER[k] == 0 || !xilSlot(wait) || !xilSlot(advance)) continue;
        const int variable = std::abs(XIL.P2[wait]);
        if (variable == 0 || tokensOf(variable).n() != 1) continue;
        MVW.BACK = wait;
        MVW.FWD = advance;
        MVW.EXTRA = variable;
        int below = advance;  // statements moved down keep their order
        for (int s = nextOf(wait), guard = 0; xilSlot(s) && s != advance && !RUN.GIVEUP && guard <= XILT_MAX;
             ++guard) {
            const int next = nextOf(s);
            const int op = XIL.OPR[s];
            if (op == XASSGN || op == XVASGN) {
                const Tokens lhs = tokensOf(XIL.P1[s]), rhs = tokensOf(XIL.P2[s]);
                if (movable(s, lhs, rhs, 1)) {
                    XILMOV(s, XIL.LST[wait]);
                } else if (movable(s, lhs, rhs, 2)) {
                    XILMOV(s, below);
                    below = s;
                }
            }
            s = next;
        }
    }
    MVW = saved;
}

void MISYNC() {
    Trace trace{"MISYNC"};
    resetSyncTable();
    for (int e = nextOf(VCW.MARK), guard = 0; xilSlot(e) && guard <= XILT_MAX; e = nextOf(e), ++guard) {
        const int op = XIL.OPR[e];
        if ((op == XAWAIT && XIL.P1[e] != 0) || op == XADVCE) {
            int row = 0;
            if (op == XADVCE)
                for (int k = 1; k <= SYMZ.count && row == 0; ++k)
                    if (SYMZ.COUNTER[k] == XIL.P1[e]) row = k;
            if (row == 0) {
                if (SYMZ.count >= SYNC_MAX) {
                    AtEntry at{e};
                    MESOUT(MSG_T, 38, "SYMZ", -1);
                    return;
                }
                row = ++SYMZ.count;
                SYMZ.COUNTER[row] = XIL.P1[e];
                SYMZ.BEGIN[row] = SYMZ.END[row] = 0;
            }
            (op == XAWAIT ? SYMZ.BEGIN : SYMZ.END)[row] = e;
        }
        if (e == VCW.COPYND) break;
    }
}

void MIXADD(int statement, int count, const int* list) {
    Trace trace{"MIXADD"};
    if (!xilSlot(statement) || count < 1) return;
    std::vector<std::int32_t> tok{0}, pnt{0};
    auto append = [&](int id) {
        int start = 0, len = 0;
        EXPGET(id, start, len);
        for (int k = 0; k < len; ++k) {
            tok.push_back(EXPTAB.TOK[start + k]);
            pnt.push_back(EXPTAB.PNT[start + k]);
        }
        return len;
    };
    const int before = XIL.P2[statement] > 0 ? append(XIL.P2[statement]) : 0;
    for (int k = 0; k < count; ++k) {
        int start = 0, len = 0;
        EXPGET(list[k], start, len);
        if (len < 1) continue;
        const int n = static_cast<int>(tok.size()) - 1;
        if (len == 1 && n >= 1 && tok.back() == EXPTAB.TOK[start] && pnt.back() == EXPTAB.PNT[start]) continue;
        append(list[k]);
        if (n > 0) {
            tok.push_back(NCOMMA);
            pnt.push_back(0);
        }
    }
    const int n = static_cast<int>(tok.size()) - 1;
    if (n <= before) return;
    const int id = EXPADD(n, tok.data(), pnt.data());
    if (id > 0) XIL.P2[statement] = id;
}

void MISPLT() {
    Trace trace{"MISPLT"};
    // All regions become one region around the whole vector block.
    std::vector<int> awaits, advances;
    bool anyAwait = false, anyAdvance = false;
    for (int k = 1; k <= SYMZ.count; ++k) {
        if (SYMZ.COUNTER[k] == 0) continue;
        if (const int b = SYMZ.BEGIN[k]; xilSlot(b)) {
            if (!listAdd(awaits, XIL.P2[b])) return;
            XILDEL(b);
            anyAwait = true;
        }
        if (const int e = SYMZ.END[k]; xilSlot(e)) {
            if (!listAdd(advances, XIL.P2[e])) return;
            XILDEL(e);
            anyAdvance = true;
        }
        SYMZ.COUNTER[k] = 0;
    }
    SYMZ.count = 0;
    if (!anyAwait || !anyAdvance) return;
    const int L = DOTB.DOCUR;
    int wait = 0, advance = 0, close = 0;
    XILINS(VCW.MARK, XAWAIT, 1, 0, 0, 0, wait);
    VSPLIT(wait);
    XILBEF(VCW.VBEND, XADVCE, 1, 0, 0, 0, advance);
    XILBEF(advance, XENDSB, L, 0, 0, 0, close);
    if (wait == 0 || advance == 0 || close == 0) {
        RUN.GIVEUP = true;
        return;
    }
    MIXADD(wait, static_cast<int>(awaits.size()), awaits.data());
    MIXADD(advance, static_cast<int>(advances.size()), advances.data());
    SYMZ.count = 1;
    SYMZ.COUNTER[1] = 1;
    SYMZ.BEGIN[1] = wait;
    SYMZ.END[1] = advance;
}

void MISVBD() {
    Trace trace{"MISVBD"};
    const int L = DOTB.DOCUR;
    int decider = 0;
    for (int k = 1; k <= SYMZ.count && decider == 0; ++k)
        if (SYMZ.COUNTER[k] != 0 && xilSlot(SYMZ.BEGIN[k]) && XIL.P1[SYMZ.BEGIN[k]] > 0) decider = k;
    if (decider == 0 || DO(NST, L) <= 1) return;
    int counter[SUBBLOCK_LEVELS + 1] = {};
    int depth = 1;
    bool inconsistent = false;
    std::vector<int> starts, blocks;  // XBGNTR and XBGNVB of the open inner loops
    for (int e = nextOf(VCW.MARK), guard = 0; xilSlot(e) && e != VCW.VBEND && !inconsistent && guard <= XILT_MAX;
         ++guard) {
        const int next = nextOf(e);
        switch (XIL.OPR[e]) {
            case XBGNSB:
                if (depth >= SUBBLOCK_LEVELS) {
                    AtEntry at{e};
                    MESOUT(MSG_T, 38, "MISVBD", -1);
                    return;
                }
                counter[++depth] = 0;
                break;
            case XBGNTR:
                if (XIL.P1[e] > 0) {
                    ++counter[depth];
                    starts.push_back(e);
                }
                break;
            case XBGNVB:
                blocks.push_back(e);
                break;
            case XENDVB:
                if (!blocks.empty()) {
                    const int b = blocks.back();
                    blocks.pop_back();
                    if (XIL.CD[e] != XIL.CD[b]) {
                        IFCHOP(e);
                        IFCHOP(b);
                    }
                }
                break;
            case XENDTR:
                if (XIL.P1[e] > 0) {
                    --counter[depth];
                    if (!starts.empty()) {
                        const int b = starts.back();
                        starts.pop_back();
                        if (XIL.CD[e] != XIL.CD[b]) {
                            IFCHOP(e);
                            IFCHOP(b);
                        }
                    }
                    if (depth >= 2 && counter[depth] < 0) inconsistent = true;
                }
                break;
            case XENDSB:
                if (depth < 2 || counter[depth] != 0)
                    inconsistent = true;
                else
                    --depth;
                break;
            default:
                break;
        }
        if (RUN.GIVEUP) return;
        e = next;
    }
    if (!inconsistent) return;
    // The whole vector block becomes one region.
    VSPLIT(VCW.MARK);
    const int n = ++VCW.SYNCNT;
    int wait = 0, close = 0, advance = 0;
    XILINS(VCW.MARK, XAWAIT, n, 0, 0, 0, wait);
    XILBEF(VCW.VBEND, XENDSB, L, 0, 0, 0, close);
    XILINS(close, XADVCE, n, 0, 0, 0, advance);
}

void MINIMZ() {
    Trace trace{"MINIMZ"};
    const int L = DOTB.DOCUR;
    if (!doSlot(L)) return;
    const bool f90 = OPT.OLDNEWMODE;
    if (f90 && VCW.WHLNST && BITTST(DO(DOBITS, L), SELECT_BIT)) {
        VSPLIT(VCW.MARK);
        int close = 0;
        XILBEF(VCW.VBEND, XENDSB, L, 0, 0, 0, close);
        DO(PRB, L) = PRB_NOT_CHOSEN;
    }
    VCW.FAILED = false;
    bool done = VCW.SYNCNT < 1 || (DO(PRB, L) == PRB_DATADEP && !f90);
    if (!done) {
        MISYNC();
        done = RUN.GIVEUP;
    }
    if (!done && OPT.XON_8) {
        MIREDU();
        done = RUN.GIVEUP;
    }
    if (!done) {
        // A region from the first to the last statement of the block leaves
        // nothing to run as array statements.
        const int first = firstOfBlock(), last = xilSlot(VCW.VBEND) ? XIL.LST[VCW.VBEND] : 0;
        if (opOf(first) == XAWAIT && opOf(last) == XADVCE && XIL.P1[first] == XIL.P1[last] && !VCW.OUTER &&
            DO(PDP, L) < 1) {
            RUN.GIVEUP = true;
        } else {
            MISPLT();
            if (!RUN.GIVEUP && VCW.WHLNST) MISVBD();
        }
    }
    if (RUN.GIVEUP) {
        DO(PRB, L) = PRB_DATADEP;
        DO(DEPP, L) = 100;
        if (VCW.OUTER) RUN.GIVEUP = false;
    }
}

}  // namespace zolt
