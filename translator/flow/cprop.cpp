/*
 * Replaces integer scalars by constants in the operands of statements and in the strings of loops.
 * GCPROP takes DATA values first, then walks the statements in order; for an assignment whose
 * right side folds to a constant, GCPTRF follows the flow graph from the definition and GCPSUB
 * edits the statements its uses stand in. The variable, the constant and the permission to delete
 * are shared through CP, so they must be set before the lower routines run. Replacing and deleting
 * are separate decisions: a use that has to stay clears deleteOk, while replacements already made
 * remain.
 */
#include "flow/cprop.h"

#include <cstdint>
#include <cstring>
#include <vector>

#include "core/bits.h"
#include "flow/bbtab.h"
#include "core/ctab.h"
#include "core/dotb.h"
#include "core/exptab.h"
#include "core/intrtab.h"
#include "core/msg.h"
#include "core/options.h"
#include "core/runstate.h"
#include "core/symbits.h"
#include "core/symtab.h"
#include "core/tokens.h"
#include "core/trace.h"
#include "core/types.h"
#include "flow/udtab.h"
#include "core/xil.h"
#include "expr/evcexp.h"
#include "expr/expcln.h"
#include "expr/sotb.h"
#include "flow/flowgraph.h"
#include "flow/flowquery.h"
#include "flow/seqmap.h"

namespace zolt {

namespace {

// Tested before a statement is edited, and one statement can add several expressions after the
// test, so room must remain above this limit.
constexpr int EXPTAB_LIMIT = 92136;  // the propagation stops here
constexpr int TOKENS_MAX = 2500;
constexpr int CLEAN_MAX = 100;       // longer results are not simplified
constexpr int TK_LOC = 124;
constexpr int PHASE_POST = 50;

// deleteOk is set afresh for each symbol or definition and after that only cleared while its uses
// are visited; changed stays set until the next GCPROP.
struct State {
    int var = 0;
    int constant = 0;
    bool deleteOk = false;
    bool changed = false;
};

State CP;

// The sign of LINK marks a definition and its low 16 bits give the symbol's next entry, which is
// why chain walks mask it with 0xffff.
bool definition(int e) { return UDT.LINK[e] < 0; }
bool argument(int e) { return BITTST(UDT.ARG[e], UDA_ACTUAL); }

// Variables that a callee or other code may reach without an entry in the table. For these a block
// with XTRNL set stops the propagation; for the others it is passed like any block.
bool exposed(int v) {
    return symBit(1, v, BS1MODSY) || symBit(3, v, BS3DUMAR) || symBit(4, v, BS4IPREF) || SYM.St[v] == 2 ||
           SYM.St[v] == 4;
}

// Tokens of a call whose arguments a procedure may change.
bool callToken(int t) {
    return t == TK_FUNCREF || t == TK_SFREF || t == TK_PROCREF || t == TK_LOC || t == TK_BINDEFOP ||
           t == TK_UNDEFOP || t == TK_USERKEY;
}

// The buffers are 1-based and zeroed past the tokens, so reading tok[k + 1] at k = n is valid.
// False covers an id below 1, an empty expression and one of more than 2500 tokens.
bool load(int id, std::vector<std::int32_t>& tok, std::vector<std::int32_t>& pnt, int& n) {
    n = 0;
    if (id < 1) return false;
    int start = 0, len = 0;
    EXPGET(id, start, len);
    if (len < 1 || len > TOKENS_MAX) return false;
    tok.assign(static_cast<std::size_t>(TOKENS_MAX) + 3, 0);
    pnt.assign(static_cast<std::size_t>(TOKENS_MAX) + 3, 0);
    EXPOUT(id, tok.data(), pnt.data(), n);
    return n == len;
}

void note(int number) {
    if (OPT.FLOWNOTES) MESOUT(MSG_N, number, " ", CP.var);
}

// The intrinsic functions a constant right side may hold.
bool foldableIntrinsic(int t) {
    if (t == NIABS || t == NABS || t == NISIGN || t == NSIGN || t == NMOD || t == NAMOD) return true;
    if (t >= 64 && t <= 75) return true;
    if (t <= F90_ID_BASE || t > F90_SPECIFIC_LAST) return false;
    static const char* const names[] = {"ABS",  "SIGN", "MOD",  "MAX",  "MIN",  "AMAX0", "AMAX1", "AMIN0", "AMIN1",
                                        "AMOD", "FLOAT", "IABS", "IFIX", "ISIGN", "MAX0", "MAX1", "MIN0", "MIN1"};
    for (int r = 1; r <= F90_ROWS; ++r) {
        if (F90TAB[r].id != t) continue;
        for (const char* n : names)
            if (std::strcmp(F90TAB[r].name, n) == 0) return true;
        // The first row with the id settles the answer, so a name missing from the list ends the
        // search.
        return false;
    }
    return false;
}

// The constant an integer right side evaluates to; 0 when it is none.
int constantOf(int id) {
    std::vector<std::int32_t> tok, pnt;
    int n = 0;
    if (!load(id, tok, pnt, n)) return 0;
    // A lone constant is returned whatever its type; GCPROP tests ctIsInt before it uses the
    // result.
    if (n == 1) return tok[1] == NCONST ? pnt[1] : 0;
    for (int k = 1; k <= n; ++k) {
        const int t = tok[k];
        if (t == NCONST) {
            // One operand that is not an integer rejects the whole expression, even where the
            // total would be whole, as in 2.5*2.
            if (!ctIsInt(pnt[k])) return 0;
            continue;
        }
        if (t == NPLUS || t == NMINUS || t == NTIMES || t == NDIVID || t == NEXPON || t == NUMNUS ||
            t == TK_ARGCOUNT || foldableIntrinsic(t))
            continue;
        return 0;
    }
    // The evaluator works on copies closed by NEOL at n + 1. For K = 3*4 the three tokens pass the
    // loop above, and the result is the table position of the constant 12, not the number 12.
    std::vector<int> t(tok.begin(), tok.begin() + n + 2), p(pnt.begin(), pnt.begin() + n + 2);
    t[static_cast<std::size_t>(n) + 1] = NEOL;
    p[static_cast<std::size_t>(n) + 1] = 0;
    int result = 0, mode = EVC_RPN;
    EVCEXP(t.data(), p.data(), 1, result, mode);
    return mode > 0 && result > 0 ? result : 0;
}

// A variable the propagation may take as the target of an assignment.
bool candidate(int v) {
    // The lower bound also turns away the 0 that firstSymbolOf returns when the target is not one
    // plain name.
    if (v < 2 || v > SYM.SYMCNT || SYM.Kd[v] != KSCA || SYM.Ty[v] != TINT) return false;
    if (SYM.Strcu[v] >= 1) return false;
    if (!symBit(4, v, BS4ZLTID) && (symBit(2, v, BS2PNTRD) || symBit(3, v, BS3PTSTR))) return false;
    if (symBit(4, v, BS4F77PTR20) || symBit(2, v, BS2PTDAT) || symBit(5, v, BS5IMPDO) || symBit(2, v, BS2NMLST))
        return false;
    // Storage shared with another name could change without any entry under v.
    return SYM.Equv[v] == 0;
}

int firstSymbolOf(int id) {
    std::vector<std::int32_t> tok, pnt;
    int n = 0;
    if (!load(id, tok, pnt, n) || n != 1 || tok[1] != NIDENT) return 0;
    return pnt[1];
}

// The statements by sequence number of the last build, and those written
// back as INCLUDE lines (kept include files), which no rewrite may touch.
StatementsBySeq bySeq;
std::vector<std::uint8_t> included;

// The depth is adjusted before the mark is stored, so the opening statement is marked and the one
// closing the outermost include is not: XINCLD, a statement and XNDINC get 1, 1, 0. The map must
// be rebuilt for each propagation, because uses are found by sequence number.
void mapStatements() {
    bySeq.clear();
    included.assign(XILT_MAX + 1, 0);
    int depth = 0;
    for (int e = 1, g = 0; xilSlot(e) && g <= XILT_MAX; e = XIL.NXT[e], ++g) {
        if (OPT.KEEPINCLUDE && XIL.OPR[e] == XINCLD) ++depth;
        if (OPT.KEEPINCLUDE && XIL.OPR[e] == XNDINC && depth > 0) --depth;
        included[static_cast<std::size_t>(e)] = depth > 0 ? 1 : 0;
        bySeq.note(e);
    }
}

int statementOf(int seq) { return bySeq.at(seq); }

bool full() { return EXPTAB.fill >= EXPTAB_LIMIT; }

// A use substituted; false when the expression table is full.
bool substituteUse(int e) {
    if (full()) return false;
    const int x = statementOf(UDT.LINE[e]);
    // A use that may not be edited still counts as handled: the walk goes on and only the
    // definition has to stay.
    if (x == 0 || included[static_cast<std::size_t>(x)] != 0) {
        CP.deleteOk = false;
        return true;
    }
    GCPSUB(x);
    return true;
}

}  // namespace

// The first pass only looks for the variable and for calls, the second edits a private copy of the
// tokens. The id changes only once the new token list has an entry in the table, so a failed
// EXPADD leaves the statement as it was and keeps the definition.
void SBCNEX(int& id, bool list) {
    std::vector<std::int32_t> tok, pnt;
    int n = 0;
    if (!load(id, tok, pnt, n)) {
        // An expression that cannot be read may still hold the variable.
        CP.deleteOk = false;
        return;
    }
    bool present = false, calls = false;
    for (int k = 1; k <= n; ++k) {
        present = present || (tok[k] == NIDENT && pnt[k] == CP.var);
        calls = calls || callToken(tok[k]);
    }
    if (!present) return;
    if (calls) {
        // A procedure may change what it is given: the variable stays.
        CP.deleteOk = false;
        return;
    }
    bool changed = false;
    int depth = 0, itemStart = 1;
    for (int k = 1; k <= n; ++k) {
        const int t = tok[k];
        if (t == NLPRN || t == TK_SUBSTR) ++depth;
        if (t == NRPRN) --depth;
        if (list && depth == 0 && t == NCOMMA) itemStart = k + 1;
        if (t != NIDENT || pnt[k] != CP.var) continue;
        // In an argument list K, K+1 with K = 5, the first item stays because the callee receives
        // the variable itself, while the K of the second becomes 5. A comma inside parentheses
        // does not begin a new item.
        const bool wholeItem = list && k == itemStart && (k == n || tok[k + 1] == NCOMMA);
        // Inside parentheses the variable stays in any expression, list or not, and its definition
        // stays with it.
        if (depth > 0 || wholeItem) {
            CP.deleteOk = false;
            continue;
        }
        tok[k] = NCONST;
        pnt[k] = CP.constant;
        changed = true;
        note(252);
    }
    if (!changed) return;
    if (!list && n > 2 && n < CLEAN_MAX) {
        int len = n;
        std::vector<int> t(tok.begin(), tok.begin() + n + 1), p(pnt.begin(), pnt.begin() + n + 1);
        t.resize(static_cast<std::size_t>(TOKENS_MAX) + 3, 0);
        p.resize(static_cast<std::size_t>(TOKENS_MAX) + 3, 0);
        EXPCLN(t.data(), p.data(), len, 0);
        // The simplified form is taken only when it is no longer than the substituted one;
        // otherwise the tokens with the constant put in are stored unsimplified.
        if (len >= 1 && len <= n) {
            for (int k = 1; k <= len; ++k) {
                tok[k] = t[static_cast<std::size_t>(k)];
                pnt[k] = p[static_cast<std::size_t>(k)];
            }
            n = len;
        }
    }
    const int fresh = EXPADD(n, tok.data(), pnt.data());
    if (fresh >= 1) {
        id = fresh;
        CP.changed = true;
    } else {
        CP.deleteOk = false;
    }
}

void SBCNSO(int& id) {
    if (id == 0) return;
    const bool negative = id < 0;
    const int s = negative ? -id : id;
    static int tok[TOKENS_MAX + 3], pnt[TOKENS_MAX + 3];
    int n = 0;
    SOTGET(s, tok, pnt, n);
    if (n < 1 || n > TOKENS_MAX) return;
    bool changed = false;
    // The whole string is searched for calls before any token is replaced, so it is rewritten
    // completely or not at all.
    for (int k = 1; k <= n; ++k) {
        if (callToken(tok[k])) {
            for (int j = 1; j <= n; ++j)
                if (tok[j] == NIDENT && pnt[j] == CP.var) CP.deleteOk = false;
            return;
        }
    }
    for (int k = 1; k <= n; ++k) {
        if (tok[k] != NIDENT || pnt[k] != CP.var) continue;
        tok[k] = NCONST;
        pnt[k] = CP.constant;
        changed = true;
        note(252);
    }
    if (!changed) return;
    const int fresh = SOTADD(n, tok, pnt);
    if (fresh < 1) {
        CP.deleteOk = false;
        return;
    }
    id = negative ? -fresh : fresh;
    CP.changed = true;
}

// P1 and P2 are edited as local copies and written back by one XILMOD, while loop strings are
// edited in place through DO. CP.var and CP.constant must be set by the caller.
void GCPSUB(int e) {
    if (!xilSlot(e)) return;
    int p1 = XIL.P1[e], p2 = XIL.P2[e];
    switch (XIL.OPR[e]) {
        case XASSGN: case XVASGN: {
            std::vector<std::int32_t> tok, pnt;
            int n = 0;
            // A target of one token is the variable being assigned and must remain a name; only a
            // longer target has operands to look at.
            if (load(p1, tok, pnt, n) && n > 1) SBCNEX(p1);
            SBCNEX(p2);
            break;
        }
        case XWHERE: case XIFGO: case XTHEN: case XELSIF: SBCNEX(p1); break;
        case XCALL: SBCNEX(p2, true); break;
        case XCGOTO: SBCNEX(p2); break;
        case XDO: case XDOWHL: case XDOUNT: case XDOFVR: {
            const int L = XIL.P1[e];
            if (!doSlot(L)) {
                CP.deleteOk = false;
                return;
            }
            // The count as entered goes with the rest: passes after this one
            // take the loop's length from it.
            for (int col : {int{STR}, int{END}, int{INC}, int{VL}, DO_COUNT0}) SBCNSO(DO(col, L));
            break;
        }
        // A use in any other kind of statement is not replaced, so the definition must stay.
        default: CP.deleteOk = false; return;
    }
    if (p1 != XIL.P1[e] || p2 != XIL.P2[e]) {
        XILMOD(e, XIL.OPR[e], p1, p2, XIL.P3[e], XIL.CD[e]);
        setBit(XIL.BITS1[e], BITS1_CONSTANT);
    } else if (XIL.OPR[e] == XDO || XIL.OPR[e] == XDOWHL || XIL.OPR[e] == XDOUNT || XIL.OPR[e] == XDOFVR) {
        // Edits made in the loop table leave P1 and P2 equal, so a loop is marked here whether or
        // not one of its strings changed.
        setBit(XIL.BITS1[e], BITS1_CONSTANT);
    }
}

// Suppose block 1 is the entry and branches to 2 and 3, both lead to 4, and K = 5 stands in 2.
// From 4 the walk ends well at 2 but goes through 3 to 1, which has no predecessor, so K in 4 is
// not replaced.
bool GCPTRB(int use, int def) {
    if (use == def) return false;
    const int v = CP.var;
    const bool open = exposed(v);
    bool failed = false;
    const int w = GFBACK(use, [&](int b) {
        if (b == def) return WALK_END;
        if (open && BBT.XTRNL[b] != 0) {
            failed = true;
            return WALK_FOUND;
        }
        const int f = BBT.UDPNT[b], n = BBT.NUD[b];
        // The position within the block does not matter: a definition or argument entry anywhere
        // in it lies between the two blocks.
        for (int e = f; n > 0 && e < f + n && e <= UDT.count; ++e)
            if (UDT.SPNT[e] == v && (definition(e) || argument(e))) {
                failed = true;
                return WALK_FOUND;
            }
        if (BBT.NPRED[b] == 0) {
            failed = true;
            return WALK_FOUND;
        }
        return WALK_GO;
    });
    // A use block without predecessors has no backward path to test, so an undisturbed walk proves
    // nothing there.
    return w == 0 && !failed && BBT.NPRED[use] != 0;
}

// Handles the rest of the definition's own block, then the blocks after it, then the deletion.
// Uses are replaced as they are met, and each replacement is valid on its own, so a problem found
// later costs only the deletion. An early return likewise leaves the assignment in place.
void GCPTRF(int d, int& stop, bool mode) {
    const int v = CP.var;
    const int b = UDT.BBLK[d];
    CP.deleteOk = RUN.PHASE != PHASE_POST;
    if (b < 1 || b > FLW.BBCNT) return;
    const bool open = exposed(v);
    if (open && BBT.XTRNL[b] != 0) return;
    auto outlives = [&] {
        return symBit(3, v, BS3FNNTR) || symBit(1, v, BS1DATA) || symBit(1, v, BS1MODSY) || SYM.St[v] != 1;
    };
    const int f = BBT.UDPNT[b], n = BBT.NUD[b];
    // A use before the definition in its own block may be reached round a
    // loop, where the walk does not enter the block again.
    for (int e = f; e < d; ++e)
        if (UDT.SPNT[e] == v && (!definition(e) || argument(e))) CP.deleteOk = false;
    bool ended = false;
    for (int e = d + 1; e < f + n && e <= UDT.count && !ended; ++e) {
        if (UDT.SPNT[e] != v) continue;
        // The procedure may have changed the argument, so nothing after this point can rely on the
        // constant.
        if (argument(e)) return;
        if (definition(e)) {
            // The new definition hides the old value from every later block, so the walk is not
            // needed and the old assignment may still be deleted.
            ended = true;
            break;
        }
        if (!substituteUse(e)) {
            stop = 1;
            return;
        }
    }
    if (!ended) {
        if (BBT.LSCSR[b] == 0 && BBT.RSCSR[b] == 0) {
            // At the end of the unit a value that can be read afterwards keeps its assignment even
            // when no use is left inside.
            if (outlives()) CP.deleteOk = false;
        } else {
            bool abandon = false;
            const int w = GFWALK(b, [&](int x) {
                if (open && BBT.XTRNL[x] != 0) {
                    abandon = true;
                    return WALK_FOUND;
                }
                const int xf = BBT.UDPNT[x], xn = BBT.NUD[x];
                for (int e = xf; xn > 0 && e < xf + xn && e <= UDT.count; ++e) {
                    if (UDT.SPNT[e] != v) continue;
                    // The use may also see another value, so it keeps the variable and the path
                    // ends here. Other paths are still followed and their uses can be replaced.
                    if (argument(e) || (!definition(e) && !GCPTRB(x, b))) {
                        CP.deleteOk = false;
                        return WALK_END;
                    }
                    // Entries are scanned in order, so uses ahead of this redefinition have
                    // already been handled.
                    if (definition(e)) return WALK_END;
                    if (!substituteUse(e)) {
                        stop = 1;
                        return WALK_FOUND;
                    }
                }
                if (BBT.LSCSR[x] == 0 && BBT.RSCSR[x] == 0 && outlives()) CP.deleteOk = false;
                return WALK_GO;
            });
            if (abandon) return;
            // An incomplete walk may have missed uses, so the whole propagation ends without
            // deleting.
            if (w < 0) {
                stop = 1;
                CP.deleteOk = false;
            }
            if (stop != 0) return;
        }
    }
    const int x = statementOf(UDT.LINE[d]);
    if (CP.deleteOk && mode && x != 0 && !symBit(3, v, BS3INLOC) && (!OPT.COPYTHRU || symBit(2, v, BS2NDDCL))) {
        note(253);
        XILDEL(x);
        CP.changed = true;
    }
}

// Gives a position in the constant table, and 0 for a symbol out of range, so callers need no
// check of their own. A symbol in a NAMELIST or sharing storage is refused, because it can get a
// value without a plain assignment.
int dataConstant(int s) {
    if (s < 2 || s > SYM.SYMCNT || s > SYM_MAX) return 0;
    if (symBit(2, s, BS2NMLST) || SYM.Equv[s] != 0 || SYM.Ty[s] != TINT || !symBit(1, s, BS1DATA) ||
        SYM.Kd[s] != KSCA || (SYM.St[s] != 1 && SYM.St[s] != 3))
        return 0;
    const int value = SYM.Ptkd[s];
    if (value < 1 || !ctIsInt(value) || UTISUD(s, -1, -1, -1)) return 0;
    return value;
}

bool GCPROP(bool mode) {
    Trace trace{"GCPROP", TraceClass::Major};
    // Clears what an earlier propagation left, above all changed, which is the return value.
    CP = State{};
    if (FLW.BBCNT <= 0) return false;
    mapStatements();

    // DATA-initialised integers never defined in the executable part.
    for (int s = 2; s <= SYM.SYMCNT && s <= SYM_MAX; ++s) {
        const int value = dataConstant(s);
        const int head = SYM.Globl[s];
        if (value < 1 || head < 1 || head > UDTAB_MAX - 1) continue;
        CP.var = s;
        CP.constant = value;
        CP.deleteOk = true;
        for (int e = head, g = 0; e >= 1 && e <= UDT.count && g <= UDTAB_MAX; e = UDT.LINK[e] & 0xffff, ++g) {
            // When the table is full the rest of the chain is still walked but nothing is
            // replaced, and the initial value stays.
            if (argument(e) || full()) {
                CP.deleteOk = false;
                continue;
            }
            substituteUse(e);
        }
        // The initial value is dropped only when no use is left to need it.
        if (CP.deleteOk && mode && !exposed(s)) SYM.Ptkd[s] = 0;
    }

    // Assignments of constants.
    bool internal = false;
    int guard = 0;
    for (int e = 1, next = 0; xilSlot(e); e = next) {
        // Taken before the work on e, since GCPTRF may delete that statement.
        next = XIL.NXT[e];
        if (++guard > XILT_MAX) {
            MESOUT(MSG_T, 41, "GCPROP", -1);
            break;
        }
        if (RUN.GIVEUP || RUN.SYNERR) break;
        // From here on the statements belong to internal procedures. An assignment there to a
        // variable with Block 0 can still feed constants to its uses but is not deleted.
        if (XIL.OPR[e] == XCONTS) internal = true;
        if (XIL.OPR[e] != XASSGN || SEQ(e) == 0 || lowHalf(XIL.BB[e]) == 0 || included[static_cast<std::size_t>(e)])
            continue;
        const int v = firstSymbolOf(XIL.P1[e]);
        if (!candidate(v)) continue;
        const int c = constantOf(XIL.P2[e]);
        if (c < 1 || !ctIsInt(c)) continue;
        // The definition's entry in the table.
        int d = 0;
        // The symbol's chain holds all its entries, so the right one must be both on this
        // statement's line and a definition; K on the right side of the same line would be a use.
        for (int k = SYM.Globl[v], g = 0; k >= 1 && k <= UDT.count && g <= UDTAB_MAX; k = UDT.LINK[k] & 0xffff, ++g)
            if (UDT.LINE[k] == SEQ(e) && definition(k)) {
                d = k;
                break;
            }
        if (d == 0) continue;
        CP.var = v;
        CP.constant = c;
        // A statement function's body reads the variable where it is called.
        const bool deletable = mode && !(internal && SYM.Block[v] == 0) && !symBit(4, v, BS4SFBDY);
        int stop = 0;
        GCPTRF(d, stop, deletable);
        // A full table or a failed walk would stop the next definition as well.
        if (stop != 0) break;
    }
    if (CP.changed) RUN.UNITCHG = true;
    flowPassDump(true);
    return CP.changed;
}

}  // namespace zolt

namespace zolt {

// Finds the procedure's first and last statement and looks for an entry of the symbol with a
// sequence number in that closed range. With the procedure numbered 40 to 60, an entry at 40 or 60
// counts and one at 61 does not.
void GCPINTSB(int sym, int procedure, int& result) {
    Trace trace{"GCPINTSB"};
    // Where the last search found its procedure: the next one starts there.
    static int from = 1;
    result = 0;
    if (sym < 1 || sym > SYM_MAX || procedure < 1) return;
    if (!xilSlot(from)) from = 1;
    int head = 0;
    // The first pass runs from the remembered statement to the end of the unit; the second starts
    // at the top and finds a procedure that lies before it.
    for (int pass = 0; pass < 2 && head == 0; ++pass) {
        for (int e = pass == 0 ? from : 1, g = 0; xilSlot(e) && g <= XILT_MAX; e = XIL.NXT[e], ++g) {
            if (XIL.OPR[e] == XPROCD && XIL.P1[e] == procedure) {
                head = e;
                break;
            }
            if (XIL.OPR[e] == XENDTK) break;
        }
    }
    if (head == 0) return;
    from = head;
    int end = 0;
    for (int e = XIL.NXT[head], g = 0; xilSlot(e) && g <= XILT_MAX; e = XIL.NXT[e], ++g)
        if (XIL.OPR[e] == XEPROC || XIL.OPR[e] == XENDTK) {
            end = e;
            break;
        }
    if (end == 0) return;
    const int lo = SEQ(head), hi = SEQ(end);
    for (int e = SYM.Globl[sym], g = 0; e >= 1 && e <= UDT.count && g <= UDTAB_MAX; ++g) {
        if (UDT.LINE[e] >= lo && UDT.LINE[e] <= hi) {
            result = 1;
            return;
        }
        const int next = UDT.LINK[e] & 0xffff;
        // An entry linked to itself ends the chain.
        if (next == e) return;
        e = next;
    }
}

}  // namespace zolt
