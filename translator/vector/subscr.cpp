/*
 * Moves subscripts between the work buffer RPNBUF and the tables that keep them. A reference at
 * the current VXW depth has each subscript copied out of the buffer, stored as a SOTB string and
 * tied to an ARTB entry, and is then written back in place under that entry's number. The copy
 * must come before the write-back, which overwrites the same words. Alongside this, loop indices
 * are expanded to start + step x iteration, subscript counts are checked against the declared
 * rank, and scalar sub-blocks are opened for the current loop.
 */
#include "vector/subscr.h"

#include <algorithm>
#include <utility>

#include "core/adtab.h"
#include "core/artb.h"
#include "core/bits.h"
#include "core/ctab.h"
#include "loops/deptab.h"
#include "core/dotb.h"
#include "core/ixtab.h"
#include "core/msg.h"
#include "core/options.h"
#include "core/rpnbuf.h"
#include "core/runstate.h"
#include "core/sotbtab.h"
#include "core/symnames.h"
#include "core/symtab.h"
#include "core/tokens.h"
#include "core/types.h"
#include "core/trace.h"
#include "core/xil.h"
#include "expr/sotb.h"
#include "expr/typexp.h"
#include "loops/arref.h"
#include "loops/depstr.h"
#include "loops/looppair.h"
#include "loops/scaldep.h"
#include "core/order.h"
#include "loops/condlink.h"
#include "core/repltk.h"
#include "vector/sections.h"
#include "vector/vecexp.h"
#include "core/vecwords.h"

namespace zolt {

namespace {

// VSPLIT looks no further than this many loop pairs; a partner held in pair 12 or later counts as
// none.
constexpr int PAIRS_SEARCHED = 11;
constexpr int SOTB_UNIT_ONE = 1;  // SOTB string 1: the constant 1

std::size_t at(int k) { return static_cast<std::size_t>(k); }

// The iteration operand is the pair NIDENT, 1: IXXPND writes it and INDADV recognises it.
bool isIteration(int tok, int pnt) { return tok == NIDENT && pnt == 1; }

bool symOk(int s) { return s >= 1 && s <= SYM_LAST; }

// The words of SOTB string id as a dependence string takes them: the
// position of the first token and the count, 0 for a string it would leave
// empty.
int sotbRun(int id, int& first) {
    // Word id holds the length and the tokens follow it, so string 20 of length 3 occupies words
    // 21 to 23; a run reaching past SOTB.count is treated as empty.
    first = 0;
    if (id < 1 || id > SOTB_MAX || id > SOTB.count) return 0;
    const int len = SOTB.LEN(id);
    if (len < 1 || len > EXPCLN_MAX || id + len > SOTB.count) return 0;
    first = id + 1;
    return len;
}

// An INTEGER constant of the given value at CTAB position p.
bool isIntConstant(int p, int value) { return p >= 1 && p <= CTAB_MAX && ctIsInt(p) && ctValue(p) == value; }

bool isIntegerType(int type) {
    const int b = BASTYP(type);
    return b == 1;
}

// The range tests come first because pnt indexes ARTB.FG, and a negative pnt names a temporary.
bool outerFlagged(int tok, int pnt) {
    return (tok == NVECC || tok == NARRCN) && pnt >= 1 && pnt <= ARTB.count && pnt <= ARTB_MAX &&
           BITTST(ARTB.FG[pnt], AF_OUTER);
}

}  // namespace

// Expands an index at the current statement into reverse Polish start + step x iteration. With
// start 5 and step 2 the tokens are 5, 2, iteration, NTIMES, NPLUS; a zero start and unit step
// leave the iteration operand alone. The arrays are filled from 1 and their room is not checked
// here: the caller provides for two strings of up to EXPCLN_MAX tokens plus three. An entry
// outside the table gives length 0.
void IXXPND(int entry, int& length, std::int32_t* tokens, std::int32_t* operands) {
    Trace trace{"IXXPND"};
    length = 0;
    if (!ixSlot(entry) || entry > IXTB.count) return;
    const int s = IXTB.IXSYM[entry];
    const int q = XIL.CURSEQ;
    int e = entry;
    // Follows the chain to the last entry set before the current statement, stopping at the first
    // one at or after it; the count bounds the walk even if the links form a ring.
    for (int g = 0; g <= IXTB_MAX; ++g) {
        const int n = IXTB.IXNEXT[e];
        if (n < 1 || n > IXTB.count || IXTB.IXSEQ[n] >= q) break;
        e = n;
    }
    int t = IXTB.IXSEQ[e];
    // An index step made by the current statement itself is treated as still to come, so the test
    // below takes the symbol as the start.
    if (t == q && BITTST(IXTB.IXBITS[e], BITS1_INDEX_STEP)) t = q + 1;
    auto put = [&](int tok, int pnt) {
        ++length;
        tokens[length] = tok;
        operands[length] = pnt;
        if (tok == NARRCN && pnt >= 1 && pnt <= ARTB.count && pnt <= ARTB_MAX) DDLN(ARTB.RH[pnt]);
    };
    bool start = false, step = false;
    // When the entry takes effect later than this statement, the symbol's own value serves as the
    // start, not the stored string.
    if (t > q) {
        put(NIDENT, s);
        start = true;
    } else {
        int first = 0;
        const int n = sotbRun(IXTB.IXSTRT[e], first);
        const bool zero = n == 1 && SOTB.TOK[first] == NCONST && isIntConstant(SOTB.PNT[first], 0);
        if (!zero) {
            for (int k = 0; k < n; ++k) put(SOTB.TOK[first + k], SOTB.PNT[first + k]);
            start = n >= 1;
        }
    }
    if (IXTB.IXSTEP[e] != 1) {
        int first = 0;
        const int n = sotbRun(IXTB.IXSTEP[e], first);
        for (int k = 0; k < n; ++k) put(SOTB.TOK[first + k], SOTB.PNT[first + k]);
        step = n >= 1;
    }
    put(NIDENT, 1);
    if (step) put(NTIMES, 0);
    if (start) put(NPLUS, 0);
}

// Enters the reference at the current depth in ARTB, or finds an equal entry, and rewrites it in
// RPNBUF. Nothing happens unless the name position still holds a plain NIDENT, so a reference
// already rewritten as NARRCN is left alone.
void INDADV() {
    Trace trace{"INDADV"};
    const int L = DOTB.DOCUR;
    const int lv = VXW.depth;
    const int at0 = VXW.name[lv];
    if (at0 < 1 || at0 > RPNBUF.RT || RPNBUF.RPN[at0] != NIDENT) return;
    const int array = RPNBUF.RPP[at0];
    const int nsub = std::clamp(VXW.nargs[lv], 1, ARTB_DIMS);
    const int e = ARTNEW(array, nsub, 0, AK_VECTOR);
    if (e < 1) return;
    ARTB.VD[e] = 0;
    const bool nest = doSlot(L) && DO(NST, L) > 1;
    const int index = doSlot(L) ? DO(INDX, L) : 0;
    int indirect = 0;
    DepStr subs[ARTB_DIMS + 1];
    for (int d = 1; d <= nsub; ++d) {
        subs[d] = workSpan(VXW.start[lv][d], VXW.start[lv][d + 1]);
        const DepStr& s = subs[d];
        bool isIndirect = false, flag8 = false, loopIdx = false, outer = false;
        for (int k = 1; k <= s.n; ++k) {
            const int t = s.tok[at(k)], p = s.pnt[at(k)];
            // A subscript counts as indirect when its value comes from a vector reference, the
            // iteration operand, a negative operand (an array temporary) or a KCARRY symbol.
            if (t == NVECC || isIteration(t, p) || (isOperandToken(t) && p < 0) ||
                (t == NIDENT && symOk(p) && SYM.Kd[p] == KCARRY))
                isIndirect = true;
            if (t == TK_LOOPIDX1 || t == TK_LOOPIDX2) loopIdx = true;
            if (outerFlagged(t, p)) outer = true;
            if (t == NTEMP && p < 0) flag8 = true;
        }
        flag8 = flag8 || loopIdx || outer;
        if (isIndirect) {
            // Indirect dimensions are packed as decimal digits of a negative number: dimensions 1
            // and 3 give -1, then -1 x 10 - 3 = -13. With none, VD stays 0.
            ARTB.VD[e] = indirect == 0 ? -d : ARTB.VD[e] * 10 - d;
            ++indirect;
            if (nest && flag8) BITSET(ARTB.FG[e], AF_OUTOFF);
            if (OPT.OLDNEWMODE) {
                if (indirect >= 2 || (nest && flag8) || loopIdx) {
                    MESOUT(MSG_T, 391, " ", index);
                } else if (outer) {
                    MESOUT(MSG_T, 391, " ", 0);
                }
            }
        }
        const auto last = static_cast<std::size_t>(std::max(s.n, 0)) + 1;
        if (!isIntegerType(TYPEXP(s.n, s.tok.upTo(last), s.pnt.upTo(last)))) MESOUT(MSG_T, 287, " ", array);
        ARTB.SS[d][e] = storeSotb(subs[d]);
    }
    int entry = e;
    // Looks for an earlier entry of the same array, with the same indirect dimensions and
    // subscripts. Subscripts are compared by SOTB id, which is why they are stored before the
    // search.
    for (int j = 1; j < e; ++j) {
        if (ARTB.PT[j] != array || ARTB.VD[j] != ARTB.VD[e] || ARTB.NS[j] != nsub) continue;
        bool same = true;
        for (int d = 1; d <= nsub && same; ++d) same = ARTB.SS[d][j] == ARTB.SS[d][e];
        if (same) {
            entry = j;
            break;
        }
    }
    if (entry != e) {
        // Dropping the duplicate by lowering the count relies on e being the last entry; it has
        // not been linked by ARLINK yet.
        --ARTB.count;
    } else {
        ARLINK(e);
    }
    DDLN(VXW.wholeLeft ? ARTB.LH[entry] : ARTB.RH[entry]);
    // The reference written out again: NARRCN e ( subscripts ).
    RPNBUF.RT = at0;
    RPNBUF.RPN[at0] = NARRCN;
    RPNBUF.RPP[at0] = entry;
    auto put = [](int t, int p) {
        if (RPNBUF.RT >= RPN_MAX) {
            MESOUT(MSG_T, 38, "INDADV", -1);
            return;
        }
        ++RPNBUF.RT;
        RPNBUF.RPN[RPNBUF.RT] = t;
        RPNBUF.RPP[RPNBUF.RT] = p;
    };
    put(NLPRN, 0);
    for (int d = 1; d <= nsub; ++d) {
        // Read back from SOTB because the buffer is being overwritten, and because storing may
        // have shortened the string.
        const DepStr s = depFromSotb(ARTB.SS[d][entry]);
        for (int k = 1; k <= s.n; ++k) put(s.tok[at(k)], s.pnt[at(k)]);
        put(d < nsub ? NCOMMA : NRPRN, 0);
    }
}

// Gives the loop up when a reference has more subscripts than its array has declared dimensions,
// such as three on a rank of 2; fewer pass without a message. The name may be a plain NIDENT or an
// NARRCN, whose array is found through ARTB. An array without a valid ADTAB entry has rank 0, so
// one subscript is already too many.
void LINSUB() {
    Trace trace{"LINSUB"};
    const int lv = VXW.depth;
    const int p = VXW.name[lv];
    int array = 0;
    if (p >= 1 && p <= RPNBUF.RT && RPNBUF.RPN[p] == NIDENT) array = RPNBUF.RPP[p];
    if (p >= 1 && p <= RPNBUF.RT && RPNBUF.RPN[p] == NARRCN && RPNBUF.RPP[p] >= 1 && RPNBUF.RPP[p] <= ARTB.count)
        array = ARTB.PT[RPNBUF.RPP[p]];
    if (!symOk(array)) {
        MESOUT(MSG_W, 41, "LINSUB-RT", -1);
        RUN.GIVEUP = true;
        VCW.FAILED = true;
        return;
    }
    const int w = SYM.Ptkd[array];
    const int rank = w >= 1 && w <= ADTAB_MAX ? NDIM(w) : 0;
    if (VXW.nargs[lv] > rank) {
        MESOUT(MSG_S, 40, " ", array);
        RUN.GIVEUP = true;
        VCW.FAILED = true;
    }
}

// Opens a scalar sub-block of the current loop with XBGNSB, inserted at the given statement and
// under its condition, or appended when statement is below 1.
void VSPLIT(int statement) {
    Trace trace{"VSPLIT"};
    const int L = DOTB.DOCUR;
    if (!doSlot(L)) return;
    int partner = 0;
    for (int p = 1; p <= LPM.count && p <= PAIRS_SEARCHED && partner == 0; ++p)
        if (LPM.LATER[p] == L) partner = LPM.PARTNER[p];
    int index = DO(INDX, L);
    // The sub-block gets a new index symbol when the loop is flagged for one, or when FDSTOR finds
    // the index in a nest pass; if GETNID supplies none, the loop's own index is kept.
    if (BITTST(DO(DOBIT3, L), DOBIT3_OWN_INDEX) || (ORDT.NESTPASS && FDSTOR(DO(XST, L), NIDENT, index) != 0)) {
        const int fresh = GETNID(index);
        if (fresh >= 1) index = fresh;
    }
    if (statement < 1) {
        XILADD(XBGNSB, index, L, 0);
        return;
    }
    int made = 0;
    XILINS(statement, XBGNSB, index, L, partner, XIL.CD[statement], made);
}

int storeSotb(const DepStr& s) {
    if (s.n < 1) return 0;
    const auto n = at(s.n);
    return storeSotbTokens(s.tok.upTo(n), s.pnt.upTo(n), s.n);
}

// Stores tokens st/sp[1..n] and returns the SOTB id, or 0 for an empty string. The static work
// arrays keep the caller's tokens untouched, but each call overwrites them, and n must leave room
// for the end word: at most DepCol::ROOM - 1.
int storeSotbTokens(const int* st, const int* sp, int n) {
    if (n < 1) return 0;
    // The constant 1 is the string laid first in every unit, never freed.
    if (n == 1 && st[1] == NCONST && sp[1] == CT_INT_ONE) return SOTB_UNIT_ONE;
    // SOTADD may clean the string in place, never longer than it was.
    static std::int32_t tok[DepCol::ROOM + 1], pnt[DepCol::ROOM + 1];
    std::copy(st + 1, st + n + 1, tok + 1);
    std::copy(sp + 1, sp + n + 1, pnt + 1);
    tok[n + 1] = NEOL;
    pnt[n + 1] = 0;
    int len = n;
    return SOTADD(len, tok, pnt);
}

// Copies the buffer words from first up to but not including last into positions 1 onwards, cut at
// RPNBUF.RT. With first 4, last 7 and RT 5, min(7, 6) - 4 = 2 words are taken, 4 and 5; an empty
// or reversed span gives an empty string.
DepStr workSpan(int first, int last) {
    DepStr s;
    // At most the room less the end word and one more.
    const int count = std::min(std::min(last, RPNBUF.RT + 1) - first, static_cast<int>(DepCol::size()) - 2);
    if (count < 1) return s;
    int* t = s.tok.fill(at(count));
    int* p = s.pnt.fill(at(count));
    for (int j = 0; j < count; ++j) {
        t[j + 1] = RPNBUF.RPN[first + j];
        p[j + 1] = RPNBUF.RPP[first + j];
    }
    s.n = count;
    return s;
}

}  // namespace zolt
