/*
 * Runs after parsing over two shared tables, the symbols in SYM and the statement entries in XIL.
 * SYMCHK completes function results and reports bad declarations; LOGCHK follows the XIL chain and
 * finds the type of each condition. Both forms of MRKXQREF first mark identifiers expression by
 * expression through MRKXQ and then call markThroughStructures, which spreads those marks and so
 * has to run last.
 */
#include "parser/symchk.h"

#include <vector>

#include "core/dotb.h"
#include "core/msg.h"
#include "core/symbits.h"
#include "core/symtab.h"
#include "core/trace.h"
#include "core/xil.h"
#include "core/options.h"
#include "source/srcread.h"
#include "core/exptab.h"
#include "core/sftb.h"
#include "expr/sotb.h"
#include "core/tokens.h"
#include "expr/typexp.h"
#include "expr/utchex.h"
#include "parser/entryline.h"

namespace zolt {

namespace {

constexpr int MSG_ADJUSTABLE = 484, MSG_DERIVED_USAGE = 441, MSG_LOGICAL = 242;
constexpr int STRING_MAX = 2600;

bool validSymbol(int s) { return s >= 1 && s <= SYM_LAST; }
int lastSymbol() { return SYM.SYMCNT < SYM_MAX ? SYM.SYMCNT : SYM_MAX; }

bool logicalType(int t) { return t == TLOGIC || t == 10 || t == 12 || t == 16; }

// An id below 1, an empty expression or one longer than STRING_MAX gives TUNTYPED. The length is
// tested before EXPOUT so that the copy fits the two static buffers, which each call overwrites.
int expressionType(int id) {
    if (id < 1) return TUNTYPED;
    static std::int32_t tok[STRING_MAX + 1], pnt[STRING_MAX + 1];
    int start = 0, len = 0;
    EXPGET(id, start, len);
    if (len < 1 || len > STRING_MAX) return TUNTYPED;
    int n = 0;
    EXPOUT(id, tok, pnt, n);
    return n > 0 ? TYPEXP(n, tok, pnt) : TUNTYPED;
}

// The type of a DO WHILE loop's condition; 0 when the loop has none.
int loopConditionType(int L) {
    // DO(END, L) holds the position of the condition string. The 0 returned without one makes
    // LOGCHK skip the loop instead of reporting it.
    if (L < 1 || L > DOTB_MAX || DO(END, L) <= 0) return 0;
    static int tok[STRING_MAX + 1], pnt[STRING_MAX + 1];
    int n = 0;
    SOTGET(DO(END, L), tok, pnt, n);
    return n > 0 ? TYPEXP(n, tok, pnt) : 0;
}

void reportAt(int e, int number) {
    AtEntryLine at(e);
    MESOUT(MSG_S, number, " ", 0);
}

// Sets BS5XPLRF (and BS4XQREF when asked) along the Strcr links from s.
void markComponents(int s, bool referenced) {
    // The walk begins at the symbol after s, so s itself is not marked. The guard ends it after
    // SYM_MAX steps should the links form a ring.
    for (int c = SYM.Strcr[s], guard = 0; validSymbol(c) && guard < SYM_MAX; c = SYM.Strcr[c], ++guard) {
        if (referenced) setSymBit(4, c, BS4XQREF);
        else setSymBit(5, c, BS5XPLRF);
    }
}

}  // namespace

void SYMCHK() {
    Trace trace{"SYMCHK"};
    for (int s = 1; s <= lastSymbol(); ++s) SYM.Ptsave[s] = SYM.Ptkd[s];
    for (int s = 2; s <= lastSymbol(); ++s) {
        const int st = SYM.St[s];
        if (symBit(3, s, BS3ADJDM) && !symBit(3, s, BS3DUMAR) && st != 7 && st != 1 && st != 4)
            MESOUT(MSG_S, MSG_ADJUSTABLE, " ", s);
        const int e = SYM.Equv[s];
        // For a function or unit name, Equv leads to the result symbol, whose declaration supplies
        // the type and length.
        if (e > 0 && validSymbol(e) && (SYM.Kd[s] == KFUNC || SYM.Kd[s] == KUNITNAME)) {
            SYM.Ty[s] = SYM.Ty[e];
            SYM.Dlen[s] = SYM.Dlen[e];
            if (symBit(3, e, BS3ARRAY)) {
                setSymBit(3, s, BS3ARRAY);
                SYM.Commn[s] = SYM.Commn[e];
            }
            // This tests the type just copied from e, so it has to follow that assignment.
            if (SYM.Ty[s] == TDERIV) SYM.Strcu[s] = SYM.Strcu[e];
        }
        if (symBit(5, s, BS5FORWD)) MESOUT(MSG_S, MSG_DERIVED_USAGE, " ", s);
    }
    SYM.CHKSYM = SYM.SYMCNT;
}

void LOGCHK() {
    Trace trace{"LOGCHK"};
    for (int e = 1, guard = 0; xilSlot(e) && guard < XILT_MAX; e = XIL.NXT[e], ++guard) {
        const int op = XIL.OPR[e];
        if (op == XWHERE || op == XELSIF || op == XIFGO || op == XTHEN) {
            if (XIL.P1[e] < 1) continue;
            if (!logicalType(expressionType(XIL.P1[e]))) reportAt(e, MSG_LOGICAL);
        } else if (op == XDOWHL) {
            const int t = loopConditionType(XIL.P1[e]);
            if (t == 0) continue;
            // The base type is compared here, while the IF and WHERE branch compares the full type
            // code.
            const int base = baseType(t);
            const bool extension = OPT.VENDOREXT && (base == THLRTH || base == TBOOL);
            if (base != TLOGIC && !extension) reportAt(e, MSG_LOGICAL);
        }
    }
}

// A visitor that marks and returns expr unchanged. It ignores its other two parameters, which is
// why the list form below can pass a null args.
int MRKXQ(int expr, int&, int*) {
    if (expr < 1) return expr;
    int start = 0, len = 0;
    EXPGET(expr, start, len);
    for (int k = 0; k < len; ++k)
        if (EXPTAB.TOK[start + k] == NIDENT && validSymbol(EXPTAB.PNT[start + k]))
            setSymBit(4, EXPTAB.PNT[start + k], BS4XQREF);
    return expr;
}

namespace {

// The marks through structure components and EQUIVALENCE after the
// expressions' own.
void markThroughStructures() {
    const int last = lastSymbol();
    // Symbols are visited in ascending order, so a mark set here on a higher number is acted on
    // later in this same pass, while one set on a lower number waits for the second loop.
    for (int s = 2; s <= last; ++s) {
        if (!symBit(4, s, BS4XQREF) || SYM.Strcu[s] <= 0 || SYM.Strcr[s] <= 0) continue;
        markComponents(s, false);
        // Climbs through the enclosing structures and marks the symbol each one's Strcr leads to.
        // It stops at the first level that lacks either link.
        for (int p = SYM.Strcu[s], guard = 0; validSymbol(p) && SYM.Strcu[p] > 0 && SYM.Strcr[p] > 0 && guard < SYM_MAX;
             p = SYM.Strcu[p], ++guard) {
            const int c = SYM.Strcr[p];
            if (!validSymbol(c)) break;
            setSymBit(5, c, BS5XPLRF);
            setSymBit(4, c, BS4XQREF);
        }
    }
    static int tok[STRING_MAX + 1], pnt[STRING_MAX + 1];
    for (int s = 2; s <= last; ++s) {
        const bool referenced = symBit(4, s, BS4XQREF);
        if (referenced && SYM.Ty[s] == TDERIV && SYM.Strls[s] > 0) {
            int n = 0;
            SFTGET(SYM.Strls[s], tok, pnt, n);
            for (int k = 1; k <= n; ++k)
                if (validSymbol(pnt[k])) setSymBit(4, pnt[k], BS4XQREF);
        } else if (referenced && SYM.Strcu[s] > 0 && SYM.Strcr[s] > 0) {
            // Unlike the first pass, this sets BS4XQREF itself on the rest of the Strcr chain.
            markComponents(s, true);
        } else if (SYM.St[s] != 7 && SYM.Kd[s] != KSTRUC && SYM.Kd[s] != KFUNC && SYM.Equv[s] > 0) {
            // This arm does not ask for a reference: a symbol with an Equv link is marked even
            // when no expression names it. Functions are left out because their Equv leads to the
            // result.
            setSymBit(4, s, BS4XQREF);
        }
    }
}

}  // namespace

void MRKXQREF() {
    Trace trace{"MRKXQREF", TraceClass::Major};
    int args[UTCHEX_ARGS + 1] = {};
    int walk = 0;
    UTCHEX(1, 0, MRKXQ, args, walk);
    markThroughStructures();
}

void MRKXQREF(const std::vector<int>& walked) {
    Trace trace{"MRKXQREF", TraceClass::Major};
    int stmt = 0;
    for (const int id : walked) MRKXQ(id, stmt, nullptr);
    markThroughStructures();
}

}  // namespace zolt
