/*
 * Decides whether an operand string may be moved past the statements in its way, and joins
 * conditions into one guard. MVSAFE and MVSAFK walk the XIL list and hand the expressions of the
 * passed statements to MVCHEX, which takes them apart and has MVCHEK hold each operand against the
 * moved string. Strings are 1-based token and pointer arrays. Both walks answer 1 for backward, 2
 * for forward and 0 for a refusal. MVSAFE reads its end points from the shared MVW, so these have
 * to be set first, while MVSAFK is given its stop.
 */
#include "loops/mvsafe.h"

#include <cstdlib>
#include <vector>

#include "core/artb.h"
#include "core/bits.h"
#include "core/ctab.h"
#include "loops/deptab.h"
#include "core/dotb.h"
#include "core/exptab.h"
#include "core/options.h"
#include "core/symtab.h"
#include "core/tmptab.h"
#include "core/tokens.h"
#include "core/trace.h"
#include "core/xil.h"
#include "expr/expcln.h"
#include "expr/logsimp.h"
#include "loops/depstr.h"

namespace zolt {

MoveWords MVW;

void resetMoveWords() { MVW = MoveWords{}; }

namespace {

constexpr int CMBCND_MAX = 99;
constexpr int CMBCND_WORK = EXPCLN_MAX;

bool symOk(int s) { return s >= 1 && s <= SYM_MAX; }
bool operandTok(int t) { return t >= NIDENT && t <= NTEMP && t != NCONST; }
std::size_t at(int k) { return static_cast<std::size_t>(k); }

// A temporary with a negative pointer is looked up in TMPTAB under the positive number, so -7
// reads POINT[7]; 0 means no symbol stands behind it.
int tempSymbol(int p) {
    const int t = -p;
    if (t < 1 || t > TMPARR_MAX) return 0;
    return TMPTAB.POINT[t] > 0 ? TMPTAB.POINT[t] : 0;
}

// Symbols of one Equv class count as one, as they may share storage; a class below 1 means there
// is none to compare.
bool sameClass(int s, int symbol, int cls) { return s == symbol || (cls >= 1 && symOk(s) && SYM.Equv[s] == cls); }

// Two references of one kind that differ by constants in a dimension other
// than the vector dimension of either.
bool disjointConstants(int x, int y) {
    if (!artbSlot(x) || !artbSlot(y)) return false;
    for (int d = 1; d <= ARTB.NS[x] && d <= ARTB_DIMS; ++d) {
        // A vector dimension stands for a run of elements, so a constant there proves nothing.
        // With VD 1 in both, A(I,1) and A(I,2) part in dimension 2.
        if (d == ARTB.VD[x] || d == ARTB.VD[y]) continue;
        const DepStr sx = depFromSotb(ARTB.SS[d][x]), sy = depFromSotb(ARTB.SS[d][y]);
        if (sx.n == 1 && sy.n == 1 && sx.tok[1] == NCONST && sy.tok[1] == NCONST && sx.pnt[1] != sy.pnt[1])
            return true;
    }
    return false;
}

// An expression of 0 is absent and cannot conflict, and the sign of an id is dropped before the
// lookup.
int check(int mode, int expression, int count, const std::int32_t* t, const std::int32_t* p, int part) {
    return expression != 0 ? MVCHEX(mode, std::abs(expression), count, t, p, part) : 0;
}

// The checks of an assignment passed on the way.
bool assignmentConflicts(int s, int kind, int count, const std::int32_t* t, const std::int32_t* p) {
    // A moved expression is just read, so it is the target of the passed assignment that can
    // disturb it.
    if (kind == MV_EXPRESSION) return check(1, XIL.P1[s], count, t, p, 1) != 0;
    if (count < 1) return false;
    // For other kinds the first token is what the moved statement writes and the rest is what it
    // reads. The passed statement must not read the former, in its value or behind the first token
    // of its target, and must not write one of the latter.
    if (check(1, XIL.P2[s], 1, t, p, 3) != 0) return true;
    if (check(1, XIL.P1[s], 1, t, p, 2) != 0) return true;
    // Shifting both arrays by one keeps them 1-based, so t + 1 has the second token at index 1.
    return count > 1 && check(1, XIL.P1[s], count - 1, t + 1, p + 1, 1) != 0;
}

// A one-token identifier expression checked in mode 1.
bool identifierConflicts(int sym, int count, const std::int32_t* t, const std::int32_t* p) {
    if (!symOk(sym)) return false;
    const std::int32_t tt[2] = {0, NIDENT}, pp[2] = {0, sym};
    const int id = EXPADD(1, tt, pp);
    return id >= 1 && MVCHEX(1, id, count, t, p, 3) != 0;
}

}  // namespace

// Holds one operand, given by kind, pointer and symbol, against the moved string and returns 1 at
// the first clash. A symbol below 1 leaves just the exact match of kind and pointer.
int MVCHEK(int mode, int kind, int pointer, int symbol, int count, const std::int32_t* tokens,
           const std::int32_t* pointers) {
    const int cls = symOk(symbol) ? SYM.Equv[symbol] : 0;
    for (int k = 1; k <= count; ++k) {
        const int t = tokens[k], p = pointers[k];
        if (!operandTok(t)) continue;
        const bool reference = t == NVECC || t == NARRCN;
        // In mode 2, which the walks use for XAWAIT and XADVCE, array references count when they
        // carry AF_MARKED.
        if (reference && mode == 2 && !(artbSlot(p) && BITTST(ARTB.FG[p], AF_MARKED))) continue;
        if (t == kind && p == pointer) return 1;
        if (symbol >= 1) {
            if (t == NTEMP && p < 0) {
                const int s = tempSymbol(p);
                if (s >= 1 && sameClass(s, symbol, cls)) return 1;
            } else if (!reference && t != NTEMP && sameClass(p, symbol, cls)) {
                return 1;
            }
        }
        if (reference && artbSlot(p)) {
            // The test on kind comes first because it makes sure that pointer is an ARTB slot too.
            if (t == kind && disjointConstants(pointer, p)) continue;
            if (symbol >= 1 && sameClass(ARTB.PT[p], symbol, cls)) return 1;
        }
    }
    return 0;
}

// part 1 looks at the first token, part 2 at those behind it and part 3 at the whole string. The
// result is -1 on a clash and 0 otherwise.
int MVCHEX(int mode, int expression, int count, const std::int32_t* tokens, const std::int32_t* pointers,
           int part) {
    const DepStr s = depFromExpr(expression);
    const int from = part == 2 ? 2 : 1, to = part == 1 ? std::min(1, s.n) : s.n;
    for (int k = from; k <= to; ++k) {
        const int t = s.tok[at(k)], p = s.pnt[at(k)];
        if (!operandTok(t)) continue;
        if (t == NIDENT) {
            if (MVCHEK(mode, t, p, p, count, tokens, pointers)) return -1;
        } else if (t == NTEMP) {
            if (MVCHEK(mode, t, p, p < 0 ? tempSymbol(p) : 0, count, tokens, pointers)) return -1;
        } else if ((t == NVECC || t == NARRCN) && artbSlot(p)) {
            // The subscripts of a reference sit in ARTB and not in the token string, so they are
            // fetched and checked separately, even for part 1.
            for (int d = 1; d <= ARTB.NS[p] && d <= ARTB_DIMS; ++d) {
                const DepStr sub = depFromSotb(ARTB.SS[d][p]);
                for (int m = 1; m <= sub.n; ++m) {
                    const int st = sub.tok[at(m)], sp = sub.pnt[at(m)];
                    if (st == NIDENT) {
                        const int e = dsEntry(sp);
                        if (e >= 1 && ddlSlot(DSTB.LHS[e]) && MVCHEK(mode, st, sp, sp, count, tokens, pointers))
                            return -1;
                    } else if ((st == NVECC || st == NARRCN) && artbSlot(sp)) {
                        if (MVCHEK(mode, st, sp, ARTB.PT[sp], count, tokens, pointers)) return -1;
                    }
                }
            }
            if (MVCHEK(mode, t, p, ARTB.PT[p], count, tokens, pointers)) return -1;
        } else if (MVCHEK(mode, t, p, 0, count, tokens, pointers)) {
            return -1;
        }
    }
    return 0;
}

int MVSAFE(int statement, int kind, int direction, int count, const std::int32_t* tokens,
           const std::int32_t* pointers) {
    Trace trace{"MVSAFE"};
    if (count == 1 && tokens[1] == NCONST && pointers[1] == CT_TRUE) return 0;
    // Directions 1 and 2 walk back and forward, 3 and 4 do the same without the target checks
    // below, and -1 and -2 pass over more kinds of statements. So 4 gives walk 2 and -1 gives walk
    // 1.
    const int walk = direction > 2 ? direction - 2 : direction < 0 ? -direction : direction;
    if (walk != 1 && walk != 2) return 0;
    if (!xilSlot(statement)) return 0;
    if (direction == 1 || direction == 2) {
        const int target = direction == 1 ? MVW.BACK : MVW.FWD;
        // A target with another CD value is refused, whatever lies between.
        if (!xilSlot(target) || XIL.CD[target] != XIL.CD[statement]) return 0;
        if (MVW.EXTRA != 0 && MVCHEX(1, std::abs(MVW.EXTRA), count, tokens, pointers, 3) != 0) return 0;
    }
    int s = walk == 1 ? XIL.LST[statement] : XIL.NXT[statement];
    for (int g = 0; g <= XILT_MAX; ++g) {
        // Reaching either end point, or the end of the list, means that no passed statement
        // objected.
        if (s < 1 || s > XILT_MAX || s == MVW.BACK || s == MVW.FWD) return walk;
        const int op = XIL.OPR[s];
        if (op == XASSGN || op == XVASGN) {
            if (assignmentConflicts(s, kind, count, tokens, pointers)) return 0;
        } else if (direction < 0 && op != XCALL && op != XENDVB && op != XBGNSB && op != XENDSB) {
            // Passed unseen.
        } else if (op == XELSE || op == XENDIF) {
            // Passed.
        } else if (op == XTHEN) {
            if (check(1, XIL.P1[s], count, tokens, pointers, 3) != 0) return 0;
        } else if (op == XCALL || op == XCNAWT || op == XCNADV || op == XAWAIT || op == XADVCE) {
            // Without an expression in P2 there is nothing to compare, so the move is refused.
            if (XIL.P2[s] == 0) return 0;
            const int mode = op == XAWAIT || op == XADVCE ? 2 : 1;
            if (check(mode, XIL.P2[s], count, tokens, pointers, 3) != 0) return 0;
        } else {
            // An unlisted statement refuses the move, in contrast to MVSAFK, which passes over the
            // kinds it does not list.
            return 0;
        }
        s = walk == 1 ? XIL.LST[s] : XIL.NXT[s];
    }
    // Reached when the step limit runs out before an end point, which counts as a refusal.
    return 0;
}

int MVSAFK(int statement, int kind, int direction, int count, const std::int32_t* tokens,
           const std::int32_t* pointers, int stop) {
    Trace trace{"MVSAFK"};
    // Directions 3 and 4 act as 1 and 2 here, and negative ones are refused.
    const int walk = direction >= 3 ? direction - 2 : direction;
    if (walk != 1 && walk != 2) return 0;
    if (!xilSlot(statement)) return 0;
    int s = walk == 1 ? XIL.LST[statement] : XIL.NXT[statement];
    for (int g = 0; g <= XILT_MAX; ++g) {
        if (s < 1 || s > XILT_MAX || s == stop) return walk;
        const int op = XIL.OPR[s];
        bool conflict = false;
        if (op == XASSGN || op == XVASGN) {
            conflict = assignmentConflicts(s, kind, count, tokens, pointers);
        } else if ((op == XAWAIT || op == XADVCE) && XIL.P1[s] >= 1) {
            conflict = check(2, XIL.P2[s], count, tokens, pointers, 3) != 0;
        } else if (op == XTHEN || op == XWHERE) {
            conflict = check(1, XIL.P1[s], count, tokens, pointers, 3) != 0;
        } else if (op == XCALL) {
            conflict = check(1, XIL.P2[s], count, tokens, pointers, 3) != 0;
        } else if (op == XBGNSB || op == XENDSB) {
            conflict = identifierConflicts(XIL.P1[s], count, tokens, pointers);
        } else if (op == XDO) {
            const int loop = XIL.P1[s];
            // The loop sets its index, so a string that uses the index cannot cross the XDO.
            conflict = doSlot(loop) && identifierConflicts(DO(INDX, loop), count, tokens, pointers);
        }
        if (conflict) return 0;
        s = walk == 1 ? XIL.LST[s] : XIL.NXT[s];
    }
    return 0;
}

// Builds the condition that none of the listed conditions holds, in postfix order: not-c1 not-c2
// .AND. not-c3 .AND. and so on. The result is 0 when there is nothing to test, -1 when the
// condition is false or cannot be built, and an expression id otherwise.
int CMBCND(int first, int last, int field) {
    Trace trace{"CMBCND"};
    std::vector<int> tok(CMBCND_WORK + 4, 0), pnt(CMBCND_WORK + 4, 0);
    int n = 0, found = 0;
    for (int s = first, g = 0; xilSlot(s) && g <= XILT_MAX; s = XIL.NXT[s], ++g) {
        const int id = field == 2 ? XIL.P2[s] : XIL.P3[s];
        if (id != 0) {
            const DepStr c = depFromExpr(std::abs(id));
            // The two extra places are for a .NOT. that LOGNOT may add and for the joining .AND.
            if (c.n < 1 || n + c.n + 2 > CMBCND_WORK) return -1;
            std::vector<int> pt(c.n + 3, 0), pp(c.n + 3, 0);
            for (int k = 1; k <= c.n; ++k) {
                pt[at(k)] = c.tok[at(k)];
                pp[at(k)] = c.pnt[at(k)];
            }
            int len = c.n;
            LOGNOT(len, pt.data(), pp.data(), c.n + 1);
            for (int k = 1; k <= len; ++k) {
                tok[at(++n)] = pt[at(k)];
                pnt[at(n)] = pp[at(k)];
            }
            // The first condition stands alone; from the second on, an .AND. follows each one.
            if (++found > 1) {
                tok[at(++n)] = NAND;
                pnt[at(n)] = 0;
            }
        }
        // Tested after the entry has been used, so last itself is included.
        if (s == last) break;
    }
    if (found == 0) return 0;
    EXPCLN(tok.data(), pnt.data(), n, 0);
    if (OPT.SIMPLIFY && n >= 1) LGSMPL(n, tok.data(), pnt.data(), CMBCND_WORK);
    if (n == 1 && tok[1] == NCONST && pnt[1] == CT_TRUE) return 0;
    if (n == 1 && tok[1] == NCONST && pnt[1] == CT_FALSE) return -1;
    // The loop never runs: "count .LT. 1".
    const int L = DOTB.DOCUR;
    const DepStr count = depFromSotb(doSlot(L) ? DO(VL, L) : 0);
    // In postfix order this is the tokens of the count, then the constant at n - 1 and .LT. at n,
    // hence the length count.n + 2.
    if (count.n >= 1 && n == count.n + 2 && tok[at(n)] == NLT) {
        const int c = pnt[at(n - 1)];
        bool same = tok[at(n - 1)] == NCONST && c >= 1 && c <= CTAB_MAX && ctIsInt(c) && ctValue(c) == 1;
        for (int k = 1; k <= count.n && same; ++k) same = tok[at(k)] == count.tok[at(k)];
        if (same) return -1;
    }
    if (n > CMBCND_MAX || n < 1) return -1;
    return EXPADD(n, tok.data(), pnt.data());
}

}  // namespace zolt
