/*
 * Edits whole loops of the DO-loop table together with the XIL entries that bracket them. Copying
 * a nest takes two steps: DOCOPY duplicates the table rows and ties each original to its copy
 * through DO_PARTNER, then DOCPXL walks the copied XIL and follows those ties, using DOCPRE for
 * the expressions inside. DOCPXL therefore relies on the partner links left by the preceding
 * DOCOPY. The other routines wrap XIL in generated loops, record peeling, convert while loops and
 * report loop states. Chain walks carry a step limit, so a damaged chain ends instead of cycling.
 */
#include "loops/doops.h"

#include <algorithm>
#include <vector>

#include "core/bits.h"
#include "core/dotb.h"
#include "core/dumps.h"
#include "core/msg.h"
#include "core/tmptab.h"
#include "core/trace.h"
#include "core/xil.h"
#include "core/options.h"
#include "core/runstate.h"
#include "core/ctab.h"
#include "expr/expcln.h"
#include "core/exptab.h"
#include "expr/sotb.h"
#include "core/tokens.h"
#include "flow/flowquery.h"
#include "flow/whiledo.h"
#include "loops/lixaft.h"

namespace zolt {

namespace {

// A stride/offset string as a 1-based token string with room for `extra`
// more tokens.
struct SoString {
    std::vector<int> tok, pnt;
    int n = 0;
};

// An id outside the table or a length below 1 yields n == 0, which callers test before use. The
// arrays hold two slots beyond len + extra: the unused slot 0 and one spare at the end.
SoString soGet(int id, int extra) {
    SoString s;
    int len = id >= 1 && id <= SOTB_MAX ? SOTB.LEN(id) : 0;
    if (len < 0) len = 0;
    s.tok.assign(static_cast<std::size_t>(len + extra) + 2, 0);
    s.pnt.assign(s.tok.size(), 0);
    if (len > 0) SOTGET(id, s.tok.data(), s.pnt.data(), s.n);
    return s;
}

bool isLoopIndexLeaf(int tok) { return tok >= TK_LOOPIDX1 && tok <= TK_LOOPIDX3; }

int partner(int loop) { return doSlot(loop) ? DO(DO_PARTNER, loop) : 0; }

}  // namespace

int DOCOPY(int first, int last) {
    Trace trace{"DOCOPY"};
    if (!doSlot(first)) {
        MESOUT(MSG_F, 41, "DOCOPY-args", -1);
        return -1;
    }
    std::vector<std::pair<int, int>> made;  // (original, copy) of this call
    auto copyOf = [&made](int o) {
        for (const auto& m : made)
            if (m.first == o) return m.second;
        return 0;
    };
    int prevCopy = -1;
    int o = first;
    for (int g = 0;; ++g) {
        // Running off the chain before meeting last is an argument error, so last must be
        // reachable from first along NEXT.
        if (!doSlot(o) || g > DOTB_MAX) {
            MESOUT(MSG_F, 41, "DOCOPY-args", -1);
            return -1;
        }
        const int before = DOTB.count;
        const int c = DOHOLE();
        if (c < 1) {
            MESOUT(MSG_T, 38, "DOCOPY", -1);
            return -1;
        }
        // A row number not above the old count means DOHOLE reused a freed row, so one hole fewer
        // remains.
        if (c <= before) doHoles() -= 1;
        // These three words belong to the new row, so they are saved before the whole-row copy
        // overwrites them.
        const std::int32_t keepLvlp = DO(LVLP, c), keep25 = DO(DO_OPTCNT, c), keepU = DO(DOBITU, c);
        std::copy_n(DOTB.C[o], DOTB_COLS, DOTB.C[c]);
        DO(LVLP, c) = keepLvlp;
        DO(DO_OPTCNT, c) = keep25;
        DO(DOBITU, c) = keepU;
        DO(NXTP, c) = 0;
        DO(LSTP, c) = 0;
        BITSET(DO(DOBITS, c), DOBITS_COPY);
        DO(DO_PARTNER, c) = o;
        // The tie runs both ways, and it replaces any partner the original had from an earlier
        // copy.
        DO(DO_PARTNER, o) = c;
        // Only loops copied earlier in this call are found, so an outer loop must precede its
        // inner ones in the chain. If 5 encloses 6 and they become 9 and 10, row 10 gets parent 9,
        // while row 9 keeps the parent of 5.
        const int outerCopy = copyOf(DO(POU, o));
        if (outerCopy != 0) DO(POU, c) = outerCopy;
        // The first copy gets LAST -1 and the newest one NEXT -1, so the new chain stays detached
        // from the main one until a caller links it.
        DO(LAST, c) = prevCopy;
        DO(NEXT, c) = -1;
        if (prevCopy > 0) DO(NEXT, prevCopy) = c;
        prevCopy = c;
        made.emplace_back(o, c);
        if (o == last) break;
        o = DO(NEXT, o);
    }
    return made.front().second;
}

void DOSAME(int target, int model) {
    Trace trace{"DOSAME"};
    if (!doSlot(target) || !doSlot(model)) return;
    static constexpr int COLS[] = {PRB,  DODIRS, POU,    12,     13,     14,     15,     16,
                                   20,   25,     26,     27,     28,     29,     30,     31,
                                   DOBITS, PDP,  DOBIT3, 35,     DOBIT4, DOBIT5, DOBITC, 40, 41};
    for (int col : COLS) DO(col, target) = DO(col, model);
    // Set after the loop because DOBITS is among the copied columns and would overwrite the mark.
    BITSET(DO(DOBITS, target), DOBITS_COPY);
}

int DONEWV(int model, int before, int index, int start, int end, int count, int increment,
           int first, int last, int strip) {
    Trace trace{"DONEWV"};
    if (!xilSlot(first) || !xilSlot(last)) return -1;
    int countExpr = 0;
    {
        SoString s = soGet(count, 0);
        if (s.n > 0) countExpr = EXPADD(s.n, s.tok.data(), s.pnt.data());
    }
    int bgntr = 0, bgnvb = 0, endvb = 0, endtr = 0;
    // Each insertion lands next to first or last, so the outer bracket must go in before the inner
    // one. The result reads XBGNTR, XBGNVB, first..last, XENDVB, XENDTR, and the strip pair added
    // later sits innermost.
    XILBEF(first, XBGNTR, 0, 0, 0, 0, bgntr);
    if (bgntr == 0) return -1;
    // 65536 has 1 in the high half and 0 in the low half: the empty range of temporaries, low
    // bound 1 and high bound 0, that DOCPXL also writes.
    XILBEF(first, XBGNVB, 0, countExpr, 65536, 0, bgnvb);
    XILINS(last, XENDTR, 0, 0, 0, 0, endtr);
    if (endtr == 0) return -1;
    XILINS(last, XENDVB, 0, 0, 0, 0, endvb);
    if (bgnvb == 0 || endvb == 0) return -1;
    const int a = doSlot(before) ? std::max(DO(LAST, before), 0) : 0;
    const int loop = DONSRT(a, -1, index, start, end, increment, count, bgntr, endtr);
    if (loop < 1) return -1;
    // The brackets are created without a loop number because DONSRT needs their entries before it
    // can assign one.
    XIL.P1[bgntr] = XIL.P1[bgnvb] = XIL.P1[endvb] = XIL.P1[endtr] = loop;
    if (strip == 1) {
        int b = 0, e = 0;
        XILBEF(first, XBGNSB, index, loop, 0, 0, b);
        XILINS(last, XENDSB, loop, 0, 0, 0, e);
    }
    DOSAME(loop, model);
    return loop;
}

int DOPEEL(int a, int b, int loop, int c, int d) {
    Trace trace{"DOPEEL"};
    if (LPPEEL(a, b, loop, c) < 0) {
        // With b equal to 1 a failed peel gives up more than this loop, through RUN.GIVEUP;
        // otherwise only the -1 tells the caller.
        if (b == 1) RUN.GIVEUP = true;
        return -1;
    }
    if (!doSlot(loop)) return -1;
    BITSET(DO(DOBIT3, loop), DOBIT3_PEELED);
    // Follows POU outwards from the loop itself, so it and all its enclosing loops carry the nest
    // mark.
    for (int o = loop, g = 0; doSlot(o) && g <= DOTB_MAX; o = DO(POU, o), ++g) BITSET(DO(DOBIT3, o), DOBIT3_NEST_PEELED);

    if (doSlot(DOTB.DOCUR)) {
        // Appends a constant and a minus in postfix order: a length n becomes "n d -". The operand
        // d is the constant's operand word, not its value. The length is read from loop but the
        // shortened one is stored in the current loop, DOCUR.
        SoString s = soGet(DO(VL, loop), 2);
        if (s.n > 0) {
            s.tok[static_cast<std::size_t>(++s.n)] = NCONST;
            s.pnt[static_cast<std::size_t>(s.n)] = d;
            s.tok[static_cast<std::size_t>(++s.n)] = NMINUS;
            s.pnt[static_cast<std::size_t>(s.n)] = 0;
            const int id = SOTADD(s.n, s.tok.data(), s.pnt.data());
            if (id > 0) DO(VL, DOTB.DOCUR) = id;
        }
    }
    if (!BITTST(DO(DODIRS, loop), DIR_ALTCODE)) {
        BITSET(DO(DODIRS, loop), DIR_ALTCODE);
        // An existing threshold is kept. Otherwise it becomes the larger of a and OPT.MINVL: with
        // a = 3 and MINVL = 5 the stored constant is 5.
        if (DO(DO_ALTCODE, loop) == 0) {
            std::int32_t tok[3] = {0, NCONST, NEOL}, pnt[3] = {0, ECINT(std::max(a, OPT.MINVL)), 0};
            DO(DO_ALTCODE, loop) = EXPADD(1, tok, pnt);
        }
    }
    if (xilSlot(XIL.XILCUR)) XIL.CURLIN = LIN(XIL.XILCUR);
    MESOUT(MSG_N, 315, " ", DO(INDX, loop) > 0 ? DO(INDX, loop) : 0);
    return 1;
}

void DOCOMP(int& changed) {
    Trace trace{"DOCOMP", TraceClass::Major};
    changed = 0;
    for (int loop = DOTB.DONEST, g = 0; doSlot(loop) && g <= DOTB_MAX; ++g) {
        // Taken before the conversion, which may change the loop's row or its links.
        const int next = DO(NEXT, loop);
        const int xst = DO(XST, loop);
        if (DO(INDX, loop) == -1 && xilSlot(xst) && (XIL.OPR[xst] == XDOWHL || XIL.OPR[xst] == XDOUNT)) {
            WhileLoopWork w;
            w.xst = xst;
            w.xed = DO(XED, loop);
            w.bbst = lowHalf(XIL.BB[xst]);
            w.bbed = xilSlot(w.xed) ? lowHalf(XIL.BB[w.xed]) : 0;
            w.seqst = SEQ(xst);
            w.seqed = xilSlot(w.xed) ? SEQ(w.xed) : 0;
            w.after = XIL.NXT[xst];
            // For these loops the END string holds the loop condition, not a bound; an empty
            // string passes condition 0.
            SoString s = soGet(DO(END, loop), 0);
            w.cond = s.n > 0 ? EXPADD(s.n, s.tok.data(), s.pnt.data()) : 0;
            w.loop = loop;
            if (OPT.OPTLEVEL >= 3 && WHTODO(w, loop) != -1) changed = 1;
        }
        loop = next;
    }
    if (OPT.DBGDMP && changed == 1) {
        XIL.XRNGFS = 1;
        XIL.XRNGND = 0;
        DOTB.DONEST = DO(NEXT, 1);
        XILDMP();
        EXPDMP(0, 99999);
        DODUMP();
        DMPSO();
    }
}

void DOCHEK() {
    Trace trace{"DOCHEK"};
    const int savedLine = XIL.CURLIN;
    for (int loop = DO(NEXT, 1), g = 0; doSlot(loop) && g <= DOTB_MAX; loop = DO(NEXT, loop), ++g) {
        if (DO(PRB, loop) == PRB_BLANK) continue;
        if (BITTST(DO(DODIRS, loop), DIR_SELECT) && DO(PRB, loop) != PRB_OPTIMIZED) {
            const int xst = DO(XST, loop);
            // Points the warning at the loop's own first line; the caller's line is put back after
            // the walk.
            if (xilSlot(xst)) XIL.CURLIN = LIN(xst);
            MESOUT(MSG_W, 399, " ", DO(INDX, loop) > 0 ? DO(INDX, loop) : 0);
        }
    }
    XIL.CURLIN = savedLine;
}

int DODISP(int loop) {
    if (!doSlot(loop)) return PRB_NOTCHOSEN;
    const int prb = DO(PRB, loop);
    int code = 0;
    // Negative states pass through at either nesting value. A non-negative one counts only where
    // NST is 1: there 0 gives PRB_NOTCHOSEN and 1 gives PRB_NOTOPT, while with another NST both
    // give PRB_NOTCHOSEN.
    if (DO(NST, loop) != 1)
        code = prb < 0 ? prb : PRB_NOTCHOSEN;
    else
        code = prb == 0 ? PRB_NOTCHOSEN : (prb > 0 ? PRB_NOTOPT : prb);
    // The two overrides apply to the code just computed, so a more specific state such as -6 is
    // not hidden by either bit.
    if (code == PRB_NOTCHOSEN && BITTST(DO(DOBITC, loop), DOBITC_UNROLL_OUT)) code = PRB_UNROLLOUT;
    if (code == PRB_OPTIMIZED && BITTST(DO(DOBIT5, loop), DOBIT5_BLANK_DISPLAY)) code = PRB_BLANK;
    return code;
}

const char* doDisplayWord(int code) {
    switch (code) {
        case -1: case -18: return "Not Optimized";
        case -2: return "Optimized";
        case -5: return "Too Short";
        case -6: return "Data Dependent";
        case -9: return "No Action Requested";
        case -10: return "Not Chosen";
        case -11: return "Collapsed";
        case -13: case -14: return "Deleted";
        case -17: return "Unrolled";
        case -19: return "Fused";
        case -20: return "Unrolled Outer";
        default: return "";
    }
}

// Walks backwards from the entry before the given one, and the nearest bracket decides. An opening
// bracket means the entry lies directly in that loop, so both results name it. A closing bracket
// means the entry follows a finished loop, so outer is that loop's parent and inner comes from
// DOINNR. With no bracket the results stay 0 and 1.
void DOFNDOUT(int entry, int& outer, int& inner) {
    Trace trace{"DOFNDOUT"};
    outer = 0;
    inner = 1;
    if (!xilSlot(entry)) return;
    for (int e = XIL.LST[entry], steps = 0; xilSlot(e) && steps < XILT_MAX; e = XIL.LST[e], ++steps) {
        const int op = XIL.OPR[e], l = XIL.P1[e];
        if (op == XDO || op == XBGNVB) {
            outer = inner = l;
            return;
        }
        if ((op == XENDDO || op == XENDVB) && doSlot(l)) {
            outer = DO(POU, l);
            inner = DOINNR(l);
            return;
        }
    }
}

int DOCPRE(int expr) {
    Trace trace{"DOCPRE"};
    if (expr < 1) return expr;
    int start = 0, len = 0;
    EXPGET(expr, start, len);
    if (len < 1) return expr;
    std::vector<std::int32_t> tok(static_cast<std::size_t>(len) + 2), pnt(tok.size());
    bool any = false;
    for (int k = 1; k <= len; ++k) {
        tok[static_cast<std::size_t>(k)] = EXPTAB.TOK[start + k - 1];
        pnt[static_cast<std::size_t>(k)] = EXPTAB.PNT[start + k - 1];
        const int t = tok[static_cast<std::size_t>(k)], p = pnt[static_cast<std::size_t>(k)];
        // Only operand words change, never the number of tokens, so len still holds for the new
        // expression.
        if ((isLoopIndexLeaf(t) || t == TK_LOOPMARK) && partner(p) > 0) {
            pnt[static_cast<std::size_t>(k)] = partner(p);
            any = true;
        } else if (t == NTEMP && p < 0 && -p <= TMPARR_MAX && TMPTAB.MAP[-p] > 0) {
            // Temporaries are stored as negative operands: -7 with MAP[7] = 12 becomes -12.
            pnt[static_cast<std::size_t>(k)] = -TMPTAB.MAP[-p];
            any = true;
        }
    }
    // With nothing to move, the same id comes back, so callers can assign the result
    // unconditionally.
    if (!any) return expr;
    const int id = EXPADD(len, tok.data(), pnt.data());
    return id > 0 ? id : expr;
}

// Run this once, and only on the copied range. Partner links go both ways, so a second pass would
// turn the copies back into the originals.
void DOCPXL(int first, int last) {
    Trace trace{"DOCPXL"};
    int tmin = 0, tmax = 0;
    for (int e = first, steps = 0; xilSlot(e) && steps < XILT_MAX; e = XIL.NXT[e], ++steps) {
        const int op = XIL.OPR[e];
        switch (op) {
            case XBGNTR: case XENDTR: {
                const int p = partner(XIL.P1[e]);
                if (XIL.P1[e] > 0 && doSlot(p)) {
                    XIL.P1[e] = p;
                    if (op == XBGNTR) {
                        // The copied row still names the original's XIL entries; this and the XED
                        // store tie it to its own brackets.
                        DO(XST, p) = e;
                        DO(LABL, p) = -1;
                    } else {
                        DO(XED, p) = e;
                    }
                }
                break;
            }
            case XBGNVB: {
                const int lo = highHalf(XIL.P3[e]), hi = lowHalf(XIL.P3[e]);
                int newLo = 0, newHi = 0;
                for (int t = lo; t <= hi && t >= 1 && t <= TMPARR_MAX; ++t) {
                    if (TMPTAB.TYPE[t] < 1) continue;
                    // The copies must exist before any expression is rewritten, because DOCPRE
                    // reads TMPTAB.MAP. This entry's own count and the loop body after it both
                    // depend on that.
                    TMPCPY(t);
                    if (TMPTAB.MAP[t] > 0) {
                        if (newLo == 0) newLo = TMPTAB.MAP[t];
                        newHi = TMPTAB.MAP[t];
                    }
                    if (tmin == 0 || t < tmin) tmin = t;
                    tmax = std::max(tmax, t);
                }
                // The new range runs from the first mapped copy to the last. If temporaries 4 and
                // 6 map to 11 and 12 and 5 is unused, it is 11..12.
                XIL.P3[e] = newLo == 0 ? packHalves(1, 0) : packHalves(newLo, newHi);
                const int p = partner(XIL.P1[e]);
                if (p > 0) XIL.P1[e] = p;
                if (XIL.P2[e] > 0) XIL.P2[e] = DOCPRE(XIL.P2[e]);
                break;
            }
            case XENDVB: case XENDSB: {
                const int p = partner(XIL.P1[e]);
                if (p > 0) XIL.P1[e] = p;
                break;
            }
            case XBGNSB: {
                // XBGNSB keeps its loop in P2, since P1 holds the index, as DONEWV builds it;
                // XENDSB uses P1.
                const int p = partner(XIL.P2[e]);
                if (p > 0) XIL.P2[e] = p;
                break;
            }
            case XASSGN:
                if (XIL.P1[e] > 0) XIL.P1[e] = DOCPRE(XIL.P1[e]);
                if (XIL.P2[e] > 0) XIL.P2[e] = DOCPRE(XIL.P2[e]);
                break;
            case XTHEN:
                if (XIL.P1[e] > 0) XIL.P1[e] = DOCPRE(XIL.P1[e]);
                break;
            default:
                break;
        }
        if (e == last) break;
    }
    // Clears the map over the span touched here, so a later copy does not pick up these
    // temporaries. When none was touched tmin is 0 and the loop does not run.
    for (int t = tmin; t >= 1 && t <= tmax && t <= TMPARR_MAX; ++t) TMPTAB.MAP[t] = 0;
}

int DOCPIX(int expr, int all, int shift) {
    Trace trace{"DOCPIX"};
    if (expr < 1) return expr;
    int start = 0, len = 0;
    EXPGET(expr, start, len);
    if (len < 1) return expr;
    std::vector<int> tok, pnt;
    // A shifted leaf grows from one token to three, hence room for 3 * len plus the unused slot 0
    // and the terminator.
    tok.reserve(static_cast<std::size_t>(3 * len) + 2);
    tok.push_back(0);
    pnt.push_back(0);
    bool any = false;
    for (int k = 0; k < len; ++k) {
        const int t = EXPTAB.TOK[start + k], p = EXPTAB.PNT[start + k];
        // Without all equal to 1, only leaves of loops that have a partner are replaced.
        if (isLoopIndexLeaf(t) && doSlot(p) && (all == 1 || partner(p) > 0)) {
            tok.push_back(NIDENT);
            pnt.push_back(DO(INDX, p));
            // With shift equal to 1 the leaf becomes "index 1 -", so an index value of 1 yields 0.
            if (shift == 1) {
                tok.push_back(NCONST);
                pnt.push_back(CT_INT_ONE);
                tok.push_back(NMINUS);
                pnt.push_back(0);
            }
            any = true;
        } else {
            tok.push_back(t);
            pnt.push_back(p);
        }
    }
    if (!any) return expr;
    int n = static_cast<int>(tok.size()) - 1;
    // The terminator is pushed after n is taken, so it is not counted as part of the expression.
    tok.push_back(NEOL);
    pnt.push_back(0);
    if (shift == 1) EXPCLN(tok.data(), pnt.data(), n, 0);
    const int id = EXPADD(n, tok.data(), pnt.data());
    return id > 0 ? id : expr;
}

void RWUNDO() {
    Trace trace{"RWUNDO"};
    if (!DOTB.RWSWITCH) return;
    for (int loop = DO(NEXT, 1), g = 0; doSlot(loop) && g <= DOTB_MAX; loop = DO(NEXT, loop), ++g) {
        if (!BITTST(DO(DOBIT4, loop), DOBIT4_INT_COUNT)) continue;
        for (int col : {STR, END, INC}) {
            SoString s = soGet(DO(col, loop), 0);
            // In postfix order a final NINTF applies to the whole bound, so dropping that token
            // leaves the operand intact. A lone token is left alone, as nothing would remain.
            if (s.n > 1 && s.tok[static_cast<std::size_t>(s.n)] == NINTF) {
                --s.n;
                const int id = ESOTEXT(s.n, s.tok.data(), s.pnt.data());
                if (id > 0) DO(col, loop) = id;
            }
        }
        // The state is reset for every marked loop, even when none of its bounds ended in NINTF.
        DO(PRB, loop) = 1;
    }
}

}  // namespace zolt
