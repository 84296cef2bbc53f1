#include "flow/flowgraph.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>

#include "flow/bbtab.h"
#include "core/sotbtab.h"
#include "core/colclear.h"
#include "core/bits.h"
#include "core/cells.h"
#include "core/ctab.h"
#include "core/dotb.h"
#include "core/dumps.h"
#include "core/exptab.h"
#include "core/gendecl.h"
#include "core/msg.h"
#include "core/symbits.h"
#include "core/options.h"
#include "core/runstate.h"
#include "core/symtab.h"
#include "core/tokens.h"
#include "core/trace.h"
#include "core/xil.h"
#include "core/xiledit.h"
#include "flow/probeindex.h"
#include "flow/prune.h"
#include "flow/udbuild.h"
#include "flow/udtab.h"
#include "source/srcread.h"

namespace zolt {

namespace {

constexpr int READ_LIST_OFFSET = 9000000;
constexpr int TK_ALTRET_MARK = 196;

bool onList(int e) { return e >= 1 && e <= XILT_MAX; }

int opr(int e) { return onList(e) ? XIL.OPR[e] : 0; }

// The classes of opcodes the build asks about for every statement, each
// answered by one look-up.
using OpClass = std::uint16_t;
constexpr OpClass OC_TRANSFER = 1;     // an unconditional transfer
constexpr OpClass OC_OPENS_LOOP = 2;   // a loop header
constexpr OpClass OC_FILE = 4;         // a file statement with an ERR= target
constexpr OpClass OC_MULTI = 8;        // a branch whose CD lists target entries
constexpr OpClass OC_LEADER = 16;      // a statement that starts a block
constexpr OpClass OC_ENDS_BLOCK = 32;  // a statement after which a block starts
constexpr OpClass OC_TARGETS = 64;     // a statement whose branch targets are found
constexpr OpClass OC_CONSTRUCT = 128;  // a statement the construct links read or set
constexpr OpClass OC_NOTED = 256;      // an ASSIGN of a label, a procedure or INTERFACE bound, the unit's end: the label walk notes it

constexpr std::array<OpClass, XOPR_LAST + 1> OPCLASS = [] {
    std::array<OpClass, XOPR_LAST + 1> t{};
    for (int op : {XSTOP, XLEAVE, XCYCLE, XGOTO, XRETRN}) t[op] |= OC_TRANSFER;
    for (int op : {XDO, XDOWHL, XDOFVR, XDOUNT}) t[op] |= OC_OPENS_LOOP;
    for (int op : {XBCKSP, XENDFL, XREWND, XINQRE, XOPEN, XCLOSE}) t[op] |= OC_FILE;
    for (int op : {XCGOTO, XAGOTO, XCALL, XARTHF}) t[op] |= OC_MULTI;
    for (int op : {XLABEL, XDO, XDOWHL, XDOFVR, XDOUNT, XBGNSB, XENDSB, XELSE, XELSIF, XENTRY, XENDIF, XENDTK,
                   XCALL, XENDDO, XCONTS, XCASE, XDFLT, XNSLCT, XBGNTR})
        t[op] |= OC_LEADER;
    for (int op : {XENDTR, XCYCLE, XCALL, XIFGO, XDO, XDOWHL, XDOFVR, XDOUNT, XBGNSB, XENDSB, XELSIF, XTHEN, XENDDO,
                   XENTRY})
        t[op] |= OC_ENDS_BLOCK;
    for (int op : {XGOTO, XIFGO, XCGOTO, XARTHF, XAGOTO, XCALL, XREAD, XWRITE, XBCKSP, XENDFL, XREWND, XINQRE,
                   XOPEN, XCLOSE})
        t[op] |= OC_TARGETS;
    for (int op : {XTHEN, XELSE, XELSIF, XENDIF, XLABEL, XSLCT, XCASE, XDFLT, XNSLCT}) t[op] |= OC_CONSTRUCT;
    for (int op : {XASSNL, XENDTK, XPROCD, XEPROC, XBINTF, XEINTF}) t[op] |= OC_NOTED;
    return t;
}();

OpClass classOf(int op) { return op >= 0 && op <= XOPR_LAST ? OPCLASS[op] : 0; }

// What the cut asks of a statement beyond its block, each class one look-up.
constexpr std::uint8_t CUT_NOTED = 1;  // noted for a later step, or changes the cut's own state
constexpr std::uint8_t CUT_AFTER = 2;  // the next statement may start a block of targets

constexpr std::array<std::uint8_t, XOPR_LAST + 1> CUTCLASS = [] {
    std::array<std::uint8_t, XOPR_LAST + 1> t{};
    for (int op : {XDO, XPROCD, XEXEC, XEPROC, XBINTF, XEINTF, XENDTK, XCONTS}) t[op] |= CUT_NOTED;
    for (int op : {XCGOTO, XAGOTO, XCALL, XARTHF, XREAD, XWRITE, XBCKSP, XENDFL, XREWND, XINQRE, XOPEN, XCLOSE})
        t[op] |= CUT_AFTER;
    return t;
}();

std::uint8_t cutClassOf(int op) { return op >= 0 && op <= XOPR_LAST ? CUTCLASS[op] : 0; }

bool opIs(int op, OpClass cls) { return (classOf(op) & cls) != 0; }

bool transfers(int op) { return opIs(op, OC_TRANSFER); }

bool opensLoop(int op) { return opIs(op, OC_OPENS_LOOP); }

bool fileStatement(int op) { return opIs(op, OC_FILE); }

// Branch statements whose CD holds a list of target entries.
bool multiBranch(int op) { return opIs(op, OC_MULTI); }

void setBlock(int e, int b) { XIL.BB[e] = static_cast<std::int32_t>((XIL.BB[e] & ~0xffff) | (b & 0xffff)); }

int blockOf(int e) { return onList(e) ? lowHalf(XIL.BB[e]) : 0; }

// A full work list: the graph is dropped (warning 30) and the unit goes on
// without it.
struct Dropped {};

[[noreturn]] void dropGraph(const char* insert) {
    MESOUT(MSG_W, 30, insert, -1);
    FLW.BBCNT = 0;
    throw Dropped{};
}

// ---------------------------------------------------------------------------
// Dead code after unconditional transfers.

// Statements at which a run of dead code ends (outside every construct
// opened in the run).
bool endsDeadRun(int op) {
    switch (op) {
        case XLABEL: case XENTRY: case XDATA: case XDATA2: case XDATA3: case XFORMT: case XENDTK:
        case XEPROC: case XCONTS: case XCASE: case XDFLT: case XNSLCT: case XENDIF: case XELSIF:
        case XELSE: case XENDDO: case XINCLD: case XNDINC: case XBGNTR: case XENDTR:
            return true;
        default:
            return false;
    }
}

// Statements a dead run must not hold: a label or an entry may be reached
// from elsewhere, and FORMAT, DATA and bracket statements are kept.
bool keptInRun(int op) {
    switch (op) {
        case XLABEL: case XENTRY: case XDATA: case XDATA2: case XDATA3: case XFORMT: case XENDTK:
        case XEPROC: case XCONTS: case XPROCD: case XINCLD: case XNDINC: case XBGNTR: case XENDTR:
        case XBINTF: case XEINTF:
            return true;
        default:
            return false;
    }
}

// A GO TO whose label follows inside a construct opened after it (a DO or
// block IF between the GO TO and the label that does not close first).
bool opensBeforeItsLabel(int s) {
    int loops = 0, ifs = 0;
    for (int e = XIL.NXT[s], guard = 0; onList(e) && guard <= XILT_MAX; e = XIL.NXT[e], ++guard) {
        const int op = XIL.OPR[e];
        if (op == XLABEL || XIL.P1[e] == XIL.P1[s]) return loops != 0 || ifs != 0;
        if (op == XDO || op == XDOWHL) ++loops;
        if (op == XENDDO) --loops;
        if (op == XTHEN) ++ifs;
        if (op == XENDIF) --ifs;
    }
    return loops != 0 || ifs != 0;
}

// The last statement of the dead run after the transfer s, 0 when there is
// none or the run holds a statement that must stay.
int deadRunEnd(int s) {
    int loops = 0, ifs = 0, selects = 0, last = 0;
    for (int e = XIL.NXT[s], guard = 0; onList(e) && guard <= XILT_MAX; e = XIL.NXT[e], ++guard) {
        const int op = XIL.OPR[e];
        if (loops <= 0 && ifs <= 0 && selects <= 0 && endsDeadRun(op)) return last;
        if (keptInRun(op)) return 0;
        if (opensLoop(op)) ++loops;
        if (op == XENDDO) --loops;
        if (op == XTHEN) ++ifs;
        if (op == XENDIF) --ifs;
        if (op == XSLCT) ++selects;
        if (op == XNSLCT) --selects;
        last = e;
    }
    return 0;
}

// Notes entry e for the branch check; false where its walk ends.
bool noteForBranchCheck(int e);

// Deletes the statements after each unconditional transfer up to the next
// statement that may be reached otherwise, numbering the statements kept
// (UTRSEQ) on the way: a run is deleted ahead of the walk, never behind it.
// The statements kept are noted for the branch check as it would walk them
// after the deletion; checkEnd and checkStep are where its walk stops.
void deleteDeadCode(int& checkEnd, int& checkStep) {
    int interfaces = 0;
    int seq = 0;
    bool noting = true;
    int s = 1, guard = 0;
    for (; onList(s) && guard <= XILT_MAX; s = XIL.NXT[s], ++guard) {
        XIL.LINSEQ[s] = packWide(++seq, LIN(s));
        if (noting && !noteForBranchCheck(s)) {
            noting = false;
            checkEnd = s;
            checkStep = guard;
        }
        const int op = XIL.OPR[s];
        if (op == XBINTF) ++interfaces;
        if (op == XEINTF) --interfaces;
        if (!transfers(op) || interfaces > 0) continue;
        if (op == XGOTO && opensBeforeItsLabel(s)) continue;
        const int last = deadRunEnd(s);
        if (last == 0) continue;
        const int stop = XIL.NXT[last];
        for (int e = XIL.NXT[s], g = 0; onList(e) && e != stop && g <= XILT_MAX; ++g) {
            const int next = XIL.NXT[e];
            if (opensLoop(XIL.OPR[e]) && doSlot(XIL.P1[e]) && DO(PRB, XIL.P1[e]) != PRB_HOLE)
                DODLET(XIL.P1[e], DOINNR(XIL.P1[e]));
            XILDEL(e);
            e = next;
        }
    }
    if (noting) {
        checkEnd = s;
        checkStep = guard;
    }
}

// ---------------------------------------------------------------------------
// Branch targets.

// Entries noted in list order by one walk, so that a later step takes them
// without a walk of its own.
struct EntryList {
    int entry[XILT_MAX + 1] = {};  // read only up to count
    int count = 0;
    void add(int e) {
        if (count < XILT_MAX + 1) entry[count++] = e;
    }
};

// A label's key: its value within the procedure that holds it (0 for the
// unit's own statements, a number of its own for each internal or module
// procedure). Labels go up to 99999, below 2^17.
constexpr std::uint32_t labelKey(int l, int scope) {
    return (static_cast<std::uint32_t>(scope) << 17) | static_cast<std::uint32_t>(l);
}

struct LabelList {
    int value[GF_LABELS + 1] = {};
    int entry[GF_LABELS + 1] = {};
    int scope[GF_LABELS + 1] = {};
    int count = 0;
    // The first entry of each label among 1..count, made on the first
    // look-up after the list changed: a branch costs one step however many
    // labels the unit has.
    mutable ProbeIndex<8192> first;  // over twice GF_LABELS
    mutable int indexed = -1;        // the count the index was made for
    // The entry of label l in the procedure numbered sc, 0 when none.
    int find(int l, int sc) const {
        if (indexed != count) {
            first.clear(static_cast<std::size_t>(count));
            for (int k = 1; k <= count; ++k) {
                int& at = first[labelKey(value[k], scope[k])];
                if (at == 0) at = entry[k];
            }
            indexed = count;
        }
        return first.find(labelKey(l, sc), 0);
    }
    void clear() {
        count = 0;
        indexed = -1;
    }
};

struct AssignList {
    int label[GF_ASSIGNS + 1] = {};
    int var[GF_ASSIGNS + 1] = {};
    int count = 0;
};

LabelList LABELS;
AssignList ASSIGNS;

// The statements the construct links and the check of branches into block
// IFs read, noted in list order by CHKBR2's walk (the list head left out),
// and the entry where that walk stopped; whole when the walk was not cut
// short.
constinit EntryList MARKS;
int marksLast = 0;
bool marksWhole = false;

void loadExpr(int id, std::int32_t*& tok, std::int32_t*& pnt, int& len) {
    int start = 0;
    len = 0;
    tok = pnt = nullptr;
    if (id < 1) return;
    EXPGET(id, start, len);
    tok = &EXPTAB.TOK[start];
    pnt = &EXPTAB.PNT[start];
}

// Stores target entries as an expression, 0 for none.
int storeTargets(const int* targets, int n) {
    if (n == 0) return 0;
    static std::int32_t t[XILT_MAX + 2];
    t[0] = 0;
    for (int k = 0; k < n; ++k) t[k + 1] = targets[k];
    return EXPADD(n, t, t);
}

// The XENDDO of the first loop labelled l, 0 when none.
int loopEndOfLabel(int l) {
    for (int L = DO(NEXT, 1), g = 0; doSlot(L) && g <= DOTB_MAX; L = DO(NEXT, L), ++g)
        if (l != 0 && DO(LABL, L) == l && onList(DO(XED, L))) return DO(XED, L);
    return 0;
}

// False when the label is missing: the internal error is given.
bool missing(int s) {
    if (GDS.GENMODE)
        RUN.GIVEUP = true;
    else
        messageAt(s, MSG_F, 41, "CHKBR2", -1);
    return false;
}

bool resolve(int s, int sc) {
    static int targets[XILT_MAX + 1];
    int n = 0;
    const int op = XIL.OPR[s];
    std::int32_t *tok = nullptr, *pnt = nullptr;
    int len = 0;
    switch (op) {
        case XGOTO: case XIFGO: {
            const int t = LABELS.find(op == XGOTO ? XIL.P1[s] : XIL.P2[s], sc);
            if (t == 0) return missing(s);
            XIL.CD[s] = t;
            return true;
        }
        case XCGOTO:
            loadExpr(XIL.P1[s], tok, pnt, len);
            for (int k = 0; k < len; ++k) {
                if (tok[k] != NCONST || !ctIsInt(pnt[k])) continue;
                const int t = LABELS.find(ctValue(pnt[k]), sc);
                if (t == 0) return missing(s);
                if (n < XILT_MAX) targets[n++] = t;
            }
            XIL.CD[s] = storeTargets(targets, n);
            return true;
        case XARTHF:
            // Left by the arithmetic-IF rewrite: its labels are the targets.
            loadExpr(XIL.P2[s], tok, pnt, len);
            for (int k = 0; k < len; ++k) {
                if (tok[k] == 0) continue;
                const int t = LABELS.find(tok[k], sc);
                if (t == 0) return missing(s);
                if (n < XILT_MAX) targets[n++] = t;
            }
            XIL.CD[s] = storeTargets(targets, n);
            return true;
        case XAGOTO:
            for (int k = 1; k <= ASSIGNS.count; ++k) {
                if (ASSIGNS.var[k] != XIL.P1[s]) continue;
                int t = LABELS.find(ASSIGNS.label[k], sc);
                if (t == 0) t = loopEndOfLabel(ASSIGNS.label[k]);
                if (t != 0 && n < XILT_MAX) targets[n++] = t;
            }
            XIL.CD[s] = storeTargets(targets, n);
            return true;
        case XCALL:
            if (XIL.P2[s] <= 0) return true;
            loadExpr(XIL.P2[s], tok, pnt, len);
            for (int k = 1; k < len; ++k) {
                if (tok[k] != TK_ALTRET_MARK || tok[k - 1] != NCONST || !ctIsInt(pnt[k - 1])) continue;
                const int l = ctValue(pnt[k - 1]);
                int t = LABELS.find(l, sc);
                if (t == 0) t = loopEndOfLabel(l);
                if (t != 0 && n < XILT_MAX) targets[n++] = t;
            }
            XIL.CD[s] = storeTargets(targets, n);
            return true;
        case XREAD: case XWRITE: {
            const int list = op == XREAD ? XIL.P2[s] - READ_LIST_OFFSET : XIL.P2[s];
            if ((op == XREAD && XIL.P2[s] <= READ_LIST_OFFSET) || (op == XWRITE && XIL.P2[s] <= 0)) {
                XIL.CD[s] = 0;
                return true;
            }
            loadExpr(list, tok, pnt, len);
            int first = 0, second = 0;
            for (int k = 0; k < len; ++k) {
                if ((tok[k] != 2 && tok[k] != 6 && tok[k] != 59) || pnt[k] == 0) continue;
                const int t = LABELS.find(pnt[k], sc);
                if (t == 0) return missing(s);
                if (first == 0)
                    first = t;
                else if (second == 0)
                    second = t;
            }
            XIL.CD[s] = first + IO_TARGET_PACK * second;
            return true;
        }
        default:
            if (!fileStatement(op)) return true;
            XIL.CD[s] = 0;
            if (XIL.P1[s] <= 0) return true;
            loadExpr(XIL.P1[s], tok, pnt, len);
            for (int k = 0; k < len; ++k) {
                if (tok[k] != NCONST) continue;
                const int t = LABELS.find(pnt[k], sc);
                if (t == 0) return missing(s);
                XIL.CD[s] = t;
                break;
            }
            return true;
    }
}

// ---------------------------------------------------------------------------
// Construct links.

struct IfStack {
    int slot[GF_IF_DEPTH + 1] = {};
    int depth = 0;
    bool contains(int e) const {
        for (int k = 0; k <= depth; ++k)
            if (slot[k] == e) return true;
        return false;
    }
};

IfStack IFS;

// Links the constructs, over the entries CHKBR2 just noted (noted) or
// over the list.
bool linkConstructs(bool noted) {
    IFS.depth = 0;
    IFS.slot[0] = 0;
    int selects = 0;
    int open = 0;
    int slct[GF_SELECT_OPEN + 1] = {}, latest[GF_SELECT_OPEN + 1] = {};
    // One statement; false when the constructs do not nest.
    auto link = [&](int e, int op) {
        switch (op) {
            case XTHEN:
                if (IFS.depth >= GF_IF_DEPTH) return false;
                IFS.slot[++IFS.depth] = e;
                break;
            case XELSE: case XELSIF:
                if (IFS.depth > 0) {
                    XIL.CD[IFS.slot[IFS.depth]] = e;
                    IFS.slot[IFS.depth] = e;
                }
                break;
            case XENDIF:
                if (IFS.depth == 0) {
                    messageAt(e, MSG_S, 155, " ", 0);
                    return false;
                }
                XIL.CD[IFS.slot[IFS.depth--]] = e;
                break;
            case XLABEL:
                XIL.CD[e] = IFS.slot[IFS.depth];
                break;
            case XSLCT:
                if (open >= GF_SELECT_OPEN || selects >= GF_SELECT_UNIT) dropGraph("SELECT");
                ++selects;
                ++open;
                slct[open] = latest[open] = e;
                break;
            case XCASE: case XDFLT:
                if (open == 0) break;
                XIL.CD[e] = latest[open];
                latest[open] = e;
                break;
            case XNSLCT: {
                if (open == 0) break;
                int next = e, branches = 0;
                for (int b = latest[open], k = 0; b != slct[open] && (opr(b) == XCASE || opr(b) == XDFLT) && k <= XILT_MAX; ++k) {
                    const int before = XIL.CD[b];
                    XIL.CD[b] = next;
                    XIL.P2[b] = e;
                    next = b;
                    b = before;
                    ++branches;
                }
                XIL.CD[slct[open]] = next;
                XIL.P2[slct[open]] = branches;
                --open;
                break;
            }
            default:
                break;
        }
        return true;
    };
    if (noted) {
        for (int k = 0; k < MARKS.count; ++k)
            if (!link(MARKS.entry[k], XIL.OPR[MARKS.entry[k]])) return false;
    } else {
        for (int e = XIL.NXT[1], g = 0; onList(e) && g <= XILT_MAX; e = XIL.NXT[e], ++g) {
            const int op = XIL.OPR[e];
            if (!link(e, op)) return false;
            if (op == XENDTK) break;
        }
    }
    if (IFS.depth > 0) {
        const int saved = SRC.LINCNT;
        SRC.LINCNT = 0;
        MESOUT(MSG_S, 156, " ", 0);
        SRC.LINCNT = saved;
        return false;
    }
    return true;
}

// ---------------------------------------------------------------------------
// Branches into block IFs.

}  // namespace

void GFBB2M(const std::string& insert, int length, int value, int target) {
    Trace trace{"GFBB2M"};
    MESOUT(MSG_W, 157, insert.substr(0, static_cast<std::size_t>(std::max(length, 1))), value);
    // The loops around the target, past the table's root, are not optimised.
    for (int L = 2; L <= DOTB.count && L <= DOTB_MAX; ++L) {
        const int xst = DO(XST, L), xed = DO(XED, L);
        if (!onList(xst) || !onList(xed) || !onList(target)) continue;
        if (SEQ(xst) <= SEQ(target) && SEQ(xed) >= SEQ(target)) DO(PRB, L) = 1;
    }
}

namespace {

bool legalTarget(int t) { return !onList(t) || opr(t) != XLABEL || IFS.contains(XIL.CD[t]); }

std::string labelText(int t) {
    Cell cells[16];
    int n = 0;
    INTCEL(onList(t) ? XIL.P1[t] : 0, cells, n);
    std::string s;
    for (int k = 0; k < n && k < 16; ++k) s.push_back(charOf(cells[k]));
    s.resize(32, ' ');
    return s;
}

void checkIntoIf(int t, bool listed) {
    if (t < 1 || legalTarget(t)) return;
    if (listed)
        GFBB2M(labelText(t), 32, -2, t);
    else
        GFBB2M(" ", 1, 0, t);
}

// Warnings for branches into block IFs, over the entries CHKBR2 just noted
// (noted) or over the list; the current entry is left where the walk of
// the list ends.
void branchesIntoIfs(bool noted) {
    IFS.depth = 0;
    IFS.slot[0] = 0;
    const int savedLine = SRC.LINCNT;
    auto check = [](int e, int op) {
        SRC.LINCNT = LIN(e);
        XIL.XILCUR = e;
        if (op == XTHEN && IFS.depth < GF_IF_DEPTH) IFS.slot[++IFS.depth] = e;
        if ((op == XELSE || op == XELSIF) && IFS.depth > 0) IFS.slot[IFS.depth] = e;
        if (op == XENDIF && IFS.depth > 0) --IFS.depth;
        if (op == XGOTO || op == XIFGO) checkIntoIf(XIL.CD[e], false);
        if ((op == XCGOTO || op == XAGOTO) && XIL.CD[e] > 0) {
            std::int32_t *tok = nullptr, *pnt = nullptr;
            int len = 0;
            loadExpr(XIL.CD[e], tok, pnt, len);
            for (int k = 0; k < len; ++k) checkIntoIf(tok[k], true);
        }
        if ((op == XREAD || op == XWRITE) && XIL.CD[e] > 0) {
            checkIntoIf(ioFirstTarget(XIL.CD[e]), false);
            checkIntoIf(ioSecondTarget(XIL.CD[e]), false);
        }
        if (fileStatement(op)) checkIntoIf(XIL.CD[e], false);
    };
    if (noted) {
        for (int k = 0; k < MARKS.count; ++k) check(MARKS.entry[k], XIL.OPR[MARKS.entry[k]]);
        XIL.XILCUR = marksLast;
    } else {
        for (int e = XIL.NXT[1], g = 0; onList(e) && g <= XILT_MAX; e = XIL.NXT[e], ++g) {
            const int op = XIL.OPR[e];
            check(e, op);
            if (op == XENDTK) break;
        }
    }
    SRC.LINCNT = savedLine;
}

// ---------------------------------------------------------------------------
// Cutting the blocks.

// The entries of the target list in the CD of branch s.
int listedTargets(int s) {
    int start = 0, len = 0;
    EXPGET(XIL.CD[s], start, len);
    return len;
}

int targetCount(int s) { return multiBranch(opr(s)) && XIL.CD[s] > 0 ? listedTargets(s) : 0; }

int targetAt(int s, int k) {
    int start = 0, len = 0;
    EXPGET(XIL.CD[s], start, len);
    return k < len ? EXPTAB.TOK[start + k] : 0;
}

// Statement t, after p, starts a block (the opcodes and their classes given).
bool generalLeader(int p, int pt, OpClass pcls, int t, int tt, OpClass tcls, int interfaces) {
    if ((tcls & OC_LEADER) != 0) return true;
    if (bitOn(XIL.BITS1[p], BITS1_FUNCREF) || bitOn(XIL.BITS1[t], BITS1_FUNCREF)) return true;
    if ((pcls & OC_ENDS_BLOCK) != 0) return true;
    return interfaces <= 0 && (tt == XEPROC || tt == XPROCD || pt == XEPROC);
}

// Adds blocks up to count + n; false (message 30) when the table is full.
bool room(int n) {
    if (FLW.BBCNT + n <= BBTAB_MAX) return true;
    MESOUT(MSG_F, 30, "GFBB3", -1);
    FLW.BBCNT = 0;
    return false;
}

int newBlock(int first) {
    const int b = ++FLW.BBCNT;
    BBT.high = std::max(BBT.high, b);
    BBT.FIRST[b] = first;
    BBT.LAST[b] = 0;
    return b;
}

void closeAt(int p) {
    if (BBT.LAST[FLW.BBCNT] == 0) BBT.LAST[FLW.BBCNT] = p;
}

// The entries the steps after the cut ask about, noted while the blocks are
// cut.
struct CutNotes {
    EntryList calls;      // a call or a function reference (up to the unit's end)
    EntryList loops;      // XDO (up to the unit's end)
    EntryList procs;      // XPROCD (the whole list)
    EntryList procEnds;   // XEXEC and XEPROC (up to the unit's end)
    void clear() { calls.count = loops.count = procs.count = procEnds.count = 0; }
};

constinit CutNotes NOTES;

// The statements from e to the list's end hold no block.
void clearBlocksFrom(int e) {
    for (int g = 0; onList(e) && g <= XILT_MAX; e = XIL.NXT[e], ++g) {
        setBlock(e, 0);
        if (XIL.OPR[e] == XPROCD) NOTES.procs.add(e);
    }
}

bool cutBlocks() {
    BBT.seqedRising = false;
    NOTES.clear();
    setBlock(1, 0);
    // Blocks past the high-water mark are clear already.
    clearFront(BBT.FIRST, BBT.high);
    clearFront(BBT.LAST, BBT.high);
    FLW.BBCNT = 0;
    int s = XIL.NXT[1];
    if (!onList(s)) return true;
    newBlock(s);
    int interfaces = 0;
    bool contained = false;
    int last = s;
    int preset = 0;  // the SELECT whose block its predecessor set
    auto fail = [&] {
        clearBlocksFrom(s);
        return false;
    };
    // Each statement's opcode and its classes, read once.
    int op = XIL.OPR[s];
    OpClass cls = classOf(op);
    for (int g = 0; onList(s) && g <= XILT_MAX; ++g) {
        last = s;
        const int b = FLW.BBCNT;
        if ((cls & OC_TRANSFER) != 0 && BBT.LAST[b] == 0) BBT.LAST[b] = s;
        if (s != preset) setBlock(s, BBT.LAST[b] == 0 || BBT.LAST[b] == s ? b : 0);
        if (bitOn(XIL.BITS1[s], BITS1_FUNCREF) || op == XCALL) NOTES.calls.add(s);
        const std::uint8_t cut = cutClassOf(op);
        if ((cut & CUT_NOTED) != 0) {
            if (op == XDO) NOTES.loops.add(s);
            if (op == XPROCD) NOTES.procs.add(s);
            if (op == XEXEC || op == XEPROC) NOTES.procEnds.add(s);
            if (op == XBINTF) ++interfaces;
            if (op == XEINTF) --interfaces;
            if (op == XENDTK) break;
            if (op == XCONTS) contained = true;
        }
        const int t = XIL.NXT[s];
        if (!onList(t)) break;
        if (contained) BITSET(XIL.BITS2[t], BITS2_INTERNAL);
        const int p = s;
        const int pop = op;
        const OpClass pcls = cls;
        s = t;
        op = XIL.OPR[t];
        cls = classOf(op);
        // The common case: the previous statement has no targets and this
        // one opens no SELECT.
        if ((cut & CUT_AFTER) == 0 && op != XSLCT) {
            if (generalLeader(p, pop, pcls, t, op, cls, interfaces)) {
                if (!room(1)) return fail();
                closeAt(p);
                newBlock(t);
            }
            continue;
        }
        if (const int k = (pcls & OC_MULTI) != 0 && XIL.CD[p] > 0 ? listedTargets(p) : 0; k > 0) {
            if (!room(k)) return fail();
            closeAt(p);
            for (int i = 1; i < k; ++i) {
                const int pb = newBlock(p);
                BBT.LAST[pb] = p;
            }
            newBlock(t);
        } else if (op == XSLCT && XIL.P2[t] > 0) {
            const int k = XIL.P2[t];
            if (!room(k)) return fail();
            BBT.LAST[FLW.BBCNT] = p;
            for (int i = 0; i < k; ++i) {
                const int pb = newBlock(t);
                BBT.LAST[pb] = t;
                // A branch to the SELECT (a loop's back edge) enters its
                // first test.
                if (i == 0) {
                    setBlock(t, pb);
                    preset = t;
                }
            }
        } else if ((pop == XREAD || pop == XWRITE) && XIL.CD[p] != 0) {
            if (!room(2)) return fail();
            closeAt(p);
            if (ioSecondTarget(XIL.CD[p]) != 0) {
                const int pb = newBlock(p);
                BBT.LAST[pb] = p;
            }
            newBlock(t);
        } else if ((pcls & OC_FILE) != 0 && XIL.CD[p] > 0) {
            if (!room(1)) return fail();
            closeAt(p);
            newBlock(t);
        } else if (generalLeader(p, pop, pcls, t, op, cls, interfaces)) {
            if (!room(1)) return fail();
            closeAt(p);
            newBlock(t);
        }
    }
    clearBlocksFrom(onList(last) ? XIL.NXT[last] : 0);
    closeAt(last);
    BBT.seqedRising = true;
    for (int b = 1; b <= FLW.BBCNT; ++b) {
        BBT.SEQBG[b] = onList(BBT.FIRST[b]) ? SEQ(BBT.FIRST[b]) : 0;
        BBT.SEQED[b] = onList(BBT.LAST[b]) ? SEQ(BBT.LAST[b]) : 0;
        if (b > 1 && BBT.SEQED[b] < BBT.SEQED[b - 1]) BBT.seqedRising = false;
    }
    return true;
}

// ---------------------------------------------------------------------------
// Successors.

struct ProcTable {
    int sym[GF_PROCEDURES + 1] = {};
    int block[GF_PROCEDURES + 1] = {};
    int count = 0;
};

ProcTable PROCS;

// The loop count string of a loop as its stride/offset id (equal strings
// share one id).
int countOf(int L) { return doSlot(L) ? DO(VL, L) : 0; }

bool constantPositiveCount(int L) {
    const SotbView v = sotbView(countOf(L));
    const std::int32_t *tok = v.tok, *pnt = v.pnt;
    const int n = v.n;
    return n == 1 && tok[1] == NCONST && ctIsInt(pnt[1]) && ctValue(pnt[1]) > 0;
}

int loopAfter(int e) {
    const int x = onList(e) ? XIL.NXT[e] : 0;
    return opr(x) == XDO ? XIL.P1[x] : 0;
}

bool sameCount(int a, int b) { return doSlot(a) && doSlot(b) && countOf(a) > 0 && countOf(a) == countOf(b); }

// Loop b follows loop a with the same count string, and nothing in a may
// change a variable of that string: a zero-trip a then means a zero-trip b.
bool chainable(int a, int b) {
    if (!sameCount(a, b)) return false;
    const SotbView v = sotbView(countOf(a));
    const std::int32_t *tok = v.tok, *pnt = v.pnt;
    const int n = v.n;
    int names[64] = {};
    int count = 0;
    for (int k = 1; k <= n; ++k) {
        if (tok[k] != NIDENT) continue;
        if (count >= 64 || pnt[k] < 1 || pnt[k] > SYM_MAX || SYM.Equv[pnt[k]] != 0) return false;
        names[count++] = pnt[k];
    }
    if (count == 0) return true;
    auto named = [&](int sym) {
        for (int k = 0; k < count; ++k)
            if (names[k] == sym) return true;
        return false;
    };
    const int first = DO(XST, a), last = DO(XED, a);
    for (int e = first, g = 0; onList(e) && g <= XILT_MAX; e = XIL.NXT[e], ++g) {
        const int op = XIL.OPR[e];
        if (op == XCALL || op == XREAD || op == XDECOD || op == XINQRE || op == XASSNL || op == XPASGN) return false;
        if ((op == XDO) && doSlot(XIL.P1[e]) && named(DO(INDX, XIL.P1[e]))) return false;
        if (op == XASSGN || op == XVASGN) {
            int start = 0, len = 0;
            EXPGET(XIL.P1[e], start, len);
            if (len >= 1 && EXPTAB.TOK[start] == NIDENT && named(EXPTAB.PNT[start])) return false;
        }
        if (e == last) break;
    }
    return true;
}

// A loop condition (a stride/offset string) that is the constant .TRUE.
bool constantTrue(int id) {
    const SotbView v = sotbView(id);
    const std::int32_t *tok = v.tok, *pnt = v.pnt;
    const int n = v.n;
    return n == 1 && tok[1] == NCONST && pnt[1] == CT_TRUE;
}

// The exit edge of a loop header block.
int exitEdge(int s) {
    const int op = XIL.OPR[s];
    const int L = op == XBGNSB ? XIL.P2[s] : XIL.P1[s];
    if (op == XBGNSB) {
        if (constantPositiveCount(L)) return 0;
        for (int e = XIL.NXT[s], g = 0; onList(e) && g <= XILT_MAX; e = XIL.NXT[e], ++g)
            if (XIL.OPR[e] == XENDSB && XIL.P1[e] == L) return blockOf(XIL.NXT[e]);
        return 0;
    }
    if (!doSlot(L) || !onList(DO(XED, L))) return 0;
    const int after = XIL.NXT[DO(XED, L)];
    const int f = BBT.FIRST[blockOf(after)];
    if (opr(f) == XCASE || opr(f) == XDFLT) return blockOf(XIL.P2[f]);
    if (op == XDO) {
        if (constantPositiveCount(L)) return 0;
        const int before = XIL.LST[s];
        if (opr(before) == XENDDO && chainable(XIL.P1[before], L)) return 0;
        int cur = L;
        for (int g = 0; g <= DOTB_MAX; ++g) {
            const int next = loopAfter(DO(XED, cur));
            if (!chainable(cur, next) || !onList(DO(XED, next))) break;
            cur = next;
        }
        return blockOf(XIL.NXT[DO(XED, cur)]);
    }
    if (op == XDOWHL && constantTrue(DO(END, L))) return 0;
    return blockOf(after);
}

// The block holding the XENDIF at the end of the chain of branches from f.
bool endOfIf(int f, int& block) {
    int e = f;
    for (int g = 0; onList(e) && g <= XILT_MAX; ++g) {
        if (XIL.OPR[e] == XENDIF) {
            block = blockOf(e);
            return true;
        }
        if (XIL.OPR[e] != XELSE && XIL.OPR[e] != XELSIF) return false;
        e = XIL.CD[e];
    }
    return false;
}

bool setSuccessors() {
    PROCS.count = 0;
    for (int k = 0; k < NOTES.procs.count; ++k) {
        const int e = NOTES.procs.entry[k];
        if (PROCS.count >= GF_PROCEDURES) dropGraph("GFBB4");
        ++PROCS.count;
        PROCS.sym[PROCS.count] = XIL.P1[e];
        PROCS.block[PROCS.count] = blockOf(e);
    }
    const int n = FLW.BBCNT;
    for (int b = 1; b <= n; ++b) BBT.LSCSR[b] = BBT.RSCSR[b] = 0;
    int loops[DOTB_MAX + 1];  // read only up to depth
    int depth = 0;
    auto fail = [] {
        MESOUT(MSG_T, 41, "GFBB4", -1);
        return false;
    };
    for (int b = 1; b <= n; ++b) {
        const int s = BBT.LAST[b];
        if (!onList(s) || s > xilCount()) return fail();
        const int next = b + 1;
        const int op = XIL.OPR[s];
        switch (op) {
            case XGOTO: BBT.LSCSR[b] = blockOf(XIL.CD[s]); break;
            case XTHEN: case XELSIF: case XIFGO:
                BBT.LSCSR[b] = next;
                BBT.RSCSR[b] = blockOf(XIL.CD[s]);
                break;
            case XSTOP: case XRETRN: case XCONTS: case XEPROC: break;
            case XDO: case XDOWHL: case XDOFVR: case XDOUNT: case XBGNSB: {
                if (depth < DOTB_MAX) loops[++depth] = op == XBGNSB ? XIL.P2[s] : XIL.P1[s];
                BBT.LSCSR[b] = next;
                BBT.RSCSR[b] = exitEdge(s);
                break;
            }
            case XENDDO: {
                if (depth > 0) --depth;
                const int L = XIL.P1[s];
                const int xst = doSlot(L) ? DO(XST, L) : 0;
                if (opr(xst) == XDOFVR) {
                    BBT.LSCSR[b] = blockOf(xst);
                } else {
                    BBT.LSCSR[b] = next;
                    BBT.RSCSR[b] = opr(xst) == XDO ? blockOf(XIL.NXT[xst]) : blockOf(xst);
                }
                break;
            }
            case XENDSB: {
                if (depth > 0) --depth;
                BBT.LSCSR[b] = next;
                for (int e = XIL.LST[s], g = 0; onList(e) && g <= XILT_MAX; e = XIL.LST[e], ++g)
                    if (XIL.OPR[e] == XBGNSB && XIL.P2[e] == XIL.P1[s]) {
                        BBT.RSCSR[b] = blockOf(XIL.NXT[e]);
                        break;
                    }
                break;
            }
            case XENTRY:
                if (b > 1 && BBT.LSCSR[b - 1] == b) BBT.LSCSR[b - 1] = b + 1;
                BBT.LSCSR[b] = next;
                break;
            case XREAD: case XWRITE:
                if (XIL.CD[s] == 0) {
                    BBT.LSCSR[b] = next;
                } else if (BBT.LSCSR[b] == 0) {
                    BBT.LSCSR[b] = next;
                    BBT.RSCSR[b] = blockOf(ioFirstTarget(XIL.CD[s]));
                    if (ioSecondTarget(XIL.CD[s]) != 0 && next <= n) {
                        BBT.LSCSR[next] = b + 2;
                        BBT.RSCSR[next] = blockOf(ioSecondTarget(XIL.CD[s]));
                    }
                }
                break;
            case XCYCLE: case XLEAVE: {
                const int L = XIL.P1[s] > 0 ? XIL.P1[s] : (depth > 0 ? loops[depth] : 0);
                const int xed = doSlot(L) ? DO(XED, L) : 0;
                BBT.LSCSR[b] = op == XCYCLE ? blockOf(xed) : blockOf(onList(xed) ? XIL.NXT[xed] : 0);
                break;
            }
            case XSLCT: {
                if (BBT.LSCSR[b] != 0) break;
                const int k = XIL.P2[s];
                if (k == 0) {
                    BBT.LSCSR[b] = next;
                    break;
                }
                bool deflt = false;
                for (int c = XIL.CD[s], g = 0; (opr(c) == XCASE || opr(c) == XDFLT) && g <= XILT_MAX; c = XIL.CD[c], ++g)
                    if (opr(c) == XDFLT) deflt = true;
                int c = XIL.CD[s];
                for (int i = 0; i < k && b + i <= n; ++i) {
                    if (i < k - 1) {
                        BBT.LSCSR[b + i] = b + i + 1;
                        BBT.RSCSR[b + i] = blockOf(c);
                        c = XIL.CD[c];
                    } else {
                        BBT.LSCSR[b + i] = blockOf(c);
                        BBT.RSCSR[b + i] = deflt ? 0 : blockOf(XIL.P2[c]);
                    }
                }
                break;
            }
            default:
                if (multiBranch(op) && XIL.CD[s] > 0) {
                    if (BBT.LSCSR[b] != 0) break;
                    const int k = targetCount(s);
                    for (int i = 0; i < k && b + i <= n; ++i) {
                        BBT.LSCSR[b + i] = b + i + 1;
                        const int t = blockOf(targetAt(s, i));
                        BBT.RSCSR[b + i] = t == b + i + 1 ? 0 : t;
                    }
                } else if (fileStatement(op) && XIL.CD[s] > 0) {
                    BBT.LSCSR[b] = next;
                    BBT.RSCSR[b] = blockOf(XIL.CD[s]);
                } else {
                    BBT.LSCSR[b] = next;
                    if (op == XCALL)
                        for (int k = 1; k <= PROCS.count; ++k)
                            if (PROCS.sym[k] >= 1 && PROCS.sym[k] <= SYM_MAX && XIL.P1[s] == SYM.Actv[PROCS.sym[k]])
                                BBT.RSCSR[b] = PROCS.block[k];
                }
                break;
        }
        // Falling through into another branch of a block IF or a CASE.
        if (b < n && BBT.LAST[b] != BBT.LAST[b + 1] && (BBT.LSCSR[b] == b + 1 || BBT.LSCSR[b] == 0)) {
            const int f = BBT.FIRST[b + 1];
            if (opr(f) == XELSE || opr(f) == XELSIF) {
                int end = 0;
                if (!endOfIf(f, end)) {
                    RUN.GIVEUP = true;
                    return false;
                }
                BBT.LSCSR[b] = end;
            } else if (op != XSLCT && (opr(f) == XCASE || opr(f) == XDFLT) && BBT.LSCSR[b] == b + 1) {
                BBT.LSCSR[b] = blockOf(XIL.P2[f]);
            }
        }
    }
    if (n > 0) {
        for (int b = 1; b <= n; ++b) {
            if (BBT.LSCSR[b] > n) BBT.LSCSR[b] = 0;
            if (BBT.RSCSR[b] > n) BBT.RSCSR[b] = 0;
        }
        if (BBT.LSCSR[n] == 0 && BBT.RSCSR[n] != 0) {
            BBT.LSCSR[n] = BBT.RSCSR[n];
            BBT.RSCSR[n] = 0;
        }
    }
    return true;
}

// ---------------------------------------------------------------------------
// Flags, loop chains, predecessors.

void markCalls() {
    for (int b = 1; b <= FLW.BBCNT; ++b) BBT.XTRNL[b] = 0;
    for (int k = 0; k < NOTES.calls.count; ++k) {
        const int b = blockOf(NOTES.calls.entry[k]);
        if (b >= 1 && b <= FLW.BBCNT) BBT.XTRNL[b] = 1;
    }
}

void loopChains() {
    for (int i = 0; i < NOTES.loops.count; ++i) {
        const int e = NOTES.loops.entry[i];
        const int b = blockOf(e);
        if (b < 1 || BBT.RSCSR[b] == 0) continue;
        int cur = XIL.P1[e];
        int listed[GF_LOOP_CHAIN + 1];  // read only up to count
        int count = 0;
        while (doSlot(cur) && onList(DO(XED, cur)) && count < GF_LOOP_CHAIN) {
            const int next = loopAfter(DO(XED, cur));
            if (!chainable(cur, next) || !onList(DO(XED, next))) break;
            listed[++count] = next;
            cur = next;
        }
        if (count == 0) continue;
        BBT.RSCSR[b] = blockOf(XIL.NXT[DO(XED, listed[count])]);
        for (int k = 1; k <= count; ++k) {
            const int x = blockOf(DO(XST, listed[k]));
            if (x >= 1) BBT.RSCSR[x] = 0;
        }
    }
}

bool predecessors() {
    const int n = FLW.BBCNT;
    for (int b = 1; b <= n; ++b) {
        BBT.NPRED[b] = 0;
        BBT.PRDBLK[b] = BBT.PNEXT[b] = 0;
    }
    BBT.predCount = n;
    for (int b = 1; b <= n; ++b) {
        for (int t : {BBT.LSCSR[b], BBT.RSCSR[b]}) {
            if (t < 1 || t > n) continue;
            if (BBT.NPRED[t] == 0) {
                BBT.PRDBLK[t] = b;
                BBT.PNEXT[t] = 0;
            } else {
                if (BBT.predCount >= PRED_MAX) {
                    MESOUT(MSG_W, 30, "PRED", -1);
                    FLW.BBCNT = 0;
                    return false;
                }
                const int p = ++BBT.predCount;
                BBT.high = std::max(BBT.high, p);
                BBT.PRDBLK[p] = b;
                BBT.PNEXT[p] = BBT.PNEXT[t];
                BBT.PNEXT[t] = p;
            }
            ++BBT.NPRED[t];
        }
    }
    return true;
}

void unlinkPredecessor(int t, int j) {
    if (t < 1 || t > FLW.BBCNT || BBT.NPRED[t] == 0) return;
    if (BBT.PRDBLK[t] == j) {
        const int second = BBT.PNEXT[t];
        if (second != 0) {
            BBT.PRDBLK[t] = BBT.PRDBLK[second];
            BBT.PNEXT[t] = BBT.PNEXT[second];
        } else {
            BBT.PRDBLK[t] = 0;
        }
    } else {
        for (int p = t, g = 0; BBT.PNEXT[p] != 0 && g <= PRED_MAX; p = BBT.PNEXT[p], ++g)
            if (BBT.PRDBLK[BBT.PNEXT[p]] == j) {
                BBT.PNEXT[p] = BBT.PNEXT[BBT.PNEXT[p]];
                break;
            }
    }
    --BBT.NPRED[t];
}

void cutInternalProcedures() {
    for (bool changed = true; changed;) {
        changed = false;
        int exec = 0;
        for (int k = 0; k < NOTES.procEnds.count; ++k) {
            const int e = NOTES.procEnds.entry[k];
            if (XIL.OPR[e] == XEXEC) exec = blockOf(e);
            if (XIL.OPR[e] != XEPROC) continue;
            for (int j = exec + 2; j <= blockOf(e) && j <= FLW.BBCNT; ++j) {
                // The block's first statement: the numbers were just made
                // afresh, one for each statement.
                if (j < 1 || BBT.NPRED[j] != 0 || (BBT.SEQBG[j] >= 1 && opr(BBT.FIRST[j]) == XENTRY)) continue;
                if (BBT.LSCSR[j] == 0 && BBT.RSCSR[j] == 0) continue;
                if (BBT.LSCSR[j] != 0) unlinkPredecessor(BBT.LSCSR[j], j);
                if (BBT.RSCSR[j] != 0) unlinkPredecessor(BBT.RSCSR[j], j);
                BBT.LSCSR[j] = BBT.RSCSR[j] = 0;
                changed = true;
            }
        }
    }
}

// Steps after the cut; false when the graph was given up.

void loopsWithExits() {
    if (FLW.BBCNT <= 0) return;
    for (int L = DO(NEXT, 1), g = 0; doSlot(L) && g <= DOTB_MAX; L = DO(NEXT, L), ++g) {
        const int a = blockOf(DO(XST, L)), z = blockOf(DO(XED, L));
        if (a < 1 || z < 1) continue;
        for (int b = a + 1; b < z; ++b) {
            const int l = BBT.LSCSR[b], r = BBT.RSCSR[b];
            if (l < a || l > z || (r != 0 && (r < a || r > z))) {
                BITSET(DO(DOBIT4, L), DOBIT4_EARLY_EXIT);
                break;
            }
        }
    }
}

// The statements whose targets CHKBR2 finds, in list order; whole when its
// walk reached the list's end.
constinit EntryList BRANCHES;
int branchScope[XILT_MAX + 1];  // the procedure number of each, read only up to BRANCHES.count
bool branchesWhole = false;
int branchesPast = 0;  // the entry after the unit's end, where the walk stopped

// GO TO L right before label L becomes a no-op, and so does the label when
// that jump is its only way in (noted in removed); false when too many
// labels go.
// GO TOs the last build made no-ops.
int droppedJumps = 0;

// The last GFBBT gave no message, pruned nothing and made no GO TO a
// no-op: on the list it left, a build of mode 2 or 3 makes the same list,
// graph and words again.
bool settled = false;
// The branch check found more labels than its list holds (message 11).
bool labelsFull = false;

bool dropJumpToNext(int e, int* removed, int& count) {
    const int t = XIL.NXT[e];
    if (XIL.OPR[e] != XGOTO || opr(t) != XLABEL || XIL.P1[t] != XIL.P1[e]) return true;
    XIL.OPR[e] = XNOOP;
    ++droppedJumps;
    // The label goes with the jump only when the jump's block is its one
    // predecessor: a jump left in code no longer reached has no block.
    const int b = blockOf(t), from = blockOf(e);
    if (b >= 1 && b <= FLW.BBCNT && BBT.NPRED[b] == 1 && from != 0 && BBT.PRDBLK[b] == from) {
        if (count >= GF_REMOVED_LABELS) {
            MESOUT(MSG_F, 41, "GFDEDGTO", -1);
            return false;
        }
        removed[++count] = XIL.P1[t];
        XIL.OPR[t] = XNOOP;
    }
    return true;
}

// The ASSIGNs of the labels that went become no-ops.
void dropAssignsOf(const int* removed, int count) {
    for (int e = 1, g = 0; onList(e) && g <= XILT_MAX && count > 0; e = XIL.NXT[e], ++g) {
        if (XIL.OPR[e] == XENDTK) break;
        if (XIL.OPR[e] != XASSNL) continue;
        for (int k = 1; k <= count; ++k)
            if (removed[k] == XIL.P1[e]) {
                XIL.OPR[e] = XNOOP;
                break;
            }
    }
}

int REMOVED[GF_REMOVED_LABELS + 1];

// GFDEDGTO over the GO TOs CHKBR2 noted, when the list has not changed
// since: they are the GO TOs of the walk, in its order.
void dropNotedJumpsToNext() {
    if (!branchesWhole) return GFDEDGTO();
    int count = 0;
    for (int k = 0; k < BRANCHES.count; ++k)
        if (!dropJumpToNext(BRANCHES.entry[k], REMOVED, count)) return;
    dropAssignsOf(REMOVED, count);
}

// ---------------------------------------------------------------------------
// The branch check's walk in three steps, so that the dead-code walk of a
// build can take the notes on its way.

// The walk met a full list: 1 the labels', 2 the ASSIGNs'.
int fullList = 0;
// The last entry the walk noted.
int lastNoted = 0;

// The procedure the walk is in: each heading outside INTERFACE blocks opens
// a new number, its END goes back to the host's.
struct ScopeWalk {
    static constexpr int DEPTH = 16;
    int stack[DEPTH] = {};
    int depth = 0, made = 0, interfaces = 0;
    int now() const { return stack[depth]; }
    void step(int op) {
        if (op == XBINTF) ++interfaces;
        if (op == XEINTF && interfaces > 0) --interfaces;
        if (interfaces > 0) return;
        if (op == XPROCD && depth + 1 < DEPTH) stack[++depth] = ++made;
        if (op == XEPROC && depth > 0) --depth;
    }
};
ScopeWalk scopes;

// The branch check's lists emptied for a new walk.
void startBranchCheck() {
    LABELS.clear();
    ASSIGNS.count = 0;
    BRANCHES.count = 0;
    branchesWhole = false;
    MARKS.count = 0;
    marksWhole = false;
    fullList = 0;
    lastNoted = 0;
    scopes = ScopeWalk{};
}

// Notes entry e; false where the walk ends.
bool noteForBranchCheck(int e) {
    lastNoted = e;
    const int op = XIL.OPR[e];
    const OpClass cls = classOf(op);
    // Most statements are none of what the walk looks for.
    if ((cls & (OC_TARGETS | OC_CONSTRUCT | OC_NOTED)) == 0) return true;
    scopes.step(op);
    if ((cls & (OC_TARGETS | OC_CONSTRUCT)) != 0 && e != 1) MARKS.add(e);
    if ((cls & OC_TARGETS) != 0) {
        if (BRANCHES.count <= XILT_MAX) branchScope[BRANCHES.count] = scopes.now();
        BRANCHES.add(e);
    } else if (op == XLABEL) {
        if (LABELS.count >= GF_LABELS) {
            fullList = 1;
            return false;
        }
        ++LABELS.count;
        LABELS.value[LABELS.count] = XIL.P1[e];
        LABELS.entry[LABELS.count] = e;
        LABELS.scope[LABELS.count] = scopes.now();
    } else if (op == XASSNL) {
        if (ASSIGNS.count >= GF_ASSIGNS) {
            fullList = 2;
            return false;
        }
        ++ASSIGNS.count;
        ASSIGNS.label[ASSIGNS.count] = XIL.P1[e];
        ASSIGNS.var[ASSIGNS.count] = XIL.P2[e];
    }
    if (op == XENDTK) {
        branchesPast = XIL.NXT[e];
        return false;
    }
    return true;
}

// After the walk, which stopped at entry e in its g-th step: the full list
// reported, or each branch resolved in list order.
void finishBranchCheck(int e, int g) {
    if (fullList == 1) {
        labelsFull = true;
        MESOUT(MSG_F, 11, "LABL", -1);
        LABELS.clear();
        return;
    }
    if (fullList == 2) dropGraph("ASSIGN");
    if (!onList(e)) branchesPast = 0;
    branchesWhole = BRANCHES.count <= XILT_MAX && (!onList(e) || XIL.OPR[e] == XENDTK);
    // The walks of the construct links start after the list head.
    marksLast = lastNoted;
    marksWhole = branchesWhole && lastNoted != 1 && g <= XILT_MAX;
    // The labels are all known now: each branch is resolved in list order.
    for (int k = 0; k < BRANCHES.count; ++k)
        if (!resolve(BRANCHES.entry[k], branchScope[k])) return;
}

}  // namespace

// ---------------------------------------------------------------------------

void CHKBR2() {
    Trace trace{"CHKBR2"};
    startBranchCheck();
    int e = 1, g = 0;
    for (; onList(e) && g <= XILT_MAX; e = XIL.NXT[e], ++g)
        if (!noteForBranchCheck(e)) break;
    finishBranchCheck(e, g);
}

void GFDEDGTO() {
    Trace trace{"GFDEDGTO", TraceClass::Major};
    int count = 0;
    for (int e = 1, g = 0; onList(e) && g <= XILT_MAX; e = XIL.NXT[e], ++g) {
        if (XIL.OPR[e] == XENDTK) break;
        if (!dropJumpToNext(e, REMOVED, count)) return;
    }
    dropAssignsOf(REMOVED, count);
}

// The steps of the build under their own names; a status set to 1 ends it.

namespace {

// Set by GFBBT between its branch check and the two steps after it, which
// then take the entries that check noted.
bool marksFresh = false;


}  // namespace

void GFBB1(int& status) {
    Trace trace{"GFBB1"};
    if (!linkConstructs(marksFresh && marksWhole)) status = 1;
}

void GFBB2(int& status) {
    Trace trace{"GFBB2"};
    branchesIntoIfs(marksFresh && marksWhole);
    if (RUN.GIVEUP) {
        FLW.BBCNT = 0;
        status = 1;
    }
}

void GFBB3(int& status) {
    Trace trace{"GFBB3"};
    if (!cutBlocks()) status = 1;
}

void GFBB4(int& status) {
    Trace trace{"GFBB4"};
    if (!setSuccessors()) status = 1;
}

void GFBBXL() {
    Trace trace{"GFBBXL"};
    markCalls();
}

void GFBBDO() {
    Trace trace{"GFBBDO"};
    loopChains();
}

void GFBB5(int& status) {
    Trace trace{"GFBB5"};
    if (!predecessors()) status = 1;
}

void GFBB6(int& status) {
    Trace trace{"GFBB6"};
    (void)status;  // the cut itself never fails
    cutInternalProcedures();
}

void GFDOQUIT() {
    Trace trace{"GFDOQUIT"};
    loopsWithExits();
}

namespace {

// Blocks, successors and predecessors of the statement list.
bool blocksAndEdges() {
    int status = 0;
    GFBB3(status);
    if (status == 0) GFBB4(status);
    if (status != 0) return false;
    GFBBXL();
    GFBBDO();
    GFBB5(status);
    if (status == 0) GFBB6(status);
    return status == 0;
}

}  // namespace

void GFBBT(int mode) {
    Trace trace{"GFBBT", TraceClass::Major};
    XIL.XRNGFS = 1;
    XIL.XRNGND = 0;
    FLW.BBCNT = 0;
    RUN.GIVEUP = false;
    settled = false;
    labelsFull = false;
    droppedJumps = 0;
    startBranchCheck();
    int checkEnd = 0, checkStep = 0;
    deleteDeadCode(checkEnd, checkStep);
    auto failed = [] {
        FLW.BBCNT = 0;
        RUN.GIVEUP = true;
    };
    try {
        {
            Trace check{"CHKBR2"};
            finishBranchCheck(checkEnd, checkStep);
        }
        int status = 0;
        // Nothing between the branch check and the two steps changes the list.
        marksFresh = true;
        GFBB1(status);
        if (status == 0 && mode == 1) GFBB2(status);
        marksFresh = false;
        if (status != 0 || !blocksAndEdges()) return failed();
        const bool prune = (mode == 2 && OPT.CONSTPRUNE) || (mode == 1 && OPT.EARLYPRUNE);
        if (mode == 3 || GDS.GENMODE || !prune) {
            // Nothing since the branch check moved or deleted a statement.
            dropNotedJumpsToNext();
            settled = droppedJumps == 0 && !labelsFull && FLW.BBCNT > 0 && !RUN.GIVEUP;
            return;
        }
        if (OPT.DBGMODE && OPT.DBGDMP && OPT.DUMP_K) XILDMP();
        int pruned = 0;
        GFPRUN(pruned);
        if (pruned == 0) return;
        UTRSEQ();
        if (!blocksAndEdges()) return failed();
        GFDEDGTO();
    } catch (const Dropped&) {
        // A full list of the build: warning 30, the unit goes on without a
        // flow graph.
        marksFresh = false;
        FLW.BBCNT = 0;
    }
}

bool holdsGoto() {
    for (int e = 1, g = 0; onList(e) && g <= XILT_MAX; e = XIL.NXT[e], ++g)
        if (XIL.OPR[e] == XGOTO || XIL.OPR[e] == XIFGO) return true;
    return false;
}

bool holdsGotoAfterBranchCheck() {
    if (!branchesWhole) return holdsGoto();
    for (int k = 0; k < BRANCHES.count; ++k)
        if (XIL.OPR[BRANCHES.entry[k]] == XGOTO || XIL.OPR[BRANCHES.entry[k]] == XIFGO) return true;
    // Entries past the unit's end, which the check does not walk.
    for (int e = branchesPast, g = 0; onList(e) && g <= XILT_MAX; e = XIL.NXT[e], ++g)
        if (XIL.OPR[e] == XGOTO || XIL.OPR[e] == XIFGO) return true;
    return false;
}

bool flowDumps() { return OPT.DBGMODE && OPT.DBGDMP && OPT.DUMP_K; }

void flowPassDump(bool all) {
    if (!flowDumps()) return;
    XILDMP();
    if (!all) return;
    EXPDMP(1, EXPTAB.fill - 1);
    DODUMP();
    DMPSO();
}

namespace {

// The use/definition table and loop exits of the blocks just made, with
// the table dumps.
void afterBlocks() {
    GFUD();
    GFDOQUIT();
    if (OPT.DBGMODE && OPT.DBGDMP && OPT.DUMP_K) {
        if (FLW.BBCNT > 0) {
            XILDMP();
            EXPDMP(1, EXPTAB.fill - 1);
        }
        GFDUMP();
        if (FLW.BBCNT > 0) GFDMUD();
    }
}

}  // namespace

void GFBUILD(int mode) {
    Trace trace{"GFBUILD", TraceClass::Major};
    FLW.mode = mode;
    GFBBT(mode);
    afterBlocks();
}

bool blocksSettled() { return settled && FLW.BBCNT > 0; }

bool storeTargetListsAgain() {
    if (!branchesWhole) return false;
    static int targets[XILT_MAX + 1];
    for (int k = 0; k < BRANCHES.count; ++k) {
        const int e = BRANCHES.entry[k];
        const int op = XIL.OPR[e];
        // The branches whose resolve() stores a list (an empty one stores nothing).
        if (!(op == XCGOTO || op == XARTHF || op == XAGOTO || (op == XCALL && XIL.P2[e] > 0)) || XIL.CD[e] <= 0)
            continue;
        int start = 0, len = 0;
        EXPGET(XIL.CD[e], start, len);
        const int n = std::min(len, XILT_MAX);
        for (int j = 0; j < n; ++j) targets[j] = EXPTAB.TOK[start + j];
        XIL.CD[e] = storeTargets(targets, n);
    }
    return true;
}

void rebuildOnSettledBlocks() {
    // Traced runs list every routine the full build enters.
    if (!blocksSettled() || traceWanted(TraceClass::Ordinary) || traceWanted(TraceClass::Major)) return GFBUILD(3);
    // The target lists a build would store again, in its order, so that the
    // expression table and the branches' lists are the ones a build leaves.
    if (!storeTargetListsAgain()) return GFBUILD(3);
    Trace trace{"GFBUILD", TraceClass::Major};
    FLW.mode = 3;
    // What GFBBT sets before it builds.
    XIL.XRNGFS = 1;
    XIL.XRNGND = 0;
    RUN.GIVEUP = false;
    afterBlocks();
}

}  // namespace zolt
