#include "scalarise/asiols.h"

#include "core/msg.h"
#include "core/symtab.h"
#include "core/intrtab.h"
#include "core/tokens.h"

namespace zolt {

IoListWords IOLW;

namespace {

constexpr int SELECTED_INT_KIND = 1860, SELECTED_REAL_KIND = 1861;

bool arrayToken(int t) {
    if ((t >= FORM_FIRST && t <= FORM_LAST) || t == NCOLON || t == TK_ARRCONS) return true;
    if (t == SELECTED_INT_KIND || t == SELECTED_REAL_KIND) return true;
    if (t >= 1701 && t <= F90_GENERIC_LAST) return F90TAB[f90Row(t)].cls == 'T';
    return false;
}

// A whole array named without subscripts, in DATA mode, stays as written.
bool wholeDataArray(const int* TOK, const int* PNT, int first, int last) {
    for (int k = first; k + 2 <= last; ++k) {
        if (TOK[k] != NIDENT || TOK[k + 1] != NLPRN || TOK[k + 2] != NDUM3 || PNT[k + 2] != -2) continue;
        const int s = PNT[k];
        if (s < 1 || s > SYM_LAST) continue;
        const int u = SYM.Strcu[s];
        if (u >= 0 && u <= SYM_LAST && SYM.Ptkd[u] == 0) return true;
    }
    return false;
}

}  // namespace

void ASIOLS(const int* TOK, const int* PNT, int LEN, int& POSITION, int& END, int& ARRAY) {
    int p = POSITION == 0 ? 1 : END + 1;
    while (p <= LEN && TOK[p] == NCOMMA) ++p;
    ARRAY = 0;
    if (POSITION < 0 || p > LEN) {
        POSITION = -1;
        return;
    }
    int depth = 0, k = p;
    for (; k <= LEN; ++k) {
        const int t = TOK[k];
        if (t == NCOMMA && depth == 0) break;
        if (t == NLPRN || t == TK_SUBSTR) ++depth;
        else if (t == NRPRN) --depth;
        if (arrayToken(t)) ARRAY = 1;
    }
    if (depth != 0) {
        MESOUT(MSG_T, 41, "ASIOLS", -1);
        POSITION = -1;
        ARRAY = 0;
        return;
    }
    POSITION = p;
    END = k - 1;
    if (IOLW.DATAMODE && ARRAY == 1 && wholeDataArray(TOK, PNT, p, END)) ARRAY = 0;
}

}  // namespace zolt
