/*
 * Joins an IF with the IF just before it. POMAIN walks the statement list and hands each candidate
 * to POIFMG, which compares the two conditions: on equal tests the second test goes, on opposite
 * tests the two IFs become THEN and ELSE parts. When the tests are unrelated but both IFs are
 * blocks, POIFSTC tries to put their common assignment under one .OR. test. Refusals come before
 * the first edit, so a -1 leaves the statements as they were. Conditions are held as 1-based token
 * arrays in postfix order.
 */
#include "flow/ifmerge.h"

#include <cstdint>
#include <vector>

#include "core/bits.h"
#include "core/symbits.h"
#include "core/exptab.h"
#include "core/options.h"
#include "core/rpnbuf.h"
#include "core/runstate.h"
#include "core/symtab.h"
#include "core/tokens.h"
#include "core/trace.h"
#include "core/xil.h"
#include "core/xiledit.h"
#include "expr/exprcmp.h"
#include "expr/logsimp.h"

namespace zolt {

namespace {

struct Cond {
    std::vector<std::int32_t> tok, pnt;
    int n = 0;
};

// The condition of an IF; false when it references a function or anything
// beyond plain operands and operators.
bool condition(int e, Cond& c) {
    if (bitOn(XIL.BITS1[e], BITS1_FUNCREF)) return false;
    int start = 0, len = 0;
    EXPGET(XIL.P1[e], start, len);
    if (len < 1 || len > RPN_MAX) return false;
    c.tok.assign(static_cast<std::size_t>(len) + 2, 0);
    c.pnt.assign(static_cast<std::size_t>(len) + 2, 0);
    EXPOUT(XIL.P1[e], c.tok.data(), c.pnt.data(), c.n);
    for (int k = 1; k <= c.n; ++k)
        if (c.tok[static_cast<std::size_t>(k)] > NNEQV) return false;
    return c.n > 0;
}

bool inCondition(int sym, const Cond& c) {
    for (int k = 1; k <= c.n; ++k) {
        if (c.tok[static_cast<std::size_t>(k)] != NIDENT) continue;
        const int s = c.pnt[static_cast<std::size_t>(k)];
        // Equv 0 means no EQUIVALENCE class and must not count as a match, since unrelated
        // variables all hold 0.
        if (s == sym || (SYM.Equv[sym] != 0 && SYM.Equv[s] == SYM.Equv[sym])) return true;
    }
    return false;
}

// Nothing from a up to (not including) b can change a variable of the
// condition: only assignments to other variables, no-ops and marks.
bool unchangedBetween(int a, int b, const Cond& c) {
    // The walk starts after a, so it skips the IF itself but covers the body of a block IF.
    for (int e = XIL.NXT[a], g = 0; e != b; e = XIL.NXT[e], ++g) {
        if (!xilSlot(e) || g > XILT_MAX) return false;
        const int op = XIL.OPR[e];
        if (op == XNOOP || op == XBGNTR || op == XENDTR || op == XENDIF || op == XGOTO) continue;
        if (op != XASSGN || bitOn(XIL.BITS1[e], BITS1_FUNCREF)) return false;
        int start = 0, len = 0;
        EXPGET(XIL.P1[e], start, len);
        if (len < 1 || EXPTAB.TOK[start] != NIDENT) return false;
        const int target = EXPTAB.PNT[start];
        // A target in any EQUIVALENCE class is refused, even when the condition uses no member of
        // that class.
        if (SYM.Equv[target] != 0 || inCondition(target, c)) return false;
    }
    return true;
}

int prevStmt(int e) {
    int p = XIL.LST[e];
    if (xilSlot(p) && XIL.OPR[p] == XENDTR) p = XIL.LST[p];
    return p;
}

// The XTHEN of the plain block IF that ends at the XENDIF x; 0 when the
// construct has ELSE parts, nests or calls.
int thenOf(int x) {
    // Going backwards, the first XTHEN met belongs to x: an inner construct would show its own
    // XENDIF first and end the search with 0.
    for (int e = XIL.LST[x], g = 0; g <= XILT_MAX; e = XIL.LST[e], ++g) {
        if (!xilSlot(e) || e == 1) return 0;
        const int op = XIL.OPR[e];
        if (op == XTHEN) return e;
        if (op == XENDIF || op == XELSE || op == XELSIF || op == XCALL || bitOn(XIL.BITS1[e], BITS1_FUNCREF)) return 0;
    }
    return 0;
}

// The XENDIF of the block IF at head, and whether it has an ELSE part.
int endOf(int head, bool& hasElse) {
    hasElse = false;
    int depth = 0;
    for (int e = XIL.NXT[head], g = 0; xilSlot(e) && g <= XILT_MAX; e = XIL.NXT[e], ++g) {
        const int op = XIL.OPR[e];
        // depth counts the inner constructs still open, so the XENDIF met at depth 0 is the wanted
        // one and only ELSE parts at depth 0 belong to head.
        if (op == XTHEN) ++depth;
        else if (op == XENDIF && depth-- == 0) return e;
        else if ((op == XELSE || op == XELSIF) && depth == 0) hasElse = true;
    }
    return 0;
}

int insertBefore(int at, int op, int p1) {
    int n = 0;
    XILBEF(at, op, p1, 0, 0, 0, n);
    return n;
}

int insertAfter(int at, int op, int p1) {
    int n = 0;
    XILINS(at, op, p1, 0, 0, 0, n);
    return n;
}

// An IF-GOTO holds its label in P2, a GOTO in P1. The condition is overwritten, so a caller that
// still needs it must copy P1 first.
void toGoto(int e) { XILMOD(e, XGOTO, XIL.P2[e], 0, 0, XIL.CD[e]); }

void markMerged(std::initializer_list<int> entries) {
    for (int e : entries) {
        if (!xilSlot(e)) continue;
        clearBit(XIL.BITS2[e], BITS2_LABELLED_END);
        setBit(XIL.BITS2[e], BITS2_IF_MERGED);
    }
}

}  // namespace

int MVSYMEXP(int sym, int n, const int* tok, const int* pnt) {
    for (int k = 1; k <= n; ++k) {
        if (tok[k] != NIDENT) continue;
        if (pnt[k] == sym || (SYM.Equv[sym] != 0 && SYM.Equv[pnt[k]] == SYM.Equv[sym])) return -1;
    }
    return 4;
}

int POIFSTC(int first, int& second) {
    Trace trace{"POIFSTC"};
    const int a1 = XIL.NXT[first];
    const int x1 = xilSlot(a1) ? XIL.NXT[a1] : 0;
    const int a2 = XIL.NXT[second];
    const int x2 = xilSlot(a2) ? XIL.NXT[a2] : 0;
    if (!xilSlot(x1) || !xilSlot(x2) || XIL.OPR[a1] != XASSGN || XIL.OPR[a2] != XASSGN || XIL.OPR[x1] != XENDIF ||
        XIL.OPR[x2] != XENDIF || prevStmt(second) != x1)
        return -1;
    // A function may have side effects or give another value on a second call, so one run of the
    // assignment could not replace two.
    if (bitOn(XIL.BITS1[a1], BITS1_FUNCREF) || bitOn(XIL.BITS1[a2], BITS1_FUNCREF)) return -1;
    if (EXPSAME(XIL.P1[a1], XIL.P1[a2]) != 4 || EXPSAME(XIL.P2[a1], XIL.P2[a2]) != 4) return -1;
    Cond ca, cb, right, left;
    if (!condition(first, ca) || !condition(second, cb)) return -1;
    int start = 0, len = 0;
    EXPGET(XIL.P1[a1], start, len);
    if (len < 1 || EXPTAB.TOK[start] != NIDENT) return -1;
    const int v = EXPTAB.PNT[start];
    EXPGET(XIL.P2[a1], start, len);
    // With both tests true, X = X + 1 adds 2 in two blocks but 1 after a merge, so the right side
    // must not use the target. Passing start - 1 makes the table slice 1-based.
    if (MVSYMEXP(v, len, &EXPTAB.TOK[start - 1], &EXPTAB.PNT[start - 1]) != 4) return -1;
    // The first assignment runs before the second test, so that test must not read the target
    // either.
    if (MVSYMEXP(v, cb.n, cb.tok.data(), cb.pnt.data()) != 4) return -1;
    if (ca.n + cb.n > IF_MERGE_TOKENS) return -1;
    // With 3 tokens in each condition they fill slots 1-3 and 4-6, NOR goes to 7 and NEOL to 8.
    // With the unused slot 0 that needs 3 + 3 + 3 = 9 slots.
    std::vector<std::int32_t> tok(static_cast<std::size_t>(ca.n + cb.n) + 3), pnt(tok.size());
    int n = 0;
    for (int k = 1; k <= ca.n; ++k, ++n) {
        tok[static_cast<std::size_t>(n) + 1] = ca.tok[static_cast<std::size_t>(k)];
        pnt[static_cast<std::size_t>(n) + 1] = ca.pnt[static_cast<std::size_t>(k)];
    }
    for (int k = 1; k <= cb.n; ++k, ++n) {
        tok[static_cast<std::size_t>(n) + 1] = cb.tok[static_cast<std::size_t>(k)];
        pnt[static_cast<std::size_t>(n) + 1] = cb.pnt[static_cast<std::size_t>(k)];
    }
    tok[static_cast<std::size_t>(++n)] = NOR;
    tok[static_cast<std::size_t>(n) + 1] = NEOL;
    const int id = EXPADD(n, tok.data(), pnt.data());
    if (id < 1) return -1;
    XIL.P1[first] = id;
    XILDLR(second, x2);
    // The walk resumes at the surviving XENDIF, so a third block with the same assignment can be
    // merged into this one.
    second = x1;
    RUN.UNITCHG = true;
    return 4;
}

int POIFMG(int& entry) {
    Trace trace{"POIFMG"};
    const int e = entry;
    const int p = prevStmt(e);
    int f = 0;
    if (XIL.OPR[p] == XIFGO) f = p;
    else if (XIL.OPR[p] == XENDIF) f = thenOf(p);
    if (!xilSlot(f)) return -1;
    // A named construct keeps its name on both ends only when left whole.
    if (bitOn(XIL.BITS2[f], BITS2_NAMED) || bitOn(XIL.BITS2[e], BITS2_NAMED)) return -1;
    Cond cf, ce;
    if (!condition(f, cf) || !condition(e, ce)) return -1;
    const int same = LOGCMP(cf.tok.data(), cf.pnt.data(), cf.n, ce.tok.data(), ce.pnt.data(), ce.n);
    // 1 stands for equal conditions, 2 for one being the negation of the other.
    if (same != 1 && same != 2) {
        if (XIL.OPR[f] == XTHEN && XIL.OPR[e] == XTHEN) return POIFSTC(f, entry);
        return -1;
    }
    if (!unchangedBetween(f, e, ce)) return -1;
    const bool firstBlock = XIL.OPR[f] == XTHEN, secondBlock = XIL.OPR[e] == XTHEN;
    bool secondElse = false;
    const int secondEnd = secondBlock ? endOf(e, secondElse) : 0;
    // On opposite tests the second head turns into XELSE, so an ELSE part of its own would give
    // the construct two.
    if (secondBlock && (secondEnd == 0 || (same == 2 && secondElse))) return -1;
    const int x = firstBlock ? p : 0;
    if (same == 1) {
        if (!firstBlock && !secondBlock) {
            // Getting past the first IF-GOTO means the test was false, so the second can never
            // jump.
            XILDEL(e);
        } else if (firstBlock && !secondBlock) {
            // IF (A) THEN, X = 1, END IF, IF (A) GO TO 10 becomes IF (A) THEN, X = 1, GO TO 10,
            // END IF.
            XILDEL(x);
            toGoto(e);
            insertAfter(e, XENDIF, 0);
        } else if (!firstBlock) {
            insertBefore(f, XTHEN, XIL.P1[f]);
            toGoto(f);
            XILDEL(e);
        } else {
            // Marking comes first, while the NXT links still run through the entries about to be
            // deleted.
            markMerged({f, XIL.NXT[f], e, XIL.NXT[e], xilSlot(XIL.NXT[e]) ? XIL.NXT[XIL.NXT[e]] : 0});
            XILDEL(x);
            XILDEL(e);
        }
    } else {
        if (!firstBlock && !secondBlock) {
            // IF (A) GO TO 10, IF (.NOT. A) GO TO 20 becomes IF (A) THEN, GO TO 10, ELSE, GO TO
            // 20, END IF.
            insertBefore(f, XTHEN, XIL.P1[f]);
            toGoto(f);
            insertBefore(e, XELSE, 0);
            toGoto(e);
            insertAfter(e, XENDIF, 0);
        } else if (firstBlock && !secondBlock) {
            XILMOD(x, XELSE, 0, 0, 0, 0);
            toGoto(e);
            insertAfter(e, XENDIF, 0);
        } else if (!firstBlock) {
            insertBefore(f, XTHEN, XIL.P1[f]);
            toGoto(f);
            XILMOD(e, XELSE, 0, 0, 0, 0);
        } else {
            markMerged({f, XIL.NXT[f], e, XIL.NXT[e], xilSlot(XIL.NXT[e]) ? XIL.NXT[XIL.NXT[e]] : 0, x});
            XILDEL(x);
            XILMOD(e, XELSE, 0, 0, 0, 0);
        }
    }
    RUN.UNITCHG = true;
    return 4;
}

void POMAIN() {
    Trace trace{"POMAIN", TraceClass::Major};
    // Copied source lines stand outside every construct made here.
    if (OPT.COPYTHRU) return;
    for (int e = 1, g = 0; xilSlot(e) && g <= XILT_MAX; ++g) {
        int at = e, next = XIL.NXT[e];
        const int op = XIL.OPR[e];
        if ((op == XIFGO || op == XTHEN) && !bitOn(XIL.DIRS[e], DIR_SKIP)) {
            const int p = prevStmt(e);
            if (xilSlot(p) && (XIL.OPR[p] == XIFGO || XIL.OPR[p] == XENDIF) && POIFMG(at) == 4) {
                // A changed at means POIFSTC removed e, so the walk goes on behind the block that
                // took it in. Otherwise the successor is read again, because an XENDIF may have
                // been inserted right after e.
                if (at != e) next = XIL.NXT[at];
                else if (XIL.OPR[e] != XNOOP) next = XIL.NXT[e];
            }
        }
        e = next;
    }
}

}  // namespace zolt
