#include "parser/f90struc.h"

#include <algorithm>
#include <cstdint>

#include "core/adtab.h"
#include "core/msg.h"
#include "core/symbits.h"
#include "core/symnames.h"
#include "core/symtab.h"
#include "core/trace.h"
#include "expr/sftb.h"
#include "expr/tokens.h"
#include "parser/dclpsr.h"

namespace zolt {

namespace {

bool validSym(int s) { return s >= 1 && s <= SYM_LAST; }
bool derived(int sym) { return sym >= 1 && sym <= SYM_LAST && SYM.Ty[sym] == TDERIV; }

// The symbol an identifier or a function-reference token stands for: a
// function with a RESULT variable stands for that variable.
int operandSymbol(int tok, int pnt) {
    if (pnt < 1 || pnt > SYM_LAST) return 0;
    if (tok == TK_FUNCREF && SYM.Equv[pnt] > 0 && SYM.Equv[pnt] <= SYM_LAST) return SYM.Equv[pnt];
    return pnt;
}

bool isName(int tok) { return tok == NIDENT || tok == TK_FUNCREF; }

}  // namespace

// The declaration part's completion of an implicitly typed structure
// object is not made here.
int F90STRUC(const std::int32_t* TKN, const std::int32_t* TKP, int count) {
    Trace trace{"F90STRUC"};
    const int k = count - 1;  // the token before the separator
    if (k < 1) return 0;
    if (isName(TKN[k])) {
        const int s = operandSymbol(TKN[k], TKP[k]);
        if (k == 1 || derived(s) || TKN[k - 1] != NRPRN) return s;
    } else if (TKN[k] == NRPRN) {
        // The "(" that matches, and the name before it.
        int level = 0;
        int j = k;
        for (; j >= 1; --j) {
            if (TKN[j] == NRPRN) ++level;
            if (TKN[j] == NLPRN && --level == 0) break;
        }
        if (j > 1 && isName(TKN[j - 1])) {
            const int s = operandSymbol(TKN[j - 1], TKP[j - 1]);
            if (!derived(s) && j - 1 > 1 && TKN[j - 2] == NRPRN) return 0;
            return s;
        }
    }
    for (int j = k; j >= 1; --j)
        if (isName(TKN[j]) && derived(operandSymbol(TKN[j], TKP[j]))) return operandSymbol(TKN[j], TKP[j]);
    return 0;
}

namespace {

constexpr int WORK_MAX = 2500;  // entries of the qualified-symbol work lists

struct WorkList {
    int n = 0;
    int SYMB[WORK_MAX + 1] = {};
};

// The component symbols of the SFTB component list at list.
int components(int list, int* out) {
    static int tok[SFTB_MAX + 1], pnt[SFTB_MAX + 1];
    int n = 0, m = 0;
    if (list >= 1 && list <= SFTB_MAX) SFTGET(list, tok, pnt, n);
    for (int j = 1; j <= n; ++j)
        if (validSym(pnt[j])) out[++m] = pnt[j];
    return m;
}

int storeList(const int* syms, int n) {
    static int tok[WORK_MAX + 1], pnt[WORK_MAX + 1];
    for (int j = 1; j <= n; ++j) {
        tok[j] = 1;
        pnt[j] = syms[j];
    }
    return n >= 1 ? SFTADD(n, tok, pnt) : 0;
}

bool overflow(const char* who) {
    MESOUT(MSG_F, 11, who, -1);
    return false;
}

// The qualified symbols parent%c for the components of the list into
// out[1..]; false when one could not be made or the list is full.
bool qualify(int parent, int list, int* out, int& n) {
    static int comps[SFTB_MAX + 1];
    const int m = components(list, comps);
    n = 0;
    for (int j = 1; j <= m; ++j) {
        // A component's own components are new symbols each time: the
        // component lookup would search the structure being referenced.
        const bool fresh = SYM.NEWNAME;
        if (symBit(2, parent, BS2DERID)) SYM.NEWNAME = true;
        const int q = UTCATSYM(parent, comps[j], LK_REFERENCE);
        SYM.NEWNAME = fresh;
        if (q < 1) return false;
        if (n >= WORK_MAX) return overflow("F90DERCT");
        out[++n] = q;
        if (PRS.DTNEST > 0) {
            setSymBit(1, q, BS1NOSPC);
            setSymBit(2, q, BS2DERID);
        }
    }
    return true;
}

bool expandable(int q) { return SYM.Ty[q] == TDERIV && !symBit(2, q, BS2PNTRD); }

}  // namespace

void F90DERCT(int type, int object) {
    Trace trace{"F90DERCT"};
    if (!validSym(type) || !validSym(object) || SYM.Dlen[type] < 1) return;
    static WorkList work;
    static int sub[WORK_MAX + 1];
    if (!qualify(object, SYM.Dlen[type], work.SYMB, work.n)) return;
    for (int i = 1; i <= work.n; ++i) {
        const int e = work.SYMB[i];
        if (!expandable(e)) continue;
        const int comp = SYM.Strcr[e];
        int m = 0;
        if (!validSym(comp) || SYM.Dlen[comp] < 1) continue;
        if (!qualify(e, SYM.Dlen[comp], sub, m)) return;
        SYM.Strls[e] = static_cast<std::int16_t>(storeList(sub, m));
        if (work.n - 1 + m > WORK_MAX) {
            overflow("F90DERCT");
            return;
        }
        // The entry gives way to its own components.
        std::copy_backward(work.SYMB + i + 1, work.SYMB + work.n + 1, work.SYMB + work.n + m);
        std::copy(sub + 1, sub + m + 1, work.SYMB + i);
        work.n += m - 1;
        --i;
    }
    SYM.Strls[object] = static_cast<std::int16_t>(storeList(work.SYMB, work.n));
}

int F90DTARR(int object) {
    Trace trace{"F90DTARR"};
    if (!validSym(object) || SYM.Strls[object] < 1 || SYM.Kd[object] != KARRAY || SYM.Ptkd[object] < 1) return -1;
    static WorkList work;
    work.n = components(SYM.Strls[object], work.SYMB);
    // The intermediate components too, once each.
    for (int i = 1; i <= work.n; ++i) {
        const int p = SYM.Strcu[work.SYMB[i]];
        if (!validSym(p) || p == object || SYM.Strcr[p] < 1 || SYM.Ty[p] != TDERIV) continue;
        if (std::find(work.SYMB + 1, work.SYMB + work.n + 1, p) != work.SYMB + work.n + 1) continue;
        if (work.n >= WORK_MAX) return overflow("F90DTARR"), -1;
        work.SYMB[++work.n] = p;
    }
    const int od = SYM.Ptkd[object];
    const bool objectPoints = symBit(2, object, BS2PNTRD) || (symBit(3, object, BS3PTSTR) && !symBit(4, object, BS4ZLTID));
    for (int i = 1; i <= work.n; ++i) {
        const int e = work.SYMB[i];
        // Its own dimensions: those of the components on its way up.
        std::int32_t pdim[ARRAY_RANK_MAX + 2] = {}, pstrt[ARRAY_RANK_MAX + 2] = {}, pend[ARRAY_RANK_MAX + 2] = {},
                     pcum[ARRAY_RANK_MAX + 2] = {};
        int r = 0;
        bool fits = true, pointerOnWay = false;
        for (int q = e; validSym(q) && q != object; q = SYM.Strcu[q]) {
            const int c = SYM.Strcr[q];
            if (!validSym(c)) break;
            if (symBit(2, c, BS2PNTRD)) pointerOnWay = true;
            if (SYM.Kd[c] != KARRAY || SYM.Ptkd[c] < 1) continue;
            const int d = SYM.Ptkd[c];
            for (int k = 1; k <= NDIM(d); ++k) {
                if (r >= ARRAY_RANK_MAX) {
                    fits = false;
                    break;
                }
                ++r;
                pdim[r] = ADTAB.PDIM[d + k];
                pstrt[r] = ADTAB.PSTRT[d + k];
                pend[r] = ADTAB.PEND[d + k];
            }
        }
        const bool combine = r > 0 && fits && !objectPoints && !(symBit(2, object, BS2ALLOC) && pointerOnWay);
        int entry = od;
        if (combine) {
            for (int k = 1; k <= NDIM(od) && r < ARRAY_RANK_MAX; ++k) {
                ++r;
                pdim[r] = ADTAB.PDIM[od + k];
                pstrt[r] = ADTAB.PSTRT[od + k];
                pend[r] = ADTAB.PEND[od + k];
            }
            entry = ADDARR(-r, pdim, pstrt, pend, pcum);
            if (entry < 1) entry = od;
        }
        SYM.Ptkd[e] = static_cast<std::int16_t>(entry);
        SYM.Kd[e] = KARRAY;
    }
    return 0;
}

int F90SPARM(int constant, int) {
    Trace trace{"F90SPARM"};
    if (!validSym(constant)) return -4;
    if (SYM.Strls[constant] < 1) {
        MESOUT(MSG_S, 441, " ", constant);
        return -4;
    }
    return 0;
}

}  // namespace zolt
