/*
 * Writes array-table references and iteration operands back as names with subscripts, in postfix
 * order, on the shared work string RPNBUF. REP4AL scans an expression, has REPLAB or REPLAO1
 * append each vector reference, copies or replaces the other tokens through put, and stores the
 * result as a new expression, scanning again while the result may hold more to replace. Failures
 * set RUN.GIVEUP, which ends the loops, and REP4AL brings RPNBUF.RT back to where the pass began.
 */
#include "vector/idxrepl.h"

#include <algorithm>
#include <vector>

#include "core/artb.h"
#include "core/bits.h"
#include "core/ctab.h"
#include "core/dotb.h"
#include "core/exptab.h"
#include "core/msg.h"
#include "core/order.h"
#include "core/pairmap.h"
#include "core/rpnbuf.h"
#include "core/runstate.h"
#include "core/sotbtab.h"
#include "core/tmptab.h"
#include "core/tokens.h"
#include "core/trace.h"
#include "expr/expcln.h"
#include "core/vecwords.h"
#include "vector/sections.h"

namespace zolt {

PartnerStack PTNR;

void resetPartnerStack() { PTNR = PartnerStack{}; }

namespace {

constexpr int UNIT_STRING = 1;  // SOTB string 1: the constant 1
constexpr int ITERATION = 1;    // NIDENT symbol of the iteration operand
constexpr int PASSES_MAX = 64;

// A full work string sets RUN.GIVEUP; the message is left out when it was set already, so the puts
// that follow do not repeat it.
bool put(int t, int p, const char* where) {
    if (RPNBUF.RT >= RPN_MAX) {
        if (!RUN.GIVEUP) MESOUT(MSG_T, 11, where, -1);
        RUN.GIVEUP = true;
        return false;
    }
    return rpnAppend(t, p);
}

bool isConstant(int id, int ctab) {
    int s = 0, n = 0;
    sotbTokens(id, s, n);
    return n == 1 && SOTB.TOK[s] == NCONST && SOTB.PNT[s] == ctab;
}

// The value 1 has two spellings here, string 1 and a single constant token, and both must be
// recognised for the short forms below.
bool isOne(int id) { return id == UNIT_STRING || isConstant(id, CT_INT_ONE); }

void putSotb(int id, const char* where) {
    int s = 0, n = 0;
    sotbTokens(id, s, n);
    for (int k = 0; k < n; ++k) put(SOTB.TOK[s + k], SOTB.PNT[s + k], where);
}

bool onStack(int loop) {
    for (int k = 1; k <= std::min(PTNR.count, PARTNER_STACK_MAX); ++k)
        if (PTNR.loop[k] == loop) return true;
    return false;
}

// The map is searched in both directions and the first pair holding the loop decides; 0 means it
// has no partner.
int partnerOf(int loop) {
    for (int k = 1; k <= std::min(LPM.count, LOOPPAIR_MAX); ++k) {
        if (LPM.LATER[k] == loop) return LPM.PARTNER[k];
        if (LPM.PARTNER[k] == loop) return LPM.LATER[k];
    }
    return 0;
}

// A loop-index operand of a subscript matched through the loop-pair map is
// written as the partner whose bracket encloses the statement.
int pairedLoop(int loop) {
    // With loop 3 paired to loop 5 and only 5 on the stack, 3 becomes 5. If 3 is on the stack
    // itself, or neither is, it stays 3.
    if (!doSlot(loop) || !BITTST(DO(DOBITS, loop), DOBITS_PAIRED) || onStack(loop)) return loop;
    const int partner = partnerOf(loop);
    return partner > 0 && onStack(partner) ? partner : loop;
}

// The frame name ( ... ) of a rebuilt reference; the varying subscript
// is written by `vary`.
template <typename Vary>
void rebuild(int entry, const char* where, bool renamePairs, Vary vary) {
    if (entry < 1 || entry > ARTB_SCRATCH) {
        RUN.GIVEUP = true;
        return;
    }
    put(NIDENT, ARTB.PT[entry], where);
    put(NLPRN, 0, where);
    const int ns = std::min<int>(ARTB.NS[entry], ARTB_DIMS);
    const bool rename = renamePairs && LPM.count > 0 && BITTST(ARTB.FG[entry], AF_MAPPED);
    for (int k = 1; k <= ns && !RUN.GIVEUP; ++k) {
        const int s = ARTB.SS[k][entry];
        if (k == ARTB.VD[entry]) {
            vary(s, ARTB.ST[entry]);
        } else {
            int s0 = 0, n = 0;
            sotbTokens(s, s0, n);
            for (int j = 0; j < n; ++j) {
                const int t = SOTB.TOK[s0 + j];
                int p = SOTB.PNT[s0 + j];
                if (rename && (t == TK_LOOPIDX1 || t == TK_LOOPIDX3)) p = pairedLoop(p);
                put(t, p, where);
            }
        }
        // Each subscript is followed by a comma, and the last comma is turned into the closing
        // parenthesis after the loop.
        put(NCOMMA, 0, where);
    }
    if (RPNBUF.RT >= 1 && RPNBUF.RPN[RPNBUF.RT] == NCOMMA) RPNBUF.RPN[RPNBUF.RT] = NRPRN;
}

}  // namespace

void REPLAB(int entry) {
    Trace trace{"REPLAB"};
    const int L = DOTB.DOCUR;
    rebuild(entry, "REPLAB", true, [L](int s, int st) {
        // Stride 2 and first value 3 give 2, loop, times, 3, plus. A stride of 1 drops the product
        // and a first value of 0 drops the sum, so stride 1 from 0 leaves the loop operand alone.
        const bool unit = isOne(st);
        if (!unit) putSotb(st, "REPLAB");
        put(TK_LOOPIDX1, L, "REPLAB");
        if (!unit) put(NTIMES, 0, "REPLAB");
        if (!isConstant(s, CT_INT_ZERO)) {
            putSotb(s, "REPLAB");
            put(NPLUS, 0, "REPLAB");
        }
    });
}

void REPLAO1(int entry) {
    Trace trace{"REPLAO1"};
    const int L = DOTB.DOCUR;
    const int index = doSlot(L) ? DO(INDX, L) : 0;
    rebuild(entry, "REPLAO1", false, [index](int s, int st) {
        // Stride 2 and first value 3 give I, 1, minus, 2, times, 3, plus, which is 3 for I = 1 and
        // 5 for I = 2.
        put(NIDENT, index, "REPLAO1");
        if (isOne(st) && isOne(s)) return;
        put(NCONST, CT_INT_ONE, "REPLAO1");
        put(NMINUS, 0, "REPLAO1");
        if (!isOne(st)) {
            putSotb(st, "REPLAO1");
            put(NTIMES, 0, "REPLAO1");
        }
        putSotb(s, "REPLAO1");
        put(NPLUS, 0, "REPLAO1");
    });
}

void REP4AL(int& expression) {
    Trace trace{"REP4AL"};
    const int L = DOTB.DOCUR;
    const bool rebuilt = !VCW.FORALL || VCW.WHLNST;
    // The subscripts of a rebuilt reference may hold vector references themselves, so the new
    // expression is scanned again; PASSES_MAX bounds the repeats.
    for (int pass = 0; pass < PASSES_MAX && expression > 0 && !RUN.GIVEUP; ++pass) {
        int start = 0, len = 0;
        EXPGET(expression, start, len);
        if (len < 1) return;
        std::vector<std::int32_t> tok(EXPTAB.TOK + start, EXPTAB.TOK + start + len);
        std::vector<std::int32_t> pnt(EXPTAB.PNT + start, EXPTAB.PNT + start + len);
        const int base = RPNBUF.RT;
        bool changed = false, again = false, iteration = false;
        for (int k = 0; k < len && !RUN.GIVEUP; ++k) {
            const int t = tok[static_cast<std::size_t>(k)], p = pnt[static_cast<std::size_t>(k)];
            const int next = k + 1 < len ? tok[static_cast<std::size_t>(k) + 1] : NEOL;
            if (t == NVECC && p >= 1) {
                if (rebuilt)
                    REPLAB(p);
                else
                    REPLAO1(p);
                changed = again = true;
            } else if (t == NIDENT && p == ITERATION) {
                if (VCW.WHLNST) {
                    put(TK_LOOPIDX2, L, "REP4AL");
                } else {
                    // Outside whole-nest mode the iteration operand becomes I - 1. This is noted
                    // in iteration, since it is what makes the string go through EXPCLN below.
                    put(NIDENT, doSlot(L) ? DO(INDX, L) : 0, "REP4AL");
                    put(NCONST, CT_INT_ONE, "REP4AL");
                    put(NMINUS, 0, "REP4AL");
                    iteration = true;
                }
                changed = true;
            } else if (t == TK_LOOPIDX2 && rebuilt) {
                put(TK_LOOPIDX1, p, "REP4AL");
                changed = true;
            } else if (t == NTEMP && p < 0 && next != NLPRN && -p <= TMPARR_MAX) {
                // A temporary that already has a parenthesis behind it is passed over, or the
                // repeated scan would subscript it again. The order entry holds a count followed
                // by that many loops: 2, 4, 7 gives the index variables of loops 4 and 7. Without
                // an order the temporary stays bare.
                const int order = TMPTAB.ORDER[-p];
                const int n = order >= 1 && order <= ORDT_MAX ? ORDT.W[order] : 0;
                put(t, p, "REP4AL");
                if (n >= 1 && order + n <= ORDT_MAX) {
                    put(NLPRN, 0, "REP4AL");
                    for (int j = 1; j <= n; ++j) {
                        const int loop = ORDT.W[order + j];
                        put(NIDENT, doSlot(loop) ? DO(INDX, loop) : 0, "REP4AL");
                        put(j == n ? NRPRN : NCOMMA, 0, "REP4AL");
                    }
                    changed = again = true;
                }
            } else {
                put(t, p, "REP4AL");
            }
        }
        if (RUN.GIVEUP) {
            RPNBUF.RT = base;
            return;
        }
        int n = RPNBUF.RT - base;
        if (changed && n >= 1) {
            // The strings handed to EXPCLN and EXPADD start at element 1, so element 0 stays
            // unused.
            std::vector<int> t(static_cast<std::size_t>(EXPCLN_MAX) + 2), p(t.size());
            const bool clean = iteration && n <= EXPCLN_MAX;
            for (int k = 1; k <= n; ++k) {
                t[static_cast<std::size_t>(k)] = RPNBUF.RPN[base + k];
                p[static_cast<std::size_t>(k)] = RPNBUF.RPP[base + k];
            }
            if (clean) EXPCLN(t.data(), p.data(), n, 0);
            std::vector<std::int32_t> t32(t.begin(), t.end()), p32(p.begin(), p.end());
            const int fresh = EXPADD(n, t32.data(), p32.data());
            if (fresh > 0)
                expression = fresh;
            else
                RUN.GIVEUP = true;
        }
        // The pass gives its part of the work string back, and NEOL marks the new end.
        RPNBUF.RT = base;
        RPNBUF.RPN[base + 1] = NEOL;
        RPNBUF.RPP[base + 1] = 0;
        // Replaced index tokens need no second look; rebuilt references and subscripted
        // temporaries ask for one.
        if (!again) return;
    }
}

}  // namespace zolt
