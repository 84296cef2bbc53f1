#include "scalarise/deadmot.h"

#include <cstdint>

#include "core/dotb.h"
#include "core/exptab.h"
#include "core/symbits.h"
#include "core/symnames.h"
#include "core/symtab.h"
#include "core/tokens.h"
#include "core/trace.h"
#include "core/xil.h"
#include "expr/expcln.h"
#include "expr/sotb.h"
#include "expr/utchex.h"
#include "flow/deadarr.h"
#include "scalarise/unitpass.h"

namespace zolt {

namespace {

constexpr int WORK = EXPCLN_MAX;

// Tokens are read into places 1..n; tok and pnt show them from 0.
std::int32_t rawTok[WORK + 3], rawPnt[WORK + 3];
const std::int32_t* const tok = rawTok + 1;
const std::int32_t* const pnt = rawPnt + 1;
// Strings to store, in places 1..m.
std::int32_t outTok[WORK + 2], outPnt[WORK + 2];

// The tokens of expression id into tok/pnt: their count, 0 when none or
// too long.
int tokensOf(int id) {
    if (id <= 0) return 0;
    int start = 0, len = 0;
    EXPGET(id, start, len);
    if (len < 1 || len > WORK) return 0;
    EXPOUT(id, rawTok, rawPnt, len);
    return len;
}

// A call could read or write anything behind the loop's back.
bool holdsCall(int id) {
    const int n = tokensOf(id);
    for (int k = 0; k < n; ++k)
        if (tok[k] == TK_FUNCREF || tok[k] == TK_SFREF) return true;
    return false;
}

bool sameRun(const std::int32_t* a, const std::int32_t* ap, int at, int len, const int* b, const int* bp, int n) {
    if (at + n > len) return false;
    for (int k = 0; k < n; ++k)
        if (a[at + k] != b[k] || ap[at + k] != bp[k]) return false;
    return true;
}

// The expressions of a statement ASFDXP reads; false for a statement it
// cannot see through.
bool readable(int e, int& a, int& b) {
    a = b = 0;
    switch (XIL.OPR[e]) {
    case XASSGN:
    case XVASGN:
        a = XIL.P1[e];
        b = XIL.P2[e];
        return true;
    case XTHEN:
        a = XIL.P1[e];
        return true;
    case XELSE:
    case XENDIF:
    case XNOOP:
    case XBGNTR:
    case XENDTR:
        return true;
    default:
        return false;
    }
}

// Counts the element's runs in expression id: -1 for a call or another
// reference to the array.
int countIn(int id, const int* et, const int* ep, int n) {
    const int len = tokensOf(id);
    int count = 0;
    for (int k = 0; k < len; ++k) {
        if (tok[k] == TK_FUNCREF || tok[k] == TK_SFREF) return -1;
        if (tok[k] != et[0] || pnt[k] != ep[0]) continue;
        if (!sameRun(tok, pnt, k, len, et, ep, n)) return -1;
        ++count;
        k += n - 1;
    }
    return count;
}

// Expression id with every run of the element replaced by the scalar t.
int replaceIn(int id, const int* et, const int* ep, int n, int t) {
    const int len = tokensOf(id);
    if (len < 1) return id;
    int m = 0;
    bool changed = false;
    for (int k = 0; k < len; ++k) {
        ++m;
        if (sameRun(tok, pnt, k, len, et, ep, n)) {
            outTok[m] = NIDENT;
            outPnt[m] = t;
            k += n - 1;
            changed = true;
        } else {
            outTok[m] = tok[k];
            outPnt[m] = pnt[k];
        }
    }
    return changed ? EXPADD(m, outTok, outPnt) : id;
}

// A local array of its own storage whose value the flow graph may judge.
bool candidateArray(int s) {
    return s >= 1 && s <= SYM_LAST && SYM.Kd[s] == KARRAY && SYM.Equv[s] == 0 && SYM.Strcr[s] == 0 &&
           SYM.Strcu[s] == 0 && !symBit(3, s, BS3INLOC) && SYM.St[s] != 2 && SYM.St[s] != 4 &&
           SYM.Ty[s] != TCHAR && SYM.Ty[s] != TNCHAR && SYM.Ty[s] != TDERIV &&
           // a pointer may read a target behind the flow graph's back
           !symBit(2, s, BS2PTDAT) && !symBit(2, s, BS2PNTRD) && !symBit(3, s, BS3PTSTR) &&
           !symBit(2, s, BS2ALLOC);
}

// Marks the translated region around a loop left empty so that the
// clean-up keeps its brackets.
void markEmptied(int xdo) {
    int depth = 0;
    for (int e = XIL.LST[xdo], g = 0; xilSlot(e) && g <= XILT_MAX; e = XIL.LST[e], ++g) {
        if (XIL.OPR[e] == XENDTR) ++depth;
        else if (XIL.OPR[e] == XBGNTR) {
            if (depth == 0) {
                setBit(XIL.BITS2[e], BITS2_LOOP_EMPTIED);
                return;
            }
            --depth;
        }
    }
}

// One assignment at depth 0 of a generated loop whose walk ends at end.
void deadAssignment(int e, int end, int& changed) {
    const int lhs = XIL.P1[e];
    const int n = tokensOf(lhs);
    if (n < 1 || tok[0] != NIDENT || !candidateArray(pnt[0])) return;
    const int s = pnt[0];
    int et[WORK + 2], ep[WORK + 2];
    for (int k = 0; k < n; ++k) {
        et[k] = tok[k];
        ep[k] = pnt[k];
    }
    if (!GFDEDA(1, s, end)) return;
    const int count = ASFDXP(et, ep, n, XIL.NXT[e], end);
    if (count < 0) return;
    if (count == 0) {
        // Nothing reads the value: the assignment goes, unless its right
        // side calls something.
        if (holdsCall(XIL.P2[e])) return;
        const int before = XIL.LST[e];
        XILDEL(e);
        if (xilSlot(before) && XIL.OPR[before] == XDO && doSlot(XIL.P1[before]) &&
            XIL.NXT[before] == DO(XED, XIL.P1[before]))
            markEmptied(before);
        changed = 1;
        return;
    }
    const int t = GETNID(s);
    if (t < 1) return;
    SYM.Kd[t] = KSCA;
    SYM.Ptkd[t] = 0;
    setSymBit(4, t, BS4DMOT);
    outTok[1] = NIDENT;
    outPnt[1] = t;
    XIL.P1[e] = EXPADD(1, outTok, outPnt);
    for (int x = XIL.NXT[e], g = 0; xilSlot(x) && x != end && g <= XILT_MAX; x = XIL.NXT[x], ++g) {
        if (XIL.OPR[x] == XASSGN || XIL.OPR[x] == XVASGN) {
            XIL.P1[x] = replaceIn(XIL.P1[x], et, ep, n, t);
            XIL.P2[x] = replaceIn(XIL.P2[x], et, ep, n, t);
        } else if (XIL.OPR[x] == XTHEN) {
            XIL.P1[x] = replaceIn(XIL.P1[x], et, ep, n, t);
        }
    }
    changed = 1;
}


// UTCHEX visitor: args[2] becomes 1 when the expression names args[1].
int namesSymbol(int expr, int&, int* args) {
    if (expr <= 0) return expr;
    int start = 0, len = 0;
    EXPGET(expr, start, len);
    for (int k = 0; k < len; ++k)
        if (EXPTAB.TOK[start + k] == NIDENT && EXPTAB.PNT[start + k] == args[1]) args[2] = 1;
    return expr;
}


// True when a statement from first to end, or a bound of a loop there,
// names sym.
bool namedBetween(int sym, int first, int end) {
    int args[UTCHEX_ARGS + 1] = {0, sym, 0, 0, 0, 0};
    int status = 0;
    UTCHEX(-first, end, namesSymbol, args, status);
    if (args[2] != 0) return true;
    for (int e = first, g = 0; xilSlot(e) && g <= XILT_MAX; e = XIL.NXT[e], ++g) {
        if (XIL.OPR[e] == XDO && doSlot(XIL.P1[e])) {
            const int loop = XIL.P1[e];
            for (const int sot : {DO(STR, loop), DO(END, loop), DO(INC, loop), DO(VL, loop)})
                if (sotbNamesSymbol(sot, sym)) return true;
        }
        if (e == end) break;
    }
    return false;
}

// The list item of tok/pnt[0..len-1] that begins at k ends before the
// returned place (a comma at depth 0, or len).
int itemEnd(int k, int len) {
    int depth = 0;
    for (; k < len; ++k) {
        if (tok[k] == NLPRN) ++depth;
        else if (tok[k] == NRPRN) --depth;
        else if (tok[k] == NCOMMA && depth == 0) return k;
    }
    return len;
}

// The list without the item [from, to) and one comma next to it, stored
// in outTok/outPnt[1..]; its length.
int withoutItem(int len, int from, int to) {
    if (to < len) ++to;                                   // the following comma
    else if (from > 0 && tok[from - 1] == NCOMMA) --from;  // the last item: the comma before
    int m = 0;
    for (int k = 0; k < len; ++k) {
        if (k >= from && k < to) continue;
        ++m;
        outTok[m] = tok[k];
        outPnt[m] = pnt[k];
    }
    return m;
}

}  // namespace

int ASFDXP(const int* et, const int* ep, int n, int first, int end) {
    if (n < 1) return -1;
    int count = 0;
    for (int e = first, g = 0; e != end; e = XIL.NXT[e], ++g) {
        if (!xilSlot(e) || g > XILT_MAX) return -1;
        int a = 0, b = 0;
        if (!readable(e, a, b)) return -1;
        // A subscript of the element set on the way names another element.
        if (a > 0 && XIL.OPR[e] != XTHEN && tokensOf(a) >= 1 && tok[0] == NIDENT)
            for (int k = 1; k < n; ++k)
                if (et[k] == NIDENT && ep[k] == pnt[0]) return -1;
        for (const int id : {a, b}) {
            if (id <= 0) continue;
            const int c = countIn(id, et, ep, n);
            if (c < 0) return -1;
            count += c;
        }
    }
    return count;
}

void ASDLDD(int first, int end) {
    Trace trace{"ASDLDD"};
    bool any = false;
    for (int e = first, g = 0;; e = XIL.NXT[e], ++g) {
        if (!xilSlot(e) || g > XILT_MAX) return;
        const int op = XIL.OPR[e];
        if (op == XASSGN) {
            const int n = tokensOf(XIL.P1[e]);
            if (n != 1 || tok[0] != NIDENT || pnt[0] < 1 || pnt[0] > SYM_LAST || !symBit(4, pnt[0], BS4DMOT))
                return;
            if (holdsCall(XIL.P2[e])) return;
            any = true;
        } else if (op != XNOOP && op != XDO && op != XENDDO) {
            return;
        }
        if (e == end) break;
    }
    if (!any) return;
    for (int e = first, g = 0; xilSlot(e) && g <= XILT_MAX; ++g) {
        const int next = XIL.NXT[e];
        const bool last = e == end;
        if (XIL.OPR[e] == XASSGN) XILDEL(e);
        if (last) break;
        e = next;
    }
}

bool ASDALS(int sym, int end) {
    for (int e = XIL.NXT[end], g = 0; xilSlot(e) && g <= XILT_MAX; e = XIL.NXT[e], ++g) {
        const int op = XIL.OPR[e];
        if (op == XBGNTR || op == XENDTR) continue;
        if (op != XFREE2) return false;
        const int len = tokensOf(XIL.P2[e]);
        for (int k = 0; k < len; k = itemEnd(k, len) + 1) {
            if (tok[k] != NIDENT || pnt[k] != sym) continue;
            if (XIL.P1[e] != 0) return false;
            const int to = itemEnd(k, len);
            if (k == 0 && to == len) {
                XILDEL(e);
                return true;
            }
            const int m = withoutItem(len, k, to);
            const int id = m >= 1 ? EXPADD(m, outTok, outPnt) : 0;
            if (id < 1) return false;
            XIL.P2[e] = id;
            return true;
        }
    }
    return false;
}

void ASDLAD(int first, int end) {
    Trace trace{"ASDLAD"};
    for (int e = XIL.LST[first], g = 0; xilSlot(e) && g <= XILT_MAX; ++g) {
        const int op = XIL.OPR[e], before = XIL.LST[e];
        if (op == XBGNTR || op == XENDTR || (op == XALLC2 && XIL.P1[e] != 0)) {
            e = before;
            continue;
        }
        if (op != XALLC2) return;
        int len = tokensOf(XIL.P2[e]);
        bool shrank = false;
        for (int k = 0; k < len;) {
            const int to = itemEnd(k, len);
            const int sym = tok[k] == NIDENT ? pnt[k] : 0;
            if (sym > 0 && !namedBetween(sym, first, end)) {
                // tok/pnt are read again below: keep the list aside.
                int keepTok[WORK + 2], keepPnt[WORK + 2];
                for (int j = 0; j < len; ++j) {
                    keepTok[j] = tok[j];
                    keepPnt[j] = pnt[j];
                }
                const bool freed = ASDALS(sym, end);
                for (int j = 0; j < len; ++j) {
                    rawTok[j + 1] = keepTok[j];
                    rawPnt[j + 1] = keepPnt[j];
                }
                if (freed) {
                    const int m = withoutItem(len, k, to);
                    for (int j = 1; j <= m; ++j) {
                        rawTok[j] = outTok[j];
                        rawPnt[j] = outPnt[j];
                    }
                    len = m;
                    shrank = true;
                    if (k > len) k = len;
                    continue;
                }
            }
            k = to + 1;
        }
        if (shrank) {
            if (len < 1) XILDEL(e);
            else if (const int id = EXPADD(len, rawTok, rawPnt); id >= 1) XIL.P2[e] = id;
        }
        e = before;
    }
}

void ASDMOT(int& changed) {
    Trace trace{"ASDMOT"};
    changed = 0;
    for (int L = DO(NEXT, 1), g = 0; doSlot(L) && L != 1 && g <= DOTB_MAX; L = DO(NEXT, L), ++g) {
        if (!generatedLoop(L)) continue;
        const int first = DO(XST, L);
        int end = DO(XED, L);
        if (!xilSlot(first) || !xilSlot(end)) continue;
        int depth = 0;
        bool jumps = false;
        for (int e = XIL.NXT[first], h = 0; xilSlot(e) && h <= XILT_MAX; ++h) {
            if (e == end) {
                ASDLDD(first, end);
                if (!jumps) ASDLAD(first, end);
                break;
            }
            const int op = XIL.OPR[e], next = XIL.NXT[e];
            if (op == XIFGO || op == XLABEL || op == XGOTO) jumps = true;
            if (op == XTHEN) ++depth;
            else if (op == XENDIF) --depth;
            else if (depth == 0 && op == XDO && doSlot(XIL.P1[e]) && xilSlot(DO(XED, XIL.P1[e]))) {
                L = XIL.P1[e];
                end = DO(XED, L);
            } else if (depth == 0 && op == XASSGN) {
                deadAssignment(e, end, changed);
            }
            e = next;
        }
    }
}

}  // namespace zolt
