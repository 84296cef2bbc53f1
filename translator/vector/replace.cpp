#include "parser/stmtexpr.h"
#include "vector/replace.h"

#include <algorithm>
#include <array>
#include <cstdint>

#include "core/bits.h"
#include "core/ctab.h"
#include "core/artb.h"
#include "core/dotb.h"
#include "core/exptab.h"
#include "core/f4lstk.h"
#include "core/msg.h"
#include "core/options.h"
#include "core/pairmap.h"
#include "core/sotbtab.h"
#include "core/order.h"
#include "core/replwords.h"
#include "core/tmptab.h"
#include "core/symtab.h"
#include "core/repltk.h"
#include "core/rpnbuf.h"
#include "core/runstate.h"
#include "core/tokens.h"
#include "core/toktab.h"
#include "core/trace.h"
#include "core/xil.h"
#include "core/xiledit.h"
#include "expr/expcln.h"
#include "expr/sotb.h"
#include "vector/idxrepl.h"
#include "vector/replrm.h"
#include "vector/replvs.h"
#include "vector/sections.h"
#include "vector/vecline.h"
#include "core/vecwords.h"

namespace zolt {

namespace {

constexpr int INPUT_MAX = 2500;   // tokens of the input string, NEOL included
constexpr int OUTPUT_MAX = 2451;  // tokens of the output string before a token is added
constexpr int ITERATION = 1;      // NIDENT symbol of the iteration operand

bool isIteration(int t, int p) { return t == NIDENT && p == ITERATION; }

// The left side of an assignment is being rewritten.
bool LEFTSIDE = false;
// A length or bound is being rewritten: one number, never an array.
bool BOUND = false;
bool isReduction(int t) { return t >= NMMINL && t <= TK_ILAST; }
constexpr int LAST_REDUCTION = 160;  // last internal reduction operator
constexpr int LOCATION_A = 158, LOCATION_B = 159;  // internal location forms

void giveUp() { RUN.GIVEUP = true; }

void tooLarge(const char* where) {
    if (!RUN.GIVEUP) MESOUT(MSG_T, 11, where, -1);
    RUN.GIVEUP = true;
}

bool out(int t, int p) {
    if (RPNBUF.RT >= RPN_MAX) {
        tooLarge("REPLFN");
        return false;
    }
    return rpnAppend(t, p);
}

void outVectorLength() {
    for (int k = 1; k <= VCW.VLEN; ++k) out(VCW.VTOK[k], VCW.VPNT[k]);
}

// The output becomes the input, ended by NEOL.
bool outputToInput() {
    if (RPNBUF.RT + 1 > INPUT_MAX) {
        tooLarge("REPLFN");
        return false;
    }
    for (int k = 1; k <= RPNBUF.RT; ++k) {
        TKT.TKN[k] = RPNBUF.RPN[k];
        TKT.TKP[k] = RPNBUF.RPP[k];
    }
    TKT.MT = RPNBUF.RT + 1;
    TKT.TKN[TKT.MT] = NEOL;
    TKT.TKP[TKT.MT] = 0;
    return true;
}

bool outputHolds(bool (*test)(int, int)) {
    for (int k = 1; k <= RPNBUF.RT; ++k)
        if (test(RPNBUF.RPN[k], RPNBUF.RPP[k])) return true;
    return false;
}

void cleanOutput() {
    int len = RPNBUF.RT;
    if (len < 1 || len > EXPCLN_MAX) return;
    EXPCLN(RPNBUF.RPN, RPNBUF.RPP, len, 0);
    RPNBUF.RT = len;
    RPNBUF.RPN[len + 1] = NEOL;
    RPNBUF.RPP[len + 1] = 0;
}

// What a token of the rewriting's strings asks for, looked up by token:
// REWRITE, a form of its own in the walk (besides the iteration operand);
// AGAIN, another round; INTERNAL, an internal form (besides the iteration
// operand) the writer cannot print.
enum : unsigned char { REWRITE = 1, AGAIN = 2, INTERNAL = 4 };
constexpr int FLAGGED_TOKENS = 256;
constexpr std::array<unsigned char, FLAGGED_TOKENS> TOKEN_FLAGS = [] {
    std::array<unsigned char, FLAGGED_TOKENS> f{};
    for (int t = NMMINL; t <= LAST_REDUCTION; ++t) f[t] |= REWRITE;
    for (int t : {TK_IGNORE, TK_STRIPOFF, TK_STRIPLEN, NVECC, NARRCN, TK_LOOPIDX1, TK_LOOPIDX2, TK_LOOPIDX3})
        f[t] |= REWRITE;
    for (int t : {NVECC, NARRCN, TK_LOOPIDX3, TK_LOOPIDX2, TK_STRIPOFF, TK_STRIPLEN}) f[t] |= AGAIN;
    for (int t : {NVECC, NARRCN, TK_LOOPIDX1, TK_LOOPIDX2, TK_LOOPIDX3, TK_LOOPMARK, TK_STRIPOFF, TK_STRIPLEN, NTRIPS,
                  TK_IGNORE})
        f[t] |= INTERNAL;
    return f;
}();

inline unsigned tokenFlags(int t) {
    return static_cast<unsigned>(t) < static_cast<unsigned>(FLAGGED_TOKENS) ? TOKEN_FLAGS[static_cast<std::size_t>(t)]
                                                                              : 0u;
}

// A token the output writer cannot print: an internal form left over.
bool internalToken(int t, int p) { return (tokenFlags(t) & INTERNAL) != 0 || isIteration(t, p); }

// The input holds an iteration operand used as a value (a 202 operand in
// the nest pass).
bool inputHoldsValueOperand() {
    const bool iteration = !ORDT.NESTPASS || OPT.LOOPOPTFIRST;
    for (int k = 1; k < TKT.MT && TKT.TKN[k] != NEOL; ++k)
        if (iteration ? isIteration(TKT.TKN[k], TKT.TKP[k]) : TKT.TKN[k] == TK_LOOPIDX2) return true;
    return false;
}

// The stored string at start .. start + len - 1 holds no token that the
// rewriting of the current mode (REPLIM in whole-nest mode, else REPLFN)
// changes, gives up on or goes another round for.
bool nothingToRewrite(int start, int len) {
    const std::int32_t* tok = &EXPTAB.TOK[start];
    const std::int32_t* pnt = &EXPTAB.PNT[start];
    if (VCW.WHLNST) {
        for (int k = 0; k < len; ++k) {
            const int t = tok[k];
            if (t == TK_IGNORE || t == NVECC || t == NARRCN || isIteration(t, pnt[k]) ||
                (t >= NMMINL && t <= TK_ILAST + 4))
                return false;
        }
        return true;
    }
    for (int k = 0; k < len; ++k)
        if (tokenFlags(tok[k]) != 0 || isIteration(tok[k], pnt[k])) return false;
    return true;
}

// Vector-length list saved at the start of the walk.
struct SavedList {
    int n = 0;
    std::int32_t tok[VLIST_MAX + 3] = {};
    std::int32_t pnt[VLIST_MAX + 3] = {};
};
SavedList SAVED;

void saveList() {
    SAVED.n = VCW.VLEN;
    std::copy(std::begin(VCW.VTOK), std::end(VCW.VTOK), std::begin(SAVED.tok));
    std::copy(std::begin(VCW.VPNT), std::end(VCW.VPNT), std::begin(SAVED.pnt));
}

void restoreList() {
    VCW.VLEN = SAVED.n;
    std::copy(std::begin(SAVED.tok), std::end(SAVED.tok), std::begin(VCW.VTOK));
    std::copy(std::begin(SAVED.pnt), std::end(SAVED.pnt), std::begin(VCW.VPNT));
}

// The tokens of stored expression e become the vector-length list.
void listFromExpression(int e) {
    int start = 0, len = 0;
    EXPGET(e, start, len);
    if (len < 1) return;
    if (len > VLIST_MAX) {
        MESOUT(MSG_T, 38, " ", 0);
        giveUp();
        return;
    }
    VCW.VLEN = len;
    for (int k = 0; k < len; ++k) {
        VCW.VTOK[k + 1] = EXPTAB.TOK[start + k];
        VCW.VPNT[k + 1] = EXPTAB.PNT[start + k];
    }
}

void rewrite(std::int32_t& field) {
    int fresh = field;
    REPLAY(field, fresh);
    field = fresh;
}

void rewriteBound(std::int32_t& field) {
    BOUND = true;
    rewrite(field);
    BOUND = false;
}

int opAt(int e) { return xilSlot(e) ? XIL.OPR[e] : 0; }
int nextOf(int e) { return xilSlot(e) ? XIL.NXT[e] : 0; }
bool handledHere(int loop) { return loop == DOTB.DOCUR || !doSlot(loop) || !BITTST(DO(DOBIT5, loop), DOBIT5_KEEP_SUBBLOCKS); }

// Opening of a scalar sub-block; false when the entry was deleted.
bool openSubBlock(int e) {
    const int loop = XIL.P2[e];
    if (RPLW.SBCNT >= REPL_SUBBLOCKS) {
        MESOUT(MSG_T, 38, " ", 0);
        giveUp();
        return true;
    }
    bool repeated = false;
    for (int k = 1; k <= RPLW.SBCNT; ++k)
        if (std::abs(RPLW.SBLOOP[k]) == loop) repeated = true;
    ++RPLW.SBCNT;
    RPLW.SBLOOP[RPLW.SBCNT] = repeated ? -loop : loop;
    RPLW.SBSUB[RPLW.SBCNT] = XIL.P1[e];
    if (loop == DOTB.DOCUR) {
        RPLW.SBIDX = XIL.P1[e];
        if (OPT.LOOPOPTFIRST || !ORDT.NESTPASS) RPLW.SCALAR = true;
    }
    if (repeated) {
        XILDEL(e);
        return false;
    }
    return true;
}

// Closing of a scalar sub-block; returns the entry the walk goes on from.
int closeSubBlock(int e) {
    const int loop = XIL.P1[e];
    for (int n = nextOf(e); n > 0 && n != VCW.COPYND;) {
        const int op = opAt(n);
        if (op != XAWAIT && op != XNOOP && op != XADVCE) break;
        const int after = nextOf(n);
        XILDEL(n);
        n = after;
    }
    const int next = nextOf(e);
    if (opAt(next) == XBGNSB && XIL.P2[next] == loop) {
        const int after = nextOf(next);
        XILDEL(next);
        XILDEL(e);
        return after;
    }
    if (RPLW.SBCNT < 1) {
        MESOUT(MSG_T, 38, " ", 0);
        giveUp();
        return next;
    }
    const int popped = RPLW.SBLOOP[RPLW.SBCNT];
    --RPLW.SBCNT;
    bool deleted = false;
    if (popped < 0) {
        XILDEL(e);
        deleted = true;
    }
    if (RPLW.SBCNT == 0 || popped == DOTB.DOCUR) RPLW.SCALAR = false;
    if (std::abs(popped) != loop) {
        MESOUT(MSG_T, 38, " ", 0);
        giveUp();
        return next;
    }
    const int before = deleted ? 0 : XIL.LST[e];
    if (!deleted && opAt(before) == XBGNSB && XIL.P2[before] == loop) {
        XILDEL(before);
        XILDEL(e);
    }
    return next;
}


// The rewritten length of a vector block becomes its loop's VL.
void lengthToLoop(int e, int loop) {
    if (!doSlot(loop)) return;
    int start = 0, len = 0;
    EXPGET(e, start, len);
    if (len < 1 || len > VLIST_MAX) {
        MESOUT(MSG_T, 38, " ", 0);
        giveUp();
        return;
    }
    // EXPOUT writes 1..n, all that SOTADD reads.
    std::int32_t tok[VLIST_MAX + 2], pnt[VLIST_MAX + 2];
    int n = 0;
    EXPOUT(e, tok, pnt, n);
    const int id = SOTADD(n, tok, pnt);
    if (id > 0)
        DO(VL, loop) = id;
    else
        giveUp();
}

// The upper bounds of a FORALL header's triplets.
void rewriteTriplets(int before, int rows) {
    for (int r = before + 1; r <= before + rows && !RUN.GIVEUP; ++r) {
        if (r < 1 || r > F4LSTK_MAX) {
            giveUp();
            return;
        }
        const int id0 = F4LSTK.upper[r];
        if (id0 < 1 || id0 > SOTB.count || id0 > SOTB_MAX) continue;
        if (SOTB.TOK[id0] > VLIST_MAX) {
            MESOUT(MSG_T, 38, " ", 0);
            giveUp();
            return;
        }
        std::int32_t tok[VLIST_MAX + 2] = {}, pnt[VLIST_MAX + 2] = {};
        int n = 0;
        SOTGET(id0, tok, pnt, n);
        if (n < 1) continue;
        const int e = EXPADD(n, tok, pnt);
        int fresh = e;
        BOUND = true;
        REPLAY(e, fresh);
        BOUND = false;
        if (RUN.GIVEUP || fresh == e) continue;
        int start = 0, len = 0;
        EXPGET(fresh, start, len);
        if (len > VLIST_MAX) {
            MESOUT(MSG_T, 38, " ", 0);
            giveUp();
            return;
        }
        EXPOUT(fresh, tok, pnt, n);
        const int id = SOTADD(n, tok, pnt);
        if (id > 0)
            F4LSTK.upper[r] = id;
        else
            giveUp();
    }
}

// The left side of the statement being rewritten (already rewritten).
int leftSide() { return xilSlot(XIL.XILCUR) ? XIL.P1[XIL.XILCUR] : 0; }

// The left side is a single temporary.
bool leftIsTemporary() {
    int start = 0, len = 0;
    const int e = leftSide();
    if (e < 1) return false;
    EXPGET(e, start, len);
    return len == 1 && EXPTAB.TOK[start] == NTEMP && EXPTAB.PNT[start] != 0;
}

}  // namespace

void REPLRD(int position) {
    Trace trace{"REPLRD"};
    if (position < 1 || position >= TKT.MT) return;
    const int L = DOTB.DOCUR;
    const int t = TKT.TKN[position], p = TKT.TKP[position];
    // 1. A reduction marked for another loop of the nest stays as it is.
    if (doSlot(L) && DO(NST, L) > 1) {
        for (int k = 1; k <= position; ++k) {
            if (TKT.TKN[k] == TK_LOOPMARK && TKT.TKP[k] != L) {
                out(t, p);
                return;
            }
        }
    }
    // Locations would need the position of the element in the loop, which
    // the substituted index does not give.
    if (t == NRMINL || t == NRMAXL || t == TK_ILAST || t == LOCATION_A || t == LOCATION_B ||
        t == NMMINL || t == NMMAXL) {
        giveUp();
        return;
    }
    // A reduction that makes the whole right side (S = SUM(e), N = COUNT(m))
    // starts from a value set before the loop, which its element form would
    // lose; only a temporary of one element may take it.
    bool alone = true;
    for (int k = position + 1; k < TKT.MT && TKT.TKN[k] != NEOL; ++k)
        alone = alone && TKT.TKN[k] == NUMNUS;
    if (alone && !leftIsTemporary()) {
        giveUp();
        return;
    }
    // 2. A dot product is the product of its elements.
    if (t == NRDOT) out(NTIMES, 0);
    // 3. Masked reductions and counts: the mask becomes a block around the
    // statement once the whole expression is rewritten.
    if (t >= NMMINL && t <= NRCNT) {
        RRW.REDREQ = true;
        out(t, p);
        return;
    }
    // 4. Whole-nest mode: a marked reduction of another sub-block is dropped,
    // the mark of this one removed.
    if (VCW.WHLNST && position >= 2 && TKT.TKN[position - 1] == TK_LOOPMARK) {
        const int top = RPLW.SBCNT >= 1 ? std::abs(RPLW.SBLOOP[RPLW.SBCNT]) : 0;
        if (TKT.TKP[position - 1] != top) return;
        for (int k = RPNBUF.RT; k >= 1; --k) {
            if (RPNBUF.RPN[k] != TK_LOOPMARK) continue;
            for (int j = k; j < RPNBUF.RT; ++j) {
                RPNBUF.RPN[j] = RPNBUF.RPN[j + 1];
                RPNBUF.RPP[j] = RPNBUF.RPP[j + 1];
            }
            --RPNBUF.RT;
            break;
        }
    }
    // 5. A sum standing alone (the in-place form S = SUM(e)) has lost the
    // zero assignment before the loop, so its element form S = e + S would
    // start from an unset S: the loop is given up. Beside its variable
    // (S + SUM(e), S - SUM(e)) the element value is all that is left.
    if (fortran90Output() && (t == NRSUM || t == NRDOT)) {
        bool combined = false;
        for (int k = position + 1; k < TKT.MT && TKT.TKN[k] != NEOL; ++k)
            combined = combined || TKT.TKN[k] == NPLUS || TKT.TKN[k] == NMINUS;
        if (!combined || leftSide() < 1) {
            giveUp();
            return;
        }
    }
    // Every other operator gives way to its element value.
}

void REPLFN(int& changed) {
    Trace trace{"REPLFN"};
    const bool f90 = fortran90Output();
    bool simplify = false;
    bool internal = false;
    for (int round = 0; round < 64; ++round) {
        // Iteration operands used as values become array constructors.
        if (f90 && !RPLW.SCALAR && inputHoldsValueOperand()) {
            if (BOUND) {
                giveUp();
                return;
            }
            REPLVS();
            changed = 1;
            if (RUN.GIVEUP) return;
        }
        RPNBUF.RT = 0;
        bool usedIndex = false;
        for (int k = 1; k < TKT.MT && TKT.TKN[k] != NEOL; ++k) {
            if (RUN.GIVEUP) return;
            if (RPNBUF.RT > OUTPUT_MAX) {
                tooLarge("REPLFN");
                return;
            }
            const int t = TKT.TKN[k], p = TKT.TKP[k];
            if (!(tokenFlags(t) & REWRITE) && !isIteration(t, p)) {
                out(t, p);
            } else if (t == TK_IGNORE) {
                changed = 1;
            } else if (t == TK_STRIPOFF) {
                if (RPLW.STRIP)
                    out(NTEMP, RPLW.STRIPIX);
                else
                    out(NCONST, CT_INT_ZERO);
                simplify = true;
                changed = 1;
            } else if (t == TK_STRIPLEN) {
                outVectorLength();
                simplify = true;
                changed = 1;
            } else if (RPLW.SCALAR && t >= NMMINL && t <= LAST_REDUCTION) {
                REPLRD(k);
                changed = 1;
            } else if (t == NTRIPS) {
                if (f90 && RPNBUF.RT >= 1 && RPNBUF.RPN[RPNBUF.RT] == TK_LOOPMARK) {
                    giveUp();
                    return;
                }
                if (!f90 && RPLW.SCALAR) {
                    out(t, p);
                } else if (ORDT.NESTPASS && p == DOTB.DOCUR && doSlot(p) && DO(VL, p) > 0) {
                    // The nest pass keeps no vector-length list of its own:
                    // the count of the loop the sum was made for.
                    const TokenCopy c = sotbCopy(DO(VL, p));
                    for (int j = 1; j <= c.n; ++j)
                        out(c.tok[static_cast<std::size_t>(j)], c.pnt[static_cast<std::size_t>(j)]);
                    out(NTIMES, 0);
                    changed = 1;
                } else {
                    outVectorLength();
                    out(NTIMES, 0);
                    changed = 1;
                }
            } else if (isReduction(t)) {
                // Array statements keep the reduction for the writer.
                out(t, p);
            } else if (isIteration(t, p) || (ORDT.NESTPASS && isLoopIndexToken(t))) {
                int c = 0;
                REPLIX(k, c);
                usedIndex = true;
                changed = 1;
            } else if (t == NVECC || t == NARRCN) {
                if (p < 1) {
                    giveUp();
                    return;
                }
                if (t == NARRCN && TKT.TKN[k + 1] == NLPRN) {
                    // An element through a vector subscript: stored into,
                    // repeated subscripts would not be stored in order.
                    if (LEFTSIDE && k == 1 && !RPLW.SCALAR) {
                        giveUp();
                        return;
                    }
                    if (p > ARTB_SCRATCH) {
                        giveUp();
                        return;
                    }
                    out(NIDENT, ARTB.PT[p]);
                    changed = 1;
                    continue;
                }
                REPLAR(p, 0);
                changed = 1;
            } else {
                out(t, p);
            }
        }
        if (RUN.GIVEUP) return;
        if (usedIndex && RPNBUF.RT < 100) cleanOutput();
        // One scan answers both whether another round is needed and
        // whether a token is left that the writer cannot print.
        unsigned seen = 0;
        for (int k = 1; k <= RPNBUF.RT; ++k) {
            const int t = RPNBUF.RPN[k];
            seen |= tokenFlags(t);
            if (isIteration(t, RPNBUF.RPP[k])) seen |= INTERNAL;
        }
        internal = (seen & INTERNAL) != 0;
        if (!(seen & AGAIN)) break;
        if (!outputToInput()) return;
    }
    if (simplify && changed) {
        cleanOutput();
        internal = outputHolds(internalToken);
    }
    if (internal) giveUp();
}

void REPLIM(int& changed) {
    Trace trace{"REPLIM"};
    const int L = DOTB.DOCUR;
    for (int round = 0; round < 64; ++round) {
        RPNBUF.RT = 0;
        for (int k = 1; k < TKT.MT && TKT.TKN[k] != NEOL; ++k) {
            if (RUN.GIVEUP) return;
            if (RPNBUF.RT > OUTPUT_MAX) {
                if (!RUN.GIVEUP) MESOUT(MSG_T, 11, "REPLIM", -1);
                giveUp();
                return;
            }
            const int t = TKT.TKN[k], p = TKT.TKP[k];
            if (t == TK_IGNORE) {
                changed = 1;
            } else if (t == NARRCN && TKT.TKN[k + 1] == NLPRN) {
                if (p < 1 || p > ARTB_SCRATCH) {
                    giveUp();
                    return;
                }
                out(NIDENT, ARTB.PT[p]);
                changed = 1;
            } else if (isIteration(t, p)) {
                out(RPLW.SCALAR ? TK_LOOPIDX3 : TK_LOOPIDX2, L);
                changed = 1;
            } else if (t >= NMMINL && t <= TK_ILAST + 4) {
                // A reduction over the current loop carries its loop mark.
                int op = t;
                if (op == NRDOT) {
                    out(NTIMES, 0);
                    op = NRSUM;
                    changed = 1;
                }
                if (k < 2 || TKT.TKN[k - 1] != TK_LOOPMARK) {
                    out(TK_LOOPMARK, L);
                    changed = 1;
                }
                out(op, p);
            } else if (t == NVECC || t == NARRCN) {
                if (p < 1) {
                    giveUp();
                    return;
                }
                REPLAB(p);
                changed = 1;
            } else {
                out(t, p);
            }
        }
        if (RUN.GIVEUP) return;
        const bool again = outputHolds(
            [](int t, int p) { return t == NVECC || t == NARRCN || isIteration(t, p); });
        if (!again) return;
        if (!outputToInput()) return;
    }
}

void REPLAY(int e, int& result) {
    Trace trace{"REPLAY"};
    result = e;
    if (e < 1) return;
    int start = 0, len = 0;
    EXPGET(e, start, len);
    if (len + 1 > INPUT_MAX) {
        tooLarge("REPLAY");
        return;
    }
    RRW.REDREQ = false;
    // A string with nothing to rewrite would come out as it went in.
    if (len <= OUTPUT_MAX && nothingToRewrite(start, len)) return;
    for (int k = 0; k < len; ++k) {
        TKT.TKN[k + 1] = EXPTAB.TOK[start + k];
        TKT.TKP[k + 1] = EXPTAB.PNT[start + k];
    }
    TKT.MT = len + 1;
    TKT.TKN[TKT.MT] = NEOL;
    TKT.TKP[TKT.MT] = 0;
    int changed = 0;
    if (VCW.WHLNST)
        REPLIM(changed);
    else
        REPLFN(changed);
    if (RUN.GIVEUP) return;
    if (RRW.REDREQ) {
        int n = RPNBUF.RT;
        REPLRM(XIL.XILCUR, n, RPNBUF.RPN, RPNBUF.RPP, 1, RPN_MAX);
        if (RUN.GIVEUP) return;
        RPNBUF.RT = n;
        changed = 1;
        // A scalar statement cannot keep a reduction operator.
        if (RPLW.SCALAR && outputHolds([](int t, int) { return isReductionOperator(t); })) {
            giveUp();
            return;
        }
    }
    if (!changed) return;
    const int fresh = EXPADD(RPNBUF.RT, RPNBUF.RPN, RPNBUF.RPP);
    if (fresh > 0)
        result = fresh;
    else
        giveUp();
}

void REDIAG() {
    Trace trace{"REDIAG"};
    for (int d = 1; d <= VCW.NLISTED && d <= LISTED_MAX; ++d) {
        const int s = VCW.LISTSYM[d], e = VCW.LISTENT[d];
        if (e < 1 || e > ARTB.count || e > ARTB_MAX || s < 1 || s > SYM_MAX) continue;
        if (!VCW.WHLNST) {
            const int t = TMPENT(3, SYM.Ty[s], s);
            if (t < 1) return;
            TMPTAB.ORDER[t] = -TMPTAB.ORDER[t];
            TMPTAB.IDRANK = std::max(TMPTAB.IDRANK, orderLength(std::abs(TMPTAB.ORDER[t])));
            for (int x = VCW.MARK, g = 0; xilSlot(x) && g <= XILT_MAX; x = XIL.NXT[x], ++g) {
                REPLTK(x, NVECC, e, NTEMP, -t);
                if (x == VCW.COPYND) break;
            }
            const std::int32_t tt[3] = {0, NTEMP, NEOL}, tp[3] = {0, -t, 0};
            const std::int32_t vt[3] = {0, NVECC, NEOL}, vp[3] = {0, e, 0};
            int made = 0;
            XILINS(VCW.MARK, XIDTFY, EXPADD(1, tt, tp), EXPADD(1, vt, vp), 0, 0, made);
        }
        for (int k = 1; k <= LISTED_SLOTS; ++k) ARTB.SS[k][e] = VCW.LISTSLOT[k][d];
        ARTB.VD[e] = 0;
    }
}

void REPLAC() {
    Trace trace{"REPLAC"};
    const int L = DOTB.DOCUR;
    if (!doSlot(L)) {
        giveUp();
        return;
    }
    resetRewritingMemo();
    const bool whole = VCW.WHLNST;
    const bool inner = VCW.WHLNST && VCW.OUTER;
    if (DO(PDP, L) > 0) rewriteBound(DO(PDP, L));
    if (DO(DO_PDPV, L) > 0) rewriteBound(DO(DO_PDPV, L));
    if (RUN.GIVEUP) return;
    if (fortran90Output() && VCW.NLISTED > 0) REDIAG();
    RPLW.SCALAR = false;
    RPLW.BRACKET = false;
    RPLW.BRDEPTH = 0;
    RPLW.SBCNT = 0;
    PTNR.count = 0;
    saveList();
    for (int e = nextOf(VCW.MARK); e > 0 && e != VCW.COPYND;) {
        const int after = nextOf(e);
        if (opAt(e) == XNOOP) XILDEL(e);
        e = after;
    }
    for (int e = VCW.COPYST; e > 0 && !RUN.GIVEUP;) {
        if (e == VCW.COPYND) break;
        makeCurrent(e);
        int next = nextOf(e);
        switch (opAt(e)) {
            case XVASGN:
            case XASSGN:
                if (RPLW.SCALAR || whole) XIL.OPR[e] = XASSGN;
                LEFTSIDE = true;
                rewrite(XIL.P1[e]);
                LEFTSIDE = false;
                rewrite(XIL.P2[e]);
                if (XIL.P1[e] > 0 && XIL.P1[e] == XIL.P2[e]) XILDEL(e);
                break;
            case XWHERE: {
                const int n1 = nextOf(e);
                if (opAt(n1) == XENDWH) {
                    next = nextOf(n1);
                    XILDEL(n1);
                    XILDEL(e);
                    break;
                }
                if (opAt(n1) == XOTHRW && opAt(nextOf(n1)) == XENDWH) {
                    const int n2 = nextOf(n1);
                    next = nextOf(n2);
                    XILDEL(n2);
                    XILDEL(n1);
                    XILDEL(e);
                    break;
                }
                if (RPLW.SCALAR || whole) XIL.OPR[e] = XTHEN;
                rewrite(XIL.P1[e]);
                if (inner) XIL.P3[e] = 0;
                break;
            }
            case XOTHRW:
                if (RPLW.SCALAR || whole) XIL.OPR[e] = XELSE;
                if (inner) XIL.P3[e] = 0;
                break;
            case XENDWH:
                if (RPLW.SCALAR || whole) XIL.OPR[e] = XENDIF;
                break;
            case XTHEN:
                if (opAt(nextOf(e)) == XENDIF) {
                    const int n1 = nextOf(e);
                    next = nextOf(n1);
                    XILDEL(n1);
                    XILDEL(e);
                    break;
                }
                rewrite(XIL.P1[e]);
                break;
            case XELSIF:
            case XRETRN:
                rewrite(XIL.P1[e]);
                break;
            case XCALL:
                // Arguments are written as sections only inside a scalar
                // sub-block; a call with vector operands stays a loop.
                if (!RPLW.SCALAR) {
                    giveUp();
                    break;
                }
                rewrite(XIL.P2[e]);
                XIL.CD[e] = 0;
                break;
            case XCGOTO:
                rewrite(XIL.P2[e]);
                break;
            case XBGNSB:
                if (handledHere(XIL.P2[e]) && openSubBlock(e) && LPM.count > 0) {
                    const int partner = CFIMAP(XIL.P2[e]);
                    if (partner != XIL.P2[e]) XIL.P3[e] = partner;
                }
                break;
            case XENDSB:
                if (handledHere(XIL.P1[e])) next = closeSubBlock(e);
                break;
            case XBGNVB: {
                const int loop = XIL.P1[e];
                const bool other = loop != L;
                const bool rewritten = ORDT.NESTPASS
                                           ? doSlot(loop) && BITTST(DO(DOBIT5, loop), DOBIT5_VARTRIP) && (other || inner)
                                           : other;
                if (XIL.P2[e] > 0 && rewritten) {
                    rewriteBound(XIL.P2[e]);
                    if (!RUN.GIVEUP) lengthToLoop(XIL.P2[e], loop);
                }
                break;
            }
            case XFORAL:
                rewriteTriplets(XIL.P1[e], XIL.P2[e]);
                break;
            case XBGNTR: {
                const int loop = XIL.P1[e];
                if (loop > 0 && LPM.count > 0 && doSlot(loop) && BITTST(DO(DOBITS, loop), DOBITS_PAIRED)) {
                    if (PTNR.count >= PARTNER_STACK_MAX) {
                        MESOUT(MSG_T, 38, " ", 0);
                        giveUp();
                        break;
                    }
                    PTNR.loop[++PTNR.count] = loop;
                }
                break;
            }
            case XENDTR:
                if (PTNR.count >= 1 && XIL.P1[e] == PTNR.loop[PTNR.count]) --PTNR.count;
                break;
            case XPACK:
            case XUNPCK:
                rewrite(XIL.P1[e]);
                rewrite(XIL.P2[e]);
                rewrite(XIL.P3[e]);
                break;
            case XVLSTR:
                if (RPLW.BRDEPTH >= REPL_BRACKETS) {
                    MESOUT(MSG_T, 38, " ", 0);
                    giveUp();
                    break;
                }
                ++RPLW.BRDEPTH;
                if (XIL.P1[e] > 0) rewriteBound(XIL.P1[e]);
                if (XIL.P2[e] > 0) {
                    rewriteBound(XIL.P2[e]);
                    listFromExpression(XIL.P2[e]);
                }
                RPLW.BRACKET = true;
                RPLW.BRP1[RPLW.BRDEPTH] = XIL.P1[e];
                RPLW.BRP2[RPLW.BRDEPTH] = XIL.P2[e];
                RPLW.BRP3[RPLW.BRDEPTH] = XIL.P3[e];
                break;
            case XVLEND:
                if (RPLW.BRDEPTH > 0) --RPLW.BRDEPTH;
                if (RPLW.BRDEPTH == 0) {
                    RPLW.BRACKET = false;
                    restoreList();
                } else if (RPLW.BRP2[RPLW.BRDEPTH] > 0) {
                    listFromExpression(RPLW.BRP2[RPLW.BRDEPTH]);
                } else {
                    restoreList();
                }
                break;
            default:
                break;
        }
        e = next;
    }
    RPLW.SCALAR = false;
}

}  // namespace zolt
