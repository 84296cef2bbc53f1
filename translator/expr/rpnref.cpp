#include "expr/rpnref.h"

#include <vector>

#include "core/msg.h"
#include "core/symbits.h"
#include "core/symtab.h"
#include "core/trace.h"
#include "driver/options.h"
#include "driver/runstate.h"
#include "expr/intrtab.h"
#include "expr/rpnbuf.h"
#include "expr/rpnconv.h"
#include "expr/rpngen.h"
#include "expr/sftb.h"
#include "expr/tokens.h"
#include "parser/scope.h"

namespace zolt {

namespace {

constexpr int MSG_SF_REFERENCE = 14;
constexpr int MSG_INTRINSIC_ARGS = 16;
constexpr int MSG_ARRAY_NOT_DECLARED = 28;
constexpr int MSG_RECURSION = 458;

constexpr int POS_REAL = 4, POS_CMPLX = 8;
constexpr int POS_ARRAY_FIRST = 117, POS_ARRAY_LAST = 147;
constexpr int ID_CMPLX = 1720, ID_REAL = 1782, ID_MAX = 1762, ID_MIN = 1767;

// The operator between the links of a MAX or MIN chain of token t, and
// whether t makes chains at all.
int chainLink(int t) {
    switch (t) {
        case NMAX: case NMAX0: case NAMAX1: case NDMAX1: case NMIN: case NMIN0: case NAMIN1: case NDMIN1:
            return t;
        case NAMAX0: case NMAX1: return NMAX;
        case NAMIN0: case NMIN1: return NMIN;
        case ID_MAX: case ID_MIN: case 1809: case 1811: case 1831: case 1832: case 1848: case 1850:
            return t;
        case 1808: case 1849: return ID_MAX;
        case 1810: case 1851: return ID_MIN;
        default: return 0;
    }
}

// MAX(a, b, c, ...) as a chain of two-operand calls over the reference at
// RT; its arguments start at starts[1..n] and end before starts[n+1].
bool buildChain(int call, int n, const int* starts) {
    std::vector<std::pair<int, int>> out;
    const int link = chainLink(call);
    const int pnt = call > F77_SECOND_LAST ? 2 : 0;
    for (int a = 1; a <= n; ++a) {
        for (int r = starts[a]; r < starts[a + 1]; ++r) out.push_back({RPNBUF.RPN[r], RPNBUF.RPP[r]});
        if (a >= 2) out.push_back({a < n ? link : call, pnt});
    }
    const int base = RPNBUF.RT;
    if (base - 1 + static_cast<int>(out.size()) > RPN_MAX) {
        MESOUT(MSG_F, MSG_TOO_LARGE, "RPNGEN", -1);
        return false;
    }
    int w = base;
    for (const auto& [t, p] : out) {
        RPNBUF.RPN[w] = t;
        RPNBUF.RPP[w] = p;
        ++w;
    }
    RPNBUF.RT = RPS.ENDW = w - 1;
    return true;
}

}  // namespace

void FNCREF() {
    Trace trace{"FNCREF"};
    const int at = RPNBUF.RT;
    const int s = RPNBUF.RPP[at];
    const int l = RPS.LLEVEL;
    const bool hasArgs = RPS.ENDW != at;
    const int n = hasArgs ? RPS.LCOUNT[l] : 0;
    int call = 0, pnt = 0;
    if (!validSymbol(s)) return;
    if (OPT.OPTON_H && SYM.Kd[s] == KSTMFN) {
        call = TK_SFREF;
        pnt = s;
        const int e = SYM.Ptkd[s];
        const int dummies = e >= 1 && e <= SFTB_MAX ? SFTB.PNT[e] : 0;
        if (dummies != 0 && dummies != n) MESOUT(MSG_S, MSG_SF_REFERENCE, " ", s);
    } else {
        const int code = symBit(1, s, BS1GENRC) ? 0 : INTRNF(s);
        if (code != 0) {
            setSymBit(1, s, BS1INTRN);
            call = code <= F77_ROWS ? f77Token(code) : code;
            const bool isReal = code == POS_REAL || code == ID_REAL;
            const bool isCmplx = code == POS_CMPLX || code == ID_CMPLX;
            if (isReal || isCmplx || (code >= POS_ARRAY_FIRST && code <= POS_ARRAY_LAST)) {
                pnt = n;
                if ((isReal && (n < 1 || n > 2)) || (isCmplx && (n < 1 || n > 3))) {
                    MESOUT(MSG_S, MSG_INTRINSIC_ARGS, " ", s);
                    return;
                }
            } else if (n > 2 && chainLink(call) != 0) {
                int starts[RPN_ITEMS + 2];
                for (int a = 1; a <= n; ++a) starts[a] = RPS.LITEM[l][a];
                starts[n + 1] = RPS.ENDW + 1;
                buildChain(call, n, starts);
                return;
            } else if (call == NDBLCX) {
                if (n == 1) call = NDBLC1;
                else if (n != 2) {
                    MESOUT(MSG_S, MSG_INTRINSIC_ARGS, " ", s);
                    return;
                }
            } else if (code <= F77_ROWS) {
                if (n != F77TAB[code].args) {
                    MESOUT(MSG_S, MSG_INTRINSIC_ARGS, " ", s);
                    return;
                }
            } else {
                pnt = n;
            }
        } else if (RPW.RPMODE == 0 && at == 1) {
            if (!RUN.GIVEUP && !RPW.UNHAND) MESOUT(MSG_S, MSG_ARRAY_NOT_DECLARED, " ", s);
            return;
        } else {
            call = TK_FUNCREF;
            pnt = s;
            RPW.UFREF = true;
            setSymBit(1, s, BS1NOSPC);
            setSymBit(2, s, BS2FNCRF);
            const int result = SYM.Equv[s];
            if (result > 0 && validSymbol(result)) setSymBit(2, result, BS2FNCRF);
            if ((s == PSCOPE.CURUNIT || s == PSCOPE.CURPROC) &&
                (!symBit(1, s, BS1RECUR) || SYM.St[s] == 7))
                MESOUT(MSG_S, MSG_RECURSION, " ", s);
        }
    }
    if (call == TK_FUNCREF && RPS.ENDW + 1 > RPN_MAX) {
        MESOUT(MSG_F, MSG_TOO_LARGE, "RPNGEN", -1);
        return;
    }
    for (int r = at; r < RPS.ENDW; ++r) {
        RPNBUF.RPN[r] = RPNBUF.RPN[r + 1];
        RPNBUF.RPP[r] = RPNBUF.RPP[r + 1];
    }
    int w = RPS.ENDW;
    if (call == TK_FUNCREF) {
        RPNBUF.RPN[w] = TK_ARGCOUNT;
        RPNBUF.RPP[w] = n;
        ++w;
    }
    RPNBUF.RPN[w] = call;
    RPNBUF.RPP[w] = pnt;
    RPNBUF.RT = RPS.ENDW = w;
}

// Component references are not flattened yet: a statement that needs it
// is not translated.
void RPNSET() {
    RPW.UNHAND = true;
    RUN.GIVEUP = true;
}

void RPNSTR(int START, int LENGTH, int& NEWLEN) {
    (void)START;
    NEWLEN = LENGTH;
    RPW.UNHAND = true;
    RUN.GIVEUP = true;
}

void RPNSTRSC(int& STATUS, int COUNT, const int* NODES, const int* SYMS, int BASE, int NODCNT) {
    (void)COUNT, (void)NODES, (void)SYMS, (void)BASE, (void)NODCNT;
    STATUS = -3;
}

void RPNDERTY(int ROOT) { (void)ROOT; }

}  // namespace zolt
