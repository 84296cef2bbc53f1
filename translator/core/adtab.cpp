#include "core/adtab.h"

#include "core/msg.h"
#include "expr/ctab.h"
#include "expr/expcln.h"
#include "expr/sftb.h"
#include "expr/tokens.h"

namespace zolt {

Adtab ADTAB;

void resetAdtab() {
    static const Adtab fresh{};
    ADTAB = fresh;
}

namespace {

constexpr int WORK_MAX = 2500;

// Appends the tokens of a dimension reference to TOK/PNT after position len.
bool appendRef(std::int32_t ref, int* tok, int* pnt, int& len) {
    if (ref > 0) {
        if (len + 1 > WORK_MAX) return false;
        tok[++len] = NCONST;
        pnt[len] = ref;
        return true;
    }
    int p = -ref;
    if (p < 1 || p > SFTB_MAX) return false;
    int n = SFTB.TOK[p];
    if (n < 0 || len + n > WORK_MAX || p + n > SFTB_MAX) return false;
    for (int i = 1; i <= n; ++i) {
        tok[++len] = SFTB.TOK[p + i];
        pnt[len] = SFTB.PNT[p + i];
    }
    return true;
}

// The product of two dimension references.
std::int32_t product(std::int32_t a, std::int32_t b) {
    if (a > 0 && b > 0 && ctInRange(a) && ctInRange(b) && ctIsInt(a) && ctIsInt(b))
        return ECINT(static_cast<int>(static_cast<long long>(ctValue(a)) * ctValue(b)));
    static int tok[WORK_MAX + 2], pnt[WORK_MAX + 2];
    int len = 0;
    if (!appendRef(a, tok, pnt, len) || !appendRef(b, tok, pnt, len) || len + 1 > WORK_MAX) return 0;
    tok[++len] = NTIMES;
    pnt[len] = 0;
    EXPCLN(tok, pnt, len, 0);
    if (len == 1 && tok[1] == NCONST) return pnt[1];
    int pos = SFTADD(len, tok, pnt);
    return pos > 0 ? -pos : 0;
}

}  // namespace

int ADDARR(int n, std::int32_t* pdim, std::int32_t* pstrt, std::int32_t* pend, std::int32_t* pcum) {
    if (n < 0) {
        n = -n;
        pcum[1] = CT_INT_ONE;
        for (int d = 1; d <= n; ++d) pcum[d + 1] = product(pdim[d], pcum[d]);
    }
    for (int w = 1; w < ADTAB.next && w <= ADTAB_MAX && NDIM(w) != 0; w += NDIM(w) + 1) {
        if (NDIM(w) != n || w + n > ADTAB_MAX) continue;
        bool equal = true;
        for (int d = 1; d <= n && equal; ++d)
            equal = ADTAB.PDIM[w + d] == pdim[d] && ADTAB.PSTRT[w + d] == pstrt[d] &&
                    ADTAB.PEND[w + d] == pend[d] && ADTAB.PCUM[w + d] == pcum[d];
        if (equal) return w;
    }
    int w = ADTAB.next;
    if (w >= 999 || w + n + 1 > ADTAB_MAX) {
        MESOUT(MSG_F, 11, "ADDARR", -2);
        return 0;
    }
    NDIM(w) = n;
    ADTAB.PSTRT[w] = ADTAB.PEND[w] = 0;
    SIZE(w) = pcum[n + 1];
    for (int d = 1; d <= n; ++d) {
        ADTAB.PDIM[w + d] = pdim[d];
        ADTAB.PSTRT[w + d] = pstrt[d];
        ADTAB.PEND[w + d] = pend[d];
        ADTAB.PCUM[w + d] = pcum[d];
    }
    ADTAB.next = w + n + 1;
    NDIM(ADTAB.next) = 0;
    return w;
}

}  // namespace zolt
