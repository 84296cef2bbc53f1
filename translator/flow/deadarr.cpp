/*
 * Answers whether the value of a variable or array is still needed after a point, and finds zero
 * initialisations that a reduction makes superfluous. Each query reads the use and definition
 * entries block by block and walks the flow graph from the statement in question. GFDEDA relies on
 * GFDEDB to recognise uses that a definition with the same subscripts serves. GFRDCT alone alters
 * anything: it removes entries from the table and records the dropped statement in DROPPED_INITS.
 * The block and use/definition tables must be built first, and some answers also depend on the
 * current loop in DOTB.DOCUR or the stop in DQW.
 */
#include "flow/deadarr.h"

#include <cstdint>
#include <vector>

#include "core/artb.h"
#include "flow/bbtab.h"
#include "core/ctab.h"
#include "core/dotb.h"
#include "core/exptab.h"
#include "core/msg.h"
#include "core/symbits.h"
#include "core/symtab.h"
#include "core/tokens.h"
#include "core/trace.h"
#include "flow/udtab.h"
#include "core/xil.h"
#include "flow/flowquery.h"
#include "flow/udbuild.h"

namespace zolt {

FusionQueryWords FQW;
std::vector<int> DROPPED_INITS;

// Both go together, because the dropped statements are list positions that mean nothing in another
// unit's list.
void resetFusionQueryWords() {
    FQW = FusionQueryWords{};
    DROPPED_INITS.clear();
}

namespace {

constexpr int TOKENS_MAX = 2500;

bool symbolOk(int s) { return s >= 2 && s <= SYM.SYMCNT && s <= SYM_MAX; }
// A negative LINK marks a definition; nextOf masks the mark away to get the following entry.
bool definition(int e) { return UDT.LINK[e] < 0; }
int nextOf(int e) { return UDT.LINK[e] & 0xffff; }
bool noSuccessor(int b) { return BBT.LSCSR[b] == 0 && BBT.RSCSR[b] == 0; }

int statementOfSeq(int seq) {
    for (int e = 1, g = 0; xilSlot(e) && g <= XILT_MAX; e = XIL.NXT[e], ++g)
        if (SEQ(e) == seq) return e;
    return 0;
}

// statementOfSeq for many questions while the list stays as it is: one walk
// at the first question records the first statement of each SEQ. The slots
// live from call to call; a slot counts only under the current walk's
// stamp, so nothing is cleared or allocated per call.
constexpr int SEQ_LAST = 4 * XILT_MAX;

// Stamp 0 means never written, which is why valid stamps start at 1.
struct SeqSlot {
    std::uint32_t stamp = 0;
    int entry = 0;
};

// Zero at load, in pages touched only as numbers are used.
SeqSlot SEQ_SLOTS[SEQ_LAST + 1];

// Built at the first question and not refreshed, so the statement list must not change during the
// object's life. The slots are shared by all objects: once a second one is built, numbers it has
// stamped read as 0 through the first. Use one at a time.
class StatementsBySeq {
public:
    StatementsBySeq() = default;
    StatementsBySeq(const StatementsBySeq&) = delete;
    StatementsBySeq& operator=(const StatementsBySeq&) = delete;
    int operator()(int seq) {
        if (!built_) build();
        if (!exact_) return statementOfSeq(seq);
        if (seq < 0 || seq > SEQ_LAST) return 0;
        const SeqSlot& s = SEQ_SLOTS[seq];
        return s.stamp == stamp_ ? s.entry : 0;
    }

private:
    static std::uint32_t nextStamp() {
        static std::uint32_t last = 0;
        if (++last == 0) {
            // Wrapped: old stamps could match again.
            for (SeqSlot& s : SEQ_SLOTS) s.stamp = 0;
            last = 1;
        }
        return last;
    }
    void build() {
        built_ = true;
        stamp_ = nextStamp();
        for (int e = 1, g = 0; xilSlot(e) && g <= XILT_MAX; e = XIL.NXT[e], ++g) {
            const int seq = SEQ(e);
            // A SEQ out of the numbering's range: each question walks.
            if (seq < 0 || seq > SEQ_LAST) {
                // A single number outside the table turns it off for this object, and questions
                // fall back to the linear search.
                exact_ = false;
                return;
            }
            SeqSlot& slot = SEQ_SLOTS[seq];
            // The first statement with a number wins, as in statementOfSeq.
            if (slot.stamp == stamp_) continue;
            slot.stamp = stamp_;
            slot.entry = e;
        }
    }
    bool built_ = false, exact_ = true;
    std::uint32_t stamp_ = 0;
};

// The first statement of the executable part.
int entrySeq() {
    for (int e = 1, g = 0; xilSlot(e) && g <= XILT_MAX; e = XIL.NXT[e], ++g)
        if (XIL.OPR[e] == XEXEC) return xilSlot(XIL.NXT[e]) ? SEQ(XIL.NXT[e]) : 0;
    return 0;
}

// Two arrays of 2503 four-byte integers make about 20 KB, so the functions below keep theirs
// static. Such a buffer holds its tokens only until the next load into it.
struct Tokens {
    std::int32_t tok[TOKENS_MAX + 3] = {};
    std::int32_t pnt[TOKENS_MAX + 3] = {};
    int n = 0;
};

// Old tokens are not cleared, so only positions 1 to n are valid, and none after a false result.
bool load(int id, Tokens& t) {
    t.n = 0;
    if (id < 1) return false;
    int start = 0, len = 0;
    EXPGET(id, start, len);
    if (len < 1 || len > TOKENS_MAX) return false;
    EXPOUT(id, t.tok, t.pnt, t.n);
    return t.n == len;
}

// An array that outlives the unit (its value may be read after it).
bool outlives(int s) {
    if (symBit(5, s, BS5SCRCM)) return false;
    return symBit(4, s, BS4IPREF) || symBit(1, s, BS1MODSY) || symBit(1, s, BS1DATA) || SYM.St[s] != 1;
}

}  // namespace

// True means that the value is not needed from the position on; doubt gives false. A position of 1
// or more is a sequence number, 0 means the start of block 1, and -b means the way out of block b
// through its left successor. The rest of the starting block is examined first, then the blocks
// after it.
bool GFDED3(int kind, int sym, int position) {
    Trace trace{"GFDED3"};
    if (kind != 1 && kind != 4) return false;
    const int s = sym < 0 ? -sym : sym;
    if (kind == 4) {
        if (s < 1 || s > ARTB_MAX) return false;
        return GFAOUT(ARTB.PT[s], DOTB.DOCUR) == 0;
    }
    if (!symbolOk(s) || FLW.BBCNT <= 0) return false;
    if (SYM.Kd[s] == KARRAY && SYM.St[s] != 1) return false;
    const bool stopGiven = DQW.stopSeq >= 1;
    if (!stopGiven && SYM.Equv[s] != 0) return false;
    if (SYM.Globl[s] < 1 || SYM.Globl[s] > UDT.count) return false;
    if (!stopGiven && SYM.St[s] != 1 && SYM.St[s] != 2 && SYM.St[s] != 3 && SYM.St[s] != 4 &&
        !symBit(3, s, BS3DUMAR))
        return false;
    if (symBit(2, s, BS2INTRN)) return true;
    const bool arrayMode = SYM.Kd[s] == KARRAY;
    int start = 0;
    if (position >= 1) {
        start = blockOfSeq(position);
    } else if (position == 0) {
        start = 1;
    } else {
        if (-position > FLW.BBCNT) return false;
        start = BBT.LSCSR[-position];
        // Block b has no left successor, so only a value that outlives the unit can still be
        // needed.
        if (start == 0) return SYM.St[s] == 1;
    }
    if (start < 1 || start > FLW.BBCNT) return false;
    const bool callerReads = symBit(3, s, BS3DUMAR) || SYM.St[s] == 2 || SYM.St[s] == 4;
    const int f = BBT.UDPNT[start], n = BBT.NUD[start];
    for (int e = f; n > 0 && e < f + n && e <= UDT.count; ++e) {
        if (UDT.SPNT[e] != s) continue;
        // At the last statement of the block the first entry on that line decides. A negative sym
        // turns this test off, and the statement's own entries are then skipped by the next line.
        if (UDT.LINE[e] == position && sym > 0 && position == BBT.SEQED[start]) return definition(e);
        if (position >= 1 && UDT.LINE[e] <= position) continue;
        if (!definition(e)) return false;
        // A new value for a scalar replaces the old one completely. A definition of an array may
        // set one element, so the scan goes on looking for a use.
        if (!arrayMode) return true;
    }
    if (callerReads && BBT.XTRNL[start] != 0) return false;
    if (noSuccessor(start)) return SYM.St[s] == 1;
    // The head of the current loop ends a path, so uses reached only by going round the loop again
    // are not counted. It is 0 when there is no such loop.
    const int loopBlock = doSlot(DOTB.DOCUR) && xilSlot(DO(XST, DOTB.DOCUR)) ? lowHalf(XIL.BB[DO(XST, DOTB.DOCUR)]) : 0;
    const int stopBlock = stopGiven ? blockOfSeq(DQW.stopSeq) : 0;
    bool stopReached = false, live = false;
    const int w = GFWALK(start, [&](int b) {
        if (b == stopBlock) {
            stopReached = true;
            return WALK_END;
        }
        if (b == loopBlock && loopBlock != 0) return WALK_END;
        if (callerReads && BBT.XTRNL[b] != 0) {
            live = true;
            return WALK_FOUND;
        }
        const int bf = BBT.UDPNT[b], bn = BBT.NUD[b];
        for (int e = bf; bn > 0 && e < bf + bn && e <= UDT.count; ++e) {
            if (UDT.SPNT[e] != s) continue;
            if (!definition(e)) {
                live = true;
                return WALK_FOUND;
            }
            // On this path the scalar's old value is gone, but other paths may still read it.
            if (!arrayMode) return WALK_END;
        }
        if (noSuccessor(b) && SYM.St[s] != 1) {
            live = true;
            return WALK_FOUND;
        }
        return WALK_GO;
    });
    if (w < 0 || live) return false;
    if (stopGiven) {
        DQW.stopResult = 0;
        // With a stop given, finding no use is not enough: the value also counts as needed when
        // some path arrives at the stop.
        return !stopReached;
    }
    return true;
}

// Sets code to 4 when the use reads just the elements that one reaching definition has set, else
// 0. The search for that definition goes backward from the use, then the subscripts of both
// statements are compared token by token.
void GFDEDB(int& code, int sym, int block, int useEntry) {
    Trace trace{"GFDEDB"};
    code = 0;
    if (!symbolOk(sym) || block < 1 || block > FLW.BBCNT || useEntry < 1 || useEntry > UDT.count) return;
    // The reaching definition: in the block before the use, else the
    // latest one on the predecessors' side.
    int def = 0;
    for (int e = useEntry - 1; e >= BBT.UDPNT[block] && e >= 1; --e)
        if (UDT.SPNT[e] == sym) {
            // The nearest earlier entry is itself a use, and the search does not look past it.
            if (!definition(e)) return;
            def = e;
            break;
        }
    if (def == 0) {
        int found = 0;
        bool many = false;
        const int w = GFBACK(block, [&](int b) {
            const int f = BBT.UDPNT[b], n = BBT.NUD[b];
            // Backward through the block, because its last entry for the array is the one that
            // reaches the block's end.
            for (int e = f + n - 1; n > 0 && e >= f; --e) {
                if (UDT.SPNT[e] != sym) continue;
                // Two different definitions on different paths, or a use met first, leave no
                // single definition to compare with.
                if (!definition(e) || (found != 0 && found != e)) {
                    many = true;
                    return WALK_FOUND;
                }
                found = e;
                return WALK_END;
            }
            return WALK_GO;
        });
        if (w < 0 || many || found == 0) return;
        def = found;
    }
    const int d = statementOfSeq(UDT.LINE[def]), u = statementOfSeq(UDT.LINE[useEntry]);
    if (d == 0 || u == 0) return;
    if (XIL.OPR[d] != XASSGN && XIL.OPR[d] != XVASGN) return;
    if (!GFDMN9(entrySeq(), SEQ(d), SEQ(u))) return;
    static Tokens target, operand;
    if (!load(XIL.P1[d], target) || target.n < 2 || target.tok[1] != NIDENT || target.pnt[1] != sym) return;
    // Every appearance of the array carries the definition's subscripts.
    auto covered = [&](int id) {
        if (id < 1) return true;
        if (!load(id, operand)) return false;
        for (int k = 1; k <= operand.n; ++k) {
            if (operand.tok[k] != NIDENT || operand.pnt[k] != sym) continue;
            // The comparison must stay inside the operand. With a target of 4 tokens, an
            // appearance at k = 3 needs positions 3 to 6, so an operand of 5 tokens is refused.
            if (k + target.n - 1 > operand.n) return false;
            for (int j = 2; j <= target.n; ++j)
                if (operand.tok[k + j - 1] != target.tok[j] || operand.pnt[k + j - 1] != target.pnt[j]) return false;
        }
        return true;
    };
    const int op = XIL.OPR[u];
    if (op == XASSGN || op == XVASGN) {
        if (!covered(XIL.P2[u]) || !covered(XIL.P1[u])) return;
    } else if (op == XTHEN || op == XWHERE) {
        if (!covered(XIL.P1[u])) return;
    } else {
        return;
    }
    // Equal tokens name the same element only while the subscript variables keep their values:
    // after A(I) = X and I = I + 1, A(I) is another element.
    for (int j = 2; j <= target.n; ++j)
        if (target.tok[j] == NIDENT && symbolOk(target.pnt[j]) && UTISUD(target.pnt[j], XIL.NXT[d], u, 1)) return;
    code = 4;
}

// True when no later use needs what statement x stores in the array. Each use must be covered by a
// definition, which GFDEDB confirms with code 4; a use it cannot confirm makes the array live.
bool GFDEDA(int kind, int sym, int x) {
    Trace trace{"GFDEDA"};
    if (kind != 1 || !symbolOk(sym) || SYM.Kd[sym] != KARRAY || !xilSlot(x)) return false;
    const bool scratch = symBit(5, sym, BS5SCRCM);
    if (!scratch && outlives(sym)) return false;
    if (SYM.Block[sym] == 0) {
        // For an array with Block 0 the nearest procedure head before x decides: a nonzero P3
        // there gives the cautious answer.
        for (int e = XIL.LST[x], g = 0; xilSlot(e) && g <= XILT_MAX; e = XIL.LST[e], ++g)
            if (XIL.OPR[e] == XPROCD) {
                if (XIL.P3[e] != 0) return false;
                break;
            }
    }
    if (FLW.BBCNT <= 0) return false;
    if (symBit(2, sym, BS2INTRN)) return true;
    if ((SYM.Equv[sym] != 0 && !scratch) || SYM.Globl[sym] < 1 || SYM.Globl[sym] > UDT.count) return false;
    const int b = lowHalf(XIL.BB[x]);
    if (b < 1 || b > FLW.BBCNT) return false;
    // The entries after the statement in its own block, then the walk.
    bool live = false;
    auto scan = [&](int y, int after) {
        bool defined = true;  // the statement's own definition
        const int f = BBT.UDPNT[y], n = BBT.NUD[y];
        for (int e = f; n > 0 && e < f + n && e <= UDT.count; ++e) {
            if (UDT.SPNT[e] != sym || UDT.LINE[e] <= after) continue;
            if (definition(e)) {
                defined = true;
                continue;
            }
            int code = 0;
            // In its own block x already counts as a definition ahead of the uses, so they go
            // straight to the subscript check.
            if (defined) GFDEDB(code, sym, y, e);
            if (code != 4) return false;
        }
        return true;
    };
    if (!scan(b, SEQ(x))) return false;
    if (noSuccessor(b)) return scratch || !outlives(sym);
    const int w = GFWALK(b, [&](int y) {
        bool defined = false;
        const int f = BBT.UDPNT[y], n = BBT.NUD[y];
        for (int e = f; n > 0 && e < f + n && e <= UDT.count; ++e) {
            if (UDT.SPNT[e] != sym) continue;
            if (definition(e)) {
                defined = true;
                continue;
            }
            int code = 0;
            // In a later block a use ahead of the block's own first definition reads a value from
            // outside, so code stays 0 and the array is live.
            if (defined) GFDEDB(code, sym, y, e);
            if (code != 4) {
                live = true;
                return WALK_FOUND;
            }
        }
        if (noSuccessor(y)) {
            if (!scratch && outlives(sym)) {
                live = true;
                return WALK_FOUND;
            }
            return WALK_END;
        }
        return WALK_GO;
    });
    // A walk that did not run to its end gives false, like one that found a use.
    return w == 0 && !live;
}

// Looks for an assignment of the constant zero that reaches the reduction at r undisturbed. True
// means such an initialisation exists, whether or not it can be dropped; the caller learns of a
// drop from DROPPED_INITS.
bool GFRDCT(int kind, int sym, int r) {
    Trace trace{"GFRDCT"};
    if (kind != 1 || !symbolOk(sym) || !xilSlot(r) || FLW.BBCNT <= 0) return false;
    if (SYM.Globl[sym] < 1 || SYM.Globl[sym] > UDT.count) return false;
    const int rs = SEQ(r);
    // The reduction's own definition entry, needed later because it is removed together with the
    // initialisation's.
    int own = 0;
    for (int e = SYM.Globl[sym], g = 0; e >= 1 && e <= UDT.count && g <= UDTAB_MAX; e = nextOf(e), ++g)
        if (UDT.LINE[e] == rs && definition(e)) {
            own = e;
            break;
        }
    if (own == 0) {
        // A statement made after the table was built (a copy of the loop)
        // has no entries at all: the initialisation stays, and nothing is
        // wrong with the table.
        bool known = false;
        for (int e = 1; e <= UDT.count && !known; ++e) known = UDT.LINE[e] == rs;
        if (known) MESOUT(MSG_W, 41, "GFRDCT", -1);
        return false;
    }
    const int start = entrySeq();
    const int xdo = doSlot(DOTB.DOCUR) ? DO(XST, DOTB.DOCUR) : 0;
    const int head = xilSlot(xdo) && XIL.OPR[xdo] == XDO ? SEQ(xdo) : 0;
    static Tokens right;
    // Built once for the reduction, while the paths from an initialisation are built anew for each
    // candidate.
    const PathsTo toReduction(rs);
    StatementsBySeq statementAt;
    for (int e = SYM.Globl[sym], g = 0; e >= 1 && e <= UDT.count && g <= UDTAB_MAX; e = nextOf(e), ++g) {
        if (!definition(e) || UDT.LINE[e] == rs) continue;
        const int i = statementAt(UDT.LINE[e]);
        if (i == 0 || XIL.OPR[i] != XASSGN || !load(XIL.P2[i], right) || right.n != 1 || right.tok[1] != NCONST ||
            !ISZCNST(right.pnt[1]))
            continue;
        if (!GFDMN9(start, UDT.LINE[e], rs)) continue;
        // No other reference of the variable lies between the
        // initialisation and the reduction.
        const PathsFrom fromInit(UDT.LINE[e]);
        bool separated = true;
        for (int o = SYM.Globl[sym], h = 0; o >= 1 && o <= UDT.count && h <= UDTAB_MAX && separated;
             o = nextOf(o), ++h) {
            if (o == e || UDT.LINE[o] == rs) continue;
            // A reference from which every way to the reduction passes
            // the initialisation again is not between them.
            if (fromInit.to(UDT.LINE[o]) && toReduction.from(UDT.LINE[o]) && !GFDMN8(UDT.LINE[o], UDT.LINE[e], rs))
                separated = false;
        }
        if (!separated) continue;
        // The zero goes only when nothing else reads it: a use that the
        // initialisation reaches without passing the loop's head (the loop
        // skipped) keeps it.
        bool read = false;
        for (int o = SYM.Globl[sym], h = 0; o >= 1 && o <= UDT.count && h <= UDTAB_MAX && !read; o = nextOf(o), ++h) {
            if (o == e || UDT.LINE[o] == rs || definition(o) || !fromInit.to(UDT.LINE[o])) continue;
            // With S = 0, a loop adding to S and PRINT S after it, every way from the zero to the
            // PRINT passes the loop's head, so the PRINT does not count as a reader. Without a
            // known head any reached use does.
            read = head == 0 || !GFDMN8(UDT.LINE[e], head, UDT.LINE[o]);
        }
        if (!read) {
            // Only recorded here: the statement itself stays in the list. Removing the entries
            // changes the chain being walked, so the function must return without taking another
            // step along it.
            DROPPED_INITS.push_back(i);
            DELUD(sym, e);
            DELUD(sym, own);
        }
        return true;
    }
    return false;
}

}  // namespace zolt
