/*
 * Warns about variables that are set but not read, read but not set, or never touched, working
 * from the use/definition table UDT and the block table BBT. GFUDST runs first, symbol by symbol:
 * it settles what plain counts can settle and leaves BS4NOCHK bits and reported marks. GFUDTR then
 * takes the table entry by entry, skips what is marked, looks for a neighbour in the same block
 * and otherwise walks the flow graph, backward with GFUDTB for a use and forward with GFUDTF for a
 * definition. The statement map GFUDST makes is handed on to GFUDTR, so the list must not change
 * between the two.
 */
#include "flow/setuse.h"

#include <algorithm>
#include <cstdint>

#include "core/bits.h"
#include "core/colclear.h"
#include "flow/bbtab.h"
#include "core/dotb.h"
#include "core/f4lstk.h"
#include "core/msg.h"
#include "core/options.h"
#include "core/prswords.h"
#include "core/readwords.h"
#include "core/scope.h"
#include "core/symbits.h"
#include "core/symtab.h"
#include "core/tokens.h"
#include "core/trace.h"
#include "core/types.h"
#include "flow/udtab.h"
#include "flow/udbuild.h"
#include "core/xil.h"
#include "flow/flowquery.h"
#include "flow/probeindex.h"
#include "flow/seqmap.h"

namespace zolt {

namespace {

// The sign of LINK tells definitions from uses, and the low 16 bits hold the symbol's next entry:
// a 32-bit link of 0x80000005 is a definition followed by entry 5. Following a chain needs the
// mask of nextOf, as the raw value may be negative.
bool definition(int e) { return UDT.LINK[e] < 0; }
int nextOf(int e) { return UDT.LINK[e] & 0xffff; }
bool argument(int e) { return BITTST(UDT.ARG[e], UDA_ACTUAL); }
bool reported(int e) { return BITTST(UDT.ARG[e], UDA_REPORTED); }
void markReported(int e) { BITSET(UDT.ARG[e], UDA_REPORTED); }

bool dummy(int s) { return SYM.St[s] == 4 || symBit(3, s, BS3DUMAR); }
bool variable(int s) { return SYM.Kd[s] == KSCA || SYM.Kd[s] == KARRAY; }

// Statements by sequence number, made once per check when first asked.
StatementsBySeq bySeq;
bool mapMade = false;
// Set by GFUDST, which changes no statement: the GFUDTR that follows it
// takes the same map.
bool mapKept = false;
// The checks run right after the build, on the list it entered.
bool asBuilt = false;

// The counter g bounds the walk should NXT ever form a ring. An empty list still sets mapMade, so
// the walk is not repeated for each question.
void mapStatements() {
    bySeq.clear();
    for (int e = 1, g = 0; xilSlot(e) && g <= XILT_MAX; e = XIL.NXT[e], ++g) bySeq.note(e);
    mapMade = true;
}

// The first statement on the list with entry e's sequence number.
[[gnu::noinline]] int statementBySeq(int e) {
    if (!mapMade) mapStatements();
    return bySeq.at(UDT.LINE[e]);
}

// The statement of use/definition entry e: the one the build entered, or
// the first on the list with the entry's sequence number.
inline int statementOf(int e) {
    // Outside setUseChecksAfterBuild the entry numbers from the build are not used, and the
    // sequence number decides. A zero from udStatement falls back the same way.
    if (asBuilt)
        if (const int x = udStatement(e); x != 0) return x;
    return statementBySeq(e);
}

// The entries of each block's list by symbol, made once per check so that
// the questions about a symbol's neighbours in a block take one step:
// prevSame/nextSame link the entries of one symbol within the list of the
// entry's own block; lastIn gives the last entry of a symbol in a block,
// from a table of (block, symbol) keys probed in place.
struct BlockEntries {
    // Tells GFUDTB whether lastIn may be asked; when it is false, GFUDTB scans the block's list
    // instead.
    bool built = false;
    int prevSame[UDTAB_MAX + 2] = {};
    int nextSame[UDTAB_MAX + 2] = {};
    ProbeIndex<65536> lastIn;  // over twice the entries a table holds
    static_assert(65536 >= 2 * (UDTAB_MAX + 1));

    // The block fills the upper half and the symbol the lower: block 3 and symbol 7 give
    // 0x300000007. The casts to 32 bits unsigned come first so that no sign bit spreads from the
    // symbol into the block half.
    static std::uint64_t key(int block, int sym) {
        return static_cast<std::uint64_t>(static_cast<std::uint32_t>(block)) << 32 | static_cast<std::uint32_t>(sym);
    }

    void build() {
        const int count = std::min(UDT.count, UDTAB_MAX);
        lastIn.clear(static_cast<std::size_t>(count));
        zeroEntries(prevSame, static_cast<std::size_t>(count) + 2);
        zeroEntries(nextSame, static_cast<std::size_t>(count) + 2);
        for (int b = 1; b <= FLW.BBCNT; ++b) {
            const int f = BBT.UDPNT[b], n = BBT.NUD[b];
            for (int e = std::max(f, 1); n > 0 && e < f + n && e <= count; ++e) {
                // The reference reads and updates the table slot in one probe. With entries 5 and
                // 9 of one symbol in block b, entry 5 finds 0 and leaves 5; entry 9 then sets
                // nextSame[5] to 9 and prevSame[9] to 5 and leaves 9. The BBLK tests keep an entry
                // listed under a foreign block from having its links overwritten there, though it
                // still counts for lastIn.
                int& last = lastIn[key(b, UDT.SPNT[e])];
                if (last != 0 && UDT.BBLK[last] == b) nextSame[last] = e;
                if (UDT.BBLK[e] == b) prevSame[e] = last;
                last = e;
            }
        }
        built = true;
    }
    void drop() { built = false; }
    // The last entry of sym in block b's list, 0 when none.
    int last(int b, int sym) const { return lastIn.find(key(b, sym), 0); }
};
BlockEntries blockEntries;

int firstExecutable() {
    for (int e = 1, g = 0; xilSlot(e) && g <= XILT_MAX; e = XIL.NXT[e], ++g)
        if (XIL.OPR[e] == XEXEC) return XIL.NXT[e];
    return 0;
}

// A message on the statement's line, or on line 1 without one.
void report(int e, int type, int number, int sym) {
    if (xilSlot(e)) {
        messageAt(e, type, number, " ", sym);
        return;
    }
    const int saved = SRC.LINCNT;
    SRC.LINCNT = 1;
    MESOUT(type, number, " ", sym);
    SRC.LINCNT = saved;
}

bool moduleUnit() {
    const int u = PSCOPE.CURUNIT;
    return u >= 1 && u <= SYM_LAST && SYM.Kd[u] == KMODULE;
}

bool excluded(int s) {
    if (symBit(2, s, BS2PNTRD) || symBit(2, s, BS2PTDAT) || symBit(4, s, BS4ZLTID) || symBit(4, s, BS4PADIM10) || symBit(4, s, BS4PADIM18) ||
        symBit(1, s, BS1NOSPC) || symBit(1, s, BS1NOTHR) || symBit(2, s, BS2PRMAT))
        return true;
    if (moduleUnit() && SYM.Block[s] == 0) return true;
    if (SYM.Strcu[s] >= 1 && SYM.Strcr[s] > 0) return true;
    // A FORALL index is defined by its header, which the table does not hold.
    for (int k = 1; k <= F4LSTK.count && k <= F4LSTK_MAX; ++k)
        if (F4LSTK.index[k] == s) return true;
    return SYM.Equv[s] != 0;
}

// Messages 161, 126 and 229 for a local with entries.
void localStatistics(int s) {
    // An argument counts as a use and in args too, because a call may also set it. One lone
    // argument gives 229 and two plain uses give 126. Two uses of which one is an argument give
    // nothing and stay unmarked, since the call may have supplied the value. The variable oldest
    // ends up as the statement of the chain's last entry.
    int defs = 0, uses = 0, args = 0, entries = 0, oldest = 0;
    for (int e = SYM.Globl[s], g = 0; e >= 1 && e <= UDT.count && g <= UDTAB_MAX; e = nextOf(e), ++g) {
        const int x = statementOf(e);
        if (x == 0) return;
        // One definition by a DO statement ends the count for the whole symbol, with no message
        // and no marks.
        if (definition(e) && XIL.OPR[x] == XDO) return;
        ++entries;
        oldest = x;
        if (definition(e))
            ++defs;
        else if (argument(e))
            ++args, ++uses;
        else
            ++uses;
    }
    int number = 0;
    bool mark = false;
    if (defs > 0 && uses == 0) {
        number = 161;
        mark = true;
    } else if (defs == 0) {
        // DATA gives the variable a value, so reading it without a definition is fine: number
        // stays 0, and the entries are marked without a message.
        if (symBit(1, s, BS1DATA)) {
            mark = true;
        } else if (entries >= 2 && args > 0) {
            return;
        } else {
            number = args > 0 ? 229 : 126;
            mark = true;
        }
    }
    if (!mark) return;
    if (number != 0 && !((number == 161 || number == 229) && OPT.FREEIN)) report(oldest, MSG_W, number, s);
    // Marked even when FREEIN held the message back, so that GFUDTR does not take these entries up
    // again.
    for (int e = SYM.Globl[s], g = 0; e >= 1 && e <= UDT.count && g <= UDTAB_MAX; e = nextOf(e), ++g) markReported(e);
}

}  // namespace

// Must run on a finished table and before GFUDTR. Clearing mapMade forces a new statement map,
// because the old one may hold entry numbers of an earlier list.
void GFUDST() {
    Trace trace{"GFUDST"};
    mapKept = false;
    mapMade = false;
    if (FLW.BBCNT <= 0) return;
    mapKept = true;
    const int first = firstExecutable();
    for (int s = 2; s <= SYM.SYMCNT && s <= SYM_MAX; ++s) {
        if (!variable(s)) continue;
        if (excluded(s)) {
            setSymBit(4, s, BS4NOCHK);
            continue;
        }
        // No bit is set here; GFUDTR tests BS2NMLST itself.
        if (symBit(2, s, BS2NMLST)) continue;
        if (SYM.Kd[s] == KSCA && SYM.Ty[s] == TINT && dummy(s)) {
            for (int l = 2; l <= DOTB.count && l <= DOTB_MAX; ++l)
                if (DO(INDX, l) == s && xilSlot(DO(XST, l)) && XIL.OPR[DO(XST, l)] == XDO)
                    report(DO(XST, l), MSG_W, 423, s);
        }
        const bool noEntries = SYM.Globl[s] < 1 || SYM.Globl[s] > UDT.count;
        if (noEntries) {
            setSymBit(4, s, BS4NOCHK);
            if (symBit(4, s, BS4SFARG) || symBit(4, s, BS4SFBDY)) continue;
            // UTUSEDIM can find a use of an integer scalar that has no table entry; neither 421
            // nor 422 is then given.
            int used = 0;
            if (SYM.Kd[s] == KSCA && SYM.Ty[s] == TINT) UTUSEDIM(s, used);
            if (used != 0) continue;
            if (SYM.St[s] == 1 && s <= PRS.DCLSYM)
                report(first, MSG_N, 421, s);
            else if (dummy(s))
                report(first, MSG_W, 422, s);
            continue;
        }
        if (SYM.St[s] != 1) {
            setSymBit(4, s, BS4NOCHK);
            continue;
        }
        if (symBit(1, s, BS1MODSY)) continue;
        if (SYM.Kd[s] == KARRAY && OPT.FREEIN) {
            setSymBit(4, s, BS4NOCHK);
            continue;
        }
        localStatistics(s);
    }
}

// Looks backward from the first use of sym in its block for an entry that reaches it. If one of
// two branches defines the variable, reached is true; the other path, arriving at a block without
// predecessors, sets undefinedPath. That gives 342 under CALLCHECK or PATHCHECK and nothing
// otherwise, while no entry on any path gives 123.
void GFUDTB(int sym, int block, int useEntry) {
    Trace trace{"GFUDTB"};
    const bool allPaths = OPT.CALLCHECK || OPT.PATHCHECK;
    bool reached = false, undefinedPath = BBT.NPRED[block] == 0;
    const int w = GFBACK(block, [&](int b) {
        const int f = BBT.UDPNT[b], n = BBT.NUD[b];
        if (blockEntries.built) {
            if (const int e = blockEntries.last(b, sym); e != 0) {
                reached = true;
                if (definition(e)) markReported(e);
                // Without the path options one hit answers the question and the walk can stop.
                // With them just this path ends, as the others may still show a way in without a
                // definition.
                return allPaths ? WALK_END : WALK_FOUND;
            }
        } else {
            for (int e = f + n - 1; n > 0 && e >= f; --e) {
                if (e < 1 || e > UDT.count || UDT.SPNT[e] != sym) continue;
                reached = true;
                if (definition(e)) markReported(e);
                return allPaths ? WALK_END : WALK_FOUND;
            }
        }
        if (BBT.NPRED[b] == 0) undefinedPath = true;
        return WALK_GO;
    });
    if (w < 0) return;
    const int x = statementOf(useEntry);
    if (!reached)
        report(x, MSG_W, 123, sym);
    else if (allPaths && undefinedPath)
        report(x, MSG_N, 342, sym);
}

void GFUDTF(int sym, int block, int defEntry) {
    Trace trace{"GFUDTF"};
    // A variable with DATA does not count as local, because its value can outlast the unit's end.
    const bool local = SYM.St[sym] == 1 && !symBit(1, sym, BS1DATA);
    const bool callerSees = symBit(3, sym, BS3DUMAR) || SYM.St[sym] == 2 || SYM.St[sym] == 4;
    const bool array = SYM.Kd[sym] == KARRAY;  // an element's definition leaves the others
    // A call or the unit's end lets a value not local to the unit be read.
    auto seenOutside = [&](int b) {
        if (local) return false;
        if (callerSees && BBT.XTRNL[b] != 0) return true;
        return BBT.LSCSR[b] == 0 && BBT.RSCSR[b] == 0;
    };
    // Asked before the walk: if the value can be read outside from the defining block itself,
    // there is nothing to report.
    if (seenOutside(block)) return;
    bool used = false;
    const int w = GFWALK(block, [&](int b) {
        if (seenOutside(b)) {
            used = true;
            return WALK_FOUND;
        }
        const int f = BBT.UDPNT[b], n = BBT.NUD[b];
        for (int e = f; n > 0 && e < f + n && e <= UDT.count; ++e) {
            if (UDT.SPNT[e] != sym) continue;
            // The first entry met in a block decides. A new definition overwrites the value and
            // ends this path, whereas a use proves the value is read and ends the whole walk.
            if (definition(e)) {
                if (array) continue;
                return WALK_END;
            }
            used = true;
            return WALK_FOUND;
        }
        return WALK_GO;
    });
    if (w < 0 || used) return;
    report(statementOf(defEntry), MSG_W, 124, sym);
}

void GFUDTR() {
    Trace trace{"GFUDTR", TraceClass::Major};
    // The permission to reuse the map holds for one call; a later GFUDTR without a GFUDST before
    // it makes its own.
    const bool kept = mapKept;
    mapKept = false;
    if (!kept) mapMade = false;
    if (FLW.BBCNT <= 0) return;
    blockEntries.build();
    int containsSeq = 0;
    for (int e = 1, g = 0; xilSlot(e) && g <= XILT_MAX; e = XIL.NXT[e], ++g)
        if (XIL.OPR[e] == XCONTS) {
            containsSeq = SEQ(e);
            break;
        }
    for (int e = 1; e <= UDT.count; ++e) {
        if (reported(e)) continue;
        const int s = UDT.SPNT[e];
        if (s < 2 || s > SYM.SYMCNT || !variable(s) || symBit(4, s, BS4NOCHK)) continue;
        if (symBit(2, s, BS2PNTRD) || symBit(2, s, BS2NMLST) || SYM.Equv[s] != 0 || symBit(2, s, BS2PRMAT) ||
            symBit(4, s, BS4IPREF))
            continue;
        // Class 3 stands in for class 1 with DATA, which exempts such variables from the use check
        // below but not from the definition check.
        const int cls = SYM.St[s] == 1 && symBit(1, s, BS1DATA) ? 3 : SYM.St[s];
        const int x = statementOf(e);
        if (x == 0) continue;
        const int b = UDT.BBLK[e];
        if (b < 1 || b > FLW.BBCNT) continue;
        const int f = BBT.UDPNT[b], n = BBT.NUD[b];
        if (!definition(e)) {
            if (cls != 1 || symBit(1, s, BS1MODSY) || argument(e)) continue;
            bool earlier = false;
            // An earlier entry in the same block spares the walk, so GFUDTB is called for a
            // block's first entry of the symbol. The links cover entries inside their own block's
            // list; the others need the scan.
            if (f <= e && e < f + n)
                earlier = blockEntries.prevSame[e] != 0;
            else
                for (int k = f; k < e && !earlier; ++k) earlier = UDT.SPNT[k] == s;
            if (earlier) continue;
            if (SYM.Block[s] == 0 && containsSeq > 0 && UDT.LINE[e] > containsSeq) continue;
            GFUDTB(s, b, e);
            continue;
        }
        if (!(cls == 1 || cls == 2 || cls == 3 || cls == 4 || cls == 7 || symBit(3, s, BS3DUMAR))) continue;
        if (XIL.OPR[x] == XDO) continue;
        bool decided = false;
        // A link of 15 makes the loop start on the deciding entry at once. A link of 0 fails the
        // test k >= 1, leaves decided false and sends the definition to GFUDTF.
        const int after = f <= e && e < f + n ? blockEntries.nextSame[e] : e + 1;
        for (int k = after; k >= 1 && k < f + n && k <= UDT.count; ++k) {
            if (UDT.SPNT[k] != s) continue;
            decided = true;
            if (!definition(k)) {
                markReported(e);
            } else if (SYM.Ty[s] != TCHAR && SYM.Ty[s] != TNCHAR && SYM.Kd[s] != KARRAY) {
                messageAt(x, MSG_W, 124, " ", s);
            }
            break;
        }
        if (!decided) GFUDTF(s, b, e);
    }
    // The links and the map describe the present table and list, so neither may outlive this call.
    blockEntries.drop();
    mapMade = false;
}

void setUseChecksAfterBuild() {
    asBuilt = true;
    GFUDST();
    GFUDTR();
    asBuilt = false;
}

}  // namespace zolt
